#pragma once
// The Lua table `sound`: scripts create whole-file or streamed sources, load Ogg Vorbis
// files into them, play, stop, pause, rewind and place them, and set the listener. Each
// function checks its arguments in a fixed order (each failure with its own text), sends
// one message to the sound task and pushes what the handler wrote back; a handler's
// exception becomes the Lua error "Exception Caught: <message>".
//
//   local s = sound.NewSource(false)         -- true: streamed while playing
//   sound.LoadFile(s, "sfx/ping.ogg")
//   sound.SetPosition(s, 1, 0, 0)            -- or a vec4
//   sound.Play(s)
//   if not sound.IsPlaying(s) then sound.DeleteSource(s) end
//   sound.SetListenerDirection(vec3(0, 0, -1))
#include <lua.hpp>

#include "core/Messager.h"

// The messages the library sends, one cached signal each: CLASS(Name) for a message with the
// payload class msgr::Msg<Name>. Init looks each up in this order and checks its class; a
// function finds its signal as SoundLib::Sig<Name>.
#define NY_SOUND_LIB_SIGNALS(CLASS) \
    CLASS(SoundNewSource) \
    CLASS(SoundLoadFileSource) \
    CLASS(SoundSourceDo) \
    CLASS(SoundDestroySource) \
    CLASS(SoundSetPitch) \
    CLASS(SoundSetRolloff) \
    CLASS(SoundSetRelative) \
    CLASS(SoundSetRepeat) \
    CLASS(SoundSetVolume) \
    CLASS(SoundSetListenerVolume) \
    CLASS(SoundSetListenerDirection) \
    CLASS(SoundSetListenerVelocity) \
    CLASS(SoundSetListenerPos) \
    CLASS(SoundSetPosition) \
    CLASS(SoundSetDirection) \
    CLASS(SoundSetVelocity) \
    CLASS(SoundIsPlaying)

namespace lua {

class SoundLib {
public:
    // Once per program, before any Lua state exists: keeps the messenger and looks up the
    // seventeen signals (an unregistered name or a payload class other than the registered
    // one raises the messenger's NyException, before anything is kept).
    static void Init(msgr::Messager* pMessager);
    // Once per Lua state with libraries, after the types library: the table "sound".
    static void AddLib(lua_State* pState);

    // Sources
    static int NewSource(lua_State* pState);
    static int LoadFile(lua_State* pState);
    static int Play(lua_State* pState);
    static int Stop(lua_State* pState);
    static int Pause(lua_State* pState);
    static int Rewind(lua_State* pState);
    static int DeleteSource(lua_State* pState);
    static int IsPlaying(lua_State* pState);
    // Source settings
    static int SetPitch(lua_State* pState);
    static int SetRolloff(lua_State* pState);
    static int SetVolume(lua_State* pState);
    static int SetRepeat(lua_State* pState);
    static int SetRelative(lua_State* pState);
    static int SetPosition(lua_State* pState);
    static int SetVelocity(lua_State* pState);
    static int SetDirection(lua_State* pState);
    // The listener
    static int SetListenerVolume(lua_State* pState);
    static int SetListenerPosition(lua_State* pState);
    static int SetListenerVelocity(lua_State* pState);
    static int SetListenerDirection(lua_State* pState);

    static msgr::Messager* _Messager;  // null until Init: every function then refuses

    // The cached signals, in the order of NY_SOUND_LIB_SIGNALS.
#define NY_SIGNAL_INDEX(Name) Sig##Name,
    enum SignalIndex { NY_SOUND_LIB_SIGNALS(NY_SIGNAL_INDEX) SignalCount };
#undef NY_SIGNAL_INDEX
    // The cached signal; raises "the sound library has not been initialised" as a Lua error
    // before Init.
    static msgr::Signal* Signal(lua_State* pState, SignalIndex pIndex);
    static msgr::Signal* _Signals[SignalCount];
};

}  // namespace lua
