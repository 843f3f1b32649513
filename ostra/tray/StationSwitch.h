// The hand-over to station mode: VdSwap.exe, started from the program's
// folder with the command line
//   "VdSwap.exe" OFF <utility> Ostra "<shortcut folder>" "<shortcut UI>" "<hardware id>"
#pragma once

#include <string>

#include "ostra/settings/ApSettings.h"

// The command line, or false when a value would change its words: a quote or
// a control character in a quoted value, white space or nothing in the
// unquoted utility name.
bool BuildVdSwapCommandLine(const ApSettings& settings, const std::string& hardwareId, std::string* commandLine);

// Starts path (the full path of VdSwap.exe) minimised with the command line;
// false when the program could not be started.
bool StartVdSwap(const std::string& path, const std::string& commandLine);
