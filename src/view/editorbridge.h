// The bridge the editor downloads through, chosen from TESSARA_BRIDGE and kept for the process.
#pragma once

#include <string>

#include "download/eeprombridge.h"

struct SEditorBridge {
    IEepromBridge& bridge;
    // Why TESSARA_BRIDGE was refused, and the editor downloads without a bridge; empty when the
    // selection serves.
    std::string refusal;
};

// A refused selection is tried again at every call, so that a mended simulator file serves at
// the next opening of the download dialog; a bridge that serves is kept.
SEditorBridge GetEditorBridge();
