// The recovery copy of unsaved changes: kept while there are any, offered at the next start when
// the editor that kept it is gone.
#include "programbytes.h"
#include <QDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "doc/recovery.h"
#include "doc/safefile.h"
#include "res/texts.h"

#include "viewfixture.h"

namespace {

namespace fs = std::filesystem;
using B = CMainView;
using EAnswer = IUserPrompt::EAnswer;
using Bytes = std::vector<std::uint8_t>;

const QString kProduct = QStringLiteral("Tessara 多臂纹版编辑器");

// Plays both sides of a recovery: the copies the view under test keeps, and those an earlier
// editor left. Both lie in the same folder, and the view uses it only after KeepRecoveryCopies was
// called.
class RecoveryViewTest : public MainViewTest {
protected:
    fs::path Folder() const { return PathFromQString(m_dir.filePath(QStringLiteral("recovery"))); }

    // The images and sidecars in the folder.
    std::vector<fs::path> Copies() const {
        std::vector<fs::path> files;
        std::error_code ec;
        // Iterates with an error code instead of exceptions, so a folder that does not exist yet
        // simply gives an empty list.
        for (fs::directory_iterator entry(Folder(), ec), end; !ec && entry != end;
             entry.increment(ec))
            if (entry->path().extension() == ".heb" || entry->path().extension() == ".json")
                files.push_back(entry->path());
        return files;
    }

    // What an editor that was killed with `doc` open left.
    void LeaveCopy(const CWeaveDoc& doc, const fs::path& displayName) {
        // The claim ends with this function while the files stay in the folder. That is the state
        // FindLeftCopies looks for: a copy whose editor no longer runs.
        const std::unique_ptr<CRecoveryCopy> killed = CRecoveryCopy::Claim(Folder());
        ASSERT_NE(killed, nullptr);
        // Write returns something that tests true when it failed, hence the ASSERT_FALSE.
        ASSERT_FALSE(killed->Write(doc, displayName, "2027-01-05T03:04:05Z"));
    }
};

// Every way the changes stop being unsaved takes the copy with them; until then a second editor
// is not offered it.
TEST_F(RecoveryViewTest, AnEditIsKeptUntilItIsSavedOrDropped) {
    // Each case is one way to end the unsaved state. It runs after a copy was written, and the
    // folder must be empty when it returns.
    struct SCase {
        const char* how;
        std::function<void()> end;
    };
    const SCase cases[] = {
        {"saved",
         [this] {
             m_prompt->m_paths.push_back(m_dir.filePath(QStringLiteral("saved.heb")));
             EXPECT_TRUE(m_view->OnSaveDocument());
         }},
        {"undone", [this] { EXPECT_TRUE(m_view->OnUndo()); }},
        {"dropped for a new one",
         [this] {
             m_prompt->m_answers.push_back(EAnswer::No);
             EXPECT_TRUE(m_view->OnNewDocument());
         }},
        {"closed without saving",
         [this] {
             m_prompt->m_answers.push_back(EAnswer::No);
             EXPECT_TRUE(m_view->OnCloseDocument());
         }},
        {"the editor ends", [this] { Start(1, 20); }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.how);
        Start(1, 20);
        m_view->KeepRecoveryCopies(Folder());
        EXPECT_FALSE(m_view->WriteRecoveryCopy()) << "nothing unsaved";
        Click(B::kAppendLoopBody);
        ASSERT_TRUE(Doc()->IsModified());
        EXPECT_TRUE(Copies().empty()) << "written by its timer, not at once";
        // Writes the copy directly instead of waiting for the timer. It returned false above,
        // where there was nothing to keep.
        ASSERT_TRUE(m_view->WriteRecoveryCopy());
        const std::vector<fs::path> files = Copies();
        ASSERT_EQ(files.size(), 2u) << "an image and its sidecar";
        // A directory is listed in no fixed order, so the image is told from its sidecar by the
        // extension.
        const fs::path image = files[0].extension() == ".heb" ? files[0] : files[1];
        EXPECT_EQ(Contents(image), ImageOf(*Doc()));
        EXPECT_TRUE(FindLeftCopies(Folder()).empty()) << "this editor runs";
        c.end();
        EXPECT_TRUE(Copies().empty());
    }
}

TEST_F(RecoveryViewTest, AStartWithALeftCopyAsksAboutIt) {
    const QString path = m_dir.filePath(QStringLiteral("twill.heb"));
    CWeaveDoc left;
    // Two bodies of different length, each with a value set in its second pick, so a lost or
    // swapped body would change the image compared below.
    for (const int picks : {3, 5}) {
        CLoopBody body;
        body.SetPickCount(picks);
        body.GetPick(1).m_data[4] = 1;
        left.AppendLoopBody(body);
    }
    left.SetPathName(PathFromQString(path));

    // Yes: the changes are back, unsaved, and saving writes them where they belong.
    LeaveCopy(left, left.GetPathName());
    m_view->KeepRecoveryCopies(Folder());
    m_prompt->m_yesNoAnswers.push_back(true);
    EXPECT_TRUE(m_view->OfferRecovery(FindLeftCopies(Folder())));
    ASSERT_EQ(m_prompt->m_yesNoQuestions.size(), 1u);
    EXPECT_EQ(m_prompt->m_yesNoQuestions[0].caption, QStringLiteral("恢复程序"));
    EXPECT_TRUE(m_prompt->m_yesNoQuestions[0].text.contains(QDir::toNativeSeparators(path)))
        << m_prompt->m_yesNoQuestions[0].text.toStdString();
    EXPECT_EQ(Title(), kProduct + QStringLiteral(" - [") + QDir::toNativeSeparators(path) +
                           QStringLiteral("*]"));
    EXPECT_EQ(ImageOf(*Doc()), ImageOf(left));
    EXPECT_EQ(m_view->GetLoopBodyList().count(), 2);
    // Two files, not four: the restored changes were written again under this editor's own claim,
    // without waiting for the timer, and the left pair was removed.
    EXPECT_EQ(Copies().size(), 2u) << "this editor's copy holds the changes, the left one is gone";
    EXPECT_TRUE(FindLeftCopies(Folder()).empty());
    EXPECT_FALSE(m_view->OnUndo()) << "no step back to a saved state";
    EXPECT_TRUE(m_view->OnSaveDocument()) << "to its path, without a dialog";
    // No file existed at this path before, so its contents can only come from the save of the
    // restored document.
    EXPECT_EQ(Contents(PathFromQString(path)), ImageOf(left));
    EXPECT_TRUE(Copies().empty());

    // No: the copy goes, the document stays as it was.
    Start(1, 20);
    LeaveCopy(left, left.GetPathName());
    m_view->KeepRecoveryCopies(Folder());
    // No answer is queued this time, and the prompt then says No. Start has also brought a fresh
    // prompt, so the question counted below is the only one since then.
    EXPECT_FALSE(m_view->OfferRecovery(FindLeftCopies(Folder())));
    EXPECT_EQ(m_prompt->m_yesNoQuestions.size(), 1u);
    EXPECT_EQ(Title(), kProduct + QStringLiteral(" - [未命名1]"));
    EXPECT_TRUE(Copies().empty());
}

TEST_F(RecoveryViewTest, AnUntitledCopyStaysUntitledAndADamagedOneIsReported) {
    CWeaveDoc left;
    CLoopBody body;
    body.SetPickCount(9);
    left.AppendLoopBody(body);
    LeaveCopy(left, fs::path(u8"未命名3"));
    m_view->KeepRecoveryCopies(Folder());
    m_prompt->m_yesNoAnswers.push_back(true);
    EXPECT_TRUE(m_view->OfferRecovery(FindLeftCopies(Folder())));
    EXPECT_TRUE(m_prompt->m_yesNoQuestions.at(0).text.contains(QStringLiteral("“未命名3”")));
    // The question uses the name from the copy, number 3, but the restored document goes by this
    // session's own number 1.
    EXPECT_EQ(Title(), kProduct + QStringLiteral(" - [未命名1*]"));
    EXPECT_TRUE(Doc()->IsUntitled());

    Start(1, 20);
    LeaveCopy(left, fs::path(u8"未命名3"));
    // The copy is found while it is still whole, which also gives the path of the sidecar to
    // damage. The damage is met only when the copy is offered.
    std::vector<CRecoveryCopy> copies = FindLeftCopies(Folder());
    ASSERT_EQ(copies.size(), 1u);
    // The temporary stream is closed at the end of this statement, so the cut-off JSON is on disk
    // before the copy is offered.
    std::ofstream(copies[0].GetSidecarPath(), std::ios::binary) << "{\"name\": ";
    // Built before the call below, which moves the list away and with it the path this text needs.
    const CReason reason =
        ReasonAbout(PathText(copies[0].GetSidecarPath()), texts::kRecoveryBadSidecar);
    m_view->KeepRecoveryCopies(Folder());
    EXPECT_FALSE(m_view->OfferRecovery(std::move(copies)));
    EXPECT_TRUE(m_prompt->m_yesNoQuestions.empty());
    ASSERT_EQ(m_prompt->m_errors.size(), 1u);
    EXPECT_EQ(m_prompt->m_errors[0].caption, QStringLiteral("恢复程序"));
    EXPECT_EQ(m_prompt->m_errors[0].text,
              ui::Tr(ui::kRecoveryDamagedText) + QStringLiteral("\n\n") + ui::TrReason(reason));
    // The damaged copy is removed as well once it was reported, so it cannot come up again at the
    // next start.
    EXPECT_TRUE(Copies().empty());
    EXPECT_EQ(Title(), kProduct + QStringLiteral(" - [未命名1]"));
}

} // namespace
