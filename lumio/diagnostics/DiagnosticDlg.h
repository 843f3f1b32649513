// CDiagnosticDlg: the diagnostics dialog (template 439) that the tray's
// command opens, modal. Local Test checks the installed files, the adapter
// and the stored profiles; Network Test pings the default gateway, from
// Vista on through the system's ping, before it through the outside
// diagnostics library. Each step is a time-stamped, coloured line.
#pragma once

#include <string>

#include "lumio/diagnostics/DiagnosticTexts.h"
#include "lumio/diagnostics/GatewayPing.h"
#include "lumio/status/LogLines.h"
#include "platform/kits/QuickList.h"
#include "lumio/dialogs/ResizeDlg.h"
#include "platform/kits/ShadeButtonST.h"
#include "lumio/diagnostics/SondixLibrary.h"
#include "lumio/resources/StatusIds.h"

class CDiagnosticDlg : public CResizeDlg {
public:
    enum { IDD = IDD_DIAGNOSTIC };
    static constexpr size_t kMaxLines = 1000;
    static constexpr DWORD kPingTimeoutMs = 15000;

    explicit CDiagnosticDlg(CWnd* parent = nullptr) : CResizeDlg(IDD, parent) {}

    void OnLocalTest();
    void OnNetworkTest();
    void OnClear();
    const LogLines& Lines() const { return m_lines; }

    // Waits that keep the dialog's messages flowing; tests wait not.
    bool (*m_pfnWait)(HWND window, DWORD ms) = WaitFor;
    // The gateway ping from Vista on; tests give a scripted one.
    PingRun (*m_pfnPing)(const uint8_t gateway[4], bool (*wait)(HWND, DWORD), HWND window, DWORD timeoutMs,
                         std::string* output) = RunGatewayPing;
    // The outside library's entry points; null: loaded on the first run.
    const SondixBinding* m_pSondix = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnGetListItem(WPARAM, LPARAM data);
    DECLARE_MESSAGE_MAP()

private:
    static bool WaitFor(HWND window, DWORD ms);
    void AddLine(const std::string& text, uint32_t colour = kLogDefaultColour);
    void AddVerdict(FileVerdict verdict);
    void CheckFile(const char* heading, const std::string& path);
    // False when the test stopped on a file error (no closing line then).
    bool NetworkTestAfterVista();
    void NetworkTestBeforeVista();

    LogLines m_lines{kMaxLines};
    CQuickList m_list;
    CShadeButtonST m_buttons[4];
    CFont m_font;
};

// Reads a file's version information.
FileCheck CheckFileVersion(const std::string& path);
