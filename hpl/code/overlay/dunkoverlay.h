// The dunk contest's presentation pieces: the move list (two pages drawn from three scenes that
// the dunker opens with a button in contest state 9; the game stands still and the replay
// recorder is suspended while it is open), the gesture display (the names of the last two stick
// gestures the contest reported, which the in-arena scoreboard shows) and the round recap (the
// stamp cue and the time hook that loops the recap's animation until it is released).
#pragma once

#include <cstdint>

enum : int32_t {
    DUNK_GESTURES = 20,  // indices 1 to 20; 0 none
    DUNK_LIST_LAST_TOP = 68,
    DUNK_LIST_REASON = 4,  // the replay recorder's suspension reason
};

constexpr uint32_t DUNK_LIST_SCENES[3] = {0xF7F856AFu, 0xBBB7F21Bu, 0xAC1006B5u};  // first page, dunk page, scroll bar
constexpr uint32_t DUNK_REPLAY_PROMPT_SCENE = 0x729F564Eu;
// The round recap's elimination stamp (package, texture name).
constexpr uint32_t DUNK_RECAP_STAMP_PACKAGE = 0x0DEED657u;
constexpr uint32_t DUNK_RECAP_STAMP_TEXTURE = 0x22A659DEu;
// In what the list's input step returns: the pads are to be updated once with a zero step.
constexpr uint32_t DUNK_LIST_UPDATE_PADS = 0x80000000u;
constexpr uint32_t DUNK_LIST_OPEN_BUTTON = 0x10u;
constexpr float DUNK_LIST_REPEAT = 0.25f;

struct LAYOUT_INSTANCE;

struct DUNK_LIST_INPUT {
    uint32_t pressed, held, repeat;
};

// ---- The overlay's life (the in-arena scoreboard module) ----
void DunkOverlay_Init();
void DunkOverlay_Shutdown();
void DunkOverlay_Update(float dt);
void DunkOverlay_Draw();
// The game scene's pass for the event overlays' 3D elements: the dunk contest's list and replay
// prompt in a special-event game of sub-type 4 or 5, nothing otherwise.
void EventOverlay_DrawModels();

// ---- The move list ----
int32_t DunkList_IsOpen();
int32_t DunkList_IsLoaded();
int32_t DunkList_GetTop();
int32_t DunkList_GetPage();
float DunkList_GetTime();
float DunkList_GetScrollTime();
void DunkList_Close();
// One step of the list's input: the buttons of the dunker's slot; opens on the open button when
// `mayOpen`. Returns the buttons to consume (with DUNK_LIST_UPDATE_PADS when the pads are then to
// be updated once).
uint32_t DunkList_Input(const DUNK_LIST_INPUT& input, float dt, int32_t mayOpen);
// The list's own step after the input: time, the end of the closing, the scroll bar, the dunk
// page's gesture pictures for the user slot (-1 none) and the posing of the three scenes.
void DunkList_Advance(float dt, int32_t slot);

// ---- The replay prompt (the dunk contest, while it replays a dunk) ----
void ReplayPrompt_Start();
void ReplayPrompt_Stop();
int32_t ReplayPrompt_IsLoaded();
int32_t ReplayPrompt_IsPlaying();
float ReplayPrompt_GetTime();

// ---- The gesture display ----
void DunkGesture_SetFirst(int32_t index);
void DunkGesture_SetSecond(int32_t index);
void DunkGesture_Clear();
// The contest's dunk names: the gather's kind is the first gesture shown, the finish's the second.
void DunkOverlay_SetGatherKind(int32_t kind);
void DunkOverlay_SetFinishKind(int32_t kind);
// The gesture's name (a texture of its picture too) for 1 to 20; null for any other index.
const char16_t* DunkGesture_Name(int32_t index);
// For an index of 1 to 20 the name is copied into the buffer (of `size` characters) and the
// result is 1; otherwise 0 and the buffer is left alone.
int32_t DunkGesture_GetFirstName(char16_t* buffer, int32_t size);
int32_t DunkGesture_GetSecondName(char16_t* buffer, int32_t size);
// The display's timer: in sub-type 5, or in contest state 9, gestures older than 5 s go.
void DunkGesture_Update(float dt, int32_t clears);
float DunkGesture_GetTimer();

// ---- The attempt and its meter ----
// A gather or toss begins an attempt: the recorder's move-list suspension ends, the names clear.
void DunkOverlay_OnAttempt();
// The meter over a reel of the attempt, at the reel's time (never below 0).
void DunkOverlay_ShowMeter(float time);
void DunkOverlay_HideMeter();
void DunkOverlay_ClearTimers();  // the gesture display's and the meter's times
int32_t DunkOverlay_IsMeterShown();
float DunkOverlay_GetMeterTime();
// The overlay holds the dunker's prompt back while its move list is open.
int32_t DunkOverlay_IsCancelled();

// ---- The round recap ----
// The round's recap overlay with the contestants under player keys 2 to 5 (nothing from round 4
// on or without a free overlay element); its start marks the contestant to go.
void DunkRecap_Show();
void DunkRecap_MarkEliminated(LAYOUT_INSTANCE* layout);
void DunkRecap_PlayEliminateCue();
void DunkRecap_Release();
// Clears the stamp, the released flag and both times (the street props list's show).
void DunkRecap_ResetState();
// The recap's animation time for the message time t: loops 0.92 to 1.0 until the stamp, then
// 3.25 to 5.25, and runs on once released.
float DunkRecap_TimeHook(float t);

// ---- The street props list ----
// Closes the move list, clears the recap's state and shows "street_propslist" until stopped.
void StreetPropsList_Show();
void StreetPropsList_Stop();

// Fills the kit's dunk overlay slot.
void DunkOverlay_InstallQueries();
