// The paired contact move: a standing defender and the attacker he guards, away from the ball,
// play a short clip together (a bump, a hand check, a body-up). The best row of the pair table is
// chosen by the two players' geometry and the ball's; both start the move, their positions blend
// so the clips line up, and both end it when the defender moves his stick, the geometry breaks
// up or the attacker leaves the court.
#pragma once

#include <cstdint>

#include "basketball/code/ai/motionset.h"

struct COURT_ACTOR;
struct MOVE_DESCRIPTOR;

struct CONTACT_PAIR {
    int32_t word;
    MOTION_CLIP clipA;  // the first player (the defender)
    float ax, az;       // cm, in the pair's space
    int32_t headingA;   // ANGLE16
    MOTION_CLIP clipB;
    float bx, bz;
    int32_t headingB;
};

struct CONTACT_PAIR_ROW {
    CONTACT_PAIR* pair;
    float ballDistMin, ballDistMax;  // cm from the first player to the ball
    int32_t windowStart, windowEnd;  // ANGLE16: the ball's bearing from the first player
    int32_t basketAngle;             // ANGLE16; 98304 in the authored rows reads as 180 degrees
    float distance;                  // cm between the start positions (measured)
    int32_t facingA, facingB;        // start headings from the bearing first to second (measured)
    int32_t uses;
};

// A member's words while the pair runs.
struct CONTACT_PAIR_MEMBER {
    COURT_ACTOR* partner;
    int32_t first;  // 1 the defender
    float offset[4];
    float applied[4];
    float blend;
    int32_t windowCentre;  // ANGLE16
    int32_t halfWidth;
    float leastBallDistance;
    const CONTACT_PAIR_ROW* row;
};

enum : int32_t {
    CONTACT_PAIR_ROWS = 86,
    CONTACT_PAIRS = 6,
};

extern const MOVE_DESCRIPTOR MoveDesc_PairedContact;

void PlayerMotion_PairStart(COURT_ACTOR* actor);
void PlayerMotion_PairUpdate(COURT_ACTOR* actor);
void PlayerMotion_PairAnimOver(COURT_ACTOR* actor);
void PlayerMotion_PairEnd(COURT_ACTOR* actor, intptr_t incoming);

void PlayerMotion_StartPairedContact(COURT_ACTOR* defender, COURT_ACTOR* attacker);
const CONTACT_PAIR_ROW* PlayerMotion_ChoosePairRow(int32_t count, const CONTACT_PAIR_ROW* rows, float distance,
                                                    int32_t ballBearing, float ballDistance, int32_t basketBearing,
                                                    int32_t facingA, int32_t facingB);
// The pair table when the actor is at least 396.24 cm from the offence basket; none nearer.
void PlayerMotion_GetPairTable(COURT_ACTOR* actor, int32_t* count, const CONTACT_PAIR_ROW** table);
void PlayerMotion_PreparePairTable();
void PlayerMotion_PreparePairRows(int32_t count, CONTACT_PAIR_ROW* rows);
int32_t PlayerMotion_IsPairLinedUp(COURT_ACTOR* actor);
int32_t PlayerMotion_IsInPairMove(COURT_ACTOR* actor);
CONTACT_PAIR_MEMBER* PlayerMotion_GetPairMember(COURT_ACTOR* actor);  // null outside the ten slots
const CONTACT_PAIR* PlayerMotion_GetContactPair(int32_t index);
// Every clip the pairs name, and their binding over the package (a missing one plays the stand
// clip); the rows are measured again.
void PlayerMotion_ForEachPairClip(MOTION_CLIP_VISITOR visit, void* user);
int32_t PlayerMotion_BindPairClips(uint32_t package);
void PlayerMotion_ResetPairs();
