#include "cli/interrupt.h"

#include <atomic>

#if defined(__unix__)
#include <signal.h>
#endif

namespace {

// Only lock-free atomics may be touched from a signal handler.
static_assert(std::atomic<bool>::is_always_lock_free);
std::atomic<bool> g_requested{false};

void OnInterrupt(int signal) {
    g_requested = true;
    std::signal(signal, SIG_DFL);
}

} // namespace

CInterruptRequest::CInterruptRequest() {
    g_requested = false;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        m_previous[i] = std::signal(kSignals[i], OnInterrupt);
        if (m_previous[i] == SIG_IGN)
            std::signal(kSignals[i], SIG_IGN);
    }
#if defined(__unix__)
    // A parent's blocked signals are inherited; one that is pending now arrives at once.
    sigset_t handled;
    sigemptyset(&handled);
    for (int signal : kSignals)
        sigaddset(&handled, signal);
    sigprocmask(SIG_UNBLOCK, &handled, nullptr);
#endif
}

CInterruptRequest::~CInterruptRequest() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (m_previous[i] != SIG_ERR)
            std::signal(kSignals[i], m_previous[i]);
    }
}

bool CInterruptRequest::Requested() const {
    return g_requested.load();
}
