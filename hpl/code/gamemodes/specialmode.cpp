#include "hpl/code/gamemodes/specialmode.h"

#include "basketball/code/ai/gameplay.h"
#include "common/code/standins/directorhooks.h"
#include "common/code/standins/gamemodes.h"
#include "hpl/code/gamemodes/pressdefence.h"
#include "hpl/code/gamemodes/teamboost.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "hpl/code/gamemodes/dunkmove.h"
#include "common/code/menus/menuresources.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/rosterlist.h"
#include "hpl/code/game/gamedata.h"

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

// The shootout's frame comes from the game module's own update.
void SpecialMode_Update(float dt)
{
    DunkProps_Update(dt);
    DunkContest_Update(dt);
}

void SpecialMode_Shutdown()
{
    DunkProps_Shutdown();
    DunkContest_ModeShutdown();
    ThreePtShootout_ClearState();
}

int32_t SpecialMode_AllowsController(int32_t controller)
{
    if (!GameType_Is7Sub4()) return 1;
    const int32_t state = DunkContest_GetState();
    if (state < DUNK_STATE_SETUP || state > 13) return 1;
    const int32_t own = DunkContest_GetDunkerController(DunkContest_GetDunker());
    return own >= 0 && own != controller ? 0 : 1;
}
