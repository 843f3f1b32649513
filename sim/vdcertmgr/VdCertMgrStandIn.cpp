// The stand-in certificate manager: answers what a test scripted and
// records every installation it was asked for.
#include <windows.h>
#include <string.h>

#include <string>
#include <type_traits>
#include <vector>

#include "SimCertMgr.h"
#include "VdCertMgr.h"

namespace {

// Both entry points append a line to one process-wide call list, then fill the caller's areas from
// one scripted answer. The Sim functions set or clear that answer and read the list back. Each
// exported function holds the same lock for its whole body, so recording a call and answering it
// form one step. An answer stays in force for later installations until it is scripted anew or
// reset.
struct State {
    CRITICAL_SECTION lock;
    SimCertMgrAnswer answer;
    std::vector<std::string> calls;
    State() : answer()
    {
        InitializeCriticalSection(&lock);
    }
};

State& Get()
{
    static State state;
    return state;
}

struct Lock {
    Lock() { EnterCriticalSection(&Get().lock); }
    ~Lock() { LeaveCriticalSection(&Get().lock); }
};

// Reads the shared answer by reference, so the caller must already hold the lock. With a null
// pointer among the four, it writes nothing and fails whatever was scripted.
BOOL Answer(BYTE* value, DWORD* valueLength, BYTE* check, DWORD* checkLength)
{
    const SimCertMgrAnswer& a = Get().answer;
    if (!value || !valueLength || !check || !checkLength)
        return FALSE;
    memcpy(value, a.Value, a.ValueLength < kVdCertMgrValueSize ? a.ValueLength : kVdCertMgrValueSize);
    memcpy(check, a.Check, a.CheckLength < kVdCertMgrCheckSize ? a.CheckLength : kVdCertMgrCheckSize);
    *valueLength = a.ValueLength;
    *checkLength = a.CheckLength;
    // A scripted FALSE still comes with the bytes and lengths written above.
    return a.Result;
}

std::string Text(const char* s)
{
    // Building a std::string from a null pointer is undefined, so null gets a readable mark.
    return s ? s : "(null)";
}

}  // namespace

extern "C" {

__declspec(dllexport) BOOL WINAPI VdCertMgr_InstallPSK(DWORD keyType, const char* passPhrase, BYTE* value,
                                                       DWORD* valueLength, BYTE* check, DWORD* checkLength)
{
    Lock l;
    // Recorded before the pointers are checked, so a call that Answer refuses is still counted.
    Get().calls.push_back("psk " + std::to_string(keyType) + " " + Text(passPhrase));
    return Answer(value, valueLength, check, checkLength);
}

__declspec(dllexport) BOOL WINAPI VdCertMgr_InstallCert(const char* userCertPath, const char* asCertPath, BYTE* value,
                                                        DWORD* valueLength, BYTE* check, DWORD* checkLength)
{
    Lock l;
    Get().calls.push_back("cert " + Text(userCertPath) + "|" + Text(asCertPath));
    return Answer(value, valueLength, check, checkLength);
}

__declspec(dllexport) void WINAPI SimCertMgrReset()
{
    Lock l;
    Get().answer = SimCertMgrAnswer();
    Get().calls.clear();
}

__declspec(dllexport) void WINAPI SimCertMgrScript(const SimCertMgrAnswer* answer)
{
    Lock l;
    // Null brings back the zeroed answer, FALSE with both lengths 0, but keeps the recorded calls,
    // unlike a reset.
    Get().answer = answer ? *answer : SimCertMgrAnswer();
}

__declspec(dllexport) DWORD WINAPI SimCertMgrCallCount()
{
    Lock l;
    return static_cast<DWORD>(Get().calls.size());
}

__declspec(dllexport) DWORD WINAPI SimCertMgrReadCall(DWORD index, char* text, DWORD size)
{
    Lock l;
    if (index >= Get().calls.size())
        return 0;
    const std::string& call = Get().calls[index];
    if (text && size) {
        // Leaves room for the terminator: "psk 1 abc" with size 4 gives "psk" and returns 10.
        const size_t n = call.size() < size - 1 ? call.size() : size - 1;
        memcpy(text, call.data(), n);
        text[n] = 0;
    }
    return static_cast<DWORD>(call.size() + 1);
}

}  // extern "C"

// The entry points have the types the library's callers bind them as.
static_assert(std::is_same<decltype(&VdCertMgr_InstallPSK), PfnVdCertMgrInstallPSK>::value, "");
// GetProcAddress returns an untyped pointer, so a mismatch would otherwise show only at run time.
static_assert(std::is_same<decltype(&VdCertMgr_InstallCert), PfnVdCertMgrInstallCert>::value, "");
