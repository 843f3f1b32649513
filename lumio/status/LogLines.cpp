/*
 * Formats time stamps and keeps a capped queue of log lines, each stamped as it is added.
 */
#include "lumio/status/LogLines.h"

#include <stdio.h>

std::string LogTimeStamp(const SYSTEMTIME& t)
{
    char text[32];
    snprintf(text, sizeof text, "%02u:%02u:%02u.%03u ", t.wHour % 100u, t.wMinute % 100u, t.wSecond % 100u,
             t.wMilliseconds % 1000u);
    return text;
}

void LogLines::Add(const SYSTEMTIME& time, const std::string& text, uint32_t colour)
{
    // Without this return a cap of 0 would keep the loop below true and pop from an empty deque.
    if (m_cap == 0)
        return;
    while (m_lines.size() >= m_cap)
        m_lines.pop_front();
    m_lines.push_back({LogTimeStamp(time), text, colour});
}

std::string AuthLogLineText(const char* slotText)
{
    return slotText && slotText[0] ? std::string(slotText) : std::string("NULL STRING");
}
