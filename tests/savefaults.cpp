#include "savefaults.h"

namespace {

std::optional<ESaveStep> g_failingStep;
std::error_code g_injectedError;

} // namespace

void InjectSaveFailure(std::optional<ESaveStep> step, std::error_code error) {
    g_failingStep = step;
    g_injectedError = error;
}

// Replaces the programs' SaveStepFails, in which no step fails.
bool SaveStepFails(ESaveStep step, std::error_code& error) {
    if (g_failingStep != step)
        return false;
    error = g_injectedError;
    return true;
}
