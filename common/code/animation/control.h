// The control record of a player: who drives him and what speed, heading and move are asked of
// him. As far as the move switching and locomotion read it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct BALL_RECORD;
struct CONTACT_TOUCH;

enum : uint32_t {
    CONTROL_NO_BRANCH = 0x8,    // no catch branch after a two-player catch
    CONTROL_KEEP_STILL = 0x40,  // keep the speed at 0
    CONTROL_SPECIAL_MODE = 0x40000,  // a special mode steers the actor: team play leaves him be
};

struct CONTROL_RECORD;
// The running move's or behaviour's hook on the command: called with 0 whenever a pending command
// is dropped, with the command when one is re-issued, and with an argument before a default move
// starts.
typedef void (*CONTROL_NOTIFY)(COURT_ACTOR* actor, intptr_t argument);
// Clears the command (calling the hook with 0) and its argument.
typedef void (*CONTROL_CLEAR)(CONTROL_RECORD* record);

// Through this record an actor is steered: a user's controller slot or the computer, the control
// mode, the set-ups' flags, the stick, the state bits, the command with its argument and extra,
// and the running move's cancel mask. Fields 6 to 11 (the stick to the extra) are the input block.
struct CONTROL_RECORD {
    int32_t controllerIndex;  // 0-13 the user's slot; -1 the computer
    int32_t mode;             // CONTROL_MODE_*; 0 is given again by the next control update
    uint32_t flags;           // CONTROL_FLAG_*; nonzero holds the user's input
    CONTROL_CLEAR clearCommand;
    CONTROL_NOTIFY notify;
    float desiredSpeed;      // the stick's magnitude, 0..1
    ANGLE16 desiredHeading;  // the stick's angle
    uint32_t stateBits;
    int32_t requestedMove;    // the command, 0 none
    int32_t commandArgument;  // e.g. the player who asks for a pass
    COURT_ACTOR* target;      // the extra: the player a pass or a follow aims at
    uint32_t cancelMask;      // CONTROL_CANCEL_*: which pending commands the update drops
    // The moves' own: 0x10 cleared at the end of the warm-up; 0x20 while a computer shooter aims a
    // free throw; the requested action's teammate icon (1-based, 0 none).
    uint32_t secondFlags;
    int32_t iconSlot;
};
static_assert(offsetof(CONTROL_RECORD, flags) == 8);
static_assert(offsetof(CONTROL_RECORD, desiredSpeed) == 20);
static_assert(offsetof(CONTROL_RECORD, requestedMove) == 32);
static_assert(offsetof(CONTROL_RECORD, cancelMask) == 44);


// A body sphere: in its bone's frame in a template set, in court space once posed.
struct BODY_SPHERE {
    VECTOR4 centre;  // w 1
    float radius;    // cm
    int32_t bone;
    int32_t reserved[2];
};
static_assert(sizeof(BODY_SPHERE) == 32);
struct BODY_SPHERE_SET {
    int32_t count;
    BODY_SPHERE* spheres;
};

struct BALL_SPHERE_HIT;
// A flying ball met one of the player's spheres: 0 the player took it (the sweep ends), 1 it
// bounces off him (not while held), anything else: he is ignored.
typedef int32_t (*BALL_TOUCH_CALLBACK)(COURT_ACTOR* player, BALL_RECORD* ball, const VECTOR4* newPosition,
                                       const VECTOR4* previousPosition, BALL_SPHERE_HIT* hit);
// Two actors touch: each one's push of the separation. Nonzero: handled, the separation stops.
typedef int32_t (*CONTACT_CALLBACK)(COURT_ACTOR* self, COURT_ACTOR* other, const VECTOR4* selfPush,
                                    const VECTOR4* otherPush);

// An actor's contact record: his body spheres, his part in the separation, the eight-frame
// history of who touched him, his chain of partners and the callbacks of the moves.
struct CONTACT_RECORD {
    const BODY_SPHERE_SET* templateSpheres;  // bone space; the built-in set unless a move installs one
    BODY_SPHERE_SET* posedSpheres;           // court space, this actor's own buffer
    float sphereBounds[4];                   // min x, min z, max x, max z of the posed spheres
    VECTOR4* previousCentres;                // the posed centres of the frame before
    int32_t priority;                        // among anchored actors the higher one stays
    uint32_t flags;                          // CONTACT_FLAG_*
    uint16_t volumeMask;                     // the volume element types met (bits 0-15)
    uint16_t spare;
    // Who touched whom in the last eight frames: bit n the actor of slot n; bits 60, 61, 63 the
    // keep-in box, the court push and a volume.
    uint64_t ring[8];
    float radius;          // cm
    float yieldOpponents;  // -1: by the distance to the basket
    float yieldNoBall;     // -1: 1.0
    float reserved;
    float volumeContactStart;
    float volumeContactEnd;
    COURT_ACTOR* partner;  // the next actor of the chain, null unchained
    uint32_t jointMask;    // the bones whose spheres call the ball-touch callback
    BALL_TOUCH_CALLBACK touchCallback;
    int32_t ballTouchPause;  // frames the ball sweep skips this player
    float volumePauseTime;   // game time before which the volumes are skipped
    CONTACT_CALLBACK callback;
    // The moves' own words: two cleared with flag 0x20 by a move-state restart, the stumble scale
    // (1.5 while a collision stumble runs, -1 otherwise) and the reach of a catch or a block.
    int32_t words[2];
    float stumbleScale;
    float reach;
    // A reach's probes (armed with flag 0x10): the ball met by a hand (the hand flags say which)
    // and another player's body met.
    int32_t reachVolume;  // the volume slot that reaches
    int32_t (*ballContact)(COURT_ACTOR* actor, BALL_RECORD* ball, uint32_t handFlags);
    int32_t (*playerContact)(COURT_ACTOR* actor, COURT_ACTOR* other, const CONTACT_TOUCH* touch);
};
static_assert(offsetof(CONTACT_RECORD, priority) == 28);
static_assert(offsetof(CONTACT_RECORD, ring) == 40);
static_assert(offsetof(CONTACT_RECORD, radius) == 104);
static_assert(offsetof(CONTACT_RECORD, callback) == 148);

enum : int32_t { CONTACT_VOLUME_SLOTS = 21 };
// What a touch of two players hands the player-contact callback: both contact points' push
// vectors and, per volume slot of the first player, the other player's volume bits it meets.
struct CONTACT_TOUCH {
    VECTOR4 push[2];
    uint32_t touched[CONTACT_VOLUME_SLOTS];
};
enum : uint32_t {
    CONTACT_FLAG_ACTORS = 0x1,      // takes part in actor-to-actor separation
    CONTACT_FLAG_COURT_PUSH = 0x2,  // once: pushed back inside the court lines next frame
    CONTACT_FLAG_KEEP_IN_BOX = 0x4,
    CONTACT_FLAG_BALL = 0x8,        // the ball sweep tests this player
    CONTACT_FLAG_CATCH = 0x10,      // a held ball is swept against this player through his callback
    CONTACT_FLAG_ANCHORED = 0x20,   // holds his place in the separation
    CONTACT_FLAG_VOLUMES = 0x40,
    CONTACT_FLAG_IN_VOLUME = 0x80,
};
