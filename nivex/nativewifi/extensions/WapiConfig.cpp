/*
 * Stores the outcome of a WAPI installation as registry values for the extension. SavePsk and
 * SaveCert describe their values in tables of Value entries and pass them to Write, which opens or
 * creates the key and sets the entries one by one through the registry proxy. A certificate takes
 * two keys, a pre-shared key only one.
 */
#include "WapiConfig.h"

#include <string.h>

#include "RegAccess.h"
#include "RegProxy.h"

const char CWapiConfig::kCertKey[] = "CLSID\\{73407EDC-77F8-4183-9F20-D35867E6FEF2}\\Wapi_auth\\Cert";
const char CWapiConfig::kX509Key[] = "CLSID\\{73407EDC-77F8-4183-9F20-D35867E6FEF2}\\Wapi_auth\\X509Cert0";

// One row of a table for Write. It borrows its name and data, so whatever it points to must live
// until Write returns; this is why Number takes the address of a constant and not a value.
struct CWapiConfig::Value {
    const char* name;
    DWORD type;
    const BYTE* data;
    DWORD length;

    static Value Text(const char* name, const char* text)
    {
        return {name, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(strlen(text))};
    }
    static Value Number(const char* name, const DWORD* number)
    {
        return {name, REG_DWORD, reinterpret_cast<const BYTE*>(number), sizeof *number};
    }
    static Value Binary(const char* name, const uint8_t* bytes, uint32_t length)
    {
        return {name, REG_BINARY, bytes, length};
    }
};

namespace {

const DWORD kNoCurrentCert = 0xFFFFFFFF;
const DWORD kCurrentCertType = 3;

}  // namespace

bool CWapiConfig::Write(const char* keyPath, const Value* values, size_t count)
{
    if (!m_pRegProxy)
        return false;
    const REGSAM view = NativeRegistryView();
    HKEY key = nullptr;
    // An existing key is opened with just the rights needed to set values; creation, which asks
    // for full access, is tried only when that fails.
    if (m_pRegProxy->OpenKey(HKEY_CLASSES_ROOT, keyPath, 0, KEY_QUERY_VALUE | KEY_SET_VALUE | view, &key,
                             kRegKindSetting) != ERROR_SUCCESS) {
        // A failed call gives no usable handle, so it is reset to null, the state that the closing
        // test below depends on.
        key = nullptr;
        DWORD disposition = 0;
        if (m_pRegProxy->CreateKey(HKEY_CLASSES_ROOT, keyPath, 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &key,
                                   &disposition, kRegKindSetting) != ERROR_SUCCESS)
            key = nullptr;
    }
    // Without a key each value still goes its way (to the service when it
    // applies); its own result tells whether it was written.
    bool written = true;
    // One refused value does not end the loop: the rest are still written, and the result is false
    // at the end.
    for (size_t i = 0; i < count; ++i)
        if (m_pRegProxy->SetValue(key, values[i].name, 0, values[i].type, values[i].data, values[i].length, keyPath,
                                  kRegKindSetting, HKEY_CLASSES_ROOT, 0) != ERROR_SUCCESS)
            written = false;
    if (key)
        RegCloseKey(key);
    return written;
}

bool CWapiConfig::SavePsk(const WapiKeyResult& key)
{
    // The counts of "0" mark that no certificate is installed, where SaveCert writes "1" for X509.
    // Lengths are limited again to the arrays, so a result whose length field is too large is not
    // read past its end.
    const Value values[] = {
        Value::Text("cert_already", "1"),
        Value::Text("CertGBWNum", "0"),
        Value::Text("CertX509Num", "0"),
        Value::Text("WAPI", ""),
        Value::Number("CurrentCert", &kNoCurrentCert),
        Value::Number("CurrentCertType", &kCurrentCertType),
        Value::Binary("pskvalue", key.value, key.valueLength < key.kValueSize ? key.valueLength : key.kValueSize),
        Value::Binary("pskmac", key.check, key.checkLength < key.kCheckSize ? key.checkLength : key.kCheckSize),
    };
    return Write(kCertKey, values, sizeof values / sizeof values[0]);
}

bool CWapiConfig::SaveCert(const char* userCertPath, const char* asCertPath, const WapiKeyResult& key)
{
    const Value cert[] = {
        Value::Text("cert_already", "1"),
        Value::Text("CertGBWNum", "0"),
        Value::Text("CertX509Num", "1"),
        Value::Text("WAPI", ""),
        Value::Number("CurrentCert", &kNoCurrentCert),
        Value::Number("CurrentCertType", &kCurrentCertType),
        Value::Text("UserCertPath", userCertPath ? userCertPath : ""),
        Value::Text("ASCertPath", asCertPath ? asCertPath : ""),
    };
    // Both writes finish before their results are combined. Joining the calls directly with &&
    // would skip the second key whenever the first had a refused value.
    const bool certWritten = Write(kCertKey, cert, sizeof cert / sizeof cert[0]);
    const Value x509[] = {
        Value::Text("CertState", "20"),
        Value::Text("SetPwd", "0"),
        Value::Binary("value", key.value, key.valueLength < key.kValueSize ? key.valueLength : key.kValueSize),
        Value::Binary("mac", key.check, key.checkLength < key.kCheckSize ? key.checkLength : key.kCheckSize),
    };
    const bool x509Written = Write(kX509Key, x509, sizeof x509 / sizeof x509[0]);
    return certWritten && x509Written;
}
