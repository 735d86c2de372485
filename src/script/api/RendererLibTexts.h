/*
 * Holds the fixed error texts of the renderer library's Lua functions as constexpr C strings,
 * grouped by the functions that raise them. The functions pass the plain texts to Call checks such
 * as Count, Arg, Args and Require. They pass the texts with %d or %s to luaL_error, filled with an
 * argument's index, its shown value or the function's name. The order of those values in each
 * luaL_error call must match the order of the conversions in its text.
 */
#pragma once
// The texts of the `renderer` library that do not follow the kit's generated pattern
// ("Wrong number of arguments calling <F>", "... calling <F>. Expecting <n>", "Argument <i>
// has to be a <kind> calling <F>"), byte for byte, typos included. Texts with a number or
// a string to fill in are luaL_error formats (%d, %s).

namespace lua {
namespace RendererLibTexts {

constexpr const char* MissingType = "Couldn't find custom type '";  // + name + "'"
constexpr const char* WhereAddLib = "lua::RendererLib::AddLib";

// ---- 2D textures ----
constexpr const char* NewTexture2DArg1 = "argument 1 has to be an string calling NewTexture2D";
// Raised by DeleteTexture2D's one-argument count check; scripts see the text unchanged.
constexpr const char* DeleteTexture2DCount = "wrong numer of arguments calling DeleteTexture2D";
constexpr const char* DeleteTexture2DArg1 = "argument 1 has to be an number calling DeleteTexture2D";
// LoadTga passes this text and LoadTgaArg2 to LoadImage for its first two argument checks.
constexpr const char* LoadTgaArg1 = "Argument 1 has to be an number calling LoadTga";
constexpr const char* LoadTgaArg2 = "Argument 2 has to be an string calling LoadTga";
// LoadTga, LoadPng and LoadJpeg; %s: the function's name (the second: the function's name
// after the keyword).
constexpr const char* LoadAdditional = "All additional arguments have to be strings! Calling %s";
// LoadImage fills it with the unknown keyword's shown value first and the function's name second.
constexpr const char* LoadKeyword = "Unkown enum '%s' as additional argument calling %s";

// ---- XML shaders ----
constexpr const char* NewXmlShaderCount = "wrong number of arguments calling NewXmlShader. Expecting 1 or 2";
// NewXmlShader checks the path with this text and checks the code with NewXmlShaderArg2 only when
// a second argument is given.
constexpr const char* NewXmlShaderArg1 = "argument 1 has to be an string calling NewXmlShader";
constexpr const char* NewXmlShaderArg2 = "argument 2 has to be a string calling NewXmlShader";
constexpr const char* DeleteXmlShaderCount = "wrong number of arguments calling DeleteXmlShader";
// Used by DeleteXmlShader's check that its one argument is a number.
constexpr const char* DeleteXmlShaderArg1 = "fist argument has to be a number calling DeleteXmlShader";
constexpr const char* XmlShaderUploadCount = "wrong number of arguments calling XmlShaderUpload";
constexpr const char* XmlShaderUploadArg1 = "first argument has to be a number calling XmlShaderUpload";
constexpr const char* XmlShaderGetShaderCount = "wrong number of arguments calling XmlShaderGetShader";
constexpr const char* XmlShaderGetShaderArg1 = "argument 1 has to be a number calling XmlShaderGetShader";

// ---- State objects ----
constexpr const char* DeleteStateObjectArg1 = "argument 1 has to be a number calling DeleteStateObject";
// StateObjectSetDepthTest passes this to its Count(2, …) check and passes the two argument texts
// below to SetSwitch.
constexpr const char* SetDepthTestCount = "wrong number of arguments calling StateObjectSetDepthTest";
constexpr const char* SetDepthTestArg1 = "argument 1 has to be a number calling StateObjectSetDepthTest";
constexpr const char* SetDepthTestArg2 = "argument 2 has to be a boolean calling StateObjectSetDepthTest";
// Used only for the count check; StateObjectSetStencilTest gives SetSwitch no texts, so its
// argument checks use the generated texts.
constexpr const char* SetStencilTestCount = "Wrong number of Arguments calling StateObjectSetStencilTest. Expecting 2";
constexpr const char* SetBlendingCount = "wrong number of arguments calling StateObjectSetBlending";
constexpr const char* SetBlendingArg1 = "argument 1 has to be a number calling StateObjectSetBlending";
// StateObjectSetBlending, like StateObjectSetDepthTest, supplies both argument texts to SetSwitch.
constexpr const char* SetBlendingArg2 = "argument 2 has to be a boolean calling StateObjectSetBlending";
// Raised when argument 2 of StateObjectSetDepthFunc is not a string. The keyword check that
// follows uses the next text.
constexpr const char* SetDepthFuncArg2 = "Argument 2 has to be a string calling StateObjectSetDpethFunc";
// Has no format slot, because StateObjectSetDepthFunc passes it to Require with no value to fill
// in.
constexpr const char* SetDepthFuncKeyword = "Argument 2 is not a valid comparing enum calling StateObjectSetDepthFunc";
// The %s receives the shown value of argument 2 when it is not a key of _CompareFuncs.
constexpr const char* SetStencilFuncKeyword = "There is no comparing enum '%s' calling StateObjectSetStencilFunc";
// StateObjectSetStencilOp picks one of these three texts by the position of the first argument
// that is not a key of _StencilOps.
constexpr const char* SetStencilOpKeyword2 = "Argument 2 ist not a valid StencilOps enum calling StateObjectSetStencilOp";
constexpr const char* SetStencilOpKeyword3 = "Argument 3 ist not a vaild StencilOps enum calling StateObjectSetStencilOp";
constexpr const char* SetStencilOpKeyword4 = "Argument 4 ist not a vaild StencilOps enum calling StateObjectSetStencilOp";
// Used by StateObjectSetBlendFunc's three-argument count check.
constexpr const char* SetBlendFuncCount = "wrong number of arguments calling StateObjectSetBlendFunc";
constexpr const char* SetBlendFuncArg1 = "argument 1 has to be a number calling StateObjectSetBlendFunc";
constexpr const char* SetBlendFuncStrings = "argument 2 and 3 have to be stings calling StateObjectSetBlendFunc";
// The %d takes the failing argument's index, 2 or 3, and the %s takes its shown value.
constexpr const char* SetBlendFuncKeyword = "Argument %d has unkown enum value '%s' calling StateObjectSetBlendFunc";
// The %s receives argument 2's shown value when it is not a key of _Faces.
constexpr const char* SetCullFaceKeyword = "There is no Cull enum '%s' calling StateObjectSetCullFace";

// ---- Models ----
// ModelSetShader, RenderCallSetShader and RenderCallSetStateObject; %s: the name.
constexpr const char* BothNumbers = "Both arguments have to be numbers calling %s";
constexpr const char* ModelAddTextureArgs = "All 3 arguments have to be numbers";
constexpr const char* ModelAddTextureUnit = "The texture binding (arg 3) has to be >= 0";
constexpr const char* ModelDrawArgs = "All 3 arguments have to be numbers calling ModelDraw";
constexpr const char* ModelDrawManualArgs = "All 4 arguments have to be numbers calling ModelDrawManual";

// ---- Render-target creation ----
constexpr const char* BeginCount = "wrong number of arguments calling NewRendertargetBegin";
// Raised when NewRendertargetBegin finds a creation list already open for the calling state.
constexpr const char* BeginOpen = "previous rendertarget creation was not ended with NewRendertargetEnd";
constexpr const char* AddTargetStrings = "Argument 1 and 2 have to be strings calling RendertargetAddTarget";
// Raised by RendertargetAddTarget when no creation list is open for the calling state.
constexpr const char* AddTargetNotActive = "Rendertarget creation process is not active! Call NewRendertargetBegin first!";
// The %s gets argument 1's shown value when it is not a key of _BufferKinds; the next text does
// the same for argument 2 and _Formats.
constexpr const char* AddTargetKind = "Invalid enum '%s' for argument 1 calling RendertargetAddTarget";
constexpr const char* AddTargetFormat = "Invalid enum '%s' for argument 2 calling RendertargetAddTarget";
constexpr const char* EndCount = "wrong number of arguments calling NewRendertargetEnd";
// NewRendertargetEnd checks its count before this, so a wrong count is reported even when no list
// is open.
constexpr const char* EndNotActive = "Rendertarget creation process not active! Call NewRendertargetBegin first";
// Raised when a list is open but empty; the list stays open after this error.
constexpr const char* EndEmpty = "No targets have been added to the Rendertarget. Call at least RendertargetAddTarget once";
// Covers width and height; an optional third argument is checked with the generated text.
constexpr const char* EndNumbers = "All arguments have to be numbers calling NewRendertargetEnd";

// ---- Other render-target functions ----
// DeleteRendertarget, RendertargetGetError, RendertargetGetDepthTexture; %s: the name.
constexpr const char* TargetArg1 = "argument 1 has to be a number calling %s";
// SetMainRendertarget, SetPostProcessingRendertarget1 and 2; %s: the name.
constexpr const char* SetTargetArg1 = "Argument 1 has to be a number caling %s";
// Used for both arguments of RendertargetGetColorTexture, the target and the index.
constexpr const char* GetColorTextureArgs = "both arguments have to be numbers calling RendertargetGetColorTexture";
// Used by RendertargetPresetTargets' count check, whose lower bound is 3.
constexpr const char* PresetTargetsCount =
    "Wrong number of arguments calling RendertargetPresetTargets. Expecting more then 2";
// RendertargetSetClear accepts 2 to 4 arguments, and a missing third or fourth argument defaults
// to true.
constexpr const char* TargetSetClearCount = "Wrong number of arguments calling RendertargetSetClear. Expecting 2,3 or 4";

// ---- Render slices, groups and calls ----
constexpr const char* SliceSetActiveArg2 = "Argument 2 has to be a boolean calling RenderSlicerSetActive";
constexpr const char* SliceSetPostProcessingArg2 = "Argument 2 has to be a boolean calling RenderSlicerSetPostProcessing";
// AddRenderGroup and AddRenderCall; %s: the name.
constexpr const char* AddCount = "incorrect number of arguments calling %s";
constexpr const char* AddArg1 = "argument 1 has to be an number calling %s";
constexpr const char* CallSetVertexBufferCount = "wrong number of arguments calling RenderCallSetVertexBuffer";
constexpr const char* CallSetVertexBufferArgs = "Both arguments have to be numbers! Calling RenderCallSetVertexBuffer";
constexpr const char* CallAddTextureCount = "wrong number of arguments calling RenderCallAddTexture";
constexpr const char* CallAddTextureArgs = "both arguments have to be numbers calling RenderCallAddTexture";
constexpr const char* GetShaderConstantArg1 = "argument 1 has to be a string calling GetShaderConstant";

// ---- Shader-constant overrides; %s: the name ----
constexpr const char* OverrideOwner = "Argument 1 and 2 of %s have to be numbers";

}  // namespace RendererLibTexts
}  // namespace lua
