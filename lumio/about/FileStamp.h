// A file's version (from its version resource) and last-modified date, as
// the about page shows them.
#pragma once

#include <string>

struct FileStamp {
    bool hasVersion = false;
    std::string version;  // "%d.%d.%d.%d"
    std::string date;     // "%m-%d-%Y", empty when unreadable
};

// Reads both; a file without version information gives hasVersion false.
FileStamp ReadFileStamp(const char* path);
