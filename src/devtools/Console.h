#pragma once
// The console display: keeps the console's lines, input line and scroll position and owns
// the render slice the console is drawn into (hidden until the Lua console enables it).
//
//   "ConsoleSetRenderSliceNum" (slice)  marks the slice post-processing and inactive
//   "AddConsoleLine" (text)             stores the text's lines, at most 100 are kept
//   "ConsoleSetEnabled" (bool)          shows or hides the console's slice
#include <deque>
#include <mutex>
#include <string>

#include <vector>


#include "core/Messager.h"
#include "core/tasks/Task.h"

namespace renderer {

class OpenGL;

class Console : public tsk::Task {
public:
    explicit Console(OpenGL* pRenderer);
    ~Console() override;

    void Work(uint32_t pThread) override;

    void DoInitConsoleRenderer(msgr::MessagePtr* pMsg);
    void DoSetConsoleInputLine(msgr::MessagePtr* pMsg);
    void DoAddConsoleLine(msgr::MessagePtr* pMsg);
    void DoSetConsoleScroll(msgr::MessagePtr* pMsg);
    void DoConsoleScrollUp(msgr::MessagePtr* pMsg);
    void DoConsoleScrollDown(msgr::MessagePtr* pMsg);
    void DoConsoleSetEnabled(msgr::MessagePtr* pMsg);
    void DoConsoleSetRenderSliceNum(msgr::MessagePtr* pMsg);

    // A copy of the stored lines, oldest first.
    std::deque<std::wstring> Lines();

    static constexpr size_t kMaxLines = 100;

    OpenGL* _Renderer;
    int _RenderSlice;
    bool _Enabled;
    int _Scroll;
    std::wstring _InputLine;
    float* _BlurStrength;
    std::mutex _LineMutex;
    std::deque<std::wstring> _Lines;
    // Cut when the object goes, so that no message reaches it afterwards.
    std::vector<msgr::ScopedConnection> _Connections;
};

}  // namespace renderer
