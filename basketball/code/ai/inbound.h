// The inbound set-up: at a dead ball restarted from out of bounds the team with the ball chooses
// an inbounder, a receiver and spots for everyone; a referee brings the ball and a player fetches
// it, or in check-ball games a defender hands it to the receiver at the top.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct BALL_RECORD;

constexpr float INBOUND_BASELINE_Z = 1432.56f;
constexpr float INBOUND_LOCKED_PENALTY = 121.92f;

struct INBOUND_SETUP {
    VECTOR4 spots[5];  // 0 the ball spot, 1 the receiver, 2-4 the others
    int32_t mode;      // 0 ordinary, 1 an inbound play
    COURT_ACTOR* inbounder;
    COURT_ACTOR* receiver;
    COURT_ACTOR* others[3];
    COURT_ACTOR* preferredReceiver;
    COURT_ACTOR* referee;
    COURT_ACTOR* fetcher;
    COURT_ACTOR* playSlots[5];
    int32_t play;
    int32_t setUp;
    int32_t placed;
    int32_t instantRequest;
    COURT_ACTOR* fetchMark;
    int32_t behaviourMark;
    int32_t announced;
    int32_t behaviourWord;
    int32_t spare[2];
};
static_assert(sizeof(INBOUND_SETUP) == 44 * 4);
static_assert(offsetof(INBOUND_SETUP, inbounder) == 21 * 4);
static_assert(offsetof(INBOUND_SETUP, setUp) == 35 * 4);

void Inbound_Reset();
INBOUND_SETUP* Inbound_Get();
COURT_ACTOR* Ctrl_GetInbounder();
// Where the inbound is taken: 0 behind an end line, 1 the left side line (x below 0), 2 the right.
int32_t Ctrl_GetInboundSide();
COURT_ACTOR* Ctrl_GetInboundPlayer(int32_t n);
void Inbound_SetSlotPlayer(COURT_ACTOR* player, int32_t n);
void Inbound_CopySpots(float* out);
COURT_ACTOR* Inbound_GetReferee();
COURT_ACTOR* Inbound_GetFetcher();
void Inbound_SetPreferredReceiver(COURT_ACTOR* player);
COURT_ACTOR* Inbound_GetPreferredReceiver();
// The nearest team-mate of the inbounder within the reach (metres) to throw the ball in to, or null.
COURT_ACTOR* Mvs_FindInboundTarget(COURT_ACTOR* inbounder, int32_t reach);
void Inbound_SetFetchMark(COURT_ACTOR* player);
void Inbound_RequestInstantPlacement(int32_t flag);
// The inbound starts afresh (a new period): with instant set, its set-up places everyone at once.
void Ctrl_ResetInbound(int32_t instant);
int32_t Inbound_IsSetUp();
// The spots of the five inbound participants (0 the ball, 1 the receiver, 2-4 the others).
const VECTOR4* Inbound_GetSpots();
int32_t Inbound_IsPlaced();
void Inbound_SetBehaviourMark();
int32_t Inbound_GetBehaviourMark();
void Inbound_SetBehaviourWord(int32_t value);
int32_t Inbound_GetBehaviourWord();
void Ctrl_SetFlagsAndStop(COURT_ACTOR* player, uint32_t flags);
int32_t Inbound_NeedsAnnouncement();
void Inbound_Announce();
int32_t Inbound_IsPlayRunning();
int32_t Inbound_GetFacingAngle();
int32_t Inbound_GetPressureLevel();
int32_t Inbound_IsCheckBall();

void TeamPlay_ChooseBallHandler(TEAM_AI_RECORD* team);
int32_t Inbound_UsesPlay(TEAM_AI_RECORD* team);
void Inbound_OrderPlaySlots(COURT_ACTOR** slots, TEAM_AI_RECORD* team, COURT_ACTOR* first);
// The spot table for a ball spot, mirrored to its side: index 0-3 (backcourt sideline, backcourt
// baseline, frontcourt sideline, frontcourt baseline) is returned.
int32_t Inbound_ComputeSpots(TEAM_AI_RECORD* team);
void Inbound_ChooseInbounder(TEAM_AI_RECORD* team);
void Inbound_ChooseSlots(TEAM_AI_RECORD* team);
void Inbound_ChooseCheckBall(TEAM_AI_RECORD* team);
void Inbound_SetUp(TEAM_AI_RECORD* team, int32_t keep);
void Inbound_PlacePlayers(TEAM_AI_RECORD* team);
void Inbound_SpreadOthers(COURT_ACTOR* receiver, COURT_ACTOR* checker);
COURT_ACTOR* Inbound_ChooseFetcher();
void Inbound_SendFetcher();
void Inbound_Update();
// An inbound pass the inbounder's side did not take (a free ball, or an opponent's catch) ends the
// inbound into live play: 1 when it did.
int32_t Inbound_EndUntakenPass(BALL_RECORD* ball);
void Inbound_PlaceNow();
// A user's button skips the walk to the spots of an inbound that is set up: everyone of it stands
// on his spot at once, the ball with the referee or the inbounder.
void Ctrl_SkipInbound();
