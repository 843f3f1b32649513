#include "lumio/util/NivexWorker.h"

#include <new>

#include "lumio/binding/WlanApiDll.h"

namespace {

struct HeldWork {
    AFX_THREADPROC proc;
    LPVOID param;
    HMODULE nivex;
};

UINT __cdecl RunHeld(LPVOID raw)
{
    HeldWork* work = static_cast<HeldWork*>(raw);
    const UINT result = work->proc(work->param);
    HMODULE nivex = work->nivex;
    delete work;
    // This code is Lumio's: the library may go with this reference.
    ::FreeLibrary(nivex);
    return result;
}

} // namespace

bool StartNivexWorker(AFX_THREADPROC proc, LPVOID param)
{
    HMODULE bound = g_WlanApi.m_hNivex;
    if (!bound || !proc)
        return false;
    // A reference of the thread's own, taken by the library's full path.
    char path[MAX_PATH] = "";
    const DWORD length = ::GetModuleFileNameA(bound, path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return false;
    HMODULE held = ::LoadLibraryA(path);
    if (!held)
        return false;
    HeldWork* work = new (std::nothrow) HeldWork{proc, param, held};
    if (!work || !AfxBeginThread(RunHeld, work)) {
        delete work;
        ::FreeLibrary(held);
        return false;
    }
    return true;
}
