#pragma once
// Payloads of the global-variable messages. Type codes: 0 Int, 1 Float, 2 Vec2, 3 Vec3,
// 4 Vec4, 5 Mat3, 6 Mat4. "CreateGlobal" and "GetGlobalType" carry the name second, the
// seven value look-ups carry it first.
#include <string>
#include <vector>

#include "core/Message.h"

namespace msgr {

// "CreateGlobal": creates a named variable of a type.
class MsgCreateGlobal : public Message {
public:
    int _Type = 0;
    std::string _Name;
};

// "GetGlobalType": out, the type code of a named variable.
class MsgGetGlobalType : public Message {
public:
    int* _Type = nullptr;
    std::string _Name;
};

// "GetGlobalsNames": the handler appends every variable's name to the sender's vector.
class MsgGetGlobalsNames : public Message {
public:
    std::vector<std::string>* _Names = nullptr;
};

// "GetGlobalInt": out, the address of an Int variable's value.
class MsgGetGlobalInt : public Message {
public:
    std::string _Name;
    int** _Value = nullptr;
};

// "GetGlobalFloat": out, the address of a Float variable's value.
class MsgGetGlobalFloat : public Message {
public:
    std::string _Name;
    float** _Value = nullptr;
};

// "GetGlobalVec2": out, the address of the 2 floats of a Vec2 variable.
class MsgGetGlobalVec2 : public Message {
public:
    std::string _Name;
    float** _Value = nullptr;
};

// "GetGlobalVec3": out, the address of 3 floats.
class MsgGetGlobalVec3 : public Message {
public:
    std::string _Name;
    float** _Value = nullptr;
};

// "GetGlobalVec4": out, the address of 4 floats.
class MsgGetGlobalVec4 : public Message {
public:
    std::string _Name;
    float** _Value = nullptr;
};

// "GetGlobalMat3": out, the address of 9 floats (column-major).
class MsgGetGlobalMat3 : public Message {
public:
    std::string _Name;
    float** _Value = nullptr;
};

// "GetGlobalMat4": out, the address of 16 floats (column-major).
class MsgGetGlobalMat4 : public Message {
public:
    std::string _Name;
    float** _Value = nullptr;
};

}  // namespace msgr
