#pragma once
// Named typed global values. Each variable holds its value inside itself; _Data points at
// it and never changes, so the address handed out stays valid for the manager's lifetime.
#include "core/Math.h"
#include "core/messages/GlobalsMessages.h"

namespace sys {

// Type codes of the variables and of "CreateGlobal" / "GetGlobalType" (msgr::GlobalType).
using msgr::GlobalType;
using msgr::GlobalTypeInt;
using msgr::GlobalTypeFloat;
using msgr::GlobalTypeVec2;
using msgr::GlobalTypeVec3;
using msgr::GlobalTypeVec4;
using msgr::GlobalTypeMat3;
using msgr::GlobalTypeMat4;
using msgr::GlobalTypeCount;

class GlobalVar {
public:
    virtual ~GlobalVar() = default;
    GlobalVar(const GlobalVar&) = delete;
    GlobalVar& operator=(const GlobalVar&) = delete;

    void* _Data;
    int _Type;

protected:
    GlobalVar(void* pData, int pType) : _Data(pData), _Type(pType) {}
};

// Int, Float and the vectors start as zero, the matrices as the identity.
class GlobalInt : public GlobalVar {
public:
    GlobalInt() : GlobalVar(&_Value, GlobalTypeInt) {}
    int _Value = 0;
};

class GlobalFloat : public GlobalVar {
public:
    GlobalFloat() : GlobalVar(&_Value, GlobalTypeFloat) {}
    float _Value = 0.0f;
};

class GlobalVec2 : public GlobalVar {
public:
    GlobalVec2() : GlobalVar(&_Value, GlobalTypeVec2) {}
    Vec2 _Value = {0.0f, 0.0f};
};

class GlobalVec3 : public GlobalVar {
public:
    GlobalVec3() : GlobalVar(&_Value, GlobalTypeVec3) {}
    Vec3 _Value = {0.0f, 0.0f, 0.0f};
};

class GlobalVec4 : public GlobalVar {
public:
    GlobalVec4() : GlobalVar(&_Value, GlobalTypeVec4) {}
    Vec4 _Value;  // zero
};

class GlobalMat3 : public GlobalVar {
public:
    GlobalMat3() : GlobalVar(&_Value, GlobalTypeMat3) {}
    Mat3 _Value = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
};

class GlobalMat4 : public GlobalVar {
public:
    GlobalMat4() : GlobalVar(&_Value, GlobalTypeMat4) {}
    Mat4 _Value = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
};

}  // namespace sys
