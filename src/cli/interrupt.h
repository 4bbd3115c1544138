// Ctrl+C during a chip command: the command stops after the block in progress.
#pragma once

// While one exists, the first Ctrl+C (SIGINT; on Windows the run-time library maps the
// console's Ctrl+C to it) only sets the flag; a second one ends the process as usual.
class CInterruptRequest {
public:
    CInterruptRequest();
    ~CInterruptRequest();
    CInterruptRequest(const CInterruptRequest&) = delete;
    CInterruptRequest& operator=(const CInterruptRequest&) = delete;

    bool Requested() const;
};
