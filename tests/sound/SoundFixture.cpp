/*
 * Sets up the sound fixture: the environment is prepared before the sound task opens its device,
 * each test gets its own temporary folder, and that folder is removed after the task is gone.
 * Files are made in the folder by sox, joined byte for byte into chains, or written raw. The
 * remaining helpers read OpenAL state of a source by id, load a source through the Lua library,
 * and count open file descriptors.
 */
#include "sound/SoundFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

void SoundTest::SetUp() {
    // OpenAL Soft reads its driver list once per process, so this must be set before the first
    // device opens.
    setenv("ALSOFT_DRIVERS", "null", 1);
    unsetenv("ALSOFT_CONF");
    ScriptTest::SetUp();
    // The task is created only after ScriptTest::SetUp, because it connects to _Messager.
    task.reset(new sound::SoundTask(&_Messager));
    ASSERT_FALSE(task->_InitError) << task->_InitError->_Message;
    // mkdtemp replaces XXXXXX in place, so pattern becomes the folder's name.
    char pattern[] = "/tmp/nyengine-sound-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
}

void SoundTest::TearDown() {
    // A test may reset task itself; alGetError is only checked while the task still exists.
    if (task) {
        EXPECT_EQ(alGetError(), AL_NO_ERROR) << "an OpenAL call of the test failed";
    }
    task.reset();
    ScriptTest::TearDown();
    std::error_code ignored;
    // The error_code overload keeps a removal failure from throwing during teardown.
    fs::remove_all(dir, ignored);
}

std::string SoundTest::Path(const std::string& pName) const { return dir + "/" + pName; }

std::string SoundTest::Ogg(const std::string& pName, double pSeconds, int pChannels, const std::string& pSynth,
                           int pRate) {
    const std::string path = Path(pName);
    // An existing file is reused whatever the other arguments are. For example, Ogg("tone.ogg",
    // 1.0, 1) runs sox -n -r 44100 -c 1 'path' synth 1.000000 sine 440.
    if (!fs::exists(path)) {
        const std::string make = "sox -n -r " + std::to_string(pRate) + " -c " + std::to_string(pChannels) + " '" + path + "' synth " +
                                 std::to_string(pSeconds) + " " + pSynth + " 2>/dev/null";
        EXPECT_EQ(std::system(make.c_str()), 0) << make;
    }
    return path;
}

std::string SoundTest::Chain(const std::string& pName, const std::vector<std::string>& pLinks) {
    const std::string path = Path(pName);
    // Unlike Ogg, this overwrites any file of the same name on every call.
    std::ofstream out(path, std::ios::binary);
    for (const std::string& link : pLinks)
        out << std::ifstream(link, std::ios::binary).rdbuf();
    return path;
}

std::string SoundTest::Raw(const std::string& pName, const std::string& pBytes) {
    const std::string path = Path(pName);
    std::ofstream(path, std::ios::binary) << pBytes;
    return path;
}

// Returns 0 for an unknown or unloaded source, which is none of the AL_SOURCE_STATE values.
int SoundTest::State(int pId) {
    sound::Source* s = Find(pId);
    ALint state = 0;
    if (s && s->_Loaded)
        alGetSourcei(s->_Source, AL_SOURCE_STATE, &state);
    return state;
}

// Returns -1 when there is no loaded source, so it can be told apart from an empty queue.
int SoundTest::Queued(int pId) {
    sound::Source* s = Find(pId);
    ALint queued = -1;
    if (s && s->_Loaded)
        alGetSourcei(s->_Source, AL_BUFFERS_QUEUED, &queued);
    return queued;
}

int SoundTest::Loaded(bool pStreamed, const std::string& pFile) {
    const std::string r = Results(std::string("local s = sound.NewSource(") + (pStreamed ? "true" : "false") +
                                  ") sound.LoadFile(s, '" + pFile + "') return s");
    // A result containing "ERROR" means the load failed, and atoi would then give no useful id.
    EXPECT_EQ(r.find("ERROR"), std::string::npos) << r;
    return std::atoi(r.c_str());
}

size_t SoundTest::OpenFiles() {
    size_t n = 0;
    // The iterator holds its own descriptor on every call alike, so before-and-after counts stay
    // comparable.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++n;
    }
    return n;
}
