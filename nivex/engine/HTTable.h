// CHTTable: the 802.11n rate table, keyed by "width,guard interval,MCS".
#pragma once

class CHTTable {
public:
    CHTTable() = default;
    ~CHTTable() = default;
};
