// A main view in a window of its own, with every user prompt answered by the test.
#pragma once

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

#include "controls/zembobutton.h"
#include "controls/zembogroupbtn.h"
#include "doc/weavedoc.h"
#include "grid/mainpanel.h"
#include "view/mainview.h"
#include "view/pathtext.h"
#include "view/userprompt.h"

// Answers questions and file dialogs from queues; a prompt that finds its queue empty fails the
// test.
class CScriptedPrompt : public IUserPrompt {
public:
    struct SError {
        QString text;
        QString caption;
    };

    std::deque<EAnswer> m_answers;
    std::deque<std::optional<QString>> m_paths; // nullopt: the user cancels the dialog
    std::vector<SError> m_errors;
    std::vector<SError> m_warnings;
    std::vector<SError> m_notes; // ShowInformation
    // Yes/no questions, answered from the front of m_yesNoAnswers, else No (as Escape would).
    std::vector<SError> m_yesNoQuestions;
    std::deque<bool> m_yesNoAnswers;
    std::vector<QString> m_shownNames; // what each file dialog showed first
    int m_nQuestions = 0;

    void ShowError(QWidget*, const QString& text, const QString& caption) override {
        m_errors.push_back({text, caption});
    }
    void ShowWarning(QWidget*, const QString& text, const QString& caption) override {
        m_warnings.push_back({text, caption});
    }
    void ShowInformation(QWidget*, const QString& text, const QString& caption) override {
        m_notes.push_back({text, caption});
    }
    bool AskYesNo(QWidget*, const QString& text, const QString& caption) override {
        m_yesNoQuestions.push_back({text, caption});
        if (m_yesNoAnswers.empty())
            return false;
        const bool yes = m_yesNoAnswers.front();
        m_yesNoAnswers.pop_front();
        return yes;
    }
    EAnswer AskSaveChanges(QWidget*) override {
        ++m_nQuestions;
        if (m_answers.empty()) {
            ADD_FAILURE() << "unexpected save question";
            return EAnswer::Cancel;
        }
        const EAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    bool GetOpenPath(QWidget*, QString& path) override { return NextPath(path); }
    bool GetSavePath(QWidget*, QString& path) override { return NextPath(path); }
    // Counts and weaves from their queues; an empty queue cancels.
    std::deque<int> m_counts;
    std::deque<CWeave> m_weaves;
    std::optional<int> AskCount(QWidget*, const QString&, const QString&, int, int minimum,
                                int maximum) override {
        if (m_counts.empty())
            return std::nullopt;
        const int count = std::clamp(m_counts.front(), minimum, maximum);
        m_counts.pop_front();
        return count;
    }
    // Large counts from their queue the same way; each question's label and range are kept.
    struct SLargeCountQuestion {
        QString label;
        std::uint64_t minimum;
        std::uint64_t maximum;
    };
    std::deque<std::uint64_t> m_largeCounts;
    std::vector<SLargeCountQuestion> m_largeCountQuestions;
    std::optional<std::uint64_t> AskLargeCount(QWidget*, const QString&, const QString& label,
                                               std::uint64_t, std::uint64_t minimum,
                                               std::uint64_t maximum) override {
        m_largeCountQuestions.push_back({label, minimum, maximum});
        if (m_largeCounts.empty())
            return std::nullopt;
        const std::uint64_t count = std::clamp(m_largeCounts.front(), minimum, maximum);
        m_largeCounts.pop_front();
        return count;
    }
    std::optional<CWeave> AskWeave(QWidget*, const CCopyBuffer&) override {
        if (m_weaves.empty())
            return std::nullopt;
        const CWeave weave = m_weaves.front();
        m_weaves.pop_front();
        return weave;
    }

private:
    bool NextPath(QString& path) {
        m_shownNames.push_back(path);
        if (m_paths.empty()) {
            ADD_FAILURE() << "unexpected file dialog";
            return false;
        }
        const std::optional<QString> next = m_paths.front();
        m_paths.pop_front();
        if (!next)
            return false;
        path = *next;
        return true;
    }
};

// The session of the view under test, for the helpers of the test files as well.
inline CDocSession* g_pViewSession = nullptr;
inline CWeaveDoc* Doc() {
    return g_pViewSession->GetDoc();
}

class MainViewTest : public testing::Test {
protected:
    void SetUp() override { Start(1, 20); }

    void TearDown() override {
        m_window.reset();
        m_session.reset();
        g_pViewSession = nullptr;
    }

    // A fresh process: no document, the untitled counter at 0, a view with these presets.
    void Start(std::int32_t loopCount, std::int32_t weiCount) {
        m_window.reset();
        m_session = std::make_unique<CDocSession>();
        g_pViewSession = m_session.get();
        m_window = std::make_unique<QWidget>();
        m_window->resize(1024, 768);
        m_view = new CMainView(*m_session, m_window.get(), loopCount, weiCount);
        m_view->resize(1024, 768);
        auto prompt = std::make_unique<CScriptedPrompt>();
        m_prompt = prompt.get();
        m_view->SetUserPrompt(std::move(prompt));
        m_window->show();
    }

    // A click on the real button: nothing happens while it is disabled.
    void Click(CMainView::EButton button) {
        QTest::mouseClick(&m_view->GetButton(button), Qt::LeftButton);
    }
    bool Enabled(CMainView::EButton button) const { return m_view->GetButton(button).isEnabled(); }

    CMainPanel& Panel() const { return m_view->GetPanel(); }
    QListWidget& List() const { return m_view->GetLoopBodyList(); }
    QString Title() const { return m_window->windowTitle(); }
    int Selected() const { return m_view->GetSelectedLoopBodyItem(); }

    void Select(int row) {
        if (row < 0)
            List().clearSelection();
        else
            List().setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
    void SetSelection(int anchorCol, int anchorRow, int endCol, int endRow) {
        Panel().GetSelection().m_nAnchorCol = anchorCol;
        Panel().GetSelection().m_nAnchorRow = anchorRow;
        Panel().GetSelection().m_nEndCol = endCol;
        Panel().GetSelection().m_nEndRow = endRow;
    }
    // The current document with `counts.size()` loop bodies of these pick counts, not modified.
    void MakeLoopBodies(std::initializer_list<int> counts) {
        Doc()->m_loopBodies.clear();
        int tag = 0;
        for (const int count : counts) {
            CLoopBody body;
            body.SetPickCount(count);
            body.m_nLoopCount = ++tag; // tells the loop bodies apart
            Doc()->AppendLoopBody(body);
        }
        Doc()->SetModified(false);
        m_view->RefreshLoopBodyList();
        Select(0);
        m_view->UpdateTitleAndTotal();
        m_view->UpdateCommandStates();
    }
    // Opens the grid's input on a value cell of the current loop body with a click and types
    // `text` into it, leaving the input open.
    void TypeIntoValueCell(int column, int row, const QString& text) {
        QApplication::setActiveWindow(m_window.get());
        const QPoint p = Panel().GetGeometry().GetCellRect(column, row).center();
        QTest::mouseClick(Panel().viewport(), Qt::LeftButton, {}, p);
        ASSERT_TRUE(Panel().m_inputValue.IsEditing());
        Panel().m_inputValue.setText(text);
    }
    // A valid program file with one loop body of `picks` picks.
    QString WriteProgram(const QString& name, int picks, int loopCount = 1) {
        CWeaveDoc doc;
        CLoopBody body;
        body.SetPickCount(picks);
        body.m_nLoopCount = loopCount;
        doc.AppendLoopBody(body);
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(doc.SaveFile(PathFromQString(path)));
        return path;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<CDocSession> m_session; // outlives the window and its view
    std::unique_ptr<QWidget> m_window;
    CMainView* m_view = nullptr;
    CScriptedPrompt* m_prompt = nullptr;
};
