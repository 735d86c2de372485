/*
 * Draws the profiler's results as text quads built in one vertex buffer each frame.
 * DoInitDrawProfiler looks up the font, shader, shader constants and window-size globals, then
 * creates the buffer and blend state for one render slice; the two switch messages set atomic
 * flags. Work copies the profiler results, and AddTable and AddFps print each text through
 * AddText, which appends quads to the buffer plus a render call covering just that range. The
 * buffer is then queued for upload. Work draws nothing until every looked-up pointer is set and
 * the slice is valid.
 */
#include "devtools/DrawProfiler.h"

#include <GL/glew.h>

#include <cmath>
#include <cstdio>

#include "core/messages/GlobalsMessages.h"
#include "core/NyException.h"
#include "core/tasks/Profiler.h"
#include "devtools/DrawProfilerTexts.h"
#include "renderer/Font.h"
#include "renderer/OpenGL.h"
#include "renderer/RenderCall.h"
#include "renderer/RenderGroup.h"
#include "renderer/RenderSlice.h"
#include "renderer/resources/GlobalMessager.h"
#include "renderer/resources/Shader.h"
#include "renderer/resources/VertexBuffer.h"

namespace renderer {

namespace T = DrawProfilerTexts;

namespace {

// Left edges in pixels of the table's name, time and share columns; the frame rate sits 80 from
// the right edge and 5 from the top.
const float kNameX = 5;
const float kTimeX = 125;
const float kShareX = 195;
const float kFpsFromRight = 80;
const float kFpsY = 5;

// pPart in percent of pWhole; 0 while there is no whole to measure against.
double Percent(double pPart, double pWhole) {
    // The negated compare makes a NaN whole give 0, as zero, negative and infinite wholes do. E.g.
    // Percent(3, 12) is 25 and Percent(3, 0) is 0.
    if (!(pWhole > 0.0) || !std::isfinite(pWhole))
        return 0.0;
    return pPart / pWhole * 100.0;
}

}  // namespace

NY_CONNECT_HANDLERS(DrawProfiler, NY_DRAW_PROFILER_HANDLERS)

DrawProfiler::DrawProfiler(tsk::Profiler* pProfiler, OpenGL* pRenderer)
    : _Profiler(pProfiler), _Renderer(pRenderer), _RenderSliceNum(-1), _VertexBuffer(nullptr), _Font(nullptr),
      _Shader(nullptr), _Pos2D(nullptr), _FontColor(nullptr), _WindowHeight(nullptr), _WindowWidth(nullptr),
      _DrawFps(false), _DrawProfiler(false) {
    // All three handlers are connected on the global messager when the object is built.
    ConnectHandlers(GlobalMessager, _Connections);
    _Name = T::TaskName;
}

DrawProfiler::~DrawProfiler() {
    _Connections.clear();
    delete _VertexBuffer;
    _VertexBuffer = nullptr;
}

void DrawProfiler::DoInitDrawProfiler(msgr::MsgInitDrawProfiler& pMsg) {
    // Throws before any member has changed.
    if (!_Renderer || !_Renderer->IsValidRenderSlice(pMsg._RenderSlice))
        throw NyException(T::InvalidSlice, T::WhereInit);
    // Look everything up before anything changes: a failed initialisation leaves the last one.
    Font* font = Font::GetFont(T::FontName);
    Shader* shader = Shader::GetShader(T::FontShader);
    ShaderConstant* pos2D = _Renderer->GetShaderConstant(T::Pos2D);
    ShaderConstant* fontColor = _Renderer->GetShaderConstant(T::FontColor);
    int* height = nullptr;
    int* width = nullptr;
    // Each request passes the address of a local pointer for a receiver to fill with an int
    // pointer. If none answers, the member stays null and Work returns early.
    for (auto [name, target] : {std::make_pair(T::WindowHeight, &height), std::make_pair(T::WindowWidth, &width)}) {
        boost::shared_ptr<msgr::MsgGetGlobalInt> get(new msgr::MsgGetGlobalInt);
        get->_Name = name;
        get->_Value = target;
        msgr::Send(GlobalMessager, get);
    }

    // A buffer that the running frame may still draw from goes after the frame.
    if (_VertexBuffer)
        _Renderer->DeleteAfterFrame(_VertexBuffer);
    // Each vertex has two position floats and two texcoord floats; the buffer is drawn as quads
    // with 16-bit indices.
    _VertexBuffer = new VertexBuffer({{VertexBuffer::position, 2}, {VertexBuffer::texcoord0, 2}}, GL_QUADS,
                                     GL_UNSIGNED_SHORT, true);
    _RenderSliceNum = pMsg._RenderSlice;
    // Alpha blending: source times alpha plus destination times one minus alpha.
    _StateObject.blending = true;
    _StateObject.blendSrc = GL_SRC_ALPHA;
    _StateObject.blendDst = GL_ONE_MINUS_SRC_ALPHA;
    // Members are assigned only after every lookup and the new buffer have succeeded.
    _Font = font;
    _Shader = shader;
    _Pos2D = pos2D;
    _FontColor = fontColor;
    _WindowHeight = height;
    _WindowWidth = width;
}

void DrawProfiler::DoSetDrawProfiler(msgr::MsgSetDrawProfiler& pMsg) { _DrawProfiler = pMsg._Show; }

void DrawProfiler::DoSetDrawFps(msgr::MsgSetDrawFps& pMsg) { _DrawFps = pMsg._Show; }

RenderCall* DrawProfiler::AddText(RenderGroup* pGroup, const char* pText, float pX, float pY, int* pOffset) {
    std::wstring text;
    // Each byte becomes the code point of the same value, so the text is read as Latin-1.
    for (const char* c = pText; *c; ++c)
        text += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    // Print appends the text's quads to the shared buffer and returns how many it added.
    const int quads = _Font->Print(_VertexBuffer, text.c_str());
    if (quads <= 0)
        return nullptr;
    RenderCall* call = pGroup->AddRenderCall();
    call->vertexBuffer = _VertexBuffer;
    call->shader = _Shader;
    // The call draws only this text's vertices: at offset 12 with 3 quads it covers vertices 12 to
    // 23, and the next text starts at 24.
    call->SetRange(*pOffset, 4 * quads);
    call->AddTexture(_Font->_Texture, 0);  // the font's current texture: it grows with new characters
    const float position[2] = {pX, pY};
    // Print takes no position, so each call places its text through a Pos2D override.
    call->overrides.push_back(MakeOverride(_Pos2D, position, 2));
    *pOffset += 4 * quads;
    return call;
}

void DrawProfiler::Work(uint32_t) {
    if (!_DrawFps && !_DrawProfiler)
        return;
    if (!_VertexBuffer || !_Shader || !_Pos2D || !_FontColor || !_WindowHeight || !_WindowWidth || !_Profiler ||
        !_Renderer || !_Renderer->IsValidRenderSlice(_RenderSliceNum))
        return;  // not initialised
    // The font belongs to the GUI, which may load its fonts anew: take the current one.
    _Font = Font::Exists(T::FontName) ? Font::GetFont(T::FontName) : nullptr;
    if (!_Font)
        return;
    // Each frame adds a new group to the slice, drawn to the default target.
    RenderGroup* group = _Renderer->GetRenderSlice(_RenderSliceNum)->AddRenderGroup();
    group->SetRendertarget(nullptr);
    // The buffer empties and the offset restarts at 0, so each frame's ranges count from vertex 0.
    _VertexBuffer->ClearData();
    int offset = 0;

    // One copy of the profiler's table: its rows name no task, and the profiler may measure
    // anew meanwhile (it runs after this task only while this one is active).
    const tsk::Profiler::Results results = _Profiler->GetResults();
    if (_DrawProfiler)
        AddTable(results, group, &offset);
    if (_DrawFps)
        AddFps(results, group, &offset);
    // Uploads only if something was printed.
    if (_VertexBuffer->GetVertexCount() > 0)
        _Renderer->QueueVertexBufferUpload(_VertexBuffer);
}

void DrawProfiler::AddTable(const tsk::Profiler::Results& pResults, RenderGroup* pGroup, int* pOffset) {
    const size_t n = pResults.times.size();
    const double frameTime = pResults.frameTime;
    const double total = pResults.total;
    // Rows are one and a half font lines apart.
    const float h = static_cast<float>(_Font->_LineHeight) * 1.5f;
    // Centres n task rows plus three summary rows. Window height 600, line height 12 (h 18) and 5
    // tasks give top = (600 - 8 * 18) / 2 = 228.
    const float top = (static_cast<float>(*_WindowHeight) - static_cast<float>(n + 3) * h) * 0.5f;
    char line[128];

    float sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const float y = top + static_cast<float>(i) * h;
        const double time = pResults.times[i];
        RenderCall* call = AddText(pGroup, pResults.names[i].c_str(), kNameX, y, pOffset);
        // Only the first name's call gets the blend state object.
        if (i == 0 && call)
            call->stateObject = &_StateObject;
        std::snprintf(line, sizeof line, T::TaskTime, time);
        AddText(pGroup, line, kTimeX, y, pOffset);
        // The float share is also summed for the Total row; when the times add up to total, the
        // sum is about 100.
        const float share = static_cast<float>(Percent(time, total));
        sum += share;
        std::snprintf(line, sizeof line, T::TaskShare, static_cast<double>(share));
        AddText(pGroup, line, kShareX, y, pOffset);
    }
    const float yTotal = top + static_cast<float>(n) * h;
    AddText(pGroup, T::Total, kNameX, yTotal, pOffset);
    std::snprintf(line, sizeof line, T::TotalShare, static_cast<double>(sum));
    AddText(pGroup, line, kShareX, yTotal, pOffset);
    // Task time beyond the frame time, as a share of the task time: 20 ms of task time in a 12 ms
    // frame prints 40.
    std::snprintf(line, sizeof line, T::Parallel, Percent(total - frameTime, total));
    AddText(pGroup, line, kNameX, top + static_cast<float>(n + 1) * h, pOffset);
    std::snprintf(line, sizeof line, T::FrameTime, frameTime);
    AddText(pGroup, line, kNameX, top + static_cast<float>(n + 2) * h, pOffset);
}

void DrawProfiler::AddFps(const tsk::Profiler::Results& pResults, RenderGroup* pGroup, int* pOffset) {
    char line[128];
    // A non-finite rate prints as 0.
    const float fps = std::isfinite(pResults.fps) ? pResults.fps : 0.0f;
    std::snprintf(line, sizeof line, T::Fps, static_cast<double>(fps));
    RenderCall* call = AddText(pGroup, line, static_cast<float>(*_WindowWidth) - kFpsFromRight, kFpsY, pOffset);
    if (call) {
        // The counter gets the blend state, and its font colour is overridden with red.
        call->stateObject = &_StateObject;
        const float red[4] = {1, 0, 0, 1};
        call->overrides.push_back(MakeOverride(_FontColor, red, 4));
    }
}

}  // namespace renderer
