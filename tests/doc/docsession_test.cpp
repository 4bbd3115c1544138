/*
 * Follows one session through new, opened, edited, saved and closed documents and checks its name,
 * its modified mark and the notices to a listener. Edits are pushed as undo steps, and the mark
 * depends on whether undo has come back to the state last saved. An imported design is opened
 * without such a state, so undo never clears its mark.
 */
#include "corelanguage.h"
#include "doc/docsession.h"

#include <gtest/gtest.h>

namespace {

class CCountingListener final : public IDocSessionListener {
public:
    void OnDocumentChanged() override { ++m_nChanges; }
    int m_nChanges = 0;
};

class DocSessionTest : public testing::Test {
protected:
    void SetUp() override { m_session.AddListener(m_listener); }
    // The listener is declared after the session and destroyed before it, so it is removed here
    // while both still exist.
    void TearDown() override { m_session.RemoveListener(m_listener); }

    // A loop-count edit of the first loop body.
    void Edit(std::int32_t count) {
        // Index 0 requires an open document with at least one loop body.
        m_session.Push(MakeSetLoopCount(*m_session.GetDoc(), 0, count));
    }

    CDocSession m_session;
    CCountingListener m_listener;
};

TEST_F(DocSessionTest, NewCountsTheUntitledDocumentsAndUsesThePresets) {
    // The name of an untitled document comes from the core's texts, so the language is fixed
    // before the first New().
    const CCoreLanguageScope chinese(ELanguage::kChinese);
    EXPECT_EQ(m_session.GetDoc(), nullptr);
    m_session.New(3, 5);
    ASSERT_NE(m_session.GetDoc(), nullptr);
    EXPECT_EQ(m_session.GetDisplayName(), u8"未命名1");
    EXPECT_EQ(m_session.GetDoc()->GetLoopBody(0).m_nLoopCount, 3);
    EXPECT_EQ(m_session.GetDoc()->GetLoopBody(0).GetPickCount(), 5);
    m_session.New(1, 20);
    EXPECT_EQ(m_session.GetDisplayName(), u8"未命名2");

    auto titled = std::make_unique<CWeaveDoc>();
    titled->SetPathName(u8"/home/mill/斜纹.heb");
    m_session.Open(std::move(titled), true);
    EXPECT_EQ(m_session.GetDisplayName(), u8"/home/mill/斜纹.heb");
    EXPECT_EQ(m_session.GetUntitledCount(), 2) << "opening names no untitled document";
    m_session.Close();
    EXPECT_EQ(m_session.GetDoc(), nullptr);
    // Two calls of New(), one Open() and one Close().
    EXPECT_EQ(m_listener.m_nChanges, 4) << "one notice per change";
}

TEST_F(DocSessionTest, EditsMarkTheDocumentAndUndoFindsTheSavedStateAgain) {
    m_session.New(1, 2);
    // New() has sent a notice of its own, which must not be counted with the edit.
    m_listener.m_nChanges = 0;
    Edit(5);
    EXPECT_TRUE(m_session.GetDoc()->IsModified());
    EXPECT_EQ(m_listener.m_nChanges, 1) << "a step and its mark are one notice";
    m_session.MarkSaved();
    EXPECT_FALSE(m_session.GetDoc()->IsModified());
    // One step past the saved state, so the first undo lands on it with a count of 5 and the
    // second goes behind it, which marks the document again.
    Edit(6);
    ASSERT_TRUE(m_session.Undo());
    EXPECT_EQ(m_session.GetDoc()->GetLoopBody(0).m_nLoopCount, 5);
    EXPECT_FALSE(m_session.GetDoc()->IsModified()) << "back at the state saved";
    ASSERT_TRUE(m_session.Undo());
    EXPECT_TRUE(m_session.GetDoc()->IsModified());
    EXPECT_FALSE(m_session.Undo()) << "nothing left";

    m_session.MarkModified();
    EXPECT_TRUE(m_session.GetDoc()->IsModified());
    // Both edits are undone by now but still counted, as they remain in the history; the mark
    // neither adds a step nor drops one.
    EXPECT_EQ(m_session.GetHistory().GetStepCount(), 2) << "a mark is no step";
}

TEST_F(DocSessionTest, AnImportedDesignHasNoSavedState) {
    auto imported = std::make_unique<CWeaveDoc>();
    // Gives Edit() a first loop body to work on.
    imported->AppendLoopBody(CLoopBody{});
    imported->SetModified(true);
    m_session.Open(std::move(imported), false);
    Edit(2);
    // The only step is taken back, so the document is as it was opened, and that still counts as
    // modified.
    ASSERT_TRUE(m_session.Undo());
    EXPECT_TRUE(m_session.GetDoc()->IsModified()) << "the design as imported was never saved";
    EXPECT_FALSE(m_session.Undo());
}

} // namespace
