// The check of the text format targets: a reader on arbitrary text never crashes, hangs or reads
// out of bounds, and whatever it accepts is written in its format and read back as the same
// program.
#pragma once

#include "doc/programformat.h"

#include <cstdlib>

inline int CheckRoundTrip(EProgramFormat format, const std::uint8_t* data, std::size_t size) {
    const IProgramFormat& reader = GetProgramFormat(format);
    CWeaveDoc doc;
    CReason error;
    if (!reader.Read(std::span<const std::uint8_t>(data, size), doc, error))
        return 0;
    std::vector<std::uint8_t> written;
    if (!reader.Write(doc, written, error))
        std::abort();
    CWeaveDoc again;
    if (!reader.Read(written, again, error))
        std::abort();
    std::vector<std::uint8_t> image;
    std::vector<std::uint8_t> second;
    doc.WriteImage(image);
    again.WriteImage(second);
    if (second != image)
        std::abort();
    return 0;
}
