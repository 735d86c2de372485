#include "sound/OggFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <string>

#include <AL/al.h>

#include "core/RegularFile.h"
#include "sound/SoundTexts.h"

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

namespace {

// The OpenAL format of 16-bit samples with that many channels; 0 where it has none.
int AlFormat(int pChannels) {
    if (pChannels == 1)
        return AL_FORMAT_MONO16;
    if (pChannels == 2)
        return AL_FORMAT_STEREO16;
    return 0;
}

std::string Describe(const vorbis_info& pInfo) {
    return std::to_string(pInfo.channels) + (pInfo.channels == 1 ? " channel at " : " channels at ") +
           std::to_string(pInfo.rate) + " Hz";
}

// Why one source cannot play every link of the open file in one format; empty when it can.
// vorbisfile reads the headers of every link of a seekable file when it opens it, and
// decodes each link with that link's own; a link takes header pages of its own, so the
// loop is as long as the file.
std::string CheckLinks(OggVorbis_File* pOgg) {
    const vorbis_info* first = ov_info(pOgg, 0);
    const int links = static_cast<int>(ov_streams(pOgg));
    for (int i = 0; i < links; ++i) {
        const vorbis_info* info = ov_info(pOgg, i);
        if (!info)
            break;
        if (AlFormat(info->channels) == 0)
            return SoundTexts::HasChannels + std::to_string(info->channels) + SoundTexts::Channels;
        if (info->channels != first->channels || info->rate != first->rate)
            return SoundTexts::ChainsFormats + Describe(*first) + SoundTexts::Then + Describe(*info) +
                   SoundTexts::OneFormat;
    }
    return std::string();
}

}  // namespace

bool OpenOgg(const char* pFile, OggVorbis_File* pOgg, int* pFormat, int* pFrequency, std::string* pRefusal) {
    if (pRefusal)
        pRefusal->clear();
    std::FILE* file = OpenRegularFile(pFile);
    if (!file)
        return false;
    if (ov_open(file, pOgg, nullptr, 0) < 0) {
        std::fclose(file);  // a failed ov_open leaves the file to its caller
        return false;
    }
    const vorbis_info* info = ov_info(pOgg, 0);
    if (!info || info->channels < 1 || info->rate < 1) {
        ov_clear(pOgg);
        return false;
    }
    const std::string refusal = CheckLinks(pOgg);
    if (!refusal.empty()) {
        if (pRefusal)
            *pRefusal = "'" + std::string(pFile) + "' " + refusal;
        ov_clear(pOgg);
        return false;
    }
    const int format = AlFormat(info->channels);
    const int frequency = static_cast<int>(info->rate);
    // vorbisfile ends the opening of a chained file with a seek to the first link's sound,
    // made in the state that reading the later links' headers left behind; that seek drops
    // the first link's sound where all of it sits in one Ogg page (a short link), and
    // decoding would begin with the second link. A seek to the start keeps it.
    if (ov_streams(pOgg) > 1 && ov_raw_seek(pOgg, 0) != 0) {
        ov_clear(pOgg);
        return false;
    }
    *pFormat = format;
    *pFrequency = frequency;
    return true;
}

long ReadOgg(OggVorbis_File* pOgg, char* pOut, int pBytes, int pFormat, int pFrequency) {
    int link = 0;
    const long got = ov_read(pOgg, pOut, pBytes, 0, 2, 1, &link);
    if (got <= 0)
        return got;
    // ov_read names the link it decoded; the samples are in that link's format.
    const vorbis_info* info = ov_info(pOgg, link);
    if (!info || AlFormat(info->channels) != pFormat || info->rate != pFrequency)
        return OV_EBADLINK;
    return got;
}

}  // namespace sound
