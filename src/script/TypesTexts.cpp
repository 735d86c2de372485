/*
 * Holds the fixed error and format texts of the script value types: one Vector record each for
 * vec2, vec3 and vec4, one Matrix record each for mat3 and mat4, and Method records that pair a
 * count text with an argument text. Loose strings cover zeitpunkt, the types library and the vec4
 * and mat4 operators. The definitions get external linkage from the extern declarations in the
 * included header. Without that include, these namespace-scope consts would be visible only inside
 * this file.
 */
#include "script/TypesTexts.h"

#include "script/CustomType.h"

namespace lua {
namespace TypesTexts {

// The record is filled by position, so the order must follow the fields of Vector: tag, component
// letters, then the call-count, no-member, only-numbers, no-attribute, bad-key and not-value
// texts. The length of the component string is the component count, here "xy" gives two. The two
// texts with %s must be formatted with the key as a string argument.
const Vector Vec2 = {TypeVec2,
                     "xy",
                     "wrong number of arguments to vec2()",
                     "vec2 does not have a member named '%s'",
                     "Only numbers can be assigned to an attribute of a vec2!",
                     "vec2 has no attribute '%s'",
                     "A vec2 can only be indexed with a string!",
                     "argument 1 has to be a vec2"};
// Three letters give three components, x, y and z, in storage order.
const Vector Vec3 = {TypeVec3,
                     "xyz",
                     "wrong number of arguments to vec3()",
                     "vec3 does not have a member named '%s'",
                     "Only numbers can be assigned to an attribute of a vec3!",
                     "vec3 has no attribute '%s'",
                     "A vec3 can only be indexed with a string!",
                     "argument 1 has to be a vec3"};
// Four letters give x, y, z and w. The vec4 operator and method texts further down are separate
// strings and Method records, not fields of this record.
const Vector Vec4 = {TypeVec4,
                     "xyzw",
                     "wrong number of arguments to vec4()",
                     "vec4 does not have a member named '%s'",
                     "Only numbers can be assigned to an attribute of a vec4!",
                     "vec4 has no attribute '%s'",
                     "A vec4 can only be indexed with a string!",
                     "argument 1 has to be a vec4"};

// The record is filled by position in Matrix field order: tag, size, then the count, no-member,
// only-numbers, index-kind, index-numbers, out-of-bound and not-value texts. The size is the
// element count, 3 by 3 = 9. The out-of-bound text ends in a newline, and its %s takes the index
// already turned into text.
const Matrix Mat3 = {TypeMat3,
                     9,
                     "wrong number of arguments to mat3()",
                     "mat3 does not have a member named '%s'",
                     "Only numbers can be assigned to an attribute of a mat3!",
                     "A mat3 can only be indexed with numbers or a string!",
                     "A mat3 can only be indexed with numbers!",
                     "Index '%s' of mat3 out of bound\n",
                     "argument 1 has to be a mat3"};
// Size 16, from 4 by 4.
const Matrix Mat4 = {TypeMat4,
                     16,
                     "wrong number of arguments to mat4()",
                     "mat4 does not have a member named '%s'",
                     "Only numbers can be assigned to an attribute of a mat4!",
                     "A mat4 can only be indexed with numbers or a string!",
                     "A mat4 can only be indexed with numbers!",
                     "Index '%s' of mat4 out of bound\n",
                     "argument 1 has to be a mat4"};

// None of the loose strings from here to the end holds a %, so none of them expects a format
// argument.
const char* const NotImplemented = "the functionality your trying to use is not implemented yet";
const char* const ZeitpunktCallCount = "wrong number of arguments to zeitpunkt()";
const char* const ZeitpunktNotValue = "argument 1 has to be a Zeitpunkt";
const char* const ZeitpunktSub1 = "operand 1 of sub zeitpunkt has to be a zeitpunkt";
const char* const ZeitpunktSub2 = "operand 2 of sub zeitpunkt has to be a zeitpunkt";
const char* const NoMainTimer = "there is no main timer to take a Zeitpunkt from";
const char* const TypeCount = "wrong number of arguments calling types.type()";
const char* const Unknown = "unkown";

const char* const Vec4Mul1 = "operand 1 of mul vec4 has to be a vec4 or number";
const char* const Vec4Mul2 = "operand 2 of mul vec4 has to be a vec4 or number";
const char* const Vec4Div1 = "operand 1 of div vec4 has to be a vec4 or number";
const char* const Vec4Div2 = "operand 2 of div vec4 has to be a vec4 or number";
const char* const Vec4Add1 = "operand 1 of add vec4 has to be a vec4";
const char* const Vec4Add2 = "operand 2 of add vec4 has to be a vec4";
const char* const Vec4Sub1 = "operand 1 of sub vec4 has to be a vec4";
const char* const Vec4Sub2 = "operand 2 of sub vec4 has to be a vec4";
const char* const Vec4Len1 = "operand 1 of vec4 length has to be a vec4";

// Each Method record gives the count text first, then the argument text, in the field order of
// Method.
const Method Vec4Normalize = {"Wrong number of arguments calling vec4.normalize",
                              "argument 1 has to be a vec4 calling vec4.normalize"};
const Method Vec4Cross = {"Wrong number of arguments calling vec4.cross",
                          "Both argument have to be vec4s calling vec4.cross"};
const Method Vec4Dot = {"Wrong number of arguments calling vec4.dot", "Both argument have to be vec4s calling vec4.dot"};
const Method Vec4Direction = {"Wrong number of arguments calling vec4.direction",
                              "Both argument have to be vec4s calling vec4.direction"};
const Method Mat3Det = {"Wrong number of arguments calling mat3.det", "argument 1 has to be a mat3 calling mat3.det"};
const Method Mat3Inverse = {"Wrong number of arguments calling mat3.inverse",
                            "argument 1 has to be a mat3 calling mat3.inverse"};
const Method Mat4Det = {"Wrong number of arguments calling mat4.det", "argument 1 has to be a mat4 calling mat4.det"};
const Method Mat4Inverse = {"Wrong number of arguments calling mat4.inverse",
                            "argument 1 has to be a mat4 calling mat4.inverse"};
const Method Mat4Transponse = {"Wrong number of arguments calling mat4.transponse",
                               "argument 1 has to be a mat4 calling mat4.transponse"};
const Method Mat4NormalMatrix = {"Wrong number of arguments calling mat4.normalmatrix",
                                 "argument 1 has to be a mat4 calling mat4.normalmatrix"};
const Method Mat4Right2Left = {"Wrong number of arguments calling mat4.right2left",
                               "argument 1 has to be a mat4 calling mat4.right2left"};
const Method Mat4Submat = {"Wrong number of arguments calling mat4.submat",
                           "argument 1 has to be a mat4 calling mat4.submat"};
// Submat has a third text for its two number arguments. It stands outside the Method record
// because that record holds only two texts.
const char* const Mat4SubmatNumbers = "argument 2 and 3 have to be numbers calling mat4.submat";
const char* const Mat4Mul1 = "operand 1 of mul mat4 has to be a mat4 ";
const char* const Mat4Mul2 = "operand 2 of mul mat4 has to be a mat4 or vec4";

}  // namespace TypesTexts
}  // namespace lua
