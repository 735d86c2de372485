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


#include "core/Messager.h"
#include "core/messages/SoundMessages.h"
#include "core/NyException.h"
#include "core/tasks/Task.h"

namespace sound {

class Source;

class SoundTask : public tsk::Task {
public:
    explicit SoundTask(msgr::Messager* pMessager);
    ~SoundTask() override;

    void Work(uint32_t pThread) override;
    // Throws a copy of the stored start failure; does nothing after a success.
    void RethrowInitError();

    void DoSoundSourceDo(msgr::MsgSoundSourceDo& pMessage);
    void DoSoundNewSource(msgr::MsgSoundNewSource& pMessage);
    void DoSoundDestroySource(msgr::MsgSoundDestroySource& pMessage);
    void DoSoundLoadFile(msgr::MsgSoundLoadFileSource& pMessage);
    void DoSoundSetListenerPos(msgr::MsgSoundSetListenerPos& pMessage);
    void DoSoundSetListenerVelocity(msgr::MsgSoundSetListenerVelocity& pMessage);
    void DoSoundSetListenerVolume(msgr::MsgSoundSetListenerVolume& pMessage);
    void DoSoundSetListenerDirection(msgr::MsgSoundSetListenerDirection& pMessage);
    void DoSoundSetDirection(msgr::MsgSoundSetDirection& pMessage);
    void DoSoundSetPitch(msgr::MsgSoundSetPitch& pMessage);
    void DoSoundSetPosition(msgr::MsgSoundSetPosition& pMessage);
    void DoSoundSetRelative(msgr::MsgSoundSetRelative& pMessage);
    void DoSoundSetRepeat(msgr::MsgSoundSetRepeat& pMessage);
    void DoSoundSetRolloff(msgr::MsgSoundSetRolloff& pMessage);
    void DoSoundSetVelocity(msgr::MsgSoundSetVelocity& pMessage);
    void DoSoundSetVolume(msgr::MsgSoundSetVolume& pMessage);
    void DoSoundIsPlaying(msgr::MsgSoundIsPlaying& pMessage);

    // The listener faces pX, pY, pZ: OpenAL's orientation of that direction and an up
    // vector (world up, or world z where the direction is vertical). A zero direction
    // is ignored.
    static void SetListenerDirection(float pX, float pY, float pZ);

    msgr::Messager* _Messager;
    std::unique_ptr<NyException> _InitError;
    std::mutex _Lock;
    std::vector<msgr::ScopedConnection> _Connections;
};

}  // namespace sound
