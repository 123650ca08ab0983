// What the camera code asks the league code when it chooses its pipeline mode and its presets:
// answers that depend only on the game settings and the selected arena.
#pragma once

#include <cstdint>

enum : int32_t {
    CAMERA_MODE_GAMEPLAY = 2,         // an ordinary game
    CAMERA_MODE_SPECIAL = 6,          // practice, the special events, growth training and drills
    CAMERA_MODE_SPECIAL_ALTERNATE = 7,  // the same with the alternative special camera chosen
};

// The arena with the dunk contest's props (id 611); six camera presets hold only there.
int32_t Arena_IsDunkContestArena();
int32_t Camera_GetDefaultPipelineMode();
// The sub-mode of ordinary games; the special types and drills choose their own.
int32_t Camera_GetDefaultSubMode();
int32_t Camera_IsViewFlipped();
// No clip view is ever shown over the game.
int32_t ClipView_IsActive();
int32_t ClipView_IsBlending();
