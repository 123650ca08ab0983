// The street games' special isolation: a ball handler facing a defender plays one of four
// paired moves that beat him, and the defender, given the chance, answers with a counter inside
// a window of the handler's clip. The two move descriptors, the variant table, the size matching
// that makes the two clips meet, the computer's try and the tests the director reads.
#pragma once

#include <cstdint>

#include "common/code/animation/move.h"
#include "core/maths.h"

struct ANM_CLIP;
struct COURT_ACTOR;

enum : int32_t {
    STREET_SPECIAL_VARIANTS = 8,  // rows 0-3 with a counter, 4-7 the same requests without
    STREET_SPECIAL_COUNTERED = 4,
    STREET_SPECIAL_FIRST_REQUEST = 139,
    STREET_SPECIAL_LAST_REQUEST = 142,
    STREET_SPECIAL_COUNTER_REQUEST = 143,
};

constexpr float STREET_SPECIAL_RETRY_DELAY = 30.0f;     // s between two computer tries
constexpr float STREET_SPECIAL_NEAREST = 60.96f;        // cm: a defender this near to farther
constexpr float STREET_SPECIAL_FARTHEST = 243.84f;
constexpr int32_t STREET_SPECIAL_HALF_ANGLE = 4551;     // ANGLE16: 25 degrees off the handler's line
constexpr float STREET_SPECIAL_CONTACT_LEAD = 0.25f;    // s before the clip's contact token
constexpr float STREET_SPECIAL_WINDOW_LONGEST = 1.0f;
constexpr float STREET_SPECIAL_SIZE_LIMIT = 0.18f;      // scale apart beyond the tolerance: refused
constexpr float STREET_SPECIAL_BLEND = 0.25f;
constexpr float STREET_SPECIAL_SPACING = 91.44f;        // cm from the handler to his defender in the pair

// One variant; the last four words are measured from the clips at the move system's start.
struct STREET_SPECIAL_VARIANT {
    const ANM_CLIP* handlerClips[2];  // [0] for a handler with move flag bit 0, [1] otherwise
    const ANM_CLIP* counterClips[2];  // the same two cases; none in rows 4-7
    float handlerLargerTolerance;     // cm, when the handler is the larger
    float defenderLargerTolerance;    // cm, when the defender is at least as large
    float handlerContact;  // s into the handler clip
    float counterContact;  // s into the counter clip where the counter joins
    float windowStart;     // s after the move starts
    float windowEnd;
};

// A move's slide toward its partner: the offset still to cover over the duration.
struct STREET_SPECIAL_SLIDE {
    float x, z;
    float elapsed, duration;
};

// The working words of either move in its move state's parameter block.
struct STREET_SPECIAL_MOVE {
    int32_t row;
    const ANM_CLIP* counterClip;
    COURT_ACTOR* partner;
    int32_t counterTriggered;
    int32_t computerCounter;
    float contact;         // s into this actor's clip
    float partnerContact;  // s into the partner's
    float windowStart;     // gameplay seconds
    float windowEnd;
    STREET_SPECIAL_SLIDE slide;
};
static_assert(sizeof(STREET_SPECIAL_MOVE) <= MOVE_PARAM_WORDS * 4);

extern const MOVE_DESCRIPTOR STREET_SPECIAL_ISO_MOVE;
extern const MOVE_DESCRIPTOR STREET_SPECIAL_COUNTER_MOVE;

// Measures the variants' clips (bound by StreetSpecial_BindClips) and clears the retry time.
void StreetSpecial_InitTimes();
// Binds the variants' clips by name from the moves package, then measures them.
void StreetSpecial_BindClips(uint32_t package);
const STREET_SPECIAL_VARIANT* StreetSpecial_GetVariant(int32_t row);
// The clip names the package holds for a row: "street_iso_<row>_a"/"_b", "street_counter_<row>_a"/"_b".
void StreetSpecial_ClipName(char* out, int32_t size, int32_t counter, int32_t row, int32_t second);
// Every clip name the variants bind, with 1 for a counter clip (the package writer's list).
void StreetSpecial_ForEachClip(void (*visit)(void* user, const char* name, int32_t counter), void* user);
// Sets a row's clips and measures the table again (tests and tools bind their own).
void StreetSpecial_SetClips(int32_t row, const ANM_CLIP* handlerA, const ANM_CLIP* handlerB, const ANM_CLIP* counterA,
                            const ANM_CLIP* counterB);

int32_t StreetSpecial_IsStreetGame();
int32_t StreetSpecial_CanStart(COURT_ACTOR* actor, int32_t request);
// The computer ball handler's try: 1 when a request was issued.
int32_t StreetSpecial_TryStart(COURT_ACTOR* handler);
int32_t StreetSpecial_IsInCounterWindow(COURT_ACTOR* actor);
// The defender a handler would play the move against: the first opponent inside the angle at
// the distance; null when none.
COURT_ACTOR* StreetSpecial_FindDefender(COURT_ACTOR* handler);
// 1 when the pair's sizes fit (matched), 0 when refused.
int32_t StreetSpecial_MatchSizes(COURT_ACTOR* handler, COURT_ACTOR* defender, int32_t row);
float StreetSpecial_GetRetryTime();

void StreetSpecial_IsoStart(COURT_ACTOR* handler);
void StreetSpecial_IsoUpdate(COURT_ACTOR* handler);
void StreetSpecial_CounterUpdate(COURT_ACTOR* defender);
void Mvs_StreetSpecialIsoMoveEndFunction(COURT_ACTOR* actor, intptr_t incoming);
void Mvs_StreetSpecialCounterMoveEndFunction(COURT_ACTOR* actor, intptr_t incoming);

// The working words of an actor running either move; null otherwise.
STREET_SPECIAL_MOVE* StreetSpecial_GetMove(COURT_ACTOR* actor);

// ---- The turn-and-toss: the shootout's feeder turns to the ball cart and tosses a ball there ----

constexpr float TURN_TOSS_FLIGHT_TIME = 0.8f;  // s from the hand to the point
constexpr float TURN_TOSS_SPIN = 131072.0f;    // ANGLE16 units a second of backspin (two turns)
inline constexpr const char* TURN_TOSS_CLIP_NAMES[2] = {"toss_turn_a", "toss_turn_b"};  // turning one way, the other

extern const MOVE_DESCRIPTOR TURN_AND_TOSS_MOVE;

// The move's working words: where the ball goes.
struct TURN_TOSS_MOVE {
    VECTOR4 point;
};

void TurnToss_Begin(COURT_ACTOR* actor, const VECTOR4* point);
void TurnToss_Start(COURT_ACTOR* actor);
// The release token of the move's clip: the held ball flies to the point.
void TurnToss_Release(COURT_ACTOR* actor);
void TurnToss_End(COURT_ACTOR* actor, intptr_t incoming);
const ANM_CLIP* TurnToss_GetClip(int32_t second);
