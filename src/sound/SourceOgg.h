#pragma once
// A source that decodes its whole Ogg Vorbis file into one OpenAL buffer at Load. It is
// loaded at most once in its life: a second Load fails and keeps the first sound.
#include <vector>

#include "sound/Source.h"

namespace sound {

class SourceOgg : public Source {
public:
    SourceOgg();
    ~SourceOgg() override;

    bool Load(const char* pFile) override;

    // The decoded samples, kept from a successful Load until destruction.
    std::vector<char> _Data;
};

}  // namespace sound
