#pragma once
// The profiler overlay: reads the profiler's timings of the previous frame into a table
// of text rows for its render slice.
#include <string>
#include <vector>


#include "core/Messager.h"
#include "core/tasks/Task.h"

namespace tsk {
class Profiler;
}

namespace renderer {

class OpenGL;

class DrawProfiler : public tsk::Task {
public:
    DrawProfiler(tsk::Profiler* pProfiler, OpenGL* pRenderer);
    ~DrawProfiler() override;

    void Work(uint32_t pThread) override;

    void DoInitDrawProfiler(msgr::MessagePtr* pMsg);
    void DoSetDrawProfiler(msgr::MessagePtr* pMsg);
    void DoSetDrawFps(msgr::MessagePtr* pMsg);

    tsk::Profiler* _Profiler;
    OpenGL* _Renderer;
    int _RenderSlice;
    bool _DrawProfiler;
    bool _DrawFps;
    int* _WindowWidth;
    int* _WindowHeight;
    std::vector<std::string> _Rows;  // the text of the last run, one row per task
    // Cut when the object goes, so that no message reaches it afterwards.
    std::vector<msgr::ScopedConnection> _Connections;
};

}  // namespace renderer
