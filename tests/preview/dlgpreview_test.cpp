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
    void SetUp() override { m_doc = std::make_unique<CWeaveDoc>(); }

    CWeaveDoc* Doc() const { return m_doc.get(); }

    // Opens the preview of the document (none when it was reset) over a shown owner.
    std::unique_ptr<CDlgPreview> Open(SLoomSetup setup = {}) {
        m_owner.resize(700, 500);
        m_owner.show();
        auto dialog = std::make_unique<CDlgPreview>(Doc(), &m_owner, std::move(setup));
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

    std::unique_ptr<CWeaveDoc> m_doc;
    QWidget m_owner;
};

// 3 picks woven twice, then 1 pick once: rows 1-3 and 4-6 are the first body, row 7 the second.
TEST_F(PreviewTest, WritesEveryLoopBodyOutAsOftenAsItIsWoven) {
    CLoopBody first = MakeBody(3, 2);
    first.GetPick(1).m_data[5] = 1;
    CLoopBody second = MakeBody(1, 1);
    second.GetPick(0).m_data[0] = 1;
    Doc()->AppendLoopBody(first);
    Doc()->AppendLoopBody(second);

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
        Doc()->m_loopBodies = GetParam().bodies;
    else
        m_doc.reset();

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
    Doc()->AppendLoopBody(MakeBody(5, -1)); // 4294967295
    Doc()->AppendLoopBody(MakeBody(2, static_cast<std::int32_t>(3000000000u)));
    auto dialog = Open();
    CPanelPreview& panel = dialog->GetPanel();
    const std::uint64_t rows = 5ull * 4294967295u + 2ull * 3000000000u;
    EXPECT_EQ(panel.GetAllPicks().size(), rows);
    EXPECT_EQ(Doc()->GetTotalPicks(), rows);
    EXPECT_EQ(panel.GetTitleText(),
              QStringLiteral("预览所有的数据 - 总纬数(%1)").arg(static_cast<qulonglong>(rows)));
}

TEST_F(PreviewTest, DialogLayout) {
    Doc()->AppendLoopBody(MakeBody(3, 1));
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
    Doc()->AppendLoopBody(body);
    const CWeaveDoc before = *Doc();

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
    EXPECT_EQ(Doc()->m_loopBodies, before.m_loopBodies);
    EXPECT_FALSE(Doc()->IsModified());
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
    Doc()->AppendLoopBody(MakeBody(100, 1));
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
    Doc()->AppendLoopBody(MakeBody(100, 1));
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
    Doc()->AppendLoopBody(MakeBody(60000, 60000));
    Doc()->AppendLoopBody(MakeBody(60000, 60000));
    Doc()->GetLoopBody(1).GetPick(59999).m_data[39] = 1;
    Doc()->GetLoopBody(1).GetPick(59998).m_data[38] = 1;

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

// The cloth at one pixel a cell: for each pick, which of the first `ends` ends show the warp.
std::vector<std::string> ClothRows(const QImage& image, int picks, int ends) {
    std::vector<std::string> rows;
    for (int p = 0; p < picks; ++p) {
        std::string row;
        for (int e = 0; e < ends; ++e) {
            const QRgb c = image.pixel(CPanelPreview::kMarkWidth + e, p);
            row += c == qRgb(0, 0, 0) ? 'X' : c == kWhite ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// A 2/2 twill on 4 shafts: each pick lifts two neighbouring shafts, one further each pick.
TEST_F(PreviewTest, ClothViewShowsTheTwillAndZoomsFromOneTo16Pixels) {
    CLoopBody twill = MakeBody(4, 2);
    for (int p = 0; p < 4; ++p) {
        twill.GetPick(p).m_data[static_cast<std::size_t>(p)] = 1;
        twill.GetPick(p).m_data[static_cast<std::size_t>((p + 1) % 4)] = 1;
    }
    Doc()->AppendLoopBody(twill);
    SLoomSetup setup;
    setup.shafts = 4;
    auto dialog = Open(setup);
    CPanelPreview& panel = dialog->GetPanel();
    const QImage program = Render(panel);

    dialog->GetViewAction(CDlgPreview::kClothView).trigger();
    ASSERT_EQ(panel.GetView(), CPanelPreview::EView::Cloth);
    EXPECT_TRUE(dialog->GetViewAction(CDlgPreview::kClothView).isChecked());
    EXPECT_FALSE(dialog->GetViewAction(CDlgPreview::kProgramView).isChecked());
    EXPECT_EQ(panel.GetClothCell(), 8);
    for (int step = 0; step < 4; ++step)
        dialog->GetViewAction(CDlgPreview::kZoomOut).trigger();
    EXPECT_EQ(panel.GetClothCell(), 1);
    EXPECT_EQ(ClothRows(Render(panel), 9, 8),
              (std::vector<std::string>{"XX..XX..", ".XX..XX.", "..XX..XX", "X..XX..X", "XX..XX..",
                                        ".XX..XX.", "..XX..XX", "X..XX..X", "????????"}))
        << "8 woven picks, then the panel's grey";

    for (int step = 0; step < 5; ++step)
        dialog->GetViewAction(CDlgPreview::kZoomIn).trigger();
    EXPECT_EQ(panel.GetClothCell(), 16);
    const QImage zoomed = Render(panel);
    // Pick 2, end 3 (both from 1) is warp; the cell's far corner as well.
    EXPECT_EQ(zoomed.pixel(CPanelPreview::kMarkWidth + 2 * 16, 16), qRgb(0, 0, 0));
    EXPECT_EQ(zoomed.pixel(CPanelPreview::kMarkWidth + 3 * 16 - 1, 2 * 16 - 1), qRgb(0, 0, 0));
    EXPECT_EQ(zoomed.pixel(CPanelPreview::kMarkWidth + 3 * 16, 16), kWhite);

    // Back to the program: not one pixel moved.
    dialog->GetViewAction(CDlgPreview::kProgramView).trigger();
    EXPECT_EQ(Render(panel), program);
}

// A pick that lifts nothing and one that lifts every shaft in use are marked at the left of
// each row they weave; the weft of a pick is its selector's colour.
TEST_F(PreviewTest, ClothViewMarksThePicksWithFindingsAndWeavesTheSelectorsColours) {
    CLoopBody body = MakeBody(3, 2);
    body.GetPick(0).m_data[0] = 1;
    body.GetPick(0).m_data[33] = 1; // channel 34: selector 2
    body.GetPick(1).m_data[1] = 1;
    body.GetPick(2).m_data[0] = 1;
    body.GetPick(2).m_data[1] = 1; // both shafts in use
    Doc()->AppendLoopBody(body);
    SLoomSetup setup;
    setup.shafts = 2;
    setup.selectors = 2;
    setup.selectorColours[1] = SRgb{0, 0, 255};
    auto dialog = Open(setup);
    CPanelPreview& panel = dialog->GetPanel();
    panel.SetView(CPanelPreview::EView::Cloth);
    panel.SetClothCell(4);
    const QImage image = Render(panel);
    for (int row = 0; row < 6; ++row) {
        const int pick = row % 3;
        const int y = row * 4 + 1;
        // Picks 2 and 3 select no weft, pick 3 also lifts both shafts.
        EXPECT_EQ(image.pixel(1, y), pick == 0 ? grid::kPanelGrey.rgb() : qRgb(220, 0, 0))
            << "row " << row;
        // End 2 is on shaft 2, which pick 1 leaves down: its weft shows.
        EXPECT_EQ(image.pixel(CPanelPreview::kMarkWidth + 4 + 1, y),
                  pick == 0 ? qRgb(0, 0, 255) : qRgb(0, 0, 0))
            << "row " << row;
    }
}

// 7.2 billion picks: the cloth pages to its last pick and paints only the rows in sight.
TEST_F(PreviewTest, ClothViewOfALongProgramScrollsToItsLastPick) {
    Doc()->AppendLoopBody(MakeBody(60000, 60000));
    Doc()->AppendLoopBody(MakeBody(60000, 60000));
    for (CLoopBody& body : Doc()->m_loopBodies)
        for (CPickRow& pick : body.m_picks)
            pick.m_data[0] = 1;
    Doc()->GetLoopBody(1).GetPick(59999).m_data = {};
    Doc()->GetLoopBody(1).GetPick(59999).m_data[1] = 1;

    auto dialog = Open();
    CPanelPreview& panel = dialog->GetPanel();
    panel.SetView(CPanelPreview::EView::Cloth);
    panel.SetClothCell(2);
    const std::uint64_t page = static_cast<std::uint64_t>(panel.viewport()->height() / 2 + 1);
    QTest::keyClick(&panel, Qt::Key_End);
    ASSERT_EQ(panel.GetVScrollPos(), 7200000000u + 1 - page);
    QTest::keyClick(&panel, Qt::Key_PageUp);
    EXPECT_EQ(panel.GetVScrollPos(), 7200000000u + 1 - 2 * page);
    QTest::keyClick(&panel, Qt::Key_End);
    // The last pick lifts shaft 2: end 1 shows the weft, end 2 the warp.
    const int y = static_cast<int>(7199999999u - panel.GetVScrollPos()) * 2;
    const QImage image = Render(panel);
    EXPECT_EQ(image.pixel(CPanelPreview::kMarkWidth, y), kWhite);
    EXPECT_EQ(image.pixel(CPanelPreview::kMarkWidth + 2, y), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(CPanelPreview::kMarkWidth, y - 2), qRgb(0, 0, 0));
    EXPECT_LT(PeakMemoryKiB(), 400 * 1024);
}

} // namespace
