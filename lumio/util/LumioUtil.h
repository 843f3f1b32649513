// What Lumio's windows share of the platform: the program's files
// (ProgramFiles.h) and the WOW64 switches (Wow64Redirection.h).
#pragma once

#include "ProgramFiles.h"
#include "Wow64Redirection.h"

