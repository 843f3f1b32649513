// The few Windows integer types, calling-convention words and helpers that
// the pure parsers use, for the Linux build that fuzzes them. Only that build
// has this folder on its include path: the product sees the real headers.
// Widths are Windows' (LLP64): LONG and ULONG stay 32 bits on a 64-bit host.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <strings.h>

#define WINAPI
#define CALLBACK
#define __stdcall
#define __cdecl

typedef int BOOL;
typedef uint8_t BYTE;
typedef uint8_t UCHAR;
typedef uint16_t USHORT;
typedef uint16_t WORD;
typedef char16_t WCHAR;
typedef int32_t INT;
typedef uint32_t UINT;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef uint32_t DWORD;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef uintptr_t UINT_PTR;
typedef uint8_t BOOLEAN;
#define VOID void
typedef void* PVOID;
typedef void* HANDLE;
typedef HANDLE* PHANDLE;
typedef DWORD* PDWORD;
typedef UCHAR* PUCHAR;
typedef WCHAR* PWCHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;

// The Native Wi-Fi records name interfaces by GUID.
typedef struct _GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
} GUID;

typedef union _LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
} LARGE_INTEGER;

// A time in 100-ns units since 1601 (Lumio's scan merge keeps one per entry).
typedef struct _FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
} FILETIME;

#define MAX_PATH 260

// Clears memory in a way the compiler keeps, as Windows' own does.
inline void* SecureZeroMemory(void* destination, size_t length)
{
    volatile unsigned char* p = static_cast<volatile unsigned char*>(destination);
    while (length--)
        *p++ = 0;
    return destination;
}

// Registry value types.
#define REG_NONE 0
#define REG_SZ 1
#define REG_MULTI_SZ 7

#define _stricmp strcasecmp
#define _strnicmp strncasecmp

static_assert(sizeof(WCHAR) == 2 && sizeof(LONG) == 4 && sizeof(ULONG) == 4, "Windows widths");
static_assert(sizeof(LARGE_INTEGER) == 8 && alignof(LARGE_INTEGER) == 8, "");
