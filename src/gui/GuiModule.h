#pragma once
// GUI and text: the GUI task and the fonts (renderer::Font). Elements and styles come later.
#include "gui/Font.h"
#include "gui/Gui.h"
