// Stand-ins: the game-settings services the profiles, saves and achievements use: the active
// profile, the controller assignments, the game type words, the autosave option, the franchise
// variant flag, the roster's team list and the settings blocks.
#pragma once

#include <cstdint>

struct PROFILE_SLOT;
struct TEAM_RECORD;

enum : int32_t {
    GAMESETTINGS_CONTROLLERS = 14,
    GAMESETTINGS_SIZE = 64652,  // the game-settings block GameSettings_Save writes
    GAMESETTINGS_OPTIONS_SIZE = 5624,
};

// The active profile: the setter records and stores, the getter answers what is stored.
void GameSettings_SetActiveProfile(PROFILE_SLOT* profile);
PROFILE_SLOT* GameSettings_GetActiveProfile();

// Controller assignment words by input slot 0-13 (plain storage; other slots read 0).
int32_t GameSettings_GetControllerOptionB(int32_t slot);
void GameSettings_SetControllerOptionB(int32_t slot, int32_t value);
int32_t GameSettings_GetControllerOptionA(int32_t slot);
void GameSettings_SetControllerOptionA(int32_t slot, int32_t value);
int32_t GameSettings_GetControllerToggle(int32_t slot);
void GameSettings_SetControllerToggle(int32_t slot, int32_t value);
int32_t GameSettings_GetPlayerLock(int32_t slot);
void GameSettings_SetPlayerLock(int32_t slot, int32_t value);
int32_t GameSettings_GetControllerLastOption(int32_t slot);
void GameSettings_SetControllerLastOption(int32_t slot, int32_t value);
// The profile bound to an input slot's controller (its side: gamemodes.h).
PROFILE_SLOT* GameSettings_GetControllerProfile(int32_t slot);
void GameSettings_SetControllerProfile(int32_t slot, PROFILE_SLOT* profile);

// The word after the game type (the game type itself: gamemodes.h); the autosave option and the
// franchise-variant flag. Each answers the test's answer (0 unless set).
int32_t GameSettings_GetGameTypeWord2();
int32_t GameSettings_GetAutosaveOption();
int32_t GameSettings_GetFranchiseVariant();

// The settings block, kept live here: Save copies it out, Load copies what it is handed in. Its
// first GAMESETTINGS_OPTIONS_SIZE bytes are the game options (GameSettings_GetOptions).
int32_t GameSettings_GetSaveSize();
void GameSettings_Save(void* out);
void GameSettings_Load(const void* in);
void GameSettings_Apply();
uint8_t* GameSettings_GetOptions();
// Whether the user chose his own arena music (0 unless a test sets 1).
int32_t GameSettings_ArenaMusicIsCustom();
void GameSettings_MarkChanged();

// Tests: every stored word back to 0 and the block to the pattern of generation 0; the block refilled
// with the pattern of a generation (the audio preset's volumes at 600 to 640 full in each); how often
// Load ran.
void GameSettingsStandIn_Reset();
void GameSettingsStandIn_SetGeneration(uint8_t generation);
int32_t GameSettingsStandIn_LoadCount();
// The pattern byte at offset i of a block of a given seed: what every block stand-in writes.
inline uint8_t StandInBlock_Byte(uint32_t seed, uint32_t i) { return static_cast<uint8_t>(i * 7u + 1u + seed * 13u); }
