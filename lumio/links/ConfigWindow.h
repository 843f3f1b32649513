// What the hidden window asks of the configuration window (the main dialog,
// which implements it): the hidden window makes it through the maker it was
// given, holds it while it is open and closes it through CloseWhenFree, so
// a loop running inside it (the identity prompt) has returned before it
// goes. The hidden window never includes the configuration window's class.
// What the adapter's state changes in the window (the radio, who configures
// the adapter) it hears as a watcher of the hidden window (HiddenWindowWatch.h).
#pragma once

#include "platform/mfc/afxwin.h"

#include "nivex/include/NivexTypes.h"
#include "lumio/links/PromptWait.h"

struct _ACTION_DATA;
class IHiddenWindowLink;
class ISupplicantLink;

// How the configuration window comes up.
struct ConfigWindowOpening {
    // From Windows 7 on: the tab row is laid out again, the site survey
    // comes to the front and scans, and the link status shows below.
    bool surveyFirst = false;
    // The lower frame opens once the window is up (the identity prompt is
    // answered there); else the window shows its upper frame only.
    bool expanded = false;
};

// Which of its parts the configuration window holds now.
struct ConfigWindowParts {
    bool profilePage = false;   // the profile page was made
    bool promptPanel = false;   // the identity prompt's panel has its window
    bool promptShown = false;   // and it is shown
    bool reentryPanel = false;  // the re-entry panel has its window
};

class IConfigWindow {
public:
    virtual ~IConfigWindow() = default;

    // The window (its handle is null once it was destroyed).
    virtual CWnd& Window() = 0;
    // Destroys its pages and its window; the object stays until deleted.
    virtual void Destroy() = 0;
    // Nivex is about to be released while the window waits to be destroyed
    // (a box holds it): its pages end now what they run with Nivex, so
    // that their destruction calls it no more.
    virtual void LetGoOfNivex() = 0;

    // Once made: the authentication log's panel (the supplicant's events
    // write there) and whether profiles rotate.
    virtual HWND AuthStatusPanel() const = 0;
    virtual bool ProfileRotation() const = 0;
    // Comes up as asked, shown and in the foreground.
    virtual void Open(const ConfigWindowOpening& how) = 0;
    virtual ConfigWindowParts Parts() const = 0;

    // Connect requests: a page's pending request by the source of
    // WM_VD_CONNECT_REQUEST (a CONNECT_FROM_ key), or null; a site-survey
    // request was queued.
    virtual const _ACTION_DATA* PendingRequest(int source) = 0;
    virtual void NoteSurveyConnect() = 0;

    // The identity prompt and the re-entry panel.
    // Runs the prompt modally for the current profile: the result (2
    // cancelled) and the typed identity and password (128 bytes each).
    virtual int RunIdentityPrompt(const VdProfile& profile, char* identity, char* password) = 0;
    // Shows the prompt for a thread that waits on the answer.
    virtual bool ShowIdentityPrompt(const VdProfile& profile, PromptWait* wait) = 0;
    // The re-entry panel after 802.1X refused the identity or password
    // (refused) or timed out, for a copy of the profile; false without it.
    virtual bool AskCredentialsAgain(bool refused, const VdProfile& profile) = 0;
};

// Makes the configuration window, owned by the hidden window, with the
// hidden window's links (which outlive it) for its pages and panels; null
// when it could not be created.
using ConfigWindowMaker = IConfigWindow* (*)(CWnd* owner, IHiddenWindowLink& hidden, ISupplicantLink& shared);
