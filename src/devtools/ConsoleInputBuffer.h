#pragma once
// The Lua console's input line with its cursor, and the history of the last 20 executed
// lines (newest first). Every operation holds the buffer's mutex for its whole run, so the
// input handlers and the console's Work never see a half-edited line.
//
//   lua::ConsoleInputBuffer b;
//   b.InsertChar(L'x'); b.CursorLeft();
//   b.GetDisplayLine(true);        // L"|x": the line with the cursor mark
//   b.CommitLine(false);           // history slot 1 := L"x", line := L"x : executed successfull"
//   b.Clear(); b.HistoryPrevious();  // line := L"x"
#include <mutex>
#include <string>

namespace lua {

class ConsoleInputBuffer {
public:
    static const unsigned kHistorySize = 20;

    ConsoleInputBuffer();

    void InsertChar(wchar_t pChar);
    void Backspace();
    void CursorLeft();
    void CursorRight();
    // One entry older; the line on show is kept in the scratch slot 0 first.
    void HistoryPrevious();
    // One entry newer; at the newest end the scratch slot is shown again.
    void HistoryNext();
    std::wstring GetLine();
    // The line with '|' (or ' ' while the blinking mark is off) inserted at the cursor.
    std::wstring GetDisplayLine(bool pCursorVisible);
    // The line as UTF-8, whatever the process locale says.
    std::string GetNarrowLine();
    // Stores the line in the history, then appends the echo suffix of the result.
    void CommitLine(bool pError);
    // Empties the line; the history and the browse position stay.
    void Clear();

    unsigned Cursor();
    unsigned HistoryIndex();
    unsigned HistoryCount();

private:
    void PushHistory();

    std::wstring _Line;
    unsigned _Cursor;
    unsigned _HistoryIndex;
    unsigned _HistoryCount;
    std::wstring _History[kHistorySize + 1];
    std::mutex _Mutex;
};

}  // namespace lua
