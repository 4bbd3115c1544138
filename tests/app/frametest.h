// Each test runs with settings of its own in a temporary folder, never the user's.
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
        g_pDoc.reset();
        g_nUntitledCount = 0;
    }
    void TearDown() override { g_pDoc.reset(); }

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
