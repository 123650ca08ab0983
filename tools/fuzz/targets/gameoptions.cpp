// The options part of the save data: any bytes load or are refused; what loads keeps the words
// that index tables inside their ranges, saves back to a part of the same size and survives a
// snapshot and its restore.
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "tools/fuzz/fuzz.h"

namespace {

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    GameSettings_Init();
    FUZZ_INPUT part(GAMESETTINGS_SIZE);
    GameSettings_Save(part.data());
    out->push_back(part);
    GameSettings_SetOptionWord(OPTION_DIFFICULTY, 4);
    Cheats_SetUnlocked(CHEAT_ALT_BALL, 1);
    Cheats_SetToggle(1);
    GameSettings_SetMixLevel(2, 0.75f);
    GameSettings_Save(part.data());
    out->push_back(part);
    GameSettings_Init();
}

void Run(const uint8_t* data, uint32_t size)
{
    GameSettings_Init();
    if (GameSettings_Load(data, size) == 0) return;
    const int32_t difficulty = GameSettings_GetDifficulty();
    FUZZ_CHECK(difficulty >= 0 && difficulty <= 4, "difficulty %d", difficulty);
    const int32_t players = GameSettings_GetOptionWord(OPTION_PLAYERS_PER_SIDE);
    FUZZ_CHECK(players >= 1 && players <= 5, "%d players a side", players);
    FUZZ_CHECK(GameSettings_GetOptionWord(OPTION_QUARTER_LENGTH) >= 1, "a quarter of no minutes");
    const int32_t sub = GameSettings_GetOptionWord(OPTION_SUB_TYPE);
    FUZZ_CHECK(sub >= 0 && sub <= 5, "sub-type %d", sub);
    for (int32_t level = 0; level < GAMESETTINGS_MIX_LEVELS; ++level) {
        const float v = GameSettings_GetMixLevel(level);
        FUZZ_CHECK(v >= 0.0f && v <= 1.0f, "mix level %d", level);
    }
    GameSettings_ApplyAudioMix();
    for (int32_t entry = 0; entry < CHEAT_ENTRIES; ++entry) Cheats_IsUnlocked(entry);
    GameSettings_BackupUnlocks();
    GameSettings_RestoreUnlocks();
    std::vector<uint8_t> again(GAMESETTINGS_SIZE);
    GameSettings_Save(again.data());
    FUZZ_CHECK(GameSettings_Load(again.data(), GAMESETTINGS_SIZE) == 1, "a saved part is refused");
    GameSettings_Init();
}

const FUZZ_TARGET kTarget = {"gameoptions", Seeds, Run, GAMESETTINGS_SIZE + 64};

}  // namespace

FUZZ_REGISTER(kTarget)
