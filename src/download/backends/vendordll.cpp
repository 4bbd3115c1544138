#include "download/backends/vendordll.h"

#include "download/chiptypes.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <mutex>
#include <string>
#include <utility>

namespace {

// The library's five functions, declared from what each takes and answers; the calling
// convention is the one such libraries use on 32-bit Windows (x64 has only one).
using NotifyCallbackFn = void(WINAPI*)(ULONG event);
using OpenDeviceFn = INT_PTR(WINAPI*)(ULONG index);
using CloseDeviceFn = void(WINAPI*)(ULONG index);
using SetDeviceNotifyFn = BOOL(WINAPI*)(ULONG index, const char* deviceId,
                                        NotifyCallbackFn callback);
using WriteEepromFn = BOOL(WINAPI*)(ULONG index, ULONG chipType, ULONG address, ULONG length,
                                    const void* data);
using ReadEepromFn = BOOL(WINAPI*)(ULONG index, ULONG chipType, ULONG address, ULONG length,
                                   void* buffer);

// The process-wide callback slot. Never destroyed: the library's thread may call in while
// the process exits.
struct SNotifySlot {
    std::mutex mutex;
    BridgeNotify notify;
    const void* owner = nullptr;
};

SNotifySlot& NotifySlot() {
    static SNotifySlot* slot = new SNotifySlot;
    return *slot;
}

// Runs on the library's own thread. Holding the lock while calling is what lets
// SetDeviceNotify promise that a replaced callback is no longer running.
void WINAPI DeliverEvent(ULONG event) {
    SNotifySlot& slot = NotifySlot();
    std::lock_guard lock(slot.mutex);
    if (slot.notify)
        slot.notify(static_cast<std::uint32_t>(event));
}

void FillSlot(const void* owner, BridgeNotify notify) {
    SNotifySlot& slot = NotifySlot();
    std::lock_guard lock(slot.mutex);
    slot.notify = std::move(notify);
    slot.owner = owner;
}

void ClearSlotIfOwner(const void* owner) {
    SNotifySlot& slot = NotifySlot();
    std::lock_guard lock(slot.mutex);
    if (slot.owner == owner) {
        slot.notify = nullptr;
        slot.owner = nullptr;
    }
}

template <typename Fn> bool Resolve(HMODULE module, const char* name, Fn& fn) {
    // Through void(*)(), the one function type every other converts from without a warning.
    fn = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    return fn != nullptr;
}

HMODULE LoadBridgeLibrary(const std::string& library) {
    // A broken or mismatched file must fail quietly, not stop the program with a message box.
    DWORD oldMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
    HMODULE module = nullptr;
    if (library.find_first_of("\\/:") == std::string::npos) {
        module = LoadLibraryExA(library.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    } else {
        // A full path, so that the library's own companions are found beside it.
        char full[MAX_PATH];
        const DWORD n = GetFullPathNameA(library.c_str(), MAX_PATH, full, nullptr);
        if (n > 0 && n < MAX_PATH)
            module = LoadLibraryExA(full, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    }
    SetThreadErrorMode(oldMode, nullptr);
    return module;
}

bool Transferable(int chipType, std::uint32_t length, const void* bytes) {
    return GetChipInfo(chipType) != nullptr && length <= kMaxTransferLength &&
           (bytes != nullptr || length == 0);
}

} // namespace

struct CVendorDllBridge::SLibrary {
    OpenDeviceFn open = nullptr;
    CloseDeviceFn close = nullptr;
    SetDeviceNotifyFn setNotify = nullptr;
    WriteEepromFn write = nullptr;
    ReadEepromFn read = nullptr;
};

CVendorDllBridge::CVendorDllBridge(const std::string& library) {
    HMODULE module = LoadBridgeLibrary(library);
    if (module == nullptr)
        return;
    auto functions = std::make_unique<SLibrary>();
    if (Resolve(module, "USBIO_OpenDevice", functions->open) &&
        Resolve(module, "USBIO_CloseDevice", functions->close) &&
        Resolve(module, "USBIO_SetDeviceNotify", functions->setNotify) &&
        Resolve(module, "USBIO_WriteEEPROM", functions->write) &&
        Resolve(module, "USBIO_ReadEEPROM", functions->read)) {
        m_library = std::move(functions);
    } else {
        FreeLibrary(module); // none of its functions ran, so no callback of ours can be pending
    }
}

CVendorDllBridge::~CVendorDllBridge() {
    if (m_registered)
        ClearSlotIfOwner(this);
}

bool CVendorDllBridge::IsLoaded() const {
    return m_library != nullptr;
}

std::intptr_t CVendorDllBridge::OpenDevice(std::uint32_t index) {
    if (!m_library)
        return kNoDevice;
    // All bits set, the library's "no device", is kNoDevice.
    return m_library->open(index);
}

void CVendorDllBridge::CloseDevice(std::uint32_t index) {
    if (m_library)
        m_library->close(index);
}

void CVendorDllBridge::SetDeviceNotify(std::uint32_t index, BridgeNotify notify) {
    if (!m_library)
        return;
    FillSlot(this, std::move(notify));
    m_registered = true;
    // Outside the slot's lock: a library may report the current state from within this call.
    m_library->setNotify(index, nullptr, DeliverEvent);
}

bool CVendorDllBridge::WriteEeprom(std::uint32_t index, int chipType, std::uint32_t address,
                                   std::uint32_t length, const std::uint8_t* data) {
    if (!m_library || !Transferable(chipType, length, data))
        return false;
    return m_library->write(index, static_cast<ULONG>(chipType), address, length, data) != FALSE;
}

bool CVendorDllBridge::ClaimDevice(std::uint32_t index) {
    if (index != 0)
        return true;
    std::lock_guard lock(m_claimMutex);
    if (m_bClaimed || !m_lock.LockName(L"Global\\Tessara.Bridge.USBIO." + std::to_wstring(index)))
        return false;
    m_bClaimed = true;
    return true;
}

void CVendorDllBridge::ReleaseDevice(std::uint32_t index) {
    if (index != 0)
        return;
    std::lock_guard lock(m_claimMutex);
    m_lock.Unlock();
    m_bClaimed = false;
}

bool CVendorDllBridge::ReadEeprom(std::uint32_t index, int chipType, std::uint32_t address,
                                  std::uint32_t length, std::uint8_t* buffer) {
    if (!m_library || !Transferable(chipType, length, buffer))
        return false;
    return m_library->read(index, static_cast<ULONG>(chipType), address, length, buffer) != FALSE;
}
