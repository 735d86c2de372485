/*
 * Holds the console's input line and cursor, plus a history of committed lines. _History[0] keeps
 * the line being edited while older entries are browsed, and slots 1 and up hold committed lines,
 * newest first. _HistoryIndex picks the slot shown in _Line. Every public method locks _Mutex;
 * PushHistory relies on CommitLine holding it.
 */
#include "devtools/ConsoleInputBuffer.h"

#include "core/Text.h"

namespace lua {

namespace {
struct Texts {
    const wchar_t* failed = L" : executed with Error";
    const wchar_t* succeeded = L" : executed successfull";
} const kTexts;
}  // namespace

ConsoleInputBuffer::ConsoleInputBuffer() : _Cursor(0), _HistoryIndex(0), _HistoryCount(0) {}

void ConsoleInputBuffer::InsertChar(wchar_t pChar) {
    std::lock_guard<std::mutex> lock(_Mutex);
    // _Cursor stays within 0.._Line.size(), so the insert position is always valid.
    _Line.insert(_Line.begin() + _Cursor, pChar);
    ++_Cursor;
}

void ConsoleInputBuffer::Backspace() {
    std::lock_guard<std::mutex> lock(_Mutex);
    if (_Cursor == 0)
        return;
    _Line.erase(_Cursor - 1, 1);
    --_Cursor;
}

void ConsoleInputBuffer::CursorLeft() {
    std::lock_guard<std::mutex> lock(_Mutex);
    if (_Cursor > 0)
        --_Cursor;
}

void ConsoleInputBuffer::CursorRight() {
    std::lock_guard<std::mutex> lock(_Mutex);
    if (_Cursor < _Line.size())
        ++_Cursor;
}

void ConsoleInputBuffer::HistoryPrevious() {
    std::lock_guard<std::mutex> lock(_Mutex);
    if (_HistoryIndex >= _HistoryCount)
        return;
    // Saves the edit into slot 0 so that HistoryNext back to index 0 restores it. With two
    // entries, Previous shows slot 1, then slot 2; a third call does nothing.
    _History[0] = _Line;
    ++_HistoryIndex;
    _Line = _History[_HistoryIndex];
    _Cursor = static_cast<unsigned>(_Line.size());
}

void ConsoleInputBuffer::HistoryNext() {
    std::lock_guard<std::mutex> lock(_Mutex);
    if (_HistoryIndex == 0)
        return;
    --_HistoryIndex;
    _Line = _History[_HistoryIndex];
    _Cursor = static_cast<unsigned>(_Line.size());
}

std::wstring ConsoleInputBuffer::GetLine() {
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Line;
}

std::wstring ConsoleInputBuffer::GetDisplayLine(bool pCursorVisible) {
    std::lock_guard<std::mutex> lock(_Mutex);
    std::wstring text = _Line;
    // A space stands in for a hidden cursor, so the text keeps the same length either way.
    text.insert(text.begin() + _Cursor, pCursorVisible ? L'|' : L' ');
    return text;
}

std::string ConsoleInputBuffer::GetNarrowLine() {
    std::lock_guard<std::mutex> lock(_Mutex);
    return sys::Narrow(_Line);
}

void ConsoleInputBuffer::CommitLine(bool pError) {
    std::lock_guard<std::mutex> lock(_Mutex);
    PushHistory();
    // The suffix is added after PushHistory, so the history holds the bare command; _Line keeps
    // the suffix until Clear.
    _Line += pError ? kTexts.failed : kTexts.succeeded;
}

void ConsoleInputBuffer::PushHistory() {
    // Each slot moves up one place, and the entry in the last slot is overwritten.
    for (unsigned i = kHistorySize; i > 1; --i)
        _History[i] = _History[i - 1];
    _History[1] = _Line;
    if (_HistoryCount < kHistorySize)
        ++_HistoryCount;
    // Browsing starts again from the line being edited.
    _HistoryIndex = 0;
}

void ConsoleInputBuffer::Clear() {
    std::lock_guard<std::mutex> lock(_Mutex);
    _Line.clear();
    _Cursor = 0;
}

unsigned ConsoleInputBuffer::Cursor() {
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Cursor;
}

unsigned ConsoleInputBuffer::HistoryIndex() {
    std::lock_guard<std::mutex> lock(_Mutex);
    return _HistoryIndex;
}

unsigned ConsoleInputBuffer::HistoryCount() {
    std::lock_guard<std::mutex> lock(_Mutex);
    return _HistoryCount;
}

}  // namespace lua
