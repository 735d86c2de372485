#pragma once
// Reads the window settings of "config.xml" into a create-window message.
//
//   <config><width>800</width><height>600</height><multisamples>0</multisamples>
//           <vsync>1</vsync><fullscreen>0</fullscreen><posx>0</posx><posy>0</posy></config>
//
// width, height, multisamples, vsync and fullscreen are required, posx and posy optional.
// fullscreen 0 gives display mode 0 (window), 1 gives mode 2 (screen switched to width x
// height), any other value mode 1 (the desktop's own mode). Every problem throws an
// NyException raised by "renderer::LoadXmlConfig"; fields read before it keep their values.
namespace msgr {
class MsgCreateWindow;
}

namespace renderer {

// Largest accepted width and height of the drawing area.
const int kMaxWindowSize = 16384;

void LoadXmlConfig(const char* pPath, msgr::MsgCreateWindow* pMessage);

}  // namespace renderer
