#include "sound/SoundTask.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include <AL/al.h>
#include <AL/alut.h>

#include "core/Messages.h"
#include "sound/Source.h"
#include "sound/SourceOgg.h"
#include "sound/SourceOggStream.h"
#include "sound/SoundTexts.h"

namespace sound {

namespace {

// The live sound source of that id, or the handler family's error naming pHandler.
Source* Find(int pId, const char* pHandler) {
    Source* source = nullptr;
    if (pId >= 0 && static_cast<size_t>(pId) < Source::_Registry.TableSize())
        source = Source::_Registry.Get(pId);
    if (!source)
        throw NyException(std::string(SoundTexts::NoValidId) + pHandler, SoundTexts::Where);
    return source;
}

}  // namespace

SoundTask::SoundTask(msgr::Messager* pMessager) : _Messager(pMessager) {
    _Name = SoundTexts::TaskName;
    _Parallel = false;
    if (!alutInit(nullptr, nullptr)) {
        _InitError.reset(new NyException(alutGetErrorString(alutGetError()), SoundTexts::InitWhere));
        return;
    }
    try {
        // In the order of the message names.
        msgr::Messager* m = _Messager;
        _Connections.emplace_back(msgr::ConnectMember(m, this, &SoundTask::DoSoundSourceDo));
        _Connections.emplace_back(msgr::ConnectMember(m, this, &SoundTask::DoSoundNewSource));
        _Connections.emplace_back(msgr::ConnectMember(m, this, &SoundTask::DoSoundDestroySource));
        _Connections.emplace_back(msgr::ConnectMember(m, this, &SoundTask::DoSoundLoadFile));
        _Connections.emplace_back(msgr::ConnectMember(m, this, &SoundTask::DoSoundSetListenerPos));
        _Connections.emplace_back(msgr::ConnectMember(m, this, &SoundTask::DoSoundSetListenerVelocity));
        _Connections.emplace_back(msgr::ConnectMember(m, this, &SoundTask::DoSoundSetListenerVolume));
        _Connections.emplace_back(msgr::ConnectMember(m, this, &SoundTask::DoSoundSetListenerDirection));
        _Connections.emplace_back(msgr::ConnectMember(m, this, &SoundTask::DoSoundSetDirection));
        _Connections.emplace_back(msgr::ConnectMember(m, this, &SoundTask::DoSoundSetPitch));
        _Connections.emplace_back(msgr::ConnectMember(m, this, &SoundTask::DoSoundSetPosition));
        _Connections.emplace_back(msgr::ConnectMember(m, this, &SoundTask::DoSoundSetRelative));
        _Connections.emplace_back(msgr::ConnectMember(m, this, &SoundTask::DoSoundSetRepeat));
        _Connections.emplace_back(msgr::ConnectMember(m, this, &SoundTask::DoSoundSetRolloff));
        _Connections.emplace_back(msgr::ConnectMember(m, this, &SoundTask::DoSoundSetVelocity));
        _Connections.emplace_back(msgr::ConnectMember(m, this, &SoundTask::DoSoundSetVolume));
        _Connections.emplace_back(msgr::ConnectMember(m, this, &SoundTask::DoSoundIsPlaying));
    } catch (const NyException& e) {
        // A messenger without the sound names: kept like a failed start.
        _Connections.clear();
        alutExit();
        _InitError.reset(new NyException(e));
    }
}

SoundTask::~SoundTask() {
    _Connections.clear();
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
    if (_InitError)
        throw NyException(_InitError->_Message, _InitError->_Where);
}

void SoundTask::Work(uint32_t) {
    std::lock_guard<std::mutex> lock(_Lock);
    for (size_t i = 0; i < Sources.size(); ++i) {
        Source* source = Sources[i];
        if (source->_Kind == Source::Streamed && source->_Loaded)
            static_cast<SourceOggStream*>(source)->Update();
    }
}

void SoundTask::DoSoundSourceDo(msgr::MsgSoundSourceDo& m) {
    std::lock_guard<std::mutex> lock(_Lock);
    Source* source = Find(m._Source, "DoSoundSourceDo");
    switch (m._Action) {
    case 0: source->Play(); break;
    case 1: source->Stop(); break;
    case 2: source->Pause(); break;
    case 3: source->Rewind(); break;
    default: break;  // unknown actions do nothing
    }
}

void SoundTask::DoSoundNewSource(msgr::MsgSoundNewSource& m) {
    std::lock_guard<std::mutex> lock(_Lock);
    Source* source = nullptr;
    try {
        if (m._Streamed)
            source = new SourceOggStream;
        else
            source = new SourceOgg;
    } catch (const std::bad_alloc&) {
        throw NyException(SoundTexts::AllocationError, SoundTexts::Where);
    } catch (const std::length_error&) {
        throw NyException(SoundTexts::AllocationError, SoundTexts::Where);
    }
    if (m._Id)
        *m._Id = source->_Id;
}

void SoundTask::DoSoundDestroySource(msgr::MsgSoundDestroySource& m) {
    std::lock_guard<std::mutex> lock(_Lock);
    delete Find(m._Source, "DoSoundDestroySource");
}

void SoundTask::DoSoundLoadFile(msgr::MsgSoundLoadFileSource& m) {
    std::lock_guard<std::mutex> lock(_Lock);
    Source* source = Find(m._Source, "DoSoundLoadFile");
    // A name with a zero byte inside would open a different file: refused like a bad file.
    const bool whole = m._Path && (m._PathLength == msgr::MsgSoundLoadFileSource::UpToZero ||
                                    std::strlen(m._Path) == m._PathLength);
    bool loaded = false;
    if (whole)
        loaded = source->Load(m._Path);
    else if (source->_Kind == Source::Streamed)
        static_cast<SourceOggStream*>(source)->Release();  // as any failed load of a stream
    if (!loaded)
        throw NyException(SoundTexts::LoadError, SoundTexts::LoadWhere);
}

void SoundTask::DoSoundSetListenerPos(msgr::MsgSoundSetListenerPos& m) {
    std::lock_guard<std::mutex> lock(_Lock);
    if (m._Position)
        alListener3f(AL_POSITION, m._Position[0], m._Position[1], m._Position[2]);
}

void SoundTask::DoSoundSetListenerVelocity(msgr::MsgSoundSetListenerVelocity& m) {
    std::lock_guard<std::mutex> lock(_Lock);
    if (m._Velocity)
        alListener3f(AL_VELOCITY, m._Velocity[0], m._Velocity[1], m._Velocity[2]);
}

void SoundTask::DoSoundSetListenerVolume(msgr::MsgSoundSetListenerVolume& m) {
    std::lock_guard<std::mutex> lock(_Lock);
    alListenerf(AL_GAIN, m._Volume);
}

void SoundTask::DoSoundSetListenerDirection(msgr::MsgSoundSetListenerDirection& m) {
    std::lock_guard<std::mutex> lock(_Lock);
    if (m._Direction)
        SetListenerDirection(m._Direction[0], m._Direction[1], m._Direction[2]);
}

void SoundTask::SetListenerDirection(float pX, float pY, float pZ) {
    const float length = std::sqrt(pX * pX + pY * pY + pZ * pZ);
    if (!(length > 0.0f) || !std::isfinite(length))
        return;
    // World up, unless the listener looks (almost) straight up or down.
    const bool vertical = std::fabs(pY) / length > 0.999f;
    const float orientation[6] = {pX, pY, pZ, 0.0f, vertical ? 0.0f : 1.0f, vertical ? (pY > 0 ? 1.0f : -1.0f) : 0.0f};
    alListenerfv(AL_ORIENTATION, orientation);
}

void SoundTask::DoSoundSetDirection(msgr::MsgSoundSetDirection& m) {
    std::lock_guard<std::mutex> lock(_Lock);
    Source* source = Find(m._Source, "DoSoundSetDirection");
    if (m._Direction)
        source->SetDirection(m._Direction[0], m._Direction[1], m._Direction[2]);
}

void SoundTask::DoSoundSetPitch(msgr::MsgSoundSetPitch& m) {
    std::lock_guard<std::mutex> lock(_Lock);
    Find(m._Source, "DoSoundSetPitch")->SetPitch(m._Pitch);
}

void SoundTask::DoSoundSetPosition(msgr::MsgSoundSetPosition& m) {
    std::lock_guard<std::mutex> lock(_Lock);
    Source* source = Find(m._Source, "DoSoundSetPosition");
    if (m._Position)
        source->SetPosition(Vec4(m._Position[0], m._Position[1], m._Position[2], 0.0f));
}

void SoundTask::DoSoundSetRelative(msgr::MsgSoundSetRelative& m) {
    std::lock_guard<std::mutex> lock(_Lock);
    Find(m._Source, "DoSoundSetRelative")->SetRelative(m._Relative);
}

void SoundTask::DoSoundSetRepeat(msgr::MsgSoundSetRepeat& m) {
    std::lock_guard<std::mutex> lock(_Lock);
    Find(m._Source, "DoSoundSetRepeat")->SetRepeat(m._Repeat);
}

void SoundTask::DoSoundSetRolloff(msgr::MsgSoundSetRolloff& m) {
    std::lock_guard<std::mutex> lock(_Lock);
    Find(m._Source, "DoSoundSetRolloff")->SetRolloff(m._Rolloff);
}

void SoundTask::DoSoundSetVelocity(msgr::MsgSoundSetVelocity& m) {
    std::lock_guard<std::mutex> lock(_Lock);
    Source* source = Find(m._Source, "DoSoundSetVelocity");
    if (m._Velocity)
        source->SetVelocity(m._Velocity[0], m._Velocity[1], m._Velocity[2]);
}

void SoundTask::DoSoundSetVolume(msgr::MsgSoundSetVolume& m) {
    std::lock_guard<std::mutex> lock(_Lock);
    Find(m._Source, "DoSoundSetVolume")->SetVolume(m._Volume);
}

void SoundTask::DoSoundIsPlaying(msgr::MsgSoundIsPlaying& m) {
    std::lock_guard<std::mutex> lock(_Lock);
    const bool playing = Find(m._Source, "DoSoundIsPlaying")->IsPlaying();
    if (m._Playing)
        *m._Playing = playing;
}

}  // namespace sound
