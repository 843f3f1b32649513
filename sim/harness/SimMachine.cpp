/*
 * Builds the simulated machine's state in the registry, the file system and the miniport's driver.
 * A full bring-up opens the control device, restarting the driver service if that fails, seeds the
 * network class key and the adapters, then resets the driver and loads the same adapters into it.
 * AdapterSpec is what both sides share: its guid is written as NetCfgInstanceId and also handed to
 * the driver, which ties a registry entry to its device. A failure is returned as false, and the
 * steps done before it are not undone.
 */
#include "SimMachine.h"
#include "PlayedWindows.h"

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <string.h>

namespace nivexsim {

// A const at namespace scope is private to its file unless declared extern first; the declaration
// in the header is what lets other files link to this one.
const char kNetClassGuid[] = "{4D36E972-E325-11CE-BFC1-08002BE10318}";

namespace {

// These roots are relative to HKEY_LOCAL_MACHINE and end in a backslash, so a subkey name is
// appended directly.
const char kClassRoot[] = "SYSTEM\\CurrentControlSet\\Control\\Class\\";
const char kEnumRoot[] = "SYSTEM\\CurrentControlSet\\Enum\\";
const char kServicesRoot[] = "SYSTEM\\CurrentControlSet\\Services\\";

bool SetString(HKEY key, const char* name, const std::string& value, DWORD type = REG_SZ)
{
    // The stored size includes the terminating null, as registry strings require: "Net" is written
    // as 4 bytes.
    return RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

bool SetMulti(HKEY key, const char* name, const std::vector<std::string>& values)
{
    // A REG_MULTI_SZ value is a run of null-terminated strings closed by one more null: {"A",
    // "BC"} becomes A, 0, B, C, 0, 0, which is 6 bytes.
    std::string data;
    for (const std::string& v : values)
        data += v + '\0';
    data += '\0';
    return RegSetValueExA(key, name, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(data.data()),
                          static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

bool SetDword(HKEY key, const char* name, DWORD value)
{
    return RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value) ==
           ERROR_SUCCESS;
}

HKEY CreateKey(const std::string& path)
{
    HKEY key = nullptr;
    // Opens the key when it exists and otherwise creates it with its missing parents. Values
    // already in an existing key stay, so seeding twice overwrites only what it writes. The caller
    // closes the returned handle.
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return nullptr;
    return key;
}

std::string Lower(std::string text)
{
    // Only the ASCII letters change, whatever the locale.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The played Windows' drivers folder: a 32-bit harness on 64-bit Windows
// (WoW64) reaches it as Sysnative, its system32 being SysWOW64.
std::string DriversFolder()
{
    return simworld::NativeSystemFolder() + "drivers\\";
}

// Removes what a client stored for the adapter from Windows Vista on: its
// files in the common application data folder ("<chip>_<guid>_<role>").
void ForgetAdapterFiles(const std::string& guid)
{
    char common[MAX_PATH] = "";
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, 0, common)) || !common[0])
        return;
    const std::string folder = std::string(common) + "\\Vandek\\";
    WIN32_FIND_DATAA found;
    // The guid between underscores limits the match to this adapter's files; those stored for
    // other adapters stay.
    HANDLE search = FindFirstFileA((folder + "*_" + guid + "_*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    // cFileName is a bare name, so the folder has to be put in front of it again for the deletion.
    do
        DeleteFileA((folder + found.cFileName).c_str());
    while (FindNextFileA(search, &found));
    FindClose(search);
}

}  // namespace

bool SeedNetClass()
{
    HKEY key = CreateKey(std::string(kClassRoot) + kNetClassGuid);
    if (!key)
        return false;
    // The null name addresses the key's default value, here the readable name of the class.
    bool ok = SetString(key, "Class", "Net") && SetString(key, nullptr, "Network adapters");
    RegCloseKey(key);
    return ok;
}

bool SeedAdapter(const AdapterSpec& a)
{
    // Failed value writes are gathered in ok and do not stop the later ones, while a key that
    // cannot be opened or created ends the seeding at once.
    bool ok = true;
    // Each world starts with a new adapter: what a client stored for it
    // before (WPS credentials and flag, settings, the active profile), in
    // the adapter's key or from Vista on in its files, is gone.
    const std::string classKey = std::string(kClassRoot) + kNetClassGuid + "\\" + a.instance;
    // SHDeleteKeyA also removes subkeys, where RegDeleteKeyA would refuse. It has to run before
    // CreateKey, which would otherwise open the old key with its old values. A key that is not
    // there yet is no error.
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, classKey.c_str());
    ForgetAdapterFiles(a.guid);
    HKEY key = CreateKey(classKey);
    if (!key)
        return false;
    ok &= SetString(key, "NetCfgInstanceId", a.guid);
    ok &= SetString(key, "DriverDesc", a.deviceDesc);
    ok &= SetString(key, "MatchingDeviceId", Lower(a.hardwareId));
    ok &= SetString(key, "ProviderName", a.mfg);
    ok &= SetDword(key, "Characteristics", 0x84);
    RegCloseKey(key);

    key = CreateKey(std::string(kEnumRoot) + a.enumKey);
    if (!key)
        return false;
    ok &= SetMulti(key, "HardwareID", {a.hardwareId, a.hardwareId.substr(0, a.hardwareId.find('&'))});
    ok &= SetString(key, "ClassGUID", kNetClassGuid);
    ok &= SetString(key, "Class", "Net");
    // Links the device key back to the class subkey written above: class GUID, backslash,
    // instance, so it ends in "\0007" for the USB adapter.
    ok &= SetString(key, "Driver", std::string(kNetClassGuid) + "\\" + a.instance);
    // The Enum key is not deleted before seeding, so a FriendlyName from an earlier run has to be
    // removed explicitly for an adapter that should have none.
    if (!a.friendlyName.empty())
        ok &= SetString(key, "FriendlyName", a.friendlyName);
    else
        RegDeleteValueA(key, "FriendlyName");
    ok &= SetString(key, "DeviceDesc", a.deviceDesc);
    ok &= SetString(key, "Mfg", a.mfg);
    ok &= SetString(key, "LocationInformation", a.location);
    if (!a.service.empty())
        ok &= SetString(key, "Service", a.service);
    RegCloseKey(key);

    if (!a.service.empty()) {
        // The service is described directly in the registry, without the service control manager
        // that InstallDriver uses, and nothing here starts it.
        key = CreateKey(std::string(kServicesRoot) + a.service);
        if (!key)
            return false;
        ok &= SetString(key, "ImagePath", a.imagePath, REG_EXPAND_SZ);
        ok &= SetDword(key, "Type", SERVICE_KERNEL_DRIVER);
        ok &= SetDword(key, "Start", SERVICE_DEMAND_START);
        ok &= SetDword(key, "ErrorControl", SERVICE_ERROR_IGNORE);
        RegCloseKey(key);
    }
    if (!a.driverFile.empty()) {
        // A 32-bit Windows XP played in a 64-bit prefix keeps its drivers in
        // the redirected folder, which a new prefix does not have yet.
        CreateDirectoryA(DriversFolder().c_str(), nullptr);
        // Only an empty file of the right name is made; CREATE_ALWAYS also cuts an existing file
        // of that name down to zero bytes.
        HANDLE file = CreateFileA((DriversFolder() + a.driverFile).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            ok = false;
        else
            CloseHandle(file);
    }
    return ok;
}

// Results are ignored, so removing an adapter that was never seeded does nothing. The service key
// and the driver file stay.
void RemoveAdapter(const AdapterSpec& a)
{
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, (std::string(kClassRoot) + kNetClassGuid + "\\" + a.instance).c_str());
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, (std::string(kEnumRoot) + a.enumKey).c_str());
    // The device key goes too when no other instance is left under it.
    std::string device = std::string(kEnumRoot) + a.enumKey.substr(0, a.enumKey.rfind('\\'));
    // RegDeleteKeyA refuses a key that still has subkeys, and that refusal is the check for other
    // instances. The instance key must therefore be deleted first.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, device.c_str());
}

bool InstallDriver(const std::string& imagePath, std::string* error)
{
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    if (!manager) {
        *error = "OpenSCManager failed: " + std::to_string(GetLastError());
        return false;
    }
    SC_HANDLE service = CreateServiceA(manager, NIVEXSIM_SERVICE_NAME, "Nivex simulated miniport", SERVICE_ALL_ACCESS,
                                       SERVICE_KERNEL_DRIVER, SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE,
                                       imagePath.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
    // A service left from an earlier run is opened as it is: imagePath counts only when the
    // service is created.
    if (!service && GetLastError() == ERROR_SERVICE_EXISTS)
        service = OpenServiceA(manager, NIVEXSIM_SERVICE_NAME, SERVICE_ALL_ACCESS);
    bool ok = false;
    if (!service) {
        *error = "CreateService failed: " + std::to_string(GetLastError());
    } else {
        // A driver that already runs counts as success, so installing can be repeated.
        ok = StartServiceA(service, 0, nullptr) || GetLastError() == ERROR_SERVICE_ALREADY_RUNNING;
        if (!ok)
            *error = "StartService failed: " + std::to_string(GetLastError());
        // Closed only after GetLastError was read, since a later call may change the error code.
        // Closing the handle does not stop the service.
        CloseServiceHandle(service);
    }
    CloseServiceHandle(manager);
    return ok;
}

std::vector<AdapterSpec> StandardAdapters()
{
    // The size is fixed up front, so the references taken below stay valid; growing the vector
    // could move its elements. Fields not set below keep the defaults of AdapterSpec.
    std::vector<AdapterSpec> list(3);
    AdapterSpec& usb = list[0];
    usb.instance = "0007";
    usb.guid = "{7C4A1D52-3E0B-4F6A-9D21-5A0B3C4D0001}";
    usb.enumKey = "USB\\VID_1D6A&PID_3071\\VN0000000001";
    usb.hardwareId = "USB\\VID_1D6A&PID_3071&REV_0101";
    usb.friendlyName = "Vandek VNK31 Wireless LAN USB Adapter";
    usb.deviceDesc = "Vandek Wireless LAN USB Adapter";
    usb.mfg = "Vandek";
    usb.location = "Port_#0001.Hub_#0004";
    usb.service = "netvk30u";
    usb.imagePath = "\\SystemRoot\\system32\\DRIVERS\\netvk30u.sys";
    // The only adapter here that names a driver file, so SeedAdapter creates no file for the other
    // two.
    usb.driverFile = "netvk30u.sys";
    usb.firmwareVersion = 0x00010203;
    const unsigned char usbMac[6] = {0x00, 0x1D, 0x6A, 0x00, 0x00, 0x01};
    memcpy(usb.mac, usbMac, 6);

    AdapterSpec& pci = list[1];
    pci.instance = "0008";
    pci.guid = "{7C4A1D52-3E0B-4F6A-9D21-5A0B3C4D0002}";
    pci.enumKey = "PCI\\VEN_1D6A&DEV_0781&SUBSYS_07811D6A&REV_00\\4&1F2E3D4C&0&00E0";
    pci.hardwareId = "PCI\\VEN_1D6A&DEV_0781&SUBSYS_07811D6A&REV_00";
    // With friendlyName left empty, SeedAdapter takes the branch that deletes the value, and this
    // text is the only name the adapter shows.
    pci.deviceDesc = "Vandek VNK40 Wireless LAN PCI Adapter";
    pci.mfg = "Vandek";
    pci.location = "PCI bus 3, device 0, function 0";
    pci.service = "netvk30";
    pci.imagePath = "system32\\DRIVERS\\netvk30.sys";
    pci.firmwareVersion = 0x00040001;
    const unsigned char pciMac[6] = {0x00, 0x1D, 0x6A, 0x00, 0x00, 0x02};
    memcpy(pci.mac, pciMac, 6);

    AdapterSpec& other = list[2];
    other.instance = "0009";
    other.guid = "{7C4A1D52-3E0B-4F6A-9D21-5A0B3C4D0003}";
    other.enumKey = "PCI\\VEN_1A2B&DEV_0042&SUBSYS_00421A2B&REV_01\\4&2A3B4C5D&0&00E1";
    other.hardwareId = "PCI\\VEN_1A2B&DEV_0042&SUBSYS_00421A2B&REV_01";
    other.friendlyName = "Other Wireless Network Adapter";
    other.deviceDesc = "Other Wireless Network Adapter";
    other.mfg = "Other";
    other.location = "PCI bus 4, device 0, function 0";
    other.service = "othwlan";
    other.imagePath = "system32\\DRIVERS\\othwlan.sys";
    other.vendor = false;
    const unsigned char otherMac[6] = {0x00, 0x1A, 0x2B, 0x00, 0x00, 0x03};
    memcpy(other.mac, otherMac, 6);
    return list;
}

std::string StandardHwidIni()
{
    // The identifiers leave out the subsystem and revision parts of the adapters' hardwareId, and
    // the foreign adapter is not listed.
    return "[VNK31]\r\nDeviceID_1=USB\\VID_1D6A&PID_3071\r\n"
           "[VNK40]\r\nDeviceID_1=PCI\\VEN_1D6A&DEV_0781\r\n";
}

bool WriteHwidIni(const std::string& folder, const std::string& text)
{
    std::string path = folder;
    // Adds a separator only when one is missing: "C:\sim" and "C:\sim\" both lead to
    // "C:\sim\HWID.ini". An empty folder gives a relative path, hence the current directory.
    if (!path.empty() && path.back() != '\\' && path.back() != '/')
        path += '\\';
    path += "HWID.ini";
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    // A write that ends short counts as a failure too.
    return ok && written == text.size();
}

bool LoadIntoDriver(SimControl& control, const std::vector<AdapterSpec>& adapters, std::vector<int>* indices)
{
    bool ok = true;
    indices->clear();
    for (const AdapterSpec& a : adapters) {
        int index = -1;
        if (a.device) {
            index = control.AddAdapter(a.guid, a.vendor, a.firmwareVersion, a.mac);
            ok &= index >= 0;
        }
        // Pushed for adapters without a device as well, so that (*indices)[i] belongs to
        // adapters[i]. A failed AddAdapter leaves its negative index here and the loop goes on.
        indices->push_back(index);
    }
    return ok;
}

bool RestartDriver(SimControl& control)
{
    SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT);
    if (!manager)
        return false;
    SC_HANDLE service = OpenServiceA(manager, NIVEXSIM_SERVICE_NAME, SERVICE_START | SERVICE_STOP);
    if (service) {
        SERVICE_STATUS status;
        // The result is ignored: when the service is not running the stop simply fails, and the
        // start below is what matters.
        ControlService(service, SERVICE_CONTROL_STOP, &status);
        StartServiceA(service, 0, nullptr);
        CloseServiceHandle(service);
    }
    CloseServiceHandle(manager);
    // Tries up to 50 times with 100 ms between, so about five seconds of waiting, and leaves as
    // soon as the device opens.
    for (int i = 0; i < 50 && !control.Reopen(); ++i)
        Sleep(100);
    return control.Open();
}

bool BringUpStandardWorld(SimControl& control, std::string* error)
{
    // The restart is tried only when the first Open fails; a running driver is left running.
    if (!control.Open() && !RestartDriver(control)) {
        *error = "the simulated miniport is not running";
        return false;
    }
    if (!SeedNetClass()) {
        *error = "cannot write the network class key";
        return false;
    }
    const std::vector<AdapterSpec> adapters = StandardAdapters();
    for (const AdapterSpec& a : adapters)
        if (!SeedAdapter(a)) {
            *error = "cannot seed adapter " + a.instance;
            return false;
        }
    std::vector<int> indices;
    // The reset comes first so that the adapters are added to a driver already reset, and a failed
    // reset skips the loading. The indices are not used further.
    if (!control.Reset() || !LoadIntoDriver(control, adapters, &indices)) {
        *error = "cannot load the adapters into the simulated miniport";
        return false;
    }
    return true;
}

}  // namespace nivexsim
