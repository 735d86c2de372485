#pragma once
// The GUI task: owns the GUI's render slice and takes the character and mouse focus
// while the GUI is active.
//
//   "GuiInit" (slice)        stores the slice and marks it as a post-processing slice
//   "GuiSetActive" (bool)    takes (mask 10) or gives back the input focus
//
// GUI elements, styles and fonts are not built yet.
#include <vector>


#include "core/Messager.h"
#include "core/tasks/Task.h"

namespace renderer {

class OpenGL;

class Gui : public tsk::Task {
public:
    explicit Gui(OpenGL* pRenderer);
    ~Gui() override;

    void Work(uint32_t pThread) override;

    void DoGuiInit(msgr::MessagePtr* pMsg);
    void DoGuiSetActive(msgr::MessagePtr* pMsg);
    void DoMouse(msgr::MessagePtr* pMsg);
    void DoKeyboardChar(msgr::MessagePtr* pMsg);
    void DoGuiAddCharsToFonts(msgr::MessagePtr* pMsg);

    OpenGL* _Renderer;
    msgr::Messager* _Messager;
    int _RenderSlice;  // the task's own _Active tells whether the GUI is shown
    int* _WindowWidth;
    int* _WindowHeight;
    // Cut when the object goes, so that no message reaches it afterwards.
    std::vector<msgr::ScopedConnection> _Connections;
};

}  // namespace renderer
