/*
 * Copies a listed certificate into storage of its own and finds a listed certificate again by its
 * hash. Lengths taken from entries pass through BoundedLength before bytes are copied or compared.
 * The hash bytes are reached through a reader function, so a caller can supply another way to turn
 * an entry's address into bytes.
 */
#include "lumio/eap/CertChoice.h"

#include <windows.h>

#include <string.h>

namespace {

int BoundedLength(uint32_t length)
{
    // Compared as unsigned before the cast, so a huge length is cut to the maximum instead of
    // turning negative.
    return length > static_cast<uint32_t>(kCertHashMax) ? kCertHashMax : static_cast<int>(length);
}

}  // namespace

const uint8_t* NivexCertHash(uint32_t address)
{
    return reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(address));
}

CString CertFieldText(const char (&field)[256])
{
    return CString(field, static_cast<int>(strnlen(field, sizeof field)));
}

CString CertFriendlyName(const uint8_t (&field)[256])
{
    // The field's 256 bytes are 128 UTF-16 units; the extra element stays zero. Copying first also
    // avoids reading the byte field as wide characters in place.
    wchar_t wide[129] = {};
    memcpy(wide, field, sizeof field);
    int n = 0;
    while (n < 128 && wide[n])
        ++n;
    if (n == 0)
        return CString();
    char text[512] = {};
    const int bytes = WideCharToMultiByte(CP_ACP, 0, wide, n, text, sizeof text - 1, nullptr, nullptr);
    return bytes > 0 ? CString(text, bytes) : CString();
}

ChosenCert ChosenOf(const VdCertEntry& entry, CertHashReader read)
{
    ChosenCert c;
    c.subject = CertFieldText(entry.Subject);
    c.issuer = CertFieldText(entry.Issuer);
    c.expiry = CertFieldText(entry.ExpiryDate);
    c.friendlyName = CertFriendlyName(entry.FriendlyName);
    // The reader is not called for a zero address. Without bytes the texts are still filled, but
    // hashLength stays 0, which means none chosen.
    const uint8_t* hash = entry.Hash ? read(entry.Hash) : nullptr;
    if (hash) {
        c.hashLength = BoundedLength(entry.HashLength);
        memcpy(c.hash, hash, static_cast<size_t>(c.hashLength));
    }
    return c;
}

int FindCertByHash(const VdCertEntry* entries, int count, const uint8_t* hash, int length, CertHashReader read)
{
    if (!entries || !hash || length <= 0)
        return -1;
    // Both lengths are cut alike, so hashes longer than the maximum are matched on their leading
    // kCertHashMax bytes.
    const int wanted = length > kCertHashMax ? kCertHashMax : length;
    for (int i = 0; i < count; ++i) {
        if (BoundedLength(entries[i].HashLength) != wanted || !entries[i].Hash)
            continue;
        const uint8_t* bytes = read(entries[i].Hash);
        if (bytes && memcmp(bytes, hash, static_cast<size_t>(wanted)) == 0)
            return i;
    }
    return -1;
}

void ClearChosenCert(ChosenCert& chosen)
{
    chosen = ChosenCert();
}

int CertListDroppedWidth(int boxWidth, int columnsWidth, int roomToRight)
{
    const int wanted = columnsWidth > boxWidth ? columnsWidth : boxWidth;
    if (wanted <= roomToRight)
        return wanted;
    // For a box of 200 and columns of 320, room for 280 gives 280, while room for 150 gives the
    // box's own 200.
    return roomToRight > boxWidth ? roomToRight : boxWidth;
}
