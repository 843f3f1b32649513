// What the hidden window asks of the configuration window (the main dialog,
// which implements it): the hidden window makes it through the maker it was
// given, holds it while it is open and closes it through CloseWhenFree, so
// a loop running inside it (the identity prompt) has returned before it
// goes. The hidden window never includes the configuration window's class.
#pragma once

#include "platform/mfc/afxwin.h"

#include "nivex/include/NivexTypes.h"
#include "lumio/links/PromptWait.h"

struct _ACTION_DATA;
class IHiddenWindowLink;
class ISupplicantLink;

class IConfigWindow {
public:
    virtual ~IConfigWindow() = default;

    // The window (its handle is null once it was destroyed).
    virtual CWnd& Window() = 0;
    // Destroys its pages and its window; the object stays until deleted.
    virtual void Destroy() = 0;

    // Opening: the authentication log's panel (the supplicant's events
    // write there), whether profiles rotate, and how it comes up.
    virtual HWND AuthStatusPanel() const = 0;
    virtual bool ProfileRotation() const = 0;
    virtual void ShowPageButtons() = 0;
    virtual void ClickSiteSurveyTab() = 0;
    virtual void ClickRescan() = 0;
    virtual void ShowLinkStatusPanel() = 0;
    virtual void OpenCollapsed() = 0;
    virtual void Expand() = 0;

    // The adapter's state.
    virtual void SetRadioState(int on) = 0;
    virtual void ShowRadioImage(bool on) = 0;
    virtual void EnableConfigButtons(bool enable) = 0;
    virtual void UpdateWmmButton() = 0;

    // Profiles.
    virtual bool ProfilePageExists() const = 0;

    // Connect requests: a page's pending request by the source of
    // WM_VD_CONNECT_REQUEST (a CONNECT_FROM_ key), or null; a site-survey
    // request was queued.
    virtual const _ACTION_DATA* PendingRequest(int source) = 0;
    virtual void NoteSurveyConnect() = 0;

    // The identity prompt and the re-entry panel.
    virtual bool PromptPanelExists() const = 0;
    virtual bool PromptPanelVisible() const = 0;
    // Runs the prompt modally for the current profile: the result (2
    // cancelled) and the typed identity and password (128 bytes each).
    virtual int RunIdentityPrompt(const VdProfile& profile, char* identity, char* password) = 0;
    // Shows the prompt for a thread that waits on the answer.
    virtual bool ShowIdentityPrompt(const VdProfile& profile, PromptWait* wait) = 0;
    // The re-entry panel after 802.1X refused the identity or password
    // (refused) or timed out, for a copy of the profile; false without it.
    virtual bool AskCredentialsAgain(bool refused, const VdProfile& profile) = 0;
    virtual bool ReentryPanelExists() const = 0;
};

// Makes the configuration window, owned by the hidden window, with the
// hidden window's links (which outlive it) for its pages and panels; null
// when it could not be created.
using ConfigWindowMaker = IConfigWindow* (*)(CWnd* owner, IHiddenWindowLink& hidden, ISupplicantLink& shared);
