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
#include "core/messages/SoundMessages.h"
#include "script/api/LibSupport.h"

// The exception text of every sound function: the exception's message alone.
#define NY_EXCEPTION_SOUND(F) "Exception Caught: %s"

// The library's functions and the messages they send (rows: script/api/LibSupport.h).
// Functions are registered, and signals looked up, in two fixed orders that differ: where
// the orders differ, a function and its message stand in rows of their own (LoadFile sends
// SoundLoadFileSource, SetListenerPosition SoundSetListenerPos, SetDirection
// SoundSetDirection), and Stop, Pause and Rewind send SoundSourceDo as Play does.
#define NY_SOUND_LIB(SEND, SEND_EMPTY, TWIN, CLOSURE, FUNCTION, MESSAGE) \
    FUNCTION(LoadFile, SOUND) \
    SEND(NewSource, SoundNewSource, SOUND) \
    MESSAGE(SoundLoadFileSource) \
    SEND(Play, SoundSourceDo, SOUND) \
    FUNCTION(Stop, SOUND) \
    FUNCTION(Pause, SOUND) \
    FUNCTION(Rewind, SOUND) \
    SEND(DeleteSource, SoundDestroySource, SOUND) \
    SEND(SetPitch, SoundSetPitch, SOUND) \
    SEND(SetRolloff, SoundSetRolloff, SOUND) \
    SEND(SetRelative, SoundSetRelative, SOUND) \
    SEND(SetRepeat, SoundSetRepeat, SOUND) \
    SEND(SetVolume, SoundSetVolume, SOUND) \
    SEND(SetListenerVolume, SoundSetListenerVolume, SOUND) \
    SEND(SetListenerDirection, SoundSetListenerDirection, SOUND) \
    FUNCTION(SetListenerPosition, SOUND) \
    SEND(SetListenerVelocity, SoundSetListenerVelocity, SOUND) \
    MESSAGE(SoundSetListenerPos) \
    FUNCTION(SetDirection, SOUND) \
    SEND(SetPosition, SoundSetPosition, SOUND) \
    MESSAGE(SoundSetDirection) \
    SEND(SetVelocity, SoundSetVelocity, SOUND) \
    SEND(IsPlaying, SoundIsPlaying, SOUND)

namespace lua {

class SoundLib {
public:
    // Once per program, before any Lua state exists: keeps the messenger and looks up the
    // seventeen signals (an unregistered name or a payload class other than the registered
    // one raises the messenger's NyException, before anything is kept).
    static void Init(msgr::Messager* pMessager);
    // Once per Lua state with libraries, after the types library: the table "sound".
    static void AddLib(lua_State* pState);

    static constexpr const char* NotInitialised = "the sound library has not been initialised";

    // The signals, function rows, registration table, entry points and bodies of the list.
    NY_API_LIBRARY(SoundLib, NY_SOUND_LIB)
};

}  // namespace lua
