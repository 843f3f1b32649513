// Certificates of the Windows stores for the 802.1X pages, and the client
// certificate identifier a profile keeps.
#include "MS80211.h"

#include <wincrypt.h>

#include <string.h>

#include <string>
#include <vector>

#include "CertEntry.h"
#include "CertHashBlock.h"
#include "ProfileRegistry.h"
#include "ProfileStore.h"

namespace {

constexpr size_t kNameFieldSize = sizeof(VdCertEntry::Subject);

// Clearing the address makes a second release of the same entry harmless, because address 0 is
// ignored.
void ReleaseHash(VdCertEntry* entry)
{
    FreeCertHashBlock(entry->Hash);
    entry->Hash = 0;
    entry->HashLength = 0;
}

// The store of that name under the current user, read-only; null when it
// does not exist (it is not created by looking).
HCERTSTORE OpenExistingStore(const char* storeName)
{
    return CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, 0,
                         CERT_SYSTEM_STORE_CURRENT_USER | CERT_STORE_OPEN_EXISTING_FLAG | CERT_STORE_READONLY_FLAG,
                         storeName);
}

}  // namespace

// Works in two modes: with null entries it only counts, otherwise it fills up to the capacity
// passed in count. Either way count ends as the number listed, and 0 when the store cannot be
// opened. Filled entries own their hash blocks until FreeCertArray.
void MS80211::EnumCert(const char* storeName, VdCertEntry* entries, int* count)
{
    if (!count)
        return;
    // With an array, the count is its capacity; a store that grew since the
    // caller counted it fills no more than that.
    const int capacity = entries && *count > 0 ? *count : 0;
    *count = 0;
    if (!storeName || !*storeName)
        return;
    const int notMy = strcmp(storeName, "MY") != 0 ? 1 : 0;
    HCERTSTORE store = OpenExistingStore(storeName);
    if (!store)
        return;
    int listed = 0;
    PCCERT_CONTEXT certificate = nullptr;
    // Each call frees the certificate context passed in, and the last one returns null, so a loop
    // that runs to its end leaves no context behind. Leaving it early would require freeing the
    // current one.
    while ((certificate = CertEnumCertificatesInStore(store, certificate)) != nullptr) {
        VdCertEntry entry;
        GetCertExpiryDate(&entry, certificate, notMy);
        // An empty subject marks both a failed read and a certificate without a name. The entry
        // may already hold a hash block, so it is released before the skip.
        if (entry.Subject[0] == '\0') {
            ReleaseHash(&entry);
            continue;
        }
        if (!entries) {
            // A count needs no hash, yet GetCertExpiryDate allocated one for the entry.
            ReleaseHash(&entry);
            ++listed;
        } else if (listed < capacity) {
            // The structure copy passes the hash block to the caller's array, so it is not
            // released here.
            entries[listed++] = entry;
        } else {
            // The array is full: with a capacity of 3 and 5 usable certificates, the last two end
            // here and count becomes 3.
            ReleaseHash(&entry);
        }
    }
    CertCloseStore(store, 0);
    *count = listed;
}

// Fills one entry, clearing it first so that fields not reached read as zero or empty. Failures
// after the names were read empty the subject again, which is what EnumCert tests instead of the
// return value.
int MS80211::GetCertExpiryDate(VdCertEntry* out, PCCERT_CONTEXT certificate, int notMy)
{
    if (!out)
        return NIVR_ERROR_FAILURE;
    memset(out, 0, sizeof *out);
    out->NotMyStore = notMy ? 1 : 0;
    if (!certificate || !certificate->pCertInfo)
        return NIVR_ERROR_FAILURE;
    GetCertName(certificate, 0, out->Subject);
    GetCertName(certificate, 1, out->Issuer);

    DWORD size = 0;
    // The first call only asks for the size, so that the block can be allocated to fit.
    if (!CertGetCertificateContextProperty(certificate, CERT_SHA1_HASH_PROP_ID, nullptr, &size) || size == 0) {
        out->Subject[0] = '\0';
        return NIVR_ERROR_FAILURE;
    }
    const uint32_t block = AllocateCertHashBlock(size);
    DWORD fetched = size;
    if (!block || !CertGetCertificateContextProperty(certificate, CERT_SHA1_HASH_PROP_ID, CertHashBlockAt(block),
                                                     &fetched)) {
        FreeCertHashBlock(block);
        out->Subject[0] = '\0';
        return NIVR_ERROR_FAILURE;
    }
    out->Hash = block;
    out->HashLength = fetched;

    SYSTEMTIME expiry;
    // The expiry is in UTC, as no local time conversion is made; a time that cannot be converted
    // leaves the text empty without failing the entry.
    if (FileTimeToSystemTime(&certificate->pCertInfo->NotAfter, &expiry))
        FormatCertExpiryDate(expiry, out->ExpiryDate, sizeof out->ExpiryDate);

    size = 0;
    // A friendly name is optional: without one the field stays zero and the entry still succeeds.
    if (CertGetCertificateContextProperty(certificate, CERT_FRIENDLY_NAME_PROP_ID, nullptr, &size) && size > 0) {
        std::vector<BYTE> name(size);
        if (!CertGetCertificateContextProperty(certificate, CERT_FRIENDLY_NAME_PROP_ID, name.data(), &size)) {
            // The hash block is already in the entry at this point and stays there for the caller
            // to release.
            out->Subject[0] = '\0';
            return NIVR_ERROR_FAILURE;
        }
        CopyFriendlyName(name.data(), size, out->FriendlyName);
    }
    return NIVR_ERROR_SUCCESS;
}

// Writes the subject's or issuer's display name to out, which must have room for kNameFieldSize
// bytes. The result counts the terminator, so "Root" gives 5; 0 means no name, with out untouched.
int MS80211::GetCertName(PCCERT_CONTEXT certificate, int issuer, char* out)
{
    if (!certificate || !out)
        return 0;
    const DWORD flags = issuer ? CERT_NAME_ISSUER_FLAG : 0;
    const DWORD length = CertGetNameStringA(certificate, CERT_NAME_FRIENDLY_DISPLAY_TYPE, flags, nullptr, nullptr, 0);
    // The length includes the terminator, so 1 stands for an empty name.
    if (length <= 1)
        return 0;
    // The whole name first: not every implementation cuts a name to a short buffer.
    std::vector<char> name(length);
    if (CertGetNameStringA(certificate, CERT_NAME_FRIENDLY_DISPLAY_TYPE, flags, nullptr, name.data(), length) <= 1)
        return 0;
    const size_t n = strnlen(name.data(), kNameFieldSize - 1);
    memcpy(out, name.data(), n);
    out[n] = '\0';
    return static_cast<int>(n + 1);
}

// Expects the count EnumCert left, since every entry below it has its hash address released.
void MS80211::FreeCertArray(VdCertEntry* entries, int* count)
{
    if (entries && count)
        for (int i = 0; i < *count; ++i)
            ReleaseHash(&entries[i]);
    if (count)
        *count = 0;
}

// Reads the selected adapter's stored profile; the last two arguments are not used. Both registry
// values must be present, and out is written only when they decode.
int MS80211::Read8021XCert(VdCertBlob* out, const char* profileName, const char*, const char*)
{
    // The name is checked before it becomes part of a registry path.
    if (!out || !IsStorableProfileName(profileName))
        return NIVR_ERROR_FAILURE;
    const std::string keyPath = AdapterKey(m_Adapter.DriverInstance).ProfilePath(profileName);
    std::string length;
    std::string data;
    if (keyPath.empty() || !ReadRegText(keyPath, "ClientCertLen", &length) ||
        !ReadRegText(keyPath, "ClientCertData", &data))
        return NIVR_ERROR_FAILURE;
    return DecodeCertBlob(length.c_str(), data.c_str(), out) ? NIVR_ERROR_SUCCESS : NIVR_ERROR_FAILURE;
}
