// libFuzzer target: ReadImage on arbitrary bytes never reads out of bounds, and the image
// written from whatever it accepts is read back and written again byte for byte.
#include "doc/weavedoc.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CWeaveDoc doc;
    if (!doc.ReadImage(std::span<const std::uint8_t>(data, size)))
        return 0;
    std::vector<std::uint8_t> image;
    doc.WriteImage(image);
    // Shorter picks put their values into channel cells, which the written image keeps as bits,
    // so the documents may differ after the first read; the images may not.
    CWeaveDoc again;
    if (!again.ReadImage(image))
        std::abort();
    std::vector<std::uint8_t> second;
    again.WriteImage(second);
    if (second != image)
        std::abort();
    return 0;
}
