// The simulated Native Wi-Fi service itself, through its published
// functions: profiles are checked as the service checks them, the record
// keeps every call of a test and stays bounded over a long run, notifications come on a thread of their own, and ending
// a registration waits for a callback in progress, and the service's side
// of a link (a drop, a changed signal, the automatic configuration).
#include <gtest/gtest.h>

#include <windows.h>

#include <stddef.h>
#include <string.h>

#include <string>
#include <vector>

#include "SimWlan.h"

using namespace testsupport;

namespace {

// Leaves the root element open; Document appends the body and closes it.
const wchar_t kHead[] = L"<?xml version=\"1.0\"?><WLANProfile xmlns=\"http://www.microsoft.com/networking/WLAN/profile/v1\">";

// Builds a profile around the part under test. An empty name leaves out the whole name element
// rather than writing an empty one. ssid is the inner markup of the SSID element, so a caller
// picks a name, a hex form or nothing at all. Nothing is escaped, so the arguments must already be
// valid XML text.
std::wstring Document(const std::wstring& name, const std::wstring& ssid, const std::wstring& security)
{
    // The second arm of the conditional is a std::wstring, so the empty literal becomes one too,
    // and the array kHead can be joined to the result.
    return kHead + (name.empty() ? L"" : L"<name>" + name + L"</name>") + L"<SSIDConfig><SSID>" + ssid +
           L"</SSID></SSIDConfig><connectionType>ESS</connectionType><MSM><security>" + security +
           L"</security></MSM></WLANProfile>";
}

// Builds the security markup that Document takes as its last argument. An empty key leaves out the
// sharedKey element, which suits an open network and also makes the "no key" case for WPA2PSK. WEP
// callers pass networkKey as the key type.
std::wstring Security(const wchar_t* auth, const wchar_t* enc, const std::wstring& key = L"",
                      const wchar_t* keyType = L"passPhrase")
{
    std::wstring s = std::wstring(L"<authEncryption><authentication>") + auth + L"</authentication><encryption>" +
                     enc + L"</encryption><useOneX>false</useOneX></authEncryption>";
    if (!key.empty())
        s += std::wstring(L"<sharedKey><keyType>") + keyType + L"</keyType><protected>false</protected><keyMaterial>" +
             key + L"</keyMaterial></sharedKey>";
    return s;
}

// Gives each test its own simulated service with one adapter and one open client handle.
class SimWlanApiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs, so client has to stay
        // null until the handle is open.
        ASSERT_TRUE(wlan.Loaded());
        SimWlanInterface info = {};
        info.Guid = SimWlan::GuidOf("{11111111-2222-3333-4444-555555555555}");
        wcscpy(info.Description, L"Test Adapter");
        info.DriverIndex = -1;
        ASSERT_EQ(0, wlan.Get<PfnSimWlanAddInterface>("SimWlanAddInterface")(&info));
        // Later calls take the interface by pointer, so the GUID is kept in the fixture.
        iface = info.Guid;
        DWORD version = 0;
        // Asks for client version 2, the Native Wi-Fi interface of Windows Vista and later.
        ASSERT_EQ(0u, wlan.Get<wlan::PfnWlanOpenHandle>("WlanOpenHandle")(2, nullptr, &version, &client));
    }
    // Runs before the members are destroyed, so the handle is closed while wlan still exists.
    void TearDown() override
    {
        if (client)
            wlan.Get<wlan::PfnWlanCloseHandle>("WlanCloseHandle")(client, nullptr);
    }

    // Stores a profile for the adapter with overwriting on, so a test may send the same name
    // repeatedly. The service's result comes back unchecked, and reason receives the detail code,
    // because several tests expect a refusal.
    DWORD SetProfile(const std::wstring& xml, DWORD* reason)
    {
        return wlan.Get<wlan::PfnWlanSetProfile>("WlanSetProfile")(client, &iface, 0, xml.c_str(), nullptr, TRUE,
                                                                   nullptr, reason);
    }

    SimWlan wlan;
    GUID iface = {};
    HANDLE client = nullptr;
};

// Sends good and bad documents through the same call, then checks the stored list, the memory
// balance and the call record together.
TEST_F(SimWlanApiTest, ProfilesAreCheckedBeforeTheyAreStored)
{
    // The first three rows are accepted and the others refused. Hex 486 has an odd number of
    // digits and cannot form whole bytes; "short" has five characters where a WPA2 passphrase
    // needs at least eight; 6162636465 is ten hex digits, a five-byte WEP key, while 123 fits no
    // WEP key length.
    const struct {
        std::wstring xml;
        DWORD result;
    } cases[] = {
        {Document(L"Home", L"<name>Home</name>", Security(L"WPA2PSK", L"AES", L"correct horse")), 0},
        {Document(L"Hex", L"<hex>486f6d65</hex>", Security(L"open", L"none")), 0},
        {Document(L"Wep", L"<name>Wep</name>", Security(L"open", L"WEP", L"6162636465", L"networkKey")), 0},
        {L"<WLANProfile", ERROR_BAD_PROFILE},                                             // not XML
        {L"<?xml version=\"1.0\"?><Other/>", ERROR_BAD_PROFILE},                           // not a profile
        {Document(L"", L"<name>Home</name>", Security(L"open", L"none")), ERROR_BAD_PROFILE},  // no name
        {Document(L"Home", L"", Security(L"open", L"none")), ERROR_BAD_PROFILE},              // no SSID
        {Document(L"Home", L"<hex>486</hex>", Security(L"open", L"none")), ERROR_BAD_PROFILE},
        {Document(L"Home", L"<name>Home</name>", Security(L"WPA2PSK", L"AES")), ERROR_BAD_PROFILE},  // no key
        {Document(L"Home", L"<name>Home</name>", Security(L"WPA2PSK", L"AES", L"short")), ERROR_BAD_PROFILE},
        {Document(L"Home", L"<name>Home</name>", Security(L"WPA2PSK", L"WEP", L"correct horse")), ERROR_BAD_PROFILE},
        {Document(L"Home", L"<name>Home</name>", Security(L"open", L"WEP", L"123", L"networkKey")), ERROR_BAD_PROFILE},
        {Document(L"Home", L"<name>Home</name>", Security(L"WPA3", L"AES", L"correct horse")), ERROR_BAD_PROFILE},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        DWORD reason = 0;
        EXPECT_EQ(cases[i].result, SetProfile(cases[i].xml, &reason)) << i;
        // The reason code must be zero exactly when the call succeeds, so a refusal without a
        // reason fails too.
        EXPECT_EQ(cases[i].result == 0, reason == 0) << i;
    }
    auto list = wlan.Get<wlan::PfnWlanGetProfileList>("WlanGetProfileList");
    wlan::WLAN_PROFILE_INFO_LIST* profiles = nullptr;
    ASSERT_EQ(0u, list(client, &iface, nullptr, &profiles));
    // The accepted rows carry three different names, Home, Hex and Wep, so none replaces another
    // and three profiles remain.
    EXPECT_EQ(3u, profiles->dwNumberOfItems);
    // The service allocated the list, so it has to be given back before the outstanding count can
    // be zero.
    wlan.Get<wlan::PfnWlanFreeMemory>("WlanFreeMemory")(profiles);
    EXPECT_EQ(0, wlan.OutstandingMemory());
    // Every call is on record, the document with it.
    auto sets = wlan.CallsOf("WlanSetProfile");
    // Refused calls are recorded as well, so the record holds one entry for each row and not just
    // the three that succeeded.
    ASSERT_EQ(sizeof cases / sizeof cases[0], sets.size());
    EXPECT_EQ(cases[0].xml, sets[0].Value(L"xml"));
}

// Tests both limits of the record, the number of calls and the bytes of text, and checks that what
// was discarded is counted.
TEST_F(SimWlanApiTest, TheCallRecordKeepsTheLatestCallsWithinItsBounds)
{
    auto list = wlan.Get<wlan::PfnWlanGetProfileList>("WlanGetProfileList");
    auto free = wlan.Get<wlan::PfnWlanFreeMemory>("WlanFreeMemory");
    auto count = wlan.Get<PfnSimWlanCallCount>("SimWlanCallCount");
    auto dropped = wlan.Get<PfnSimWlanDroppedCalls>("SimWlanDroppedCalls");
    ASSERT_TRUE(list && free && count && dropped);
    // Removes the calls SetUp made, so the sums below start from zero.
    wlan.ClearCalls();

    // A long run of small calls: the count bound holds, the oldest go and
    // are counted, and the newest are on record in order.
    const DWORD run = 3 * kCallRecordLimit + 17;
    // Each pass must add one entry: the totals below only work out if releasing the list is not
    // recorded.
    for (DWORD i = 0; i < run; ++i) {
        wlan::WLAN_PROFILE_INFO_LIST* profiles = nullptr;
        ASSERT_EQ(0u, list(client, &iface, nullptr, &profiles)) << i;
        free(profiles);
        // Checked on each pass, since a record that overran and was trimmed later would look right
        // at the end.
        ASSERT_LE(count(), kCallRecordLimit) << i;
    }
    EXPECT_EQ(kCallRecordLimit, count());
    // With a limit of L, 3L + 17 calls leave L on record and 2L + 17 dropped.
    EXPECT_EQ(run - kCallRecordLimit, dropped());
    DWORD reason = 0;
    const std::wstring last = Document(L"Last", L"<name>Last</name>", Security(L"open", L"none"));
    // One more call on a full record pushes out one old entry: the size stays at the limit, the
    // new call is last, and the dropped count rises by one.
    ASSERT_EQ(0u, SetProfile(last, &reason));
    auto calls = wlan.Calls();
    ASSERT_EQ(kCallRecordLimit, calls.size());
    EXPECT_EQ("WlanGetProfileList", calls.front().function);
    EXPECT_EQ("WlanSetProfile", calls.back().function);
    EXPECT_EQ(last, calls.back().Value(L"xml"));
    EXPECT_EQ(run - kCallRecordLimit + 1, dropped());

    // Large calls: the text bound holds too, and the newest call stays
    // whole even when it alone is over it.
    wlan.ClearCalls();
    // Clearing resets the dropped count along with the entries.
    EXPECT_EQ(0u, count());
    EXPECT_EQ(0u, dropped());
    // Spaces after the root element are still well-formed XML. With two-byte wchar_t they add 128
    // KB to each document.
    const std::wstring large = Document(L"Large", L"<name>Large</name>", Security(L"open", L"none")) +
                               std::wstring(64 * 1024, L' ');
    for (int i = 0; i < 40; ++i)
        SetProfile(large, &reason);
    // Counts the document's characters alone, so it is a lower estimate of what one entry takes.
    const size_t bytesEach = large.size() * sizeof(wchar_t);
    EXPECT_LE(count() * bytesEach, kCallRecordBytes);
    EXPECT_GT(count(), 0u);
    // A call is either still on record or counted as dropped, so the two add up to the 40 sent.
    EXPECT_EQ(40u, count() + dropped());
    // The added spaces alone fill the byte limit, so this document exceeds it with no other call
    // on record.
    const std::wstring huge = large + std::wstring(kCallRecordBytes / sizeof(wchar_t), L' ');
    SetProfile(huge, &reason);
    calls = wlan.Calls();
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ(huge, calls[0].Value(L"xml"));
    // All 40 large calls were dropped and the huge one remains, which makes 41 in all.
    EXPECT_EQ(41u, dropped() + 1);
}

// Shared by the test, the callback and the releasing thread. It lives on the test's stack, so both
// must be finished with it before the test returns.
struct Delivery {
    DWORD threadId = 0;
    HANDLE entered = nullptr;
    HANDLE release = nullptr;
    volatile LONG count = 0;
};

// Parks the notification thread so the test can act while a callback is in progress. The thread id
// is stored before entered is signalled, because the test reads it right after that wait. The
// count goes up last, so a count of 1 means the callback ran to its end. The five-second limit
// keeps a failed test from hanging here.
VOID WINAPI SlowCallback(wlan::WLAN_NOTIFICATION_DATA*, PVOID context)
{
    auto* d = static_cast<Delivery*>(context);
    d->threadId = GetCurrentThreadId();
    SetEvent(d->entered);
    WaitForSingleObject(d->release, 5000);
    InterlockedIncrement(&d->count);
}

// The pause gives the test thread time to get into the ending call while the callback is still
// parked.
DWORD WINAPI ReleaseLater(void* context)
{
    Sleep(200);
    SetEvent(static_cast<Delivery*>(context)->release);
    return 0;
}

TEST_F(SimWlanApiTest, NotificationsComeOnTheirOwnThreadAndEndingWaitsForThem)
{
    Delivery d;
    // Both events are manual-reset, so once set they stay set and a wait that starts later passes
    // at once.
    d.entered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    d.release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    auto reg = wlan.Get<wlan::PfnWlanRegisterNotification>("WlanRegisterNotification");
    ASSERT_EQ(0u, reg(client, wlan::kSourceAcm, TRUE, SlowCallback, &d, nullptr, nullptr));
    auto scan = wlan.Get<wlan::PfnWlanScan>("WlanScan");
    ASSERT_EQ(0u, scan(client, &iface, nullptr, nullptr, nullptr));
    // The callback must be running before the registration is ended; otherwise there would be
    // nothing to wait for.
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(d.entered, 5000));
    EXPECT_NE(GetCurrentThreadId(), d.threadId);
    // Ending the registration while the callback runs returns only after it.
    HANDLE releaser = CreateThread(nullptr, 0, ReleaseLater, &d, 0, nullptr);
    // Source none ends the registration. If this returned without waiting, the callback would
    // still be parked on release and the count below would be 0.
    ASSERT_EQ(0u, reg(client, wlan::kSourceNone, TRUE, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(1, d.count);
    ASSERT_EQ(0u, scan(client, &iface, nullptr, nullptr, nullptr));
    // Lets pending notifications through first, so a wrongly delivered one would already show in
    // the count.
    ASSERT_TRUE(wlan.Drain());
    EXPECT_EQ(1, d.count);  // no longer registered
    // The releasing thread uses d and its event, so it is waited for before the handles are
    // closed.
    WaitForSingleObject(releaser, 5000);
    CloseHandle(releaser);
    CloseHandle(d.entered);
    CloseHandle(d.release);
}

// The notifications a client received: source, code and the first word
// of the data (reason or quality; the reason word of a connection record).
struct Received {
    DWORD source, code, word;
};

// Reduces a notification to three numbers for Has. It appends on the notification thread without a
// lock, so the test reads the vector only after a successful Drain.
VOID WINAPI RecordCallback(wlan::WLAN_NOTIFICATION_DATA* data, PVOID context)
{
    // Data of exactly four bytes is the value itself, such as a signal quality, and is read at
    // offset 0. Larger data is a record whose reason code sits at an offset that depends on the
    // source.
    const size_t at = data->dwDataSize == sizeof(DWORD)       ? 0
                      : data->NotificationSource == wlan::kSourceMsm ? offsetof(wlan::WLAN_MSM_NOTIFICATION_DATA, wlanReasonCode)
                                                                     : offsetof(wlan::WLAN_CONNECTION_NOTIFICATION_DATA, wlanReasonCode);
    DWORD word = 0;
    // Null or too short data leaves the word at 0 instead of being read past its end.
    if (data->pData && data->dwDataSize >= at + sizeof word)
        memcpy(&word, static_cast<const BYTE*>(data->pData) + at, sizeof word);
    static_cast<std::vector<Received>*>(context)->push_back({data->NotificationSource, data->NotificationCode, word});
}

// Looks for an exact match anywhere in the list; order and repeats do not matter.
bool Has(const std::vector<Received>& seen, DWORD source, DWORD code, DWORD word)
{
    for (const Received& r : seen)
        if (r.source == source && r.code == code && r.word == word)
            return true;
    return false;
}

// Follows one link through refusal, connection, signal change and loss, checking the interface
// state and the notifications.
TEST_F(SimWlanApiTest, TheServiceDropsLinksChangesTheSignalAndConnectsAutomaticProfiles)
{
    std::vector<Received> seen;
    auto reg = wlan.Get<wlan::PfnWlanRegisterNotification>("WlanRegisterNotification");
    // Listens to both sources because a lost link is reported by each of them.
    ASSERT_EQ(0u, reg(client, wlan::kSourceAcm | wlan::kSourceMsm, TRUE, RecordCallback, &seen, nullptr, nullptr));
    const unsigned char bssid[6] = {0x00, 0x0C, 0x43, 0x01, 0x02, 0x03};
    ASSERT_TRUE(wlan.AddNetwork(iface, SimWlan::Network("Home", bssid, wlan::kAuthOpen, wlan::kCipherNone)));
    // Asks the service for the interface state through its published query. A failed query gives
    // 0xFFFFFFFF, which cannot be mistaken for connected.
    auto state = [&]() -> DWORD {
        auto query = wlan.Get<wlan::PfnWlanQueryInterface>("WlanQueryInterface");
        DWORD size = 0, *value = nullptr;
        if (query(client, &iface, wlan::kOpcodeInterfaceState, nullptr, &size, reinterpret_cast<PVOID*>(&value),
                  nullptr) != 0)
            return 0xFFFFFFFF;
        // The value lies in service memory, so it is copied before that memory is freed.
        const DWORD result = *value;
        wlan.Get<wlan::PfnWlanFreeMemory>("WlanFreeMemory")(value);
        return result;
    };

    // A profile for manual use only is not taken by the automatic configuration.
    std::wstring manual = Document(L"Manual", L"<name>Home</name>", Security(L"open", L"none"));
    // 17 is the length of the closing connectionType tag, so the replacement puts the tag back and
    // inserts the mode right after it.
    manual.replace(manual.find(L"</connectionType>"), 17, L"</connectionType><connectionMode>manual</connectionMode>");
    DWORD reason = 0;
    ASSERT_EQ(0u, SetProfile(manual, &reason));
    // The network is present and the profile matches it, so manual mode is what prevents the
    // connection.
    EXPECT_FALSE(wlan.AutoConnect(iface));
    // This document names no connection mode and is treated as automatic.
    ASSERT_EQ(0u, SetProfile(Document(L"Home", L"<name>Home</name>", Security(L"open", L"none")), &reason));
    EXPECT_TRUE(wlan.AutoConnect(iface));
    ASSERT_TRUE(wlan.Drain());
    EXPECT_EQ(static_cast<DWORD>(wlan::kStateConnected), state());
    // A reason word of 0 means the attempt completed with success.
    EXPECT_TRUE(Has(seen, wlan::kSourceAcm, wlan::kAcmConnectionComplete, 0));
    EXPECT_FALSE(wlan.AutoConnect(iface));  // connected already

    // -70 dBm is a quality of 60; out of range values are refused.
    EXPECT_TRUE(wlan.SetSignal(iface, -70));
    EXPECT_FALSE(wlan.SetSignal(iface, 5));
    ASSERT_TRUE(wlan.Drain());
    // The value fits the linear scale from -100 to -50 dBm: 2 * (-70 + 100) = 60.
    EXPECT_TRUE(Has(seen, wlan::kSourceMsm, wlan::kMsmSignalQualityChange, 60));

    EXPECT_TRUE(wlan.DropLink(iface, wlan::kReasonNetworkNotAvailable));
    ASSERT_TRUE(wlan.Drain());
    EXPECT_NE(static_cast<DWORD>(wlan::kStateConnected), state());
    // Both layers must carry the reason given to DropLink, though it sits at different offsets in
    // their records.
    EXPECT_TRUE(Has(seen, wlan::kSourceMsm, wlan::kMsmDisconnected, wlan::kReasonNetworkNotAvailable));
    EXPECT_TRUE(Has(seen, wlan::kSourceAcm, wlan::kAcmDisconnected, wlan::kReasonNetworkNotAvailable));
    EXPECT_FALSE(wlan.DropLink(iface, wlan::kReasonNetworkNotAvailable));  // nothing left to drop
    // Ends the registration while seen still exists; the vector is gone before TearDown closes the
    // handle.
    ASSERT_EQ(0u, reg(client, wlan::kSourceNone, TRUE, nullptr, nullptr, nullptr, nullptr));
}

}  // namespace
