// Adapter enumeration (HWID.ini matched against the present network devices),
// the virtual Wi-Fi miniport test, the driver file, the adapter key's texts
// and DevCon.
#include "AdapterEnum.h"

#include <windows.h>
#include <setupapi.h>
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "AdapterFunc.h"
#include "AdapterRegKey.h"
#include "DebugLog.h"
#include "SysInfo.h"

namespace AdapterEnum {

namespace {

// Matches the identifiers of HWID.ini, a section per chip family, against the present devices of
// the Windows network class and fills one record for each match. The family index ties the tables
// together: the section in which an identifier is found gives the family, and the family selects
// the row of driver files. Text helpers in the first namespace do the copying, path and quoting
// work, while the later functions add the registry, SetupAPI and process calls. Device set handles
// are opened and destroyed within a single call, so the one state shared between calls is the OS
// code g_nOsCode.
const char* const kSections[kChipFamilies] = {"VNK10", "VNK10USB", "VNK20", "VNK21", "VNK30",
                                              "VNK31", "VNK32", "VNK33", "VNK40"};

// Driver files per family: Windows 9x/NT 4, 2000, XP/2003, Vista 32-bit, Vista 64-bit.
const char* const kDriverFiles[kChipFamilies][5] = {
    {"vnk109x.sys", "vnk10.sys", "vnk10.sys", "vnk10.sys", "vnk10.sys"},
    {"vnk10u98.sys", "vnk10usb.sys", "vnk10usb.sys", "netvk10u.sys", "netvk10u64.sys"},
    {"vnk209x.sys", "vnk20.sys", "vnk20.sys", "netvk20.sys", "netvk2064.sys"},
    {"vnk21u98.sys", "vnk21.sys", "vnk21.sys", "netvk21.sys", "netvk2164.sys"},
    {"vnk309x.sys", "vnk30.sys", "vnk30.sys", "netvk30.sys", "netvk30x.sys"},
    {"", "vnk31.sys", "vnk31.sys", "netvk30u.sys", "netvk30ux.sys"},
    {"", "vnk31.sys", "vnk31.sys", "netvk30u.sys", "netvk30ux.sys"},
    {"", "vnk31.sys", "vnk31.sys", "netvk30u.sys", "netvk30ux.sys"},
    {"vnk309x.sys", "vnk30.sys", "vnk30.sys", "netvk30.sys", "netvk30x.sys"},
};

// The length test comes first, so a text shorter than the prefix is rejected without a comparison.
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    const size_t n = strlen(prefix);
    return text.size() >= n && _strnicmp(text.c_str(), prefix, n) == 0;
}

}  // namespace

const char* SectionName(int family)
{
    // Both bounds are tested because the family indexes the table directly; callers get null for a
    // bad index and must check for it.
    return family >= 0 && family < kChipFamilies ? kSections[family] : nullptr;
}

int IsPciFamily(int family)
{
    return family == 0 || family == 2 || family == 4 || family == 8 ? 1 : 0;
}

int ReadHklmText(const char* path, const char* name, char* out, size_t size, size_t maxBytes)
{
    // A missing or zero-sized buffer gets the same code as an unusable value, and nothing is
    // written. Past this point out holds an empty string on every failure.
    if (!out || size == 0)
        return NIVR_ERROR_REG_DELETE;
    out[0] = '\0';
    REGSAM access = KEY_READ;
    // A 32-bit process on 64-bit Windows is redirected to a separate view of parts of the
    // registry. The flag asks for the 64-bit view; it is left off on older systems.
    if (g_nOsCode >= VD_OS_NT52_X64 && IsWow64() == 1)
        access |= KEY_WOW64_64KEY;
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, access, &key) != ERROR_SUCCESS)
        return NIVR_ERROR_REG_OPEN;
    // Registry strings may be stored without a terminator. The extra byte, which the query is not
    // told about, leaves room to add one even when the value fills all maxBytes.
    std::vector<char> data(maxBytes + 1, '\0');
    DWORD type = 0;
    DWORD length = static_cast<DWORD>(maxBytes);
    LONG rc = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &length);
    RegCloseKey(key);
    // A value larger than maxBytes also ends here, since the query then fails rather than cutting
    // the text. Numeric and binary types are refused because the data is used as a C string.
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ))
        return NIVR_ERROR_REG_DELETE;
    data[length < maxBytes ? length : maxBytes] = '\0';
    // Measuring up to the first NUL means that a REG_MULTI_SZ value yields just its first string.
    const size_t textLength = strlen(data.data());
    // An exact fit without room for the NUL is refused: with size 65, 64 characters pass and 65 do
    // not.
    if (textLength >= size)
        return NIVR_ERROR_REG_DELETE;
    memcpy(out, data.data(), textLength + 1);
    return NIVR_ERROR_SUCCESS;
}

bool CopyBounded(char* field, size_t size, const char* text)
{
    // Null text counts as empty and succeeds. Text is never cut here, because a shortened path or
    // identifier would name something else; CopyCut is the variant for display text.
    const size_t n = text ? strlen(text) : 0;
    if (n >= size) {
        field[0] = '\0';
        return false;
    }
    memcpy(field, text ? text : "", n + 1);
    return true;
}

void CopyCut(char* field, size_t size, const char* text)
{
    if (size == 0)
        return;
    size_t n = text ? strlen(text) : 0;
    // One byte is kept for the terminator: a 10-byte field takes at most 9 characters of the text.
    if (n >= size)
        n = size - 1;
    if (n)
        memcpy(field, text, n);
    field[n] = '\0';
}

bool DriverInstanceOf(const char* driverKey, char* out, size_t size)
{
    const size_t n = driverKey ? strlen(driverKey) : 0;
    // A key name under four characters has no instance number to take, and the buffer needs four
    // characters plus the NUL. On failure out is left untouched, so the caller must clear it
    // itself.
    if (n < 4 || size < 5)
        return false;
    // Five bytes from the fourth-last character include the source's own terminator.
    memcpy(out, driverKey + n - 4, 5);
    return true;
}

std::string DriverFileName(int family, int osCode, bool wow64)
{
    if (family < 0 || family >= kChipFamilies || osCode <= VD_OS_WIN95)
        return "";
    const char* const* row = kDriverFiles[family];
    // The newest systems are tested first, and this is the one branch where wow64 matters. Family
    // 5 on Vista gives \drivers\netvk30u.sys, or \drivers\netvk30ux.sys with wow64 set.
    if (osCode >= VD_OS_VISTA)
        return std::string("\\drivers\\") + row[wow64 ? 4 : 3];
    if (osCode == VD_OS_WINXP || osCode == VD_OS_NT52_X64)
        return std::string("\\drivers\\") + row[2];
    if (osCode == VD_OS_WIN2000)
        return std::string("\\drivers\\") + row[1];
    // The codes left over use the first column, whose files are named without the drivers folder.
    return std::string("\\") + row[0];
}

std::string ResolveImagePath(const std::string& imagePath, const std::string& windowsFolder)
{
    std::string path = imagePath;
    if (StartsWithNoCase(path, "\\??\\"))
        return path.substr(4);
    // The cut is one short of the prefix length, so the backslash stays as separator:
    // \SystemRoot\system32\a.sys with C:\Windows gives C:\Windows\system32\a.sys. The two percent
    // forms below are cut the same way.
    if (StartsWithNoCase(path, "\\SystemRoot\\"))
        return windowsFolder + path.substr(11);
    if (StartsWithNoCase(path, "%SystemRoot%\\"))
        return windowsFolder + path.substr(12);
    if (StartsWithNoCase(path, "%windir%\\"))
        return windowsFolder + path.substr(8);
    // The cast keeps isalpha defined for characters above 127, which are negative where char is
    // signed.
    if (path.size() >= 3 && isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && path[2] == '\\')
        return path;
    if (!path.empty() && path[0] == '\\')
        return windowsFolder + path;
    return windowsFolder + "\\" + path;
}

std::string DevConCommandLine(const std::string& program, int enable, const std::string& hardwareId)
{
    std::string line = "\"" + program + "\" " + (enable ? "enable" : "disable") + " \"";
    // Counts the run of backslashes directly before the current character. Such a run matters to
    // the usual Windows argument parsing only when a quote follows, so the backslash in PCI\VEN_1
    // passes through unchanged.
    size_t backslashes = 0;
    for (char c : hardwareId) {
        if (c == '\\') {
            ++backslashes;
            line += c;
            continue;
        }
        if (c == '"') {
            // The run is already in the line once, so n backslashes before a quote become 2n+1:
            // two become five, which parse back as two backslashes and a literal quote.
            line.append(backslashes + 1, '\\');  // the backslashes before it, then the quote, escaped
        }
        backslashes = 0;
        line += c;
    }
    line.append(backslashes, '\\');  // a trailing backslash must not escape the closing quote
    return line + "\"";
}

}  // namespace AdapterEnum

using namespace AdapterEnum;

namespace {

// Folder of the process's main executable, with its trailing backslash.
bool HostFolder(char* folder, size_t size)
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A return value equal to the buffer size means that the path was cut, and a cut path would
    // give a wrong folder.
    if (n == 0 || n >= MAX_PATH)
        return false;
    char* slash = strrchr(path, '\\');
    if (!slash)
        return false;
    // Ending the string after the last backslash removes the file name and keeps the separator, so
    // callers can append a name directly.
    slash[1] = '\0';
    return CopyBounded(folder, size, path);
}

void Upper(char* text)
{
    for (; *text; ++text)
        *text = static_cast<char>(toupper(static_cast<unsigned char>(*text)));
}

// A text property of the device, bounded by the buffer; empty when absent.
void DeviceText(HDEVINFO set, SP_DEVINFO_DATA* device, DWORD property, char* out, DWORD size)
{
    DWORD type = 0;
    out[0] = '\0';
    // One byte is withheld from the call so that the last byte can be set to NUL whatever the
    // property contains. Text that does not fit makes the call fail and is reported as empty. For
    // a multi-string property such as the hardware identifiers, callers see the first string only.
    if (!SetupDiGetDeviceRegistryPropertyA(set, device, property, &type, reinterpret_cast<BYTE*>(out), size - 1,
                                           nullptr))
        out[0] = '\0';
    out[size - 1] = '\0';
}

// The network class's device set (present devices only): -99 no class GUID,
// -7 no set.
int OpenNetDevices(HDEVINFO* set)
{
    GUID guids[3];
    memset(guids, 0, sizeof guids);
    DWORD count = 0;
    if (!SetupDiClassGuidsFromNameA("Net", guids, 3, &count) || count == 0)
        return NIVR_ERROR_OTHER;
    *set = SetupDiGetClassDevsA(&guids[0], nullptr, nullptr, DIGCF_PRESENT);
    // On success the caller owns the set and must release it with SetupDiDestroyDeviceInfoList.
    if (*set == INVALID_HANDLE_VALUE)
        return NIVR_ERROR_DEVICE_LIST;
    return NIVR_ERROR_SUCCESS;
}

// Fills the name, location and path fields of a record from the device and
// the adapter key. False when a path or identifier does not fit.
bool FillFromDevice(HDEVINFO set, SP_DEVINFO_DATA* device, VdAdapterInfo* record)
{
    char text[256];
    char description[256];
    DeviceText(set, device, SPDRP_FRIENDLYNAME, text, sizeof text);
    CopyCut(record->FriendlyName, sizeof record->FriendlyName, text);
    // The description is read only when there is no friendly name, and the Name field below uses
    // it only in that same case. FriendlyName itself stays empty then.
    if (!text[0])
        DeviceText(set, device, SPDRP_DEVICEDESC, description, sizeof description);
    CopyCut(record->Name, sizeof record->Name, text[0] ? text : description);

    DeviceText(set, device, SPDRP_DRIVER, text, sizeof text);
    // DriverInstanceOf writes nothing on failure, so the field is cleared here; the record may
    // carry an instance copied from the caller.
    if (!DriverInstanceOf(text, record->DriverInstance, sizeof record->DriverInstance))
        record->DriverInstance[0] = '\0';
    DeviceText(set, device, SPDRP_LOCATION_INFORMATION, text, sizeof text);
    CopyCut(record->Location, sizeof record->Location, text);
    DeviceText(set, device, SPDRP_MFG, text, sizeof text);
    CopyCut(record->Manufacturer, sizeof record->Manufacturer, text);

    // The instance is the key to both look-ups that follow, so without it neither is tried. The
    // display texts are already filled in by then and remain valid when false is returned.
    if (!record->DriverInstance[0] || !AdapterFunc::GetDevicePath(record->DriverInstance, record->DevicePath))
        return false;
    return AdapterFunc::GetNetCfgInstanceId(record->DriverInstance, record->NetCfgInstanceId,
                                            record->KernelDeviceName) == 1;
}

}  // namespace

namespace {

// Reads the identifiers into the list as far as it holds them; the count
// found is returned in every case.
int ReadIds(const char* iniPath, VdAdapterList* list, int capacity)
{
    int count = 0;
    for (int family = 0; family < kChipFamilies; ++family) {
        // Keys are numbered from 1 and reading stops at the first one missing or empty. With
        // DeviceID_1, DeviceID_2 and DeviceID_4 present, the section gives two identifiers.
        for (int n = 1;; ++n) {
            char key[32];
            char id[64];
            snprintf(key, sizeof key, "DeviceID_%d", n);
            GetPrivateProfileStringA(SectionName(family), key, "", id, sizeof id, iniPath);
            if (!id[0])
                break;
            // Counting goes on after the list is full, so a first pass with a small capacity tells
            // the caller how much room a second pass needs.
            if (count < capacity) {
                // Stored in upper case because the device's identifier is converted too and the
                // two are compared with the case-sensitive strstr.
                Upper(id);
                VdAdapterInfo& record = list->Adapters[count];
                CopyCut(record.HardwareId, sizeof record.HardwareId, id);
                record.ChipFamily = family;
                record.IsPci = IsPciFamily(family);
            }
            ++count;
        }
    }
    return count;
}

bool HwIdIniPath(char* path, size_t size)
{
    // The eight bytes held back are the length of HWID.ini. The folder and its NUL fit in the
    // rest, so the append below cannot overrun.
    if (!HostFolder(path, size - 8))
        return false;
    strcat(path, "HWID.ini");
    return true;
}

// Room for a list of n records.
std::vector<unsigned char> ListBuffer(int n)
{
    // The records follow the list header in one block, hence the offset plus n records. At least
    // one record is allocated, and the zero fill leaves unused records empty.
    return std::vector<unsigned char>(offsetof(VdAdapterList, Adapters) + sizeof(VdAdapterInfo) * (n > 0 ? n : 1), 0);
}

}  // namespace

int AdapterFunc::ReadHwIdListFrom(const char* iniPath, VdAdapterList* list, int capacity)
{
    // When the list is too small, the records that fit have still been written. The count is given
    // only through the return value; list->Count is not set here.
    const int count = ReadIds(iniPath, list, capacity);
    return count > capacity ? NIVR_ERROR_BUFFER_TOO_SMALL : count;
}

int AdapterFunc::ReadHwIdList(VdAdapterList* list, int capacity)
{
    char path[MAX_PATH + 16];
    if (!HwIdIniPath(path, sizeof path))
        return 0;
    return ReadHwIdListFrom(path, list, capacity);
}

int AdapterFunc::GetAvailableAdapters(VdAdapterList* out, int capacity)
{
    if (!out)
        return NIVR_ERROR_OTHER;
    // The capacity is later compared as an unsigned number, where a negative value would turn into
    // a huge one and let records be written past the buffer.
    if (capacity < 0)
        capacity = 0;
    char iniPath[MAX_PATH + 16];
    std::vector<unsigned char> idBuffer = ListBuffer(1);
    // Stays 0 when the path of the file cannot be built; the scan then matches nothing.
    int ids = 0;
    if (HwIdIniPath(iniPath, sizeof iniPath)) {
        ids = ReadIds(iniPath, reinterpret_cast<VdAdapterList*>(idBuffer.data()), 1);
        if (ids > 1) {
            // Read again with room for every identifier found.
            const int room = ids;
            idBuffer = ListBuffer(room);
            ids = ReadIds(iniPath, reinterpret_cast<VdAdapterList*>(idBuffer.data()), room);
            // Only room records were stored, so a larger count would send the matching loop past
            // the end of the buffer.
            if (ids > room)
                ids = room;  // the file grew in between
        }
    }
    // Taken only now, because the second pass replaces the buffer and an earlier pointer would be
    // left dangling.
    const VdAdapterList* idList = reinterpret_cast<const VdAdapterList*>(idBuffer.data());

    // Set before the first early return, so the caller finds a count of 0 when the device set
    // cannot be opened.
    out->Count = 0;
    HDEVINFO set;
    int rc = OpenNetDevices(&set);
    if (rc != NIVR_ERROR_SUCCESS)
        return rc;

    SP_DEVINFO_DATA device;
    // SetupAPI checks this size to recognise the structure, so it must be set before the first
    // enumeration call.
    device.cbSize = sizeof device;
    for (DWORD index = 0; SetupDiEnumDeviceInfo(set, index, &device); ++index) {
        char hardwareId[257];
        DeviceText(set, &device, SPDRP_HARDWAREID, hardwareId, sizeof hardwareId);
        Upper(hardwareId);
        for (int i = 0; i < ids; ++i) {
            const VdAdapterInfo& id = idList->Adapters[i];
            // The identifier may stand anywhere in the device's string, so a listed one can leave
            // out trailing parts such as a revision. An empty identifier is skipped because strstr
            // would find it in every device.
            if (!id.HardwareId[0] || !strstr(hardwareId, id.HardwareId))
                continue;
            // Built apart from the output, so a device that is rejected below leaves no
            // half-filled record there.
            VdAdapterInfo record;
            memset(&record, 0, sizeof record);
            memcpy(record.HardwareId, id.HardwareId, sizeof record.HardwareId);
            record.ChipFamily = id.ChipFamily;
            record.IsPci = id.IsPci;
            if (!FillFromDevice(set, &device, &record) || IsDeviceExist(record.DevicePath) != 1)
                continue;
            if (out->Count < static_cast<uint32_t>(capacity))
                memcpy(&out->Adapters[out->Count], &record, sizeof record);
            // Counts matches beyond the capacity as well. With room for 2 and 3 matches, two
            // records are written, Count becomes 3 and the call returns the buffer error, so the
            // caller can retry with enough room.
            ++out->Count;
        }
    }
    SetupDiDestroyDeviceInfoList(set);

    if (out->Count == 0) {
        DebugLog("[VQ][Nivex] No Available Adapter");
        return 0;
    }
    if (out->Count > static_cast<uint32_t>(capacity))
        return NIVR_ERROR_BUFFER_TOO_SMALL;
    return static_cast<int>(out->Count);
}

int AdapterFunc::IsSupportAPMode(VdAdapterInfo* adapter)
{
    HDEVINFO set;
    int rc = OpenNetDevices(&set);
    if (rc != NIVR_ERROR_SUCCESS)
        return rc;
    // The result when no present device is the miniport. Once it is found, 1 means that its device
    // path exists and 0 that it does not.
    int result = 2;
    SP_DEVINFO_DATA device;
    device.cbSize = sizeof device;
    for (DWORD index = 0; SetupDiEnumDeviceInfo(set, index, &device); ++index) {
        char hardwareId[257];
        DeviceText(set, &device, SPDRP_HARDWAREID, hardwareId, sizeof hardwareId);
        Upper(hardwareId);
        // Unlike the adapter scan, this needs the whole identifier to match; the constant is
        // already in upper case.
        if (strcmp(hardwareId, kVirtualMiniportId) != 0)
            continue;
        VdAdapterInfo record;
        if (adapter)
            memcpy(&record, adapter, sizeof record);
        else
            memset(&record, 0, sizeof record);
        // The record starts as a copy of the caller's adapter. Clearing the path keeps that
        // adapter's own path from being tested in place of the miniport's when the fill fails
        // early.
        record.DevicePath[0] = '\0';
        FillFromDevice(set, &device, &record);
        if (adapter) {
            // The caller's record takes over the miniport's texts and paths, while HardwareId,
            // ChipFamily and IsPci keep describing the real adapter.
            memcpy(adapter->Name, record.Name, sizeof adapter->Name);
            memcpy(adapter->FriendlyName, record.FriendlyName, sizeof adapter->FriendlyName);
            memcpy(adapter->DriverInstance, record.DriverInstance, sizeof adapter->DriverInstance);
            memcpy(adapter->Location, record.Location, sizeof adapter->Location);
            memcpy(adapter->Manufacturer, record.Manufacturer, sizeof adapter->Manufacturer);
            memcpy(adapter->DevicePath, record.DevicePath, sizeof adapter->DevicePath);
            memcpy(adapter->NetCfgInstanceId, record.NetCfgInstanceId, sizeof adapter->NetCfgInstanceId);
        }
        result = IsDeviceExist(record.DevicePath) == 1 ? 1 : 0;
        break;
    }
    SetupDiDestroyDeviceInfoList(set);
    return result;
}

// Goes from the hardware identifier to a device instance under the Enum key, from there to its
// service or class key, and from that to the file. The caller's buffer must hold 128 bytes, and it
// is written only on success.
int AdapterFunc::ReadDriverPath(const char* hardwareId, char* path)
{
    if (!hardwareId || !*hardwareId || !path)
        return NIVR_ERROR_OTHER;
    const bool win9x = g_nOsCode < VD_OS_WIN2000;
    const std::string id = hardwareId;
    // The first three characters, such as PCI or USB, name the bus key; the part after the
    // backslash is searched for among its subkeys.
    const std::string bus = id.substr(0, 3);
    const size_t slash = id.find('\\');
    std::string devicePart = slash == std::string::npos ? std::string() : id.substr(slash + 1);
    for (char& c : devicePart)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));

    const std::string busKey = (win9x ? "Enum\\" : "SYSTEM\\CurrentControlSet\\Enum\\") + bus;
    char service[65] = "";
    HKEY busHandle;
    // An identifier without a device part is not searched for, since an empty string would match
    // the first subkey.
    if (!devicePart.empty() && RegOpenKeyExA(HKEY_LOCAL_MACHINE, busKey.c_str(), 0, KEY_READ, &busHandle) ==
                                   ERROR_SUCCESS) {
        char name[256];
        // Both loops end as soon as a service name is read, so the first matching instance that
        // has one decides. Subkeys that do not match or cannot be opened are passed over.
        for (DWORD i = 0; !service[0]; ++i) {
            DWORD nameLength = sizeof name;
            if (RegEnumKeyExA(busHandle, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
                break;
            // Changing the case does no harm to the open below, because registry key names are not
            // case-sensitive.
            Upper(name);
            if (!strstr(name, devicePart.c_str()))
                continue;
            const std::string deviceKey = busKey + "\\" + name;
            HKEY deviceHandle;
            if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, deviceKey.c_str(), 0, KEY_READ, &deviceHandle) != ERROR_SUCCESS)
                continue;
            char instance[256];
            for (DWORD j = 0; !service[0]; ++j) {
                DWORD instanceLength = sizeof instance;
                if (RegEnumKeyExA(deviceHandle, j, instance, &instanceLength, nullptr, nullptr, nullptr, nullptr) !=
                    ERROR_SUCCESS)
                    break;
                if (ReadHklmText((deviceKey + "\\" + instance).c_str(), win9x ? "Driver" : "Service", service,
                                 sizeof service, 64) != 1)
                    service[0] = '\0';
            }
            RegCloseKey(deviceHandle);
        }
        RegCloseKey(busHandle);
    }
    if (!service[0]) {
        DebugLog("[VQ][Nivex] Get Driver Path Failed!");
        return NIVR_ERROR_NO_DEVICE;
    }

    char image[129];
    const std::string serviceKey =
        std::string(win9x ? "SYSTEM\\CurrentControlSet\\Services\\Class\\" : "SYSTEM\\CurrentControlSet\\Services\\") +
        service;
    // Windows 9x keeps the driver entry in a class key and names the file in DeviceVxDs, whereas
    // NT systems keep it in the service's ImagePath.
    int rc = ReadHklmText(serviceKey.c_str(), win9x ? "DeviceVxDs" : "ImagePath", image, sizeof image, 128);
    if (rc != NIVR_ERROR_SUCCESS) {
        DebugLog("[VQ][Nivex] Get Driver Path Failed!");
        return rc;
    }
    char windows[MAX_PATH];
    UINT n = GetWindowsDirectoryA(windows, MAX_PATH);
    // A result of MAX_PATH or more is the size needed, not a length, and the buffer then holds no
    // usable path.
    if (n == 0 || n >= MAX_PATH)
        return NIVR_ERROR_OTHER;
    std::string file = win9x ? std::string(windows) + "\\System\\" + image : ResolveImagePath(image, windows);
    // The limit leaves room for the NUL in the caller's 128 bytes: 127 characters are the longest
    // path accepted.
    if (file.size() >= 128 || !NativeFileExists(file.c_str())) {
        DebugLog("[VQ][Nivex] Get Driver Path Failed!");
        return NIVR_ERROR_DRIVER_FILE;
    }
    memcpy(path, file.c_str(), file.size() + 1);
    DebugLog("[VQ][Nivex] Get Driver Path = %s", path);
    return NIVR_ERROR_SUCCESS;
}

namespace {

int ReadAdapterKeyText(const char* driverInstance, const char* name, char* out)
{
    if (!driverInstance || !out)
        return NIVR_ERROR_OTHER;
    char field[8] = {};
    // Copies at most the size of the field, since the instance may come without a terminator
    // within those bytes.
    memcpy(field, driverInstance, strnlen(driverInstance, sizeof field));
    const std::string path = AdapterKey(field).Path();
    if (path.empty())
        return NIVR_ERROR_OTHER;
    const char* key = path.c_str();
    char text[256];
    // The value is read into a local buffer first, so out is unchanged on failure. It must have
    // room for 256 bytes: up to 255 characters and the NUL.
    int rc = ReadHklmText(key, name, text, sizeof text, 255);
    if (rc == NIVR_ERROR_SUCCESS)
        memcpy(out, text, strlen(text) + 1);
    return rc;
}

}  // namespace

int AdapterFunc::ReadDriverDesc(const char* driverInstance, char* text)
{
    return ReadAdapterKeyText(driverInstance, "DriverDesc", text);
}

int AdapterFunc::ReadNetCfgInstanceId(const char* driverInstance, char* text)
{
    return ReadAdapterKeyText(driverInstance, "NetCfgInstanceId", text);
}

// Returns 1 once DevCon has been started and has ended. Its exit code is not read, so 1 does not
// tell whether the device changed state.
int AdapterFunc::DevConEnable(int enable, const char* hardwareId)
{
    char folder[MAX_PATH];
    if (!HostFolder(folder, sizeof folder))
        return 0;
    const std::string program = std::string(folder) + (IsAmd64Platform() == 1 ? "DevCon64.exe" : "DevCon.exe");
    if (GetFileAttributesA(program.c_str()) == INVALID_FILE_ATTRIBUTES)
        return 0;
    std::string line = DevConCommandLine(program, enable, hardwareId ? hardwareId : "");
    // CreateProcess takes the command line as a writable buffer, so the string is copied into a
    // vector and terminated by hand.
    std::vector<char> command(line.begin(), line.end());
    command.push_back('\0');

    STARTUPINFOA startup;
    memset(&startup, 0, sizeof startup);
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process;
    // Passing the program path separately keeps Windows from guessing where the program name ends
    // when the folder contains spaces.
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process))
        return 0;
    // Blocks the calling thread for as long as DevCon runs, without a time limit. Both handles are
    // closed afterwards, because CreateProcess hands them to the caller.
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 1;
}
