// libFuzzer target: the WIF reader on arbitrary text never crashes, hangs or reads out of
// bounds, and whatever it accepts is written as WIF and read back as the same program.
#include "doc/programformat.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const IProgramFormat& wif = GetProgramFormat(EProgramFormat::Wif);
    CWeaveDoc doc;
    std::string error;
    if (!wif.Read(std::span<const std::uint8_t>(data, size), doc, error))
        return 0;
    std::vector<std::uint8_t> written;
    if (!wif.Write(doc, written, error))
        std::abort();
    CWeaveDoc again;
    if (!wif.Read(written, again, error))
        std::abort();
    std::vector<std::uint8_t> image;
    std::vector<std::uint8_t> second;
    doc.WriteImage(image);
    again.WriteImage(second);
    if (second != image)
        std::abort();
    return 0;
}
