#include "RegServiceRpc.h"

#include <stdlib.h>

#include "RegService.h"
#include "SehCatch.h"

// The stubs' memory, for whatever they unmarshal (Send returns nothing).
extern "C" void* __RPC_USER MIDL_user_allocate(size_t size)
{
    return malloc(size);
}

extern "C" void __RPC_USER MIDL_user_free(void* block)
{
    free(block);
}

namespace RegServiceRpc {

namespace {

// The interface's calls go over its one binding handle: one call at a time
// sets it to the caller's binding.
struct CallLock {
    CallLock() { InitializeCriticalSection(&lock); }
    CRITICAL_SECTION lock;
};

CRITICAL_SECTION& TheCallLock()
{
    static CallLock* callLock = new CallLock();  // outlives every caller
    return callLock->lock;
}

struct SendCall {
    const uint8_t* Request;
    uint32_t Length;
};

void RunSend(void* context)
{
    const SendCall* call = static_cast<const SendCall*>(context);
    // The stub only reads the request; the interface gives it as byte[].
    RegServiceClient_Send(static_cast<LONG>(call->Length), const_cast<byte*>(call->Request));
}

}  // namespace

RPC_STATUS CallSend(RPC_BINDING_HANDLE binding, const uint8_t* request, uint32_t length)
{
    if (!binding || !request || length > 0x7FFFFFFF)
        return RPC_S_INVALID_ARG;
    SendCall call = {request, length};
    CRITICAL_SECTION& lock = TheCallLock();
    EnterCriticalSection(&lock);
    RegServiceBinding = binding;
    const DWORD status = SehCatch::Run(RunSend, &call, SehCatch::IsRpcFailure);
    RegServiceBinding = nullptr;
    LeaveCriticalSection(&lock);
    return static_cast<RPC_STATUS>(status);
}

RPC_STATUS OpenBinding(RPC_CSTR* stringBinding, RPC_BINDING_HANDLE* binding)
{
    *stringBinding = nullptr;
    *binding = nullptr;
    RPC_STATUS status =
        RpcStringBindingComposeA(nullptr, reinterpret_cast<RPC_CSTR>(const_cast<char*>(kProtocolSequence)), nullptr,
                                 reinterpret_cast<RPC_CSTR>(const_cast<char*>(kEndpoint)), nullptr, stringBinding);
    if (status == RPC_S_OK)
        status = RpcBindingFromStringBindingA(*stringBinding, binding);
    if (status == RPC_S_OK)
        status = RpcBindingSetAuthInfoA(*binding, nullptr, RPC_C_AUTHN_LEVEL_CONNECT, RPC_C_AUTHN_WINNT, nullptr,
                                        RPC_C_AUTHZ_NONE);
    if (status != RPC_S_OK)
        CloseBinding(stringBinding, binding);
    return status;
}

void CloseBinding(RPC_CSTR* stringBinding, RPC_BINDING_HANDLE* binding)
{
    if (*binding)
        RpcBindingFree(binding);
    if (*stringBinding)
        RpcStringFreeA(stringBinding);
    *binding = nullptr;
    *stringBinding = nullptr;
}

}  // namespace RegServiceRpc
