// A save held in a child process at the write of its temporary file, for tests that send it a
// signal there: the child waits on a pipe, so the signal always finds it at that point.
#pragma once

#ifndef _WIN32
#include "doc/safefile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

class CHeldSave {
public:
    // Runs `save` in a child process, whose exit status it returns, and comes back once the
    // save has made its temporary file.
    explicit CHeldSave(const std::function<int()>& save) {
        int ready[2], resume[2];
        if (pipe(ready) != 0 || pipe(resume) != 0)
            return;
        std::fflush(nullptr);
        m_child = fork();
        if (m_child == 0) {
            close(ready[0]);
            close(resume[1]);
            InjectSaveFailure(ESaveStep::Write, {}, [&] {
                char byte = 0;
                if (write(ready[1], "r", 1) != 1 || read(resume[0], &byte, 1) < 0)
                    _exit(3);
            });
            _exit(save());
        }
        close(ready[1]);
        close(resume[0]);
        m_resume = resume[1];
        char byte = 0;
        m_held = m_child > 0 && read(ready[0], &byte, 1) == 1;
        close(ready[0]);
    }
    ~CHeldSave() {
        if (m_resume >= 0)
            Release(0);
    }
    CHeldSave(const CHeldSave&) = delete;
    CHeldSave& operator=(const CHeldSave&) = delete;

    bool Held() const { return m_held; }
    // Sends `signal` (none for 0), lets the save go on and returns the child's wait status.
    int Release(int signal) {
        if (signal != 0)
            kill(m_child, signal); // an ignored signal is discarded as it is sent
        close(m_resume);
        m_resume = -1;
        int status = 0;
        EXPECT_EQ(waitpid(m_child, &status, 0), m_child);
        return status;
    }

private:
    pid_t m_child = -1;
    int m_resume = -1;
    bool m_held = false;
};
#endif
