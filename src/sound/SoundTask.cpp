#include "sound/SoundTask.h"

#include <AL/alut.h>

namespace sound {

SoundTask::SoundTask(msgr::Messager* pMessager) : _Messager(pMessager) {
    _Name = "SoundTask";
    _Parallel = false;
    if (!alutInit(nullptr, nullptr))
        _InitError.reset(new NyException(alutGetErrorString(alutGetError()), "Sound"));
}

SoundTask::~SoundTask() {
    if (!_InitError)
        alutExit();
}

void SoundTask::Work(uint32_t) {}

void SoundTask::RethrowInitError() {
    if (_InitError)
        throw NyException(_InitError->_Message, _InitError->_Where);
}

}  // namespace sound
