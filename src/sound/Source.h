#pragma once
// A sound source: one OpenAL source that plays an Ogg Vorbis file. Two kinds exist:
// sound::SourceOgg decodes the whole file into one buffer, sound::SourceOggStream decodes
// piece by piece into two buffers that the sound task refills once per frame.
//
//   sound::Source* s = new sound::SourceOgg;     // registered under s->_Id, listed in Sources
//   if (s->Load("sfx/ping.ogg")) { s->SetVolume(0.5f); s->Play(); }
//   delete s;                                    // frees the id, unlists, releases OpenAL
//
// Every control and setter acts only on a loaded source; an unloaded one ignores them and
// answers IsPlaying with false. Nothing here throws: Load reports failure as false.
// A streamed source keeps its own playing state and repeats by itself (see SourceOggStream),
// so the controls, IsPlaying and SetRepeat are virtual.
#include <string>
#include <vector>

#include "core/Math.h"
#include "core/ObjectRegistry.h"

namespace sound {

class Source {
public:
    enum Kinds { WholeFile = 0, Streamed = 1 };

    Source();
    virtual ~Source();
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    // Loads the Ogg Vorbis file pFile; true when the source is loaded afterwards.
    virtual bool Load(const char* pFile) = 0;
    // Back to the start (a source that never started is left alone).
    virtual void Rewind();

    virtual void Play();   // starts or resumes a loaded source that is not playing
    virtual void Stop();   // a playing source only
    virtual void Pause();  // a playing source only
    virtual bool IsPlaying();

    void SetPitch(float pPitch);
    void SetVolume(float pGain);
    void SetRolloff(float pFactor);
    virtual void SetRepeat(bool pLooping);
    void SetRelative(bool pRelative);
    void SetPosition(float pX, float pY, float pZ);
    void SetPosition(Vec4 pPosition);  // w is ignored
    void SetPosition(const Vec3& pPosition);
    void SetVelocity(float pX, float pY, float pZ);
    void SetVelocity(const Vec3& pVelocity);
    void SetDirection(float pX, float pY, float pZ);
    void SetDirection(const Vec3& pDirection);

    unsigned int _Buffer;  // the whole file's buffer, or the first of a stream's two
    unsigned int _Source;
    int _Format;     // AL_FORMAT_MONO16 or AL_FORMAT_STEREO16
    int _Frequency;  // Hz
    bool _Loaded;
    int _Kind;  // Kinds
    int _Id;
    // Why the last Load refused its file, naming it, where the file opened but one source
    // cannot play it as it is (see OpenOgg); empty after any other outcome.
    std::string _Refusal;

    // Id to source; ids come from the program-wide counter.
    static ObjectRegistry<Source> _Registry;
};

// Every live source in creation order.
extern std::vector<Source*> Sources;

}  // namespace sound
