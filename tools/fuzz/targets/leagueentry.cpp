// League downloads: any bytes decode to an entry or are refused; an entry that decodes is served
// by the client's league store and every derived list of the league data cache stays inside its list.
#include <memory>

#include "common/code/leaguedata/leaguequeries.h"
#include "common/code/leaguedata/leaguerecord.h"
#include "common/code/leaguedata/powerranking.h"
#include "common/code/leaguedata/season.h"
#include "common/code/leaguedata/tourney.h"
#include "common/code/online/leagueentry.h"
#include "common/code/onlineclient/onlineleague.h"
#include "tools/league/leaguestore.h"
#include "tools/fuzz/fuzz.h"
#include "tools/league/leaguewriter.h"

namespace {

// Decodes the input into a league entry, puts it in the client's store and reads each derived view
// back through the league queries. Seeds gives a sample league as it comes and one moved into its
// playoffs with a played game and an open one. Run makes the stored league current before asking
// anything, since most of the queries take no league of their own.
void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(LeagueWriter_Write(*LeagueWriter_SampleLeague()));
    auto playoffs = LeagueWriter_SampleLeague();
    playoffs->status = LEAGUE_STATUS_PLAYOFFS;
    playoffs->statusStep = 1;
    LEAGUE_GAME_RECORD g = LeagueWriter_Game(900, 0, 1, 1, 1, 1);
    LeagueWriter_SetResult(&g, 101, 99);
    LeagueWriter_AddPlayoffGame(playoffs.get(), g);
    LeagueWriter_AddPlayoffGame(playoffs.get(), LeagueWriter_Game(901, 0xFFFF, 0xFFFF, 2, 3, 1));
    playoffs->seasonGameCount = 6;
    out->push_back(LeagueWriter_Write(*playoffs));
}

// Allocates the store and clears the cache and the current record, so no league carries over. The
// sizes agree with the limits Run checks: 30 seats, 30 times 82 over 2 is 1230 season games, and
// 15 times 7 is 105 playoff games.
void Empty()
{
    OnlineLeague_AllocStore(16, 30, 82, 7, 15, 75);
    LeagueCache_Reset();
    OnlineLeague_ClearRecord();
}

void Run(const uint8_t* data, uint32_t size)
{
    static LEAGUE_ENTRY entry;
    // Bytes that do not decode end here, before the store is touched.
    if (LeagueEntry_Decode(data, size, &entry) != LEAGUE_DECODE_OK) return;
    // Needed at the start too, because the return on a refused league below skips the Empty at the
    // end.
    Empty();
    // A league announcing more members than the store holds is refused whole.
    const uint32_t league = LeagueStore_Put(entry, 0x4C01u);
    if (league == 0) return;
    OnlineLeague_SetCurrent(league);
    const LEAGUEDATA_USERLIST* users = OnlineLeague_GetUsers();
    FUZZ_CHECK(users != nullptr && users->GetCount() <= 30, "a seat list past its capacity");
    const LEAGUEDATA_SEASON_SCHEDULE* season = OnlineLeague_GetSchedule();
    FUZZ_CHECK(season != nullptr && season->games.GetCount() <= LEAGUE_SEASON_GAME_CAPACITY, "a season past 1,230");
    const LEAGUEDATA_TOURNEY_SCHEDULE* tourney = OnlineLeague_GetMatchupSummary();
    FUZZ_CHECK(tourney != nullptr && tourney->gameCount <= 105u, "a bracket past 105 games");
    FUZZ_CHECK(tourney->roundCount <= LEAGUE_TOURNEY_MAX_ROUNDS, "a bracket of %u rounds", tourney->roundCount);
    LeagueTourney_IsRoundComplete(tourney);
    LEAGUEDATA_MATCHLIST next;
    LeagueTourney_BuildNextRound(tourney, &next);
    const LEAGUEDATA_TEAMLIST* teams = OnlineLeague_GetTeams();
    FUZZ_CHECK(teams != nullptr && teams->GetCount() <= 30, "a team list past 30");
    for (int32_t i = 0; i < teams->GetCount(); ++i) {
        // The index must be 0 to 29, whatever the team's place in the list.
        FUZZ_CHECK(teams->GetAt(i).index >= 0 && teams->GetAt(i).index < 30, "team %d", teams->GetAt(i).index);
    }
    OnlineLeague_GetTeamStats();
    OnlineLeague_GetPowerRanking();
    OnlineLeague_GetMySide();
    OnlineLeague_GetNextOpponent();
    const LEAGUEDATA_MATCHUP* mine = OnlineLeague_GetMyMatchup();
    // The record is passed to OnlineLeague_GetMatchupTime further down, so it must exist even when
    // no game is due.
    FUZZ_CHECK(mine != nullptr, "no next-game record");
    LEAGUEDATA_DATETIME latest;
    OnlineLeague_GetLatestOpenGame(&latest, league);
    LEAGUEDATA_MATCHLIST recent;
    OnlineLeague_GetRecentGames(&recent, 10, OnlineLeague_GetUserTeamIndex());
    FUZZ_CHECK(recent.GetCount() <= 10, "more than ten recent games");
    LEAGUE_DATE date;
    LEAGUE_TIME_OF_DAY time;
    OnlineLeague_GetMatchupTime(&date, &time, mine);
    Empty();
}

const FUZZ_TARGET kTarget = {"leagueentry", Seeds, Run, LEAGUE_DOWNLOAD_MAX_SIZE};

}  // namespace

FUZZ_REGISTER(kTarget)
