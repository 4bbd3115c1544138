// The usage error that every tessara-cli command reports the same way.
#include "cli/commands.h"

#include <cstdio>

int UsageError(const std::string& message) {
    std::fprintf(stderr, "tessara-cli: %s\nTry 'tessara-cli --help'.\n", message.c_str());
    return 2;
}
