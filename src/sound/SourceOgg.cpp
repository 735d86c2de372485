#include "sound/SourceOgg.h"

#include <climits>

#include <AL/al.h>

#include "sound/OggFile.h"

namespace sound {

SourceOgg::SourceOgg() { _Kind = WholeFile; }

SourceOgg::~SourceOgg() {
    if (_Loaded) {
        alDeleteSources(1, &_Source);
        alDeleteBuffers(1, &_Buffer);
    }
}

bool SourceOgg::Load(const char* pFile) {
    _Refusal.clear();
    if (_Loaded)
        return false;
    OggVorbis_File ogg;
    int format = 0, frequency = 0;
    if (!OpenOgg(pFile, &ogg, &format, &frequency, &_Refusal))
        return false;
    // Decode everything; a decoding error ends the decoding and keeps what came before it.
    // OpenAL takes a buffer's size as an int: decoding stops before that would overflow.
    std::vector<char> data;
    std::vector<char> chunk(ChunkBytes);
    try {
        for (;;) {
            const long got = ReadOgg(&ogg, chunk.data(), ChunkBytes, format, frequency);
            if (got <= 0)
                break;
            if (data.size() + static_cast<size_t>(got) > static_cast<size_t>(INT_MAX))
                break;
            data.insert(data.end(), chunk.data(), chunk.data() + got);
        }
    } catch (const std::bad_alloc&) {
        ov_clear(&ogg);
        return false;
    }
    ov_clear(&ogg);

    alGetError();  // start from a clean error state
    ALuint buffer = 0, source = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR)
        return false;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return false;
    }
    alBufferData(buffer, format, data.data(), static_cast<ALsizei>(data.size()), frequency);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &source);
        alDeleteBuffers(1, &buffer);
        return false;
    }
    _Data.swap(data);
    _Buffer = buffer;
    _Source = source;
    _Format = format;
    _Frequency = frequency;
    _Loaded = true;
    return true;
}

}  // namespace sound
