/*
 * Holds the gameplay slider table and serves it to the menus, the save data and the gameplay. The
 * menus and the save code read and write the stored floats directly, while the gameplay getters go
 * through Sliders_GetValue, which answers 0 during a flagged drill. The team tuning getters take a
 * value of a game team, measure it from a neutral 50 and add one slider to it. All of this works
 * on one shared module record, which also keeps a single backup of the table.
 */
#include "basketball/code/sliders.h"
#include "common/code/shell/saveslots.h"

#include <cmath>
#include <cstring>

#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/standings.h"
#include "common/code/roster/teamrec.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/ai/drill.h"

namespace {

// The twelve team bytes use the consecutive slider entries 24 to 35, so byte n belongs to entry 24
// + n.
enum : int32_t {
    TEAM_NEUTRAL = 50,
    ENTRY_STEAL = 39,
    ENTRY_TEAM_FLOAT = 40,
    ENTRY_COACH56 = 20,
    ENTRY_COACH58 = 22,
    ENTRY_COACH59 = 23,
    ENTRY_TEAM_BYTES = 24,
    TEAM_TUNING_BYTES = 12,
};

struct SLIDER_MODULE {
    SLIDER_TABLE table;
    SLIDER_TABLE backup;
    int32_t side;  // the side the slider menu edits
    int32_t backupValid;
};
// Starts with every value at 0, entry 46 included; the -1 in that entry comes with Sliders_Reset.
SLIDER_MODULE g_sliders = {{}, {}, 0, 0};

// Folds any nonzero side to column 1, so a side passed in can never index outside a row.
int32_t SideColumn(int32_t side) { return side != 0 ? 1 : 0; }

// Picks the team by home or away, which is independent of the side argument: that one picks the
// slider column of the person or the computer.
const TEAM_RECORD* GameTeam(int32_t isHome) { return isHome != 0 ? Game_GetHomeTeam() : Game_GetAwayTeam(); }

// A missing team counts as neutral: only the slider bends the value.
float Tuned(float teamPart, int32_t entry, int32_t side)
{
    // A team part of 60 with a slider of 5 gives 15, and a part of 50 gives the slider alone. In a
    // flagged drill just the slider term drops to 0, so 60 then gives 10.
    return (teamPart - static_cast<float>(TEAM_NEUTRAL)) + Sliders_GetValue(entry, side);
}

float CoachTuned(int32_t (*coach)(const TEAM_RECORD*), int32_t entry, int32_t side, int32_t isHome)
{
    const TEAM_RECORD* team = GameTeam(isHome);
    float part = team != nullptr ? static_cast<float>(coach(team)) : static_cast<float>(TEAM_NEUTRAL);
    return Tuned(part, entry, side);
}

}  // namespace

// Clears both columns and returns the menu to the person's side. The backup is left alone, so a
// saved table can still be restored afterwards.
int32_t Sliders_Reset()
{
    std::memset(&g_sliders.table, 0, sizeof(g_sliders.table));
    g_sliders.table.values[SLIDER_ENTRY_FREQUENCY][0] = -1.0f;
    g_sliders.table.values[SLIDER_ENTRY_FREQUENCY][1] = -1.0f;
    g_sliders.side = 0;
    return 1;
}

int32_t Sliders_GetSaveSize() { return SLIDER_SAVE_SIZE; }

void Sliders_Save(void* destination)
{
    // Writes the full 376 bytes, so the destination must have room for them.
    if (destination != nullptr) std::memcpy(destination, &g_sliders.table, sizeof(g_sliders.table));
}

int32_t Sliders_Load(const void* source, uint32_t size)
{
    if (source == nullptr || size != static_cast<uint32_t>(SLIDER_SAVE_SIZE)) return 0;
    // The block is checked in a local copy, so a bad value found late cannot leave the live table
    // half replaced.
    SLIDER_TABLE incoming;
    std::memcpy(&incoming, source, sizeof(incoming));
    for (const auto& entry : incoming.values) {
        for (float v : entry) {
            if (!std::isfinite(v)) return 0;
        }
    }
    g_sliders.table = incoming;
    return 1;
}

void Sliders_CopyTo(SLIDER_TABLE* destination)
{
    if (destination != nullptr) *destination = g_sliders.table;
}

// Overwrites the computer's whole column, entry 46 included; its former values are lost unless a
// backup holds them.
void Sliders_CopyPersonToComputer()
{
    for (auto& entry : g_sliders.table.values) entry[1] = entry[0];
}

// Indexes with the stored side unchecked, which relies on the reset, the toggle and
// Sliders_SetSide leaving only 0 or 1 there.
void Sliders_SetEntry46(float value) { g_sliders.table.values[SLIDER_ENTRY_FREQUENCY][g_sliders.side] = value; }

const SLIDER_TABLE* Sliders_GetTable() { return &g_sliders.table; }

void Sliders_SetValue(int32_t entry, int32_t side, float value)
{
    if (entry < 0 || entry >= SLIDER_ENTRIES) return;
    g_sliders.table.values[entry][SideColumn(side)] = value;
}

// Hands out the address inside the live table, so a write through it takes effect at once and the
// flagged drill does not hide the value.
float* Sliders_GetSlot(int32_t entry, int32_t side)
{
    return entry >= 0 && entry < SLIDER_ENTRIES ? &g_sliders.table.values[entry][SideColumn(side)] : nullptr;
}

int32_t Sliders_ToggleSide()
{
    // From side 1 this returns 2 while 0 is stored; a caller that needs the current side should
    // ask Sliders_GetSide.
    int32_t next = g_sliders.side + 1;
    g_sliders.side = next > 1 ? 0 : next;
    return next;
}

int32_t Sliders_GetSide() { return g_sliders.side; }

void Sliders_SetSide(int32_t side) { g_sliders.side = SideColumn(side); }

// There is one backup: a second save before a restore replaces the first. The menu's side is not
// part of it.
void TeamTuning_Save()
{
    g_sliders.backup = g_sliders.table;
    g_sliders.backupValid = 1;
}

void TeamTuning_Restore()
{
    if (!g_sliders.backupValid) return;
    g_sliders.table = g_sliders.backup;
    // Marks the backup as used, so a second restore cannot undo slider changes made since the
    // first.
    g_sliders.backupValid = 0;
}

int32_t Sliders_AreZeroed() { return Drill_IsActive() && Drill_HasFlags(SLIDER_DRILL_FLAG); }

float Sliders_GetValue(int32_t entry, int32_t side)
{
    // An entry outside the table gives the same 0 as a flagged drill, so the result does not tell
    // them apart.
    if (entry < 0 || entry >= SLIDER_ENTRIES || Sliders_AreZeroed()) return 0.0f;
    return g_sliders.table.values[entry][SideColumn(side)];
}

// The number is pasted into the function's name and also passed as the entry, so the two cannot
// drift apart.
#define SLIDER_ENTRY_GETTER(N) \
    float Slider_GetEntry##N(int32_t side) { return Sliders_GetValue(N, side); }
SLIDER_ENTRY_GETTER(20)
SLIDER_ENTRY_GETTER(21)
SLIDER_ENTRY_GETTER(22)
SLIDER_ENTRY_GETTER(23)
SLIDER_ENTRY_GETTER(24)
SLIDER_ENTRY_GETTER(25)
SLIDER_ENTRY_GETTER(26)
SLIDER_ENTRY_GETTER(27)
SLIDER_ENTRY_GETTER(28)
SLIDER_ENTRY_GETTER(29)
SLIDER_ENTRY_GETTER(30)
SLIDER_ENTRY_GETTER(31)
SLIDER_ENTRY_GETTER(32)
SLIDER_ENTRY_GETTER(33)
SLIDER_ENTRY_GETTER(34)
SLIDER_ENTRY_GETTER(35)
#undef SLIDER_ENTRY_GETTER

float Slider_GetStealChanceAdjust(int32_t side) { return Sliders_GetValue(ENTRY_STEAL, side); }

float TeamTuning_GetFloat(int32_t side, int32_t isHome)
{
    const TEAM_RECORD* team = GameTeam(isHome);
    float part = team != nullptr ? TeamRec_GetFloat(team, TEAM_FLOAT_252) : static_cast<float>(TEAM_NEUTRAL);
    return Tuned(part, ENTRY_TEAM_FLOAT, side);
}

float TeamTuning_GetCoach56(int32_t side, int32_t isHome)
{
    return CoachTuned(RosterTeam_GetCoachValue56, ENTRY_COACH56, side, isHome);
}

float TeamTuning_GetCoach58(int32_t side, int32_t isHome)
{
    return CoachTuned(RosterTeam_GetCoachValue58, ENTRY_COACH58, side, isHome);
}

float TeamTuning_GetCoach59(int32_t side, int32_t isHome)
{
    return CoachTuned(RosterTeam_GetCoachValue59, ENTRY_COACH59, side, isHome);
}

// For n = 3 this reads the fourth team byte and adds slider entry 27. It relies on the team field
// numbers running on from TEAM_FIELD_BYTE256 without a gap.
float TeamTuning_GetByte(int32_t n, int32_t side, int32_t isHome)
{
    if (n < 0 || n >= TEAM_TUNING_BYTES) return 0.0f;
    const TEAM_RECORD* team = GameTeam(isHome);
    float part = team != nullptr ? static_cast<float>(TeamRec_GetField(team, static_cast<TEAM_FIELD>(TEAM_FIELD_BYTE256 + n)))
                                 : static_cast<float>(TEAM_NEUTRAL);
    return Tuned(part, ENTRY_TEAM_BYTES + n, side);
}

#define TEAM_TUNING_BYTE(N) \
    float TeamTuning_GetByte##N(int32_t side, int32_t isHome) { return TeamTuning_GetByte(N, side, isHome); }
TEAM_TUNING_BYTE(0)
TEAM_TUNING_BYTE(1)
TEAM_TUNING_BYTE(2)
TEAM_TUNING_BYTE(3)
TEAM_TUNING_BYTE(4)
TEAM_TUNING_BYTE(5)
TEAM_TUNING_BYTE(6)
TEAM_TUNING_BYTE(7)
TEAM_TUNING_BYTE(8)
TEAM_TUNING_BYTE(9)
TEAM_TUNING_BYTE(10)
TEAM_TUNING_BYTE(11)
#undef TEAM_TUNING_BYTE

void Sliders_InstallSaveSlots()
{
    // Plain assignments, so filling the slots a second time changes nothing.
    SAVE_DATA_SLOTS* s = SaveData_GetSlots();
    s->slidersSave = Sliders_Save;
    s->slidersLoad = Sliders_Load;
    s->slidersReset = Sliders_Reset;
    s->slidersSaveSize = Sliders_GetSaveSize;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kSaveSlots = (Sliders_InstallSaveSlots(), true);

}  // namespace
