// The game settings' options block (saved with the save data, with four module blocks after it),
// its snapshot for the modes that bring their own options, the audio mix presets, the per-input-slot
// controller assignments and the cheat codes with their unlock flags.
#pragma once

#include <cstddef>
#include <cstdint>

struct PROFILE_SLOT;
struct TEXT_HANDLE;

enum : int32_t {
    GAMESETTINGS_CONTROLLERS = 14,
    GAMESETTINGS_OPTIONS_SIZE = 5624,
    GAMESETTINGS_SIZE = 64652,  // the options part of the save data: the block and the four module blocks
    GAMESETTINGS_MODULE_BLOCKS = 4,
    GAMESETTINGS_SLIDER_SIZE = 376,
    GAMESETTINGS_MIX_LEVELS = 11,
    GAMESETTINGS_MIX_PRESETS = 4,
    GAMESETTINGS_MIX_CUSTOM = 4,
    GAMESETTINGS_COLOURS = 16,
    CHEAT_ENTRIES = 15,
    CHEAT_ALT_BALL = 10,  // the entry with its own on/off switch
};

// Byte offsets of the options block's words (the saved image's offsets).
enum GAME_OPTION : uint32_t {
    OPTION_GAME_TYPE = 0,
    OPTION_DIFFICULTY = 4,
    OPTION_REPLAY_PRESENTATION = 8,
    OPTION_INJURIES = 24,
    OPTION_FATIGUE = 28,
    OPTION_TEMPERATURE = 32,
    OPTION_GAME_SPEED = 36,
    OPTION_TEAM_SELECT_SLIDER = 40,
    OPTION_MODE_CONTEXT = 96,
    OPTION_TICKER = 128,
    OPTION_REGIONAL = 200,  // six words: height, weight, date order, clock, separators, spare
    OPTION_QUARTER_LENGTH = 228,
    OPTION_SIM_QUARTER_LENGTH = 232,
    OPTION_SERIES_LENGTHS = 260,
    OPTION_SEASON_LENGTH = 276,
    OPTION_PRACTICE_KIND = 280,
    OPTION_SUB_TYPE = 288,
    OPTION_PLAYERS_PER_SIDE = 348,
    OPTION_STREET_GAME_POINT = 356,
    OPTION_STREET_WIN_BY = 360,
    OPTION_RULES = 376,
    OPTION_SHOT_CLOCK = 408,
    OPTION_FOUL_OUT = 436,
    OPTION_DEFENSIVE_THREE_SECONDS = 448,
    OPTION_MIX_PRESET = 512,
    OPTION_MIX_LEVELS = 600,  // eleven floats
    OPTION_UNLOCKS = 744,     // sixteen words, in the order of kUnlockOffsets
    OPTION_ALT_BALL_SWITCH = 796,
    OPTION_STREET_PLAYER_POOL = 808,
    OPTION_PLAYLIST = 812,  // the jukebox playlist, to the end of the block; kept by GameSettings_Init
};

// One input slot's assignment: side (0 none, 1 home, 2 away), the profile bound to it and the
// per-controller preferences the profile keeps.
struct CONTROLLER_ASSIGNMENT {
    int32_t side;
    int32_t savedSide;
    int32_t optionA;
    int32_t optionB;
    PROFILE_SLOT* profile;
    PROFILE_SLOT* savedProfile;
    int32_t reserved;
    int32_t playerLock;  // 0 off, 1-5 the line-up position the controller stays on
    int32_t toggle;      // vibration
    int32_t stickReference;
};
static_assert(sizeof(CONTROLLER_ASSIGNMENT) == 40);
static_assert(offsetof(CONTROLLER_ASSIGNMENT, profile) == 16);
static_assert(offsetof(CONTROLLER_ASSIGNMENT, stickReference) == 36);

// A module block of the options part: its size and how it copies itself out and in. The program
// fills the four slots at start; an empty slot saves zeros and loads nothing.
struct GAMESETTINGS_MODULE_BLOCK {
    uint32_t size;
    void (*save)(void* destination);
    void (*load)(const void* source);
};

// The defaults: the option words, the audio mix, the controller assignments; the playlist stays.
void GameSettings_Init();
uint8_t* GameSettings_GetOptions();
int32_t GameSettings_GetOptionWord(uint32_t offset);
void GameSettings_SetOptionWord(uint32_t offset, int32_t value);
float GameSettings_GetOptionFloat(uint32_t offset);
void GameSettings_SetOptionFloat(uint32_t offset, float value);
int32_t GameSettings_GetDifficulty();
void GameSettings_SetDifficulty(int32_t level);
// Written right after the difficulty by the menus and league settings; nothing to do.
void GameSettings_Nop();

// The options part: the block, then the four module blocks at 5,624, 6,680, 15,732 and 57,740.
void GameSettings_SetModuleBlock(int32_t index, const GAMESETTINGS_MODULE_BLOCK* block);
// The gameplay slider record (376 bytes), which the snapshot carries beside the options part.
void GameSettings_SetSliderBlock(const GAMESETTINGS_MODULE_BLOCK* block);
int32_t GameSettings_GetSaveSize();
void GameSettings_Save(void* buffer);
// Refuses (0, nothing changed) a buffer of any size but the part's; words that index tables or
// size pools come back clamped into their ranges.
int32_t GameSettings_Load(const void* buffer, uint32_t size);
// Offsets of the module blocks inside the part.
uint32_t GameSettings_GetModuleBlockOffset(int32_t index);

// One snapshot of the options part (and the slider record) for a mode's own options.
void GameSettings_AllocSnapshot();
void GameSettings_FreeSnapshot();
void GameSettings_SnapshotOptions();
// Restores a valid snapshot once; without one, the defaults.
void GameSettings_RestoreOptions();
int32_t GameSettings_HasSnapshot();

// The audio mix: presets 0-3 and the custom row 4, which follows every edit of a level.
void GameSettings_ApplyAudioMix();
void GameSettings_StoreCustomMix();
void GameSettings_SetMixLevel(int32_t level, float value);
float GameSettings_GetMixLevel(int32_t level);
const float* GameSettings_GetCustomMix();

// Controller assignments by input slot 0-13; other slots read 0 and take nothing.
CONTROLLER_ASSIGNMENT* GameSettings_GetController(int32_t slot);
int32_t GameSettings_GetControllerOptionA(int32_t slot);
void GameSettings_SetControllerOptionA(int32_t slot, int32_t value);
int32_t GameSettings_GetControllerOptionB(int32_t slot);
void GameSettings_SetControllerOptionB(int32_t slot, int32_t value);
int32_t GameSettings_GetControllerToggle(int32_t slot);
void GameSettings_SetControllerToggle(int32_t slot, int32_t value);
int32_t GameSettings_GetPlayerLock(int32_t slot);
void GameSettings_SetPlayerLock(int32_t slot, int32_t value);
int32_t GameSettings_GetStickReference(int32_t slot);
void GameSettings_SetStickReference(int32_t slot, int32_t value);
PROFILE_SLOT* GameSettings_GetControllerProfile(int32_t slot);
void GameSettings_SetControllerProfile(int32_t slot, PROFILE_SLOT* profile);
PROFILE_SLOT* GameSettings_GetSavedControllerProfile(int32_t slot);
void GameSettings_SetSavedControllerProfile(int32_t slot, PROFILE_SLOT* profile);
int32_t GameSettings_GetSavedControllerSide(int32_t slot);
void GameSettings_SetSavedControllerSide(int32_t slot, int32_t side);
int32_t GameSettings_CountSlotsWithProfile();
void GameSettings_ClearControllerSlots(int32_t profiles, int32_t sides);
void GameSettings_ClearPlayerLocks();
uint32_t GameSettings_GetControllerColor(int32_t index);
void GameSettings_SetActiveProfile(PROFILE_SLOT* profile);
PROFILE_SLOT* GameSettings_GetActiveProfile();

// Cheat codes: codes are kept only as hashes; a code matches in the league modes its entry allows.
int32_t Cheats_MatchCode(int32_t entry, const char16_t* text);
// A code the user typed: the first entry it matches is unlocked (or found unlocked already).
enum CHEAT_ENTER_RESULT : int32_t {
    CHEAT_ENTER_NOTHING = 0,  // an empty text
    CHEAT_ENTER_UNLOCKED = 1,
    CHEAT_ENTER_ALREADY = 2,
    CHEAT_ENTER_INVALID = 3,
};
int32_t Cheats_EnterCode(const char16_t* text, int32_t* entry);
int32_t GameSettings_GetCheatFlag(int32_t entry);
void GameSettings_SetCheatFlag(int32_t entry, int32_t value);
int32_t GameSettings_GetAltBallSwitch();
void GameSettings_SetAltBallSwitch(int32_t value);
TEXT_HANDLE* GameSettings_GetCheatNameText(TEXT_HANDLE* out, int32_t entry);
TEXT_HANDLE* GameSettings_GetCheatDescriptionText(TEXT_HANDLE* out, int32_t entry);
// The unlock words and the switch, carried across a reset of the options.
void GameSettings_BackupUnlocks();
void GameSettings_RestoreUnlocks();
// Text ids of the entries' names and descriptions: base + entry.
enum : uint32_t { CHEAT_TEXT_NAME0 = 0x43485400u, CHEAT_TEXT_DESCRIPTION0 = 0x43484400u };
