// Adapter enumeration and the adapter exports through Nivex.dll, against the
// simulated machine (registry, SetupAPI, simulated miniport).
#include <gtest/gtest.h>

#include <windows.h>
#include <string.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Nivex.h"
#include "NivexTypes.h"
#include "PlayedWindows.h"
#include "SimWorld.h"
#include "TestSupport.h"

using namespace testsupport;

namespace {

// Loads the library afresh for each test and calls its exports against a simulated machine, whose
// adapters, registry and files the tests change as they go. Most tests list the adapters, pick a
// record by its adapter subkey and hand that record to the next export. Exports that work on the
// current adapter need NIVR_Initial and then a select first; listing and the driver path do not.
// The two ini files are written beside the test program before the load and removed afterwards.
// Later changes to HWID.ini or to a device's presence take effect at the next call.
typedef int(__stdcall* ListFn)(VdAdapterList*, int);

bool Vista()
{
    return testsupport::RunningVistaOrLater();
}

// Binary mode keeps the \r\n line ends, which the DevCon test compares exactly. A file that does
// not open gives an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}

// Owns the raw memory that an adapter list is written to. The list pointer leads into this
// object's own buffer, so pass it by reference: a copy would still point at the original.
struct List {
    std::vector<unsigned char> buffer;
    VdAdapterList* list;
    // Four bytes of count come before the records. A capacity of 0 still gets room for one record,
    // and everything starts at zero, so an untouched record can be recognised.
    explicit List(int capacity) : buffer(4 + sizeof(VdAdapterInfo) * (capacity > 0 ? capacity : 1), 0)
    {
        list = reinterpret_cast<VdAdapterList*>(buffer.data());
    }
};

// The records of a list, in the order of their adapter subkeys (SetupAPI's
// order is its own), records of one device by chip family.
std::vector<VdAdapterInfo> Records(const List& out, unsigned count)
{
    // The records are copied, so sorting leaves the list as the library wrote it. The count must
    // not exceed the records really written.
    std::vector<VdAdapterInfo> records(out.list->Adapters, out.list->Adapters + count);
    std::sort(records.begin(), records.end(), [](const VdAdapterInfo& a, const VdAdapterInfo& b) {
        int order = strcmp(a.DriverInstance, b.DriverInstance);
        // The chip family breaks ties because one device can be listed twice, once for each family
        // whose ids match it.
        return order != 0 ? order < 0 : a.ChipFamily < b.ChipFamily;
    });
    return records;
}

// The record of an adapter subkey.
const VdAdapterInfo& Find(const List& out, const char* instance)
{
    // Count can be larger than the number of records written when the buffer was too small, so use
    // this only after a call that returned the full list.
    for (unsigned i = 0; i < out.list->Count; ++i)
        if (strcmp(out.list->Adapters[i].DriverInstance, instance) == 0)
            return out.list->Adapters[i];
    // Static, so that the returned reference stays valid after a miss. The failure is recorded and
    // the test goes on with an empty record.
    static VdAdapterInfo none;
    ADD_FAILURE() << "no adapter " << instance;
    return none;
}

// Describes the virtual adapter under subkey 0012. The argument decides only whether its device
// can be opened; everything else is the same in both forms, and it is not marked as one of the
// maker's.
nivexsim::AdapterSpec VirtualMiniport(bool device)
{
    nivexsim::AdapterSpec a;
    a.instance = "0012";
    a.guid = "{7C4A1D52-3E0B-4F6A-9D21-5A0B3C4D0012}";
    a.enumKey = "{5D624F94-8850-40C3-A3FA-A4FD2080BAF3}\\vwifimp_wfd\\5&12A0C2B&0&11";
    a.hardwareId = "{5d624f94-8850-40c3-a3fa-a4fd2080baf3}\\vwifimp";
    a.deviceDesc = "Microsoft Virtual WiFi Miniport Adapter";
    a.mfg = "Microsoft";
    a.device = device;
    a.vendor = false;
    return a;
}

class AdapterEnumTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.Ready()) << world.Error();
        // Both ini files are in place before the library is loaded. An ASSERT that fails here ends
        // SetUp and skips the test body.
        ASSERT_TRUE(SimWorld::WriteHwidIni(nivexsim::StandardHwidIni()));
        WriteNivexIni("[Settings]\r\nDebugMode=1\r\nSupplicant=9\r\n");
        LoadFreshNivex(&lib);
        ASSERT_TRUE(lib->Loaded());
        Available = NIVEX_EXPORT(*lib, NIVR_GetAvailableAdapters);
        ASSERT_TRUE(Available);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed SetUp, so lib may be null or not loaded. The library
        // is shut down before it is unloaded, including in tests that never initialised it.
        if (lib && lib->Loaded())
            NIVEX_EXPORT(*lib, NIVR_DeInitial)();
        lib.reset();
        DeleteFileIfAny(ExeDir() + "Nivex.ini");
        DeleteFileIfAny(ExeDir() + "HWID.ini");
    }

    // Kept out of SetUp because several tests check what the exports answer before initialisation.
    void Initial() { ASSERT_EQ(NIVEX_EXPORT(*lib, NIVR_Initial)(NIVR_CALLER_TAG, nullptr), 1); }
    void Select(const VdAdapterInfo& adapter)
    {
        NIVEX_EXPORT(*lib, NIVR_AdapterSelect)(&adapter, nullptr, nullptr);
    }

    // Declared before lib, so it is destroyed after it: the simulated machine outlasts the library
    // that uses it.
    SimWorld world;
    std::unique_ptr<NivexLibrary> lib;
    ListFn Available = nullptr;
};

}  // namespace

TEST_F(AdapterEnumTest, StandardWorldListsTheMakersAdapters)
{
    List out(4);
    ASSERT_EQ(Available(out.list, 4), 2);
    ASSERT_EQ(out.list->Count, 2u);
    const std::vector<VdAdapterInfo> records = Records(out, 2);
    // Sorting by subkey puts 0007, the USB adapter, first and 0008, the PCI one, second, whatever
    // order the library listed them in.
    const VdAdapterInfo& usb = records[0];
    const VdAdapterInfo& pci = records[1];
    EXPECT_STREQ(usb.Name, "Vandek VNK31 Wireless LAN USB Adapter");
    EXPECT_STREQ(usb.FriendlyName, "Vandek VNK31 Wireless LAN USB Adapter");
    EXPECT_STREQ(usb.HardwareId, "USB\\VID_1D6A&PID_3071");
    EXPECT_STREQ(usb.DriverInstance, "0007");
    EXPECT_EQ(std::string(usb.DevicePath), world.DevicePath(0));
    EXPECT_EQ(std::string(usb.NetCfgInstanceId), world.Adapters()[0].guid);
    EXPECT_EQ(std::string(usb.KernelDeviceName), "\\Device\\" + world.Adapters()[0].guid);
    EXPECT_STREQ(usb.Location, "Port_#0001.Hub_#0004");
    EXPECT_STREQ(usb.Manufacturer, "Vandek");
    EXPECT_EQ(usb.ChipFamily, VNK31);
    EXPECT_EQ(usb.IsPci, 0);

    EXPECT_STREQ(pci.Name, "Vandek VNK40 Wireless LAN PCI Adapter") << "no friendly name: the description";
    EXPECT_STREQ(pci.FriendlyName, "");
    EXPECT_STREQ(pci.DriverInstance, "0008");
    EXPECT_EQ(pci.ChipFamily, VNK40);
    EXPECT_EQ(pci.IsPci, 1);
}

TEST_F(AdapterEnumTest, HwIdIniDecidesWhatMatches)
{
    // The first row shows that case is ignored and that numbering must have no gap: with no
    // DeviceID_2, the PCI entry numbered 3 adds nothing. In the second row part of an id is
    // enough, and the one USB device matches both families, giving two records. The third row
    // offers no room: the result is an error, but Count still says that two records are wanted.
    const struct {
        const char* ini;
        int capacity;
        int result;
        unsigned count;
        std::vector<int> families;
    } cases[] = {
        {"[VNK31]\r\nDeviceID_1=usb\\Vid_1d6a&PID_3071\r\nDeviceID_3=PCI\\VEN_1D6A&DEV_0781\r\n", 4, 1, 1, {VNK31}},
        {"[VNK30]\r\nDeviceID_1=VID_1D6A\r\n[VNK31]\r\nDeviceID_1=PID_3071\r\n", 4, 2, 2, {VNK30, VNK31}},
        {"[VNK31]\r\nDeviceID_1=USB\\VID_1D6A\r\n[VNK40]\r\nDeviceID_1=PCI\\VEN_1D6A\r\n", 0, -10, 2, {}},
        {"[VNK21]\r\nDeviceID_1=PCI\\VEN_1A2B&DEV_0042\r\n", 4, 1, 1, {VNK21}},  // enumeration does not ask the driver
        {"[VNK31]\r\nDeviceID_1=USB\\VID_FFFF\r\n", 4, 0, 0, {}},
        {"", 4, 0, 0, {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SimWorld::WriteHwidIni(c.ini));
        List out(4);
        // The buffer has room for four in every row; only the capacity told to the library
        // changes.
        EXPECT_EQ(Available(out.list, c.capacity), c.result) << c.ini;
        EXPECT_EQ(out.list->Count, c.count) << c.ini;
        // Records are read only after a positive result, since an error can come with a Count that
        // has no records behind it.
        if (c.result > 0) {
            const std::vector<VdAdapterInfo> records = Records(out, c.count);
            for (size_t i = 0; i < c.families.size(); ++i)
                EXPECT_EQ(records[i].ChipFamily, c.families[i]) << c.ini << " " << i;
        }
        if (c.capacity == 0) {
            // The buffer began as zeros, so a first character other than 0 would mean that a
            // record was written despite the capacity of 0.
            EXPECT_EQ(out.list->Adapters[0].DriverInstance[0], 0) << "no record written";
        }
    }
    // Room for one of two: the first record is valid.
    ASSERT_TRUE(SimWorld::WriteHwidIni(nivexsim::StandardHwidIni()));
    List one(1);
    EXPECT_EQ(Available(one.list, 1), NIVR_ERROR_BUFFER_TOO_SMALL);
    EXPECT_EQ(one.list->Count, 2u);
    const VdAdapterInfo& first = one.list->Adapters[0];
    // Either adapter may come first, so both are accepted, but subkey and family must belong
    // together.
    EXPECT_TRUE((strcmp(first.DriverInstance, "0007") == 0 && first.ChipFamily == VNK31) ||
                (strcmp(first.DriverInstance, "0008") == 0 && first.ChipFamily == VNK40))
        << first.DriverInstance;

    DeleteFileIfAny(ExeDir() + "HWID.ini");
    List out(4);
    EXPECT_EQ(Available(out.list, 4), 0) << "no HWID.ini";
}

TEST_F(AdapterEnumTest, NoNetworkClassIsAnotherFailure)
{
    // Without Class = "Net" on the class key SetupAPI knows no "Net" class:
    // the look-up may succeed with no GUID, which must not be used.
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE,
                            "SYSTEM\\CurrentControlSet\\Control\\Class\\{4D36E972-E325-11CE-BFC1-08002BE10318}", 0,
                            KEY_SET_VALUE, &key),
              ERROR_SUCCESS);
    RegDeleteValueA(key, "Class");
    RegCloseKey(key);
    List out(4);
    // This has to be an error code and not 0, which is the answer when no adapter matches.
    EXPECT_EQ(Available(out.list, 4), NIVR_ERROR_OTHER);
    EXPECT_EQ(out.list->Count, 0u);
}

TEST_F(AdapterEnumTest, AdapterWhoseDeviceDoesNotOpenIsLeftOut)
{
    // The USB adapter stays registered but its device no longer opens, which leaves only the PCI
    // adapter in the list.
    ASSERT_TRUE(world.Control().SetPresent(world.Index(0), false));
    List out(4);
    ASSERT_EQ(Available(out.list, 4), 1);
    EXPECT_STREQ(out.list->Adapters[0].DriverInstance, "0008");

    // A friendly name longer than the Name field: cut there, kept whole in FriendlyName.
    nivexsim::AdapterSpec longName = world.Adapters()[0];
    longName.instance = "0011";
    longName.enumKey = "USB\\VID_1D6A&PID_3071\\VN0000000011";
    longName.guid = "{7C4A1D52-3E0B-4F6A-9D21-5A0B3C4D0011}";
    longName.friendlyName = std::string(100, 'N');
    ASSERT_GE(world.AddAdapter(longName), 0);
    // The two are 0008 and the new 0011; 0007 is still absent.
    ASSERT_EQ(Available(out.list, 4), 2);
    const VdAdapterInfo& named = Find(out, "0011");
    // Name holds 63 characters and the terminator, so 100 letters are cut to 63.
    EXPECT_EQ(std::string(named.Name), std::string(63, 'N'));
    EXPECT_EQ(std::string(named.FriendlyName), std::string(100, 'N'));

    nivexsim::AdapterSpec longId = world.Adapters()[1];
    longId.instance = "0010";
    longId.enumKey = "PCI\\VEN_1D6A&DEV_0781&SUBSYS_07811D6A&REV_00\\4&1F2E3D4C&0&00E8";
    longId.guid = "{7C4A1D52-3E0B-4F6A-9D21-5A0B3C4D0010}-and-much-more-text-than-a-path-holds";
    world.AddAdapter(longId);
    // The count stays at 2 because the new adapter is left out. A shortened id would no longer
    // name the device.
    EXPECT_EQ(Available(out.list, 4), 2) << "an instance id that does not fit is refused, not cut";
}

TEST_F(AdapterEnumTest, VirtualMiniportForTheAccessPointMode)
{
    Initial();
    List out(4);
    ASSERT_EQ(Available(out.list, 4), 2);
    Select(Find(out, "0007"));
    auto isSupportAPMode = NIVEX_EXPORT(*lib, NIVR_IsSupportAPMode);
    // Windows 7 (OS code 12 and above) searches; earlier versions answer 1.
    const bool searches = NIVEX_EXPORT(*lib, NIVR_GetWinOS)() >= VD_OS_WIN7;
    EXPECT_EQ(isSupportAPMode(), 1) << "absent";
    world.AddAdapter(VirtualMiniport(false));
    EXPECT_EQ(isSupportAPMode(), searches ? 0 : 1) << "present, does not open";
    EXPECT_EQ(Available(out.list, 4), 2) << "not one of the maker's";
    world.AddAdapter(VirtualMiniport(true));
    EXPECT_EQ(isSupportAPMode(), 1) << "present and opens";

    // This takes away the selected adapter itself. The answer is then 0 even though the virtual
    // one still opens.
    ASSERT_TRUE(world.Control().SetPresent(world.Index(0), false));
    EXPECT_EQ(isSupportAPMode(), 0) << "zero guard";
}

TEST_F(AdapterEnumTest, DriverPathFromTheServicesKey)
{
    auto readDriverPath = NIVEX_EXPORT(*lib, NIVR_ReadDriverPath);
    List out(4);
    ASSERT_EQ(Available(out.list, 4), 2);
    char path[260] = "";
    // The record passed in names the adapter, so nothing has to be selected first.
    ASSERT_EQ(readDriverPath(&Find(out, "0007"), path), 1) << "works before NIVR_Initial";
    char system[MAX_PATH];
    GetSystemDirectoryA(system, MAX_PATH);
    EXPECT_EQ(Lower(path), Lower(std::string(system) + "\\drivers\\netvk30u.sys"));

    EXPECT_EQ(readDriverPath(&Find(out, "0008"), path), NIVR_ERROR_DRIVER_FILE) << "file missing";
    const std::string file = std::string(system) + "\\drivers\\netvk30.sys";
    // The file is placed through the native system folder but expected under the name
    // GetSystemDirectory gives. For a 32-bit process on 64-bit Windows the two can differ, because
    // access to System32 is redirected.
    const std::string placed = simworld::NativeSystemFolder() + "drivers\\netvk30.sys";
    // An empty file is enough, since the call needs it only to exist.
    WriteTextFile(placed, "");
    EXPECT_EQ(readDriverPath(&Find(out, "0008"), path), 1) << "system32\\... relative ImagePath";
    EXPECT_EQ(Lower(path), Lower(file));
    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services\\netvk30", 0, KEY_SET_VALUE, &key),
              ERROR_SUCCESS);
    const char expandable[] = "%SystemRoot%\\System32\\drivers\\netvk30.sys";
    // The size includes the terminator, as string data in the registry should.
    RegSetValueExA(key, "ImagePath", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expandable), sizeof expandable);
    RegDeleteValueA(key, "Missing");
    RegCloseKey(key);
    EXPECT_EQ(readDriverPath(&Find(out, "0008"), path), 1) << "expandable ImagePath";
    // The file is deleted only now because the expandable path above has to find it as well.
    DeleteFileA(placed.c_str());

    // A copy is changed, because Find returns a reference into the list. An id that no device has
    // gives the no-device error, while an empty id is refused with a different one.
    VdAdapterInfo other = Find(out, "0007");
    strcpy(other.HardwareId, "USB\\VID_FFFF&PID_0001");
    EXPECT_EQ(readDriverPath(&other, path), NIVR_ERROR_NO_DEVICE) << "no device instance names a service";
    other.HardwareId[0] = '\0';
    EXPECT_EQ(readDriverPath(&other, path), NIVR_ERROR_OTHER);
}

TEST_F(AdapterEnumTest, SelectedAdapterTextsModelAndDriverName)
{
    auto model = NIVEX_EXPORT(*lib, NIVR_GetCurrentDeviceModel);
    auto desc = NIVEX_EXPORT(*lib, NIVR_ReadDriverDesc);
    auto instance = NIVEX_EXPORT(*lib, NIVR_ReadNetCfgInstanceID);
    auto driverName = NIVEX_EXPORT(*lib, NIVR_ReadDriverName);
    int family = -1;
    char text[256] = "";
    // Before initialisation the exports do not agree on how they fail: the model and the driver
    // name answer 0, the description a specific error code.
    EXPECT_EQ(model(&family), 0) << "not initialised";
    EXPECT_EQ(desc(text), NIVR_ERROR_NOT_INITIALIZED);
    EXPECT_EQ(driverName(text), 0) << "no engine yet";

    Initial();
    List out(4);
    ASSERT_EQ(Available(out.list, 4), 2);
    Select(Find(out, "0007"));
    EXPECT_EQ(model(&family), 1);
    EXPECT_EQ(family, VNK31);
    EXPECT_EQ(desc(text), 1);
    EXPECT_STREQ(text, "Vandek Wireless LAN USB Adapter");
    EXPECT_EQ(instance(text), 1);
    EXPECT_EQ(std::string(text), world.Adapters()[0].guid);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_IsWAPISupported)(), 0);
    // From Vista on a 32-bit library on 64-bit Windows names the 64-bit driver.
    const std::string name = !Vista()                ? "\\drivers\\vnk31.sys"
                             : simworld::PlaysWow64() ? "\\drivers\\netvk30ux.sys"
                                                      : "\\drivers\\netvk30u.sys";
    // Success is the length of the text here and not 1 as for the others: "\drivers\netvk30u.sys"
    // gives 21.
    EXPECT_EQ(driverName(text), static_cast<int>(name.size()));
    EXPECT_EQ(std::string(text), name);

    Select(Find(out, "0008"));
    EXPECT_EQ(model(&family), 1);
    EXPECT_EQ(family, VNK40);

    // The PCI adapter is the selected one now. The texts are not served from the earlier
    // selection: once the device is gone, each of these calls fails.
    ASSERT_TRUE(world.Control().SetPresent(world.Index(1), false));
    EXPECT_EQ(model(&family), 0) << "device gone";
    EXPECT_EQ(desc(text), NIVR_ERROR_NO_DEVICE);
    EXPECT_EQ(instance(text), NIVR_ERROR_NO_DEVICE);
    EXPECT_EQ(NIVEX_EXPORT(*lib, NIVR_IsWAPISupported)(), 0);
}

TEST_F(AdapterEnumTest, DevConGetsTheHardwareIdAsOneArgument)
{
    const std::string bin = ExeDir() + "..\\..\\sim\\bin\\";
    const std::string log = ExeDir() + "DevCon.log";
    auto devEnable = NIVEX_EXPORT(*lib, NIVR_DevEnable);
    Initial();
    List out(4);
    ASSERT_EQ(Available(out.list, 4), 2);
    Select(Find(out, "0007"));

    VdAdapterInfo adapter = Find(out, "0007");
    // Both programs are removed, so the missing-tool answer is the same on 32-bit and 64-bit
    // Windows.
    DeleteFileIfAny(ExeDir() + "DevCon.exe");
    DeleteFileIfAny(ExeDir() + "DevCon64.exe");
    EXPECT_EQ(devEnable(&adapter, 0), 0) << "DevCon missing";

    ASSERT_TRUE(CopyFileA((bin + "DevCon.exe").c_str(), (ExeDir() + "DevCon.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileA((bin + "DevCon64.exe").c_str(), (ExeDir() + "DevCon64.exe").c_str(), FALSE));
    // The log is compared as a whole further down, so lines from an earlier run must be gone.
    DeleteFileIfAny(log);
    // The quotes inside the id would end the argument early and turn /x into one of its own. The
    // command line must carry them as \" so that the whole id stays a single argument.
    strcpy(adapter.HardwareId, "USB\\VID_1D6A&PID_3071\" /x \"Y");
    EXPECT_EQ(devEnable(&adapter, 0), 1);
    EXPECT_EQ(devEnable(&adapter, 1), 1);
    const std::string text = ReadFile(log);
    // On a 64-bit Windows DevCon64.exe runs, else DevCon.exe.
    const std::string program = text.find("DevCon64.exe") != std::string::npos ? "DevCon64.exe" : "DevCon.exe";
    const std::string id = " \"USB\\VID_1D6A&PID_3071\\\" /x \\\"Y\"\r\n";
    // Exactly two lines are expected, in call order: 0 disables and 1 enables.
    EXPECT_EQ(text, "\"" + ExeDir() + program + "\" disable" + id + "\"" + ExeDir() + program + "\" enable" + id);

    ASSERT_TRUE(world.Control().SetPresent(world.Index(0), false));
    // DevCon is in place this time, so the error comes from the missing device and differs from
    // the 0 for a missing tool.
    EXPECT_EQ(devEnable(&adapter, 1), NIVR_ERROR_NO_DEVICE);
    DeleteFileIfAny(ExeDir() + "DevCon.exe");
    DeleteFileIfAny(ExeDir() + "DevCon64.exe");
    DeleteFileIfAny(log);
}
