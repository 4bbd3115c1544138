// The editor's texts in English: every source text translated, and the frame in English once
// English is chosen.
#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "app/mainfrm.h"
#include "app/qttranslation.h"
#include "frametest.h"
#include "view/mainview.h"
#include "view/pathtext.h"
#include "view/userprompt.h"

namespace {

// The translation files of the tree, built into this test as :/ts/*.ts.
TEST(Translations, EverySourceTextHasAFinishedTranslation) {
    // The files are compiled in as Qt resources, so an empty list means that none was built in.
    // Without the next check the loop would then run zero times and the test would pass having
    // looked at nothing.
    const QStringList files = QDir(QStringLiteral(":/ts")).entryList({QStringLiteral("*.ts")});
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile file(QStringLiteral(":/ts/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        // Kept across turns of the loop, because a message's source element comes before its
        // translation element; it serves to name the text when a translation fails.
        QString source;
        int messages = 0;
        while (!xml.atEnd()) {
            // Only start tags matter. A parse error also makes atEnd() true, so a broken file ends
            // the loop instead of hanging it.
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"source") {
                source = xml.readElementText();
                ++messages;
            } else if (xml.name() == u"translation") {
                // The attribute has to be read before readElementText(), which moves the reader on
                // to the end tag, where no attributes are left.
                const QString type = xml.attributes().value(QStringLiteral("type")).toString();
                const QString text = xml.readElementText();
                // A finished entry has no type attribute. Qt's tools mark the others there, for
                // example as "unfinished" or "vanished", so such an entry fails even when it has a
                // text.
                EXPECT_TRUE(type.isEmpty() && !text.isEmpty())
                    << "no finished translation of \"" << source.toStdString() << "\"";
                // Not even a full-width colon of the Chinese text may stay in the English one.
                const auto chinese = [](QChar c) {
                    // The ranges are CJK punctuation, the common ideographs and the full-width
                    // forms; the full-width colon, U+FF1A, lies in the last one.
                    return (c.unicode() >= 0x3000 && c.unicode() <= 0x303F) ||
                           (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) ||
                           (c.unicode() >= 0xFF00 && c.unicode() <= 0xFFEF);
                };
                EXPECT_TRUE(std::none_of(text.begin(), text.end(), chinese))
                    << "Chinese in the translation \"" << text.toStdString() << "\"";
            }
        }
        // Tells a file read to its end from one that stopped at malformed XML, since both leave
        // the loop.
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        // A floor on the source elements counted, so a file with hardly any messages cannot pass
        // just because nothing in it failed.
        EXPECT_GT(messages, 80);
    }
}

// Takes every message it is given.
class CMessageWitness : public IUserPrompt {
public:
    // Only errors are kept, and a later one replaces an earlier one. The other overrides ignore
    // their message or return a negative or empty answer at once, so no modal dialog can hold up
    // the test.
    void ShowError(QWidget*, const QString& text, const QString& caption) override {
        m_text = text;
        m_caption = caption;
    }
    void ShowWarning(QWidget*, const QString&, const QString&) override {}
    void ShowInformation(QWidget*, const QString&, const QString&) override {}
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
    EAnswer AskSaveChanges(QWidget*) override { return EAnswer::No; }
    bool GetOpenPath(QWidget*, QString&) override { return false; }
    bool GetSavePath(QWidget*, QString&) override { return false; }
    std::optional<int> AskCount(QWidget*, const QString&, const QString&, int, int, int) override {
        return std::nullopt;
    }
    std::optional<std::uint64_t> AskLargeCount(QWidget*, const QString&, const QString&,
                                               std::uint64_t, std::uint64_t,
                                               std::uint64_t) override {
        return std::nullopt;
    }
    std::optional<CWeave> AskWeave(QWidget*, const CCopyBuffer&) override { return std::nullopt; }

    QString m_text;
    QString m_caption;
};

class EnglishFrameTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_TRUE(InstallTranslation(*qApp, ELanguage::kEnglish));
    }
    // The next test of this process sees the texts as they were.
    void TearDown() override {
        // findChildren() returns a list of its own, so deleting the translators while walking it
        // is fine. It reaches only translators whose parent chain leads to the application.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        // The default locale is process-wide state as well and does not go away with the
        // translators.
        QLocale::setDefault(QLocale::system());
        FrameTest::TearDown();
    }
};

TEST_F(EnglishFrameTest, CaptionsAndMessagesAreEnglish) {
    // Built after SetUp() has installed the translation, so the texts the frame looks up while it
    // is constructed are already English.
    CMainFrame frame;
    EXPECT_TRUE(frame.windowTitle().startsWith(QStringLiteral("Tessara Dobby Program Editor")))
        << frame.windowTitle().toStdString();
    EXPECT_EQ(QLocale().language(), QLocale::English);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile bad(dir.filePath(QStringLiteral("bad.heb")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a program");
    // Closing flushes the buffered bytes, so OpenDocument() finds the whole text on disk and not
    // an empty file.
    bad.close();
    auto witness = std::make_unique<CMessageWitness>();
    // Taken before the move, which hands over ownership but leaves the object at its address; the
    // reference is good for as long as the view keeps the prompt.
    CMessageWitness& seen = *witness;
    frame.GetView().SetUserPrompt(std::move(witness));
    EXPECT_FALSE(frame.GetView().OpenDocument(PathFromQString(bad.fileName())));
    EXPECT_EQ(seen.m_caption, QStringLiteral("File Read Error"));
    EXPECT_TRUE(seen.m_text.startsWith(QStringLiteral("The file format is not valid!")))
        << seen.m_text.toStdString();
    EXPECT_TRUE(frame.close());
}

} // namespace
