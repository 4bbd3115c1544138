// The dialog that asks for a number beyond an int: OK only for a number in its range.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "view/dlglargecount.h"

namespace {

TEST(DlgLargeCount, OkOnlyForANumberInTheRangeTakesDigitsOnly) {
    const std::uint64_t last = 7200000000u;
    CDlgLargeCount dialog(QStringLiteral("caption"), QStringLiteral("label"), 1, 1, last, nullptr);
    QLineEdit& field = dialog.GetField();
    EXPECT_EQ(field.selectedText(), QStringLiteral("1")) << "typing replaces the offer";
    struct SCase {
        const char* text;
        std::optional<std::uint64_t> count;
    };
    const SCase cases[] = {
        {"7200000000", last},
        {"0", std::nullopt},
        {"7200000001", std::nullopt},
        {"", std::nullopt},
        {"99999999999999999999", std::nullopt}, // beyond 64 bits
        {"0012", 12},
    };
    for (const SCase& c : cases) {
        field.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(dialog.GetCount(), c.count) << c.text;
        EXPECT_EQ(dialog.GetOkButton().isEnabled(), c.count.has_value()) << c.text;
    }
    // What the validator refuses never reaches the field.
    field.setText(QStringLiteral("12"));
    field.setFocus();
    field.end(false);
    QTest::keyClicks(&field, QStringLiteral("-x 3"));
    EXPECT_EQ(field.text(), QStringLiteral("123"));
}

} // namespace
