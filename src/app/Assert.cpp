/*
 * Prints the failed assertion with its file and line, then raises SIGTRAP; a true condition
 * returns at once.
 */
#include "app/Assert.h"

#include <csignal>
#include <cstdio>

void Assert(bool pCondition, const char* pMessage, int pLine, const char* pFile) {
    if (pCondition)
        return;
    // A null file or message prints as an empty text instead of being handed to printf.
    std::printf("Assert File: %s %d: %s\n", pFile ? pFile : "", pLine, pMessage ? pMessage : "");
    std::fflush(stdout);
    std::raise(SIGTRAP);
}
