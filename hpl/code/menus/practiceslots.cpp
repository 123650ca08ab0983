/*
 * Keeps two rows of borrowed player pointers and one mode number in a single file-wide record,
 * which the setters fill and the getters read back without touching the players themselves.
 */
#include "hpl/code/menus/practiceslots.h"

namespace {

struct PRACTICE_SLOTS {
    PLAYER_RECORD* first[PRACTICE_SLOT_COUNT];
    PLAYER_RECORD* second[PRACTICE_SLOT_COUNT];
    int32_t mode;
};

PRACTICE_SLOTS g_slots;

// Shared by the four slot accessors, so an index outside the arrays never reaches them.
bool InRange(int32_t slot) { return slot >= 0 && slot < PRACTICE_SLOT_COUNT; }

}  // namespace

void PracticeSlots_SetFirst(int32_t slot, PLAYER_RECORD* player)
{
    if (InRange(slot)) g_slots.first[slot] = player;
}

void PracticeSlots_SetSecond(int32_t slot, PLAYER_RECORD* player)
{
    if (InRange(slot)) g_slots.second[slot] = player;
}

PLAYER_RECORD* PracticeSlots_GetFirst(int32_t slot) { return InRange(slot) ? g_slots.first[slot] : nullptr; }
PLAYER_RECORD* PracticeSlots_GetSecond(int32_t slot) { return InRange(slot) ? g_slots.second[slot] : nullptr; }
void PracticeSlots_SetMode(int32_t mode) { g_slots.mode = mode; }
int32_t PracticeSlots_GetMode() { return g_slots.mode; }
void PracticeSlots_Clear() { g_slots = PRACTICE_SLOTS{}; }
