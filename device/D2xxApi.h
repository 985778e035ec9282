#pragma once
// The part of the bridge maker's D2XX interface (ftd2xx.dll) that the device link uses, written
// from its public documentation: the types, the constants passed and the prototypes of the ten
// functions, as pointer types for binding at run time. Windows only.

#include <windows.h>

namespace tarvik::d2xx {

using FT_HANDLE = PVOID;
using FT_STATUS = ULONG;

inline constexpr FT_STATUS FT_OK = 0;
inline constexpr FT_STATUS FT_INVALID_HANDLE = 1;
inline constexpr FT_STATUS FT_DEVICE_NOT_FOUND = 2;
inline constexpr FT_STATUS FT_DEVICE_NOT_OPENED = 3;
inline constexpr FT_STATUS FT_IO_ERROR = 4;
inline constexpr FT_STATUS FT_INVALID_PARAMETER = 6;
inline constexpr FT_STATUS FT_OTHER_ERROR = 18;

inline constexpr DWORD FT_OPEN_BY_DESCRIPTION = 2;

using FT_OpenEx = FT_STATUS(WINAPI*)(PVOID arg, DWORD flags, FT_HANDLE* handle);
using FT_Close = FT_STATUS(WINAPI*)(FT_HANDLE handle);
using FT_SetTimeouts = FT_STATUS(WINAPI*)(FT_HANDLE handle, ULONG readTimeout, ULONG writeTimeout);
using FT_SetBaudRate = FT_STATUS(WINAPI*)(FT_HANDLE handle, ULONG baudRate);
using FT_SetDataCharacteristics = FT_STATUS(WINAPI*)(FT_HANDLE handle, UCHAR wordLength, UCHAR stopBits, UCHAR parity);
using FT_SetFlowControl = FT_STATUS(WINAPI*)(FT_HANDLE handle, USHORT flowControl, UCHAR xon, UCHAR xoff);
using FT_Purge = FT_STATUS(WINAPI*)(FT_HANDLE handle, ULONG mask);
using FT_GetQueueStatus = FT_STATUS(WINAPI*)(FT_HANDLE handle, DWORD* rxBytes);
using FT_Write = FT_STATUS(WINAPI*)(FT_HANDLE handle, LPVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten);
using FT_Read = FT_STATUS(WINAPI*)(FT_HANDLE handle, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesReturned);

} // namespace tarvik::d2xx
