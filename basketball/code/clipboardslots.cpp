/*
 * Passes the court's clipboard calls on to function pointers in one shared record. Commands go
 * through Tell, which drops the call when the slot is null, while queries test their own slot and
 * fall back to a fixed answer. The slots are read afresh on each call, so filling or clearing one
 * takes effect at once.
 */
#include "basketball/code/clipboardslots.h"

namespace {

// Zeroed before any start-up code runs, so a slot filled by another module's static initialiser is
// not wiped later.
CLIPBOARD_SLOTS g_slots = {};

// For commands only: whatever the slot returns is dropped.
template <typename Fn, typename... Args>
void Tell(Fn fn, Args... args)
{
    if (fn != nullptr) fn(args...);
}

}  // namespace

CLIPBOARD_SLOTS* ClipboardSlots_Get() { return &g_slots; }

void ClipboardSlots_OpenTimeout(TEAM_AI_RECORD* team, int32_t kind, int32_t controller) { Tell(g_slots.openTimeout, team, kind, controller); }
int32_t ClipboardSlots_TakesChoice(const TEAM_AI_RECORD* team) { return g_slots.takesChoice != nullptr ? g_slots.takesChoice(team) : 0; }
void ClipboardSlots_OpenPanel(int32_t side, int32_t slot, int32_t page) { Tell(g_slots.openPanel, side, slot, page); }
void ClipboardSlots_ClosePanel(int32_t side) { Tell(g_slots.closePanel, side); }
void ClipboardSlots_CloseAll() { Tell(g_slots.closeAll); }
int32_t ClipboardSlots_TeamState(int32_t side) { return g_slots.teamState != nullptr ? g_slots.teamState(side) : 0; }
int32_t ClipboardSlots_Page(int32_t side) { return g_slots.page != nullptr ? g_slots.page(side) : 0; }
int32_t ClipboardSlots_Slot(int32_t side) { return g_slots.slot != nullptr ? g_slots.slot(side) : -1; }
void ClipboardSlots_SetCursor(int32_t side, int32_t row) { Tell(g_slots.setCursor, side, row); }
void ClipboardSlots_MoveCursor(int32_t side, int32_t up) { Tell(g_slots.moveCursor, side, up); }
void ClipboardSlots_Confirm(int32_t side, COURT_ACTOR* player) { Tell(g_slots.confirm, side, player); }
void ClipboardSlots_Increase(int32_t side) { Tell(g_slots.increase, side); }
void ClipboardSlots_Decrease(int32_t side) { Tell(g_slots.decrease, side); }
