#include "script/api/SoundLib.h"

#include "core/Messages.h"
#include "script/api/LibSupport.h"

namespace lua {

using namespace api;

msgr::Messager* SoundLib::_Messager = nullptr;
msgr::Signal* SoundLib::_SoundNewSource = nullptr;
msgr::Signal* SoundLib::_SoundLoadFileSource = nullptr;
msgr::Signal* SoundLib::_SoundSourceDo = nullptr;
msgr::Signal* SoundLib::_SoundDestroySource = nullptr;
msgr::Signal* SoundLib::_SoundSetPitch = nullptr;
msgr::Signal* SoundLib::_SoundSetRolloff = nullptr;
msgr::Signal* SoundLib::_SoundSetRelative = nullptr;
msgr::Signal* SoundLib::_SoundSetRepeat = nullptr;
msgr::Signal* SoundLib::_SoundSetVolume = nullptr;
msgr::Signal* SoundLib::_SoundSetListenerVolume = nullptr;
msgr::Signal* SoundLib::_SoundSetListenerDirection = nullptr;
msgr::Signal* SoundLib::_SoundSetListenerVelocity = nullptr;
msgr::Signal* SoundLib::_SoundSetListenerPos = nullptr;
msgr::Signal* SoundLib::_SoundSetPosition = nullptr;
msgr::Signal* SoundLib::_SoundSetDirection = nullptr;
msgr::Signal* SoundLib::_SoundSetVelocity = nullptr;
msgr::Signal* SoundLib::_SoundIsPlaying = nullptr;

namespace {

// Fixed texts of the library.
namespace Texts {
const char* const Count1 = "Wrong Number of Arguments, 1 expected";
const char* const Count2 = "Wrong Number of Arguments, 2 expected";
const char* const Count2Or4 = "Wrong Number of Arguments, 2 or 4 expected";
const char* const Count1Or3 = "Wrong Number of Arguments, 1 or 3 expected";
const char* const Arg1Boolean = "Argument #1 has to be a Boolean";
const char* const Arg1number = "Argument #1 has to be a number";
const char* const Arg2string = "Argument #2 has to be a string";
const char* const Arg1Number = "Argument #1 has to be a Number";
const char* const Arg2Number = "Argument #2 has to be a Number";
const char* const Arg3Number = "Argument #3 has to be a Number";
const char* const Arg4Number = "Argument #4 has to be a Number";
const char* const Arg1Id = "Argument #1 has to be a Number (id)";
const char* const Arg1Value = "Argument #1 has to be a Number (value)";
const char* const Arg2Value = "Argument #2 has to be a Number (value)";
const char* const Arg2Boolean = "Argument #2 has to be a Boolean";
const char* const Arg1Vec4 = "Argument #1 has to be a vec4";
const char* const Arg1Vec3 = "Argument #1 has to be a vec3";
const char* const Arg2Vec4 = "Argument #2 has to be a vec4";
const char* const Arg2Vec3 = "Argument #2 has to be a vec3";
const char* const Arg1NumberOrVec4 = "Argument #1 has to be a Number or a vec4";
const char* const Arg1NumberOrVec3 = "Argument #1 has to be a Number or a vec3";
const char* const Arg2NumberOrVec4 = "Argument #2 has to be a Number or a vec4";
const char* const Arg2NumberOrVec3 = "Argument #2 has to be a Number or a vec3";
const char* const Exception = "Exception Caught: %s";
const char* const NotInitialised = "the sound library has not been initialised";
}  // namespace Texts

const luaL_Reg Functions[] = {{"LoadFile", SoundLib::LoadFile},
                              {"NewSource", SoundLib::NewSource},
                              {"Play", SoundLib::Play},
                              {"Stop", SoundLib::Stop},
                              {"Pause", SoundLib::Pause},
                              {"Rewind", SoundLib::Rewind},
                              {"DeleteSource", SoundLib::DeleteSource},
                              {"SetPitch", SoundLib::SetPitch},
                              {"SetRolloff", SoundLib::SetRolloff},
                              {"SetRelative", SoundLib::SetRelative},
                              {"SetRepeat", SoundLib::SetRepeat},
                              {"SetVolume", SoundLib::SetVolume},
                              {"SetListenerVolume", SoundLib::SetListenerVolume},
                              {"SetListenerDirection", SoundLib::SetListenerDirection},
                              {"SetListenerPosition", SoundLib::SetListenerPosition},
                              {"SetListenerVelocity", SoundLib::SetListenerVelocity},
                              {"SetDirection", SoundLib::SetDirection},
                              {"SetPosition", SoundLib::SetPosition},
                              {"SetVelocity", SoundLib::SetVelocity},
                              {"IsPlaying", SoundLib::IsPlaying},
                              {nullptr, nullptr}};

msgr::Signal* Checked(lua_State* pState, msgr::Signal* pSignal) {
    if (!SoundLib::_Messager)
        Fail(pState, Texts::NotInitialised);
    return pSignal;
}

// The texts of one vector argument: a vector value alone, or three numbers.
struct VectorTexts {
    ArgKind kind;            // Vec3Arg or Vec4Arg
    const char* count;       // wrong argument count
    const char* vector;      // the single value is no vector of the kind
    const char* numberOrVector;
    const char* second;      // the second number
    const char* third;       // the third number
};

// Reads the vector that starts at argument pFirst, either one vector value or three
// numbers, after the count check (pFirst - 1 leading arguments). Points *pXyz at the
// value's own floats, or at pBuffer (x, y, z, then 0) filled from the numbers.
void ReadVector(lua_State* pState, int pFirst, const VectorTexts& pTexts, float pBuffer[4], float** pXyz) {
    if (lua_gettop(pState) == pFirst) {
        CheckArg(pState, pFirst, pTexts.kind, pTexts.vector);
        *pXyz = pTexts.kind == Vec4Arg ? ToVec4(pState, pFirst) : ToVec3(pState, pFirst);
        return;
    }
    CheckArg(pState, pFirst, Number, pTexts.numberOrVector);
    CheckArg(pState, pFirst + 1, Number, pTexts.second);
    CheckArg(pState, pFirst + 2, Number, pTexts.third);
    pBuffer[0] = ToFloat(pState, pFirst);
    pBuffer[1] = ToFloat(pState, pFirst + 1);
    pBuffer[2] = ToFloat(pState, pFirst + 2);
    pBuffer[3] = 0.0f;
    *pXyz = pBuffer;
}

const VectorTexts SourcePosition = {Vec4Arg, Texts::Count2Or4, Texts::Arg2Vec4, Texts::Arg2NumberOrVec4,
                                    Texts::Arg3Number, Texts::Arg4Number};
const VectorTexts SourceVector = {Vec3Arg, Texts::Count2Or4, Texts::Arg2Vec3, Texts::Arg2NumberOrVec3,
                                  Texts::Arg3Number, Texts::Arg4Number};
const VectorTexts ListenerPosition = {Vec4Arg, Texts::Count1Or3, Texts::Arg1Vec4, Texts::Arg1NumberOrVec4,
                                      Texts::Arg2Number, Texts::Arg3Number};
const VectorTexts ListenerVector = {Vec3Arg, Texts::Count1Or3, Texts::Arg1Vec3, Texts::Arg1NumberOrVec3,
                                    Texts::Arg2Number, Texts::Arg3Number};

// sound.Stop, Pause, Rewind: one source id, then "SoundSourceDo" with pAction.
int SourceDo(lua_State* pState, int pAction, const char* pNumberText) {
    CheckCount(pState, 1, Texts::Count1);
    CheckArg(pState, 1, Number, pNumberText);
    Send<msgr::MsgSoundSourceDo>(pState, Checked(pState, SoundLib::_SoundSourceDo), Texts::Exception,
                                 [&](msgr::MsgSoundSourceDo& m) {
                                     m._Source = ToInt(pState, 1);
                                     m._Action = pAction;
                                 });
    return 0;
}

// A source setter of one float (pitch, rolloff, volume).
template <typename Payload>
int SetSourceFloat(lua_State* pState, msgr::Signal* pSignal, const char* pIdText, const char* pValueText,
                   float Payload::*pField) {
    CheckCount(pState, 2, Texts::Count2);
    CheckArg(pState, 1, Number, pIdText);
    CheckArg(pState, 2, Number, pValueText);
    Send<Payload>(pState, Checked(pState, pSignal), Texts::Exception, [&](Payload& m) {
        m._Source = ToInt(pState, 1);
        m.*pField = ToFloat(pState, 2);
    });
    return 0;
}

// A source setter of one boolean (looping, listener-relative).
template <typename Payload>
int SetSourceBool(lua_State* pState, msgr::Signal* pSignal, bool Payload::*pField) {
    CheckCount(pState, 2, Texts::Count2);
    CheckArg(pState, 1, Number, Texts::Arg1Id);
    CheckArg(pState, 2, Boolean, Texts::Arg2Boolean);
    Send<Payload>(pState, Checked(pState, pSignal), Texts::Exception, [&](Payload& m) {
        m._Source = ToInt(pState, 1);
        m.*pField = ToBool(pState, 2);
    });
    return 0;
}

// A source setter of one vector (position, velocity, direction).
template <typename Payload>
int SetSourceVector(lua_State* pState, msgr::Signal* pSignal, const VectorTexts& pTexts, float* Payload::*pField) {
    const int count = lua_gettop(pState);
    if (count != 2 && count != 4)
        Fail(pState, pTexts.count);
    CheckArg(pState, 1, Number, Texts::Arg1Number);
    float buffer[4];
    float* xyz = nullptr;
    ReadVector(pState, 2, pTexts, buffer, &xyz);
    Send<Payload>(pState, Checked(pState, pSignal), Texts::Exception, [&](Payload& m) {
        m._Source = ToInt(pState, 1);
        m.*pField = xyz;
    });
    return 0;
}

// A listener setter of one vector.
template <typename Payload>
int SetListenerVector(lua_State* pState, msgr::Signal* pSignal, const VectorTexts& pTexts, float* Payload::*pField) {
    const int count = lua_gettop(pState);
    if (count != 1 && count != 3)
        Fail(pState, pTexts.count);
    float buffer[4];
    float* xyz = nullptr;
    ReadVector(pState, 1, pTexts, buffer, &xyz);
    Send<Payload>(pState, Checked(pState, pSignal), Texts::Exception, [&](Payload& m) { m.*pField = xyz; });
    return 0;
}

}  // namespace

void SoundLib::Init(msgr::Messager* pMessager) {
    msgr::Signal* signals[17];
    const char* const names[17] = {"SoundNewSource",        "SoundLoadFileSource",      "SoundSourceDo",
                                   "SoundDestroySource",    "SoundSetPitch",            "SoundSetRolloff",
                                   "SoundSetRelative",      "SoundSetRepeat",           "SoundSetVolume",
                                   "SoundSetListenerVolume", "SoundSetListenerDirection", "SoundSetListenerVelocity",
                                   "SoundSetListenerPos",   "SoundSetPosition",         "SoundSetDirection",
                                   "SoundSetVelocity",      "SoundIsPlaying"};
    for (int i = 0; i < 17; ++i)
        signals[i] = pMessager->GetSignal(names[i]);  // an unknown name throws before anything is kept
    _SoundNewSource = signals[0];
    _SoundLoadFileSource = signals[1];
    _SoundSourceDo = signals[2];
    _SoundDestroySource = signals[3];
    _SoundSetPitch = signals[4];
    _SoundSetRolloff = signals[5];
    _SoundSetRelative = signals[6];
    _SoundSetRepeat = signals[7];
    _SoundSetVolume = signals[8];
    _SoundSetListenerVolume = signals[9];
    _SoundSetListenerDirection = signals[10];
    _SoundSetListenerVelocity = signals[11];
    _SoundSetListenerPos = signals[12];
    _SoundSetPosition = signals[13];
    _SoundSetDirection = signals[14];
    _SoundSetVelocity = signals[15];
    _SoundIsPlaying = signals[16];
    _Messager = pMessager;
}

void SoundLib::AddLib(lua_State* pState) {
    luaL_register(pState, "sound", Functions);
    lua_pop(pState, 1);
}

int SoundLib::NewSource(lua_State* pState) {
    CheckCount(pState, 1, Texts::Count1);
    CheckArg(pState, 1, Boolean, Texts::Arg1Boolean);
    int id = -1;
    Send<msgr::MsgSoundNewSource>(pState, Checked(pState, _SoundNewSource), Texts::Exception,
                                  [&](msgr::MsgSoundNewSource& m) {
                                      m._Id = &id;
                                      m._Streamed = ToBool(pState, 1);
                                  });
    lua_pushinteger(pState, id);
    return 1;
}

int SoundLib::LoadFile(lua_State* pState) {
    CheckCount(pState, 2, Texts::Count2);
    CheckArg(pState, 1, Number, Texts::Arg1number);
    CheckArg(pState, 2, String, Texts::Arg2string);
    size_t length = 0;
    const char* name = lua_tolstring(pState, 2, &length);  // stays on the stack during the send
    if (!name)
        Fail(pState, Texts::Arg2string);
    Send<msgr::MsgSoundLoadFileSource>(pState, Checked(pState, _SoundLoadFileSource), Texts::Exception,
                                       [&](msgr::MsgSoundLoadFileSource& m) {
                                           m._Source = ToInt(pState, 1);
                                           m._Path = name;
                                           m._PathLength = length;
                                       });
    return 0;
}

int SoundLib::Play(lua_State* pState) { return SourceDo(pState, 0, Texts::Arg1number); }

int SoundLib::Stop(lua_State* pState) { return SourceDo(pState, 1, Texts::Arg1Number); }

int SoundLib::Pause(lua_State* pState) { return SourceDo(pState, 2, Texts::Arg1Number); }

int SoundLib::Rewind(lua_State* pState) { return SourceDo(pState, 3, Texts::Arg1Number); }

int SoundLib::DeleteSource(lua_State* pState) {
    CheckCount(pState, 1, Texts::Count1);
    CheckArg(pState, 1, Number, Texts::Arg1Number);
    Send<msgr::MsgSoundDestroySource>(pState, Checked(pState, _SoundDestroySource), Texts::Exception,
                                      [&](msgr::MsgSoundDestroySource& m) { m._Source = ToInt(pState, 1); });
    return 0;
}

int SoundLib::IsPlaying(lua_State* pState) {
    CheckCount(pState, 1, Texts::Count1);
    CheckArg(pState, 1, Number, Texts::Arg1Number);
    bool playing = false;
    Send<msgr::MsgSoundIsPlaying>(pState, Checked(pState, _SoundIsPlaying), Texts::Exception,
                                  [&](msgr::MsgSoundIsPlaying& m) {
                                      m._Source = ToInt(pState, 1);
                                      m._Playing = &playing;
                                  });
    lua_pushboolean(pState, playing);
    return 1;
}

int SoundLib::SetPitch(lua_State* pState) {
    return SetSourceFloat(pState, _SoundSetPitch, Texts::Arg1Id, Texts::Arg2Value, &msgr::MsgSoundSetPitch::_Pitch);
}

int SoundLib::SetRolloff(lua_State* pState) {
    return SetSourceFloat(pState, _SoundSetRolloff, Texts::Arg1Id, Texts::Arg2Value,
                          &msgr::MsgSoundSetRolloff::_Rolloff);
}

int SoundLib::SetVolume(lua_State* pState) {
    return SetSourceFloat(pState, _SoundSetVolume, Texts::Arg1Number, Texts::Arg2Number,
                          &msgr::MsgSoundSetVolume::_Volume);
}

int SoundLib::SetRepeat(lua_State* pState) {
    return SetSourceBool(pState, _SoundSetRepeat, &msgr::MsgSoundSetRepeat::_Repeat);
}

int SoundLib::SetRelative(lua_State* pState) {
    return SetSourceBool(pState, _SoundSetRelative, &msgr::MsgSoundSetRelative::_Relative);
}

int SoundLib::SetPosition(lua_State* pState) {
    return SetSourceVector(pState, _SoundSetPosition, SourcePosition, &msgr::MsgSoundSetPosition::_Position);
}

int SoundLib::SetVelocity(lua_State* pState) {
    return SetSourceVector(pState, _SoundSetVelocity, SourceVector, &msgr::MsgSoundSetVelocity::_Velocity);
}

int SoundLib::SetDirection(lua_State* pState) {
    return SetSourceVector(pState, _SoundSetDirection, SourceVector, &msgr::MsgSoundSetDirection::_Direction);
}

int SoundLib::SetListenerVolume(lua_State* pState) {
    CheckCount(pState, 1, Texts::Count1);
    CheckArg(pState, 1, Number, Texts::Arg1Value);
    Send<msgr::MsgSoundSetListenerVolume>(pState, Checked(pState, _SoundSetListenerVolume), Texts::Exception,
                                          [&](msgr::MsgSoundSetListenerVolume& m) { m._Volume = ToFloat(pState, 1); });
    return 0;
}

int SoundLib::SetListenerPosition(lua_State* pState) {
    return SetListenerVector(pState, _SoundSetListenerPos, ListenerPosition,
                             &msgr::MsgSoundSetListenerPos::_Position);
}

int SoundLib::SetListenerVelocity(lua_State* pState) {
    return SetListenerVector(pState, _SoundSetListenerVelocity, ListenerVector,
                             &msgr::MsgSoundSetListenerVelocity::_Velocity);
}

int SoundLib::SetListenerDirection(lua_State* pState) {
    return SetListenerVector(pState, _SoundSetListenerDirection, ListenerVector,
                             &msgr::MsgSoundSetListenerDirection::_Direction);
}

}  // namespace lua
