// The posting entries of the game event log: one small function per event type that builds the
// type's participants, place and packed value word and posts it. Entries marked as gated post in
// a practice game only while its practice sub-kind keeps statistics. They take court actors unless
// said otherwise and return nothing callers use.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;

// ---- The key play ----
// The latest shot of the game as the reactions read it: the shooter, whether it went in and the
// margin it could decide (its point value), and when it was taken on the game's elapsed clock.
struct KEY_RECORD {
    int32_t id;
    float time;
    PLAYER_RECORD* player;
    uint8_t flag;    // 1: made
    uint8_t margin;  // its points
    uint8_t spare[2];
};
static_assert(sizeof(KEY_RECORD) == 16);
// The key record of an id: 107 is the key play (null before the game's first shot); other ids
// have none.
KEY_RECORD* KeyTable_FindKey(int32_t id);

// ---- Shots ----
void EventLog_PostShotStart(COURT_ACTOR* shooter);
// releaseKind: the shooting move's release kind (1 to 3, else plain); a, b, c the contest values.
void EventLog_PostShotRelease(COURT_ACTOR* shooter, int32_t releaseKind, float a, float b, float c, COURT_ACTOR* defender,
                              int32_t d);
void EventLog_PostBasket(COURT_ACTOR* scorer, int32_t points);
void EventLog_PostShotMiss(int32_t points, int32_t touchedRim);
void EventLog_PostFreeThrow(int32_t made);
void EventLog_PostRestartFreeThrow(int32_t made);
void EventLog_PostShotTouchedMiss(COURT_ACTOR* toucher, COURT_ACTOR* shooter, const VECTOR4* at, int32_t kind);
void EventLog_PostShotFake(COURT_ACTOR* faker);
void EventLog_PostShotFakeEnd(COURT_ACTOR* faker);
void EventLog_PostShotHang(COURT_ACTOR* shooter);
void EventLog_PostShotGather(COURT_ACTOR* shooter);
void EventLog_PostShotOver(COURT_ACTOR* shooter, COURT_ACTOR* defender);
void EventLog_PostRimHit(const VECTOR4* at);
void EventLog_PostBackboardHit(const VECTOR4* at);
void EventLog_PostRimRattle();
// The made ball has dropped out of the net (111, at the ball, player 1 the last scorer).
void EventLog_PostBallLeftNet();
void EventLog_PostTipBall(COURT_ACTOR* player);
void EventLog_PostReboundTip(COURT_ACTOR* player);
void EventLog_PostDeflection(COURT_ACTOR* player);
void EventLog_MarkDribbleMove(COURT_ACTOR* player);
void EventLog_ClearHitClocks();

// ---- Ball and possession ----
void EventLog_PostRebound(COURT_ACTOR* rebounder);
void EventLog_PostBallWon(COURT_ACTOR* player);
void EventLog_PostCatch(COURT_ACTOR* player);
void EventLog_PostCatchStart(COURT_ACTOR* player);
void EventLog_PostPass(COURT_ACTOR* passer, COURT_ACTOR* target, int32_t passKind, const VECTOR4* targetPoint, int32_t flag,
                       int32_t flag2);
void EventLog_PostPassFake(COURT_ACTOR* passer, COURT_ACTOR* target);
void EventLog_PostInboundPass(COURT_ACTOR* inbounder, COURT_ACTOR* receiver);
void EventLog_PostSteal(COURT_ACTOR* victim, COURT_ACTOR* stealer);
void EventLog_PostStealAttempt(COURT_ACTOR* player);
void EventLog_PostBallPickup(COURT_ACTOR* player);
void EventLog_PostBallLost(COURT_ACTOR* player);
void EventLog_PostLooseBall(int32_t flag);
void EventLog_PostFastBreakCheck();
void EventLog_PostPossessionChange(TEAM_AI_RECORD* gaining);
void EventLog_PostRestart();
void EventLog_PostBallBatted(COURT_ACTOR* player);
void EventLog_PostTipOutcome(COURT_ACTOR* tipper, COURT_ACTOR* getter, int32_t outcome);
void EventLog_PostBallTipped(COURT_ACTOR* tipper, COURT_ACTOR* from);
void EventLog_PostOutlet(COURT_ACTOR* first, COURT_ACTOR* second);

// ---- Moves between players ----
void EventLog_PostPostUp(COURT_ACTOR* actor, COURT_ACTOR* opponent);
void EventLog_PostPostUpEnd(COURT_ACTOR* actor);
void EventLog_PostAnkleBreakerStart(COURT_ACTOR* handler);
void EventLog_PostAnkleBreaker(COURT_ACTOR* handler, int32_t moveKind, int32_t flag);
void EventLog_PostAnkleBreakerEnd(COURT_ACTOR* handler);
void EventLog_PostDriveBy(COURT_ACTOR* driver);
void EventLog_PostDriveByC(COURT_ACTOR* driver);
void EventLog_PostBodyContact(COURT_ACTOR* a, COURT_ACTOR* b, int32_t kind);
void EventLog_PostCollision(COURT_ACTOR* a, COURT_ACTOR* b, int32_t flag);
void EventLog_PostContactEnd();
void EventLog_PostBoxOut(COURT_ACTOR* a, COURT_ACTOR* b);
void EventLog_PostInThePaint(COURT_ACTOR* player);
void EventLog_PostAnimTokenA(COURT_ACTOR* player, int32_t argument);
void EventLog_PostAnimTokenB(COURT_ACTOR* player, int32_t argument);
// Dunk steps 0-4, 7-10 and 15 post 92 to 101; steps 9 and 10 only by the flag (0: 99, else 100).
void EventLog_PostDunkStep(COURT_ACTOR* dunker, int32_t step);

// ---- Whistles, flow and people ----
void EventLog_PostWhistle(int32_t kind, COURT_ACTOR* player1, COURT_ACTOR* player2, int32_t flag, int32_t flag2);
void EventLog_PostInjury(COURT_ACTOR* player, int32_t injury);
void EventLog_PostInjuryStoppage(COURT_ACTOR* player);
void EventLog_PostInjuryReturn(PLAYER_RECORD* player);
void EventLog_PostSubstitution(COURT_ACTOR* in, COURT_ACTOR* out);
void EventLog_PostSubstitutionsDone(int32_t count);
void EventLog_PostSubstitutionCall();
void EventLog_PostPlayReset();
void EventLog_PostEndOfPeriod(int32_t period);
void EventLog_PostHalftime();
void EventLog_PostPeriodStart(int32_t period);
void EventLog_PostTipOffWon();
void EventLog_PostShotClock(int32_t seconds);
void EventLog_PostTimeout(TEAM_AI_RECORD* side, int32_t kind);
void EventLog_PostUserCall();
void EventLog_PostFreeThrowSetUp();

// ---- Supporting functions ----
int32_t EventLog_GetOutOfBoundsCause(COURT_ACTOR* player);
// The value word of a group of count substitutions (the latest type-15 events of the possession).
int32_t EventLog_AnalyseLineupChange(int32_t count);
// The reason word of one substitution (player in, player out).
int32_t EventLog_GetSubstitutionReason(COURT_ACTOR* in, COURT_ACTOR* out);
