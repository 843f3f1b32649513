// CertStoreList: the certificates of one Windows store as Nivex lists them
// for a certificate tab. The array is sized by a first count and filled
// with that count as its capacity; it is released once, through Nivex,
// before the next listing and when the list goes. A listing serves every
// choice until it is expired (a new showing of the tab's page).
#pragma once

#include <vector>

#include "nivex/include/NivexTypes.h"

class CertStoreList {
public:
    // storeName: "MY", "ROOT".
    explicit CertStoreList(const char* storeName) : m_store(storeName) {}
    ~CertStoreList() { Release(); }
    CertStoreList(const CertStoreList&) = delete;
    CertStoreList& operator=(const CertStoreList&) = delete;

    // Lists the store unless it was listed since the last Expire; an empty
    // list when it cannot be read.
    void Fill();
    // The next Fill reads the store again; the entries stay until then.
    void Expire() { m_bCurrent = false; }
    void Release();
    int Count() const { return m_nCount; }
    const VdCertEntry* Entries() const { return m_entries.empty() ? nullptr : m_entries.data(); }
    const VdCertEntry& At(int i) const { return m_entries[static_cast<size_t>(i)]; }

private:
    const char* m_store;
    std::vector<VdCertEntry> m_entries;
    int m_nCount = 0;        // the entries Nivex filled (and must free)
    bool m_bCurrent = false; // listed since the last Expire
};
