#pragma once
// The engine's one exception class. Thrown by value, caught by reference.
// It deliberately has no base class: a handler for std::exception does not catch it.
#include <string>

class NyException {
public:
    // pLine -1 and pFile null (as every raising site passes) keep the message as given;
    // otherwise "\nLine: <n>" and "\nFile: '<name>'" are appended, line first.
    NyException(const char* pMessage, const char* pWhere, int pLine = -1, const char* pFile = nullptr);
    NyException(const std::string& pMessage, const std::string& pWhere);

    std::string _Where;
    std::string _Message;
};
