/*
 * Keeps one block of game settings in memory, with the controller assignments and profile pointers
 * beside it. Save and Load copy the whole block, and GameSettings_GetOptions hands out the live
 * bytes, so a write through that pointer shows up in the next Save. The plain queries answer from
 * what was stored or from a test's answer. Tests call the reset first, because all this state is
 * shared and outlives a single test.
 */
#include "common/code/standins/gamesettings.h"

#include <cstring>

#include "common/code/standins/standin.h"

namespace {

enum : int32_t { CONTROLLER_WORDS = 5 };

struct GAMESETTINGS_STANDIN {
    int32_t words[GAMESETTINGS_CONTROLLERS][CONTROLLER_WORDS];
    PROFILE_SLOT* profiles[GAMESETTINGS_CONTROLLERS];
    PROFILE_SLOT* active;
    int32_t loads;
    uint8_t block[GAMESETTINGS_SIZE];
};

GAMESETTINGS_STANDIN g_settings;

// The audio preset's eleven volumes (options bytes 600 to 640): full, from the start on.
bool ApplyAudioPreset()
{
    const float full = 1.0f;
    for (uint32_t at = 600; at <= 640; at += 4) std::memcpy(g_settings.block + at, &full, 4);
    return true;
}
// Its initialiser runs the preset at start-up, so the volumes are full even before a reset; the
// other block bytes are still zero then.
const bool g_audioPreset = ApplyAudioPreset();

// Any slot outside 0 to 13 gets a shared dummy word, zeroed on each lookup: a write to slot 14 is
// dropped and a read gives 0. The word index is not checked and must stay below CONTROLLER_WORDS.
int32_t* Word(int32_t slot, int32_t word)
{
    static int32_t sink;
    if (slot < 0 || slot >= GAMESETTINGS_CONTROLLERS) {
        sink = 0;
        return &sink;
    }
    return &g_settings.words[slot][word];
}

}  // namespace

void GameSettings_SetActiveProfile(PROFILE_SLOT* profile)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(profile));
    g_settings.active = profile;
}

PROFILE_SLOT* GameSettings_GetActiveProfile() { return g_settings.active; }

int32_t GameSettings_GetControllerOptionB(int32_t slot) { return *Word(slot, 0); }
void GameSettings_SetControllerOptionB(int32_t slot, int32_t value) { *Word(slot, 0) = value; }
int32_t GameSettings_GetControllerOptionA(int32_t slot) { return *Word(slot, 1); }
void GameSettings_SetControllerOptionA(int32_t slot, int32_t value) { *Word(slot, 1) = value; }
int32_t GameSettings_GetControllerToggle(int32_t slot) { return *Word(slot, 2); }
void GameSettings_SetControllerToggle(int32_t slot, int32_t value) { *Word(slot, 2) = value; }
int32_t GameSettings_GetPlayerLock(int32_t slot) { return *Word(slot, 3); }
void GameSettings_SetPlayerLock(int32_t slot, int32_t value) { *Word(slot, 3) = value; }
int32_t GameSettings_GetControllerLastOption(int32_t slot) { return *Word(slot, 4); }
void GameSettings_SetControllerLastOption(int32_t slot, int32_t value) { *Word(slot, 4) = value; }

PROFILE_SLOT* GameSettings_GetControllerProfile(int32_t slot)
{
    return slot >= 0 && slot < GAMESETTINGS_CONTROLLERS ? g_settings.profiles[slot] : nullptr;
}

void GameSettings_SetControllerProfile(int32_t slot, PROFILE_SLOT* profile)
{
    if (slot >= 0 && slot < GAMESETTINGS_CONTROLLERS) g_settings.profiles[slot] = profile;
}

int32_t GameSettings_GetGameTypeWord2() { return STANDIN_ANSWER(int32_t); }
int32_t GameSettings_GetAutosaveOption() { return STANDIN_ANSWER(int32_t); }
int32_t GameSettings_GetFranchiseVariant() { return STANDIN_ANSWER(int32_t); }

int32_t GameSettings_GetSaveSize() { return GAMESETTINGS_SIZE; }

// The buffer must hold GAMESETTINGS_SIZE bytes, however few of them the caller needs.
void GameSettings_Save(void* out)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(out));
    std::memcpy(out, g_settings.block, GAMESETTINGS_SIZE);
}

void GameSettings_Load(const void* in)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(in));
    // This replaces the volumes too; the audio preset is not applied again after a load.
    std::memcpy(g_settings.block, in, GAMESETTINGS_SIZE);
    ++g_settings.loads;
}

void GameSettings_Apply() { STANDIN_RECORD(); }
void GameSettings_MarkChanged() { STANDIN_RECORD(); }

uint8_t* GameSettings_GetOptions() { return g_settings.block; }

int32_t GameSettings_ArenaMusicIsCustom()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

void GameSettingsStandIn_SetGeneration(uint8_t generation)
{
    // The pattern wraps at 256: generation 1 at offset 40 gives 280 + 1 + 13 = 294, stored as 38.
    for (uint32_t i = 0; i < GAMESETTINGS_SIZE; ++i) g_settings.block[i] = StandInBlock_Byte(generation, i);
    // Must follow the fill, which has just overwritten the volumes.
    ApplyAudioPreset();
}

void GameSettingsStandIn_Reset()
{
    // Clears profiles and load count as well, which a change of generation alone leaves as they
    // were.
    std::memset(&g_settings, 0, sizeof g_settings);
    GameSettingsStandIn_SetGeneration(0);
}

int32_t GameSettingsStandIn_LoadCount() { return g_settings.loads; }
