#pragma once
// Sound: the sound task on OpenAL and ALUT, and the sound sources it drives.
#include "sound/SoundTask.h"
#include "sound/Source.h"
#include "sound/SourceOgg.h"
#include "sound/SourceOggStream.h"
