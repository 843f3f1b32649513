/*
 * Finds where the arguments begin in a raw command line and tests them for one exact switch.
 */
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
    // Only one blank goes: after two, the result still starts with a blank and "-S" no longer
    // matches.
    if (*line == ' ' || *line == '\t')
        ++line;
    return line;
}

bool IsTrayOnlyCommandLine(const char* arguments)
{
    return arguments && arguments[0] == '-' && (arguments[1] == 'S' || arguments[1] == 's') && arguments[2] == '\0';
}
