#include "sound/OggFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <AL/al.h>

namespace sound {

std::FILE* OpenRegularFile(const char* pFile) {
    if (!pFile || !*pFile)
        return nullptr;
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    const int fd = open(pFile, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return nullptr;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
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
