#include "gui/Gui.h"

#include "core/Messages.h"
#include "core/NyException.h"
#include "renderer/OpenGL.h"
#include "renderer/RenderSlice.h"
#include "renderer/resources/GlobalMessager.h"

namespace renderer {

namespace {
const unsigned char kFocusMask = 10;  // characters and mouse
}

Gui::Gui(OpenGL* pRenderer)
    : _Renderer(pRenderer), _Messager(GlobalMessager), _RenderSlice(-1), _WindowWidth(nullptr), _WindowHeight(nullptr) {
    _Name = "Gui";
    _Active = false;  // hidden until "GuiSetActive"
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "GuiInit", this, &Gui::DoGuiInit));
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "GuiSetActive", this, &Gui::DoGuiSetActive));
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "Mouse", this, &Gui::DoMouse));
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "KeyboardChar", this, &Gui::DoKeyboardChar));
    _Connections.emplace_back(msgr::ConnectMember(_Messager, "GuiAddCharsToFonts", this, &Gui::DoGuiAddCharsToFonts));
}

Gui::~Gui() = default;

void Gui::Work(uint32_t) {}

void Gui::DoGuiInit(msgr::MessagePtr* pMsg) {
    int slice = static_cast<msgr::MsgGuiInit*>(pMsg->get())->_RenderSlice;
    if (!_Renderer->IsValidRenderSlice(slice))
        throw NyException("Invalid RenderSlice", "renderer::Gui::DoGuiInit");
    _RenderSlice = slice;
    // The GUI's slice is a post-processing slice, hidden like the task until "GuiSetActive".
    RenderSlice* s = _Renderer->renderSlices[static_cast<size_t>(slice)];
    s->postProcessing = true;
    s->active = false;
    _Active = false;
    for (auto [name, target] : {std::make_pair("WindowWidth", &_WindowWidth), std::make_pair("WindowHeight", &_WindowHeight)}) {
        msgr::MessagePtr msg(new msgr::MsgGetGlobalInt);
        auto* g = static_cast<msgr::MsgGetGlobalInt*>(msg.get());
        g->_Name = name;
        g->_Value = target;
        (*_Messager->GetSignal("GetGlobalInt"))(&msg);
    }
}

void Gui::DoGuiSetActive(msgr::MessagePtr* pMsg) {
    bool active = static_cast<msgr::MsgGuiSetActive*>(pMsg->get())->_Active;
    if (active == _Active.load())
        return;
    _Active = active;
    if (_Renderer->IsValidRenderSlice(_RenderSlice))
        _Renderer->renderSlices[static_cast<size_t>(_RenderSlice)]->active = active;
    msgr::MessagePtr msg(new msgr::MsgInputFocus);
    auto* f = static_cast<msgr::MsgInputFocus*>(msg.get());
    f->_Action = active ? 0 : 1;
    f->_Mask = kFocusMask;
    f->_Owner = this;
    (*_Messager->GetSignal("InputFocus"))(&msg);
}

void Gui::DoMouse(msgr::MessagePtr*) {}

void Gui::DoKeyboardChar(msgr::MessagePtr*) {}

void Gui::DoGuiAddCharsToFonts(msgr::MessagePtr*) {}

}  // namespace renderer
