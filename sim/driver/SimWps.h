/* The simulated adapters' WPS: registrars, sessions and the push button.
 * Called by NivexSim.c with its lock held. */
#ifndef NIVEX_SIM_WPS_H
#define NIVEX_SIM_WPS_H

#include <ntddk.h>

/* A new adapter sees no registrar and runs no session. */
void SimWpsForget(unsigned int adapter);

/* Answers the WPS identifiers (key: the identifier's query number): 1 when
 * the request was one of them, with *status and *information set. */
int SimWpsRequest(unsigned int adapter, unsigned int key, int isSet, unsigned char* out, unsigned int outLength,
                  NTSTATUS* status, ULONG_PTR* information);

/* The WPS control requests: 1 when the code was one of them. The buffer
 * holds the input and takes the output (outLength bytes of room). */
int SimWpsControl(unsigned int adapter, int adapterValid, unsigned int code, unsigned char* buffer,
                  unsigned int inLength, unsigned int outLength, NTSTATUS* status, ULONG_PTR* information);

#endif
