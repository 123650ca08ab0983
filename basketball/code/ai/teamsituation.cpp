/*
 * Answers team play's questions about the current situation and passes game events on to the
 * strategy, defence, transition and shot-role code. The queries mostly read live game state, while
 * g_sit keeps the camera code, the skip flag, the pending strategy mark and the tendency values
 * saved around a pause. The event hooks clear or mark the two team blocks and call the other
 * systems in a set order. Pause must come before resume, because the resume compares against what
 * the pause stored.
 */
#include "basketball/code/ai/teamsituation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "basketball/code/gamedata.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defencesteal.h"
#include "basketball/code/ai/doubleteam.h"
#include "basketball/code/ai/isolation.h"
#include "basketball/code/ai/vip.h"
#include "basketball/code/ai/vipbehave.h"
#include "basketball/code/ai/vipdecide.h"
#include "common/code/animation/move.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/holderstates.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/intent.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/stealpair.h"
#include "basketball/code/ai/movespot.h"
#include "basketball/code/ai/spacing.h"
#include "basketball/code/ai/strategy.h"
#include "basketball/code/ai/playspot.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/ai/teamplay_local.h"
#include "basketball/code/ai/transition.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "common/code/animation/motion.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/violations.h"
#include "basketball/code/director/gamedirector.h"
#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/clipboardslots.h"

using namespace teamplay;

namespace {

enum : int32_t {
    CAMERA_SITUATION_PLAY = 4,
    CAMERA_SITUATION_INTRO = 5,
    CAMERA_SITUATION_LINE_UP = 6,
    CAMERA_SITUATION_SUBSTITUTION = 7,
    CAMERA_SITUATION_CHALLENGE = 12,
    DIRECTOR_EVENT_CAMERA_SITUATION = 175,
};

constexpr float kFrontAngleDegrees = 50.0f;
// Angles run 65536 to a full turn: 14564 is 80 degrees, and 0x4000 below is 90.
constexpr int32_t kAroundAttackers = 14564;  // 80 degrees
constexpr int32_t kAroundDefenders = 0x4000;

// Filled in two halves: TeamPlay_OnPause stores the bases and the option word, TeamPlay_OnResume
// the live values. savedOption12 holds the inverse of the option, so 1 means it was off at the
// pause.
struct TENDENCY_CHANGES {
    int32_t savedOption12;
    float pairs[2][TENDENCY_COUNT][2];  // {base, live}
};

struct SITUATION_BLOCK {
    int32_t cameraSituation;
    int32_t skipFlag;
    int32_t strategyPending;
    TENDENCY_CHANGES changes;
};

SITUATION_BLOCK g_sit;

// Dereferenced without a test, so the game state must exist before any function here that uses it
// is called.
GAME_STATE& G() { return *Game_GetState(); }

// A null team and any side index other than 1 count as side 0, so the result can index a two-entry
// array directly.
int32_t SideOf(const TEAM_AI_RECORD* team) { return team != nullptr && team->sideIndex == 1 ? 1 : 0; }

// The last doubled player and the scratch words go on each call; strategy adds the two rows and
// the focus player, and timeoutFlag the time-out mark. Time-outs and dead balls pass neither, a
// change of possession passes the second, a restart both.
void ClearWords(TEAM_PLAY_STATE* b, bool strategy, bool timeoutFlag)
{
    if (b == nullptr) return;
    b->lastDoubled = nullptr;
    for (int32_t& w : b->periodScratch) w = 0;
    if (strategy) {
        b->offenceRow = nullptr;
        b->defenceRow = nullptr;
        b->focusPlayer = nullptr;
    }
    if (timeoutFlag) b->timeoutAfterHalf = 0;
}

void ClearBoth(bool strategy, bool timeoutFlag)
{
    ClearWords(TeamPlay_GetBlock(TeamAI_GetHomeRecord()), strategy, timeoutFlag);
    ClearWords(TeamPlay_GetBlock(TeamAI_GetAwayRecord()), strategy, timeoutFlag);
}

// The order must match the indices the getters give TeamTendency_GetBase, 0 for A to 4 for E, or
// the saved base and live values would belong to different tendencies.
float TendencyLive(TEAM_AI_RECORD* team, int32_t value)
{
    switch (value) {
    case 0: return TeamTendency_GetA(team);
    case 1: return TeamTendency_GetB(team);
    case 2: return TeamTendency_GetC(team);
    case 3: return TeamTendency_GetD(team);
    default: return TeamTendency_GetE(team);
    }
}

}  // namespace

// ---- Situation queries ----

COURT_ACTOR* Ctrl_GetBallOwner()
{
    BALL_RECORD* ball = GameBall();
    if (ball == nullptr) return nullptr;
    if (ball->holder != nullptr && ball->holder->kind == ACTOR_KIND_PLAYER) return ball->holder;
    // A pass in flight already belongs to its receiver, provided both he and the last holder are
    // players of the same team. A pass toward an opponent has no owner until somebody holds the
    // ball.
    if (ball->state == BALL_STATE_PASSED) {
        COURT_ACTOR* target = ball->passReceiver;
        COURT_ACTOR* passer = ball->lastHolder;
        if (target != nullptr && target->kind == ACTOR_KIND_PLAYER && passer != nullptr && passer->kind == ACTOR_KIND_PLAYER &&
            passer->team == target->team)
            return target;
    }
    return nullptr;
}

float Ctrl_GetPossessionTimeLeft()
{
    const float clock = Game_GetGameClock();
    const float shot = Game_GetShotClock();
    const int32_t type = Game_GetGameType();
    if (type == 7 || type == 8 || Game_IsShotClockOn()) return std::min(clock, shot);
    // Without a shot clock a full possession is still some ten seconds of play.
    return clock < Game_GetShotClockLength() ? clock : 10.0f;
}

// Walks the opposing players for the smallest distance; on a tie the first one met stays. With
// inFront set, an opponent must also pass the line test toward the basket the offence attacks,
// whichever team the player is on. Returns null when nobody qualifies.
COURT_ACTOR* Ctrl_FindNearestOpponent(COURT_ACTOR* player, COURT_ACTOR* excluded, int32_t inFront)
{
    if (player == nullptr || player->team == nullptr || player->team->opponent == nullptr) return nullptr;
    VECTOR4 basket{};
    Ctrl_GetOffenseBasketPos(&basket);
    const int32_t angle = Math_DegreesToAngle(kFrontAngleDegrees);
    COURT_ACTOR* best = nullptr;
    float bestDistance = FLT_MAX;
    for (COURT_ACTOR* a = player->team->opponent->onCourt; a != nullptr; a = NextOnTeam(a)) {
        if (a == excluded) continue;
        if (inFront && !WithinLine(player, basket, a, angle)) continue;
        const float d = Actor_GetDistToActor(player, a);
        if (d < bestDistance) {
            bestDistance = d;
            best = a;
        }
    }
    return best;
}

// The direction is expected to be 1 or -1 and picks the end of the court; 0 would give the centre.
VECTOR4* TeamPlay_GetBasketPos(VECTOR4* out, int32_t direction)
{
    *out = VECTOR4{0.0f, 0.0f, static_cast<float>(direction) * TEAM_BASKET_Z, 1.0f};
    return out;
}

VECTOR4* Ctrl_GetOffenseBasketPos(VECTOR4* out) { return TeamPlay_GetBasketPos(out, Game_GetOffenseDirection()); }

// Both outputs are written before any early return, so neither pointer may be null and a ball
// without a holder gives 0 and 0. The holder counts as the first attacker. A defender counts
// inside the 90 degree line test or when he is no farther from the basket than the holder.
void TeamPlay_CountAroundBall(int32_t* attackers, int32_t* defenders)
{
    *attackers = 0;
    *defenders = 0;
    COURT_ACTOR* holder = Holder();
    if (holder == nullptr || holder->team == nullptr) return;
    VECTOR4 basket{};
    TeamPlay_GetBasketPos(&basket, Direction(holder->team));
    // Kept squared, as is the defenders' distance it is compared with, so no square root is
    // needed.
    const float holderToBasket = DistSqXZ(Pos(holder), basket);
    *attackers = 1;
    for (COURT_ACTOR* a = holder->team->onCourt; a != nullptr; a = NextOnTeam(a))
        if (a != holder && WithinLine(holder, basket, a, kAroundAttackers)) ++*attackers;
    for (COURT_ACTOR* a = holder->team->opponent != nullptr ? holder->team->opponent->onCourt : nullptr; a != nullptr; a = NextOnTeam(a))
        if (WithinLine(holder, basket, a, kAroundDefenders) || DistSqXZ(Pos(a), basket) <= holderToBasket) ++*defenders;
}

void TeamPlay_HandOffBall(COURT_ACTOR* holder, COURT_ACTOR* receiver)
{
    if (holder == nullptr || Actor_GetPossessedBall(holder) == nullptr) return;
    if (receiver != nullptr) {
        // The holder is stopped before the pass starts, so the stop cannot cut into the pass.
        Ctrl_SetFlagsAndStop(holder, 0x2000);
        Bhv_StartPass(holder, receiver, 0);
        return;
    }
    // With no receiver the ball is let go as loose and the same player then goes to take it.
    BALL_RECORD* ball = Actor_GetPossessedBall(holder);
    Ball_Release(ball, BALL_STATE_LOOSE);
    Mvs_TakeLooseBall(holder);
}

// Unlike Player_MayPlay this starts from the actor and does not look at fouls; it asks for no
// injury type as well as injury state 0 or 3.
int32_t TeamPlay_IsPlayerAvailable(COURT_ACTOR* player)
{
    PLAYER_GAME_RECORD* r = Actor_GetGamePlayer(player);
    if (r == nullptr) return 0;
    const int32_t state = GamePlayer_GetInjuryState(r);
    return GamePlayer_GetInjuryType(r) == 0 && (state == 0 || state == 3) ? 1 : 0;
}

// Works from the roster record, so it can also judge a player who has no actor. Without a game
// record the answer is 0.
int32_t Player_MayPlay(const PLAYER_RECORD* player)
{
    const PLAYER_GAME_RECORD* r = player != nullptr ? static_cast<const PLAYER_GAME_RECORD*>(player->gameRecord) : nullptr;
    if (r == nullptr || r->fouledOut != 0) return 0;
    return r->injuryState == INJURY_STATE_NONE || r->injuryState == INJURY_STATE_CARRIED ? 1 : 0;
}

int32_t Actor_IsDeepInFrontCourt(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->motion == nullptr) return 0;
    // Multiplying by the direction makes one test serve both ends: z = -400 with direction -1
    // gives 400, which is past 304.8. Exactly 304.8 does not count.
    return actor->motion->current.position.z * static_cast<float>(Game_GetOffenseDirection()) > 304.8f ? 1 : 0;
}

int32_t TeamPlay_IsAnyoneShooting()
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        if (Mvs_IsShooting(a) || (a->moveState != nullptr && Mvs_GetRecentMark(a->moveState) != 0)) return 1;
    return 0;
}

// Holds one designated player per team. A claimant takes a vacant place, or replaces the present
// one if he is strictly nearer the ball holder and the present one is not in move kind 0x16. At
// 200 from the holder he replaces one at 300; with no holder the present one stays.
int32_t TeamPlay_ClaimDesignation(COURT_ACTOR* player)
{
    TEAM_PLAY_STATE* b = player != nullptr ? TeamPlay_GetBlock(player->team) : nullptr;
    if (b == nullptr) return 0;
    COURT_ACTOR* holder = Holder();
    if (b->designated == nullptr) {
        b->designated = player;
    } else if (holder != nullptr && b->designated != player && MoveKind(b->designated) != 0x16 &&
               Actor_GetDistToActor(player, holder) < Actor_GetDistToActor(b->designated, holder)) {
        b->designated = player;
    }
    if (b->designated == player) return 1;
    // A claimant who lost still gets a yes while his team is fouling, so several defenders can act
    // at once.
    return Defense_IsFouling(player->team);
}

int32_t Strategy_IsFoulingMode(TEAM_AI_RECORD* team)
{
    const int32_t code = Strategy_GetDefenseMode(team);
    return code == 3 || code == 4 ? 1 : 0;
}

// Copies exactly four words, so the caller's array must hold at least four; word 1 is the kind
// that TeamPlay_GetSituationKind returns.
void TeamPlay_SetSituation(const int32_t* words)
{
    for (int32_t i = 0; i < 4; ++i) G().teamPlayWords[i] = words[i];
}

int32_t TeamPlay_GetSituationKind() { return G().teamPlayWords[1]; }

void TeamPlay_SetSkipFlag(int32_t on) { g_sit.skipFlag = on != 0; }
int32_t TeamPlay_GetSkipFlag() { return g_sit.skipFlag; }

// ---- Camera situation ----

void TeamPlay_InitCameraSituation() { g_sit.cameraSituation = CAMERA_SITUATION_PLAY; }
void TeamPlay_ShutdownCameraSituation() {}
int32_t TeamPlay_GetCameraSituation() { return g_sit.cameraSituation; }

// The order of the tests is the priority: an active drill challenge decides by its own state, then
// two groups of game types force normal play, and the phase is looked at last.
int32_t TeamPlay_ComputeCameraSituation()
{
    if (DrillChal_IsActive()) {
        const int32_t s = DrillChal_GetState();
        // State 6 falls between the two ranges and keeps the normal play camera.
        return s == 4 || s == 5 || (s >= 7 && s <= 11) ? CAMERA_SITUATION_CHALLENGE : CAMERA_SITUATION_PLAY;
    }
    if (GameType_Is7Sub3() || GameType_Is7Sub4Or5()) return CAMERA_SITUATION_PLAY;
    switch (Game_GetPhase()) {
    case 1:
    case 2:
    case 5:
    case 6: return CAMERA_SITUATION_INTRO;
    case 7:
    // A substitution counts while it is pending and not yet done; after that the same phases go
    // back to the play camera.
    case 8: return Ctrl_IsSubstitutionPending() && Game_GetSubstitutionsDone() == 0 ? CAMERA_SITUATION_SUBSTITUTION : CAMERA_SITUATION_PLAY;
    case 14: return CAMERA_SITUATION_LINE_UP;
    default: return CAMERA_SITUATION_PLAY;
    }
}

// Computes the situation afresh instead of reading the stored code, so the answer does not depend
// on whether this frame's camera update has run.
int32_t TeamPlay_IsHeld()
{
    const int32_t s = TeamPlay_ComputeCameraSituation();
    return s == CAMERA_SITUATION_LINE_UP || s == CAMERA_SITUATION_SUBSTITUTION ? 1 : 0;
}

void TeamPlay_UpdateCameraSituation()
{
    const int32_t code = TeamPlay_ComputeCameraSituation();
    if (code == g_sit.cameraSituation) return;
    // Stored before the event is queued, so whoever handles the event and asks for the situation
    // reads the new code. The early return above keeps an unchanged situation from queuing an
    // event every time.
    g_sit.cameraSituation = code;
    GameDirector_QueueEvent(DIRECTOR_EVENT_CAMERA_SITUATION);
}

// ---- Tendencies ----

float TeamTendency_GetBase(const TEAM_AI_RECORD* team, int32_t value)
{
    if (value < 0 || value >= TENDENCY_COUNT) return 0.0f;
    // The test below is a negated comparison so that a NaN, which fails every comparison, returns
    // 0 as a negative value does.
    const float v = GameSettings_GetWords()->tendencyBases[SideOf(team)][value];
    // Settings from online play may hold anything; a tendency is a share.
    if (!(v >= 0.0f)) return 0.0f;
    return v > 1.0f ? 1.0f : v;
}

// Coach setting 7: the user decides on the intentional fouls.
int32_t TeamPlay_GetTeamOption12(const TEAM_AI_RECORD* team) { return CoachSettings_GetOption(SideOf(team), 7) != 0; }

// An offence row takes priority and adds its tempo to the base, with no clamp. Otherwise the base
// holds until period 4, from where the score margin picks one of four curves over the share of the
// period left.
float TeamTendency_GetA(TEAM_AI_RECORD* team)
{
    if (team == nullptr) return 0.5f;
    const float base = TeamTendency_GetBase(team, 0);
    if (const STRATEGY_OFFENCE_ROW* row = Strategy_GetOffenceRow(team)) return base + row->tempo;
    if (Game_GetPeriod() < 4) return base;
    const float length = Game_GetPeriodLength();
    // Share of the period still to play, 1 at its start and 0 at its end; a zero length counts as
    // the end and avoids a division by zero.
    const float r = length > 0.0f ? Game_GetGameClock() / length : 0.0f;
    const int32_t m = Game_GetScoreMargin(team);
    // Far behind, the value slides from the base at the start of the period to 1 at its halfway
    // point and stays there. With base 0.4 and 0.75 left: 0.25 * -0.6 * 2 + 1 = 0.7.
    if (m <= -15) {
        const float f = std::min(std::max(r, 0.5f), 1.0f);
        return (f - 0.5f) * (base - 1.0f) * 2.0f + 1.0f;
    }
    // Level or behind by up to 14, the base holds until 0.8 of the period is left, then rises to 1
    // at 0.5. Base 0.4 with 0.65 left gives 0.15 * -0.6 / 0.3 + 1 = 0.7.
    if (m < 1) {
        const float f = std::min(std::max(r, 0.5f), 0.8f);
        return (f - 0.5f) * (base - 1.0f) / 0.3f + 1.0f;
    }
    // Ahead by 1 to 9, the base holds until half the period is left, then falls to 0 at a quarter.
    // Base 0.4 with 0.375 left gives 0.125 * 0.4 * 4 = 0.2.
    if (m < 10) {
        const float f = std::min(std::max(r, 0.25f), 0.5f);
        return (f - 0.25f) * base * 4.0f;
    }
    // Ahead by 10 or more, the base no longer matters.
    return 0.5f;
}

float TeamTendency_GetB(TEAM_AI_RECORD* team)
{
    if (team == nullptr) return 0.0f;
    const int32_t code = Strategy_GetOffenseMode(team);
    // Offence modes 1 and 2 switch this tendency off from period 4 on; in earlier periods they
    // leave the team's base in force.
    if (Game_GetPeriod() >= 4 && (code == 1 || code == 2)) return 0.0f;
    if (code == 5) return 1.0f;
    return TeamTendency_GetBase(team, 1);
}

float TeamTendency_GetC(TEAM_AI_RECORD* team) { return TeamTendency_GetBase(team, 2); }

float TeamTendency_GetD(TEAM_AI_RECORD* team)
{
    const float base = TeamTendency_GetBase(team, 3);
    const STRATEGY_DEFENCE_ROW* row = Strategy_GetDefenceRow(team);
    // The row can raise the value above the base but not lower it.
    return row != nullptr ? std::max(base, row->pressure) : base;
}

float TeamTendency_GetE(TEAM_AI_RECORD* team) { return TeamTendency_GetBase(team, 4); }

float Team_GetHelpValue(TEAM_AI_RECORD* side)
{
    const float base = TeamTendency_GetE(side);
    const STRATEGY_DEFENCE_ROW* row = side != nullptr ? Strategy_GetDefenceRow(side) : nullptr;
    if (row == nullptr || !(row->pressure > base)) return base;
    return row->pressure > 1.0f ? 1.0f : row->pressure;
}

void TeamPlay_GetRotationNumbers(TEAM_AI_RECORD** team, int32_t* first, int32_t* second, int32_t* minutes)
{
    // Counter n of a side holds its points over the latest stretch in which the other side scored
    // at most n: the best run is the one whose margin is largest, the shorter one on a tie.
    const SCORING_RUNS* runs = GameStats_GetRuns();
    TEAM_AI_RECORD* best = nullptr;
    int32_t bestPoints = 0, bestAgainst = 0;
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t n = 0; n < SCORING_RUN_COUNTERS; ++n) {
            const int32_t points = runs->counters[side][n];
            // Counters of 8 at n = 0 and 12 at n = 4 both have margin 8, and the strict comparison
            // keeps the first. A margin of 0 or less is not a run, so the team stays null when no
            // side has one.
            if (points <= 0 || points - n <= bestPoints - bestAgainst) continue;
            best = TeamAI_GetRecord(side);
            bestPoints = points;
            bestAgainst = n;
        }
    }
    if (team != nullptr) *team = best;
    if (first != nullptr) *first = bestPoints;
    if (second != nullptr) *second = bestAgainst;
    if (minutes != nullptr) *minutes = ROTATION_MINUTES_SETTING;
}

int32_t TeamPlay_GetRotationCount(TEAM_AI_RECORD* team)
{
    TEAM_AI_RECORD* on = nullptr;
    int32_t first = 0, second = 0;
    TeamPlay_GetRotationNumbers(&on, &first, &second, nullptr);
    // The null test matters: with no run on, the recorded team is null too and would otherwise
    // equal a null argument.
    return team != nullptr && on == team ? first - second : 0;
}

void TeamTendency_SaveBases()
{
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t v = 0; v < TENDENCY_COUNT; ++v) g_sit.changes.pairs[side][v][0] = TeamTendency_GetBase(TeamAI_GetRecord(side), v);
}

void TeamTendency_SaveLive()
{
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t v = 0; v < TENDENCY_COUNT; ++v) g_sit.changes.pairs[side][v][1] = TendencyLive(TeamAI_GetRecord(side), v);
}

// Answers for the first four tendencies; the fifth is saved but gives 0 here. The live half comes
// from the getters, so the difference also contains what strategy rows, score and clock add to the
// base.
float TeamTendency_GetChange(const TEAM_AI_RECORD* team, int32_t value)
{
    if (value < 0 || value > 3) return 0.0f;
    const float* pair = g_sit.changes.pairs[SideOf(team)][value];
    return pair[1] - pair[0];
}

void TeamTendency_ClearSavedOption() { g_sit.changes.savedOption12 = 0; }

// ---- Team event hooks ----

void TeamPlay_OnDefensiveRebound(COURT_ACTOR* rebounder)
{
    if (rebounder == nullptr) return;
    Transition_OnDefensiveRebound(rebounder);
    if (rebounder->team != nullptr && rebounder->team->opponent != nullptr) ShotRole_SendBack(rebounder->team->opponent, 0);
}

// Marks the gaining team's block for a new evaluation, starts its transition, and clears the shot
// roles before the opponents are sent back. Skipped while the check-ball word is set and in the
// game types tested here.
void TeamPlay_OnPossessionGained(COURT_ACTOR* player)
{
    if (player == nullptr || GameSettings_GetWords()->checkBallWord != 0 || GameType_Is4OtherOr7Sub5()) return;
    TEAM_PLAY_STATE* b = TeamPlay_GetBlock(player->team);
    if (b == nullptr) return;
    b->flags |= TEAM_PLAY_REEVALUATE;
    Transition_Start(player->team);
    ShotRole_Clear();
    if (player->team->opponent != nullptr) ShotRole_SendBack(player->team->opponent, 1);
}

void TeamPlay_OnOffensiveRebound()
{
    if (Game_GetPhase() != PHASE_LIVE) return;
    Transition_Reset();
    ShotRole_Clear();
}

void TeamPlay_OnShotStart() {}

void TeamPlay_OnShotEvent(COURT_ACTOR* player)
{
    if (player == nullptr || player->team == nullptr) return;
    // The mark goes to the other team's block: the shot is something for the defence to react to.
    TEAM_PLAY_STATE* b = TeamPlay_GetBlock(player->team->opponent);
    if (b != nullptr) b->flags |= TEAM_PLAY_REEVALUATE;
}

void TeamPlay_OnPass(COURT_ACTOR* a, COURT_ACTOR* b, const VECTOR4* c)
{
    (void)b;
    (void)c;
    if (a != nullptr && a->team != nullptr) Defense_QueryOpponentSet(a, b, nullptr);
}

// The defence's part comes first and applies in each game type. The outlet and inbound steps for
// the holder's team are skipped for the tested game types and for move kind 0x0f.
void TeamPlay_OnBallAttached(COURT_ACTOR* holder)
{
    if (holder == nullptr || holder->team == nullptr) return;
    TEAM_AI_RECORD* defence = holder->team->opponent;
    if (Defense_GetSet(defence) == DEFSET_STREET) Defense_UpdateTeam(defence);
    if (TEAM_PLAY_STATE* db = TeamPlay_GetBlock(defence))
        for (int32_t& w : db->periodScratch) w = 0;
    if (GameType_Is4OtherOr7Sub5() || MoveKind(holder) == 0x0f) return;
    Intent_PostOutlet(holder);
    // A catch inside the running play is the play's own: its set-up and runner follow the ball.
    if (Game_GetPhase() == PHASE_LIVE && !(holder->team == G().offence && Play_HoldsOffence() != 0)) Bhv_SetTeamInboundState(holder);
}

void TeamPlay_OnPause()
{
    TEAM_AI_RECORD* defence = G().defence;
    // Stored inverted, so that on resume a set word together with the option being on means it was
    // switched on during the pause.
    g_sit.changes.savedOption12 = !TeamPlay_GetTeamOption12(defence);
    ClipboardSlots_CloseAll();
    TeamTendency_SaveBases();
}

void TeamPlay_OnResume()
{
    TEAM_AI_RECORD* defence = G().defence;
    // The user has just taken over the decision on intentional fouls, so fouling already under way
    // is stopped. An option that was on before the pause changes nothing.
    if (g_sit.changes.savedOption12 && TeamPlay_GetTeamOption12(defence)) Defense_StopFouling(defence);
    TeamPlay_UpdateUserFlags();
    TeamTendency_SaveLive();
}

void TeamPlay_OnTimeout() { ClearBoth(false, false); }
void TeamPlay_OnDeadBall() { ClearBoth(false, false); }

// The one hook here that also drops the strategy rows and focus player.
void TeamPlay_OnRestart()
{
    ClearBoth(true, true);
}

void TeamPlay_OnPeriodOver(int32_t kind)
{
    Defense_ClearSet(TeamAI_GetHomeRecord());
    Defense_ClearSet(TeamAI_GetAwayRecord());
    // Player stints are cleared for kinds 2 and 4 and carry on over the other period ends.
    if (kind == 2 || kind == 4) Subs_ClearStints();
}

void TeamPlay_OnClearSets()
{
    Defense_ClearSet(TeamAI_GetHomeRecord());
    Defense_ClearSet(TeamAI_GetAwayRecord());
}

void TeamPlay_OnClearPlayState(COURT_ACTOR* player)
{
    if (player == nullptr || player->team == nullptr) return;
    // It is the other team's defence that is reset: its play state is cleared first, then the
    // default set put in place.
    Defense_ClearPlayState(player->team->opponent);
    Defense_SetDefaultSet(player->team->opponent);
}

void TeamPlay_MarkStrategyPending() { g_sit.strategyPending = 1; }
int32_t TeamPlay_IsStrategyPending() { return g_sit.strategyPending; }
void TeamPlay_OnShotClockReset() { g_sit.strategyPending = 1; }

// Strategy is updated first so that the choice of ball handler and the spacing work from the new
// one. Dropping the pending mark keeps TeamPlay_RunPendingStrategy from repeating the update.
void TeamPlay_OnNewPossession(TEAM_AI_RECORD* team)
{
    Strategy_UpdateBoth();
    g_sit.strategyPending = 0;
    TeamPlay_ChooseBallHandler(team);
    Spacing_Init(team);
}

// However many times the mark was set since the last run, one update answers them.
void TeamPlay_RunPendingStrategy()
{
    if (!TeamPlay_IsStrategyPending()) return;
    Strategy_UpdateBoth();
    g_sit.strategyPending = 0;
}

void TeamPlay_OnChangeOfPossession(TEAM_AI_RECORD* team)
{
    TeamPlay_OnNewPossession(team);
    // Strategy is passed as false so the rows and focus player stay as the update just above left
    // them.
    ClearBoth(false, true);
}

// ---- What the behaviours are doing, as team play reads it ----

int32_t Bhv_IsBusy(COURT_ACTOR* actor)
{
    // Busy: in the middle of a shot, a pass, a double team or any move that will not be left now.
    if (actor == nullptr || actor->moveState == nullptr) return 0;
    if ((actor->moveState->lock & MOVE_LOCK_LOCKED) != 0) return 1;
    if (Mvs_IsShooting(actor) || Mvs_IsPassing(actor) || Mvs_IsInDoubleTeam(actor->moveState)) return 1;
    return 0;
}

int32_t Bhv_IsDriving(COURT_ACTOR* actor)
{
    if (actor == nullptr) return 0;
    return Bhv_IsIsolating(actor) || TeamAI_GetDriveRequest(actor) != 0 ? 1 : 0;
}

int32_t TeamAI_GetDriveRequest(COURT_ACTOR* actor) { return actor != nullptr ? Vip_GetMoveToDriveFlag(actor) : 0; }

int32_t TeamAI_IsProfiledHandler(COURT_ACTOR* actor)
{
    if (actor == nullptr || actor->kind != ACTOR_KIND_PLAYER || !Vip_IsPlaybackSide(actor->team)) return 0;
    // In a dead ball the offence's inbounder alone is the handler, so this returns at once without
    // looking at the holder or the designated player.
    if (Game_GetPhase() == PHASE_DEAD_BALL && Game_GetState()->offence == actor->team) return Ctrl_GetInboundPlayer(1) == actor ? 1 : 0;
    BALL_RECORD* ball = Ball_GetGameBall();
    if (ball != nullptr && ball->holder == actor) return 1;
    return TeamPlay_GetDesignatedPlayer(actor->team) == actor ? 1 : 0;
}

int32_t TeamAI_ProfileHurryChance(COURT_ACTOR* actor) { return actor != nullptr ? Vip_DrawBackcourtDribble(actor) : 0; }

int32_t TeamAI_DrawProfileMove(COURT_ACTOR* actor, int32_t* slot, float* delay)
{
    if (actor == nullptr || !Vip_IsPlaybackSide(actor->team)) return 0;
    return Vip_DrawBackcourtMove(actor, slot, delay);
}

int32_t TeamAI_StartProfileMove(COURT_ACTOR* actor, int32_t slot) { return actor != nullptr ? Vip_RequestHandlingMove(actor, slot) : 0; }

// The three outputs are filled before the side is tested, so a return of 0 can still come with
// usable numbers. A null actor sets them to 0, skipping null pointers. The result is 1 for a
// playback side's actor in move kind 0x11 or 0x21.
int32_t TeamAI_GetShotProfile(COURT_ACTOR* actor, float* ratio1, float* ratio2, float* value)
{
    if (actor == nullptr) {
        for (float* out : {ratio1, ratio2, value})
            if (out != nullptr) *out = 0.0f;
        return 0;
    }
    Vip_GetPassShotShares(actor, ratio1, ratio2, value);
    if (!Vip_IsPlaybackSide(actor->team)) return 0;
    const uint32_t kind = Move_ActorKind(actor);
    return kind == 0x11u || kind == 0x21u ? 1 : 0;
}
