// The WOW64 file-system redirection switches: a 32-bit program on 64-bit
// Windows turns redirection off to read the real system folder.
#pragma once

// kernel32's Wow64EnableWow64FsRedirection(TRUE / FALSE) when the system has
// it; 0 otherwise.
int EnableWow64FsRedirection();
int DisableWow64FsRedirection();
