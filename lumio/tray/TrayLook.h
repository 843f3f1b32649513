// What the tray shows: the icon for the link's state and signal, the tip
// that goes with it, and which menu a right click brings up. Plain
// functions of the facts the hidden window gathers, free of window calls.
#pragma once

#include <stddef.h>

#include <string>
#include <vector>

#include "nivex/include/NivexTypes.h"

// The icon for a link whose signal is percent (0..100): 222 above 70,
// 224 above 40, 240 otherwise; 239 while a driver private message is pending.
int TrayIconForSignal(int percent, bool privateMessage);

// The language slot of an icon's tip, and whether the tip names the SSID.
struct TrayTip {
    int slot;
    bool namesSsid;
};
TrayTip TrayTipForIcon(int icon);

// The tip's text: pattern is the language text, in which the first "%s"
// stands for the argument (the SSID, or the text of the WEP error) and "%%"
// for one "%"; any other "%" is kept as it is, so neither the language file
// nor the SSID is ever taken as a format. An "&" of the argument becomes
// "&&&" (the tray's tool tip takes a single one as a mnemonic, twice). The
// result holds at most maxChars characters.
std::string FormatTrayTip(const char* pattern, const char* argument, size_t argumentLength,
                          size_t maxChars = 127);

// The facts that choose the tray menu.
struct TrayMenuFacts {
    int os = 0;              // VdOsCode
    bool present = false;    // the selected adapter's device is there
    bool admin = false;      // the user is an administrator
    bool supportAp = false;  // NIVR_IsSupportAPMode gave 1
    bool companions = false; // the companion programs are beside Lumio
    bool modelFits = false;  // the adapter's family is 2 to 8
    bool zeroConfig = false; // Windows Zero Configuration manages the adapter
    int opMode = 0;          // 0 station, 1 access point, 2 station plus access point
};
// The menu resource (226, 228, 230, 232, 234, 236, 257 or 258).
int TrayMenuFor(const TrayMenuFacts& facts);
// The commands of a menu, in order; empty for an unknown menu.
std::vector<unsigned> TrayMenuCommands(int menu);
// The language slot of a command's text, or 0.
int TrayCommandTextSlot(unsigned command);

// Whether the companion programs count as present: Ostra.exe and
// VdSwap.exe before Windows 7, Pickora.exe from Windows 7 on, each in the
// program's folder. canRead answers for a file name in that folder.
template <typename CanRead>
bool CompanionProgramsPresent(int os, CanRead canRead)
{
    if (os >= VD_OS_WIN7)
        return canRead("Pickora.exe");
    return canRead("Ostra.exe") && canRead("VdSwap.exe");
}
