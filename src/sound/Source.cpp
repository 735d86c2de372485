/*
 * Keeps each sound source registered under an id in _Registry and listed in Sources from
 * construction to destruction, and implements the controls and setters shared by both kinds. Each
 * control and setter first checks _Loaded and only then calls OpenAL on _Source, so an unloaded
 * source ignores them. The constructor takes the id before listing the source and gives it back
 * when listing fails.
 */
#include "sound/Source.h"

#include <algorithm>

#include <AL/al.h>

namespace sound {

ObjectRegistry<Source> Source::_Registry;
std::vector<Source*> Sources;

Source::Source()
    : _Buffer(0), _Source(0), _Format(AL_FORMAT_MONO16), _Frequency(0), _Loaded(false), _Kind(WholeFile), _Id(-1) {
    // The id is taken first; if listing then fails, the catch below gives it back before the
    // exception leaves the constructor.
    _Id = _Registry.Add(this);
    try {
        // push_back can throw std::bad_alloc; the source is then neither registered nor listed.
        Sources.push_back(this);
    } catch (...) {
        // Not a swallow: the id goes back and the failure goes on to the creator.
        _Registry.Remove(_Id);
        throw;
    }
}

Source::~Source() {
    _Registry.Remove(_Id);
    // The search tolerates a source that is not listed: nothing is erased then.
    auto it = std::find(Sources.begin(), Sources.end(), this);
    if (it != Sources.end())
        Sources.erase(it);
}

void Source::Play() {
    // OpenAL restarts a playing source from its start on alSourcePlay, so a playing source is
    // skipped rather than restarted.
    if (_Loaded && !IsPlaying())
        alSourcePlay(_Source);
}

void Source::Stop() {
    if (IsPlaying())
        alSourceStop(_Source);
}

void Source::Pause() {
    if (IsPlaying())
        alSourcePause(_Source);
}

bool Source::IsPlaying() {
    if (!_Loaded)
        return false;
    // The state stays AL_INITIAL if OpenAL leaves it unwritten.
    ALint state = AL_INITIAL;
    alGetSourcei(_Source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void Source::Rewind() {
    if (!_Loaded)
        return;
    ALint state = AL_INITIAL;
    alGetSourcei(_Source, AL_SOURCE_STATE, &state);
    // AL_INITIAL means the source never started, so there is nothing to rewind.
    if (state != AL_INITIAL)
        alSourceRewind(_Source);
}

void Source::SetPitch(float pPitch) {
    if (_Loaded)
        alSourcef(_Source, AL_PITCH, pPitch);
}

void Source::SetVolume(float pGain) {
    if (_Loaded)
        alSourcef(_Source, AL_GAIN, pGain);
}

void Source::SetRolloff(float pFactor) {
    if (_Loaded)
        alSourcef(_Source, AL_ROLLOFF_FACTOR, pFactor);
}

void Source::SetRepeat(bool pLooping) {
    if (_Loaded)
        alSourcei(_Source, AL_LOOPING, pLooping ? 1 : 0);
}

void Source::SetRelative(bool pRelative) {
    if (_Loaded)
        alSourcei(_Source, AL_SOURCE_RELATIVE, pRelative ? 1 : 0);
}

void Source::SetPosition(float pX, float pY, float pZ) {
    if (_Loaded)
        alSource3f(_Source, AL_POSITION, pX, pY, pZ);
}

void Source::SetPosition(Vec4 pPosition) { SetPosition(pPosition.x, pPosition.y, pPosition.z); }

void Source::SetPosition(const Vec3& pPosition) { SetPosition(pPosition.x, pPosition.y, pPosition.z); }

void Source::SetVelocity(float pX, float pY, float pZ) {
    if (_Loaded)
        alSource3f(_Source, AL_VELOCITY, pX, pY, pZ);
}

void Source::SetVelocity(const Vec3& pVelocity) { SetVelocity(pVelocity.x, pVelocity.y, pVelocity.z); }

void Source::SetDirection(float pX, float pY, float pZ) {
    if (_Loaded)
        alSource3f(_Source, AL_DIRECTION, pX, pY, pZ);
}

void Source::SetDirection(const Vec3& pDirection) { SetDirection(pDirection.x, pDirection.y, pDirection.z); }

}  // namespace sound
