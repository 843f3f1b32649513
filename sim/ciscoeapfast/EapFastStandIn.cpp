// The stand-in CiscoEapFast.dll: the EapHost method peer functions that
// Nivex binds, answering the configuration document and the dialog's
// configuration a test scripted, and recording what they were given. It
// never shows a window.
#include <windows.h>
#include <msxml2.h>
#include <objbase.h>
#include <string.h>

#include <string>
#include <type_traits>
#include <vector>

#include "EapPeerApi.h"
#include "SimEapControl.h"

namespace {

const wchar_t kDefaultDocument[] = L"<FastConfig xmlns=\"urn:sim:eapfast\"/>";

// IXMLDOMDocument2, which the import library lacks.
const IID kIidDocument2 = {0x2933bf95, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};

// Everything a test scripts and everything the calls record, shared by all exported functions. The
// strings and vectors are touched only under the lock. The open count is changed and read with
// interlocked calls instead, so it can be asked for while a dialog waits.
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
    // The configuration document, or the failure and whether an error
    // record comes with it; the document calls so far as texts.
    std::wstring document = kDefaultDocument;
    DWORD documentFailure = 0;
    BOOL withError = FALSE;
    std::vector<std::string> documentCalls;
    State()
    {
        InitializeCriticalSection(&lock);
        // Manual reset and set at the start: dialogs pass straight through until SimEapHold(TRUE),
        // and one release lets every waiting dialog go on.
        release = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    }
};

State& S()
{
    // Built on first use, so the lock and the event exist before any function can reach them.
    static State state;
    return state;
}

struct Lock {
    Lock() { EnterCriticalSection(&S().lock); }
    ~Lock() { LeaveCriticalSection(&S().lock); }
};

// Two lower-case digits a byte: 0x0A, 0xFF gives "0aff". A null pointer gives "null", which keeps
// it apart from an empty blob's empty text.
std::string Hex(const BYTE* bytes, DWORD size)
{
    if (!bytes)
        return "null";
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (DWORD i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// Type 43 with both vendor numbers 0 and author 9 gives "43/0/0/9".
std::string Type(const eappeer::EAP_METHOD_TYPE& t)
{
    return std::to_string(t.eapType.type) + "/" + std::to_string(t.eapType.dwVendorId) + "/" +
           std::to_string(t.eapType.dwVendorType) + "/" + std::to_string(t.dwAuthorId);
}

// An error record for code, counted as handed out (the lock is held).
eappeer::EAP_ERROR* NewError(DWORD code, const eappeer::EAP_METHOD_TYPE* type)
{
    // Zeroed, so the fields not set below are zero or null and the block itself is all there is to
    // free.
    auto* error = static_cast<eappeer::EAP_ERROR*>(
        HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, sizeof(eappeer::EAP_ERROR)));
    if (error) {
        error->dwWinError = code;
        if (type)
            error->type = *type;
        ++S().outstanding;
    }
    return error;
}

// Gives a new document whose one reference passes to the caller, or null when the parser cannot be
// created or the text is not well formed. The calling thread must have initialised COM.
IXMLDOMDocument2* Parse(const std::wstring& text)
{
    CLSID clsid;
    IXMLDOMDocument2* doc = nullptr;
    if (FAILED(CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &clsid)) ||
        FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, kIidDocument2, reinterpret_cast<void**>(&doc))))
        return nullptr;
    doc->put_async(VARIANT_FALSE);
    BSTR xml = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // Both checks are needed: for malformed text loadXML returns S_FALSE, which SUCCEEDED accepts,
    // and only the flag tells that nothing was loaded.
    const bool ok = SUCCEEDED(doc->loadXML(xml, &loaded)) && loaded == VARIANT_TRUE;
    SysFreeString(xml);
    if (!ok) {
        doc->Release();
        return nullptr;
    }
    return doc;
}

}  // namespace

extern "C" {

// Answers from the scripted document; the blob is recorded but does not shape the answer. The
// document is parsed anew on each call, so every caller gets an object of its own, and a scripted
// text that does not parse comes back as ERROR_INVALID_DATA.
__declspec(dllexport) DWORD WINAPI EapPeerConfigBlob2Xml(DWORD flags, eappeer::EAP_METHOD_TYPE type,
                                                         const BYTE* configIn, DWORD configInSize,
                                                         IXMLDOMDocument2** configDoc, eappeer::EAP_ERROR** error)
{
    Lock l;
    State& s = S();
    // Recorded before the arguments are checked, so a call refused for a missing output pointer is
    // counted too.
    s.documentCalls.push_back("blob2xml flags=" + std::to_string(flags) + " type=" + Type(type) +
                              " size=" + std::to_string(configInSize) + " blob=" + Hex(configIn, configInSize));
    if (!configDoc || !error)
        return ERROR_INVALID_PARAMETER;
    *configDoc = nullptr;
    *error = s.withError ? NewError(s.documentFailure, &type) : nullptr;
    if (s.documentFailure)
        return s.documentFailure;
    *configDoc = Parse(s.document);
    return *configDoc ? 0 : ERROR_INVALID_DATA;
}

// Plays a configuration dialog without a window: it waits while held, records its arguments, then
// returns the scripted result. On result 0 the caller gets a copy of the answer to free with
// EapPeerFreeMemory; otherwise it gets an error record to free with EapPeerFreeErrorMemory.
__declspec(dllexport) DWORD WINAPI EapPeerInvokeConfigUI(const eappeer::EAP_METHOD_TYPE* method, HWND parent,
                                                         DWORD flags, DWORD sizeIn, const BYTE* configIn,
                                                         DWORD* sizeOut, BYTE** configOut,
                                                         eappeer::EAP_ERROR** error)
{
    State& s = S();
    // Raised before the wait, so SimEapOpen reports a held dialog.
    InterlockedIncrement(&s.open);
    // Waits without the lock, so a test can still call SimEapSetAnswer; the answer set by the time
    // of release is the one returned. After 30 seconds the dialog goes on as if released, so a
    // forgotten hold cannot block for good.
    WaitForSingleObject(s.release, 30000);
    EnterCriticalSection(&s.lock);
    ++s.calls;
    s.flags = flags;
    s.owner = parent;
    s.methodType = method ? method->eapType.type : 0;
    s.authorId = method ? method->dwAuthorId : 0;
    // A null input counts as empty, whatever size came with it.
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
        *error = NewError(result, method);
    }
    LeaveCriticalSection(&s.lock);
    // Lowered last: once a lone dialog no longer counts as open, its record is complete.
    InterlockedDecrement(&s.open);
    return result;
}

// Counts down only when the heap really took the block back, so a block the caller forgot keeps
// SimEapOutstanding above zero. Null is ignored.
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

// Keeps a copy, so the caller's buffer may go away afterwards. A null config gives an empty answer
// whatever the size. This steers the dialog only; the document call has its own script.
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
    // Exchanging 0 for 0 changes nothing and serves as an atomic read.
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

// Each output pointer may be null. At most inputRoom bytes are copied, but the full size is
// returned: 10 bytes of input with room for 4 copies 4 and returns 10, so the caller can see that
// the copy was cut.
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

// Resets the document side only: the dialog's answer, its recorded call, the hold and the count of
// outstanding blocks stay as they are.
__declspec(dllexport) void WINAPI SimEapFastReset()
{
    Lock l;
    State& s = S();
    s.document = kDefaultDocument;
    s.documentFailure = 0;
    s.withError = FALSE;
    s.documentCalls.clear();
}

__declspec(dllexport) void WINAPI SimEapFastScriptDocument(const wchar_t* document, DWORD failure, BOOL withError)
{
    Lock l;
    S().document = document ? document : L"";
    // A given document clears any failure. A null one must fail, so a failure code of 0 is
    // replaced by ERROR_INVALID_DATA.
    S().documentFailure = document ? 0 : (failure ? failure : ERROR_INVALID_DATA);
    S().withError = withError;
}

__declspec(dllexport) DWORD WINAPI SimEapFastCallCount()
{
    Lock l;
    return static_cast<DWORD>(S().documentCalls.size());
}

// Index 0 is the oldest call since the last reset. The result counts the terminator, so it is at
// least 1 for a recorded call and 0 only for an index past the end. A null text just asks for the
// length.
__declspec(dllexport) DWORD WINAPI SimEapFastReadCall(DWORD index, char* text, DWORD size)
{
    Lock l;
    if (index >= S().documentCalls.size())
        return 0;
    const std::string& call = S().documentCalls[index];
    if (text && size) {
        // Leaves room for the terminator: a text of 10 characters with size 4 gives 3 characters
        // and the null.
        const size_t n = call.size() < size - 1 ? call.size() : size - 1;
        memcpy(text, call.data(), n);
        text[n] = 0;
    }
    return static_cast<DWORD>(call.size() + 1);
}

__declspec(dllexport) LONG WINAPI SimEapOutstanding()
{
    return InterlockedCompareExchange(&S().outstanding, 0, 0);
}

}  // extern "C"

// The entry points have the types their callers bind them as.
static_assert(std::is_same<decltype(&EapPeerConfigBlob2Xml), eappeer::PfnEapPeerConfigBlob2Xml>::value, "");
static_assert(std::is_same<decltype(&EapPeerInvokeConfigUI), eappeer::PfnEapPeerInvokeConfigUI>::value, "");
static_assert(std::is_same<decltype(&EapPeerFreeMemory), eappeer::PfnEapPeerFreeMemory>::value, "");
static_assert(std::is_same<decltype(&EapPeerFreeErrorMemory), eappeer::PfnEapPeerFreeErrorMemory>::value, "");
