#include "grid/dlgpreview.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "grid/gridpainter.h"

namespace {

constexpr QRgb kTeal = qRgb(0, 128, 128);
constexpr QRgb kWhite = qRgb(255, 255, 255);

CLoopBody MakeBody(int picks, int loopCount) {
    CLoopBody body;
    body.SetPickCount(picks);
    body.m_nLoopCount = loopCount;
    return body;
}

class PreviewTest : public testing::Test {
protected:
    void SetUp() override { g_pDoc = std::make_unique<CWeaveDoc>(); }
    void TearDown() override { g_pDoc.reset(); }

    // Opens the preview of the current document over a shown owner.
    std::unique_ptr<CDlgPreview> Open() {
        m_owner.resize(700, 500);
        m_owner.show();
        auto dialog = std::make_unique<CDlgPreview>(&m_owner);
        dialog->show();
        return dialog;
    }

    static QImage Render(CPanelPreview& panel) {
        return panel.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Centre of the mark in the channel cell of `column`, `row` rows below the top of the table.
    static QPoint MarkCentre(int column, int row) {
        return {48 + 16 * column + 8, 80 + 16 * row + 8};
    }

    QWidget m_owner;
};

// 3 picks woven twice, then 1 pick once: rows 1-3 and 4-6 are the first body, row 7 the second.
TEST_F(PreviewTest, WritesEveryLoopBodyOutAsOftenAsItIsWoven) {
    CLoopBody first = MakeBody(3, 2);
    first.GetPick(1).m_data[5] = 1;
    CLoopBody second = MakeBody(1, 1);
    second.GetPick(0).m_data[0] = 1;
    g_pDoc->AppendLoopBody(first);
    g_pDoc->AppendLoopBody(second);

    auto dialog = Open();
    CPanelPreview& panel = dialog->GetPanel();
    ASSERT_EQ(panel.GetAllPicks().size(), 7u);
    EXPECT_EQ(panel.GetTitleText(), QStringLiteral("预览所有的数据 - 总纬数(7)"));
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(panel.GetAllPicks()[static_cast<std::uint64_t>(row)],
                  row < 6 ? first.GetPick(row % 3) : second.GetPick(0))
            << "row " << row;

    const QImage image = Render(panel);
    for (int row = 0; row < 7; ++row) {
        const bool channel6 = row == 1 || row == 4;
        EXPECT_EQ(image.pixel(MarkCentre(5, row)), channel6 ? kTeal : kWhite) << "row " << row;
        EXPECT_EQ(image.pixel(MarkCentre(0, row)), row == 6 ? kTeal : kWhite) << "row " << row;
        // Row numbers are never highlighted.
        EXPECT_EQ(image.pixel(14, 80 + 16 * row + 8), grid::kHeaderPlain.rgb()) << "row " << row;
    }
    // Nothing below the last row but the panel's grey.
    EXPECT_EQ(image.pixel(MarkCentre(0, 8)), grid::kPanelGrey.rgb());
}

struct EmptyCase {
    const char* name;
    bool document;
    std::vector<CLoopBody> bodies;
};

class PreviewEmptyTest : public PreviewTest, public testing::WithParamInterface<EmptyCase> {};

// Nothing to write out: the header band is drawn over an empty table with the count 0.
TEST_P(PreviewEmptyTest, ShowsTheHeaderOverAnEmptyTable) {
    if (GetParam().document)
        g_pDoc->m_loopBodies = GetParam().bodies;
    else
        g_pDoc.reset();

    auto dialog = Open();
    CPanelPreview& panel = dialog->GetPanel();
    EXPECT_TRUE(panel.GetAllPicks().empty());
    EXPECT_EQ(panel.GetTitleText(), QStringLiteral("预览所有的数据 - 总纬数(0)"));
    EXPECT_EQ(panel.GetVScrollMax(), 6u);

    const QImage image = Render(panel);
    EXPECT_EQ(image.pixel(60, 45), grid::kCaptionBack.rgb()); // group header caption
    EXPECT_EQ(image.pixel(50, 62), grid::kHeaderPlain.rgb()); // column number 1
    EXPECT_EQ(image.pixel(100, 80), grid::kGridLines.rgb());  // the data area's 1 px line
    EXPECT_EQ(image.pixel(100, 88), grid::kPanelGrey.rgb());  // and no rows
}

INSTANTIATE_TEST_SUITE_P(Cases, PreviewEmptyTest,
                         testing::Values(EmptyCase{"NoDocument", false, {}},
                                         EmptyCase{"NoLoopBodies", true, {}},
                                         EmptyCase{"LoopCountZero", true, {MakeBody(5, 0)}},
                                         EmptyCase{"NoPicks", true, {MakeBody(0, 100)}}),
                         [](const testing::TestParamInfo<EmptyCase>& info) {
                             return std::string(info.param.name);
                         });

// A loop count stored as 2^31 or more, which the image holds unsigned, is woven that often: the
// preview counts its rows as the loom does and as the total does, instead of leaving them out.
TEST_F(PreviewTest, ALoopCountAbove2To31IsWrittenOutAsOftenAsTheLoomWeavesIt) {
    g_pDoc->AppendLoopBody(MakeBody(5, -1)); // 4294967295
    g_pDoc->AppendLoopBody(MakeBody(2, static_cast<std::int32_t>(3000000000u)));
    auto dialog = Open();
    CPanelPreview& panel = dialog->GetPanel();
    const std::uint64_t rows = 5ull * 4294967295u + 2ull * 3000000000u;
    EXPECT_EQ(panel.GetAllPicks().size(), rows);
    EXPECT_EQ(g_pDoc->GetTotalPicks(), rows);
    EXPECT_EQ(panel.GetTitleText(),
              QStringLiteral("预览所有的数据 - 总纬数(%1)").arg(static_cast<qulonglong>(rows)));
}

TEST_F(PreviewTest, DialogLayout) {
    g_pDoc->AppendLoopBody(MakeBody(3, 1));
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("预览"));
    EXPECT_EQ(dialog->frameGeometry().size(), QSize(900, 560));
    const int w = dialog->width();
    const int h = dialog->height();
    EXPECT_EQ(dialog->GetOkButton().text(), QStringLiteral("确定"));
    EXPECT_EQ(dialog->GetCancelButton().text(), QStringLiteral("取消"));
    EXPECT_EQ(dialog->GetOkButton().geometry(), QRect(w - 184, h - 40, 80, 24));
    EXPECT_EQ(dialog->GetCancelButton().geometry(), QRect(w - 96, h - 40, 80, 24));
    EXPECT_EQ(dialog->GetPanel().geometry(), QRect(16, 16, w - 32, h - 76));
    EXPECT_EQ(dialog->focusWidget(), &dialog->GetPanel());

    const QImage image = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPalette& pal = dialog->palette();
    EXPECT_EQ(image.pixel(450, h - 55), pal.color(QPalette::Button).rgb());
    EXPECT_EQ(image.pixel(450, h - 50), pal.color(QPalette::Dark).rgb()); // the etched line
    EXPECT_EQ(image.pixel(450, h - 49), pal.color(QPalette::Light).rgb());
}

// Clicks only move the focus: no selection is drawn and the document stays as it was.
TEST_F(PreviewTest, ClicksChangeNothing) {
    CLoopBody body = MakeBody(4, 3);
    body.GetPick(2).m_data[3] = 1;
    g_pDoc->AppendLoopBody(body);
    const CWeaveDoc before = *g_pDoc;

    auto dialog = Open();
    CPanelPreview& panel = dialog->GetPanel();
    dialog->GetOkButton().setFocus();
    const QImage image = Render(panel);

    QWidget* table = panel.viewport();
    QTest::mouseClick(table, Qt::RightButton, {}, MarkCentre(3, 2));
    EXPECT_EQ(dialog->focusWidget(), &dialog->GetOkButton());
    QTest::mouseClick(table, Qt::LeftButton, {}, MarkCentre(3, 2));
    EXPECT_EQ(dialog->focusWidget(), &panel);
    QTest::mouseDClick(table, Qt::LeftButton, {}, MarkCentre(1, 1));
    QTest::mousePress(table, Qt::LeftButton, {}, QPoint(20, 90));
    QTest::mouseMove(table, QPoint(300, 200));
    QTest::mouseRelease(table, Qt::LeftButton, {}, QPoint(300, 200));
    QTest::keyClick(table, Qt::Key_Delete);
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);

    EXPECT_EQ(Render(panel), image);
    EXPECT_EQ(g_pDoc->m_loopBodies, before.m_loopBodies);
    EXPECT_FALSE(g_pDoc->IsModified());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(PreviewTest, EnterAndEscapeEndTheDialog) {
    for (auto [key, result] : {std::pair{Qt::Key_Return, QDialog::Accepted},
                               std::pair{Qt::Key_Escape, QDialog::Rejected}}) {
        auto dialog = Open();
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        QTest::keyClick(dialog->GetPanel().viewport(), key);
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toInt(), result);
    }
}

void Wheel(QWidget* target, int delta) {
    QWheelEvent event(QPointF(100, 100), target->mapToGlobal(QPointF(100, 100)), QPoint(),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

// Each notch moves one page whatever its delta; line steps stop at the last position.
TEST_F(PreviewTest, WheelAndLinesScrollByRows) {
    g_pDoc->AppendLoopBody(MakeBody(100, 1));
    auto dialog = Open();
    CPanelPreview& panel = dialog->GetPanel();
    QScrollBar* bar = panel.verticalScrollBar();
    const std::uint64_t page = static_cast<std::uint64_t>(panel.viewport()->height() / 16 + 1);
    const std::uint64_t last = 106 + 1 - page;

    Wheel(panel.viewport(), -1);
    EXPECT_EQ(panel.GetVScrollPos(), page);
    Wheel(panel.viewport(), -480);
    EXPECT_EQ(panel.GetVScrollPos(), std::min(2 * page, last));
    Wheel(panel.viewport(), 120);
    EXPECT_EQ(panel.GetVScrollPos(), std::min(2 * page, last) - page);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(panel.GetVScrollPos(), last);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(panel.GetVScrollPos(), last);
    EXPECT_EQ(bar->value(), static_cast<int>(last));
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(panel.GetVScrollPos(), last - 1);
    Wheel(panel.viewport(), 120);
    Wheel(panel.viewport(), 120);
    Wheel(panel.viewport(), 120);
    EXPECT_EQ(panel.GetVScrollPos(), 0u);

    // Over either bar the wheel still pages the rows, as over the table.
    Wheel(bar, -120);
    EXPECT_EQ(panel.GetVScrollPos(), page);
    Wheel(panel.horizontalScrollBar(), -120);
    EXPECT_EQ(panel.GetVScrollPos(), std::min(2 * page, last));
    EXPECT_EQ(panel.GetHScrollPos(), 0);
}

// Page Up/Down page the rows, Home and End go to the first and the last.
TEST_F(PreviewTest, PageKeysAndHomeEndScrollTheRows) {
    g_pDoc->AppendLoopBody(MakeBody(100, 1));
    auto dialog = Open();
    CPanelPreview& panel = dialog->GetPanel();
    const std::uint64_t page = static_cast<std::uint64_t>(panel.viewport()->height() / 16 + 1);
    const std::uint64_t last = 106 + 1 - page;
    const std::pair<Qt::Key, std::uint64_t> steps[] = {{Qt::Key_PageDown, page},
                                                       {Qt::Key_End, last},
                                                       {Qt::Key_PageDown, last},
                                                       {Qt::Key_PageUp, last - page},
                                                       {Qt::Key_Home, 0}};
    for (const auto& [key, position] : steps) {
        QTest::keyClick(panel.viewport(), key);
        EXPECT_EQ(panel.GetVScrollPos(), position) << key;
    }
    EXPECT_TRUE(dialog->isVisible());
}

long PeakMemoryKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// 7.2 billion rows: the dialog opens, the bar reaches the last row, and nothing is written out.
TEST_F(PreviewTest, LongProgramOpensAndScrollsToItsLastRow) {
    g_pDoc->AppendLoopBody(MakeBody(60000, 60000));
    g_pDoc->AppendLoopBody(MakeBody(60000, 60000));
    g_pDoc->GetLoopBody(1).GetPick(59999).m_data[39] = 1;
    g_pDoc->GetLoopBody(1).GetPick(59998).m_data[38] = 1;

    auto dialog = Open();
    CPanelPreview& panel = dialog->GetPanel();
    EXPECT_EQ(panel.GetTitleText(), QStringLiteral("预览所有的数据 - 总纬数(7200000000)"));
    EXPECT_EQ(panel.GetAllPicks().GetRunCount(), 2u);

    QScrollBar* bar = panel.verticalScrollBar();
    const int height = panel.viewport()->height();
    const std::uint64_t page = static_cast<std::uint64_t>(height / 16 + 1);
    const std::uint64_t last = 7200000006u + 1 - page;
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    ASSERT_EQ(panel.GetVScrollPos(), last);
    // The last row lies where the bar's last position puts it, with the last pick in it.
    const int lastRow = static_cast<int>(7199999999u - last);
    const QImage image = Render(panel);
    EXPECT_EQ(image.pixel(MarkCentre(39, lastRow)), kTeal);
    EXPECT_EQ(image.pixel(MarkCentre(38, lastRow - 1)), kTeal);
    EXPECT_EQ(image.pixel(MarkCentre(39, lastRow - 1)), qRgb(255, 255, 192));
    EXPECT_EQ(image.pixel(MarkCentre(39, lastRow + 1)), grid::kPanelGrey.rgb());

    // Lines still move by one row on the scaled bar; the thumb's middle lands in the middle.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(panel.GetVScrollPos(), last - 1);
    bar->setSliderPosition(bar->maximum() / 2);
    EXPECT_NEAR(static_cast<double>(panel.GetVScrollPos()), last / 2.0, last / 1e6);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(panel.GetVScrollPos(), 0u);

    // The document's own 20 MB of picks and the GUI, but no written-out rows.
    EXPECT_LT(PeakMemoryKiB(), 400 * 1024);
}

} // namespace
