// Makes one step of every following save fail as the system would, until it is reset with
// nullopt; with an empty `error` the step does not fail. `before` runs when the step is reached,
// so that a test can hold a save there. A test binary that uses it lists savefaults.cpp among its
// sources.
#pragma once

#include <functional>
#include <optional>
#include <system_error>

#include "doc/savefault.h"

void InjectSaveFailure(std::optional<ESaveStep> step,
                       std::error_code error = std::make_error_code(std::errc::io_error),
                       std::function<void()> before = {});
