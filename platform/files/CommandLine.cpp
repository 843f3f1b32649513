#include "CommandLine.h"

const char* ArgumentsOf(const char* line)
{
    if (!line)
        return "";
    if (*line == '"') {
        ++line;
        while (*line && *line != '"')
            ++line;
        if (*line == '"')
            ++line;
    } else {
        while (*line && *line != ' ' && *line != '\t')
            ++line;
    }
    if (*line == ' ' || *line == '\t')
        ++line;
    return line;
}
