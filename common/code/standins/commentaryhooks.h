// Stand-ins: what the commentary, its speech players and its channels ask of subsystems not built
// yet: the game's suspension, the post-game highlight screens, the director's team names, the
// roster's name speech ids and the online service's setting and uploads.
#pragma once

#include <cstdint>

struct SPEECH_PLAYER;
class SPEECH_LOOKUP;
struct PLAYER_RECORD;
struct TEAM_RECORD;

// ---- Game module and menus ----
int32_t PostGameMenu_IsActive();
// The gameplay mode word (1 where the player-name readings drop their trailing forms).
int32_t GameplayModeWord();
// The value stored for each side of the game standing for the team's speech id of a team id above 799.
int32_t Game_GetHomeTeamSpeechSlot();
int32_t Game_GetAwayTeamSpeechSlot();

// ---- Presentation director ----
// The team-name record of a team-name subject (109 to 116; null unless set) and its speech id.
struct DIRECTOR_TEAM_NAME {
    int32_t speechId;
};
DIRECTOR_TEAM_NAME* Director_GetTeamNameById(int32_t id);


