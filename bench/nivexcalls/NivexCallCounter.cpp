// A stand-in Nivex.dll that counts the calls a program makes into Nivex and
// passes each one on to the real library, unchanged, for scripts/bench-idle:
// the real library lies beside it as NivexCounted.dll. Each export is a
// three-instruction thunk: it adds one to the function's count and jumps to
// the real function, so arguments, results and the stack are the real
// call's, whatever the prototype.
//
// The counts are kept in NivexCalls.bin beside the library, a file mapped
// into the process, so that they can be read from outside while the program
// runs: a 32-bit count of functions N, then N 32-bit counts, in the order of
// the names in NivexCalls.txt (one a line), written when the library loads.
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "lumio/binding/NivexApiList.h"

namespace {

LONG g_uncounted = 0;  // where the counts go when the file cannot be mapped
HMODULE g_real = nullptr;
void* g_view = nullptr;

} // namespace

// Each function's count and the real function.
#define NIVEX_CALL_SLOT(name) \
    extern "C" {                               \
    LONG* nc_##name = &g_uncounted;            \
    void* nr_##name = nullptr;                 \
    }
NIVEX_API_LIST(NIVEX_CALL_SLOT)
#undef NIVEX_CALL_SLOT

// Each export: count, then jump to the real function.
#if defined(__x86_64__)
#define NIVEX_CALL_THUNK(name)                                \
    asm(".text\n"                                                             \
        ".p2align 4\n"                                                        \
        ".globl " #name "\n" #name ":\n"                                      \
        "    movq nc_" #name "(%rip), %r11\n"                                 \
        "    lock incl (%r11)\n"                                              \
        "    jmpq *nr_" #name "(%rip)\n"                                      \
        ".section .drectve\n"                                                 \
        "    .ascii \" -export:" #name "\"\n"                                 \
        ".text\n");
#elif defined(__i386__)
#define NIVEX_CALL_THUNK(name)                                \
    asm(".text\n"                                                             \
        ".p2align 4\n"                                                        \
        ".globl _" #name "\n_" #name ":\n"                                    \
        "    movl _nc_" #name ", %eax\n"                                      \
        "    lock incl (%eax)\n"                                              \
        "    jmp *_nr_" #name "\n"                                            \
        ".section .drectve\n"                                                 \
        "    .ascii \" -export:" #name "\"\n"                                 \
        ".text\n");
#else
#error "the call counter is written for x86 and x86-64"
#endif
NIVEX_API_LIST(NIVEX_CALL_THUNK)
#undef NIVEX_CALL_THUNK

namespace {

struct Slot {
    const char* name;
    LONG** count;
    void** real;
};

#define NIVEX_CALL_ROW(name) {#name, &nc_##name, &nr_##name},
const Slot kSlots[] = {NIVEX_API_LIST(NIVEX_CALL_ROW)};
#undef NIVEX_CALL_ROW
const DWORD kSlotCount = static_cast<DWORD>(sizeof kSlots / sizeof kSlots[0]);

// This library's folder with a trailing backslash; empty when too long.
bool OwnFolder(HMODULE self, char* folder, size_t size)
{
    const DWORD n = ::GetModuleFileNameA(self, folder, static_cast<DWORD>(size));
    if (n == 0 || n >= size)
        return false;
    char* slash = strrchr(folder, '\\');
    if (!slash)
        return false;
    slash[1] = '\0';
    return true;
}

bool Start(HMODULE self)
{
    char folder[MAX_PATH] = {};
    char path[MAX_PATH + 32] = {};
    if (!OwnFolder(self, folder, sizeof folder))
        return false;
    snprintf(path, sizeof path, "%sNivexCounted.dll", folder);
    g_real = ::LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!g_real)
        return false;
    for (const Slot& s : kSlots) {
        *s.real = reinterpret_cast<void*>(::GetProcAddress(g_real, s.name));
        // A function the real library lacks would be a jump to nowhere.
        if (!*s.real)
            return false;
    }

    snprintf(path, sizeof path, "%sNivexCalls.txt", folder);
    if (FILE* names = fopen(path, "wb")) {
        for (const Slot& s : kSlots)
            fprintf(names, "%s\n", s.name);
        fclose(names);
    }
    snprintf(path, sizeof path, "%sNivexCalls.bin", folder);
    HANDLE file = ::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return true;  // calls go on, uncounted
    const DWORD bytes = (kSlotCount + 1) * sizeof(LONG);
    HANDLE mapping = ::CreateFileMappingA(file, nullptr, PAGE_READWRITE, 0, bytes, nullptr);
    ::CloseHandle(file);
    if (!mapping)
        return true;
    g_view = ::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, bytes);
    ::CloseHandle(mapping);
    if (!g_view)
        return true;
    LONG* counts = static_cast<LONG*>(g_view);
    counts[0] = static_cast<LONG>(kSlotCount);
    for (DWORD i = 0; i < kSlotCount; ++i)
        *kSlots[i].count = &counts[i + 1];
    return true;
}

void Stop()
{
    for (const Slot& s : kSlots)
        *s.count = &g_uncounted;
    if (g_view)
        ::UnmapViewOfFile(g_view);
    g_view = nullptr;
    if (g_real)
        ::FreeLibrary(g_real);
    g_real = nullptr;
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved)
{
    if (reason == DLL_PROCESS_ATTACH)
        return Start(self) ? TRUE : FALSE;
    // At process exit the real library is left to the loader.
    if (reason == DLL_PROCESS_DETACH && !reserved)
        Stop();
    return TRUE;
}
