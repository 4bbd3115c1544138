// tessara-cli: inspects, converts and downloads weave programs with the editor's own code.
#include "cli/commands.h"

#ifdef TESSARA_JOB_SHEET
#include "sheet/offscreensheet.h"
#endif

#include <string>
#include <vector>

#ifdef __MINGW32__
// The C run-time expands wildcards in the arguments (validate *.heb), as Windows command-line
// tools do: cmd passes them as typed. A quoted pattern stays as it is.
extern "C" {
int _dowildcard = -1;
}
#endif

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef TESSARA_JOB_SHEET
    SetJobSheetWriter(&OffscreenJobSheetPdf);
#endif
    return RunTessaraCli(args);
}
