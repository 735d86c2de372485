/*
 * Tests the globals manager only through the messages it answers: the fixture registers the
 * message kinds on a Messager, builds the manager with it, and fires creation, typed look-up, type
 * and name-list messages by signal name. A typed look-up writes the address of the variable's data
 * through the message's out pointer. The tests check that this address is shared, stays put while
 * more variables arrive, and is left untouched when a look-up with the wrong type or an unknown
 * name throws a NyException. Once the manager is destroyed, the signals still fire but nothing
 * fills the out values.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/GlobalsManager.h"
#include "core/NyException.h"
#include "core/messages/GlobalsMessages.h"

namespace {

class Globals : public testing::Test {
protected:
    // The message kinds are registered before the manager is made on the messager; _Manager is a
    // unique_ptr so a test can reset it and keep sending.
    Globals() {
        msgr::RegisterMessages(&_Messager, nullptr, nullptr);
        _Manager.reset(new sys::GlobalsManager(&_Messager));
    }

    void Create(int pType, const std::string& pName) {
        msgr::MessagePtr msg(new msgr::MsgCreateGlobal);
        auto* m = static_cast<msgr::MsgCreateGlobal*>(msg.get());
        m->_Type = pType;
        m->_Name = pName;
        (*_Messager.GetSignal("CreateGlobal"))(&msg);
    }

    // Sends the typed look-up pMessage for pName; the out pointer starts at pSentinel.
    template <typename M, typename V>
    V* Get(const char* pMessage, const std::string& pName, V* pSentinel = nullptr) {
        // out starts at the sentinel so that after a throw the catch can see whether the handler
        // wrote through _Value; the exception is then rethrown for ExpectThrow.
        V* out = pSentinel;
        msgr::MessagePtr msg(new M);
        auto* m = static_cast<M*>(msg.get());
        m->_Name = pName;
        m->_Value = &out;
        try {
            (*_Messager.GetSignal(pMessage))(&msg);
        } catch (...) {
            EXPECT_EQ(out, pSentinel) << "written through the out pointer on failure";
            throw;
        }
        return out;
    }

    int* GetInt(const std::string& pName, int* pSentinel = nullptr) {
        return Get<msgr::MsgGetGlobalInt, int>("GetGlobalInt", pName, pSentinel);
    }

    // The float look-up of type code pType (1 Float ... 6 Mat4), each with its own payload.
    float* GetF(int pType, const std::string& pName, float* pSentinel = nullptr) {
        // The codes match those given to Create: 0 is Int (GetInt), 1 Float, 2 to 4 Vec2 to Vec4,
        // 5 Mat3, 6 Mat4; any other code falls through to the Mat4 look-up.
        switch (pType) {
        case 1: return Get<msgr::MsgGetGlobalFloat, float>("GetGlobalFloat", pName, pSentinel);
        case 2: return Get<msgr::MsgGetGlobalVec2, float>("GetGlobalVec2", pName, pSentinel);
        case 3: return Get<msgr::MsgGetGlobalVec3, float>("GetGlobalVec3", pName, pSentinel);
        case 4: return Get<msgr::MsgGetGlobalVec4, float>("GetGlobalVec4", pName, pSentinel);
        case 5: return Get<msgr::MsgGetGlobalMat3, float>("GetGlobalMat3", pName, pSentinel);
        default: return Get<msgr::MsgGetGlobalMat4, float>("GetGlobalMat4", pName, pSentinel);
        }
    }

    int Type(const std::string& pName) {
        // The -1 start is never returned for an unknown name, because that look-up throws.
        int type = -1;
        msgr::MessagePtr msg(new msgr::MsgGetGlobalType);
        auto* m = static_cast<msgr::MsgGetGlobalType*>(msg.get());
        m->_Name = pName;
        m->_Type = &type;
        (*_Messager.GetSignal("GetGlobalType"))(&msg);
        return type;
    }

    // pStart is taken by value and the handler appends to it, so entries already there stay in
    // front of the names (see the test with "keep", "these").
    std::vector<std::string> Names(std::vector<std::string> pStart = {}) {
        msgr::MessagePtr msg(new msgr::MsgGetGlobalsNames);
        static_cast<msgr::MsgGetGlobalsNames*>(msg.get())->_Names = &pStart;
        (*_Messager.GetSignal("GetGlobalsNames"))(&msg);
        return pStart;
    }

    msgr::Messager _Messager;
    std::unique_ptr<sys::GlobalsManager> _Manager;
};

// Passes only when pCall throws a NyException whose message and place both match; any other
// exception type escapes the catch and fails the test.
template <typename F>
void ExpectThrow(F pCall, const std::string& pMessage, const std::string& pWhere) {
    try {
        pCall();
        ADD_FAILURE() << "no exception, expected " << pMessage;
    } catch (const NyException& e) {
        EXPECT_EQ(e._Message, pMessage);
        EXPECT_EQ(e._Where, pWhere);
    }
}

}  // namespace

TEST_F(Globals, IntSharedThroughOneAddressAndNoConversion) {
    Create(0, "NumberOfCores");
    int* a = GetInt("NumberOfCores");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(*a, 0);
    *a = 1;
    int* b = GetInt("NumberOfCores");
    EXPECT_EQ(a, b);
    EXPECT_EQ(*b, 1);
    float sentinel = 0;
    ExpectThrow([&] { GetF(1, "NumberOfCores", &sentinel); },
                "Converting to wrong data type", "sys::GlobalVar");
    ExpectThrow([&] { GetInt("Missing", a); }, "Unknown global var 'Missing'",
                "sys::GlobalsManager");
    ExpectThrow([&] { Type("Missing"); }, "Unknown global var 'Missing'", "sys::GlobalsManager");
    // Names are matched with case, so the lower-case spelling is unknown.
    ExpectThrow([&] { _Manager->GetGlobal("numberofcores"); }, "Unknown global var 'numberofcores'",
                "sys::GlobalsManager");
}

TEST_F(Globals, EveryTypeStartsDefinedAndAnswersOnlyItsOwnLookUp) {
    // Element count per type code: Int and Float one each, Vec2 to Vec4 two to four, Mat3 nine,
    // Mat4 sixteen.
    const int sizes[] = {1, 1, 2, 3, 4, 9, 16};
    for (int type = 0; type < 7; ++type)
        Create(type, "V" + std::to_string(type));
    for (int type = 0; type < 7; ++type) {
        const std::string name = "V" + std::to_string(type);
        EXPECT_EQ(Type(name), type);
        EXPECT_EQ(_Manager->GetGlobal(name)->_Type, type);
        for (int lookup = 0; lookup < 7; ++lookup) {
            if (lookup == type)
                continue;
            if (lookup == 0)
                ExpectThrow([&] { GetInt(name); }, "Converting to wrong data type",
                            "sys::GlobalVar");
            else
                ExpectThrow([&] { GetF(lookup, name); },
                            "Converting to wrong data type", "sys::GlobalVar");
        }
    }
    EXPECT_EQ(*GetInt("V0"), 0);
    EXPECT_EQ(*GetF(1, "V1"), 0.0f);
    // Vectors zero, matrices the identity.
    for (int type = 2; type < 7; ++type) {
        float* v = GetF(type, "V" + std::to_string(type));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v, _Manager->GetGlobal("V" + std::to_string(type))->_Data);
        const int n = sizes[type];
        // In an s by s matrix stored as s*s floats, the diagonal falls on every (s+1)-th index: 0,
        // 4, 8 for Mat3 and 0, 5, 10, 15 for Mat4. Vectors use side 0, so every element is
        // expected to be zero.
        const int side = type == 5 ? 3 : (type == 6 ? 4 : 0);
        for (int i = 0; i < n; ++i) {
            float expected = side && i % (side + 1) == 0 ? 1.0f : 0.0f;
            EXPECT_EQ(v[i], expected) << "type " << type << " element " << i;
        }
    }
}

TEST_F(Globals, CreateKeepsTheFirstAndIgnoresUnknownTypes) {
    Create(4, "Light");
    float* light = GetF(4, "Light");
    light[3] = 2.5f;
    // A second Create under a taken name, even with another type, leaves the first variable, its
    // type and its data as they were.
    Create(0, "Light");
    EXPECT_EQ(Type("Light"), 4);
    EXPECT_EQ(GetF(4, "Light"), light);
    EXPECT_EQ(light[3], 2.5f);
    ExpectThrow([&] { GetInt("Light"); }, "Converting to wrong data type",
                "sys::GlobalVar");

    // Codes outside 0 to 6 create nothing, so the later type look-ups find no such name.
    Create(7, "Seven");
    Create(-1, "MinusOne");
    ExpectThrow([&] { Type("Seven"); }, "Unknown global var 'Seven'", "sys::GlobalsManager");
    ExpectThrow([&] { Type("MinusOne"); }, "Unknown global var 'MinusOne'", "sys::GlobalsManager");

    // The name ends at its first zero byte.
    Create(1, std::string("Cut\0Off", 7));
    EXPECT_EQ(Type("Cut"), 1);
}

TEST_F(Globals, NamesInByteOrderAfterWhatTheListHeld) {
    for (const char* name : {"WindowWidth", "WindowHeightF", "WindowHeight", "alpha", "NormalMatrix", "NumberOfCores",
                             "Pos2D"})
        Create(1, name);
    // In byte order upper-case letters sort before lower-case ones, so "alpha" comes last and
    // "WindowHeight" precedes "WindowHeightF".
    EXPECT_EQ(Names({"keep", "these"}),
              (std::vector<std::string>{"keep", "these", "NormalMatrix", "NumberOfCores", "Pos2D", "WindowHeight",
                                        "WindowHeightF", "WindowWidth", "alpha"}));
}

TEST_F(Globals, AddressesStayWhileMoreVariablesArrive) {
    Create(6, "ViewMatrix");
    float* view = GetF(6, "ViewMatrix");
    view[12] = 3.0f;
    // Five hundred more variables, mixing all seven types, must not move the data of ViewMatrix:
    // the same pointer and the value at index 12 are checked afterwards.
    for (int i = 0; i < 500; ++i)
        Create(i % 7, "Var" + std::to_string(i));
    EXPECT_EQ(GetF(6, "ViewMatrix"), view);
    EXPECT_EQ(view[12], 3.0f);
    // 501 is the 500 new names plus ViewMatrix.
    EXPECT_EQ(Names().size(), 501u);
}

TEST_F(Globals, GoneManagerNoLongerAnswers) {
    Create(0, "X");
    // With the manager gone, the look-up returns its nullptr default without throwing.
    _Manager.reset();
    // The look-up now reaches nobody: the out pointer stays as it was.
    int* out = GetInt("X");
    EXPECT_EQ(out, nullptr);
}
