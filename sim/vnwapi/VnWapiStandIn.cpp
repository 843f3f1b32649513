// The stand-in VnWAPIDLL.dll. A certificate file is a text of lines
// "Subject=", "Issuer=", "NotBefore=", "NotAfter=" and "Kind=" (0: the
// validity is a date text); loading reads it into a WapiCertFile, setup
// installs it, the listing, the parameters and the deletion work on the
// installed ones. Results: 0 success, else the step that failed.
#define VNWAPI_API extern "C" __declspec(dllexport)
#include "VnWapi.h"

#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// Set once by DllMain. Beside needs it because GetModuleFileNameA with a null module would name
// the host program, and the log and the store would then lie beside that and not beside this DLL.
HMODULE g_self;

// Joins the DLL's own folder, with its closing backslash, and the name. When the module path can't
// be read or fills the whole buffer, the folder is empty and the bare name comes back, which is
// then relative to the current directory.
std::string Beside(const char* name)
{
    char path[MAX_PATH] = {};
    const DWORD n = GetModuleFileNameA(g_self, path, MAX_PATH);
    std::string folder(path, n < MAX_PATH ? n : 0);
    const size_t slash = folder.find_last_of('\\');
    return (slash == std::string::npos ? std::string() : folder.substr(0, slash + 1)) + name;
}

// Opens and closes the file for each line, so a line is on disk before the logged call goes on and
// the host may end at any time. When the file can't be opened the line is dropped and the call
// goes on.
void Log(const std::string& line)
{
    FILE* f = fopen(Beside("VnWAPIDLL.log").c_str(), "ab");
    if (!f)
        return;
    fprintf(f, "%s\n", line.c_str());
    fclose(f);
}

struct Cert {
    std::string kind, subject, issuer, notBefore, notAfter;
};

// "key=value" lines of a certificate text.
Cert Parse(const std::string& text)
{
    // A key that is missing leaves its field empty, a repeated key takes the last value, and
    // unknown keys and lines without '=' are passed over.
    Cert c;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only the first '=' splits the line, since a name holds more of them: "Subject=CN=Test"
        // gives the value "CN=Test".
        const size_t eq = line.find('=');
        if (eq != std::string::npos) {
            const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
            if (key == "Kind")
                c.kind = value;
            else if (key == "Subject")
                c.subject = value;
            else if (key == "Issuer")
                c.issuer = value;
            else if (key == "NotBefore")
                c.notBefore = value;
            else if (key == "NotAfter")
                c.notAfter = value;
        }
        pos = end + 1;
    }
    return c;
}

// The installed certificates: one line each, fields separated by '|'.
std::vector<Cert> ReadStore()
{
    std::vector<Cert> certs;
    FILE* f = fopen(Beside("VnWAPIDLL.store").c_str(), "rb");
    // No store file yet means that nothing is installed; it is not an error.
    if (!f)
        return certs;
    char line[2048];
    while (fgets(line, sizeof line, f)) {
        std::string s(line);
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r'))
            s.pop_back();
        std::vector<std::string> parts;
        size_t pos = 0, bar;
        while ((bar = s.find('|', pos)) != std::string::npos) {
            parts.push_back(s.substr(pos, bar - pos));
            pos = bar + 1;
        }
        // The last field has no bar after it, so the loop leaves it over. It is added even when
        // empty, so that a line with an empty last field still counts five parts.
        parts.push_back(s.substr(pos));
        // A line without exactly five parts, such as a blank one, is skipped and takes no place in
        // the numbering that the listing and the deletion use.
        if (parts.size() == 5)
            certs.push_back(Cert{parts[0], parts[1], parts[2], parts[3], parts[4]});
    }
    fclose(f);
    return certs;
}

// Replaces the whole file. The order of the vector is what counts: a certificate is known to
// callers by its place in the store and by nothing else.
void WriteStore(const std::vector<Cert>& certs)
{
    FILE* f = fopen(Beside("VnWAPIDLL.store").c_str(), "wb");
    if (!f)
        return;
    for (const Cert& c : certs)
        fprintf(f, "%s|%s|%s|%s|%s\n", c.kind.c_str(), c.subject.c_str(), c.issuer.c_str(), c.notBefore.c_str(),
                c.notAfter.c_str());
    fclose(f);
}

// Results: 1 for a null argument, 2 when the file can't be opened, 3 when it is empty or too
// large. The caller's structure is untouched after 1 and 2; after 3 it holds the bytes read but a
// Length of 0, which Setup refuses.
int Load(const char* entry, const char* path, WapiCertFile* certificate, uint16_t identifier)
{
    Log(std::string(entry) + " " + (path ? path : "(null)"));
    if (!path || !certificate)
        return 1;
    FILE* f = fopen(path, "rb");
    if (!f)
        return 2;
    memset(certificate, 0, sizeof *certificate);
    const size_t n = fread(certificate->Data, 1, sizeof certificate->Data, f);
    // A full buffer alone doesn't tell a file that just fits from one that is too long; trying to
    // read one more byte does.
    const bool more = fgetc(f) != EOF;
    fclose(f);
    if (n == 0 || more)
        return 3;
    certificate->Identifier = identifier;
    certificate->Length = static_cast<uint16_t>(n);
    return 0;
}

// Works on the loaded bytes; the path is only logged and the file is not opened again. The
// certificate is appended without a look for an equal one, so installing it twice gives two
// entries.
int Setup(const char* entry, const char* path, const WapiCertFile* certificate)
{
    Log(std::string(entry) + " " + (path ? path : "(null)"));
    if (!certificate || certificate->Length == 0 || certificate->Length > sizeof certificate->Data)
        return 1;
    const Cert c = Parse(std::string(reinterpret_cast<const char*>(certificate->Data), certificate->Length));
    if (c.subject.empty())
        return 2;
    std::vector<Cert> certs = ReadStore();
    certs.push_back(c);
    WriteStore(certs);
    return 0;
}

// A null field is one the caller doesn't want. Text is cut at 255 bytes, the most that the
// one-byte Length can state.
void SetField(WapiCertField* field, const std::string& text)
{
    if (!field)
        return;
    memset(field, 0, sizeof *field);
    const size_t n = text.size() < 255 ? text.size() : 255;
    field->Length = static_cast<uint8_t>(n);
    memcpy(field->Text, text.data(), n);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH)
        g_self = instance;
    return TRUE;
}

// Differs from the AS form by the identifier, 2 instead of 1, and by the key buffer, which gets
// the certificate's path with ".key" added: "C:\a.cer" gives "C:\a.cer.key". It is written only
// after a successful load, when path is known not to be null.
VNWAPI_API int VNWAPI_CALL WAPIAPILoadX509UserCertificate(const char* path, WapiCertFile* certificate,
                                                            char* keyBuffer)
{
    const int result = Load("LoadX509UserCertificate", path, certificate, 2);
    if (result == 0 && keyBuffer)
        snprintf(keyBuffer, kWapiUserKeyBufferSize, "%s.key", path);
    return result;
}

VNWAPI_API int VNWAPI_CALL WAPIAPILoadX509ASCertificate(const char* path, WapiCertFile* certificate)
{
    return Load("LoadX509ASCertificate", path, certificate, 1);
}

VNWAPI_API int VNWAPI_CALL WAPIAPISetupX509UserCertificate(const char* path, WapiCertFile* certificate,
                                                             char* keyBuffer)
{
    // The buffer must hold a terminated text within its fixed size. This is checked before Setup,
    // so a call that ends with 9 leaves no line in the log.
    if (!keyBuffer || !memchr(keyBuffer, 0, kWapiUserKeyBufferSize))
        return 9;
    return Setup("SetupX509UserCertificate", path, certificate);
}

VNWAPI_API int VNWAPI_CALL WAPIAPISetupX509ASCertificate(const char* path, WapiCertFile* certificate)
{
    return Setup("SetupX509ASCertificate", path, certificate);
}

VNWAPI_API int VNWAPI_CALL WAPIAPIEnumSystemCertificate(int* count, WapiCertSlot** slots)
{
    Log("EnumSystemCertificate");
    if (!count || !slots)
        return 1;
    const std::vector<Cert> certs = ReadStore();
    int n = 0;
    for (const Cert& c : certs) {
        // Stops at the first null slot pointer as well as at the limit, so a caller may pass fewer
        // slots. The count tells how many were filled, not how many are installed.
        if (n == kWapiMaxCertSlots || !slots[n])
            break;
        memset(slots[n], 0, sizeof *slots[n]);
        slots[n]->Kind = static_cast<uint32_t>(atoi(c.kind.c_str()));
        // References count from 1, which leaves 0 to mean none: the first certificate has 1, the
        // third 3. They are copied as plain bytes, just as WAPIAPIGetCertificateManagerParam reads
        // them back.
        const uint32_t reference = static_cast<uint32_t>(n) + 1;
        memcpy(slots[n]->Reference, &reference, sizeof reference);
        ++n;
    }
    *count = n;
    return 0;
}

VNWAPI_API int VNWAPI_CALL WAPIAPIGetCertificateManagerParam(const void* reference, char* buffer,
                                                               WapiCertField* subject, WapiCertField* issuer,
                                                               uint8_t* value, WapiCertField* validFrom,
                                                               WapiCertField* validTo)
{
    uint32_t index = 0;
    if (reference)
        memcpy(&index, reference, sizeof index);
    Log("GetCertificateManagerParam " + std::to_string(index));
    const std::vector<Cert> certs = ReadStore();
    // A null reference arrives here as 0 and is refused like one past the end. A reference is a
    // place in the store as it is now, so after a deletion the later certificates answer to a
    // number one lower.
    if (index == 0 || index > certs.size())
        return 1;
    const Cert& c = certs[index - 1];
    if (buffer)
        buffer[0] = '\0';
    SetField(subject, c.subject);
    SetField(issuer, c.issuer);
    if (value)
        memset(value, 0, 8);
    SetField(validFrom, c.notBefore);
    SetField(validTo, c.notAfter);
    return 0;
}

// The index counts from 0, unlike the references of the listing: the certificate with reference 3
// is deleted with index 2.
VNWAPI_API int VNWAPI_CALL WAPIAPIDeleteCertificate(int index)
{
    Log("DeleteCertificate " + std::to_string(index));
    std::vector<Cert> certs = ReadStore();
    if (index < 0 || static_cast<size_t>(index) >= certs.size())
        return 1;
    certs.erase(certs.begin() + index);
    WriteStore(certs);
    return 0;
}
