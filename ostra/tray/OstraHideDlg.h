// CHideDlg: Ostra's real main window, a dialog (template 104, "Vandek
// Wireless UI") run modally by the application and never shown. Its start-up
// binds Tolvan.dll, loads the texts, selects the adapter and brings it up as
// an access point; then it owns the tray icon, polls the access point every
// two seconds, follows the driver, the radio, suspend and resume and device
// changes, opens the property sheet and ends the program by Exit or by the
// switch to station mode.
#pragma once

#include "platform/mfc/afxwin.h"

#include "nivex/include/NivexTypes.h"
#include "platform/tray/TrayIcon.h"

class CVdPropSheet;

class CHideDlg : public CDialog {
public:
    enum { IDD = 104 };
    explicit CHideDlg(CWnd* parent = nullptr);
    ~CHideDlg() override;

    // Start-up (OstraHideDlg.cpp).
    int DetectAdapter();
    void InitCard();
    void SetOidFromReg();
    void SetVistaWindowsProfile(const CString& ssid);

    // The tray (TrayWindow.cpp).
    void OpenConfigSheet();
    void AddTrayIcon();
    void DeleteTrayIcon();
    void SetTrayIcon(int icon);
    void CloseAppWindows();
    void KillPollTimers();

    int m_bDeviceExist = 0;
    int m_bShowSheet = 1;
    int m_bPendingSecuKey = 0;
    HICON m_hIcon = nullptr;
    CVdPropSheet* m_pSheet = nullptr;
    int m_bTrayIcon = 0;
    int m_bBusy = 0;
    UINT_PTR m_nPollTimer = 0;
    UINT_PTR m_nWaitTimer = 0;
    int m_nCountReconnect = 0;
    int m_bRadioOn = 1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id);
    LRESULT OnTrayNotify(WPARAM, LPARAM lParam);
    LRESULT OnConnectComplete(WPARAM, LPARAM);
    LRESULT OnTurnOnRadio(WPARAM, LPARAM);
    LRESULT OnTurnOffRadio(WPARAM, LPARAM);
    LRESULT OnWindowPosChanging(WPARAM, LPARAM lParam);
    void OnLaunchConfig();
    void OnExit();
    void OnSwitchToStation();
    void OnPaint();
    void OnDestroy();
    void ShowTrayMenu();
    DECLARE_MESSAGE_MAP()

private:
    void StartDriverWait();
    // Applies the stored settings when the driver is ready, else waits for it.
    void ApplyWhenDriverReady();
    void CloseSheet();
    void PollAccessPoint();
    int MessageBoxBusy(const char* text, const char* caption, UINT type);

    CTrayIcon m_tray;
};

// The window that runs the program, for the pages (SetVistaWindowsProfile).
CHideDlg* TrayWindow();
