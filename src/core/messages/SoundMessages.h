#pragma once
// Payloads of the sound messages. Source ids come from the registry of sound sources.
// Positions, velocities and directions travel as a pointer to the sender's three floats
// x, y, z, valid during the emission only.
#include <cstddef>

#include "core/Message.h"

namespace msgr {

// "SoundSourceDo": _Action 0 play, 1 stop, 2 pause, 3 rewind.
class MsgSoundSourceDo : public Message {
public:
    int _Source = -1;
    int _Action = 0;
};

// "SoundNewSource": out, the id of a new source; streamed sources decode while playing.
class MsgSoundNewSource : public Message {
public:
    int* _Id = nullptr;
    bool _Streamed = false;
};

// "SoundDestroySource".
class MsgSoundDestroySource : public Message {
public:
    int _Source = -1;
};

// "SoundLoadFileSource": path of an Ogg Vorbis file, owned by the sender. _PathLength is
// the length of the sender's name when it knows it (a Lua string may hold zero bytes); a
// name whose zero byte comes before that length is refused.
class MsgSoundLoadFileSource : public Message {
public:
    static constexpr size_t UpToZero = static_cast<size_t>(-1);
    int _Source = -1;
    const char* _Path = nullptr;
    size_t _PathLength = UpToZero;
};

// "SoundSetDirection".
class MsgSoundSetDirection : public Message {
public:
    int _Source = -1;
    float* _Direction = nullptr;
};

// "SoundSetListenerPos".
class MsgSoundSetListenerPos : public Message {
public:
    float* _Position = nullptr;
};

// "SoundSetListenerVelocity".
class MsgSoundSetListenerVelocity : public Message {
public:
    float* _Velocity = nullptr;
};

// "SoundSetListenerVolume": the listener's gain.
class MsgSoundSetListenerVolume : public Message {
public:
    float _Volume = 0.0f;
};

// "SoundSetListenerDirection".
class MsgSoundSetListenerDirection : public Message {
public:
    float* _Direction = nullptr;
};

// "SoundSetPitch": pitch factor.
class MsgSoundSetPitch : public Message {
public:
    int _Source = -1;
    float _Pitch = 0.0f;
};

// "SoundSetPosition".
class MsgSoundSetPosition : public Message {
public:
    int _Source = -1;
    float* _Position = nullptr;
};

// "SoundSetRelative": the position is relative to the listener.
class MsgSoundSetRelative : public Message {
public:
    int _Source = -1;
    bool _Relative = false;
};

// "SoundSetRepeat": loop.
class MsgSoundSetRepeat : public Message {
public:
    int _Source = -1;
    bool _Repeat = false;
};

// "SoundSetRolloff": roll-off factor.
class MsgSoundSetRolloff : public Message {
public:
    int _Source = -1;
    float _Rolloff = 0.0f;
};

// "SoundSetVelocity".
class MsgSoundSetVelocity : public Message {
public:
    int _Source = -1;
    float* _Velocity = nullptr;
};

// "SoundSetVolume": gain.
class MsgSoundSetVolume : public Message {
public:
    int _Source = -1;
    float _Volume = 0.0f;
};

// "SoundIsPlaying": out, whether the source is playing.
class MsgSoundIsPlaying : public Message {
public:
    int _Source = -1;
    bool* _Playing = nullptr;
};

}  // namespace msgr
