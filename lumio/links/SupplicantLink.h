// What the supplicant's callback (StatusCallback.cpp) reaches of the window
// that runs the link, Lumio's hidden window: its handle, for posted
// messages (registered apart, SetSupplicantWindow), and under its lock the current profile, the PAC names the
// supplicant reported and the password prompt's wait. The window sets
// itself as the link while it exists; the callback, on the supplicant's
// thread, never reaches further.
#pragma once

#include <windows.h>

#include <stddef.h>

#include "nivex/include/NivexTypes.h"
#include "lumio/links/PromptWait.h"

class ISupplicantLink {
public:
    static const size_t kPacFileBytes = 256;
    static const size_t kPacIdentityBytes = 128;

    virtual void LockShared() = 0;
    virtual void UnlockShared() = 0;
    // Under the lock: the profile being connected (null: none), and the PAC
    // file name and PAC identity (texts of the sizes above).
    virtual VdProfile* LinkedProfile() = 0;
    virtual char* PacFile() = 0;
    virtual char* PacIdentity() = 0;
    // What the supplicant's password request waits for.
    virtual PromptWait& PasswordWait() = 0;

    // The after-authentication worker runs once at a time (g_bAuthThreadBusy,
    // any thread): Claim is false while another one runs; the one that
    // claimed releases.
    static bool ClaimAuthWorker();
    static void ReleaseAuthWorker();

protected:
    ~ISupplicantLink() = default;
};

// The link while the window exists, null before and after (set on the
// window's thread, read on the supplicant's).
void SetSupplicantLink(ISupplicantLink* link);

// The window the callback posts its messages to: registered by the window
// as soon as it has Nivex, cleared first when it goes (set on the window's
// thread, read on the supplicant's).
void SetSupplicantWindow(HWND window);
