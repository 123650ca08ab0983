#include "hpl/code/gamemodes/specialmode.h"
#include "basketball/code/gamemodehooks.h"

#include "basketball/code/ai/gameplay.h"
#include "basketball/code/director/featured.h"
#include "basketball/code/ai/animsound.h"
#include "basketball/code/ai/pressdefence.h"
#include "hpl/code/gamemodes/shootout.h"
#include "basketball/code/ai/teamboost.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "hpl/code/gamemodes/dunkprops.h"
#include "hpl/code/gamemodes/dunkmove.h"
#include "common/code/menus/menuresources.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterlist.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/game/gamerequest.h"
#include "basketball/code/ai/gameend.h"
#include "basketball/code/commentary/commentary.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/referees.h"
#include "basketball/code/director/gametimers.h"
#include "common/code/director/sequence.h"
#include "common/code/replay/highlightreel.h"
#include "basketball/code/ai/drillchal.h"

namespace {

// The featured matchup belongs to broadcast-style games: not the practice, nor the street and
// training games other than the dunk contest.
int32_t PicksFeaturedMatchup()
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    if (s->gameType == 4) return 0;
    if ((s->gameType == 7 || s->gameType == 8) && s->subType != 4) return 0;
    return 1;
}

constexpr int32_t kPracticeBench = 7;
// The director groups whose sequences hold a pause, in the order they are asked.
constexpr int32_t kPresentationGroups[] = {8, 5, 4, 9, 3, 11};
// The groups whose sequences keep a timeout's presentation from ending by itself.
constexpr int32_t kTimeoutGroups[] = {8, 5, 9};
constexpr float kBreakHold = 15.0f;  // s of a later period's pause before it may end
constexpr float kTimeoutSkipAfter = 7.0f;  // s of a timeout before a press may end it
// Drill-challenge states the pause steps through: the result and summary screens, and the end.
constexpr int32_t kDrillStateResult = 7;
constexpr int32_t kDrillStateSummary = 8;
constexpr int32_t kDrillStateFinished = 11;

int32_t BenchOf(const TEAM_RECORD* team, int32_t onCourt)
{
    const int32_t n = team != nullptr ? RosterTeam_GetPlayerCount(team) - onCourt : 0;
    return n < 0 ? 0 : (n > kPracticeBench ? kPracticeBench : n);
}

}  // namespace

void SpecialMode_AdjustActorCounts(int32_t* counts, int32_t homeOnCourt, int32_t awayOnCourt)
{
    if (counts == nullptr) return;
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    if (s->gameType == 7 && s->subType == 4) {
        counts[COUNT_SPECTATORS] = 24;
        counts[COUNT_ANNOUNCERS] = 1;
        return;
    }
    if (s->gameType != 4) return;
    counts[COUNT_HOME_BENCH] = BenchOf(Game_GetHomeTeam(), homeOnCourt);
    counts[COUNT_AWAY_BENCH] = BenchOf(Game_GetAwayTeam(), awayOnCourt);
    if (GameSettings_GetPracticeKind() != 1) return;
    // The full-court practice: five a side (the gameplay core reads -1 as players per side) and
    // full benches with the side-line staff.
    counts[COUNT_HOME_PLAYERS] = -1;
    counts[COUNT_AWAY_PLAYERS] = -1;
    counts[COUNT_HOME_BENCH] = kPracticeBench;
    counts[COUNT_AWAY_BENCH] = kPracticeBench;
    counts[COUNT_HEAD_COACHES] = 2;
    counts[COUNT_ASSISTANT_COACHES] = 2;
    counts[COUNT_REFEREES] = 3;
}

void SpecialMode_Init()
{
    TeamBoost_ResetAll(1);
    HotZone_ResetPulse();
    if (PicksFeaturedMatchup()) Presentation_PickFeaturedMatchup();
    AnimSound_Reset();
    DunkContest_SetActive(GameType_Is7Sub4Or5());
    DunkProps_Init();
    DunkContest_ModeInit();
    ThreePtShootout_InitState();
}

void SpecialMode_Update(float dt)
{
    DunkProps_Update(dt);
    DunkContest_Update(dt);
    ThreePtShootout_Update(dt);
}

void SpecialMode_Shutdown()
{
    // The dunk contest's flag goes with the gameplay that set it: left up, a shot taken after the
    // contest and outside a new gameplay's start would still start a dunk.
    DunkContest_SetActive(0);
    DunkProps_Shutdown();
    DunkContest_ModeShutdown();
    ThreePtShootout_ClearState();
}

int32_t SpecialMode_AllowsAction(int32_t flags)
{
    // Nothing moves on while the presentation still has its say.
    if (Commentary_IsSpeaking()) return 0;
    for (int32_t group : kPresentationGroups)
        if (Director_IsGroupBusy(group)) return 0;
    if (HighlightReel_GetCurrent() != nullptr || GameRequest_IsReplayMenuOpen()) return 0;
    const bool drill = DrillChal_IsActive() != 0;
    if (!drill && !GameType_Is7Sub3()) {
        if (Game_GetPeriod() != 1 && Game_GetPhaseTime() < kBreakHold) return 0;
        if (Game_GetState()->gameOver != 0 && Bhv_GetGamePressure() == 2 && !Bhv_IsCelebrationDone()) return 0;
    }
    if ((flags & 1) != 0 || !drill || !DrillChal_AreAllDone()) return 1;
    const int32_t state = DrillChal_GetState();
    return state == kDrillStateResult || state == kDrillStateSummary ? 1 : 0;
}

void SpecialMode_AdvancePhaseTimer(float dt)
{
    Game_AddPhaseTime(dt);
    if (!DrillChal_IsActive()) return;
    const int32_t state = DrillChal_GetState();
    if (state == kDrillStateFinished) {
        GameRequest_Post(GAME_REQUEST_END_GAME, 0);
        return;
    }
    const int32_t timer = state == kDrillStateResult ? 27 : state == kDrillStateSummary ? 28 : -1;
    if (timer >= 0 && GameTimer_Get(timer) != 0.0f) DrillChal_Advance();
}

int32_t SpecialMode_IsTimeoutOver()
{
    return Game_GetPhase() == PHASE_TIMEOUT && Game_IsTimeoutFinished() && !Game_IsTimeoutEnded() ? 1 : 0;
}

int32_t SpecialMode_IsPhase14Entered()
{
    return Game_GetPhase() == PHASE_TIMEOUT && !Game_IsTimeoutPresented() && Game_GetPhaseTime() > 0.0f ? 1 : 0;
}

int32_t SpecialMode_IsPhase14SkipAllowed() { return Game_GetPhase() == PHASE_TIMEOUT && Game_GetPhaseTime() > kTimeoutSkipAfter ? 1 : 0; }

int32_t SpecialMode_IsPresentationIdle()
{
    if (Commentary_IsSpeaking()) return 0;
    for (int32_t group : kTimeoutGroups)
        if (Director_IsGroupBusy(group)) return 0;
    if (HighlightReel_GetCurrent() != nullptr || GameRequest_IsReplayMenuOpen()) return 0;
    return Game_GetTimeoutTimeLeft() <= 0.0f ? 1 : 0;
}

int32_t SpecialMode_AllowsController(int32_t controller)
{
    if (!GameType_Is7Sub4()) return 1;
    const int32_t state = DunkContest_GetState();
    if (state < DUNK_STATE_SETUP || state > 13) return 1;
    const int32_t own = DunkContest_GetDunkerController(DunkContest_GetDunker());
    return own >= 0 && own != controller ? 0 : 1;
}

int32_t SpecialMode_VetoesBinding() { return 0; }

void SpecialMode_InstallQueries()
{
    GAME_MODE_QUERIES* q = GameMode_GetQueries();
    q->specialModeAdjustActorCounts = SpecialMode_AdjustActorCounts;
    q->specialModeInit = SpecialMode_Init;
    q->specialModeUpdate = SpecialMode_Update;
    q->specialModeShutdown = SpecialMode_Shutdown;
    q->specialModeAllowsAction = SpecialMode_AllowsAction;
    q->specialModeAdvancePhaseTimer = SpecialMode_AdvancePhaseTimer;
    q->specialModeIsTimeoutOver = SpecialMode_IsTimeoutOver;
    q->specialModeIsPhase14Entered = SpecialMode_IsPhase14Entered;
    q->specialModeIsPhase14SkipAllowed = SpecialMode_IsPhase14SkipAllowed;
    q->specialModeIsPresentationIdle = SpecialMode_IsPresentationIdle;
    q->specialModeAllowsController = SpecialMode_AllowsController;
    q->specialModeVetoesBinding = SpecialMode_VetoesBinding;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kCourtQueries = (SpecialMode_InstallQueries(), true);

}  // namespace
