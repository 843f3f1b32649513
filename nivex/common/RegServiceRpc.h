// The local RPC interface of the registry service (include/RegService.idl),
// as both ends reach it: its endpoint, the client's binding and its one call.
//
// The service listens over "ncalrpc" at the endpoint "//.//VandekRegistry".
// The stubs come from the interface: RegServiceClient_<operation> for the
// client, RegServiceServer_<operation> for the server's manager routines.
#pragma once

#include <windows.h>
#include <rpc.h>

#include <stdint.h>

namespace RegServiceRpc {

constexpr const char kProtocolSequence[] = "ncalrpc";
constexpr const char kEndpoint[] = "//.//VandekRegistry";

// Calls Send over a binding with length bytes of request; the RPC status of
// the call. A call that fails (no server, refused, a fault of the server)
// answers its status: nothing is raised to the caller. Calls from several
// threads go one after the other over the interface's binding handle.
RPC_STATUS CallSend(RPC_BINDING_HANDLE binding, const uint8_t* request, uint32_t length);

// A binding to the service's endpoint, authenticated with the Windows NT
// provider at the connect level (no server principal, no explicit identity).
// On failure nothing is left to free.
RPC_STATUS OpenBinding(RPC_CSTR* stringBinding, RPC_BINDING_HANDLE* binding);
void CloseBinding(RPC_CSTR* stringBinding, RPC_BINDING_HANDLE* binding);

}  // namespace RegServiceRpc
