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
constexpr uint32_t DUNK_LIST_OPEN_BUTTON = 0x10u;
constexpr float DUNK_LIST_REPEAT = 0.25f;

struct DUNK_LIST_INPUT {
    uint32_t pressed, held, repeat;
};

// ---- The overlay's life (the in-arena scoreboard module) ----
void DunkOverlay_Init();
void DunkOverlay_Shutdown();
void DunkOverlay_Update(float dt);
void DunkOverlay_Draw();

// ---- The move list ----
int32_t DunkList_IsOpen();
int32_t DunkList_IsLoaded();
int32_t DunkList_GetTop();
int32_t DunkList_GetPage();
void DunkList_Close();
// One step of the list's input: the buttons of the dunker's slot (the consumption of buttons is
// the caller's); opens on the open button when `mayOpen`.
void DunkList_Input(const DUNK_LIST_INPUT& input, float dt, int32_t mayOpen);

// ---- The gesture display ----
void DunkGesture_SetFirst(int32_t index);
void DunkGesture_SetSecond(int32_t index);
void DunkGesture_Clear();
// The gesture's name (a texture of its picture too) for 1 to 20; null for any other index.
const char16_t* DunkGesture_Name(int32_t index);
// For an index of 1 to 20 the name is copied into the buffer (of `size` characters) and the
// result is 1; otherwise 0 and the buffer is left alone.
int32_t DunkGesture_GetFirstName(char16_t* buffer, int32_t size);
int32_t DunkGesture_GetSecondName(char16_t* buffer, int32_t size);
// The display's timer: in sub-type 5, or in contest state 9, gestures older than 5 s go.
void DunkGesture_Update(float dt, int32_t clears);
float DunkGesture_GetTimer();

// ---- The round recap ----
void DunkRecap_PlayEliminateCue();
void DunkRecap_Release();
// Clears the stamp, the released flag and both times (the street props list's show).
void DunkRecap_ResetState();
// The recap's animation time for the message time t: loops 0.92 to 1.0 until the stamp, then
// 3.25 to 5.25, and runs on once released.
float DunkRecap_TimeHook(float t);
