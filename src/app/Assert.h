#pragma once
// Prints "Assert File: <file> <line>: <message>" to standard output and stops the program
// with a breakpoint trap when the condition is false; returns at once when it is true.
void Assert(bool pCondition, const char* pMessage, int pLine, const char* pFile);
