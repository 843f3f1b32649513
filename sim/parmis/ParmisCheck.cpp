/*
 * Decides whether a profile's credentials match the scripted network: by key when EapMethod is 0,
 * otherwise by method and identity and then by certificate or password.
 */
#include "ParmisCheck.h"

#include <string.h>

namespace {

bool SameText(const char* counted, uint32_t length, const char* expected, size_t expectedSize)
{
    // strnlen stops at expectedSize, so expected needs no terminator. The lengths must be equal
    // before memcmp runs; callers first check length against the size of counted.
    return strnlen(expected, expectedSize) == length && memcmp(counted, expected, length) == 0;
}

}  // namespace

bool ParmisAccepts(const ParmisSimNetwork& net, const VsProfile& p)
{
    const VsDot1XInfo& d = p.infoSecurity.Dot1XInfo;
    if (net.EapMethod == 0) {
        const VsPskKey& psk = p.infoSecurity.infoPskKey;
        return psk.PskKeyLen == net.PskLength && psk.PskKeyLen <= sizeof psk.PskKey &&
               net.PskLength <= sizeof net.Psk && memcmp(psk.PskKey, net.Psk, net.PskLength) == 0;
    }
    if (d.EapMethod != net.EapMethod || d.IDLen > sizeof d.ID ||
        !SameText(d.ID, d.IDLen, net.Identity, sizeof net.Identity))
        return false;
    if (net.ClientCertLength)
        return d.bClientCert && net.ClientCertLength <= sizeof net.ClientCert &&
               d.cert_User.BlobLength == net.ClientCertLength &&
               memcmp(d.cert_User.BlobData, net.ClientCert, net.ClientCertLength) == 0;
    return d.PasswordLen <= sizeof d.Password && SameText(d.Password, d.PasswordLen, net.Password, sizeof net.Password);
}
