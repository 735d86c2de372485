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

namespace lua {

class SoundLib {
public:
    // Once per program, before any Lua state exists: keeps the messenger and looks up the
    // seventeen signals (an unregistered name raises the messenger's NyException).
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
    static msgr::Signal* _SoundNewSource;
    static msgr::Signal* _SoundLoadFileSource;
    static msgr::Signal* _SoundSourceDo;
    static msgr::Signal* _SoundDestroySource;
    static msgr::Signal* _SoundSetPitch;
    static msgr::Signal* _SoundSetRolloff;
    static msgr::Signal* _SoundSetRelative;
    static msgr::Signal* _SoundSetRepeat;
    static msgr::Signal* _SoundSetVolume;
    static msgr::Signal* _SoundSetListenerVolume;
    static msgr::Signal* _SoundSetListenerDirection;
    static msgr::Signal* _SoundSetListenerVelocity;
    static msgr::Signal* _SoundSetListenerPos;
    static msgr::Signal* _SoundSetPosition;
    static msgr::Signal* _SoundSetDirection;
    static msgr::Signal* _SoundSetVelocity;
    static msgr::Signal* _SoundIsPlaying;
};

}  // namespace lua
