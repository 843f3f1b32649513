// Internet connection sharing for the hosted network: the outside program
// Hoskel.exe, started from the host program's own folder on a worker thread
// of its own, to share the connection of the adapter named on its command
// line or (ICS_DOWN) to end the sharing. Nothing waits for the program.
#pragma once

namespace hosted {

// Starts the sharing for an adapter's hardware identifier; false (nothing
// started) for an identifier that cannot travel as one quoted argument.
bool StartConnectionSharing(const char* hardwareId);
// Ends the sharing.
bool StopConnectionSharing();

}  // namespace hosted
