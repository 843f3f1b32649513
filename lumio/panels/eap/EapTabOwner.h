// What the 802.1X page's credential tabs tell the page that holds them (the
// page implements it), so that a tab never includes the page's class.
#pragma once

class IEapTabOwner {
public:
    // The EAP-FAST tab's provisioning tunnel was chosen.
    virtual void FastTunnelChanged() = 0;
    // The identity tab's password mode or identity kind changed.
    virtual void PasswordModeChanged() = 0;
    virtual void IdentityKindChanged() = 0;
    // The identity tab turns the certificate tabs on or off.
    virtual void EnableCertificateTabs(bool on) = 0;

protected:
    ~IEapTabOwner() = default;
};
