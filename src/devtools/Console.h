#pragma once
// The console display (task "Draw-Console"): keeps the console's lines (newest first, at
// most 100), the input line and the scroll position, and while enabled draws a band across
// the top of the window into its own post-processing render slice: the scene copied and
// blurred by "shader/console.xml" (strength: the global "GuiBlurStrength", created here),
// up to ten rows of stored text wrapped to the window width, newest at the bottom, and the
// input line below them.
//
//   "InitConsoleRenderer"               looks up font, shaders and globals, loads the shader
//   "ConsoleSetRenderSliceNum" (slice)  marks the slice post-processing and inactive
//   "AddConsoleLine" (text)             stores the text's non-empty lines
//   "SetConsoleInputLine" (text)        the line being typed, with its cursor mark
//   "ConsoleScrollUp" / "ConsoleScrollDown" / "SetConsoleScroll" (line)
//   "ConsoleSetEnabled" (bool)          shows or hides the band
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>


#include "core/HandlerList.h"
#include "core/messages/ConsoleMessages.h"
#include "core/tasks/Task.h"
#include "renderer/StateObject.h"

// The console display's messages, in connection order.
#define NY_CONSOLE_HANDLERS(CLASS, NONE) \
    NONE(InitConsoleRenderer, DoInitConsoleRenderer) \
    CLASS(MsgSetConsoleInputLine, DoSetConsoleInputLine) \
    CLASS(MsgAddConsoleLine, DoAddConsoleLine) \
    CLASS(MsgSetConsoleScroll, DoSetConsoleScroll) \
    NONE(ConsoleScrollUp, DoConsoleScrollUp) \
    NONE(ConsoleScrollDown, DoConsoleScrollDown) \
    CLASS(MsgConsoleSetEnabled, DoConsoleSetEnabled) \
    CLASS(MsgConsoleSetRenderSliceNum, DoConsoleSetRenderSliceNum)

namespace renderer {

class Font;
class OpenGL;
class RenderGroup;
class Shader;
class ShaderConstant;
class Texture2D;
class VertexBuffer;
class XmlShader;

class Console : public tsk::Task {
public:
    explicit Console(OpenGL* pRenderer);
    ~Console() override;

    void Work(uint32_t pThread) override;

    NY_DECLARE_HANDLERS(NY_CONSOLE_HANDLERS)

    // Takes the first line of pText into pPiece: the text before the first line feed, or
    // all of it; pText keeps what follows the line feed. It shortens pText from the front:
    // walk a text of many lines with NextLine instead.
    static void SplitLine(std::wstring& pText, std::wstring& pPiece);
    // The line of pText that starts at *pPos into pPiece (empty at the end of the text), and
    // *pPos moved past its line feed: SplitLine without changing the text.
    static void NextLine(const std::wstring& pText, size_t* pPos, std::wstring& pPiece);

    // The index of the first character at which a line passes a width (-1: it fits), the
    // running sum restarting at every line feed (renderer::Font::GetTextSize). WrapLine
    // measures from the line feed that begins the current segment, so the answer must not
    // depend on what comes before the last line feed.
    typedef std::function<int(int pMaxWidth, const wchar_t* pText)> Measure;
    // Breaks pText into segments no wider than pMaxWidth by inserting line feeds: before
    // the last space of an overflowing segment, else before its last character that fits.
    // A segment that cannot hold two characters stays unbroken. Returns the segment count.
    // Takes time in proportion to the text's length.
    static int WrapLine(std::wstring& pText, int pMaxWidth, const Measure& pMeasure);

    // Copies of the stored lines, newest first, and of the scroll position.
    std::deque<std::wstring> Lines();
    int Scroll();

    static constexpr size_t kMaxLines = 100;
    static constexpr int kRows = 10;

    OpenGL* _Renderer;
    std::deque<std::wstring> _Lines;
    std::wstring _InputLine;
    std::mutex _Mutex;
    Font* _Font;
    std::unique_ptr<VertexBuffer> _VertexBuffer;
    VertexBuffer* _ScreenQuad;
    ShaderConstant* _Pos2D;
    std::unique_ptr<XmlShader> _XmlShader;
    Shader* _ScreenfillShader;  // the renderer's: it owns "Screenfill Shader"
    Shader* _FontShader;
    // Black, drawn under the band's shader when the frame has no scene texture to blur (no
    // main render target): the band then darkens the window's picture in place.
    std::unique_ptr<Texture2D> _BlankTexture;
    StateObject _BackgroundState;
    StateObject _TextState;
    float* _WindowWidth;
    float* _WindowHeight;
    float* _BlurStrength;
    int _Scroll;
    int _RenderSliceNum;

private:
    // WrapLine's step for a width narrower than a line feed: breaks the last segment of
    // pWrapped, which ends with a line feed, further; returns the line feeds added.
    static int BreakLastSegment(std::wstring& pWrapped);
    // Scroll position clamped to 0 .. count - 1 (0 with no lines); _Mutex held.
    int ClampScroll(int pScroll) const;
    // The steps of Work. AddBandGroup adds the frame's group with the band's background (over
    // a copy of the scene where there is one); AddLines adds the stored lines, wrapped,
    // newest at the bottom; AddText adds one row of text at height pY. pFirst counts the
    // vertices in the buffer so far.
    RenderGroup* AddBandGroup();
    void AddLines(RenderGroup* pGroup, const std::vector<std::wstring>& pLines, int pMaxWidth, float pPitch,
                  int* pFirst);
    void AddText(RenderGroup* pGroup, const std::wstring& pText, float pY, StateObject* pState, int* pFirst);
    // Cut when the object goes, so that no message reaches it afterwards.
    msgr::ConnectionList _Connections;
};

}  // namespace renderer
