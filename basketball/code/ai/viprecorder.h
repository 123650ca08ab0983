// The VIP recorder: while a side records, what its user does is counted into his VIP block, each
// offensive possession with its actions, every pass and shot with its circumstances, how the
// ball is brought up after inbounds and rebounds, dribble moves and how closely he defends. A
// frame step from the VIP update and entry points the game's events call; every entry does
// nothing unless the side concerned records.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

// The whole-seconds a hold without flags must last to be kept as an action.
constexpr int32_t VIP_HOLD_SECONDS = 6;

void Vip_ResetRecorder();
void Vip_RecordFrame();

void Vip_OnPassCaught(COURT_ACTOR* player);
// A pass move starts: the receiver's shot chance, zone and openness as it starts, kept for the
// pass's record at its release.
void Vip_OnPassStart(COURT_ACTOR* passer, COURT_ACTOR* receiver, float value);
struct VIP_PASS_START {
    COURT_ACTOR* passer;
    COURT_ACTOR* receiver;
    float chance;
    int32_t inZone;
    float openness;
    float value;
};
// The stored pass start, null when none is waiting for its release.
const VIP_PASS_START* Vip_GetPassStart();
// A post-up of the player against the defender (null: none, the entry timer's own) begins; any
// earlier post-up, isolation or hold is closed first.
void Vip_StartPostUp(COURT_ACTOR* player, COURT_ACTOR* defender);
// Closes the player's open post-up: dropped when shorter than 1.25 s with no pass, else written.
void Vip_EndPostUp(COURT_ACTOR* player, COURT_ACTOR* defender);
// The post rating edge of the poster over his defender, -20..20, 0 without a defender.
int32_t Vip_GetPostEdge(const COURT_ACTOR* player, const COURT_ACTOR* defender);
// The stick (at least 0.9), or the body while actor flags 0x300 are set, within limit (ANGLE16) of
// the line to the basket the actor attacks.
int32_t Vip_IsFacingBasket(const COURT_ACTOR* actor, int32_t limit);
// The drive candidate (the holder whose timer ran half a second, or who made a move in drive
// range) starts his drive: its entry and action are prepared.
void Vip_StartDrive(COURT_ACTOR* player);
// Ends the player's open drive. One not aborted that faced the basket over 0.5 s or made two
// moves is written, unless he was wide open (0.6) when it began.
void Vip_EndDrive(COURT_ACTOR* player, int32_t abort);
// The handling edge of the driver over the defender ahead of him, -20..20, 0 without a defender.
int32_t Vip_GetDriveEdge(const COURT_ACTOR* player, const COURT_ACTOR* defender);
// Once a drive: the move the drive was made with, counted for the driver's style class.
void Vip_CountDriveMove(COURT_ACTOR* player);
// A teammate setting a screen within 304.8 cm, null when none.
COURT_ACTOR* Vip_FindNearbyScreener(const COURT_ACTOR* player);
// alt: a pass of the alternate kind; second: the second flag of the pass event.
void Vip_OnPassReleased(COURT_ACTOR* passer, COURT_ACTOR* receiver, int32_t alt, int32_t second, int32_t special,
                        const VECTOR4* target);
void Vip_OnTeamPlayCall();
void Vip_OnPossessionStart(COURT_ACTOR* player);
void Vip_OnPossessionEnd();
void Vip_OnDefenderAction(COURT_ACTOR* defender);
void Vip_CountPressureEvent(COURT_ACTOR* defender);
// kind: the shot's class (the shot moves' classes; 6 and 7 the post shots).
void Vip_OnShotRelease(COURT_ACTOR* shooter, int32_t kind, float value, int32_t transition);
// The shot type a recorded shot keeps (0-26) for the shooter's running shot of the class: the
// alley-oop finishes, the catalogue shots by their request code, the post shots, the channel shots.
int32_t Vip_GetShotType(COURT_ACTOR* player, int32_t kind);
void Vip_OnShotStart(COURT_ACTOR* shooter);
void Vip_OnShotChance(COURT_ACTOR* shooter);
void Vip_OnShotTiming(COURT_ACTOR* player, int32_t grade);
void Vip_OnOverallEvent(COURT_ACTOR* shooter, int32_t made);
void Vip_OnStatEvent(COURT_ACTOR* player);
void Vip_OnTransitionStart();
void Vip_OnShotFake(COURT_ACTOR* player);
void Vip_OnTeamPlayBand(TEAM_AI_RECORD* team, int32_t call);
void Vip_OnAnkleBreaker(COURT_ACTOR* player);
void Vip_OnAnkleBreakerB(COURT_ACTOR* player);
void Vip_OnAnkleBreakerC(COURT_ACTOR* player);
void Vip_OnFlightEvent(COURT_ACTOR* player);
void Vip_OnLooseBallRecovered(COURT_ACTOR* rebounder, int32_t defensive);
void Vip_OnDeflection(COURT_ACTOR* player);
void Vip_OnInboundPass(COURT_ACTOR* inbounder, COURT_ACTOR* receiver);
void Vip_OnDribbleMove(COURT_ACTOR* player, int32_t code);
void Vip_BeginIsolation(COURT_ACTOR* player);
void Vip_OnCatchOnDefence(COURT_ACTOR* catcher);
void Vip_OnPivot(COURT_ACTOR* player);
void Vip_NoteMatchup(COURT_ACTOR* player);
// A player in the front court of the given offence (a defender in the half he defends).
int32_t Vip_IsInFrontCourtOf(const COURT_ACTOR* actor, const TEAM_AI_RECORD* offence);
void Vip_CountBackcourtHandling(COURT_ACTOR* player, int32_t holderCount, int32_t moveCode);

// The logged possession's entry while one is open (for tests and the playback's reads), else null.
struct VIP_POSSESSION;
const VIP_POSSESSION* Vip_GetCurrentPossession();
