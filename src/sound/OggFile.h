#pragma once
// Opening an Ogg Vorbis file for the sources' decoders, and reading its samples.
//
//   OggVorbis_File ogg;
//   int format = 0, frequency = 0;
//   std::string refusal;
//   if (sound::OpenOgg(name, &ogg, &format, &frequency, &refusal)) {
//       ...sound::ReadOgg(&ogg, out, bytes, format, frequency)...;
//       ov_clear(&ogg);
//   }
#include <cstddef>
#include <cstdio>
#include <string>

#include <vorbis/vorbisfile.h>

namespace sound {

// One decode chunk, and the most that one streamed buffer holds.
const int ChunkBytes = 0x20000;

// Opens pFile for reading when it is a regular file (through sys::RegularFile); a
// directory, FIFO or device is refused at once (never blocks). Null on failure.
std::FILE* OpenRegularFile(const char* pFile);

// Opens pFile (OpenRegularFile) and its Vorbis decoder in *pOgg, and reads the OpenAL
// format (AL_FORMAT_MONO16 or AL_FORMAT_STEREO16) and the sample rate. One source plays
// one format: a file of more than two channels, or a chained file (several Vorbis streams
// one after the other) whose links differ in channels or rate, is refused, and *pRefusal
// says why, naming the file. On failure nothing stays open and false is returned (with
// *pRefusal empty where the file was no Ogg Vorbis file or could not be opened); on
// success the decoder stands at the start of the first link and ov_clear closes the file.
bool OpenOgg(const char* pFile, OggVorbis_File* pOgg, int* pFormat, int* pFrequency, std::string* pRefusal);

// One ov_read of signed 16-bit little-endian samples into pOut (at most pBytes bytes):
// bytes read, 0 at the end of the file, negative on a decoding error. Samples of a link in
// another format than pFormat at pFrequency (those the file was opened with) are never
// handed out: such a link is a decoding error (OV_EBADLINK).
long ReadOgg(OggVorbis_File* pOgg, char* pOut, int pBytes, int pFormat, int pFrequency);

}  // namespace sound
