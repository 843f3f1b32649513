// CBlockAck (template 112): the adapter's Block Ack capability (MPDU
// aggregation, manual or automatic set-up, density, A-MSDU, SM power save)
// and the live agreements with this access point as originator and as
// recipient, refreshed every second while the page is active; agreements are
// added and deleted through the two Block Ack dialogs.
#pragma once

#include <vector>

#include "nivex/codecs/BaCapability.h"

#include "platform/mfc/afxwin.h"

class CBlockAck : public CPropertyPage {
public:
    enum { IDD = 112 };
    CBlockAck() : CPropertyPage(IDD) {}

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    void OnTimer(UINT_PTR id);
    void OnApplyButton();
    void OnCheckChanged();
    void OnModeChanged();
    void OnOriginatorAdd() { AddAgreement(0); }
    void OnRecipientAdd() { AddAgreement(1); }
    void OnOriginatorDelete() { DeleteAgreement(0, true); }
    void OnRecipientDelete() { DeleteAgreement(1, true); }
    void OnOriginatorDeleteEntry() { DeleteAgreement(0, false); }
    void OnRecipientDeleteEntry() { DeleteAgreement(1, false); }
    void RefreshTables();

    BaPageValues m_values;
    CListCtrl m_listOriginator;
    CListCtrl m_listRecipient;
    // The listed peers of each side.
    std::vector<BaPeerRow> m_rows[2];

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void UpdateControlStates();
    void AddAgreement(uint8_t side);
    void DeleteAgreement(uint8_t side, bool withTid);
    DECLARE_MESSAGE_MAP()
};
