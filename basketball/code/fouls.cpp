/*
 * Turns fouls, baskets, held balls and inbounds into calls, whistles, restarts and phase changes.
 * The current call lives in the shared game state, and a small private record adds the last fouler
 * and a few flags. A foul is counted and then judged for free throws. The call is later published
 * once to the rules record, and the made and missed handlers finish it when no throws are left.
 * Inbounds move through a state number from ready to thrown to received and back to 0, at which
 * point play is live. Drills and practice reuse these parts to place players, and an end-of-play
 * delay starts the next drill possession.
 */
#include "basketball/code/fouls.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/content/fade.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/inbounder.h"
#include "common/code/animation/control.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/eventpost.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/shotevents.h"
#include "basketball/code/statstore.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/referees.h"
#include "basketball/code/statcredit.h"
#include "basketball/code/violations.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/courtbounds.h"
#include "basketball/code/ai/courtgeom.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/movestate.h"
#include "basketball/code/ai/playermotion.h"
#include "common/code/animation/gamemath.h"
#include "common/code/animation/move.h"
#include "common/code/animation/anminstance.h"
#include "common/code/animation/anmactor.h"
#include "basketball/code/ai/whistles.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/drill.h"
#include "core/maths.h"
#include "basketball/code/ai/teamplayactor.h"
#include "basketball/code/ai/practice.h"

namespace {

// Call state kept beside the game state. Game_ResetCalls clears it as a whole, while SetCall
// touches only freeThrowsDue and heldBall.
struct CALLS {
    COURT_ACTOR* lastFouler;
    int32_t shootForPossession;  // a shoot-for-possession started the free throws
    int32_t freeThrowsDue;       // a fresh award whose sequence has not been opened yet
    int32_t heldBall;            // the current stoppage is a held ball
};
CALLS g_calls;

constexpr int32_t kTransitionDefenceSet = 21;
constexpr int32_t kContactMoveKind = 0x16;
constexpr int32_t kContactFacingGap = 10923;  // about 60 degrees
constexpr float kBallRadius = 11.811f;
constexpr int32_t kDrillSpots = 5;
constexpr uint32_t kAllBallsMask = 0x1FFFFFFu;

constexpr float kLateSeconds = 120.0f;
constexpr float kSidelineX = 880.4f;
constexpr float kBaselineZ = 1537.56f;
constexpr float kLaneHalfWidth = 335.28f;
constexpr float kBaselineMaxX = 683.96f;

// The state pointer is dereferenced without a test, so the game state must exist before anything
// here runs.
GAME_STATE& G() { return *Game_GetState(); }
// Game time: the gameplay clock at the root of the timer tree.
int32_t IsStreetType()
{
    const int32_t t = GameSettings_GetGameType();
    return t == 7 || t == 8;
}
TEAM_GAME_STATE* StateOf(const TEAM_AI_RECORD* side) { return side != nullptr ? side->gameState : nullptr; }
int32_t DirectionOf(const TEAM_AI_RECORD* side)
{
    const TEAM_GAME_STATE* s = StateOf(side);
    // A missing side or state counts as attacking towards +z, so the result is always 1 or -1 and
    // can be used as a factor.
    return s != nullptr && s->attackDirection < 0 ? -1 : 1;
}
int32_t MoveKind(const COURT_ACTOR* a) { return a != nullptr ? MoveState_GetKind(a->moveState) : -1; }
COURT_ACTOR* GameBallHolder()
{
    BALL_RECORD* b = Ball_GetGameBall();
    // A ball held by something other than a player, such as an official, counts as having no
    // holder here.
    return b != nullptr && b->holder != nullptr && b->holder->kind == ACTOR_KIND_PLAYER ? b->holder : nullptr;
}
bool AnyDrillEndRule() { return Drill_GetEndRule(TeamAI_GetHomeRecord()) != 0 || Drill_GetEndRule(TeamAI_GetAwayRecord()) != 0; }

// Every mode restarts a held ball or a half-court possession at the top of the attacked half.
VECTOR4 DefaultRestartSpot(int32_t direction) { return {0.0f, 0.0f, static_cast<float>(direction) * GAME_DEFAULT_RESTART_Z, 1.0f}; }

void SetCall(COURT_ACTOR* player, int32_t kind, int32_t count)
{
    G().call.player = player;
    G().call.kind = kind;
    // words[0] keeps the number of throws awarded and words[1] the number left. Both start equal,
    // and other methods read a difference between them as a series under way.
    G().call.words[0] = count;
    G().call.words[1] = count;
    // Marks the award as not yet published; Game_OpenFreeThrows consumes the mark. A call without
    // throws has nothing to open.
    g_calls.freeThrowsDue = count > 0 ? 1 : 0;
    // A new call replaces a held ball as the reason for the stoppage.
    g_calls.heldBall = 0;
}

}  // namespace

// ---- Fouls ----

void Game_CountFoul(COURT_ACTOR* player, int32_t count)
{
    // Stored before the null check, so a call without a player also clears the previous fouler.
    g_calls.lastFouler = player;
    if (player == nullptr) return;
    if (PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(player)) PlayerGame_AddFoul(r);
    // A count of 0 charges the foul to the player alone and leaves the team totals as they are.
    if (count == 0) return;
    if (TEAM_GAME_STATE* s = StateOf(player->team)) {
        s->teamFouls += 1;
        // Fouls in the last two minutes are counted twice over, in the team total and in a late
        // total with its own, lower limit.
        if (Game_GetGameClock() < kLateSeconds) s->lateFouls += 1;
    }
}

COURT_ACTOR* Game_GetLastFouler() { return g_calls.lastFouler; }

void Game_ResetCalls() { g_calls = CALLS{}; }

int32_t Game_GetFoulLimit(int32_t period)
{
    if (period < 1) return 0;
    // The number of team fouls at which the penalty begins: the fifth in periods 1 to 4, the
    // fourth in later periods.
    return period <= 4 ? 5 : 4;
}

int32_t Side_IsInPenalty(const TEAM_AI_RECORD* side)
{
    const TEAM_GAME_STATE* s = StateOf(side);
    if (s == nullptr) return 0;
    // The second late foul brings the penalty whatever the total, so a side with 2 team fouls,
    // both late, is in it. The totals are read as they stand, so a foul just committed matters
    // only if Game_CountFoul has already run for it.
    return s->lateFouls > 1 || s->teamFouls >= Game_GetFoulLimit(Game_GetPeriod()) ? 1 : 0;
}

int32_t Side_HasFoulsToGive(const TEAM_AI_RECORD* side)
{
    const TEAM_GAME_STATE* s = StateOf(side);
    if (s == nullptr) return 0;
    // One less than the penalty limit: a side with 3 team fouls in period 2 can commit a fourth
    // without reaching 5.
    const int32_t below = Game_GetPeriod() <= 4 ? 4 : 3;
    if (s->teamFouls >= below) return 0;
    // Inside the last two minutes one late foul uses up what was left, since a second one brings
    // the penalty.
    if (Game_GetGameClock() < kLateSeconds && s->lateFouls >= 1) return 0;
    return 1;
}

int32_t Side_GetFoulsToGive(const TEAM_AI_RECORD* side)
{
    const TEAM_GAME_STATE* s = StateOf(side);
    if (s == nullptr) return 0;
    // In period 2 with 3 team fouls this gives 2. The value is not held at zero, so a side with 6
    // fouls gets -1.
    int32_t n = Game_GetFoulLimit(Game_GetPeriod()) - s->teamFouls;
    if (Game_GetGameClock() < kLateSeconds) {
        // Late in the period the answer is at most 1 with no late foul yet and 0 after the first.
        // The cap only lowers n.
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
    // Both team records are used without a null test, so they must exist when the fouls are
    // cleared.
    for (TEAM_GAME_STATE* s : {TeamGame_GetHome(), TeamGame_GetAway()}) {
        s->teamFouls = 0;
        s->lateFouls = 0;
    }
}

// Decides whether a foul gives free throws. Returns 1 with a call set for the fouled player, or 0
// with the current call untouched. *out becomes 1 only for a shooting foul, which is tested first
// and so wins over the penalty.
int32_t Game_SetFoulCall(COURT_ACTOR* fouled, int32_t shooting, int32_t* out, int32_t force)
{
    if (out != nullptr) *out = 0;
    if (IsStreetType() || GameType_Is4Sub2() || fouled == nullptr || fouled->team == nullptr) return 0;
    // The penalty is judged on the side that fouled, not on the side of the player who will shoot.
    const TEAM_AI_RECORD* fouling = fouled->team->opponent;
    int32_t kind;
    int32_t count = 2;
    // force skips all the shooting tests. Otherwise the player must be in a shooting move that is
    // not protected, and the foul setting must be above almost zero.
    if (force || (shooting && Game_GetShootingFoulFactor() > 0.01f && Mvs_IsShooting(fouled) && !Mvs_IsProtected(fouled))) {
        BALL_RECORD* held = Actor_GetHeldBall(fouled);
        BALL_RECORD* game = Ball_GetGameBall();
        // While the fouled player still has the ball, his place on the court decides between 2 and
        // 3 throws. Once it has left his hands, the flag on the game ball does, because he may
        // have landed somewhere else.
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
    // The search runs only when no shooter was given. The highest rating wins and a tie keeps the
    // earlier player. Players without a game record score -1 and cannot beat the starting value;
    // if nobody qualifies, the call is set with no player.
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
    // The game hold lasts as long as the offence has a free-throw shooter in place.
    if (TeamPlay_HasFreeThrowShooter(G().offence))
        GameHold_Set();
    else
        GameHold_Clear();
}

void Game_OnFreeThrowMade(intptr_t)
{
    EVT_FreeThrowMade(G().call.player, G().call.kind == CALL_BEST_SHOOTER ? 1 : 0);
    HoldByShooter();
    // The steps below belong to the last throw. While throws are left, only the event and the hold
    // are handled.
    if (G().call.words[1] < 1) {
        Game_PauseGameClock();
        if (G().call.kind == CALL_BEST_SHOOTER) {
            // A best-shooter call has no baseline inbound; Game_FinishCall decides how play goes
            // on.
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
    // After a last miss no restart is set and the phase is not changed, unlike after a make. Only
    // a best-shooter call still ends through a whistle.
    if (G().call.words[1] < 1) {
        if (G().call.kind == CALL_BEST_SHOOTER)
            Game_FinishCall();
        else
            G().call.kind = CALL_NONE;
    }
}

void Game_SetUpNextFreeThrow(COURT_ACTOR* shooter)
{
    // Passing null keeps the player already named by the call.
    if (shooter != nullptr) G().call.player = shooter;
    if (G().call.words[1] < 1) {
        Game_FinishCall();
        return;
    }
    HoldByShooter();
    Bhv_FreeThrowReset(G().call.player);
}

void Game_FinishCall()
{
    // The whistle action becomes due 1.1 seconds of gameplay time from now at the earliest.
    const WHISTLE_RECORD r = {0, nullptr, 0, Gameplay_GetTime() + 1.1f};
    // A queued call takes over before this one is dropped, and its whistle leads to the foul
    // restart. Without one the whistle leads to a dead ball that clears the call, and only this
    // path sets the whistle phase here.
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
    // The scoring flag makes a basket count once: the paths below clear it, so a second report for
    // the same shot ends here.
    if (ball == nullptr || (ball->flags & BALL_FLAG_SCORING) == 0) return;
    if ((ball->flags & BALL_FLAG_BEYOND_ARC) != 0)
        EVT_ThreePointerMade(scorer);
    else
        EVT_TwoPointerMade(scorer, ball);
    // After a basket the clock keeps running for most of the period and stops only late in it.
    if (Game_GetPhase() == PHASE_LIVE && Game_IsLateInPeriod()) Game_PauseGameClock();
    // In a drill with an end rule a basket ends the play within a second. A shorter delay already
    // running is kept.
    if (AnyDrillEndRule() && (!G().endDelayFlag || G().endDelay > 1.0f)) {
        G().endDelayFlag = 1;
        G().endDelay = 1.0f;
    }
    if (IsStreetType() && GameSettings_IsKnockout()) {
        Game_ScoreKnockout(scorer, ball);
        return;
    }
    // The shootout's round keeps the ball live: a restart would leave the shooter's next ball
    // waiting on an inbound that never comes.
    if (!Whistle_IsPending() && Game_GetPhase() != PHASE_PERIOD_OVER && !GameType_Is7Sub3()) {
        // Read before the possession switches below, so the restart uses the direction in which
        // the basket was scored.
        const int32_t direction = Game_GetOffenseDirection();
        TEAM_AI_RECORD* side = G().defence;
        if (GameSettings_IsHalfCourt() && GameSettings_IsWinnersOut()) {
            // The scoring side keeps the ball.
            side = G().offence;
            Game_ResetShotClock();
            GameQuery_ScoreBugEnterMode5();
            // Two switches in a row leave possession with the scoring side, while the score bug is
            // stepped in between as if the ball had changed hands.
            Game_SwitchPossession();
            GameQuery_ScoreBugStepMode();
            Game_SwitchPossession();
        } else {
            GameQuery_ScoreBugStepMode();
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
    // A shot beyond the arc is tested first, so its flag wins even while free throws are in
    // progress. This path only records the score and stops the clock; it sets no restart.
    if (ball != nullptr && (ball->flags & BALL_FLAG_BEYOND_ARC) != 0)
        EVT_ThreePointerMade(scorer);
    else if (G().freeThrowOwnership)
        EVT_FreeThrowMade(scorer, G().call.kind == CALL_BEST_SHOOTER ? 1 : 0);
    else
        EVT_TwoPointerMade(scorer, ball);
    Game_PauseGameClock();
    if (IsStreetType() && GameSettings_IsKnockout()) Game_ScoreKnockout(scorer, ball);
}

void Game_ScoreKnockout(COURT_ACTOR* scorer, BALL_RECORD* ball)
{
    PLAYER_GAME_RECORD* r = scorer != nullptr ? Actor_GetGamePlayer(scorer) : nullptr;
    const float points = r != nullptr ? StatStore_GetPlayerStat(r->rosterPlayer, 29, 0) : 0.0f;
    // The bust applies only above the game point: with a game point of 21, 21 stands and 22 busts.
    if (GameSettings_IsStreetBust() && points > static_cast<float>(GameSettings_GetStreetGamePoint())) Stats_ApplyBustRule(scorer);
    // Must come before the free-throw call below, which gives up once the game is over. A winning
    // basket therefore leads to no more throws.
    Game_CheckGameOver();
    if (ball != nullptr) ball->flags &= ~BALL_FLAG_SCORING;
    GameHold_Clear();
    Game_CallScoreFreeThrows(0, 3, scorer);
}

void Game_CallScoreFreeThrows(intptr_t, int32_t count, COURT_ACTOR* player)
{
    if (G().gameOver) return;
    SetCall(player, CALL_STREET_SCORING, count);
    // A whistle already waiting is dropped first, so its action does not run beside the one armed
    // here.
    Whistle_Clear();
    const WHISTLE_RECORD r = {0, nullptr, 0, Gameplay_GetTime() + 1.0f};
    Whistle_Arm(Whistle_AfterDeadline, Whistle_ActionFreeThrowsForCaller, &r, 0);
    Game_SetPhase(PHASE_WHISTLE);
}

int32_t Game_IsRestartPending()
{
    // Equal counts mean that no throw of the series has been used yet, or that there is no series.
    // With 2 awarded and 2 left the answer is 0; with 1 left the ball's state decides.
    if (G().call.words[0] == G().call.words[1]) return 0;
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball == nullptr) return 0;
    switch (ball->state) {
    case BALL_STATE_NEW:
    case BALL_STATE_CONTACT:
    case BALL_STATE_LOOSE:
    case BALL_STATE_DROPPED: return 1;
    // A held ball is in order only in the hands of the player the call names.
    case BALL_STATE_HELD: return ball->holder != G().call.player ? 1 : 0;
    default: return 0;
    }
}

// ---- Restarts ----

VECTOR4* Game_ComputeRestartSpot(VECTOR4* out, int32_t kind, const TEAM_AI_RECORD* side, int32_t direction)
{
    VECTOR4 ball;
    Ball_GetGameBallPosition(&ball);
    // Each kind starts on the sideline nearer the ball; a ball exactly on the middle line goes to
    // the minus side. Only the baseline kind replaces this x.
    const float s = ball.x > 0.0f ? kSidelineX : -kSidelineX;
    const float bz = ball.z;
    *out = {s, 0.0f, 0.0f, 1.0f};
    switch (kind) {
    case RESTART_SIDELINE_INSIDE: out->z = Math_ClampFloat(bz, -853.44f, 853.44f); break;
    case RESTART_FREE_THROW_LINE_EXTENDED: out->z = bz > 0.0f ? 853.44f : -853.44f; break;
    case RESTART_ATTACKED_HALF: out->z = static_cast<float>(DirectionOf(side)) * 579.12f; break;
    case RESTART_HALF_COURT: out->z = 0.0f; break;
    case RESTART_BASELINE:
        // The spot is kept off the lane behind the basket and inside the corners: a ball at x =
        // 100 gives 335.28 and one at x = -800 gives -683.96.
        if (std::fabs(ball.x) < kLaneHalfWidth)
            out->x = ball.x < 0.0f ? -kLaneHalfWidth : kLaneHalfWidth;
        else
            out->x = Math_ClampFloat(ball.x, -kBaselineMaxX, kBaselineMaxX);
        // A direction of 0 means that the ball's own half decides which baseline is used.
        if (direction != 0)
            out->z = static_cast<float>(direction) * kBaselineZ;
        else
            out->z = bz > 0.0f ? kBaselineZ : -kBaselineZ;
        break;
    default: out->z = Math_ClampFloat(bz, -1341.12f, 1341.12f); break;
    }
    return out;
}

void Game_SetRestartForKind(TEAM_AI_RECORD* side, int32_t kind, int32_t direction)
{
    VECTOR4 spot;
    Game_ComputeRestartSpot(&spot, kind, side, direction);
    Game_SetRestart(side, &spot);
    // An inbound restart carries its spot's kind and no free throws.
    GAME_RULES* rules = Game_GetRules();
    // Written after Game_SetRestart, so these values stand whatever that call stored.
    rules->restartKind = kind;
    rules->restartCount = 0;
    rules->restartPlayer = nullptr;
}

void Game_SetupRestart(TEAM_AI_RECORD* side, int32_t kind, int32_t direction) { Game_SetRestartForKind(side, kind, direction); }

TEAM_AI_RECORD* Game_OnBallTouched(COURT_ACTOR* player)
{
    // Only actors of kind 1 count as touching the ball; for others the touch is ignored and no
    // team comes back.
    if (player == nullptr || player->kind != 1) return nullptr;
    if (BALL_RECORD* ball = Ball_GetGameBall()) ball->flags |= BALL_FLAG_TOUCHED;
    // A touch starts the game clock again, but only in the live phase and not in game type 4.
    if (Game_GetPhase() == PHASE_LIVE && GameSettings_GetGameType() != 4) Timer_Resume(&G().gameClock);
    // A touch by the defence marks the possession as changed and ends the special treatment of a
    // frontcourt restart.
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
    const WHISTLE_RECORD r = {0, nullptr, 0, Gameplay_GetTime() + 1.0f};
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
    // The player passed in is the one who will shoot, so his side becomes the offence whoever had
    // the ball before.
    G().offence = player->team;
    G().defence = player->team->opponent;
    Whistle_Clear();
    SetCall(player, CALL_STREET_FOUL, 2);
    // Bit 0 skips the whistle and puts the shooters in place at once. Without it the free throws
    // follow a whistle due one second later.
    if ((flags & 1) != 0) {
        Game_SetPhase(PHASE_FREE_THROWS);
        TeamPlay_PlaceShooters(0);
    } else {
        Game_ArmFreeThrowWhistle();
    }
}

int32_t Game_MarkInboundThrown(COURT_ACTOR* passer)
{
    // States 1 and 2 mean that the inbound is ready, 3 that the ball was thrown and 4 that it was
    // received. Only a ready inbound can be thrown, so a second call returns 0 and leaves the
    // responsible player alone.
    if (G().inboundState != 1 && G().inboundState != 2) return 0;
    EVT_SetResponsible(passer);  // a throw-in that goes out is the passer's
    G().inboundState = 3;
    return 1;
}

int32_t Game_IsInboundThrown() { return G().inboundState == 3 ? 1 : 0; }

int32_t Game_IsInboundReady()
{
    return G().phase == PHASE_DEAD_BALL && (G().inboundState == 1 || G().inboundState == 2) ? 1 : 0;
}

void Game_CompleteInbound(COURT_ACTOR* passer, COURT_ACTOR* receiver)
{
    if (G().phase != PHASE_DEAD_BALL) return;
    // State 3 still needs its pass event, so it goes through Game_OnInboundPass, which completes
    // the inbound itself. State 4 has had the event and is only completed.
    if (G().inboundState == 3)
        Game_OnInboundPass(passer, receiver);
    else if (G().inboundState == 4)
        Game_OnInboundComplete(passer, receiver);
}

// After a score the side scored on takes the ball in from behind the baseline it defends and may
// run along it. The dead-ball flag marks that restart until the dead ball ends.
int32_t Game_IsBaselineRun()
{
    if (G().phase != PHASE_DEAD_BALL || G().deadBall == 0 || G().restartSide == nullptr) return 0;
    const VECTOR4 at = Inbound_GetStandSpot();
    // The product is negative on the half the side defends: with attack direction 1, a spot behind
    // the -z baseline qualifies and one behind the +z baseline does not.
    return std::fabs(at.z) > GAME_COURT_HALF_LENGTH && at.z * static_cast<float>(DirectionOf(G().restartSide)) < 0.0f ? 1 : 0;
}
int32_t Game_IsInboundReceived() { return G().phase == PHASE_DEAD_BALL && G().inboundState == 4 ? 1 : 0; }
void Game_ClearInboundState() { G().inboundState = 0; }

void Game_OnInboundPass(COURT_ACTOR* inbounder, COURT_ACTOR* receiver)
{
    if (G().inboundState != 3) return;
    // Set before the event is posted, so anything that asks during it sees a received inbound. The
    // completion then returns the state to 0.
    G().inboundState = 4;
    EVT_InboundPass(inbounder, receiver);
    Game_OnInboundComplete(inbounder, receiver);
}

// Brings play back to life after an inbound: counts are reset, the phase goes live, and the
// players are released from their dead-ball flags.
void Game_OnInboundComplete(COURT_ACTOR* inbounder, COURT_ACTOR* receiver)
{
    Game_StopReadyCount();
    Game_ResetLaneCounts();
    // An ordinary inbound counts as a new possession. After a frontcourt restart it does so only
    // if the restart came from the sideline.
    G().possessionChanged = G().frontcourtRestart ? Game_IsRestartFromSideline() : 1;
    Game_RefillBackcourtCount();
    Game_SetCallTime(Gameplay_GetTime());
    // Applies when the inbounder is missing or has no controller assigned; an index below 0 means
    // none.
    if (inbounder == nullptr || inbounder->control == nullptr || inbounder->control->controllerIndex < 0) Stats_SetPasserRow(receiver);
    Game_SetPhase(PHASE_LIVE);
    // Every player on court is released and may pick up the ball again. The inbounder alone does
    // not get the team-play flag.
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (a->control != nullptr) a->control->stateBits &= ~0x202u;
        if (a->instance != nullptr) a->instance->flags &= ~0x100u;
        if (a->behaviours != nullptr) Bhv_SetPickupArmed(a->behaviours, 1);
        if (a != inbounder) TeamPlay_SetActorFlags(a, 0x100);
    }
    // The pass is in hand: the events' inbound mark ends here, so a later ball out of bounds is
    // restarted where it left the court, not at this inbound's spot.
    EVT_InboundOver(receiver);
    // Cleared last, so the steps above still see the inbound as under way.
    G().inboundState = 0;
}

int32_t Game_GetEndDelayFlag() { return G().endDelayFlag; }
void Game_SetEndDelayFlag(int32_t value) { G().endDelayFlag = value; }

// ---- Shoot for possession ----

void Game_StartShootForPossession(TEAM_AI_RECORD* side, int32_t direct)
{
    if (side == nullptr) return;
    Whistle_Clear();
    g_calls.shootForPossession = 1;
    Game_SetPhase(PHASE_FREE_THROWS);
    G().offence = side;
    G().defence = side->opponent;
    const int32_t perSide = Game_GetPlayersPerSide();
    if (GameSettings_IsRotatingShooter() && perSide > 1) {
        // The home side always sends its first player on court in this mode; only the away side
        // rotates.
        COURT_ACTOR* shooter = side->onCourt;
        if (side != TeamAI_GetHomeRecord()) {
            // The away side's shooters take turns.
            int32_t& k = G().rotationCounter;
            // Brings the counter back into range, for instance after the number of players per
            // side went down. With three per side it runs 0, 1, 2, 0. If the list ends early, the
            // first player shoots.
            if (k < 0 || k >= perSide) k = 0;
            COURT_ACTOR* a = side->onCourt;
            for (int32_t i = 0; i < k && a != nullptr; ++i) a = Actor_NextSameSide(a);
            if (a != nullptr) shooter = a;
            k = (k + 1) % perSide;
        }
        SetCall(shooter, CALL_SHOOT_FOR_POSSESSION, 2);
        if (direct)
            Game_ArmFreeThrowWhistleIfPlaying();
        else
            TeamPlay_PlaceShooters(0);
        return;
    }
    COURT_ACTOR* shooter = nullptr;
    float best = 0.0f;
    for (COURT_ACTOR* a = side->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(a);
        const float v = r != nullptr ? AI_GetShotThreeChance(r) : 0.0f;
        // The first player is taken whatever his chance, so a side whose chances are all 0 still
        // gets a shooter. Later players must be strictly better.
        if (shooter == nullptr || v > best) {
            best = v;
            shooter = a;
        }
    }
    SetCall(shooter, CALL_SHOOT_FOR_POSSESSION, 2);
    TeamPlay_PlaceShooters(0);
}

int32_t Game_IsShootForPossession() { return g_calls.shootForPossession; }

void Game_OpenFreeThrows()
{
    // Publishes each award once. The mark is dropped before the event goes out, so a repeated call
    // during or after it does nothing.
    if (!g_calls.freeThrowsDue) return;
    g_calls.freeThrowsDue = 0;
    GAME_RULES* rules = Game_GetRules();
    // The rules record is filled before EventLog_PostRestart, so the event is posted with the new
    // call in place.
    rules->restartPlayer = G().call.player;
    rules->restartKind = G().call.kind;
    rules->restartCount = static_cast<int32_t>(G().call.words[0]);
    rules->freeThrowShooter = G().call.player;
    EventLog_PostRestart();
}
int32_t Game_GetFreeThrowsAwarded() { return static_cast<int32_t>(G().call.words[0]); }
int32_t Game_GetFreeThrowsLeft() { return static_cast<int32_t>(G().call.words[1]); }

// ---- Technical on a coach, contact rule, held ball and the half-court checks ----

void Game_CallTechnicalOnCoach(COURT_ACTOR* actor)
{
    // Applies only to a head coach, outside the street types, and while no other technical is
    // waiting. A team whose first counter is already 1 or more gets no further one.
    if (IsStreetType() || Game_GetTechnicalPlayer() != nullptr || actor == nullptr || actor->kind != ACTOR_KIND_HEAD_COACH) return;
    const TEAM_GAME_STATE* s = StateOf(actor->team);
    if (s == nullptr || s->counters[0] >= 1) return;
    Game_SetTechnicalPlayer(actor);
}

// Two separate tests can give 1. The first needs only the ball holder far from the basket with a
// teammate near the ball and no defender. The second looks at a fast break in which both players
// are in the contact move and the holder's facing has been knocked off its stored heading.
int32_t Game_TestContactRule(COURT_ACTOR* player, COURT_ACTOR* other)
{
    if (player == nullptr || other == nullptr) return 0;
    COURT_ACTOR* h = GameBallHolder();
    if (player == h && Actor_GetDistToTargetBasket(player) >= 457.2f) {
        // Team play's count around the ball: attackers with him and nobody of the defence
        // between him and the basket.
        int32_t attackers = 0, defenders = 0;
        TeamPlay_CountAroundBall(&attackers, &defenders);
        if (attackers > 0 && defenders == 0) return 1;
    }
    if (player != h || G().defence == nullptr || Defense_GetSet(G().defence) != kTransitionDefenceSet) return 0;
    // A product of zero or less means that the player is still in his own half or on the middle
    // line.
    if (Actor_GetPosZ(player) * static_cast<float>(Actor_GetAttackDirection(player)) <= 0.0f) return 0;
    // How far the nearest of the other side is ahead of the player toward the offence's basket.
    const float d = Actor_GetDistanceToOffenseBasket(player);
    float m = 1e30f;
    if (other->team != nullptr)
        for (COURT_ACTOR* a = other->team->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
            // Negative when the opponent is nearer the basket than the player. With the player at
            // 600 and an opponent at 480 this is -120, and the test below returns 0; an opponent
            // at 550 gives -50 and the test goes on.
            const float ahead = Actor_GetDistanceToOffenseBasket(a) - d;
            if (ahead < m) m = ahead;
        }
    if (m < -91.44f) return 0;
    if (MoveKind(player) != kContactMoveKind || MoveKind(other) != kContactMoveKind) return 0;
    const int32_t stored = player->instance != nullptr ? static_cast<int32_t>(player->instance->heading) : 0;
    // Narrowing to 16 bits gives the shorter way round the circle. A facing of 65000 against a
    // stored 500 becomes -1036, not 64500.
    const int32_t gap = static_cast<int16_t>(static_cast<uint16_t>(Anm_GetActorFacing(player) - stored));
    return std::abs(gap) > kContactFacingGap ? 1 : 0;
}

int32_t Game_NeedsTakeBack(COURT_ACTOR* player, BALL_RECORD* ball)
{
    COURT_ACTOR* c = G().takeBackPlayer;
    if (!GameSettings_IsHalfCourt() || c == nullptr || player == nullptr) return 0;
    // With a rotating shooter each player stands for himself, so even a teammate of the stored
    // player has to take the ball back. Otherwise one player clears it for his whole side.
    const bool needs = GameSettings_IsRotatingShooter() ? player != c : c->team != player->team;
    return needs && ball != nullptr && ball == Ball_GetGameBall() ? 1 : 0;
}

void Game_ResolveHalfCourtCheck(COURT_ACTOR*, BALL_RECORD* ball)
{
    // Uses the same scoring flag as Game_OnFieldGoalMade and clears it, so a basket settled here
    // is not counted there again.
    if (ball == nullptr || (ball->flags & BALL_FLAG_SCORING) == 0) return;
    ball->flags &= ~BALL_FLAG_SCORING;
    Game_SetRestartAtDefaultSpot(G().defence, nullptr);
    if (COURT_ACTOR* c = G().takeBackPlayer)
        Game_SetRestartAtDefaultSpot(c->team, c);
    else
        Game_SetRestartAtDefaultSpot(G().defence, nullptr);
    Game_SetPhase(PHASE_DEAD_BALL);
}

void Game_RestartAtBallSide()
{
    BALL_RECORD* ball = Ball_GetGameBall();
    // A holder has to let go first, since the ball may be put at the restart spot below.
    if (ball != nullptr && ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
    TEAM_AI_RECORD* offence = G().offence;
    const int32_t direction = DirectionOf(offence);
    VECTOR4 spot;
    if (GameSettings_GetHalfCourtStartingPossession() != 0) {
        spot = DefaultRestartSpot(direction);
        // The ball's centre is lifted by its radius, so the ball rests on the floor and does not
        // sink into it.
        spot.y = kBallRadius;
        Game_PlaceBallAt(&spot);
    } else if (ball != nullptr && ball->owner != nullptr && ball->owner->team == offence) {
        spot = DefaultRestartSpot(direction);
    } else {
        spot = DefaultRestartSpot(direction);
    }
    Game_SetRestart(offence, &spot);
    Game_SetPhase(PHASE_DEAD_BALL);
}

// In the street types the side of the first player loses the ball. Elsewhere a held ball in live
// play leads to a jump ball, with the home player passed first whichever order the two arrive in.
void Game_OnHeldBall(COURT_ACTOR* player, COURT_ACTOR* other)
{
    if (player == nullptr || player->team == nullptr) return;
    if (GameSettings_GetGameType() == 4 && !GameType_Is4Sub1()) return;
    if (IsStreetType()) {
        if (GameSettings_IsKnockout()) return;
        // The street game gives the ball to the side that did not hold it.
        G().call.words[1] = 0;
        g_calls.shootForPossession = 0;
        G().offence = player->team->opponent;
        G().defence = player->team;
        Game_ClearAllControlFlags(0x100);
        if (GameSettings_IsHalfCourt()) {
            Game_SetRestartAtDefaultSpot(G().offence, nullptr);
            Game_SetPhase(PHASE_DEAD_BALL);
        } else {
            Game_RestartAtBallSide();
        }
        G().sideCursor = G().defence;
        Game_ResetShotClock();
        return;
    }
    if (Game_GetPhase() != PHASE_LIVE) return;
    // Set before the whistle event and the jump ball, so Game_IsStoppageHeldBall already answers
    // yes while they are handled.
    g_calls.heldBall = 1;
    EVT_Whistle12(player, other);
    const bool playerIsHome = player->team == TeamAI_GetHomeRecord();
    Game_StartJumpBall(nullptr, playerIsHome ? player : other, playerIsHome ? other : player);
}

// ---- Control flags ----

void Game_SetAllControlFlags(uint32_t bits)
{
    // Reaches every actor with a control, not just the players on court, and also stops the
    // movement each one had asked for.
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->control == nullptr) continue;
        a->control->stateBits |= bits;
        a->control->desiredSpeed = 0.0f;
        a->control->desiredHeading = 0;
    }
}

void Game_HoldAllActors(uint32_t bits)
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (a->control == nullptr) continue;
        // Unlike Game_SetAllControlFlags this sets bits in flags and wipes stateBits, so
        // Game_ClearAllControlFlags does not undo it.
        a->control->flags |= bits;
        a->control->desiredSpeed = 0.0f;
        a->control->stateBits = 0;
    }
}

void Game_ClearAllControlFlags(uint32_t bits)
{
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (a->control != nullptr) a->control->stateBits &= ~bits;
}

void Side_ClearControlFlags(TEAM_AI_RECORD* side, uint32_t bits)
{
    if (side == nullptr) return;
    for (COURT_ACTOR* a = side->onCourt; a != nullptr; a = Actor_NextSameSide(a))
        if (a->control != nullptr) a->control->stateBits &= ~bits;
}

// ---- Drill and practice possessions ----

namespace {

// A random spot in the lane the offence attacks.
void RandomLaneSpot(float* x, float* z)
{
    *x = Rand_FloatRange(-COURT_LANE_HALF_WIDTH, COURT_LANE_HALF_WIDTH);
    *z = static_cast<float>(Game_GetOffenseDirection()) * Rand_FloatRange(COURT_LANE_DEPTH_Z, GAME_COURT_HALF_LENGTH);
}

// The offence faces the basket it attacks, the defence the other way.
ANGLE16 PlacementFacing(const COURT_ACTOR* a)
{
    // Being the offence and attacking +z are compared for equality: both true or both false gives
    // facing 0, a mix gives the half turn 32768. A defender against an offence attacking +z
    // therefore gets 32768.
    const bool towardPlusZ = (a->team == G().offence) == (Game_GetOffenseDirection() > 0);
    return towardPlusZ ? 0 : 32768;
}

void PlaceAt(COURT_ACTOR* a, float x, float z, ANGLE16 facing)
{
    Motion_PlaceActor(a, 1, x, z);
    Anm_SetActorFacing(a, facing);
}

}  // namespace

// Brings the visible players on court to a neutral stand before they are placed. The facing set
// here is provisional, since PlaceAt overwrites it for every player it moves.
void Game_PrepareActorsForPlacement()
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if ((a->flags & 1u) != 0) continue;  // hidden
        Mvs_ForceActorStand(a, 0);
        Bhv_ClearAll(a);
        if (a->control != nullptr) {
            a->control->stateBits = 0;
            if (a->behaviours != nullptr && a->behaviours->output != nullptr) Bhv_SaveOutput(a->control, a->behaviours->output);
        }
        Anm_SetActorFacing(a, 32768);
        PlayerMotion_SetWantedHeading(a, 32768);
        PlayerMotion_SetFacingHeading(a, 32768);
    }
    // With all bits given, this empties stateBits for every actor, including the hidden players
    // skipped above.
    Game_ClearAllControlFlags(~0u);
}

void Game_PlaceDrillPlayers()
{
    Game_PrepareActorsForPlacement();
    for (TEAM_AI_RECORD* side : {G().offence, G().defence}) {
        if (side == nullptr) continue;
        VECTOR4 spots[kDrillSpots] = {};
        int32_t count = 0;
        Drill_GetStartPositions(side->sideIndex, spots, &count);
        // The count comes from the drill and is used as a limit on the array, so it is held
        // between 0 and 5.
        if (count < 0) count = 0;
        if (count > kDrillSpots) count = kDrillSpots;
        int32_t i = 0;
        for (COURT_ACTOR* a = side->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
            if ((a->flags & 1u) != 0) continue;  // left out by the drill: stays where it put him
            float x, z;
            // Listed spots are handed out in on-court order. With 3 spots and 5 visible players
            // the last two get random places in the lane.
            if (i < count) {
                x = spots[i].x;
                z = spots[i].z;
            } else {
                RandomLaneSpot(&x, &z);
            }
            PlaceAt(a, x, z, PlacementFacing(a));
            // Advances only for a player who was placed, so a hidden one does not use up a spot.
            ++i;
        }
    }
}

void Game_PlacePracticeRestart()
{
    Game_PrepareActorsForPlacement();
    VECTOR4 spots[2];
    TeamPlay_GetPracticeSpots(&spots[0], &spots[1]);
    TEAM_AI_RECORD* sides[2] = {G().offence, G().defence};
    for (int32_t s = 0; s < 2; ++s) {
        if (sides[s] == nullptr) continue;
        for (COURT_ACTOR* a = sides[s]->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
            // The first player of each side takes the practice spot, and the rest are scattered in
            // the lane. The two first players face opposite ways whatever the attack direction.
            if (a == sides[s]->onCourt) {
                PlaceAt(a, spots[s].x, spots[s].z, s == 0 ? 0 : 32768);
                continue;
            }
            float x, z;
            RandomLaneSpot(&x, &z);
            PlaceAt(a, x, z, PlacementFacing(a));
        }
    }
}

void Game_PlacePracticeInbound()
{
    Game_PlacePracticeRestart();
    Game_SetRestartAtDefaultSpot(G().offence, nullptr);
    Game_SetPhase(PHASE_DEAD_BALL);
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* taker = G().defence != nullptr ? G().defence->onCourt : nullptr;
    if (ball == nullptr || taker == nullptr) return;
    // The ball must leave its old holder before it is attached to the new one.
    if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
    Ball_AttachToPlayer(ball, taker);
}

void Game_StartDrillReady()
{
    Game_PlaceDrillPlayers();
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball != nullptr && ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
    // A short ready count of half a second replaces the normal lead-in before the drill's play.
    G().readyCount.time = 0.5f;
    Timer_Resume(&G().readyCount);
    Game_SetPhase(PHASE_READY);
    COURT_ACTOR* inbounder = Drill_GetRestartHolder(G().offence);
    // When the drill names no holder, the ready phase stands and the ball stays where it was
    // dropped.
    if (inbounder == nullptr || ball == nullptr) return;
    inbounder->ballMask = kAllBallsMask;
    Ball_AttachToPlayer(ball, inbounder);
}

void Game_StartNextDrillPossession()
{
    TEAM_AI_RECORD* defending;
    // Picks the side that is made the defence and that the switch below then gives the ball. Word
    // 2 swaps the two sides first, and word 3 keeps them as they are.
    switch (Drill_GetSideWord()) {
    case 1: defending = TeamAI_GetAwayRecord(); break;
    case 2: defending = G().offence; break;
    case 3: defending = G().defence; break;
    default: defending = TeamAI_GetHomeRecord(); break;
    }
    ScreenFade_FromBlack(0.5f);
    if (defending != nullptr) {
        G().defence = defending;
        G().offence = defending->opponent;
    }
    // The switch hands the ball to the side just made the defence.
    Game_SwitchPossession();
    // The drill arranges its sides for the restart before anyone is placed.
    Drill_OnResetPlay(0);
    Game_StartDrillReady();
    // Comes after the placement and before the second Drill_OnResetPlay, which tells the drill
    // that its players are in position.
    Drill_Reset();
    Drill_OnResetPlay(1);
}

// ---- End-of-play delay ----

void Game_RequestEndDelay(int32_t force, float seconds)
{
    // Without force the request counts only if at least one side has a drill end rule, so ordinary
    // games ignore it.
    if (!force && !Drill_GetEndRule(TeamAI_GetHomeRecord()) && !Drill_GetEndRule(TeamAI_GetAwayRecord())) return;
    // A request can shorten a running delay but not lengthen it: with 1.0 left, 0.5 replaces it
    // and 2.0 is ignored. Callers may therefore send several requests in a row and the shortest
    // wins.
    if (!G().endDelayFlag || seconds < G().endDelay) {
        G().endDelayFlag = 1;
        G().endDelay = seconds;
    }
}

// Looks at the ball once per update and asks for the end of the play when the side's end rule is
// met. It only sends requests; Game_UpdateEndDelay runs the timer and starts the next possession.
void Side_UpdateEndDelay(TEAM_AI_RECORD* side)
{
    // A drill that stops its own plays skips the check; a challenge's possession clock asks for
    // its restarts itself.
    if (side == nullptr || Drill_HasFlags2(DRILL_RULE2_OWN_STOPS)) return;
    // Only a side with an end rule ends plays: without one a game's own whistles stand.
    const int32_t rule = Drill_GetEndRule(side);
    if (rule == 0) return;
    const int32_t phase = Game_GetPhase();
    if (phase != PHASE_DEAD_BALL && phase != PHASE_READY && phase != PHASE_LIVE && phase != PHASE_WHISTLE) return;
    if (phase == PHASE_DEAD_BALL) {
        // An inbound in progress is part of the play, so only a dead ball without one ends it.
        if (G().inboundState != 0) return;
        Game_RequestEndDelay(0, 1.0f);
    }
    BALL_RECORD* ball = Ball_GetGameBall();
    const int32_t b = ball != nullptr ? ball->state : BALL_STATE_NEW;
    COURT_ACTOR* holder = ball != nullptr && ball->holder != nullptr && ball->holder->kind == ACTOR_KIND_PLAYER ? ball->holder : nullptr;
    const bool opponentHolds = holder != nullptr && holder->team == side->opponent;
    // A free ball gone off the floor ends the drill's play: no official calls it, and the drill
    // players chase only balls on the court.
    if (ball != nullptr && ball->holder == nullptr && (b == BALL_STATE_NEW || b == BALL_STATE_CONTACT || b == BALL_STATE_LOOSE || b == BALL_STATE_DROPPED)) {
        VECTOR4 at{};
        Ball_GetPosition(ball, &at);
        if (std::fabs(at.x) > COURT_HALF_WIDTH || std::fabs(at.z) > COURT_HALF_LENGTH) Game_RequestEndDelay(0, 0.5f);
    }
    switch (rule) {
    case 2:
        // Rule 2 ends the play once the side itself has the ball.
        if (holder != nullptr && holder->team == side) Game_RequestEndDelay(0, 1.0f);
        break;
    case 3:
        // Rule 3 ends the play on a rebound, a make or a ball held by the opponent. The requests
        // are independent, and the shorter delay stays.
        if (b == BALL_STATE_REBOUND) Game_RequestEndDelay(0, 0.75f);
        if (b == BALL_STATE_MADE) Game_RequestEndDelay(0, 0.5f);
        if (opponentHolds) Game_RequestEndDelay(0, 0.5f);
        break;
    case 4:
        // Rule 4 ends the play as soon as the ball is out of a holder's hands. A pass or a knocked
        // ball gets 1.5 seconds, other states 0.5.
        if (b == BALL_STATE_PASSED || b == BALL_STATE_KNOCKED)
            Game_RequestEndDelay(0, 1.5f);
        else if (b != BALL_STATE_HELD)
            Game_RequestEndDelay(0, 0.5f);
        if (opponentHolds) Game_RequestEndDelay(0, 0.5f);
        break;
    case 5:
        // Rule 5 uses the shortest delay, 0.25 seconds: for a make, for an opponent with the ball,
        // and for a held ball whose release kind is not 0.
        if (b == BALL_STATE_MADE) Game_RequestEndDelay(0, 0.25f);
        if (holder != nullptr) {
            if (ball->releaseKind != 0) Game_RequestEndDelay(0, 0.25f);
            if (opponentHolds) Game_RequestEndDelay(0, 0.25f);
        }
        break;
    case 6:
        // Rule 6 also ends the play on a loose ball, and gives a rebound a little more time than
        // the other states.
        if (b == BALL_STATE_NEW || b == BALL_STATE_CONTACT || b == BALL_STATE_LOOSE || b == BALL_STATE_DROPPED || b == BALL_STATE_MADE)
            Game_RequestEndDelay(0, 0.5f);
        else if (b == BALL_STATE_REBOUND)
            Game_RequestEndDelay(0, 0.75f);
        if (opponentHolds) Game_RequestEndDelay(0, 0.5f);
        break;
    default:
        // Any other rule ends the play when the side is no longer the offence.
        if (side != G().offence) Game_RequestEndDelay(0, 1.0f);
        break;
    }
    // The drill's own ending replaces an official's whistle: the pending action is dropped and the
    // play ends after at most half a second.
    if (phase == PHASE_WHISTLE) {
        Whistle_Clear();
        Game_RequestEndDelay(0, 0.5f);
    }
}

// Without a delay running this looks for a reason to start one; with one running it counts down
// and starts the next possession at zero.
void Game_UpdateEndDelay()
{
    if (!G().endDelayFlag) {
        // The running drill may ask for a stop of its own.
        if (Drill_ShouldStopPlay()) {
            Game_RequestEndDelay(1, 1.0f);
            return;
        }
        Side_UpdateEndDelay(TeamAI_GetHomeRecord());
        Side_UpdateEndDelay(TeamAI_GetAwayRecord());
        return;
    }
    // A whistle blown during the countdown is dropped too, so its restart does not cut into the
    // next possession.
    if (Game_GetPhase() == PHASE_WHISTLE) Whistle_Clear();
    G().endDelay -= TimerRoot_LastFrameTime();
    // While team play is held the delay goes on below zero, and the next possession starts on the
    // first update after the hold ends.
    if (G().endDelay <= 0.0f && !TeamPlay_IsHeld()) {
        Game_StartNextDrillPossession();
        // Cleared after the new possession is set up, so a request raised during the setup does
        // not end the new play at once.
        G().endDelayFlag = 0;
    }
}

// ---- The stoppage's questions ----

COURT_ACTOR* Game_GetStoppageActor(int32_t n)
{
    // Index 0 is the player the call names, index 1 the one who fouled last; other indexes give
    // null.
    if (n == 0) return G().call.player;
    return n == 1 ? g_calls.lastFouler : nullptr;
}

TEAM_AI_RECORD* Game_GetStoppageTeam()
{
    const COURT_ACTOR* player = G().call.player;
    return player != nullptr ? player->team : nullptr;
}

int32_t Game_StoppageLeadsToFreeThrows() { return G().call.player != nullptr && Game_GetFreeThrowsLeft() > 0 ? 1 : 0; }
int32_t Game_IsStoppageHeldBall() { return g_calls.heldBall; }

int32_t Game_IsGatherFlagSet()
{
    const int32_t phase = Game_GetPhase();
    if (phase != PHASE_WHISTLE && phase != PHASE_DEAD_BALL) return 0;
    // True only while play is stopped with both players of the foul known and no throws left to
    // shoot.
    return G().call.player != nullptr && g_calls.lastFouler != nullptr && !Game_StoppageLeadsToFreeThrows() ? 1 : 0;
}

int32_t Game_IsMadeBasket() { return Game_GetRules()->madeBasket; }
int32_t Game_GetLastScoreValue() { return Game_GetRules()->lastPoints; }

TEAM_AI_RECORD* Game_GetRunTeam()
{
    // The home side is asked first, so it is the answer if both sides should have run points.
    for (TEAM_AI_RECORD* side : {TeamAI_GetHomeRecord(), TeamAI_GetAwayRecord()})
        if (side != nullptr && Game_GetScoringRunPoints(side) > 0) return side;
    return nullptr;
}

int32_t Game_GetFoulPendingWord() { return Whistle_IsPending(); }
int32_t Game_GetInboundCounter() { return G().inboundState; }
TEAM_AI_RECORD* Game_GetReferenceTeam() { return G().offence; }

int32_t Game_FindRecentPlay(int32_t kind, float* age, int32_t* flag)
{
    const GAME_EVENT* e = EventLog_FindLatestOfType(kind);
    // When no such event is logged, age and flag keep the caller's values, so check the result
    // before using them.
    if (e == nullptr) return 0;
    if (age != nullptr) *age = EventLog_GetGameTime() - e->gameTime;
    if (flag != nullptr) *flag = e->value;
    return 1;
}
