#pragma once
// The GUI task: owns the GUI's elements, style tables and drawing resources, routes mouse
// events and typed characters to the elements while it holds the input focus, and draws the
// active top-level elements into its render slice once per frame, one layer each.
//
//   "GuiInit" (slice)        buffers, shaders, atlas "gfx/GuiElements.tga", styles
//                            "gfx/GuiStyles.xml", the window size; the slice becomes a
//                            post-processing slice, hidden like the task
//   "GuiSetActive" (bool)    shows the GUI and takes the focus (mask 10: characters, mouse),
//                            or hides it when no top-level element is active any more
//   "Mouse", "KeyboardChar"  routing, when the message names this Gui as owner
//
// Elements draw through AddStyleQuad and AddText (and texture viewers through
// AddTextureViewer); Work turns every active top-level element into one post-processing
// pass that copies the picture so far and blends the element's quads and texts over it.
#include <string>
#include <vector>


#include "core/HandlerList.h"
#include "core/Math.h"
#include "core/messages/GuiMessages.h"
#include "core/messages/InputMessages.h"
#include "core/tasks/Task.h"
#include "gui/GuiStyles.h"
#include "renderer/StateObject.h"

// The GUI's messages with their handlers, in connection order: the four of the task, then
// the element messages (GuiHandlers.cpp).
#define NY_GUI_HANDLERS(CLASS, NONE) \
    CLASS(MsgGuiInit, DoGuiInit) \
    CLASS(MsgGuiSetActive, DoGuiSetActive) \
    CLASS(MsgMouse, DoMouse) \
    CLASS(MsgKeyboardChar, DoKeyboardChar) \
    CLASS(MsgGuiGetFont, DoGuiGetFont) \
    CLASS(MsgGuiAddCharsToFonts, DoGuiAddCharsToFonts) \
    CLASS(MsgGuiDeleteElement, GuiDeleteElement) \
    CLASS(MsgGuiCreateWindow, DoGuiCreateWindow) \
    CLASS(MsgGuiCreateButton, DoGuiCreateButton) \
    CLASS(MsgGuiCreateText, DoGuiCreateText) \
    CLASS(MsgGuiCreateTextInput, DoGuiCreateTextInput) \
    CLASS(MsgGuiCreateSliderVertical, DoGuiCreateSliderVertical) \
    CLASS(MsgGuiElementSetActive, DoGuiElementSetActive) \
    CLASS(MsgGuiElementSetRect, DoGuiElementSetRect) \
    CLASS(MsgGuiElementSetPosition, DoGuiElementSetPosition) \
    CLASS(MsgGuiElementGetX, DoGuiElementGetX) \
    CLASS(MsgGuiElementGetY, DoGuiElementGetY) \
    CLASS(MsgGuiElementGetWidth, DoGuiElementGetWidth) \
    CLASS(MsgGuiElementGetHeight, DoGuiElementGetHeight) \
    CLASS(MsgGuiElementToForeground, DoGuiElementToForeground) \
    CLASS(MsgGuiWindowSetCaption, DoGuiWindowSetCaption) \
    CLASS(MsgGuiButtonSetOnPress, DoGuiButtonSetOnPress) \
    CLASS(MsgGuiButtonSetCaption, DoGuiButtonSetCaption) \
    CLASS(MsgGuiTextSetColor, DoGuiTextSetColor) \
    CLASS(MsgGuiTextSetCaption, DoGuiTextSetCaption) \
    CLASS(MsgGuiTextInputSetOnChange, DoGuiTextInputSetOnChange) \
    CLASS(MsgGuiTextInputSetOnLooseFocus, DoGuiTextInputSetOnLooseFocus) \
    CLASS(MsgGuiTextInputSetCaption, DoGuiTextInputSetCaption) \
    CLASS(MsgGuiTextInputGetCaption, DoGuiTextInputGetCaption) \
    CLASS(MsgGuiSliderVerticalSetOnChange, DoGuiSliderVerticalSetOnChange) \
    CLASS(MsgGuiSliderVerticalSetValue, DoGuiSliderVerticalSetValue) \
    CLASS(MsgGuiSliderVerticalGetValue, DoGuiSliderVerticalGetValue) \
    CLASS(MsgGuiSliderVerticalSetMinMax, DoGuiSliderVerticalSetMinMax)

class TiXmlNode;
class TiXmlElement;

namespace renderer {

class OpenGL;
class Font;
class RenderGroup;
class RenderSlice;
class GuiButton;
class GuiColorView;
class GuiEventRect;
class GuiSelect;
struct GuiSelectSetup;
class GuiSliderVertical;
class GuiText;
class GuiTextInput;
class GuiTextureViewer;
class GuiWindow;
class Shader;
class ShaderConstant;
class Texture2D;
class VertexBuffer;
class XmlShader;

class Gui : public tsk::Task {
public:
    // A text printed into the text buffer while drawing.
    struct QueuedText {
        Font* _Font;
        float _X;
        float _Y;
        float _Color[4];
        int _FirstVertex;
        int _VertexCount;
    };
    // What one top-level element and its descendants added.
    struct Layer {
        int _QuadCount;
        int _TextCount;
        int _TextureViewerCount;
    };
    struct QueuedTextureViewer {
        int _X;
        int _Y;
        GuiEventRect* _Viewer;
    };
    // What the elements' Draw calls queued for the frame. Work empties it and then draws each
    // active top-level element into it, one layer each.
    struct FrameQueue {
        std::vector<QueuedText> texts;
        std::vector<Layer> layers;
        std::vector<QueuedTextureViewer> textureViewers;
        // What the layer being drawn has added so far.
        Layer open{0, 0, 0};
    };
    // What the layers are drawn with: what "GuiInit" made or looked up (null before it) and
    // the GUI's two state objects.
    struct DrawResources {
        VertexBuffer* elementBuffer;  // the element quads, then the texture viewers' quads
        VertexBuffer* textBuffer;     // the glyph quads
        Texture2D* atlas;             // "gfx/GuiElements.tga"
        Shader* guiShader;            // draws the element quads
        Shader* screenfillShader;     // the copy pass of every layer
        Shader* fontShader;           // draws the texts
        Shader* textureViewerShader;  // given to every texture viewer
        ShaderConstant* pos2D;
        ShaderConstant* fontColor;
        StateObject* screenfillState;  // every setting at its default
        StateObject* blendState;       // alpha blending
    };

    explicit Gui(OpenGL* pRenderer);
    ~Gui() override;
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    void Work(uint32_t pThread) override;

    // The handlers of NY_GUI_HANDLERS; the element messages' handlers (GuiHandlers.cpp) make
    // every check before any change.
    NY_DECLARE_HANDLERS(NY_GUI_HANDLERS)

    // Cuts every message connection of this Gui: no message reaches it any more.
    void Disconnect();

    // Factories (GuiFactories.cpp): a null father makes a top-level element at the front.
    // A missing style raises NyException and leaves no element behind.
    GuiWindow* CreateWindow(GuiEventRect* pFather, int pX, int pY, int pWidth, int pHeight, bool pFlag,
                            int pWindowStyle, const wchar_t* pCaption);
    GuiButton* CreateButton(GuiEventRect* pFather, int pX, int pY, int pWidth, int pHeight, int pButtonStyle,
                            int pButtonStyleHighlight, const wchar_t* pCaption);
    GuiText* CreateText(GuiEventRect* pFather, int pX, int pY, int pFont, const wchar_t* pText);
    GuiTextInput* CreateTextInput(GuiEventRect* pFather, int pX, int pY, int pWidth, int pHeight, int pRectStyle,
                                  int pRectStyleFocus, int pMaxLength, const wchar_t* pText);
    GuiSliderVertical* CreateSliderVertical(GuiEventRect* pFather, int pX, int pY, int pLength, float pMin, float pMax,
                                            int pSliderStyle, int pThumbStyle, int pThumbStyleHover,
                                            const wchar_t* pCaption);
    GuiSelect* CreateSelect(GuiEventRect* pFather, int pX, int pY, const GuiSelectSetup* pSetup);
    // Checks nothing: a viewer of a missing or empty texture draws nothing.
    GuiTextureViewer* CreateTextureViewer(GuiEventRect* pFather, int pX, int pY, int pWidth, int pHeight,
                                          Texture2D* pTexture);
    GuiColorView* CreateColorView(GuiEventRect* pFather, int pX, int pY, int pElementStyle);

    // Routing; coordinates are window pixels from the top-left corner.
    void MouseDown(int pButton, int pX, int pY);
    void MouseUp(int pButton, int pX, int pY);
    void MouseMove(int pX, int pY, int pDX, int pDY);
    void KeyboardChar(unsigned short pChar);
    // The position of the last mouse-move event that a Gui handled goes back to 0, 0.
    static void ResetLastMousePosition();

    // The three elements that take events before the top-level list: the capture element
    // gets every button event first, the hover element every move event first, the focus
    // element every typed character. Elements set them; routing clears the first two when
    // their element declines an event. Null where none.
    void SetMouseCapture(GuiEventRect* pElement) { _MouseCapture = pElement; }
    void SetMouseHover(GuiEventRect* pElement) { _MouseHover = pElement; }
    void SetKeyboardFocus(GuiEventRect* pElement) { _KeyboardFocus = pElement; }
    GuiEventRect* GetMouseCapture() const { return _MouseCapture; }
    GuiEventRect* GetMouseHover() const { return _MouseHover; }
    GuiEventRect* GetKeyboardFocus() const { return _KeyboardFocus; }
    // Clears the capture, hover and keyboard-focus references that name the element (the
    // element destructor calls this).
    void Forget(GuiEventRect* pElement);

    // The top-level list; index 0 is the front.
    void AddTopLevel(GuiEventRect* pElement);
    void RemoveTopLevel(GuiEventRect* pElement);
    void BringToForeground(GuiEventRect* pElement);
    const std::vector<GuiEventRect*>& TopLevel() const { return _TopLevel; }

    void LoadGuiShader(const char* pPath);
    void LoadGuiTexture(const char* pPath);

    // The style file (GuiStyleReader.cpp): LoadStyles adds the file's styles to the tables.
    void LoadStyles(const char* pPath);
    void ClearStyles();
    void XmlLoadRect(TiXmlNode* pNode, StyleRect& pRect);
    void XmlLoadColor(TiXmlNode* pNode, Vec4& pColor);
    void ComputeTexCoords(StyleRect& pRect);
    // A style by its number among the styles of its kind; null when there is none.
    WindowStyle* GetWindowStyle(int pNumber);
    ButtonStyle* GetButtonStyle(int pNumber);
    ElementStyle* GetElementStyle(int pNumber);
    SliderStyle* GetSliderStyle(int pNumber);
    RectStyle* GetRectStyle(int pNumber);
    const StyleTables& Styles() const { return _Styles; }

    // Drawing (GuiDraw.cpp): called from the elements' Draw while Work runs.
    void AddStyleQuad(const StyleRect& pRect, const Vec4& pColor);
    void AddText(int pFontId, int pX, int pY, const float* pRgba, const wchar_t* pText);
    void AddTextureViewer(int pX, int pY, GuiEventRect* pViewer);
    void CloseLayer();
    const FrameQueue& Queued() const { return _Frame; }
    DrawResources GetDrawResources();

    // The window size that "GuiInit" looked up, for elements that stay inside the window;
    // false (and 0, 0) before it.
    bool GetWindowSize(int* pWidth, int* pHeight) const;
    // The render slice that "GuiInit" gave the GUI, -1 before it.
    int GetRenderSliceNum() const { return _RenderSliceNum; }

private:
    StyleTables _Styles;
    std::vector<GuiEventRect*> _TopLevel;
    FrameQueue _Frame;
    Texture2D* _GuiTexture;
    VertexBuffer* _ElementBuffer;
    VertexBuffer* _TextBuffer;
    XmlShader* _GuiShader;
    XmlShader* _TextureDebuggerShader;
    Shader* _FontShader;
    XmlShader* _ScreenfillShader;
    ShaderConstant* _Pos2D;
    ShaderConstant* _FontColor;
    int* _WindowWidth;
    int* _WindowHeight;
    int _RenderSliceNum;
    OpenGL* _Renderer;
    StateObject _ScreenfillState;
    StateObject _BlendState;
    GuiEventRect* _KeyboardFocus;
    GuiEventRect* _MouseCapture;
    GuiEventRect* _MouseHover;

    // Fonts that Font elements of the style file created; deleted with the Gui.
    std::vector<Font*> _StyleFonts;
    msgr::Messager* _Messager;
    // Cut when the object goes, so that no message reaches it afterwards.
    msgr::ConnectionList _Connections;

    // The position of the last mouse-move event that a Gui handled.
    static int _LastMouseX;
    static int _LastMouseY;

    void ReleaseResources();
    void SendFocus(int pAction);

    // The steps of Work (GuiDraw.cpp).
    bool ReadyToDraw() const;
    void DrawLayers();
    RenderGroup* AddLayerGroup(RenderSlice* pSlice, bool pCopyPicture);
    void AddQuadCall(RenderGroup* pGroup, const Layer& pLayer, int& pQuadVertex);
    void AddTextCalls(RenderGroup* pGroup, const Layer& pLayer, size_t pFirst);
    void AddTextureViewerCalls(RenderGroup* pGroup, const Layer& pLayer, size_t pFirst);
    void QueueUploads();

    void ReadFont(TiXmlElement* pElement, const std::string& pPath);
    void Link(GuiEventRect* pFather, GuiEventRect* pElement);
    template <typename Record, typename Kind>
    void ReadStyle(TiXmlElement* pElement, Record& pWork, const Kind& pKind, const std::string& pPath);
};

}  // namespace renderer
