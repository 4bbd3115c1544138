// The usage error that every tessara-cli command reports the same way.
#include "cli/commands.h"

#include "cli/console.h"
#include "doc/coretexts.h"

#include <cstdio>

int UsageError(const std::string& message) {
    PrintText(stderr, "tessara-cli: %s\n%s\n", message.c_str(),
              std::string(texts::kCliTryHelp).c_str());
    return 2;
}

int Fail(const std::string& message) {
    PrintText(stderr, "tessara-cli: %s\n", message.c_str());
    return 1;
}
