#pragma once
// GUI and text: the GUI task (renderer::Gui) with its style tables, layered drawing, element
// factories and message handlers; the element base (renderer::GuiEventRect) and the elements
// (windows, buttons, texts, text inputs, vertical sliders, select lists, texture viewers and
// colour views); the style records and the fonts.
#include "renderer/Font.h"
#include "gui/Gui.h"
#include "gui/GuiActionElement.h"
#include "gui/GuiButton.h"
#include "gui/GuiEventRect.h"
#include "gui/GuiSelect.h"
#include "gui/GuiSliderVertical.h"
#include "gui/GuiStyles.h"
#include "gui/GuiText.h"
#include "gui/GuiTextInput.h"
#include "gui/GuiTextureViewer.h"
#include "gui/GuiWindow.h"
