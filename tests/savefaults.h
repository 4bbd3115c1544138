// Makes one step of every following save fail as the system would, until it is reset with
// nullopt. A test binary that uses it lists savefaults.cpp among its sources.
#pragma once

#include <optional>
#include <system_error>

#include "doc/savefault.h"

void InjectSaveFailure(std::optional<ESaveStep> step,
                       std::error_code error = std::make_error_code(std::errc::io_error));
