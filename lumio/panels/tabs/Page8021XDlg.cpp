#include "Page8021XDlg.h"

#include "ProfileValues.h"

void CPage8021XDlg::ResetToDefaults()
{
    m_nMethod = VD_EAP_PEAP;
    ResetToDefaults3();
}

void CPage8021XDlg::ResetToDefaults2()
{
    ResetToDefaults();
}

void CPage8021XDlg::ResetToDefaults3()
{
    m_nInner = 26;
    m_bSessionResumption = 1;
}

void CPage8021XDlg::LoadFromProfile()
{
    if (!m_pProfile)
        return;
    m_nMethod = m_pProfile->AuthenProtocol <= VD_EAP_SIM ? static_cast<int>(m_pProfile->AuthenProtocol) : 0;
    m_nInner = static_cast<int>(m_pProfile->TunnelProtocol);
    m_bSessionResumption = m_pProfile->SessionResumption ? 1 : 0;
}
