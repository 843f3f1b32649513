// CEapFastModule: the EAP-FAST method library "CiscoEapFast.dll" and the
// configuration dialogs it shows. A dialog runs on a worker thread of its
// own, owned by the window given to NIVR_Initial, and its end is posted to
// that window: NIVRM_EAP_UI_DONE (wParam 1) once the returned configuration
// is written back, and for a caller's blob NIVRM_EAP_UI_THREAD_END after it.
// One dialog runs at a time; a second start while one runs is refused.
//
// A dialog's thread holds its own references to Nivex.dll and to the method
// library and uses nothing of the engine: NIVR_DeInitial, and unloading
// Nivex.dll, while a dialog is open leave it running to its end. A stored
// blob is written back only to a profile that still exists then.
#pragma once

#include <windows.h>

#include <string>

#include "EapPeerApi.h"

class CEapFastModule {
public:
    CEapFastModule(HWND notifyWindow, int chipFamily, int encryptedPassword);
    // A store in folder instead of the common application-data folder.
    CEapFastModule(HWND notifyWindow, int chipFamily, int encryptedPassword, const std::string& folder);
    ~CEapFastModule();
    CEapFastModule(const CEapFastModule&) = delete;
    CEapFastModule& operator=(const CEapFastModule&) = delete;

    // Edits a blob the caller holds: *blobLength bytes at blob, a profile
    // record's blob area of kMaxEapBlobLength bytes. The dialog's
    // configuration replaces them when it fits that area. False when nothing
    // was started (a dialog runs already, or no thread).
    bool StartEapConfigThread(ULONG* blobLength, BYTE* blob);
    // Edits the blob stored with a profile of the adapter's INI store.
    bool StartEapBlobThread(const std::string& profileName, const char* devicePath);

    // Whether a dialog runs now.
    static bool Running();

    // The library, loaded from Nivex's own folder or the system folder;
    // null when it is in neither.
    HMODULE Module() const { return m_binding.module; }

private:
    struct Binding {
        HMODULE module;
        eappeer::PfnEapPeerInvokeConfigUI invoke;
        eappeer::PfnEapPeerFreeMemory freeMemory;
        eappeer::PfnEapPeerFreeErrorMemory freeError;
    };
    struct Job;
    struct CallerJob;
    struct StoredJob;
    // The one thread procedure of both dialogs: the job's input in, its
    // configuration kept, the clean-up and the end posted.
    static DWORD DialogThreadProc(void* job);
    // Runs the dialog; the configuration it returned (its owner frees it)
    // and 0, or the failure.
    static DWORD Invoke(const Binding& binding, HWND owner, DWORD sizeIn, const BYTE* configIn, DWORD* sizeOut,
                        BYTE** configOut);
    static bool StartJob(Job* job);

    HWND m_hNotifyWnd;
    int m_nChipFamily;
    int m_nEncryptedPassword;
    std::string m_folder;  // empty: the common store
    Binding m_binding;
};
