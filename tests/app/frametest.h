// Each test runs with settings of its own: in a temporary folder, never the user's; on Windows in
// the registry, whose key each test empties first (the tests run in a Wine prefix of their own,
// one at a time). Its data folder (recovery copies, the download log) is a temporary one too.
#pragma once

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/mainfrm.h"
#include "view/mainview.h"

class FrameTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_settingsDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        RemoveStored();
        ASSERT_TRUE(m_dataDir.isValid());
        m_previousData = qgetenv(kDataVariable);
        qputenv(kDataVariable, m_dataDir.path().toUtf8());
    }
    void TearDown() override {
        RemoveStored();
        if (m_previousData.isNull())
            qunsetenv(kDataVariable);
        else
            qputenv(kDataVariable, m_previousData);
    }

    // The frame's current document.
    static CWeaveDoc* Doc(const CMainFrame& frame) { return frame.GetView().GetSession().GetDoc(); }

    static void RemoveStored() {
#ifdef Q_OS_WIN
        QSettings(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Zembo.Ruel"),
                  QSettings::NativeFormat)
            .remove(QStringLiteral("Tessara"));
#endif
    }

    static QSettings Stored() {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope,
                         QStringLiteral("Zembo.Ruel"), QStringLiteral("Tessara"));
    }
    static void Store(const char* key, const QVariant& value) {
        QSettings settings = Stored();
        settings.setValue(QLatin1String(key), value);
        settings.sync();
    }

    QTemporaryDir m_settingsDir;
    QTemporaryDir m_dataDir;

private:
#ifdef Q_OS_WIN
    static constexpr char kDataVariable[] = "LOCALAPPDATA";
#else
    static constexpr char kDataVariable[] = "XDG_DATA_HOME";
#endif
    QByteArray m_previousData;
};
