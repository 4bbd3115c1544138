/* The bridge library's five functions in a library of the other bitness than the tests' own.
   It is never loaded: the program must refuse it and say which Tessara to use. */
#include <windows.h>

typedef void(WINAPI* NotifyCallbackFn)(ULONG event);

__declspec(dllexport) INT_PTR WINAPI USBIO_OpenDevice(ULONG index) {
    (void)index;
    return -1;
}

__declspec(dllexport) void WINAPI USBIO_CloseDevice(ULONG index) {
    (void)index;
}

__declspec(dllexport) BOOL WINAPI USBIO_SetDeviceNotify(ULONG index, const char* id,
                                                        NotifyCallbackFn callback) {
    (void)index;
    (void)id;
    (void)callback;
    return FALSE;
}

__declspec(dllexport) BOOL WINAPI USBIO_WriteEEPROM(ULONG index, ULONG chipType, ULONG address,
                                                    ULONG length, const void* data) {
    (void)index;
    (void)chipType;
    (void)address;
    (void)length;
    (void)data;
    return FALSE;
}

__declspec(dllexport) BOOL WINAPI USBIO_ReadEEPROM(ULONG index, ULONG chipType, ULONG address,
                                                   ULONG length, void* buffer) {
    (void)index;
    (void)chipType;
    (void)address;
    (void)length;
    (void)buffer;
    return FALSE;
}
