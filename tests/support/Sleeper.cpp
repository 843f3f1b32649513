// A program that only waits: tests copy it under other names to stand for
// running programs.
#include <windows.h>

int main()
{
    Sleep(120000);
    return 0;
}
