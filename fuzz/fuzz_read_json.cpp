// libFuzzer target: the JSON reader.
#include "roundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return CheckRoundTrip(EProgramFormat::Json, data, size);
}
