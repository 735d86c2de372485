#include "devtools/DrawProfiler.h"

#include <cstdio>

#include "core/Messages.h"
#include "core/tasks/Profiler.h"
#include "renderer/resources/GlobalMessager.h"

namespace renderer {

DrawProfiler::DrawProfiler(tsk::Profiler* pProfiler, OpenGL* pRenderer)
    : _Profiler(pProfiler),
      _Renderer(pRenderer),
      _RenderSlice(-1),
      _DrawProfiler(false),
      _DrawFps(false),
      _WindowWidth(nullptr),
      _WindowHeight(nullptr) {
    _Name = "DrawProfiler";
    msgr::Messager* m = GlobalMessager;
    _Connections.emplace_back(msgr::ConnectMember(m, "InitDrawProfiler", this, &DrawProfiler::DoInitDrawProfiler));
    _Connections.emplace_back(msgr::ConnectMember(m, "SetDrawProfiler", this, &DrawProfiler::DoSetDrawProfiler));
    _Connections.emplace_back(msgr::ConnectMember(m, "SetDrawFps", this, &DrawProfiler::DoSetDrawFps));
}

DrawProfiler::~DrawProfiler() = default;

void DrawProfiler::Work(uint32_t) {
    if (!_DrawProfiler && !_DrawFps)
        return;
    _Rows.clear();
    char line[160];
    if (_DrawProfiler) {
        for (size_t i = 0; i < _Profiler->_Times.size(); ++i) {
            std::string name;
            double time = 0;
            _Profiler->GetTaskTime(static_cast<int>(i), &name, &time);
            std::snprintf(line, sizeof line, "%s: %.3f ms", name.c_str(), time);
            _Rows.push_back(line);
        }
        std::snprintf(line, sizeof line, "Total: %.3f ms  Frame: %.3f ms", _Profiler->_Total, _Profiler->_FrameTime);
        _Rows.push_back(line);
    }
    if (_DrawFps) {
        std::snprintf(line, sizeof line, "FPS: %.1f", static_cast<double>(_Profiler->_Fps));
        _Rows.push_back(line);
    }
}

void DrawProfiler::DoInitDrawProfiler(msgr::MessagePtr* pMsg) {
    _RenderSlice = static_cast<msgr::MsgInitDrawProfiler*>(pMsg->get())->_RenderSlice;
    msgr::Messager* m = GlobalMessager;
    for (auto [name, target] : {std::make_pair("WindowHeight", &_WindowHeight), std::make_pair("WindowWidth", &_WindowWidth)}) {
        msgr::MessagePtr msg(new msgr::MsgGetGlobalInt);
        auto* g = static_cast<msgr::MsgGetGlobalInt*>(msg.get());
        g->_Name = name;
        g->_Value = target;
        (*m->GetSignal("GetGlobalInt"))(&msg);
    }
}

void DrawProfiler::DoSetDrawProfiler(msgr::MessagePtr* pMsg) {
    _DrawProfiler = static_cast<msgr::MsgSetDrawProfiler*>(pMsg->get())->_Show;
}

void DrawProfiler::DoSetDrawFps(msgr::MessagePtr* pMsg) {
    _DrawFps = static_cast<msgr::MsgSetDrawFps*>(pMsg->get())->_Show;
}

}  // namespace renderer
