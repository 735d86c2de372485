#pragma once
// The renderer-wide messenger lives with the renderer's resources, which send through it too:
// see renderer/resources/GlobalMessager.h.
#include "renderer/resources/GlobalMessager.h"
