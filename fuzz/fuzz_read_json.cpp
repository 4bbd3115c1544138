// libFuzzer target: the JSON reader; besides, whatever the scan of the written form accepts the
// general reader reads as the same program, and the written form is taken by the scan.
#include "doc/jsonreaders.h"
#include "roundtrip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    CWeaveDoc scanned;
    if (ReadWrittenJson(bytes, scanned)) {
        CWeaveDoc parsed;
        CReason error;
        if (!ReadAnyJson(bytes, parsed, error) || parsed.m_loopBodies != scanned.m_loopBodies)
            std::abort();
        std::vector<std::uint8_t> written;
        if (!GetProgramFormat(EProgramFormat::Json).Write(scanned, written, error) ||
            !ReadWrittenJson(written, parsed) || parsed.m_loopBodies != scanned.m_loopBodies)
            std::abort();
    }
    return CheckRoundTrip(EProgramFormat::Json, data, size);
}
