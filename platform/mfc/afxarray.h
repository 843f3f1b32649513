// CArray: the growable array template of the MFC class library.
#pragma once

#include <vector>

// Keeps its elements in a std::vector behind int indices and counts. Indices are not checked, so
// callers must stay within 0..GetUpperBound().
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    // An empty array gives -1, so a loop up to and including this bound does not run.
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }
    // Growing appends value-initialised elements; a negative size empties the array.
    void SetSize(int n) { m_items.resize(n > 0 ? static_cast<size_t>(n) : 0); }
    int Add(ARG_TYPE item) { m_items.push_back(item); return GetSize() - 1; }
    void InsertAt(int i, ARG_TYPE item) { m_items.insert(m_items.begin() + i, item); }
    void RemoveAt(int i, int count = 1) { m_items.erase(m_items.begin() + i, m_items.begin() + i + count); }
    void RemoveAll() { m_items.clear(); }
    const TYPE& GetAt(int i) const { return m_items[static_cast<size_t>(i)]; }
    void SetAt(int i, ARG_TYPE item) { m_items[static_cast<size_t>(i)] = item; }
    TYPE& ElementAt(int i) { return m_items[static_cast<size_t>(i)]; }
    TYPE& operator[](int i) { return ElementAt(i); }
    const TYPE& operator[](int i) const { return GetAt(i); }
    // The pointer goes stale once the array reallocates.
    TYPE* GetData() { return m_items.data(); }

private:
    std::vector<TYPE> m_items;
};
