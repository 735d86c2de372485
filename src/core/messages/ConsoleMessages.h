#pragma once
// Payloads of the console display and overlay messages. "InitConsoleRenderer",
// "ConsoleScrollUp", "ConsoleScrollDown", "InitTextureDebugger", "TextureDebuggerUpdate" and
// "ShowTextureDebugger" are sent with a null argument and have no payload class.
#include <string>

#include "core/Message.h"

namespace msgr {

// "SetConsoleInputLine": the input line to show; the text is owned by the sender.
class MsgSetConsoleInputLine : public Message {
public:
    const std::wstring* _Line = nullptr;
};
NY_MESSAGE(MsgSetConsoleInputLine, "SetConsoleInputLine");

// "AddConsoleLine": text to add to the console (split at line feeds by the receiver);
// owned by the sender, the receiver copies it.
class MsgAddConsoleLine : public Message {
public:
    const std::wstring* _Line = nullptr;
};
NY_MESSAGE(MsgAddConsoleLine, "AddConsoleLine");

// "SetConsoleScroll": the line to scroll to. Nothing in the engine sends it; the class
// matches what its handler reads, one int where "ConsoleSetRenderSliceNum" has its number.
class MsgSetConsoleScroll : public Message {
public:
    int _Line = 0;
};
NY_MESSAGE(MsgSetConsoleScroll, "SetConsoleScroll");

// "ConsoleSetEnabled": shows or hides the console.
class MsgConsoleSetEnabled : public Message {
public:
    bool _Enabled = false;
};
NY_MESSAGE(MsgConsoleSetEnabled, "ConsoleSetEnabled");

// "ConsoleSetRenderSliceNum": the render slice the console draws into.
class MsgConsoleSetRenderSliceNum : public Message {
public:
    int _RenderSlice = 0;
};
NY_MESSAGE(MsgConsoleSetRenderSliceNum, "ConsoleSetRenderSliceNum");

// "InitDrawProfiler": the render slice of the profiler overlay.
class MsgInitDrawProfiler : public Message {
public:
    int _RenderSlice = 0;
};
NY_MESSAGE(MsgInitDrawProfiler, "InitDrawProfiler");

// "SetDrawProfiler": shows or hides the profiler overlay.
class MsgSetDrawProfiler : public Message {
public:
    bool _Show = false;
};
NY_MESSAGE(MsgSetDrawProfiler, "SetDrawProfiler");

// "SetDrawFps": shows or hides the frame rate.
class MsgSetDrawFps : public Message {
public:
    bool _Show = false;
};
NY_MESSAGE(MsgSetDrawFps, "SetDrawFps");

// Sent with a null argument.
NY_EMPTY_MESSAGE(InitConsoleRenderer);
NY_EMPTY_MESSAGE(ConsoleScrollUp);
NY_EMPTY_MESSAGE(ConsoleScrollDown);
NY_EMPTY_MESSAGE(InitTextureDebugger);
NY_EMPTY_MESSAGE(TextureDebuggerUpdate);
NY_EMPTY_MESSAGE(ShowTextureDebugger);

}  // namespace msgr
