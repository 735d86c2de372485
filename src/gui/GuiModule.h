#pragma once
// GUI and text: the GUI task and the fonts (renderer::Font, kept with the renderer).
// Elements and styles come later.
#include "gui/Gui.h"
#include "renderer/Font.h"
