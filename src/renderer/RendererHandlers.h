#pragma once
// The renderer's message handlers, one line each: CLASS(payload class, handler) for a message
// with payload (its name comes from the class), NONE(name, handler) for one without (see
// core/HandlerList.h). The list declares the handlers in OpenGL and connects them, in this
// order, when the renderer is made; each handler takes its row's payload class
// (msgr::MsgX& pMsg; a NONE row's handler takes nothing), checked on arrival, and is defined
// in the source file of its family. A new handler is one line here and its definition.
#define NY_RENDERER_HANDLERS(CLASS, NONE) \
    NONE(InitRenderer, DoInitRenderer) \
    CLASS(MsgWindowResize, DoWindowResize) \
    /* Render slices, groups, calls and overrides */ \
    CLASS(MsgRenderSliceSetNum, DoRenderSliceSetNum) \
    CLASS(MsgRenderSliceSetActive, DoRenderSliceSetActive) \
    CLASS(MsgAddRenderGroup, DoAddRenderGroup) \
    CLASS(MsgRenderGroupOverrideInt, DoRenderGroupOverrideInt) \
    CLASS(MsgRenderGroupOverrideFloat, DoRenderGroupOverrideFloat) \
    CLASS(MsgRenderGroupOverrideVec2, DoRenderGroupOverrideVec2) \
    CLASS(MsgRenderGroupOverrideVec3, DoRenderGroupOverrideVec3) \
    CLASS(MsgRenderGroupOverrideVec4, DoRenderGroupOverrideVec4) \
    CLASS(MsgRenderGroupOverrideMat3, DoRenderGroupOverrideMat3) \
    CLASS(MsgRenderGroupOverrideMat4, DoRenderGroupOverrideMat4) \
    CLASS(MsgRenderGroupSetClear, DoRenderGroupSetClear) \
    CLASS(MsgAddRenderCall, DoAddRenderCall) \
    CLASS(MsgRenderCallSetVertexBuffer, DoRenderCallSetVertexBuffer) \
    CLASS(MsgRenderCallSetShader, DoRenderCallSetShader) \
    CLASS(MsgRenderCallSetStateObject, DoRenderCallSetStateObject) \
    CLASS(MsgRenderCallSetRange, DoRenderCallSetRange) \
    CLASS(MsgRenderCallOverrideInt, DoRenderCallOverrideInt) \
    CLASS(MsgRenderCallOverrideFloat, DoRenderCallOverrideFloat) \
    CLASS(MsgRenderCallOverrideVec2, DoRenderCallOverrideVec2) \
    CLASS(MsgRenderCallOverrideVec3, DoRenderCallOverrideVec3) \
    CLASS(MsgRenderCallOverrideVec4, DoRenderCallOverrideVec4) \
    CLASS(MsgRenderCallOverrideMat3, DoRenderCallOverrideMat3) \
    CLASS(MsgRenderCallOverrideMat4, DoRenderCallOverrideMat4) \
    /* Other objects and queries */ \
    CLASS(MsgGetShaderConstant, DoGetShaderConstant) \
    CLASS(MsgGetScreenQuad, DoGetScreenQuad) \
    CLASS(MsgNewVertexBuffer, DoNewVertexBuffer) \
    CLASS(MsgDeleteVertexBuffer, DoDeleteVertexBuffer) \
    CLASS(MsgVertexBufferAddDataPtr, DoVertexBufferAddDataPtr) \
    CLASS(MsgGetShaderModel, DoGetShaderModel) \
    CLASS(MsgTestMrtSupport, DoTestMrtSupport) \
    /* Render-graph messages that name targets and textures */ \
    CLASS(MsgRenderSliceSetPostProcessing, DoRenderSliceSetPostProcessing) \
    CLASS(MsgRenderGroupSetRendertarget, DoRenderGroupSetRendertarget) \
    CLASS(MsgRenderGroupSetDataHolding, DoRenderGroupSetDataHolding) \
    CLASS(MsgRenderGroupSetPostProcessingRendertarget, DoRenderGroupSetPostProcessingRendertarget) \
    CLASS(MsgRenderGroupAddRendertargetBinding, DoRenderGroupAddRendertargetBinding) \
    CLASS(MsgRenderCallAddTexture, DoRenderCallAddTexture) \
    /* Textures */ \
    CLASS(MsgNewTexture2D, DoNewTexture2D) \
    CLASS(MsgDeleteTexture2D, DoDeleteTexture2D) \
    CLASS(MsgTexture2DCreateEmpty, DoTexture2DCreateEmpty) \
    CLASS(MsgLoadTga, DoTexture2DLoadTga) \
    CLASS(MsgLoadPng, DoTexture2DLoadPng) \
    CLASS(MsgLoadJpeg, DoTexture2DLoadJpeg) \
    /* Render targets */ \
    CLASS(MsgNewRendertarget, DoNewRendertarget) \
    CLASS(MsgDeleteRendertarget, DoDeleteRendertarget) \
    CLASS(MsgRendertargetGetError, DoRendertargetGetError) \
    CLASS(MsgRendertargetPresetTargets, DoRendertargetPresetTargets) \
    CLASS(MsgRendertargetGetDepthTexture, DoRendertargetGetDepthTexture) \
    CLASS(MsgRendertargetGetColorTexture, DoRendertargetGetColorTexture) \
    CLASS(MsgRendertargetSetClear, DoRendertargetSetClear) \
    CLASS(MsgSetMainRendertarget, DoSetMainRendertarget) \
    CLASS(MsgSetPostProcessingRendertarget1, DoSetPostProcessingRendertarget1) \
    CLASS(MsgSetPostProcessingRendertarget2, DoSetPostProcessingRendertarget2) \
    /* State objects */ \
    CLASS(MsgNewStateObject, DoNewStateObject) \
    CLASS(MsgDeleteStateObject, DoDeleteStateObject) \
    CLASS(MsgStateObjectSetDepthTest, DoStateObjectSetDepthTest) \
    CLASS(MsgStateObjectSetDepthWrite, DoStateObjectSetDepthWrite) \
    CLASS(MsgStateObjectSetDepthFunc, DoStateObjectSetDepthFunc) \
    CLASS(MsgStateObjectSetColorWrite, DoStateObjectSetColorWrite) \
    CLASS(MsgStateObjectSetBlending, DoStateObjectSetBlending) \
    CLASS(MsgStateObjectSetBlendFunc, DoStateObjectSetBlendFunc) \
    CLASS(MsgStateObjectSetStencilTest, DoStateObjectSetStencilTest) \
    CLASS(MsgStateObjectSetStencilFunc, DoStateObjectSetStencilFunc) \
    CLASS(MsgStateObjectSetStencilOp, DoStateObjectSetStencilOp) \
    CLASS(MsgStateObjectSetStencilMask, DoStateObjectSetStencilMask) \
    CLASS(MsgStateObjectSetCullFace, DoStateObjectSetCullFace) \
    /* Models */ \
    CLASS(MsgNewModel, DoNewModel) \
    CLASS(MsgDeleteModel, DoDeleteModel) \
    CLASS(MsgModelDraw, DoModelDraw) \
    CLASS(MsgModelDrawManual, DoModelDrawManual) \
    CLASS(MsgModelAddTexture, DoModelAddTexture) \
    CLASS(MsgModelResetTextures, DoModelResetTextures) \
    CLASS(MsgModelSetShader, DoModelSetShader) \
    CLASS(MsgModelLoadFile, DoModelLoadFile) \
    /* Cameras */ \
    CLASS(MsgNewCamera, DoNewCamera) \
    CLASS(MsgDeleteCamera, DoDeleteCamera) \
    CLASS(MsgCameraSetFrom, DoCameraSetFrom) \
    CLASS(MsgCameraSetTo, DoCameraSetTo) \
    CLASS(MsgCameraSetRotation, DoCameraSetRotation) \
    CLASS(MsgCameraGetFrom, DoCameraGetFrom) \
    CLASS(MsgCameraGetTo, DoCameraGetTo) \
    CLASS(MsgCameraGetRotation, DoCameraGetRotation) \
    CLASS(MsgCameraGetCameraMatrix, DoCameraGetCameraMatrix) \
    CLASS(MsgCameraRecalc, DoCameraRecalc) \
    /* XML shaders */ \
    CLASS(MsgNewXmlShader, DoNewXmlShader) \
    CLASS(MsgDeleteXmlShader, DoDeleteXmlShader) \
    CLASS(MsgXmlShaderUpload, DoXmlShaderUpload) \
    CLASS(MsgXmlShaderGetShader, DoXmlShaderGetShader) \
    CLASS(MsgXmlShaderSetName, DoXmlShaderSetName) \
    CLASS(MsgXmlShaderAddSource, DoXmlShaderAddSource) \
    CLASS(MsgXmlShaderAddUniform, DoXmlShaderAddUniform) \
    CLASS(MsgXmlShaderAddAttribute, DoXmlShaderAddAttribute) \
    CLASS(MsgXmlShaderStringToAttributeBinding, DoXmlShaderStringToAttributeBinding)
