#include "devtools/Console.h"

#include <algorithm>
#include <utility>

#include "core/messages/GlobalsMessages.h"
#include "core/NyException.h"
#include "renderer/Font.h"
#include "renderer/OpenGL.h"
#include "renderer/RenderCall.h"
#include "renderer/RenderGroup.h"
#include "renderer/RenderSlice.h"
#include "renderer/resources/GlobalMessager.h"
#include "renderer/resources/Shader.h"
#include "renderer/resources/Texture2D.h"
#include "renderer/resources/VertexBuffer.h"
#include "renderer/resources/XmlShader.h"

namespace renderer {

namespace {

namespace ConsoleTexts {
constexpr const char* blurName = "GuiBlurStrength";
constexpr const char* fontName = "Arial12";
constexpr const char* fontShader = "Font Shader";
constexpr const char* screenfillShader = "Screenfill Shader";
constexpr const char* pos2D = "Pos2D";
constexpr const char* windowWidth = "WindowWidthF";
constexpr const char* windowHeight = "WindowHeightF";
constexpr const char* shaderFile = "shader/console.xml";
constexpr const char* badSlice = "Invalid RenderSlice";
constexpr const char* whereSetSlice = "renderer::Console::DoConsoleSetRenderSliceNum";
constexpr const char* sliceInvalid = "_RenderSliceNum is invalid";
constexpr const char* whereWork = "renderer::DrawConsole::Work";
constexpr const char* notInitialised = "The console has no resources: \"InitConsoleRenderer\" has not run";
}  // namespace ConsoleTexts

const float kBlurStart = 7.0f;
const int kMargin = 5;
const int kGlSrcAlpha = 0x0302;
const int kGlOneMinusSrcAlpha = 0x0303;
const int kGlQuads = 0x0007;
const int kGlUnsignedShort = 0x1403;

msgr::Messager* Messager() { return GlobalMessager; }

void GetGlobalFloat(const char* pName, float** pValue) {
    boost::shared_ptr<msgr::MsgGetGlobalFloat> get(new msgr::MsgGetGlobalFloat);
    get->_Name = pName;
    get->_Value = pValue;
    msgr::Send(Messager(), get);
}

}  // namespace

NY_CONNECT_HANDLERS(Console, NY_CONSOLE_HANDLERS)

Console::Console(OpenGL* pRenderer)
    : _Renderer(pRenderer),
      _Font(nullptr),
      _ScreenQuad(nullptr),
      _Pos2D(nullptr),
      _ScreenfillShader(nullptr),
      _FontShader(nullptr),
      _WindowWidth(nullptr),
      _WindowHeight(nullptr),
      _BlurStrength(nullptr),
      _Scroll(0),
      _RenderSliceNum(-1) {
    _TextState.blending = true;
    _TextState.blendSrc = kGlSrcAlpha;
    _TextState.blendDst = kGlOneMinusSrcAlpha;
    _Active = false;
    _Name = "Draw-Console";
    ConnectHandlers(Messager(), _Connections);
}

// The XML shader deletes its own shader; "Screenfill Shader", the font, its shader, the
// screen quad and "Pos2D" belong to the renderer.
Console::~Console() { _Connections.clear(); }

void Console::DoInitConsoleRenderer() {
    _Font = Font::GetFont(ConsoleTexts::fontName);
    _FontShader = Shader::GetShader(ConsoleTexts::fontShader);
    _ScreenfillShader = Shader::GetShader(ConsoleTexts::screenfillShader);
    _Pos2D = _Renderer->GetShaderConstant(ConsoleTexts::pos2D);
    _VertexBuffer.reset(new VertexBuffer({{VertexBuffer::position, 2}, {VertexBuffer::texcoord0, 2}}, kGlQuads,
                                         kGlUnsignedShort, true));
    GetGlobalFloat(ConsoleTexts::windowWidth, &_WindowWidth);
    GetGlobalFloat(ConsoleTexts::windowHeight, &_WindowHeight);
    {
        boost::shared_ptr<msgr::MsgCreateGlobal> create(new msgr::MsgCreateGlobal);
        create->_Type = 1;
        create->_Name = ConsoleTexts::blurName;
        msgr::Send(Messager(), create);
    }
    GetGlobalFloat(ConsoleTexts::blurName, &_BlurStrength);
    if (_BlurStrength)
        *_BlurStrength = kBlurStart;
    _Renderer->CreateShaderConstant(ConsoleTexts::blurName);
    _ScreenQuad = _Renderer->GetScreenQuad();
    _BlankTexture.reset(new Texture2D("Console Blank", _Renderer));
    _BlankTexture->CreateEmpty(1, 1, GL_RGBA8, Texture2D::CLAMP_S | Texture2D::CLAMP_T);
    _XmlShader.reset();
    std::unique_ptr<XmlShader> shader(new XmlShader(_Renderer));
    shader->Load(ConsoleTexts::shaderFile);
    shader->Upload();
    _XmlShader = std::move(shader);
}

void Console::Work(uint32_t) {
    if (!_XmlShader || !_Font || !_WindowWidth || !_WindowHeight)
        throw NyException(ConsoleTexts::notInitialised, ConsoleTexts::whereWork);
    const float w = *_WindowWidth, h = *_WindowHeight;
    const float pitch = 1.5f * static_cast<float>(_Font->_LineHeight);
    const float band = 11.0f * pitch + static_cast<float>(kMargin);

    _VertexBuffer->ClearData();
    const float corners[4][2] = {{0, 0}, {0, band}, {w, band}, {w, 0}};
    for (const auto& c : corners) {
        const float vertex[4] = {c[0], c[1], w > 0 ? c[0] / w : 0.0f, h > 0 ? c[1] / h : 0.0f};
        _VertexBuffer->AddData(vertex, 4);
    }
    RenderGroup* group = AddBandGroup();

    std::vector<std::wstring> lines;
    std::wstring input;
    {
        std::lock_guard<std::mutex> lock(_Mutex);
        for (size_t i = static_cast<size_t>(_Scroll); i < _Lines.size() && lines.size() < kRows; ++i)
            lines.push_back(_Lines[i]);
        input = _InputLine;
    }

    int first = 4;
    AddLines(group, lines, static_cast<int>(w) - 2 * kMargin, pitch, &first);
    // The input line's own state: with no text row before it, the background's state (no
    // blending) would still be in force.
    AddText(group, input, kMargin + static_cast<float>(kRows) * pitch, &_TextState, &first);

    _Renderer->QueueVertexBufferUpload(_VertexBuffer.get());
}

RenderGroup* Console::AddBandGroup() {
    if (!_Renderer->IsValidRenderSlice(_RenderSliceNum))
        throw NyException(ConsoleTexts::sliceInvalid, ConsoleTexts::whereWork);
    RenderGroup* group = _Renderer->GetRenderSlice(_RenderSliceNum)->AddRenderGroup();
    // Without a main render target the scene is drawn straight into the window and there is
    // nothing to copy: a pass binding it would end the frame with an error. The band is then
    // drawn over the picture as a plain group.
    const bool sceneTexture = _Renderer->GetMainRendertarget() != nullptr;
    if (sceneTexture) {
        group->AddRendertargetBinding(0, 0);
        group->SetPostProcessing();
        RenderCall* copy = group->AddRenderCall();
        copy->vertexBuffer = _ScreenQuad;
        copy->shader = _ScreenfillShader;
        copy->stateObject = &_BackgroundState;
    }

    RenderCall* background = group->AddRenderCall();
    background->vertexBuffer = _VertexBuffer.get();
    background->shader = _XmlShader->_Shader;
    background->stateObject = &_BackgroundState;
    background->SetRange(0, 4);
    if (!sceneTexture)
        background->AddTexture(_BlankTexture.get(), 0);
    return group;
}

void Console::AddLines(RenderGroup* pGroup, const std::vector<std::wstring>& pLines, int pMaxWidth, float pPitch,
                       int* pFirst) {
    const Measure measure = [this](int pMax, const wchar_t* pText) { return _Font->GetTextSize(pMax, pText); };
    int used = 0;
    for (size_t j = 0; j < pLines.size() && used < kRows; ++j) {
        std::wstring wrapped = pLines[j];
        const int segments = WrapLine(wrapped, pMaxWidth, measure);
        size_t pos = 0;
        std::wstring piece;
        for (int k = segments - 1; k >= 0; --k) {
            NextLine(wrapped, &pos, piece);
            const int row = used + k;
            if (row < kRows)
                AddText(pGroup, piece, kMargin + static_cast<float>(kRows - 1 - row) * pPitch,
                        k == segments - 1 ? &_TextState : nullptr, pFirst);
        }
        used += segments;
    }
}

void Console::AddText(RenderGroup* pGroup, const std::wstring& pText, float pY, StateObject* pState, int* pFirst) {
    const int quads = _Font->Print(_VertexBuffer.get(), pText.c_str());
    if (quads == 0)
        return;
    RenderCall* call = pGroup->AddRenderCall();
    call->vertexBuffer = _VertexBuffer.get();
    call->shader = _FontShader;
    call->stateObject = pState;
    call->SetRange(*pFirst, 4 * quads);
    call->AddTexture(_Font->_Texture, 0);
    const float position[2] = {static_cast<float>(kMargin), pY};
    call->overrides.push_back(MakeOverride(_Pos2D, position, 2));
    *pFirst += 4 * quads;
}

void Console::SplitLine(std::wstring& pText, std::wstring& pPiece) {
    const size_t feed = pText.find(L'\n');
    if (feed == std::wstring::npos) {
        pPiece.swap(pText);
        pText.clear();
    } else {
        pPiece.assign(pText, 0, feed);
        pText.erase(0, feed + 1);
    }
}

void Console::NextLine(const std::wstring& pText, size_t* pPos, std::wstring& pPiece) {
    const size_t from = std::min(*pPos, pText.size());
    const size_t feed = pText.find(L'\n', from);
    const size_t end = feed == std::wstring::npos ? pText.size() : feed;
    pPiece.assign(pText, from, end - from);
    *pPos = feed == std::wstring::npos ? pText.size() : feed + 1;
}

// Each step measures from the line feed that begins the overflowing segment rather than from
// the start of the text: the width restarts at a line feed, so the answer is the same, and
// every character is measured about once. The measured copy holds that line feed in the place
// of the character before the segment, which the result has already taken; the result is
// built by appending, never by inserting into the middle of the text.
int Console::WrapLine(std::wstring& pText, int pMaxWidth, const Measure& pMeasure) {
    std::wstring measured = pText;
    std::wstring wrapped;
    size_t from = 0;   // where measuring starts: 0, or the line feed before the segment
    size_t taken = 0;  // characters of the text already in wrapped
    int segments = 1;
    for (int o = pMeasure(pMaxWidth, measured.c_str()); o >= 0;
         o = pMeasure(pMaxWidth, measured.c_str() + from)) {
        const size_t over = from + static_cast<size_t>(o);
        if (from > 0 && over == from) {
            segments += BreakLastSegment(wrapped);
            break;
        }
        size_t start = 0;  // the overflowing segment's first character
        for (size_t i = over; i > from; --i) {
            if (measured[i - 1] == L'\n') {
                start = i;
                break;
            }
        }
        // Too narrow for two characters: the rest is drawn as it is rather than not at all.
        if (over <= start + 1)
            break;
        size_t breakAt = over - 1;
        for (size_t i = over; i >= start + 1; --i) {
            if (measured[i] == L' ') {
                breakAt = i;
                break;
            }
        }
        wrapped.append(measured, taken, breakAt - taken);
        wrapped.push_back(L'\n');
        taken = breakAt;
        from = breakAt - 1;
        measured[from] = L'\n';
        ++segments;
    }
    if (segments > 1) {
        wrapped.append(measured, taken, std::wstring::npos);
        pText.swap(wrapped);
    }
    return segments;
}

// A line feed alone is wider than the width: every line feed inserted overflows at once, so
// the segment before it is broken again before each of its spaces, then before every
// character ahead of its first space, until its first piece holds one character; wrapping
// ends there.
int Console::BreakLastSegment(std::wstring& pWrapped) {
    const size_t end = pWrapped.size() - 1;  // the line feed after the segment
    const size_t feed = end == 0 ? std::wstring::npos : pWrapped.rfind(L'\n', end - 1);
    const size_t start = feed == std::wstring::npos ? 0 : feed + 1;
    if (end <= start + 1)
        return 0;
    size_t firstSpace = end;
    for (size_t i = start + 1; i < end; ++i) {
        if (pWrapped[i] == L' ') {
            firstSpace = i;
            break;
        }
    }
    std::wstring broken;
    int added = 0;
    for (size_t i = start; i < end; ++i) {
        if (i > start && (i < firstSpace || pWrapped[i] == L' ')) {
            broken.push_back(L'\n');
            ++added;
        }
        broken.push_back(pWrapped[i]);
    }
    broken.push_back(L'\n');
    pWrapped.replace(start, std::wstring::npos, broken);
    return added;
}

void Console::DoSetConsoleInputLine(msgr::MsgSetConsoleInputLine& pMsg) {
    if (!pMsg._Line)
        return;
    std::lock_guard<std::mutex> lock(_Mutex);
    _InputLine = *pMsg._Line;
}

void Console::DoAddConsoleLine(msgr::MsgAddConsoleLine& pMsg) {
    if (!pMsg._Line)
        return;
    // Only the text's last kMaxLines non-empty lines can stay in the store, so the text is
    // walked from its end and no further: a text of a million lines costs its last hundred.
    // Empty pieces (a leading line feed, two in a row) are skipped; the lines around them
    // are kept.
    const std::wstring& text = *pMsg._Line;
    std::vector<std::pair<size_t, size_t>> kept;  // start and length, newest first
    for (size_t end = text.size(); end > 0 && kept.size() < kMaxLines;) {
        const size_t feed = text.rfind(L'\n', end - 1);
        const size_t begin = feed == std::wstring::npos ? 0 : feed + 1;
        if (begin < end)
            kept.emplace_back(begin, end - begin);
        if (feed == std::wstring::npos)
            break;
        end = feed;
    }
    std::lock_guard<std::mutex> lock(_Mutex);
    for (auto piece = kept.rbegin(); piece != kept.rend(); ++piece) {
        if (_Lines.size() >= kMaxLines)
            _Lines.pop_back();
        _Lines.emplace_front(text, piece->first, piece->second);
    }
}

int Console::ClampScroll(int pScroll) const {
    const int count = static_cast<int>(_Lines.size());
    if (pScroll >= count)
        pScroll = count - 1;
    return pScroll < 0 ? 0 : pScroll;
}

void Console::DoSetConsoleScroll(msgr::MsgSetConsoleScroll& pMsg) {
    std::lock_guard<std::mutex> lock(_Mutex);
    _Scroll = ClampScroll(pMsg._Line);
}

void Console::DoConsoleScrollUp() {
    std::lock_guard<std::mutex> lock(_Mutex);
    _Scroll = ClampScroll(_Scroll + 1);
}

void Console::DoConsoleScrollDown() {
    std::lock_guard<std::mutex> lock(_Mutex);
    _Scroll = _Scroll > 0 ? _Scroll - 1 : 0;
}

void Console::DoConsoleSetEnabled(msgr::MsgConsoleSetEnabled& pMsg) {
    _Active = pMsg._Enabled;
    if (_Renderer && _Renderer->IsValidRenderSlice(_RenderSliceNum))
        _Renderer->GetRenderSlice(_RenderSliceNum)->SetActive(pMsg._Enabled);
}

void Console::DoConsoleSetRenderSliceNum(msgr::MsgConsoleSetRenderSliceNum& pMsg) {
    // An unchecked number would index past the renderer's slices.
    if (!_Renderer || !_Renderer->IsValidRenderSlice(pMsg._RenderSlice))
        throw NyException(ConsoleTexts::badSlice, ConsoleTexts::whereSetSlice);
    _RenderSliceNum = pMsg._RenderSlice;
    RenderSlice* s = _Renderer->GetRenderSlice(_RenderSliceNum);
    s->SetPostProcessing(true);
    s->SetActive(false);
}

std::deque<std::wstring> Console::Lines() {
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Lines;
}

int Console::Scroll() {
    std::lock_guard<std::mutex> lock(_Mutex);
    return _Scroll;
}

}  // namespace renderer
