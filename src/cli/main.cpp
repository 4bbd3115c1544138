// tessara-cli: inspects, converts and downloads weave programs with the editor's own code.
#include "cli/commands.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunTessaraCli(args);
}
