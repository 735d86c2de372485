#pragma once
// A source that decodes its Ogg Vorbis file while it plays: two OpenAL buffers of at most
// 131,072 bytes each are queued in turn, and Update (once per frame, from the sound task)
// refills the ones that finished playing. A file must decode to more than one buffer.
//
//   auto* s = new sound::SourceOggStream;
//   if (s->Load("music/theme.ogg")) s->Play();
//   each frame: s->Update();       // at the end of the file the queue drains and it stops
//
// Stop leaves a stream in its initial state rather than stopped (see Source::Stop): OpenAL
// counts every buffer of a stopped source as processed, and Update would refill them,
// frame after frame, until the file was used up. A later Play plays on from the head of
// the queue: the start of the buffer that was playing when it stopped.
#include <vorbis/vorbisfile.h>

#include "sound/Source.h"

namespace sound {

class SourceOggStream : public Source {
public:
    SourceOggStream();
    ~SourceOggStream() override;

    // Gives up a file already loaded, then opens pFile and queues its first two buffers.
    bool Load(const char* pFile) override;
    // Stops, empties the queue, starts decoding from the beginning again and queues the
    // first two buffers; a source that was playing plays on from the start, any other
    // waits in its initial state for Play.
    void Rewind() override;

    // Fills pBuffer with the next chunk: bytes put in, 0 at the end of the file (buffer
    // untouched), -1 on a decoding error (buffer untouched).
    int Stream(unsigned int pBuffer);
    // Requeues the buffers that finished playing; false on a decoding error.
    bool Update();
    // Stops the source and frees its buffers, the source and the decoder.
    void Release();

    unsigned int _Buffer2;
    OggVorbis_File _OggFile;
};

}  // namespace sound
