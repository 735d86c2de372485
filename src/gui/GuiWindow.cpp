/*
 * Draws a framed window from its WindowStyle and routes mouse events to its children in the
 * window's own coordinates. With a caption, the frame's side pieces are shortened to make room for
 * centre pieces beside a caption bar; the caption text sits on that bar, and the children's origin
 * moves down by BarHeight. A left press on the bar starts a drag: moves then shift the window by
 * the mouse delta, clamped to the program window, and the next release ends it. Inside the window
 * every press, release and move is consumed.
 */
#include "gui/GuiWindow.h"

#include "gui/Gui.h"
#include "gui/GuiFrame.h"
#include "gui/GuiGeometry.h"

namespace renderer {

GuiWindow::GuiWindow(Gui* pGui, GuiEventRect* pFather, bool pFlag, int pWindowStyle, const wchar_t* pCaption)
    : GuiEventRect(pGui, pFather), _Flag(pFlag), _Dragging(false), _WindowStyle(pWindowStyle) {
    _Type = GuiTypeWindow;
    // A null caption leaves the caption empty, so the window has no bar.
    if (pCaption)
        _Caption = pCaption;
}

int GuiWindow::BarHeight() {
    if (_Caption.empty())
        return 0;
    // A second "GuiInit" may have loaded fewer styles: such a window has no bar to hit.
    const WindowStyle* style = _Gui->GetWindowStyle(_WindowStyle);
    // The bar height is Top plus Bar, added in 64 bits: Top 4 and Bar 20 give 24.
    return style ? SaturateInt(Wide(style->Top.height) + style->Bar.height) : 0;
}

bool GuiWindow::OnMouseDown(GuiEventRect*, int pButton, int pX, int pY) {
    if (!_Active || !Contains(pX, pY))
        return false;
    // Inside the window: both differences lie between 0 and its size.
    const int64_t inside = pY - _Y;
    const int bar = BarHeight();
    // Only a left press on the bar of a captioned window starts a drag; other buttons there go on
    // to the children.
    if (!_Caption.empty() && inside < bar && pButton == 0) {
        _Dragging = true;
        return true;
    }
    // Children get coordinates relative to the content below the bar: _Y 100, pY 130 and a bar of
    // 24 give inside 30 and y 6.
    const int y = SaturateInt(inside - bar);
    const int x = pX - _X;
    // The first child that takes the press ends the walk.
    ForEachChildUntil([&](GuiEventRect* pChild) { return pChild->OnMouseDown(this, pButton, x, y); });
    // The press is consumed even when no child took it.
    return true;
}

bool GuiWindow::OnMouseUp(GuiEventRect*, int pButton, int pX, int pY) {
    // The release that ends a drag goes to no child, wherever it happens.
    if (_Dragging) {
        _Dragging = false;
        return true;
    }
    if (!_Active || !Contains(pX, pY))
        return false;
    const int y = SaturateInt(Wide(pY - _Y) - BarHeight());
    const int x = pX - _X;
    // Every child gets the release, whatever the earlier ones return.
    ForEachChild([&](GuiEventRect* pChild) { pChild->OnMouseUp(this, pButton, x, y); });
    return true;
}

bool GuiWindow::OnMouseMove(GuiEventRect*, int pX, int pY, int pDX, int pDY) {
    if (_Dragging) {
        // A script may have moved or resized the window anywhere meanwhile.
        int64_t x = Wide(_X) + pDX, y = Wide(_Y) + pDY;
        int windowWidth = 0, windowHeight = 0;
        _Gui->GetWindowSize(&windowWidth, &windowHeight);
        const int64_t width = windowWidth, height = windowHeight;
        // Clamping keeps the window inside the program window: width 800, _Width 300 and x 600
        // give x 500.
        if (x < 0)
            x = 0;
        else if (x > width - _Width)
            x = width - _Width;
        if (y < 0)
            y = 0;
        else if (y > height - _Height)
            y = height - _Height;
        _X = SaturateInt(x);
        _Y = SaturateInt(y);
        return true;
    }
    if (!_Active || !Contains(pX, pY))
        return false;
    const int y = SaturateInt(Wide(pY - _Y) - BarHeight());
    const int x = pX - _X;
    // Every child gets the move, with the window's coordinates below the bar.
    ForEachChild([&](GuiEventRect* pChild) { pChild->OnMouseMove(this, x, y, pDX, pDY); });
    return true;
}

void GuiWindow::Draw(int pOriginX, int pOriginY) {
    if (!_Active)
        return;
    const WindowStyle* style = _Gui->GetWindowStyle(_WindowStyle);
    if (!style)
        return;
    const WindowStyle& s = *style;
    const Vec4 white(1, 1, 1, 1);
    const int64_t a = Wide(pOriginX) + _X, W = _Width, H = _Height;
    int64_t b = Wide(pOriginY) + _Y;
    DrawFrameTopBottom(_Gui, s, a, b, W, H, white);
    // Without a caption the sides run the full height, with no bar or centre pieces.
    if (_Caption.empty()) {
        DrawFrameSides(_Gui, s, a, b, W, H, white);
    } else {
        // Each side starts below its top corner and its centre piece, and its height drops by both
        // corner pieces and the centre piece.
        DrawPiece(_Gui, s.Left, a, b + s.LeftTop.height + s.LeftCenter.height, s.Left.width,
                  H - s.LeftTop.height - s.LeftBottom.height - s.LeftCenter.height, white);
        DrawPiece(_Gui, s.Right, a + W - s.Right.width, b + s.RightTop.height + s.RightCenter.height, s.Right.width,
                  H - s.RightTop.height - s.RightBottom.height - s.RightCenter.height, white);
        // The fill starts below the top edge and the bar.
        DrawPiece(_Gui, s.Fill, a + s.Left.width, b + s.Top.height + s.Bar.height, W - s.Left.width - s.Right.width,
                  H - s.Top.height - s.Bottom.height - s.Bar.height, white);
        DrawPiece(_Gui, s.LeftCenter, a, b + s.LeftTop.height, white);
        DrawPiece(_Gui, s.RightCenter, a + W - s.RightCenter.width, b + s.RightTop.height, white);
        DrawPiece(_Gui, s.Bar, a + s.LeftCenter.width, b + s.Top.height, W - s.LeftCenter.width - s.RightCenter.width,
                  s.Bar.height, white);
        float color[4];
        ColorArray(s.CaptionColor, color);
        _Gui->AddText(s.CaptionFont, SaturateInt(a + s.CaptionX), SaturateInt(b + s.CaptionY), color, _Caption.c_str());
        // Children of a captioned window are drawn below the bar; they are drawn after the frame,
        // so they appear over it.
        b = b + s.Top.height + s.Bar.height;
    }
    for (GuiEventRect* child : _Children)
        child->Draw(SaturateInt(a), SaturateInt(b));
}

}  // namespace renderer
