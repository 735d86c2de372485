#pragma once
// The fixed texts of the `renderer` library, byte for byte, typos included. Texts with a
// number or a string to fill in are luaL_error formats (%d, %s). Exception formats receive
// the exception's message and its where-text in their two %s.

// The two exception forms: "calling" after a blank, or after a blank, a line feed and a blank.
#define NY_EXCEPTION_P(F) "Exception: '%s' in '%s' calling " F
#define NY_EXCEPTION_N(F) "Exception: '%s' in '%s' \n calling " F

namespace lua {
namespace RendererLibTexts {

constexpr const char* NotInitialised = "the renderer library has not been initialised";
constexpr const char* MissingType = "Couldn't find custom type '";  // + name + "'"
constexpr const char* WhereAddLib = "lua::RendererLib::AddLib";

// ---- Capability queries ----
constexpr const char* TestMrtSupportException = NY_EXCEPTION_P("TestMrtSupport");
constexpr const char* GetShaderModelException = NY_EXCEPTION_P("GetShaderModel");

// ---- 2D textures ----
constexpr const char* NewTexture2DCount = "Wrong number of arguments calling NewTexture2D";
constexpr const char* NewTexture2DArg1 = "argument 1 has to be an string calling NewTexture2D";
constexpr const char* NewTexture2DException = NY_EXCEPTION_N("NewTexture2D");
constexpr const char* DeleteTexture2DCount = "wrong numer of arguments calling DeleteTexture2D";
constexpr const char* DeleteTexture2DArg1 = "argument 1 has to be an number calling DeleteTexture2D";
constexpr const char* DeleteTexture2DException = NY_EXCEPTION_N("DeleteTexture2D");

// The texts of LoadTga, LoadPng and LoadJpeg.
struct LoadTexts {
    const char* Count;
    const char* Arg1;
    const char* Arg2;
    const char* Additional;
    const char* Keyword;  // %s: the argument's string
    const char* Exception;
};
constexpr LoadTexts LoadTga = {"Wrong number of arguments calling LoadTga",
                               "Argument 1 has to be an number calling LoadTga",
                               "Argument 2 has to be an string calling LoadTga",
                               "All additional arguments have to be strings! Calling LoadTga",
                               "Unkown enum '%s' as additional argument calling LoadTga",
                               NY_EXCEPTION_N("LoadTga")};
constexpr LoadTexts LoadPng = {"Wrong number of arguments calling LoadPng",
                               "Argument 1 has to be a number calling LoadPng",
                               "Argument 2 has to be a string calling LoadPng",
                               "All additional arguments have to be strings! Calling LoadPng",
                               "Unkown enum '%s' as additional argument calling LoadPng",
                               NY_EXCEPTION_N("LoadPng")};
constexpr LoadTexts LoadJpeg = {"Wrong number of arguments calling LoadJpeg",
                                "Argument 1 has to be a number calling LoadJpeg",
                                "Argument 2 has to be a string calling LoadJpeg",
                                "All additional arguments have to be strings! Calling LoadJpeg",
                                "Unkown enum '%s' as additional argument calling LoadJpeg",
                                NY_EXCEPTION_N("LoadJpeg")};

// ---- XML shaders ----
constexpr const char* NewXmlShaderCount = "wrong number of arguments calling NewXmlShader. Expecting 1 or 2";
constexpr const char* NewXmlShaderArg1 = "argument 1 has to be an string calling NewXmlShader";
constexpr const char* NewXmlShaderArg2 = "argument 2 has to be a string calling NewXmlShader";
constexpr const char* NewXmlShaderException = NY_EXCEPTION_N("NewXmlShader");
constexpr const char* DeleteXmlShaderCount = "wrong number of arguments calling DeleteXmlShader";
constexpr const char* DeleteXmlShaderArg1 = "fist argument has to be a number calling DeleteXmlShader";
constexpr const char* DeleteXmlShaderException = NY_EXCEPTION_N("DeleteXmlShader");
constexpr const char* XmlShaderUploadCount = "wrong number of arguments calling XmlShaderUpload";
constexpr const char* XmlShaderUploadArg1 = "first argument has to be a number calling XmlShaderUpload";
constexpr const char* XmlShaderUploadException = NY_EXCEPTION_N("XmlShaderUpload");
constexpr const char* XmlShaderGetShaderCount = "wrong number of arguments calling XmlShaderGetShader";
constexpr const char* XmlShaderGetShaderArg1 = "argument 1 has to be a number calling XmlShaderGetShader";
constexpr const char* XmlShaderGetShaderException = NY_EXCEPTION_N("XmlShaderGetShader");

// ---- State objects ----
constexpr const char* NewStateObjectCount = "Wrong number of arguments calling NewStateObject";
constexpr const char* NewStateObjectException = NY_EXCEPTION_N("NewStateObject");
constexpr const char* DeleteStateObjectCount = "Wrong number of arguments calling DeleteStateObject";
constexpr const char* DeleteStateObjectArg1 = "argument 1 has to be a number calling DeleteStateObject";
constexpr const char* DeleteStateObjectException = NY_EXCEPTION_N("DeleteStateObject");

// The texts of a setter taking a state object and one boolean.
struct SwitchTexts {
    const char* Count;
    const char* Arg1;
    const char* Arg2;
    const char* Exception;
};
constexpr SwitchTexts StateObjectSetDepthTest = {"wrong number of arguments calling StateObjectSetDepthTest",
                                                 "argument 1 has to be a number calling StateObjectSetDepthTest",
                                                 "argument 2 has to be a boolean calling StateObjectSetDepthTest",
                                                 NY_EXCEPTION_N("StateObjectSetDepthTest")};
constexpr SwitchTexts StateObjectSetDepthWrite = {"Wrong number of arguments calling StateObjectSetDepthWrite",
                                                  "Argument 1 has to be a number calling StateObjectSetDepthWrite",
                                                  "Argument 2 has to be a boolean calling StateObjectSetDepthWrite",
                                                  NY_EXCEPTION_P("StateObjectSetDepthWrite")};
constexpr SwitchTexts StateObjectSetColorWrite = {
    "Wrong number of arguments calling StateObjectSetColorWrite. Expecting 2",
    "Argument 1 has to be a number calling StateObjectSetColorWrite",
    "Argument 2 has to be a boolean calling StateObjectSetColorWrite", NY_EXCEPTION_P("StateObjectSetColorWrite")};
constexpr SwitchTexts StateObjectSetStencilTest = {
    "Wrong number of Arguments calling StateObjectSetStencilTest. Expecting 2",
    "Argument 1 has to be a number calling StateObjectSetStencilTest",
    "Argument 2 has to be a boolean calling StateObjectSetStencilTest", NY_EXCEPTION_P("StateObjectSetStencilTest")};
constexpr SwitchTexts StateObjectSetBlending = {"wrong number of arguments calling StateObjectSetBlending",
                                                "argument 1 has to be a number calling StateObjectSetBlending",
                                                "argument 2 has to be a boolean calling StateObjectSetBlending",
                                                NY_EXCEPTION_N("StateObjectSetBlending")};

constexpr const char* SetDepthFuncCount = "Wrong number of arguments calling StateObjectSetDepthFunc. Expecting 2";
constexpr const char* SetDepthFuncArg1 = "Argument 1 has to be a number calling StateObjectSetDepthFunc";
constexpr const char* SetDepthFuncArg2 = "Argument 2 has to be a string calling StateObjectSetDpethFunc";
constexpr const char* SetDepthFuncKeyword = "Argument 2 is not a valid comparing enum calling StateObjectSetDepthFunc";
constexpr const char* SetDepthFuncException = NY_EXCEPTION_P("StateObjectSetDepthFunc");

constexpr const char* SetStencilFuncCount = "Wrong number of arguments calling StateObjectSetStencilFunc. Expecting 4";
constexpr const char* SetStencilFuncArg1 = "Argument 1 has to be a number calling StateObjectSetStencilFunc";
constexpr const char* SetStencilFuncArg2 = "Argument 2 has to be a string calling StateObjectSetStencilFunc";
constexpr const char* SetStencilFuncArg3 = "Argument 3 has to be a number calling StateObjectSetStencilFunc";
constexpr const char* SetStencilFuncArg4 = "Argument 4 has to be a number calling StateObjectSetStencilFunc";
constexpr const char* SetStencilFuncKeyword = "There is no comparing enum '%s' calling StateObjectSetStencilFunc";
constexpr const char* SetStencilFuncException = NY_EXCEPTION_P("StateObjectSetStencilFunc");

constexpr const char* SetStencilOpCount = "Wrong number of arguments calling StateObjectSetStencilOp. Expecting 4";
constexpr const char* SetStencilOpArg1 = "Argument 1 has to be a number calling StateObjectSetStencilOp";
constexpr const char* SetStencilOpStrings = "Argument %d has to be a string calling StateObjectSetStencilOp";
constexpr const char* SetStencilOpKeyword2 = "Argument 2 ist not a valid StencilOps enum calling StateObjectSetStencilOp";
constexpr const char* SetStencilOpKeyword3 = "Argument 3 ist not a vaild StencilOps enum calling StateObjectSetStencilOp";
constexpr const char* SetStencilOpKeyword4 = "Argument 4 ist not a vaild StencilOps enum calling StateObjectSetStencilOp";
constexpr const char* SetStencilOpException = NY_EXCEPTION_P("StateObjectSetStencilOp");

constexpr const char* SetStencilMaskCount = "Wrong number of arguments calling StateObjectSetStencilMask. Expecting 2";
constexpr const char* SetStencilMaskArg1 = "Argument 1 has to be a number calling StateObjectSetStencilMask";
constexpr const char* SetStencilMaskArg2 = "Argument 2 has to be a number calling StateObjectSetStencilMask";
constexpr const char* SetStencilMaskException = NY_EXCEPTION_P("StateObjectSetStencilMask");

constexpr const char* SetBlendFuncCount = "wrong number of arguments calling StateObjectSetBlendFunc";
constexpr const char* SetBlendFuncArg1 = "argument 1 has to be a number calling StateObjectSetBlendFunc";
constexpr const char* SetBlendFuncStrings = "argument 2 and 3 have to be stings calling StateObjectSetBlendFunc";
constexpr const char* SetBlendFuncKeyword = "Argument %d has unkown enum value '%s' calling StateObjectSetBlendFunc";
constexpr const char* SetBlendFuncException = NY_EXCEPTION_N("StateObjectSetBlendFunc");

constexpr const char* SetCullFaceCount = "Wrong number of arguments calling StateObjectSetCullFace. Expecting 2";
constexpr const char* SetCullFaceArg1 = "Argument 1 has to be a number calling StateObjectSetCullFace";
constexpr const char* SetCullFaceArg2 = "Argument 2 has to be a string calling StateObjectSetCullFace";
constexpr const char* SetCullFaceKeyword = "There is no Cull enum '%s' calling StateObjectSetCullFace";
constexpr const char* SetCullFaceException = NY_EXCEPTION_P("StateObjectSetCullFace");

// ---- Models ----
constexpr const char* NewModelCount = "Wrong number of arguments calling NewModel";
constexpr const char* NewModelException = NY_EXCEPTION_N("NewModel");
constexpr const char* DeleteModelCount = "Wrong number of arguments calling DeleteModel";
constexpr const char* DeleteModelArg1 = "Argument 1 has to be a number calling DeleteModel";
constexpr const char* DeleteModelException = NY_EXCEPTION_P("DeleteModel");
constexpr const char* ModelLoadFileCount = "Wrong number of arguments calling ModelLoadFile";
constexpr const char* ModelLoadFileArg1 = "Argument 1 has to be a number calling ModelLoadFile";
constexpr const char* ModelLoadFileArg2 = "Argument 2 has to be a string calling ModelLoadFile";
constexpr const char* ModelLoadFileException = NY_EXCEPTION_P("ModelLoadFile");
constexpr const char* ModelSetShaderCount = "Wrong number of arguments calling ModelSetShader";
constexpr const char* ModelSetShaderArgs = "Both arguments have to be numbers calling ModelSetShader";
constexpr const char* ModelSetShaderException = NY_EXCEPTION_P("ModelSetShader");
constexpr const char* ModelResetTexturesCount = "Wrong number of arguments calling ModelResetTextures";
constexpr const char* ModelResetTexturesArg1 = "Argument 1 has to be a number calling ModelResetTextures";
constexpr const char* ModelResetTexturesException = NY_EXCEPTION_P("ModelResetTextures");
constexpr const char* ModelAddTextureCount = "Wrong number of arguments calling ModelAddTexture";
constexpr const char* ModelAddTextureArgs = "All 3 arguments have to be numbers";
constexpr const char* ModelAddTextureUnit = "The texture binding (arg 3) has to be >= 0";
constexpr const char* ModelAddTextureException = NY_EXCEPTION_P("ModelAddTexture");
constexpr const char* ModelDrawCount = "Wrong number of arguments calling ModelDraw";
constexpr const char* ModelDrawArgs = "All 3 arguments have to be numbers calling ModelDraw";
constexpr const char* ModelDrawException = NY_EXCEPTION_P("ModelDraw");
constexpr const char* ModelDrawManualCount = "Wrong number of arguments calling ModelDrawManual";
constexpr const char* ModelDrawManualArgs = "All 4 arguments have to be numbers calling ModelDrawManual";
constexpr const char* ModelDrawManualException = NY_EXCEPTION_P("ModelDrawManual");

// ---- Cameras ----
constexpr const char* NewCameraCount = "Wrong number of arguments calling NewCamera. Expecting 0";
constexpr const char* NewCameraException = NY_EXCEPTION_P("NewCamera");

// The texts of a camera function taking the camera id and at most one more argument.
struct CameraTexts {
    const char* Count;
    const char* Arg1;
    const char* Arg2;  // null for functions with one argument
    const char* Exception;
};
#define NY_CAMERA1(F)                                                                                     \
    {"Wrong number of arguments calling " F ". Expecting 1", "Argument 1 has to be a number calling " F, \
     nullptr, NY_EXCEPTION_P(F)}
constexpr CameraTexts DeleteCamera = NY_CAMERA1("DeleteCamera");
constexpr CameraTexts CameraGetRotation = NY_CAMERA1("CameraGetRotation");
constexpr CameraTexts CameraRecalc = NY_CAMERA1("CameraRecalc");
constexpr CameraTexts CameraGetFrom = NY_CAMERA1("CameraGetFrom");
constexpr CameraTexts CameraGetTo = NY_CAMERA1("CameraGetTo");
constexpr CameraTexts CameraGetCameraMatrix = NY_CAMERA1("CameraGetCameraMatrix");
#undef NY_CAMERA1
constexpr CameraTexts CameraSetFrom = {"Wrong number of arguments calling CameraSetFrom. Expecting 2",
                                       "Argument 1 has to be a number calling CameraSetFrom",
                                       "Argument 2 has to be a vec4 calling CameraSetFrom",
                                       NY_EXCEPTION_P("CameraSetFrom")};
constexpr CameraTexts CameraSetTo = {"Wrong number of arguments calling CameraSetTo. Expecting 2",
                                     "Argument 1 has to be a number calling CameraSetTo",
                                     "Argument 2 has to be a vec4 calling CameraSetTo", NY_EXCEPTION_P("CameraSetTo")};
constexpr CameraTexts CameraSetRotation = {"Wrong number of arguments calling CameraSetRotation. Expecting 2",
                                           "Argument 1 has to be a number calling CameraSetRotation",
                                           "Argument 2 has to be a number calling CameraSetRotation",
                                           NY_EXCEPTION_P("CameraSetRotation")};

// ---- Developer overlays ----
constexpr const char* DrawFpsCount = "Wrong number of arguments calling DrawFps";
constexpr const char* DrawFpsArg1 = "Argument 1 has to be a boolean calling DrawFps";
constexpr const char* DrawFpsException = NY_EXCEPTION_P("DrawFps");
constexpr const char* DrawProfilerCount = "Wrong number of arguments calling DrawProfiler";
constexpr const char* DrawProfilerArg1 = "Argument 1 has to be a boolean calling DrawProfiler";
constexpr const char* DrawProfilerException = NY_EXCEPTION_P("DrawProfiler");
constexpr const char* ShowTextureDebuggerCount = "Wrong number of arguments calling ShowTextureDebugger. Expecting 0";
constexpr const char* ShowTextureDebuggerException = NY_EXCEPTION_P("ShowTextureDebugger");

// ---- Render-target creation ----
constexpr const char* BeginCount = "wrong number of arguments calling NewRendertargetBegin";
constexpr const char* BeginOpen = "previous rendertarget creation was not ended with NewRendertargetEnd";
constexpr const char* AddTargetCount = "Wrong number of arguments calling RendertargetAddTarget";
constexpr const char* AddTargetStrings = "Argument 1 and 2 have to be strings calling RendertargetAddTarget";
constexpr const char* AddTargetArg3 = "Argument 3 has to be a number calling RendertargetAddTarget";
constexpr const char* AddTargetNotActive = "Rendertarget creation process is not active! Call NewRendertargetBegin first!";
constexpr const char* AddTargetKind = "Invalid enum '%s' for argument 1 calling RendertargetAddTarget";
constexpr const char* AddTargetFormat = "Invalid enum '%s' for argument 2 calling RendertargetAddTarget";
constexpr const char* EndCount = "wrong number of arguments calling NewRendertargetEnd";
constexpr const char* EndNotActive = "Rendertarget creation process not active! Call NewRendertargetBegin first";
constexpr const char* EndEmpty = "No targets have been added to the Rendertarget. Call at least RendertargetAddTarget once";
constexpr const char* EndNumbers = "All arguments have to be numbers calling NewRendertargetEnd";
constexpr const char* EndArg3 = "Argument 3 has to be a number calling NewRendertargetEnd";
constexpr const char* EndException = NY_EXCEPTION_N("NewRendertargetEnd");

// ---- Other render-target functions ----
// The texts of a function taking one id.
struct IdTexts {
    const char* Count;
    const char* Arg1;
    const char* Exception;
};
constexpr IdTexts DeleteRendertarget = {"Wrong number of arguments calling DeleteRendertarget",
                                        "argument 1 has to be a number calling DeleteRendertarget",
                                        NY_EXCEPTION_N("DeleteRendertarget")};
constexpr IdTexts RendertargetGetError = {"Wrong number of arguments calling RendertargetGetError",
                                          "argument 1 has to be a number calling RendertargetGetError",
                                          NY_EXCEPTION_N("RendertargetGetError")};
constexpr IdTexts RendertargetGetDepthTexture = {"Wrong number of arguments calling RendertargetGetDepthTexture",
                                                 "argument 1 has to be a number calling RendertargetGetDepthTexture",
                                                 NY_EXCEPTION_N("RendertargetGetDepthTexture")};
constexpr IdTexts SetMainRendertarget = {"Wrong number of arguments calling SetMainRendertarget",
                                         "Argument 1 has to be a number caling SetMainRendertarget",
                                         NY_EXCEPTION_N("SetMainRendertarget")};
constexpr IdTexts SetPostProcessingRendertarget1 = {
    "Wrong number of arguments calling SetPostProcessingRendertarget1",
    "Argument 1 has to be a number caling SetPostProcessingRendertarget1",
    NY_EXCEPTION_N("SetPostProcessingRendertarget1")};
constexpr IdTexts SetPostProcessingRendertarget2 = {
    "Wrong number of arguments calling SetPostProcessingRendertarget2",
    "Argument 1 has to be a number caling SetPostProcessingRendertarget2",
    NY_EXCEPTION_N("SetPostProcessingRendertarget2")};
constexpr IdTexts RenderGroupSetPostProcessingRendertarget = {
    "Wrong number of arguments calling RenderGroupSetPostProcessingRendertarget",
    "Argument 1 has to be a number calling RenderGroupSetPostProcessingRendertarget",
    NY_EXCEPTION_P("RenderGroupSetPostProcessingRendertarget")};
constexpr IdTexts AddRenderGroup = {"incorrect number of arguments calling AddRenderGroup",
                                    "argument 1 has to be an number calling AddRenderGroup",
                                    NY_EXCEPTION_N("AddRenderGroup")};
constexpr IdTexts AddRenderCall = {"incorrect number of arguments calling AddRenderCall",
                                   "argument 1 has to be an number calling AddRenderCall",
                                   NY_EXCEPTION_N("AddRenderCall")};

constexpr const char* GetColorTextureCount = "Wrong number of arguments calling RendertargetGetColorTexture";
constexpr const char* GetColorTextureArgs = "both arguments have to be numbers calling RendertargetGetColorTexture";
constexpr const char* GetColorTextureException = NY_EXCEPTION_N("RendertargetGetColorTexture");
constexpr const char* PresetTargetsCount =
    "Wrong number of arguments calling RendertargetPresetTargets. Expecting more then 2";
constexpr const char* PresetTargetsNumbers = "Argument %d has to be a number calling RendertargetPresetTargets";
constexpr const char* PresetTargetsException = NY_EXCEPTION_P("RendertargetPresetTargets");
constexpr const char* TargetSetClearCount = "Wrong number of arguments calling RendertargetSetClear. Expecting 2,3 or 4";
constexpr const char* TargetSetClearArg1 = "Argument 1 has to be a number calling RendertargetSetClear";
constexpr const char* TargetSetClearBooleans = "Argument %d has to be a boolean calling RendertargetSetClear";
constexpr const char* TargetSetClearException = NY_EXCEPTION_P("RendertargetSetClear");

// ---- Render slices, groups and calls ----
constexpr SwitchTexts RenderSliceSetActive = {"Wrong number of arguments calling RenderSliceSetActive. Expecting 2",
                                              "Argument 1 has to be a number calling RenderSliceSetActive",
                                              "Argument 2 has to be a boolean calling RenderSlicerSetActive",
                                              NY_EXCEPTION_P("RenderSliceSetActive")};
constexpr SwitchTexts RenderSliceSetPostProcessing = {
    "Wrong number of arguments calling RenderSliceSetPostProcessing. Expecting 2",
    "Argument 1 has to be a number calling RenderSliceSetPostProcessing",
    "Argument 2 has to be a boolean calling RenderSlicerSetPostProcessing",
    NY_EXCEPTION_P("RenderSliceSetPostProcessing")};
constexpr SwitchTexts RenderGroupSetDataHolding = {
    "Wrong number of arguments calling RenderGroupSetDataHolding. Expecting 2",
    "Argument 1 has to be a number calling RenderGroupSetDataHolding",
    "Argument 2 has to be a boolean calling RenderGroupSetDataHolding", NY_EXCEPTION_P("RenderGroupSetDataHolding")};

constexpr const char* GroupSetTargetCount = "Wrong number of arguments calling RenderGroupSetRendertarget";
constexpr const char* GroupSetTargetNumbers = "Argument %d has to be a number calling RenderGroupSetRendertarget";
constexpr const char* GroupSetTargetException = NY_EXCEPTION_P("RenderGroupSetRendertarget");
constexpr const char* GroupBindingCount = "Wrong number of arguments calling RenderGroupAddRendertargetBinding";
constexpr const char* GroupBindingNumbers = "Argument %d has to be a number calling RenderGroupAddRendertargetBinding";
constexpr const char* GroupBindingException = NY_EXCEPTION_P("RenderGroupAddRendertargetBinding");
constexpr const char* GroupSetClearCount = "Wrong number of arguments calling RenderGroupSetClear. Expecting 4";
constexpr const char* GroupSetClearArg1 = "Argument 1 has to be a number calling RenderGroupSetClear";
constexpr const char* GroupSetClearBooleans = "Argument %d has to be a boolean calling RenderGroupSetClear";
constexpr const char* GroupSetClearException = "Exception: '%s' in '%s'calling RenderGroupSetClear";

// The texts of a render-call setter taking two ids.
struct PairTexts {
    const char* Count;
    const char* Args;
    const char* Exception;
};
constexpr PairTexts RenderCallSetVertexBuffer = {"wrong number of arguments calling RenderCallSetVertexBuffer",
                                                 "Both arguments have to be numbers! Calling RenderCallSetVertexBuffer",
                                                 NY_EXCEPTION_N("RenderCallSetVertexBuffer")};
constexpr PairTexts RenderCallSetShader = {"Wrong number of arguments calling RenderCallSetShader",
                                           "Both arguments have to be numbers calling RenderCallSetShader",
                                           NY_EXCEPTION_N("RenderCallSetShader")};
constexpr PairTexts RenderCallSetStateObject = {"Wrong number of arguments calling RenderCallSetStateObject",
                                                "Both arguments have to be numbers calling RenderCallSetStateObject",
                                                NY_EXCEPTION_N("RenderCallSetStateObject")};
constexpr const char* CallAddTextureCount = "wrong number of arguments calling RenderCallAddTexture";
constexpr const char* CallAddTextureArgs = "both arguments have to be numbers calling RenderCallAddTexture";
constexpr const char* CallAddTextureException = NY_EXCEPTION_N("RenderCallAddTexture");
constexpr const char* GetScreenQuadCount = "Wrong number of arguments calling GetScreenQuad";
constexpr const char* GetScreenQuadException = NY_EXCEPTION_N("GetScreenQuad");
constexpr const char* GetShaderConstantCount = "Wrong number of arguments calling GetShaderConstant";
constexpr const char* GetShaderConstantArg1 = "argument 1 has to be a string calling GetShaderConstant";
constexpr const char* GetShaderConstantException = NY_EXCEPTION_P("GetShaderConstant");

// ---- Shader-constant overrides ----
struct OverrideTexts {
    const char* Count;
    const char* Owner;  // arguments 1 and 2
    const char* Value;  // argument 3
    const char* Exception;
};
#define NY_OVERRIDE(F, TYPE)                                                                     \
    {"Wrong number of arguments calling " F, "Argument 1 and 2 of " F " have to be numbers",     \
     "Argument 3 has to be a " TYPE " calling " F, NY_EXCEPTION_P(F)}
constexpr OverrideTexts RenderGroupOverrideInt = NY_OVERRIDE("RenderGroupOverrideInt", "number");
constexpr OverrideTexts RenderGroupOverrideFloat = NY_OVERRIDE("RenderGroupOverrideFloat", "number");
constexpr OverrideTexts RenderGroupOverrideVec2 = NY_OVERRIDE("RenderGroupOverrideVec2", "vec2");
constexpr OverrideTexts RenderGroupOverrideVec3 = NY_OVERRIDE("RenderGroupOverrideVec3", "vec3");
constexpr OverrideTexts RenderGroupOverrideVec4 = NY_OVERRIDE("RenderGroupOverrideVec4", "vec4");
constexpr OverrideTexts RenderGroupOverrideMat3 = NY_OVERRIDE("RenderGroupOverrideMat3", "mat3");
constexpr OverrideTexts RenderGroupOverrideMat4 = NY_OVERRIDE("RenderGroupOverrideMat4", "mat4");
constexpr OverrideTexts RenderCallOverrideInt = NY_OVERRIDE("RenderCallOverrideInt", "number");
constexpr OverrideTexts RenderCallOverrideFloat = NY_OVERRIDE("RenderCallOverrideFloat", "number");
constexpr OverrideTexts RenderCallOverrideVec2 = NY_OVERRIDE("RenderCallOverrideVec2", "vec2");
constexpr OverrideTexts RenderCallOverrideVec3 = NY_OVERRIDE("RenderCallOverrideVec3", "vec3");
constexpr OverrideTexts RenderCallOverrideVec4 = NY_OVERRIDE("RenderCallOverrideVec4", "vec4");
constexpr OverrideTexts RenderCallOverrideMat3 = NY_OVERRIDE("RenderCallOverrideMat3", "mat3");
constexpr OverrideTexts RenderCallOverrideMat4 = NY_OVERRIDE("RenderCallOverrideMat4", "mat4");
#undef NY_OVERRIDE

}  // namespace RendererLibTexts

// The earlier short name, for code written against it.
namespace rtext = RendererLibTexts;
}  // namespace lua
