/*
 * Decides whether a 1024-byte request may be applied, and unpacks it along the way. CheckRequest
 * reads the items through ItemReader in the order each operation lays down. It then has AreaOf
 * turn the key path into an Area and asks the lists of ServedNames whether that area takes the
 * value name. AreaOf compares paths name by name and asks the Machine whose adapter a key belongs
 * to. Nothing here touches the registry itself or keeps state between calls.
 */
#include "RequestCheck.h"

#include <string.h>

#include "RegServiceRequest.h"
#include "ServedNames.h"

namespace RegService {

namespace {

// The numbers are those of REG_SZ to REG_QWORD. CheckRequest refuses to set a value of a type that
// is not in this list, such as 6 (REG_LINK).
constexpr uint32_t kRegSz = 1, kRegExpandSz = 2, kRegBinary = 3, kRegDword = 4, kRegMultiSz = 7, kRegQword = 11;

// Little-endian, put together byte by byte because items start at odd offsets as well as even
// ones. The caller must have made sure that four bytes are there.
uint32_t U32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Splits a key path into its names; false for an empty path, an empty name
// inside it, or a control character. One trailing backslash is allowed.
bool SplitPath(const std::string& path, std::vector<std::string>* names)
{
    // After a false return the list may hold the names found so far, so it counts only when the
    // result is true.
    names->clear();
    if (path.empty())
        return false;
    std::string name;
    for (size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
        // taken for control characters.
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
        if (c == '\\') {
            // Catches a leading backslash and two in a row.
            if (name.empty())
                return false;
            names->push_back(name);
            name.clear();
        } else {
            name += c;
        }
    }
    // After a trailing backslash the name is empty and nothing is added, so "A\B\" and "A\B" give
    // the same two names.
    if (!name.empty())
        names->push_back(name);
    return !names->empty();
}

// Compares whole names, so "Class" does not match a key called "ClassX" as a comparison of
// characters would.
bool StartsWith(const std::vector<std::string>& names, const std::vector<const char*>& prefix)
{
    if (names.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (!SameRegistryName(names[i], prefix[i]))
            return false;
    return true;
}

bool Equals(const std::vector<std::string>& names, const std::vector<const char*>& path)
{
    return names.size() == path.size() && StartsWith(names, path);
}

// These lists are built during static initialization, so AreaOf must not be called from the
// initializer of a global in another file.
const std::vector<const char*> kClassKey = {"SYSTEM", "CurrentControlSet", "Control", "Class",
                                            "{4D36E972-E325-11CE-BFC1-08002bE10318}"};
const std::vector<const char*> kTcpipParameters = {"SYSTEM", "CurrentControlSet", "Services", "Tcpip",
                                                   "Parameters"};
const std::vector<const char*> kTcpipInterfaces = {"SYSTEM", "CurrentControlSet", "Services", "Tcpip",
                                                   "Parameters", "Interfaces"};
const std::vector<const char*> kSsoKey = {"Software", "Microsoft", "Windows NT", "CurrentVersion", "Winlogon",
                                          "Vandek"};
const std::vector<const char*> kRegeditKey = {"Software", "Microsoft", "Windows", "CurrentVersion", "Applets",
                                              "Regedit"};

// The hardware ids the maker's devices are installed for begin so.
const char* const kMakerHardwareIds[] = {"USB\\VID_1D6A&", "PCI\\VEN_1D6A&"};

// Exactly four decimal digits: "0007" passes, "7" and "Properties" do not.
bool IsDriverInstance(const std::string& name)
{
    if (name.size() != 4)
        return false;
    for (char c : name)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// "{" 8-4-4-4-12 hex digits "}"
bool IsGuidText(const std::string& name)
{
    // The text is 38 characters long; sizeof also counts the NUL, hence the - 1 below. Each x
    // stands for one hex digit of either case, and the braces and hyphens must match as they are.
    static const char kForm[] = "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}";
    if (name.size() != sizeof kForm - 1)
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (kForm[i] == 'x') {
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
                return false;
        } else if (c != kForm[i]) {
            return false;
        }
    }
    return true;
}

// The order matters: the machine is asked only about a well-formed instance name, and the hardware
// id is looked at only when it was found.
bool IsMakerAdapter(const std::string& instance, const Machine& machine)
{
    std::string hardwareId;
    return IsDriverInstance(instance) && machine.AdapterHardwareId(instance, &hardwareId) &&
           IsMakerHardwareId(hardwareId);
}

// The area of the names below a maker's adapter key.
Area AdapterArea(const std::vector<std::string>& below)
{
    // The number of names gives the depth: "0007\Profile\Station\Home" arrives here as three
    // names. Anything deeper has no area, so subkeys of a profile are out of reach.
    switch (below.size()) {
    case 0:
        return Area::AdapterKey;
    case 1:
        if (SameRegistryName(below[0], "Default"))
            return Area::AdapterDefault;
        if (SameRegistryName(below[0], "ApDefault"))
            return Area::ApDefault;
        if (SameRegistryName(below[0], "Profile"))
            return Area::StationParent;
        if (SameRegistryName(below[0], "WscProfile"))
            return Area::WpsKey;
        return Area::None;
    case 2:
        if (SameRegistryName(below[0], "Profile") && SameRegistryName(below[1], "Station"))
            return Area::StationParent;
        // The size test comes first and keeps index 7 in range. "Profile3" passes; "Profile8" and
        // "Profile10" do not.
        if (SameRegistryName(below[0], "WscProfile") && below[1].size() == 8 && SameRegistryName(below[1].substr(0, 7), "Profile") &&
            below[1][7] >= '0' && below[1][7] <= '7')
            return Area::WpsCredential;
        return Area::None;
    // Any profile name will do here, as SplitPath has already turned away empty names and control
    // characters.
    case 3:
        return SameRegistryName(below[0], "Profile") && SameRegistryName(below[1], "Station") ? Area::StationProfile : Area::None;
    default:
        return Area::None;
    }
}

// Reads the items of a request one by one, never past its end.
class ItemReader {
public:
    // Items start after the operation and count bytes. The size must be at least 2, or the
    // subtraction in Item would wrap; CheckRequest accepts nothing but 1024.
    ItemReader(const uint8_t* buffer, size_t size) : m_buffer(buffer), m_size(size), m_pos(2) {}

    // Hands out a pointer into the buffer, not a copy, so it is good only as long as the buffer
    // is.
    bool Item(const uint8_t** data, uint32_t* length)
    {
        // m_pos never passes m_size, so these unsigned differences cannot wrap. Comparing n with
        // what is left, instead of adding it to m_pos, keeps a huge length from overflowing. At
        // the first item 1022 bytes are left, so n may be at most 1018.
        if (m_size - m_pos < 4)
            return false;
        const uint32_t n = U32(m_buffer + m_pos);
        if (n > m_size - m_pos - 4)
            return false;
        *data = m_buffer + m_pos + 4;
        *length = n;
        m_pos += 4 + size_t(n);
        return true;
    }

    bool Text(std::string* text)
    {
        const uint8_t* data;
        uint32_t n;
        // The length counts the closing NUL: "SSID" comes with length 5, and an empty text with
        // length 1. A NUL further inside is refused, because a function taking C strings would
        // stop there and see another name than the one checked.
        if (!Item(&data, &n) || n < 1 || data[n - 1] != 0 || memchr(data, 0, n - 1))
            return false;
        text->assign(reinterpret_cast<const char*>(data), n - 1);
        return true;
    }

    bool Number(uint32_t* value)
    {
        const uint8_t* data;
        uint32_t n;
        if (!Item(&data, &n) || n != 4)
            return false;
        *value = U32(data);
        return true;
    }

    // Any bytes will do, and a length of zero gives an empty vector.
    bool Data(std::vector<uint8_t>* bytes)
    {
        const uint8_t* data;
        uint32_t n;
        if (!Item(&data, &n))
            return false;
        bytes->assign(data, data + n);
        return true;
    }

private:
    const uint8_t* m_buffer;
    size_t m_size;
    size_t m_pos;
};

// Sets the reason and gives the verdict in one expression. Callers pass fixed texts, which keeps
// the data of a value out of the reason.
Verdict Malformed(std::string* reason, const char* why)
{
    *reason = why;
    return Verdict::Malformed;
}

Verdict Refused(std::string* reason, const char* why)
{
    *reason = why;
    return Verdict::Refused;
}

}  // namespace

// A body carrying 1024 bytes is 1032 long and starts with 00 04 00 00 twice. The test for 8 bytes
// must come first, or size - 8 could wrap. Whether the length is that of a request is left to
// CheckRequest.
bool CheckSendBody(const uint8_t* body, size_t size)
{
    if (!body || size < 8)
        return false;
    const uint32_t n = U32(body);
    return U32(body + 4) == n && size - 8 == n;
}

bool IsMakerHardwareId(const std::string& hardwareId)
{
    for (const char* prefix : kMakerHardwareIds) {
        const size_t n = strlen(prefix);
        // Something must follow the prefix, so the prefix alone is no match. The "&" that ends
        // each prefix makes sure the vendor number is complete.
        if (hardwareId.size() > n && SameRegistryName(hardwareId.substr(0, n), prefix))
            return true;
    }
    return false;
}

Area AreaOf(uint32_t root, const std::string& path, const Machine& machine)
{
    std::vector<std::string> names;
    if (!SplitPath(path, &names))
        return Area::None;
    // The current user's root has a single key, and a root number other than these two has none.
    if (root == RegServiceRequest::kRootCurrentUser)
        return Equals(names, kRegeditKey) ? Area::RegeditLastKey : Area::None;
    if (root != RegServiceRequest::kRootLocalMachine)
        return Area::None;
    // The class key takes up names 0 to 4, the instance is name 5, and the rest goes to
    // AdapterArea, empty for the adapter key itself. The class key alone fails the size test and
    // ends up as Area::None.
    if (StartsWith(names, kClassKey) && names.size() > kClassKey.size()) {
        const std::string& instance = names[kClassKey.size()];
        if (!IsMakerAdapter(instance, machine))
            return Area::None;
        return AdapterArea(std::vector<std::string>(names.begin() + kClassKey.size() + 1, names.end()));
    }
    // Exactly one name below Interfaces, so deeper keys have no area. The interface leads to its
    // adapter's instance, and that to the hardware id.
    if (names.size() == kTcpipInterfaces.size() + 1 && StartsWith(names, kTcpipInterfaces)) {
        std::string instance;
        return IsGuidText(names.back()) && machine.InterfaceAdapter(names.back(), &instance) &&
                       IsMakerAdapter(instance, machine)
                   ? Area::TcpipInterface
                   : Area::None;
    }
    if (Equals(names, kTcpipParameters))
        return Area::TcpipParameters;
    if (Equals(names, kSsoKey))
        return Area::SingleSignOn;
    return Area::None;
}

Verdict CheckRequest(const uint8_t* buffer, size_t size, const Machine& machine, Request* request,
                     std::string* reason)
{
    *request = Request();
    // Must come before the first two bytes are read and before ItemReader is built on the buffer.
    if (!buffer || size != RegServiceRequest::kSize)
        return Malformed(reason, "request is not 1024 bytes");
    request->Op = buffer[0];
    const unsigned count = buffer[1];
    ItemReader items(buffer, size);
    bool ok = false;
    switch (request->Op) {
    // && works from left to right, so the order of the operands is the order of the items in the
    // buffer and must not be changed.
    case RegServiceRequest::kOpSetValue: {
        uint32_t dataLength = 0;
        ok = count == 6 && items.Text(&request->KeyPath) && items.Text(&request->ValueName) &&
             items.Number(&request->Type) && items.Data(&request->Data) && items.Number(&dataLength) &&
             items.Number(&request->Root);
        // The length comes a second time after the data: four bytes of data need a 4 here.
        if (ok && dataLength != request->Data.size())
            return Malformed(reason, "data length does not match the data");
        break;
    }
    case RegServiceRequest::kOpCreateKey:
        ok = count == 2 && items.Text(&request->KeyPath) && items.Number(&request->Root);
        break;
    // This operation and the two after it carry no root, so their checks below name the local
    // machine outright.
    case RegServiceRequest::kOpDeleteValue:
        ok = count == 2 && items.Text(&request->KeyPath) && items.Text(&request->ValueName);
        break;
    case RegServiceRequest::kOpDeleteTree:
        ok = count == 2 && items.Text(&request->KeyPath) && items.Text(&request->SubkeyName);
        break;
    case RegServiceRequest::kOpCopyKey:
        ok = count == 3 && items.Text(&request->KeyPath) && items.Text(&request->Destination) &&
             items.Text(&request->SubkeyName);
        break;
    default:
        return Malformed(reason, "unknown operation");
    }
    // The request may be partly filled by now; its fields are meant for use only after
    // Verdict::Apply.
    if (!ok)
        return Malformed(reason, "items do not follow the layout of the operation");

    // Keeps a subkey from being a path. With the parent "...\0007\Profile", the subkey
    // "Station\Home" would otherwise join up to a station profile.
    const auto oneName = [](const std::string& name) {
        return !name.empty() && name.find('\\') == std::string::npos;
    };
    switch (request->Op) {
    case RegServiceRequest::kOpSetValue: {
        const uint32_t type = request->Type;
        if (type != kRegSz && type != kRegExpandSz && type != kRegBinary && type != kRegDword &&
            type != kRegMultiSz && type != kRegQword)
            return Refused(reason, "value type not served");
        if ((type == kRegDword && request->Data.size() != 4) || (type == kRegQword && request->Data.size() != 8))
            return Malformed(reason, "number value of the wrong size");
        // The only value served under this root, LastKey, is a string.
        if (request->Root == RegServiceRequest::kRootCurrentUser && type != kRegSz)
            return Refused(reason, "value type not served");
        const Area area = AreaOf(request->Root, request->KeyPath, machine);
        if (area == Area::None)
            return Refused(reason, "path outside the keys of this system");
        // Also stops values in Profile and Profile\Station: they have an area, but no names are
        // served there.
        if (!IsServedName(area, request->ValueName))
            return Refused(reason, "value name not served in this key");
        break;
    }
    case RegServiceRequest::kOpCreateKey: {
        // Adapter keys themselves belong to the device installer: only the
        // keys below them are created, and the single sign-on key.
        const Area area = AreaOf(request->Root, request->KeyPath, machine);
        // StationParent is among the subkey areas, so Profile and Profile\Station can be created
        // though they take no values.
        if (request->Root != RegServiceRequest::kRootLocalMachine ||
            (!IsAdapterSubkeyArea(area) && area != Area::SingleSignOn))
            return Refused(reason, "path outside the keys of this system");
        break;
    }
    case RegServiceRequest::kOpDeleteValue: {
        const Area area = AreaOf(RegServiceRequest::kRootLocalMachine, request->KeyPath, machine);
        if (area == Area::None)
            return Refused(reason, "path outside the keys of this system");
        // A wider test than for setting: in the single sign-on key some names can be deleted but
        // not written.
        if (!IsDeletableName(area, request->ValueName))
            return Refused(reason, "value name not served in this key");
        break;
    }
    // The area is taken from the joined path, the key that would really go. A parent ending in a
    // backslash gives an empty name in the join and is refused.
    case RegServiceRequest::kOpDeleteTree:
        if (!oneName(request->SubkeyName) ||
            AreaOf(RegServiceRequest::kRootLocalMachine, request->KeyPath + "\\" + request->SubkeyName, machine) !=
                Area::StationProfile)
            return Refused(reason, "only station profiles are deleted");
        break;
    case RegServiceRequest::kOpCopyKey:
        // The source's values and subkeys land in the destination itself.
        if (!oneName(request->SubkeyName) ||
            !IsAdapterSubkeyArea(AreaOf(RegServiceRequest::kRootLocalMachine,
                                        request->KeyPath + "\\" + request->SubkeyName, machine)) ||
            !IsAdapterSubkeyArea(AreaOf(RegServiceRequest::kRootLocalMachine, request->Destination, machine)))
            return Refused(reason, "keys are copied only between the subkeys of the adapter keys");
        break;
    }
    // The caller's string may still hold the reason of an earlier request.
    reason->clear();
    return Verdict::Apply;
}

}  // namespace RegService
