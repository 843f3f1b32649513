// The local RPC interface of the registry service, as both ends see it, and
// the client's one call.
//
// Interface 227c5126-7a59-ea21-addd-96aac893713b version 1.0, NDR, over
// "ncalrpc" at the endpoint "//.//VandekRegistry". Of its ten operations we
// call only number 9:  void Send([in] long length, [in, size_is(length)] byte request[]).
// Its NDR body is the length (u32), the array's conformance (u32, equal to
// the length) and the bytes.
#pragma once

#include <windows.h>
#include <rpc.h>

#include <stddef.h>
#include <stdint.h>

namespace RegServiceRpc {

constexpr const char kProtocolSequence[] = "ncalrpc";
constexpr const char kEndpoint[] = "//.//VandekRegistry";
constexpr unsigned kOperationCount = 10;
constexpr unsigned kSendOperation = 9;
constexpr size_t kSendHeaderSize = 8;

extern const RPC_SYNTAX_IDENTIFIER kInterface;
extern const RPC_SYNTAX_IDENTIFIER kNdrSyntax;

// The NDR body of operation 9 for length bytes of request; the number of
// bytes written, 0 when out is too small.
size_t MarshalSend(const uint8_t* request, uint32_t length, uint8_t* out, size_t outSize);

// Sends operation 9 over a binding; the RPC status of the call.
RPC_STATUS CallSend(RPC_BINDING_HANDLE binding, const uint8_t* request, uint32_t length);

// A binding to the service's endpoint, authenticated with the Windows NT
// provider at the connect level (no server principal, no explicit identity).
// On failure nothing is left to free.
RPC_STATUS OpenBinding(RPC_CSTR* stringBinding, RPC_BINDING_HANDLE* binding);
void CloseBinding(RPC_CSTR* stringBinding, RPC_BINDING_HANDLE* binding);

}  // namespace RegServiceRpc
