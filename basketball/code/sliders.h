// Gameplay sliders: one table of 47 entries, each a value for the side a person controls and one
// for the computer's side, edited by the slider menus, kept in the save data and read by the
// gameplay through small getters. Team tuning values add a slider to a tuning field of a game
// team. Every getter reads 0 while a drill with flag 0x40000000 runs. Side 0 is the person's
// side, 1 the computer's.
#pragma once

#include <cstddef>
#include <cstdint>

enum : int32_t {
    SLIDER_ENTRIES = 47,
    SLIDER_SIDES = 2,
    SLIDER_SAVE_SIZE = 376,
    SLIDER_ENTRY_FREQUENCY = 46,  // the AI bias curves' slider
};
constexpr uint32_t SLIDER_DRILL_FLAG = 0x40000000u;  // a drill with this flag reads every slider as 0

struct SLIDER_TABLE {
    float values[SLIDER_ENTRIES][SLIDER_SIDES];  // {person side, computer side}
};
static_assert(sizeof(SLIDER_TABLE) == SLIDER_SAVE_SIZE);
static_assert(offsetof(SLIDER_TABLE, values[46][0]) == 8 * 46);

// ---- The table ----
int32_t Sliders_Reset();  // 1
int32_t Sliders_GetSaveSize();
void Sliders_Save(void* destination);
// The save data and downloads hand the table in: a block of another size, or with a value that is
// not finite, is refused (0) and the table stays as it was.
int32_t Sliders_Load(const void* source, uint32_t size);
void Sliders_CopyTo(SLIDER_TABLE* destination);
void Sliders_CopyPersonToComputer();
void Sliders_SetEntry46(float value);  // of the selected side
const SLIDER_TABLE* Sliders_GetTable();
void Sliders_SetValue(int32_t entry, int32_t side, float value);
// The stored value the slider menus step (null for an entry outside the table).
float* Sliders_GetSlot(int32_t entry, int32_t side);

// ---- The side the slider menu edits ----
int32_t Sliders_ToggleSide();  // the incremented side; the stored one wraps past 1 to 0
int32_t Sliders_GetSide();
void Sliders_SetSide(int32_t side);

// ---- Backup around a game ----
void TeamTuning_Save();
void TeamTuning_Restore();  // only after a save; clears the backup

// ---- Getters (0 during a flagged drill) ----
int32_t Sliders_AreZeroed();  // a drill with the slider flag runs
float Sliders_GetValue(int32_t entry, int32_t side);  // side: nonzero reads the computer's value
float Slider_GetEntry20(int32_t side);
float Slider_GetEntry21(int32_t side);
float Slider_GetEntry22(int32_t side);
float Slider_GetEntry23(int32_t side);
float Slider_GetEntry24(int32_t side);
float Slider_GetEntry25(int32_t side);
float Slider_GetEntry26(int32_t side);
float Slider_GetEntry27(int32_t side);
float Slider_GetEntry28(int32_t side);
float Slider_GetEntry29(int32_t side);
float Slider_GetEntry30(int32_t side);
float Slider_GetEntry31(int32_t side);
float Slider_GetEntry32(int32_t side);
float Slider_GetEntry33(int32_t side);
float Slider_GetEntry34(int32_t side);
float Slider_GetEntry35(int32_t side);
// The defence screen's steal slider (entry 39), added to the paired and two-player steal chances.
float Slider_GetStealChanceAdjust(int32_t side);

// Team tuning: (team part - 50) + the slider entry of the side; isHome picks the home game team.
float TeamTuning_GetFloat(int32_t side, int32_t isHome);   // team float 252, entry 40
float TeamTuning_GetCoach56(int32_t side, int32_t isHome);  // head coach byte 56, entry 20
float TeamTuning_GetCoach58(int32_t side, int32_t isHome);  // entry 22
float TeamTuning_GetCoach59(int32_t side, int32_t isHome);  // entry 23
float TeamTuning_GetByte(int32_t n, int32_t side, int32_t isHome);  // team byte 256 + n, entry 24 + n
float TeamTuning_GetByte0(int32_t side, int32_t isHome);
float TeamTuning_GetByte1(int32_t side, int32_t isHome);
float TeamTuning_GetByte2(int32_t side, int32_t isHome);
float TeamTuning_GetByte3(int32_t side, int32_t isHome);
float TeamTuning_GetByte4(int32_t side, int32_t isHome);
float TeamTuning_GetByte5(int32_t side, int32_t isHome);
float TeamTuning_GetByte6(int32_t side, int32_t isHome);
float TeamTuning_GetByte7(int32_t side, int32_t isHome);
float TeamTuning_GetByte8(int32_t side, int32_t isHome);
float TeamTuning_GetByte9(int32_t side, int32_t isHome);
float TeamTuning_GetByte10(int32_t side, int32_t isHome);
float TeamTuning_GetByte11(int32_t side, int32_t isHome);

// Fills the save data's slots for the sliders.
void Sliders_InstallSaveSlots();
