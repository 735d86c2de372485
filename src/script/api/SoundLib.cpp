#include "script/api/SoundLib.h"

#include "core/Messages.h"
#include "script/api/LibSupport.h"

namespace lua {

using namespace api;

msgr::Messager* SoundLib::_Messager = nullptr;
msgr::Signal* SoundLib::_Signals[SoundLib::SignalCount] = {};

namespace {

// Fixed texts of the library.
namespace SoundLibTexts {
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
}  // namespace SoundLibTexts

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

const VectorTexts SourcePosition = {Vec4Arg,
                                    SoundLibTexts::Count2Or4,
                                    SoundLibTexts::Arg2Vec4,
                                    SoundLibTexts::Arg2NumberOrVec4,
                                    SoundLibTexts::Arg3Number,
                                    SoundLibTexts::Arg4Number};
const VectorTexts SourceVector = {Vec3Arg,
                                  SoundLibTexts::Count2Or4,
                                  SoundLibTexts::Arg2Vec3,
                                  SoundLibTexts::Arg2NumberOrVec3,
                                  SoundLibTexts::Arg3Number,
                                  SoundLibTexts::Arg4Number};
const VectorTexts ListenerPosition = {Vec4Arg,
                                      SoundLibTexts::Count1Or3,
                                      SoundLibTexts::Arg1Vec4,
                                      SoundLibTexts::Arg1NumberOrVec4,
                                      SoundLibTexts::Arg2Number,
                                      SoundLibTexts::Arg3Number};
const VectorTexts ListenerVector = {Vec3Arg,
                                    SoundLibTexts::Count1Or3,
                                    SoundLibTexts::Arg1Vec3,
                                    SoundLibTexts::Arg1NumberOrVec3,
                                    SoundLibTexts::Arg2Number,
                                    SoundLibTexts::Arg3Number};

// sound.Stop, Pause, Rewind: one source id, then "SoundSourceDo" with pAction.
int SourceDo(lua_State* pState, int pAction, const char* pNumberText) {
    CheckCount(pState, 1, SoundLibTexts::Count1);
    CheckArg(pState, 1, Number, pNumberText);
    Send<msgr::MsgSoundSourceDo>(pState, SoundLib::Signal(pState, SoundLib::SigSoundSourceDo), SoundLibTexts::Exception,
                                 [&](msgr::MsgSoundSourceDo& m) {
                                     m._Source = ToInt(pState, 1);
                                     m._Action = pAction;
                                 });
    return 0;
}

// A source setter of one float (pitch, rolloff, volume).
template <typename Payload>
int SetSourceFloat(lua_State* pState, SoundLib::SignalIndex pSignal, const char* pIdText, const char* pValueText,
                   float Payload::*pField) {
    CheckCount(pState, 2, SoundLibTexts::Count2);
    CheckArg(pState, 1, Number, pIdText);
    CheckArg(pState, 2, Number, pValueText);
    Send<Payload>(pState, SoundLib::Signal(pState, pSignal), SoundLibTexts::Exception, [&](Payload& m) {
        m._Source = ToInt(pState, 1);
        m.*pField = ToFloat(pState, 2);
    });
    return 0;
}

// A source setter of one boolean (looping, listener-relative).
template <typename Payload>
int SetSourceBool(lua_State* pState, SoundLib::SignalIndex pSignal, bool Payload::*pField) {
    CheckCount(pState, 2, SoundLibTexts::Count2);
    CheckArg(pState, 1, Number, SoundLibTexts::Arg1Id);
    CheckArg(pState, 2, Boolean, SoundLibTexts::Arg2Boolean);
    Send<Payload>(pState, SoundLib::Signal(pState, pSignal), SoundLibTexts::Exception, [&](Payload& m) {
        m._Source = ToInt(pState, 1);
        m.*pField = ToBool(pState, 2);
    });
    return 0;
}

// A source setter of one vector (position, velocity, direction).
template <typename Payload>
int SetSourceVector(lua_State* pState, SoundLib::SignalIndex pSignal, const VectorTexts& pTexts,
                    float* Payload::*pField) {
    const int count = lua_gettop(pState);
    if (count != 2 && count != 4) Fail(pState, pTexts.count);
    CheckArg(pState, 1, Number, SoundLibTexts::Arg1Number);
    float buffer[4];
    float* xyz = nullptr;
    ReadVector(pState, 2, pTexts, buffer, &xyz);
    Send<Payload>(pState, SoundLib::Signal(pState, pSignal), SoundLibTexts::Exception, [&](Payload& m) {
        m._Source = ToInt(pState, 1);
        m.*pField = xyz;
    });
    return 0;
}

// A listener setter of one vector.
template <typename Payload>
int SetListenerVector(lua_State* pState, SoundLib::SignalIndex pSignal, const VectorTexts& pTexts,
                      float* Payload::*pField) {
    const int count = lua_gettop(pState);
    if (count != 1 && count != 3) Fail(pState, pTexts.count);
    float buffer[4];
    float* xyz = nullptr;
    ReadVector(pState, 1, pTexts, buffer, &xyz);
    Send<Payload>(pState, SoundLib::Signal(pState, pSignal), SoundLibTexts::Exception,
                  [&](Payload& m) { m.*pField = xyz; });
    return 0;
}

}  // namespace

void SoundLib::Init(msgr::Messager* pMessager) {
    // An unknown name or a payload class other than the registered one throws here.
    msgr::Signal* signals[SignalCount];
#define NY_LOOK_UP(Name) signals[Sig##Name] = msgr::GetSignal<msgr::Msg##Name>(pMessager);
    NY_SOUND_LIB_SIGNALS(NY_LOOK_UP)
#undef NY_LOOK_UP
    for (int i = 0; i < SignalCount; ++i)
        _Signals[i] = signals[i];
    _Messager = pMessager;
}

msgr::Signal* SoundLib::Signal(lua_State* pState, SignalIndex pIndex) {
    if (!_Messager)
        Fail(pState, SoundLibTexts::NotInitialised);
    return _Signals[pIndex];
}

void SoundLib::AddLib(lua_State* pState) {
    luaL_register(pState, "sound", Functions);
    lua_pop(pState, 1);
}

int SoundLib::NewSource(lua_State* pState) {
    CheckCount(pState, 1, SoundLibTexts::Count1);
    CheckArg(pState, 1, Boolean, SoundLibTexts::Arg1Boolean);
    int id = -1;
    Send<msgr::MsgSoundNewSource>(pState, Signal(pState, SigSoundNewSource), SoundLibTexts::Exception,
                                  [&](msgr::MsgSoundNewSource& m) {
                                      m._Id = &id;
                                      m._Streamed = ToBool(pState, 1);
                                  });
    lua_pushinteger(pState, id);
    return 1;
}

int SoundLib::LoadFile(lua_State* pState) {
    CheckCount(pState, 2, SoundLibTexts::Count2);
    CheckArg(pState, 1, Number, SoundLibTexts::Arg1number);
    CheckArg(pState, 2, String, SoundLibTexts::Arg2string);
    size_t length = 0;
    const char* name = lua_tolstring(pState, 2, &length);  // stays on the stack during the send
    if (!name)
        Fail(pState, SoundLibTexts::Arg2string);
    Send<msgr::MsgSoundLoadFileSource>(pState, Signal(pState, SigSoundLoadFileSource), SoundLibTexts::Exception,
                                       [&](msgr::MsgSoundLoadFileSource& m) {
                                           m._Source = ToInt(pState, 1);
                                           m._Path = name;
                                           m._PathLength = length;
                                       });
    return 0;
}

int SoundLib::Play(lua_State* pState) { return SourceDo(pState, 0, SoundLibTexts::Arg1number); }

int SoundLib::Stop(lua_State* pState) { return SourceDo(pState, 1, SoundLibTexts::Arg1Number); }

int SoundLib::Pause(lua_State* pState) { return SourceDo(pState, 2, SoundLibTexts::Arg1Number); }

int SoundLib::Rewind(lua_State* pState) { return SourceDo(pState, 3, SoundLibTexts::Arg1Number); }

int SoundLib::DeleteSource(lua_State* pState) {
    CheckCount(pState, 1, SoundLibTexts::Count1);
    CheckArg(pState, 1, Number, SoundLibTexts::Arg1Number);
    Send<msgr::MsgSoundDestroySource>(pState, Signal(pState, SigSoundDestroySource), SoundLibTexts::Exception,
                                      [&](msgr::MsgSoundDestroySource& m) { m._Source = ToInt(pState, 1); });
    return 0;
}

int SoundLib::IsPlaying(lua_State* pState) {
    CheckCount(pState, 1, SoundLibTexts::Count1);
    CheckArg(pState, 1, Number, SoundLibTexts::Arg1Number);
    bool playing = false;
    Send<msgr::MsgSoundIsPlaying>(pState, Signal(pState, SigSoundIsPlaying), SoundLibTexts::Exception,
                                  [&](msgr::MsgSoundIsPlaying& m) {
                                      m._Source = ToInt(pState, 1);
                                      m._Playing = &playing;
                                  });
    lua_pushboolean(pState, playing);
    return 1;
}

int SoundLib::SetPitch(lua_State* pState) {
    return SetSourceFloat(pState, SigSoundSetPitch, SoundLibTexts::Arg1Id, SoundLibTexts::Arg2Value,
                          &msgr::MsgSoundSetPitch::_Pitch);
}

int SoundLib::SetRolloff(lua_State* pState) {
    return SetSourceFloat(pState, SigSoundSetRolloff, SoundLibTexts::Arg1Id, SoundLibTexts::Arg2Value,
                          &msgr::MsgSoundSetRolloff::_Rolloff);
}

int SoundLib::SetVolume(lua_State* pState) {
    return SetSourceFloat(pState, SigSoundSetVolume, SoundLibTexts::Arg1Number, SoundLibTexts::Arg2Number,
                          &msgr::MsgSoundSetVolume::_Volume);
}

int SoundLib::SetRepeat(lua_State* pState) {
    return SetSourceBool(pState, SigSoundSetRepeat, &msgr::MsgSoundSetRepeat::_Repeat);
}

int SoundLib::SetRelative(lua_State* pState) {
    return SetSourceBool(pState, SigSoundSetRelative, &msgr::MsgSoundSetRelative::_Relative);
}

int SoundLib::SetPosition(lua_State* pState) {
    return SetSourceVector(pState, SigSoundSetPosition, SourcePosition, &msgr::MsgSoundSetPosition::_Position);
}

int SoundLib::SetVelocity(lua_State* pState) {
    return SetSourceVector(pState, SigSoundSetVelocity, SourceVector, &msgr::MsgSoundSetVelocity::_Velocity);
}

int SoundLib::SetDirection(lua_State* pState) {
    return SetSourceVector(pState, SigSoundSetDirection, SourceVector, &msgr::MsgSoundSetDirection::_Direction);
}

int SoundLib::SetListenerVolume(lua_State* pState) {
    CheckCount(pState, 1, SoundLibTexts::Count1);
    CheckArg(pState, 1, Number, SoundLibTexts::Arg1Value);
    Send<msgr::MsgSoundSetListenerVolume>(pState, Signal(pState, SigSoundSetListenerVolume), SoundLibTexts::Exception,
                                          [&](msgr::MsgSoundSetListenerVolume& m) { m._Volume = ToFloat(pState, 1); });
    return 0;
}

int SoundLib::SetListenerPosition(lua_State* pState) {
    return SetListenerVector(pState, SigSoundSetListenerPos, ListenerPosition,
                             &msgr::MsgSoundSetListenerPos::_Position);
}

int SoundLib::SetListenerVelocity(lua_State* pState) {
    return SetListenerVector(pState, SigSoundSetListenerVelocity, ListenerVector,
                             &msgr::MsgSoundSetListenerVelocity::_Velocity);
}

int SoundLib::SetListenerDirection(lua_State* pState) {
    return SetListenerVector(pState, SigSoundSetListenerDirection, ListenerVector,
                             &msgr::MsgSoundSetListenerDirection::_Direction);
}

}  // namespace lua
