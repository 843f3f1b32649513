// The program's entry and its application object.
#include "platform/files/CommandLine.h"
#include "lumio/app/Lumio2008App.h"

CLumio2008App theApp;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int showCommand)
{
    // The whole command line after the program's name, as typed.
    return AfxWinMain(instance, previous, const_cast<LPSTR>(ArgumentsOf(::GetCommandLineA())), showCommand);
}
