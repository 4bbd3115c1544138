#include "view/editorbridge.h"

#include <cstdio>
#include <memory>

#include "download/bridgefactory.h"
#include "res/texts.h"

SEditorBridge GetEditorBridge() {
    // With its threads and library, for the process.
    static std::unique_ptr<IEepromBridge> bridge;
    static CReason refusal;
    if (!bridge || !refusal.IsEmpty()) {
        refusal = {};
        if (!CreateBridgeFromEnvironment(bridge, refusal)) {
            // The refusal names the variable and the value's fault.
            std::fprintf(
                stderr, "%s\n",
                ui::Tr(ui::kBridgeRefusedNote).arg(ui::TrReason(refusal)).toUtf8().constData());
            CReason ignored;
            CreateBridge("none", bridge, ignored);
        }
    }
    return {*bridge, refusal.Text(CoreLanguage())};
}
