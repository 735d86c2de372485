#pragma once
// Opening an Ogg Vorbis file for the sources' decoders.
//
//   OggVorbis_File ogg;
//   int format = 0, frequency = 0;
//   if (sound::OpenOgg(name, &ogg, &format, &frequency)) { ...ov_read...; ov_clear(&ogg); }
#include <cstddef>
#include <cstdio>

#include <vorbis/vorbisfile.h>

namespace sound {

// One decode chunk, and the most that one streamed buffer holds.
const int ChunkBytes = 0x20000;

// Opens pFile for reading when it is a regular file (through sys::RegularFile); a
// directory, FIFO or device is refused at once (never blocks). Null on failure.
std::FILE* OpenRegularFile(const char* pFile);

// Opens pFile (OpenRegularFile) and its Vorbis decoder in *pOgg, and reads the OpenAL
// format (mono for one channel, stereo16 for any other count) and the sample rate. On
// failure nothing stays open and false is returned; on success ov_clear closes the file.
bool OpenOgg(const char* pFile, OggVorbis_File* pOgg, int* pFormat, int* pFrequency);

// One ov_read of signed 16-bit little-endian samples into pOut (at most pBytes bytes):
// bytes read, 0 at the end of the file, negative on a decoding error.
long ReadOgg(OggVorbis_File* pOgg, char* pOut, int pBytes);

}  // namespace sound
