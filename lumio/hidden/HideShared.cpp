// The only writers of the program-wide flags of LumioGlobals.h (but for the
// running hidden window's own address, which it sets and clears itself):
// the named operations of the hidden window's links, which pages, panels and
// the hidden window call alike, and the hidden window's own.
#include "lumio/hidden/HideDlg.h"

#include "lumio/app/LumioGlobals.h"

namespace {

AutoReconnectReason lastAutoReconnectReason = AutoReconnectReason::Start;

} // namespace

void IHiddenWindowLink::SetAutoReconnect(bool on, AutoReconnectReason why)
{
    g_bAutoReconnect = on ? 1 : 0;
    lastAutoReconnectReason = why;
}

AutoReconnectReason IHiddenWindowLink::AutoReconnectChangedBy()
{
    return lastAutoReconnectReason;
}

void IHiddenWindowLink::SetActiveProfileLoaded(bool loaded)
{
    g_bActiveProfileLoaded = loaded ? 1 : 0;
}

void IHiddenWindowLink::SetWpsSessionActive(bool active)
{
    g_bWpsSessionActive = active ? 1 : 0;
}

void IHiddenWindowLink::SetWpsCredentialIndex(int index)
{
    g_nWpsProfileIndex = index;
}

bool ISupplicantLink::ClaimAuthWorker()
{
    return ::InterlockedExchange(&g_bAuthThreadBusy, 1) != 1;
}

void ISupplicantLink::ReleaseAuthWorker()
{
    ::InterlockedExchange(&g_bAuthThreadBusy, 0);
}

void CHideDlg::SetSmallScreen(bool smallScreen)
{
    g_bSmallScreen = smallScreen ? 1 : 0;
}

void CHideDlg::SetMainDialogClosing(bool closing)
{
    g_bMainDlgClosing = closing ? 1 : 0;
}

void CHideDlg::SetAuthFailState(int state)
{
    g_nAuthFailState = state;
}

int CHideDlg::ChooseWpsCredential(int count)
{
    if (g_bWpsSessionActive)
        g_nWpsProfileIndex = g_nWpsProfileTryIndex;
    else
        g_nWpsProfileTryIndex = g_nWpsProfileIndex;
    if (g_nWpsProfileIndex < 0 || g_nWpsProfileIndex >= count)
        g_nWpsProfileIndex = 0;
    return g_nWpsProfileIndex;
}

void CHideDlg::PassWpsCredentialTurn(int count)
{
    if (g_bWpsSessionActive && count > 0)
        g_nWpsProfileTryIndex = (g_nWpsProfileIndex + 1) % count;
}
