// CWapiCertTab: what the WAPI tab's two certificate sub-tabs share. Browse
// chooses a .cer file, removes every certificate installed in the WAPI
// module, installs the chosen one through Nivex and shows the subject,
// issuer and validity of what the module then lists. The sub-tabs differ
// only in their template, their label and the module's operations.
#pragma once

#include "lumio/language/LanguageTable.h"
#include "lumio/pages/LumioPage.h"
#include "nivex/include/NivexTypes.h"
#include "lumio/resources/WapiIds.h"

class CWapiCertTab : public CLumioPage {
public:
    CWapiCertTab(UINT templateId, int pathLabelSlot) : CLumioPage(templateId, nullptr), m_nPathLabel(pathLabelSlot)
    {
    }

    // Steps after the file dialog: the extension checked, the path shown,
    // the installed certificates removed, the file installed and shown.
    // False with a message shown when the file or the module refused.
    bool ChooseFile(const CString& path);
    // The four values emptied and shown.
    void Clear();
    // The path the editor hands (an edited profile's file), shown without
    // touching the module.
    void ShowPath(const CString& path);
    // The path box's text, as the editors read it when they save.
    CString PathBoxText() const;
    // The members onto the controls.
    void UpdateControls();

    CString m_strIssuedTo;
    CString m_strIssuedBy;
    CString m_strExpiry;
    CString m_strCertPath;

protected:
    BOOL OnInitDialog() override;
    void OnBrowse();
    DECLARE_MESSAGE_MAP()

    // The module's load and setup of this sub-tab's kind of certificate:
    // 0 success.
    virtual int LoadCertificate(const char* path, WapiCertFile* certificate) = 0;
    virtual int SetupCertificate(const char* path, WapiCertFile* certificate) = 0;

private:
    void RemoveInstalled();
    void InstallAndShow();
    int m_nPathLabel;
};
