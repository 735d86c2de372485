#pragma once
// Fixed texts of the value types and the `types` library (used by TypesLib*.cpp only).
// Texts with %s show the offending key; the out-of-bound texts get the index as text.

namespace lua {
namespace TypesTexts {

struct Vector {
    int _Tag;
    const char* _Components;   // one character per component, in storage order
    const char* _CallCount;    // wrong count calling the value
    const char* _NoMember;     // %s: the key
    const char* _OnlyNumbers;  // assigning something that is not a number
    const char* _NoAttribute;  // %s: the key
    const char* _BadKey;       // key neither string nor number
    const char* _NotValue;     // argument 1 of a metamethod is not of the type
};

extern const Vector Vec2;
extern const Vector Vec3;
extern const Vector Vec4;

struct Matrix {
    int _Tag;
    int _Size;
    const char* _CallCount;
    const char* _NoMember;      // %s: the key
    const char* _OnlyNumbers;
    const char* _IndexKind;     // reading with a key that is neither number nor string
    const char* _IndexNumbers;  // writing with a key that is not a number
    const char* _OutOfBound;    // %s: the index in decimal
    const char* _NotValue;
};

extern const Matrix Mat3;
extern const Matrix Mat4;

extern const char* const NotImplemented;
extern const char* const ZeitpunktCallCount;
extern const char* const ZeitpunktNotValue;
extern const char* const ZeitpunktSub1;
extern const char* const ZeitpunktSub2;
extern const char* const NoMainTimer;
extern const char* const TypeCount;
extern const char* const Unknown;

extern const char* const Vec4Mul1;
extern const char* const Vec4Mul2;
extern const char* const Vec4Div1;
extern const char* const Vec4Div2;
extern const char* const Vec4Add1;
extern const char* const Vec4Add2;
extern const char* const Vec4Sub1;
extern const char* const Vec4Sub2;
extern const char* const Vec4Len1;

// Method texts: count, then argument type.
struct Method {
    const char* _Count;
    const char* _Argument;
};

extern const Method Vec4Normalize;
extern const Method Vec4Cross;
extern const Method Vec4Dot;
extern const Method Vec4Direction;
extern const Method Mat3Det;
extern const Method Mat3Inverse;
extern const Method Mat4Det;
extern const Method Mat4Inverse;
extern const Method Mat4Transponse;
extern const Method Mat4NormalMatrix;
extern const Method Mat4Right2Left;
extern const Method Mat4Submat;
extern const char* const Mat4SubmatNumbers;
extern const char* const Mat4Mul1;
extern const char* const Mat4Mul2;

}  // namespace TypesTexts
}  // namespace lua
