// The registry functions the rest of the library uses: one value of a key,
// text values, all values of a key, a key handle that closes itself, and the
// values of an adapter's key by its subkey. All of them go through the
// registry access object g_pRegProxy (service fall-back, protected values).
#pragma once

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include <string>

// The one registry view of the library's keys. The adapter keys, the
// Winlogon key with its single sign-on settings, the TCP/IP and Zero
// Configuration keys are read by the driver, Windows' logon process and
// Windows' services, all native programs: on 64-bit Windows they are in the
// 64-bit view. So a 32-bit Nivex under WOW64 (OS code 8 and above) opens,
// creates, reads and deletes in the 64-bit view alike, and a value it writes
// is found by the same code that reads it. The one key in the other view is
// the installer's (see InstallChoices.cpp): the installer of a 32-bit
// product writes to the 32-bit view (Wow6432Node on 64-bit Windows).
REGSAM RegistryViewFor(int osCode, int wow64);
// RegistryViewFor this process: KEY_WOW64_64KEY or 0.
REGSAM NativeRegistryView();

namespace AdapterFunc {

// Reads one value (protected values come back as plain text).
//   1 read; -1 no registry access object; -4 the key does not open;
//   -5 the value does not read (also: it does not fit, see CRegProxy::QueryValue).
// The key is opened for reading in NativeRegistryView, or in view.
int ReadRegValue(HKEY root, const char* keyPath, const char* valueName, DWORD* type, void* data, DWORD* length);
int ReadRegValueInView(HKEY root, const char* keyPath, const char* valueName, DWORD* type, void* data,
                       DWORD* length, REGSAM view);

// Creates or opens the key (in NativeRegistryView, as every operation here)
// and writes one value (protected values as the
// setting EncryptedPassword says).
//   1 written; -1 no registry access object; -4 the key neither opens nor
//   goes to the service; -6 the value is not written.
// Logs "[VQ][Nivex] Write Registry name=value" for text and 32-bit values;
// the value of a protected name is masked.
int WriteRegValue(HKEY root, const char* keyPath, const char* valueName, const void* data, DWORD type,
                  DWORD length);

// Deletes one value: 1; -1 no access object; -4 the key does not open; -5 not deleted.
int DeleteRegValue(HKEY root, const char* keyPath, const char* valueName);

// Whether the key opens with the access asked (the handle is closed again):
// the Windows error, 0 also when the service would take a write to it;
// ERROR_INVALID_HANDLE without access object.
LONG OpenRegKey(HKEY root, const char* keyPath, REGSAM access);

// Writes one value into the key of the adapter subkey (such as "0007") under
// HKEY_LOCAL_MACHINE: 1 when written, else 0 (also for an empty subkey).
int WriteAdapterRegValue(const char* valueName, DWORD type, const void* data, DWORD length,
                         const char* adapterSubkey);

}  // namespace AdapterFunc

// Copies every value of source onto destination as stored (protected
// values keep their stored form); the writes go through the service
// fall-back with destinationPath under HKEY_LOCAL_MACHINE. 1 when every value
// was written, 0 at the first that was not.
int VdCopyRegValues(HKEY source, HKEY destination, const char* destinationPath);

// A string value of at most 255 characters (protected values unscrambled);
// false when absent, too long or not a string.
bool ReadRegText(const std::string& keyPath, const char* valueName, std::string* text);
// Writes a string value without its terminating NUL, creating the key; true
// when written.
bool WriteRegText(const std::string& keyPath, const char* valueName, const char* text);

// A key of HKEY_LOCAL_MACHINE opened through the registry access object.
// After an open that was handed to the registry service the handle is null
// and the operations go to the service with the key's path.
class ScopedRegKey {
public:
    ScopedRegKey() = default;
    ~ScopedRegKey() { Close(); }
    ScopedRegKey(const ScopedRegKey&) = delete;
    ScopedRegKey& operator=(const ScopedRegKey&) = delete;

    bool Open(const std::string& keyPath, REGSAM access, int kind);
    bool Create(const std::string& keyPath);
    // Deletes a subkey with everything beneath it.
    LONG DeleteTree(const char* subkeyName, const std::string& keyPath, int kind);
    HKEY Handle() const { return m_key; }
    void Close();

private:
    HKEY m_key = nullptr;
};

// The values of an adapter key by its subkey ("0007", or a key below it
// such as "0007\\WscProfile"); see AdapterKey::FromSubkey.
//
// Reads one value into a 256-byte buffer that is cleared first: the result of
// AdapterFunc::ReadRegValue (1 read, -4 the key does not open, ...).
constexpr DWORD kSettingBufferSize = 256;
int ReadAdapterSetting(const char* subkey, const char* valueName, char (&buffer)[kSettingBufferSize]);
// A text value as a number (a missing value gives 0); 1 when read.
int ReadAdapterNumber(const char* subkey, const char* valueName, int* out);
// The first four bytes of a value; 1 when read (out untouched otherwise).
int ReadAdapterWord(const char* subkey, const char* valueName, uint32_t* out);
// A text value, written without its NUL; 1 when written.
int WriteAdapterText(const char* subkey, const char* valueName, const char* text);
// "%d" (or "%2d") of a number as a text value; 1 when written.
int WriteAdapterNumber(const char* subkey, const char* valueName, int value, const char* format = "%d");
// A 32-bit value; 1 when written.
int WriteAdapterWord(const char* subkey, const char* valueName, uint32_t value);
