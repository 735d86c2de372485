#pragma once
// The renderer's fixed texts are kept with its resources, which raise many of them: see
// renderer/resources/RendererTexts.h.
#include "renderer/resources/RendererTexts.h"
