#pragma once
// A vertical slider: a caption above a track and a thumb (its first child) that the user
// drags. The thumb's centre travels _Length pixels from _TrackTop (value _Max) down to
// _TrackTop + _Length (value _Min).
#include <string>

#include <boost/function.hpp>

#include "gui/GuiActionElement.h"

namespace renderer {

class GuiSliderVerticalChild;

class GuiSliderVertical : public GuiEventRect {
public:
    GuiSliderVertical(Gui* pGui, GuiEventRect* pFather, int pLength, float pMin, float pMax, int pSliderStyle,
                      int pThumbStyle, int pThumbStyleHover, const wchar_t* pCaption);

    bool OnMouseMove(GuiEventRect* pSender, int pX, int pY, int pDX, int pDY) override;
    void Draw(int pOriginX, int pOriginY) override;

    // Clamps the value to _Min.._Max and places the thumb; calls nothing.
    void SetValue(float pValue);
    GuiEventRect* Thumb() const { return _Children.empty() ? nullptr : _Children.front(); }

    float _Max;
    float _Min;
    float _Value;
    std::wstring _Caption;
    boost::function<void()> _OnChange;
    int _Length;
    int _TrackTop;
    int _CaptionWidth;
    int _SliderStyle;
    int _ThumbStyle;
};

// The thumb: an internal part, which scripts cannot move, resize or delete.
class GuiSliderVerticalChild : public GuiActionElement {
public:
    GuiSliderVerticalChild(Gui* pGui, GuiEventRect* pFather, int pStyle, int pHoverStyle, int pX, int pY, int pMinY,
                           int pMaxY);

    bool OnMouseDown(GuiEventRect* pSender, int pButton, int pX, int pY) override;
    bool OnMouseUp(GuiEventRect* pSender, int pButton, int pX, int pY) override;
    bool OnMouseMove(GuiEventRect* pSender, int pX, int pY, int pDX, int pDY) override;

    int _MaxY;
    int _MinY;
    bool _Dragging;
};

}  // namespace renderer
