// The highlight reel editor: one reel of replay clips cut from a saved game's replay, with timeline
// events over it, saved to the save device as one block (the reel record, the replay header part
// and the 8 MiB clip area). Other subsystems read the editor only through the queries here.
#pragma once

#include <cstddef>
#include <cstdint>

struct CAMERA_VIEW;
struct VECTOR4;
struct GAME_PLAYER;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct REPLAY_BUFFER;

enum : uint32_t {
    REEL_MAX_EVENTS = 400,
    REEL_CLIP_SLOTS = 30,
    REEL_MAX_CLIPS = 29,
    REEL_TEXT_CHARS = 28,
    REEL_RECORD_SIZE = 26224,
    REEL_BLOCK_SIZE = 0xC00000,        // source replay area and clip area
    REEL_SOURCE_SIZE = 0x400000,
    REEL_CLIP_AREA_SIZE = 0x800000,
    REEL_UNTRIMMED_FREE = 0x400000,    // a new clip is offered untrimmed only with this much free
};

enum : int32_t {
    REEL_EVENT_NONE = 0,
    REEL_EVENT_CAMERA = 1,
    REEL_EVENT_SEGMENT_START = 2,
    REEL_EVENT_SEGMENT_END = 3,
    REEL_EVENT_SPEED = 4,
    REEL_EVENT_STICKER = 5,
    REEL_EVENT_WIPE = 6,
    REEL_EVENT_FLASH = 7,
    REEL_EVENT_PAUSE = 8,
    REEL_EVENT_SOUND = 9,
    REEL_EVENT_MUSIC = 10,
    REEL_EVENT_KINDS = 11,
};

enum : int32_t {
    REEL_STICKERS = 10,
    REEL_WIPES = 2,
    REEL_SOUNDS = 127,
    REEL_CAMERA_TYPES = 55,
    REEL_DEFAULT_CAMERA = 43,
};

struct REEL_CLIP {
    REPLAY_BUFFER* track;  // inside the clip area; null marks an empty slot
    uint32_t size;
    float length;          // the track's duration plus its replay segments
    float start;
};
static_assert(sizeof(REEL_CLIP) == 16);

// Fields a, b and c mean what the kind says; b is a float for speed, sticker, flash and pause.
union REEL_WORD {
    int32_t i;
    float f;
};

struct REEL_EVENT {
    float vectorA[4];
    float vectorB[4];
    float zoom;
    float time;
    int32_t kind;
    REEL_WORD a;
    REEL_WORD b;
    intptr_t c;  // a player reference for cameras and wipes (an address, or stored an offset)
    uint32_t flags;
    uint32_t reserved;
};
static_assert(sizeof(REEL_EVENT) == 64);
static_assert(offsetof(REEL_EVENT, kind) == 40 && offsetof(REEL_EVENT, c) == 52);

struct REEL_RECORD {
    REEL_EVENT events[REEL_MAX_EVENTS];
    REEL_CLIP clips[REEL_CLIP_SLOTS];
    uint32_t stamp[2];  // a downloaded reel's content code; never read here
    int32_t eventCount;
    char16_t* author;
    char16_t* title;
    char16_t titleText[REEL_TEXT_CHARS];
    char16_t authorText[REEL_TEXT_CHARS];
    int32_t intro;
    uint32_t headerSize;  // of the replay header part of the saved reel
    uint32_t dataSize;    // of the clip data
};
static_assert(sizeof(REEL_RECORD) == REEL_RECORD_SIZE);
static_assert(offsetof(REEL_RECORD, clips) == 25600 && offsetof(REEL_RECORD, eventCount) == 26088);
static_assert(offsetof(REEL_RECORD, titleText) == 26100 && offsetof(REEL_RECORD, authorText) == 26156);
static_assert(offsetof(REEL_RECORD, headerSize) == 26216 && offsetof(REEL_RECORD, dataSize) == 26220);

// The package of the editor's archive "HighlightCreate.iff" (its sound effects).
constexpr uint32_t HIGHLIGHTCREATE_PACKAGE = 0x85F8D364u;  // "HIGHLIGHT_CREATE"

// ---- Queries ----
// What the league answers for the editor: the front end's exit mode, its loading screen, the
// quit question left on the title page, the game's drawing of a replay and the game's player
// array that a reel's events name players in. Filled by the league at start-up; while empty the
// editor changes no exit mode, shows no loading screen, leaves no question, draws no replay scene
// and has no player array (a saved reel that names a player is refused).
struct HIGHLIGHTCREATE_LEAGUE_SLOTS {
    void (*setExitMode)(int32_t mode);
    void (*startLoadingScreen)();
    void (*stopLoadingScreen)();
    const MENU_DEFINITION* quitMenu;
    void (*countDrawnFrame)();
    void (*applyView)(CAMERA_VIEW* view);
    void (*drawReplay)(REPLAY_BUFFER* track);
    GAME_PLAYER* (*players)();
    uint32_t playerSize;   // bytes of one game player
    uint32_t playerCount;  // game players of both sides
};
HIGHLIGHTCREATE_LEAGUE_SLOTS* HighlightCreate_GetLeagueSlots();  // the live record the league writes into
void HighlightCreate_SetExitMode(int32_t mode);

int32_t HighlightCreate_IsActive();
// The gameplay camera's follow inputs while the editor is open: the play it shows runs paused,
// slowed, scrubbed or backwards, so the subject's recorded velocity leads the camera only as far
// as the play runs forwards (scaled by the playback speed, at most 1; none paused or backwards).
// The point stays the subject's.
void HighlightCreate_AdjustFollowInputs(VECTOR4* point, VECTOR4* velocity);
// The picture the editor exported last (the save of a highlight screenshot copies it), or null.
const char16_t* HighlightCreate_GetStillFileName();
int32_t HighlightCreate_IsRunning();
int32_t HighlightCreate_IsSaving();
int32_t HighlightCreate_GetClipCount();
uint8_t* HighlightCreate_GetSourceReplay();
REPLAY_BUFFER* HighlightCreate_GetPlayingTrack();
float HighlightCreate_GetExportFrameStep();
uint8_t* HighlightCreate_GetClipBuffer();
uint8_t* HighlightCreate_GetReplayHeader();
uint8_t* HighlightCreate_GetReplayHeaderCheck();
// Game settings part + roster part of the loaded teams + the replay block header.
uint32_t HighlightCreate_GetHeaderSize();
uint32_t HighlightCreate_GetDataSize();
uint32_t HighlightCreate_GetRecordDataSize(const REEL_RECORD* record);
uint32_t HighlightCreate_GetRecordHeaderSize(const REEL_RECORD* record);
REEL_RECORD* HighlightCreate_GetRecord();
uint32_t HighlightCreate_GetRecordSize();
uint32_t HighlightCreate_GetMaxSaveSize();
int32_t HighlightCreate_QueryReady();
int32_t HighlightCreate_QueryGate();

// 1 when the replay header copy and the check copy (a new source's header) are of one game.
int32_t HighlightCreate_ReplayHeadersMatch();

// ---- The game loader ----
// While the editor is open, a game loads its archive with it and unloads it with the game.
void HighlightCreate_LoadSceneArchive();
void HighlightCreate_UnloadSceneArchive();

// ---- The save-data screens and the shell ----
int32_t HighlightCreate_LoadResources();
int32_t HighlightCreate_FreeBuffers();
void HighlightCreate_Shutdown();
// The saved form's start; with query 0 the record and replay header are copied into it first.
uint8_t* HighlightCreate_Serialize(int32_t query);
// Takes apart the saved form lying where Serialize (1) points; 0 (nothing changed) when it does
// not check out.
int32_t HighlightCreate_Deserialize();
// The saved form of `size` bytes at `data`, checked as Deserialize checks it against a replay
// header of `headerSize` bytes: 1 when it may be taken apart, else 0 with `error` naming the fault.
int32_t HighlightCreate_CheckSaved(const uint8_t* data, uint32_t size, uint32_t headerSize, const char** error);
void HighlightCreate_SetViewOnly();
void HighlightCreate_ClearViewOnly();
int32_t HighlightCreate_IsViewOnly();
void HighlightCreate_SetRecordStamp(REEL_RECORD* record, uint64_t value);
int32_t HighlightCreate_ConfirmQuit();
void HighlightCreate_Reset();

// Player references of camera and wipe events: addresses into the player game records while
// editing, byte offsets from their start in a saved reel.
void HighlightCreate_ReferencesToOffsets();
void HighlightCreate_ReferencesToAddresses();
