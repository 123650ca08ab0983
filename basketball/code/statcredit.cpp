/*
 * Turns shots, passes, rebounds, blocks, fouls and turnovers into box-score rows, controller
 * stats, team counters and streaks. Game events call the public functions, which share one play
 * record: a pass, catch, foul or release stores facts there, and a later credit for the make, miss
 * or assist reads and clears them. Order therefore matters, since a basket can only be judged as
 * assisted, fast-break, paint or second-chance from what was captured before it. Most stat writes
 * are gated by Stats_IsRecording, while much of the play record is updated regardless. A per-frame
 * update expires the fast-break chance and corrects playing time.
 */
#include "basketball/code/statcredit.h"
#include "common/code/gamemodes/gamesettings.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballevents.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/move.h"
#include "basketball/code/violations.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/vipstats.h"
#include "basketball/code/ai/teamplayactor.h"

namespace {

// The actors and roster records it points to are borrowed; nothing here frees them.
PLAY_TRACKER g_play;

// The team counters a recording side keeps, by category.
enum : int32_t {
    CAT_FIELD_GOAL_ATTEMPTS = 2,
    CAT_FIELD_GOALS = 3,
    CAT_THREE_ATTEMPTS = 4,
    CAT_THREES = 5,
    CAT_FREE_THROW_ATTEMPTS = 6,
    CAT_FREE_THROWS = 7,
    CAT_TURNOVERS = 9,
    CAT_FOULS = 10,
    CAT_REBOUNDS = 11,
    CAT_OFFENSIVE_REBOUNDS = 12,
    CAT_STEALS = 13,
    CAT_BLOCKS = 14,
    CAT_PAINT_POINTS = 15,
    CAT_BENCH_POINTS = 16,
    CAT_SECOND_CHANCE = 17,
    CAT_FAST_BREAK = 18,
};

// The EVENT_ values are types looked up in the event log; MOVE_KIND_DUNK is compared with the kind
// of the scorer's current move.
enum : int32_t {
    EVENT_SHOT = 4,
    EVENT_STEAL_MARK = 19,
    EVENT_STEAL_LEAD = 30,
    EVENT_TURNOVER = 91,
    MOVE_KIND_DUNK = 0x06,
};

constexpr float kAssistWindow = 3.0f;       // seconds of game clock from the catch to the release
constexpr float kPressPointsWindow = 5.0f;  // game time after a press ends
constexpr float kPressTurnoverWindow = 2.0f;
// Seconds after a change of possession before the fast break is first tested against player
// positions.
constexpr float kFastBreakWindow = 2.0f;
// The timer keeps running below zero, so with the 2 second window a candidate is dropped at the
// latest about 6 seconds after the possession changed.
constexpr float kFastBreakGiveUp = -4.0f;
// Distance in centimetres from centre court to the attacked basket along z.
constexpr float kBasketZ = 1272.54f;

int32_t Period() { return Game_GetPeriod(); }
float Clock() { return Game_GetGameClock(); }
float GameTime() { return TimerRoot_Get()->time; }
int32_t FreeThrows() { return Game_IsFreeThrowMode(); }

PLAYER_GAME_RECORD* GameRecordOf(const COURT_ACTOR* a) { return a != nullptr ? Actor_GetGamePlayer(a) : nullptr; }
GAME_STAT_RECORD* StatsOf(const COURT_ACTOR* a)
{
    PLAYER_GAME_RECORD* r = GameRecordOf(a);
    return r != nullptr ? &r->stats : nullptr;
}
PLAYER_RECORD* RosterOf(const COURT_ACTOR* a)
{
    PLAYER_GAME_RECORD* r = GameRecordOf(a);
    return r != nullptr ? r->rosterPlayer : nullptr;
}
// The actor's own team link wins; the game record is the fallback when that link is null. The
// result can still be null, so callers test it.
TEAM_AI_RECORD* SideOf(const COURT_ACTOR* a)
{
    if (a != nullptr && a->team != nullptr) return a->team;
    PLAYER_GAME_RECORD* r = GameRecordOf(a);
    return r != nullptr ? GamePlayer_GetSide(r) : nullptr;
}
GAME_TEAM_STAT_RECORD* TeamOf(const COURT_ACTOR* a) { return GameStats_GetTeamRecord(SideOf(a)); }
TEAM_RECORD* GameTeamOf(const COURT_ACTOR* a)
{
    TEAM_AI_RECORD* side = SideOf(a);
    return side != nullptr ? TeamAI_GetGameTeam(side) : nullptr;
}
// Anything but side index 1, null included, maps to 0, so the result can index the two-entry
// pressEndTime without a range check.
int32_t SideIndex(const TEAM_AI_RECORD* side) { return side != nullptr && side->sideIndex == 1 ? 1 : 0; }
uint32_t BallFlags(const BALL_RECORD* ball) { return ball != nullptr ? ball->flags : 0u; }
int32_t IsStarter(const COURT_ACTOR* a) { return GameStats_GetStarted(StatsOf(a)); }

void TeamStat(const COURT_ACTOR* a, int32_t category, float amount)
{
    if (TEAM_AI_RECORD* side = SideOf(a)) VipStats_AddStat(side, category, amount);
}

// A null record is ignored by Stats_CreditRow and Stats_CreditDefence, which is why callers pass
// the result of StatsOf straight in.
void AddRow(GAME_STAT_RECORD* r, int32_t column, int32_t amount) { Stats_CreditRow(r, Period(), column, amount); }
void AddDefence(GAME_STAT_RECORD* r, int32_t column, int32_t amount) { Stats_CreditDefence(r, Period(), column, amount); }
void AddStandard(GAME_STAT_RECORD* r, int32_t amount)
{
    if (r != nullptr) r->standardPoints[Stats_GetSlot(Period())] += amount;
}
void AddTeamSlots(int32_t* slots, int32_t amount)
{
    slots[Stats_GetSlot(Period())] += amount;
    slots[0] += amount;
}

// Scored against a press that ended a moment ago (or still runs: its end time is the largest float).
void CreditPressPoints(const COURT_ACTOR* scorer)
{
    TEAM_AI_RECORD* side = SideOf(scorer);
    TEAM_AI_RECORD* defence = side != nullptr ? side->opponent : nullptr;
    if (defence == nullptr) return;
    // A press still running holds the largest float, so the difference is hugely negative and
    // passes; a side that has not pressed holds the lowest float and fails. A press that ended at
    // 96 counts for a basket at 100 (4 is below 5), but one that ended at 95 does not.
    if (GameTime() - g_play.pressEndTime[SideIndex(defence)] < kPressPointsWindow) {
        if (GAME_TEAM_STAT_RECORD* t = GameStats_GetTeamRecord(defence)) t->pressPointsAllowed += 2;
    }
}

// A block taken back: never below 0 and never twice.
void TakeBackBlock()
{
    // Callers set blockRevoked before coming here, and that flag is what stops a second
    // subtraction. The blocker comes from the play record, so this must run before Stats_ClearPlay
    // wipes it.
    COURT_ACTOR* blocker = g_play.creditedBlocker;
    if (blocker == nullptr || !Stats_IsRecording()) return;
    GAME_STAT_RECORD* r = StatsOf(blocker);
    if (r != nullptr) {
        const int32_t s = Stats_GetSlot(Period());
        if (r->defence[s][STAT_DEFENCE_BLOCKS] > 0) r->defence[s][STAT_DEFENCE_BLOCKS] -= 1;
        // Slot 0 holds the game total beside the period slots. When the period itself maps to slot
        // 0, the line above has already taken the block off.
        if (s != 0 && r->defence[0][STAT_DEFENCE_BLOCKS] > 0) r->defence[0][STAT_DEFENCE_BLOCKS] -= 1;
    }
    GameStats_SubControllerStat(blocker, CTRL_STAT_BLOCKS, 1);
    if (TEAM_AI_RECORD* side = SideOf(blocker)) TeamPlay_RemoveBlock(side);
    TeamStat(blocker, CAT_BLOCKS, -1.0f);
    GameStats_RecomputeTeams();
}

// Freezes what the later credit needs to know about the shot, because the fast-break candidate and
// the shooter's position can change while the ball is in the air. Free throws leave early and so
// keep the assist candidate untouched.
void CaptureShotContext(COURT_ACTOR* shooter, const BALL_RECORD* ball)
{
    g_play.fastBreakShot = g_play.fastBreakCandidate;
    g_play.paintShot = Court_PlayerIsInOffensiveZone(shooter, 0.0f);
    if (FreeThrows()) {
        g_play.shotValue = Game_GetFreeThrowValue();
        return;
    }
    // The game clock counts down, so catch time minus present time is the time held. A catch at
    // 100.0 and a release at 97.5 gives 2.5 and keeps the passer; a release at 96.5 gives 3.5 and
    // drops him.
    if (Drill_IsActive() || g_play.catchClock - Clock() > kAssistWindow) g_play.assistCandidate = nullptr;
    g_play.shotValue = (BallFlags(ball) & BALL_FLAG_BEYOND_ARC) != 0 ? Game_GetThreePointValue() : Game_GetTwoPointValue();
}

// The scorer must not be null. Either the animation channel flag or a current move of the dunk
// kind is enough, but the move counts only while bit 0 of its flags is clear.
bool IsDunk(const COURT_ACTOR* scorer)
{
    if (Anm_IsChannelFlag2(scorer)) return true;
    const MOVE_STATE* m = scorer->moveState;
    return m != nullptr && m->current != nullptr && Move_KindOf(m->current->kind) == MOVE_KIND_DUNK && (m->moveFlags & 1u) == 0;
}

// 12 to 20 feet from the attacked basket, both ends in.
bool IsMidRange(const GAME_EVENT* shot)
{
    if (shot == nullptr) return false;
    // Event positions are offence-relative: the attacked basket lies at +z.
    const float dx = shot->x;
    const float dy = shot->y;
    const float dz = shot->z - kBasketZ;
    // Positions are in centimetres, 30.48 to the foot. A shot at x 0, y 0, z 815.34 has dz of
    // -457.2, which is 15 feet and counts. The y difference is part of the distance too.
    const float feet = std::sqrt(dx * dx + dy * dy + dz * dz) / 30.48f;
    return feet >= 12.0f && feet <= 20.0f;
}

// True when the most recent turnover before the latest event belongs to the possession just before
// this one. In possession 12 a turnover logged in 11 counts, and one logged in 10 does not.
bool FollowsTurnover()
{
    const GAME_EVENT* latest = EventLog_FindLatest();
    const GAME_EVENT* turnover = latest != nullptr ? EventLog_FindPreviousOfType(EVENT_TURNOVER, latest) : nullptr;
    return turnover != nullptr && EventLog_GetEventPossession(turnover) == EventLog_GetPossession() - 1;
}

template <typename F>
void ForEachOnCourtOf(TEAM_AI_RECORD* side, F f)
{
    if (side == nullptr) return;
    int32_t guard = 0;
    // The guard ends the walk after 64 actors, so a list that links back on itself cannot hang the
    // game.
    for (COURT_ACTOR* a = side->onCourt; a != nullptr && guard < 64; a = Actor_NextSameSide(a), ++guard) f(a);
}

}  // namespace

// ---- Credit family ----

int32_t Stats_GetSlot(int32_t period) { return Stat_ClampPeriod(period); }

// Adds to the period's slot and to the game total in slot 0. The test on s keeps an amount from
// being added twice when the period itself maps to slot 0. A null record or a column out of range
// is ignored.
void Stats_CreditRow(GAME_STAT_RECORD* record, int32_t period, int32_t column, int32_t amount)
{
    if (record == nullptr || column < 0 || column >= STAT_ROW_COUNTERS) return;
    const int32_t s = Stats_GetSlot(period);
    record->rows[s][column] += amount;
    if (s != 0) record->rows[0][column] += amount;
}

// Follows the same two-slot rule as Stats_CreditRow, but also refuses the seconds column, although
// its index is in range.
void Stats_CreditDefence(GAME_STAT_RECORD* record, int32_t period, int32_t column, int32_t amount)
{
    if (record == nullptr || column < 0 || column >= STAT_DEFENCE_VALUES || column == STAT_DEFENCE_SECONDS) return;
    const int32_t s = Stats_GetSlot(period);
    record->defence[s][column] += amount;
    if (s != 0) record->defence[0][column] += amount;
}

// ---- Gate and play record ----

int32_t Stats_IsRecording()
{
    // Game type 4 has its own test and is recorded only when GameType_Is4Sub1 holds. The other
    // types are recorded unless GameType_Is4OtherOr7Sub5 says otherwise.
    if (GameSettings_GetGameType() == 4) return GameType_Is4Sub1() ? 1 : 0;
    return GameType_Is4OtherOr7Sub5() ? 0 : 1;
}

const PLAY_TRACKER* Stats_GetPlay() { return &g_play; }

// Forgets the current play but keeps what must outlive it: the shot counts of the possession, the
// shot value and clock, the current shooter, the pending block, the ball owner and the press end
// times. Callers that need those cleared do it themselves, as Stats_OnPeriodOver does for several
// of them.
void Stats_ClearPlay()
{
    g_play.fastBreakShot = 0;
    g_play.paintShot = 0;
    g_play.fouledOnShot = 0;
    g_play.noAttemptFoul = 0;
    g_play.andOnePending = 0;
    g_play.blockAlreadyCredited = 0;
    g_play.blockRevoked = 0;
    g_play.fastBreakCandidate = 0;
    g_play.fastBreakTimer = 0.0f;
    g_play.creditedBlocker = nullptr;
    g_play.blockedShooter = nullptr;
    g_play.passer = nullptr;
    // No row rather than row 0, which is a user's.
    g_play.passerRow = -1;
    g_play.catchClock = 0.0f;
    g_play.assistCandidate = nullptr;
    g_play.blockFrame = 0;
    g_play.offensiveRebounder = nullptr;
}

void Stats_ClearPlayIf(const void* argument)
{
    if (argument != nullptr) Stats_ClearPlay();
}

void Stats_ResetPlay()
{
    // All zeroes is not the idle state, so the fields below get their own idle values afterwards:
    // -1 for no shot in flight and no user row, and the lowest float for a press that never
    // happened. Moving the memset after them would undo this.
    std::memset(&g_play, 0, sizeof(g_play));
    g_play.shotClockTime = -1.0f;
    g_play.pressEndTime[0] = -std::numeric_limits<float>::max();
    g_play.pressEndTime[1] = -std::numeric_limits<float>::max();
    g_play.passerRow = -1;
    g_play.clockCorrection = 0.0f;
}

// ---- Shots ----

void Stats_OnShotStart(COURT_ACTOR*) { g_play.fouledOnShot = 0; }
// Clears both foul flags, since the foul that led to the free throw must not make its result look
// like a fouled shot. Stats_CreditMissedShot would otherwise return 0 and the missed attempt would
// go uncounted.
void Stats_OnFreeThrowStart(COURT_ACTOR*)
{
    g_play.fouledOnShot = 0;
    g_play.noAttemptFoul = 0;
}

void Stats_OnShotReleased(COURT_ACTOR* shooter, BALL_RECORD* ball)
{
    // Cleared before the early exits, so a release that is turned down leaves no shooter behind
    // for a later miss to be charged to.
    g_play.currentShooter = nullptr;
    g_play.blockAlreadyCredited = 0;
    g_play.blockRevoked = 0;
    const int32_t freeThrows = FreeThrows();
    if (shooter == nullptr || ball == nullptr) return;
    // A release after the clock has run out is ignored, except for free throws, which are taken
    // with the clock at zero too.
    if (!(Clock() > 0.0f || freeThrows)) return;
    // A ball without the scoring flag still goes on when a foul has been called, so the shot's
    // context is there for what follows the foul.
    if ((ball->flags & BALL_FLAG_SCORING) == 0 && !g_play.fouledOnShot && !g_play.noAttemptFoul) return;
    CaptureShotContext(shooter, ball);
    g_play.shotClockTime = Clock();
    // A free throw that opens the possession is not counted, but one that follows another shot is.
    // A miss, an offensive rebound and a second shot bring the count to 2, which is what marks
    // second-chance points.
    if (!(freeThrows && g_play.shotsInPossession == 0)) g_play.shotsInPossession += 1;
    g_play.currentShooter = RosterOf(shooter);
}

// Handles what the makes have in common: the assist, streaks, dunks and layups, second-chance
// points, plus-minus and runs. Points and attempts are added by the separate free throw, two and
// three credits. Without the scoring flag on the ball nothing happens.
void Stats_CreditBasket(BALL_RECORD* ball, COURT_ACTOR* scorer)
{
    if (scorer == nullptr || (BallFlags(ball) & BALL_FLAG_SCORING) == 0) return;
    const int32_t freeThrows = FreeThrows();
    const bool three = (ball->flags & BALL_FLAG_BEYOND_ARC) != 0;
    // Comes before the foul and recording exits, because Stats_CreditAssist tests recording itself
    // and must use up the candidate even when no stats are kept.
    if (!freeThrows) Stats_CreditAssist();
    // A basket scored through a shooting foul opens the and-one. A made free throw does not close
    // it here, so the flag is still set when Stats_CreditFreeThrowMadeAndOne looks for it.
    if (g_play.fouledOnShot) {
        g_play.andOnePending = 1;
    } else if (!freeThrows) {
        g_play.andOnePending = 0;
    }
    if (g_play.noAttemptFoul || !Stats_IsRecording()) return;

    GAME_STAT_RECORD* r = StatsOf(scorer);
    int32_t value = freeThrows ? Game_GetFreeThrowValue() : three ? Game_GetThreePointValue() : Game_GetTwoPointValue();
    if (r != nullptr) {
        int32_t* st = r->streaks;
        if (freeThrows) {
            st[STREAK_FREE_THROWS_MADE] += 1;
            st[STREAK_FREE_THROWS_MISSED] = 0;
        } else {
            st[STREAK_MADE] += 1;
            GameStats_AddControllerStat(scorer, CTRL_STAT_MADE_STREAK, 1);
            st[STREAK_MISSED] = 0;
            if (three) {
                st[STREAK_THREES_MADE] += 1;
                GameStats_AddControllerStat(scorer, CTRL_STAT_THREES_STREAK, 1);
                st[STREAK_THREES_MISSED] = 0;
            } else {
                st[STREAK_TWOS_MADE] += 1;
                st[STREAK_TWOS_MISSED] = 0;
            }
        }
        st[STREAK_POINTS_SINCE_MISS] += value;
    }
    if (IsDunk(scorer)) {
        AddRow(r, STAT_LINE_DUNKS, 1);
        GameStats_AddControllerStat(scorer, CTRL_STAT_DUNKS, 1);
    }
    if (Anm_IsChannelFlag4(scorer)) {
        AddRow(r, STAT_LINE_LAYUPS, 1);
        GameStats_AddControllerStat(scorer, CTRL_STAT_LAYUPS, 1);
    }
    // More than one shot in the possession makes this a second chance. The value captured at
    // release is compared with a two, which keeps out free throws as long as they are worth less
    // than that.
    if (g_play.shotsInPossession > 1 && g_play.shotValue >= Game_GetTwoPointValue()) {
        AddRow(r, STAT_LINE_SECOND_CHANCE_POINTS, value);
        TeamStat(scorer, CAT_SECOND_CHANCE, static_cast<float>(g_play.shotValue));
    }
    TEAM_AI_RECORD* side = SideOf(scorer);
    Stats_AddPlusMinus(side, side != nullptr ? side->opponent : nullptr, value);
    if (GAME_TEAM_STAT_RECORD* t = TeamOf(scorer)) {
        int32_t* ts = t->streaks;
        if (freeThrows) {
            ts[TEAM_STREAK_FREE_THROWS_MADE] += 1;
            ts[TEAM_STREAK_FREE_THROWS_MISSED] = 0;
        } else {
            ts[TEAM_STREAK_MADE] += 1;
            ts[TEAM_STREAK_MISSED] = 0;
            ts[three ? TEAM_STREAK_THREES_MADE : TEAM_STREAK_TWOS_MADE] += 1;
            ts[three ? TEAM_STREAK_THREES_MISSED : TEAM_STREAK_TWOS_MISSED] = 0;
            const bool inside = Court_PlayerIsInOffensiveZone(scorer, 0.0f) != 0;
            ts[inside ? TEAM_STREAK_INSIDE : TEAM_STREAK_OUTSIDE] += 1;
            ts[inside ? TEAM_STREAK_OUTSIDE : TEAM_STREAK_INSIDE] = 0;
        }
    }
    g_play.shotValue = 0;
    g_play.shotClockTime = -1.0f;
    g_play.blockFrame = -1;
    // With the shooter cleared, a later call to Stats_CreditMissedShot returns 0, so a made shot
    // cannot also be counted as a miss.
    g_play.currentShooter = nullptr;
    GameStats_AddRun(GameTeamOf(scorer), value);
    GameStats_AddPossessionPoints(value);
}

static void CreditFreeThrow(COURT_ACTOR* scorer, bool andOneForm)
{
    if (scorer == nullptr || !Stats_IsRecording() || g_play.noAttemptFoul) return;
    GAME_STAT_RECORD* r = StatsOf(scorer);
    GameStats_AddControllerStat(scorer, CTRL_STAT_FREE_THROW_STREAK, 1);
    AddRow(r, STAT_LINE_FREE_THROWS_MADE, 1);
    AddRow(r, STAT_LINE_POINTS, Game_GetFreeThrowValue());
    AddRow(r, STAT_LINE_FREE_THROWS_ATTEMPTED, 1);
    GameStats_AddControllerStat(scorer, CTRL_STAT_FREE_THROWS_ATTEMPTED, 1);
    GameStats_AddControllerStat(scorer, CTRL_STAT_FREE_THROWS_MADE, 1);
    AddStandard(r, 1);
    TeamStat(scorer, CAT_FREE_THROWS, 1.0f);
    TeamStat(scorer, CAT_FREE_THROW_ATTEMPTS, 1.0f);
    if (!IsStarter(scorer)) TeamStat(scorer, CAT_BENCH_POINTS, 1.0f);
    // The pending and-one is used up by the first free throw credited in this form, so one foul
    // gives at most one and-one. The plain form leaves the flag alone.
    if (andOneForm && g_play.andOnePending) {
        AddRow(r, STAT_LINE_AND_ONE_FREE_THROWS, 1);
        g_play.andOnePending = 0;
    }
    // Runs last so that the team records are rebuilt from player rows that already hold this
    // credit.
    GameStats_RecomputeTeams();
}

void Stats_CreditFreeThrowMade(COURT_ACTOR* scorer) { CreditFreeThrow(scorer, false); }
void Stats_CreditFreeThrowMadeAndOne(COURT_ACTOR* scorer) { CreditFreeThrow(scorer, true); }

void Stats_CreditTwoMade(COURT_ACTOR* scorer, BALL_RECORD* ball)
{
    if (scorer != nullptr && Stats_IsRecording() && !g_play.noAttemptFoul) {
        GAME_STAT_RECORD* r = StatsOf(scorer);
        const int32_t value = Game_GetTwoPointValue();
        AddRow(r, STAT_LINE_TWOS_MADE, 1);
        AddRow(r, STAT_LINE_POINTS, value);
        AddRow(r, STAT_LINE_TWOS_ATTEMPTED, 1);
        GameStats_AddControllerStat(scorer, CTRL_STAT_TWOS_ATTEMPTED, 1);
        GameStats_AddControllerStat(scorer, CTRL_STAT_TWOS_MADE, 1);
        AddStandard(r, 2);
        if ((BallFlags(ball) & BALL_FLAG_BEYOND_ARC) != 0) TeamStat(scorer, CAT_THREE_ATTEMPTS, 1.0f);
        TeamStat(scorer, FreeThrows() ? CAT_FREE_THROW_ATTEMPTS : CAT_FIELD_GOAL_ATTEMPTS, 1.0f);
        if (g_play.fastBreakShot) {
            AddRow(r, STAT_LINE_FAST_BREAK_POINTS, value);
            TeamStat(scorer, CAT_FAST_BREAK, 2.0f);
        }
        if (g_play.paintShot) {
            AddRow(r, STAT_LINE_PAINT_POINTS, value);
            TeamStat(scorer, CAT_PAINT_POINTS, 2.0f);
        }
        if (IsStarter(scorer)) AddRow(r, STAT_LINE_STARTERS_POINTS, value);
        if (FollowsTurnover()) AddRow(r, STAT_LINE_POINTS_OFF_TURNOVERS, value);
        // Distance is taken from the shot event logged for the current possession; when there is
        // none, IsMidRange gets null and answers false.
        if (IsMidRange(EventLog_FindInPossession(EventLog_GetPossession(), EVENT_SHOT))) AddRow(r, STAT_LINE_MID_RANGE_BASKETS, 1);
        CreditPressPoints(scorer);
        TeamStat(scorer, CAT_FIELD_GOALS, 1.0f);
        if (!IsStarter(scorer)) TeamStat(scorer, CAT_BENCH_POINTS, 2.0f);
        GameStats_RecomputeTeams();
    }
    // Cleared outside the recording test, so a fast break ends with its basket even when no stats
    // are kept.
    g_play.fastBreakShot = 0;
    g_play.fastBreakCandidate = 0;
}

void Stats_CreditThreeMade(COURT_ACTOR* scorer)
{
    if (scorer != nullptr && Stats_IsRecording() && !g_play.noAttemptFoul) {
        GAME_STAT_RECORD* r = StatsOf(scorer);
        const int32_t value = Game_GetThreePointValue();
        AddRow(r, STAT_LINE_THREES_MADE, 1);
        AddRow(r, STAT_LINE_POINTS, value);
        AddRow(r, STAT_LINE_THREES_ATTEMPTED, 1);
        GameStats_AddControllerStat(scorer, CTRL_STAT_THREES_ATTEMPTED, 1);
        GameStats_AddControllerStat(scorer, CTRL_STAT_THREES_MADE, 1);
        AddStandard(r, 3);
        if (g_play.fastBreakShot) {
            AddRow(r, STAT_LINE_FAST_BREAK_POINTS, value);
            TeamStat(scorer, CAT_FAST_BREAK, 3.0f);
        }
        CreditPressPoints(scorer);
        TeamStat(scorer, CAT_THREE_ATTEMPTS, 1.0f);
        TeamStat(scorer, CAT_FIELD_GOAL_ATTEMPTS, 1.0f);
        TeamStat(scorer, CAT_THREES, 1.0f);
        TeamStat(scorer, CAT_FIELD_GOALS, 1.0f);
        if (!IsStarter(scorer)) TeamStat(scorer, CAT_BENCH_POINTS, 3.0f);
        GameStats_RecomputeTeams();
    }
    g_play.fastBreakShot = 0;
    g_play.fastBreakCandidate = 0;
}

// Returns 1 when a released shot was waiting for its result and is now settled as a miss, even if
// stats are off. It returns 0 when no shooter is on record or a foul means the attempt does not
// count. Clearing the shooter makes a second call for the same shot return 0.
int32_t Stats_CreditMissedShot(BALL_RECORD* ball)
{
    g_play.assistCandidate = nullptr;
    g_play.fastBreakCandidate = 0;
    g_play.andOnePending = 0;
    PLAYER_RECORD* shooter = g_play.currentShooter;
    if (shooter == nullptr || g_play.fouledOnShot || g_play.noAttemptFoul) return 0;
    g_play.currentShooter = nullptr;
    if (!Stats_IsRecording()) return 1;
    // The play record keeps the roster player, so the stats, actor and side are reached through
    // his game record. Each can be missing, hence the separate null results.
    PLAYER_GAME_RECORD* game = static_cast<PLAYER_GAME_RECORD*>(shooter->gameRecord);
    GAME_STAT_RECORD* r = game != nullptr ? &game->stats : nullptr;
    COURT_ACTOR* actor = game != nullptr ? game->actor : nullptr;
    TEAM_AI_RECORD* side = game != nullptr ? GamePlayer_GetSide(game) : nullptr;
    GAME_TEAM_STAT_RECORD* t = GameStats_GetTeamRecord(side);
    const bool three = (BallFlags(ball) & BALL_FLAG_BEYOND_ARC) != 0;
    const bool freeThrow = FreeThrows() != 0;
    if (side != nullptr) {
        if (three) VipStats_AddStat(side, CAT_THREE_ATTEMPTS, 1.0f);
        VipStats_AddStat(side, freeThrow ? CAT_FREE_THROW_ATTEMPTS : CAT_FIELD_GOAL_ATTEMPTS, 1.0f);
    }
    int32_t* streakSets[2] = {r != nullptr ? r->streaks : nullptr, t != nullptr ? t->streaks : nullptr};
    for (int32_t k = 0; k < 2; ++k) {
        int32_t* st = streakSets[k];
        if (st == nullptr) continue;
        // The player's and the team's streaks share the order of their first eight counters.
        if (freeThrow) {
            st[STREAK_FREE_THROWS_MISSED] += 1;
            st[STREAK_FREE_THROWS_MADE] = 0;
        } else {
            st[STREAK_MISSED] += 1;
            st[STREAK_MADE] = 0;
            st[three ? STREAK_THREES_MISSED : STREAK_TWOS_MISSED] += 1;
            st[three ? STREAK_THREES_MADE : STREAK_TWOS_MADE] = 0;
        }
    }
    // The inside, outside and made-shot streaks are about field goals, so a missed free throw
    // leaves them running.
    if (!freeThrow) {
        if (t != nullptr) {
            t->streaks[TEAM_STREAK_INSIDE] = 0;
            t->streaks[TEAM_STREAK_OUTSIDE] = 0;
        }
        GameStats_ZeroControllerStat(actor, CTRL_STAT_MADE_STREAK);
        GameStats_ZeroControllerStat(actor, CTRL_STAT_THREES_STREAK);
    }
    if (r != nullptr) r->streaks[STREAK_POINTS_SINCE_MISS] = 0;
    if (freeThrow) {
        GameStats_AddControllerStat(actor, CTRL_STAT_FREE_THROWS_ATTEMPTED, 1);
        GameStats_ZeroControllerStat(actor, CTRL_STAT_FREE_THROW_STREAK);
        AddRow(r, STAT_LINE_FREE_THROWS_ATTEMPTED, 1);
    } else if (three) {
        GameStats_AddControllerStat(actor, CTRL_STAT_THREES_ATTEMPTED, 1);
        AddRow(r, STAT_LINE_THREES_ATTEMPTED, 1);
    } else {
        GameStats_AddControllerStat(actor, CTRL_STAT_TWOS_ATTEMPTED, 1);
        AddRow(r, STAT_LINE_TWOS_ATTEMPTED, 1);
    }
    GameStats_RecomputeTeams();
    return 1;
}

// ---- Blocks ----

void Stats_SetPendingBlock(COURT_ACTOR* blocker, COURT_ACTOR* shooter)
{
    g_play.pendingBlocker = blocker;
    g_play.pendingShooter = shooter;
}

// Uses up the pair stored by Stats_SetPendingBlock and hands it back through the two optional
// outputs, which may receive null. The pair is cleared even when one half is missing, so a stale
// block cannot be credited later.
void Stats_CreditBlock(COURT_ACTOR** blocker, COURT_ACTOR** shooter)
{
    COURT_ACTOR* b = g_play.pendingBlocker;
    COURT_ACTOR* s = g_play.pendingShooter;
    if (blocker != nullptr) *blocker = b;
    if (shooter != nullptr) *shooter = s;
    g_play.pendingBlocker = nullptr;
    g_play.pendingShooter = nullptr;
    if (b == nullptr || s == nullptr) return;
    g_play.creditedBlocker = b;
    g_play.blockedShooter = s;
    g_play.fastBreakCandidate = 0;
    // Remembered so that Stats_CreditGoaltendBasket can tell whether the block it may cancel was
    // credited in this same frame.
    g_play.blockFrame = TimerRoot_FrameCount();
    if (!Stats_IsRecording()) return;
    AddDefence(StatsOf(b), STAT_DEFENCE_BLOCKS, 1);
    GameStats_AddControllerStat(b, CTRL_STAT_BLOCKS, 1);
    if (TEAM_AI_RECORD* side = SideOf(b)) TeamPlay_AddBlock(side);
    TeamStat(b, CAT_BLOCKS, 1.0f);
    GameStats_RecomputeTeams();
}

// Acts once per shot, as both flags are reset at the next release. Once a goaltend has been
// handled, blockAlreadyCredited is set and the block is left as that call decided.
void Stats_RevokeBlock()
{
    if (g_play.blockRevoked) return;
    g_play.blockRevoked = 1;
    if (!g_play.blockAlreadyCredited) TakeBackBlock();
}

void Stats_CreditGoaltendBasket(COURT_ACTOR* goaltender, COURT_ACTOR* shooter, BALL_RECORD* ball)
{
    g_play.blockAlreadyCredited = 1;
    // The block is withdrawn only if the goaltender is the player credited with it, in this very
    // frame. An earlier block by the same player stands. The basket is then credited to the
    // shooter in either case.
    if (goaltender != nullptr && goaltender == g_play.creditedBlocker && g_play.blockFrame == TimerRoot_FrameCount() && !g_play.blockRevoked) {
        g_play.blockRevoked = 1;
        TakeBackBlock();
    }
    Stats_CreditBasket(ball, shooter);
}

// ---- Passes and assists ----

void Stats_SetPasser(COURT_ACTOR* passer, BALL_RECORD* ball)
{
    // Runs the same capture as a release, so a candidate from an older pass is dropped once its
    // window has passed, and the shot value and paint flag describe the passer until the next
    // capture.
    if (passer != nullptr) CaptureShotContext(passer, ball);
    g_play.passer = passer;
}

void Stats_OnCatch(COURT_ACTOR* catcher)
{
    g_play.ballOwner = catcher;
    // The passer becomes the assist candidate only on a catch, and is then cleared so that one
    // pass yields one candidate. A catch with no pass before it leaves any earlier candidate and
    // its clock time as they were.
    if (g_play.passer != nullptr) {
        g_play.assistCandidate = g_play.passer;
        g_play.catchClock = Clock();
        g_play.passer = nullptr;
    }
}

void Stats_CreditAssist()
{
    COURT_ACTOR* candidate = g_play.assistCandidate;
    if (candidate == nullptr) return;
    if (Stats_IsRecording()) {
        AddDefence(StatsOf(candidate), STAT_DEFENCE_ASSISTS, 1);
        // The controller's assist goes by the row stored through Stats_SetPasserRow, not by the
        // candidate; a negative row means that no user gets it.
        if (g_play.passerRow >= 0) GameStats_AddControllerAssist(g_play.passerRow, 1);
    }
    Evt_PlayerAssist(candidate);
    g_play.assistCandidate = nullptr;
}

// Someone gaining the ball ends any block still pending, so it can no longer be credited.
void Stats_OnBallGained(COURT_ACTOR* player)
{
    g_play.pendingBlocker = nullptr;
    g_play.pendingShooter = nullptr;
    g_play.ballOwner = player;
}

void Stats_SetPasserRow(COURT_ACTOR* player) { g_play.passerRow = GameStats_GetUserRow(player); }

// ---- Rebounds, steals, fouls, turnovers ----

void Stats_CreditOffensiveRebound(COURT_ACTOR* rebounder)
{
    if (rebounder == nullptr) return;
    // The possession's shot count is deliberately not reset here, unlike on a defensive rebound,
    // so the next basket can count as a second chance.
    g_play.offensiveRebounder = rebounder;
    if (Stats_IsRecording()) {
        if (GAME_STAT_RECORD* r = StatsOf(rebounder)) {
            const int32_t s = Stats_GetSlot(Period());
            r->rebounds[s].offensive += 1;
            if (s != 0) r->rebounds[0].offensive += 1;
        }
        GameStats_AddControllerStat(rebounder, CTRL_STAT_OFFENSIVE_REBOUNDS, 1);
        GameStats_RecomputeTeams();
    }
    TeamStat(rebounder, CAT_OFFENSIVE_REBOUNDS, 1.0f);
    TeamStat(rebounder, CAT_REBOUNDS, 1.0f);
}

void Stats_CreditDefensiveRebound(COURT_ACTOR* rebounder)
{
    g_play.shotsInPreviousPossession = g_play.shotsInPossession;
    g_play.shotsInPossession = 0;
    if (rebounder == nullptr) return;
    if (Stats_IsRecording()) {
        if (GAME_STAT_RECORD* r = StatsOf(rebounder)) {
            const int32_t s = Stats_GetSlot(Period());
            r->rebounds[s].defensive += 1;
            if (s != 0) r->rebounds[0].defensive += 1;
        }
        GameStats_AddControllerStat(rebounder, CTRL_STAT_DEFENSIVE_REBOUNDS, 1);
        // Every credit keeps the team records whole, not only those that move the score.
        GameStats_RecomputeTeams();
    }
    TeamStat(rebounder, CAT_REBOUNDS, 1.0f);
}

void Stats_CreditSteal(COURT_ACTOR* stealer)
{
    if (stealer == nullptr || !Stats_IsRecording()) return;
    GAME_STAT_RECORD* r = StatsOf(stealer);
    AddDefence(r, STAT_DEFENCE_STEALS, 1);
    GameStats_AddControllerStat(stealer, CTRL_STAT_STEALS, 1);
    const int32_t possession = EventLog_GetPossession();
    const GAME_EVENT* lead = EventLog_FindInPossession(possession, EVENT_STEAL_LEAD);
    const GAME_EVENT* mark = EventLog_FindInPossession(possession, EVENT_STEAL_MARK);
    // Counts only when both events occurred in this possession and the mark came after the lead.
    if (lead != nullptr && mark != nullptr && GameEvent_IsNewer(mark, lead)) AddDefence(r, STAT_DEFENCE_SEQUENCE_STEALS, 1);
    if (g_play.ballOwner != nullptr) {
        COURT_ACTOR* loser = g_play.ballOwner;
        // The owner is cleared before the turnover event is raised, so anything that event sets
        // off already finds no owner and cannot charge the same lost ball again.
        g_play.ballOwner = nullptr;
        Evt_PlayerTurnover(loser);
    }
    if (TEAM_AI_RECORD* side = SideOf(stealer)) TeamPlay_AddSteal(side);
    TeamStat(stealer, CAT_STEALS, 1.0f);
    GameStats_RecomputeTeams();
}

void Stats_CreditFoul(COURT_ACTOR* fouler, COURT_ACTOR*, int32_t shooting, int32_t second)
{
    // Both flags are stored before the recording test, because the release, basket and miss
    // functions read them whether or not stats are kept.
    g_play.fouledOnShot = shooting;
    g_play.noAttemptFoul = second;
    if (fouler == nullptr || !Stats_IsRecording()) return;
    AddDefence(StatsOf(fouler), STAT_DEFENCE_FOULS, 1);
    GameStats_AddControllerStat(fouler, CTRL_STAT_FOULS, 1);
    // A foul with second set still counts against the player but is not added to the team fouls.
    if (second == 0) {
        if (GAME_TEAM_STAT_RECORD* t = TeamOf(fouler)) AddTeamSlots(t->teamFouls, 1);
    }
    TeamStat(fouler, CAT_FOULS, 1.0f);
    GameStats_RecomputeTeams();
}

void Stats_CreditTurnover(COURT_ACTOR* player)
{
    // One lost ball is one turnover: a knock already charged stays charged when the steal is credited.
    if (player != nullptr && g_play.ballOwner == player) g_play.ballOwner = nullptr;
    if (player == nullptr || !Stats_IsRecording()) return;
    AddDefence(StatsOf(player), STAT_DEFENCE_TURNOVERS, 1);
    GameStats_AddControllerStat(player, CTRL_STAT_TURNOVERS, 1);
    TeamStat(player, CAT_TURNOVERS, 1.0f);
    TEAM_AI_RECORD* side = SideOf(player);
    TEAM_AI_RECORD* opponent = side != nullptr ? side->opponent : nullptr;
    // The opponent is the side that may have been pressing. A press that ended under 2 seconds
    // ago, or is still running, gets the credit; one that ended at 50 counts for a turnover at
    // 51.5 but not at 52.
    if (opponent != nullptr && GameTime() - g_play.pressEndTime[SideIndex(opponent)] < kPressTurnoverWindow) {
        if (GAME_TEAM_STAT_RECORD* t = GameStats_GetTeamRecord(opponent)) t->pressTurnoversForced += 1;
    }
    GameStats_RecomputeTeams();
}

// ---- Possessions, periods, substitutions ----

void Stats_OnPossessionChange(TEAM_AI_RECORD* losing, TEAM_AI_RECORD* gaining)
{
    g_play.shotsInPreviousPossession = g_play.shotsInPossession;
    g_play.shotsInPossession = 0;
    // A clock time of zero or more means a released shot was still on record; -1 marks that there
    // is none.
    if (g_play.shotClockTime >= 0.0f) {
        g_play.shotValue = 0;
        g_play.shotClockTime = -1.0f;
    }
    if (Stats_IsRecording()) {
        Stats_ClearPlay();
        if (GAME_TEAM_STAT_RECORD* g = GameStats_GetTeamRecord(gaining)) {
            Timer_Start(&g->possessionTimer);
            AddTeamSlots(g->possessions, 1);
        }
        if (GAME_TEAM_STAT_RECORD* l = GameStats_GetTeamRecord(losing)) Timer_Stop(&l->possessionTimer);
        GameStats_RecomputeTeams();
    }
    const bool live = Game_GetPhase() == PHASE_LIVE;
    // Must follow Stats_ClearPlay, which would wipe the candidate and its timer. Each change of
    // possession in live play starts as a possible fast break, and Stats_UpdateFrame decides
    // whether it stays one.
    g_play.fastBreakCandidate = live ? 1 : 0;
    g_play.fastBreakTimer = live ? kFastBreakWindow : 0.0f;
    GameStats_NextPossession();
}

// Starts the possession timer and counts the possession as Stats_OnPossessionChange does, but
// leaves the play record alone, opens no fast break and does not advance the possession number.
void Stats_OnPossessionStart(TEAM_AI_RECORD* gaining, TEAM_AI_RECORD* other)
{
    if (!Stats_IsRecording()) return;
    if (GAME_TEAM_STAT_RECORD* g = GameStats_GetTeamRecord(gaining)) {
        Timer_Start(&g->possessionTimer);
        AddTeamSlots(g->possessions, 1);
    }
    if (GAME_TEAM_STAT_RECORD* o = GameStats_GetTeamRecord(other)) Timer_Stop(&o->possessionTimer);
}

void Stats_OnPeriodOver()
{
    g_play.shotsInPreviousPossession = 0;
    g_play.shotsInPossession = 0;
    if (g_play.shotClockTime >= 0.0f && g_play.currentShooter != nullptr) {
        g_play.shotValue = 0;
        g_play.shotClockTime = -1.0f;
    }
    Stats_ClearPlay();
    g_play.currentShooter = nullptr;
    g_play.pendingBlocker = nullptr;
    g_play.pendingShooter = nullptr;
    GameStats_ClearRuns();
}

void Stats_OnSubstitution(const STAT_SUBSTITUTION* pairs, int32_t count)
{
    Stats_ClearPlay();
    if (pairs == nullptr || count <= 0 || !Stats_IsRecording()) return;
    auto isIn = [&](const PLAYER_RECORD* p) {
        for (int32_t k = 0; k < count; ++k)
            if (pairs[k].in == p) return true;
        return false;
    };
    auto isOut = [&](const PLAYER_RECORD* p) {
        for (int32_t k = 0; k < count; ++k)
            if (pairs[k].out == p) return true;
        return false;
    };
    for (int32_t i = 0; i < count; ++i) {
        if (pairs[i].out == nullptr || pairs[i].in == nullptr) continue;
        GAME_STAT_RECORD* out = Stats_GetPlayerRecord(pairs[i].out);
        GAME_STAT_RECORD* in = Stats_GetPlayerRecord(pairs[i].in);
        // Someone on both sides of the list stays as he is. With A out for B and B out for C, only
        // A's timer stops and only C's starts; B's is not touched by either pair.
        if (out != nullptr && !isIn(pairs[i].out)) Timer_Stop(&out->playingTime);
        if (in != nullptr && !isOut(pairs[i].in)) Timer_Start(&in->playingTime);
    }
}

void Stats_CreditTimeout(TEAM_AI_RECORD* side)
{
    if (!Stats_IsRecording()) return;
    if (GAME_TEAM_STAT_RECORD* t = GameStats_GetTeamRecord(side)) t->timeoutsTaken += 1;
}

void Stats_OnPressEntered(TEAM_AI_RECORD* side)
{
    // The largest float stands for a press with no end yet, so the window tests pass until
    // Stats_OnPressLeft stores the real time.
    if (side != nullptr) g_play.pressEndTime[SideIndex(side)] = std::numeric_limits<float>::max();
}

void Stats_OnPressLeft(TEAM_AI_RECORD* side)
{
    if (side != nullptr) g_play.pressEndTime[SideIndex(side)] = GameTime();
}

void Stats_OnGameClockSet() { Stats_SetClockCorrection(Clock()); }

void Stats_SetClockCorrection(float clock) { g_play.clockCorrection = clock; }

void Stats_UpdateFrame()
{
    if (g_play.clockCorrection < 0.0f) {
        // The clock ran past zero before it was set: the playing time it added is taken back.
        const float over = -g_play.clockCorrection;
        // A clock of -0.3 takes 0.3 seconds off every player on court who has a stat record. The
        // correction is zeroed below, so it is applied once.
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = reinterpret_cast<COURT_ACTOR*>(a->listLinkA)) {
            if (GAME_STAT_RECORD* r = StatsOf(a)) r->playingTime.time -= over;
        }
    }
    g_play.clockCorrection = 0.0f;

    if (Game_GetPhase() != PHASE_LIVE || !g_play.fastBreakCandidate) return;
    g_play.fastBreakTimer -= TimerRoot_LastFrameTime();
    // Until the window has passed the break stands unchecked; after that the positions are tested
    // on each live frame.
    if (g_play.fastBreakTimer > 0.0f) return;
    VECTOR4 ball;
    Ball_GetGameBallPosition(&ball);
    const float dir = static_cast<float>(Game_GetOffenseDirection());
    int32_t defenders = 0;
    int32_t attackers = 0;
    ForEachOnCourtOf(Game_GetState()->defence, [&](COURT_ACTOR* a) {
        // The direction of attack makes ahead of the ball positive at either end. A defender
        // counts within 20 feet to the side and more than 3 feet ahead; an attacker gets 40 feet
        // and half a foot.
        if (std::fabs(Actor_GetPosX(a) - ball.x) < 609.6f && (Actor_GetPosZ(a) - ball.z) * dir > 91.44f) ++defenders;
    });
    ForEachOnCourtOf(Game_GetState()->offence, [&](COURT_ACTOR* a) {
        if (std::fabs(Actor_GetPosX(a) - ball.x) < 1219.2f && (Actor_GetPosZ(a) - ball.z) * dir > 15.24f) ++attackers;
    });
    // One is added to the attackers ahead of the ball before comparing. With one ahead, two
    // defenders keep the break alive (2 against 2), while three end it.
    if (attackers + 1 < defenders || g_play.fastBreakTimer < kFastBreakGiveUp) g_play.fastBreakCandidate = 0;
}

// ---- Point corrections ----

void Stats_ApplyBustRule(COURT_ACTOR* player)
{
    GAME_STAT_RECORD* r = StatsOf(player);
    if (r == nullptr) return;
    const int32_t gamePoint = GameSettings_GetStreetGamePoint();
    // A game to 21 puts the player back to 13; other targets put him 4 below, so a game to 15
    // gives 11.
    int32_t points = gamePoint == 21 ? 13 : gamePoint - 4;
    if (points < 0) points = 0;  // a game point below 4 from bad options
    r->rows[0][STAT_LINE_POINTS] = points;
    r->rows[Stats_GetSlot(Period())][STAT_LINE_POINTS] = points;
    GameStats_RecomputeTeams();
}

void Stats_AddTeamPointsAdjustment(TEAM_AI_RECORD* side, int32_t amount)
{
    GAME_TEAM_STAT_RECORD* t = GameStats_GetTeamRecord(side);
    if (t == nullptr) return;
    const int32_t points = t->common.rows[0][STAT_LINE_POINTS];
    // A deduction larger than the score takes off only what is there. With 3 points and an amount
    // of -5, the adjustment moves by -3, so the team ends at zero and not below.
    if (points + amount < 0) {
        t->pointsAdjustment -= points;
    } else {
        t->pointsAdjustment += amount;
    }
    GameStats_RecomputeTeams();
}

// Credits the players on court at this moment, so it has to run before any substitution that
// follows the basket. A null side is skipped.
void Stats_AddPlusMinus(TEAM_AI_RECORD* team, TEAM_AI_RECORD* opponent, int32_t points)
{
    ForEachOnCourtOf(team, [points](COURT_ACTOR* a) { AddDefence(StatsOf(a), STAT_DEFENCE_PLUS_MINUS, points); });
    ForEachOnCourtOf(opponent, [points](COURT_ACTOR* a) { AddDefence(StatsOf(a), STAT_DEFENCE_PLUS_MINUS, -points); });
}
