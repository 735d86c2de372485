#pragma once
// Drawing helpers shared by the elements: one piece of a style at a window position, and
// the nine-piece frame (four corners, four edges, fill) of button, rect and window styles.
// Places and sizes are taken wide (GuiGeometry.h) and saturated into the piece.
#include <cstdint>

#include "core/Math.h"
#include "gui/Gui.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiStyles.h"

namespace renderer {

// Piece pPiece at (pX, pY) in its own size.
inline void DrawPiece(Gui* pGui, const StyleRect& pPiece, int64_t pX, int64_t pY, const Vec4& pColor) {
    StyleRect r = pPiece;
    r.x = SaturateInt(pX);
    r.y = SaturateInt(pY);
    pGui->AddStyleQuad(r, pColor);
}

// Piece pPiece at (pX, pY), stretched to pWidth x pHeight (negative sizes pass as they are).
inline void DrawPiece(Gui* pGui, const StyleRect& pPiece, int64_t pX, int64_t pY, int64_t pWidth, int64_t pHeight,
                      const Vec4& pColor) {
    StyleRect r = pPiece;
    r.x = SaturateInt(pX);
    r.y = SaturateInt(pY);
    r.width = SaturateInt(pWidth);
    r.height = SaturateInt(pHeight);
    pGui->AddStyleQuad(r, pColor);
}

// Pieces 1 to 6 (corners, top and bottom edges) of the frame at (a, b), W x H.
template <typename Style>
void DrawFrameTopBottom(Gui* pGui, const Style& s, int64_t a, int64_t b, int64_t W, int64_t H, const Vec4& c) {
    DrawPiece(pGui, s.LeftTop, a, b, c);
    DrawPiece(pGui, s.RightTop, a + W - s.RightTop.width, b, c);
    DrawPiece(pGui, s.Top, a + s.LeftTop.width, b, W - s.LeftTop.width - s.RightTop.width, s.Top.height, c);
    DrawPiece(pGui, s.LeftBottom, a, b + H - s.LeftBottom.height, c);
    DrawPiece(pGui, s.RightBottom, a + W - s.RightBottom.width, b + H - s.RightBottom.height, c);
    DrawPiece(pGui, s.Bottom, a + s.LeftBottom.width, b + H - s.Bottom.height,
              W - s.LeftBottom.width - s.RightBottom.width, s.Bottom.height, c);
}

// Pieces 7 to 9 (side edges and fill).
template <typename Style>
void DrawFrameSides(Gui* pGui, const Style& s, int64_t a, int64_t b, int64_t W, int64_t H, const Vec4& c) {
    DrawPiece(pGui, s.Left, a, b + s.LeftTop.height, s.Left.width, H - s.LeftTop.height - s.LeftBottom.height, c);
    DrawPiece(pGui, s.Right, a + W - s.Right.width, b + s.RightTop.height, s.Right.width,
              H - s.RightTop.height - s.RightBottom.height, c);
    DrawPiece(pGui, s.Fill, a + s.Left.width, b + s.Top.height, W - s.Left.width - s.Right.width,
              H - s.Top.height - s.Bottom.height, c);
}

template <typename Style>
void DrawFrame(Gui* pGui, const Style& s, int64_t a, int64_t b, int64_t W, int64_t H, const Vec4& c) {
    DrawFrameTopBottom(pGui, s, a, b, W, H, c);
    DrawFrameSides(pGui, s, a, b, W, H, c);
}

inline void ColorArray(const Vec4& pColor, float* pOut) {
    pOut[0] = pColor.x;
    pOut[1] = pColor.y;
    pOut[2] = pColor.z;
    pOut[3] = pColor.w;
}

}  // namespace renderer
