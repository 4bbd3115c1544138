// The usage error that every tessara-cli command reports the same way.
#include "cli/commands.h"

#include "doc/coretexts.h"

#include <cstdio>

int UsageError(const std::string& message) {
    std::fprintf(stderr, "tessara-cli: %s\n%s\n", message.c_str(),
                 std::string(texts::kCliTryHelp).c_str());
    return 2;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "tessara-cli: %s\n", message.c_str());
    return 1;
}

void Warn(const std::string& message) {
    std::fprintf(stderr, "tessara-cli: %s%s\n", std::string(texts::kCliWarning).c_str(),
                 message.c_str());
}
