/*
 * Implements the functions of the Lua table `sound`. Each entry point builds a Call tagged with
 * its function row, then checks the argument count and each argument in turn, each failure with
 * its own SoundLibTexts text. It then sends one sound message and returns what the handler wrote
 * back, if anything. Helpers in the anonymous namespace cover the shared shapes: one source id, an
 * id plus one float or boolean, and a vector given as one vec3/vec4 value or as three numbers.
 * Vector payloads carry a pointer rather than floats, so the floats must stay alive until the send
 * returns.
 */
#include "script/api/SoundLib.h"

#include <string>

#include "script/api/LibSupport.h"

namespace lua {

using namespace api;
typedef SoundLib::Call Call;

NY_API_LIBRARY_DEFINITIONS(SoundLib, NY_SOUND_LIB)

namespace {

// The texts of the library (they name no function).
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
}  // namespace SoundLibTexts

// The texts of one vector argument: a vector value alone, or three numbers.
struct VectorTexts {
    ArgKind kind;            // Vec3Arg or Vec4Arg
    const char* count;       // wrong argument count
    const char* vector;      // the single value is no vector of the kind
    // Text for the vector's first argument when several arguments are given: a wrong value there
    // could have been meant as a single vector or as the first of three numbers.
    const char* numberOrVector;
    const char* second;      // the second number
    const char* third;       // the third number
};

// Reads the vector that starts at argument pFirst, either one vector value or three
// numbers, after the count check (pFirst - 1 leading arguments). Points *pXyz at the
// value's own floats, or at pBuffer (x, y, z, then 0) filled from the numbers.
void ReadVector(const Call& pCall, int pFirst, const VectorTexts& pTexts, float pBuffer[4], float** pXyz) {
    lua_State* state = pCall.State();
    // The count check has already limited the top to pFirst or pFirst + 2, so a top equal to
    // pFirst means one vector value and anything else means three numbers.
    if (pCall.Top() == pFirst) {
        pCall.Arg(pFirst, pTexts.kind, pTexts.vector);
        *pXyz = pTexts.kind == Vec4Arg ? ToVec4(state, pFirst) : ToVec3(state, pFirst);
        return;
    }
    // Example: SetPosition(s, 1, 0, 0) has pFirst 2 and top 4, so arguments 2 to 4 are checked and
    // fill the buffer as {1, 0, 0, 0}.
    pCall.Arg(pFirst, Number, pTexts.numberOrVector);
    pCall.Arg(pFirst + 1, Number, pTexts.second);
    pCall.Arg(pFirst + 2, Number, pTexts.third);
    pBuffer[0] = pCall.Float(pFirst);
    pBuffer[1] = pCall.Float(pFirst + 1);
    pBuffer[2] = pCall.Float(pFirst + 2);
    // The fourth float is set so the whole buffer is defined, although the handlers read only x, y
    // and z.
    pBuffer[3] = 0.0f;
    *pXyz = pBuffer;
}

// Source tables name arguments 2 to 4 because argument 1 is the source id. Positions take a vec4,
// while velocities and directions take a vec3.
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
// Listener tables start at argument 1 because listener calls take no id, so their counts are 1 or
// 3 instead of 2 or 4.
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

// A function taking one source id, with pNumberText for a wrong one.
void CheckSource(const Call& pCall, const char* pNumberText) {
    pCall.Count(1, SoundLibTexts::Count1);
    pCall.Arg(1, Number, pNumberText);
}

// sound.Play, Stop, Pause, Rewind: one source id, then "SoundSourceDo" with pAction.
int SourceDo(const Call& pCall, int pAction, const char* pNumberText) {
    CheckSource(pCall, pNumberText);
    // The action code selects the call in DoSoundSourceDo: 0 Play, 1 Stop, 2 Pause, 3 Rewind; any
    // other code does nothing there.
    pCall.Send([&](msgr::MsgSoundSourceDo& pMsg) {
        pMsg._Source = pCall.Int(1);
        pMsg._Action = pAction;
    });
    return 0;
}

// A source setter of one float (pitch, rolloff, volume).
template <typename Payload>
int SetSourceFloat(const Call& pCall, const char* pIdText, const char* pValueText, float Payload::*pField) {
    pCall.Count(2, SoundLibTexts::Count2);
    // The checks run in argument order, so when both arguments are wrong, the text reported is the
    // one for argument 1.
    pCall.Arg(1, Number, pIdText);
    pCall.Arg(2, Number, pValueText);
    pCall.SendArgs(&Payload::_Source, pField);
    return 0;
}

// A source setter of one boolean (looping, listener-relative).
template <typename Payload>
int SetSourceBool(const Call& pCall, bool Payload::*pField) {
    pCall.Count(2, SoundLibTexts::Count2);
    pCall.Arg(1, Number, SoundLibTexts::Arg1Id);
    pCall.Arg(2, Boolean, SoundLibTexts::Arg2Boolean);
    pCall.SendArgs(&Payload::_Source, pField);
    return 0;
}

// A source setter of one vector (position, velocity, direction).
template <typename Payload>
int SetSourceVector(const Call& pCall, const VectorTexts& pTexts, float* Payload::*pField) {
    const int count = pCall.Top();
    // Count 2 is the id plus one vector value, and 4 is the id plus three numbers. Count 3 is
    // refused here, before ReadVector looks at the top.
    pCall.Require(count == 2 || count == 4, pTexts.count);
    pCall.Arg(1, Number, SoundLibTexts::Arg1Number);
    // The buffer lives in this frame, so xyz may point into it for as long as Send runs.
    float buffer[4];
    float* xyz = nullptr;
    ReadVector(pCall, 2, pTexts, buffer, &xyz);
    // The payload receives the pointer, not a copy of the floats, so the floats must still exist
    // when the handler reads them.
    pCall.Send([&](Payload& pMsg) {
        pMsg._Source = pCall.Int(1);
        pMsg.*pField = xyz;
    });
    return 0;
}

// A listener setter of one vector.
template <typename Payload>
int SetListenerVector(const Call& pCall, const VectorTexts& pTexts, float* Payload::*pField) {
    const int count = pCall.Top();
    // Count 1 is one vector value and 3 is three numbers; 2 is refused before ReadVector runs.
    pCall.Require(count == 1 || count == 3, pTexts.count);
    float buffer[4];
    float* xyz = nullptr;
    ReadVector(pCall, 1, pTexts, buffer, &xyz);
    pCall.Send([&](Payload& pMsg) { pMsg.*pField = xyz; });
    return 0;
}

}  // namespace

NY_API_STANDARD_SET_UP(SoundLib, "sound")

int SoundLib::NewSource(lua_State* pState) {
    // The boolean chooses the source kind: DoSoundNewSource makes a SourceOggStream for true and a
    // SourceOgg for false.
    const Call call(pState, FnNewSource);
    call.Count(1, SoundLibTexts::Count1);
    call.Arg(1, Boolean, SoundLibTexts::Arg1Boolean);
    // DoSoundNewSource writes the new source's id through _Id, and the value pushed is the one
    // SendArgsFor returns.
    const int id = call.SendArgsFor(-1, &msgr::MsgSoundNewSource::_Id, &msgr::MsgSoundNewSource::_Streamed);
    lua_pushinteger(call.State(), id);
    return 1;
}

int SoundLib::LoadFile(lua_State* pState) {
    const Call call(pState, FnLoadFile);
    call.Count(2, SoundLibTexts::Count2);
    call.Arg(1, Number, SoundLibTexts::Arg1number);
    call.Arg(2, String, SoundLibTexts::Arg2string);
    const std::string path = call.Text(2);  // whole, zero bytes included; lives through the send
    // DoSoundLoadFile compares strlen of _Path with _PathLength, so a name such as "a\0b.ogg"
    // (length 7, strlen 1) is refused instead of opening "a".
    call.Send([&](msgr::MsgSoundLoadFileSource& pMsg) {
        pMsg._Source = call.Int(1);
        pMsg._Path = path.c_str();
        pMsg._PathLength = path.size();
    });
    return 0;
}

int SoundLib::Play(lua_State* pState) {
    const Call call(pState, FnPlay);
    // Play sends action 0; Stop, Pause and Rewind below send 1, 2 and 3 through the same message.
    return SourceDo(call, 0, SoundLibTexts::Arg1number);
}

int SoundLib::Stop(lua_State* pState) {
    const Call call(pState, FnStop);
    return SourceDo(call, 1, SoundLibTexts::Arg1Number);
}

int SoundLib::Pause(lua_State* pState) {
    const Call call(pState, FnPause);
    return SourceDo(call, 2, SoundLibTexts::Arg1Number);
}

int SoundLib::Rewind(lua_State* pState) {
    const Call call(pState, FnRewind);
    return SourceDo(call, 3, SoundLibTexts::Arg1Number);
}

int SoundLib::DeleteSource(lua_State* pState) {
    const Call call(pState, FnDeleteSource);
    CheckSource(call, SoundLibTexts::Arg1Number);
    call.SendArgs(&msgr::MsgSoundDestroySource::_Source);
    return 0;
}

int SoundLib::IsPlaying(lua_State* pState) {
    const Call call(pState, FnIsPlaying);
    CheckSource(call, SoundLibTexts::Arg1Number);
    // DoSoundIsPlaying writes the state through _Playing, and the boolean pushed is the one
    // SendArgsFor returns.
    return call.PushBoolean(call.SendArgsFor(false, &msgr::MsgSoundIsPlaying::_Playing, &msgr::MsgSoundIsPlaying::_Source));
}

int SoundLib::SetPitch(lua_State* pState) {
    const Call call(pState, FnSetPitch);
    return SetSourceFloat(call, SoundLibTexts::Arg1Id, SoundLibTexts::Arg2Value, &msgr::MsgSoundSetPitch::_Pitch);
}

int SoundLib::SetRolloff(lua_State* pState) {
    const Call call(pState, FnSetRolloff);
    return SetSourceFloat(call, SoundLibTexts::Arg1Id, SoundLibTexts::Arg2Value, &msgr::MsgSoundSetRolloff::_Rolloff);
}

int SoundLib::SetVolume(lua_State* pState) {
    const Call call(pState, FnSetVolume);
    return SetSourceFloat(call, SoundLibTexts::Arg1Number, SoundLibTexts::Arg2Number, &msgr::MsgSoundSetVolume::_Volume);
}

int SoundLib::SetRepeat(lua_State* pState) {
    const Call call(pState, FnSetRepeat);
    return SetSourceBool(call, &msgr::MsgSoundSetRepeat::_Repeat);
}

int SoundLib::SetRelative(lua_State* pState) {
    const Call call(pState, FnSetRelative);
    return SetSourceBool(call, &msgr::MsgSoundSetRelative::_Relative);
}

int SoundLib::SetPosition(lua_State* pState) {
    const Call call(pState, FnSetPosition);
    return SetSourceVector(call, SourcePosition, &msgr::MsgSoundSetPosition::_Position);
}

int SoundLib::SetVelocity(lua_State* pState) {
    const Call call(pState, FnSetVelocity);
    return SetSourceVector(call, SourceVector, &msgr::MsgSoundSetVelocity::_Velocity);
}

int SoundLib::SetDirection(lua_State* pState) {
    const Call call(pState, FnSetDirection);
    return SetSourceVector(call, SourceVector, &msgr::MsgSoundSetDirection::_Direction);
}

int SoundLib::SetListenerVolume(lua_State* pState) {
    const Call call(pState, FnSetListenerVolume);
    // Takes one number and no source id; the handler sets it as the listener's AL_GAIN.
    call.Count(1, SoundLibTexts::Count1);
    call.Arg(1, Number, SoundLibTexts::Arg1Value);
    call.SendArgs(&msgr::MsgSoundSetListenerVolume::_Volume);
    return 0;
}

int SoundLib::SetListenerPosition(lua_State* pState) {
    const Call call(pState, FnSetListenerPosition);
    // The handler skips a null position; ReadVector sets xyz on every path that returns.
    return SetListenerVector(call, ListenerPosition, &msgr::MsgSoundSetListenerPos::_Position);
}

int SoundLib::SetListenerVelocity(lua_State* pState) {
    const Call call(pState, FnSetListenerVelocity);
    return SetListenerVector(call, ListenerVector, &msgr::MsgSoundSetListenerVelocity::_Velocity);
}

int SoundLib::SetListenerDirection(lua_State* pState) {
    const Call call(pState, FnSetListenerDirection);
    return SetListenerVector(call, ListenerVector, &msgr::MsgSoundSetListenerDirection::_Direction);
}

}  // namespace lua
