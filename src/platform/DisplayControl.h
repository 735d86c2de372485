#pragma once
// What normally happens to the engine's window from outside the program: a window manager
// closing, resizing, minimising and restoring it, an administrator adding a screen mode.
// Each call uses a connection of its own, as another X client would. For tools and tests.

namespace platform {

// Sends WM_DELETE_WINDOW, as a window manager does when the user closes the window.
bool RequestWindowClose(unsigned long pWindowId);
// Resizes the window's drawing area.
bool ResizeWindow(unsigned long pWindowId, int pWidth, int pHeight);
// Unmaps the window (what a window manager does when it minimises it) and maps it again.
bool UnmapWindow(unsigned long pWindowId);
bool MapWindow(unsigned long pWindowId);
// The drawing-area size of a window as the server has it; false when it does not exist.
bool QueryWindowSize(unsigned long pWindowId, int* pWidth, int* pHeight);
// True while a window with this id exists on the server.
bool WindowExists(unsigned long pWindowId);

// Adds a screen mode of that size to the first output while the object lives, so that
// full-screen switching can be tried on a server that offers only one mode (Xvfb).
class ExtraDisplayMode {
public:
    ExtraDisplayMode(int pWidth, int pHeight);
    ~ExtraDisplayMode();
    ExtraDisplayMode(const ExtraDisplayMode&) = delete;
    ExtraDisplayMode& operator=(const ExtraDisplayMode&) = delete;

    bool Added() const { return _Mode != 0; }

private:
    void* _Display = nullptr;
    unsigned long _Output = 0;
    unsigned long _Mode = 0;
};

}  // namespace platform
