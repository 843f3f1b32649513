// Certificates from the real stores Wine provides: self-signed certificates
// made by the test in a store of its own and in "MY", listed with their
// names, expiry dates, friendly names and hashes, and freed; a profile's
// client certificate identifier.
#include <gtest/gtest.h>

#include <windows.h>
#include <wincrypt.h>

#include <string.h>

#include <string>
#include <vector>

#include "CertEntry.h"
#include "CertHashBlock.h"
#include "Nivex.h"
#include "ProfileTestSupport.h"
#include "ScopedFrame.h"


using namespace profiletest;

namespace {

// SetUp and TearDown delete the whole system store of this name, so it must be a name that nothing
// else on the machine uses.
const char kTestStore[] = "NivexCertTest";

struct TestCert {
    std::string subject;
    WORD year, month, day;
    std::wstring friendlyName;
};

// A self-signed certificate with its key in a container of its own.
PCCERT_CONTEXT MakeSelfSigned(const TestCert& cert)
{
    // The subject goes in unquoted, so a name with a comma, plus sign or quote would be parsed as
    // X.500 syntax instead of text.
    const std::string x500 = "CN=" + cert.subject;
    DWORD size = 0;
    // With no buffer the call only reports the encoded size; the second call fills a buffer of
    // that size.
    if (!CertStrToNameA(X509_ASN_ENCODING, x500.c_str(), CERT_X500_NAME_STR, nullptr, nullptr, &size, nullptr))
        return nullptr;
    std::vector<BYTE> encoded(size);
    if (!CertStrToNameA(X509_ASN_ENCODING, x500.c_str(), CERT_X500_NAME_STR, nullptr, encoded.data(), &size, nullptr))
        return nullptr;
    // The blob only points into encoded, which therefore has to stay alive until the certificate
    // has been created.
    CERT_NAME_BLOB name = {size, encoded.data()};
    SYSTEMTIME start = {};
    start.wYear = 2020;
    start.wMonth = 1;
    start.wDay = 1;
    SYSTEMTIME end = {};
    end.wYear = cert.year;
    end.wMonth = cert.month;
    end.wDay = cert.day;
    // Noon leaves the calendar date unchanged if the time is shifted by less than twelve hours
    // either way, so a time zone conversion does not easily move the expected expiry day.
    end.wHour = 12;
    // Without provider information the call generates a new key in a new container. It returns
    // null on failure; otherwise the caller frees the context.
    return CertCreateSelfSignCertificate(0, &name, 0, nullptr, nullptr, &start, &end, nullptr);
}

// With no extra flags a missing store is created by opening it; CERT_STORE_OPEN_EXISTING_FLAG
// turns that into a failure. The caller closes the handle.
HCERTSTORE OpenStore(const char* name, DWORD extraFlags = 0)
{
    return CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER | extraFlags, name);
}

void DeleteStore(const char* name)
{
    // With the delete flag the call removes the store and returns null even on success, so there
    // is no handle to close. A store that does not exist is ignored as well.
    CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER | CERT_STORE_DELETE_FLAG, name);
}

// Adds the certificate to the store; its SHA-1 hash.
std::vector<BYTE> AddToStore(const char* storeName, const TestCert& cert)
{
    HCERTSTORE store = OpenStore(storeName);
    EXPECT_TRUE(store) << storeName;
    PCCERT_CONTEXT made = MakeSelfSigned(cert);
    EXPECT_TRUE(made) << "CertCreateSelfSignCertificate " << GetLastError();
    PCCERT_CONTEXT stored = nullptr;
    // The friendly name and the hash below go through stored, the context linked to the store. A
    // property set on made would stay with that separate copy.
    EXPECT_TRUE(CertAddCertificateContextToStore(store, made, CERT_STORE_ADD_ALWAYS, &stored));
    if (!cert.friendlyName.empty()) {
        // The size is in bytes and includes the terminator: the ten characters of the first test
        // certificate's name give (10 + 1) * 2 = 22.
        CRYPT_DATA_BLOB blob = {static_cast<DWORD>((cert.friendlyName.size() + 1) * sizeof(wchar_t)),
                                reinterpret_cast<BYTE*>(const_cast<wchar_t*>(cert.friendlyName.c_str()))};
        EXPECT_TRUE(CertSetCertificateContextProperty(stored, CERT_FRIENDLY_NAME_PROP_ID, 0, &blob));
    }
    BYTE hash[20];
    DWORD size = sizeof hash;
    EXPECT_TRUE(CertGetCertificateContextProperty(stored, CERT_SHA1_HASH_PROP_ID, hash, &size));
    CertFreeCertificateContext(stored);
    CertFreeCertificateContext(made);
    CertCloseStore(store, 0);
    // The hash identifies the certificate later on, so tests need not depend on the order in which
    // the store lists its entries.
    return std::vector<BYTE>(hash, hash + size);
}

void RemoveFromStore(const char* storeName, const std::vector<BYTE>& hash)
{
    HCERTSTORE store = OpenStore(storeName);
    CRYPT_HASH_BLOB blob = {static_cast<DWORD>(hash.size()), const_cast<BYTE*>(hash.data())};
    PCCERT_CONTEXT found = CertFindCertificateInStore(store, X509_ASN_ENCODING, 0, CERT_FIND_SHA1_HASH, &blob, nullptr);
    // CertDeleteCertificateFromStore frees the context it is given, even when it fails, so there
    // is no CertFreeCertificateContext here.
    if (found)
        CertDeleteCertificateFromStore(found);
    CertCloseStore(store, 0);
}

std::wstring FriendlyOf(const VdCertEntry& entry)
{
    // Reads up to the first UTF-16 NUL, so the field must hold a terminator.
    return std::wstring(reinterpret_cast<const wchar_t*>(entry.FriendlyName));
}

std::vector<BYTE> HashOf(const VdCertEntry& entry)
{
    // Hash is resolved to its block through CertHashBlockAt. The bytes are copied out, and an
    // entry without a block gives an empty vector, which matches no certificate's hash.
    const BYTE* p = static_cast<const BYTE*>(CertHashBlockAt(entry.Hash));
    return p ? std::vector<BYTE>(p, p + entry.HashLength) : std::vector<BYTE>();
}

class CertificateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A run that was broken off may have left its store behind, and its certificates would
        // upset the exact counts the tests expect.
        DeleteStore(kTestStore);
        // One certificate has a friendly name and the other has none, so both sources of the
        // display name are covered.
        first = AddToStore(kTestStore, {"Nivex Test Client", 2031, 3, 5, L"Client \u00e9t\u00e9"});
        second = AddToStore(kTestStore, {"Nivex Test Server", 2040, 12, 31, L""});
    }
    void TearDown() override { DeleteStore(kTestStore); }

    // The engine is declared before the frame because the frame takes its address: members are
    // built in this order and destroyed in reverse.
    MS80211 engine{nullptr};
    testsupport::ScopedFrame frame{&engine};
    std::vector<BYTE> first;
    std::vector<BYTE> second;
};

}  // namespace

TEST_F(CertificateTest, ListsAStoreWithNamesDatesFriendlyNamesAndHashes)
{
    int count = 0;
    // Without an array the call only counts; the second call below fills the entries.
    ASSERT_EQ(1, NIVR_EnumCert(kTestStore, nullptr, &count));
    ASSERT_EQ(2, count);
    std::vector<VdCertEntry> entries(2);
    ASSERT_EQ(1, NIVR_EnumCert(kTestStore, entries.data(), &count));
    ASSERT_EQ(2, count);
    // The store's order is not assumed. After the swap entries[0] is the certificate with the
    // friendly name.
    if (HashOf(entries[0]) != first)
        std::swap(entries[0], entries[1]);

    // The subject is a narrow string with one byte, 0xE9, for each accented letter, while
    // FriendlyName keeps the UTF-16 form.
    EXPECT_STREQ("Client \xE9t\xE9", entries[0].Subject) << "the display name is the friendly name";
    EXPECT_STREQ("2031/3/5", entries[0].ExpiryDate);
    EXPECT_EQ(L"Client \u00e9t\u00e9", FriendlyOf(entries[0])) << "UTF-16 as the store holds it";
    EXPECT_EQ(20u, entries[0].HashLength);
    EXPECT_EQ(first, HashOf(entries[0]));
    EXPECT_EQ(1u, entries[0].NotMyStore);
    EXPECT_EQ(0u, entries[0].Reserved);

    EXPECT_STREQ("Nivex Test Server", entries[1].Subject);
    EXPECT_STREQ("Nivex Test Server", entries[1].Issuer);
    EXPECT_STREQ("2040/12/31", entries[1].ExpiryDate);
    EXPECT_EQ(L"", FriendlyOf(entries[1]));
    EXPECT_EQ(second, HashOf(entries[1]));

    ASSERT_EQ(1, NIVR_FreeCertArray(entries.data(), &count));
    EXPECT_EQ(0, count);
    for (const VdCertEntry& entry : entries) {
        EXPECT_EQ(0u, entry.Hash);
        EXPECT_EQ(0u, entry.HashLength);
    }
    // The first release set the count to 0, so it is raised again to make the second one cover
    // both entries, whose handles are now 0.
    count = 2;
    EXPECT_EQ(1, NIVR_FreeCertArray(entries.data(), &count)) << "a second release finds nothing to free";
    EXPECT_EQ(0, count);
}

TEST_F(CertificateTest, TheCallersCountIsTheCapacity)
{
    VdCertEntry entries[2];
    // The fill pattern shows which entries the call wrote to.
    memset(entries, 0x5A, sizeof entries);
    int count = 1;  // counted before the store grew
    ASSERT_EQ(1, NIVR_EnumCert(kTestStore, entries, &count));
    EXPECT_EQ(1, count);
    EXPECT_NE('\0', entries[0].Subject[0]);
    EXPECT_EQ(0x5A, static_cast<uint8_t>(entries[1].Subject[0])) << "nothing past the capacity";
    NIVR_FreeCertArray(entries, &count);

    // A zero count with an array is a capacity of zero, not a request to count: the result stays 0
    // although the store holds two certificates.
    count = 0;
    memset(entries, 0x5A, sizeof entries);
    ASSERT_EQ(1, NIVR_EnumCert(kTestStore, entries, &count));
    EXPECT_EQ(0, count);
    EXPECT_EQ(0x5A, static_cast<uint8_t>(entries[0].Subject[0]));
}

TEST_F(CertificateTest, MyStoreEntriesAreMarkedAsMine)
{
    // This goes into the current user's real store. Only EXPECTs follow, because a failed ASSERT
    // would return before RemoveFromStore and leave the certificate there.
    const std::vector<BYTE> mine = AddToStore("MY", {"Nivex Test Mine", 2030, 1, 2, L""});
    int count = 0;
    NIVR_EnumCert("MY", nullptr, &count);
    // The store may hold other certificates too, so the array is sized from the count and the
    // test's own entry is found by its hash.
    std::vector<VdCertEntry> entries(static_cast<size_t>(count));
    NIVR_EnumCert("MY", entries.data(), &count);
    bool found = false;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(0u, entries[static_cast<size_t>(i)].NotMyStore);
        if (HashOf(entries[static_cast<size_t>(i)]) == mine) {
            found = true;
            EXPECT_STREQ("Nivex Test Mine", entries[static_cast<size_t>(i)].Subject);
            EXPECT_STREQ("2030/1/2", entries[static_cast<size_t>(i)].ExpiryDate);
        }
    }
    EXPECT_TRUE(found);
    NIVR_FreeCertArray(entries.data(), &count);
    RemoveFromStore("MY", mine);
}

TEST_F(CertificateTest, AMissingStoreListsNothingAndIsNotCreated)
{
    // The starting value of 5 shows that the call really writes the 0.
    int count = 5;
    EXPECT_EQ(1, NIVR_EnumCert("NivexNoSuchStore", nullptr, &count));
    EXPECT_EQ(0, count);
    // A plain open would create the store and so hide whether the listing had done so.
    HCERTSTORE store = OpenStore("NivexNoSuchStore", CERT_STORE_OPEN_EXISTING_FLAG);
    EXPECT_EQ(nullptr, store);
    if (store)
        CertCloseStore(store, 0);
    EXPECT_EQ(1, NIVR_EnumCert(nullptr, nullptr, &count));
    EXPECT_EQ(1, NIVR_EnumCert(kTestStore, nullptr, nullptr));
}

TEST_F(CertificateTest, LongNamesAreCutInsideTheirFields)
{
    const std::string longSubject(300, 'S');
    // This is the third certificate beside the two from SetUp, which is why three entries are
    // expected.
    const std::vector<BYTE> hash = AddToStore(kTestStore, {longSubject, 2032, 6, 7, L""});
    int count = 3;
    VdCertEntry entries[3];
    ASSERT_EQ(1, NIVR_EnumCert(kTestStore, entries, &count));
    ASSERT_EQ(3, count);
    bool found = false;
    for (const VdCertEntry& entry : entries) {
        if (HashOf(entry) != hash)
            continue;
        found = true;
        // Of the 300 characters 255 remain, followed by the terminator. The issuer is cut alike,
        // since a self-signed certificate names itself as issuer.
        EXPECT_EQ(std::string(255, 'S'), entry.Subject);
        EXPECT_EQ(std::string(255, 'S'), entry.Issuer);
    }
    EXPECT_TRUE(found);
    NIVR_FreeCertArray(entries, &count);
}

// A plain TEST without the fixture, so no engine or ScopedFrame is set up when the exports are
// called.
TEST(CertificateExportsTest, AnswerNotInitialisedBeforeTheLibraryIs)
{
    int count = 0;
    EXPECT_EQ(NIVR_ERROR_NOT_INITIALIZED, NIVR_EnumCert("MY", nullptr, &count));
    EXPECT_EQ(NIVR_ERROR_NOT_INITIALIZED, NIVR_FreeCertArray(nullptr, &count));
    VdCertBlob blob;
    EXPECT_EQ(NIVR_ERROR_NOT_INITIALIZED, NIVR_Read8021XCert(&blob, "x"));
}

TEST(CertEntryTest, ExpiryDatesHaveNoLeadingZeros)
{
    SYSTEMTIME time = {};
    time.wYear = 2011;
    time.wMonth = 3;
    time.wDay = 5;
    char text[256];
    FormatCertExpiryDate(time, text, sizeof text);
    EXPECT_STREQ("2011/3/5", text);
}

TEST(CertEntryTest, FriendlyNamesAreCutAtWholeCharacters)
{
    uint8_t field[256];
    // An odd byte count without any terminator. The 256-byte field takes 254 bytes, or 127 whole
    // UTF-16 units, at 0 to 253 and keeps the last two for the NUL.
    const std::vector<BYTE> odd(301, 'a');
    CopyFriendlyName(odd.data(), odd.size(), field);
    EXPECT_EQ('a', field[253]);
    EXPECT_EQ(0, field[254] | field[255]);
    // The UTF-16 bytes of "hi" with its terminator, six in all.
    const BYTE shortName[] = {'h', 0, 'i', 0, 0, 0};
    memset(field, 0x5A, sizeof field);
    CopyFriendlyName(shortName, sizeof shortName, field);
    EXPECT_EQ(0, memcmp(field, shortName, sizeof shortName));
    EXPECT_EQ(0, field[255]);
}

TEST(CertEntryTest, StoredIdentifiersDecodeOnlyWhenWhole)
{
    // 310 digits make 155 pairs, more than the 152 bytes that the clamped row may decode.
    const std::string longData(310, 'a');
    // The length decides how much is decoded: "2" with three pairs takes two, while "3" with two
    // pairs fails. An empty text is valid only for length 0.
    struct Row {
        const char* length;
        const char* data;
        bool ok;
        uint32_t decoded;
    } rows[] = {
        {"3", "0a0B0c", true, 3},
        {"0", "", true, 0},
        {"2", "0a0b0c", true, 2},
        {"152", "", false, 0},
        {"153", "", false, 0},
        {"400", longData.c_str(), true, 152},  // clamped to the field
        {"-1", "", false, 0},
        {"", "0a", false, 0},
        {"2x", "0a0b", false, 0},
        {"3", "0a0b", false, 0},  // fewer pairs than the length
        {"2", "0g0b", false, 0},
    };
    for (const Row& row : rows) {
        VdCertBlob blob;
        // The pattern lets a failing row prove that Length was not written: four bytes of 0x5A
        // read as 0x5A5A5A5A.
        memset(&blob, 0x5A, sizeof blob);
        EXPECT_EQ(row.ok, DecodeCertBlob(row.length, row.data, &blob)) << row.length << " " << row.data;
        if (row.ok)
            EXPECT_EQ(row.decoded, blob.Length);
        else
            EXPECT_EQ(0x5A5A5A5Au, blob.Length) << "untouched";
    }
    VdCertBlob blob;
    ASSERT_TRUE(DecodeCertBlob("3", "0a0B0c", &blob));
    EXPECT_EQ(0x0B, blob.Data[1]);
    // Index 3 is the first byte past the three decoded ones.
    EXPECT_EQ(0, blob.Data[3]);
}

TEST(CertEntryTest, AProfilesClientCertificateIsReadFromItsKey)
{
    ScopedProfileRegistry reg("0062", 0);
    FakeDriverEngine engine;
    engine.SelectAdapter("0062");
    testsupport::ScopedFrame frame(&engine, "0062");
    RawWriteText(reg.ProfileKey("Lab"), "ClientCertLen", "4");
    RawWriteText(reg.ProfileKey("Lab"), "ClientCertData", "deadbeef");
    // Writing any value creates the profile's key, so "Bare" exists but has no certificate values.
    RawWriteText(reg.ProfileKey("Bare"), "SSID", "bare");
    VdCertBlob blob;
    memset(&blob, 0x5A, sizeof blob);
    ASSERT_EQ(1, NIVR_Read8021XCert(&blob, "Lab"));
    EXPECT_EQ(4u, blob.Length);
    EXPECT_EQ(0xEF, blob.Data[3]);

    memset(&blob, 0x5A, sizeof blob);
    EXPECT_EQ(0, NIVR_Read8021XCert(&blob, "Bare"));
    EXPECT_EQ(0x5A5A5A5Au, blob.Length) << "a profile without a certificate leaves the blob alone";
    // The name holds backslashes, which separate keys in a registry path; the call answers 0 for
    // it.
    EXPECT_EQ(0, NIVR_Read8021XCert(&blob, "..\\Other"));
}
