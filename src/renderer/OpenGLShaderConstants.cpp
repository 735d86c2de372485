// The shader constants that mirror the global variables.
#include "core/NyException.h"
#include "core/messages/GlobalsMessages.h"
#include "renderer/OpenGL.h"
#include "renderer/resources/GlobalMessager.h"
#include "renderer/resources/RendererTexts.h"
#include "renderer/resources/ShaderConstants.h"

namespace renderer {

namespace {

// A new constant of the class for the variable's type code and name; null for other codes.
ShaderConstant* MakeConstant(int pType, const std::string& pName) {
    // "NormalMatrix" among the Mat3 names, and "ModelViewMatrix" and "InverseProjectionMatrix"
    // among the Mat4 names, get derived classes whose parents CreateShaderConstants links. Every
    // other name gets the plain class of its type, and an unknown code yields null.
    switch (pType) {
    case msgr::GlobalTypeInt: return new ShaderConstantInt;
    case msgr::GlobalTypeFloat: return new ShaderConstantFloat;
    case msgr::GlobalTypeVec2: return new ShaderConstantVec2;
    case msgr::GlobalTypeVec3: return new ShaderConstantVec3;
    case msgr::GlobalTypeVec4: return new ShaderConstantVec4;
    case msgr::GlobalTypeMat3:
        if (pName == "NormalMatrix")
            return new ShaderConstantMat4ChildNormal;
        return new ShaderConstantMat3;
    case msgr::GlobalTypeMat4:
        if (pName == "ModelViewMatrix")
            return new ShaderConstantMat4ChildMul;
        if (pName == "InverseProjectionMatrix")
            return new ShaderConstantMat4ChildInverse;
        return new ShaderConstantMat4;
    default: return nullptr;
    }
}

}  // namespace

ShaderConstant* OpenGL::CreateShaderConstant(const char* pName) {
    const std::string name(pName);
    // Constants are cached by name, so a repeated request returns the same object without asking
    // for the type again.
    auto existing = shaderConstants.find(name);
    if (existing != shaderConstants.end())
        return existing->second;

    int type = -1;
    {
        // The type code comes back through the _Type pointer, so the request must be handled
        // before this block ends and type is read.
        msgr::MsgGetGlobalType* payload = new msgr::MsgGetGlobalType;
        msgr::MessagePtr msg(payload);
        payload->_Type = &type;
        payload->_Name = name;
        (*signals[GetGlobalType])(&msg);
    }
    // The debug line is sent before the type check, so it also appears for names that then get no
    // constant.
    SendDebugOutput(std::string(RendererTexts::CreatingShaderConstant) + name + "'");
    if (type < msgr::GlobalTypeInt || type >= msgr::GlobalTypeCount)
        return nullptr;
    int* intStorage = nullptr;
    float* floatStorage = nullptr;
    // Int globals are fetched into int storage and every other type into float storage. The signal
    // is GetGlobalInt plus the type code, so GlobalTypeVec3 picks GetGlobalInt + GlobalTypeVec3,
    // and the getters must follow GetGlobalInt in type-code order.
    if (type == msgr::GlobalTypeInt)
        FetchGlobal(GetGlobalInt, pName, &intStorage);
    else
        FetchGlobal(GetGlobalInt + type, pName, &floatStorage);
    ShaderConstant* constant = MakeConstant(type, name);
    // The constant receives the pointer that FetchGlobal filled, matching the storage kind chosen
    // above.
    constant->Set(type == msgr::GlobalTypeInt ? static_cast<void*>(intStorage) : static_cast<void*>(floatStorage));
    shaderConstants[name] = constant;
    return constant;
}

void OpenGL::CreateShaderConstants() {
    std::vector<std::string> names;
    {
        // The names come back through the pointer in the message, so the loop below relies on Send
        // having filled names before it returns.
        boost::shared_ptr<msgr::MsgGetGlobalsNames> ask(new msgr::MsgGetGlobalsNames);
        ask->_Names = &names;
        msgr::Send(GlobalMessager, ask);
    }
    for (const std::string& name : names)
        CreateShaderConstant(name.c_str());

    // GetShaderConstant throws on a missing name, so all six names must exist after the loop.
    // dynamic_cast yields null for a constant of another class, and a null parent is assigned as
    // it is.
    ShaderConstantMat4ChildMul* modelView = dynamic_cast<ShaderConstantMat4ChildMul*>(GetShaderConstant("ModelViewMatrix"));
    ShaderConstantMat4Child* model = dynamic_cast<ShaderConstantMat4Child*>(GetShaderConstant("ModelMatrix"));
    ShaderConstantMat4Child* view = dynamic_cast<ShaderConstantMat4Child*>(GetShaderConstant("ViewMatrix"));
    if (modelView) {
        modelView->_ParentA = model;
        modelView->_ParentB = view;
    }
    // The normal matrix takes the model-view constant as its parent, which itself takes model and
    // view, so the links form a chain.
    ShaderConstantMat4ChildNormal* normal = dynamic_cast<ShaderConstantMat4ChildNormal*>(GetShaderConstant("NormalMatrix"));
    if (normal)
        normal->_Parent = modelView;
    ShaderConstantMat4ChildInverse* inverse =
        dynamic_cast<ShaderConstantMat4ChildInverse*>(GetShaderConstant("InverseProjectionMatrix"));
    ShaderConstantMat4Child* projection = dynamic_cast<ShaderConstantMat4Child*>(GetShaderConstant("ProjectionMatrix"));
    if (inverse)
        inverse->_Parent = projection;
}

// Unlike CreateShaderConstant, this never creates anything; an absent name throws with the name in
// the message.
ShaderConstant* OpenGL::GetShaderConstant(const std::string& pName) {
    auto it = shaderConstants.find(pName);
    if (it == shaderConstants.end())
        throw NyException(RendererTexts::ShaderConstantMissing1 + pName + RendererTexts::ShaderConstantMissing2,
                          RendererTexts::WhereGetShaderConstant);
    return it->second;
}

}  // namespace renderer
