// The subcommands of tessara-cli. Each returns the exit status: 0 success,
// 1 invalid input or failed operation, 2 usage error; errors go to stderr.
#pragma once

#include <span>
#include <string>

using CliArgs = std::span<const std::string>; // the arguments after the command name

// Program files: programcommands.cpp
int RunInfo(CliArgs args);
int RunValidate(CliArgs args);
int RunExport(CliArgs args);
int RunImport(CliArgs args);

// EEPROM chips: chipcommands.cpp
int RunChips(CliArgs args);
int RunDownload(CliArgs args);
int RunVerify(CliArgs args);
int RunRead(CliArgs args);

// Prints "tessara-cli: <message>" to stderr and returns the usage status 2.
int UsageError(const std::string& message);
