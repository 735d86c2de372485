/*
 * A select list made of three element kinds that work together. The list owns its items as
 * children and keeps two scroll buttons outside the children. Items and buttons report a button-0
 * press back to the list through TellList, and the list then scrolls or changes the selection. A
 * selection change runs with button -1: the list sends an up to the old item and a down to the new
 * one, which sets _Selected and takes the mouse capture. UpdateLayout must follow every change to
 * the items or to _FirstVisible, because it alone decides which items are active and where they
 * sit.
 */
#include "gui/GuiSelect.h"

#include <algorithm>
#include <vector>

#include "gui/Gui.h"
#include "gui/GuiFrame.h"
#include "gui/GuiGeometry.h"
#include "renderer/Font.h"

namespace renderer {

namespace {

// Line height of a RectStyle's caption font; 0 when the font is gone.
int LineHeight(const RectStyle* pStyle) {
    // A null style and a caption font missing from the registry both give 0, so ItemHeight then
    // counts only the item frame's top and bottom borders.
    const Font* font = pStyle ? Font::Registry.Get(pStyle->CaptionFont) : nullptr;
    return font ? font->_LineHeight : 0;
}

// A press or release on a list's item or scroll button: over it, the part shows its hover
// look and tells the list of button 0; elsewhere it drops the hover look.
template <typename Part>
bool TellList(Part* pPart, GuiSelect::ButtonEvent pEvent, int pButton, int pX, int pY) {
    // An inactive part, such as an item scrolled out of view, never claims the event, even when
    // the point lies inside its old rectangle.
    if (pPart->_Active && pPart->Contains(pX, pY)) {
        pPart->Hover();
        if (pButton == 0)
            (pPart->_Father->*pEvent)(pPart, 0, pX, pY);
        return true;
    }
    pPart->_Hover = false;
    return false;
}

}  // namespace

// ---- the list ----

GuiSelect::GuiSelect(Gui* pGui, GuiEventRect* pFather, const GuiSelectSetup* pSetup)
    : GuiEventRect(pGui, pFather), _UpButton(nullptr), _DownButton(nullptr),
      _SelectRectStyle(pSetup->SelectRectStyle), _Selection(-1), _FirstVisible(0),
      _VisibleElements(pSetup->VisibleElements), _ElementWidth(0), _ElementGap(pSetup->ElementGap),
      _ElementRectStyle(pSetup->ElementRectStyle), _ElementRectStyleHover(pSetup->ElementRectStyleHover),
      _ElementRectStyleSelected(pSetup->ElementRectStyleSelected) {
    _Type = GuiTypeSelect;
    _Width = pSetup->Width;
    const RectStyle* s = pGui->GetRectStyle(_SelectRectStyle);
    const ElementStyle* up = pGui->GetElementStyle(pSetup->UpButtonStyle);
    const ElementStyle* down = pGui->GetElementStyle(pSetup->DownButtonStyle);
    // A missing frame style counts as zero-width borders, so the layout below still gets numbers.
    const int left = s ? s->Left.width : 0, right = s ? s->Right.width : 0;
    const int top = s ? s->Top.height : 0, bottom = s ? s->Bottom.height : 0;
    // Example: width 200, borders 4 and 4 and an up-button fill 14 wide give items 200-4-4-14-1 =
    // 177 pixels wide, leaving a strip on the right for the scroll buttons.
    _ElementWidth = _Width - left - right - (up ? up->Fill.width : 0) - 1;
    // The inner height is exactly _VisibleElements item steps, with the gap counted after the last
    // one too. Example: 5 places of step 20 plus borders 3 and 3 give 106.
    _Height = top + bottom + _VisibleElements * ItemStep();
    _UpButton = new GuiSelectButton(pGui, this, pSetup->UpButtonStyle, pSetup->UpButtonStyleHover);
    // This is one pixel right of the items, matching the 1 subtracted from _ElementWidth.
    _UpButton->_X = _ElementWidth + left + 1;
    _UpButton->_Y = top;
    _DownButton = new GuiSelectButton(pGui, this, pSetup->DownButtonStyle, pSetup->DownButtonStyleHover);
    _DownButton->_X = _UpButton->_X;
    // The down button's bottom edge meets the frame's inner bottom, measured with the down
    // button's own fill height.
    _DownButton->_Y = _Height - bottom - (down ? down->Fill.height : 0);
}

GuiSelect::~GuiSelect() {
    // The scroll buttons are not in _Children, so the list deletes them itself.
    delete _UpButton;
    _UpButton = nullptr;
    delete _DownButton;
    _DownButton = nullptr;
    _OnChange.clear();
}

int GuiSelect::ItemHeight() {
    const RectStyle* e = _Gui->GetRectStyle(_ElementRectStyle);
    // An item's height is the item frame's top and bottom borders plus one caption line, or 0 when
    // the item style is missing.
    return e ? e->Top.height + e->Bottom.height + LineHeight(e) : 0;
}

int GuiSelect::ItemStep() { return ItemHeight() + _ElementGap; }

bool GuiSelect::IsPart(GuiEventRect* pElement) const {
    // A part is either scroll button or any item; a null pointer never counts as a part.
    return pElement && (pElement == _UpButton || pElement == _DownButton ||
                        std::find(_Children.begin(), _Children.end(), pElement) != _Children.end());
}

GuiSelectElement* GuiSelect::NewItem(const wchar_t* pText) {
    GuiSelectElement* item =
        new GuiSelectElement(_Gui, this, _ElementRectStyle, _ElementRectStyleHover, _ElementRectStyleSelected);
    const RectStyle* s = _Gui->GetRectStyle(_SelectRectStyle);
    // A new item starts at the frame's inner top-left corner. The caller's UpdateLayout then moves
    // it to its place or makes it inactive.
    item->_X = s ? s->Left.width : 0;
    item->_Y = s ? s->Top.height : 0;
    item->_Width = _ElementWidth;
    item->_Height = ItemHeight();
    // A null text gives an empty caption, and Draw skips drawing an empty caption.
    item->_Caption = pText ? pText : L"";
    return item;
}

void GuiSelect::AddItem(const wchar_t* pText) {
    GuiSelectElement* item = NewItem(pText);
    _Children.push_back(item);
    UpdateLayout();
}

void GuiSelect::InsertItem(int pIndex, const wchar_t* pText) {
    GuiSelectElement* item = NewItem(pText);
    // Past the end (the caller's fault) it goes last rather than outside the list.
    const size_t at = std::min(static_cast<size_t>(std::max(pIndex, 0)), _Children.size());
    _Children.insert(_Children.begin() + static_cast<std::ptrdiff_t>(at), item);
    // _Selection keeps its number, so after an insert at or before that index it refers to
    // whichever item now holds that position.
    UpdateLayout();
}

void GuiSelect::RemoveItem(int pIndex) {
    if (pIndex < 0 || pIndex >= ItemCount())
        return;
    delete _Children[static_cast<size_t>(pIndex)];  // takes itself out of _Children
    UpdateLayout();
    // Only an exact match clears the selection; removing some other item leaves _Selection as the
    // same number.
    if (pIndex == _Selection)
        _Selection = -1;
}

void GuiSelect::SetItemCaption(int pIndex, const wchar_t* pText) {
    if (pIndex < 0 || pIndex >= ItemCount())
        return;
    static_cast<GuiSelectElement*>(_Children[static_cast<size_t>(pIndex)])->_Caption = pText ? pText : L"";
}

void GuiSelect::Clear() {
    _Selection = -1;
    while (!_Children.empty())
        delete _Children.back();  // takes itself out of _Children
    UpdateLayout();
}

void GuiSelect::UpdateLayout() {
    // Every item is made inactive first, so items outside the shown places are neither drawn nor
    // hit.
    for (GuiEventRect* item : _Children)
        item->_Active = false;
    const RectStyle* s = _Gui->GetRectStyle(_SelectRectStyle);
    const int left = s ? s->Left.width : 0, top = s ? s->Top.height : 0;
    const int step = ItemStep();
    const int count = ItemCount();
    // Example: with _FirstVisible 2, four places and five items, items 2, 3 and 4 go to rows 0 to
    // 2 and the last place stays empty. The i >= 0 test keeps a negative offset from indexing the
    // vector.
    for (int i = _FirstVisible; i >= 0 && i < _FirstVisible + _VisibleElements && i < count; ++i) {
        GuiEventRect* item = _Children[static_cast<size_t>(i)];
        item->_Active = true;
        item->_X = left;
        item->_Y = top + (i - _FirstVisible) * step;
    }
}

bool GuiSelect::OnMouseDown(GuiEventRect* pSender, int pButton, int pX, int pY) {
    if (!_Active)
        return false;
    if (pSender && (pSender == _UpButton || pSender == _DownButton)) {
        if (pSender == _UpButton) {
            // Scrolling up stops at offset 0.
            _FirstVisible = std::max(_FirstVisible - 1, 0);
        } else {
            // Compared without sign, as the offset always was: with no items the offset still
            // grows by one per press.
            const uint32_t last = static_cast<uint32_t>(ItemCount() - 1);
            // Example: with 3 items, last is 2, so presses stop at offset 2, which shows only the
            // last item in the first place.
            _FirstVisible = static_cast<uint32_t>(_FirstVisible + 1) > last ? static_cast<int>(last) : _FirstVisible + 1;
        }
        UpdateLayout();
        return true;
    }
    // The sender is matched by pointer against the children to find its index.
    const auto item = std::find(_Children.begin(), _Children.end(), pSender);
    if (pSender && item != _Children.end()) {
        const int i = static_cast<int>(item - _Children.begin());
        // A press on the item that is already selected changes nothing and runs no callback.
        if (i == _Selection)
            return true;
        if (_Selection >= 0 && _Selection < ItemCount())
            _Children[static_cast<size_t>(_Selection)]->OnMouseUp(this, -1, 0, 0);
        pSender->OnMouseDown(this, -1, 0, 0);
        // The index is set before the callback runs, so the callback reads the new selection.
        _Selection = i;
        if (_OnChange) {
            // The callback may delete the list (and the function object with it).
            const boost::function<void()> onChange = _OnChange;
            onChange();
        }
        return true;
    }
    // A press that no part reported, such as one coming from the father, is handed down to the
    // parts.
    return OfferToParts(&GuiEventRect::OnMouseDown, pButton, pX, pY);
}

bool GuiSelect::OnMouseUp(GuiEventRect* pSender, int pButton, int pX, int pY) {
    if (!_Active)
        return false;
    // A part reports its own release with the list's coordinates: it has been handled, and
    // offering it to the parts again would come straight back here.
    if (IsPart(pSender))
        return true;
    return OfferToParts(&GuiEventRect::OnMouseUp, pButton, pX, pY);
}

bool GuiSelect::OfferToParts(ButtonEvent pEvent, int pButton, int pX, int pY) {
    if (!Contains(pX, pY))
        return false;
    // The parts' _X and _Y are relative to the list, so the point is translated before they test
    // it.
    const int x = pX - _X, y = pY - _Y;
    // A part's press may run _OnChange, which may delete parts or the whole list.
    const std::shared_ptr<bool> alive = _Alive;
    for (GuiEventRect* button : {static_cast<GuiEventRect*>(_UpButton), static_cast<GuiEventRect*>(_DownButton)}) {
        (button->*pEvent)(this, pButton, x, y);
        if (!*alive)
            return true;
    }
    ForEachChild([&](GuiEventRect* pChild) { (pChild->*pEvent)(this, pButton, x, y); });
    return true;
}

bool GuiSelect::OnMouseMove(GuiEventRect*, int pX, int pY, int pDX, int pDY) {
    // Outside the list nothing is forwarded, so each part keeps the hover state it had.
    if (!_Active || !Contains(pX, pY))
        return false;
    const int x = pX - _X, y = pY - _Y;
    _UpButton->OnMouseMove(this, x, y, pDX, pDY);
    _DownButton->OnMouseMove(this, x, y, pDX, pDY);
    ForEachChild([&](GuiEventRect* pChild) { pChild->OnMouseMove(this, x, y, pDX, pDY); });
    return true;
}

void GuiSelect::Draw(int pOriginX, int pOriginY) {
    if (!_Active)
        return;
    // The origin sums are taken in 64 bits so a far-off origin cannot overflow. The parts receive
    // the value saturated to an int.
    const int64_t a = Wide(pOriginX) + _X, b = Wide(pOriginY) + _Y;
    if (const RectStyle* s = _Gui->GetRectStyle(_SelectRectStyle))
        DrawFrame(_Gui, *s, a, b, _Width, _Height, s->Color);
    const int x = SaturateInt(a), y = SaturateInt(b);
    _UpButton->Draw(x, y);
    _DownButton->Draw(x, y);
    for (GuiEventRect* item : _Children)
        item->Draw(x, y);
}

// ---- an item ----

GuiSelectElement::GuiSelectElement(Gui* pGui, GuiEventRect* pFather, int pRectStyle, int pRectStyleHover,
                                   int pRectStyleSelected)
    : GuiEventRect(pGui, pFather), _RectStyle(pRectStyle), _RectStyleHover(pRectStyleHover),
      _RectStyleSelected(pRectStyleSelected), _Selected(false), _Hover(false) {
    _Type = GuiTypeInternal;
}

GuiSelectElement::~GuiSelectElement() = default;

void GuiSelectElement::Hover() {
    if (_Hover)
        return;
    _Hover = true;
    // The Gui's hover element is set only when the item changes from not hovered to hovered, so
    // repeated moves do not set it again.
    _Gui->SetMouseHover(this);
}

bool GuiSelectElement::OnMouseDown(GuiEventRect* pSender, int pButton, int pX, int pY) {
    // A selection call is recognised by button -1 together with the father as sender; any other
    // call is treated as a user press.
    if (pButton == -1 && pSender && pSender == _Father) {
        _Selected = true;
        _Gui->SetMouseCapture(this);
        return true;
    }
    return TellList(this, &GuiEventRect::OnMouseDown, pButton, pX, pY);  // selects; may delete this item
}

bool GuiSelectElement::OnMouseUp(GuiEventRect* pSender, int pButton, int pX, int pY) {
    if (pButton == -1 && pSender && pSender == _Father) {
        _Selected = false;
        _Gui->SetMouseCapture(nullptr);
        _Gui->SetMouseHover(nullptr);
        return true;
    }
    return TellList(this, &GuiEventRect::OnMouseUp, pButton, pX, pY);
}

bool GuiSelectElement::OnMouseMove(GuiEventRect*, int pX, int pY, int, int) {
    if (!_Active)
        return false;
    if (Contains(pX, pY)) {
        Hover();
        return true;
    }
    // Leaving clears only the item's own flag; in this file the Gui's hover element is reset only
    // by the deselect step.
    _Hover = false;
    return false;
}

void GuiSelectElement::Draw(int pOriginX, int pOriginY) {
    if (!_Active)
        return;
    const RectStyle* r =
        _Gui->GetRectStyle(_Selected ? _RectStyleSelected : _Hover ? _RectStyleHover : _RectStyle);
    // With the chosen style missing, neither the frame nor the caption is drawn.
    if (!r)
        return;
    const int64_t a = Wide(pOriginX) + _X, b = Wide(pOriginY) + _Y;
    DrawFrame(_Gui, *r, a, b, _Width, _Height, r->Color);
    if (_Caption.empty())
        return;
    float color[4];
    ColorArray(r->CaptionColor, color);
    // The caption is placed at the style's offsets from the item's top-left corner.
    _Gui->AddText(r->CaptionFont, SaturateInt(a + r->CaptionX), SaturateInt(b + r->CaptionY), color, _Caption.c_str());
}

// ---- a scroll button ----

GuiSelectButton::GuiSelectButton(Gui* pGui, GuiEventRect* pFather, int pElementStyle, int pElementStyleHover)
    : GuiActionElement(pGui, pFather, pElementStyle, pElementStyleHover) {
    _Type = GuiTypeInternal;
}

bool GuiSelectButton::OnMouseDown(GuiEventRect*, int pButton, int pX, int pY) {
    // The sender is ignored; every press is tested against the button's own rectangle and, when it
    // is button 0, reported to the list.
    return TellList(this, &GuiEventRect::OnMouseDown, pButton, pX, pY);
}

bool GuiSelectButton::OnMouseUp(GuiEventRect*, int pButton, int pX, int pY) {
    return TellList(this, &GuiEventRect::OnMouseUp, pButton, pX, pY);
}

}  // namespace renderer
