#pragma once
// GUI and text: the GUI task (renderer::Gui) with its style tables and layered drawing, the
// element base (renderer::GuiEventRect), the style records and the fonts (renderer::Font).
#include "renderer/Font.h"
#include "gui/Gui.h"
#include "gui/GuiEventRect.h"
#include "gui/GuiStyles.h"
