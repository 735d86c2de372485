/*
 * Builds the messenger's registration table from one list of messages and registers it in order.
 * The list is expanded twice, once into the names and once into the payload classes, so that the
 * two arrays stay index for index in the same order. RegisterMessages walks that order, adding
 * each name with its payload kind to the messenger. Once both the quit and the exception names
 * exist, it connects the start-up handlers for them before any later name is added.
 */
#include <algorithm>
#include <cstring>

#include "core/Messager.h"
#include "core/Messages.h"

namespace msgr {

// Every message in registration order: CLASS(payload class), whose name comes from the class's
// NY_MESSAGE line, or NONE(name) for a name sent without payload, whose tag comes from its
// NY_EMPTY_MESSAGE line. "LuaNewInput", "LuaDeleteInput" and "LuaGetInput" are registered only.
#define NY_MESSAGES(CLASS, NONE) \
    CLASS(MsgWarning) NONE(QuitApplication) CLASS(MsgDebugOutput) CLASS(MsgException) CLASS(MsgInputFocus) \
    CLASS(MsgKeyboardKey) CLASS(MsgKeyboardChar) CLASS(MsgMouse) CLASS(MsgController) CLASS(MsgGetInputInfo) \
    CLASS(MsgSoundSourceDo) CLASS(MsgSoundNewSource) CLASS(MsgSoundDestroySource) \
    CLASS(MsgSoundLoadFileSource) CLASS(MsgSoundSetDirection) CLASS(MsgSoundSetListenerPos) \
    CLASS(MsgSoundSetListenerVelocity) CLASS(MsgSoundSetListenerVolume) CLASS(MsgSoundSetListenerDirection) \
    CLASS(MsgSoundSetPitch) CLASS(MsgSoundSetPosition) CLASS(MsgSoundSetRelative) CLASS(MsgSoundSetRepeat) \
    CLASS(MsgSoundSetRolloff) CLASS(MsgSoundSetVelocity) CLASS(MsgSoundSetVolume) CLASS(MsgSoundIsPlaying) \
    CLASS(MsgLuaDoString) CLASS(MsgLuaAddEvent) CLASS(MsgNewLuaState) CLASS(MsgDeleteLuaState) \
    CLASS(MsgLuaStateDoString) NONE(LuaNewInput) NONE(LuaDeleteInput) NONE(LuaGetInput) CLASS(MsgCreateWindow) \
    CLASS(MsgGetHwnd) NONE(SwapBuffers) CLASS(MsgWindowResize) CLASS(MsgCreateGlobal) CLASS(MsgGetGlobalType) \
    CLASS(MsgGetGlobalsNames) CLASS(MsgGetGlobalInt) CLASS(MsgGetGlobalFloat) CLASS(MsgGetGlobalVec2) \
    CLASS(MsgGetGlobalVec3) CLASS(MsgGetGlobalVec4) CLASS(MsgGetGlobalMat3) CLASS(MsgGetGlobalMat4) \
    NONE(InitRenderer) CLASS(MsgSetMainRendertarget) CLASS(MsgSetPostProcessingRendertarget1) \
    CLASS(MsgSetPostProcessingRendertarget2) CLASS(MsgGetShaderModel) CLASS(MsgTestMrtSupport) \
    CLASS(MsgNewTexture2D) CLASS(MsgDeleteTexture2D) CLASS(MsgTexture2DCreateEmpty) CLASS(MsgLoadTga) \
    CLASS(MsgLoadPng) CLASS(MsgLoadJpeg) CLASS(MsgNewRendertarget) CLASS(MsgDeleteRendertarget) \
    CLASS(MsgRendertargetGetError) CLASS(MsgRendertargetGetDepthTexture) CLASS(MsgRendertargetGetColorTexture) \
    CLASS(MsgRendertargetPresetTargets) CLASS(MsgRendertargetSetClear) CLASS(MsgRenderSliceSetNum) \
    CLASS(MsgRenderSliceSetPostProcessing) CLASS(MsgRenderSliceSetActive) CLASS(MsgAddRenderGroup) \
    CLASS(MsgRenderGroupSetRendertarget) CLASS(MsgRenderGroupSetDataHolding) \
    CLASS(MsgRenderGroupSetPostProcessingRendertarget) CLASS(MsgRenderGroupAddRendertargetBinding) \
    CLASS(MsgRenderGroupOverrideInt) CLASS(MsgRenderGroupOverrideFloat) CLASS(MsgRenderGroupOverrideVec2) \
    CLASS(MsgRenderGroupOverrideVec3) CLASS(MsgRenderGroupOverrideVec4) CLASS(MsgRenderGroupOverrideMat3) \
    CLASS(MsgRenderGroupOverrideMat4) CLASS(MsgRenderGroupSetClear) CLASS(MsgGetShaderConstant) \
    CLASS(MsgAddRenderCall) CLASS(MsgRenderCallSetVertexBuffer) CLASS(MsgRenderCallSetShader) \
    CLASS(MsgRenderCallSetStateObject) CLASS(MsgRenderCallSetRange) CLASS(MsgRenderCallAddTexture) \
    CLASS(MsgRenderCallOverrideInt) CLASS(MsgRenderCallOverrideFloat) CLASS(MsgRenderCallOverrideVec2) \
    CLASS(MsgRenderCallOverrideVec3) CLASS(MsgRenderCallOverrideVec4) CLASS(MsgRenderCallOverrideMat3) \
    CLASS(MsgRenderCallOverrideMat4) CLASS(MsgGetScreenQuad) CLASS(MsgNewVertexBuffer) \
    CLASS(MsgDeleteVertexBuffer) CLASS(MsgVertexBufferAddDataPtr) CLASS(MsgNewXmlShader) \
    CLASS(MsgDeleteXmlShader) CLASS(MsgXmlShaderUpload) CLASS(MsgXmlShaderGetShader) \
    CLASS(MsgXmlShaderSetName) CLASS(MsgXmlShaderAddSource) CLASS(MsgXmlShaderAddAttribute) \
    CLASS(MsgXmlShaderAddUniform) CLASS(MsgXmlShaderStringToAttributeBinding) CLASS(MsgNewStateObject) \
    CLASS(MsgDeleteStateObject) CLASS(MsgStateObjectSetDepthTest) CLASS(MsgStateObjectSetDepthWrite) \
    CLASS(MsgStateObjectSetDepthFunc) CLASS(MsgStateObjectSetColorWrite) CLASS(MsgStateObjectSetBlending) \
    CLASS(MsgStateObjectSetBlendFunc) CLASS(MsgStateObjectSetStencilTest) CLASS(MsgStateObjectSetStencilFunc) \
    CLASS(MsgStateObjectSetStencilOp) CLASS(MsgStateObjectSetStencilMask) CLASS(MsgStateObjectSetCullFace) \
    CLASS(MsgNewModel) CLASS(MsgDeleteModel) CLASS(MsgModelLoadFile) CLASS(MsgModelDraw) \
    CLASS(MsgModelDrawManual) CLASS(MsgModelAddTexture) CLASS(MsgModelResetTextures) CLASS(MsgModelSetShader) \
    CLASS(MsgNewCamera) CLASS(MsgDeleteCamera) CLASS(MsgCameraSetFrom) CLASS(MsgCameraSetTo) \
    CLASS(MsgCameraSetRotation) CLASS(MsgCameraGetFrom) CLASS(MsgCameraGetTo) CLASS(MsgCameraGetRotation) \
    CLASS(MsgCameraGetCameraMatrix) CLASS(MsgCameraRecalc) NONE(InitConsoleRenderer) \
    CLASS(MsgSetConsoleInputLine) CLASS(MsgAddConsoleLine) CLASS(MsgSetConsoleScroll) NONE(ConsoleScrollUp) \
    NONE(ConsoleScrollDown) CLASS(MsgConsoleSetEnabled) CLASS(MsgConsoleSetRenderSliceNum) CLASS(MsgGuiInit) \
    CLASS(MsgGuiSetActive) CLASS(MsgGuiGetFont) CLASS(MsgGuiAddCharsToFonts) CLASS(MsgGuiDeleteElement) \
    CLASS(MsgGuiCreateWindow) CLASS(MsgGuiCreateButton) CLASS(MsgGuiCreateText) CLASS(MsgGuiCreateTextInput) \
    CLASS(MsgGuiCreateSliderVertical) CLASS(MsgGuiElementSetActive) CLASS(MsgGuiElementSetRect) \
    CLASS(MsgGuiElementSetPosition) CLASS(MsgGuiElementGetX) CLASS(MsgGuiElementGetY) \
    CLASS(MsgGuiElementGetWidth) CLASS(MsgGuiElementGetHeight) CLASS(MsgGuiElementToForeground) \
    CLASS(MsgGuiWindowSetCaption) CLASS(MsgGuiButtonSetOnPress) CLASS(MsgGuiButtonSetCaption) \
    CLASS(MsgGuiTextSetColor) CLASS(MsgGuiTextSetCaption) CLASS(MsgGuiTextInputSetOnChange) \
    CLASS(MsgGuiTextInputSetOnLooseFocus) CLASS(MsgGuiTextInputSetCaption) CLASS(MsgGuiTextInputGetCaption) \
    CLASS(MsgGuiSliderVerticalSetOnChange) CLASS(MsgGuiSliderVerticalSetValue) \
    CLASS(MsgGuiSliderVerticalGetValue) CLASS(MsgGuiSliderVerticalSetMinMax) NONE(InitTextureDebugger) \
    NONE(TextureDebuggerUpdate) NONE(ShowTextureDebugger) CLASS(MsgInitDrawProfiler) CLASS(MsgSetDrawProfiler) \
    CLASS(MsgSetDrawFps)

// Each entry expands to the name from the class's NY_MESSAGE line or the tag's NY_EMPTY_MESSAGE
// line, followed by a comma, which the array initializer accepts even after the last entry. A
// class listed without a NY_MESSAGE line has no MessageName specialization, and the build fails
// here.
#define NY_NAME_OF_CLASS(Class) MessageName<Class>::Value,
#define NY_NAME_OF_NONE(Name) MessageName<tag::Name>::Value,
const char* const MessageNames[] = {NY_MESSAGES(NY_NAME_OF_CLASS, NY_NAME_OF_NONE)};
// This is computed from the array's size at compile time, so adding an entry to the list updates
// the count with nothing else to edit.
const int MessageNameCount = sizeof(MessageNames) / sizeof(MessageNames[0]);

namespace {

// This is a parallel array: MessageClasses[i] is the payload class of MessageNames[i], or null for
// a name sent without payload. RegisterMessages relies on this pairing by index.
#define NY_CLASS_OF_CLASS(Class) &typeid(Class),
#define NY_CLASS_OF_NONE(Name) nullptr,
// Both arrays come from the same list, and the static_assert keeps their lengths equal if either
// expansion macro is ever changed to drop or add entries.
const std::type_info* const MessageClasses[] = {NY_MESSAGES(NY_CLASS_OF_CLASS, NY_CLASS_OF_NONE)};
static_assert(sizeof(MessageClasses) / sizeof(MessageClasses[0]) == sizeof(MessageNames) / sizeof(MessageNames[0]),
              "one class entry per name");

// The position of a name in the registration order; -1 for a name that is not registered.
int IndexOfName(const char* pName) {
    // This is a linear search with strcmp over every name. It is called only twice, at start-up,
    // so its cost does not matter.
    for (int i = 0; i < MessageNameCount; ++i)
        if (std::strcmp(MessageNames[i], pName) == 0)
            return i;
    // If neither start-up name is registered, both look-ups give -1. The maximum is then -1, no
    // loop index matches it, and neither start-up handler is connected.
    return -1;
}

}  // namespace

// Either handler may be null; a null handler is simply not connected.
void RegisterMessages(Messager* pMessager, FreeHandler pQuitApplication, FreeHandler pException) {
    // The names are taken from the traits rather than written as strings, so they always match the
    // entries the list produces.
    const char* const quitName = MessageName<tag::QuitApplication>::Value;
    const char* const exceptionName = MessageName<MsgException>::Value;
    // Start-up's own handlers come first in their lists: they are connected as soon as both
    // of their names are registered, before any later name is.
    const int startupHandlersAfter = std::max(IndexOfName(quitName), IndexOfName(exceptionName));
    // For this list, QuitApplication is at index 1 and Exception at index 3. startupHandlersAfter
    // is therefore 3, and both handlers are connected right after "Exception" is registered,
    // before "InputFocus" is.
    for (int i = 0; i < MessageNameCount; ++i) {
        const std::type_info* payload = MessageClasses[i];
        // A null class gives PayloadKind::Empty, so sending a payload on that name, or a typed
        // send, throws. Messager::AddMessage ignores a name that is already registered, keeping
        // its earlier kind and class.
        pMessager->AddMessage(MessageNames[i], payload ? PayloadKind::Class : PayloadKind::Empty, payload);
        // The connection happens inside the loop, not after it, so these handlers go into their
        // lists as soon as both names exist.
        if (i == startupHandlersAfter) {
            // Messager::Connect puts the free function at the back of the handler list for
            // "QuitApplication".
            if (pQuitApplication)
                pMessager->Connect(quitName, pQuitApplication);
            // Connecting happens under the same index check, so "Exception" is registered by the
            // time this runs and Connect's unknown-name exception cannot occur for this list.
            if (pException)
                pMessager->Connect(exceptionName, pException);
        }
    }
}

}  // namespace msgr
