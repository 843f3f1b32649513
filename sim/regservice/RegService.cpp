// The stand-in registry service: serves the registry service's local RPC
// interface and applies the requests it accepts. Run without arguments it
// serves until it is ended; "--ping" answers 0 when a service listens.
#include <windows.h>
#include <rpc.h>
#include <rpcdcep.h>

#include <stdio.h>
#include <string.h>

#include <string>

#include "RegApply.h"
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

void Reply(PRPC_MESSAGE message)
{
    message->BufferLength = 0;
    I_RpcGetBuffer(message);
}

void __RPC_STUB NotServed(PRPC_MESSAGE message)
{
    Log("operation %u is not served", message->ProcNum);
    RpcRaiseException(RPC_S_PROCNUM_OUT_OF_RANGE);
}

void __RPC_STUB Send(PRPC_MESSAGE message)
{
    if (!PeerAllowed(message->Handle)) {
        Log("refused a caller that is not local or not authenticated");
        RpcRaiseException(RPC_S_ACCESS_DENIED);
    }
    const uint8_t* bytes = nullptr;
    uint32_t length = 0;
    if ((message->DataRepresentation & 0xF0) != (NDR_LOCAL_DATA_REPRESENTATION & 0xF0) ||
        !RegService::ParseSendBody(static_cast<const uint8_t*>(message->Buffer), message->BufferLength, &bytes,
                                   &length) ||
        length != RegServiceRequest::kSize) {
        Log("refused a malformed call");
        RpcRaiseException(RPC_X_BAD_STUB_DATA);
    }

    RegService::Request request;
    std::string reason;
    const RegService::Verdict verdict = RegService::CheckRequest(bytes, length, RegService::RegistryMachine(), &request, &reason);
    if (verdict != RegService::Verdict::Apply) {
        // Names only: the data of a value never reaches the log.
        Log("refused %s %s%s%s: %s", OperationName(request.Op), request.KeyPath.c_str(),
            request.ValueName.empty() ? "" : " value ", request.ValueName.c_str(), reason.c_str());
    } else {
        const LONG error = RegService::ApplyRequest(request, ImpersonateCaller, RevertCaller, message->Handle);
        Log("%s %s %s%s%s%s%s: %ld", OperationName(request.Op), request.Root == 2 ? "HKCU" : "HKLM",
            request.KeyPath.c_str(), request.ValueName.empty() ? "" : " value ", request.ValueName.c_str(),
            request.SubkeyName.empty() ? "" : " key ", request.SubkeyName.c_str(), error);
    }
    SecureZeroMemory(request.Data.data(), request.Data.size());
    Reply(message);
}

RPC_DISPATCH_FUNCTION g_dispatch[RegServiceRpc::kOperationCount] = {
    NotServed, NotServed, NotServed, NotServed, NotServed, NotServed, NotServed, NotServed, NotServed, Send,
};
RPC_DISPATCH_TABLE g_dispatchTable = {RegServiceRpc::kOperationCount, g_dispatch, 0};
RPC_SERVER_INTERFACE g_serverInterface = {sizeof(RPC_SERVER_INTERFACE), RegServiceRpc::kInterface,
                                          RegServiceRpc::kNdrSyntax, &g_dispatchTable, 0, nullptr, nullptr, nullptr,
                                          0};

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
