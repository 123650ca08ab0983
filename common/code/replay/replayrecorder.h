// The replay recorder: the one replay memory of a running game, the replay block built in it (the
// game's settings, a roster image of the two teams and the live replay buffer), the frame
// brackets and writers every recording module goes through, suspend reasons, and saved replays:
// the block in stored form written to the save device, loaded, installed and played.
#pragma once

#include <cstdint>

#include "common/code/replay/replaybuffer.h"

class ZQHEAPINTERFACE;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;

enum : uint32_t {
    REPLAY_MEMORY_SIZE = 4194304,
    REPLAY_BLOCK_HEADER_SIZE = 52,
    REPLAY_BLOCK_FORMAT = 1,
    REPLAY_MAX_RECORDED_STREAMS = 32,
};

// Suspend reasons (bits of the suspend mask).
enum : int32_t {
    REPLAY_SUSPEND_PLAY_STOPPED = 0,
    REPLAY_SUSPEND_REEL = 1,
    REPLAY_SUSPEND_INTRO = 2,
    REPLAY_SUSPEND_WIPE = 3,
    REPLAY_SUSPEND_OVERLAY = 4,
};

// The replay block; also the stored form of a saved replay, its pointers then self-relative
// offsets (target - field + 1, 0 for none).
struct REPLAY_BLOCK {
    uint32_t check;          // +0 CRC-32 of the stored block from +4; 0 in memory
    uint32_t format;         // +4 1 in a stored block; 0 in memory
    uint32_t totalSize;      // +8
    uint32_t settingsSize;   // +12
    uint8_t* settings;       // +16
    uint32_t teamsSize;      // +20
    void* teams;             // +24
    uint32_t zero28;         // +28
    uint8_t* bufferArea;     // +32
    uint32_t zero36;         // +36
    uint8_t* bufferArea2;    // +40 the same as +32
    uint32_t bufferSize;     // +44
    REPLAY_BUFFER* buffer;   // +48
};
static_assert(sizeof(REPLAY_BLOCK) == REPLAY_BLOCK_HEADER_SIZE);

// ---- Game lifetime ----
// What the league answers for the recorder and its saved replays: the instant replay that shows
// the recording, the loading screen that carries a saved replay's game in, the game's start and
// unload, and the coach's desk's resources that make room for it. Filled by the league at
// start-up; while empty the recording is shown nowhere, no loading screen runs or is waited for
// and no game is started or unloaded.
struct REPLAY_GAME_SLOTS {
    void (*setInstantReplayRecording)(REPLAY_BUFFER* recording);
    void (*setInstantReplayOwner)(const MENU_DEFINITION* saveScreen);
    int32_t (*loadingScreenFinished)();
    int32_t (*loadingScreenStarted)();
    int32_t (*loadingScreenTakeMenu)(MENU_CONTROLLER* controller);
    void (*startLoadingScreen)();
    void (*stopLoadingScreen)();
    void (*unloadDeskResources)();
    void (*reloadDeskResources)();  // back from a saved replay: the franchise's archive, in franchise mode
    void (*startGame)();
    void (*unloadGame)();
    void (*resetGameModules)();
};
REPLAY_GAME_SLOTS* Replay_GetGameSlots();  // the live record the league writes into

void Replay_ClearRecorder();
int32_t Replay_InitRecorder(int32_t size, ZQHEAPINTERFACE* heap);
void Replay_ShutdownRecorder();
void Replay_ResetRecorder();
void Replay_AddRecordedStream(REPLAY_STREAM* stream);
// Where a suspension marks its cut (the court recorder's Replay_MarkCut, set at its init).
void Replay_SetCutHook(void (*markCut)(int32_t frames));

// ---- Switches ----
void Replay_EnableRecording();
void Replay_DisableRecording();
int32_t Replay_IsRecordingEnabled();
int32_t Replay_IsRecordingInProgress();
void Replay_SuspendRecording(int32_t reason);
// Every suspend reason cleared (a game's module start); recording is left as it is.
void Replay_ClearSuspendReasons();
void Replay_ResumeRecording(int32_t reason);
uint32_t Replay_GetSuspendMask();

// ---- Per frame ----
int32_t Replay_BeginFrame(uint32_t tag, float step);
int32_t Replay_EndFrame();

// ---- Writers on the live buffer: the payload or null ----
void* Replay_WriteStatic(REPLAY_STREAM* stream, const void* data, uint32_t length);
void* Replay_ReserveStatic(REPLAY_STREAM* stream, uint32_t length);
void* Replay_WriteRecord(REPLAY_STREAM* stream, const void* data, uint32_t length);
void* Replay_ReserveEvent(REPLAY_STREAM* stream, uint32_t length);
void* Replay_WriteSample(REPLAY_STREAM* stream, const void* data, uint32_t length);
void* Replay_ReserveSample(REPLAY_STREAM* stream, uint32_t length);
void* Replay_WriteState(REPLAY_STREAM* stream, const void* data, uint32_t length);
void* Replay_ReserveRecord(REPLAY_STREAM* stream, uint32_t length);
void* Replay_WriteMarker(REPLAY_STREAM* stream);

// ---- Block access ----
REPLAY_BUFFER* Replay_GetBuffer(int32_t slot);
REPLAY_BLOCK* Replay_GetBlock(int32_t slot);
uint32_t Replay_GetBlockSize(int32_t slot);
uint32_t Replay_GetLiveBufferSize();
uint32_t Replay_GetMemorySize();
uint32_t Replay_BlockGetSize(const REPLAY_BLOCK* block);
uint32_t Replay_BlockGetSettingsSize(const REPLAY_BLOCK* block);
void* Replay_BlockGetSettings(const REPLAY_BLOCK* block);
uint32_t Replay_BlockGetTeamsSize(const REPLAY_BLOCK* block);
void* Replay_BlockGetTeams(const REPLAY_BLOCK* block);
uint32_t Replay_BlockGetBufferSize(const REPLAY_BLOCK* block);
REPLAY_BUFFER* Replay_BlockGetBuffer(const REPLAY_BLOCK* block);
uint32_t Replay_GetBlockHeaderSize();
void Replay_SetBlockBuffer(REPLAY_BLOCK* block, REPLAY_BUFFER* buffer);

// ---- Building and storage ----
REPLAY_BLOCK* Replay_BuildBlock(void* memory, uint32_t size);
void Replay_PackBlock(REPLAY_BLOCK* block, int32_t rosterFlag, int32_t saveSettings);
void Replay_UnpackBlock(REPLAY_BLOCK* block, int32_t rosterFlag);
// Checks a stored block of `size` bytes before anything in it is resolved: the check value, the
// format word, the total size, the five block fields, the roster image and the whole buffer.
// 1 when it may be unpacked; else 0 with a clear `error`. Nothing is changed either way.
int32_t Replay_CheckBlock(const void* block, uint32_t size, const char** error);

// ---- Saved replays ----
// Who owns the block a saved replay plays from.
enum REPLAY_SAVED_OWNERSHIP : int32_t {
    // A whole stored block read from the save device: checked before it is taken, unpacked and
    // played, and freed to the given heap when the replay stops.
    REPLAY_SAVED_TAKEN = 0,
    // A block its caller prepared in memory (fields are addresses, the buffer is playable), such
    // as the highlight editor's header copy over its clip track: played as it is, handed back
    // unchanged when the replay stops, and never freed.
    REPLAY_SAVED_LENT = 1,
};
// Remembers the block, heap and slot and pushes the back-out menu, then `nextMenu` over it: the
// back-out menu's activation loads and starts the replay's game, and its next activation (once
// the screens over it are left) stops and unloads it and pops it. 0 and nothing pushed for a
// null or unplayable block.
int32_t Replay_StartSavedReplay(MENU_CONTROLLER* controller, void* block, ZQHEAPINTERFACE* heap,
                                const MENU_DEFINITION* nextMenu, int32_t slot, REPLAY_SAVED_OWNERSHIP ownership);
int32_t Replay_ToggleSavedReplay();
void Replay_RequestSavedReplayStop();
void Replay_ClearStopRequest();
// The stop's restoration of the user's settings, teams and arena as they were when the replay
// was picked.
void Replay_RestoreUserSettings();
int32_t Replay_IsSavedReplayPlaying();
// The saved block a start took (null when none), and all saved-replay state forgotten.
REPLAY_BLOCK* Replay_GetSavedBlock();
void Replay_ClearSavedReplay();
int32_t Replay_InstallBlock(REPLAY_BLOCK* block, int32_t slot);
int32_t Replay_UninstallBlock(REPLAY_BLOCK* block);
void Replay_ApplyBlockSettings(REPLAY_BLOCK* block);
uint8_t* Replay_DetachLiveBuffer();
int32_t Replay_AttachLiveBuffer();
extern const MENU_DEFINITION Replay_PlaySavedReplayBackOutMenu;
