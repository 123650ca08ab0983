// Dribble-move sequences: a computer ball handler who is to beat his man plays a short scripted
// run of virtual stick and button inputs, chosen from constant tables by his distance and angle to
// the basket, his distance from the baseline, his size, his dribble hand and a move value. Each
// step writes the control record (stick relative to the basket, magnitude, action code, modifier
// bits); between steps the offence decisions may still take over. A sequence fits mirrored too:
// angles negated and the handed action codes swapped.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"

struct COURT_ACTOR;

enum : int32_t {
    DRIBBLE_SEQ_STEPS = 12,
    DRIBBLE_SEQ_END = 0x7F,       // a step word whose low 7 bits are all set ends the list
    DRIBBLE_SEQ_WAIT_POST = 144,  // duration-0 wait codes
    DRIBBLE_SEQ_WAIT_UNLOCK = 145,
};

// Modes: which tables apply.
enum : int32_t {
    DRIBBLE_MODE_FALLBACK = 0,
    DRIBBLE_MODE_GENERAL = 1,
    DRIBBLE_MODE_GENERAL_ONLY = 2,
    DRIBBLE_MODE_FINISH = 3,
    DRIBBLE_MODE_PULL_UP = 4,
    DRIBBLE_MODE_POST = 5,
};

// End actions of a record.
enum : int32_t {
    DRIBBLE_END_RETURN = 0,
    DRIBBLE_END_MODE2 = 2,
    DRIBBLE_END_ISOLATE = 3,
};

struct DRIBBLE_SEQUENCE {
    float minDist;      // to the basket, cm
    float maxDist;
    float minBaseline;  // from the attacked baseline, cm
    int32_t minAngle;   // to the basket, ANGLE16 relative to the attack direction
    int32_t maxAngle;
    int32_t minValue;   // against the frame's move value
    int32_t classBits;  // 0-1 height classes; 2, 3 hand classes and 4, 5 move-flag classes excluded
    int32_t endAction;
    uint32_t steps[DRIBBLE_SEQ_STEPS];  // ends with a word whose low 7 bits are 0x7F
};

struct DRIBBLE_SEQ_ENTRY {
    int32_t weight;
    const DRIBBLE_SEQUENCE* sequence;
};

struct DRIBBLE_SEQ_TABLE {
    const DRIBBLE_SEQ_ENTRY* entries;
    int32_t count;
};

enum DRIBBLE_TABLE_ID : int32_t {
    DRIBBLE_TABLE_GENERAL,
    DRIBBLE_TABLE_GENERAL_ALT,
    DRIBBLE_TABLE_FALLBACK,
    DRIBBLE_TABLE_POST,
    DRIBBLE_TABLE_POST_10,
    DRIBBLE_TABLE_POST_20,
    DRIBBLE_TABLE_POST_SHORT,
    DRIBBLE_TABLE_POST_SPECIAL,
    DRIBBLE_TABLE_FINISH,
    DRIBBLE_TABLE_PULL_UP,
    DRIBBLE_TABLE_COUNT,
};

// Frame words.
enum : int32_t {
    DRIBBLE_WORD_RECORD = 0,
    DRIBBLE_WORD_MODE = 1,
    DRIBBLE_WORD_STEP_TIME = 2,
    DRIBBLE_WORD_INDEX = 3,
    DRIBBLE_WORD_VALUE = 4,
    DRIBBLE_WORD_MIRROR = 6,
};

// A step word: duration in 0.05 s (0 waits for a condition), magnitude in 31sts, signed angle in
// units of 1092 from the direction to the basket, modifier 0-3 and action code.
constexpr uint32_t DribbleStep(uint32_t duration, uint32_t magnitude, int32_t angle, uint32_t modifier, uint32_t action)
{
    return (duration & 0x7Fu) | ((magnitude & 0x1Fu) << 7) | ((static_cast<uint32_t>(angle) & 0x3Fu) << 12) |
           ((modifier & 0x3u) << 18) | ((action & 0x3FFu) << 20);
}

extern const BHV_STATE Bhv_DribbleSequenceState;

const DRIBBLE_SEQ_TABLE* Dribble_GetTable(DRIBBLE_TABLE_ID id);
// The action code a mirrored step plays.
int32_t Dribble_MirrorCode(int32_t code);
// A fitting record by weight; null when none fits. mirror gets the way it fitted.
const DRIBBLE_SEQUENCE* Dribble_PickFromTable(COURT_ACTOR* player, const DRIBBLE_SEQ_TABLE* table, int32_t value,
                                              int32_t* mirror);
// The player's own table for the mode (finish or post), found by his roster player id; null for
// everyone else.
const DRIBBLE_SEQ_TABLE* Dribble_PlayerOverride(COURT_ACTOR* player, int32_t mode);
const DRIBBLE_SEQUENCE* Dribble_ChooseSequence(COURT_ACTOR* player, int32_t mode, int32_t value, int32_t* mirror);
// Writes the step to the player's control record.
void Dribble_ApplyStep(COURT_ACTOR* player, uint32_t step, int32_t mirror);

int32_t Dribble_HandleValue(COURT_ACTOR* player);
int32_t Dribble_HandleValueB(COURT_ACTOR* player);
int32_t Dribble_PostValue(COURT_ACTOR* player);

int32_t Bhv_StartDribbleSequence(COURT_ACTOR* player, int32_t value);
int32_t Bhv_StartDribbleSequenceMode3(COURT_ACTOR* player);
int32_t Bhv_StartDribbleSequenceMode4(COURT_ACTOR* player, int32_t value);
int32_t Bhv_StartDribbleSequencePost(COURT_ACTOR* player, int32_t value);
int32_t Bhv_StartDribbleSequenceWith(COURT_ACTOR* player, int32_t mode, const DRIBBLE_SEQUENCE* record);
// A post sequence fixed by the side's dribble play code (20 to 26); mode 5 with the post value.
int32_t Bhv_StartDribbleSequenceByPlay(COURT_ACTOR* player);
int32_t Bhv_DribbleSequenceUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Bhv_IsDribbleSequence(COURT_ACTOR* player);
int32_t Bhv_IsDribbleSequencePost(COURT_ACTOR* player);
int32_t Bhv_IsDribbleSequenceEarly(COURT_ACTOR* player);
