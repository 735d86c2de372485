#include "devtools/Console.h"

#include "core/Messages.h"
#include "core/NyException.h"
#include "renderer/OpenGL.h"
#include "renderer/RenderSlice.h"
#include "renderer/resources/GlobalMessager.h"

namespace renderer {

namespace {
const char* const kBlurName = "GuiBlurStrength";
const char* const kBadSlice = "Invalid RenderSlice";
}  // namespace

Console::Console(OpenGL* pRenderer)
    : _Renderer(pRenderer), _RenderSlice(-1), _Enabled(false), _Scroll(0), _BlurStrength(nullptr) {
    _Name = "Draw-Console";
    msgr::Messager* m = GlobalMessager;
    _Connections.emplace_back(msgr::ConnectMember(m, "InitConsoleRenderer", this, &Console::DoInitConsoleRenderer));
    _Connections.emplace_back(msgr::ConnectMember(m, "SetConsoleInputLine", this, &Console::DoSetConsoleInputLine));
    _Connections.emplace_back(msgr::ConnectMember(m, "AddConsoleLine", this, &Console::DoAddConsoleLine));
    _Connections.emplace_back(msgr::ConnectMember(m, "SetConsoleScroll", this, &Console::DoSetConsoleScroll));
    _Connections.emplace_back(msgr::ConnectMember(m, "ConsoleScrollUp", this, &Console::DoConsoleScrollUp));
    _Connections.emplace_back(msgr::ConnectMember(m, "ConsoleScrollDown", this, &Console::DoConsoleScrollDown));
    _Connections.emplace_back(msgr::ConnectMember(m, "ConsoleSetEnabled", this, &Console::DoConsoleSetEnabled));
    _Connections.emplace_back(msgr::ConnectMember(m, "ConsoleSetRenderSliceNum", this, &Console::DoConsoleSetRenderSliceNum));
}

Console::~Console() = default;

void Console::Work(uint32_t) {}

void Console::DoInitConsoleRenderer(msgr::MessagePtr*) {
    msgr::Messager* m = GlobalMessager;
    {
        msgr::MessagePtr msg(new msgr::MsgCreateGlobal);
        auto* c = static_cast<msgr::MsgCreateGlobal*>(msg.get());
        c->_Type = 1;
        c->_Name = kBlurName;
        (*m->GetSignal("CreateGlobal"))(&msg);
    }
    {
        msgr::MessagePtr msg(new msgr::MsgGetGlobalFloat);
        auto* g = static_cast<msgr::MsgGetGlobalFloat*>(msg.get());
        g->_Name = kBlurName;
        g->_Value = &_BlurStrength;
        (*m->GetSignal("GetGlobalFloat"))(&msg);
    }
    if (_BlurStrength)
        *_BlurStrength = 7.0f;
    _Renderer->CreateShaderConstant(kBlurName);
}

void Console::DoSetConsoleInputLine(msgr::MessagePtr* pMsg) {
    auto* m = static_cast<msgr::MsgSetConsoleInputLine*>(pMsg->get());
    std::lock_guard<std::mutex> lock(_LineMutex);
    _InputLine = m->_Line ? *m->_Line : std::wstring();
}

void Console::DoAddConsoleLine(msgr::MessagePtr* pMsg) {
    auto* m = static_cast<msgr::MsgAddConsoleLine*>(pMsg->get());
    if (!m->_Line)
        return;
    const std::wstring& text = *m->_Line;
    std::lock_guard<std::mutex> lock(_LineMutex);
    size_t start = 0;
    while (true) {
        size_t end = text.find(L'\n', start);
        _Lines.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (_Lines.size() > kMaxLines)
            _Lines.pop_front();
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
}

void Console::DoSetConsoleScroll(msgr::MessagePtr* pMsg) {
    _Scroll = static_cast<msgr::MsgSetConsoleScroll*>(pMsg->get())->_Line;
}

void Console::DoConsoleScrollUp(msgr::MessagePtr*) { ++_Scroll; }

void Console::DoConsoleScrollDown(msgr::MessagePtr*) {
    if (_Scroll > 0)
        --_Scroll;
}

void Console::DoConsoleSetEnabled(msgr::MessagePtr* pMsg) {
    _Enabled = static_cast<msgr::MsgConsoleSetEnabled*>(pMsg->get())->_Enabled;
    if (_Renderer->IsValidRenderSlice(_RenderSlice))
        _Renderer->renderSlices[static_cast<size_t>(_RenderSlice)]->active = _Enabled;
}

void Console::DoConsoleSetRenderSliceNum(msgr::MessagePtr* pMsg) {
    int slice = static_cast<msgr::MsgConsoleSetRenderSliceNum*>(pMsg->get())->_RenderSlice;
    // An unchecked number would index past the renderer's slices.
    if (!_Renderer->IsValidRenderSlice(slice))
        throw NyException(kBadSlice, "renderer::Console::DoConsoleSetRenderSliceNum");
    _RenderSlice = slice;
    RenderSlice* s = _Renderer->renderSlices[static_cast<size_t>(slice)];
    s->postProcessing = true;
    s->active = false;
}

std::deque<std::wstring> Console::Lines() {
    std::lock_guard<std::mutex> lock(_LineMutex);
    return _Lines;
}

}  // namespace renderer
