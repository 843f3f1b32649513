// The adapter choice run as at start: a user's steps come from a timer of
// the thread while the dialog's own loop runs.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "AdapterChoice.h"
#include "StartupTestIds.h"

namespace {

// Each test builds a list buffer with AdapterList and passes it to Choose, which starts a thread
// timer and then blocks in ChooseAdapter. The dialog's message loop dispatches that timer to
// UserStep, which plays the user: it copies the texts on show into the Seen record, may move to
// the second row, and posts the message that ends the dialog. Control then returns to the test,
// which compares the index and the copied texts. The two sides share only g_seen, so it must be
// set before the timer can fire.
const AdapterChoiceLook kLook = {IDD_CHOICE_TEST, IDC_CHOICE_COMBO,
                                 {IDC_CHOICE_NAME, IDC_CHOICE_HWID, IDC_CHOICE_LOCATION, IDC_CHOICE_MAKER},
                                 "Take", "Leave"};

// The steps named OnSecond first select row 1 and then end the dialog in their own way. Ok alone
// confirms whatever row the dialog selected by itself.
enum class Step { OkOnSecond, CancelOnSecond, CloseOnSecond, EscapeOnSecond, Ok };

// What the user saw, and what the user does.
struct Seen {
    Step step = Step::Ok;
    bool found = false;
    // Starts at -1 so that a dialog never read differs from an empty combo box, which gives 0.
    int rows = -1;
    std::string caption, ok, cancel, first[4], second[4];
};
// A timer callback has no parameter for user data, so the record reaches UserStep through this
// pointer. It is valid only while Choose runs.
Seen* g_seen = nullptr;

std::string TextOf(HWND window)
{
    char text[400] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

void ReadTexts(HWND dialog, std::string* texts)
{
    const int ids[4] = {IDC_CHOICE_NAME, IDC_CHOICE_HWID, IDC_CHOICE_LOCATION, IDC_CHOICE_MAKER};
    for (int i = 0; i < 4; ++i)
        texts[i] = TextOf(GetDlgItem(dialog, ids[i]));
}

// Runs on the thread that shows the dialog, inside its message loop. While the dialog is not yet
// there or not yet visible, it returns with the timer alive and tries again at the next tick.
void CALLBACK UserStep(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = FindWindowA("#32770", "Choice test");
    if (!dialog || !IsWindowVisible(dialog))
        return;
    // Stopped before acting, so that the user's step happens once per dialog and no later tick
    // uses g_seen after Choose has cleared it.
    KillTimer(nullptr, timer);
    Seen& seen = *g_seen;
    seen.found = true;
    seen.caption = TextOf(dialog);
    seen.ok = TextOf(GetDlgItem(dialog, IDOK));
    seen.cancel = TextOf(GetDlgItem(dialog, IDCANCEL));
    HWND combo = GetDlgItem(dialog, IDC_CHOICE_COMBO);
    seen.rows = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    ReadTexts(dialog, seen.first);
    if (seen.step != Step::Ok) {
        // CB_SETCURSEL changes the row without notifying the parent, so the CBN_SELCHANGE a real
        // user would cause is sent by hand. Both calls are synchronous, so the second record's
        // texts can be read right after.
        SendMessageA(combo, CB_SETCURSEL, 1, 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_CHOICE_COMBO, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
        ReadTexts(dialog, seen.second);
    }
    switch (seen.step) {
    case Step::Ok:
    // Posted, not sent, so this callback returns before the dialog starts to close.
    case Step::OkOnSecond: PostMessageA(dialog, WM_COMMAND, IDOK, 0); break;
    case Step::CancelOnSecond: PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); break;
    case Step::CloseOnSecond: PostMessageA(dialog, WM_CLOSE, 0, 0); break;
    case Step::EscapeOnSecond:
        // The key goes to the combo box through the message queue, as a real one would; a sent
        // message would bypass the dialog's loop and its keyboard handling.
        PostMessageA(combo, WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessageA(combo, WM_KEYUP, VK_ESCAPE, 0);
        break;
    }
}

// A list buffer of `room` records claiming `claimed`; record i's texts end in
// its number.
std::vector<BYTE> AdapterList(int room, uint32_t claimed)
{
    // The size is counted from the offset of Adapters, so the buffer ends exactly after record
    // room - 1. Count is set apart from that: room 3 with claimed 1 gives three filled records of
    // which the list admits one.
    std::vector<BYTE> buffer(offsetof(VdAdapterList, Adapters) + static_cast<size_t>(room) * sizeof(VdAdapterInfo));
    auto* list = reinterpret_cast<VdAdapterList*>(buffer.data());
    list->Count = claimed;
    for (int i = 0; i < room; ++i) {
        VdAdapterInfo& a = list->Adapters[i];
        snprintf(a.Name, sizeof a.Name, "Adapter %d", i);
        snprintf(a.HardwareId, sizeof a.HardwareId, "USB\\VID_148F&PID_277%d", i);
        snprintf(a.Location, sizeof a.Location, "Port %d", i);
        snprintf(a.Manufacturer, sizeof a.Manufacturer, "Maker %d", i);
    }
    return buffer;
}

int Choose(Seen& seen, const AdapterChoiceLook& look, const VdAdapterList& list, int count)
{
    g_seen = &seen;
    // Without a window the identifier passed is ignored and a new one is made; UserStep receives
    // it and uses it to stop the timer.
    SetTimer(nullptr, 0, 50, UserStep);
    const int chosen = ChooseAdapter(look, list, count);
    g_seen = nullptr;
    return chosen;
}

TEST(AdapterChoice, TheIndexChosenIsOneOfTheList)
{
    const struct {
        Step step;
        int expected;
    } cases[] = {
        {Step::OkOnSecond, 1},
        {Step::CancelOnSecond, 0},
        {Step::CloseOnSecond, 0},
        {Step::EscapeOnSecond, 0},
    };
    std::vector<BYTE> buffer = AdapterList(3, 3);
    const auto& list = *reinterpret_cast<const VdAdapterList*>(buffer.data());
    for (const auto& c : cases) {
        Seen seen;
        seen.step = c.step;
        // Row 1 is selected in each case, so the 0 expected for cancel, close and Escape shows
        // that leaving the dialog drops the selection and falls back to the first index.
        EXPECT_EQ(c.expected, Choose(seen, kLook, list, 3)) << static_cast<int>(c.step);
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(3, seen.rows);
        EXPECT_EQ("Adapter 0", seen.first[0]);
        EXPECT_EQ("USB\\VID_148F&PID_2770", seen.first[1]);
        EXPECT_EQ("Port 0", seen.first[2]);
        EXPECT_EQ("Maker 0", seen.first[3]);
        EXPECT_EQ("Adapter 1", seen.second[0]);
        EXPECT_EQ("Maker 1", seen.second[3]);
    }
}

TEST(AdapterChoice, KeepsTheTemplateCaptionAndTakesTheProgramsButtonTexts)
{
    std::vector<BYTE> buffer = AdapterList(2, 2);
    const auto& list = *reinterpret_cast<const VdAdapterList*>(buffer.data());
    Seen given;
    Choose(given, kLook, list, 2);
    EXPECT_EQ("Choice test", given.caption);
    EXPECT_EQ("Take", given.ok);
    EXPECT_EQ("Leave", given.cancel);

    AdapterChoiceLook own = kLook;
    // Null texts leave the buttons as the dialog template has them.
    own.okText = own.cancelText = nullptr;
    Seen kept;
    Choose(kept, own, list, 2);
    EXPECT_EQ("Okay", kept.ok);
    EXPECT_EQ("Back", kept.cancel);
}

TEST(AdapterChoice, ShowsNoRecordBeyondTheBufferOrTheListsCount)
{
    // The rows shown are the smaller of claimed and count: 0xFFFFFFFF and 2 give 2, 1 and 3 give
    // 1.
    const struct {
        int room;
        uint32_t claimed;
        int count;
        int rows;
    } cases[] = {
        {2, 0xFFFFFFFFu, 2, 2},  // a count beyond the buffer
        {3, 1, 3, 1},            // the list holds fewer than the caller's room
        {2, 0, 2, 0},            // none: an empty combo box, and the first index
        {2, 2, 0, 0},
    };
    for (const auto& c : cases) {
        std::vector<BYTE> buffer = AdapterList(c.room, c.claimed);
        const auto& list = *reinterpret_cast<const VdAdapterList*>(buffer.data());
        Seen seen;
        EXPECT_EQ(0, Choose(seen, kLook, list, c.count)) << c.room << " " << c.claimed;
        EXPECT_EQ(c.rows, seen.rows) << c.room << " " << c.claimed;
    }
}

TEST(AdapterChoice, FieldsWithoutTerminatorsStayWithinTheirRecord)
{
    std::vector<BYTE> buffer = AdapterList(2, 2);
    auto& list = *reinterpret_cast<VdAdapterList*>(buffer.data());
    VdAdapterInfo& a = list.Adapters[0];
    // Fills the fields to their last byte, leaving no terminating zero. A copy that looked for one
    // would run on into the bytes after the field, and the text would no longer equal sizeof
    // characters.
    memset(a.Name, 'N', sizeof a.Name);
    memset(a.HardwareId, 'H', sizeof a.HardwareId);
    memset(a.Location, 'L', sizeof a.Location);
    memset(a.Manufacturer, 'M', sizeof a.Manufacturer);
    Seen seen;
    Choose(seen, kLook, list, 2);
    EXPECT_EQ(std::string(sizeof a.Name, 'N'), seen.first[0]);
    EXPECT_EQ(std::string(sizeof a.HardwareId, 'H'), seen.first[1]);
    EXPECT_EQ(std::string(sizeof a.Location, 'L'), seen.first[2]);
    EXPECT_EQ(std::string(sizeof a.Manufacturer, 'M'), seen.first[3]);
}

} // namespace
