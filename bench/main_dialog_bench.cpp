// What Lumio's main dialog holds after it was opened and closed 50 times,
// as the tray opens and closes it: the windows, icons, fonts, brushes, pens
// and bitmaps that the program's own classes hold, before, at the peak of
// an opening, and after. Nivex is the scripted table of the main dialog's
// tests; the figures are the window layer's own counts (Windows' GDI and
// USER counts read 0 under Wine).
#include <stdio.h>

#include "LanguageTable.h"
#include "Lumio2008Dlg.h"
#include "ScriptedNivex.h"
#include "WlanApiDll.h"
#include "afxheld.h"

int main()
{
    g_LangTable.Load();
    BindScriptedNivex();
    CWnd owner;
    if (!owner.CreateEx(0, nullptr, "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0)) {
        printf("main dialog: no owner window\n");
        return 1;
    }
    AfxHeldCounts peak = {};
    auto openAndClose = [&]() -> bool {
        auto* main = new CLumio2008Dlg(&owner);
        if (!main->Create(CLumio2008Dlg::IDD, &owner)) {
            delete main;
            return false;
        }
        main->ShowWindow(SW_SHOW);
        main->OnToggleLowerFrame();
        main->OnScrollTabsRight();
        main->OnScrollTabsLeft();
        const AfxHeldCounts now = AfxHeldSnapshot();
        for (int k = 0; k < AFX_HELD_KINDS; ++k)
            if (now.count[k] > peak.count[k])
                peak.count[k] = now.count[k];
        main->DestroyPages();
        main->DestroyWindow();
        delete main;
        return true;
    };
    if (!openAndClose()) {
        printf("main dialog: not created\n");
        return 1;
    }
    const AfxHeldCounts before = AfxHeldSnapshot();
    const DWORD start = ::GetTickCount();
    for (int i = 0; i < 50; ++i)
        if (!openAndClose()) {
            printf("main dialog: not created at opening %d\n", i + 2);
            return 1;
        }
    const DWORD took = ::GetTickCount() - start;
    const AfxHeldCounts after = AfxHeldSnapshot();
    printf("main dialog opened and closed 50 times: %lu ms per opening\n", static_cast<unsigned long>(took / 50));
    printf("%-8s %8s %8s %8s %8s\n", "held", "before", "open", "after", "growth");
    bool grew = false;
    for (int k = 0; k < AFX_HELD_KINDS; ++k) {
        const long growth = after.count[k] - before.count[k];
        grew = grew || growth != 0;
        printf("%-8s %8ld %8ld %8ld %8ld\n", AfxHeldName(static_cast<AfxHeldKind>(k)), before.count[k], peak.count[k],
               after.count[k], growth);
    }
    owner.DestroyWindow();
    return grew ? 1 : 0;
}
