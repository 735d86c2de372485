// Where render groups draw: their init functions, the frame's default target and the
// alternation of post-processing targets.
//
// Binding a target, the data-holding textures and a call's textures: PostProcessing.cpp.
#include "core/NyException.h"
#include "renderer/OpenGL.h"
#include "renderer/RenderCall.h"
#include "renderer/RenderGroup.h"

namespace renderer {

// With post-processing active a default group draws into mainRendertarget, otherwise to the screen
// (null).
Rendertarget* OpenGL::GetDefaultRendertarget() { return postProcessingActive ? mainRendertarget : nullptr; }

// Flips the toggle and makes the result the data-holding target: false to true gives target 1, the
// next call target 2, so successive groups alternate.
Rendertarget* OpenGL::NextPostProcessingRendertarget() {
    postProcessingToggle = !postProcessingToggle;
    dataHoldingRendertarget = postProcessingToggle ? postProcessingRendertarget1 : postProcessingRendertarget2;
    return dataHoldingRendertarget;
}

void RenderGroup::InitDefault() {
    _Target = _Owner->GetDefaultRendertarget();
    _Owner->BindGroupTarget(_Target);
    if (_DataHolding)
        _Owner->dataHoldingRendertarget = _Target;
}

// Binds the textures of the source left by earlier groups before becoming the source itself.
void RenderGroup::InitRendertarget() {
    _Owner->BindGroupTarget(_Target);
    _Owner->BindDataHoldingTextures(*this, _Owner->dataHoldingRendertarget, "renderer::RenerGroup::InitRendertarget");
    if (_DataHolding)
        _Owner->dataHoldingRendertarget = _Target;
}

// The source is read first because NextPostProcessingRendertarget overwrites
// dataHoldingRendertarget with this group's own target.
void RenderGroup::InitPostProcessing() {
    Rendertarget* source = _Owner->dataHoldingRendertarget;
    _Target = _Owner->NextPostProcessingRendertarget();
    _Owner->BindGroupTarget(_Target);
    _Owner->BindDataHoldingTextures(*this, source, "renderer::RenerGroup::InitPostProcessing");
}

// Draws to the screen from the last source and leaves the source as it is.
void RenderGroup::InitLastPostProcessing() {
    _Target = nullptr;
    Rendertarget* source = _Owner->dataHoldingRendertarget;
    _Owner->BindGroupTarget(nullptr);
    _Owner->BindDataHoldingTextures(*this, source, "renderer::RenerGroup::InitLastPostProcessing");
}

}  // namespace renderer
