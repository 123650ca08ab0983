// The box-score history's save form on its own: a refused form is never unpacked; an unpacked
// one answers every game and player walk inside the store and packs back to a form that passes.
#include "common/code/gamemodes/boxscorehistory.h"
#include "tools/fuzz/targets/league_fuzz.h"
#include "tools/saves/leagueblocks.h"

namespace {

constexpr uint32_t kHistoryInBlock = 1108;  // where the league-mode block keeps it

// Cuts the history out of a whole league-mode block, so the seeds have the layout the save writer
// gives it. The iterators are not bounds-checked: the written block must reach at least byte 1108
// + BOX_SCORE_SAVE_SIZE.
FUZZ_INPUT HistoryOf(const LEAGUE_MODE_BLOCK_SPEC& spec)
{
    const std::vector<uint8_t> block = LeagueBlocks_WriteLeagueMode(spec);
    return FUZZ_INPUT(block.begin() + kHistoryInBlock, block.begin() + kHistoryInBlock + BOX_SCORE_SAVE_SIZE);
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    LEAGUE_MODE_BLOCK_SPEC empty;
    out->push_back(HistoryOf(empty));
    LEAGUE_MODE_BLOCK_SPEC two;
    two.boxCount = 2;
    two.games.resize(2);
    for (uint32_t g = 0; g < 2; ++g) {
        two.games[g].date = 0x11410001u + g;
        for (uint32_t l = 0; l < 3; ++l) {
            LEAGUE_BOX_LINE_SPEC& line = two.games[g].lines[l];
            // Game 0 names players 0, 1, 2 and game 1 names 1, 2, 3, so players 1 and 2 appear in
            // both and the per-player walks have more than one game to find.
            line.player = l + g;
            line.index = static_cast<int32_t>(l + g);
            // The counts start 7 bits apart, at bits 0, 7, 14 and 21: 20 + 1536 + 81920 + 4194304
            // = 4277780.
            line.words[0] = 20u | 12u << 7 | 5u << 14 | 2u << 21;  // 12 of 20, 2 of 5 threes
            line.words[2] = 30u;          // minutes
        }
    }
    out->push_back(HistoryOf(two));
}

void Run(const uint8_t* data, uint32_t size)
{
    LeagueFuzz_Begin();
    const std::vector<uint8_t> block = LeagueFuzz_Block(data, size, BOX_SCORE_SAVE_SIZE);
    const char* error = nullptr;
    // Neither the check nor the unpack is given a length, so both rely on the block having the
    // full save size.
    if (BoxScoreHistory_Check(block.data(), &error)) {
        BOX_SCORE_HISTORY* h = GameMode_GetSeasonBlock();
        BoxScoreHistory_Unpack(block.data(), h);
        // Tested before the loop because the count then bounds the index into h->games.
        FUZZ_CHECK(h->count >= 0 && h->count <= static_cast<int32_t>(BOX_SCORE_GAMES), "box-score count %d", h->count);
        for (int32_t g = 0; g < h->count; ++g) {
            BOX_SCORE_GAME* game = &h->games[g];
            BoxScoreHistory_FindGame(game->date);
            for (BOX_SCORE_LINE* side : {game->home, game->away}) {
                for (uint32_t j = 0; j < BOX_SCORE_LINES_PER_SIDE; ++j) {
                    PLAYER_RECORD* p = BoxScoreLine_GetPlayer(&side[j]);
                    BoxScoreLine_GetPoints(&side[j]);
                    BoxScoreHistory_LocateLine(&side[j], nullptr);
                    if (p == nullptr) continue;
                    BoxScoreHistory_CountPlayerGames(p);
                    // n runs from 0 to 4 whatever the count was, so games the player may not have
                    // are asked for too, and the answer goes straight to the minutes.
                    for (int32_t n = 0; n < 5; ++n) BoxScoreLine_GetMinutes(BoxScoreHistory_GetPlayerGameLine(p, n));
                }
            }
            // Even games ask for side 0 and odd games for side 1.
            BoxScoreGame_TopScorer(game, g & 1, nullptr);
        }
        std::vector<uint8_t> again(BOX_SCORE_SAVE_SIZE);
        BoxScoreHistory_Pack(h, again.data());
        // Only validity is required of the repacked form; its bytes are not compared with the
        // input.
        FUZZ_CHECK(BoxScoreHistory_Check(again.data(), &error), "a packed history does not pass: %s", error);
    }
    LeagueFuzz_End();
}

const FUZZ_TARGET kTarget = {"boxscorehistory", Seeds, Run, BOX_SCORE_SAVE_SIZE};

}  // namespace

FUZZ_REGISTER(kTarget)
