// The program's command line after its own name, as typed.
#pragma once

// The part of line after the program's name (quoted or not) and one blank.
const char* ArgumentsOf(const char* line);

// Whether the command line asks to start in the tray only: "-S" or "-s" and
// nothing else.
bool IsTrayOnlyCommandLine(const char* arguments);
