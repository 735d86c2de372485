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

}  // namespace SoundTexts
}  // namespace sound
