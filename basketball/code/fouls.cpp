#include "basketball/code/fouls.h"

#include <cmath>
#include <initializer_list>

#include "basketball/code/actor.h"
#include "basketball/code/control.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/referees.h"
#include "basketball/code/statcredit.h"
#include "basketball/code/violations.h"
#include "common/code/standins/events.h"
#include "common/code/standins/gamemodes.h"
#include "basketball/code/ai/gameplay.h"
#include "common/code/standins/gameplay.h"
#include "common/code/standins/moves.h"
#include "common/code/standins/saveservices.h"
#include "common/code/standins/teamplay.h"

namespace {

COURT_ACTOR* g_lastFouler = nullptr;

constexpr float kLateSeconds = 120.0f;
constexpr float kSidelineX = 880.4f;
constexpr float kBaselineZ = 1537.56f;
constexpr float kLaneHalfWidth = 335.28f;
constexpr float kBaselineMaxX = 683.96f;

GAME_STATE& G() { return *Game_GetState(); }
// Game time: the gameplay clock at the root of the timer tree.
float Now() { return TimerRoot_Get()->time; }
int32_t IsStreetType()
{
    const int32_t t = GameSettings_GetGameType();
    return t == 7 || t == 8;
}
TEAM_GAME_STATE* StateOf(const TEAM_AI_RECORD* side) { return side != nullptr ? side->gameState : nullptr; }
int32_t DirectionOf(const TEAM_AI_RECORD* side)
{
    const TEAM_GAME_STATE* s = StateOf(side);
    return s != nullptr && s->attackDirection < 0 ? -1 : 1;
}
float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

void SetCall(COURT_ACTOR* player, int32_t kind, int32_t count)
{
    G().call.player = player;
    G().call.kind = kind;
    G().call.words[0] = count;
    G().call.words[1] = count;
}

}  // namespace

// ---- Fouls ----

void Game_CountFoul(COURT_ACTOR* player, int32_t count)
{
    g_lastFouler = player;
    if (player == nullptr) return;
    if (PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(player)) PlayerGame_AddFoul(r);
    if (count == 0) return;
    if (TEAM_GAME_STATE* s = StateOf(player->team)) {
        s->teamFouls += 1;
        if (Game_GetGameClock() < kLateSeconds) s->lateFouls += 1;
    }
}

COURT_ACTOR* Game_GetLastFouler() { return g_lastFouler; }

int32_t Game_GetFoulLimit(int32_t period)
{
    if (period < 1) return 0;
    return period <= 4 ? 5 : 4;
}

int32_t Side_IsInPenalty(const TEAM_AI_RECORD* side)
{
    const TEAM_GAME_STATE* s = StateOf(side);
    if (s == nullptr) return 0;
    return s->lateFouls > 1 || s->teamFouls >= Game_GetFoulLimit(Game_GetPeriod()) ? 1 : 0;
}

int32_t Side_HasFoulsToGive(const TEAM_AI_RECORD* side)
{
    const TEAM_GAME_STATE* s = StateOf(side);
    if (s == nullptr) return 0;
    const int32_t below = Game_GetPeriod() <= 4 ? 4 : 3;
    if (s->teamFouls >= below) return 0;
    if (Game_GetGameClock() < kLateSeconds && s->lateFouls >= 1) return 0;
    return 1;
}

int32_t Side_GetFoulsToGive(const TEAM_AI_RECORD* side)
{
    const TEAM_GAME_STATE* s = StateOf(side);
    if (s == nullptr) return 0;
    int32_t n = Game_GetFoulLimit(Game_GetPeriod()) - s->teamFouls;
    if (Game_GetGameClock() < kLateSeconds) {
        const int32_t cap = s->lateFouls < 2 ? 1 - s->lateFouls : 0;
        if (n > cap) n = cap;
    }
    return n;
}

int32_t Side_HasMoreThanFourFouls(const TEAM_AI_RECORD* side)
{
    const TEAM_GAME_STATE* s = StateOf(side);
    return s != nullptr && s->teamFouls > 4 ? 1 : 0;
}

void Game_ClearTeamFouls()
{
    for (TEAM_GAME_STATE* s : {TeamGame_GetHome(), TeamGame_GetAway()}) {
        s->teamFouls = 0;
        s->lateFouls = 0;
    }
}

int32_t Game_SetFoulCall(COURT_ACTOR* fouled, int32_t shooting, int32_t* out, int32_t force)
{
    if (out != nullptr) *out = 0;
    if (IsStreetType() || GameType_Is4Sub2() || fouled == nullptr || fouled->team == nullptr) return 0;
    const TEAM_AI_RECORD* fouling = fouled->team->opponent;
    int32_t kind;
    int32_t count = 2;
    if (force || (shooting && Game_GetShootingFoulFactor() > 0.01f && Mvs_IsShooting(fouled) && !Mvs_IsProtected(fouled))) {
        BALL_RECORD* held = Actor_GetHeldBall(fouled);
        BALL_RECORD* game = Ball_GetGameBall();
        if (held != nullptr ? Court_AreAllInZone(fouled) != 0 : game != nullptr && (game->flags & BALL_FLAG_BEYOND_ARC) != 0) count = 3;
        if (out != nullptr) *out = 1;
        kind = CALL_SHOOTING_FOUL;
    } else if (Side_IsInPenalty(fouling)) {
        kind = CALL_PENALTY;
    } else if (Side_HasMoreThanFourFouls(fouling)) {
        kind = CALL_OVER_FOUL_LIMIT;
    } else {
        return 0;
    }
    SetCall(fouled, kind, count);
    return 1;
}

int32_t Game_SetBestShooterCall(COURT_ACTOR* shooter, TEAM_AI_RECORD* side, int32_t count)
{
    if (shooter == nullptr && side != nullptr) {
        int32_t best = -1;
        for (COURT_ACTOR* a = side->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
            PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
            const int32_t v = r != nullptr ? AI_GetRating03(r) : -1;
            if (v > best) {
                best = v;
                shooter = a;
            }
        }
    }
    SetCall(shooter, CALL_BEST_SHOOTER, count);
    return CALL_BEST_SHOOTER;
}

// ---- Free throws and baskets ----

void Game_EnterFreeThrows() { Game_SetPhase(PHASE_FREE_THROWS); }

static void HoldByShooter()
{
    if (TeamPlay_HasFreeThrowShooter(G().offence))
        GameHold_Set();
    else
        GameHold_Clear();
}

void Game_OnFreeThrowMade(intptr_t)
{
    Evt_FreeThrowMade(G().call.player, G().call.kind == CALL_BEST_SHOOTER ? 1 : 0);
    HoldByShooter();
    if (G().call.words[1] < 1) {
        Game_PauseGameClock();
        if (G().call.kind == CALL_BEST_SHOOTER) {
            Game_FinishCall();
        } else if (G().call.kind != CALL_STREET_SCORING) {
            // The side scored on restarts from under the basket it defends.
            TEAM_AI_RECORD* side = G().defence;
            Game_SetRestartForKind(side, RESTART_BASELINE, Game_GetOffenseDirection());
            Game_SetRestartFlags();
            Game_SetPhase(PHASE_DEAD_BALL);
            G().call.kind = CALL_NONE;
        }
    }
}

void Game_OnFreeThrowMissed()
{
    HoldByShooter();
    if (G().call.words[1] < 1) {
        if (G().call.kind == CALL_BEST_SHOOTER)
            Game_FinishCall();
        else
            G().call.kind = CALL_NONE;
    }
}

void Game_FinishCall()
{
    const WHISTLE_RECORD r = {0, nullptr, 0, Now() + 1.1f};
    if (G().queuedCall.kind != 0) {
        Game_PromoteQueuedCall();
        Whistle_Arm(Whistle_WhenSettled, Game_WhistleToFoulRestart, &r, 0);
    } else {
        Whistle_Arm(Whistle_WhenSettled, Game_WhistleToDeadBallClearCall, &r, 0);
        Game_SetPhase(PHASE_WHISTLE);
    }
}

void Game_OnFieldGoalMade(COURT_ACTOR* scorer, BALL_RECORD* ball, intptr_t)
{
    if (ball == nullptr || (ball->flags & BALL_FLAG_SCORING) == 0) return;
    if ((ball->flags & BALL_FLAG_BEYOND_ARC) != 0)
        Evt_ThreePointBasket(scorer);
    else
        Evt_TwoPointBasket(scorer, ball);
    if (Game_GetPhase() == PHASE_LIVE && Game_IsLateInPeriod()) Game_PauseGameClock();
    if (IsStreetType() && GameOptions_IsKnockout()) {
        Game_ScoreKnockout(scorer, ball);
        return;
    }
    if (!Whistle_IsPending() && Game_GetPhase() != PHASE_PERIOD_OVER) {
        const int32_t direction = Game_GetOffenseDirection();
        TEAM_AI_RECORD* side = G().defence;
        if (GameOptions_IsHalfCourt() && GameOptions_GetFollowingFlag()) {
            // The scoring side keeps the ball.
            side = G().offence;
            Game_ResetShotClock();
            Game_SwitchPossession();
            Game_SwitchPossession();
        }
        Game_SetRestartForKind(side, RESTART_BASELINE, direction);
        Game_SetRestartFlags();
        Game_SetPhase(PHASE_DEAD_BALL);
    }
    ball->flags &= ~BALL_FLAG_SCORING;
    GameHold_Clear();
}

void Game_OnBasketAfterWhistle(COURT_ACTOR* scorer, BALL_RECORD* ball)
{
    if (ball != nullptr && (ball->flags & BALL_FLAG_BEYOND_ARC) != 0)
        Evt_ThreePointBasket(scorer);
    else if (G().freeThrowOwnership)
        Evt_FreeThrowMade(scorer, G().call.kind == CALL_BEST_SHOOTER ? 1 : 0);
    else
        Evt_TwoPointBasket(scorer, ball);
    Game_PauseGameClock();
    if (IsStreetType() && GameOptions_IsKnockout()) Game_ScoreKnockout(scorer, ball);
}

void Game_ScoreKnockout(COURT_ACTOR* scorer, BALL_RECORD* ball)
{
    PLAYER_GAME_RECORD* r = scorer != nullptr ? Actor_GetGamePlayer(scorer) : nullptr;
    const float points = r != nullptr ? StatStore_GetPlayerStat(r->rosterPlayer, 29, 0) : 0.0f;
    if (GameOptions_IsStreetBust() && points > static_cast<float>(GameOptions_GetStreetGamePoint())) Stats_ApplyBustRule(scorer);
    Game_CheckGameOver();
    if (ball != nullptr) ball->flags &= ~BALL_FLAG_SCORING;
    GameHold_Clear();
    Game_CallScoreFreeThrows(0, 3, scorer);
}

void Game_CallScoreFreeThrows(intptr_t, int32_t count, COURT_ACTOR* player)
{
    if (G().gameOver) return;
    SetCall(player, CALL_STREET_SCORING, count);
    Whistle_Clear();
    const WHISTLE_RECORD r = {0, nullptr, 0, Now() + 1.0f};
    Whistle_Arm(Whistle_AfterDeadline, Whistle_ActionFreeThrowsForCaller, &r, 0);
    Game_SetPhase(PHASE_WHISTLE);
}

int32_t Game_IsRestartPending()
{
    if (G().call.words[0] == G().call.words[1]) return 0;
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr) return 0;
    switch (ball->state) {
    case BALL_STATE_NEW:
    case BALL_STATE_CONTACT:
    case BALL_STATE_LOOSE:
    case BALL_STATE_DROPPED: return 1;
    case BALL_STATE_HELD: return ball->holder != G().call.player ? 1 : 0;
    default: return 0;
    }
}

// ---- Restarts ----

VECTOR4* Game_ComputeRestartSpot(VECTOR4* out, int32_t kind, const TEAM_AI_RECORD* side, int32_t direction)
{
    VECTOR4 ball;
    Ball_GetGameBallPosition(&ball);
    const float s = ball.x > 0.0f ? kSidelineX : -kSidelineX;
    const float bz = ball.z;
    *out = {s, 0.0f, 0.0f, 1.0f};
    switch (kind) {
    case RESTART_SIDELINE_INSIDE: out->z = Clamp(bz, -853.44f, 853.44f); break;
    case RESTART_FREE_THROW_LINE_EXTENDED: out->z = bz > 0.0f ? 853.44f : -853.44f; break;
    case RESTART_ATTACKED_HALF: out->z = static_cast<float>(DirectionOf(side)) * 579.12f; break;
    case RESTART_HALF_COURT: out->z = 0.0f; break;
    case RESTART_BASELINE:
        if (std::fabs(ball.x) < kLaneHalfWidth)
            out->x = ball.x < 0.0f ? -kLaneHalfWidth : kLaneHalfWidth;
        else
            out->x = Clamp(ball.x, -kBaselineMaxX, kBaselineMaxX);
        if (direction != 0)
            out->z = static_cast<float>(direction) * kBaselineZ;
        else
            out->z = bz > 0.0f ? kBaselineZ : -kBaselineZ;
        break;
    default: out->z = Clamp(bz, -1341.12f, 1341.12f); break;
    }
    return out;
}

void Game_SetRestartForKind(TEAM_AI_RECORD* side, int32_t kind, int32_t direction)
{
    VECTOR4 spot;
    Game_ComputeRestartSpot(&spot, kind, side, direction);
    Game_SetRestart(side, &spot);
}

TEAM_AI_RECORD* Game_OnBallTouched(COURT_ACTOR* player)
{
    if (player == nullptr || player->kind != 1) return nullptr;
    if (BALL_RECORD* ball = Ball_GetGameBall()) ball->flags |= BALL_FLAG_TOUCHED;
    if (Game_GetPhase() == PHASE_LIVE && GameSettings_GetGameType() != 4) Timer_Resume(&G().gameClock);
    if (player->team != nullptr && player->team == G().defence) {
        G().possessionChanged = 1;
        G().frontcourtRestart = 0;
    }
    return player->team;
}

// ---- Inbounds, street calls and the end-of-play delay flag ----

void Game_ArmFreeThrowWhistle()
{
    Whistle_Clear();
    const WHISTLE_RECORD r = {0, nullptr, 0, Now() + 1.0f};
    Whistle_Arm(Whistle_AfterDeadline, Whistle_ActionFreeThrowsWithPresentation, &r, 0);
    Game_SetPhase(PHASE_WHISTLE);
}

void Game_ArmFreeThrowWhistleIfPlaying()
{
    if (!G().gameOver) Game_ArmFreeThrowWhistle();
}

void Game_CallStreetFoul(COURT_ACTOR* player, int32_t flags)
{
    if (player == nullptr || player->team == nullptr) return;
    G().offence = player->team;
    G().defence = player->team->opponent;
    Whistle_Clear();
    SetCall(player, CALL_STREET_FOUL, 2);
    if ((flags & 1) != 0) {
        Game_SetPhase(PHASE_FREE_THROWS);
        TeamPlay_PlaceShooters(0);
    } else {
        Game_ArmFreeThrowWhistle();
    }
}

int32_t Game_MarkInboundThrown(COURT_ACTOR* passer)
{
    if (G().inboundState != 1 && G().inboundState != 2) return 0;
    Evt_InboundThrown(passer);
    G().inboundState = 3;
    return 1;
}

int32_t Game_IsInboundThrown() { return G().inboundState == 3 ? 1 : 0; }
int32_t Game_IsInboundReceived() { return G().phase == PHASE_DEAD_BALL && G().inboundState == 4 ? 1 : 0; }
void Game_ClearInboundState() { G().inboundState = 0; }

void Game_OnInboundPass(COURT_ACTOR* inbounder, COURT_ACTOR* receiver)
{
    if (G().inboundState != 3) return;
    G().inboundState = 4;
    Game_OnInboundComplete(inbounder, receiver);
}

void Game_OnInboundComplete(COURT_ACTOR* inbounder, COURT_ACTOR* receiver)
{
    Game_StopReadyCount();
    Game_ResetLaneCounts();
    G().possessionChanged = G().frontcourtRestart ? Game_IsRestartFromSideline() : 1;
    Game_RefillBackcourtCount();
    Game_SetCallTime(Now());
    if (inbounder == nullptr || inbounder->control == nullptr || inbounder->control->controllerIndex < 0) Stats_SetPasserRow(receiver);
    Game_SetPhase(PHASE_LIVE);
    Evt_Inbound(inbounder, receiver);
    G().inboundState = 0;
}

int32_t Game_GetEndDelayFlag() { return G().endDelayFlag; }
void Game_SetEndDelayFlag(int32_t value) { G().endDelayFlag = value; }
