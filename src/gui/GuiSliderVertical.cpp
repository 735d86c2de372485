/*
 * A vertical slider made of a track drawn from a SliderStyle, an optional caption above the track
 * and one thumb child that the user drags. The constructor sizes the slider from the caption and
 * the thumb piece and limits the thumb to the track. SetValue turns a value into a thumb position,
 * with the track top standing for _Max and the bottom for _Min. During a drag the thumb reports
 * its offset from its top limit as pDY, and the slider turns that offset back into _Value and runs
 * _OnChange.
 */
#include "gui/GuiSliderVertical.h"

#include <cmath>

#include "renderer/Font.h"
#include "gui/Gui.h"
#include "gui/GuiFrame.h"
#include "gui/GuiGeometry.h"

namespace renderer {

namespace {

// The thumb's piece, or an empty one when the style has gone (a later "GuiInit").
StyleRect ThumbPiece(Gui* pGui, int pStyle) {
    const ElementStyle* style = pGui->GetElementStyle(pStyle);
    return style ? style->Fill : StyleRect();
}

// A quotient that cannot be computed (a zero-length track, equal minimum and maximum) gives
// pFallback, so that no NaN reaches a value or an int.
double Fraction(double pNumerator, double pDenominator, double pFallback) {
    if (pDenominator == 0)
        return pFallback;
    const double f = pNumerator / pDenominator;
    // An infinite quotient, such as a huge numerator over a tiny denominator, also gives the
    // fallback.
    return std::isfinite(f) ? f : pFallback;
}

int ToPixels(double pValue) {
    if (!std::isfinite(pValue))
        return 0;
    // The value is clamped to plus or minus 1e9 so the cast to int is defined and later sums with
    // a position stay in range.
    if (pValue > 1e9)
        return 1000000000;
    if (pValue < -1e9)
        return -1000000000;
    return static_cast<int>(pValue);
}

}  // namespace

GuiSliderVertical::GuiSliderVertical(Gui* pGui, GuiEventRect* pFather, int pLength, float pMin, float pMax,
                                     int pSliderStyle, int pThumbStyle, int pThumbStyleHover, const wchar_t* pCaption)
    : GuiEventRect(pGui, pFather), _Max(pMax), _Min(pMin), _Value(pMax), _Caption(pCaption ? pCaption : L""),
      _Length(pLength), _TrackTop(0), _CaptionWidth(0), _SliderStyle(pSliderStyle), _ThumbStyle(pThumbStyle) {
    _Type = GuiTypeSliderVertical;
    const StyleRect q = ThumbPiece(pGui, pThumbStyle);
    int tw = 0, th = 0;
    const SliderStyle* style = pGui->GetSliderStyle(pSliderStyle);
    Font* font = style ? Font::Registry.Get(style->CaptionFont) : nullptr;
    if (font && !_Caption.empty())
        font->GetTextSize(&tw, &th, _Caption.c_str());
    // Negative sizes from GetTextSize are treated as zero.
    if (tw < 0)
        tw = 0;
    if (th < 0)
        th = 0;
    // Any length a script gives: the sums are taken wide and saturated.
    _Width = tw > q.width ? tw : SaturateInt(Wide(q.width) + 4);
    _CaptionWidth = tw;
    // Example: caption height 14, length 100 and a thumb piece 10 wide and 8 high give a height of
    // 14+100+8+3 = 125 and a track top of 14+4+3 = 21.
    _Height = SaturateInt(Wide(th) + _Length + q.height + 3);
    _TrackTop = SaturateInt(Wide(th) + q.height / 2 + 3);
    // The thumb's top ranges from half a thumb above the track top to half a thumb above the track
    // bottom, so its centre travels the _Length pixels. With the numbers above, minY is 17 and
    // maxY is 117.
    const int minY = SaturateInt(Wide(_TrackTop) - q.height / 2);
    const int maxY = SaturateInt(Wide(_Length) + _TrackTop - q.height / 2);
    const int thumbX = SaturateInt((Wide(_Width) - q.width) / 2);
    GuiSliderVerticalChild* thumb =
        new GuiSliderVerticalChild(pGui, this, pThumbStyle, pThumbStyleHover, thumbX, minY, minY, maxY);
    _Children.insert(_Children.begin(), thumb);
}

void GuiSliderVertical::SetValue(float pValue) {
    // NaN compares false both ways: it would stay NaN through the clamp. It stands for _Min.
    // With equal minimum and maximum the thumb stays at the top.
    float value = std::isnan(pValue) ? _Min : pValue;
    // Example: with a range of 0 to 10, 12 becomes 10 and -3 becomes 0.
    value = value < _Max ? value : _Max;
    value = value > _Min ? value : _Min;
    _Value = value;
    GuiEventRect* thumb = Thumb();
    if (!thumb)
        return;
    const StyleRect q = ThumbPiece(_Gui, _ThumbStyle);
    // t is the thumb's distance from the top: _Max gives 0 and _Min gives _Length. Example: range
    // 0 to 10, value 2.5 and length 100 give a fraction of 0.25 and t = 75.
    const double t = _Length * (1.0 - Fraction(static_cast<double>(_Value) - _Min, static_cast<double>(_Max) - _Min, 1.0));
    thumb->_X = SaturateInt((Wide(_Width) - q.width) / 2);
    thumb->_Y = SaturateInt(Wide(_TrackTop) - q.height / 2 + ToPixels(t));
}

bool GuiSliderVertical::OnMouseMove(GuiEventRect* pSender, int pX, int pY, int pDX, int pDY) {
    GuiEventRect* thumb = Thumb();
    if (pSender && pSender == thumb) {
        // A zero-length track has one position: the top, _Max.
        _Value = static_cast<float>(_Min + (1.0 - Fraction(pDY, _Length, 0.0)) * (static_cast<double>(_Max) - _Min));
        if (_OnChange) {
            const boost::function<void()> call = _OnChange;  // the call may delete the slider
            call();
        }
        return true;
    }
    if (_Active && Contains(pX, pY)) {
        if (thumb)
            thumb->OnMouseMove(this, pX - _X, pY - _Y, pDX, pDY);
        return true;
    }
    return false;
}

void GuiSliderVertical::Draw(int pOriginX, int pOriginY) {
    if (!_Active)
        return;
    const SliderStyle* style = _Gui->GetSliderStyle(_SliderStyle);
    if (!style)
        return;
    const SliderStyle& s = *style;
    const int64_t a = Wide(pOriginX) + _X, b = Wide(pOriginY) + _Y;
    // The track pieces are centred on the width of the top piece.
    const int64_t x0 = a + (Wide(_Width) - s.Top.width) / 2;
    DrawPiece(_Gui, s.Top, x0, b + _TrackTop, s.Color);
    DrawPiece(_Gui, s.Center, x0, b + _TrackTop + s.Top.height, s.Center.width,
              Wide(_Length) - s.Top.height - s.Bottom.height, s.Color);
    DrawPiece(_Gui, s.Bottom, x0, b + _TrackTop + _Length - s.Bottom.height, s.Color);
    if (!_Caption.empty()) {
        float color[4];
        ColorArray(s.CaptionColor, color);
        // The caption is centred horizontally on the slider's top edge, above the track.
        _Gui->AddText(s.CaptionFont, SaturateInt(a + (Wide(_Width) - _CaptionWidth) / 2), SaturateInt(b), color,
                      _Caption.c_str());
    }
    if (GuiEventRect* thumb = Thumb())
        thumb->Draw(SaturateInt(a), SaturateInt(b));
}

GuiSliderVerticalChild::GuiSliderVerticalChild(Gui* pGui, GuiEventRect* pFather, int pStyle, int pHoverStyle, int pX,
                                               int pY, int pMinY, int pMaxY)
    : GuiActionElement(pGui, pFather, pStyle, pHoverStyle), _MaxY(pMaxY), _MinY(pMinY), _Dragging(false) {
    _Type = GuiTypeInternal;
    _X = pX;
    _Y = pY;
}

bool GuiSliderVerticalChild::OnMouseDown(GuiEventRect*, int pButton, int pX, int pY) {
    if (_Active && Contains(pX, pY)) {
        Hover();
        if (pButton == 0) {
            _Dragging = true;
            // Capturing the mouse keeps the moves coming while the pointer leaves the thumb during
            // a drag.
            _Gui->SetMouseCapture(this);
        }
        return true;
    }
    _Hover = false;
    _Gui->SetMouseCapture(nullptr);
    return false;
}

bool GuiSliderVerticalChild::OnMouseUp(GuiEventRect*, int pButton, int, int) {
    if (pButton == 0 && _Dragging) {
        _Dragging = false;
        _Gui->SetMouseCapture(nullptr);
    }
    // A release always counts as handled, whether or not a drag was running.
    return true;
}

bool GuiSliderVerticalChild::OnMouseMove(GuiEventRect* pSender, int pX, int pY, int pDX, int pDY) {
    if (!_Dragging)
        return GuiActionElement::OnMouseMove(pSender, pX, pY, pDX, pDY);
    // The drag adds pDY to the current position in 64 bits and keeps the result within the track
    // limits.
    int64_t y = Wide(_Y) + pDY;
    if (y > _MaxY)
        y = _MaxY;
    if (y < _MinY)
        y = _MinY;
    _Y = SaturateInt(y);
    if (_Father)
        _Father->OnMouseMove(this, pX, pY, 0, SaturateInt(Wide(_Y) - _MinY));
    return true;
}

}  // namespace renderer
