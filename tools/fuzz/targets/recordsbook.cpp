// The records book's save block: a refused block leaves the book as it was; a loaded one saves
// back byte for byte, and every holder's name reads to its end inside the roster image.
#include <string>

#include "common/code/gamemodes/recordsbook.h"
#include "tools/fuzz/targets/league_fuzz.h"
#include "tools/saves/leagueblocks.h"

namespace {

uint32_t NameOffset(const char16_t* name)
{
    return static_cast<uint32_t>(reinterpret_cast<const uint8_t*>(name) - reinterpret_cast<const uint8_t*>(Roster_GetImage()));
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(LeagueBlocks_WriteRecordsBook({}));
    LeagueFuzz_Begin();
    const PLAYER_RECORD* p = Roster_GetPlayer(0);
    LEAGUE_RECORD_ROW_SPEC game{NameOffset(p->firstName), NameOffset(p->lastName), 71, 2, 3, 2009, 0};
    LEAGUE_RECORD_ROW_SPEC season{NameOffset(p->firstName), NameOffset(p->lastName), 504, 0, 0, 2009, 0};
    LEAGUE_RECORD_ROW_SPEC fallback{0, 0, 33, 0, 0, 1962, 1};
    out->push_back(LeagueBlocks_WriteRecordsBook({{300, game}, {0, game}, {621, season}, {641, fallback}}));
    LeagueFuzz_End();
}

std::vector<uint8_t> Saved()
{
    std::vector<uint8_t> b(RecordsBook_GetSaveSize());
    RecordsBook_Save(b.data());
    return b;
}

void Run(const uint8_t* data, uint32_t size)
{
    LeagueFuzz_Begin();
    RecordsBook_Reset();
    const std::vector<uint8_t> before = Saved();
    const std::vector<uint8_t> block = LeagueFuzz_Block(data, size, RECORDS_SAVE_SIZE);
    if (!RecordsBook_Load(block.data())) {
        FUZZ_CHECK(Saved() == before, "a refused book changed");
    } else {
        FUZZ_CHECK(Saved() == block, "a loaded book does not save back as it was");
        for (int32_t kind = 0; kind <= RECORDS_KIND_CAREER; ++kind)
            for (int32_t c = 0; c < RecordsBook_GetCategoryCount(kind); ++c) {
                const char16_t* first = nullptr;
                const char16_t* last = nullptr;
                Records_GetHolderName(kind, c, RECORDS_LEAGUE_TABLE, &first, &last);
                if (first != nullptr) FUZZ_CHECK(std::u16string(first).size() < 64, "a holder's name without its end");
                if (last != nullptr) FUZZ_CHECK(std::u16string(last).size() < 64, "a holder's name without its end");
                Records_GetValue(kind, c, 0);
            }
        // A game offered over the loaded rows, as the result step makes it.
        float values[RECORDS_GAME_CATEGORIES] = {80, 30, 10, 20, 30, 20, 10, 10, 48, 9};
        RecordsBook_CheckGame(Roster_GetPlayer(0), 0, values, 0x11410000u);
    }
    RecordsBook_Reset();
    LeagueFuzz_End();
}

const FUZZ_TARGET kTarget = {"recordsbook", Seeds, Run, RECORDS_SAVE_SIZE};

}  // namespace

FUZZ_REGISTER(kTarget)
