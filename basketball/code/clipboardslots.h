// What the court asks of the league's coach clipboard (the in-game panels for timeouts, line-ups
// and plays): whether a timeout choice may open, opening it, each side's panel, page and pad slot,
// and the panel moves that the pads' gestures make. The clipboard fills the slots at start-up; an
// empty slot answers the closed clipboard (no choice taken, panel closed, page 0, no pad slot) and
// does nothing, so the court builds, runs and tests without it. Whether the clipboard is open at
// all the kit asks through its game queries (GameQuery_IsCoachClipboardOpen).
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

struct CLIPBOARD_SLOTS {
    void (*openTimeout)(TEAM_AI_RECORD* team, int32_t kind, int32_t controller);
    int32_t (*takesChoice)(const TEAM_AI_RECORD* team);
    void (*openPanel)(int32_t side, int32_t slot, int32_t page);
    void (*closePanel)(int32_t side);
    void (*closeAll)();
    int32_t (*teamState)(int32_t side);
    int32_t (*page)(int32_t side);
    int32_t (*slot)(int32_t side);
    void (*setCursor)(int32_t side, int32_t row);
    void (*moveCursor)(int32_t side, int32_t up);
    void (*confirm)(int32_t side, COURT_ACTOR* player);
    void (*increase)(int32_t side);
    void (*decrease)(int32_t side);
};

CLIPBOARD_SLOTS* ClipboardSlots_Get();  // the live record the clipboard writes into

void ClipboardSlots_OpenTimeout(TEAM_AI_RECORD* team, int32_t kind, int32_t controller);
int32_t ClipboardSlots_TakesChoice(const TEAM_AI_RECORD* team);  // 0 while empty
void ClipboardSlots_OpenPanel(int32_t side, int32_t slot, int32_t page);
void ClipboardSlots_ClosePanel(int32_t side);
void ClipboardSlots_CloseAll();
int32_t ClipboardSlots_TeamState(int32_t side);  // 0 (closed) while empty
int32_t ClipboardSlots_Page(int32_t side);       // 0 while empty
int32_t ClipboardSlots_Slot(int32_t side);       // -1 while empty
void ClipboardSlots_SetCursor(int32_t side, int32_t row);
void ClipboardSlots_MoveCursor(int32_t side, int32_t up);
void ClipboardSlots_Confirm(int32_t side, COURT_ACTOR* player);
void ClipboardSlots_Increase(int32_t side);
void ClipboardSlots_Decrease(int32_t side);
