// AdapterFunc: the driver-access primitives of the adapter's device and the
// adapter-level look-ups (enumeration, driver file, DevCon).
#pragma once

#include <windows.h>

#include "NivexTypes.h"
#include "Oids.h"

// The identifier of the pair for the running Windows (g_nOsCode).
ULONG OidForOs(OidPair pair);

namespace AdapterFunc {

// 1 when the device file of the path opens (the handle is closed at once);
// 0 for a null or empty path or a device that does not open.
int IsDeviceExist(const char* devicePath);

// The device path "\\.\" + NetCfgInstanceId (DeviceVxDs on Windows 9x) of an
// adapter subkey such as "0007", into a 64-character buffer. 1 or 0; a value
// that does not fit gives 0.
int GetDevicePath(const char* subkey, char* devicePath);
// The NetCfgInstanceId (64 characters) and "\Device\" + it (256 characters);
// Windows 2000 and later only. 1 or 0; outputs unchanged on 0.
int GetNetCfgInstanceId(const char* subkey, char* instanceId, char* kernelDeviceName);

// One NDIS object identifier through IOCTL_NDIS_QUERY_GLOBAL_STATS. 1 or 0;
// *bytesReturned gets the driver's count, also the size needed when the
// buffer is too small, and 0 when the device could not be reached.
int QueryOID(const char* devicePath, ULONG oid, void* buffer, ULONG length, ULONG* bytesReturned);
// The size-checked query: the buffer is zeroed first, and the query fails
// (the buffer zeroed again) unless the driver answered at least needed
// bytes and no more than length. Answers carry no stale or stack bytes.
int QueryOIDChecked(const char* devicePath, ULONG oid, void* buffer, ULONG length, ULONG needed);
// The rule itself, for a query already made: ok is its result and returned
// the driver's count. 1 when the answer is whole, else 0 with buffer zeroed.
int CheckQueryAnswer(int ok, ULONG returned, void* buffer, ULONG length, ULONG needed);
// The entries of a counted record that may be read: the announced count,
// clamped to the whole entries of entrySize after the head that the answer
// of returned bytes holds, and to capacity. 0 for an answer short of its head.
uint32_t AnsweredEntries(uint32_t announced, ULONG returned, ULONG head, ULONG entrySize, uint32_t capacity);
// Sets one identifier: the set flag for the running Windows is added here.
int SetOID(const char* devicePath, ULONG oid, const void* data, ULONG length);
// The identifier as a set reaches the driver: bit 23 before Vista (OS code
// below 10), the top byte 0xFF and bit 23 from Vista on.
ULONG WithSetFlag(ULONG oid, int osCode);

// 1 when the device answers the maker's firmware-version identifier.
int IsVendorAdapter(const char* devicePath);

// Reads HWID.ini beside the host program: per identifier HardwareId,
// ChipFamily and IsPci of one record of the list. The count read, or -10
// when more were found than fit (capacity records are filled).
int ReadHwIdList(VdAdapterList* list, int capacity);
int ReadHwIdListFrom(const char* iniPath, VdAdapterList* list, int capacity);

// The maker's adapters that Windows reports present and whose device opens.
int GetAvailableAdapters(VdAdapterList* list, int capacity);
// The Windows virtual Wi-Fi miniport: 1 present and opens, 0 present but
// does not open, 2 absent, -7 or -99.
int IsSupportAPMode(VdAdapterInfo* adapter);

// The driver file of the adapter with this hardware identifier (out: 128
// characters at least). 1, -8 file missing, -9 no service, -4/-5 registry.
int ReadDriverPath(const char* hardwareId, char* path);
// "DriverDesc" / "NetCfgInstanceId" of the adapter key (out: 256 bytes).
int ReadDriverDesc(const char* driverInstance, char* text);
int ReadNetCfgInstanceId(const char* driverInstance, char* text);

// Runs DevCon (beside the host program) to enable or disable the device.
// 1 when DevCon ran, 0 when it is missing or could not be started.
int DevConEnable(int enable, const char* hardwareId);

// 1 when the hardware identifier starts with one of the WAPI devices'
// prefixes, else -17.
int IsWapiDevice(const char* hardwareId);

}  // namespace AdapterFunc
