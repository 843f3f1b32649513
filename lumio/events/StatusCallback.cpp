/*
 * Turns each supplicant event into a log text, where it has one, and then into a posted message, a
 * worker or an answer written into the reply buffer. Profile and PAC fields are copied to locals
 * between LockShared and UnlockShared, so the lock is not held across a Nivex call, a post or the
 * wait for the user. SetSupplicantLink and SetSupplicantWindow supply the link and the window;
 * while one is null, the steps that need it are skipped.
 */
#include "lumio/events/StatusCallback.h"

#include <string.h>

#include <memory>
#include <new>

#include "lumio/events/AuthEvents.h"
#include "lumio/events/AuthLog.h"
#include "lumio/eap/IdentityPrompt.h"
#include "lumio/app/LumioGlobals.h"
#include "lumio/links/LumioMessages.h"
#include "lumio/util/NivexWorker.h"
#include "lumio/queue/ActionQueue.h"
#include "lumio/links/SupplicantLink.h"
#include "lumio/binding/WlanApiDll.h"
#include "platform/mfc/afxthread.h"

namespace {

// HWND is itself a pointer type, so volatile applies to the handle here. Users copy it to a local
// once, so that the test and the use see the same value even if another thread changes it in
// between.
volatile HWND g_hAuthLogWindow = nullptr;
ISupplicantLink* volatile g_pSupplicantLink = nullptr;
volatile HWND g_hSupplicantWindow = nullptr;

// Also the bound for LoadPac's copy into the reply, so the buffer behind that event must have room
// for this many bytes.
const size_t kPacPathBytes = 256;

// The current profile's fields the callback reads, copied under the lock.
struct ProfileFacts {
    bool exists = false;
    uint32_t method = 0;
    AuthKind kind = AuthKind::Other;
    uint32_t fixedBssid = 0;
    char identity[128] = {};
};

ProfileFacts CurrentProfileFacts(ISupplicantLink* hidden)
{
    ProfileFacts f;
    if (!hidden)
        return f;
    hidden->LockShared();
    if (const VdProfile* p = hidden->LinkedProfile()) {
        f.exists = true;
        f.method = p->AuthenProtocol;
        f.kind = ProfileAuthKind(p->AuthMode, p->Use8021X);
        f.fixedBssid = p->FixedBssid;
        CopyBoundedText(f.identity, sizeof f.identity, p->ID, sizeof p->ID);
    }
    hidden->UnlockShared();
    return f;
}

void PostToHidden(UINT message, WPARAM wParam = 0)
{
    if (HWND hidden = g_hSupplicantWindow)
        ::PostMessageA(hidden, message, wParam, 0);
}

// Works on local copies of path and base name, because the lock is released during the save. The
// path buffer is stored back afterwards, so whatever the call leaves in it becomes the link's PAC
// file.
void SavePac(ISupplicantLink* hidden, const void* data)
{
    auto save = g_WlanApi.NIVR_FastPacSave;
    if (!hidden || !data || !save)
        return;
    VdPacRecord pac;
    // The event's data must hold at least sizeof(VdPacRecord) bytes; no length comes with it.
    memcpy(&pac, data, sizeof pac);
    char path[kPacPathBytes], base[kSupplicantTextBytes];
    hidden->LockShared();
    CopyBoundedText(path, sizeof path, hidden->PacFile(), ISupplicantLink::kPacFileBytes);
    CopyBoundedText(base, sizeof base, hidden->PacIdentity(), ISupplicantLink::kPacIdentityBytes);
    hidden->UnlockShared();
    // An identity that is not a plain name never becomes part of a path.
    if (!IsPlainFileBase(base))
        base[0] = 0;
    save(&pac, path, base);
    SecureZeroMemory(&pac, sizeof pac);
    hidden->LockShared();
    CopyBoundedText(hidden->PacFile(), ISupplicantLink::kPacFileBytes, path, sizeof path);
    hidden->UnlockShared();
}

void LoadPac(ISupplicantLink* hidden, void* reply)
{
    auto load = g_WlanApi.NIVR_FastPacLoad;
    if (!hidden || !load)
        return;
    const ProfileFacts f = CurrentProfileFacts(hidden);
    // The && binds before the ?:, so the identity is passed only when fixedBssid is 1 and the name
    // is plain. With no current profile fixedBssid stays 0 and the empty text goes instead.
    const char* identity = f.fixedBssid == 1 && IsPlainFileBase(f.identity) ? f.identity : "";
    char result[kPacPathBytes] = "";
    load(result, sizeof result, identity, 1);
    // Ends the text at index 255 whatever the call wrote, before it is copied on.
    result[sizeof result - 1] = 0;
    if (reply)
        CopyBoundedText(static_cast<char*>(reply), kPacPathBytes, result, sizeof result);
    hidden->LockShared();
    CopyBoundedText(hidden->PacFile(), ISupplicantLink::kPacFileBytes, result, sizeof result);
    hidden->UnlockShared();
}

// Works in three stages: copy the current profile under the lock, wait with the lock released,
// then lock again to store the answer. Holding the lock through the wait could block the window's
// thread, which has to run the prompt.
void AnswerPassword(ISupplicantLink* hidden, void* reply)
{
    if (!hidden)
        return;
    // The question belongs to the profile current when it is asked: the
    // answer goes to that profile alone, whatever becomes current later.
    std::unique_ptr<VdProfile> asking(new (std::nothrow) VdProfile());
    // Without memory for the copy the reply still becomes an empty text, and no prompt is started
    // or reported.
    if (!asking) {
        if (reply)
            static_cast<char*>(reply)[0] = 0;
        return;
    }
    hidden->LockShared();
    const VdProfile* current = hidden->LinkedProfile();
    // The pointer may not be followed once the lock is released, so only whether it was null is
    // kept beside the copy.
    const bool known = current != nullptr;
    if (known)
        *asking = *current;
    hidden->UnlockShared();
    PromptWait& wait = hidden->PasswordWait();
    char identity[PromptWait::kTextBytes] = "", password[PromptWait::kTextBytes] = "";
    int result = PROMPT_CANCELLED;
    // Begin comes before the post, so the wait is already set up when the window handles the
    // message. If there is no profile or Begin refuses, the result stays PROMPT_CANCELLED and the
    // answer stays empty.
    if (known && wait.Begin(*asking)) {
        PostToHidden(WM_VD_PASSWORD_ASKED);
        // The supplicant's thread waits here until the user has answered
        // (or the window went away); the prompt runs on the window's thread.
        result = wait.Wait(identity, password);
    }
    // The prompt's OK has handed the texts to Nivex already. A cancelled
    // prompt sends nothing, never an older password instead; where no prompt
    // could be shown, the asking profile's own password goes.
    char answer[kSupplicantTextBytes] = "";
    if (known && (result == PROMPT_OK || result == PROMPT_SKIPPED)) {
        if (result == PROMPT_OK) {
            ApplyPromptAnswer(*asking, identity, password);
            // Its reconnections take the answer too while it stays current.
            hidden->LockShared();
            VdProfile* now = hidden->LinkedProfile();
            // Another profile, or none, may have become current during the wait, so the comparison
            // is made under the same lock as the change.
            if (now && SameProfile(*now, *asking))
                ApplyPromptAnswer(*now, identity, password);
            hidden->UnlockShared();
        }
        CopyBoundedText(answer, sizeof answer, asking->Password, sizeof asking->Password);
    }
    // Freeing the copy would leave its password in the heap; SecureZeroMemory is not optimized
    // away as a plain memset before a free can be.
    SecureZeroMemory(asking.get(), sizeof *asking);
    SecureZeroMemory(password, sizeof password);
    PostToHidden(WM_VD_PROMPT_ANSWERED, static_cast<WPARAM>(result));
    if (reply)
        CopyBoundedText(static_cast<char*>(reply), kSupplicantTextBytes, answer, sizeof answer);
    SecureZeroMemory(answer, sizeof answer);
}

void MediaConnected()
{
    CWlanApiDll& api = g_WlanApi;
    if (!api.NIVR_QueryWLANStatus)
        return;
    VdStatusQuery query = {};
    query.QueryConnection = 1;
    VdWlanStatus status = {};
    api.NIVR_QueryWLANStatus(&status, query);
    // A return of 2 counts as zero configuration, the same test as in CHideDlg::ZeroConfig.
    if (!MediaConnectWaitsForAuthentication(api.NIVR_IsZeroConfig() == 2, api.NIVR_IsWpaCapable() != 0, status))
        PostToHidden(WM_VD_MEDIA_CONNECT);
}

} // namespace

void SetAuthLogWindow(HWND panel)
{
    g_hAuthLogWindow = panel;
}

bool AuthLogWindowOpen()
{
    HWND panel = g_hAuthLogWindow;
    return panel && ::IsWindow(panel);
}

void WriteAuthLog(const char* text)
{
    HWND panel = g_hAuthLogWindow;
    if (!panel || !::IsWindow(panel))
        return;
    // Only the slot number travels in the message, so the text must be in the log before the post;
    // the AUTH_EVENT_TEXT case passes a stack buffer that is gone soon after.
    const int slot = g_AuthLog.Write(text);
    ::PostMessageA(panel, WM_VD_AUTH_LOG, static_cast<WPARAM>(slot), 0);
}

void SetSupplicantLink(ISupplicantLink* link)
{
    // The link is not owned. CHideDlg::OnDestroy clears it after ReleaseNivex, so an event
    // arriving during the release still finds it.
    g_pSupplicantLink = link;
}

void SetSupplicantWindow(HWND window)
{
    g_hSupplicantWindow = window;
}

void WriteAuthLogDone()
{
    HWND panel = g_hAuthLogWindow;
    if (!panel || !::IsWindow(panel))
        return;
    const int slot = g_AuthLog.WriteDone();
    ::PostMessageA(panel, WM_VD_AUTH_LOG, static_cast<WPARAM>(slot), 0);
}

void __cdecl NivexStatusCallback(uint32_t eventType, const void* data, void* reply)
{
    // Read once, so the whole event works with one link even if the global is cleared meanwhile.
    ISupplicantLink* hidden = g_pSupplicantLink;
    const int code = AuthEventCode(eventType);
    const ProfileFacts facts = CurrentProfileFacts(hidden);
    const AuthLogProfile profile = {facts.kind, facts.method};
    if (const char* text = AuthEventLogText(code, facts.exists ? &profile : nullptr))
        WriteAuthLog(text);
    switch (code) {
    case AUTH_EVENT_PAC_PROVISIONED:
        SavePac(hidden, data);
        break;
    case AUTH_EVENT_AUTHENTICATED:
        StartNivexWorker(AuthenticatedThreadProc, nullptr);
        break;
    case AUTH_EVENT_INVALID_CREDENTIALS:
        PostToHidden(WM_VD_AUTH_REFUSED, 1);
        break;
    case AUTH_EVENT_TIMEOUT:
        PostToHidden(WM_VD_AUTH_REFUSED, 0);
        break;
    case AUTH_EVENT_PASSWORD_REQUEST:
        AnswerPassword(hidden, reply);
        break;
    case AUTH_EVENT_PAC_IDENTITY:
        if (hidden) {
            hidden->LockShared();
            // Kept on the link because SavePac, run by a different event, takes its base name from
            // there.
            CopyBoundedText(hidden->PacIdentity(), ISupplicantLink::kPacIdentityBytes, data, kSupplicantTextBytes);
            hidden->UnlockShared();
        }
        break;
    case AUTH_EVENT_PAC_FILE_REQUEST:
        LoadPac(hidden, reply);
        break;
    case AUTH_EVENT_APPLY_PROFILE: {
        // Starting from zero makes an event without data the same as one carrying 0: nothing is
        // posted.
        uint32_t value = 0;
        if (data)
            memcpy(&value, data, sizeof value);
        if (value)
            PostToHidden(WM_VD_APPLY_ACTIVE);
        break;
    }
    case AUTH_EVENT_TEXT:
        if (data) {
            char text[AuthLogRing::kSlotBytes];
            // The source bound is one byte short of the buffer, which leaves room for the
            // terminator.
            CopyBoundedText(text, sizeof text, data, sizeof text - 1);
            WriteAuthLog(text);
        }
        break;
    case AUTH_EVENT_MEDIA_CONNECT:
        MediaConnected();
        break;
    case AUTH_EVENT_PRIVATE_MESSAGE:
        PostToHidden(WM_VD_PRIVATE_MSG);
        break;
    default:
        break;
    }
}
