// Who gets a pass: the receiver of a pass request (the stick direction, an icon, the teammate
// asking for the ball, the one nearest the basket or the give-and-go partner), whether a teammate
// may receive a pass now, the holder's stick history that turns with the stick and the
// give-and-go memory the passing moves keep. Distances cm, angles ANGLE16.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;

enum : int32_t {
    PASS_STICK_SAMPLES = 5,
    PASS_STICK_MISSING = 0x10000,  // a sample slot not filled yet
};

// Module state: the stick history of the current ball holder and the give-and-go memory.
struct PASS_RECEIVER_STATE {
    COURT_ACTOR* stickActor;
    int32_t stickAngles[PASS_STICK_SAMPLES];  // newest first
    float stickTimes[PASS_STICK_SAMPLES];
    COURT_ACTOR* giveAndGoReceiver;
    COURT_ACTOR* giveAndGoPasser;
    float giveAndGoExpiry;  // gameplay time
};

// Clears the stick history and the give-and-go memory (the passing moves' start-up runs it).
void Pass_ResetReceiverState();
const PASS_RECEIVER_STATE* Pass_GetReceiverState();

// extrapolate: the user's stick flag of the pass delay, or 1. Null when nobody qualifies.
COURT_ACTOR* Pass_ChooseReceiver(COURT_ACTOR* passer, int32_t action, int32_t iconSlot, int32_t extrapolate);
int32_t Pass_IsEligibleReceiver(COURT_ACTOR* passer, COURT_ACTOR* receiver);
// A lob from the passer to the receiver is possible now: a passer of passing rating (slot 8)
// PASS_LOB_MIN_RATING or more, a teammate at least PASS_LOB_MIN_DISTANCE away and nearer the
// basket his side attacks than the passer.
constexpr int32_t PASS_LOB_MIN_RATING = 65;
constexpr float PASS_LOB_MIN_DISTANCE = 304.8f;
int32_t Pass_CanLob(COURT_ACTOR* passer, COURT_ACTOR* receiver);
// The inbounder's pass goes to a teammate on the court (grown by a foot): one behind a line
// would take the ball out again.
int32_t Pass_IsOnCourtForInbound(const COURT_ACTOR* receiver);
int32_t Pass_CanReceive(COURT_ACTOR* actor);
int32_t Pass_IsBackcourtBlocked(COURT_ACTOR* passer, COURT_ACTOR* receiver);

COURT_ACTOR* Pass_FindBestFacing(COURT_ACTOR* passer);
COURT_ACTOR* Pass_FindNearestToBasket(COURT_ACTOR* passer);
COURT_ACTOR* Pass_FindCallingTeammate(COURT_ACTOR* passer);
COURT_ACTOR* Pass_FindByDirection(COURT_ACTOR* passer, ANGLE16 direction);
ANGLE16 Pass_GetPassDirection(COURT_ACTOR* passer, int32_t secondStick, int32_t extrapolate);
// Lower is better; centimetre-like units. unit: the angle worth 1219.2 (3641, 20 degrees).
float Pass_ReceiverCost(COURT_ACTOR* receiver, COURT_ACTOR* passer, float distance, int32_t angleDifference,
                        int32_t unit);

void Pass_RecordStickHistory(COURT_ACTOR* actor);

COURT_ACTOR* Pass_GetGiveAndGoPartner(COURT_ACTOR* actor);
int32_t Pass_GetGiveAndGo(COURT_ACTOR** receiver, COURT_ACTOR** passer);
void Pass_ClearGiveAndGo();
// The memory lasts until arrival + 1.2 s.
void Pass_SetGiveAndGo(COURT_ACTOR* passer, COURT_ACTOR* receiver, float arrivalTime);
