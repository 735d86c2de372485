#include "sound/OggFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <limits>

#include <AL/al.h>

#include "core/RegularFile.h"

namespace sound {

std::FILE* OpenRegularFile(const char* pFile) {
    if (!pFile || !*pFile)
        return nullptr;
    // Sound files have no size limit of their own: a streamed source reads as it plays.
    sys::RegularFile regular;
    if (regular.Open(pFile, std::numeric_limits<uint64_t>::max()) != sys::FileError::None)
        return nullptr;
    // The decoder takes a stream of its own (ov_clear closes it); the checked one goes with
    // `regular`. Both share the descriptor's position, which nothing has moved yet.
    const int fd = fcntl(fileno(regular.Handle()), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    std::FILE* file = fdopen(fd, "rb");
    if (!file)
        close(fd);
    return file;
}

bool OpenOgg(const char* pFile, OggVorbis_File* pOgg, int* pFormat, int* pFrequency) {
    std::FILE* file = OpenRegularFile(pFile);
    if (!file)
        return false;
    if (ov_open(file, pOgg, nullptr, 0) < 0) {
        std::fclose(file);  // a failed ov_open leaves the file to its caller
        return false;
    }
    const vorbis_info* info = ov_info(pOgg, -1);
    if (!info || info->channels < 1 || info->rate < 1) {
        ov_clear(pOgg);
        return false;
    }
    *pFormat = info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    *pFrequency = static_cast<int>(info->rate);
    return true;
}

long ReadOgg(OggVorbis_File* pOgg, char* pOut, int pBytes) {
    int section = 0;
    return ov_read(pOgg, pOut, pBytes, 0, 2, 1, &section);
}

}  // namespace sound
