#pragma once
// The profiler overlay: on request draws the previous frame's task times (name, ms, share
// of the summed task time), the sum, how much of it ran in parallel and the frame time as
// a table centred vertically at the left edge, and the frames per second in red at the top
// right, straight into the back buffer from its own render slice.
//
//   "InitDrawProfiler" (slice)   buffer, state, font "Arial12", "Font Shader", constants,
//                                window size (start-up sends slice 5)
//   "SetDrawProfiler" (bool)     the table on or off
//   "SetDrawFps" (bool)          the counter on or off
//
// With no summed task time (before the profiler has measured anything) every share prints
// as 0 rather than dividing by zero.
#include <atomic>
#include <string>
#include <vector>

#include "core/HandlerList.h"
#include "core/messages/ConsoleMessages.h"
#include "core/tasks/Profiler.h"
#include "renderer/StateObject.h"

// The profiler overlay's messages, in connection order.
#define NY_DRAW_PROFILER_HANDLERS(CLASS, NONE) \
    CLASS(MsgInitDrawProfiler, DoInitDrawProfiler) \
    CLASS(MsgSetDrawProfiler, DoSetDrawProfiler) \
    CLASS(MsgSetDrawFps, DoSetDrawFps)

namespace renderer {

class Font;
class OpenGL;
class RenderGroup;
class Shader;
class ShaderConstant;
class VertexBuffer;

class DrawProfiler : public tsk::Task {
public:
    DrawProfiler(tsk::Profiler* pProfiler, OpenGL* pRenderer);
    ~DrawProfiler() override;
    DrawProfiler(const DrawProfiler&) = delete;
    DrawProfiler& operator=(const DrawProfiler&) = delete;

    void Work(uint32_t pThread) override;

    NY_DECLARE_HANDLERS(NY_DRAW_PROFILER_HANDLERS)

    tsk::Profiler* _Profiler;
    OpenGL* _Renderer;
    int _RenderSliceNum;
    VertexBuffer* _VertexBuffer;
    StateObject _StateObject;
    Font* _Font;
    Shader* _Shader;
    ShaderConstant* _Pos2D;
    ShaderConstant* _FontColor;
    int* _WindowHeight;
    int* _WindowWidth;
    // Switched by "SetDrawFps" and "SetDrawProfiler" from whichever thread sends them.
    std::atomic<bool> _DrawFps;
    std::atomic<bool> _DrawProfiler;
    // Cut when the object goes, so that no message reaches it afterwards.
    msgr::ConnectionList _Connections;

private:
    // Prints pText at (pX, pY) into the buffer and adds its render call; the call is
    // returned (null for an empty text) so that the caller can add state and overrides.
    class RenderCall* AddText(RenderGroup* pGroup, const char* pText, float pX, float pY, int* pOffset);
    // The steps of Work: the table of task times, and the frame rate.
    void AddTable(const tsk::Profiler::Results& pResults, RenderGroup* pGroup, int* pOffset);
    void AddFps(const tsk::Profiler::Results& pResults, RenderGroup* pGroup, int* pOffset);
};

}  // namespace renderer
