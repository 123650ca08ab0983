// The control record of a player: who drives him and what speed, heading and move are asked of
// him. As far as the move switching and locomotion read it.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct BALL_RECORD;
struct CONTACT_TOUCH;

enum : uint32_t {
    CONTROL_NO_BRANCH = 0x8,    // no catch branch after a two-player catch
    CONTROL_KEEP_STILL = 0x40,  // keep the speed at 0
};

// Called with an argument before a default move starts and with 0 after it.
typedef void (*CONTROL_NOTIFY)(COURT_ACTOR* actor, intptr_t argument);

struct CONTROL_RECORD {
    int32_t controllerIndex;  // -1: the computer
    int32_t overrideWord;
    CONTROL_NOTIFY notify;
    float desiredSpeed;  // 0..1
    ANGLE16 desiredHeading;
    uint32_t flags;
    int32_t requestedMove;  // index into the move table
    int32_t forceSwitch;
    COURT_ACTOR* target;  // the player a pass or a follow aims at
    uint32_t secondFlags;  // 0x10 cleared at the end of the warm-up; 0x20 while a computer shooter aims a free throw
    uint32_t modeFlags;    // 0x8 while a free-throw shot runs; 0x20000 no vibration; 0x100000 locked on
    int32_t mode;      // the control mode (1 off the ball on offence, 2 holding it, 3 defence, 7 a pass under way)
    int32_t iconSlot;  // the requested action's teammate icon, 1-based; 0 none
};

// An actor's two-player contact record, as far as the actor's scale and the steering reach it.
struct CONTACT_RECORD {
    float radius;  // cm
    COURT_ACTOR* partner;    // the other actor of a two-player contact, or null
    uint32_t avoidanceMask;  // 16 bits: which actors the team play's steering avoids
    uint32_t flags;          // 0x8, 0x20: set and cleared by the moves
    int32_t words[2];        // cleared with flag 0x20 by a move-state restart
    int32_t state;           // 8: the actor just lost the ball
    float stumbleScale;      // 1.5 while a collision stumble runs, -1 otherwise
    // The ball-contact probe a catch arms: reach, the joints that may touch and what a touch does.
    float reach;
    uint32_t jointMask;
    int32_t (*touchCallback)(COURT_ACTOR* actor, BALL_RECORD* ball);
    // A move's own contact judgement (the take-charge stance's, a drive finish's): 1 when it handled
    // the contact.
    int32_t (*callback)(COURT_ACTOR* self, COURT_ACTOR* other, float impulse);
    // A reach's probes (armed with flag 0x10): the ball met by a hand (the hand flags say which)
    // and another player's body met; the record with the higher priority is judged first.
    int32_t priority;
    int32_t reachVolume;  // the volume slot that reaches
    int32_t (*ballContact)(COURT_ACTOR* actor, BALL_RECORD* ball, uint32_t handFlags);
    int32_t (*playerContact)(COURT_ACTOR* actor, COURT_ACTOR* other, const CONTACT_TOUCH* touch);
};

enum : int32_t { CONTACT_VOLUME_SLOTS = 21 };
// What a touch of two players hands the player-contact callback: both contact points' push
// vectors and, per volume slot of the first player, the other player's volume bits it meets.
struct CONTACT_TOUCH {
    VECTOR4 push[2];
    uint32_t touched[CONTACT_VOLUME_SLOTS];
};
enum : uint32_t {
    CONTACT_FLAG_RESTARTED = 0x8,
    CONTACT_FLAG_REACH = 0x10,
    CONTACT_FLAG_ARMED = 0x20,
};
