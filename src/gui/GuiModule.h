#pragma once
// GUI and text: the GUI task. Elements, styles and the GUI's fonts come later.
#include "gui/Gui.h"
