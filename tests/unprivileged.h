// Permission checks that mean the same when the tests run as root, who may write anything.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#ifndef _WIN32
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

// Runs `check` as an ordinary user. As root it runs in a child process that gives `paths` to the
// unprivileged user 65534 (nobody), then takes on that user's ids; the child reports its
// failures by its exit status.
inline void RunAsUnprivilegedUser(const std::vector<std::filesystem::path>& paths,
                                  const std::function<void()>& check) {
#ifndef _WIN32
    if (geteuid() == 0) {
        constexpr uid_t kNobody = 65534;
        for (const std::filesystem::path& path : paths)
            ASSERT_EQ(lchown(path.c_str(), kNobody, kNobody), 0) << path;
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
                _exit(2);
            check();
            std::fflush(nullptr);
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the check as user 65534 failed, wait status " << status;
        return;
    }
#endif
    (void)paths;
    check();
}

#ifdef _WIN32
// Whether this user can write a file whose read-only attribute is set, as Wine run as root can:
// there a refusal to write one cannot be seen. `probe` is a file name that is free.
inline bool WritesReadOnlyFiles(const std::filesystem::path& probe) {
    std::ofstream(probe).put('x');
    std::filesystem::permissions(probe, std::filesystem::perms::owner_read);
    const bool written = static_cast<bool>(std::ofstream(probe, std::ios::app));
    std::filesystem::permissions(probe, std::filesystem::perms::owner_all);
    std::filesystem::remove(probe);
    return written;
}
#endif
