// What the registry service's generated client stub puts on the wire: a
// server of the test's own, on an endpoint of its own, takes each call's
// bytes as they arrive, before any stub reads them.
#include <gtest/gtest.h>

#include <windows.h>
#include <rpc.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "RegService.h"
#include "RegServiceRequest.h"
#include "RegServiceRpc.h"

namespace {

// The body of Send that the library sent, marshalled by hand, for
//   set value  SYSTEM\CurrentControlSet\Control\Class\{4D36E972-E325-11CE-BFC1-08002bE10318}\0001
//              "WirelessMode" = "5" (REG_SZ, 1 byte), HKEY_LOCAL_MACHINE
// up to its last byte that is not zero; zeros follow to 1032 bytes.
const uint8_t kHandBuiltBody[] = {
    0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x01, 0x06, 0x53, 0x00, 0x00, 0x00, 0x53, 0x59,
    0x53, 0x54, 0x45, 0x4D, 0x5C, 0x43, 0x75, 0x72, 0x72, 0x65, 0x6E, 0x74, 0x43, 0x6F, 0x6E, 0x74,
    0x72, 0x6F, 0x6C, 0x53, 0x65, 0x74, 0x5C, 0x43, 0x6F, 0x6E, 0x74, 0x72, 0x6F, 0x6C, 0x5C, 0x43,
    0x6C, 0x61, 0x73, 0x73, 0x5C, 0x7B, 0x34, 0x44, 0x33, 0x36, 0x45, 0x39, 0x37, 0x32, 0x2D, 0x45,
    0x33, 0x32, 0x35, 0x2D, 0x31, 0x31, 0x43, 0x45, 0x2D, 0x42, 0x46, 0x43, 0x31, 0x2D, 0x30, 0x38,
    0x30, 0x30, 0x32, 0x62, 0x45, 0x31, 0x30, 0x33, 0x31, 0x38, 0x7D, 0x5C, 0x30, 0x30, 0x30, 0x31,
    0x00, 0x0D, 0x00, 0x00, 0x00, 0x57, 0x69, 0x72, 0x65, 0x6C, 0x65, 0x73, 0x73, 0x4D, 0x6F, 0x64,
    0x65, 0x00, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x35, 0x04,
    0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x04,
};
// Two 4-byte numbers ahead of the 1024-byte request, 1032 in all.
constexpr size_t kBodySize = 8 + RegServiceRequest::kSize;

// One call as the server received it.
struct Arrival {
    // Starts at a number no call uses, so a call that never arrived can't pass for operation 0.
    unsigned Operation = ~0u;
    unsigned long DataRepresentation = 0;
    std::vector<uint8_t> Body;
};

// Written on a thread of the RPC runtime and read by the test. There is no lock: the tests make
// one synchronous call at a time and look here after it has returned.
Arrival g_arrival;
RPC_STATUS g_fault = RPC_S_OK;  // raised by the server when not RPC_S_OK

void __RPC_STUB Receive(PRPC_MESSAGE message)
{
    // The bytes are copied first, because asking for the reply buffer below replaces
    // message->Buffer. Recording before the fault is raised also means that a failed call leaves
    // its arrival behind.
    g_arrival.Operation = message->ProcNum;
    g_arrival.DataRepresentation = message->DataRepresentation;
    const uint8_t* bytes = static_cast<const uint8_t*>(message->Buffer);
    g_arrival.Body.assign(bytes, bytes + message->BufferLength);
    if (g_fault != RPC_S_OK)
        RpcRaiseException(g_fault);
    // The operation answers nothing, so the reply has length zero; the runtime still expects a
    // buffer to have been requested for it.
    message->BufferLength = 0;
    I_RpcGetBuffer(message);
}

// The server is set up once for the suite, while each test gets its own binding. The interface and
// its tables are static because the runtime keeps using them for as long as the interface is
// registered.
class RegServiceWireTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The process id keeps two runs at the same time from claiming the same endpoint.
        snprintf(s_endpoint, sizeof s_endpoint, "NivexRegServiceWire-%lu", GetCurrentProcessId());
        const RPC_CLIENT_INTERFACE* client = static_cast<const RPC_CLIENT_INTERFACE*>(RegServiceClient_RegService_v1_0_c_ifspec);
        // With Receive in each slot, a call sent under a wrong number is still recorded, and the
        // test can report which number it was.
        for (RPC_DISPATCH_FUNCTION& entry : s_dispatch)
            entry = Receive;
        // Must match the size of s_dispatch. Numbers start at 0, so ten slots are just enough to
        // reach operation 9.
        s_table.DispatchTableCount = 10;
        s_table.DispatchTable = s_dispatch;
        s_interface.Length = sizeof s_interface;
        // Taken from the client's own description, because a call gets through only if interface
        // id and transfer syntax agree on both sides.
        s_interface.InterfaceId = client->InterfaceId;
        s_interface.TransferSyntax = client->TransferSyntax;
        s_interface.DispatchTable = &s_table;
        // Endpoint, registration and listening, in this order; the first failure skips the rest
        // and leaves the flag false. The limit of 4096 bytes leaves room for the 1032-byte body,
        // and the final TRUE makes RpcServerListen return at once instead of blocking the test.
        s_listening =
            RpcServerUseProtseqEpA(reinterpret_cast<RPC_CSTR>(const_cast<char*>("ncalrpc")),
                                   RPC_C_PROTSEQ_MAX_REQS_DEFAULT, reinterpret_cast<RPC_CSTR>(s_endpoint),
                                   nullptr) == RPC_S_OK &&
            RpcServerRegisterIf2(&s_interface, nullptr, nullptr, 0, RPC_C_LISTEN_MAX_CALLS_DEFAULT, 4096,
                                 nullptr) == RPC_S_OK &&
            RpcServerListen(1, RPC_C_LISTEN_MAX_CALLS_DEFAULT, TRUE) == RPC_S_OK;
    }
    static void TearDownTestSuite()
    {
        // Stopping merely asks for the end; the wait lets calls still running finish before the
        // interface is withdrawn.
        RpcMgmtStopServerListening(nullptr);
        RpcMgmtWaitServerListen();
        RpcServerUnregisterIf(&s_interface, nullptr, TRUE);
    }

    void SetUp() override
    {
        // A failure here keeps the test body from running against a server that isn't there.
        ASSERT_TRUE(s_listening);
        g_arrival = Arrival();
        g_fault = RPC_S_OK;
        ASSERT_EQ(Bind(s_endpoint, &m_binding), RPC_S_OK);
    }
    void TearDown() override
    {
        if (m_binding)
            RpcBindingFree(&m_binding);
    }

    // Makes a binding without contacting anyone, so it succeeds for an endpoint nobody serves. The
    // failure shows up at the first call, which the second test depends on.
    static RPC_STATUS Bind(const char* endpoint, RPC_BINDING_HANDLE* binding)
    {
        RPC_CSTR text = nullptr;
        RPC_STATUS status = RpcStringBindingComposeA(nullptr, reinterpret_cast<RPC_CSTR>(const_cast<char*>("ncalrpc")),
                                                     nullptr, reinterpret_cast<RPC_CSTR>(const_cast<char*>(endpoint)),
                                                     nullptr, &text);
        if (status == RPC_S_OK)
            status = RpcBindingFromStringBindingA(text, binding);
        RpcStringFreeA(&text);
        return status;
    }

    RPC_BINDING_HANDLE m_binding = nullptr;

    static char s_endpoint[64];
    static RPC_DISPATCH_FUNCTION s_dispatch[10];
    static RPC_DISPATCH_TABLE s_table;
    static RPC_SERVER_INTERFACE s_interface;
    static bool s_listening;
};

char RegServiceWireTest::s_endpoint[64];
RPC_DISPATCH_FUNCTION RegServiceWireTest::s_dispatch[10];
RPC_DISPATCH_TABLE RegServiceWireTest::s_table;
RPC_SERVER_INTERFACE RegServiceWireTest::s_interface;
bool RegServiceWireTest::s_listening;

TEST_F(RegServiceWireTest, SendCarriesTheHandBuiltBody)
{
    uint8_t request[RegServiceRequest::kSize];
    ASSERT_TRUE(RegServiceRequest::BuildSetValue(
        request, "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}\\0001",
        "WirelessMode", REG_SZ, "5", 1, RegServiceRequest::kRootLocalMachine));
    ASSERT_EQ(RegServiceRpc::CallSend(m_binding, request, sizeof request), RPC_S_OK);

    std::vector<uint8_t> expected(kHandBuiltBody, kHandBuiltBody + sizeof kHandBuiltBody);
    // The root is 0 for the local machine, so its four bytes fall into this zero tail together
    // with the unused rest of the request.
    expected.resize(kBodySize, 0);
    EXPECT_EQ(g_arrival.Operation, 9u);
    // Just the low 16 bits are compared.
    EXPECT_EQ(g_arrival.DataRepresentation & 0xFFFF, static_cast<unsigned long>(NDR_LOCAL_DATA_REPRESENTATION));
    EXPECT_EQ(g_arrival.Body, expected);

    // Every byte of the request goes through in its place.
    for (size_t i = 0; i < sizeof request; ++i)
        request[i] = static_cast<uint8_t>(i * 7 + 1);
    // Not a meaningful request, but Receive doesn't interpret it. The pattern runs 1, 8, 15 and so
    // on, cut to a byte, and repeats after 256 bytes at the earliest, so swapped or shifted
    // neighbours would show.
    ASSERT_EQ(RegServiceRpc::CallSend(m_binding, request, sizeof request), RPC_S_OK);
    expected.assign({0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00});
    expected.insert(expected.end(), request, request + sizeof request);
    EXPECT_EQ(g_arrival.Body, expected);
}

TEST_F(RegServiceWireTest, AFailedCallAnswersItsStatus)
{
    uint8_t request[RegServiceRequest::kSize] = {};
    // Receive raises this on the server side, and CallSend has to hand it back as its return value
    // instead of letting an exception escape. Trying two codes rules out one fixed error answer.
    g_fault = RPC_S_ACCESS_DENIED;
    EXPECT_EQ(RegServiceRpc::CallSend(m_binding, request, sizeof request), static_cast<RPC_STATUS>(RPC_S_ACCESS_DENIED));
    g_fault = RPC_X_BAD_STUB_DATA;
    EXPECT_EQ(RegServiceRpc::CallSend(m_binding, request, sizeof request), static_cast<RPC_STATUS>(RPC_X_BAD_STUB_DATA));

    // Nobody listens at this endpoint.
    RPC_BINDING_HANDLE nowhere = nullptr;
    ASSERT_EQ(Bind("NivexRegServiceWire-nobody", &nowhere), RPC_S_OK);
    // Which error comes back is left open; it just must not look like success.
    EXPECT_NE(RegServiceRpc::CallSend(nowhere, request, sizeof request), RPC_S_OK);
    RpcBindingFree(&nowhere);

    // The binding still serves.
    g_fault = RPC_S_OK;
    // Cleared so that the body size below can come only from the new call and not from the faulted
    // ones.
    g_arrival = Arrival();
    EXPECT_EQ(RegServiceRpc::CallSend(m_binding, request, sizeof request), RPC_S_OK);
    EXPECT_EQ(g_arrival.Body.size(), kBodySize);
    // A missing binding has to end in an error status too, not in an exception that would stop the
    // test.
    EXPECT_NE(RegServiceRpc::CallSend(nullptr, request, sizeof request), RPC_S_OK);
}

}  // namespace
