// The settings of a challenge another console sent, listed so that the user can accept or decline
// it, and the drill-game set-up the online services run before a drill match.
#pragma once

#include <cstdint>

#include "common/code/online/onlinesettings.h"
#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : int32_t {
    CHALLENGE_LEAGUE_ROWS = 4,
    CHALLENGE_STREET_ROWS = 8,
    CHALLENGE_STREET_SHORT_ROWS = 2,
    CHALLENGE_POSSESSION_TEXTS = 4,
    CHALLENGE_PLAYER_POOL_TEXTS = 3,
    CHALLENGE_DRILL_GAME_TYPE = 7,
};

enum : uint32_t {
    CHALLENGE_TEXT_UNAVAILABLE = 0x6C1A52E3u,
    CHALLENGE_TEXT_NUMBER = 0x6C1A52E5u,  // one integer
    CHALLENGE_BUTTON_ACCEPT = 0x1u,
    CHALLENGE_BUTTON_DECLINE = 0x20u,
};

// Row labels: difficulty, period length, fatigue, injuries.
inline constexpr uint32_t CHALLENGE_TEXT_LEAGUE_LABELS[CHALLENGE_LEAGUE_ROWS] = {0x6C1A5201u, 0x6C1A5203u, 0x6C1A5205u,
                                                                                  0x6C1A5207u};
// Row labels: court, bit-0 switch, game point, win by, spare, starting possession, player pool,
// winners out.
inline constexpr uint32_t CHALLENGE_TEXT_STREET_LABELS[CHALLENGE_STREET_ROWS] = {
    0x6C1A5211u, 0x6C1A5213u, 0x6C1A5215u, 0x6C1A5217u, 0x6C1A5219u, 0x6C1A521Bu, 0x6C1A521Du, 0x6C1A521Fu};
// The starting possession, by value.
inline constexpr uint32_t CHALLENGE_TEXT_POSSESSION[CHALLENGE_POSSESSION_TEXTS] = {0x6C1A5231u, 0x6C1A5233u, 0x6C1A5235u,
                                                                                    0x6C1A5237u};
// The player pool, by value minus 1.
inline constexpr uint32_t CHALLENGE_TEXT_PLAYER_POOL[CHALLENGE_PLAYER_POOL_TEXTS] = {0x6C1A5241u, 0x6C1A5243u, 0x6C1A5245u};

// The league defaults, then the challenge's block (a null challenge leaves the defaults).
void OnlineSettings_FromChallenge(ONLINE_GAME_SETTINGS* settings, const ONLINE_CHALLENGE* challenge);

// The screen's copy of the challenge, taken when it opens.
const ONLINE_GAME_SETTINGS* ChallengeSettings_Get();
int32_t ChallengeSettings_GetKind();
void ChallengeSettings_Decode();
// The "Messages" list: 8 rows for kind 1, 2 for kind 2, 4 for a league challenge.
int32_t ChallengeSettings_RowCount();
// Static texts, or none past the kind's rows (a short street challenge keeps the street labels).
TEXT_HANDLE ChallengeSettings_RowLabel(int32_t row);
// A new handle the caller releases; none past the kind's rows or for a value past its table; a
// short street challenge shows rows above 1 as unavailable.
TEXT_HANDLE ChallengeSettings_RowValue(int32_t row);
// The accept and decline buttons of every pad the screen listens to.
void ChallengeSettings_Frame(MENU_CONTROLLER* controller);

// Game type 7 and the drill's street set-up; it starts nothing itself.
void GameSettings_SetupDrillGame(int32_t drill);

extern const MENU_DEFINITION OnlineChallengeSettings_Menu;
