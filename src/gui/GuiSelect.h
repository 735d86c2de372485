#pragma once
// A select list: a framed column of text items, a fixed number of places shown at a time,
// an up and a down scroll button beside them and at most one selected item. Built only by
// Gui::CreateSelect from a GuiSelectSetup; the items are the list's children (position i
// is item i), the two scroll buttons belong to the list but are not among its children.
//
//   GuiSelectSetup s = {0, 1, 2, 3, 3, 4, 5, 6, 4, 5, 1, 14, 490};
//   GuiSelect* list = gui->CreateSelect(window, 5, 5, &s);
//   list->AddItem(L"first");
//   ... list->_Selection is the index of the selected item, -1 for none ...
//
// Only mouse button 0 selects and scrolls; other buttons only hover. A selection runs
// _OnChange once.
#include <cstdint>
#include <string>

#include <boost/function.hpp>

#include "gui/GuiActionElement.h"
#include "gui/GuiEventRect.h"

namespace renderer {

class GuiSelectButton;
struct RectStyle;

// The descriptor handed to Gui::CreateSelect, field by field in this order.
struct GuiSelectSetup {
    int32_t SelectRectStyle;           // RectStyle of the list's frame
    int32_t ElementRectStyle;          // RectStyle of an item; fixes the item height
    int32_t ElementRectStyleHover;     // RectStyle of a hovered item
    int32_t ElementRectStyleSelected;  // RectStyle of the selected item
    int32_t UpButtonStyle;             // ElementStyles of the scroll buttons
    int32_t UpButtonStyleHover;
    int32_t DownButtonStyle;
    int32_t DownButtonStyleHover;
    int32_t Spare1;  // not read
    int32_t Spare2;  // not read
    int32_t ElementGap;       // pixels between two items
    int32_t VisibleElements;  // item places shown
    int32_t Width;            // width of the list
};

class GuiSelect : public GuiEventRect {
public:
    // The styles must exist (the factory checks them first).
    GuiSelect(Gui* pGui, GuiEventRect* pFather, const GuiSelectSetup* pSetup);
    ~GuiSelect() override;

    bool OnMouseDown(GuiEventRect* pSender, int pButton, int pX, int pY) override;
    bool OnMouseUp(GuiEventRect* pSender, int pButton, int pX, int pY) override;
    bool OnMouseMove(GuiEventRect* pSender, int pX, int pY, int pDX, int pDY) override;
    void Draw(int pOriginX, int pOriginY) override;

    void AddItem(const wchar_t* pText);
    // 0 <= pIndex <= item count is the caller's duty.
    void InsertItem(int pIndex, const wchar_t* pText);
    // Indexes out of range change nothing.
    void RemoveItem(int pIndex);
    void SetItemCaption(int pIndex, const wchar_t* pText);
    // Deletes every item; the selection becomes none, the scroll offset stays.
    void Clear();
    // Shows the items from _FirstVisible on in the places of the list; the others become
    // inactive (not drawn, not hit).
    void UpdateLayout();

    int ItemCount() const { return static_cast<int>(_Children.size()); }
    // Distance between the tops of two items.
    int ItemStep();

    GuiSelectButton* _UpButton;
    GuiSelectButton* _DownButton;
    int _SelectRectStyle;
    int _Selection;
    int _FirstVisible;
    int _VisibleElements;
    int _ElementWidth;
    int _ElementGap;
    int _ElementRectStyle;
    int _ElementRectStyleHover;
    int _ElementRectStyleSelected;
    boost::function<void()> _OnChange;

    // A press or release handler of an element.
    typedef bool (GuiEventRect::*ButtonEvent)(GuiEventRect*, int, int, int);

private:
    class GuiSelectElement* NewItem(const wchar_t* pText);
    bool IsPart(GuiEventRect* pElement) const;
    // Hands a press or release inside the list to its scroll buttons, then its items, in the
    // list's coordinates; stops when one of them deleted the list.
    bool OfferToParts(ButtonEvent pEvent, int pButton, int pX, int pY);
    // The list's item height without the gap.
    int ItemHeight();
};

// One item of a list; its father is the list.
class GuiSelectElement : public GuiEventRect {
public:
    GuiSelectElement(Gui* pGui, GuiEventRect* pFather, int pRectStyle, int pRectStyleHover, int pRectStyleSelected);
    ~GuiSelectElement() override;

    // With the list as sender and button -1, these two are the selection protocol: down
    // selects the item and makes it the capture element, up deselects it and clears the
    // capture and hover elements.
    bool OnMouseDown(GuiEventRect* pSender, int pButton, int pX, int pY) override;
    bool OnMouseUp(GuiEventRect* pSender, int pButton, int pX, int pY) override;
    bool OnMouseMove(GuiEventRect* pSender, int pX, int pY, int pDX, int pDY) override;
    void Draw(int pOriginX, int pOriginY) override;

    // Sets _Hover and makes the item the Gui's hover element, once.
    void Hover();

    int _RectStyle;
    int _RectStyleHover;
    int _RectStyleSelected;
    bool _Selected;
    bool _Hover;
    std::wstring _Caption;
};

// A scroll button of a list; its father is the list, which it tells of presses of button 0.
class GuiSelectButton : public GuiActionElement {
public:
    GuiSelectButton(Gui* pGui, GuiEventRect* pFather, int pElementStyle, int pElementStyleHover);

    bool OnMouseDown(GuiEventRect* pSender, int pButton, int pX, int pY) override;
    bool OnMouseUp(GuiEventRect* pSender, int pButton, int pX, int pY) override;
};

}  // namespace renderer
