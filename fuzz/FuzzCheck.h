// What the fuzz targets check beyond the sanitizers: a broken promise of a
// parser aborts, so that libFuzzer keeps the input as a crash.
#pragma once

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define FUZZ_REQUIRE(condition)                                                          \
    do {                                                                                 \
        if (!(condition)) {                                                              \
            fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);      \
            abort();                                                                     \
        }                                                                                \
    } while (0)

// A text field that ends inside its array.
template <size_t N>
bool IsTerminated(const char (&field)[N])
{
    return memchr(field, 0, N) != nullptr;
}
