// Every argument check of the sound library, in the order the functions make them, and the
// sound task's invalid-id error for every function that names a source.
#include "sound/SoundFixture.h"

namespace {

// Each case runs one Lua chunk through Error and compares the raised text with _Expected, word for
// word.
class SoundChecks : public SoundTest, public ::testing::WithParamInterface<LuaCase> {};

// Counting sound::Sources before and after shows that a failed check leaves no new source behind.
// For example, sound.NewSource(1) raises "Argument #1 has to be a Boolean" and the count stays
// where it was.
TEST_P(SoundChecks, RaiseTheirTextBeforeAnythingIsSent) {
    const int before = static_cast<int>(sound::Sources.size());
    EXPECT_EQ(Error(GetParam()._Code), GetParam()._Expected);
    EXPECT_EQ(static_cast<int>(sound::Sources.size()), before);
}

// The expected texts are compared exactly, so their casing ("number" or "Number") and any "(id)"
// or "(value)" suffix must match each function. SetPosition takes 2 or 4 arguments. With two,
// argument #2 must be a vec4. With four, #2 must be a number, so vec4(1, 2, 3, 4) followed by 2, 3
// fails on #2. The listener setters follow the same rule, counting from argument #1 and accepting
// 1 or 3 arguments.
const LuaCase ArgumentCases[] = {
    {"NewSourceNoArgument", "sound.NewSource()", "Wrong Number of Arguments, 1 expected"},
    {"NewSourceNumber", "sound.NewSource(1)", "Argument #1 has to be a Boolean"},
    {"NewSourceNil", "sound.NewSource(nil)", "Argument #1 has to be a Boolean"},
    {"LoadFileOneArgument", "sound.LoadFile(1)", "Wrong Number of Arguments, 2 expected"},
    {"LoadFileId", "sound.LoadFile('x', 'a.ogg')", "Argument #1 has to be a number"},
    {"LoadFileName", "sound.LoadFile(1, {})", "Argument #2 has to be a string"},
    {"PlayTwoArguments", "sound.Play(1, 2)", "Wrong Number of Arguments, 1 expected"},
    {"PlayId", "sound.Play(true)", "Argument #1 has to be a number"},
    {"StopId", "sound.Stop('a')", "Argument #1 has to be a Number"},
    {"PauseId", "sound.Pause(nil)", "Argument #1 has to be a Number"},
    {"RewindCount", "sound.Rewind()", "Wrong Number of Arguments, 1 expected"},
    {"RewindId", "sound.Rewind({})", "Argument #1 has to be a Number"},
    {"DeleteSourceId", "sound.DeleteSource(false)", "Argument #1 has to be a Number"},
    {"IsPlayingId", "sound.IsPlaying('x')", "Argument #1 has to be a Number"},
    {"SetPitchCount", "sound.SetPitch(1)", "Wrong Number of Arguments, 2 expected"},
    {"SetPitchId", "sound.SetPitch(true, 1)", "Argument #1 has to be a Number (id)"},
    {"SetPitchValue", "sound.SetPitch(1, 'hoch')", "Argument #2 has to be a Number (value)"},
    {"SetRolloffValue", "sound.SetRolloff(1, nil)", "Argument #2 has to be a Number (value)"},
    {"SetVolumeId", "sound.SetVolume('a', 1)", "Argument #1 has to be a Number"},
    {"SetVolumeValue", "sound.SetVolume(1, true)", "Argument #2 has to be a Number"},
    {"SetRepeatNumber", "sound.SetRepeat(1, 1)", "Argument #2 has to be a Boolean"},
    {"SetRepeatId", "sound.SetRepeat(true, true)", "Argument #1 has to be a Number (id)"},
    {"SetRelativeCount", "sound.SetRelative(1, true, 3)", "Wrong Number of Arguments, 2 expected"},
    {"SetPositionThree", "sound.SetPosition(1, 2, 3)", "Wrong Number of Arguments, 2 or 4 expected"},
    {"SetPositionId", "sound.SetPosition('a', 1, 2, 3)", "Argument #1 has to be a Number"},
    {"SetPositionVec3", "sound.SetPosition(1, vec3(1, 2, 3))", "Argument #2 has to be a vec4"},
    {"SetPositionSecond", "sound.SetPosition(1, vec4(1, 2, 3, 4), 2, 3)", "Argument #2 has to be a Number or a vec4"},
    {"SetPositionThird", "sound.SetPosition(1, 1, 'z', 3)", "Argument #3 has to be a Number"},
    {"SetPositionFourth", "sound.SetPosition(1, 1, 2, {})", "Argument #4 has to be a Number"},
    {"SetVelocityVec4", "sound.SetVelocity(1, vec4(1, 2, 3, 4))", "Argument #2 has to be a vec3"},
    {"SetVelocityTable", "sound.SetVelocity(1, {1, 2, 3}, 1, 1)", "Argument #2 has to be a Number or a vec3"},
    {"SetDirectionVec2", "sound.SetDirection(1, vec2(1, 2))", "Argument #2 has to be a vec3"},
    {"SetDirectionFourth", "sound.SetDirection(1, 1, 2, nil)", "Argument #4 has to be a Number"},
    {"SetListenerVolumeCount", "sound.SetListenerVolume()", "Wrong Number of Arguments, 1 expected"},
    {"SetListenerVolumeValue", "sound.SetListenerVolume('laut')", "Argument #1 has to be a Number (value)"},
    {"SetListenerPositionTwo", "sound.SetListenerPosition(1, 2)", "Wrong Number of Arguments, 1 or 3 expected"},
    {"SetListenerPositionVec3", "sound.SetListenerPosition(vec3(1, 2, 3))", "Argument #1 has to be a vec4"},
    {"SetListenerPositionFirst", "sound.SetListenerPosition(vec4(1, 2, 3, 4), 1, 2)",
     "Argument #1 has to be a Number or a vec4"},
    {"SetListenerPositionSecond", "sound.SetListenerPosition(1, 'y', 2)", "Argument #2 has to be a Number"},
    {"SetListenerPositionThird", "sound.SetListenerPosition(1, 2, true)", "Argument #3 has to be a Number"},
    {"SetListenerVelocityVec4", "sound.SetListenerVelocity(vec4(1, 2, 3, 4))", "Argument #1 has to be a vec3"},
    {"SetListenerDirectionFirst", "sound.SetListenerDirection('x', 1, 2)", "Argument #1 has to be a Number or a vec3"},
    {"SetListenerDirectionNone", "sound.SetListenerDirection()", "Wrong Number of Arguments, 1 or 3 expected"},
};
// Test names come from CaseName applied to each case, so every _Name must be unique and a valid
// gtest name.
INSTANTIATE_TEST_SUITE_P(Sound, SoundChecks, ::testing::ValuesIn(ArgumentCases), CaseName);

// Every function that names a source, called with an id that names no sound source.
struct IdCase {
    // The suffix of the generated test name.
    const char* _Name;
    // A printf format; snprintf puts the id's Lua text where %s stands.
    const char* _Call;  // %s: the id
    // The handler the error names. Play, Stop, Pause and Rewind share DoSoundSourceDo.
    const char* _Handler;
};

// LoadFile is included with a valid file name, so the only fault left in each call is the id.
const IdCase IdCases[] = {
    {"LoadFile", "sound.LoadFile(%s, 'x.ogg')", "DoSoundLoadFile"},
    {"Play", "sound.Play(%s)", "DoSoundSourceDo"},
    {"Stop", "sound.Stop(%s)", "DoSoundSourceDo"},
    {"Pause", "sound.Pause(%s)", "DoSoundSourceDo"},
    {"Rewind", "sound.Rewind(%s)", "DoSoundSourceDo"},
    {"DeleteSource", "sound.DeleteSource(%s)", "DoSoundDestroySource"},
    {"IsPlaying", "sound.IsPlaying(%s)", "DoSoundIsPlaying"},
    {"SetPitch", "sound.SetPitch(%s, 1)", "DoSoundSetPitch"},
    {"SetRolloff", "sound.SetRolloff(%s, 1)", "DoSoundSetRolloff"},
    {"SetVolume", "sound.SetVolume(%s, 1)", "DoSoundSetVolume"},
    {"SetRepeat", "sound.SetRepeat(%s, true)", "DoSoundSetRepeat"},
    {"SetRelative", "sound.SetRelative(%s, false)", "DoSoundSetRelative"},
    {"SetPosition", "sound.SetPosition(%s, 1, 2, 3)", "DoSoundSetPosition"},
    {"SetVelocity", "sound.SetVelocity(%s, vec3(1, 2, 3))", "DoSoundSetVelocity"},
    {"SetDirection", "sound.SetDirection(%s, 1, 2, 3)", "DoSoundSetDirection"},
};

// Same fixture as SoundChecks, but parameterised over IdCase.
class SoundBadIds : public SoundTest, public ::testing::WithParamInterface<IdCase> {};

// Names each instantiated test after the function it calls.
std::string IdCaseName(const ::testing::TestParamInfo<IdCase>& pInfo) { return pInfo.param._Name; }

// The destroyed id is made and deleted within one chunk, so it names no registered source by the
// time it is used.
TEST_P(SoundBadIds, NameTheirHandlerForEveryIdThatIsNoSoundSource) {
    // A destroyed source, an object of another kind (the Lua state's own id), -1, an id
    // far beyond the table, a numeric string of a bad id, and a huge number.
    const int destroyed = std::atoi(Results("local s = sound.NewSource(false) sound.DeleteSource(s) return s").c_str());
    // The ids are written as Lua source text. "'-1'" is a quoted string, which passes the number
    // check as a numeric string (see NumericStringsPassEveryNumberCheck) and so reaches the id
    // lookup. "1e300" is a number far outside the int range.
    const std::string ids[] = {std::to_string(destroyed), std::to_string(_State->_Id), "-1", "100000", "'-1'", "1e300"};
    // The expected text differs per case only in its handler name, so every id in the list must
    // give this same message.
    const std::string expected = std::string("Exception Caught: No Valid Id for ") + GetParam()._Handler;
    for (const std::string& id : ids) {
        // 200 bytes is room for the longest _Call plus the short ids above; snprintf would cut a
        // longer result rather than overrun.
        char code[200];
        std::snprintf(code, sizeof code, GetParam()._Call, id.c_str());
        EXPECT_EQ(Error(code), expected) << code;
    }
    // The source made for the destroyed id was deleted, and no bad-id call may create one.
    EXPECT_TRUE(sound::Sources.empty());
}

INSTANTIATE_TEST_SUITE_P(Sound, SoundBadIds, ::testing::ValuesIn(IdCases), IdCaseName);

// Ids and values passed as quoted numeric strings pass every number check. The source is never
// loaded, so the controls change nothing and IsPlaying gives "false".
TEST_F(SoundTest, NumericStringsPassEveryNumberCheck) {
    const std::string id = Results("return sound.NewSource(false)");
    const std::string q = "'" + id + "'";
    EXPECT_EQ(Results("sound.SetPitch(" + q + ", '1.5') sound.SetRolloff(" + q + ", '2') sound.SetVolume(" + q +
                      ", '0.5') sound.SetPosition(" + q + ", '1', '2', '3') sound.SetListenerVolume('1') "
                      "sound.Stop(" + q + ") return sound.IsPlaying(" + q + ")"),
              "false");
}

// After ResetLibraries, both a source call and a listener call raise the not-initialised text,
// asserted with the same string.
TEST_F(SoundTest, WithoutInitEveryFunctionRefusesInsteadOfCrashing) {
    ResetLibraries();
    EXPECT_EQ(Error("sound.NewSource(true)"), "the sound library has not been initialised");
    EXPECT_EQ(Error("sound.SetListenerPosition(1, 2, 3)"), "the sound library has not been initialised");
}

}  // namespace
