/*
 * Runs the sound task. Message handlers look up sources by id and act on them or on the OpenAL
 * listener, and Work calls Update on each loaded streamed source. Every handler, Work and the
 * destructor take _Lock first, so none of them touch the source list at the same time as another.
 * The constructor starts ALUT and connects the handlers; if either step fails, the error is kept
 * in _InitError instead of thrown, and RethrowInitError raises a copy of it later.
 */
#include "sound/SoundTask.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include <AL/al.h>
#include <AL/alut.h>

#include "sound/Source.h"
#include "sound/SourceOgg.h"
#include "sound/SourceOggStream.h"
#include "sound/SoundTexts.h"

namespace sound {

namespace {

// The live sound source of that id, or the handler family's error naming pHandler.
Source* Find(int pId, const char* pHandler) {
    Source* source = nullptr;
    // The range check comes before Get, so an id of -1 or TableSize() never indexes the table and
    // instead throws.
    if (pId >= 0 && static_cast<size_t>(pId) < Source::_Registry.TableSize())
        source = Source::_Registry.Get(pId);
    if (!source)
        throw NyException(std::string(SoundTexts::NoValidId) + pHandler, SoundTexts::Where);
    return source;
}

}  // namespace

NY_CONNECT_HANDLERS(SoundTask, NY_SOUND_HANDLERS)

SoundTask::SoundTask(msgr::Messager* pMessager) : _Messager(pMessager) {
    _Name = SoundTexts::TaskName;
    _Parallel = false;
    // When alutInit fails, no handler is connected, so no sound message reaches this task; the
    // error waits for RethrowInitError.
    if (!alutInit(nullptr, nullptr)) {
        _InitError.reset(new NyException(alutGetErrorString(alutGetError()), SoundTexts::InitWhere));
        return;
    }
    try {
        ConnectHandlers(_Messager, _Connections);
    } catch (const NyException& e) {
        // A messenger without the sound names: kept like a failed start.
        _Connections.clear();
        // ALUT is shut down here, so the destructor, which sees _InitError, does not call alutExit
        // a second time.
        alutExit();
        _InitError.reset(new NyException(e));
    }
}

SoundTask::~SoundTask() {
    _Connections.clear();
    // With _InitError set, ALUT was either never started or already shut down, and no handler ran,
    // so no source exists to delete.
    if (_InitError)
        return;
    {
        std::lock_guard<std::mutex> lock(_Lock);
        // Each source unlists itself as it goes: walk a copy.
        const std::vector<Source*> remaining = Sources;
        for (Source* source : remaining)
            delete source;
    }
    // alutExit refuses to run while an OpenAL error is pending, and the device would stay
    // open (a wave recording would keep a header without sizes).
    alGetError();
    alutExit();
}

void SoundTask::RethrowInitError() {
    // Throws a new exception built from the stored message and place, so the stored error remains
    // for later calls.
    if (_InitError)
        throw NyException(_InitError->_Message, _InitError->_Where);
}

void SoundTask::Work(uint32_t) {
    std::lock_guard<std::mutex> lock(_Lock);
    for (size_t i = 0; i < Sources.size(); ++i) {
        Source* source = Sources[i];
        // Only loaded streamed sources are updated. The static_cast relies on _Kind being Streamed
        // only for SourceOggStream objects, as DoSoundNewSource creates them.
        if (source->_Kind == Source::Streamed && source->_Loaded)
            static_cast<SourceOggStream*>(source)->Update();
    }
}

void SoundTask::DoSoundSourceDo(msgr::MsgSoundSourceDo& pMsg) {
    std::lock_guard<std::mutex> lock(_Lock);
    Source* source = Find(pMsg._Source, "DoSoundSourceDo");
    switch (pMsg._Action) {
    case 0: source->Play(); break;
    case 1: source->Stop(); break;
    case 2: source->Pause(); break;
    case 3: source->Rewind(); break;
    default: break;  // unknown actions do nothing
    }
}

void SoundTask::DoSoundNewSource(msgr::MsgSoundNewSource& pMsg) {
    std::lock_guard<std::mutex> lock(_Lock);
    Source* source = nullptr;
    // Allocation failures become a NyException with AllocationError, so the sender sees the task's
    // own error form instead of a standard exception.
    try {
        if (pMsg._Streamed)
            source = new SourceOggStream;
        else
            source = new SourceOgg;
    } catch (const std::bad_alloc&) {
        throw NyException(SoundTexts::AllocationError, SoundTexts::Where);
    } catch (const std::length_error&) {
        throw NyException(SoundTexts::AllocationError, SoundTexts::Where);
    }
    // The id is written only where the sender gave a place for it. Later handlers reach the source
    // by that id through Find.
    if (pMsg._Id)
        *pMsg._Id = source->_Id;
}

void SoundTask::DoSoundDestroySource(msgr::MsgSoundDestroySource& pMsg) {
    std::lock_guard<std::mutex> lock(_Lock);
    delete Find(pMsg._Source, "DoSoundDestroySource");
}

void SoundTask::DoSoundLoadFile(msgr::MsgSoundLoadFileSource& pMsg) {
    std::lock_guard<std::mutex> lock(_Lock);
    Source* source = Find(pMsg._Source, "DoSoundLoadFile");
    // A name with a zero byte inside would open a different file: refused like a bad file.
    const bool whole = pMsg._Path && (pMsg._PathLength == msgr::MsgSoundLoadFileSource::UpToZero ||
                                    std::strlen(pMsg._Path) == pMsg._PathLength);
    bool loaded = false;
    if (whole)
        loaded = source->Load(pMsg._Path);
    else if (source->_Kind == Source::Streamed)
        static_cast<SourceOggStream*>(source)->Release();  // as any failed load of a stream
    if (!loaded) {
        // A file that opened but cannot be played as it is gets its reason and its name.
        if (whole && !source->_Refusal.empty())
            throw NyException(std::string(SoundTexts::LoadError) + ": " + source->_Refusal, SoundTexts::LoadWhere);
        throw NyException(SoundTexts::LoadError, SoundTexts::LoadWhere);
    }
}

void SoundTask::DoSoundSetListenerPos(msgr::MsgSoundSetListenerPos& pMsg) {
    std::lock_guard<std::mutex> lock(_Lock);
    // A null pointer leaves the listener unchanged; the velocity and direction handlers do the
    // same.
    if (pMsg._Position)
        alListener3f(AL_POSITION, pMsg._Position[0], pMsg._Position[1], pMsg._Position[2]);
}

void SoundTask::DoSoundSetListenerVelocity(msgr::MsgSoundSetListenerVelocity& pMsg) {
    std::lock_guard<std::mutex> lock(_Lock);
    if (pMsg._Velocity)
        alListener3f(AL_VELOCITY, pMsg._Velocity[0], pMsg._Velocity[1], pMsg._Velocity[2]);
}

void SoundTask::DoSoundSetListenerVolume(msgr::MsgSoundSetListenerVolume& pMsg) {
    std::lock_guard<std::mutex> lock(_Lock);
    alListenerf(AL_GAIN, pMsg._Volume);
}

void SoundTask::DoSoundSetListenerDirection(msgr::MsgSoundSetListenerDirection& pMsg) {
    std::lock_guard<std::mutex> lock(_Lock);
    if (pMsg._Direction)
        SetListenerDirection(pMsg._Direction[0], pMsg._Direction[1], pMsg._Direction[2]);
}

void SoundTask::SetListenerDirection(float pX, float pY, float pZ) {
    const float length = std::sqrt(pX * pX + pY * pY + pZ * pZ);
    // A zero, NaN or infinite length leaves the orientation as it was; a direction of (0, 0, 0)
    // has length 0.
    if (!(length > 0.0f) || !std::isfinite(length))
        return;
    // World up, unless the listener looks (almost) straight up or down.
    const bool vertical = std::fabs(pY) / length > 0.999f;
    // The orientation is the "at" vector followed by the "up" vector, and an up vector parallel to
    // "at" is degenerate. So (0, 1, 0) gives a ratio of 1 and up (0, 0, 1), while (0, 0, -1) gives
    // a ratio of 0 and up (0, 1, 0).
    const float orientation[6] = {pX, pY, pZ, 0.0f, vertical ? 0.0f : 1.0f, vertical ? (pY > 0 ? 1.0f : -1.0f) : 0.0f};
    alListenerfv(AL_ORIENTATION, orientation);
}

void SoundTask::DoSoundSetDirection(msgr::MsgSoundSetDirection& pMsg) {
    std::lock_guard<std::mutex> lock(_Lock);
    Source* source = Find(pMsg._Source, "DoSoundSetDirection");
    if (pMsg._Direction)
        source->SetDirection(pMsg._Direction[0], pMsg._Direction[1], pMsg._Direction[2]);
}

void SoundTask::DoSoundSetPitch(msgr::MsgSoundSetPitch& pMsg) {
    std::lock_guard<std::mutex> lock(_Lock);
    Find(pMsg._Source, "DoSoundSetPitch")->SetPitch(pMsg._Pitch);
}

void SoundTask::DoSoundSetPosition(msgr::MsgSoundSetPosition& pMsg) {
    std::lock_guard<std::mutex> lock(_Lock);
    Source* source = Find(pMsg._Source, "DoSoundSetPosition");
    if (pMsg._Position)
        source->SetPosition(Vec4(pMsg._Position[0], pMsg._Position[1], pMsg._Position[2], 0.0f));
}

void SoundTask::DoSoundSetRelative(msgr::MsgSoundSetRelative& pMsg) {
    std::lock_guard<std::mutex> lock(_Lock);
    Find(pMsg._Source, "DoSoundSetRelative")->SetRelative(pMsg._Relative);
}

void SoundTask::DoSoundSetRepeat(msgr::MsgSoundSetRepeat& pMsg) {
    std::lock_guard<std::mutex> lock(_Lock);
    Find(pMsg._Source, "DoSoundSetRepeat")->SetRepeat(pMsg._Repeat);
}

void SoundTask::DoSoundSetRolloff(msgr::MsgSoundSetRolloff& pMsg) {
    std::lock_guard<std::mutex> lock(_Lock);
    Find(pMsg._Source, "DoSoundSetRolloff")->SetRolloff(pMsg._Rolloff);
}

void SoundTask::DoSoundSetVelocity(msgr::MsgSoundSetVelocity& pMsg) {
    std::lock_guard<std::mutex> lock(_Lock);
    Source* source = Find(pMsg._Source, "DoSoundSetVelocity");
    if (pMsg._Velocity)
        source->SetVelocity(pMsg._Velocity[0], pMsg._Velocity[1], pMsg._Velocity[2]);
}

void SoundTask::DoSoundSetVolume(msgr::MsgSoundSetVolume& pMsg) {
    std::lock_guard<std::mutex> lock(_Lock);
    Find(pMsg._Source, "DoSoundSetVolume")->SetVolume(pMsg._Volume);
}

void SoundTask::DoSoundIsPlaying(msgr::MsgSoundIsPlaying& pMsg) {
    std::lock_guard<std::mutex> lock(_Lock);
    // The state is read under the lock and reaches the sender only through _Playing.
    const bool playing = Find(pMsg._Source, "DoSoundIsPlaying")->IsPlaying();
    if (pMsg._Playing)
        *pMsg._Playing = playing;
}

}  // namespace sound
