/*
 * Passes bridge calls on to an inner bridge, but makes writes and reads that touch a chosen block
 * fail and inverts chosen bytes in reads that succeed. Both accesses use BytesBefore to find where
 * the block begins in their range, and note in m_bInjected whether the failure was made here.
 */
#include "download/faultbridge.h"

#include <algorithm>

namespace {

// Where in [address, address + length) the block starts, or length when the range does not
// reach it.
std::uint32_t BytesBefore(const std::optional<std::uint32_t>& block, std::uint32_t address,
                          std::uint32_t length) {
    if (!block)
        return length;
    // In 64 bits, so that a high block number cannot wrap. For block 2 (2048 to 3071), a write of
    // 1024 bytes at 1536 gives 512, and one at 2100 gives 0.
    const std::uint64_t first = std::uint64_t{*block} * CFaultBridge::kBlockSize;
    const std::uint64_t end = first + CFaultBridge::kBlockSize;
    if (address >= end || address + std::uint64_t{length} <= first)
        return length;
    return first > address ? static_cast<std::uint32_t>(first - address) : 0;
}

} // namespace

CFaultBridge::CFaultBridge(IEepromBridge& inner, SBridgeFaults faults)
    : m_inner(inner), m_faults(std::move(faults)) {}

// m_owned is declared before m_inner and so is set first; inner must not be null, as it is
// dereferenced here.
CFaultBridge::CFaultBridge(std::unique_ptr<IEepromBridge> inner, SBridgeFaults faults)
    : m_owned(std::move(inner)), m_inner(*m_owned), m_faults(std::move(faults)) {}

bool CFaultBridge::WriteEeprom(std::uint32_t index, int chipType, std::uint32_t address,
                               std::uint32_t length, const std::uint8_t* data) {
    const std::uint32_t before = BytesBefore(m_faults.failWriteBlock, address, length);
    m_bInjected = before < length;
    if (!m_bInjected)
        return m_inner.WriteEeprom(index, chipType, address, length, data);
    if (before > 0)
        m_inner.WriteEeprom(index, chipType, address, before, data);
    return false;
}

bool CFaultBridge::ReadEeprom(std::uint32_t index, int chipType, std::uint32_t address,
                              std::uint32_t length, std::uint8_t* buffer) {
    m_bInjected = BytesBefore(m_faults.failReadBlock, address, length) < length;
    // An injected failure never reaches the inner bridge and leaves the buffer untouched.
    if (m_bInjected || !m_inner.ReadEeprom(index, chipType, address, length, buffer))
        return false;
    for (const std::uint32_t corrupt : m_faults.corruptAddresses) {
        // Address 1030 in a read from 1024 inverts buffer[6]; an address listed twice is inverted
        // back.
        if (corrupt >= address && corrupt - address < length)
            buffer[corrupt - address] = static_cast<std::uint8_t>(~buffer[corrupt - address]);
    }
    return true;
}

std::string CFaultBridge::LastError() const {
    return m_bInjected ? std::string() : m_inner.LastError();
}
