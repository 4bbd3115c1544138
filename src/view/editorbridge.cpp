#include "view/editorbridge.h"

#include <cstdio>
#include <memory>

#include "download/bridgefactory.h"

SEditorBridge GetEditorBridge() {
    // With its threads and library, for the process.
    static std::unique_ptr<IEepromBridge> bridge;
    static std::string refusal;
    if (!bridge || !refusal.empty()) {
        refusal.clear();
        if (!CreateBridgeFromEnvironment(bridge, refusal)) {
            // The refusal names the variable and the value's fault.
            std::fprintf(stderr, "tessara: %s; downloading without a bridge\n", refusal.c_str());
            std::string ignored;
            CreateBridge("none", bridge, ignored);
        }
    }
    return {*bridge, refusal};
}
