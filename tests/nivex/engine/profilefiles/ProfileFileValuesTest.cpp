// Which stored values become which keys of a profile file, and which keys
// of a file may become stored values.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "IniText.h"
#include "ProfileFileValues.h"
#include "PwdScrambler.h"

namespace {

// Runs both directions between stored registry values and the keys of a profile section:
// ProfileFileKeys for export and ProfileStoredValues for import. A map of types and raw bytes
// takes the place of the registry, and Keys hands it over through a lookup callback. Import goes
// the other way and returns the resulting values by name. Both directions report the name of the
// value they refuse, and the tests check that name as well as the result.
struct Stored {
    DWORD type;
    std::string bytes;
};

// ok and refused may be null, for a test that expects success and looks at the keys alone.
std::vector<IniKey> Keys(const std::map<std::string, Stored>& store, bool* ok = nullptr, std::string* refused = nullptr)
{
    std::vector<IniKey> keys;
    std::string name;
    const bool result = ProfileFileKeys(
        [&](const char* value, DWORD* type, std::string* bytes) {
            // False tells ProfileFileKeys that the value is not stored; type and bytes are then
            // left as they were.
            auto it = store.find(value);
            if (it == store.end())
                return false;
            *type = it->second.type;
            *bytes = it->second.bytes;
            return true;
        },
        &keys, &name);
    if (ok)
        *ok = result;
    if (refused)
        *refused = name;
    return keys;
}

// The text returned for a missing key keeps it apart from a key whose value is empty.
std::string KeyValue(const std::vector<IniKey>& keys, const char* name)
{
    for (const IniKey& key : keys)
        if (key.name == name)
            return key.value;
    return "(absent)";
}

IniSection Section(std::vector<IniKey> keys)
{
    return IniSection{"P", std::move(keys)};
}

std::map<std::string, StoredProfileValue> Import(const IniSection& section, bool* ok, std::string* refused)
{
    std::vector<StoredProfileValue> values;
    *ok = ProfileStoredValues(section, &values, refused);
    // Should a name come twice, the later value wins, so the size of this map counts distinct
    // names.
    std::map<std::string, StoredProfileValue> byName;
    for (const StoredProfileValue& value : values)
        byName[value.name] = value;
    return byName;
}

}  // namespace

TEST(ProfileFileValuesTest, StoredValuesBecomeKeys)
{
    // Where the bytes hold NULs the length is given. In PACFileList the escape \000 takes three
    // digits, so the 0 after it is the flag of the second entry: 10 characters, a NUL, 10
    // characters and two closing NULs make 23 bytes.
    const std::map<std::string, Stored> store = {
        {"SSID", {REG_SZ, std::string("Caf\xE9\x80\xFF", 6)}},
        {"AuthenType", {REG_SZ, "6"}},
        {"Encryption", {REG_SZ, "4"}},
        {"Password", {REG_SZ, "VD0A1B2C3D"}},
        {"ActiveTime", {REG_SZ, std::string("12\0junk", 7)}},
        {"PACFileList", {REG_MULTI_SZ, std::string("1;C:\\a.pac\0000;C:\\b.pac\0\0", 23)}},
        {"ProfileID", {REG_SZ, "7"}},
    };
    const std::vector<IniKey> keys = Keys(store);
    EXPECT_EQ("436166e980ff", KeyValue(keys, "SSID"));
    EXPECT_EQ("1", KeyValue(keys, "SSID_inHex"));
    EXPECT_EQ("6", KeyValue(keys, "AuthenType"));
    EXPECT_EQ("6", KeyValue(keys, "AuthMode"));
    EXPECT_EQ("4", KeyValue(keys, "Encryption"));
    EXPECT_EQ("4", KeyValue(keys, "CipherMode"));
    EXPECT_EQ("VD0A1B2C3D", KeyValue(keys, "Password")) << "carried as stored";
    EXPECT_EQ("12", KeyValue(keys, "ActiveTime"));
    EXPECT_EQ("1;C:\\a.pac|0;C:\\b.pac", KeyValue(keys, "PACFileList"));
    EXPECT_EQ("(absent)", KeyValue(keys, "ProfileID")) << "a file carries no profile number";
    EXPECT_EQ("(absent)", KeyValue(keys, "WPAPSK"));
    // Seven values are stored. ProfileID is dropped, SSID brings SSID_inHex with it, and
    // authentication and cipher go under two names each: 6 + 3 = 9.
    EXPECT_EQ(9u, keys.size());
}

TEST(ProfileFileValuesTest, NewerNamesOfAuthenticationAndCipherGoUnderBoth)
{
    const std::vector<IniKey> keys =
        Keys({{"SSID", {REG_SZ, "x"}}, {"AuthMode", {REG_SZ, "7"}}, {"CipherMode", {REG_SZ, "6"}}});
    EXPECT_EQ("7", KeyValue(keys, "AuthenType"));
    EXPECT_EQ("7", KeyValue(keys, "AuthMode"));
    EXPECT_EQ("6", KeyValue(keys, "Encryption"));
    EXPECT_EQ("6", KeyValue(keys, "CipherMode"));
}

// The SSID holds a line break too, but it is written as hexadecimal digits, so ServerName is the
// one that fails. One refused value empties the whole key list, which leaves the caller no partial
// section to write.
TEST(ProfileFileValuesTest, AValueThatWouldBreakItsLineIsRefused)
{
    bool ok = true;
    std::string refused;
    const std::vector<IniKey> keys =
        Keys({{"SSID", {REG_SZ, "a\r\nb"}}, {"ServerName", {REG_SZ, "x\r\n[Evil]"}}}, &ok, &refused);
    EXPECT_FALSE(ok);
    EXPECT_EQ("ServerName", refused);
    EXPECT_TRUE(keys.empty());
}

TEST(ProfileFileValuesTest, ImportWritesEveryNameAndTheSsidBytes)
{
    bool ok = false;
    std::string refused;
    auto values = Import(Section({{"SSID", "436166e980FF"}, {"SSID_inHex", "1"}}), &ok, &refused);
    ASSERT_TRUE(ok) << refused;
    EXPECT_EQ(std::string("Caf\xE9\x80\xFF", 6), values["SSID"].data);
    // SSID is passed over because it has data, PACFileList because its type is REG_MULTI_SZ; hence
    // the 2 taken off the size below.
    size_t empty = 0;
    for (const auto& value : values)
        if (value.first != "SSID" && value.first != "PACFileList") {
            EXPECT_EQ(static_cast<DWORD>(REG_SZ), value.second.type);
            empty += value.second.data.empty();
        }
    EXPECT_EQ(values.size() - 2, empty) << "names the file lacks become empty values";
    EXPECT_EQ(static_cast<DWORD>(REG_MULTI_SZ), values["PACFileList"].type);
    EXPECT_TRUE(values.count("UserCertPath") && values.count("WAPIPSK_KEYTYPE") && values.count("UseDiagnostic"));

    // The keys hold AuthMode and CipherMode alone, so their values have to be copied to AuthenType
    // and Encryption as well.
    values = Import(Section({{"SSID", "Plain Text"}, {"AuthMode", "7"}, {"CipherMode", "6"},
                            {"PACFileList", "1;C:\\a.pac|0;C:\\b.pac"}, {"ClientCertLen", "400"}}),
                    &ok, &refused);
    ASSERT_TRUE(ok) << refused;
    EXPECT_EQ("Plain Text", values["SSID"].data) << "without SSID_inHex the text is the SSID";
    EXPECT_EQ("7", values["AuthenType"].data) << "a file that kept only the newer names";
    EXPECT_EQ("7", values["AuthMode"].data);
    EXPECT_EQ("6", values["Encryption"].data);
    EXPECT_EQ("6", values["CipherMode"].data);
    // The literal is split after \0, as otherwise the flag 0 would be read as part of the octal
    // escape.
    EXPECT_EQ(std::string("1;C:\\a.pac\0" "0;C:\\b.pac\0\0", 23), values["PACFileList"].data);
    EXPECT_EQ("152", values["ClientCertLen"].data) << "a length is clamped to its field";
}

TEST(ProfileFileValuesTest, ImportRefusesValuesThatDoNotFit)
{
    // A row pairs the keys of a section with the name that must be reported. SSIDx is another
    // name, so the first row lacks an SSID. 70 hexadecimal digits are 35 bytes, more than the 32
    // of an SSID; 41a and abc leave half a byte over; 99999999999 does not fit into 32 bits.
    struct Row {
        std::vector<IniKey> keys;
        const char* refused;
    } rows[] = {
        {{{"SSIDx", "41"}}, "SSID"},
        {{{"SSID", std::string(70, 'a')}, {"SSID_inHex", "1"}}, "SSID"},
        {{{"SSID", "41a"}, {"SSID_inHex", "1"}}, "SSID"},
        {{{"SSID", "4g"}, {"SSID_inHex", "1"}}, "SSID"},
        {{{"SSID", std::string(33, 's')}}, "SSID"},
        {{{"SSID", "x"}, {"Channel", "6a"}}, "Channel"},
        {{{"SSID", "x"}, {"AuthenType", "99999999999"}}, "AuthenType"},
        {{{"SSID", "x"}, {"ID", std::string(128, 'i')}}, "ID"},
        {{{"SSID", "x"}, {"WPAPSK", std::string(65, 'k')}}, "WPAPSK"},
        {{{"SSID", "x"}, {"ServerName", std::string(128, 'n')}}, "ServerName"},
        {{{"SSID", "x"}, {"ActiveTime", std::string(256, 't')}}, "ActiveTime"},
        {{{"SSID", "x"}, {"ClientCertData", "abc"}}, "ClientCertData"},
        {{{"SSID", "x"}, {"ServerCertLen", "-1"}}, "ServerCertLen"},
        {{{"SSID", "x"}, {"PACFileList", "C:\\no-flag.pac"}}, "PACFileList"},
        {{{"SSID", "x"}, {"PACFileList", "1;"}}, "PACFileList"},
    };
    for (const Row& row : rows) {
        bool ok = true;
        std::string refused;
        Import(Section(row.keys), &ok, &refused);
        EXPECT_FALSE(ok) << row.refused;
        EXPECT_EQ(row.refused, refused);
    }
}

TEST(ProfileFileValuesTest, ProtectedValuesAreMeasuredUnscrambled)
{
    // 127 characters scrambled take 260 characters: more than a value may
    // hold, so a stored identity that long never reaches a file. 100 do.
    char scrambled[300];
    // 206 is 2 * 100 + 6, and the same sum gives the 260 named above for 127 characters.
    ASSERT_EQ(206, CPwdScrambler::EncodeWithKey(std::string(100, 'p').c_str(), scrambled, 100, sizeof scrambled, 0x3C));
    bool ok = false;
    std::string refused;
    // The password takes 206 characters in the section but counts as the 100 it unscrambles to.
    // The ID is at its limit: 127 characters pass here, 128 are refused in the rows above.
    Import(Section({{"SSID", "x"}, {"ID", std::string(127, 'i')}, {"Password", scrambled}}), &ok, &refused);
    EXPECT_TRUE(ok) << refused;
}
