#pragma once
// Sound: the sound task on OpenAL and ALUT.
#include "sound/SoundTask.h"
