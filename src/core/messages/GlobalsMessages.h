#pragma once
// Payloads of the global-variable messages. Type codes: 0 Int, 1 Float, 2 Vec2, 3 Vec3,
// 4 Vec4, 5 Mat3, 6 Mat4. "CreateGlobal" and "GetGlobalType" carry the name second, the
// seven value look-ups carry it first.
#include <string>
#include <vector>

#include "core/Message.h"

namespace msgr {

// Type codes of the global variables, as "CreateGlobal" takes them and "GetGlobalType" gives
// them back; the seven value look-ups follow the same order.
enum GlobalType {
    GlobalTypeInt = 0,
    GlobalTypeFloat,
    GlobalTypeVec2,
    GlobalTypeVec3,
    GlobalTypeVec4,
    GlobalTypeMat3,
    GlobalTypeMat4,
    GlobalTypeCount
};

// "CreateGlobal": creates a named variable of a type.
class MsgCreateGlobal : public Message {
public:
    int _Type = 0;
    std::string _Name;
};
NY_MESSAGE(MsgCreateGlobal, "CreateGlobal");

// "GetGlobalType": out, the type code of a named variable.
class MsgGetGlobalType : public Message {
public:
    int* _Type = nullptr;
    std::string _Name;
};
NY_MESSAGE(MsgGetGlobalType, "GetGlobalType");

// "GetGlobalsNames": the handler appends every variable's name to the sender's vector.
class MsgGetGlobalsNames : public Message {
public:
    std::vector<std::string>* _Names = nullptr;
};
NY_MESSAGE(MsgGetGlobalsNames, "GetGlobalsNames");

// "GetGlobalInt": out, the address of an Int variable's value.
class MsgGetGlobalInt : public Message {
public:
    std::string _Name;
    int** _Value = nullptr;
};
NY_MESSAGE(MsgGetGlobalInt, "GetGlobalInt");

// "GetGlobalFloat": out, the address of a Float variable's value.
class MsgGetGlobalFloat : public Message {
public:
    std::string _Name;
    float** _Value = nullptr;
};
NY_MESSAGE(MsgGetGlobalFloat, "GetGlobalFloat");

// "GetGlobalVec2": out, the address of the 2 floats of a Vec2 variable.
class MsgGetGlobalVec2 : public Message {
public:
    std::string _Name;
    float** _Value = nullptr;
};
NY_MESSAGE(MsgGetGlobalVec2, "GetGlobalVec2");

// "GetGlobalVec3": out, the address of 3 floats.
class MsgGetGlobalVec3 : public Message {
public:
    std::string _Name;
    float** _Value = nullptr;
};
NY_MESSAGE(MsgGetGlobalVec3, "GetGlobalVec3");

// "GetGlobalVec4": out, the address of 4 floats.
class MsgGetGlobalVec4 : public Message {
public:
    std::string _Name;
    float** _Value = nullptr;
};
NY_MESSAGE(MsgGetGlobalVec4, "GetGlobalVec4");

// "GetGlobalMat3": out, the address of 9 floats (column-major).
class MsgGetGlobalMat3 : public Message {
public:
    std::string _Name;
    float** _Value = nullptr;
};
NY_MESSAGE(MsgGetGlobalMat3, "GetGlobalMat3");

// "GetGlobalMat4": out, the address of 16 floats (column-major).
class MsgGetGlobalMat4 : public Message {
public:
    std::string _Name;
    float** _Value = nullptr;
};
NY_MESSAGE(MsgGetGlobalMat4, "GetGlobalMat4");

}  // namespace msgr
