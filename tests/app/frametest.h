// Each test runs with settings of its own: in a temporary folder, never the user's; on Windows in
// the registry, whose key each test empties first (the tests run in a Wine prefix of their own,
// one at a time).
#pragma once

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "doc/weavedoc.h"

class FrameTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_settingsDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        RemoveStored();
        g_pDoc.reset();
        g_nUntitledCount = 0;
    }
    void TearDown() override {
        g_pDoc.reset();
        RemoveStored();
    }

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
};
