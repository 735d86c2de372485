#pragma once
// The sound task's fixed texts.

namespace sound {
namespace SoundTexts {

constexpr const char* TaskName = "SoundTask";
constexpr const char* InitWhere = "Sound";
constexpr const char* Where = "SoundTask";
constexpr const char* NoValidId = "No Valid Id for ";
constexpr const char* AllocationError = "Allocation Error on creating Source Object";
constexpr const char* LoadError = "Error occured on loading the File to the Sound Source";
constexpr const char* LoadWhere = "SoundTask::DoSoundLoadFile";

// A file that opens but that one source cannot play as it is:
//   LoadError + ": '" + path + "' " + HasChannels + n + Channels
//   LoadError + ": '" + path + "' " + ChainsFormats + "1 channel at 8000 Hz" + Then +
//       "2 channels at 44100 Hz" + OneFormat
constexpr const char* HasChannels = "has ";
constexpr const char* Channels = " channels; a sound source plays mono and stereo only";
constexpr const char* ChainsFormats = "chains links of different formats: ";
constexpr const char* Then = ", then ";
constexpr const char* OneFormat = "; a sound source plays one format";

}  // namespace SoundTexts
}  // namespace sound
