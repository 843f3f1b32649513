// The program's entry and its application object.
#include "Lumio2008App.h"

// The command line after the program's name.
static const char* ArgumentsOf(const char* line)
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

CLumio2008App theApp;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int showCommand)
{
    // The whole command line after the program's name, as typed.
    return AfxWinMain(instance, previous, const_cast<LPSTR>(ArgumentsOf(::GetCommandLineA())), showCommand);
}
