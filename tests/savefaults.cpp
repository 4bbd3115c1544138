/*
 * Keeps one step, error and hook in globals for SaveStepFails to consult. An empty optional equals
 * no step, so nothing fails by default. The hook runs before the error is looked at.
 */
#include "savefaults.h"

namespace {

std::optional<ESaveStep> g_failingStep;
std::error_code g_injectedError;
std::function<void()> g_beforeStep;

} // namespace

void InjectSaveFailure(std::optional<ESaveStep> step, std::error_code error,
                       std::function<void()> before) {
    g_failingStep = step;
    g_injectedError = error;
    g_beforeStep = std::move(before);
}

// Replaces the programs' SaveStepFails, in which no step fails.
bool SaveStepFails(ESaveStep step, std::error_code& error) {
    if (g_failingStep != step)
        return false;
    if (g_beforeStep)
        g_beforeStep();
    if (!g_injectedError)
        return false;
    error = g_injectedError;
    return true;
}
