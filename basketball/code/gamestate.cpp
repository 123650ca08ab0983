/*
 * Holds the one record of the running game and the functions that move it from phase to phase.
 * Game_SetPhase runs a leave step, the entry work of a dead ball or live play, and then
 * StorePhase, which logs possessions and restarts the phase time; several whistle actions call
 * StorePhase directly and do the entry work themselves. Offence and defence are two pointers that
 * Game_SwitchPossession exchanges, restarting the possession clocks with them. Most countdowns
 * hang under the game clock in a timer tree, so they stop with it, and they must be unlinked
 * before the record is cleared.
 */
#include "basketball/code/gamestate.h"
#include "basketball/code/gameroles.h"
#include "basketball/code/ai/moveframe.h"
#include "basketball/code/ai/drill_chal.h"
#include "common/code/content/fade.h"
#include "basketball/code/ai/playedit/playeditor.h"

#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/ftlineup.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/move.h"
#include "basketball/code/fouls.h"
#include "basketball/code/referees.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/replay/highlightreel.h"
#include "basketball/code/statcredit.h"
#include "basketball/code/violations.h"
#include "basketball/code/cameralayer.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/gameflow.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/playpractice.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/substitutions.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/ai/gameend.h"
#include "basketball/code/director/dircommands.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/whistles.h"
#include "core/random.h"
#include "basketball/code/ai/teamsituation.h"
#include "basketball/code/ai/teamsteps.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/gamerules.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"

namespace {

enum : uint32_t {
    DRILL_FLAG_CLOCK_STOPPED = 0x100,    // the drill runs its own clock
    DRILL_FLAG_GAME_CLOCKS = 0x4000,     // the drill plays with the game's clocks
    DRILL_FLAG_FIXED_BASKETS = 0x1000000,
    MOVE_FLAGS_NO_STOP = 0xC00,
};

constexpr float STREET_PERIOD_LENGTH = 172800.0f;  // 48 hours: the street kinds play to a score
constexpr float DRILL_SHOT_CLOCK = 1000.0f;
constexpr float DRILL_DEFAULT_LENGTH = 90.0f;
constexpr float BACKCOURT_LIMIT = 8.0f;
constexpr float kMomentClock = 120.0f;  // s left in the period
constexpr int32_t kMomentMargin = 5;     // points either way
constexpr float READY_COUNT = 6.0f;
constexpr float POSSESSION_CHANGE_COUNT = 1.0f;
constexpr float RESTART_EDGE = GAME_RESTART_EDGE;
constexpr float WAIT_AFTER_BUTTON = -100.0f;

// The ball handler's back-to-the-basket limit by skill level.
constexpr float kBackToBasketLimits[] = {7.0f, 7.0f, 6.5f, 5.5f, 5.0f};
static_assert(sizeof(kBackToBasketLimits) / sizeof(kBackToBasketLimits[0]) == 5);

// The window in which a roll of the same kind and side joins an earlier one.
constexpr float kRollWindows[GAME_ROLL_KINDS] = {0.0f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f};
static_assert(sizeof(kRollWindows) / sizeof(kRollWindows[0]) == GAME_ROLL_KINDS);

// A ring of the latest rolls. writeIndex is the next entry to overwrite; serial counts the rolls
// entered since the reset, and so also tells how many entries hold real data.
struct ROLL_MEMORY {
    GAME_ROLL entries[GAME_ROLL_ENTRIES];
    int32_t writeIndex;
    int32_t serial;
};

// Game_Reset clears these members by separate steps, and the memset there covers only state. The
// rolls are not part of it: Game_ResetRolls clears them.
struct GAME_STATE_MODULE {
    GAME_STATE state;
    TEAM_GAME_STATE home;
    TEAM_GAME_STATE away;
    ROLL_MEMORY rolls;
    GAME_RULES rules;
    GAME_RESULT result;
    TEAM_AI_RECORD* specialEventTeam;  // the side a special event introduces; null in other games
    int32_t shootWinnerDirection;
};

GAME_STATE_MODULE g_game;
GAME_STATE& G = g_game.state;


int32_t IsStreetType()
{
    const int32_t type = GameSettings_GetGameType();
    return type == 7 || type == 8;
}

// Truncate, plus one when positive with a fraction.
int32_t WholeSecondsUp(float seconds)
{
    // Rejects values that do not fit an int32_t, and those that are not numbers, before the cast,
    // which would be undefined for them. 23.2 gives 24, 24.0 stays 24, and -0.5 gives 0.
    if (!(seconds > -2147483520.0f && seconds < 2147483520.0f)) return 0;
    const int32_t whole = static_cast<int32_t>(seconds);
    return (seconds > 0.0f && static_cast<float>(whole) != seconds) ? whole + 1 : whole;
}

// Truncates toward zero: 24.9 gives 24. It has the same range guard as the rounding up.
int32_t WholeSecondsDown(float seconds)
{
    if (!(seconds > -2147483520.0f && seconds < 2147483520.0f)) return 0;
    return static_cast<int32_t>(seconds);
}

// A node made with paused 0 still waits while its parent is stopped: the shot clock is created
// this way under a paused game clock and starts with it.
void InitCountDown(GAME_TIMER* node, GAME_TIMER* parent, float value, int32_t paused)
{
    Timer_Init(node);
    Timer_Attach(node, parent);
    node->flags &= ~GAME_TIMER_COUNTS_UP;
    node->time = value;
    if (paused) Timer_Pause(node);
}


int32_t AttackDirection(const TEAM_AI_RECORD* side)
{
    // A side without its game state linked yet counts as attacking +z, so callers can multiply by
    // the result without a null test.
    if (side == nullptr || side->gameState == nullptr) return 1;
    return side->gameState->attackDirection;
}

void SetShotClock(float length)
{
    G.shotClock.time = length;
    // The last whole second is moved with the clock, so the two agree after a jump in either
    // direction.
    G.lastShotClockSecond = WholeSecondsUp(length);
}

// The leave step of a phase change.
void LeavePhase(int32_t oldPhase, int32_t newPhase)
{
    // An injury stoppage in the dead ball keeps its restart, and with it the baseline run.
    if (oldPhase == PHASE_DEAD_BALL && newPhase != PHASE_INJURY)
        G.deadBall = 0;
    else if (oldPhase == PHASE_LIVE && newPhase == PHASE_WHISTLE)
        Game_PauseGameClock();
}

// Clock start on entering live play: the clocks run when the options let them and the drill
// does not keep its own; the drill hears of live play after.
void StartClocksOnLive()
{
    if (GameSettings_IsGameClockRunning() && !Drill_HasFlags(DRILL_FLAG_CLOCK_STOPPED)) {
        Timer_Resume(&G.gameClock);
        Timer_Resume(&G.shotClock);
    }
    Drill_OnLivePlay(PHASE_LIVE);
}

// Free throws count as an open possession, so going from them to live play or a dead ball does not
// log a second start.
int32_t OpensPossession(int32_t phase) { return phase == PHASE_DEAD_BALL || phase == PHASE_LIVE || phase == PHASE_FREE_THROWS; }

// Possession bookkeeping and the store: live play ending closes the possession log; entering a
// dead ball or live play from elsewhere opens one, but not before the first tick of a period.
int32_t StorePhase(int32_t newPhase)
{
    // The possession events go out before G.phase changes, so code they reach still reads the old
    // phase from Game_GetPhase.
    const int32_t oldPhase = G.phase;
    if (oldPhase == PHASE_LIVE && newPhase != PHASE_LIVE) {
        Evt_LiveEnd(oldPhase, newPhase);
    } else if (!OpensPossession(oldPhase) && (newPhase == PHASE_DEAD_BALL || newPhase == PHASE_LIVE)) {
        if (G.gameClock.time < G.periodLength) Evt_PossessionStart(oldPhase, newPhase);
    }
    // Live play spends the restart the dead ball had prepared.
    if (newPhase == PHASE_LIVE) Control_ClearRestartPrepared();
    G.phase = newPhase;
    G.phaseTime = 0.0f;
    G.previousPhase = oldPhase;
    return oldPhase;
}

void ClearWhistle()
{
    // Clears only the action and its value; the other fields of the pending whistle keep what they
    // had.
    G.whistle.condition = nullptr;
    G.whistle.value = 0;
}

void EnterDeadBallAfterWhistle()
{
    // Goes round Game_SetPhase, so neither LeavePhase nor the restart-side check runs here.
    // Callers make that check first and clear G.deadBall themselves where they need it cleared.
    StorePhase(PHASE_DEAD_BALL);
    Game_ContinueAfterDeadBall();
}

// The option is in minutes: 12 gives 720 s.
float PeriodLengthFromOptions() { return static_cast<float>(GameSettings_GetQuarterLength()) * 60.0f; }

}  // namespace

// ---- Records ----

GAME_STATE* Game_GetState() { return &G; }
TEAM_GAME_STATE* TeamGame_GetHome() { return &g_game.home; }
TEAM_GAME_STATE* TeamGame_GetAway() { return &g_game.away; }

// ---- Phase ----

int32_t Game_SetPhase(int32_t newPhase)
{
    // The leave step has to come first, while G.phase is still the old phase. It is also where
    // going from live play to a whistle pauses the game clock.
    LeavePhase(G.phase, newPhase);
    if (newPhase == PHASE_DEAD_BALL) {
        // Possession may change hands here, before the dead ball is stored, so the switch still
        // runs under the old phase.
        Game_CheckRestartSide();
    } else if (newPhase == PHASE_LIVE) {
        // The last free throw's release puts the ball live, but the clocks wait for the player
        // who takes the rebound (the catch starts them): run from the release, a throw still in
        // the air when the period ran out was never scored, nor counted as an attempt.
        const BALL_RECORD* ball = Ball_GetGameBall();
        if (G.phase == PHASE_FREE_THROWS && ball != nullptr && ball->state == BALL_STATE_SHOT)
            Drill_OnLivePlay(PHASE_LIVE);
        else
            StartClocksOnLive();
        // Live play uses up the restart, so its backcourt mark and the made basket that led to it
        // must not carry over to the next stoppage.
        G.backcourtRestart = 0;
        g_game.rules.madeBasket = 0;
    }
    return StorePhase(newPhase);
}

int32_t Game_GetPhase() { return G.phase; }

namespace {
// Kept outside the game record, so Game_Reset leaves the choice as it was.
int32_t g_situationFlags = AI_SITUATION_FLAGS_ON;
}  // namespace

void AI_SetSituationFlags(int32_t on) { g_situationFlags = on != 0 ? AI_SITUATION_FLAGS_ON : 0; }
int32_t AI_GetSituationFlags() { return g_situationFlags; }

namespace {
struct SUBSTITUTION_WORDS {
    int32_t done;
    TEAM_AI_RECORD* team;
    float cueClock;
};
// These starting values (done, no team, cue clock -1) are the ones Game_Reset puts back; the two
// places must stay alike.
SUBSTITUTION_WORDS g_substitutionWords = {1, nullptr, -1.0f};
}  // namespace

float Game_GetSubstitutionCueClock() { return g_substitutionWords.cueClock; }
void Game_SetSubstitutionCueClock(float clock) { g_substitutionWords.cueClock = clock; }

int32_t Game_GetSubstitutionsDone() { return g_substitutionWords.done; }
void Game_SetSubstitutionsDone(int32_t done) { g_substitutionWords.done = done; }
TEAM_AI_RECORD* Game_GetSubstitutionTeam() { return g_substitutionWords.team; }
void Game_SetSubstitutionTeam(TEAM_AI_RECORD* team) { g_substitutionWords.team = team; }

int32_t Game_IsSubstitutionStop() { return G.phase != PHASE_LIVE && Ctrl_IsSubstitutionPending() ? 1 : 0; }

namespace {
int32_t TimeoutsLeftOf(const TEAM_AI_RECORD* side)
{
    // A missing side or state counts as no timeouts, so a side without an opponent is compared
    // with 0.
    const TEAM_GAME_STATE* s = side != nullptr ? side->gameState : nullptr;
    return s != nullptr ? TeamGame_GetFullTimeouts(s) + TeamGame_GetTwentyTimeouts(s) : 0;
}

int32_t RunOf(const TEAM_AI_RECORD* side)
{
    const TEAM_RECORD* team = side != nullptr ? TeamAI_GetGameTeam(side) : nullptr;
    int32_t best = 0;
    int32_t current = 0;
    GameStats_FindRun(team, &best, nullptr, nullptr, 4);
    GameStats_GetCurrentRun(team, &current, nullptr);
    // Takes the longer of the best run found and the run still going. Both start at 0, so a side
    // with no run gives 0.
    return best > current ? best : current;
}
}  // namespace

int32_t Game_TimeoutsFavour(TEAM_AI_RECORD* side)
{
    // Needs strictly more timeouts, full and twenty-second ones added together; level sides both
    // get 0.
    return side != nullptr && TimeoutsLeftOf(side) > TimeoutsLeftOf(side->opponent) ? 1 : 0;
}

int32_t Game_GetScoringRunPoints(TEAM_AI_RECORD* side)
{
    if (side == nullptr) return 0;
    const int32_t own = RunOf(side);
    // Only the side with the longer run gets its points: 8 against 6 gives 8 to the first and 0 to
    // the other, and 6 against 6 gives 0 to both.
    return own > RunOf(side->opponent) ? own : 0;
}

void Game_Reset()
{
    g_game.result = GAME_RESULT{};
    g_game.specialEventTeam = nullptr;
    g_game.shootWinnerDirection = 0;
    g_substitutionWords = SUBSTITUTION_WORDS{1, nullptr, -1.0f};
    // The clocks hang in the timer tree: take them out before the record is cleared, so the
    // tree keeps no links into the cleared words.
    Game_ShutdownClocks();
    std::memset(&G, 0, sizeof(G));
    Control_ClearRestartPrepared();  // a new game has no restart prepared
    LeavePhase(PHASE_NONE, PHASE_PREGAME);
    G.phase = PHASE_PREGAME;
    G.previousPhase = PHASE_NONE;
    G.phaseTime = 0.0f;
    G.offence = TeamAI_GetHomeRecord();
    G.defence = TeamAI_GetAwayRecord();
    // Must follow the memset, since it builds the timers and links them into the tree again;
    // clearing afterwards would wipe those links.
    Game_ResetClocks();
    G.firstPossession = 1;
    G.threePointValue = 3;
    G.twoPointValue = 2;
    G.freeThrowValue = 1;
    const int32_t type = GameSettings_GetGameType();
    // Street types and drills score 2 and 1 in place of 3 and 2, except with sub type 1, which
    // keeps the usual values.
    if (GameSettings_GetSubType() != 1 && (type == 7 || type == 8 || Drill_IsActive())) {
        G.threePointValue = 2;
        G.twoPointValue = 1;
        G.freeThrowValue = 1;
    }
    TeamGame_Reset();
    Game_ResetRules();
    GameRoles_Reset();
}

void GameState_ResetForRestart()
{
    // A new attempt keeps the teams, the score and the clocks' settings; nothing of the last
    // attempt's calls, whistles, counts or restart carries over into it.
    G.call = GAME_CALL{};
    G.queuedCall = GAME_CALL{};
    G.callTime = 0.0f;
    G.whistle = PENDING_WHISTLE{};
    // -1 is the same idle value that Game_ResetClocks stores.
    G.whistleDelay = -1.0f;
    G.hold = 0;
    G.deadBall = 0;
    G.gameOver = 0;
    G.possessionChanged = 0;
    G.restartSide = nullptr;
    G.inboundState = 0;
    G.takeBackPlayer = nullptr;
    G.ownerChange = nullptr;
    Game_ResetRules();
    Game_ResetLaneCounts();
    // Reads the game clock to decide whether the shot clock is off, so a caller that changes the
    // game clock should do it before this reset.
    Game_ResetShotClock();
}

int32_t Game_IsMomentFlagSet()
{
    // A close game in its last two minutes, regulation's or an overtime's.
    if (G.period < 4 || G.gameClock.time > kMomentClock) return 0;
    // The limits are the same both ways, so the home side's margin serves for either team: -5 and
    // 5 count as close, 6 does not.
    const int32_t margin = Game_GetScoreMargin(TeamAI_GetHomeRecord());
    return margin >= -kMomentMargin && margin <= kMomentMargin ? 1 : 0;
}

void TeamGame_Reset()
{
    TEAM_GAME_STATE& home = g_game.home;
    TEAM_GAME_STATE& away = g_game.away;
    home = TEAM_GAME_STATE{};
    away = TEAM_GAME_STATE{};
    home.attackDirection = 1;
    away.attackDirection = -1;
    // Used as a factor: street games multiply every allowance by 0 and start without timeouts.
    const int32_t timeouts = IsStreetType() ? 0 : 1;
    home.fullTimeouts = away.fullTimeouts = Rules_GetFullTimeoutsPerGame() * timeouts;
    home.twentyTimeouts = away.twentyTimeouts = Rules_GetTwentySecondTimeoutsPerHalf() * timeouts;
    // In this practice both sides attack the +z basket, home having direction 1 already.
    if (GameSettings_GetGameType() == 4 && GameSettings_GetPracticeKind() == 3) away.attackDirection = 1;
    // The shootout's racks and the dunk contest's contestants, props and carts stand round the +z
    // basket: their players, the away side, shoot and dunk there.
    if (GameType_Is7Sub3() || GameType_Is7Sub4Or5()) away.attackDirection = 1;
    // This link is how AttackDirection and the timeout counts find a side's state, so it has to be
    // in place before the drill's set-up below.
    if (TEAM_AI_RECORD* h = TeamAI_GetHomeRecord()) h->gameState = &home;
    if (TEAM_AI_RECORD* a = TeamAI_GetAwayRecord()) a->gameState = &away;
    // A drill's attacking side plays toward +z, where its start positions are given.
    Drill_SetupOpeningPossession();
    // Runs last, so on a half court both sides attack +z whatever the steps above chose.
    if (GameSettings_IsHalfCourt()) home.attackDirection = away.attackDirection = 1;
}

// ---- Clocks ----

void Game_ResetClocks()
{
    G.whistleDelay = -1.0f;
    if (!Drill_IsActive() || Drill_HasFlags(DRILL_FLAG_GAME_CLOCKS)) {
        const int32_t type = GameSettings_GetGameType();
        if (type == 7 || type == 8) {
            G.periodLength = STREET_PERIOD_LENGTH;
            // Street games and drills sit in period 4, so the time left in regulation is just
            // their clock, and rules that ask for period 4 or later can apply to them.
            G.period = 4;
            const float shot = type == 7 ? 40.0f : 24.0f;
            G.fullShotClock = G.reboundShotClock = G.shortShotClock = shot;
        } else {
            G.period = 1;
            G.periodLength = PeriodLengthFromOptions();
            G.fullShotClock = GAME_SHOT_CLOCK_FULL;
            G.reboundShotClock = GAME_SHOT_CLOCK_REBOUND;
            G.shortShotClock = GAME_SHOT_CLOCK_SHORT;
        }
    } else {
        G.period = 4;
        G.periodLength = Game_GetDrillPeriodLength();
        G.fullShotClock = G.reboundShotClock = G.shortShotClock = DRILL_SHOT_CLOCK;
    }
    // The game clock is set up first because the shot clock and most counts attach to it. It
    // starts paused and holds them all until play goes live.
    InitCountDown(&G.gameClock, nullptr, G.periodLength, 1);
    InitCountDown(&G.shotClock, &G.gameClock, G.fullShotClock, 0);
    InitCountDown(&G.backcourtCount, &G.gameClock, 0.0f, 1);
    InitCountDown(&G.backToBasketCount, &G.gameClock, Game_GetBackToBasketLimit(Game_GetSkillLevel()), 0);
    InitCountDown(&G.readyCount, nullptr, 0.0f, 1);
    // Replaces the 0 just stored with the full ready count, still paused.
    Game_StopReadyCount();
    // This count and the ready count have no parent, so they can run while the game clock is
    // stopped.
    InitCountDown(&G.possessionChangeCount, nullptr, POSSESSION_CHANGE_COUNT, 1);
    GAME_TIMER* groups[] = {G.laneCounts, G.defenceCounts, G.slotCounts};
    for (GAME_TIMER* group : groups)
        for (int32_t i = 0; i < GAME_SLOT_COUNTS; ++i) InitCountDown(&group[i], &G.gameClock, 0.0f, 1);
    G.lastGameClockSecond = 0;
    G.lastShotClockSecond = 0;
}

void Game_ShutdownClocks()
{
    // Children before the game clock: unlinking a parent resets its subtree's links.
    GAME_TIMER* nodes[] = {&G.shotClock, &G.backcourtCount, &G.backToBasketCount, &G.readyCount, &G.possessionChangeCount};
    for (GAME_TIMER* node : nodes) Timer_Unlink(node);
    GAME_TIMER* groups[] = {G.laneCounts, G.defenceCounts, G.slotCounts};
    for (GAME_TIMER* group : groups)
        for (int32_t i = 0; i < GAME_SLOT_COUNTS; ++i) Timer_Unlink(&group[i]);
    Timer_Unlink(&G.gameClock);
}

void Game_ResetShotClock()
{
    float length = G.fullShotClock;
    // One second above the full length is the mark for a shot clock that is off. With a full clock
    // of 24 and 20 s left in the period the clock is set to 25, and Game_IsShotClockOn then fails
    // its 24 >= 25 test.
    if (G.gameClock.time - length < 0.001f) length = G.fullShotClock + 1.0f;  // off for the period
    // The cue and the team play reset go out only when the value really changes, so repeated
    // resets to the same length stay silent.
    if (length != G.shotClock.time) {
        EVT_ShotClockCue(WholeSecondsDown(length));
        TeamPlay_OnShotClockReset();
    }
    SetShotClock(length);
}

void Game_RaiseShotClockToRebound()
{
    // Only ever raises the clock: were the rebound length 14, a clock at 9 would go to 14 and one
    // at 18 would stay. A clock marked off is above every length and is left alone too.
    if (G.reboundShotClock > G.shotClock.time) {
        EVT_ShotClockCue(WholeSecondsDown(G.reboundShotClock));
        SetShotClock(G.reboundShotClock);
        TeamPlay_OnShotClockReset();
    }
}

void Game_RaiseShotClockToShort()
{
    // Raises the clock in the same way, but does not tell team play of a reset, so the play under
    // way is not notified.
    if (G.shortShotClock > G.shotClock.time) {
        EVT_ShotClockCue(WholeSecondsDown(G.shortShotClock));
        SetShotClock(G.shortShotClock);
    }
}

void Game_ResumeShotClock()
{
    // Tests the shot clock's own stop only. When just the game clock holds it, there is nothing to
    // resume and no cue is sent.
    if ((G.shotClock.flags & GAME_TIMER_STOPPED) == 0) return;
    Timer_Resume(&G.shotClock);
    EVT_ShotClockCue(WholeSecondsUp(G.shotClock.time));
}

float Game_GetShotClockLength() { return G.fullShotClock; }

int32_t Game_IsShotClockOn() { return Game_IsShotClockOptionOn() && G.fullShotClock >= G.shotClock.time ? 1 : 0; }

int32_t Game_IsAdvanceBlocked()
{
    if (G.phase != PHASE_LIVE) return 0;
    const COURT_ACTOR* holder = Ball_GetHolder(Ball_GetGameBall());
    // The half is taken from the holder's own side, not from G.offence.
    if (holder == nullptr || holder->motion == nullptr) return 0;
    // Once his side has the ball past half court there is no back court left to advance it from.
    return holder->motion->current.position.z * static_cast<float>(Actor_GetAttackDirection(holder)) > 0.0f ? 1 : 0;
}

int32_t Game_IsOutsideLengthZone(COURT_ACTOR* player, float margin)
{
    if (player == nullptr || player->motion == nullptr) return 0;
    // The margin moves the line outward from the baseline, and a negative one moves it into the
    // court. Standing exactly on the line is not outside.
    return std::fabs(player->motion->current.position.z) > GAME_COURT_HALF_LENGTH + margin ? 1 : 0;
}

void Game_SetGameClock(float seconds)
{
    // The statistics are told before the write, while the old time can still be read. The clock is
    // left paused, so the caller or the next live play must start it.
    Stats_OnGameClockSet();
    G.gameClock.time = seconds;
    Timer_Pause(&G.gameClock);
}

void Game_AdvancePeriod()
{
    G.period += 1;
    G.periodEnded = 0;
    Game_SetGameClock(G.periodLength);
}

void Game_PauseGameClock()
{
    if (DrillChal_IsActive() && DrillChal_AreAllDone()) return;  // a finished challenge keeps its clock
    Timer_Pause(&G.gameClock);
    // Lifts a nearly spent clock to the minimum, so a pause does not leave the period at zero.
    if (G.gameClock.time < GAME_MINIMUM_CLOCK) G.gameClock.time = GAME_MINIMUM_CLOCK;
}

float Game_GetMinimumClock() { return GAME_MINIMUM_CLOCK; }
float Game_GetGameClock() { return G.gameClock.time; }
int32_t Game_IsBlockingOff() { return G.phase == PHASE_PERIOD_OVER || G.periodEnded != 0 ? 1 : 0; }

float Game_GetPeriodLength() { return G.periodLength; }
float Game_GetPeriodSeconds() { return G.periodLength; }
float Game_GetShotClock() { return G.shotClock.time; }
// While the shot clock is off its raw time is the full length plus one, so the full length is
// given in its place.
float Game_GetShotClockValue() { return Game_IsShotClockOn() ? Game_GetShotClock() : Game_GetShotClockLength(); }
int32_t Game_GetPeriod() { return G.period; }

float Game_GetTimeLeftInRegulation()
{
    // Adds the whole periods still to come: period 2 with 300 s left of 720 gives 300 + 2 * 720 =
    // 1740. From period 4 on it is the clock alone.
    if (G.period < 4) return G.gameClock.time + static_cast<float>(4 - G.period) * G.periodLength;
    return G.gameClock.time;
}

void Game_GetPeriodAndClock(int32_t* period, float* clock)
{
    if (period != nullptr) *period = G.period - G.periodEnded;
    if (clock != nullptr) *clock = G.periodEnded ? 0.0f : G.gameClock.time;
}

float Game_GetElapsedTime()
{
    if (IsStreetType()) return G.periodLength - G.gameClock.time;
    // Counts finished periods, regulation and overtime apart as their lengths differ. In period 6
    // with 100 s left, 720 s periods and 300 s overtimes, it is (300 - 100) + 4 * 720 + 1 * 300 =
    // 3380.
    const int32_t regulation = G.period - 1 < 4 ? G.period - 1 : 4;
    const int32_t overtimes = G.period - 5 > 0 ? G.period - 5 : 0;
    const float overtime = Rules_GetOvertimeLength();
    const float full = static_cast<float>(regulation > 0 ? regulation : 0) * G.periodLength;
    const float extra = static_cast<float>(overtimes) * overtime;
    const float current = G.period >= 5 ? overtime : G.periodLength;
    return current - G.gameClock.time + full + extra;
}

float Game_GetDrillPeriodLength()
{
    if (DrillChal_IsActive()) {
        const float limit = DrillChal_GetTimeLimit();
        // A challenge without a positive limit falls back to the default drill length.
        if (limit > 0.0f) return limit;
    }
    return DRILL_DEFAULT_LENGTH;
}

void Game_SetGameOver(int32_t flag)
{
    const int32_t was = G.gameOver;
    G.gameOver = flag;
    // Acts only on the step from 0 to set, so setting the flag again does not start the reactions
    // a second time.
    if (was == 0 && flag != 0) {
        G.gameClock.time = 0.0f;
        Bhv_StartEndOfGameReactions();
    }
}

void Game_StartReadyCount()
{
    G.readyCount.time = READY_COUNT;
    Timer_Resume(&G.readyCount);
}

void Game_StopReadyCount()
{
    G.readyCount.time = READY_COUNT;
    Timer_Pause(&G.readyCount);
}

float Game_GetBackToBasketLimit(int32_t skillLevel)
{
    // Clamped because the level indexes a table of five: -1 reads as 0 and 9 as 4.
    if (skillLevel < 0) skillLevel = 0;
    if (skillLevel > 4) skillLevel = 4;
    return kBackToBasketLimits[skillLevel];
}

// ---- Possession and restart ----

void Game_SwitchPossession()
{
    // Only G.defence decides who gets the ball; the other side is taken from its opponent link. A
    // caller can therefore store a chosen side as the defence and switch to hand it the ball,
    // while a null defence leaves both sides null.
    TEAM_AI_RECORD* offence = G.defence;
    G.offence = offence;
    G.defence = offence != nullptr ? offence->opponent : nullptr;
    G.possessionChanged = 1;
    G.possessionChangeCount.time = POSSESSION_CHANGE_COUNT;
    Timer_Resume(&G.possessionChangeCount);
    G.backcourtCount.time = BACKCOURT_LIMIT;
    Timer_Resume(&G.backcourtCount);
    // Comes after the sides are stored and before the possession event, so what the event reaches
    // sees the new offence with a fresh shot clock.
    Game_ResetShotClock();
    G.teamPlayWord = 0;
    // The possession entry runs team play's new possession with its change of possession.
    EVT_PossessionChanged(G.offence, G.defence);
    // The broadcast cameras frame the court by the new attack.
    Camera_SetPlayDirection(Game_GetOffenseDirection());
}

void Game_SetRestart(TEAM_AI_RECORD* side, const VECTOR4* spot)
{
    G.restartSide = side;
    VECTOR4 s = spot != nullptr ? *spot : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    const float xMax = GAME_COURT_HALF_WIDTH - RESTART_EDGE;
    const float zMax = GAME_COURT_HALF_LENGTH - RESTART_EDGE;
    // A spot that is not a number goes to the centre rather than through the clamps unchanged.
    s.x = s.x == s.x ? (s.x < -xMax ? -xMax : (s.x > xMax ? xMax : s.x)) : 0.0f;
    s.z = s.z == s.z ? (s.z < -zMax ? -zMax : (s.z > zMax ? zMax : s.z)) : 0.0f;
    G.restartSpot = s;
    // Uses the direction of the side that restarts, not of the current offence, as possession may
    // not have switched yet. The spot must be more than 1 unit past half court to count as
    // frontcourt.
    const float direction = static_cast<float>(AttackDirection(side));
    G.frontcourtRestart = s.z * direction > 1.0f ? 1 : 0;
    // A new restart is set up afresh: the last inbound's set-up and its preparation are dropped.
    Inbound_Reset();
    Control_ClearRestartPrepared();
    Game_StopReadyCount();
    G.inboundState = 0;
    if (direction * s.z > -GAME_COURT_HALF_LENGTH) G.backcourtRestart = 0;
}

void Game_SetRestartAtDefaultSpot(TEAM_AI_RECORD* side, COURT_ACTOR* actor)
{
    G.restartSide = side;
    // The sign puts the spot in the half the side attacks when the default distance is positive.
    const VECTOR4 spot{0.0f, 0.0f, static_cast<float>(AttackDirection(side)) * GAME_DEFAULT_RESTART_Z, 1.0f};
    Game_SetRestart(side, &spot);
    if (actor != nullptr) Ctrl_SetCurrentPlayer(actor);
}

void Game_CheckRestartSide()
{
    // Without a restart side, or with the offence already restarting, nothing changes, so it can
    // be called more than once for a stoppage.
    if (G.restartSide == nullptr || G.restartSide == G.offence) return;
    Game_SwitchPossession();
    // Players have just swapped between attack and defence, so each one on court picks his
    // behaviours again.
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) Bhv_ReevaluateAll(a);
}

int32_t Game_GetOffenseDirection() { return AttackDirection(G.offence); }
COURT_ACTOR* Game_GetOffensePlayers() { return G.offence != nullptr ? G.offence->onCourt : nullptr; }
COURT_ACTOR* Game_GetDefensePlayers() { return G.defence != nullptr ? G.defence->onCourt : nullptr; }

int32_t Player_IsOnOffense(const COURT_ACTOR* actor)
{
    return actor != nullptr && G.offence != nullptr && actor->team == G.offence ? 1 : 0;
}

int32_t Player_IsOnDefense(const COURT_ACTOR* actor)
{
    return actor != nullptr && G.defence != nullptr && actor->team == G.defence ? 1 : 0;
}

int32_t Game_GetOffenseScoreMargin() { return Game_GetScoreMargin(G.offence); }
int32_t Game_GetDefenseScoreMargin() { return Game_GetScoreMargin(G.defence); }

int32_t Game_GetThreePointValue() { return G.threePointValue; }
int32_t Game_GetTwoPointValue() { return G.twoPointValue; }
int32_t Game_GetFreeThrowValue() { return G.freeThrowValue; }
void Game_SetThreePointValue(int32_t value) { G.threePointValue = value; }
void Game_SetTwoPointValue(int32_t value) { G.twoPointValue = value; }
void Game_SetFreeThrowValue(int32_t value) { G.freeThrowValue = value; }

void Game_SetJumpBall(const VECTOR4* spot, COURT_ACTOR* homeJumper, COURT_ACTOR* awayJumper, int32_t flag)
{
    G.jumpBall.homeJumper = homeJumper;
    G.jumpBall.awayJumper = awayJumper;
    // A null spot means the centre of the court.
    G.jumpBall.spot = spot != nullptr ? *spot : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    G.jumpBall.flag = flag;
}

int32_t Game_GetJumpBallFlag() { return G.jumpBall.flag; }

void Ball_SetOwner(COURT_ACTOR* player, BALL_RECORD* ball)
{
    if (ball == nullptr) return;
    ball->owner = player;
    // The game's own record of the owner follows the game ball alone; other balls change only
    // their own fields.
    if (ball == Ball_GetGameBall()) {
        G.gameBallOwner = player;
        G.ownerChange = nullptr;
    }
    // The arc flag is taken from where the player stands at this call and is not updated as he
    // moves, so ownership has to be set at the moment that should count.
    if (player != nullptr && Court_AreAllInZone(player))
        ball->flags |= BALL_FLAG_BEYOND_ARC;
    else
        ball->flags &= ~static_cast<uint32_t>(BALL_FLAG_BEYOND_ARC);
    // Must come before the scoring update, which sets it again when the phase is free throws; the
    // other order would lose that mark.
    G.freeThrowOwnership = 0;
    Ball_UpdateScoringFlag(player, ball);
}

int32_t Ball_UpdateScoringFlag(COURT_ACTOR* player, BALL_RECORD* ball)
{
    int32_t scoring = 0;
    switch (G.phase) {
        case PHASE_LIVE:
        case PHASE_INJURY: scoring = 1; break;
        case PHASE_FREE_THROWS:
            // In the free-throw phase only a ball owned by the call's own player can score.
            scoring = player != nullptr && player == G.call.player;
            G.freeThrowOwnership = 1;
            break;
        // After a whistle the ball scores only when the whistle carries a value.
        case PHASE_WHISTLE: scoring = G.whistle.value != 0; break;
        default: break;
    }
    if (ball != nullptr) {
        if (scoring)
            ball->flags |= BALL_FLAG_SCORING;
        else
            ball->flags &= ~static_cast<uint32_t>(BALL_FLAG_SCORING);
    }
    // The return is the distance of the phase from live play, 0 in live play itself; the scoring
    // decision is left in the ball's flag.
    return G.phase - PHASE_LIVE;
}

int32_t Game_IsFreeThrowMode()
{
    if (G.phase == PHASE_FREE_THROWS || G.phase == PHASE_FREE_THROW) return 1;
    // The last throw puts play live while it is still in the air. The ownership mark keeps this
    // answer at 1 until the ball gets a new owner.
    return G.phase == PHASE_LIVE && G.freeThrowOwnership != 0 ? 1 : 0;
}

COURT_ACTOR* Game_GetPossessionPlayer()
{
    // Goes by the call's player in free throws, then by a real player holding the ball, then by
    // the last owner, which covers a ball in flight.
    if (G.phase == PHASE_FREE_THROWS || G.phase == PHASE_FREE_THROW) return G.call.player;
    const BALL_RECORD* ball = Ball_GetGameBall();
    if (ball != nullptr && ball->holder != nullptr && ball->holder->kind == ACTOR_KIND_PLAYER) return ball->holder;
    return G.gameBallOwner;
}

void Player_TakeBallOwnership(COURT_ACTOR* player)
{
    if (player == nullptr) return;
    Ball_SetOwner(player, Actor_GetHeldBall(player));
}

int32_t Game_IsInbound() { return G.inboundState == 3 || G.inboundState == 4 ? 1 : 0; }

// ---- Stoppage ----

int32_t Game_CanStopPlay()
{
    // Every actor must be free: one who is shooting, busy, in one of the three move kinds or under
    // a no-stop flag refuses the stoppage for all. An actor without a move state does not block
    // it.
    if (HighlightReel_IsActive() || G.phase == PHASE_INJURY || G.phase == PHASE_TIMEOUT) return 0;
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) {
        if (Mvs_IsShooting(a) || Mvs_IsBusy(a)) return 0;
        const MOVE_STATE* move = a->moveState;
        if (move == nullptr) continue;
        if (move->current != nullptr) {
            // The kind is the top byte: 0x0B000012 gives 0x0B.
            const uint32_t kind = move->current->kind >> 24;
            if (kind == 0x0B || kind == 0x35 || kind == 0x36) return 0;
        }
        if ((move->moveFlags & MOVE_FLAGS_NO_STOP) != 0) return 0;
    }
    return 1;
}

void Game_WhistleToDeadBall()
{
    COURT_ACTOR* p = G.whistle.player;
    ClearWhistle();
    if (Game_AnyControllerPressed(nullptr, 0))
        for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor) Mvs_SetWaitTime(a, WAIT_AFTER_BUTTON);
    if (p != nullptr) {
        // Measured before the restart-side check, because the backcourt depends on the current
        // offence's direction and a switch could turn it round. A foot in the backcourt gives a
        // full clock; otherwise the clock is only raised to the rebound length.
        if (Player_HasFootInBackcourt(p, 0.0f))
            Game_ResetShotClock();
        else
            Game_RaiseShotClockToRebound();
    }
    GameHold_Set();
    if (G.phase == PHASE_DEAD_BALL) G.deadBall = 0;
    Game_CheckRestartSide();
    EnterDeadBallAfterWhistle();
    G.backcourtRestart = 0;
    G.deadBall = 0;
}

void Game_WhistleToDeadBallClearCall()
{
    ClearWhistle();
    // Dropping the call's kind is what sets this action apart from the one that keeps the call.
    G.call.kind = 0;
    GameHold_Set();
    Game_CheckRestartSide();
    EnterDeadBallAfterWhistle();
}

void Game_WhistleToDeadBallKeepCall()
{
    GameHold_Set();
    Game_CheckRestartSide();
    EnterDeadBallAfterWhistle();
    // Cleared last here, so the whistle can still be read while the side check and the change to a
    // dead ball run.
    ClearWhistle();
}

void Game_WhistleToFoulRestart()
{
    ClearWhistle();
    // These modes shoot no free throws and return to live play. StorePhase is used directly, so
    // the clocks are not started as Game_SetPhase would do.
    if (GameType_Is4OtherOr7Sub5()) {
        if (G.phase == PHASE_DEAD_BALL) G.deadBall = 0;
        Drill_OnResetPlay(0);
        G.backcourtRestart = 0;
        StorePhase(PHASE_LIVE);
        return;
    }
    if (!IsStreetType()) {
        StorePhase(PHASE_FREE_THROWS);
        COURT_ACTOR* shooter = G.call.player;
        // The shooter's side must be the offence before the hold is decided and the shooters are
        // placed, since the hold asks about G.offence.
        if (shooter != nullptr && shooter->team != G.offence) Game_SwitchPossession();
        if (G.call.kind != GAME_CALL_NO_SHOOTER && TeamPlay_HasFreeThrowShooter(G.offence))
            GameHold_Set();
        else
            GameHold_Clear();
        TeamPlay_PlaceShooters(0);
        return;
    }
    GameHold_Set();
    TEAM_AI_RECORD* side = G.offence;
    // On the street the foul leads to a restart. The ball goes to the defence when the call's
    // second word is 1, unless a half-court game is played winners out; otherwise the offence
    // keeps it.
    if (G.call.words[1] == 1 && !(GameSettings_IsHalfCourt() && GameSettings_IsWinnersOut())) side = G.defence;
    Game_SetRestartForKind(side, 1, AttackDirection(side));
    Game_CheckRestartSide();
    StorePhase(PHASE_DEAD_BALL);
}

void Game_EndIntro()
{
    // Remembered before StorePhase changes the phase, because the tipoff may start only after
    // Game_StartPeriod has run.
    const bool fromIntro = G.phase == PHASE_INTRO;
    if (fromIntro) {
        ScreenFade_FromBlack(1.0f);
        StorePhase(PHASE_TIPOFF);
        EVT_DirectorCue192();
    }
    ClearWhistle();
    Game_StartPeriod();
    if (fromIntro) Game_StartTipoffAfterIntro();
}

void Game_ContinueAfterDeadBall()
{
    if (PlayEditor_IsSession()) Game_SetPhase(PHASE_LIVE);
    // The flag makes the delay start once; calling this again during the same wait does not set it
    // back to 0.
    if (Drill_IsActive() && !G.endDelayFlag) {
        G.endDelayFlag = 1;
        G.endDelay = 0.0f;
    }
    if (GameSettings_GetGameType() == 4 && GameSettings_GetPracticeKind() == 4) PlayPractice_ScheduleRestart(0.5f);
}

int32_t Player_HasFootInBackcourt(const COURT_ACTOR* player, float margin)
{
    if (player == nullptr || player->motion == nullptr) return 0;
    const float direction = static_cast<float>(Game_GetOffenseDirection());
    const FOOT_PLANT& feet = player->motion->feet;
    // One foot is enough. With direction -1 a foot at z 40 gives -40, below 0, so it is in the
    // backcourt. A positive margin moves the line toward the attacked basket.
    return feet.referenceA.z * direction < margin || feet.referenceB.z * direction < margin ? 1 : 0;
}

int32_t Player_AreFeetInAttackedHalf(const COURT_ACTOR* player)
{
    // Not a plain negation of the test above: a missing player or motion gives 0 in both.
    return player != nullptr && player->motion != nullptr && !Player_HasFootInBackcourt(player, 0.0f) ? 1 : 0;
}

int32_t Game_IsHoldRequested()
{
    if (!G.hold) return 0;
    switch (G.phase) {
        case PHASE_DEAD_BALL:
        case PHASE_PERIOD_OVER:
        case PHASE_FREE_THROWS:
        case PHASE_TIMEOUT:
        case PHASE_WHISTLE: return 1;
        // Asking has an effect: in a phase that cannot hold, the leftover request is dropped, so
        // it does not return at the next stoppage.
        default: GameHold_Clear(); return 0;
    }
}

int32_t Game_GetShootWinnerDirection() { return g_game.shootWinnerDirection; }
// Keeps the sign alone: 1, -1 or 0.
void Game_SetShootWinnerDirection(int32_t direction) { g_game.shootWinnerDirection = direction > 0 ? 1 : (direction < 0 ? -1 : 0); }
TEAM_AI_RECORD* Game_GetSpecialEventTeam() { return g_game.specialEventTeam; }
void Game_SetSpecialEventTeam(TEAM_AI_RECORD* team) { g_game.specialEventTeam = team; }
COURT_ACTOR* Game_GetSpecialPlayer() { return G.call.player; }

void GameHold_Set() { G.hold = 1; }
void GameHold_Clear() { G.hold = 0; }

// ---- Contested-action rolls ----

float Game_GetRollWindow(int32_t kind) { return kind >= 0 && kind < GAME_ROLL_KINDS ? kRollWindows[kind] : 0.0f; }

GAME_ROLL* Game_FindRecentRoll(int32_t kind, const TEAM_AI_RECORD* side, float window)
{
    ROLL_MEMORY& m = g_game.rolls;
    const float now = Gameplay_GetTime();
    // Only written entries: a cleared one would match a query of any kind and side.
    const int32_t written = m.serial < GAME_ROLL_ENTRIES ? m.serial : GAME_ROLL_ENTRIES;
    int32_t index = m.writeIndex;
    for (int32_t n = 0; n < written; ++n) {
        // Steps back from the newest entry and wraps from 0 to the last, so the first match is the
        // latest. Kind 0 and a null side match anything, and a window of 0 matches nothing.
        index = index == 0 ? GAME_ROLL_ENTRIES - 1 : index - 1;
        GAME_ROLL& e = m.entries[index];
        if (kind != 0 && e.kind != kind) continue;
        if (side != nullptr && e.side != side) continue;
        if (now - e.time < window) return &e;
    }
    return nullptr;
}

int32_t Roll_GetLevel(const GAME_ROLL* entry) { return entry != nullptr ? entry->level : 0; }

void Game_ResetRolls() { g_game.rolls = ROLL_MEMORY{}; }

GAME_RULES* Game_GetRules() { return &g_game.rules; }
void Game_ResetRules() { g_game.rules = GAME_RULES{}; }

float Game_GetFoulSlider()
{
    float v = GameSettings_GetRecord()->reachingFoul;
    if (!std::isfinite(v)) v = 0.0f;
    // A setting at or near zero is returned as it is, so the adjustment below cannot bring fouls
    // back for a user who turned them down.
    if (v <= 0.05f) return v;
    const auto human = [](const TEAM_AI_RECORD* t) {
        return t != nullptr && t->control != nullptr && (t->control->flags & TEAM_CONTROL_HUMAN) != 0;
    };
    const TEAM_AI_RECORD* home = TeamAI_GetHomeRecord();
    const int32_t people = (human(home) ? 1 : 0) + (home != nullptr && human(home->opponent) ? 1 : 0);
    // Shifts by how many sides have human control: a setting of 0.5 becomes 0.45 with two, 0.55
    // with one and 0.85 with none. The result is then held to 0 to 1.
    v = people == 2 ? v - 0.05f : (people == 0 ? v + 0.35f : v + 0.05f);
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

int32_t Game_RollChance(COURT_ACTOR* player, int32_t kind, float chance)
{
    if (IsStreetType() || GameType_Is4OtherOr7Sub5() || G.phase != PHASE_LIVE) return 0;
    if (!(chance > 0.0f)) chance = 0.0f;  // also a chance that is not a number
    if (chance > 1.0f) chance = 1.0f;
    const int32_t success = Rand_GlobalNextFloat() < chance ? 1 : 0;
    TEAM_AI_RECORD* side = player != nullptr ? player->team : nullptr;
    GAME_ROLL* entry = Game_FindRecentRoll(kind, side, Game_GetRollWindow(kind));
    if (entry != nullptr) {
        // Joins two tries into the chance that at least one succeeds: 0.3 followed by 0.2 gives
        // 0.3 + 0.7 * 0.2 = 0.44. The outcome is the newest one, and the renewed time lets a chain
        // of rolls go on joining.
        entry->chance = entry->chance + (1.0f - entry->chance) * chance;
        entry->outcome = success;
        entry->time = Gameplay_GetTime();
    } else {
        ROLL_MEMORY& m = g_game.rolls;
        entry = &m.entries[m.writeIndex];
        *entry = GAME_ROLL{kind, side, m.serial, chance, Gameplay_GetTime(), success, 0};
        m.serial += 1;
        m.writeIndex = (m.writeIndex + 1) % GAME_ROLL_ENTRIES;
    }
    // The level says how expected the outcome was. At chance 0.2 a success has v = 0.2 and level
    // 0, a surprise; a failure has v = 0.8 and level 2.
    const float v = entry->outcome == 1 ? entry->chance : 1.0f - entry->chance;
    entry->level = v < 0.35f ? 0 : (v < 0.75f ? 1 : 2);
    return success;
}

// ---- Accessors and small setters ----

int32_t Game_IsShotClockOptionOn() { return GameSettings_GetRecord()->shotClock != 0 ? 1 : 0; }
int32_t Game_IsMoveKind0B(uint32_t moveId) { return (moveId >> 24) == 0x0B ? 1 : 0; }
void Game_SetPhaseTime(float seconds) { G.phaseTime = seconds; }
void Game_AddPhaseTime(float seconds) { G.phaseTime += seconds; }
float Game_GetPhaseTime() { return G.phaseTime; }
void Game_ClearCallKind() { G.call.kind = 0; }
void Game_SetOwnerChangeWord(COURT_ACTOR* actor) { G.ownerChange = actor; }
COURT_ACTOR* Game_GetOwnerChangeWord() { return G.ownerChange; }
COURT_ACTOR* Game_GetGameBallOwner() { return G.gameBallOwner; }

void TeamGame_SetFullTimeouts(TEAM_GAME_STATE* team, int32_t count)
{
    // A negative count is stored as 0, so callers may subtract without testing.
    if (team != nullptr) team->fullTimeouts = count > 0 ? count : 0;
}

void TeamGame_SetTwentyTimeouts(TEAM_GAME_STATE* team, int32_t count)
{
    if (team != nullptr) team->twentyTimeouts = count > 0 ? count : 0;
}

int32_t TeamGame_GetFullTimeouts(const TEAM_GAME_STATE* team) { return team != nullptr ? team->fullTimeouts : 0; }
int32_t TeamGame_GetTwentyTimeouts(const TEAM_GAME_STATE* team) { return team != nullptr ? team->twentyTimeouts : 0; }
void Game_SetWhistleDelay(float time) { G.whistleDelay = time; }
float Game_GetWhistleDelay() { return G.whistleDelay; }
void Game_SetCallTime(float time) { G.callTime = time; }
void Game_SetTakeBackPlayer(COURT_ACTOR* player) { G.takeBackPlayer = player; }

void Game_SetRefereePlayers(COURT_ACTOR* first, COURT_ACTOR* second)
{
    G.refereePlayers[0] = first;
    G.refereePlayers[1] = second;
}

COURT_ACTOR* Game_GetTechnicalPlayer() { return G.technicalPlayer; }
void Game_SetTechnicalPlayer(COURT_ACTOR* player) { G.technicalPlayer = player; }
void Game_SetWinner(TEAM_AI_RECORD* side) { G.winner = side; }

void Game_SetResult(int32_t kind, intptr_t value) { g_game.result = GAME_RESULT{kind, value}; }
const GAME_RESULT* Game_GetResult() { return &g_game.result; }

void Game_IncrementWord(int32_t* word)
{
    if (word != nullptr) *word += 1;
}

int32_t Game_ReadWord(const int32_t* word) { return word != nullptr ? *word : 0; }

TEAM_AI_RECORD* Game_NextSideCursor()
{
    if (G.sideCursor == nullptr) G.sideCursor = G.offence;
    if (G.sideCursor == nullptr) return nullptr;
    // Returns the side the cursor stood on and moves it to the opponent, so calls alternate. With
    // no cursor the first call gives the offence and the next the defence.
    G.sideCursor = G.sideCursor->opponent;
    return G.sideCursor != nullptr ? G.sideCursor->opponent : nullptr;
}

void Game_NoteContact(COURT_ACTOR* player)
{
    const float now = Gameplay_GetTime();
    // For a second after a stored contact further ones are ignored, so the first player of a
    // scramble is kept.
    if (now - G.lastContactTime > 1.0f) {
        G.lastContactTime = now;
        G.lastContactPlayer = player;
    }
}

TEAM_AI_RECORD* Game_NoteBallTouch(COURT_ACTOR* player)
{
    if (player == nullptr) return nullptr;
    if (BALL_RECORD* ball = Ball_GetGameBall()) ball->flags |= BALL_FLAG_TOUCHED;
    if (G.phase == PHASE_LIVE && GameSettings_GetGameType() != GAME_TYPE_PRACTICE) {
        G.possessionChangeCount.time = POSSESSION_CHANGE_COUNT;
        Timer_Resume(&G.possessionChangeCount);
    }
    // A touch by the offence replaces the last contact at once, without the one-second wait; a
    // defender's touch leaves it alone.
    if (player->team != nullptr && player->team == G.offence) {
        G.lastContactTime = Gameplay_GetTime();
        G.lastContactPlayer = player;
    }
    return player->team;
}

// Call after Game_SetRestart, which stores the side used here and drops any earlier preparation;
// in the other order this set-up would be lost.
void Game_SetRestartFlags()
{
    G.backcourtRestart = 1;
    G.deadBall = 1;
    Control_PrepareRestart(G.restartSide, 0);
    EVT_RestartSetUp();
}

// Answers 1 while G.deadBall is set, that is, while a prepared restart is waiting.
int32_t Game_IsLiveBallFlagSet() { return G.deadBall != 0 ? 1 : 0; }

void Game_PromoteQueuedCall()
{
    // The copy comes before the queue is emptied. With nothing queued, the current call is
    // replaced by whatever the empty queue holds.
    G.call = G.queuedCall;
    G.queuedCall = GAME_CALL{};
}
