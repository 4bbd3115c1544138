/*
 * Drives the settings dialog through its fields and buttons and checks what reaches the two
 * integers it was opened on. The dialog takes them by reference: it shows their values when it
 * opens and changes them on OK, while Cancel and Escape leave them alone. Two parameterised suites
 * cover typed and pasted text; the single tests cover the pick count limit, reopening, and the
 * exact layout and drawing.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "view/dlgsetting.h"

namespace {

// One typing case: pickField selects the field, shownText is what the field holds afterwards, and
// stored is the preset after OK. The last two can differ, as with a number too large for 32 bits.
struct SFieldCase {
    const char* typed;
    bool pickField;
    QString shownText;
    std::int32_t stored;
};

class DlgSettingTest : public testing::TestWithParam<SFieldCase> {};

TEST_P(DlgSettingTest, TypedTextIsStoredOnOk) {
    const SFieldCase& c = GetParam();
    // Two different start values, so that a mix-up of the fields would be noticed.
    std::int32_t loop = 3, wei = 20;
    CDlgSetting dlg(loop, wei, nullptr);
    QLineEdit* field = c.pickField ? dlg.GetPickCountField() : dlg.GetLoopCountField();
    // Selects the old number so that the typed text replaces it instead of being added to it.
    field->selectAll();
    QTest::keyClicks(field, QString::fromLatin1(c.typed));
    if (QString::fromLatin1(c.typed).isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->text(), c.shownText);
    dlg.GetOkButton()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(c.pickField ? wei : loop, c.stored);
    EXPECT_EQ(c.pickField ? loop : wei, c.pickField ? 3 : 20) << "the other preset is untouched";
}

// Only the pick count is capped at 60000. 123456 passes as 12345 and is replaced when the sixth
// digit takes it over the limit. The loop count keeps its text, but 99999999999 is stored as
// 2147483647, the largest 32-bit value. Letters are dropped while typing, so 4a5 gives 45, and an
// empty field is stored as 0.
INSTANTIATE_TEST_SUITE_P(
    Fields, DlgSettingTest,
    testing::Values(SFieldCase{"60001", true, "60000", 60000},
                    SFieldCase{"123456", true, "60000", 60000},
                    SFieldCase{"60000", true, "60000", 60000}, SFieldCase{"", true, "", 0},
                    SFieldCase{"70000", false, "70000", 70000}, SFieldCase{"", false, "", 0},
                    SFieldCase{"99999999999", false, "99999999999", 2147483647},
                    SFieldCase{"4a5", false, "45", 45}));

struct SPasteCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int selectFrom; // the field holds "12"; -1 selects nothing and puts the cursor at the end
    // With 0 nothing is selected and selectFrom is just the cursor position.
    int selectLength;
    const char* pasted;
    QString shownText;
};

// GoogleTest finds this through the type's namespace and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const SPasteCase& c, std::ostream* os) {
    *os << c.name;
}

class DlgSettingPasteTest : public testing::TestWithParam<SPasteCase> {};

// Pasted text goes in as its leading digits, as the field's number is read.
TEST_P(DlgSettingPasteTest, PastedTextKeepsItsLeadingDigits) {
    const SPasteCase& c = GetParam();
    std::int32_t loop = 12, wei = 20;
    CDlgSetting dlg(loop, wei, nullptr);
    QLineEdit* field = dlg.GetLoopCountField();
    if (c.selectFrom < 0)
        field->end(false);
    else
        field->setSelection(c.selectFrom, c.selectLength);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    field->paste();
    EXPECT_EQ(field->text(), c.shownText);
    dlg.GetOkButton()->click();
    EXPECT_EQ(loop, c.shownText.toInt());
}

// The field starts as 12. Pasting 34abc at the end gives 1234, and 08-15 over the 2 gives 1 + 08 =
// 108. Leading blanks are skipped, and text without leading digits changes nothing, even when the
// whole field is selected.
INSTANTIATE_TEST_SUITE_P(
    Cases, DlgSettingPasteTest,
    testing::Values(SPasteCase{"AtTheEnd", -1, 0, "34abc", "1234"},
                    SPasteCase{"AtTheStartWithBlanks", 0, 0, " 7x9", "712"},
                    SPasteCase{"OverTheWholeText", 0, 2, "  450 Stück ", "450"},
                    SPasteCase{"OverOneDigit", 1, 1, "08-15", "108"},
                    SPasteCase{"OverTheWholeTextFromTheSameDigit", 0, 2, "1 cm", "1"},
                    SPasteCase{"WithoutDigits", 0, 2, "abc", "12"}),
    [](const testing::TestParamInfo<SPasteCase>& info) { return std::string(info.param.name); });

TEST(DlgSetting, PickCountAboveLimitIsReplacedAndSelected) {
    std::int32_t loop = 1, wei = 20;
    CDlgSetting dlg(loop, wei, nullptr);
    // Set from code rather than by keys, so the limit is shown to act on any change of the text.
    dlg.GetPickCountField()->setText(QStringLiteral("75000"));
    EXPECT_EQ(dlg.GetPickCountField()->text(), QStringLiteral("60000"));
    // With the replacement selected, the next digit typed starts a new number.
    EXPECT_EQ(dlg.GetPickCountField()->selectedText(), QStringLiteral("60000"));
}

TEST(DlgSetting, CancelKeepsBothPresets) {
    std::int32_t loop = 4, wei = 12;
    CDlgSetting dlg(loop, wei, nullptr);
    EXPECT_EQ(dlg.GetPickCountField()->text(), QStringLiteral("12"));
    EXPECT_EQ(dlg.GetLoopCountField()->text(), QStringLiteral("4"));
    dlg.GetPickCountField()->setText(QStringLiteral("99"));
    dlg.GetLoopCountField()->setText(QStringLiteral("7"));
    dlg.GetCancelButton()->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(loop, 4);
    EXPECT_EQ(wei, 12);
}

TEST(DlgSetting, SecondOpeningShowsValuesOfLastOk) {
    std::int32_t loop = 1, wei = 20;
    {
        CDlgSetting dlg(loop, wei, nullptr);
        dlg.GetLoopCountField()->setText(QStringLiteral("5"));
        dlg.GetPickCountField()->setText(QStringLiteral("32"));
        // Closes the dialog as OK does; the block then destroys it, so the second one can only get
        // the values from loop and wei.
        dlg.accept();
    }
    CDlgSetting again(loop, wei, nullptr);
    EXPECT_EQ(again.GetLoopCountField()->text(), QStringLiteral("5"));
    EXPECT_EQ(again.GetPickCountField()->text(), QStringLiteral("32"));
}

TEST(DlgSetting, EscapeCancelsAndFixedSize) {
    std::int32_t loop = 1, wei = 20;
    CDlgSetting dlg(loop, wei, nullptr);
    EXPECT_EQ(dlg.size(), QSize(400, 160));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("设置"));
    dlg.show();
    EXPECT_EQ(dlg.frameGeometry().size(), QSize(400, 160)) << "the frame is part of the size";
    EXPECT_EQ(dlg.GetCancelButton()->geometry(),
              QRect(dlg.width() - 96, dlg.height() - 40, 80, 24));
    dlg.GetLoopCountField()->setText(QStringLiteral("9"));
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(loop, 1);
}

TEST(DlgSetting, ControlsFollowTheLayoutTable) {
    std::int32_t loop = 1, wei = 20;
    CDlgSetting dlg(loop, wei, nullptr);
    const int w = dlg.width(), h = dlg.height();
    EXPECT_EQ(dlg.GetCancelButton()->geometry(), QRect(w - 96, h - 40, 80, 24));
    // The buttons are placed from the bottom right corner. At a width of 400 OK covers 216 to 295
    // and Cancel starts at 304, which leaves a gap of 8.
    EXPECT_EQ(dlg.GetOkButton()->geometry(), QRect(w - 184, h - 40, 80, 24));
    EXPECT_EQ(dlg.GetPickCountField()->geometry(), QRect(172, 16, 60, 20));
    EXPECT_EQ(dlg.GetLoopCountField()->geometry(), QRect(172, 44, 60, 20));
    EXPECT_EQ(dlg.GetOkButton()->text(), QStringLiteral("确定"));
    EXPECT_EQ(dlg.GetCancelButton()->text(), QStringLiteral("取消"));

    // The labels' text sits at the top of rectangles 4 px below the fields: on the fields' line.
    const QList<QLabel*> labels = dlg.findChildren<QLabel*>();
    // Stops here on a wrong count, since the loop would pass with no labels at all.
    ASSERT_EQ(labels.size(), 2);
    for (const QLabel* label : labels) {
        const bool loopLabel = label->text() == QStringLiteral("循环次数预设值：");
        if (!loopLabel) {
            EXPECT_EQ(label->text(), QStringLiteral("单次循环纬数预设值："));
        }
        // Each label starts 4 below its field, at 20 for 16 and 48 for 44, and ends 4 before the
        // fields' left edge: 8 + 160 = 168 against 172.
        EXPECT_EQ(label->geometry(), QRect(8, loopLabel ? 48 : 20, 160, 20));
        EXPECT_EQ(label->alignment(), Qt::AlignRight | Qt::AlignTop);
    }
}

TEST(DlgSetting, EtchedLineAtFiftyAboveBottom) {
    std::int32_t loop = 1, wei = 20;
    CDlgSetting dlg(loop, wei, nullptr);
    // grab renders the dialog into a pixmap, so it need not be shown.
    const QImage image = dlg.grab().toImage();
    const QRgb face = dlg.palette().color(QPalette::Button).rgb();
    // At a height of 160 this is row 110: dark there, light in row 111, and the plain face in rows
    // 109 and 112, so the line is exactly two pixels thick.
    const int y = dlg.height() - 50;
    EXPECT_EQ(image.pixel(5, y), dlg.palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(image.pixel(5, y + 1), dlg.palette().color(QPalette::Light).rgb());
    EXPECT_EQ(image.pixel(5, y - 1), face);
    EXPECT_EQ(image.pixel(5, y + 2), face);
}

} // namespace
