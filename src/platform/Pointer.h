#pragma once
// Where the mouse pointer really is inside a window, asked from the X server over a
// connection of its own (OIS only adds up relative movements).
//
//   platform::PointerQuery pointer(windowId);
//   int x, y;
//   if (pointer.Position(&x, &y)) ...   // window pixels from the top-left corner
namespace platform {

class PointerQuery {
public:
    explicit PointerQuery(unsigned long pWindow);
    ~PointerQuery();
    PointerQuery(const PointerQuery&) = delete;
    PointerQuery& operator=(const PointerQuery&) = delete;

    // False when there is no connection, the window is gone or the pointer is on another
    // screen; the outputs are then left alone.
    bool Position(int* pX, int* pY);

private:
    void* _Display;
    unsigned long _Window;
};

}  // namespace platform
