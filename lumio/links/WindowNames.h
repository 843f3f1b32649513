// The names by which Lumio's windows and a second start find one another:
// the single-instance mutex and the running instance's windows' captions
// (defined with the application object).
#pragma once

extern const char kLumioMutexName[];
extern const char kMainDialogCaption[];
extern const char kHiddenWindowCaption[];
