#include "cli/interrupt.h"

#include <atomic>
#include <csignal>

namespace {

// Only lock-free atomics may be touched from a signal handler.
static_assert(std::atomic<bool>::is_always_lock_free);
std::atomic<bool> g_requested{false};

void OnInterrupt(int) {
    g_requested = true;
    std::signal(SIGINT, SIG_DFL);
}

} // namespace

CInterruptRequest::CInterruptRequest() {
    g_requested = false;
    std::signal(SIGINT, OnInterrupt);
}

CInterruptRequest::~CInterruptRequest() {
    std::signal(SIGINT, SIG_DFL);
}

bool CInterruptRequest::Requested() const {
    return g_requested.load();
}
