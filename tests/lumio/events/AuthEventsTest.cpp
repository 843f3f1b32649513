// The authentication log ring, the events' texts and their small rules.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <thread>
#include <vector>

#include "lumio/events/AuthEvents.h"
#include "lumio/events/AuthLog.h"
#include "lumio/util/NivexWorker.h"
#include "nivex/include/ProfileValues.h"
#include "lumio/links/PromptWait.h"
#include "lumio/binding/WlanApiDll.h"

namespace {

// Reads a slot into a buffer of full slot size, so that the text compared is not cut by the
// reader.
std::string SlotText(const AuthLogRing& ring, int slot)
{
    char text[AuthLogRing::kSlotBytes];
    EXPECT_TRUE(ring.Read(slot, text, sizeof text));
    return text;
}

// Write returns the slot it used, which lets the test follow the ring without looking inside it.
TEST(AuthLog, RingWrapsAfter200TextsAndOkStartsItOver)
{
    AuthLogRing ring;
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(i, ring.Write(("text " + std::to_string(i)).c_str()));
    // Slot 199 was the last one, so the next text goes to slot 0 again and replaces the oldest.
    EXPECT_EQ(0, ring.WriteIndex());
    EXPECT_EQ(0, ring.Write("the 201st"));
    EXPECT_EQ("the 201st", SlotText(ring, 0));
    EXPECT_EQ("text 1", SlotText(ring, 1));
    // The closing "OK" goes into the next slot like any other text, here slot 1, and that slot is
    // returned. Afterwards the index is 0 and not 2, so the next run writes from the start.
    EXPECT_EQ(1, ring.WriteDone());
    EXPECT_EQ("OK", SlotText(ring, 1));
    EXPECT_EQ(0, ring.WriteIndex());
}

TEST(AuthLog, LongTextsAreCutTo255Characters)
{
    AuthLogRing ring;
    std::string text(1000, 'x');
    ring.Write(text.c_str());
    EXPECT_EQ(std::string(255, 'x'), SlotText(ring, 0));
    char small[8];
    ASSERT_TRUE(ring.Read(0, small, sizeof small));
    // A reader's buffer of 8 bytes gets 7 characters and the terminator; the slot itself still
    // holds all 255.
    EXPECT_EQ("xxxxxxx", std::string(small));
    // Slots run from 0 to 199, so 200 is the first one outside.
    EXPECT_FALSE(ring.Read(200, small, sizeof small));
    EXPECT_FALSE(ring.Read(-1, small, sizeof small));
    // The buffer held seven characters from the good read above; a refused read has to empty it so
    // that the caller does not show an old text.
    EXPECT_EQ("", std::string(small));
}

TEST(AuthLog, WritersOnManyThreadsEachGetTheirOwnSlot)
{
    AuthLogRing ring;
    std::vector<std::thread> writers;
    // Four writers of 40 texts each make 160, which stays below the 200 slots. Nothing is
    // overwritten, and the index afterwards equals the number of writes.
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&ring, t] {
            for (int i = 0; i < 40; ++i)
                ring.Write(("writer " + std::to_string(t)).c_str());
        });
    for (std::thread& w : writers)
        w.join();
    // Two threads that took the same slot would leave the index below 160.
    EXPECT_EQ(160, ring.WriteIndex());
    // rfind with position 0 tests the beginning of the text alone; a slot that was skipped or only
    // partly written would fail here.
    for (int slot = 0; slot < 160; ++slot)
        EXPECT_EQ(0u, SlotText(ring, slot).rfind("writer ", 0)) << slot;
}

TEST(AuthLog, BoundedCopiesStopAtTheSourceAndTheTarget)
{
    char out[8];
    // Without a terminator the source's own size is the limit, so the fourth argument has to keep
    // the copy from reading a fifth byte.
    const char unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(4u, CopyBoundedText(out, sizeof out, unterminated, sizeof unterminated));
    EXPECT_STREQ("abcd", out);
    // Now the target is the limit, 7 characters and a terminator, although the source may be read
    // up to 128 bytes.
    EXPECT_EQ(7u, CopyBoundedText(out, sizeof out, "0123456789", 128));
    EXPECT_STREQ("0123456", out);
    EXPECT_EQ(0u, CopyBoundedText(out, sizeof out, nullptr, 128));
    EXPECT_STREQ("", out);
    char formatted[16];
    FormatBounded(formatted, sizeof formatted, "Domain Controller Name = %s", "a-very-long-name");
    // The fixed part of the format alone has 25 characters, so the cut falls inside it and the
    // name does not appear at all.
    EXPECT_EQ(15u, strlen(formatted));
}

TEST(AuthEvents, OnlyTheLowByteIsTheCode)
{
    // 0x107 keeps 0x07, which is 7; 0xFFFFFF1A keeps 0x1A, which is 26. The upper bytes must not
    // reach the code comparisons.
    EXPECT_EQ(7, AuthEventCode(0x107));
    EXPECT_EQ(26, AuthEventCode(0xFFFFFF1A));
}

TEST(AuthEvents, LogTexts)
{
    const AuthKind eap = AuthKind::Eap, psk = AuthKind::PreSharedKey, other = AuthKind::Other;
    struct Case {
        int code;
        int method; // -1: no current profile
        AuthKind kind;
        // Null means that the event writes nothing to the log.
        const char* text;
    } cases[] = {
        {4, 0, eap, "Network Link is NOT connected."},
        {5, 0, eap, "Starting network connection..."},
        {6, 0, eap, "Network is connecting..."},
        {7, 0, eap, "PEAP Authenticating ..."},
        {7, 1, eap, "TLS Authenticating ..."},
        {7, 2, eap, "TTLS Authenticating ..."},
        {7, 3, eap, "EAP-FAST Authenticating ..."},
        {7, 4, eap, "MD5 Authenticating ..."},
        {7, 5, eap, "LEAP Authenticating ..."},
        {7, 6, eap, "Authenticating ..."},
        {7, -1, eap, nullptr},
        // A profile without 802.1X names no EAP method (its method field is 0, PEAP's).
        {7, 0, psk, "Authenticating ..."},
        {7, 0, other, "Authenticating ..."},
        {14, 0, eap, "Wireless client is authenticated."},
        {15, 0, eap, "EAP-FAST Provisioning is successful."},
        {16, 0, eap, "Authentication failed - Identity or password is invalid."},
        {16, -1, eap, "Authentication failed - Identity or password is invalid."},
        {16, 0, psk, "Authentication failed - Pass phrase is invalid."},
        {17, 0, eap, "Authenticating Timeout."},
        {17, 0, psk, "Authenticating Timeout."},
        {2, 0, eap, nullptr},
        {20, 0, eap, nullptr},
        {26, 0, eap, nullptr},
        {99, 0, eap, nullptr},
    };
    for (const Case& c : cases) {
        const AuthLogProfile profile = {c.kind, static_cast<uint32_t>(c.method)};
        // A negative method passes a null profile, so the value cast to unsigned above is not used
        // then. Code 7 has no text without a profile, while code 16 falls back to the wording for
        // identity and password.
        const char* text = AuthEventLogText(c.code, c.method < 0 ? nullptr : &profile);
        if (c.text)
            EXPECT_STREQ(c.text, text) << c.code << "/" << c.method << "/" << static_cast<int>(c.kind);
        else
            EXPECT_EQ(nullptr, text) << c.code << "/" << c.method;
    }
}

TEST(AuthEvents, WhatAProfileAuthenticatesWith)
{
    struct Case {
        // The authentication mode is judged first. The 802.1X flag decides for open and shared
        // networks, where 1 means EAP and 0 means Other; for the rest of the table it changes
        // nothing.
        uint32_t authMode, use8021X;
        AuthKind kind;
    } cases[] = {
        {VD_AUTH_WPA2_PSK, 0, AuthKind::PreSharedKey}, {VD_AUTH_WPA_PSK, 0, AuthKind::PreSharedKey},
        {VD_AUTH_WPA_NONE, 0, AuthKind::PreSharedKey}, {VD_AUTH_WAPI_PSK, 0, AuthKind::PreSharedKey},
        {VD_AUTH_WPA2_PSK, 1, AuthKind::PreSharedKey},  // a stray 802.1X flag does not make a PSK network EAP
        {VD_AUTH_WPA2, 0, AuthKind::Eap},               {VD_AUTH_WPA, 1, AuthKind::Eap},
        {VD_AUTH_CCKM, 0, AuthKind::Eap},               {VD_AUTH_OPEN, 1, AuthKind::Eap},
        {VD_AUTH_SHARED, 1, AuthKind::Eap},             {VD_AUTH_OPEN, 0, AuthKind::Other},
        {VD_AUTH_SHARED, 0, AuthKind::Other},           {VD_AUTH_WAPI_CERT, 0, AuthKind::Other},
        {99, 1, AuthKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kind, ProfileAuthKind(c.authMode, c.use8021X)) << c.authMode << "/" << c.use8021X;
}

TEST(AuthEvents, PacIdentityBecomesAFileBaseOnlyWhenPlain)
{
    // A single dot inside a name is fine, but path separators, a colon, a wildcard, a control
    // character and two dots in a row are not, since any of them could lead out of the folder or
    // make the file name invalid.
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {
        {"alice", true}, {"alice.smith", true}, {"", false}, {".", false}, {"..", false},
        {"..\\..\\evil", false}, {"a/b", false}, {"C:x", false}, {"a\tb", false}, {"a*b", false},
        {"x..y", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.plain, IsPlainFileBase(c.name)) << c.name;
    EXPECT_FALSE(IsPlainFileBase(nullptr));
}

TEST(AuthEvents, MediaConnectWaitsFor8021XOnTheDriverPath)
{
    // Set once for the whole table; the loop changes just the two authentication fields, and the
    // check after it sets this one to 0.
    VdWlanStatus s = {};
    s.InfrastructureMode = 1;
    struct Case {
        uint32_t auth, oneX;
        // Either of these can end the wait on its own: mode 6 waits with zero false and wpa true,
        // and no longer does when zero turns true or wpa turns false. Mode 0 waits when
        // OneXEnabled is set.
        bool zero, wpa;
        bool waits;
    } cases[] = {
        {6, 0, false, true, true}, {3, 0, false, true, true}, {11, 0, false, true, true},
        {0, 1, false, true, true}, {0, 0, false, true, false}, {6, 0, true, true, false},
        {6, 0, false, false, false}, {2, 0, false, true, false},
    };
    for (const Case& c : cases) {
        s.AuthMode = c.auth;
        s.OneXEnabled = c.oneX;
        EXPECT_EQ(c.waits, MediaConnectWaitsForAuthentication(c.zero, c.wpa, s)) << c.auth;
    }
    s.AuthMode = VD_AUTH_WPA2;
    // The infrastructure mode alone stops the wait here, since the two flags passed are those of
    // the rows that wait.
    s.InfrastructureMode = 0;
    EXPECT_FALSE(MediaConnectWaitsForAuthentication(false, true, s));
}

TEST(AuthEvents, InvalidCredentialsAndSmallRules)
{
    // The access point binding and the CCX bit come before the kind of authentication: a WPA2-PSK
    // profile with a fixed BSSID gives LogOnly and not TellKeyRefused.
    const struct {
        uint32_t auth, use8021X, fixedBssid, ccx;
        RefusalAction action;
    } rows[] = {
        {VD_AUTH_WPA2, 0, 0, 0, RefusalAction::AskAgain},
        {VD_AUTH_OPEN, 1, 0, 0, RefusalAction::AskAgain},
        {VD_AUTH_OPEN, 0, 0, 0, RefusalAction::AskAgain},
        // A pass phrase is no identity and password: its refusal is told.
        {VD_AUTH_WPA2_PSK, 0, 0, 0, RefusalAction::TellKeyRefused},
        {VD_AUTH_WPA_PSK, 0, 0, 0, RefusalAction::TellKeyRefused},
        {VD_AUTH_WPA_NONE, 0, 0, 0, RefusalAction::TellKeyRefused},
        {VD_AUTH_WAPI_PSK, 0, 0, 0, RefusalAction::TellKeyRefused},
        // Bound to an access point, or bit 31 of the CCX word: the text only.
        {VD_AUTH_WPA2, 0, 1, 0, RefusalAction::LogOnly},
        {VD_AUTH_WPA2_PSK, 0, 1, 0, RefusalAction::LogOnly},
        {VD_AUTH_WPA2, 0, 0, 0x80000000u, RefusalAction::LogOnly},
    };
    for (const auto& r : rows) {
        VdProfile p = {};
        p.AuthMode = r.auth;
        p.Use8021X = r.use8021X;
        p.FixedBssid = r.fixedBssid;
        p.CCX2Control = r.ccx;
        EXPECT_EQ(r.action, InvalidCredentialsAction(&p, true)) << r.auth << " " << r.fixedBssid << " " << r.ccx;
        // Without the configuration window every refusal is the log's alone.
        EXPECT_EQ(RefusalAction::LogOnly, InvalidCredentialsAction(&p, false)) << r.auth;
    }
    EXPECT_EQ(RefusalAction::LogOnly, InvalidCredentialsAction(nullptr, true));

    // The notice names the profile, bounded; no other sequence expands.
    const char name[4] = {'H', 'o', 'm', 'e'};  // no terminator
    // The first %s takes the name, read for 4 bytes because it has no terminator, and %% becomes a
    // single percent sign. The %d and the second %s stay as text, as there are no arguments for
    // them.
    EXPECT_EQ("\"Home\" 100% %d %s", KeyRefusedNotice("\"%s\" 100%% %d %s", name, sizeof name));
    EXPECT_EQ("none", KeyRefusedNotice("none", name, sizeof name));
    // A null name of length 0 counts as empty and leaves the brackets with nothing between them.
    EXPECT_EQ("[]", KeyRefusedNotice("[%s]", nullptr, 0));

    NDIS_802_11_SSID none = UnassociatedSsid();
    // The length is the full 32 bytes an SSID can have, so the filler bytes below all belong to
    // the name and no zero ends it early.
    EXPECT_EQ(32u, none.SsidLength);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(0x10, none.Ssid[i]);

    for (unsigned long e : {2ul, 5ul, 67ul, 1311ul, 1331ul, 1909ul})
        EXPECT_TRUE(NetlogonAnswered(e)) << e;
    // 0 is among the codes that do not count as an answer, so a caller cannot use this function to
    // test for success.
    for (unsigned long e : {0ul, 53ul, 1326ul})
        EXPECT_FALSE(NetlogonAnswered(e)) << e;
    EXPECT_STREQ("IPX protocol is supported on this machine.", IpxProbeText(0));
    EXPECT_STREQ("IPX protocol is not installed on this machine.", IpxProbeText(7));
    EXPECT_STREQ("Winsock 2 is not supported on this machine.", IpxProbeText(9));
}

} // namespace

namespace {

TEST(PromptWait, TheAnswerWakesTheWaitingThreadWithBoundedTexts)
{
    PromptWait wait;
    EXPECT_FALSE(wait.Pending());
    VdProfile corp = {};
    strcpy(corp.ProfileName, "Corp");
    // Begin comes before the waiting thread starts, so the question already exists whichever of
    // Wait and Answer runs first.
    ASSERT_TRUE(wait.Begin(corp));
    // The question keeps the profile that asks until it is answered.
    VdProfile asking = {};
    EXPECT_TRUE(wait.Pending());
    ASSERT_TRUE(wait.AskingProfile(&asking));
    EXPECT_STREQ("Corp", asking.ProfileName);
    int result = -1;
    char identity[PromptWait::kTextBytes], password[PromptWait::kTextBytes];
    // The one-minute limit matters when the wake-up fails: the test then ends with a wrong result
    // and does not hang.
    std::thread waiter([&] { result = wait.Wait(identity, password, 60000); });
    const std::string longPassword(500, 'p');
    wait.Answer(PROMPT_OK, "alice", longPassword.c_str());
    // The question is closed by Answer itself, not by the waiting thread's return, so this can be
    // checked before the join.
    EXPECT_FALSE(wait.Pending());
    EXPECT_FALSE(wait.AskingProfile(&asking));
    // The waiting thread writes result and both texts; they may be read here only after it has
    // ended.
    waiter.join();
    EXPECT_EQ(PROMPT_OK, result);
    EXPECT_STREQ("alice", identity);
    EXPECT_EQ(std::string(127, 'p'), std::string(password));
}

TEST(PromptWait, AWindowGoingAwayCancelsThisAndLaterQuestions)
{
    PromptWait wait;
    ASSERT_TRUE(wait.Begin(VdProfile()));
    int result = -1;
    // Null is allowed for both texts when the caller wants the result alone.
    std::thread waiter([&] { result = wait.Wait(nullptr, nullptr, 60000); });
    wait.Abandon();
    waiter.join();
    EXPECT_EQ(PROMPT_CANCELLED, result);
    EXPECT_FALSE(wait.Begin(VdProfile()));
    char password[PromptWait::kTextBytes];
    // With no question open the wait returns at once, and the text buffer is still set to an empty
    // string.
    EXPECT_EQ(PROMPT_CANCELLED, wait.Wait(nullptr, password, 0));
    EXPECT_STREQ("", password);
}

TEST(PromptWait, AnUnansweredQuestionRunsOutAsCancelled)
{
    PromptWait wait;
    ASSERT_TRUE(wait.Begin(VdProfile()));
    char identity[PromptWait::kTextBytes];
    EXPECT_EQ(PROMPT_CANCELLED, wait.Wait(identity, nullptr, 10));
    EXPECT_STREQ("", identity);
    // A new question forgets the last answer.
    wait.Answer(PROMPT_OK, "bob", "secret");
    ASSERT_TRUE(wait.Begin(VdProfile()));
    // The earlier OK with "bob" must not answer this question, so the wait runs its 10 ms and ends
    // as cancelled.
    EXPECT_EQ(PROMPT_CANCELLED, wait.Wait(identity, nullptr, 10));
}

// Holds back WaitForGo until a test sets it. The test that starts the worker creates the event and
// may close it only after the worker has ended.
HANDLE g_workerGo = nullptr;

// A worker that does not ask whether it should stop, which the give-up test at the end relies on.
// Its own limit of 10 seconds keeps it from staying behind when a test fails early.
UINT __cdecl WaitForGo(LPVOID ran)
{
    ::WaitForSingleObject(g_workerGo, 10000);
    *static_cast<volatile LONG*>(ran) = 1;
    return 0;
}

TEST(NivexWorker, AWorkerKeepsTheLibraryLoadedUntilItEnds)
{
    // A library nothing else here uses stands in for Nivex.dll.
    const char* name = "hlink.dll";
    // If the library were already loaded, the final check that it is gone could not succeed, so
    // the test ends here.
    ASSERT_EQ(nullptr, ::GetModuleHandleA(name));
    HMODULE library = ::LoadLibraryA(name);
    ASSERT_NE(nullptr, library);
    HMODULE bound = g_WlanApi.m_hNivex;
    g_WlanApi.m_hNivex = library;
    g_workerGo = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    volatile LONG ran = 0;
    ASSERT_TRUE(StartNivexWorker(WaitForGo, const_cast<LONG*>(&ran)));
    // The program lets the library go (exit, log-off) while the worker runs.
    g_WlanApi.m_hNivex = bound;
    ::FreeLibrary(library);
    // The test's own reference has been released, so what still holds the library is the reference
    // taken for the worker.
    EXPECT_NE(nullptr, ::GetModuleHandleA(name));
    ::SetEvent(g_workerGo);
    // Waits up to 200 times 25 ms, 5 seconds, for both the flag and the unloading, because the
    // library goes a moment after the worker has set its flag.
    for (int i = 0; i < 200 && (!ran || ::GetModuleHandleA(name)); ++i)
        ::Sleep(25);
    EXPECT_EQ(1, ran);
    EXPECT_EQ(nullptr, ::GetModuleHandleA(name));
    ::CloseHandle(g_workerGo);
    // Without the library nothing starts.
    g_WlanApi.m_hNivex = nullptr;
    EXPECT_FALSE(StartNivexWorker(WaitForGo, const_cast<LONG*>(&ran)));
    // The handle is shared by the whole program, so later tests need the old value back.
    g_WlanApi.m_hNivex = bound;
}

// A worker that calls "Nivex" until it is asked to stop; it counts its rounds.
UINT __cdecl CountUntilStopped(LPVOID rounds)
{
    // Counts after a check that said to go on, so a count above zero proves that the worker is
    // inside its loop.
    while (!NivexWorkerStopping(20))
        ::InterlockedIncrement(static_cast<volatile LONG*>(rounds));
    return 0;
}

// Stands in for Nivex.dll while a test starts workers.
class BoundLibrary {
public:
    BoundLibrary() : library_(::LoadLibraryA("hlink.dll")), bound_(g_WlanApi.m_hNivex)
    {
        g_WlanApi.m_hNivex = library_;
    }
    ~BoundLibrary()
    {
        // The old handle goes back first, so that g_WlanApi does not point to a library this
        // object has already let go.
        g_WlanApi.m_hNivex = bound_;
        ::FreeLibrary(library_);
    }

private:
    HMODULE library_;
    HMODULE bound_;
};

TEST(NivexWorker, ReleasingNivexStopsTheWorkersStartedBeforeAndWaitsForThem)
{
    BoundLibrary library;
    volatile LONG first = 0, second = 0;
    ASSERT_TRUE(StartNivexWorker(CountUntilStopped, const_cast<LONG*>(&first)));
    ASSERT_TRUE(StartNivexWorker(CountUntilStopped, const_cast<LONG*>(&second)));
    // Waits up to 2 seconds until both have counted, so that the stop meets running workers and
    // not ones that are still starting.
    for (int i = 0; i < 400 && (!first || !second); ++i)
        ::Sleep(5);
    EXPECT_TRUE(StopNivexWorkers(5000));
    // Both have ended: their counts no longer move.
    const LONG firstAtStop = first, secondAtStop = second;
    ::Sleep(100);
    EXPECT_EQ(firstAtStop, first);
    EXPECT_EQ(secondAtStop, second);
    // With no worker left there is nothing to wait for, so even a limit of 0 succeeds.
    EXPECT_TRUE(StopNivexWorkers(0));

    // A worker started after a stop runs until the next one.
    volatile LONG later = 0;
    ASSERT_TRUE(StartNivexWorker(CountUntilStopped, const_cast<LONG*>(&later)));
    for (int i = 0; i < 400 && later < 3; ++i)
        ::Sleep(5);
    // Several rounds show that the earlier stop request does not reach workers started after it.
    EXPECT_GE(later, 3);
    // The worker counts in a local variable of this test, so it has to end before the function
    // returns.
    EXPECT_TRUE(StopNivexWorkers(5000));

    // A thread not a worker is never told to stop.
    EXPECT_FALSE(NivexWorkerStopping());
}

TEST(NivexWorker, NoWorkerStartsWhileNivexIsReleased)
{
    BoundLibrary library;
    volatile LONG before = 0, during = 0, after = 0;
    ASSERT_TRUE(StartNivexWorker(CountUntilStopped, const_cast<LONG*>(&before)));
    {
        // The constructor stops the running workers, here within 5 seconds, and new ones are
        // refused until the object goes out of scope.
        const NivexReleaseScope releasing(5000);
        EXPECT_TRUE(releasing.WorkersEnded());
        // The supplicant's thread asks for a worker meanwhile: refused, so
        // none runs on beyond the release unasked to stop.
        EXPECT_FALSE(StartNivexWorker(CountUntilStopped, const_cast<LONG*>(&during)));
        ::Sleep(100);
        // The pause before this gives a worker that was wrongly started the time to show itself.
        EXPECT_EQ(0, during);
    }
    // Once the release is over (a library bound again), workers start.
    ASSERT_TRUE(StartNivexWorker(CountUntilStopped, const_cast<LONG*>(&after)));
    for (int i = 0; i < 400 && after < 3; ++i)
        ::Sleep(5);
    EXPECT_GE(after, 3);
    EXPECT_TRUE(StopNivexWorkers(5000));
}

TEST(NivexWorker, AStopGivesUpOnAWorkerThatDoesNotLookAndTheWorkerStopsLater)
{
    BoundLibrary library;
    g_workerGo = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    volatile LONG ran = 0;
    ASSERT_TRUE(StartNivexWorker(WaitForGo, const_cast<LONG*>(&ran)));
    // The worker is blocked on the event, so the 50 ms run out and the result is false. It is
    // neither ended by force nor forgotten.
    EXPECT_FALSE(StopNivexWorkers(50));
    ::SetEvent(g_workerGo);
    // The second stop waits for the same worker, which can now finish because the event is set.
    EXPECT_TRUE(StopNivexWorkers(5000));
    // The worker came to its own end, as it sets this flag after its wait.
    EXPECT_EQ(1, ran);
    ::CloseHandle(g_workerGo);
}

} // namespace
