#include "download/backends/vendordll.h"

#include "doc/coretexts.h"
#include "download/chiptypes.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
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

bool IsFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string FolderOf(std::string path) {
    const std::size_t slash = path.find_last_of("\\/");
    path.resize(slash == std::string::npos ? 0 : slash + 1);
    return path;
}

std::string ProgramFolder() {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return FolderOf(std::string(path, n > 0 && n < MAX_PATH ? n : 0));
}

std::string SystemFolder() {
    char path[MAX_PATH];
    const UINT n = GetSystemDirectoryA(path, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(path, n) + "\\" : std::string();
}

std::string FullPath(const std::string& library) {
    char full[MAX_PATH];
    const DWORD n = GetFullPathNameA(library.c_str(), MAX_PATH, full, nullptr);
    return n > 0 && n < MAX_PATH ? std::string(full, n) : library;
}

bool IsBareName(const std::string& library) {
    return library.find_first_of("\\/:") == std::string::npos;
}

// The system's text for an error code, as UTF-8 without the trailing line break.
std::string SystemMessage(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                       FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message;
    if (n > 0) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), nullptr, 0,
                                             nullptr, nullptr);
        message.resize(static_cast<std::size_t>(size));
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(n), message.data(), size, nullptr,
                            nullptr);
    }
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.'))
        message.pop_back();
    return message.empty() ? "error " + std::to_string(code) : message;
}

// The machine a Windows library is built for, from its PE header; 0 when the file is none.
WORD LibraryMachine(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char dos[64] = {};
    if (!file.read(reinterpret_cast<char*>(dos), sizeof dos) || dos[0] != 'M' || dos[1] != 'Z')
        return 0;
    const std::uint32_t peOffset =
        dos[0x3C] | dos[0x3D] << 8 | dos[0x3E] << 16 | static_cast<std::uint32_t>(dos[0x3F]) << 24;
    unsigned char pe[6] = {};
    if (!file.seekg(peOffset) || !file.read(reinterpret_cast<char*>(pe), sizeof pe) ||
        pe[0] != 'P' || pe[1] != 'E' || pe[2] != 0 || pe[3] != 0)
        return 0;
    return static_cast<WORD>(pe[4] | pe[5] << 8);
}

#if defined(_WIN64)
constexpr WORD kOwnMachine = IMAGE_FILE_MACHINE_AMD64;
#else
constexpr WORD kOwnMachine = IMAGE_FILE_MACHINE_I386;
#endif

// Why the library at `path`, which exists, did not load; `code` is what LoadLibrary said.
std::string LoadFailure(const std::string& path, DWORD code) {
    const WORD machine = LibraryMachine(path);
    std::string_view text = texts::kDllCannotLoad;
    if (machine == 0)
        text = texts::kDllNotALibrary;
    else if (machine == IMAGE_FILE_MACHINE_I386 && kOwnMachine == IMAGE_FILE_MACHINE_AMD64)
        text = texts::kDll32BitIn64Bit;
    else if (machine == IMAGE_FILE_MACHINE_AMD64 && kOwnMachine == IMAGE_FILE_MACHINE_I386)
        text = texts::kDll64BitIn32Bit;
    else if (machine != kOwnMachine)
        text = texts::kDllOtherProcessor;
    return texts::FillPlaceholders(text, {path, SystemMessage(code)});
}

// Loads the library, or says why not, naming the path tried.
HMODULE LoadBridgeLibrary(const std::string& library, std::string& error) {
    // A broken or mismatched file must fail quietly, not stop the program with a message box.
    DWORD oldMode = 0;
    SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &oldMode);
    HMODULE module = nullptr;
    DWORD code = 0;
    std::string tried;
    if (IsBareName(library)) {
        module = LoadLibraryExA(library.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
        code = GetLastError();
        // The first of the folders searched that holds the name is the file that failed.
        tried = ProgramFolder() + library;
        if (!module && !IsFile(tried) && IsFile(SystemFolder() + library))
            tried = SystemFolder() + library;
        if (!module && !IsFile(tried))
            error = texts::FillPlaceholders(texts::kDllNotFound, {tried, library});
    } else {
        // A full path, so that the library's own companions are found beside it.
        tried = FullPath(library);
        module = LoadLibraryExA(tried.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        code = GetLastError();
        if (!module && !IsFile(tried))
            error = texts::FillPlaceholders(texts::kDllNoSuchFile, {tried});
    }
    SetThreadErrorMode(oldMode, nullptr);
    if (!module && error.empty())
        error = LoadFailure(tried, code);
    return module;
}

// The path the library was loaded from, in the process's code page.
std::string ModulePath(HMODULE module, const std::string& fallback) {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(path, n) : fallback;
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
    HMODULE module = LoadBridgeLibrary(library, m_loadError);
    if (module == nullptr)
        return;
    m_path = ModulePath(module, library);
    auto functions = std::make_unique<SLibrary>();
    std::string missing;
    const auto resolve = [&](const char* name, auto& fn) {
        if (!Resolve(module, name, fn))
            missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    resolve("USBIO_OpenDevice", functions->open);
    resolve("USBIO_CloseDevice", functions->close);
    resolve("USBIO_SetDeviceNotify", functions->setNotify);
    resolve("USBIO_WriteEEPROM", functions->write);
    resolve("USBIO_ReadEEPROM", functions->read);
    if (missing.empty()) {
        m_library = std::move(functions);
    } else {
        m_loadError = texts::FillPlaceholders(texts::kDllMissingFunctions, {m_path, missing});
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
    if (!m_library) {
        m_lastError = m_loadError;
        return kNoDevice;
    }
    // All bits set, the library's "no device", is kNoDevice.
    const std::intptr_t handle = m_library->open(index);
    m_lastError = handle == kNoDevice ? texts::FillPlaceholders(texts::kDllFindsNoBridge, {m_path})
                                      : std::string();
    return handle;
}

std::string CVendorDllBridge::LastError() const {
    return m_lastError;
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
