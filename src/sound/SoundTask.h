#pragma once
// The sound task: opens the sound device through ALUT for the engine's lifetime, answers
// the seventeen sound messages and, once per frame, lets the streamed sources refill.
//
//   sound::SoundTask* snd = new sound::SoundTask(messager);
//   snd->RethrowInitError();   // throws the stored NyException when ALUT failed
//
// The constructor never throws: a failed start is kept and connects no handler. Handlers
// run in the sender's thread; a handler with a source id that names no sound source
// raises NyException "No Valid Id for <handler>" (where "SoundTask") and changes nothing.
// Handlers and Work share one lock, so they never overlap whatever threads run them.
// Deleting the task deletes every remaining source before the device closes.
#include <memory>
#include <mutex>
#include <vector>


#include "core/HandlerList.h"
#include "core/NyException.h"
#include "core/messages/SoundMessages.h"
#include "core/tasks/Task.h"

// The sound task's messages, in connection order.
#define NY_SOUND_HANDLERS(CLASS, NONE) \
    CLASS(MsgSoundSourceDo, DoSoundSourceDo) \
    CLASS(MsgSoundNewSource, DoSoundNewSource) \
    CLASS(MsgSoundDestroySource, DoSoundDestroySource) \
    CLASS(MsgSoundLoadFileSource, DoSoundLoadFile) \
    CLASS(MsgSoundSetListenerPos, DoSoundSetListenerPos) \
    CLASS(MsgSoundSetListenerVelocity, DoSoundSetListenerVelocity) \
    CLASS(MsgSoundSetListenerVolume, DoSoundSetListenerVolume) \
    CLASS(MsgSoundSetListenerDirection, DoSoundSetListenerDirection) \
    CLASS(MsgSoundSetDirection, DoSoundSetDirection) \
    CLASS(MsgSoundSetPitch, DoSoundSetPitch) \
    CLASS(MsgSoundSetPosition, DoSoundSetPosition) \
    CLASS(MsgSoundSetRelative, DoSoundSetRelative) \
    CLASS(MsgSoundSetRepeat, DoSoundSetRepeat) \
    CLASS(MsgSoundSetRolloff, DoSoundSetRolloff) \
    CLASS(MsgSoundSetVelocity, DoSoundSetVelocity) \
    CLASS(MsgSoundSetVolume, DoSoundSetVolume) \
    CLASS(MsgSoundIsPlaying, DoSoundIsPlaying)

namespace sound {

class Source;

class SoundTask : public tsk::Task {
public:
    explicit SoundTask(msgr::Messager* pMessager);
    ~SoundTask() override;

    void Work(uint32_t pThread) override;
    // Throws a copy of the stored start failure; does nothing after a success.
    void RethrowInitError();

    NY_DECLARE_HANDLERS(NY_SOUND_HANDLERS)

    // The listener faces pX, pY, pZ: OpenAL's orientation of that direction and an up
    // vector (world up, or world z where the direction is vertical). A zero direction
    // is ignored.
    static void SetListenerDirection(float pX, float pY, float pZ);

    msgr::Messager* _Messager;
    std::unique_ptr<NyException> _InitError;
    std::mutex _Lock;
    msgr::ConnectionList _Connections;
};

}  // namespace sound
