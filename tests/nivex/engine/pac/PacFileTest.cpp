// PAC files as pure logic: the I-ID of an identity, which records may be
// saved, what a file's bytes hold, and safe file names.
#include <gtest/gtest.h>

#include <string.h>

#include <set>
#include <string>
#include <vector>

#include "PacFile.h"

namespace {

// The lengths go in as given, without matching bytes in Data, so tests can state impossible ones.
// Key and opaque stay zero, since the checks here look at lengths and the I-ID only.
VdPacRecord Pac(const std::string& aid, const std::string& iid, uint32_t keyLength = 32, uint32_t opaqueLength = 48)
{
    VdPacRecord pac;
    memset(&pac, 0, sizeof pac);
    pac.AidLen = static_cast<uint32_t>(aid.size());
    pac.IidLen = static_cast<uint32_t>(iid.size());
    pac.KeyLen = keyLength;
    pac.OpaqueLen = opaqueLength;
    memcpy(pac.Data, aid.data(), aid.size());
    memcpy(pac.Data + aid.size(), iid.data(), iid.size());
    return pac;
}

// A PAC file is the record's own memory image, so these bytes stand for what would be read from
// disk.
std::vector<uint8_t> Bytes(const VdPacRecord& pac)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&pac);
    return std::vector<uint8_t>(p, p + sizeof pac);
}

}  // namespace

TEST(PacFileTest, IidIsTheUserPartOfAnIdentity)
{
    struct Row {
        const char* identity;
        const char* iid;
    } rows[] = {
        {"CORP\\alice", "alice"},
        {"alice@example.com", "alice"},
        {"alice", "alice"},
        {"CORP\\alice@example.com", "alice"},
        {"alice@CORP\\x", "alice"},  // a backslash after the at sign is the realm's
        {"A\\B\\c", "B\\c"},          // only the first backslash splits
        {"", ""},
        {"\\", ""},
    };
    for (const Row& row : rows) {
        const PacIid iid = PacIidOf(row.identity, strlen(row.identity));
        EXPECT_EQ(row.iid, std::string(iid.text, iid.length)) << row.identity;
    }
    // A null identity gives an empty I-ID, even when the length claims ten characters.
    EXPECT_EQ(0u, PacIidOf(nullptr, 10).length);
    // Seven characters are CORP, the backslash and "al".
    const PacIid cut = PacIidOf("CORP\\alice", 7);
    EXPECT_EQ("al", std::string(cut.text, cut.length)) << "only the given length counts";
}

TEST(PacFileTest, OnlyWellFormedRecordsAreSaved)
{
    EXPECT_TRUE(IsSavablePacRecord(Pac("aid", "alice")));
    EXPECT_FALSE(IsSavablePacRecord(Pac("aid", "alice", 16))) << "a key that is not 32 bytes";
    EXPECT_FALSE(IsSavablePacRecord(Pac("", "alice")));
    EXPECT_FALSE(IsSavablePacRecord(Pac("aid", "")));
    EXPECT_FALSE(IsSavablePacRecord(Pac("aid", "alice", 32, 0)));
    // The largest record allowed: 1 + 1 + 32 + 990 = 1024, exactly the size of Data.
    EXPECT_TRUE(IsSavablePacRecord(Pac("a", "b", 32, 1024 - 34)));
    EXPECT_FALSE(IsSavablePacRecord(Pac("a", "b", 32, 1024 - 33))) << "one byte beyond Data";
    // 1 + 1 + 32 + 0xFFFFFFDE is 2^32, which becomes 0 in 32 bits, so the sum has to be taken
    // wider or checked step by step.
    VdPacRecord wraps = Pac("a", "b", 32, 0xFFFFFFFFu - 33);
    EXPECT_FALSE(IsSavablePacRecord(wraps)) << "lengths whose 32-bit sum wraps to a small number";
}

// The checks build on each other: size first, then the lengths, then the I-ID. Lengths are read
// only from a file of full size, and the I-ID only once the lengths are known to fit.
TEST(PacFileTest, FileBytesAreCheckedAgainstTheIdentity)
{
    const PacIid alice = PacIidOf("CORP\\alice", 10);
    const std::vector<uint8_t> good = Bytes(Pac("authority", "ALICE"));
    EXPECT_EQ(PacFileVerdict::kMatch, CheckPacFile(good.data(), good.size(), alice)) << "I-IDs ignore case";

    // The size must match exactly. One byte less and one more are both refused, as is an empty
    // file with a null pointer.
    std::vector<uint8_t> shorter(good.begin(), good.end() - 1);
    EXPECT_EQ(PacFileVerdict::kWrongSize, CheckPacFile(shorter.data(), shorter.size(), alice));
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_EQ(PacFileVerdict::kWrongSize, CheckPacFile(longer.data(), longer.size(), alice));
    EXPECT_EQ(PacFileVerdict::kWrongSize, CheckPacFile(nullptr, 0, alice));

    // 9 + 5 + 32 + 1000 = 1046, more than the 1024 bytes of Data.
    const std::vector<uint8_t> invalid = Bytes(Pac("authority", "alice", 32, 1000));
    EXPECT_EQ(PacFileVerdict::kInvalid, CheckPacFile(invalid.data(), invalid.size(), alice));
    // Here the key length does the wrapping: 9 + 5 + 0xFFFFFFFF + 20 comes out as 33.
    const std::vector<uint8_t> wraps = Bytes(Pac("authority", "alice", 0xFFFFFFFFu, 20));
    EXPECT_EQ(PacFileVerdict::kInvalid, CheckPacFile(wraps.data(), wraps.size(), alice));
    const std::vector<uint8_t> bob = Bytes(Pac("authority", "bob"));
    EXPECT_EQ(PacFileVerdict::kOtherIidLength, CheckPacFile(bob.data(), bob.size(), alice));
    // Same length as alice and different only in the last letter, so the comparison must run to
    // the end.
    const std::vector<uint8_t> alica = Bytes(Pac("authority", "alica"));
    EXPECT_EQ(PacFileVerdict::kOtherIid, CheckPacFile(alica.data(), alica.size(), alice));
}

TEST(PacFileTest, BaseNamesStayInsideThePacFolder)
{
    // Everything up to the last slash or backslash goes first. Characters Windows forbids in names
    // become underscores, and trailing dots and spaces are dropped because Windows drops them too.
    // Device names such as con are reserved with or without an extension, so they get a leading
    // underscore, while console is an ordinary name. An empty result means that no usable name is
    // left.
    struct Row {
        const char* base;
        const char* safe;
    } rows[] = {
        {"alice", "alice"},
        {"CORP\\alice", "alice"},
        {"..\\..\\Windows\\system32\\evil", "evil"},
        {"C:/temp/x", "x"},
        {"C:alice", "C_alice"},
        {"a<b>c|d?e*f\"g", "a_b_c_d_e_f_g"},
        {"tab\there", "tab_here"},
        {"name. . ", "name"},
        {"..", ""},
        {"CORP\\", ""},
        {"", ""},
        {"con", "_con"},
        {"LPT1.x", "_LPT1.x"},
        {"console", "console"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.safe, SafePacBaseName(row.base)) << row.base;
    EXPECT_EQ("", SafePacBaseName(nullptr));
}

TEST(PacFileTest, NumberedNamesSkipThoseThatExistWhateverTheirCase)
{
    // Kept in lower case to match the predicate, which lowers each name asked for; this imitates a
    // file system that ignores case.
    std::set<std::string> existing = {"c:\\pac\\b.1.pac", "c:\\pac\\b.2.pac"};
    auto exists = [&](const std::string& name) {
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        return existing.count(lower) != 0;
    };
    // Numbers 1 and 2 are taken under c:\pac\b, so B gets 3.
    EXPECT_EQ("C:\\pac\\B.3.pac", NumberedPacFileName("C:\\pac", "B", exists));
    EXPECT_EQ("C:\\pac\\other.1.pac", NumberedPacFileName("C:\\pac", "other", exists));
    // With every name taken the search must give up and return an empty string instead of counting
    // forever.
    EXPECT_EQ("", NumberedPacFileName("C:\\pac", "B", [](const std::string&) { return true; }))
        << "the search ends";
    EXPECT_EQ("C:\\pac\\B.pac.bak", BackupPacFileName("C:\\pac", "B"));
    EXPECT_STREQ("B.1.pac", PacFileNameOf("C:\\pac\\B.1.pac"));
    EXPECT_STREQ("B.1.pac", PacFileNameOf("B.1.pac"));
}
