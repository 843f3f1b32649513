// Profile numbers: every stored profile carries a number 1..255 in its
// "ProfileID" value.
#pragma once

#include <vector>

constexpr int kFirstProfileId = 1;
constexpr int kLastProfileId = 255;
// The duplicate test looks at no more profile keys than this.
constexpr int kProfileIdScanLimit = 256;

// The smallest number in 1..255 that none of the stored numbers is; 0 when
// all are taken.
int NextFreeProfileId(const std::vector<int>& storedIds);

// The answer of the duplicate test over the numbers of the profiles
// enumerated: 0 one of them is id; 3 none is and the enumeration reached its
// limit; 1 none is.
int DuplicateProfileIdAnswer(const std::vector<int>& storedIds, int id);
