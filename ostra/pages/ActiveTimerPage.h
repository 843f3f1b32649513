// CActiveTimerPage: a property page whose refresh timer runs while it is the
// sheet's active page.
#pragma once

#include "platform/mfc/afxwin.h"

class CActiveTimerPage : public CPropertyPage {
public:
    CActiveTimerPage(UINT templateId, UINT_PTR timer, UINT period)
        : CPropertyPage(templateId), m_nTimer(timer), m_nPeriod(period)
    {
    }

    BOOL OnSetActive() override
    {
        SetTimer(m_nTimer, m_nPeriod);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        KillTimer(m_nTimer);
        return CPropertyPage::OnKillActive();
    }

protected:
    const UINT_PTR m_nTimer;
    const UINT m_nPeriod;
};
