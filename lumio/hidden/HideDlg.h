// CHideDlg: Lumio's real main window, a dialog (template 103) that is run
// modally by the application and never shown. It loads and binds Nivex,
// loads the language table, selects the adapter, owns the tray icon and
// opens the configuration window (CLumio2008Dlg) on demand.
#pragma once

#include "afxwin.h"

#include "NivexTypes.h"

class CLumio2008Dlg;

// The tray icon for the adapter's state and its tip's language slot.
struct TrayIconChoice {
    int icon;
    int tipSlot;
};
TrayIconChoice TrayIconForPresence(bool adapterPresent);

class CHideDlg : public CDialog {
public:
    enum { IDD = 103 };
    explicit CHideDlg(CWnd* parent = nullptr);
    ~CHideDlg() override;

    int SelectAdapter();
    void OpenMainDialog();
    void AddTrayIcon();
    void SetTrayIcon(int icon);
    void DeleteTrayIcon();
    void KillAllTimers();

    int m_bShowOnStart = 1;
    int m_nInitRetries = 0;
    int m_bModalOpen = 0;
    int m_bDeviceExists = 0;
    CLumio2008Dlg* m_pMainDlg = nullptr;
    VdProfile* m_pCurrentProfile = nullptr;
    char m_szPacFile[256] = {};
    char m_szPacIdentity[128] = {};

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    LRESULT OnTrayNotify(WPARAM, LPARAM lParam);
    LRESULT OnNivexMessage(WPARAM, LPARAM) { return 0; }
    LRESULT OnWindowPosChanging(WPARAM, LPARAM lParam);
    void OnLaunchConfig();
    void OnExit();
    void OnDestroy();
    void ShowTrayMenu();
    DECLARE_MESSAGE_MAP()

private:
    void FillTrayRecord(NOTIFYICONDATAA& data, int icon, int tipSlot);
    VdProfile* m_pScratchProfile = nullptr;
    VdWpsCredential* m_pWpsCredential = nullptr;
};
