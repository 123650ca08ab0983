// The league-mode save block: a refused block leaves the league as it was; a loaded one answers
// every team question inside the league and saves back to a block that loads again.
#include "common/code/gamemodes/boxscorehistory.h"
#include "tools/fuzz/targets/league_fuzz.h"
#include "tools/saves/leagueblocks.h"

namespace {

// Loads each input as a league-mode block over a freshly reset league, questions the result and
// saves it again. Seeds writes an empty league, a tournament of two teams with one box score, and
// the same data under mode 3. Saved takes the league's state as bytes, which serves both to prove
// that a refusal changed nothing and to feed the reload.
void Seeds(std::vector<FUZZ_INPUT>* out)
{
    LEAGUE_MODE_BLOCK_SPEC empty;
    out->push_back(LeagueBlocks_WriteLeagueMode(empty));
    LEAGUE_MODE_BLOCK_SPEC tournament;
    tournament.mode = 1;
    tournament.teamCount = 2;
    tournament.teams[0] = 0;
    tournament.teams[1] = 1;
    tournament.seeds[0] = 1;
    tournament.flags[1] = 1;
    tournament.names[1] = u"Owls";
    tournament.boxCount = 1;
    tournament.games.resize(1);
    tournament.games[0].date = 0x11410001u;
    tournament.games[0].lines[0].player = 3;
    tournament.games[0].lines[0].index = 3;
    out->push_back(LeagueBlocks_WriteLeagueMode(tournament));
    LEAGUE_MODE_BLOCK_SPEC roster = tournament;
    roster.mode = 3;
    out->push_back(LeagueBlocks_WriteLeagueMode(roster));
}

std::vector<uint8_t> Saved()
{
    std::vector<uint8_t> b(GameMode_GetSaveSize());
    GameMode_SaveState(b.data());
    return b;
}

void Run(const uint8_t* data, uint32_t size)
{
    LeagueFuzz_Begin();
    const std::vector<uint8_t> before = Saved();
    // Short input is padded with zeros and long input cut, so the loader gets a block of full
    // size.
    const std::vector<uint8_t> block = LeagueFuzz_Block(data, size, LEAGUE_MODE_SAVE_SIZE);
    if (!GameMode_LoadState(block.data())) {
        FUZZ_CHECK(Saved() == before, "a refused block changed the league");
    } else {
        for (int32_t i = 0; i < GameMode_GetTeamCount(); ++i) {
            TEAM_RECORD* t = GameMode_GetTeam(i);
            // A slot inside the team count may still have no team, and the questions below need
            // one.
            if (t == nullptr) continue;
            GameMode_IsUserTeam(t);
            GameMode_GetTeamGroup(t);
            GameMode_GetTeamNameBuffer(t);
            GameMode_FindSeed(t);
        }
        for (int32_t i = 0; i < GameMode_GetListedTeamCount(); ++i) GameMode_GetNthListedTeam(i);
        GameMode_InitFocusTeam();
        GameMode_NextFocusTeam();
        GameMode_GetWinStreak(GameMode_GetUserTeam(), 0);
        const BOX_SCORE_HISTORY* h = GameMode_GetSeasonBlock();
        // Must come before the loop, which uses the count to index the games.
        FUZZ_CHECK(h->count >= 0 && h->count <= static_cast<int32_t>(BOX_SCORE_GAMES), "box-score count %d", h->count);
        for (int32_t g = 0; g < h->count; ++g) BoxScoreHistory_FindGame(h->games[g].date);
        // Taken after the focus calls, so the block need only load again; it is not compared with
        // the input.
        const std::vector<uint8_t> first = Saved();
        FUZZ_CHECK(GameMode_LoadState(first.data()), "a saved block does not load back: %s", GameMode_GetLoadError());
    }
    LeagueFuzz_End();
}

const FUZZ_TARGET kTarget = {"leaguemodeblock", Seeds, Run, LEAGUE_MODE_SAVE_SIZE};

}  // namespace

FUZZ_REGISTER(kTarget)
