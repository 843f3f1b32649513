// One running instance per desktop session: the first start holds a named
// mutex for its whole life; a later start finds that name taken, posts a
// command to the running instance's window (found by its caption, passing
// over message boxes that carry the same caption) so that it shows itself,
// and ends.
#pragma once

#include <windows.h>

// A window by which a running instance is found: its class (null: any) and
// its caption.
struct InstanceWindow {
    const char* className;
    const char* caption;
};

// The first start: true, and *mutex holds the named mutex (null when it could
// not be made: nothing then guards the name). A later start: posts
// WM_COMMAND with the command (lParam 0) to the first of the windows found,
// in the order given, lets its process take the foreground, and gives false.
bool StartSingleInstance(const char* mutexName, const InstanceWindow* windows, size_t windowCount, UINT command,
                         HANDLE* mutex);

// Gives the name free again (at the program's end).
void EndSingleInstance(HANDLE* mutex);
