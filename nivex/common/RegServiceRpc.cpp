#include "RegServiceRpc.h"

#include <rpcdcep.h>
#include <string.h>

namespace RegServiceRpc {

const RPC_SYNTAX_IDENTIFIER kInterface = {
    {0x227c5126, 0x7a59, 0xea21, {0xad, 0xdd, 0x96, 0xaa, 0xc8, 0x93, 0x71, 0x3b}}, {1, 0}};
const RPC_SYNTAX_IDENTIFIER kNdrSyntax = {
    {0x8a885d04, 0x1ceb, 0x11c9, {0x9f, 0xe8, 0x08, 0x00, 0x2b, 0x10, 0x48, 0x60}}, {2, 0}};

namespace {

RPC_CLIENT_INTERFACE g_clientInterface = {sizeof(RPC_CLIENT_INTERFACE), kInterface, kNdrSyntax, nullptr, 0, nullptr,
                                          0, nullptr, 0};

void PutU32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

}  // namespace

size_t MarshalSend(const uint8_t* request, uint32_t length, uint8_t* out, size_t outSize)
{
    if (!request || !out || outSize < kSendHeaderSize || length > outSize - kSendHeaderSize)
        return 0;
    PutU32(out, length);
    PutU32(out + 4, length);
    memcpy(out + kSendHeaderSize, request, length);
    return kSendHeaderSize + length;
}

RPC_STATUS CallSend(RPC_BINDING_HANDLE binding, const uint8_t* request, uint32_t length)
{
    RPC_MESSAGE message;
    memset(&message, 0, sizeof message);
    message.Handle = binding;
    message.ProcNum = kSendOperation;
    message.RpcInterfaceInformation = &g_clientInterface;
    message.BufferLength = static_cast<unsigned>(kSendHeaderSize + length);
    message.DataRepresentation = NDR_LOCAL_DATA_REPRESENTATION;

    RPC_STATUS status = I_RpcGetBuffer(&message);
    if (status != RPC_S_OK)
        return status;
    if (MarshalSend(request, length, static_cast<uint8_t*>(message.Buffer), message.BufferLength) == 0) {
        I_RpcFreeBuffer(&message);
        return RPC_S_INVALID_ARG;
    }
    // As the generated stubs do, the message is freed whatever the outcome:
    // the reply buffer on success, the request buffer and the connection on failure.
    status = I_RpcSendReceive(&message);
    I_RpcFreeBuffer(&message);
    return status;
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
