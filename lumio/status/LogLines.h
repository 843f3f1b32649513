// The lines of a time-stamped log list (the authentication log, the
// diagnostics): a time stamp, a text and a colour each, at most a given
// number of lines, the oldest dropped first.
#pragma once

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include <deque>
#include <string>

// "hh:mm:ss.mmm " (one trailing blank).
std::string LogTimeStamp(const SYSTEMTIME& time);

// The list's default colour.
constexpr uint32_t kLogDefaultColour = 0xFF000000u;

struct LogLine {
    std::string time;
    std::string text;
    uint32_t colour;
};

class LogLines {
public:
    explicit LogLines(size_t cap) : m_cap(cap) {}
    void Add(const SYSTEMTIME& time, const std::string& text, uint32_t colour = kLogDefaultColour);
    void Clear() { m_lines.clear(); }
    size_t Count() const { return m_lines.size(); }
    // The line at index, or null past the end.
    const LogLine* At(size_t index) const { return index < m_lines.size() ? &m_lines[index] : nullptr; }

private:
    size_t m_cap;
    std::deque<LogLine> m_lines;
};

// The authentication log's text for a slot: "NULL STRING" when the slot is
// empty (a Cancel emptied it).
std::string AuthLogLineText(const char* slotText);
