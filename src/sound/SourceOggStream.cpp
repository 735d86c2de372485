#include "sound/SourceOggStream.h"

#include <vector>

#include <AL/al.h>

#include "sound/OggFile.h"

namespace sound {

SourceOggStream::SourceOggStream()
    : _Buffer2(0), _OggFile(), _Repeat(false), _Playing(false), _Ended(false), _Spare{0, 0}, _SpareCount(0) {
    _Kind = Streamed;
}

SourceOggStream::~SourceOggStream() { Release(); }

int SourceOggStream::Stream(unsigned int pBuffer) {
    std::vector<char> data(ChunkBytes);
    int size = 0;
    bool wrapped = false;
    while (size < ChunkBytes) {
        const long got = ReadOgg(&_OggFile, data.data() + size, ChunkBytes - size, _Format, _Frequency);
        if (got < 0)
            return -1;
        if (got == 0) {
            // With repeat the start follows the end in the same buffer, so no pass ends with a
            // short buffer that could run dry. Once per chunk: a loaded file is longer than one.
            if (!_Repeat || wrapped || ov_raw_seek(&_OggFile, 0) != 0)
                break;
            wrapped = true;
            continue;
        }
        size += static_cast<int>(got);
    }
    if (size == 0)
        return 0;
    alBufferData(pBuffer, _Format, data.data(), size, _Frequency);
    return size;
}

bool SourceOggStream::Load(const char* pFile) {
    Release();
    if (!OpenOgg(pFile, &_OggFile, &_Format, &_Frequency, &_Refusal))
        return false;
    alGetError();  // start from a clean error state
    ALuint buffers[2] = {0, 0};
    alGenSources(1, &_Source);
    if (alGetError() != AL_NO_ERROR) {
        ov_clear(&_OggFile);
        return false;
    }
    alGenBuffers(2, buffers);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &_Source);
        ov_clear(&_OggFile);
        return false;
    }
    _Buffer = buffers[0];
    _Buffer2 = buffers[1];
    bool ok = Stream(_Buffer) > 0;
    if (ok) {
        alSourceQueueBuffers(_Source, 1, &_Buffer);
        ok = Stream(_Buffer2) > 0;
        // A source that never played has no processed buffer to unqueue: it lets go of its
        // queue when its buffer is set to none, after which the buffers can be deleted.
        if (!ok)
            alSourcei(_Source, AL_BUFFER, 0);
    }
    if (ok) {
        alSourceQueueBuffers(_Source, 1, &_Buffer2);
        ok = alGetError() == AL_NO_ERROR;
        if (!ok) {
            alSourceStop(_Source);
            alSourcei(_Source, AL_BUFFER, 0);
        }
    }
    if (!ok) {
        alDeleteSources(1, &_Source);
        alDeleteBuffers(2, buffers);
        ov_clear(&_OggFile);
        _Buffer = _Buffer2 = _Source = 0;
        return false;
    }
    _Loaded = true;
    return true;
}

int SourceOggStream::State() {
    ALint state = AL_INITIAL;
    alGetSourcei(_Source, AL_SOURCE_STATE, &state);
    return state;
}

int SourceOggStream::Queued() {
    ALint queued = 0;
    alGetSourcei(_Source, AL_BUFFERS_QUEUED, &queued);
    return queued;
}

int SourceOggStream::Processed() {
    ALint processed = 0;
    alGetSourcei(_Source, AL_BUFFERS_PROCESSED, &processed);
    return processed;
}

int SourceOggStream::Requeue(int pCount, bool* pOk) {
    for (; pCount > 0 && _SpareCount < 2; --pCount) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_Source, 1, &buffer);
        _Spare[_SpareCount++] = buffer;
    }
    int queued = 0;
    while (_SpareCount > 0 && !_Ended) {
        const ALuint buffer = _Spare[0];
        const int got = Stream(buffer);
        if (got == 0) {
            _Ended = true;  // the buffer waits for a rewind, or for repeat to be switched on
            break;
        }
        _Spare[0] = _Spare[1];
        --_SpareCount;
        if (got < 0) {
            if (pOk)
                *pOk = false;  // that buffer stays out of the queue; what is queued plays out
            break;
        }
        alSourceQueueBuffers(_Source, 1, &buffer);
        ++queued;
    }
    return queued;
}

bool SourceOggStream::Update() {
    if (!_Loaded)
        return true;
    const bool wasStopped = State() == AL_STOPPED;
    // At rest after Pause or the end: refilling a stopped source would play the file away
    // unheard, its whole queue counting as processed. At the end the queue only drains.
    if (wasStopped && !_Playing && !_Ended)
        return true;
    bool ok = true;
    const int fresh = Requeue(Processed(), &ok);
    if (!_Playing || State() != AL_STOPPED)
        return ok;
    // Ran dry: a frame outlasted the queued sound. Where that happened during this update,
    // whatever stands in front of the buffers queued just now has been heard.
    if (!wasStopped)
        Requeue(Queued() - fresh, &ok);
    if (Queued() > 0)
        alSourcePlay(_Source);
    else
        _Playing = false;  // the end of the file was heard
    return ok;
}

void SourceOggStream::Restart() {
    // Buffers still queued cannot be refilled: take them all out first. The source goes
    // back to its initial state, in which none of the buffers queued next counts as
    // processed, so Update leaves them for Play however many frames come first.
    alSourceStop(_Source);
    alSourceRewind(_Source);
    alSourcei(_Source, AL_BUFFER, 0);  // a source that is not playing lets go of its whole queue
    _Spare[0] = _Buffer;
    _Spare[1] = _Buffer2;
    _SpareCount = 2;
    _Ended = ov_raw_seek(&_OggFile, 0) != 0;
    Requeue(0);
}

void SourceOggStream::Rewind() {
    if (!_Loaded)
        return;
    const bool wasPlaying = IsPlaying();
    Restart();
    _Playing = false;
    if (wasPlaying)
        Play();
}

bool SourceOggStream::IsPlaying() {
    if (!_Loaded)
        return false;
    const int state = State();
    // A source that ran dry is still playing: the next update plays on. One that stopped
    // after the decoder met the end has played its last buffer.
    return state == AL_PLAYING || (_Playing && state == AL_STOPPED && !_Ended);
}

void SourceOggStream::Play() {
    if (!_Loaded || IsPlaying())
        return;
    const int state = State();
    if (_Ended && (state == AL_STOPPED || Queued() == 0)) {
        Restart();  // played to its end: from the start
    } else if (state == AL_STOPPED) {
        // Ran dry and was paused before the update played on: on from where it ran dry.
        Requeue(Processed());
    }
    if (Queued() == 0)
        return;  // nothing left to play (the file failed to decode again)
    alSourcePlay(_Source);
    _Playing = true;
}

void SourceOggStream::Stop() {
    if (!IsPlaying())
        return;
    const bool dry = State() == AL_STOPPED;
    alSourceStop(_Source);
    // A source that ran dry holds only what was heard: refill it before it waits.
    if (dry)
        Requeue(Processed());
    // The initial state, not the stopped one: see the header.
    alSourceRewind(_Source);
    _Playing = false;
}

void SourceOggStream::Pause() {
    if (!IsPlaying())
        return;
    alSourcePause(_Source);  // a source that ran dry stays stopped; Play refills it
    _Playing = false;
}

void SourceOggStream::SetRepeat(bool pLooping) {
    if (!_Loaded)
        return;
    _Repeat = pLooping;
    // Switched on before the end was heard: the decoder goes on from the start, and a
    // buffer that met the end is filled at the next update. A source that has played to
    // its end stays there until Play.
    if (pLooping && _Ended && State() != AL_STOPPED)
        _Ended = false;
}

void SourceOggStream::Release() {
    if (!_Loaded)
        return;
    alSourceStop(_Source);
    ALint queued = 0;
    alGetSourcei(_Source, AL_BUFFERS_QUEUED, &queued);
    for (; queued > 0; --queued) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_Source, 1, &buffer);
    }
    alSourcei(_Source, AL_BUFFER, 0);  // nothing stays attached to the buffers deleted next
    alDeleteBuffers(1, &_Buffer);
    alDeleteBuffers(1, &_Buffer2);
    alDeleteSources(1, &_Source);
    ov_clear(&_OggFile);
    _Buffer = _Buffer2 = _Source = 0;
    _Loaded = false;
    _Repeat = _Playing = _Ended = false;
    _SpareCount = 0;
}

}  // namespace sound
