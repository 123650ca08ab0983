// The codes the game's scene draw hands to the arena's draw modules. A frame is drawn in three
// stages: the reflection view (the arena mirrored in the polished floor, Game_IsBusy answering 1),
// the shadow stage and the main view (opaque before translucent). A module called more than once a
// frame tells its calls apart by one of these codes; the stadium reads the reflection flag instead.
#pragma once

#include <cstdint>

// Model-actor modules (mascot, cheerleaders, mop boys, cameramen, spectators, referees,
// announcers, finals props).
enum : int32_t {
    DRAWPASS_PREPARE = 0,     // binds the per-frame lighting and pose; draws nothing
    DRAWPASS_REFLECTION = 1,  // into the reflection view
    DRAWPASS_MAIN = 2,        // into the main view, view-culled and light-map tinted
    DRAWPASS_FINISH = 3,      // releases what the preparation bound; draws nothing
};

// Basket_DrawModule.
enum : int32_t {
    BASKETPASS_REFLECTION = 0,      // inside the reflection stage, also when no reflection is drawn
    BASKETPASS_BEFORE_PLAYERS = 1,  // main view, after the balls
    BASKETPASS_AFTER_PLAYERS = 2,   // main view, after the players
};

// Player_DrawPass.
enum : int32_t {
    PLAYERPASS_REFLECTION = 0,  // every player model into the reflection view
    PLAYERPASS_MAIN = 1,        // every player model into the main view
    PLAYERPASS_PREPARE = 2,     // sort keys computed and the model list re-sorted
    PLAYERPASS_SORT = 3,        // re-sort only (the reflection view already prepared)
    PLAYERPASS_SHADOW = 4,      // shadow maps of the at most four most prominent models
    PLAYERPASS_HALFTIME = 5,    // the reduced draw of the halftime logo sequence
    PLAYERPASS_END = 6,         // ends the frame for every player model
};
