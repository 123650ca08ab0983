// Game data: the two teams of the next game copied into team game records, every player of both
// copied into the game's player arrays, each side's uniform and coach settings. Every game
// subsystem reaches the teams and players of the running game here; releasing the game undoes
// what preparing it changed in the roster and the settings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/roster/rosterrecords.h"
#include "basketball/code/playerloader_loader.h"

enum : int32_t {
    GAMEDATA_SIDE_PLAYERS = 12,
    GAMEDATA_POSITIONS = 5,
    COACH_OPTIONS = 8,
    COACH_FACTORS = 7,
    COACH_TOGGLES = 2,
    PLAYER_CREATED_EXTENSION = 0x4,  // of the roster player's word at offset 120
};

struct GAME_PLAYER {
    PLAYER_RECORD copy;  // flags word at 32: side in bits 3-4, bit 6 a game copy
    PLAYER_RECORD* rosterPlayer;
    struct PLAYER_RENDER_NODE* renderNode = nullptr;  // from the player models' set-up to their teardown
    uint8_t* extension;  // a created player's extension record
    PLAYERLOADER_GAME embeddedLoader;
    PLAYERLOADER* loader;  // this slot's PLAYERLOADER_LOADER, or the embedded loader
    void* textures[3];
    TEAM_RECORD* team;
    int32_t uniformNumber;  // 1 without a uniform
    int32_t pending;
};
// The loaders make GAME_PLAYER a class; the record's own fields keep their places.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(GAME_PLAYER, copy) == 0);
static_assert(offsetof(GAME_PLAYER, rosterPlayer) == 500);
#pragma GCC diagnostic pop

struct COACH_SETTINGS {
    int32_t options[COACH_OPTIONS];  // option 1 first
    float factors[COACH_FACTORS];    // A to G
    int32_t toggles[COACH_TOGGLES];
};
static_assert(sizeof(COACH_SETTINGS) == 68);

struct GAME_STAT_LINE {
    int32_t first;
    int32_t second;
    int32_t third;  // -1 after a reset
};

struct GAME_DATA {
    GAME_PLAYER homePlayers[GAMEDATA_SIDE_PLAYERS];
    GAME_PLAYER awayPlayers[GAMEDATA_SIDE_PLAYERS];
    PLAYERLOADER_LOADER homeLoaders[GAMEDATA_SIDE_PLAYERS];
    PLAYERLOADER_LOADER awayLoaders[GAMEDATA_SIDE_PLAYERS];
    TEAM_RECORD homeTeam;
    TEAM_RECORD awayTeam;
    UNIFORM_RECORD homeUniform;
    UNIFORM_RECORD awayUniform;
    int32_t uniformWords[2];
    int32_t homePositionOrder[GAMEDATA_POSITIONS];
    int32_t awayPositionOrder[GAMEDATA_POSITIONS];
    GAME_STAT_LINE homeStatLines[GAMEDATA_SIDE_PLAYERS];
    GAME_STAT_LINE awayStatLines[GAMEDATA_SIDE_PLAYERS];
    void* replayGame;
};

// The walk over every player of the game that the init and unload lists use.
class PLAYERGAMEDATA_ITERATOR {
public:
    virtual ~PLAYERGAMEDATA_ITERATOR() = default;
    virtual GAME_PLAYER* First() = 0;
    virtual GAME_PLAYER* Next() = 0;
};

class GAMEDATA_PLAYER_ITERATOR : public PLAYERGAMEDATA_ITERATOR {
public:
    GAME_PLAYER* First() override;
    GAME_PLAYER* Next() override;

private:
    GAME_PLAYER* current_ = nullptr;
};

// ---- Building and releasing ----
void GameData_Prepare(void* replayGame);
void GameData_BuildPlayers(void* replayGame);
void GameData_Refresh(void* replayGame);
void GameData_ResetPlayers();
void GameData_Release();
void GameData_ReleaseAll();
void GameData_HealPlayers();
const GAME_DATA* GameData_Get();

// ---- Teams and players ----
TEAM_RECORD* Game_GetHomeTeam();
// The stored 16-bit team line of each side that the announcer says in place of a team id above
// 799 (lines below 32 are the league's team names); each preparation resets both to none.
constexpr int32_t GAME_NO_SPEECH_SLOT = 0xFFFF;
int32_t Game_GetHomeTeamSpeechSlot();
int32_t Game_GetAwayTeamSpeechSlot();
void Game_SetTeamSpeechSlot(int32_t side, int32_t slot);  // side 0 home, 1 away; others refused
TEAM_RECORD* Game_GetAwayTeam();
PLAYER_RECORD* Game_GetHomeFirstPlayer();
PLAYER_RECORD* Game_GetAwayFirstPlayer();
PLAYER_RECORD* Game_GetHomeNextPlayer(PLAYER_RECORD* player);
PLAYER_RECORD* Game_GetAwayNextPlayer(PLAYER_RECORD* player);
PLAYER_RECORD* Game_GetHomePlayerAt(int32_t index);
PLAYER_RECORD* Game_GetAwayPlayerAt(int32_t index);
GAME_PLAYER* GameData_GetPlayers();
GAME_PLAYER* GameData_GetNextPlayer(const GAME_PLAYER* player);
GAME_PLAYER* GameData_GetNextPlayerOf(const GAME_PLAYER* player);  // the copy for a caller passing its object
GAME_PLAYER* GameData_GetPlayer(int32_t side, int32_t index);
// A game player's copy is its PLAYER_RECORD: the index within its side's array, -1 when it is
// not one of them.
int32_t GameData_GetPlayerIndex(const PLAYER_RECORD* player);
int32_t GameData_GetRosterIndex(const GAME_PLAYER* player);
// The side bits of the copy's flags word: nonzero for an away player.
int32_t Player_GetSideBits(const GAME_PLAYER* player);
TEAM_RECORD* GameData_GetPlayerTeam(const GAME_PLAYER* player, int32_t side);
UNIFORM_RECORD* GameData_GetUniform(int32_t side, const TEAM_RECORD* team);
UNIFORM_RECORD* Game_GetHomeUniform();
UNIFORM_RECORD* Game_GetAwayUniform();
PLAYERLOADER_LOADER* GameData_GetPlayerLoader(int32_t side, int32_t index);
void* GameData_GetReplayGame();
GAME_STAT_LINE* GameTeam_GetStatLine(int32_t side, int32_t index);
void GameTeam_SetStatLineFirst(int32_t side, int32_t index, int32_t value);
void GameTeam_SetStatLineSecond(int32_t side, int32_t index, int32_t value);
int32_t* GameTeam_GetPositionOrder(int32_t side, int32_t position);
void GameData_ResetStatLines();
// Replaces old by replacement in the team record's 35 line-up slots.
void GameTeam_ReplaceInLineup(TEAM_RECORD* team, const PLAYER_RECORD* old, PLAYER_RECORD* replacement);
int32_t Profile_NoneActive();
int32_t Game_GetTeamSizeMode();
int32_t Game_GetSpecialPlayerCount();
int32_t Game_AlwaysFalse();

// ---- Coach settings (side 0 home, 1 away) ----
COACH_SETTINGS* CoachSettings_Get(int32_t side);
void CoachSettings_SetOption1(int32_t side, int32_t value);
void CoachSettings_SetOption2(int32_t side, int32_t value);
void CoachSettings_SetOption3(int32_t side, int32_t value);
void CoachSettings_SetOption4(int32_t side, int32_t value);
void CoachSettings_SetOption5(int32_t side, int32_t value);
void CoachSettings_SetOption6(int32_t side, int32_t value);
void CoachSettings_SetOption7(int32_t side, int32_t value);
void CoachSettings_SetOption8(int32_t side, int32_t value);
// A side's coach setting 1-8 and coaching switch 1-2 (0 for any other number).
int32_t CoachSettings_GetOption(int32_t side, int32_t option);
int32_t CoachSettings_GetToggle(int32_t side, int32_t toggle);
int32_t CoachSettings_GetOption4(int32_t side);
int32_t CoachSettings_GetOption5(int32_t side);
int32_t CoachSettings_GetOption6(int32_t side);
int32_t CoachSettings_IsOption5Off(int32_t side);
int32_t CoachSettings_IsOption6Off(int32_t side);
void CoachSettings_SetFactorD(int32_t side, float value);
void CoachSettings_SetFactorF(int32_t side, float value);
void CoachSettings_SetFactorE(int32_t side, float value);
void CoachSettings_SetFactorG(int32_t side, float value);
void CoachSettings_SetToggle1(int32_t side, int32_t value);
void CoachSettings_SetToggle2(int32_t side, int32_t value);
int32_t CoachSettings_AppliesOption4(int32_t side, int32_t state);
int32_t CoachSettings_AppliesOption4B(int32_t side, int32_t state);
int32_t CoachSettings_AppliesOption3(int32_t side, int32_t state);

// ---- Settings words kept with the game data ----
int32_t GameSettings_GetHomeUniformSelection();
int32_t GameSettings_GetAwayUniformSelection();
void GameSettings_SetHomeUniformSelection(int32_t value);
void GameSettings_SetAwayUniformSelection(int32_t value);
int32_t GameSettings_GetCoachOption(int32_t option);  // 1-8
int32_t GameSettings_GetCoachToggle(int32_t toggle);  // 1-2
int32_t GameSettings_GetFranchiseRatingOption();
int32_t GameSettings_GetOutdoorCondition();
void GameSettings_SetOutdoorFloat2(float value);
void GameSettings_SetRuleWord(int32_t value);
void GameSettings_SetSavedOption1(int32_t value);
void GameSettings_SetSavedOption2(int32_t value);
void GameSettings_SetSavedOption2B(int32_t value);
void GameSettings_SetPauseAllowed(int32_t value);
int32_t GameSettings_GetPauseAllowed();

// Fills the kit's game query slots with this module's answers.
void GameData_InstallQueries();

// What the game's set-up asks of the league: its rating, injury and morale rules, the street
// picks, the defence instructions, the loader's team items and the drills' street mode. The
// league fills the slots (GameRules_Install); an empty slot leaves the copy as the roster has it
// and does nothing.
struct GAME_DATA_RULES {
    void (*applyTeamDelta)(PLAYER_RECORD* player, int32_t add);
    void (*setClampedRatingById)(PLAYER_RECORD* player, int32_t id, int32_t value);
    void (*setInjury)(PLAYER_RECORD* player, int32_t type, int32_t days, int32_t announce);
    void (*setLastInjury)(PLAYER_RECORD* player, int32_t type, int32_t days);
    void (*replaceStreetPick)(PLAYER_RECORD* replacement, const PLAYER_RECORD* old);
    void (*applyMorale)(PLAYER_RECORD* player);
    void (*resetDefenseInstructions)(int32_t side);
    void (*chooseTeamItems)();
    void (*restartLoader)();
    void (*endDrillStreet)();
};

GAME_DATA_RULES* GameData_GetRules();  // the live record the league writes into
