#pragma once
// A source that decodes its Ogg Vorbis file while it plays: two OpenAL buffers of at most
// 131,072 bytes each are queued in turn, and Update (once per frame, from the sound task)
// refills the ones that finished playing. A file must decode to more than one buffer.
//
//   auto* s = new sound::SourceOggStream;
//   if (s->Load("music/theme.ogg")) { s->SetRepeat(true); s->Play(); }
//   each frame: s->Update();       // refills, loops at the end, plays on after a long frame
//
// The source remembers whether it was asked to play. Play makes it so until Stop, Pause or
// the end of the file (without repeat), and in between IsPlaying answers true even where
// OpenAL has stopped the source because a frame outlasted the queued sound: the next Update
// refills it and plays on where it ran dry.
//
// Repeat is the stream's own, not OpenAL's looping (which would loop the two queued buffers
// only): a refill that meets the end of the file goes on from its start in the same buffer.
// The decoder runs up to two buffers ahead of what is heard, so switching repeat off lets
// the pass being decoded play to its end; that can be the next pass where the switch comes
// in the last two buffers' worth of the file.
//
// Play after the end of the file plays it from the start. Stop leaves a stream in its
// initial state rather than stopped: OpenAL counts every buffer of a stopped source as
// processed, and Update would refill them, frame after frame, until the file was used up.
// A later Play plays on from the head of the queue: the start of the buffer that was
// playing when it stopped.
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

    void Play() override;
    void Stop() override;
    void Pause() override;
    bool IsPlaying() override;
    void SetRepeat(bool pLooping) override;

    // Fills pBuffer with the next chunk: bytes put in, 0 at the end of the file (buffer
    // untouched), -1 on a decoding error (buffer untouched). With repeat on, the end of the
    // file is followed by its start.
    int Stream(unsigned int pBuffer);
    // Requeues the buffers that finished playing and plays on a source that ran dry; false
    // on a decoding error (that buffer stays out of the queue).
    bool Update();
    // Stops the source and frees its buffers, the source and the decoder.
    void Release();

    unsigned int _Buffer2;
    OggVorbis_File _OggFile;

private:
    int State();
    int Queued();
    int Processed();
    // Takes pCount buffers off the head of the queue, then fills and queues every buffer
    // out of the queue while the file has sound left; the number queued. *pOk (where given)
    // turns false on a decoding error.
    int Requeue(int pCount, bool* pOk = nullptr);
    // Empties the queue and queues the file's first two buffers; the source waits in its
    // initial state.
    void Restart();

    bool _Repeat;
    // Asked to play: from Play until Stop, Pause, Rewind of a source at rest, or the end.
    bool _Playing;
    // The decoder met the end of the file without repeat: nothing more will be queued.
    bool _Ended;
    // Buffers of this source that are in no queue, waiting to be filled.
    unsigned int _Spare[2];
    int _SpareCount;
};

}  // namespace sound
