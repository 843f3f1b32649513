#include "Wow64Redirection.h"

#include <windows.h>

namespace {

typedef BOOLEAN(WINAPI* Wow64EnableFn)(BOOLEAN);

Wow64EnableFn Wow64Switch()
{
    // Looked up once: XP without the 64-bit edition has no such function.
    static Wow64EnableFn fn = reinterpret_cast<Wow64EnableFn>(reinterpret_cast<void (*)()>(
        ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "Wow64EnableWow64FsRedirection")));
    return fn;
}

} // namespace

int EnableWow64FsRedirection()
{
    Wow64EnableFn fn = Wow64Switch();
    return fn ? fn(TRUE) : 0;
}

int DisableWow64FsRedirection()
{
    Wow64EnableFn fn = Wow64Switch();
    return fn ? fn(FALSE) : 0;
}
