#include "lumio/panels/eap/CertStoreList.h"

#include "lumio/binding/WlanApiDll.h"

namespace {

// A store larger than this is listed in part: no one chooses among more.
const int kMostCertificates = 4096;

}  // namespace

void CertStoreList::Release()
{
    if (m_nCount > 0) {
        int count = m_nCount;
        g_WlanApi.NIVR_FreeCertArray(m_entries.data(), &count);
    }
    m_entries.clear();
    m_nCount = 0;
    m_bCurrent = false;
}

void CertStoreList::Fill()
{
    if (m_bCurrent)
        return;
    Release();
    m_bCurrent = true;
    int count = 0;
    g_WlanApi.NIVR_EnumCert(m_store, nullptr, &count);
    if (count <= 0)
        return;
    if (count > kMostCertificates)
        count = kMostCertificates;
    m_entries.assign(static_cast<size_t>(count), VdCertEntry());
    int filled = count;
    g_WlanApi.NIVR_EnumCert(m_store, m_entries.data(), &filled);
    // A store that grew since the count fills no more than the capacity.
    m_nCount = filled < 0 ? 0 : (filled > count ? count : filled);
    m_entries.resize(static_cast<size_t>(m_nCount));
}
