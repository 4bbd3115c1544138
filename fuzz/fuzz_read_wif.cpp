// libFuzzer target: the WIF reader.
#include "roundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return CheckRoundTrip(EProgramFormat::Wif, data, size);
}
