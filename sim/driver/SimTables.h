/* The simulated adapters' tables: hardware registers, direct links and
 * Block Ack agreements, and the byte counts of the settings that go with
 * them. Called by NivexSim.c with its lock held. */
#ifndef NIVEX_SIM_TABLES_H
#define NIVEX_SIM_TABLES_H

#include <ntddk.h>

/* A new adapter holds no register, link or agreement. */
void SimTablesForget(unsigned int adapter);

/* The adapter's link went down: its direct links and agreements end. */
void SimTablesLinkDown(unsigned int adapter);

/* Answers the tables' identifiers (key: the identifier's query number): 1
 * when the request was one of them, with *status and *information set.
 * own: the adapter's address (NULL when it has none). joined: the BSSID of the access point the adapter is connected to, NULL
 * while it is not. hasPreset: a test preset a value under the key, which
 * then answers instead of a table. */
int SimTablesRequest(unsigned int adapter, unsigned int key, int isSet, unsigned char* out, unsigned int outLength,
                     const unsigned char* own, const unsigned char* joined, int hasPreset, NTSTATUS* status, ULONG_PTR* information);

/* The tables' control requests: 1 when the code was one of them. */
int SimTablesControl(unsigned int adapter, int adapterValid, unsigned int code, const unsigned char* in,
                     unsigned int inLength, NTSTATUS* status);

#endif
