// The loom setup dialog shows the setup it was given and gives back what its controls show.
#include "grid/dlgloomsetup.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

TEST(LoomSetupDialog, GivesBackTheSetupAsTheControlsShowIt) {
    SLoomSetup setup;
    setup.shafts = 6;
    setup.selectors = 3;
    setup.threading = EThreading::Point;
    // Index 1 is the second selector, which stays in use when the count drops from 3 to 2 below.
    setup.selectorColours[1] = SRgb{1, 2, 3};
    setup.maxWarpFloat = 5;
    CDlgLoomSetup dialog(setup, nullptr);
    EXPECT_EQ(dialog.GetSetup(), setup);
    EXPECT_EQ(dialog.GetThreading().count(), 2) << "no WIF threading at hand";

    // Above the range on purpose: the control holds the value at its maximum, which is why
    // kMaxShafts is expected and not 30.
    dialog.GetShafts().setValue(30);
    dialog.GetSelectors().setValue(2);
    dialog.GetMaxWeftFloat().setValue(12);
    // Copying the first setup means the comparison also covers what wasn't touched: the point
    // threading, the colour and the warp float of 5 must survive the edits.
    SLoomSetup edited = setup;
    edited.shafts = SLoomSetup::kMaxShafts;
    edited.selectors = 2;
    edited.maxWeftFloat = 12;
    EXPECT_EQ(dialog.GetSetup(), edited);
}

// A WIF draft's threading becomes the third choice, chosen.
TEST(LoomSetupDialog, AWifThreadingIsOfferedAndChosen) {
    constexpr std::string_view kDraft =
        "[WIF]\nVersion=1.1\n[CONTENTS]\nWARP=true\nTHREADING=true\n"
        "[WARP]\nThreads=3\n[THREADING]\n1=1\n2=3\n3=2,4\n";
    CDlgLoomSetup dialog(SLoomSetup{}, nullptr);
    ASSERT_TRUE(dialog.TakeWifThreading(
        std::span(reinterpret_cast<const std::uint8_t*>(kDraft.data()), kDraft.size())));
    EXPECT_EQ(dialog.GetThreading().count(), 3);
    const SLoomSetup setup = dialog.GetSetup();
    EXPECT_EQ(setup.threading, EThreading::Wif);
    // One mask per end, bit 0 for shaft 1: end 3 on shafts 2 and 4 sets bits 1 and 3, giving
    // 0b1010.
    EXPECT_EQ(setup.wifEnds, (std::vector<std::uint32_t>{0b1, 0b100, 0b1010}));
}

} // namespace
