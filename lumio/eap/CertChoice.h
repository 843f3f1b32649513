// The certificate tabs' choice: a listed certificate's texts and hash
// copied into the tab's own storage, the listed certificate a stored hash
// names, and the width of the list's dropped part.
#pragma once

#include <stdint.h>

#include "platform/mfc/afxstr.h"
#include "nivex/include/NivexTypes.h"

// A hash is compared and kept within the profile's certificate block.
constexpr int kCertHashMax = static_cast<int>(sizeof(VdCertBlob::Data));

struct ChosenCert {
    CString subject;       // issued to
    CString issuer;        // issued by
    CString expiry;        // "year/month/day"
    CString friendlyName;  // for display
    int hashLength = 0;    // 0: none chosen
    uint8_t hash[kCertHashMax] = {};
};

// The bytes of a listed entry's hash block (Nivex keeps the block's address
// in the entry); null for none.
typedef const uint8_t* (*CertHashReader)(uint32_t address);
const uint8_t* NivexCertHash(uint32_t address);

// A text field of an entry, read up to its terminator within the field.
CString CertFieldText(const char (&field)[256]);
// The UTF-16 friendly name, read within its field, in the ANSI code page.
CString CertFriendlyName(const uint8_t (&field)[256]);
// The entry as a choice: its texts and at most kCertHashMax hash bytes.
ChosenCert ChosenOf(const VdCertEntry& entry, CertHashReader read = NivexCertHash);
// The first of count entries whose hash equals length bytes of hash (both
// lengths bounded by kCertHashMax); -1 when none does or length is 0.
int FindCertByHash(const VdCertEntry* entries, int count, const uint8_t* hash, int length,
                   CertHashReader read = NivexCertHash);
// Wipes a choice.
void ClearChosenCert(ChosenCert& chosen);

// The width of a certificate list's dropped part: wide enough for its
// columns (columnsWidth, with the scroll bar), never narrower than the box,
// and never past the dialog's right edge (roomToRight: from the box's left
// edge to there) unless the box itself already is.
int CertListDroppedWidth(int boxWidth, int columnsWidth, int roomToRight);
