// Alone in its file, so that a test's own SaveStepFails keeps this one out of the link.
#include "doc/savefault.h"

bool SaveStepFails(ESaveStep, std::error_code&) {
    return false;
}
