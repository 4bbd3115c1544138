#include "cli/commands.h"

int RunChips(CliArgs) { return UsageError("not available yet"); }
int RunDownload(CliArgs) { return UsageError("not available yet"); }
int RunRead(CliArgs) { return UsageError("not available yet"); }
