// Writer of the front end's 3D player clips, which the player-edit context carries: the default
// idle (a breathing sway looping over 2.194444 s) and the two stances, the second holding the
// ball in hand one throughout.
#pragma once

#include <cstdint>

#include "tools/anim/clipwriter.h"

constexpr uint32_t MENU_MODEL_CLIPS_IDLE = 0x3A0C1E10u;
constexpr uint32_t MENU_MODEL_CLIPS_STANCE_A = 0x5738AAEFu;
constexpr uint32_t MENU_MODEL_CLIPS_STANCE_B = 0x919F1A21u;
constexpr float MENU_MODEL_CLIPS_IDLE_SECONDS = 2.194444f;
constexpr float MENU_MODEL_CLIPS_STANCE_SECONDS = 1.5f;
constexpr int32_t MENU_MODEL_CLIPS_HAND_ONE = 20;  // the ball-hand token of the held ball

// kind 0 idle, 1 stance A, 2 stance B.
CLIP_WRITER_CLIP MenuModelClips_Clip(int32_t kind);
void MenuModelClips_Add(ARCHIVE_WRITER* archive, uint32_t block);
