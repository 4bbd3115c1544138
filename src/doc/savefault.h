// The seam where a test makes one step of a save fail as the system would. The programs link
// savefault.cpp, in which no step ever fails; a test binary that defines SaveStepFails itself
// (tests/savefaults.cpp) takes its place, so production code holds no hook to set.
#pragma once

#include <system_error>

enum class ESaveStep { Create, Write, Sync, Rename, KeepCopy, InPlace };

// True, with the system's reason in `error`, when this step is to fail; called as the save
// reaches the step.
bool SaveStepFails(ESaveStep step, std::error_code& error);
