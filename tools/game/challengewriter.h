// Writer of the drill challenges' marker archives: for every model a challenge looks up, a small
// coloured placeholder with one clip as long as its band count in seconds, and the collision
// volumes of the cones, the move gates and the ball rack under the models' names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/hash.h"
#include "tools/collision/volumewriter.h"
#include "tools/scene/scene.h"

enum : int32_t { CHALLENGEWRITER_ARCHIVES = 5 };

// What an archive holds; a test leaves parts out to see a challenge run without them.
struct CHALLENGEWRITER_PARTS {
    bool models = true;
    bool volumes = true;
    float clipSeconds = -1.0f;  // a clip length for every model; -1: one second a band
};

// The archive file names, in the order linecourse, dribblecourse, attackbasket, denyposition,
// shooting.
const char* ChallengeWriter_FileName(int32_t archive);
// A marker model of `bands` bands: a flat coloured piece and its clip of `seconds`.
SCENE_DESC ChallengeWriter_MarkerScene(NAME_HASH name, int32_t bands, float seconds = -1.0f);
std::vector<VOLUME_WRITER_ELEMENT> ChallengeWriter_Volume(NAME_HASH name);
std::vector<uint8_t> ChallengeWriter_Archive(int32_t archive, const CHALLENGEWRITER_PARTS& parts = {});
