// The registry functions the rest of the library uses: one value of a key,
// all values of a key, the adapter's key. All of them go through the
// registry access object g_pRegProxy (service fall-back, protected values)
// and answer a VdResultCode.
#pragma once

#include <windows.h>

#include <stddef.h>

namespace AdapterFunc {

// Reads one value (protected values come back as plain text).
//   1 read; -1 no registry access object; -4 the key does not open;
//   -5 the value does not read (also: it does not fit, see CRegProxy::QueryValue).
// The key is opened for reading, in the 64-bit view for a 32-bit process
// under WOW64 from OS code 8 on.
int ReadRegValue(HKEY root, const char* keyPath, const char* valueName, DWORD* type, void* data, DWORD* length);

// Creates or opens the key and writes one value (protected values as the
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
