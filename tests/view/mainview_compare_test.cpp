// Comparing the open program with a file or with the chip: the message says how they differ, and
// the open program's differing picks are marked in the grid and in the preview until it changes.
#include <QTimer>
#include <algorithm>

#include "doc/programdiff.h"
#include "grid/dlgpreview.h"
#include "grid/gridgeometry.h"
#include "grid/gridpainter.h"
#include "viewfixture.h"

namespace {

class MainViewCompareTest : public MainViewTest {
protected:
    // Loop bodies of 3 picks woven once and of 4 picks woven twice.
    void SetUp() override {
        MainViewTest::SetUp();
        MakeLoopBodies({3, 4});
        Doc()->GetLoopBody(1).m_nLoopCount = 2;
        Doc()->SetModified(false);
    }
    // The program with loop body 2's third pick changed, saved.
    QString SaveChangedCopy() {
        CWeaveDoc copy;
        copy.m_loopBodies = Doc()->m_loopBodies;
        copy.GetLoopBody(1).GetPick(2).m_data[5] = 1;
        const QString path = m_dir.filePath(QStringLiteral("changed.heb"));
        EXPECT_TRUE(copy.SaveFile(PathFromQString(path)));
        return path;
    }
    void Trigger(CActionRegistry::EAction action) { m_view->GetActions().Get(action).trigger(); }
    std::vector<std::pair<int, int>> Marked() const {
        std::vector<std::pair<int, int>> marked;
        for (int b = 0; b < Doc()->GetLoopBodyCount(); ++b)
            for (int p = 0; p < Doc()->GetLoopBody(b).GetPickCount(); ++p)
                if (m_view->IsComparedPick(Doc()->GetLoopBody(b).GetPick(p)))
                    marked.emplace_back(b, p);
        return marked;
    }
    // The rows whose row number carries the comparison's mark in `widget` painted with `geometry`.
    static std::vector<int> MarkedRows(QWidget& widget, const grid::CGridGeometry& geometry,
                                       int rows) {
        const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int x = geometry.GetRowHeaderRect().left() + 2;
        std::vector<int> marked;
        for (int row = 0; row < rows; ++row)
            if (QColor(image.pixel(x, static_cast<int>(geometry.GetRowTop(row)) + 8)) ==
                grid::kComparedMark)
                marked.push_back(row);
        return marked;
    }
};

TEST_F(MainViewCompareTest, AFileMarksTheDifferingPicksInTheGridAndThePreviewUntilTheNextEdit) {
    m_prompt->m_paths.push_back(SaveChangedCopy());
    Trigger(CActionRegistry::kCompareFile);
    ASSERT_EQ(m_prompt->m_notes.size(), 1u);
    EXPECT_TRUE(m_prompt->m_notes[0].text.contains(QStringLiteral("改变 1 个，其中改变的纬 1 个")))
        << m_prompt->m_notes[0].text.toStdString();
    EXPECT_EQ(Marked(), (std::vector<std::pair<int, int>>{{1, 2}}));

    Select(1);
    EXPECT_EQ(MarkedRows(*Panel().viewport(), Panel().GetGeometry(), 4), std::vector<int>{2});
    // Woven rows 3 to 6 and 7 to 10 are loop body 2's two repeats.
    std::vector<int> previewRows;
    QTimer::singleShot(0, m_view, [&previewRows] {
        auto* dialog = qobject_cast<CDlgPreview*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        QWidget& rows = *dialog->GetPanel().viewport();
        previewRows = MarkedRows(rows, grid::CGridGeometry(rows.width(), 0, 0, 11), 11);
        dialog->reject();
    });
    Click(CMainView::kPreview);
    EXPECT_EQ(previewRows, (std::vector<int>{5, 9}));

    Click(CMainView::kAppendPick);
    EXPECT_TRUE(Marked().empty());
    EXPECT_TRUE(MarkedRows(*Panel().viewport(), Panel().GetGeometry(), 4).empty());
}

} // namespace
