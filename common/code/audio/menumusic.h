// Menu music by context: the one voice the jukebox plays on, and for each situation of the
// program (a context the screens that start and end modes set) the jukebox's volume group and
// music list, whether the user's own list replaces the built-in one, and a fade of the menu music
// level.
#pragma once

#include <cstdint>

struct VOICE_POOL;

enum : int32_t {
    MENU_MUSIC_PLAYLIST_SLOTS = 4,
    // The options block's words of the user-list option.
    MENU_MUSIC_OPTION_USER_LIST = 648,
    MENU_MUSIC_OPTION_USER_LIST_APPLIED = 812,
    MENU_MUSIC_OPTION_CHANGED = 816,
};

struct MENU_MUSIC_FADE {
    float from;
    float to;
    float duration;
    float left;
};

void MenuMusic_Init();
void MenuMusic_Shutdown();
void MenuMusic_SetContext(int32_t context);
void MenuMusic_SelectContext(int32_t context);
void MenuMusic_FadeTo(float from, float to, float seconds);
void MenuMusic_Update(float dt);
// 1 when applying the user-list option changed anything.
int32_t MenuMusic_ApplyUserList();
int32_t MenuMusic_GetContext();
int32_t MenuMusic_IsNotContext1();
int32_t MenuMusic_IsEventContext();
void MenuMusic_Pause();
void MenuMusic_Resume();
int32_t MenuMusic_IsPausable();
void MenuMusic_PauseJukebox();
void MenuMusic_ResumeJukebox();
VOICE_POOL* MenuMusic_GetVoicePool();
void* MenuMusic_GetPlaylistSlot(int32_t index);
void MenuMusic_SetPlaylistSlot(void* playlist, int32_t index);
const MENU_MUSIC_FADE* MenuMusic_GetFade();
// The front end's own music: its list ("jukeboxmusic") and playlist (the jukebox's "Frontend"
// context) looked up once the front end's archives are loaded, the player left idle; the menus
// (context 2) play it while the user's playlist is empty. Nothing is prepared when either is missing. The
// release stops it when it plays and forgets the list.
void FrontEndMusic_Prepare();
void FrontEndMusic_Release();
int32_t FrontEndMusic_IsPrepared();
// The options menu's user-list item.
int32_t MenuMusic_GetUserListSetting();
int32_t MenuMusic_ToggleUserListSetting(int32_t a, int32_t b);
