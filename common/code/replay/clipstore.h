// The replay clip store: every recorded highlight saves a copy of the live replay block, with the
// game's event history, into a numbered temporary file ("TMP:tr%06d.iff"), so that reels can play
// plays older than the live buffer holds; a reel that replaces the live block saves it first to
// "TMP:current.tr" and puts it back when it ends. The file work runs on the file thread; a
// per-frame state machine on the main thread drives it. In a lock-step online game each step
// waits for the other consoles at input-sync barrier 3 (at most 2 s).
//
// A clip file is the history image (EventStore_GetBlockSize bytes) followed by the replay block in
// its stored form, checked whole before anything of it is installed: a bad file is refused and
// the live block stays as it was.
#pragma once

#include <cstdint>

class ZQHEAPINTERFACE;

enum : int32_t {
    CLIPSTORE_MAX_CLIPS = 1024,
    CLIPSTORE_BARRIER = 3,
};

// Operations.
enum : int32_t {
    CLIPSTORE_IDLE = 0,
    CLIPSTORE_STARTING = 1,
    CLIPSTORE_OPENING = 2,
    CLIPSTORE_SAVING = 3,
    CLIPSTORE_LOADING = 4,
    CLIPSTORE_SAVING_CURRENT = 5,
    CLIPSTORE_RESTORING_CURRENT = 6,
};

// Statuses of the clip file being written and of the live block's file.
enum : int32_t {
    CLIPSTORE_FILE_NONE = 0,
    CLIPSTORE_FILE_OPENING = 1,
    CLIPSTORE_FILE_READY = 2,
    CLIPSTORE_FILE_WRITING = 3,
    CLIPSTORE_FILE_CLOSING = 4,
    CLIPSTORE_FILE_STEP_DONE = 5,
    CLIPSTORE_FILE_BARRIER = 6,
    CLIPSTORE_FILE_FAILED = 7,
};

// Statuses of the clip being read.
enum : int32_t {
    CLIPSTORE_LOAD_OK = 0,
    CLIPSTORE_LOAD_FAILED = 1,
    CLIPSTORE_LOAD_READING = 2,
    CLIPSTORE_LOAD_READ = 3,
    CLIPSTORE_LOAD_BARRIER = 4,
    CLIPSTORE_LOAD_CANCELLED = 5,
};

// Called once when the clip being saved is recorded in the table: 1 saved, 0 failed.
typedef void (*CLIPSTORE_DONE)(int32_t saved);

// 0 when the temporary device is not usable (the store then takes no request).
int32_t ClipStore_Init(ZQHEAPINTERFACE* heap);
void ClipStore_Shutdown();
int32_t ClipStore_IsInitialised();
int32_t ClipStore_IsUsable();
int32_t ClipStore_IsBusy();
// Nothing running and nothing waiting.
int32_t ClipStore_IsSettled();
int32_t ClipStore_CanRun();

// Saves the live block as the next clip, at once or after the running operation; 0 when refused
// (not usable, no replay block, a request already waiting, or all 1,024 clip numbers used).
int32_t ClipStore_RequestSave(CLIPSTORE_DONE done);
int32_t ClipStore_SaveClip(CLIPSTORE_DONE done);
// Loads a clip into the staging buffer (and into the live block when install is set). A clip
// never saved restores the saved live block instead.
int32_t ClipStore_Load(int32_t clip, int32_t async = 1, int32_t install = 0);
int32_t ClipStore_LoadNow(int32_t clip, int32_t install, int32_t async);
// The staging buffer checked and copied into the live block; 0 (nothing changed) when it is bad.
int32_t ClipStore_InstallLoaded();
int32_t ClipStore_SaveCurrent(int32_t async);
int32_t ClipStore_SaveCurrentNow(int32_t async);
int32_t ClipStore_RestoreCurrent(int32_t async);
int32_t ClipStore_RestoreCurrentNow(int32_t async);
void ClipStore_CancelLoad();
void ClipStore_Wait();
void ClipStore_Update(float dt);

int32_t ClipStore_IsLoadOk();
int32_t ClipStore_IsCurrentSaved();
int32_t ClipStore_IsClipSaved(int32_t clip);
int32_t ClipStore_IsClipAvailable(int32_t clip);
int32_t ClipStore_GetClipCount();
int32_t ClipStore_CountSaved();
int32_t ClipStore_CountAvailable();
int32_t ClipStore_GetOperation();
int32_t ClipStore_GetClipStatus();
int32_t ClipStore_GetLoadStatus();
int32_t ClipStore_GetLiveStatus();
// Bytes of one clip file: the history image and the replay block.
uint32_t ClipStore_GetClipSize();
// The staging buffer (null before Init): what the last read brought in.
const uint8_t* ClipStore_GetStaging();

// Writes the live block's clip (history image, stored replay block) into out, which holds
// EventStore_GetBlockSize () + Replay_GetBlockSize (0) bytes; the bytes written (0 without a block).
uint32_t ClipStore_BuildClip(uint8_t* out);
// Checks a clip file's bytes (history image, then the stored replay block, sized for the live
// block) and installs them; 0 for a bad file, which changes nothing. The loads' last step.
int32_t ClipStore_CheckClip(const uint8_t* bytes, uint32_t size);
int32_t ClipStore_InstallClip(const uint8_t* bytes, uint32_t size);

// ---- The instant replay's marker over its subject ----
struct VECTOR4;
void ReplayMarker_Reset();
void ReplayMarker_Show(void* subject);
void ReplayMarker_Hide();
int32_t ReplayMarker_IsShown();
void ReplayMarker_Start(const VECTOR4* point);
void ReplayMarker_Update(float dt);
void ReplayMarker_Draw();
float ReplayMarker_GetTimer();
float ReplayMarker_GetDuration();
void* ReplayMarker_GetSubject();
