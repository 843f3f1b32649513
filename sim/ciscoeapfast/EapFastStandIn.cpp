// The stand-in CiscoEapFast.dll: the EapHost method peer functions that
// Nivex binds, answering the configuration a test scripted.
#include <windows.h>
#include <string.h>

#include <vector>

#include "EapPeerApi.h"
#include "SimEapControl.h"

namespace {

struct State {
    CRITICAL_SECTION lock;
    HANDLE release;  // set while not held
    DWORD result = 0;
    std::vector<BYTE> answer;
    DWORD calls = 0;
    DWORD flags = 0;
    HWND owner = nullptr;
    DWORD methodType = 0;
    DWORD authorId = 0;
    std::vector<BYTE> input;
    LONG outstanding = 0;
    LONG open = 0;
    State()
    {
        InitializeCriticalSection(&lock);
        release = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    }
};

State& S()
{
    static State state;
    return state;
}

}  // namespace

extern "C" {

__declspec(dllexport) DWORD WINAPI EapPeerInvokeConfigUI(const eappeer::EAP_METHOD_TYPE* method, HWND parent,
                                                         DWORD flags, DWORD sizeIn, const BYTE* configIn,
                                                         DWORD* sizeOut, BYTE** configOut,
                                                         eappeer::EAP_ERROR** error)
{
    State& s = S();
    InterlockedIncrement(&s.open);
    WaitForSingleObject(s.release, 30000);
    EnterCriticalSection(&s.lock);
    ++s.calls;
    s.flags = flags;
    s.owner = parent;
    s.methodType = method ? method->eapType.type : 0;
    s.authorId = method ? method->dwAuthorId : 0;
    s.input.assign(configIn, configIn + (configIn ? sizeIn : 0));
    DWORD result = s.result;
    if (error)
        *error = nullptr;
    if (result == 0 && sizeOut && configOut) {
        BYTE* out = static_cast<BYTE*>(HeapAlloc(GetProcessHeap(), 0, s.answer.size() + 1));
        memcpy(out, s.answer.data(), s.answer.size());
        *configOut = out;
        *sizeOut = static_cast<DWORD>(s.answer.size());
        ++s.outstanding;
    } else if (result != 0 && error) {
        auto* e = static_cast<eappeer::EAP_ERROR*>(
            HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(eappeer::EAP_ERROR)));
        e->dwWinError = result;
        *error = e;
        ++s.outstanding;
    }
    LeaveCriticalSection(&s.lock);
    InterlockedDecrement(&s.open);
    return result;
}

__declspec(dllexport) VOID WINAPI EapPeerFreeMemory(void* memory)
{
    if (memory && HeapFree(GetProcessHeap(), 0, memory))
        InterlockedDecrement(&S().outstanding);
}

__declspec(dllexport) VOID WINAPI EapPeerFreeErrorMemory(eappeer::EAP_ERROR* error)
{
    if (error && HeapFree(GetProcessHeap(), 0, error))
        InterlockedDecrement(&S().outstanding);
}

__declspec(dllexport) void WINAPI SimEapSetAnswer(DWORD result, const BYTE* config, DWORD size)
{
    State& s = S();
    EnterCriticalSection(&s.lock);
    s.result = result;
    s.answer.assign(config, config + (config ? size : 0));
    LeaveCriticalSection(&s.lock);
}

__declspec(dllexport) void WINAPI SimEapHold(BOOL hold)
{
    if (hold)
        ResetEvent(S().release);
    else
        SetEvent(S().release);
}

__declspec(dllexport) BOOL WINAPI SimEapOpen()
{
    return InterlockedCompareExchange(&S().open, 0, 0) != 0;
}

__declspec(dllexport) DWORD WINAPI SimEapCalls()
{
    State& s = S();
    EnterCriticalSection(&s.lock);
    const DWORD calls = s.calls;
    LeaveCriticalSection(&s.lock);
    return calls;
}

__declspec(dllexport) DWORD WINAPI SimEapLastCall(DWORD* flags, HWND* owner, DWORD* methodType, DWORD* authorId,
                                                  BYTE* input, DWORD inputRoom)
{
    State& s = S();
    EnterCriticalSection(&s.lock);
    if (flags)
        *flags = s.flags;
    if (owner)
        *owner = s.owner;
    if (methodType)
        *methodType = s.methodType;
    if (authorId)
        *authorId = s.authorId;
    const DWORD size = static_cast<DWORD>(s.input.size());
    if (input)
        memcpy(input, s.input.data(), size < inputRoom ? size : inputRoom);
    LeaveCriticalSection(&s.lock);
    return size;
}

__declspec(dllexport) LONG WINAPI SimEapOutstanding()
{
    return InterlockedCompareExchange(&S().outstanding, 0, 0);
}

}  // extern "C"
