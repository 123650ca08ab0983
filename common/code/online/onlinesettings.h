// The rules of an online match as one record of 37 fields, the compact block a match or a
// received challenge carries them in, and a received challenge itself.
#pragma once

#include <cstddef>
#include <cstdint>

// Field order is the settings' own; field 8 is two team bytes (home, away) in one word.
struct ONLINE_GAME_SETTINGS {
    int32_t lists[4];           // 0-3
    int32_t difficulty;         // 4: 0-4
    int32_t quarterLength;      // 5: 1-12 minutes
    int32_t fatigue;            // 6
    int32_t injuries;           // 7
    uint8_t teams[2];           // 8: home, away roster team indexes
    uint8_t spare8[2];
    int32_t switches[3];        // 9-11
    int32_t clutchFactor;       // 12
    int32_t freeThrowAssist;    // 13
    float gameSpeed;            // 14
    float freethrowDifficulty;  // 15
    // 16-23: shot clock, out of bounds, backcourt, ten seconds, three seconds in the key, five
    // seconds back to the basket, goaltending, intentional fouls.
    int32_t violations[8];
    int32_t foulOut;            // 24: 0-6
    float fouls[5];             // 25-29: charging, blocking, reaching, shooting, loose ball
    int32_t lists30[2];         // 30, 31
    int32_t streetPlayerPool;   // 32: 0-2
    int32_t streetGamePoint;    // 33: 7-41
    int32_t streetWinBy;        // 34: 1-2
    int32_t halfCourtStartingPossession;  // 35: 0-3
    int32_t winnersOut;         // 36
};
static_assert(sizeof(ONLINE_GAME_SETTINGS) == 37 * 4);
static_assert(offsetof(ONLINE_GAME_SETTINGS, teams) == 32);
static_assert(offsetof(ONLINE_GAME_SETTINGS, foulOut) == 96);
static_assert(offsetof(ONLINE_GAME_SETTINGS, winnersOut) == 144);

// The compact block, little-endian, 26 bytes.
struct ONLINE_SETTINGS_PACKED {
    uint8_t flags[4];     // the switches' bits
    uint8_t lists[6];     // fields 0-5
    uint8_t teams[2];     // field 8
    uint8_t gameSpeed;    // hundredths
    uint8_t freethrowDifficulty;
    uint8_t foulOut;
    uint8_t fouls[5];     // hundredths
    uint8_t street[6];    // fields 30-35
};
static_assert(sizeof(ONLINE_SETTINGS_PACKED) == 26);

// Bits of the block's flags word.
enum : uint32_t {
    ONLINE_FLAG_BIT0 = 1u << 0,  // shown by the street challenge; not a settings field
    ONLINE_FLAG_INJURIES = 1u << 1,
    ONLINE_FLAG_FATIGUE = 1u << 2,
    ONLINE_FLAG_SWITCH10 = 1u << 7,
    ONLINE_FLAG_SWITCH9 = 1u << 8,
    ONLINE_FLAG_SWITCH11 = 1u << 9,
    ONLINE_FLAG_CLUTCH = 1u << 10,
    ONLINE_FLAG_FREE_THROW_ASSIST = 1u << 11,
    ONLINE_FLAG_SHOT_CLOCK = 1u << 12,  // 12-19: the eight violation switches in field order
    ONLINE_FLAG_WINNERS_OUT = 1u << 20,
};

// A challenge another console sent: its settings block and its kind (1 and 2 the street kinds,
// any other a league game).
struct ONLINE_CHALLENGE {
    ONLINE_SETTINGS_PACKED settings;
    uint8_t kind;
    uint8_t spare;
};
static_assert(sizeof(ONLINE_CHALLENGE) == 28);

enum : int32_t {
    ONLINE_CHALLENGE_STREET = 1,
    ONLINE_CHALLENGE_STREET_SHORT = 2,
};

uint32_t OnlineSettings_PackedFlags(const ONLINE_SETTINGS_PACKED* block);
// The settings a session starts from: difficulty 1, quarters of 5, fatigue and injuries on,
// every violation on, foul-out 6, sliders 0.5, street games to 21 by 2.
void OnlineSettings_SetDefaults(ONLINE_GAME_SETTINGS* settings);
// A save of the online match settings asked for: the options screens' shared step takes the
// request (clearing it) and opens the save screen.
void OnlineSettings_RequestSave();
int32_t OnlineSettings_TakeSaveRequest();
// Every field from the block: bytes widened, hundredths scaled by 0.01, flag bits to 0 or 1.
void OnlineSettings_Unpack(ONLINE_GAME_SETTINGS* settings, const ONLINE_SETTINGS_PACKED* block);
// The block a host sends: the inverse of the unpack for settings within their rows' ranges
// (sliders to the nearest hundredth, every switch that is not 0 as its bit, bytes clamped to
// 0..255); the flag bits the unpack does not read stay 0.
void OnlineSettings_Pack(ONLINE_SETTINGS_PACKED* block, const ONLINE_GAME_SETTINGS* settings);
// Every field brought into its row's range: lists and team bytes to their nearest end (a team
// byte past the roster to team 0), switches to 0 or 1, sliders into 0..1 (not a number: 0).
void OnlineSettings_Clamp(ONLINE_GAME_SETTINGS* settings);

// Whether a slot's pause press may pause: always offline; in a lock-step game the court's rule
// (a side without a human, or a moment its player may stop the game). The program fills the rule.
int32_t OnlineSettings_MayPause(int32_t slot);
void OnlineSettings_SetPauseRule(int32_t (*mayPause)(int32_t slot));

// ---- The current online game settings: the defaults at program start, changed only by the
// option rows and OnlineSettings_CopyIn.
ONLINE_GAME_SETTINGS* OnlineSettings_GetCurrent();
void OnlineSettings_CopyOut(ONLINE_GAME_SETTINGS* destination);
// A stored or received record comes in clamped (OnlineSettings_Clamp): no row reads past a table.
void OnlineSettings_CopyIn(const ONLINE_GAME_SETTINGS* source);
// The home team byte, the low byte of the argument.
void OnlineSettings_SetHomeTeam(int32_t team);
// The settings screens' item handler: fields 9 to 11 are cleared when field 2 is not 0. Returns 1.
struct MENU_CONTROLLER;
struct MENU_ENTRY_STATE;
int32_t OnlineGameSettings_ClearFlags(MENU_CONTROLLER* controller, MENU_ENTRY_STATE* state);

// The online match record: its settings block follows the first 380 bytes. The held record's
// block carries the current settings' defaults at program start.
enum : int32_t {
    ONLINE_MATCH_RECORD_SIZE = 520,
    ONLINE_MATCH_SETTINGS_OFFSET = 380,
};
struct ONLINE_MATCH_RECORD {
    uint8_t lead[ONLINE_MATCH_SETTINGS_OFFSET];
    ONLINE_SETTINGS_PACKED settings;
    uint8_t rest[ONLINE_MATCH_RECORD_SIZE - ONLINE_MATCH_SETTINGS_OFFSET - sizeof(ONLINE_SETTINGS_PACKED)];
};
static_assert(sizeof(ONLINE_MATCH_RECORD) == ONLINE_MATCH_RECORD_SIZE);
static_assert(offsetof(ONLINE_MATCH_RECORD, settings) == ONLINE_MATCH_SETTINGS_OFFSET);
ONLINE_MATCH_RECORD* OnlineSettings_GetMatchRecord();

// ---- The 38 option rows of the online settings screens: row r shows field r up to 7, rows 8 and
// 9 the home and away team bytes of field 8, row r field r - 1 from row 10 on.
enum : int32_t {
    ONLINE_SETTINGS_FIELDS = 37,
    ONLINE_SETTINGS_ROWS = 38,
    ONLINE_ROW_HOME_TEAM = 8,
    ONLINE_ROW_AWAY_TEAM = 9,
    // The menu engine's kind codes.
    ONLINE_ROW_SLIDER = 4,
    ONLINE_ROW_SWITCH = 6,
    ONLINE_ROW_LIST = 8,
    ONLINE_ROW_TEAM = 9,
};
struct ONLINE_SETTINGS_ROW {
    const char* key;
    int32_t kind;
    int32_t field;
    // Lists: the range; switches: the bounds the row reports (1 and 0 for the rules that start
    // on, 0 and 1 otherwise); sliders 1 and 0; teams: unused (the roster's count).
    int32_t upper;
    int32_t lower;
    float step;  // sliders
};
// Row r (0 to 37), or null.
const ONLINE_SETTINGS_ROW* OnlineSettings_GetRow(int32_t row);
// The row's bounds and value in the current settings (0 for a row outside the table).
float OnlineSettings_RowUpper(int32_t row);
float OnlineSettings_RowLower(int32_t row);
float OnlineSettings_RowGet(int32_t row);
// Next and previous: lists wrap, switches toggle, sliders stop at 0 and 1, team rows walk the
// teams a user may pick. Both return 1 (0 for a row outside the table).
int32_t OnlineSettings_RowNext(int32_t row);
int32_t OnlineSettings_RowPrevious(int32_t row);
