// What a source makes of the layout of its file: channel counts and chained files (several
// Ogg Vorbis streams one after the other), whole and streamed alike.
#include <filesystem>
#include <functional>

#include "sound/OggFile.h"
#include "sound/SoundFixture.h"

namespace {

const std::string LoadError = "Exception Caught: Error occured on loading the File to the Sound Source";

// Every file here decodes to more than the two buffers a stream queues at its load, so each
// one would load as either kind if its layout were not looked at.
TEST_F(SoundTest, FilesOneSourceCannotPlayInOneFormatAreRefusedNamingTheFile) {
    const std::string mono8k = Ogg("mono-8k.ogg", 3.0, 1, "whitenoise", 8000);
    const std::string stereo = Ogg("stereo.ogg", 1.0, 2);
    struct Case {
        const char* name;
        std::string file;
        std::string reason;  // after "<load error>: '<path>' "
    };
    const std::vector<Case> cases = {
        {"four channels", Ogg("quad.ogg", 1.0, 4), "has 4 channels; a sound source plays mono and stereo only"},
        {"three channels", Ogg("three.ogg", 1.0, 3), "has 3 channels; a sound source plays mono and stereo only"},
        {"mono 8 kHz then stereo 44.1 kHz", Chain("mono-stereo.ogg", {mono8k, stereo}),
         "chains links of different formats: 1 channel at 8000 Hz, then 2 channels at 44100 Hz; "
         "a sound source plays one format"},
        {"short links as sox makes them",
         Chain("short.ogg", {Ogg("a.ogg", 0.5, 1, "sine 440", 8000), Ogg("b.ogg", 2.0, 2)}),
         "chains links of different formats: 1 channel at 8000 Hz, then 2 channels at 44100 Hz; "
         "a sound source plays one format"},
        {"rates differ", Chain("rates.ogg", {stereo, Ogg("stereo-22k.ogg", 2.0, 2, "sine 440", 22050)}),
         "chains links of different formats: 2 channels at 44100 Hz, then 2 channels at 22050 Hz; "
         "a sound source plays one format"},
        {"channels differ", Chain("channels.ogg", {stereo, Ogg("mono.ogg", 2.0, 1)}),
         "chains links of different formats: 2 channels at 44100 Hz, then 1 channel at 44100 Hz; "
         "a sound source plays one format"},
        {"a later link of four channels", Chain("later-quad.ogg", {stereo, Ogg("quad.ogg", 1.0, 4)}),
         "has 4 channels; a sound source plays mono and stereo only"},
    };
    for (bool streamed : {false, true}) {
        const std::string kind = streamed ? "true" : "false";
        const int id = std::atoi(Results("return sound.NewSource(" + kind + ")").c_str());
        const size_t openFiles = OpenFiles();
        for (const Case& c : cases) {
            EXPECT_EQ(Error("sound.LoadFile(" + Id(id) + ", '" + c.file + "')"),
                      LoadError + ": '" + c.file + "' " + c.reason)
                << c.name << (streamed ? ", streamed" : ", whole");
            EXPECT_FALSE(Find(id)->_Loaded) << c.name;
        }
        EXPECT_EQ(OpenFiles(), openFiles) << "a refused file was left open";
        // A failure for another reason keeps the plain text, and a good file loads.
        EXPECT_EQ(Error("sound.LoadFile(" + Id(id) + ", '" + Path("missing.ogg") + "')"), LoadError);
        EXPECT_EQ(Results("sound.LoadFile(" + Id(id) + ", '" + stereo + "')"), "") << streamed;
        EXPECT_TRUE(Find(id)->_Loaded);
    }
}

// A chained file whose links share channels and rate plays every link, the first one too
// when all its sound fits in one Ogg page (as with half a second of sox's sine).
TEST_F(SoundTest, ChainOfOneFormatLoadsEveryLinkWholeAndStreamed) {
    const std::string chain = Chain("chain.ogg", {Ogg("short.ogg", 0.5, 2), Ogg("long.ogg", 1.0, 2, "whitenoise")});
    const size_t bytes = 88200 + 176400;

    const int whole = Loaded(false, chain);
    EXPECT_EQ(Find(whole)->_Format, AL_FORMAT_STEREO16);
    EXPECT_EQ(Find(whole)->_Frequency, 44100);
    EXPECT_EQ(static_cast<sound::SourceOgg*>(Find(whole))->_Data.size(), bytes);

    // The stream queues two buffers at its load, the first across the links' boundary; the
    // rest comes chunk by chunk.
    const int id = Loaded(true, chain);
    auto* stream = static_cast<sound::SourceOggStream*>(Find(id));
    EXPECT_EQ(stream->_Format, AL_FORMAT_STEREO16);
    ALint first = 0, second = 0;
    alGetBufferi(stream->_Buffer, AL_SIZE, &first);
    alGetBufferi(stream->_Buffer2, AL_SIZE, &second);
    size_t streamed = static_cast<size_t>(first) + static_cast<size_t>(second);
    ALuint spare = 0;
    alGenBuffers(1, &spare);
    for (int got; (got = stream->Stream(spare)) > 0;)
        streamed += static_cast<size_t>(got);
    alDeleteBuffers(1, &spare);
    EXPECT_EQ(streamed, bytes);
    // A rewind starts again at the first link.
    EXPECT_EQ(Results("sound.Rewind(" + Id(id) + ")"), "");
    EXPECT_EQ(Queued(id), 2);
    EXPECT_EQ(ov_pcm_tell(&stream->_OggFile), 2 * sound::ChunkBytes / 4);
}

// The reader hands out samples of the format the file was opened with only: a link in
// another format ends the reading as a decoding error.
TEST_F(SoundTest, ReaderRefusesSamplesOfALinkInAnotherFormat) {
    const std::string chain =
        Chain("mixed.ogg", {Ogg("mono-8k.ogg", 3.0, 1, "whitenoise", 8000), Ogg("stereo.ogg", 1.0, 2)});
    std::FILE* file = std::fopen(chain.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    OggVorbis_File ogg;
    ASSERT_EQ(ov_open(file, &ogg, nullptr, 0), 0);
    ASSERT_EQ(ov_streams(&ogg), 2);
    std::vector<char> chunk(4096);
    long total = 0, got = 0;
    while ((got = sound::ReadOgg(&ogg, chunk.data(), 4096, AL_FORMAT_MONO16, 8000)) > 0)
        total += got;
    EXPECT_EQ(got, OV_EBADLINK);
    EXPECT_EQ(total, 48000) << "three seconds of 8 kHz mono, and nothing of the stereo link";
    ov_clear(&ogg);
}

}  // namespace
