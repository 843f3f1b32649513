// The stand-in registry service: its checking of requests as functions, and
// the running service (started for the session) applying and refusing them.
#include <gtest/gtest.h>

#include <windows.h>
#include <stdlib.h>
#include <string.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ProfileRegValues.h"
#include "RegService.h"
#include "RegServiceRequest.h"
#include "RegServiceRpc.h"
#include "RegStoredValue.h"
#include "RequestCheck.h"

using namespace RegServiceRequest;
using RegService::Verdict;

namespace {

// The device class key under which adapters are numbered subkeys. It carries no trailing
// backslash, so the tests append one themselves. That also lets a table row form the neighbouring
// name kClass + "Evil", which shares the prefix without being the class key.
const std::string kClass = "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}";
// Ends in a backslash, unlike kClass, so an interface id is appended directly.
const std::string kInterfaces = "SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces\\";
// A maker's adapter (installed for its USB id), and in the running tests a
// second one of another vendor.
const std::string kAdapter = kClass + "\\9993";
// Known to FakeMachine alone: the running tests create 9993 and 9994 in the registry, not 0008.
// Its hardware id there is written in upper case, while the one for 9993 is in lower case, so the
// accepted rows cover both spellings.
const std::string kMakerPci = kClass + "\\0008";
// Starts out with another vendor's id. One running test later rewrites that id to the maker's and
// expects the same key to be served.
const std::string kForeign = kClass + "\\9994";
const char kMakerUsbId[] = "usb\\vid_1d6a&pid_3071&rev_0101";
const char kForeignId[] = "pci\\ven_1a2b&dev_0042&subsys_00421a2b&rev_01";
// Must stay equal to the interface id in the first row of FakeMachine::kAdapters. If the two drift
// apart, the accepted TCP/IP row is refused as an interface of no adapter.
const std::string kMakerInterface = "{7C4A1D52-3E0B-4F6A-9D21-5A0B3C4D0001}";
const std::string kForeignInterface = "{7C4A1D52-3E0B-4F6A-9D21-5A0B3C4D0003}";

// The adapters as the device installer left them: class subkey, the
// hardware id it was installed for, its interface.
class FakeMachine : public RegService::Machine {
public:
    // Instance is the bare subkey name, such as "9993". A known adapter with an empty id (0010)
    // answers true, an unknown one (0011) answers false and leaves *id alone. The refusal table
    // has a row for each, because the checker meets them on different paths.
    bool AdapterHardwareId(const std::string& instance, std::string* id) const override
    {
        for (const Adapter& a : kAdapters)
            if (instance == a.instance) {
                *id = a.hardwareId;
                return true;
            }
        return false;
    }
    // Answers with a class subkey name, the very key AdapterHardwareId takes, so an interface can
    // be traced to its vendor in two steps. The comparison ignores case because one accepted row
    // spells the interface id of 0008 in lower case.
    bool InterfaceAdapter(const std::string& interfaceId, std::string* instance) const override
    {
        for (const Adapter& a : kAdapters)
            if (_stricmp(interfaceId.c_str(), a.interfaceId) == 0) {
                *instance = a.instance;
                return true;
            }
        return false;
    }

private:
    struct Adapter {
        const char* instance;
        const char* hardwareId;
        const char* interfaceId;
    };
    // One row for each situation the checker must tell apart: a maker's USB adapter, a maker's PCI
    // adapter, another vendor's adapter and an adapter without a hardware id.
    static constexpr Adapter kAdapters[] = {
        {"9993", kMakerUsbId, "{7C4A1D52-3E0B-4F6A-9D21-5A0B3C4D0001}"},
        {"0008", "PCI\\VEN_1D6A&DEV_0781&SUBSYS_07811D6A&REV_00", "{7C4A1D52-3E0B-4F6A-9D21-5A0B3C4D0002}"},
        {"9994", kForeignId, "{7C4A1D52-3E0B-4F6A-9D21-5A0B3C4D0003}"},
        {"0010", "", "{7C4A1D52-3E0B-4F6A-9D21-5A0B3C4D0004}"},
    };
};

// Wrapping the array in a struct makes it copyable, so helpers can return a request by value and
// the malformed-request test can alter a copy while the original stays intact.
struct Buffer {
    uint8_t bytes[kSize];
};

// The defaults give a plain REG_SZ write below the local machine root, so a table row needs to
// name just what it is about. Data goes in with its explicit size: no terminating NUL is added,
// and NULs inside the string survive.
Buffer SetValueRequest(const std::string& path, const std::string& name, uint32_t root = kRootLocalMachine,
                       uint32_t type = REG_SZ, const std::string& data = "v")
{
    Buffer b;
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(BuildSetValue(b.bytes, path.c_str(), name.c_str(), type, data.data(),
                              static_cast<uint32_t>(data.size()), root));
    return b;
}

// Runs the checker as a plain function against FakeMachine; neither the registry nor the service
// is touched. Pass a request to look at the parsed fields, or leave it null when the verdict is
// enough. The reason text is dropped here, and the malformed-request test calls CheckRequest
// directly to see it.
Verdict Check(const Buffer& b, RegService::Request* request = nullptr)
{
    RegService::Request local;
    std::string reason;
    return RegService::CheckRequest(b.bytes, kSize, FakeMachine(), request ? request : &local, &reason);
}

// Sends one request to the running service as Nivex does; the RPC status.
RPC_STATUS SendToService(const uint8_t* request, uint32_t length)
{
    // The status tells whether the call got through, not whether the request was applied: a
    // refused write comes back as RPC_S_OK too. Tests therefore read the registry afterwards to
    // learn the verdict.
    RPC_CSTR stringBinding = nullptr;
    RPC_BINDING_HANDLE binding = nullptr;
    RPC_STATUS status = RegServiceRpc::OpenBinding(&stringBinding, &binding);
    if (status == RPC_S_OK)
        status = RegServiceRpc::CallSend(binding, request, length);
    // Runs after a failed OpenBinding as well, which is why both handles start out null.
    RegServiceRpc::CloseBinding(&stringBinding, &binding);
    return status;
}

// Sends a body of our own making as the given operation of the interface,
// past the stubs; the RPC status.
RPC_STATUS SendBodyToService(unsigned operation, const std::vector<uint8_t>& body)
{
    RPC_CSTR stringBinding = nullptr;
    RPC_BINDING_HANDLE binding = nullptr;
    RPC_STATUS status = RegServiceRpc::OpenBinding(&stringBinding, &binding);
    if (status != RPC_S_OK)
        return status;
    // Fills in by hand what a generated stub would. The handle, the interface and BufferLength
    // have to be set before I_RpcGetBuffer, which allocates a buffer of that size for the body.
    RPC_MESSAGE message = {};
    message.Handle = binding;
    message.ProcNum = operation;
    message.RpcInterfaceInformation = RegServiceClient_RegService_v1_0_c_ifspec;
    message.BufferLength = static_cast<unsigned>(body.size());
    message.DataRepresentation = NDR_LOCAL_DATA_REPRESENTATION;
    status = I_RpcGetBuffer(&message);
    if (status == RPC_S_OK) {
        // The bytes go out unaltered, so the caller supplies the marshalled form itself, including
        // the two numbers in front of the array.
        memcpy(message.Buffer, body.data(), body.size());
        status = I_RpcSendReceive(&message);
        I_RpcFreeBuffer(&message);
    }
    RegServiceRpc::CloseBinding(&stringBinding, &binding);
    return status;
}

bool ReadValue(HKEY root, const std::string& path, const char* name, std::string* data)
{
    return ReadStoredValue(root, path, name, data);
}

// Answers false for any failed open, not just for an absent key, so a key the test has no right to
// read looks missing.
bool KeyExists(const std::string& path)
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Creates missing parent keys too and opens the key if it already exists. The ASSERT leaves just
// this helper; the calling test carries on after a failure.
void CreateKey(const std::string& path)
{
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

}  // namespace

TEST(RegServiceCheckTest, WhatNivexWritesIsApplied)
{
    // Besides the names, the rows pin down how paths are matched: one trailing backslash is
    // tolerated, letter case is ignored in key and value names, and an interface counts if it
    // belongs to a maker's adapter. Below the current user root, the one row is the LastKey value.
    const struct {
        std::string path, name;
        uint32_t root;
    } applied[] = {
        {kAdapter, "WirelessMode", kRootLocalMachine},
        {kAdapter + "\\", "CurProfile", kRootLocalMachine},
        {kAdapter, "CCX2Control", kRootLocalMachine},
        {kAdapter, "HideSSID", kRootLocalMachine},  // restored from the access-point defaults
        {kAdapter + "\\Profile\\Station\\Home", "SSID", kRootLocalMachine},
        {kAdapter + "\\Profile\\Station\\Home", "PacData", kRootLocalMachine},
        {kAdapter + "\\Default", "Channel", kRootLocalMachine},
        {kAdapter + "\\ApDefault", "BeaconPeriod", kRootLocalMachine},
        {kAdapter + "\\WscProfile", "PinCode", kRootLocalMachine},
        {kAdapter + "\\WscProfile\\Profile7", "Key", kRootLocalMachine},
        {"system\\currentcontrolset\\control\\class\\{4d36e972-e325-11ce-bfc1-08002be10318}\\0008", "txburst",
         kRootLocalMachine},
        {kInterfaces + kMakerInterface, "IPAddress", kRootLocalMachine},
        {kInterfaces + "{7c4a1d52-3e0b-4f6a-9d21-5a0b3c4d0002}", "EnableDHCP", kRootLocalMachine},
        {"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters", "TCPWindowSize", kRootLocalMachine},
        {"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters", "Tcp1323Opts", kRootLocalMachine},
        {"Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\Vandek", "SSOEnable", kRootLocalMachine},
        {"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit", "LastKey", kRootCurrentUser},
    };
    for (const auto& c : applied)
        EXPECT_EQ(Check(SetValueRequest(c.path, c.name, c.root)), Verdict::Apply) << c.path << " " << c.name;
}

// Takes the names from ProfileRegValues instead of a list of its own. A value added to the profile
// writer but not to the service's list then fails here, rather than being silently dropped at run
// time.
TEST(RegServiceCheckTest, EveryValueOfAProfileIsServedInTheProfileAndTheAdapterKey)
{
    // A zeroed profile will do because just the names are used: each request carries the default
    // type and data, not the value's own. Two system codes times two IDMode settings give four
    // lists of names.
    VdProfile profile = {};
    for (int osCode : {VD_OS_WINXP, VD_OS_VISTA})
        for (uint32_t idMode : {0u, 1u}) {
            profile.IDMode = idMode;
            for (const ProfileRegValue& v : ProfileRegValues(profile, osCode, "user")) {
                EXPECT_EQ(Check(SetValueRequest(kAdapter + "\\Profile\\Station\\Home", v.name)), Verdict::Apply)
                    << v.name;
                // The same names must pass in the adapter key itself, not just in a profile's
                // subkey.
                EXPECT_EQ(Check(SetValueRequest(kAdapter, v.name)), Verdict::Apply) << v.name;
            }
        }
}

TEST(RegServiceCheckTest, EverythingElseIsRefused)
{
    // The rows are well formed, so the verdict must be Refused and not Malformed. Many differ from
    // an accepted row in a single respect: "993" and "99930" have one digit too few or too many,
    // the doubled backslash before 9993 is refused although a trailing one is accepted, and root 9
    // is a readable number that names no accepted root.
    const struct {
        std::string path, name;
        uint32_t root;
    } refused[] = {
        // Values Windows reads to load code into a privileged process.
        {kAdapter, "CoInstallers32", kRootLocalMachine},
        {kAdapter, "EnumPropPages32", kRootLocalMachine},
        {kAdapter + "\\Profile\\Station\\Home", "CoInstallers32", kRootLocalMachine},
        {kAdapter + "\\Default", "EnumPropPages32", kRootLocalMachine},
        {"Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", "GinaDLL", kRootLocalMachine},
        {"Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\Vandek", "PreviousGinaDLL", kRootLocalMachine},
        // The device installer's own values, and names in keys Nivex keeps no such value in.
        {kAdapter, "MatchingDeviceId", kRootLocalMachine},
        {kAdapter, "NetCfgInstanceId", kRootLocalMachine},
        {kAdapter + "\\ApDefault", "CurProfile", kRootLocalMachine},
        {kAdapter + "\\WscProfile", "Key", kRootLocalMachine},
        {kAdapter + "\\Profile\\Station", "SSID", kRootLocalMachine},
        {kAdapter + "\\Ndi\\Interfaces", "UpperRange", kRootLocalMachine},
        {kAdapter + "\\WscProfile\\Profile8", "Key", kRootLocalMachine},
        {kAdapter + "\\Profile\\Station\\Home\\Sub", "SSID", kRootLocalMachine},
        // Another vendor's adapter, an adapter without hardware id, one that is not there.
        {kForeign, "WirelessMode", kRootLocalMachine},
        {kForeign + "\\Profile\\Station\\Home", "SSID", kRootLocalMachine},
        {kClass + "\\0010", "WirelessMode", kRootLocalMachine},
        {kClass + "\\0011", "WirelessMode", kRootLocalMachine},
        // TCP/IP: another vendor's interface, an interface of no adapter, a name Nivex does not write.
        {kInterfaces + kForeignInterface, "IPAddress", kRootLocalMachine},
        {kInterfaces + "{01234567-89AB-CDEF-0123-456789abcdef}", "IPAddress", kRootLocalMachine},
        {kInterfaces + kMakerInterface, "TcpipNetbiosOptions", kRootLocalMachine},
        {kInterfaces + "{0123}", "IPAddress", kRootLocalMachine},
        {"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces", "IPAddress", kRootLocalMachine},
        {"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters", "Hostname", kRootLocalMachine},
        // Places outside this system.
        {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "Evil", kRootLocalMachine},
        {"Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\Vandek\\Sub", "SSOEnable", kRootLocalMachine},
        {"SOFTWARE\\VANDEK\\WLAN\\InstallShield", "ConfigToolSelect", kRootLocalMachine},  // the installer's
        {kClass, "UpperFilters", kRootLocalMachine},
        {kClass + "\\Properties", "Security", kRootLocalMachine},
        {kClass + "\\993", "WirelessMode", kRootLocalMachine},
        {kClass + "\\99930", "WirelessMode", kRootLocalMachine},
        {kClass + "Evil\\9993", "WirelessMode", kRootLocalMachine},
        {kClass + "\\\\9993", "WirelessMode", kRootLocalMachine},
        {"\\" + kAdapter, "WirelessMode", kRootLocalMachine},
        {kAdapter + "\n", "WirelessMode", kRootLocalMachine},
        {"SYSTEM\\ControlSet001\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}\\9993", "WirelessMode",
         kRootLocalMachine},
        {"", "WirelessMode", kRootLocalMachine},
        {"Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit", "Other", kRootCurrentUser},
        {"Software\\Microsoft\\Windows\\CurrentVersion\\Run", "Evil", kRootCurrentUser},
        {kAdapter, "WirelessMode", kRootCurrentUser},
        {kAdapter, "WirelessMode", kRootClassesRoot},
        {kAdapter, "WirelessMode", kRootUsers},
        {kAdapter, "WirelessMode", 9},
    };
    for (const auto& c : refused)
        EXPECT_EQ(Check(SetValueRequest(c.path, c.name, c.root)), Verdict::Refused) << c.path << " " << c.name;

    // Path, name and root are those of the first accepted row, so the unknown type alone brings
    // the refusal.
    EXPECT_EQ(Check(SetValueRequest(kAdapter, "WirelessMode", kRootLocalMachine, 0x1234)), Verdict::Refused)
        << "value type";
    // LastKey is accepted as REG_SZ in the table of applied writes; the same write as
    // REG_EXPAND_SZ is not.
    EXPECT_EQ(Check(SetValueRequest("Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit", "LastKey",
                                    kRootCurrentUser, REG_EXPAND_SZ)),
              Verdict::Refused);
}

TEST(RegServiceCheckTest, KeysCreatedBelowAdapterKeysDeletedAsProfilesCopiedBetweenSubkeys)
{
    // One buffer serves all four tables, each Build call writing the next request into it. The
    // builds are asserted, since after a failed one Check would judge bytes that don't belong to
    // the row.
    Buffer b;
    const struct {
        std::string path;
        Verdict verdict;
    } creates[] = {
        {kAdapter + "\\Profile\\Station\\Home", Verdict::Apply},
        {kAdapter + "\\Profile\\Station", Verdict::Apply},
        {kAdapter + "\\Default", Verdict::Apply},
        {kAdapter + "\\WscProfile\\Profile0", Verdict::Apply},
        {"Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\Vandek", Verdict::Apply},
        {kAdapter, Verdict::Refused},  // adapter keys belong to the device installer
        {kAdapter + "\\Ndi", Verdict::Refused},
        {kForeign + "\\Profile\\Station\\Home", Verdict::Refused},
        {kClass + "\\Properties", Verdict::Refused},
        {"SOFTWARE\\Classes\\exefile", Verdict::Refused},
    };
    for (const auto& c : creates) {
        ASSERT_TRUE(BuildCreateKey(b.bytes, c.path.c_str(), kRootLocalMachine));
        EXPECT_EQ(Check(b), c.verdict) << c.path;
    }
    // This path was accepted just above below the local machine root. The root is judged together
    // with the path, so the same text below the current user is refused.
    ASSERT_TRUE(BuildCreateKey(b.bytes, (kAdapter + "\\Default").c_str(), kRootCurrentUser));
    EXPECT_EQ(Check(b), Verdict::Refused);

    const struct {
        // Parent and name travel as separate texts, and both are judged. Parent "Profile" with
        // name "Station\Home" would join to the very key the first row may delete, yet it is
        // refused because the name holds a backslash.
        std::string parent, name;
        Verdict verdict;
    } deletes[] = {
        {kAdapter + "\\Profile\\Station", "Home", Verdict::Apply},
        {kAdapter, "Default", Verdict::Refused},
        {kAdapter + "\\Profile", "Station", Verdict::Refused},  // every profile at once
        {kAdapter, "Ndi", Verdict::Refused},
        {kForeign + "\\Profile\\Station", "Home", Verdict::Refused},
        {kClass, "9993", Verdict::Refused},
        {kAdapter + "\\Profile\\Station", "", Verdict::Refused},  // an empty name would delete the parent
        {kAdapter + "\\Profile", "Station\\Home", Verdict::Refused},
        {"SOFTWARE", "Microsoft", Verdict::Refused},
    };
    for (const auto& c : deletes) {
        ASSERT_TRUE(BuildDeleteTree(b.bytes, c.parent.c_str(), c.name.c_str()));
        EXPECT_EQ(Check(b), c.verdict) << c.parent << " " << c.name;
    }

    // The source's values land in the destination key itself.
    const struct {
        // Source parent, destination and source name follow BuildCopyKey's argument order. Both
        // ends must be acceptable: "Home" may be copied to Default, but not to the adapter key,
        // where the profile's values would mix with the device installer's. The second row shows
        // that source and destination may belong to different adapters of the maker.
        std::string sourceParent, destination, source;
        Verdict verdict;
    } copies[] = {
        {kAdapter + "\\Profile\\Station", kAdapter + "\\Default", "Home", Verdict::Apply},
        {kAdapter, kMakerPci + "\\ApDefault", "ApDefault", Verdict::Apply},
        {kAdapter + "\\Profile\\Station", kAdapter, "Home", Verdict::Refused},  // onto the adapter key
        {kAdapter, kMakerPci, "Default", Verdict::Refused},                    // over another adapter's key
        {kClass, kAdapter + "\\Default", "0008", Verdict::Refused},
        {kForeign + "\\Profile\\Station", kAdapter + "\\Default", "Home", Verdict::Refused},
        {kAdapter, kAdapter + "\\Default", "Ndi", Verdict::Refused},
        {"SYSTEM\\CurrentControlSet\\Control", kAdapter + "\\Default", "Lsa", Verdict::Refused},
        {kAdapter, "SOFTWARE\\Evil", "Profile", Verdict::Refused},
    };
    for (const auto& c : copies) {
        ASSERT_TRUE(BuildCopyKey(b.bytes, c.sourceParent.c_str(), c.destination.c_str(), c.source.c_str()));
        EXPECT_EQ(Check(b), c.verdict) << c.sourceParent << " " << c.source << " -> " << c.destination;
    }

    const struct {
        // What may be deleted is not the same list as what may be set: PreviousGinaDLL in the
        // Winlogon subkey may be removed here, while setting it is among the refused writes above.
        std::string path, name;
        Verdict verdict;
    } valueDeletes[] = {
        {kAdapter, "WPAPSK", Verdict::Apply},
        {"SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters", "SackOpts", Verdict::Apply},
        {"Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon\\Vandek", "PreviousGinaDLL", Verdict::Apply},
        {kAdapter, "CoInstallers32", Verdict::Refused},
        {kForeign, "WPAPSK", Verdict::Refused},
        {"Software\\Microsoft\\Windows NT\\CurrentVersion\\Winlogon", "GinaDLL", Verdict::Refused},
        {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", "x", Verdict::Refused},
    };
    for (const auto& c : valueDeletes) {
        ASSERT_TRUE(BuildDeleteValue(b.bytes, c.path.c_str(), c.name.c_str()));
        EXPECT_EQ(Check(b), c.verdict) << c.path << " " << c.name;
    }
}

TEST(RegServiceCheckTest, MakerHardwareIds)
{
    // The cases fix the form: bus, vendor id, an ampersand and something after it, in either
    // letter case. "1d6a0" fails because the ampersand must follow the four digits directly,
    // "root\" because of the bus, and the id ending in the ampersand because nothing follows it.
    EXPECT_TRUE(RegService::IsMakerHardwareId("usb\\vid_1d6a&pid_3071&rev_0101"));
    EXPECT_TRUE(RegService::IsMakerHardwareId("PCI\\VEN_1D6A&DEV_0781"));
    EXPECT_FALSE(RegService::IsMakerHardwareId("pci\\ven_1a2b&dev_0042"));
    EXPECT_FALSE(RegService::IsMakerHardwareId("usb\\vid_1d6a0&pid_3071"));
    EXPECT_FALSE(RegService::IsMakerHardwareId("root\\vid_1d6a&x"));
    EXPECT_FALSE(RegService::IsMakerHardwareId("usb\\vid_1d6a&"));
    EXPECT_FALSE(RegService::IsMakerHardwareId(""));
}

TEST(RegServiceCheckTest, MalformedRequests)
{
    // Must itself be accepted and parsed correctly. Otherwise the altered copies below could be
    // rejected for some reason other than the byte that was changed.
    Buffer good = SetValueRequest(kAdapter, "SSID", kRootLocalMachine, REG_SZ, "Home");
    RegService::Request parsed;
    ASSERT_EQ(Check(good, &parsed), Verdict::Apply);
    EXPECT_EQ(parsed.KeyPath, kAdapter);
    EXPECT_EQ(parsed.ValueName, "SSID");
    // The data comes back as the four bytes sent, with no NUL added.
    EXPECT_EQ(std::string(parsed.Data.begin(), parsed.Data.end()), "Home");

    // Each change works on a fresh copy, so the cases don't build on one another and good can be
    // used again at the end.
    auto mutate = [&](void (*change)(Buffer*)) {
        Buffer b = good;
        change(&b);
        return Check(b);
    };
    // Item layout: 2 + (4 + path + 1) + (4 + 5) + (4 + 4) + (4 + 4) + (4 + 4) + (4 + 4)
    EXPECT_EQ(mutate([](Buffer* b) { b->bytes[0] = 3; }), Verdict::Malformed) << "code 3";
    EXPECT_EQ(mutate([](Buffer* b) { b->bytes[0] = 6; }), Verdict::Malformed) << "code 6";
    EXPECT_EQ(mutate([](Buffer* b) { b->bytes[0] = 0; }), Verdict::Malformed);
    // Byte 1 counts the items. A set-value request has six: path, name, type, data, data length
    // and root. One fewer and one more must both be rejected.
    EXPECT_EQ(mutate([](Buffer* b) { b->bytes[1] = 5; }), Verdict::Malformed) << "item count";
    EXPECT_EQ(mutate([](Buffer* b) { b->bytes[1] = 7; }), Verdict::Malformed) << "item count";
    // Bytes 2 to 5 hold the path item's length, lowest byte first. 0xFF and 0x03 make it 0x3FF,
    // that is 1023; the item starts at offset 6, so it would end at 1029, past the 1024 bytes of
    // the request.
    EXPECT_EQ(mutate([](Buffer* b) { b->bytes[2] = 0xFF; b->bytes[3] = 0x03; }), Verdict::Malformed)
        << "a length running past the end";
    // Byte 5 is the highest byte of the length, so 83 (0x53) turns into 0x80000053. Taken as a
    // signed 32-bit number that is negative and would pass a plain "not larger than what is left"
    // comparison.
    EXPECT_EQ(mutate([](Buffer* b) { b->bytes[5] = 0x80; }), Verdict::Malformed) << "length near 2^32";
    // The path's text starts at offset 6, so this cuts it after 20 characters, at
    // "SYSTEM\CurrentContro". Code that reads up to the NUL and code that trusts the length would
    // then see two different paths.
    EXPECT_EQ(mutate([](Buffer* b) { b->bytes[6 + 20] = 0; }), Verdict::Malformed) << "NUL inside a text";
    EXPECT_EQ(mutate([](Buffer* b) {
                  // With an 82-character path the item takes 4 + 82 + 1 = 87 bytes. It starts at
                  // offset 2, so its final byte, the NUL, lies at 2 + 87 - 1 = 88.
                  const size_t pathItem = 4 + strlen(
                      "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002bE10318}\\9993") + 1;
                  b->bytes[2 + pathItem - 1] = 'x';  // the path's NUL
              }),
              Verdict::Malformed)
        << "text without NUL";

    // The data length number must match the data item; a number value must be 4 bytes.
    Buffer b;
    // Built item by item because BuildSetValue takes a single length. Here the data item holds 3
    // bytes while the length number claims 200.
    Builder(b.bytes, kSize, kOpSetValue)
        .Text(kAdapter.c_str())
        .Text("X")
        .Number(REG_SZ)
        .Data("abc", 3)
        .Number(200)
        .Number(0);
    EXPECT_EQ(Check(b), Verdict::Malformed);
    // The builder lets a REG_DWORD of 3 bytes through, so it is the checker that has to reject it.
    ASSERT_TRUE(BuildSetValue(b.bytes, kAdapter.c_str(), "X", REG_DWORD, "abc", 3, 0));
    EXPECT_EQ(Check(b), Verdict::Malformed);
    // The root belongs in this place as a 4-byte number; a 3-byte data item stands there instead.
    Builder(b.bytes, kSize, kOpCreateKey).Text(kAdapter.c_str()).Data("abc", 3);
    EXPECT_EQ(Check(b), Verdict::Malformed) << "a number item of 3 bytes";

    RegService::Request request;
    std::string reason;
    // The bytes are those of the accepted request. Passing 1023 as the length is enough for the
    // rejection, so the size must match exactly even when the missing byte is padding.
    EXPECT_EQ(RegService::CheckRequest(good.bytes, kSize - 1, FakeMachine(), &request, &reason), Verdict::Malformed);
    EXPECT_FALSE(reason.empty());
}

TEST(RegServiceCheckTest, SendBody)
{
    // The marshalled call is two 4-byte numbers, the length and the array's conformance, followed
    // by the request: 8 + 1024 = 1032 bytes.
    std::vector<uint8_t> body(8 + kSize, 0);
    // Lowest byte first, 00 04 00 00 is 0x400, so one byte is enough to set each number.
    body[1] = 4;  // 1024
    body[5] = 4;
    EXPECT_TRUE(RegService::CheckSendBody(body.data(), body.size()));
    EXPECT_FALSE(RegService::CheckSendBody(body.data(), body.size() - 1));
    // Too short to hold even the two numbers, so the check has to look at the size before it reads
    // them.
    EXPECT_FALSE(RegService::CheckSendBody(body.data(), 7));
    // The conformance becomes 0x500, that is 1280, while the length stays at 1024. A conformance
    // below the length is tried on the running service further down.
    body[5] = 5;
    EXPECT_FALSE(RegService::CheckSendBody(body.data(), body.size())) << "conformance differs";
}

// Works on the real registry, so it needs the service running and the right to write below
// HKEY_LOCAL_MACHINE. Each test gets two fresh adapter keys that differ in MatchingDeviceId, the
// value that decides whether the service treats an adapter as the maker's.
class RegServiceRunningTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const auto& adapter : {std::make_pair(kAdapter, kMakerUsbId), std::make_pair(kForeign, kForeignId)}) {
            // Clears what an interrupted run may have left. The result is ignored because the key
            // is normally absent.
            RegDeleteTreeA(HKEY_LOCAL_MACHINE, adapter.first.c_str());
            // Has to come before SetText, which opens the key but doesn't create it.
            CreateKey(adapter.first);
            SetText(adapter.first, "MatchingDeviceId", adapter.second);
        }
    }
    void TearDown() override
    {
        // Takes along the subkeys the service created below the adapters, so no profile leaks into
        // the next test.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kAdapter.c_str());
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kForeign.c_str());
    }

    static void SetText(const std::string& path, const char* name, const char* text)
    {
        HKEY key;
        ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
        // Counts the terminating NUL, as REG_SZ data should include it.
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(strlen(text) + 1));
        RegCloseKey(key);
    }
};

TEST_F(RegServiceRunningTest, AppliesWhatItAccepts)
{
    // The steps build on each other: the profile key is created before a value is written into it,
    // that value is what the copy is recognised by, and the profile is deleted last.
    Buffer b = SetValueRequest(kAdapter, "SSID", kRootLocalMachine, REG_SZ, "FromService");
    // Asserted with a hint, since without a running service the rest of the test would fail in
    // ways that say little.
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK) << "is the stand-in service running?";
    std::string value;
    ASSERT_TRUE(ReadValue(HKEY_LOCAL_MACHINE, kAdapter, "SSID", &value));
    EXPECT_EQ(value, "FromService");

    // The first path names a key three levels down, none of which exists yet. The service has to
    // create Profile and Station on the way; the last check of this test relies on Station being
    // there.
    for (const char* key : {"\\Profile\\Station\\Home", "\\Default"}) {
        ASSERT_TRUE(BuildCreateKey(b.bytes, (kAdapter + key).c_str(), kRootLocalMachine));
        ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
        EXPECT_TRUE(KeyExists(kAdapter + key)) << key;
    }

    // Written to Home alone, so finding it in Default afterwards shows that the copy took place.
    b = SetValueRequest(kAdapter + "\\Profile\\Station\\Home", "Channel", kRootLocalMachine, REG_SZ, "6");
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    ASSERT_TRUE(BuildCopyKey(b.bytes, (kAdapter + "\\Profile\\Station").c_str(), (kAdapter + "\\Default").c_str(),
                             "Home"));
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    // The subkey's values and subkeys land in the destination key itself.
    ASSERT_TRUE(ReadValue(HKEY_LOCAL_MACHINE, kAdapter + "\\Default", "Channel", &value)) << "copy key";
    // A copy that made a Home subkey below Default would have failed the read above, since the
    // value is looked for in Default itself.
    EXPECT_EQ(value, "6");

    ASSERT_TRUE(BuildDeleteValue(b.bytes, kAdapter.c_str(), "SSID"));
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    EXPECT_FALSE(ReadValue(HKEY_LOCAL_MACHINE, kAdapter, "SSID", &value));

    ASSERT_TRUE(BuildDeleteTree(b.bytes, (kAdapter + "\\Profile\\Station").c_str(), "Home"));
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    EXPECT_FALSE(KeyExists(kAdapter + "\\Profile\\Station\\Home"));
    // The delete must take the named subkey and leave its parent.
    EXPECT_TRUE(KeyExists(kAdapter + "\\Profile\\Station"));
}

TEST_F(RegServiceRunningTest, RefusesCodeLoadingNamesAndOtherVendorsAdapters)
{
    // The explicit count of 7 keeps both closing NULs, five characters plus two; built from the
    // literal alone, the string would end at the first NUL. A REG_MULTI_SZ list ends in two.
    Buffer b = SetValueRequest(kAdapter, "CoInstallers32", kRootLocalMachine, REG_MULTI_SZ, std::string("x.dll\0\0", 7));
    // RPC_S_OK is expected for the refused requests as well, and proves no more than delivery. The
    // registry reads below carry the verdicts.
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    b = SetValueRequest(kForeign, "WirelessMode", kRootLocalMachine, REG_SZ, "9");
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    ASSERT_TRUE(BuildCreateKey(b.bytes, (kAdapter + "\\Profile\\Station\\Home").c_str(), kRootLocalMachine));
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    b = SetValueRequest(kAdapter + "\\Profile\\Station\\Home", "WirelessMode", kRootLocalMachine, REG_SZ, "9");
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    // The source is a profile that may be copied elsewhere; the destination is what rules this
    // out. If it were applied, the profile's values would land directly in the adapter key.
    ASSERT_TRUE(BuildCopyKey(b.bytes, (kAdapter + "\\Profile\\Station").c_str(), kAdapter.c_str(), "Home"));
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);

    std::string value;
    EXPECT_FALSE(ReadValue(HKEY_LOCAL_MACHINE, kAdapter, "CoInstallers32", &value));
    EXPECT_FALSE(ReadValue(HKEY_LOCAL_MACHINE, kForeign, "WirelessMode", &value));
    EXPECT_FALSE(ReadValue(HKEY_LOCAL_MACHINE, kAdapter + "\\Profile\\Station\\Home", "WirelessMode", &value));
    EXPECT_FALSE(ReadValue(HKEY_LOCAL_MACHINE, kAdapter, "WirelessMode", &value)) << "copied onto the adapter key";

    // The same adapter key once it is the maker's.
    SetText(kForeign, "MatchingDeviceId", kMakerUsbId);
    // The same request that was refused above. Nothing but MatchingDeviceId has changed in
    // between, so the service has to judge the adapter by its present id and not by one remembered
    // from the earlier call.
    b = SetValueRequest(kForeign, "WirelessMode", kRootLocalMachine, REG_SZ, "9");
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    EXPECT_TRUE(ReadValue(HKEY_LOCAL_MACHINE, kForeign, "WirelessMode", &value));
}

TEST_F(RegServiceRunningTest, WritesTheCallersRegeditKey)
{
    // The one place below the current user that the accepted table names. The test reads through
    // its own HKEY_CURRENT_USER, so it passes only if the service wrote to the hive of the calling
    // user and not to that of its own account.
    const std::string regedit = "Software\\Microsoft\\Windows\\CurrentVersion\\Applets\\Regedit";
    HKEY key;
    // The key may not exist for a user who has not run the registry editor, so it is created if
    // need be.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, regedit.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              0);
    char saved[512];
    // Holds the buffer's size going in and the number of bytes stored coming out; the restore
    // below writes back that count.
    DWORD savedLength = sizeof saved;
    const bool hadValue = RegQueryValueExA(key, "LastKey", nullptr, nullptr, reinterpret_cast<BYTE*>(saved),
                                           &savedLength) == ERROR_SUCCESS;

    Buffer b = SetValueRequest(regedit, "LastKey", kRootCurrentUser, REG_SZ, "Computer\\HKEY_LOCAL_MACHINE\\X");
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    std::string value;
    EXPECT_TRUE(ReadValue(HKEY_CURRENT_USER, regedit, "LastKey", &value));
    EXPECT_EQ(value, "Computer\\HKEY_LOCAL_MACHINE\\X");

    // LastKey is the user's own setting. It gets its former data back, or is removed if there was
    // none.
    if (hadValue)
        RegSetValueExA(key, "LastKey", 0, REG_SZ, reinterpret_cast<const BYTE*>(saved), savedLength);
    else
        RegDeleteValueA(key, "LastKey");
    RegCloseKey(key);
}

TEST_F(RegServiceRunningTest, RefusesAPathOutsideItsList)
{
    const std::string outside = "SOFTWARE\\NivexRegServiceTest";
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, outside.c_str());
    // The key exists before the write is tried, so a missing value means a refusal and not just a
    // missing key.
    CreateKey(outside);
    Buffer b = SetValueRequest(outside, "Evil", kRootLocalMachine, REG_SZ, "evil.exe");
    EXPECT_EQ(SendToService(b.bytes, kSize), RPC_S_OK) << "the operation has no result";
    std::string value;
    EXPECT_FALSE(ReadValue(HKEY_LOCAL_MACHINE, outside, "Evil", &value));

    ASSERT_TRUE(BuildCreateKey(b.bytes, (outside + "\\Created").c_str(), kRootLocalMachine));
    // The status is not looked at, as it says nothing about a refusal; the key's absence is what
    // counts.
    SendToService(b.bytes, kSize);
    EXPECT_FALSE(KeyExists(outside + "\\Created"));

    // Aims at the test's own key, so a service that wrongly obeyed would destroy nothing else.
    ASSERT_TRUE(BuildDeleteTree(b.bytes, "SOFTWARE", "NivexRegServiceTest"));
    SendToService(b.bytes, kSize);
    EXPECT_TRUE(KeyExists(outside));
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, outside.c_str());
}

TEST_F(RegServiceRunningTest, RefusesMalformedCalls)
{
    // A request shorter than 1024 bytes, and the operations the service does not serve.
    std::vector<uint8_t> small(100, 0);
    // Any error will do here and for the next call: what matters is that neither is answered as a
    // success.
    EXPECT_NE(SendToService(small.data(), 100), RPC_S_OK);
    EXPECT_NE(SendBodyToService(3, std::vector<uint8_t>(16, 0)), RPC_S_OK);

    // A body whose length (1024) claims more than its array holds (1000
    // bytes, all of a request the service would apply): taken apart by the
    // stub alone, the service would read past the array and apply it.
    Buffer b = SetValueRequest(kAdapter, "WirelessMode", kRootLocalMachine, REG_SZ, "7");
    // Lowest byte first, 00 04 is 1024 for the length and E8 03 is 1000 for the conformance, which
    // matches the 1000 bytes appended next. The two numbers contradict each other although the
    // array itself is complete.
    std::vector<uint8_t> body = {0x00, 0x04, 0x00, 0x00, 0xE8, 0x03, 0x00, 0x00};
    body.insert(body.end(), b.bytes, b.bytes + 1000);
    // Operation 9 is the one the client stub uses for sending a request. The exact status matters:
    // it shows that the body was rejected as badly marshalled.
    EXPECT_EQ(SendBodyToService(9, body), RPC_X_BAD_STUB_DATA);
    std::string value;
    EXPECT_FALSE(ReadValue(HKEY_LOCAL_MACHINE, kAdapter, "WirelessMode", &value)) << value;

    // The service is still there.
    b = SetValueRequest(kAdapter, "WirelessMode", kRootLocalMachine, REG_SZ, "1");
    EXPECT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    EXPECT_TRUE(ReadValue(HKEY_LOCAL_MACHINE, kAdapter, "WirelessMode", &value));
}

TEST_F(RegServiceRunningTest, LogShowsNoValue)
{
    // The log lies in the build directory, which the test learns from the environment alone. An
    // empty setting counts as unset, and the test is then skipped, not failed.
    const char* dir = getenv("NIVEX_BUILD_DIR");
    if (!dir || !*dir)
        GTEST_SKIP() << "NIVEX_BUILD_DIR not set";
    // One request that is applied and one that is refused, as either path could write the data to
    // the log. Both texts share a prefix, so a single search covers them.
    Buffer b = SetValueRequest(kAdapter, "WPAPSK", kRootLocalMachine, REG_SZ, "LogSecret-4711");
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);
    b = SetValueRequest("SOFTWARE\\Outside", "Password", kRootLocalMachine, REG_SZ, "LogSecret-4712");
    ASSERT_EQ(SendToService(b.bytes, kSize), RPC_S_OK);

    // The directory comes without a drive letter, so one is put in front. The file is read after
    // both calls have returned.
    std::ifstream log(std::string("Z:") + dir + "/regservice.log");
    ASSERT_TRUE(log.good());
    std::stringstream text;
    text << log.rdbuf();
    // The value's name must appear. Without this check an empty log, or the log of some other run,
    // could satisfy the search for the data below.
    EXPECT_NE(text.str().find("WPAPSK"), std::string::npos);
    EXPECT_EQ(text.str().find("LogSecret"), std::string::npos);
}
