/*
 * Turns certificate values into bounded fields: a date into text, a name into a zero-padded field,
 * stored hex text into a blob. The functions share no state.
 */
#include "CertEntry.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "Hex.h"

void FormatCertExpiryDate(const SYSTEMTIME& time, char* out, size_t size)
{
    snprintf(out, size, "%d/%d/%d", time.wYear, time.wMonth, time.wDay);
}

void CopyFriendlyName(const BYTE* text, size_t size, uint8_t (&field)[256])
{
    memset(field, 0, sizeof field);
    if (!text)
        return;
    // Whole UTF-16 units, leaving room for the terminator.
    size_t n = size < sizeof field - 2 ? size : sizeof field - 2;
    // An odd size loses its last byte: 7 becomes 6. A size of 300 was cut to 254, which leaves two
    // zero bytes as the terminator.
    n &= ~size_t{1};
    memcpy(field, text, n);
}

bool DecodeCertBlob(const char* lengthText, const char* dataText, VdCertBlob* out)
{
    if (!lengthText || !dataText || !out || !*lengthText)
        return false;
    char* end = nullptr;
    const long length = strtol(lengthText, &end, 10);
    if (*end != '\0' || length < 0)
        return false;
    VdCertBlob blob;
    memset(&blob, 0, sizeof blob);
    // A length beyond the field is clamped to it.
    blob.Length = length > static_cast<long>(sizeof blob.Data) ? static_cast<uint32_t>(sizeof blob.Data)
                                                               : static_cast<uint32_t>(length);
    // A length text of "200" was clamped to 152 and so needs 304 hex digits; with fewer, out is
    // not written.
    if (HexDecode(dataText, 2 * size_t{blob.Length}, blob.Data, blob.Length) != blob.Length)
        return false;
    *out = blob;
    return true;
}
