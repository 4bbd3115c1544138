// The download log of a test goes into a temporary folder of its own, never the user's.
#pragma once

#include <QTemporaryDir>
#include <cstddef>
#include <gtest/gtest.h>
#include <vector>

#include "download/downloadlog.h"

class CTemporaryLogFolder {
public:
    CTemporaryLogFolder()
        : m_kept(qgetenv(kVariable)), m_wasSet(qEnvironmentVariableIsSet(kVariable)) {
        qputenv(kVariable, m_folder.path().toUtf8());
    }
    // The variable as it was, so that later tests never fall back to the user's folder.
    ~CTemporaryLogFolder() {
        if (m_wasSet)
            qputenv(kVariable, m_kept);
        else
            qunsetenv(kVariable);
    }
    CTemporaryLogFolder(const CTemporaryLogFolder&) = delete;
    CTemporaryLogFolder& operator=(const CTemporaryLogFolder&) = delete;

    // Every record, each line a whole one.
    static std::vector<SDownloadRecord> Records() {
        std::vector<SDownloadRecord> records;
        std::size_t skipped = 0;
        EXPECT_FALSE(ReadDownloadLog(DownloadLogPath(), records, skipped));
        EXPECT_EQ(skipped, 0u);
        return records;
    }

private:
#if defined(_WIN32)
    static constexpr char kVariable[] = "LOCALAPPDATA";
#else
    static constexpr char kVariable[] = "XDG_DATA_HOME";
#endif
    QByteArray m_kept;
    bool m_wasSet;
    QTemporaryDir m_folder;
};
