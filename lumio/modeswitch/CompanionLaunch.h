// Starting a companion program: by its full path, only when the file is
// there, with its command line and how its window shows.
#pragma once

#include <windows.h>

#include <string>

// Whether the file can be opened for reading.
bool FileReadable(const std::string& path);
// Starts the program at path (when it is readable and the command line is
// not empty); false when nothing was started.
bool StartCompanionProgram(const std::string& path, const std::string& commandLine, WORD show);
