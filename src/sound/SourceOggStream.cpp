#include "sound/SourceOggStream.h"

#include <vector>

#include <AL/al.h>

#include "sound/OggFile.h"

namespace sound {

SourceOggStream::SourceOggStream() : _Buffer2(0), _OggFile() { _Kind = Streamed; }

SourceOggStream::~SourceOggStream() { Release(); }

int SourceOggStream::Stream(unsigned int pBuffer) {
    std::vector<char> data(ChunkBytes);
    int size = 0;
    while (size < ChunkBytes) {
        const long got = ReadOgg(&_OggFile, data.data() + size, ChunkBytes - size, _Format, _Frequency);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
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

bool SourceOggStream::Update() {
    if (!_Loaded)
        return true;
    ALint processed = 0;
    alGetSourcei(_Source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_Source, 1, &buffer);
        const int got = Stream(buffer);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        alSourceQueueBuffers(_Source, 1, &buffer);
    }
    return true;
}

void SourceOggStream::Rewind() {
    if (!_Loaded)
        return;
    // Buffers still queued cannot be refilled: take them all out first. The source goes
    // back to its initial state, in which none of the buffers queued next counts as
    // processed, so Update leaves them for Play however many frames come first.
    const bool wasPlaying = IsPlaying();
    alSourceStop(_Source);
    alSourceRewind(_Source);
    alSourcei(_Source, AL_BUFFER, 0);  // a source that is not playing lets go of its whole queue
    if (ov_raw_seek(&_OggFile, 0) != 0)
        return;
    if (Stream(_Buffer) <= 0)
        return;
    alSourceQueueBuffers(_Source, 1, &_Buffer);
    if (Stream(_Buffer2) > 0)
        alSourceQueueBuffers(_Source, 1, &_Buffer2);
    if (wasPlaying)
        alSourcePlay(_Source);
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
}

}  // namespace sound
