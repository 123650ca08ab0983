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
