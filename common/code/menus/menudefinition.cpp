/*
 * Keeps the run-time states of a definition's entries, converts between entry indices and
 * positions among the visible entries, and answers questions about definitions and their event
 * tables. A reset fills the stored states from the entries; a refresh then lets the state
 * callbacks set the hidden and disabled flags, which the visibility queries read back. The
 * unavailable test works apart from that: it runs the callbacks on temporary states while it walks
 * down through the sub-menus, so menus that are not on the stack can be judged without changing
 * what is stored for them.
 */
#include "common/code/menus/menudefinition.h"

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/menus/quicknav.h"

namespace {

// The definitions the unavailable test has walked into.
struct MENU_SEEN_LIST {
    const MENU_DEFINITION* definitions[MENU_SEEN_CAPACITY];
    // Only the first count elements are filled; the array is not cleared, so count must be set to
    // 0 before the first lookup.
    int32_t count;
};

bool Seen(const MENU_SEEN_LIST& seen, const MENU_DEFINITION* d) {
    for (int32_t i = 0; i < seen.count; ++i) {
        if (seen.definitions[i] == d) return true;
    }
    return false;
}

void ClearState(MENU_ENTRY* entry) {
    MENU_ENTRY_STATE& s = entry->state;
    s.reserved = 0;
    s.flags = 0;
    // Text handles count their references, so the old label is let go before a new one is
    // assigned. An entry without a label is left with none.
    TextHandle_Release(&s.label);
    s.entry = entry;
    if (entry->label != nullptr) TextHandle_Assign(&s.label, entry->label, 1);
}

// Declared ahead because this test and AnyAvailable call each other, one round for each level of
// sub-menus.
int32_t Unavailable(MENU_CONTROLLER* c, const MENU_ENTRY_STATE* state, MENU_SEEN_LIST& seen);

// 1 when some entry under the target can be chosen.
int32_t AnyAvailable(MENU_CONTROLLER* c, const MENU_DEFINITION* target, MENU_SEEN_LIST& seen) {
    for (int32_t i = 0; i < target->entryCount; ++i) {
        MENU_ENTRY* entry = &target->entries[i];
        MENU_ENTRY_STATE probe{0, entry, 0, 0};
        if (entry->label != nullptr) probe.label = *entry->label;  // a plain copy: the probe takes no reference
        // The callback writes its flags into the probe, so the entry's stored state keeps what the
        // last refresh gave it.
        if (entry->stateCallback != nullptr) entry->stateCallback(c, &probe);
        if (probe.flags & MENU_ENTRY_HIDDEN) continue;
        // A leaf is judged by its own flag alone, even when it has a target.
        if (entry->leaf != 0) {
            if ((probe.flags & MENU_ENTRY_DISABLED) == 0) return 1;
            continue;
        }
        if (entry->kind == MENU_ENTRY_SUBMENU && entry->target != nullptr) {
            // A target met before is either still being walked further up or has already yielded
            // nothing, since a success ends the whole walk at once. Example: menu A holds only an
            // entry to B and B only an entry to A; the second meeting with B is skipped and the
            // result is unavailable.
            if (Seen(seen, entry->target)) continue;
            // No room to remember it: the walk could not end, so the entry is taken as available.
            if (seen.count >= MENU_SEEN_CAPACITY) return 1;
            seen.definitions[seen.count++] = entry->target;
        }
        if (!Unavailable(c, &probe, seen)) return 1;
    }
    return 0;
}

int32_t Unavailable(MENU_CONTROLLER* c, const MENU_ENTRY_STATE* state, MENU_SEEN_LIST& seen) {
    const MENU_ENTRY* entry = state->entry;
    if (state->flags & MENU_ENTRY_DISABLED) return 1;
    if (entry == nullptr || entry->kind != MENU_ENTRY_SUBMENU) return 0;
    const MENU_DEFINITION* target = entry->target;
    // A sub-menu entry without a target, or whose target has no entries, counts as available:
    // there is nothing under it to judge.
    if (target == nullptr || target->entries == nullptr || target->entryCount <= 0) return 0;
    return AnyAvailable(c, target, seen) ? 0 : 1;
}

}  // namespace

void Menu_ResetEntryStates(MENU_CONTROLLER* c) {
    const MENU_DEFINITION* d = Menu_GetTop(c);
    if (d == nullptr || d->entries == nullptr) return;
    for (int32_t i = 0; i < d->entryCount; ++i) ClearState(&d->entries[i]);
}

void Menu_RefreshEntryStates(MENU_CONTROLLER* c, int32_t column) {
    const MENU_DEFINITION* d = Menu_GetTop(c);
    if (d == nullptr || d->entries == nullptr) return;
    for (int32_t i = 0; i < d->entryCount; ++i) {
        MENU_ENTRY* entry = &d->entries[i];
        if (entry->stateCallback != nullptr) entry->stateCallback(c, &entry->state);
    }
    // The column's cursor moves on to the next visible entry (round to the first).
    const int32_t cursor = QuickNav_GetCursor(c, column);
    // Starts at the cursor itself, so a visible entry keeps it. With 5 entries, the cursor on 3
    // and entries 3 and 4 hidden, the steps try 3, 4 and 0 and settle on 0. If all are hidden the
    // cursor stays.
    for (int32_t step = 0; step < d->entryCount; ++step) {
        const int32_t index = (cursor + step) % d->entryCount;
        if ((d->entries[index].state.flags & MENU_ENTRY_HIDDEN) == 0) {
            if (index != cursor) QuickNav_SetCursor(c, column, index);
            return;
        }
    }
}

int32_t Menu_IsEntryVisible(MENU_CONTROLLER* c, int32_t column) {
    const MENU_DEFINITION* d = Menu_GetTop(c);
    if (d == nullptr || d->entries == nullptr) return 0;
    const int32_t cursor = QuickNav_GetCursor(c, column);
    if (cursor < 0 || cursor >= d->entryCount) return 0;
    return (d->entries[cursor].state.flags & MENU_ENTRY_HIDDEN) == 0 ? 1 : 0;
}

int32_t Menu_CountVisibleEntries(MENU_CONTROLLER* c) {
    const MENU_DEFINITION* d = Menu_GetTop(c);
    if (d == nullptr || d->entries == nullptr) return 0;
    int32_t n = 0;
    for (int32_t i = 0; i < d->entryCount; ++i) {
        if ((d->entries[i].state.flags & MENU_ENTRY_HIDDEN) == 0) ++n;
    }
    return n;
}

uint32_t Menu_VisibleToEntryIndex(const MENU_DEFINITION* d, int32_t n) {
    if (d == nullptr || d->entries == nullptr || n < 0) return MENU_NO_ENTRY;
    for (int32_t i = 0; i < d->entryCount; ++i) {
        if (d->entries[i].state.flags & MENU_ENTRY_HIDDEN) continue;
        // Counts down on visible entries only: with entry 1 of three hidden, n = 1 passes entry 0
        // and returns 2.
        if (n-- == 0) return static_cast<uint32_t>(i);
    }
    return MENU_NO_ENTRY;
}

uint32_t Menu_EntryToVisibleIndex(MENU_CONTROLLER* c, uint32_t index) {
    const MENU_DEFINITION* d = Menu_GetTop(c);
    if (d == nullptr || d->entries == nullptr || index >= static_cast<uint32_t>(d->entryCount)) return MENU_NO_ENTRY;
    uint32_t n = 0;
    // For a visible entry this undoes Menu_VisibleToEntryIndex: index 2 with entry 1 hidden gives
    // 1. A hidden entry gets the position of the next visible one.
    for (uint32_t i = 0; i < index; ++i) {
        if ((d->entries[i].state.flags & MENU_ENTRY_HIDDEN) == 0) ++n;
    }
    return n;
}

MENU_ENTRY_STATE* Menu_GetEntryState(const MENU_DEFINITION* d, uint32_t index) {
    if (d == nullptr || d->entries == nullptr || index == MENU_NO_ENTRY) return nullptr;
    if (index >= static_cast<uint32_t>(d->entryCount)) return nullptr;
    return &d->entries[index].state;
}

int32_t Menu_IsSubMenuEntry(const MENU_ENTRY_STATE* state) {
    return state != nullptr && state->entry != nullptr && state->entry->kind == MENU_ENTRY_SUBMENU ? 1 : 0;
}

int32_t Menu_IsEntryUnavailable(MENU_CONTROLLER* c, const MENU_ENTRY_STATE* state) {
    if (state == nullptr) return 1;
    MENU_SEEN_LIST seen;
    seen.count = 0;
    return Unavailable(c, state, seen);
}

int32_t Menu_DefinitionHasActions(const MENU_DEFINITION* d, int32_t code) {
    if (d == nullptr || d->events == nullptr) return 0;
    // Code 0 ends the table, so asking for code 0 gives 0. A pair with an empty action list does
    // not stop the search; a later pair of the same code can still match.
    for (const MENU_EVENT_PAIR* pair = d->events; pair->code != 0; ++pair) {
        if (pair->code == code && pair->actions != nullptr && pair->actions[0].kind != MENU_ACTION_END) return 1;
    }
    return 0;
}

int32_t Menu_HasEventHandler(MENU_CONTROLLER* c, int32_t code) { return Menu_DefinitionHasActions(Menu_GetTop(c), code); }

int32_t Menu_UsesQuickNavHandler(const MENU_DEFINITION* d) {
    return d != nullptr && d->handler == Menu_QuickNavHandler ? 1 : 0;
}

int32_t Menu_UsesItemHandler(const MENU_DEFINITION* d) {
    return d != nullptr && d->handler == Menu_ItemMenuHandlerAlt ? 1 : 0;
}

void Menu_RefreshItems(MENU_CONTROLLER* c, int32_t keep) { OptionsMenu_Refresh(c, keep); }
