#pragma once
// Fonts are renderer resources (the renderer loads the default font at start): see
// renderer/Font.h. This header stays for the GUI code that includes it from here.
#include "renderer/Font.h"
