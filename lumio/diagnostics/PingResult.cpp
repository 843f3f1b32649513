/*
 * Extracts reply times and packet counts from the text of a ping run. ParsePingResult walks the
 * lines once to collect the times, then searches the whole text for the counts through CountAfter,
 * which relies on NumberAt for the digits.
 */
#include "lumio/diagnostics/PingResult.h"

#include <string.h>

#include <algorithm>
#include <vector>

namespace {

// The decimal number at text (blanks skipped, digits up to the first
// other character), held at 999999999 so that it fits an int.
bool NumberAt(const std::string& text, size_t at, int* value)
{
    while (at < text.size() && text[at] == ' ')
        ++at;
    size_t digits = 0;
    long long n = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        // Clamping after each digit keeps n below ten thousand million, so a digit run of any
        // length cannot overflow it.
        n = n * 10 + (text[at] - '0');
        if (n > 999999999)
            n = 999999999;
        ++at;
        ++digits;
    }
    if (!digits)
        return false;
    *value = static_cast<int>(n);
    return true;
}

// The count after "name", in "name = n,".
bool CountAfter(const std::string& text, const char* name, int* value)
{
    const size_t at = text.find(name);
    if (at == std::string::npos)
        return false;
    const size_t eq = text.find('=', at);
    if (eq == std::string::npos)
        return true;  // the name alone: the count stays 0
    int n = 0;
    // Without digits after the sign, *value keeps what the caller had in it.
    if (NumberAt(text, eq + 1, &n))
        *value = n;
    return true;
}

}  // namespace

bool ParsePingResult(const char* data, size_t length, PingResult* result)
{
    if (!result)
        return false;
    *result = PingResult();
    if (!data)
        return false;
    // Stops at the first NUL or at length, so data needs no terminator.
    const std::string text(data, strnlen(data, length));
    std::vector<int> times;
    size_t lineStart = 0;
    while (lineStart < text.size()) {
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = text.size();
        const std::string line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        // Only reply lines carry a time to collect; time-out and summary lines are passed over.
        if (line.find("TTL=") == std::string::npos)
            continue;
        const size_t lt = line.find("time<");
        const size_t eq = line.find("time=");
        int ms = 0;
        // "time=12ms" adds 12 and "time<1ms" adds 0; a line with neither adds nothing.
        if (eq != std::string::npos && NumberAt(line, eq + 5, &ms))
            times.push_back(ms);
        else if (lt != std::string::npos)
            times.push_back(0);
    }
    // minmax_element would return the end iterator for an empty list, which must not be
    // dereferenced. From here on, a false return can leave minimum and maximum already filled.
    if (times.empty())
        return false;
    const auto mm = std::minmax_element(times.begin(), times.end());
    result->minimum = *mm.first;
    result->maximum = *mm.second;
    const size_t sent = text.find("Sent");
    if (sent == std::string::npos)
        return false;
    // "Received" is looked for only behind "Sent", the order of ping's summary line.
    const std::string afterSent = text.substr(sent);
    if (!CountAfter(afterSent, "Sent", &result->sent))
        return false;
    const size_t received = afterSent.find("Received");
    if (received == std::string::npos)
        return false;
    return CountAfter(afterSent.substr(received), "Received", &result->received);
}
