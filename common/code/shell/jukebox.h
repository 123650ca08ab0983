// The jukebox: the catalogue of 25 tracks, the user's playlist of up to 400 entries (kept in the
// game settings' stored playlist), five music contexts (fixed music lists of resource packages,
// or the playlist), the choice of the next track by play mode, and the player's states.
#pragma once

#include <cstdint>

#include "common/code/audio/voice.h"
#include "common/code/txt/texthandle.h"

enum : int32_t {
    JUKEBOX_PERFORMERS = 25,  // catalogue numbers 0 to 24; 25 and above mean none
    JUKEBOX_PLAYLIST_CAPACITY = 400,
    JUKEBOX_CONTEXTS = 5,
    JUKEBOX_CONTEXT_USER = 1,

    JUKEBOX_MODE_IN_ORDER = 0,
    JUKEBOX_MODE_SHUFFLE = 1,
    JUKEBOX_MODE_REPEAT = 2,

    JUKEBOX_STOPPED = 0,
    JUKEBOX_PLAYING = 1,
    JUKEBOX_PLAYING_RESUME_LATER = 2,
    JUKEBOX_PAUSED = 3,
    JUKEBOX_PAUSE_PENDING = 4,
    JUKEBOX_STOPPED_BY_PAUSE = 5,

    JUKEBOX_END_NONE = 0,
    JUKEBOX_END_STOP = 1,
    JUKEBOX_END_NEXT = 2,
};

// The catalogue's fixed texts: the durations' formats and the placeholders of an entry the
// catalogue does not know.
enum : uint32_t {
    JUKEBOX_TEXT_UNKNOWN_PERFORMER = 0xEFA7A341u,
    JUKEBOX_TEXT_MISMATCH_PERFORMER = 0xA8DB2ACFu,
    JUKEBOX_TEXT_MISMATCH_TITLE = 0x52662DBFu,
    JUKEBOX_TEXT_MISMATCH_TRACK = 0x23E45BAFu,
    JUKEBOX_TEXT_MISMATCH_DURATION = 0x967B9B17u,
    JUKEBOX_TEXT_MINUTES_FORMAT = 0xE8B98ADDu,
    JUKEBOX_TEXT_HOURS_FORMAT = 0x8E1E5D6Bu,
    JUKEBOX_TEXT_NO_BIOGRAPHY = 0x8606BEE9u,
    JUKEBOX_BIO_SECOND_KEY = 0x1D775834u,  // the biographies' second key
};

// The track biographies: a keyed string table of the "JUKEBOX" package, keyed by the NAME_HASH of
// a track's biography key and JUKEBOX_BIO_SECOND_KEY.
constexpr const char16_t* JUKEBOX_BIO_PACKAGE = u"JUKEBOX";
constexpr const char16_t* JUKEBOX_BIO_TABLE = u"jukebox_bios";

struct JUKEBOX_TRACK {
    int32_t streamIndex;
    uint32_t title;      // text id
    uint32_t performer;  // text id, the catalogue entry's
    const char16_t* biographyKey;
    uint32_t label;
    const char16_t* duration;  // "m:ss"
    uint32_t durationText;
};

struct JUKEBOX_PERFORMER {
    uint32_t performer;  // text id
    const char16_t* streamName;
    const char16_t* package;
    const char16_t* secondPackage;
    int32_t enabled;
    int32_t reserved;
    int32_t trackCount;
    const JUKEBOX_TRACK* tracks;
};

struct JUKEBOX_CONTEXT {
    const char16_t* name;
    int32_t listMode;  // 0 in order, 1 shuffle, 2 no advance on stop
    int32_t usesPackage;
    const char16_t* package;
};

// An entry: a playlist entry, or one made by Jukebox_MakeEntry.
struct JUKEBOX_ENTRY {
    int32_t number;
    int32_t track;
    uint32_t checkWord;
    JUKEBOX_ENTRY* previous;
    JUKEBOX_ENTRY* next;
};

struct JUKEBOX_STATE {
    JUKEBOX_ENTRY pool[JUKEBOX_PLAYLIST_CAPACITY];
    JUKEBOX_ENTRY* freeList;
    JUKEBOX_ENTRY head;  // list head; current == &head means none
    JUKEBOX_ENTRY* current;
    int32_t playMode;
    int32_t count;
    int32_t context;
    float elapsed;  // milliseconds
    VOICE_HANDLE player;
    SOUND_QUEUE queue;
    int32_t state;
    int32_t positions[JUKEBOX_CONTEXTS];
    int32_t endAction;
    int32_t started;
    const VOLUME_GROUP* volumeSource;
};

// Catalogue.
int32_t Jukebox_GetPerformerCount();
int32_t Jukebox_GetTrackCount(int32_t n);
int32_t Jukebox_IsEnabled(int32_t n);
TEXT_HANDLE* Jukebox_GetPerformer(TEXT_HANDLE* out, int32_t n);
const char16_t* Jukebox_GetPackage(int32_t n, int32_t second);
const char16_t* Jukebox_GetStreamName(int32_t n);
uint32_t Jukebox_GetTotalDuration(int32_t n);
uint32_t Jukebox_GetCheckWord(int32_t n, int32_t track);
int32_t Jukebox_FindStream(int32_t streamIndex, int32_t* n, int32_t* track);
int32_t Jukebox_MakeEntry(int32_t n, int32_t track, JUKEBOX_ENTRY* out);
int32_t Jukebox_EntryNumber(const JUKEBOX_ENTRY* entry);
int32_t Jukebox_EntryTrack(const JUKEBOX_ENTRY* entry);
int32_t Jukebox_IsValidEntry(const JUKEBOX_ENTRY* entry);
int32_t Jukebox_GetStreamIndex(const JUKEBOX_ENTRY* entry);
TEXT_HANDLE* Jukebox_GetEntryPerformer(TEXT_HANDLE* out, const JUKEBOX_ENTRY* entry);
TEXT_HANDLE* Jukebox_GetTrackTitle(TEXT_HANDLE* out, const JUKEBOX_ENTRY* entry);
TEXT_HANDLE* Jukebox_GetTrackPerformer(TEXT_HANDLE* out, const JUKEBOX_ENTRY* entry);
TEXT_HANDLE* Jukebox_GetTrackBiography(TEXT_HANDLE* out, const JUKEBOX_ENTRY* entry);
// The biography text of a key; a null or empty key, or one the table lacks, has the placeholder.
TEXT_HANDLE* Jukebox_LookupBiography(TEXT_HANDLE* out, const char16_t* key);
TEXT_HANDLE* Jukebox_GetTrackLabel(TEXT_HANDLE* out, const JUKEBOX_ENTRY* entry);
TEXT_HANDLE* Jukebox_GetLabel(TEXT_HANDLE* out, int32_t n, int32_t track);
TEXT_HANDLE* Jukebox_GetDurationText(TEXT_HANDLE* out, const JUKEBOX_ENTRY* entry);
uint32_t Jukebox_GetEntryDuration(const JUKEBOX_ENTRY* entry);
uint32_t Jukebox_ParseDuration(const char16_t* text);
TEXT_HANDLE* Jukebox_FormatDuration(TEXT_HANDLE* out, uint32_t milliseconds);
const JUKEBOX_PERFORMER* Jukebox_GetCatalogueEntry(int32_t n);
const JUKEBOX_CONTEXT* Jukebox_GetContext(int32_t index);

// Playlist.
JUKEBOX_ENTRY* Jukebox_AddEntry(int32_t n, int32_t track, uint32_t checkWord);
void Jukebox_RemoveEntry(JUKEBOX_ENTRY* entry);
int32_t Jukebox_MoveEntryDown(JUKEBOX_ENTRY* entry);
int32_t Jukebox_MoveEntryUp(JUKEBOX_ENTRY* entry);
void Jukebox_SwapEntries(JUKEBOX_ENTRY* a, JUKEBOX_ENTRY* b);
JUKEBOX_ENTRY* Jukebox_GetCurrentEntry();
JUKEBOX_ENTRY* Jukebox_GetFirstEntry();
JUKEBOX_ENTRY* Jukebox_GetNextEntry(const JUKEBOX_ENTRY* entry);
JUKEBOX_ENTRY* Jukebox_GetEntryAt(int32_t i);
int32_t Jukebox_GetEntryIndex(const JUKEBOX_ENTRY* entry);
int32_t Jukebox_GetEntryCount();
void Jukebox_SetPlayMode(int32_t mode);
int32_t Jukebox_GetPlayMode();
int32_t Jukebox_LoadUserPlaylist(int32_t force);
void Jukebox_SaveUserPlaylist();

// Playing.
const AUDIO_STREAM_BANK* Jukebox_GetDefaultMusicList();
void Jukebox_Init();
void Jukebox_Shutdown();
JUKEBOX_STATE* Jukebox_GetState();
void Jukebox_SelectContext(const char16_t* name);
void Jukebox_Start();
void Jukebox_Stop(int32_t advance);
void Jukebox_PlayEntry(JUKEBOX_ENTRY* entry);
void Jukebox_PlayFromPackage();
void Jukebox_AdvanceNext();
void Jukebox_AdvancePrevious();
void Jukebox_StopEntry(JUKEBOX_ENTRY* entry);
void Jukebox_Pause();
void Jukebox_Resume();
int32_t Jukebox_IsPlaying();
int32_t Jukebox_IsPaused();
// Once a frame; the frame time in seconds.
void Jukebox_Update(float frameTime);
// The now-playing banner is never shown; its draw hook draws nothing.
void Jukebox_Draw();
void Jukebox_SetVolumeSource(const VOLUME_GROUP* source);
int32_t Jukebox_IsUserContext();
int32_t Jukebox_GetContextMode();
float Jukebox_GetElapsed();
TEXT_HANDLE* Jukebox_GetElapsedText(TEXT_HANDLE* out);
// The player's report that the stream finished: the next track is chosen (not when it was
// stopped: cancelled is then 1).
void Jukebox_OnStreamEnd(int32_t cancelled, void* data);
