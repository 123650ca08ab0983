// Writer of the moves clip package: a small placeholder clip (or two-participant clip set) for
// every name the move tables and the animation catalogue bind, made procedurally from a few
// numbers: how long it runs, how fast its root travels, how far it turns, whether it loops and
// where its ball-hand and hotspot tokens fall.
//
// The names come from the game's own binders (every name they ask for, so a table added later is
// covered at once); a name whose table says more about its clip (a running row's speed, a turn
// entry's angle, a dribble row's times) gets a spec from that table. To give a new family of
// clips its own shape, add a rule to MovesPackage_Specs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/hash.h"
#include "tools/anim/clipwriter.h"

struct ARCHIVE_WRITER;
struct SCENE_DESC;

struct MOVES_CLIP_SPEC {
    NAME_HASH name = 0;
    NAME_HASH type = CLIP_WRITER_SINGLE;  // or CLIP_WRITER_MULTIPLE: a set of two participants
    float duration = 1.0f;  // s
    float speed = 0.0f;     // cm/s of root travel along the clip's forward axis
    int32_t turn = 0;       // ANGLE16 the root turns over the clip
    int32_t direction = 0;  // ANGLE16 of the first step's travel from the clip's forward axis
    int32_t straight = 0;   // 1: the root travels along the direction however the body turns
    int32_t looping = 0;
    uint32_t attribute = 0;  // the clip's attribute word (0x10: a still stance)
    int32_t handToken = 0;  // 20 or 21: the ball hand; 0 none
    // Times the ball leaves the hand (the release token, 24, which puts it out of the hot spot):
    // it meets the floor (token 49) a little later and is back in the hand (the hand token) after
    // that. The ball starts in the hand; a bounce that would not be back by the clip's end is left
    // out.
    std::vector<float> bounces;
    // A set's second participant: where he stands in the first's frame and his heading.
    float partnerX = 0.0f, partnerZ = 76.2f;
    int32_t partnerHeading = 32768;
    // A set of three (the double teams): the third participant, likewise; of four, the fourth.
    int32_t participants = 2;
    float thirdX = 0.0f, thirdZ = 0.0f;
    int32_t thirdHeading = 0;
    float fourthX = 0.0f, fourthZ = 0.0f;
    int32_t fourthHeading = 0;
    // The ball and jump clips: tokens at their times, the root rising in an arc from riseFrom to
    // riseTo with its top (rise cm) at riseTop, both hands held at handHeight, and the mirror flag.
    std::vector<CLIP_WRITER_TOKEN> tokens;
    float rise = 0.0f, riseFrom = 0.0f, riseTop = 0.0f, riseTo = 0.0f;
    float handHeight = 0.0f;  // 0: the rig's own hands
    float handReach = 25.0f;  // cm in front of the root the held-up hands are
    // The feet (the ends of the leg chains, joints 4 and 8) this far forward of the root, a hip's
    // width apart; both 0: the rig's own feet.
    float footA = 0.0f, footB = 0.0f;
    int32_t mirrored = 0;
};

// Samples a second the placeholders are made at.
inline constexpr uint32_t MOVES_CLIP_RATE = 15;

// Every name the game binds, each once, in the order its binders ask for them.
std::vector<MOVES_CLIP_SPEC> MovesPackage_Specs();
// The placeholder clip of a spec (one joint entry; root keys at MOVES_CLIP_RATE).
CLIP_WRITER_CLIP MovesPackage_Clip(const MOVES_CLIP_SPEC& spec);
// The players' rig ("player_rig", the name the animation layer looks it up by): a skeleton of
// the player rig table's 21 bones and nothing to draw.
SCENE_DESC MovesPackage_RigScene();
// Adds every spec's clip or set to block `block` of the archive.
void MovesPackage_Add(ARCHIVE_WRITER* archive, uint32_t block, const std::vector<MOVES_CLIP_SPEC>& specs);
// A static archive of the specs alone.
std::vector<uint8_t> MovesPackage_WriteArchive(const std::vector<MOVES_CLIP_SPEC>& specs);
