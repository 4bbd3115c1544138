// A stand-in for the bridge vendor's interface library, for tests only: its five functions
// over the simulated chip, plus two hooks that let a test set the chip up and plug or unplug
// the bridge. The chip is described like TESSARA_BRIDGE's "sim" form without the word "sim"
// (e.g. ":chip.bin,absent"), by the TESSARA_STANDIN_SIM environment variable or StandIn_Reset.
#include "download/backends/simbridge.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>

namespace {

using NotifyCallbackFn = void(WINAPI*)(ULONG event);

std::mutex g_mutex;
std::unique_ptr<IEepromBridge> g_bridge; // the simulator, under its faults when it has any
CSimBridge* g_sim = nullptr;
bool g_configured = false;
std::atomic<NotifyCallbackFn> g_callback{nullptr};

// With g_mutex held. A setup that cannot be used leaves no chip: every call then fails.
void Configure(const char* text) {
    g_configured = true;
    g_bridge.reset();
    g_sim = nullptr;
    CReason error;
    if (!CreateSimBridge(text, g_bridge, error, &g_sim)) {
        std::fprintf(stderr, "usbiox stand-in: %s\n", error.Text(CoreLanguage()).c_str());
        return;
    }
    g_sim->SetDeviceNotify(0, [](std::uint32_t event) {
        if (NotifyCallbackFn callback = g_callback.load())
            callback(event);
    });
}

IEepromBridge* Bridge() {
    std::lock_guard lock(g_mutex);
    if (!g_configured) {
        const char* text = std::getenv("TESSARA_STANDIN_SIM");
        Configure(text != nullptr ? text : "");
    }
    return g_bridge.get();
}

} // namespace

extern "C" {

__declspec(dllexport) INT_PTR WINAPI USBIO_OpenDevice(ULONG index) {
    IEepromBridge* bridge = Bridge();
    return bridge != nullptr ? bridge->OpenDevice(index) : -1;
}

__declspec(dllexport) void WINAPI USBIO_CloseDevice(ULONG index) {
    if (IEepromBridge* bridge = Bridge())
        bridge->CloseDevice(index);
}

__declspec(dllexport) BOOL WINAPI
    USBIO_SetDeviceNotify(ULONG, const char*, NotifyCallbackFn callback) {
    g_callback = callback;
    return TRUE;
}

__declspec(dllexport) BOOL WINAPI
    USBIO_WriteEEPROM(ULONG index, ULONG chipType, ULONG address, ULONG length, const void* data) {
    IEepromBridge* bridge = Bridge();
    return bridge != nullptr && bridge->WriteEeprom(index, static_cast<int>(chipType), address,
                                                    length, static_cast<const std::uint8_t*>(data));
}

#ifndef STANDIN_WITHOUT_READ
__declspec(dllexport) BOOL WINAPI
    USBIO_ReadEEPROM(ULONG index, ULONG chipType, ULONG address, ULONG length, void* buffer) {
    IEepromBridge* bridge = Bridge();
    return bridge != nullptr && bridge->ReadEeprom(index, static_cast<int>(chipType), address,
                                                   length, static_cast<std::uint8_t*>(buffer));
}
#endif

#ifdef STANDIN_REFUSES_LOAD
// A library whose own start-up fails, so that loading it fails although it is a good library.
BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    return reason != DLL_PROCESS_ATTACH;
}
#endif

// Test hooks.
__declspec(dllexport) void WINAPI StandIn_Reset(const char* simOptions) {
    std::lock_guard lock(g_mutex);
    Configure(simOptions);
}

// Plugs the bridge in (3) or pulls it out (0); returns once the callback has run.
__declspec(dllexport) void WINAPI StandIn_RaiseEvent(ULONG event) {
    if (Bridge() != nullptr)
        g_sim->RaiseEvent(event);
}

} // extern "C"
