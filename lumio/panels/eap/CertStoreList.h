// CertStoreList: the certificates of one Windows store as Nivex lists them
// for a certificate tab. The array is sized by a first count and filled
// with that count as its capacity; it is released once, through Nivex,
// before the next listing and when the list goes.
#pragma once

#include <vector>

#include "NivexTypes.h"

class CertStoreList {
public:
    CertStoreList() = default;
    ~CertStoreList() { Release(); }
    CertStoreList(const CertStoreList&) = delete;
    CertStoreList& operator=(const CertStoreList&) = delete;

    // Lists the store ("MY", "ROOT"); an empty list when it cannot be read.
    void Fill(const char* storeName);
    void Release();
    int Count() const { return m_nCount; }
    const VdCertEntry* Entries() const { return m_entries.empty() ? nullptr : m_entries.data(); }
    const VdCertEntry& At(int i) const { return m_entries[static_cast<size_t>(i)]; }

private:
    std::vector<VdCertEntry> m_entries;
    int m_nCount = 0;   // the entries Nivex filled (and must free)
};
