#include "StatusCallback.h"

// The events are not acted on yet: the authentication log and the prompts
// they lead to come with the rest of the hidden window.
void __cdecl NivexStatusCallback(uint32_t, const void*, void*)
{
}
