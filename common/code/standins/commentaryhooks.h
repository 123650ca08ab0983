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
int32_t Game_IsSuspended();
int32_t PostGameMenu_IsActive();
// The gameplay mode word (1 where the player-name readings drop their trailing forms).
int32_t GameplayModeWord();
// The value stored for each side of the game standing for the team's speech id of a team id above 799.
int32_t Game_GetHomeTeamSpeechSlot();
int32_t Game_GetAwayTeamSpeechSlot();

// ---- Presentation director ----
int32_t Director_IsCommentarySynchronised();
void Director_RelayCommentaryLine(SPEECH_PLAYER* player, SPEECH_LOOKUP* lookup, int32_t id, int32_t variation,
                                  int32_t category, int32_t flag);
// The team-name record of a team-name subject (109 to 116; null unless set) and its speech id.
struct DIRECTOR_TEAM_NAME {
    int32_t speechId;
};
DIRECTOR_TEAM_NAME* Director_GetTeamNameById(int32_t id);


// ---- Roster ----
// The announcer speech id recorded for a first or last name, -1 unless a test sets one.
int32_t Roster_FirstNameSpeechId(const PLAYER_RECORD* player);
int32_t Roster_LastNameSpeechId(const PLAYER_RECORD* player);

// ---- Online service ----
int32_t Online_GetServiceSetting(int32_t setting);
struct ONLINE_UPLOAD_DESCRIPTOR {
    char16_t name[128];
    uint32_t type;
    uint32_t size;
    char16_t description[32];
};
// The service's answer to an upload request: error set, or the upload's handle.
typedef void (*ONLINE_UPLOAD_DONE)(int32_t error, int32_t handle);
int32_t OnlineUpload_Begin(const ONLINE_UPLOAD_DESCRIPTOR* descriptor, const void* data, uint32_t size,
                           ONLINE_UPLOAD_DONE done);
int32_t OnlineUpload_Data(const void* data, uint32_t size);
// A block of the stream at its offset; the answer comes through the Begin's completion.
int32_t OnlineUpload_SendBlock(int32_t handle, const void* data, uint32_t count, int32_t offset);
int32_t OnlineUpload_End(int32_t handle, int32_t abort, ONLINE_UPLOAD_DONE done);
