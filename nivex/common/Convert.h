// Conversions offered to the host and used inside the library.
#pragma once

#include "afxstr.h"

int FrequencyToChannel(int kHz);
int ChannelToFrequency(int channel);
// The same table without a default: false when the value is not in it.
bool FindChannelFrequency(int channel, int* kHz);
bool FindFrequencyChannel(int kHz, int* channel);
int StrToIPData(const char* text, unsigned char out[4]);
int IPDataToStr(const unsigned char address[4], char* text);
int RssiToPercent(int dBm);

// Decodes pairs of hexadecimal digits; an odd last digit is ignored.
// Returns the number of bytes written.
int HexToBytes(const char* hex, unsigned char* out);

// Appends the non-empty pieces between occurrences of separator; returns the
// number of occurrences (0 and nothing appended when there is none).
int SplitString(CString text, CString separator, CStringArray* out);
