// libFuzzer target: ReadImage on arbitrary bytes never reads out of bounds, and whatever it
// accepts survives a write and a second read unchanged.
#include "doc/weavedoc.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CWeaveDoc doc;
    if (!doc.ReadImage(std::span<const std::uint8_t>(data, size)))
        return 0;
    std::vector<std::uint8_t> image;
    doc.WriteImage(image);
    CWeaveDoc again;
    if (!again.ReadImage(image) || again.m_loopBodies != doc.m_loopBodies)
        std::abort();
    std::vector<std::uint8_t> second;
    again.WriteImage(second);
    if (second != image)
        std::abort();
    return 0;
}
