// CHTTable: the 802.11n rate table, keyed by "width,guard interval,MCS"
// texts such as "40,400,15", giving the data rate in Mbit/s.
#pragma once

#include <map>
#include <string>

class CHTTable {
public:
    CHTTable() = default;
    virtual ~CHTTable() = default;

    // Inserts the 132 rates; keys already present keep their value.
    void InitHTRateTable();
    // The same fill under the name the client and access-point pages use.
    void Init() { InitHTRateTable(); }

    // bandwidth 0 is 20 MHz, any other value 40 MHz; guardInterval 1 is
    // 400 ns, any other value 800 ns. 1 and *rate written when the key
    // exists, else 0 with *rate untouched. Fills the table on first use.
    int Lookup(int bandwidth, int guardInterval, int mcs, double* rate);

    // Number of keys held (0 until the table is filled).
    size_t Size() const { return m_Rates.size(); }

private:
    std::map<std::string, double> m_Rates;
};
