// CMap: the keyed map template of the MFC class library (Lookup, SetAt,
// RemoveKey, iteration by POSITION).
#pragma once

#include <windows.h>

#include <map>

// Keeps keys and values in a std::map behind the MFC map interface, so entries come out in
// ascending key order and KEY needs an ordering by operator<. GetStartPosition and GetNextAssoc
// walk them by a number stored in a POSITION, with null for the end.
typedef struct __POSITION* POSITION;

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
public:
    // The size hints here and in InitHashTable have no effect, as the tree grows by itself.
    explicit CMap(int = 10) {}
    void InitHashTable(UINT, BOOL = TRUE) {}

    int GetCount() const { return static_cast<int>(m_items.size()); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_items.empty(); }
    BOOL Lookup(ARG_KEY key, VALUE& value) const
    {
        auto at = m_items.find(key);
        if (at == m_items.end())
            return FALSE;
        value = at->second;
        return TRUE;
    }
    void SetAt(ARG_KEY key, ARG_VALUE value) { m_items[key] = value; }
    // Inserts a default value for a missing key, where Lookup leaves the map unchanged.
    VALUE& operator[](ARG_KEY key) { return m_items[key]; }
    BOOL RemoveKey(ARG_KEY key) { return m_items.erase(key) ? TRUE : FALSE; }
    void RemoveAll() { m_items.clear(); }

    // Iteration: POSITION is the 1-based index of the next element.
    POSITION GetStartPosition() const { return m_items.empty() ? nullptr : reinterpret_cast<POSITION>(1); }
    void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const
    {
        // A null pos is not allowed here. With three entries pos goes 1, 2, 3, null. Each call
        // steps from the beginning, and removing an entry already passed shifts the rest, so the
        // walk would then skip one.
        size_t i = reinterpret_cast<size_t>(pos) - 1;
        auto at = m_items.begin();
        std::advance(at, i);
        key = at->first;
        value = at->second;
        pos = i + 1 < m_items.size() ? reinterpret_cast<POSITION>(i + 2) : nullptr;
    }

private:
    std::map<KEY, VALUE> m_items;
};
