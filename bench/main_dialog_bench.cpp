// What Lumio's main dialog holds after it was opened and closed 50 times,
// as the tray opens and closes it: the windows, icons, fonts, brushes, pens
// and bitmaps that the program's own classes hold, before, at the peak of
// an opening, and after. Nivex is the scripted table of the main dialog's
// tests; the figures are the window layer's own counts (Windows' GDI and
// USER counts read 0 under Wine). The openings are timed in turns with the
// same dialogs made and destroyed bare by Wine alone (no class behind them),
// so that the ratio of the two tells Lumio's own share whatever the load of
// the machine; that ratio has an aim (below), and a miss fails the run. So
// has the tray's opening of a dialog made before, timed in turns with a
// bare dialog of its template shown and hidden by Wine alone. Then
// where an opening's time goes: the phases of an opening,
// timed without a hook, and each dialog made in it (a page, a panel, the tab
// host) with the time from its creation to the next dialog's, stamped by a
// window hook in openings of their own (what the hook adds to them is printed
// beside), and what a bare dialog of the same template costs Wine alone (no
// class behind it), made and destroyed.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "lumio/language/LanguageTable.h"
#include "lumio/links/ConfigWindow.h"
#include "lumio/main/Lumio2008Dlg.h"
#include "ScriptedNivex.h"
#include "StackSampler.h"
#include "lumio/binding/WlanApiDll.h"
#include "afxheld.h"

namespace {

double Now()
{
    static LARGE_INTEGER frequency = {};
    if (!frequency.QuadPart)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Each window the thread makes while the hook is set: when, and whether it
// is a dialog.
struct Made {
    double at;
    HWND hwnd;
    bool dialog;
};
std::vector<Made> g_made;
std::vector<Made> g_gone;  // and each window destroyed
HHOOK g_hook;

// The aim of an opening against the same dialogs made bare by Wine alone,
// in hundredths. The openings go through the tray's opening and the close
// box as the program does (Open, WM_CLOSE), so a regression there is timed:
// with a 1.5 s wait in the tray's opening (twice an opening), 6.31x to 6.60x
// at load 0 to 32 and 5.49x at load 57, but only 2.76x and 2.92x at load 42
// to 79 with 50 busy loops running (eight cores: every wait for a processor
// stretches the dialogs, not the wait); unchanged, 1.37x to 1.95x at load 2 to 80 (1.56x
// and 1.67x beside those busy loops). (Made and shown with ShowWindow only,
// the openings read 1.69x to 1.88x at load up to 31, and that wait went
// unseen: 1.78x against 1.79x.) The aim sits between; an opening twice as
// slow reads 2.7x or more and misses it. The tray's opening of a dialog
// made before (below) sees such a wait at any load.
const unsigned long long kRatioAimHundredths = 250;
// The aim of the tray's opening of a dialog made before against a bare
// dialog of the template shown, brought forward and hidden by Wine alone, in
// hundredths: unchanged 0.57x at load 2 to 53 and 0.63x at load 70 to 79
// beside 50 busy loops; with the 1.5 s wait in the tray's opening 78.12x at
// load 0 to 32 and 54.63x at load 70 to 79 beside those busy loops (the
// dialogs take tens of milliseconds; the wait is most of what the ratio
// sees, at any load).
const unsigned long long kReopenAimHundredths = 200;

LRESULT CALLBACK MadeHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const CBT_CREATEWNDA* create = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        const LPCSTR cls = create->lpcs->lpszClass;
        const bool dialog = IS_INTRESOURCE(cls) ? reinterpret_cast<ULONG_PTR>(cls) == 0x8002
                                                : cls && strcmp(cls, "#32770") == 0;
        g_made.push_back(Made{Now(), reinterpret_cast<HWND>(wParam), dialog});
    } else if (code == HCBT_DESTROYWND) {
        char cls[16] = {};
        ::GetClassNameA(reinterpret_cast<HWND>(wParam), cls, sizeof cls);
        g_gone.push_back(Made{Now(), reinterpret_cast<HWND>(wParam), strcmp(cls, "#32770") == 0});
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

// The processor time (user and kernel) this process has used, in ms.
double ProcessorMs()
{
    FILETIME created, ended, kernel, user;
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &ended, &kernel, &user))
        return 0;
    auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) /
               10000.0;
    };
    return ms(kernel) + ms(user);
}

struct DialogCost {
    UINT templateId = 0;
    int made = 0;
    int windows = 0;  // its own controls and other windows up to the next dialog
    double ms = 0;
    double goneMs = 0;  // from its destruction to the next dialog's
};

INT_PTR CALLBACK BareDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

// What Wine alone takes to make and destroy a dialog of the template, in ms
// (negative when the template does not make without its class).
double BareDialogMs(UINT templateId, HWND owner)
{
    const int rounds = 10;
    const double start = Now();
    for (int i = 0; i < rounds; ++i) {
        HWND dialog = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId), owner,
                                           BareDialogProc, 0);
        if (!dialog)
            return -1;
        ::DestroyWindow(dialog);
    }
    return (Now() - start) / rounds;
}

}  // namespace

int main(int argc, char** argv)
{
    // The openings timed and traced: 50 and 10 unless given.
    const int openings = argc > 1 && atoi(argv[1]) > 0 ? atoi(argv[1]) : 50;
    const int traced = argc > 2 && atoi(argv[2]) > 0 ? atoi(argv[2]) : 10;
    g_LangTable.Load();
    BindScriptedNivex();
    CWnd owner;
    if (!owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0)) {
        printf("main dialog: no owner window\n");
        return 1;
    }
    AfxHeldCounts peak = {};
    // An opening as the program makes it: the dialog made as the hidden
    // window's first tray open makes it (its links to the hidden window
    // aside, which the bench has none of), opened as the tray opens it
    // (Open: collapsed, shown, in front), its lower frame opened and its
    // tab row scrolled, closed with the close box (which hides it), opened
    // from the tray once more and closed again, then destroyed as at the
    // program's end. What the tray's opening or the close box do is timed
    // with the making.
    ConfigWindowOpening fromTray;
    auto openAndClose = [&]() -> bool {
        auto* main = new CLumio2008Dlg(&owner);
        if (!main->Create(CLumio2008Dlg::IDD, &owner)) {
            delete main;
            return false;
        }
        main->Open(fromTray);
        main->OnToggleLowerFrame();
        main->OnScrollTabsRight();
        main->OnScrollTabsLeft();
        const AfxHeldCounts now = AfxHeldSnapshot();
        for (int k = 0; k < AFX_HELD_KINDS; ++k)
            if (now.count[k] > peak.count[k])
                peak.count[k] = now.count[k];
        main->SendMessage(WM_CLOSE);
        main->Open(fromTray);
        main->SendMessage(WM_CLOSE);
        main->DestroyPages();
        main->DestroyWindow();
        delete main;
        return true;
    };
    // The first opening, hooked: the templates of every dialog it makes.
    g_made.clear();
    g_hook = ::SetWindowsHookExA(WH_CBT, MadeHook, nullptr, ::GetCurrentThreadId());
    std::vector<UINT> templates;
    {
        auto* main = new CLumio2008Dlg(&owner);
        const BOOL made = main->Create(CLumio2008Dlg::IDD, &owner);
        ::UnhookWindowsHookEx(g_hook);
        if (!made) {
            delete main;
            printf("main dialog: not created\n");
            return 1;
        }
        for (const Made& m : g_made)
            if (m.dialog)
                if (CDialog* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(m.hwnd)))
                    if (dialog->m_nIDHelp)
                        templates.push_back(dialog->m_nIDHelp);
        main->DestroyPages();
        main->DestroyWindow();
        delete main;
    }
    // What Wine alone takes for the same dialogs: each template made bare
    // (no class behind it) and destroyed, as many times as an opening makes it.
    auto bareOpening = [&]() {
        for (UINT id : templates)
            if (HWND dialog = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), owner.m_hWnd,
                                                   BareDialogProc, 0))
                ::DestroyWindow(dialog);
    };
    if (!openAndClose()) {
        printf("main dialog: not created\n");
        return 1;
    }
    bareOpening();
    // The openings and the bare dialogs in turns, each one first every other
    // round, so that the load of the machine, whatever it does meanwhile,
    // weighs on both alike.
    const AfxHeldCounts before = AfxHeldSnapshot();
    double took = 0, cpu = 0, bareTook = 0, bareCpu = 0;
    auto timeBare = [&]() {
        const double t0 = Now(), c0 = ProcessorMs();
        bareOpening();
        bareTook += Now() - t0;
        bareCpu += ProcessorMs() - c0;
    };
    for (int i = 0; i < openings; ++i) {
        if (i % 2)
            timeBare();
        const double t0 = Now(), c0 = ProcessorMs();
        if (!openAndClose()) {
            printf("main dialog: not created at opening %d\n", i + 3);
            return 1;
        }
        took += Now() - t0;
        cpu += ProcessorMs() - c0;
        if (!(i % 2))
            timeBare();
    }
    const AfxHeldCounts after = AfxHeldSnapshot();
    printf("main dialog opened and closed %d times: %.0f ms per opening\n", openings, took / openings);
    // The waits for the window server and for a processor are in the times,
    // not in the processor time: that is what the opening itself computed.
    printf("  processor time of this program per opening: %.0f ms\n", cpu / openings);
    printf("  in turns with them, the same %d dialogs made and destroyed by Wine alone: %.0f ms (processor %.0f ms)\n",
           static_cast<int>(templates.size()), bareTook / openings, bareCpu / openings);
    // The ratio in hundredths, from whole microseconds and rounded up, so that
    // the printed ratio and the verdict agree.
    const unsigned long long tookUs = static_cast<unsigned long long>(took * 1000.0);
    const unsigned long long bareUs = static_cast<unsigned long long>(bareTook * 1000.0);
    const unsigned long long hundredths = bareUs ? (tookUs * 100 + bareUs - 1) / bareUs : 0;
    const bool ratioMet = bareUs != 0 && hundredths <= kRatioAimHundredths;
    printf("  the opening against Wine alone: %llu.%02llux (aim: at most %llu.%02llux: %s; processor %.2fx)\n",
           hundredths / 100, hundredths % 100, kRatioAimHundredths / 100, kRatioAimHundredths % 100,
           ratioMet ? "met" : "NOT MET", bareCpu > 0 ? cpu / bareCpu : 0.0);

    // The tray's opening of a dialog made before, as the user opens the
    // window most often (closing only hides it): opened from the tray and
    // closed with the close box, in turns with a bare dialog of the main
    // dialog's template shown, brought to the front and hidden by Wine alone.
    // Both are small beside a making, so what a slower opening adds (a wait,
    // a page made anew) is most of the ratio at any load.
    bool reopenMet = false;
    {
        auto* main = new CLumio2008Dlg(&owner);
        HWND bare = ::CreateDialogParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(CLumio2008Dlg::IDD),
                                         owner.m_hWnd, BareDialogProc, 0);
        if (!bare || !main->Create(CLumio2008Dlg::IDD, &owner)) {
            delete main;
            printf("main dialog: not created for the reopenings\n");
            return 1;
        }
        main->Open(fromTray);
        main->SendMessage(WM_CLOSE);
        RECT place = {};
        ::GetWindowRect(bare, &place);
        const int width = place.right - place.left, height = place.bottom - place.top;
        double reopened = 0, bareShown = 0;
        const int reopenings = 2 * openings;
        for (int i = 0; i < reopenings; ++i) {
            for (int turn = 0; turn < 2; ++turn) {
                const double t0 = Now();
                if ((turn == 0) == (i % 2 == 0)) {
                    main->Open(fromTray);
                    main->SendMessage(WM_CLOSE);
                    reopened += Now() - t0;
                } else {
                    ::SetWindowPos(bare, nullptr, 0, 0, width, height - (i % 2), SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW);
                    ::ShowWindow(bare, SW_SHOW);
                    ::SetForegroundWindow(bare);
                    ::ShowWindow(bare, SW_HIDE);
                    bareShown += Now() - t0;
                }
            }
        }
        ::DestroyWindow(bare);
        main->DestroyPages();
        main->DestroyWindow();
        delete main;
        const unsigned long long reUs = static_cast<unsigned long long>(reopened * 1000.0);
        const unsigned long long shownUs = static_cast<unsigned long long>(bareShown * 1000.0);
        const unsigned long long reHundredths = shownUs ? (reUs * 100 + shownUs - 1) / shownUs : 0;
        reopenMet = shownUs != 0 && reHundredths <= kReopenAimHundredths;
        printf("main dialog opened from the tray again and closed %d times: %.1f ms each; in turns with them, a bare\n",
               reopenings, reopened / reopenings);
        printf("  dialog of its template shown, brought forward and hidden by Wine alone: %.1f ms each\n",
               bareShown / reopenings);
        printf("  the tray's opening against Wine alone: %llu.%02llux (aim: at most %llu.%02llux: %s)\n",
               reHundredths / 100, reHundredths % 100, kReopenAimHundredths / 100, kReopenAimHundredths % 100,
               reopenMet ? "met" : "NOT MET");
    }

    // Where the time goes, over 10 more openings timed phase by phase, in
    // turns with 10 more whose windows' creation and destruction a window
    // hook stamps. The hook costs time of its own in every window made and
    // destroyed, so the phases come from the openings without it, and the
    // dialogs' table, which only the hook can give, is read beside what the
    // hook added to those openings.
    double phase[4] = {};
    double closing[4] = {};
    double plain = 0, hooked = 0;
    std::map<std::string, DialogCost> costs;
    int windows = 0;
    for (int i = 0; i < 2 * traced; ++i) {
        const bool hook = i % 2 == 1;
        g_made.clear();
        if (hook)
            g_hook = ::SetWindowsHookExA(WH_CBT, MadeHook, nullptr, ::GetCurrentThreadId());
        const double t0 = Now();
        auto* main = new CLumio2008Dlg(&owner);
        const BOOL made = main->Create(CLumio2008Dlg::IDD, &owner);
        const double t1 = Now();
        if (hook)
            ::UnhookWindowsHookEx(g_hook);
        if (!made) {
            delete main;
            printf("main dialog: not created in the traced openings\n");
            return 1;
        }
        main->Open(fromTray);
        main->UpdateWindow();
        const double t2 = Now();
        main->OnToggleLowerFrame();
        main->OnScrollTabsRight();
        main->OnScrollTabsLeft();
        const double t3 = Now();
        // The dialogs made, each with the time up to the next one.
        windows += static_cast<int>(g_made.size());
        for (size_t k = 0; k < g_made.size(); ++k) {
            if (!g_made[k].dialog)
                continue;
            size_t next = k + 1;
            int own = 0;
            while (next < g_made.size() && !g_made[next].dialog) {
                ++next;
                ++own;
            }
            const double until = next < g_made.size() ? g_made[next].at : t1;
            CWnd* wnd = CWnd::FromHandlePermanent(g_made[k].hwnd);
            std::string name = wnd ? typeid(*wnd).name() : "(no class)";
            DialogCost& cost = costs[name];
            if (CDialog* dialog = dynamic_cast<CDialog*>(wnd))
                cost.templateId = dialog->m_nIDHelp;
            ++cost.made;
            cost.windows += own;
            cost.ms += until - g_made[k].at;
        }
        std::map<HWND, std::string> names;
        for (const Made& m : g_made)
            if (m.dialog)
                if (CWnd* wnd = CWnd::FromHandlePermanent(m.hwnd))
                    names[m.hwnd] = typeid(*wnd).name();
        g_gone.clear();
        if (hook)
            g_hook = ::SetWindowsHookExA(WH_CBT, MadeHook, nullptr, ::GetCurrentThreadId());
        const double h0 = Now();
        main->SendMessage(WM_CLOSE);
        main->Open(fromTray);
        main->SendMessage(WM_CLOSE);
        const double c0 = Now();
        main->DestroyPages();
        const double c1 = Now();
        main->DestroyWindow();
        if (hook)
            ::UnhookWindowsHookEx(g_hook);
        const double c2 = Now();
        delete main;
        const double t4 = Now();
        for (size_t k = 0; k < g_gone.size(); ++k) {
            if (!g_gone[k].dialog)
                continue;
            size_t next = k + 1;
            while (next < g_gone.size() && !g_gone[next].dialog)
                ++next;
            const double until = next < g_gone.size() ? g_gone[next].at : t4;
            auto name = names.find(g_gone[k].hwnd);
            costs[name == names.end() ? std::string("(no class)") : name->second].goneMs += until - g_gone[k].at;
        }
        if (hook) {
            hooked += t4 - t0;
            continue;
        }
        plain += t4 - t0;
        closing[3] += c0 - h0;
        closing[0] += c1 - c0;
        closing[1] += c2 - c1;
        closing[2] += t4 - c2;
        phase[0] += t1 - t0;
        phase[1] += t2 - t1;
        phase[2] += t3 - t2;
        phase[3] += t4 - t3;
    }
    printf("where an opening's time goes (mean of %d openings, no hook; %d windows each):\n", traced, windows / traced);
    printf("  Create (every page, panel and control made)  %8.1f ms\n", phase[0] / traced);
    printf("  opened as the tray opens it, painted         %8.1f ms\n", phase[1] / traced);
    printf("  lower frame toggled, tabs scrolled           %8.1f ms\n", phase[2] / traced);
    printf("  closed (pages and dialog destroyed)          %8.1f ms\n", phase[3] / traced);
    printf("    closed, opened again, closed (close box)   %8.1f ms\n", closing[3] / traced);
    printf("    pages and panels destroyed                 %8.1f ms\n", closing[0] / traced);
    printf("    the dialog destroyed                       %8.1f ms\n", closing[1] / traced);
    printf("    its objects deleted                        %8.1f ms\n", closing[2] / traced);
    std::vector<std::pair<std::string, DialogCost>> ranked(costs.begin(), costs.end());
    std::sort(ranked.begin(), ranked.end(),
              [](const std::pair<std::string, DialogCost>& a, const std::pair<std::string, DialogCost>& b) {
                  return a.second.ms > b.second.ms;
              });
    // What the hook added: the hooked openings against the plain ones.
    printf("  the dialogs made, by time per opening (Wine alone: a bare dialog of the same template),\n");
    printf("  stamped by a window hook over %d more openings in turns with those: %.1f ms each against %.1f ms\n",
           traced, hooked / traced, plain / traced);
    printf("  without it (the hook adds %.0f %%, which these rows carry; the phases above are without it):\n",
           plain > 0 ? (hooked - plain) * 100.0 / plain : 0.0);
    printf("  %-34s %6s %8s %10s %10s %12s\n", "class", "made", "windows", "made ms", "gone ms", "Wine alone");
    double total = 0, bare = 0, gone = 0;
    for (const auto& r : ranked) {
        const DialogCost& c = r.second;
        const double ms = c.ms / traced;
        const double alone = c.templateId ? BareDialogMs(c.templateId, owner.m_hWnd) : -1;
        total += ms;
        gone += c.goneMs / traced;
        if (alone > 0)
            bare += alone * c.made / traced;
        char aloneText[32] = "-";
        if (alone >= 0)
            snprintf(aloneText, sizeof aloneText, "%.1f", alone * c.made / traced);
        printf("  %-34.34s %6d %8d %10.1f %10.1f %12s\n", r.first.c_str(), c.made / traced, c.windows / traced, ms,
               c.goneMs / traced, aloneText);
    }
    printf("  %-34s %6s %8s %10.1f %10.1f %12.1f\n", "all dialogs", "", "", total, gone, bare);
    printf("%-8s %8s %8s %8s %8s\n", "held", "before", "open", "after", "growth");
    bool grew = false;
    for (int k = 0; k < AFX_HELD_KINDS; ++k) {
        const long growth = after.count[k] - before.count[k];
        grew = grew || growth != 0;
        printf("%-8s %8ld %8ld %8ld %8ld\n", AfxHeldName(static_cast<AfxHeldKind>(k)), before.count[k], peak.count[k],
               after.count[k], growth);
    }
    // With NIVEX_BENCH_PROFILE=FILE, 20 more openings sampled (the stacks in FILE).
    if (const char* profile = getenv("NIVEX_BENCH_PROFILE")) {
        HANDLE self = nullptr;
        ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(), &self, 0, FALSE,
                          DUPLICATE_SAME_ACCESS);
        StackSampler sampler;
        sampler.Start(self);
        for (int i = 0; i < 20; ++i)
            openAndClose();
        sampler.Stop();
        printf("profile: %zu samples in %s\n", sampler.Samples(), sampler.Write(profile) ? profile : "(not written)");
        // And the same for the dialogs made bare.
        std::string bareProfile = std::string(profile) + ".bare";
        StackSampler bareSampler;
        bareSampler.Start(self);
        for (int i = 0; i < 20; ++i)
            bareOpening();
        bareSampler.Stop();
        printf("profile: %zu samples in %s\n", bareSampler.Samples(),
               bareSampler.Write(bareProfile.c_str()) ? bareProfile.c_str() : "(not written)");
        ::CloseHandle(self);
    }
    owner.DestroyWindow();
    if (!ratioMet || !reopenMet)
        printf("main dialog: an opening misses its aim against Wine alone (NOT MET above)\n");
    return grew || !ratioMet || !reopenMet ? 1 : 0;
}
