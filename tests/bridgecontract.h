// What every back-end of the bridge promises, as one typed suite: each back-end's tests
// instantiate it with a setup type that builds an attached bridge on a chip of 64 KiB and offers
// it as Bridge().
#pragma once

#include "download/chiptypes.h"
#include "download/faultbridge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

template <typename TSetup> class BridgeContract : public testing::Test {
protected:
    static constexpr int k24C512 = 9;

    IEepromBridge& Bridge() { return m_setup.Bridge(); }

    static std::vector<std::uint8_t> Pattern(std::size_t length, unsigned seed) {
        std::vector<std::uint8_t> bytes(length);
        for (std::size_t i = 0; i < length; ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
        return bytes;
    }

    static std::vector<std::uint8_t> Read(IEepromBridge& bridge, std::uint32_t address,
                                          std::uint32_t length) {
        std::vector<std::uint8_t> bytes(length);
        EXPECT_TRUE(bridge.ReadEeprom(0, k24C512, address, length, bytes.data()))
            << bridge.LastError();
        return bytes;
    }

    TSetup m_setup;
};

TYPED_TEST_SUITE_P(BridgeContract);

// A whole block and a run across a page boundary read back as written; no reason is left.
TYPED_TEST_P(BridgeContract, WrittenBytesReadBack) {
    IEepromBridge& bridge = this->Bridge();
    EXPECT_EQ(bridge.OpenDevice(1), kNoDevice);
    ASSERT_NE(bridge.OpenDevice(0), kNoDevice) << bridge.LastError();
    const std::vector<std::uint8_t> block = this->Pattern(kMaxTransferLength, 3);
    ASSERT_TRUE(bridge.WriteEeprom(0, this->k24C512, 1024, kMaxTransferLength, block.data()))
        << bridge.LastError();
    const std::vector<std::uint8_t> run = this->Pattern(5, 90);
    ASSERT_TRUE(bridge.WriteEeprom(0, this->k24C512, 0x017E, 5, run.data())) << bridge.LastError();
    EXPECT_EQ(this->Read(bridge, 1024, kMaxTransferLength), block);
    EXPECT_EQ(this->Read(bridge, 0x017E, 5), run);
    EXPECT_EQ(bridge.LastError(), "");
}

// Refused: another chip type than the table's, more than a block, past the chip's end, and
// anything on device 1 or on a closed device.
TYPED_TEST_P(BridgeContract, RefusesWhatNoChipTakes) {
    IEepromBridge& bridge = this->Bridge();
    ASSERT_NE(bridge.OpenDevice(0), kNoDevice) << bridge.LastError();
    std::vector<std::uint8_t> bytes(kMaxTransferLength + 1, 0x5A);
    for (const int chipType : {-1, kChipTypeCount}) {
        EXPECT_FALSE(bridge.WriteEeprom(0, chipType, 0, 16, bytes.data()));
        EXPECT_FALSE(bridge.ReadEeprom(0, chipType, 0, 16, bytes.data()));
    }
    const int chip = this->k24C512;
    EXPECT_FALSE(bridge.WriteEeprom(0, chip, 0, kMaxTransferLength + 1, bytes.data()));
    EXPECT_FALSE(bridge.ReadEeprom(0, chip, 0, kMaxTransferLength + 1, bytes.data()));
    EXPECT_FALSE(bridge.WriteEeprom(0, chip, 65530, 16, bytes.data()));
    EXPECT_FALSE(bridge.ReadEeprom(0, chip, 65530, 16, bytes.data()));
    EXPECT_FALSE(bridge.WriteEeprom(1, chip, 0, 16, bytes.data()));
    EXPECT_FALSE(bridge.ReadEeprom(1, chip, 0, 16, bytes.data()));
    bridge.CloseDevice(0);
    EXPECT_FALSE(bridge.WriteEeprom(0, chip, 0, 16, bytes.data()));
    EXPECT_FALSE(bridge.ReadEeprom(0, chip, 0, 16, bytes.data()));
}

// One run at a time: the holder's second claim is refused until it lets go.
TYPED_TEST_P(BridgeContract, AClaimHoldsUntilReleased) {
    IEepromBridge& bridge = this->Bridge();
    ASSERT_NE(bridge.OpenDevice(0), kNoDevice) << bridge.LastError();
    ASSERT_TRUE(bridge.ClaimDevice(0));
    EXPECT_FALSE(bridge.ClaimDevice(0));
    bridge.ReleaseDevice(0);
    ASSERT_TRUE(bridge.ClaimDevice(0));
    bridge.ReleaseDevice(0);
}

// Faults wrap the bridge: a write stops where it reaches the failing block, a read of the other
// failing block fails, a chosen byte reads back inverted; the bridge beneath holds the truth.
TYPED_TEST_P(BridgeContract, FaultsWrapTheBridge) {
    IEepromBridge& bridge = this->Bridge();
    ASSERT_NE(bridge.OpenDevice(0), kNoDevice) << bridge.LastError();
    SBridgeFaults faults;
    faults.failWriteBlock = 1;
    faults.failReadBlock = 3;
    faults.corruptAddresses = {600};
    CFaultBridge faulty(bridge, faults);
    const int chip = this->k24C512;
    const std::vector<std::uint8_t> before = this->Read(bridge, 512, kMaxTransferLength);
    const std::vector<std::uint8_t> data = this->Pattern(kMaxTransferLength, 11);
    EXPECT_FALSE(faulty.WriteEeprom(0, chip, 512, kMaxTransferLength, data.data()));
    EXPECT_EQ(faulty.LastError(), "");
    std::vector<std::uint8_t> expected(data.begin(), data.begin() + 512);
    expected.insert(expected.end(), before.begin() + 512, before.end());
    EXPECT_EQ(this->Read(bridge, 512, kMaxTransferLength), expected);

    ASSERT_TRUE(faulty.WriteEeprom(0, chip, 3072, 16, data.data())) << faulty.LastError();
    std::vector<std::uint8_t> back(16);
    EXPECT_FALSE(faulty.ReadEeprom(0, chip, 3072 - 8, 16, back.data()));
    EXPECT_EQ(this->Read(bridge, 3072, 16),
              std::vector<std::uint8_t>(data.begin(), data.begin() + 16));

    std::vector<std::uint8_t> shown(512);
    ASSERT_TRUE(faulty.ReadEeprom(0, chip, 512, 512, shown.data())) << faulty.LastError();
    std::vector<std::uint8_t> truth = this->Read(bridge, 512, 512);
    truth[600 - 512] = static_cast<std::uint8_t>(~truth[600 - 512]);
    EXPECT_EQ(shown, truth);
}

REGISTER_TYPED_TEST_SUITE_P(BridgeContract, WrittenBytesReadBack, RefusesWhatNoChipTakes,
                            AClaimHoldsUntilReleased, FaultsWrapTheBridge);
