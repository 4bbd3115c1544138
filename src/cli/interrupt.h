// Ctrl+C, SIGTERM or SIGHUP during a chip command: the command stops after the block in
// progress and says so.
#pragma once

#include <csignal>
#include <iterator>

// While one exists, the first of these signals only sets the flag; a second one of the same
// kind ends the process as usual. On Windows the run-time library maps the console's Ctrl+C to
// SIGINT. A signal that was ignored when the process started (nohup, a background job) stays
// ignored; one that the starting process left blocked is let through.
class CInterruptRequest {
public:
    CInterruptRequest();
    ~CInterruptRequest();
    CInterruptRequest(const CInterruptRequest&) = delete;
    CInterruptRequest& operator=(const CInterruptRequest&) = delete;

    bool Requested() const;

private:
    using Handler = void (*)(int);
    static constexpr int kSignals[] = {SIGINT, SIGTERM,
#ifdef SIGHUP
                                       SIGHUP
#endif
    };
    Handler m_previous[std::size(kSignals)] = {};
};
