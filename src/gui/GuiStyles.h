#pragma once
// The style records of the GUI: rectangles of the GUI atlas ("gfx/GuiElements.tga") with their
// texture coordinates, grouped with colours and caption settings as "gfx/GuiStyles.xml"
// defines them. The GUI task keeps one table per kind; an element names a style by its
// zero-based number among the styles of its kind.
//
// Every field starts at zero. The reader keeps one working record per kind while it reads a
// file, so a field that a style element may leave unwritten (a window style's optional Bar,
// a caption position without "x") holds what the previous style of that kind set, or zero.
#include <cstdint>
#include <vector>

#include "core/Math.h"

namespace renderer {

// One rectangle: in a stored style, atlas pixels from the top-left corner with the texture
// coordinates of the centres of its outer texel rows and columns; handed to
// Gui::AddStyleQuad, the screen position and drawn size with the style's coordinates.
//
// A stored width or height lies within -MaxStyleSide..MaxStyleSide (the reader refuses others):
// no driver makes a texture side longer than 65536 texels, and a sum of a few such sizes, as
// the elements' layouts take them, stays far inside int. A negative size mirrors the piece.
constexpr int32_t MaxStyleSide = 65536;

struct StyleRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    float texLeft = 0;
    float texTop = 0;
    float texRight = 0;
    float texBottom = 0;
};

struct WindowStyle {
    StyleRect LeftTop, LeftBottom, RightTop, RightBottom, LeftCenter, RightCenter, Left, Right, Top, Bottom, Fill, Bar;
    int32_t CaptionX = 0;
    int32_t CaptionY = 0;
    int32_t CaptionFont = 0;
    Vec4 CaptionColor;
};

struct ButtonStyle {
    StyleRect LeftTop, LeftBottom, RightTop, RightBottom, Left, Right, Top, Bottom, Fill;
    Vec4 Color;
    Vec4 CaptionColor;
    int32_t CaptionFont = 0;
};

struct ElementStyle {
    StyleRect Fill;
    Vec4 Color;
};

struct SliderStyle {
    StyleRect Top, Center, Bottom;
    Vec4 Color;
    Vec4 CaptionColor;
    int32_t CaptionFont = 0;
};

struct RectStyle {
    StyleRect LeftTop, LeftBottom, RightTop, RightBottom, Left, Right, Top, Bottom, Fill;
    Vec4 Color;
    Vec4 CaptionColor;
    int32_t CaptionFont = 0;
    int32_t CaptionX = 0;
    int32_t CaptionY = 0;
};

// The GUI's style tables, one per kind, each in the order of the style file.
struct StyleTables {
    std::vector<WindowStyle> windows;
    std::vector<ButtonStyle> buttons;
    std::vector<ElementStyle> elements;
    std::vector<SliderStyle> sliders;
    std::vector<RectStyle> rects;
};

}  // namespace renderer
