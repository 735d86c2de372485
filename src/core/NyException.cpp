/*
 * Builds the exception's text: a null message or place becomes empty, and line and file are
 * appended only when given.
 */
#include "core/NyException.h"

NyException::NyException(const char* pMessage, const char* pWhere, int pLine, const char* pFile)
    : _Where(pWhere ? pWhere : ""), _Message(pMessage ? pMessage : "") {
    std::string extra;
    if (pLine != -1)
        extra += "\nLine: " + std::to_string(pLine);
    if (pFile)
        extra += std::string("\nFile: '") + pFile + "'";
    _Message += extra;
}

NyException::NyException(const std::string& pMessage, const std::string& pWhere)
    : _Where(pWhere), _Message(pMessage) {}
