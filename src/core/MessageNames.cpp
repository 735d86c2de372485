#include "core/Messager.h"

namespace msgr {

const char* const MessageNames[] = {
    "Warning", "QuitApplication", "DebugOutput", "Exception", "InputFocus", "KeyboardKey",
    "KeyboardChar", "Mouse", "Controller", "GetInputInfo", "SoundSourceDo", "SoundNewSource",
    "SoundDestroySource", "SoundLoadFileSource", "SoundSetDirection", "SoundSetListenerPos",
    "SoundSetListenerVelocity", "SoundSetListenerVolume", "SoundSetListenerDirection",
    "SoundSetPitch", "SoundSetPosition", "SoundSetRelative", "SoundSetRepeat", "SoundSetRolloff",
    "SoundSetVelocity", "SoundSetVolume", "SoundIsPlaying", "LuaDoConsoleString", "LuaAddEvent",
    "NewLuaState", "DeleteLuaState", "LuaStateDoString", "LuaNewInput", "LuaDeleteInput",
    "LuaGetInput", "CreateWindow", "GetHwnd", "SwapBuffers", "WindowResize", "CreateGlobal",
    "GetGlobalType", "GetGlobalsNames", "GetGlobalInt", "GetGlobalFloat", "GetGlobalVec2",
    "GetGlobalVec3", "GetGlobalVec4", "GetGlobalMat3", "GetGlobalMat4", "InitRenderer",
    "SetMainRendertarget", "SetPostProcessingRendertarget1", "SetPostProcessingRendertarget2",
    "GetShaderModel", "TestMrtSupport", "NewTexture2D", "DeleteTexture2D", "Texture2DCreateEmpty",
    "LoadTga", "LoadPng", "LoadJpeg", "NewRendertarget", "DeleteRendertarget",
    "RendertargetGetError", "RendertargetGetDepthTexture", "RendertargetGetColorTexture",
    "RendertargetPresetTargets", "RendertargetSetClear", "RenderSliceSetNum",
    "RenderSliceSetPostProcessing", "RenderSliceSetActive", "AddRenderGroup",
    "RenderGroupSetRendertarget", "RenderGroupSetDataHolding",
    "RenderGroupSetPostProcessingRendertarget", "RenderGroupAddRendertargetBinding",
    "RenderGroupOverrideInt", "RenderGroupOverrideFloat", "RenderGroupOverrideVec2",
    "RenderGroupOverrideVec3", "RenderGroupOverrideVec4", "RenderGroupOverrideMat3",
    "RenderGroupOverrideMat4", "RenderGroupSetClear", "GetShaderConstant", "AddRenderCall",
    "RenderCallSetVertexBuffer", "RenderCallSetShader", "RenderCallSetStateObject",
    "RenderCallSetRange", "RenderCallAddTexture", "RenderCallOverrideInt",
    "RenderCallOverrideFloat", "RenderCallOverrideVec2", "RenderCallOverrideVec3",
    "RenderCallOverrideVec4", "RenderCallOverrideMat3", "RenderCallOverrideMat4", "GetScreenQuad",
    "NewVertexBuffer", "DeleteVertexBuffer", "VertexBufferAddDataPtr", "NewXmlShader",
    "DeleteXmlShader", "XmlShaderUpload", "XmlShaderGetShader", "XmlShaderSetName",
    "XmlShaderAddSource", "XmlShaderAddAttribute", "XmlShaderAddUniform",
    "XmlShaderStringToAttributeBinding", "NewStateObject", "DeleteStateObject",
    "StateObjectSetDepthTest", "StateObjectSetDepthWrite", "StateObjectSetDepthFunc",
    "StateObjectSetColorWrite", "StateObjectSetBlending", "StateObjectSetBlendFunc",
    "StateObjectSetStencilTest", "StateObjectSetStencilFunc", "StateObjectSetStencilOp",
    "StateObjectSetStencilMask", "StateObjectSetCullFace", "NewModel", "DeleteModel",
    "ModelLoadFile", "ModelDraw", "ModelDrawManual", "ModelAddTexture", "ModelResetTextures",
    "ModelSetShader", "NewCamera", "DeleteCamera", "CameraSetFrom", "CameraSetTo",
    "CameraSetRotation", "CameraGetFrom", "CameraGetTo", "CameraGetRotation",
    "CameraGetCameraMatrix", "CameraRecalc", "InitConsoleRenderer", "SetConsoleInputLine",
    "AddConsoleLine", "SetConsoleScroll", "ConsoleScrollUp", "ConsoleScrollDown",
    "ConsoleSetEnabled", "ConsoleSetRenderSliceNum", "GuiInit", "GuiSetActive", "GuiGetFont",
    "GuiAddCharsToFonts", "GuiDeleteElement", "GuiCreateWindow", "GuiCreateButton", "GuiCreateText",
    "GuiCreateTextInput", "GuiCreateSliderVertical", "GuiElementSetActive", "GuiElementSetRect",
    "GuiElementSetPosition", "GuiElementGetX", "GuiElementGetY", "GuiElementGetWidth",
    "GuiElementGetHeight", "GuiElementToForeground", "GuiWindowSetCaption", "GuiButtonSetOnPress",
    "GuiButtonSetCaption", "GuiTextSetColor", "GuiTextSetCaption", "GuiTextInputSetOnChange",
    "GuiTextInputSetOnLooseFocus", "GuiTextInputSetCaption", "GuiTextInputGetCaption",
    "GuiSliderVerticalSetOnChange", "GuiSliderVerticalSetValue", "GuiSliderVerticalGetValue",
    "GuiSliderVerticalSetMinMax", "InitTextureDebugger", "TextureDebuggerUpdate",
    "ShowTextureDebugger", "InitDrawProfiler", "SetDrawProfiler", "SetDrawFps",
};

const int MessageNameCount = sizeof(MessageNames) / sizeof(MessageNames[0]);

void RegisterMessages(Messager* pMessager, FreeHandler pQuitApplication, FreeHandler pException) {
    for (int i = 0; i < MessageNameCount; ++i) {
        pMessager->AddMessage(MessageNames[i]);
        if (i == 3) {  // "Exception" is in: start-up's own handlers come first
            if (pQuitApplication)
                pMessager->Connect("QuitApplication", pQuitApplication);
            if (pException)
                pMessager->Connect("Exception", pException);
        }
    }
}

}  // namespace msgr
