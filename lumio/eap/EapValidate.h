// The 802.1X page's check on OK, as a function of what its tabs hold and
// of today's date: the language slot of the first refusal, or 0.
#pragma once

#include "platform/mfc/afxstr.h"

struct EapDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

struct EapEntries {
    bool vista = false;        // Windows Vista or later: EapHost configures several methods itself
    int method = 0;            // VdEapMethod
    int tunnel = 0;            // PEAP inner method (EapTunnel)
    CString identity;
    bool passwordEmpty = true; // the password itself is not handed around
    int passwordMode = 1;      // VdPasswordMode
    bool useClientCert = false;
    bool certChosen = false;   // a client certificate is chosen (its hash length is not 0)
    CString certExpiry;        // its expiry date text, "year/month/day"
    bool useServerCert = false;
    CString serverName;
    int nameRule = 0;          // 1: the server's domain must end in the name
};

// Reads "year/month/day" (decimal numbers); false unless the text holds
// two "/" with digits in each part.
bool ParseCertDate(const CString& text, EapDate* date);
// True when a certificate with this expiry text is still valid today (a
// certificate expiring today is); false for a text that is not a date.
bool CertStillValid(const CString& expiry, const EapDate& today);
// The domain rule's name: a "." that is neither its first nor its last character.
bool FitsDomainRule(const CString& name);

int ValidateEapEntries(const EapEntries& entries, const EapDate& today);
