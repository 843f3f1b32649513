// The stand-in registry service: serves the registry service's local RPC
// interface through the server stub generated from it and applies the
// requests it accepts. Run without arguments it serves until it is ended;
// "--ping" answers 0 when a service listens.
#include <windows.h>
#include <rpc.h>
#include <rpcdcep.h>
#include <rpcndr.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "RegApply.h"
#include "RegService.h"
#include "RegServiceRequest.h"
#include "RegServiceRpc.h"
#include "RegistryMachine.h"
#include "RequestCheck.h"

namespace {

void Log(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(gnu_printf, 1, 2)))
#endif
    ;

void Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    fputs("regservice: ", stdout);
    vfprintf(stdout, format, args);
    fputc('\n', stdout);
    fflush(stdout);
    va_end(args);
}

const char* OperationName(uint8_t op)
{
    switch (op) {
    case RegServiceRequest::kOpSetValue:
        return "set value";
    case RegServiceRequest::kOpCreateKey:
        return "create key";
    case RegServiceRequest::kOpDeleteValue:
        return "delete value";
    case RegServiceRequest::kOpDeleteTree:
        return "delete key";
    case RegServiceRequest::kOpCopyKey:
        return "copy key";
    default:
        return "unknown";
    }
}

// Only local callers that authenticated at least at the connect level.
bool PeerAllowed(RPC_BINDING_HANDLE binding)
{
    unsigned int transport = 0;
    if (I_RpcBindingInqTransportType(binding, &transport) != RPC_S_OK || transport != TRANSPORT_TYPE_LPC)
        return false;
    RPC_AUTHZ_HANDLE privileges = nullptr;
    unsigned long level = 0, service = 0, authz = 0;
    if (RpcBindingInqAuthClientA(binding, &privileges, nullptr, &level, &service, &authz) != RPC_S_OK)
        return false;
    return level >= RPC_C_AUTHN_LEVEL_CONNECT;
}

bool ImpersonateCaller(void* binding)
{
    return RpcImpersonateClient(static_cast<RPC_BINDING_HANDLE>(binding)) == RPC_S_OK;
}

void RevertCaller(void* binding)
{
    RpcRevertToSelfEx(static_cast<RPC_BINDING_HANDLE>(binding));
}

// Send's number: its place in RegService.idl.
constexpr unsigned kSendOperation = 9;

// The interface as the generated server stub serves it, each call first
// passing CheckedCall.
const RPC_SERVER_INTERFACE& Generated()
{
    return *static_cast<const RPC_SERVER_INTERFACE*>(RegServiceServer_RegService_v1_0_s_ifspec);
}

// The gate of every call, before the generated stub takes the body apart:
// the caller is local and authenticated, and Send's body is little-endian
// with its length, the array's conformance and the bytes that follow in
// agreement. The interface's format strings carry no check that ties the
// array's size to the length, so the stub alone would hand the manager
// routine a length longer than the array it received.
void __RPC_STUB CheckedCall(PRPC_MESSAGE message)
{
    if (!PeerAllowed(message->Handle)) {
        Log("refused a caller that is not local or not authenticated");
        RpcRaiseException(RPC_S_ACCESS_DENIED);
    }
    if (message->ProcNum == kSendOperation &&
        ((message->DataRepresentation & 0xF0) != (NDR_LOCAL_DATA_REPRESENTATION & 0xF0) ||
         !RegService::CheckSendBody(static_cast<const uint8_t*>(message->Buffer), message->BufferLength))) {
        Log("refused a malformed call");
        RpcRaiseException(RPC_X_BAD_STUB_DATA);
    }
    const RPC_DISPATCH_TABLE& table = *Generated().DispatchTable;
    if (message->ProcNum >= table.DispatchTableCount)
        RpcRaiseException(RPC_S_PROCNUM_OUT_OF_RANGE);
    table.DispatchTable[message->ProcNum](message);
}

RPC_DISPATCH_FUNCTION g_dispatch[kSendOperation + 1];
RPC_DISPATCH_TABLE g_dispatchTable;
RPC_SERVER_INTERFACE g_serverInterface;

bool BuildInterface()
{
    const RPC_SERVER_INTERFACE& generated = Generated();
    if (generated.DispatchTable->DispatchTableCount != kSendOperation + 1)
        return false;
    for (RPC_DISPATCH_FUNCTION& entry : g_dispatch)
        entry = CheckedCall;
    g_dispatchTable = *generated.DispatchTable;
    g_dispatchTable.DispatchTable = g_dispatch;
    g_serverInterface = generated;
    g_serverInterface.DispatchTable = &g_dispatchTable;
    return true;
}

void NotServed(unsigned operation)
{
    Log("operation %u is not served", operation);
    RpcRaiseException(RPC_S_PROCNUM_OUT_OF_RANGE);
}

}  // namespace

// The manager routines of the interface.
extern "C" {

void RegServiceServer_Reserved0() { NotServed(0); }
void RegServiceServer_Reserved1() { NotServed(1); }
void RegServiceServer_Reserved2() { NotServed(2); }
void RegServiceServer_Reserved3() { NotServed(3); }
void RegServiceServer_Reserved4() { NotServed(4); }
void RegServiceServer_Reserved5() { NotServed(5); }
void RegServiceServer_Reserved6() { NotServed(6); }
void RegServiceServer_Reserved7() { NotServed(7); }
void RegServiceServer_Reserved8() { NotServed(8); }

void RegServiceServer_Send(LONG length, byte request[])
{
    if (length != static_cast<LONG>(RegServiceRequest::kSize)) {
        Log("refused a malformed call");
        RpcRaiseException(RPC_X_BAD_STUB_DATA);
    }

    RegService::Request parsed;
    std::string reason;
    const RegService::Verdict verdict =
        RegService::CheckRequest(request, RegServiceRequest::kSize, RegService::RegistryMachine(), &parsed, &reason);
    if (verdict != RegService::Verdict::Apply) {
        // Names only: the data of a value never reaches the log.
        Log("refused %s %s%s%s: %s", OperationName(parsed.Op), parsed.KeyPath.c_str(),
            parsed.ValueName.empty() ? "" : " value ", parsed.ValueName.c_str(), reason.c_str());
    } else {
        const LONG error =
            RegService::ApplyRequest(parsed, ImpersonateCaller, RevertCaller, I_RpcGetCurrentCallHandle());
        Log("%s %s %s%s%s%s%s: %ld", OperationName(parsed.Op), parsed.Root == 2 ? "HKCU" : "HKLM",
            parsed.KeyPath.c_str(), parsed.ValueName.empty() ? "" : " value ", parsed.ValueName.c_str(),
            parsed.SubkeyName.empty() ? "" : " key ", parsed.SubkeyName.c_str(), error);
    }
    SecureZeroMemory(parsed.Data.data(), parsed.Data.size());
    SecureZeroMemory(request, RegServiceRequest::kSize);
}

}  // extern "C"

namespace {

int Ping()
{
    RPC_CSTR stringBinding = nullptr;
    RPC_BINDING_HANDLE binding = nullptr;
    if (RegServiceRpc::OpenBinding(&stringBinding, &binding) != RPC_S_OK)
        return 2;
    const RPC_STATUS status = RpcMgmtIsServerListening(binding);
    RegServiceRpc::CloseBinding(&stringBinding, &binding);
    return status == RPC_S_OK ? 0 : 1;
}

int Serve()
{
    RPC_STATUS status = RpcServerUseProtseqEpA(
        reinterpret_cast<RPC_CSTR>(const_cast<char*>(RegServiceRpc::kProtocolSequence)),
        RPC_C_PROTSEQ_MAX_REQS_DEFAULT, reinterpret_cast<RPC_CSTR>(const_cast<char*>(RegServiceRpc::kEndpoint)),
        nullptr);
    if (status == RPC_S_OK)
        status = RpcServerRegisterAuthInfoA(nullptr, RPC_C_AUTHN_WINNT, nullptr, nullptr);
    if (status == RPC_S_OK && !BuildInterface())
        status = RPC_S_INTERNAL_ERROR;
    if (status == RPC_S_OK)
        status = RpcServerRegisterIf2(&g_serverInterface, nullptr, nullptr, 0, RPC_C_LISTEN_MAX_CALLS_DEFAULT,
                                      4096, nullptr);
    if (status != RPC_S_OK) {
        Log("cannot serve: %ld", static_cast<long>(status));
        return 1;
    }
    Log("listening at %s", RegServiceRpc::kEndpoint);
    status = RpcServerListen(1, RPC_C_LISTEN_MAX_CALLS_DEFAULT, FALSE);
    Log("stopped: %ld", static_cast<long>(status));
    return status == RPC_S_OK ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && strcmp(argv[1], "--ping") == 0)
        return Ping();
    return Serve();
}
