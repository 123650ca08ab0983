// The schedule state and the bracket blocks, in the order the save data applies them: a refused
// block changes nothing; a loaded bracket answers every query from the schedule it was checked
// against and moves on with a game result.
#include "tools/fuzz/targets/league_fuzz.h"
#include "tools/saves/leagueblocks.h"

namespace {

// Applies a schedule state and then a bracket to a freshly loaded sample league, both taken from
// one input of two joined parts. The order matters because the bracket is loaded against whatever
// schedule the first step left, restored or still the template. Each half goes on after a refusal,
// so a bad state does not keep the bracket from being tried. LeagueFuzz_Begin and LeagueFuzz_End
// bracket the run, as the modules keep their state between calls.
void Seeds(std::vector<FUZZ_INPUT>* out)
{
    const uint32_t starts[4] = {0x11410000u, 0, 0, 0};
    out->push_back(Fuzz_JoinParts({LeagueBlocks_WriteScheduleState(4, 0, 4), LeagueBlocks_WriteBracket(0, 0, {}, starts)}));
    std::vector<LEAGUE_SERIES_SPEC> series(3);
    series[0].first = 0;
    series[0].second = 1;
    out->push_back(Fuzz_JoinParts({LeagueBlocks_WriteScheduleState(4, 1, 2), LeagueBlocks_WriteBracket(4, 3, series, starts)}));
}

void Run(const uint8_t* data, uint32_t size)
{
    LeagueFuzz_Begin();
    std::vector<FUZZ_PART> parts = Fuzz_SplitParts(data, size, 2);
    // Stands in for a part the split did not yield; LeagueFuzz_Block then turns it into a block of
    // zeros.
    const FUZZ_PART empty = {nullptr, 0};
    const FUZZ_PART& statePart = parts.size() > 0 ? parts[0] : empty;
    const FUZZ_PART& bracketPart = parts.size() > 1 ? parts[1] : empty;
    const std::vector<uint8_t> state = LeagueFuzz_Block(statePart.data, statePart.size, SCHEDULE_STATE_SIZE);
    // Read before the restore, as a refusal must leave both numbers as they were.
    const int32_t capacity = Schedule_GetCapacity(), count = Schedule_GetCount();
    if (!Schedule_RestoreState(state.data())) {
        FUZZ_CHECK(Schedule_GetCapacity() == capacity && Schedule_GetCount() == count, "a refused state changed the schedule");
    }
    FUZZ_CHECK(Schedule_GetCount() <= Schedule_GetCapacity() && Schedule_GetCapacity() <= Schedule_GetTemplateCount(0),
               "count %d, capacity %d", Schedule_GetCount(), Schedule_GetCapacity());
    // Called before the cursor check, so that the check also covers any move this search makes.
    Schedule_GetNextUnplayedDate();
    FUZZ_CHECK(Schedule_GetCursor() <= Schedule_GetCount(), "cursor past the count");

    std::vector<uint8_t> before(BRACKET_SAVE_SIZE), after(BRACKET_SAVE_SIZE);
    Bracket_Save(before.data());
    const std::vector<uint8_t> block = LeagueFuzz_Block(bracketPart.data, bracketPart.size, BRACKET_SAVE_SIZE);
    if (!Bracket_Load(block.data())) {
        Bracket_Save(after.data());
        FUZZ_CHECK(after == before, "a refused bracket changed");
    } else {
        for (int32_t r = 0; r < Bracket_GetRoundCount(); ++r)
            for (int32_t i = 0; i < Bracket_GetSeriesCount(r); ++i) {
                Series_GetLeader(r, i);
                Series_GetNextGame(r, i);
                Series_IsDecided(r, i);
            }
        for (int32_t team = -1; team < 33; ++team) Bracket_GetTeamSeriesWins(team);
        Playoffs_GetRoundOfDate(0x11420000u);
        const BRACKET_SERIES* s = Bracket_GetSeries(0, 0);
        // Comes after the queries because a result may change the bracket; a missing series or a
        // game of 0 has nothing to report.
        if (s != nullptr && s->games[0] != 0) Bracket_OnGameResult(s->games[0]);
    }
    LeagueFuzz_End();
}

const FUZZ_TARGET kTarget = {"leaguebracket", Seeds, Run, 1024};

}  // namespace

FUZZ_REGISTER(kTarget)
