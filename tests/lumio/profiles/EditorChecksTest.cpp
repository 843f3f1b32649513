// The profile editor's OK checks: their order, the Windows-version rules,
// and Nivex asked only when a check comes to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumio/profiles/EditorChecks.h"
#include "lumio/language/LanguageTable.h"

namespace {

// A valid new profile before Windows Vista; each case changes it.
EditorEntries XpEntries()
{
    // These values pass the checks, so a failure comes from what the case changed. The ID has
    // leading zeros and counts as 2.
    EditorEntries e;
    e.osCode = 9;
    // A new profile has both its name and its ID looked up.
    e.newProfile = true;
    e.name = "PROF1";
    e.ssid = "Vandek-Home";
    e.profileIdText = "0002";
    e.channelText = "6";
    return e;
}

// Collects what the lookups were called with. An empty list proves that a check ended, or was
// skipped, before asking.
struct Asked {
    std::vector<std::string> names;
    std::vector<int> ids;
};

// Builds lookups with fixed answers. By the table below, a name answer of 1 means free and -16
// taken; an ID answer of 1 means free, 0 taken, 2 a failed check and 3 that no ID is left.
EditorLookups Answering(Asked& asked, int nameAnswer, int idAnswer)
{
    EditorLookups l;
    // The record is captured by reference, so it must outlive the lookups; the answer is captured
    // by value.
    l.checkDuplicatedName = [&asked, nameAnswer](const char* name) {
        // Stored as a std::string, so the record does not depend on how long the pointer stays
        // valid.
        asked.names.push_back(name);
        return nameAnswer;
    };
    l.isDuplicateProfileId = [&asked, idAnswer](int id) {
        asked.ids.push_back(id);
        return idAnswer;
    };
    return l;
}

// Order shows in the rows with two faults: an empty name is reported before an empty SSID, and a
// taken name before a missing ID.
TEST(EditorChecksTest, TheFirstFailingCheckNamesItsEntryTextAndNextStep)
{
    // The limits are tested on both sides: names of 32 and 33 characters, IDs of 0, 255 and 256.
    // An empty SSID passes under code 9 in plain infrastructure mode, but is refused for ad hoc, a
    // scan entry, authentication 8 or code 10.
    const struct {
        const char* what;
        // A lambda without captures converts to this plain function pointer, so each row can carry
        // its own change.
        void (*change)(EditorEntries&);
        int nameAnswer;
        // Code 12 ignores it: that row passes with no ID and an answer of 2.
        int idAnswer;
        bool ok;
        EditorField field;
        int textKey;
        // Where the editor goes after the message. It stays open except when no ID is free, which
        // closes it, and a missing channel brings up the advanced page.
        EditorNext next;
    } cases[] = {
        {"valid", [](EditorEntries&) {}, 1, 1, true, EditorField::None, 0, EditorNext::Stay},
        {"no name", [](EditorEntries& e) { e.name.Empty(); e.ssid.Empty(); }, 1, 1, false, EditorField::ProfileName,
         IDS_INPUTPROFILENAME, EditorNext::Stay},
        {"33 characters", [](EditorEntries& e) { e.name = CString(std::string(33, 'n').c_str()); }, 1, 1, false,
         EditorField::ProfileName, IDS_PROFILENAMELENGTH, EditorNext::Stay},
        {"32 characters", [](EditorEntries& e) { e.name = CString(std::string(32, 'n').c_str()); }, 1, 1, true,
         EditorField::None, 0, EditorNext::Stay},
        {"XP infrastructure without SSID", [](EditorEntries& e) { e.ssid.Empty(); }, 1, 1, true, EditorField::None, 0,
         EditorNext::Stay},
        {"XP ad hoc without SSID", [](EditorEntries& e) { e.ssid.Empty(); e.adhoc = true; }, 1, 1, false,
         EditorField::Ssid, IDS_ADHOCINPUTSSID, EditorNext::Stay},
        {"XP scan entry without SSID", [](EditorEntries& e) { e.ssid.Empty(); e.fromScanEntry = true; }, 1, 1, false,
         EditorField::Ssid, IDS_ADHOCINPUTSSID, EditorNext::Stay},
        {"XP WAPI-PSK without SSID", [](EditorEntries& e) { e.ssid.Empty(); e.authChoice = 8; }, 1, 1, false,
         EditorField::Ssid, IDS_ADHOCINPUTSSID, EditorNext::Stay},
        {"Vista infrastructure without SSID", [](EditorEntries& e) { e.ssid.Empty(); e.osCode = 10; }, 1, 1, false,
         EditorField::Ssid, IDS_ADHOCINPUTSSID, EditorNext::Stay},
        {"name taken", [](EditorEntries&) {}, -16, 1, false, EditorField::ProfileName, IDS_DUPLIPROF,
         EditorNext::Stay},
        {"no ID", [](EditorEntries& e) { e.profileIdText.Empty(); }, 1, 1, false, EditorField::ProfileId,
         IDS_PROF_IDREQUIRED, EditorNext::Stay},
        {"ID 0", [](EditorEntries& e) { e.profileIdText = "0"; }, 1, 1, false, EditorField::ProfileId,
         IDS_PROF_IDLIMITED, EditorNext::Stay},
        {"ID 256", [](EditorEntries& e) { e.profileIdText = "256"; }, 1, 1, false, EditorField::ProfileId,
         IDS_PROF_IDLIMITED, EditorNext::Stay},
        {"ID not a number", [](EditorEntries& e) { e.profileIdText = "12a"; }, 1, 1, false, EditorField::ProfileId,
         IDS_PROF_IDLIMITED, EditorNext::Stay},
        {"ID 255", [](EditorEntries& e) { e.profileIdText = "255"; }, 1, 1, true, EditorField::None, 0,
         EditorNext::Stay},
        {"ID taken", [](EditorEntries&) {}, 1, 0, false, EditorField::ProfileId, IDS_DUPLIPROFID, EditorNext::Stay},
        {"no ID free", [](EditorEntries&) {}, 1, 3, false, EditorField::ProfileId, IDS_PROF_IDOVERFLOW,
         EditorNext::Close},
        {"ID check failed", [](EditorEntries&) {}, 1, 2, false, EditorField::ProfileId, IDS_PROF_IDCHECKFAIL,
         EditorNext::Stay},
        {"Vista needs no ID", [](EditorEntries& e) { e.osCode = 12; e.profileIdText.Empty(); }, 1, 2, true,
         EditorField::None, 0, EditorNext::Stay},
        {"WAPI certificate without user certificate",
         [](EditorEntries& e) { e.authChoice = 9; e.osCode = 12; e.wapiAsCert = "C:\\as.cer"; }, 1, 1, false,
         EditorField::WapiUserCert, IDS_NO_USER_CERT, EditorNext::Stay},
        {"WAPI certificate without AS certificate",
         [](EditorEntries& e) { e.authChoice = 9; e.wapiUserCert = "C:\\user.cer"; }, 1, 1, false,
         EditorField::WapiAsCert, IDS_NO_AS_CERT, EditorNext::Stay},
        {"no channel", [](EditorEntries& e) { e.channelText.Empty(); }, 1, 1, false, EditorField::Channel,
         IDS_SYSCONFIG_NO_CHANN_4_ADHOC, EditorNext::ShowAdvanced},
        {"name checked before the ID", [](EditorEntries& e) { e.profileIdText.Empty(); }, -16, 1, false,
         EditorField::ProfileName, IDS_DUPLIPROF, EditorNext::Stay},
    };
    for (const auto& c : cases) {
        // Starts from fresh entries, so one case's change cannot reach the next.
        EditorEntries e = XpEntries();
        c.change(e);
        Asked asked;
        const EditorCheck r = CheckEditorEntries(e, Answering(asked, c.nameAnswer, c.idAnswer));
        EXPECT_EQ(c.ok, r.ok) << c.what;
        EXPECT_EQ(c.field, r.field) << c.what;
        // On success the text is read as 0, so nothing is claimed about textKey after a pass.
        EXPECT_EQ(c.textKey, r.ok ? 0 : r.textKey) << c.what;
        EXPECT_EQ(c.next, r.next) << c.what;
    }
}

// Only the two ends count: "Home net" passes with its inner blank, and a tab is treated like a
// space. A name that is a single space is refused as well.
TEST(EditorChecksTest, ANameThatBeginsOrEndsWithABlankIsRefusedBeforeSaving)
{
    const struct {
        const char* name;
        bool ok;
    } cases[] = {
        {" Home", false},      {"Home ", false},  {"\tHome", false}, {"Home\t", false},
        {" ", false},          {"Home net", true}, {"H", true},       {"Home-1", true},
    };
    // The rule is the same before and after Vista, unlike the SSID and ID rules.
    for (int osCode : {9, 12}) {
        for (const auto& c : cases) {
            EditorEntries e = XpEntries();
            e.osCode = osCode;
            e.name = c.name;
            Asked asked;
            // Both lookups answer "free", so a refusal can come only from the name's text.
            const EditorCheck r = CheckEditorEntries(e, Answering(asked, 1, 1));
            EXPECT_EQ(c.ok, r.ok) << "[" << c.name << "] " << osCode;
            if (!c.ok) {
                EXPECT_EQ(EditorField::ProfileName, r.field) << c.name;
                EXPECT_EQ(IDS_PROFILENAMEBLANK, r.textKey) << c.name;
                // Refused before Nivex is asked about the name.
                EXPECT_TRUE(asked.names.empty()) << c.name;
            }
        }
    }
}

// Names are compared without regard to case and IDs as numbers, so HOME and 007 match the loaded
// Home and 7. Asking about them would report the profile as a duplicate of itself.
TEST(EditorChecksTest, AnEditedProfileIsLookedUpOnlyForANewNameOrID)
{
    const struct {
        const char* name;
        const char* id;
        bool newProfile;
        // An exact count, so asking twice would fail as well.
        size_t namesAsked;
        size_t idsAsked;
    } cases[] = {
        {"Home", "7", false, 0, 0},   // unchanged
        {"HOME", "007", false, 0, 0}, // the same name in other case, the same number
        {"Home2", "7", false, 1, 0},
        {"Home", "8", false, 0, 1},
        {"Home", "7", true, 1, 1},    // a new profile given the loaded name is still checked
    };
    for (const auto& c : cases) {
        EditorEntries e = XpEntries();
        // The values the profile was opened with; the check compares the typed entries with these.
        e.loadedName = "Home";
        e.loadedProfileId = 7;
        e.name = c.name;
        e.profileIdText = c.id;
        // Replaces the true from XpEntries. A new profile gets no benefit from the loaded values,
        // so the same Home and 7 are asked about once each.
        e.newProfile = c.newProfile;
        Asked asked;
        EXPECT_TRUE(CheckEditorEntries(e, Answering(asked, 1, 1)).ok) << c.name << " " << c.id;
        EXPECT_EQ(c.namesAsked, asked.names.size()) << c.name << " " << c.id;
        EXPECT_EQ(c.idsAsked, asked.ids.size()) << c.name << " " << c.id;
    }
}

// Only plain digits are read: signs, blanks at either end and a 0x prefix give -1. Values above
// 255 also give -1, and 99999999999, too large for an int, must not wrap into range. "0" is parsed
// as 0; refusing it is left to the OK check.
TEST(EditorChecksTest, ProfileIdTexts)
{
    const struct {
        const char* text;
        int id;
    } cases[] = {
        {"1", 1}, {"0001", 1}, {"255", 255}, {"0", 0}, {"256", -1}, {"99999999999", -1},
        {"", -1}, {" 5", -1}, {"-5", -1}, {"+5", -1}, {"5 ", -1}, {"0x10", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.id, ParseProfileId(c.text)) << "\"" << c.text << "\"";
}

}  // namespace
