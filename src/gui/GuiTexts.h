/*
 * Holds the GUI task's fixed strings: its task name, its error messages, qualified method names
 * for the places those errors come from, and the paths and resource names of the texture atlas,
 * the style file and the shaders it loads.
 */
#pragma once
// Fixed texts and file names of the GUI task.
namespace renderer {
namespace GuiTexts {

// constexpr namespace-scope variables are const and so have internal linkage: every file that
// includes this header gets its own copies without clashing at link time.
constexpr const char* TaskName = "Gui";
constexpr const char* NotTopLevel = "GuiElement not in Top-Level";
constexpr const char* InvalidSlice = "Invalid RenderSlice";
constexpr const char* InvalidFontId = "Invalid Font-Id";

constexpr const char* WhereBringToForeground = "renderer::Gui::BringToForeground";
constexpr const char* WhereDoGuiInit = "renderer::Gui::DoGuiInit";
constexpr const char* WhereAddText = "renderer::Gui::AddText";

constexpr const char* AtlasFile = "gfx/GuiElements.tga";
constexpr const char* StyleFile = "gfx/GuiStyles.xml";
constexpr const char* GuiShaderFile = "shader/gui.xml";
constexpr const char* ScreenfillShaderFile = "shader/screenfill2.xml";
constexpr const char* TextureDebuggerShaderFile = "shader/texturedebugger.xml";
constexpr const char* AtlasName = "Gui Texture";
constexpr const char* FontShaderName = "Font Shader";

}  // namespace GuiTexts
}  // namespace renderer
