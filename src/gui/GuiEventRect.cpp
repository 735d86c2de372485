/*
 * Gives every element its registry id, its ownership of its subtree and the default mouse routing.
 * The destructor undoes the constructor in a fixed order. First it marks the element dead, so
 * child walks in progress stop. Then it deletes the children, drops the Gui's references and the
 * id, and unlinks from the father or the top-level list. The default handlers hit-test in the
 * father's space and forward to each child with the point shifted by _X and _Y.
 */
#include "gui/GuiEventRect.h"

#include <algorithm>

#include "gui/Gui.h"
#include "gui/GuiGeometry.h"

namespace renderer {

ObjectRegistry<GuiEventRect> GuiEventRect::Registry;

GuiEventRect::GuiEventRect(Gui* pGui, GuiEventRect* pFather)
    : _X(0), _Y(0), _Width(0), _Height(0), _Father(pFather), _Active(true), _Gui(pGui), _Type(GuiTypeNone), _Id(-1),
      _Alive(std::make_shared<bool>(true)) {
    // The constructor registers the id, so an element that a factory rejects and deletes has also
    // taken and given back an id.
    _Id = Registry.Add(this);
}

GuiEventRect::~GuiEventRect() {
    *_Alive = false;
    // The children leave the list before they go: each child's destructor then finds nothing
    // to unlink, so that deleting them costs in proportion to their number.
    std::vector<GuiEventRect*> children;
    children.swap(_Children);
    for (GuiEventRect* child : children)
        delete child;
    _Active = false;
    if (_Gui)
        _Gui->Forget(this);
    Registry.Remove(_Id);
    // Once Registry.Remove has run, -1 stands for no id.
    _Id = -1;
    // An element without a father counts as top-level, so the Gui's list is searched instead.
    if (_Father)
        _Father->RemoveChild(this);
    else if (_Gui)
        _Gui->RemoveTopLevel(this);
}

bool GuiEventRect::Contains(int pX, int pY) const {
    // Widened so that _X + _Width cannot overflow: with _X = 10 and _Width = 20, x from 10 to 30
    // is accepted, which is 21 columns.
    return _X <= pX && pX <= Wide(_X) + _Width && _Y <= pY && pY <= Wide(_Y) + _Height;
}

bool GuiEventRect::OnMouseDown(GuiEventRect*, int pButton, int pX, int pY) {
    if (!_Active || !Contains(pX, pY))
        return false;
    // Every child gets the event, whatever the others answer.
    ForEachChild([&](GuiEventRect* pChild) { pChild->OnMouseDown(this, pButton, pX - _X, pY - _Y); });
    // Returns true for any point inside, even if no child took the event.
    return true;
}

bool GuiEventRect::OnMouseUp(GuiEventRect*, int pButton, int pX, int pY) {
    if (!_Active || !Contains(pX, pY))
        return false;
    ForEachChild([&](GuiEventRect* pChild) { pChild->OnMouseUp(this, pButton, pX - _X, pY - _Y); });
    return true;
}

bool GuiEventRect::OnMouseMove(GuiEventRect*, int pX, int pY, int pDX, int pDY) {
    if (!_Active || !Contains(pX, pY))
        return false;
    ForEachChild([&](GuiEventRect* pChild) { pChild->OnMouseMove(this, pX - _X, pY - _Y, pDX, pDY); });
    return true;
}

// Keyboard input is ignored unless a subclass overrides this.
void GuiEventRect::OnChar(wchar_t) {}

// By default an element adds no render calls and returns 0.
int GuiEventRect::AddRenderCalls(RenderGroup*, VertexBuffer*, int, int) { return 0; }

// Has no duplicate check, and RemoveChild erases only the first match, so a child added twice
// stays listed once.
void GuiEventRect::AddChild(GuiEventRect* pChild) { _Children.push_back(pChild); }

void GuiEventRect::RemoveChild(GuiEventRect* pChild) {
    auto it = std::find(_Children.begin(), _Children.end(), pChild);
    if (it != _Children.end())
        _Children.erase(it);
}

}  // namespace renderer
