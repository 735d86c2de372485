#pragma once
// Root of the GUI element tree. An element is a rectangle relative to its father's child
// origin (a top-level element's to the window), with owned children in insertion order.
// The defaults hit-test the point (both edges inclusive) and forward mouse events to every
// child; concrete elements override what they need and draw themselves in Draw.
//
//   A factory constructs the element (which registers its id), sets position and size, checks
//   its styles, then links it: father->AddChild(e), or gui->AddTopLevel(e) without a father.
//   Deleting an element deletes its subtree, clears the Gui's capture, hover and keyboard
//   references to it, releases its id and unlinks it.
#include <algorithm>
#include <memory>
#include <vector>

#include "core/ObjectRegistry.h"

namespace renderer {

class Gui;
class RenderGroup;
class VertexBuffer;

// The kind of an element: 1 marks internal parts of composite elements, which scripts may
// not move, resize, switch or query.
enum GuiElementType {
    GuiTypeNone = 0,
    GuiTypeInternal = 1,
    GuiTypeWindow = 2,
    GuiTypeButton = 3,
    GuiTypeTextInput = 4,
    GuiTypeSliderVertical = 5,
    GuiTypeColorView = 6,
    GuiTypeSelect = 7,
    GuiTypeText = 8,
    GuiTypeTextureViewer = 9,
};

class GuiEventRect {
public:
    GuiEventRect(Gui* pGui, GuiEventRect* pFather);
    virtual ~GuiEventRect();
    GuiEventRect(const GuiEventRect&) = delete;
    GuiEventRect& operator=(const GuiEventRect&) = delete;

    // pSender is the element that forwards the event (null from the Gui); x and y are in the
    // space of this element's _X and _Y. The result tells whether the element took it.
    virtual bool OnMouseDown(GuiEventRect* pSender, int pButton, int pX, int pY);
    virtual bool OnMouseUp(GuiEventRect* pSender, int pButton, int pX, int pY);
    virtual bool OnMouseMove(GuiEventRect* pSender, int pX, int pY, int pDX, int pDY);
    virtual void OnChar(wchar_t pChar);
    // Queues the element's quads and texts; the origin is the window position of the
    // father's child origin.
    virtual void Draw(int pOriginX, int pOriginY) = 0;
    // Render calls of its own in the layer's group, at the position queued by Draw.
    virtual int AddRenderCalls(RenderGroup* pGroup, VertexBuffer* pBuffer, int pX, int pY);

    void AddChild(GuiEventRect* pChild);
    void RemoveChild(GuiEventRect* pChild);

    // Inclusive on all four edges: a 0 x 0 element answers at its origin.
    bool Contains(int pX, int pY) const;

protected:
    // Calls pCall on each child in order. Children removed meanwhile are skipped, and the
    // walk stops when this element itself is deleted by a child's callback.
    template <typename F>
    void ForEachChild(F pCall);
    // The same walk, ending at the first child for which pCall answers true; true when one did
    // or when this element was deleted on the way.
    template <typename F>
    bool ForEachChildUntil(F pCall);

public:

    int _X;
    int _Y;
    int _Width;
    int _Height;
    std::vector<GuiEventRect*> _Children;
    GuiEventRect* _Father;
    bool _Active;
    Gui* _Gui;
    int _Type;
    int _Id;
    // False from the start of the destructor on. Code that calls into elements whose
    // callbacks may delete them (routing, forwarding to children) keeps a copy and checks it.
    std::shared_ptr<bool> _Alive;

    static ObjectRegistry<GuiEventRect> Registry;
};

template <typename F>
void GuiEventRect::ForEachChild(F pCall) {
    ForEachChildUntil([&](GuiEventRect* pChild) {
        pCall(pChild);
        return false;
    });
}

template <typename F>
bool GuiEventRect::ForEachChildUntil(F pCall) {
    const std::shared_ptr<bool> alive = _Alive;
    const std::vector<GuiEventRect*> children = _Children;
    for (GuiEventRect* child : children) {
        if (!*alive)
            return true;
        if (std::find(_Children.begin(), _Children.end(), child) != _Children.end() && pCall(child))
            return true;
    }
    return false;
}

}  // namespace renderer
