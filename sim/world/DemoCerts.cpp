/*
 * Makes self-signed certificates with CryptoAPI, files them in the current user's registry stores
 * and takes them out again together with their keys. Adding runs from a fresh key container
 * through the signed certificate to the stored copy, whose SHA-1 hash is the handle for later
 * removal. Removal finds certificates by that hash or by common name and reads the key container's
 * name from the certificate itself. The demonstration set clears its own names first, so it can be
 * made again and again.
 */
#include "DemoCerts.h"

#include <windows.h>
#include <wincrypt.h>

namespace demoworld {

namespace {

// Reads the thread's last error, so it has to be called right after the failing step, before any
// cleanup call can change that value.
std::string Failed(const char* step)
{
    return std::string(step) + " failed with " + std::to_string(GetLastError());
}

// Turns each char into one wide character, which suits ASCII names only.
std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// The user's store of that name in the registry itself: what the system
// store of that name shows beside others (the root store also lists the
// machine's authorities), and where a change lasts.
HCERTSTORE OpenUserStore(const char* name)
{
    return CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_A, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, name);
}

// A key container of the default RSA provider, made afresh, with an
// exchange key; null with the reason otherwise.
HCRYPTPROV MakeKey(const std::string& container, std::string* error)
{
    HCRYPTPROV provider = 0;
    // Clears a container left by an earlier run; that it fails when there is none does not matter.
    // With CRYPT_DELETEKEYSET no usable handle comes back, so provider is set to 0 again and needs
    // no release.
    CryptAcquireContextA(&provider, container.c_str(), nullptr, PROV_RSA_FULL, CRYPT_DELETEKEYSET);
    provider = 0;
    if (!CryptAcquireContextA(&provider, container.c_str(), nullptr, PROV_RSA_FULL, CRYPT_NEWKEYSET))
        return *error = Failed("CryptAcquireContext"), 0;
    HCRYPTKEY key = 0;
    // The upper 16 bits of the flags carry the key length, here 1024 bits.
    if (!CryptGenKey(provider, AT_KEYEXCHANGE, (1024u << 16) | CRYPT_EXPORTABLE, &key)) {
        *error = Failed("CryptGenKey");
        CryptReleaseContext(provider, 0);
        return 0;
    }
    // Frees the handle only; the key itself stays in the container, where the certificate's key
    // information will point.
    CryptDestroyKey(key);
    return provider;
}

PCCERT_CONTEXT MakeSelfSigned(const DemoCertificate& c, HCRYPTPROV provider, const std::wstring& container,
                              std::string* error)
{
    // The subject goes unquoted into an X.500 string, so it must not hold characters that separate
    // name parts there, such as a comma.
    const std::string x500 = "CN=" + c.subject;
    DWORD size = 0;
    // The first call only asks for the encoded size, the second fills the buffer. The name blob
    // points into that buffer, which must therefore live until the certificate is made.
    if (!CertStrToNameA(X509_ASN_ENCODING, x500.c_str(), CERT_X500_NAME_STR, nullptr, nullptr, &size, nullptr))
        return *error = Failed("CertStrToName"), nullptr;
    std::vector<BYTE> encoded(size);
    if (!CertStrToNameA(X509_ASN_ENCODING, x500.c_str(), CERT_X500_NAME_STR, nullptr, encoded.data(), &size,
                        nullptr))
        return *error = Failed("CertStrToName"), nullptr;
    CERT_NAME_BLOB name = {size, encoded.data()};
    SYSTEMTIME start = {};
    start.wYear = 2020;
    start.wMonth = 1;
    start.wDay = 1;
    SYSTEMTIME end = {};
    end.wYear = static_cast<WORD>(c.notAfterYear);
    end.wMonth = 1;
    end.wDay = 1;
    // Recorded with the certificate, this ties it to its key container; DeleteWithKey later reads
    // the container name back from it.
    CRYPT_KEY_PROV_INFO keyInfo = {};
    keyInfo.pwszContainerName = const_cast<wchar_t*>(container.c_str());
    keyInfo.dwProvType = PROV_RSA_FULL;
    keyInfo.dwKeySpec = AT_KEYEXCHANGE;
    // Without a provider the key information is null too, and crypt32 signs with a key it makes in
    // a new container of its own.
    PCCERT_CONTEXT made =
        CertCreateSelfSignCertificate(provider, &name, 0, provider ? &keyInfo : nullptr, nullptr, &start, &end, nullptr);
    if (!made)
        *error = Failed("CertCreateSelfSignCertificate");
    return made;
}

}  // namespace

bool AddCertificate(const char* store, const DemoCertificate& c, std::vector<uint8_t>* thumbprint, std::string* error)
{
    // The subject alone names the container: "alice" gives "alice key". Two keyed certificates
    // must not share a subject, even in different stores, since MakeKey deletes the container of
    // the first one.
    const std::string container = c.subject + " key";
    HCRYPTPROV provider = c.withKey ? MakeKey(container, error) : 0;
    if (c.withKey && !provider)
        return false;
    PCCERT_CONTEXT made = MakeSelfSigned(c, provider, Widen(container), error);
    // Closes the handle only; the container and its key remain for the certificate.
    if (provider)
        CryptReleaseContext(provider, 0);
    if (!made)
        return false;
    bool ok = false;
    HCERTSTORE target = OpenUserStore(store);
    // The context of the copy inside the store. Properties are set on this one, not on made, so
    // that they are kept with the stored certificate.
    PCCERT_CONTEXT stored = nullptr;
    if (!target) {
        *error = Failed("CertOpenStore");
    } else if (!CertAddCertificateContextToStore(target, made, CERT_STORE_ADD_REPLACE_EXISTING, &stored)) {
        *error = Failed("CertAddCertificateContextToStore");
    } else {
        if (!c.friendlyName.empty()) {
            // The size is in bytes and counts the closing null: "Alice's laptop" has 14
            // characters, so (14 + 1) * 2 = 30. A failure to set the name does not fail the call.
            CRYPT_DATA_BLOB blob = {static_cast<DWORD>((c.friendlyName.size() + 1) * sizeof(wchar_t)),
                                    reinterpret_cast<BYTE*>(const_cast<wchar_t*>(c.friendlyName.c_str()))};
            CertSetCertificateContextProperty(stored, CERT_FRIENDLY_NAME_PROP_ID, 0, &blob);
        }
        BYTE hash[20];
        DWORD size = sizeof hash;
        ok = CertGetCertificateContextProperty(stored, CERT_SHA1_HASH_PROP_ID, hash, &size) && size == sizeof hash;
        if (ok)
            thumbprint->assign(hash, hash + size);
        else
            *error = Failed("CertGetCertificateContextProperty");
        CertFreeCertificateContext(stored);
    }
    if (target)
        CertCloseStore(target, 0);
    CertFreeCertificateContext(made);
    return ok;
}

namespace {

// Deletes the certificate (the context is freed) and its key container.
bool DeleteWithKey(PCCERT_CONTEXT certificate)
{
    // The key information has to be read before the certificate is deleted, because deletion frees
    // the context. The return value speaks for the certificate only; a container that could not be
    // deleted is passed over.
    DWORD size = 0;
    if (CertGetCertificateContextProperty(certificate, CERT_KEY_PROV_INFO_PROP_ID, nullptr, &size) && size) {
        // The structure's strings lie in this same buffer, so it must outlive the use of key.
        std::vector<BYTE> info(size);
        if (CertGetCertificateContextProperty(certificate, CERT_KEY_PROV_INFO_PROP_ID, info.data(), &size)) {
            const CRYPT_KEY_PROV_INFO* key = reinterpret_cast<const CRYPT_KEY_PROV_INFO*>(info.data());
            HCRYPTPROV provider = 0;
            if (key->pwszContainerName)
                CryptAcquireContextW(&provider, key->pwszContainerName, nullptr, PROV_RSA_FULL, CRYPT_DELETEKEYSET);
        }
    }
    // Frees the context even when it fails, so callers must not use or free theirs afterwards.
    return CertDeleteCertificateFromStore(certificate) != FALSE;
}

}  // namespace

bool RemoveCertificate(const char* store, const std::vector<uint8_t>& thumbprint)
{
    HCERTSTORE source = OpenUserStore(store);
    if (!source)
        return false;
    CRYPT_HASH_BLOB blob = {static_cast<DWORD>(thumbprint.size()), const_cast<BYTE*>(thumbprint.data())};
    PCCERT_CONTEXT found = CertFindCertificateInStore(source, X509_ASN_ENCODING, 0, CERT_FIND_SHA1_HASH, &blob, nullptr);
    // A certificate that is not there counts as gone, so removing it twice succeeds both times.
    const bool gone = !found || DeleteWithKey(found);
    CertCloseStore(source, 0);
    return gone;
}

int RemoveCertificatesNamed(const char* store, const std::string& subject)
{
    HCERTSTORE source = OpenUserStore(store);
    if (!source)
        return 0;
    std::vector<PCCERT_CONTEXT> named;
    PCCERT_CONTEXT certificate = nullptr;
    // Each call frees the context passed in, so a match is kept as a duplicate. Deleting waits
    // until the walk is over, because the walk needs its current certificate to find the next.
    while ((certificate = CertEnumCertificatesInStore(source, certificate)) != nullptr) {
        char name[256] = "";
        CertGetNameStringA(certificate, CERT_NAME_ATTR_TYPE, 0, const_cast<char*>(szOID_COMMON_NAME), name,
                           sizeof name);
        // The whole name must match: "alice" leaves "alice (laptop)" alone.
        if (subject == name)
            named.push_back(CertDuplicateCertificateContext(certificate));
    }
    int removed = 0;
    for (PCCERT_CONTEXT c : named)
        removed += DeleteWithKey(c) ? 1 : 0;
    CertCloseStore(source, 0);
    return removed;
}

bool AddDemoCertificates(std::string* error)
{
    const struct {
        const char* store;
        DemoCertificate certificate;
    } certificates[] = {
        {"ROOT", {"Vandek Test CA", L"Vandek Test CA", 2040, false}},
        {"MY", {"alice", L"", 2040, true}},
        {"MY", {"alice (laptop)", L"Alice's laptop", 2038, true}},
    };
    for (const auto& c : certificates) {
        // Each run makes new certificates, so without this step those of earlier runs would pile
        // up under the same names. A failure further on leaves the certificates already added in
        // place.
        RemoveCertificatesNamed(c.store, c.certificate.subject);
        std::vector<uint8_t> thumbprint;
        if (!AddCertificate(c.store, c.certificate, &thumbprint, error))
            return false;
    }
    return true;
}

}  // namespace demoworld
