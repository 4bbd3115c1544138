#include "cli/commands.h"

int RunInfo(CliArgs) { return UsageError("not available yet"); }
int RunValidate(CliArgs) { return UsageError("not available yet"); }
int RunExport(CliArgs) { return UsageError("not available yet"); }
int RunImport(CliArgs) { return UsageError("not available yet"); }
