#pragma once
// The sound task: opens the sound device through ALUT for the engine's lifetime.
//
//   sound::SoundTask* snd = new sound::SoundTask(messager);
//   snd->RethrowInitError();   // throws the stored NyException when ALUT failed
//
// The constructor never throws: a failed start is kept and connects no handler, so sound
// messages then reach nobody and leave their senders' out variables as preset.
// Sources and the sound messages' handlers are not built yet.
#include <memory>

#include "core/Messager.h"
#include "core/NyException.h"
#include "core/tasks/Task.h"

namespace sound {

class SoundTask : public tsk::Task {
public:
    explicit SoundTask(msgr::Messager* pMessager);
    ~SoundTask() override;

    void Work(uint32_t pThread) override;
    // Throws a copy of the stored start failure; does nothing after a success.
    void RethrowInitError();

    msgr::Messager* _Messager;
    std::unique_ptr<NyException> _InitError;
};

}  // namespace sound
