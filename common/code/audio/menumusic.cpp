/*
 * Maps a context number to a volume group and a music list and passes both to the jukebox, which
 * does the playing. MenuMusic_SelectContext is the centre: the setters, the fade, the update and
 * the front-end preparation go through it, and it records the context in g_music. MenuMusic_Update
 * notices a changed user-list option, selects the current context again, steps the fade and then
 * runs the jukebox. MenuMusic_Init opens the voice and the jukebox, and MenuMusic_Shutdown closes
 * them in the opposite order.
 */
#include "common/code/audio/menumusic.h"

#include <cstring>
#include <new>

#include "common/code/audio/gamesound.h"
#include "common/code/audio/voice.h"
#include "common/code/audio/volumegroups.h"
#include "common/code/shell/jukebox.h"
#include "common/code/gamemodes/gamesettings.h"

namespace {

struct MENU_MUSIC {
    SOUND_VOICE* voice;  // never destroyed: frames may still run after the shutdown
    int32_t open;
    VOICE_POOL pool;
    int32_t context;
    // The user-list option as last taken over, 0 or 1; MenuMusic_ApplyUserList compares the option
    // word with it to detect a switch.
    int32_t applied;
    int32_t streetUserList;
    int32_t eventUserList;
    MENU_MUSIC_FADE fade;
    void* playlists[MENU_MUSIC_PLAYLIST_SLOTS];
    const AUDIO_STREAM_BANK* frontEndList;  // null: the front-end music is not prepared
    const JUKEBOX_CONTEXT* frontEndPlaylist;
};

constexpr int32_t kFrontEndContext = 0;  // the jukebox's "Frontend" context
constexpr int32_t kMenusContext = 2;     // the front end's menus (1 is the jukebox screen's own)

MENU_MUSIC g_music;

// The offset counts bytes into the options block. Without a block the word reads as 0, and
// SetOptionWord drops its write.
int32_t OptionWord(int32_t offset)
{
    const uint8_t* options = GameSettings_GetOptions();
    int32_t v = 0;
    if (options != nullptr) std::memcpy(&v, options + offset, 4);
    return v;
}

void SetOptionWord(int32_t offset, int32_t v)
{
    uint8_t* options = GameSettings_GetOptions();
    if (options != nullptr) std::memcpy(options + offset, &v, 4);
}

void Play(const VOLUME_GROUP* group, const char16_t* list)
{
    // The group is set before the list is selected, so new music starts under its own volume; a
    // null group keeps the previous one.
    if (group != nullptr) Jukebox_SetVolumeSource(group);
    Jukebox_SelectContext(list);
}

void FadeStep(float dt)
{
    MENU_MUSIC_FADE& f = g_music.fade;
    if (!(f.left > 0.0f)) return;
    f.left = f.left - dt > 0.0f ? f.left - dt : 0.0f;
    const float t = f.duration > 0.0f ? f.left / f.duration : 0.0f;
    // The level moves in a straight line. Fading from 0 to 1 over 2 seconds, a first step of 0.5
    // leaves 1.5, so t is 0.75 and the level 0.25; with nothing left it lands exactly on the
    // target.
    VolumeGroups_SetMenuMusicLevel(f.to + t * (f.from - f.to));
}

// The menus' list: the user's own playlist, or the front end's music while that is empty.
const char16_t* MenusList()
{
    // The playlist pointer can be read without its own test because FrontEndMusic_Prepare sets
    // both pointers together and FrontEndMusic_Release clears both.
    return g_music.frontEndList != nullptr && Jukebox_GetEntryCount() == 0 ? g_music.frontEndPlaylist->name : u"UserList";
}

}  // namespace

void FrontEndMusic_Prepare()
{
    if (g_music.frontEndList != nullptr) return;
    const AUDIO_STREAM_BANK* list = Jukebox_GetDefaultMusicList();
    const JUKEBOX_CONTEXT* playlist = Jukebox_GetContext(kFrontEndContext);
    if (list == nullptr || playlist == nullptr) return;
    g_music.frontEndList = list;
    g_music.frontEndPlaylist = playlist;
    // Menus that came back before the front end's archives had nothing to play: now they have.
    if (g_music.context == kMenusContext && !Jukebox_IsPlaying()) MenuMusic_SelectContext(kMenusContext);
}

void FrontEndMusic_Release()
{
    if (g_music.frontEndList == nullptr) return;
    const JUKEBOX_STATE* j = Jukebox_GetState();
    // The jukebox is stopped only when it is on the front end's playlist, so music of another
    // context plays on.
    if (j->context == kFrontEndContext && j->state != JUKEBOX_STOPPED) Jukebox_Stop(0);
    g_music.frontEndList = nullptr;
    g_music.frontEndPlaylist = nullptr;
}

int32_t FrontEndMusic_IsPrepared() { return g_music.frontEndList != nullptr ? 1 : 0; }

void MenuMusic_Init()
{
    // Allocated on the first init and reused by later ones, since the shutdown keeps the object.
    if (g_music.voice == nullptr) g_music.voice = new SOUND_VOICE;
    const AUDIO_STREAM_BANK* bank = Jukebox_GetDefaultMusicList();
    g_music.pool.head = nullptr;
    g_music.open = 0;
    if (bank != nullptr && Voice_Play(g_music.voice, -1, &bank->format, 1)) {
        g_music.open = 1;
        // The voice starts silent. If there is no bank or the voice does not start, the pool stays
        // empty and open stays 0.
        Voice_SetVolume(g_music.voice, 0.0f);
        VoicePool_Add(&g_music.pool, g_music.voice);
    }
    Jukebox_Init();
    Jukebox_SetVolumeSource(MenuMusicGroup());
}

void MenuMusic_Shutdown()
{
    // The jukebox is stopped and shut down before the voice is released, because it plays on that
    // voice.
    Jukebox_Stop(0);
    Jukebox_Shutdown();
    g_music.pool.head = nullptr;
    if (g_music.open) Voice_Release(g_music.voice);
    g_music.open = 0;
}

int32_t MenuMusic_ApplyUserList()
{
    const int32_t setting = OptionWord(MENU_MUSIC_OPTION_USER_LIST);
    SetOptionWord(MENU_MUSIC_OPTION_USER_LIST_APPLIED, setting);
    // Both sides are compared as on or off, so a setting going from 1 to 2 is no change and
    // returns 0.
    if (setting != 0 && !g_music.applied) {
        g_music.applied = 1;
    } else if (setting == 0 && g_music.applied) {
        g_music.applied = 0;
    } else {
        return 0;
    }
    g_music.streetUserList = g_music.eventUserList = g_music.applied;
    SetOptionWord(MENU_MUSIC_OPTION_CHANGED, 1);
    return 1;
}

void MenuMusic_SetContext(int32_t context)
{
    // Has to come first, because contexts 5 and 6 choose their list by the flags it updates.
    MenuMusic_ApplyUserList();
    MenuMusic_SelectContext(context);
}

void MenuMusic_SelectContext(int32_t context)
{
    switch (context) {
    case 0: Jukebox_SelectContext(nullptr); break;
    case 3: Play(ArenaMusicGroup(), nullptr); break;
    case 4: Jukebox_Stop(Jukebox_IsPlaying() ? 1 : 0); break;
    case 5: Play(StreetMusicGroup(), g_music.streetUserList ? u"UserList" : u"StreetMusic"); break;
    case 6: Play(EventMusicGroup(), g_music.eventUserList ? u"UserList" : u"StreetMusic"); break;
    case 7: Play(EventMusicGroup(), u"DunkContestMusic"); break;
    // Context 8 changes just the volume group, so the music already playing carries on through a
    // fade.
    case 8: Jukebox_SetVolumeSource(MenuMusicGroup3()); break;
    case 9: Jukebox_SelectContext(u"QuickGameLoading"); break;
    case kMenusContext: Play(MenuMusicGroup(), MenusList()); break;
    default: Play(MenuMusicGroup(), u"UserList"); break;
    }
    // Selecting a list may start music, so the jukebox is paused again while the game audio is
    // paused.
    if (Audio_IsPaused()) Jukebox_Pause();
    g_music.context = context;
}

void MenuMusic_FadeTo(float from, float to, float seconds)
{
    g_music.fade = MENU_MUSIC_FADE{from, to, seconds, seconds};
    // MenuMusic_Update steps the fade in context 8 alone; selecting another context leaves the
    // fade where it is.
    MenuMusic_SelectContext(8);
}

void MenuMusic_Update(float dt)
{
    // Selecting the context again makes a switched option change the list without waiting for the
    // next screen.
    if (MenuMusic_ApplyUserList()) MenuMusic_SelectContext(g_music.context);
    if (g_music.context == 8) FadeStep(dt);
    Jukebox_Update(dt);
}

int32_t MenuMusic_GetContext() { return g_music.context; }
int32_t MenuMusic_IsNotContext1() { return g_music.context != 1 ? 1 : 0; }
int32_t MenuMusic_IsEventContext() { return g_music.context >= 5 && g_music.context <= 8 ? 1 : 0; }

void MenuMusic_Pause() { Jukebox_Pause(); }

void MenuMusic_Resume()
{
    // Resumes in contexts 5 to 8 only, whereas MenuMusic_ResumeJukebox resumes in any context.
    if (MenuMusic_IsEventContext()) Jukebox_Resume();
}

int32_t MenuMusic_IsPausable() { return 1; }
void MenuMusic_PauseJukebox() { Jukebox_Pause(); }
void MenuMusic_ResumeJukebox() { Jukebox_Resume(); }
VOICE_POOL* MenuMusic_GetVoicePool() { return &g_music.pool; }

void* MenuMusic_GetPlaylistSlot(int32_t index)
{
    return index >= 0 && index < MENU_MUSIC_PLAYLIST_SLOTS ? g_music.playlists[index] : nullptr;
}

void MenuMusic_SetPlaylistSlot(void* playlist, int32_t index)
{
    if (index >= 0 && index < MENU_MUSIC_PLAYLIST_SLOTS) g_music.playlists[index] = playlist;
}

const MENU_MUSIC_FADE* MenuMusic_GetFade() { return &g_music.fade; }

int32_t MenuMusic_GetUserListSetting() { return OptionWord(MENU_MUSIC_OPTION_USER_LIST); }

int32_t MenuMusic_ToggleUserListSetting(int32_t, int32_t)
{
    // Writes just the option word; the music follows when MenuMusic_ApplyUserList next runs.
    SetOptionWord(MENU_MUSIC_OPTION_USER_LIST, OptionWord(MENU_MUSIC_OPTION_USER_LIST) != 0 ? 0 : 1);
    return 1;
}
