// The fill dialog: the weave each choice and its parameters make, and no weave from bad ones.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "view/dlgweave.h"

namespace {

// The lifted knives of the first picks, one string per pick.
std::vector<std::string> Rows(const CWeave& weave, int picks, int knives) {
    // Each character is one knife, '1' for lifted, so the rows compare directly with the drawings
    // in the table of cases.
    std::vector<std::string> rows;
    for (int i = 0; i < picks; ++i) {
        std::string row;
        for (int j = 0; j < knives; ++j)
            row += weave.Lifts(i, j) ? '1' : '0';
        rows.push_back(row);
    }
    return rows;
}

// A 2/2 twill moves one knife to the right with each pick (1100, 0110), or to the left with the
// left box (1100, 1001). The 5/2 satin steps two knives, lifting 0, 2, 4; warp faced, the same
// cells are the lowered ones. 8/4 gives no weave: a step of 4 in 8 only ever reaches knives 0 and
// 4.
TEST(DlgWeave, EachChoiceMakesItsWeaveAndBadParametersNone) {
    CDlgWeave dialog(CCopyBuffer{}, nullptr);
    struct SCase {
        int kind;
        const char* params;
        bool left, warpFaced;
        std::vector<std::string> rows; // empty: no weave
    };
    const SCase cases[] = {
        {CDlgWeave::kPlain, "", false, false, {"1010", "0101"}},
        {CDlgWeave::kTwill, "2/2", false, false, {"1100", "0110", "0011"}},
        {CDlgWeave::kTwill, "2/2", true, false, {"1100", "1001", "0011"}},
        {CDlgWeave::kTwill, "3/1", false, false, {"1110", "0111"}},
        {CDlgWeave::kSatin, "5/2", false, false, {"10000", "00100", "00001"}},
        {CDlgWeave::kSatin, "5/2", false, true, {"01111", "11011"}},
        {CDlgWeave::kBasket, "2", false, false, {"1100", "1100", "0011"}},
        {CDlgWeave::kSatin, "8/4", false, false, {}},
        {CDlgWeave::kTwill, "2/x", false, false, {}},
        {CDlgWeave::kTwill, "2/2/1", false, false, {}},
        {CDlgWeave::kWeftRib, "0", false, false, {}},
    };
    // One dialog serves every case, so all four inputs are set each time; a box left checked by
    // the previous case would change the next weave.
    for (const SCase& c : cases) {
        // The kind is used as the list index, so the entries must stand in the order of the kind
        // constants.
        dialog.GetKindList().setCurrentIndex(c.kind);
        dialog.GetParamsField().setText(QString::fromUtf8(c.params));
        dialog.GetLeftBox().setChecked(c.left);
        dialog.GetWarpFacedBox().setChecked(c.warpFaced);
        const auto& weave = dialog.GetWeave();
        const std::string name = std::to_string(c.kind) + " " + c.params;
        EXPECT_EQ(dialog.GetOkButton().isEnabled(), !c.rows.empty()) << name;
        // Leaving here also protects the row width below, which reads rows[0].
        if (c.rows.empty()) {
            EXPECT_FALSE(weave.has_value()) << name;
            continue;
        }
        ASSERT_TRUE(weave.has_value()) << name;
        EXPECT_EQ(Rows(*weave, static_cast<int>(c.rows.size()), static_cast<int>(c.rows[0].size())),
                  c.rows)
            << name;
    }
    // Without copied channel cells the copy is not offered.
    EXPECT_EQ(dialog.GetKindList().count(), CDlgWeave::kCopy);
}

} // namespace
