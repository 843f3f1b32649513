/*
 * Picks and tests profile numbers by linear search in a list that may be unsorted and hold repeats
 * or zeros; with 1, 2 and 4 stored, the next free number is 3.
 */
#include "ProfileIds.h"

#include <algorithm>

int NextFreeProfileId(const std::vector<int>& storedIds)
{
    for (int candidate = kFirstProfileId; candidate <= kLastProfileId; ++candidate)
        if (std::find(storedIds.begin(), storedIds.end(), candidate) == storedIds.end())
            return candidate;
    return 0;
}

int DuplicateProfileIdAnswer(const std::vector<int>& storedIds, int id)
{
    if (std::find(storedIds.begin(), storedIds.end(), id) != storedIds.end())
        return 0;
    return static_cast<int>(storedIds.size()) >= kProfileIdScanLimit ? 3 : 1;
}
