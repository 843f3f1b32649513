// The outside programs Lumio starts when the adapter changes hands: the
// switch program VdSwap.exe (station to access point, for the access-point
// utility) and Pickora.exe (takes connection sharing down). Both are
// started from Lumio's own folder by full path, and only when present; the
// command lines are built here.
#pragma once

#include <string>

// VdSwap.exe's command line: seven tokens, each separated by one blank:
// the quoted program name, ON, Lumio, Ostra, the quoted product name, the
// quoted utility name and the quoted hardware identifier. Empty (start
// nothing) when the identifier is empty or holds a double quote or a
// control character, which would split or end the token.
std::string VdSwapCommandLine(const char* hardwareId);
// Pickora.exe's command line: the quoted program name and ICS_DOWN.
std::string PickoraCommandLine();

// The full path of a program in the folder (which ends in a backslash).
std::string CompanionPath(const std::string& folder, const char* program);
