/*
 * Two chains of lookups that keep no state. A signal percent becomes an icon, the icon a language
 * slot for its tip, and the slot's text is then filled in with the argument and cut to length. For
 * the right click, the gathered facts choose a menu, the menu gives its commands in order, and
 * each command gives the slot of its text.
 */
#include "lumio/tray/TrayLook.h"

#include <string.h>

#include "lumio/language/LanguageTable.h"
#include "lumio/resources/resource.h"
#include "lumio/util/BoundedText.h"

int TrayIconForSignal(int percent, bool privateMessage)
{
    // A pending message outranks the signal, whatever the percent.
    if (privateMessage)
        return IDI_TRAY_WEP_ERROR;
    // The bounds are exclusive: 71 is good, 70 and 41 are normal, 40 is weak.
    if (percent > 70)
        return IDI_TRAY_GOOD;
    if (percent > 40)
        return IDI_TRAY_NORMAL;
    return IDI_TRAY_WEAK;
}

TrayTip TrayTipForIcon(int icon)
{
    switch (icon) {
    case IDI_TRAY_GOOD:
        return {IDS_VANDEK_GOOD, true};
    case IDI_TRAY_NORMAL:
        return {IDS_VANDEK_NORMAL, true};
    case IDI_TRAY_WEAK:
        return {IDS_VANDEK_WEAK, true};
    case IDI_TRAY_WEP_ERROR:
        return {IDS_VANDEK_WEP_ERROR, false};
    case IDI_TRAY_NOTEXIST:
        return {IDS_VANDEK_NOTEXIST, false};
    default:
        return {IDS_VANDEK_LOST, false};
    }
}

std::string FormatTrayTip(const char* pattern, const char* argument, size_t argumentLength, size_t maxChars)
{
    std::string shown;
    // Stops at the given length or at a zero byte, whichever comes first, so the argument needs no
    // terminator; a null argument counts as empty.
    for (size_t i = 0; argument && i < argumentLength && argument[i]; ++i) {
        if (argument[i] == '&')
            shown += "&&&";
        else
            shown += argument[i];
    }
    std::string tip = FillFirstArgument(pattern, shown);
    // The cut comes after the ampersands are tripled, so "A&B" takes five characters of the limit,
    // not three.
    if (tip.size() > maxChars)
        tip.resize(maxChars);
    return tip;
}

int TrayMenuFor(const TrayMenuFacts& f)
{
    // Leaves out the administrator right, which the branches below test for themselves.
    const bool full = f.companions && f.modelFits && f.present;
    // The systems are tested from newest to oldest, so each later test sees only what the earlier
    // ones let through. From Windows 7 on, modelFits and zeroConfig play no part; supportAp and
    // opMode decide instead.
    if (f.os >= VD_OS_WIN7) {
        if (f.present && f.admin && f.supportAp && f.companions)
            return f.opMode == 0 ? IDM_TRAY_APCLIENT : IDM_TRAY_STATION;
        return IDM_TRAY_BASIC;
    }
    if (f.os >= VD_OS_VISTA)
        return full && f.admin ? IDM_TRAY_AP : IDM_TRAY_BASIC;
    if (!f.admin)
        return IDM_TRAY_BASIC;
    // Reached only by administrators on systems before Vista; the menu offers the switch away from
    // the present manager, with the access point switch added when full holds.
    if (f.zeroConfig)
        return full ? IDM_TRAY_UTILITY_AP : IDM_TRAY_UTILITY;
    if (f.os >= VD_OS_WINXP)
        return full ? IDM_TRAY_ZEROCONFIG_AP : IDM_TRAY_ZEROCONFIG;
    return full ? IDM_TRAY_AP : IDM_TRAY_BASIC;
}

std::vector<unsigned> TrayMenuCommands(int menu)
{
    const unsigned launch = ID_TRAY_LAUNCH_CONFIG, diag = ID_TRAY_DIAGNOSTIC, exit = ID_TRAY_EXIT;
    switch (menu) {
    case IDM_TRAY_BASIC:
        return {launch, diag, exit};
    case IDM_TRAY_AP:
        return {launch, ID_TRAY_SWITCH_AP, diag, exit};
    case IDM_TRAY_UTILITY:
        return {launch, ID_TRAY_SWITCH_UTILITY, diag, exit};
    case IDM_TRAY_UTILITY_AP:
        return {launch, ID_TRAY_SWITCH_UTILITY, ID_TRAY_SWITCH_AP, diag, exit};
    case IDM_TRAY_ZEROCONFIG:
        return {launch, ID_TRAY_SWITCH_ZEROCONFIG, diag, exit};
    case IDM_TRAY_ZEROCONFIG_AP:
        return {launch, ID_TRAY_SWITCH_ZEROCONFIG, ID_TRAY_SWITCH_AP, diag, exit};
    case IDM_TRAY_APCLIENT:
        return {launch, ID_TRAY_SWITCH_APCLIENT, diag, exit};
    case IDM_TRAY_STATION:
        return {launch, ID_TRAY_SWITCH_STA, diag, exit};
    default:
        return {};
    }
}

int TrayCommandTextSlot(unsigned command)
{
    switch (command) {
    case ID_TRAY_LAUNCH_CONFIG:
        return IDS_TRAY_LAUNCH;
    case ID_TRAY_DIAGNOSTIC:
        return IDS_TRAY_SWITCH_DIAGNOSTIC_MODE;
    case ID_TRAY_EXIT:
        return IDS_TRAY_EXIT;
    case ID_TRAY_SWITCH_AP:
        return IDS_TRAY_SWITCH_AP_MODE;
    case ID_TRAY_SWITCH_UTILITY:
        return IDS_TRAY_SWITCH_VDCONFIG;
    case ID_TRAY_SWITCH_ZEROCONFIG:
        return IDS_TRAY_SWITCH_ZEROCONFIG;
    case ID_TRAY_SWITCH_STA:
        return IDS_TRAY_SWITCH_STA_MODE;
    case ID_TRAY_SWITCH_APCLIENT:
        return IDS_TRAY_SWITCH_APCLIENT_MODE;
    default:
        return 0;
    }
}
