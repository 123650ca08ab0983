/*
 * Keeps one module-wide array of save entries, packed from index 0, and answers menus by row
 * number among the entries that a type mask lets through. Whether an entry is hidden is decided
 * once, when it is added, so a filter has to be set before the list is filled. Removal raises a
 * changed flag, which the widget refresh consumes.
 */
#include "common/code/shell/savelist.h"

#include <cstring>

#include "common/code/shell/memorycard.h"
#include "common/code/shell/saverecord.h"
#include "common/code/menus/menulist.h"
#include "core/wstr.h"

namespace {

struct SAVE_LIST {
    SAVE_LIST_ENTRY entries[SAVE_LIST_CAPACITY];
    int32_t count;
    int32_t changed;
    SAVE_LIST_FILTER filter;
};

SAVE_LIST g_list;

// A kind whose type mask is 0 can't be shown by any mask, not even one with all bits set.
bool IsVisible(const SAVE_LIST_ENTRY& e, uint32_t mask) { return !e.hidden && (mask & MemoryCard_TypeMask(e.kind)) != 0; }

}  // namespace

// The filter survives, so a rescan hides the same files again. Old entry bytes stay behind the
// count until SaveList_Add zeroes their slot.
void SaveList_Clear()
{
    g_list.count = 0;
    g_list.changed = 0;
}

void SaveList_ClearAll()
{
    SaveList_Clear();
    g_list.filter = nullptr;
}

int32_t SaveList_Rescan(MENU_CONTROLLER* controller, int32_t argument)
{
    SaveList_Clear();
    return MemoryCard_FillSaveList(controller, argument);
}

void SaveList_SetFilter(SAVE_LIST_FILTER callback) { g_list.filter = callback; }

int32_t SaveList_Add(int32_t kind, const char16_t* fileName, const char16_t* displayName, int32_t user, int32_t value,
                     int32_t timeLow, int32_t timeHigh, int32_t size)
{
    // A full list drops the entry and returns 255, the same number that the last successful add
    // gives.
    if (g_list.count >= SAVE_LIST_CAPACITY) return SAVE_LIST_CAPACITY;
    SAVE_LIST_ENTRY& e = g_list.entries[g_list.count];
    std::memset(&e, 0, sizeof e);
    e.kind = kind;
    Str_CopyBounded(e.fileName, fileName != nullptr ? fileName : u"", SAVE_LIST_NAME_LENGTH);
    Str_CopyBounded(e.displayName, displayName != nullptr ? displayName : u"", SAVE_LIST_NAME_LENGTH);
    e.hidden = g_list.filter != nullptr && g_list.filter(e.fileName, kind) == 0;
    e.user = user;
    e.value = value;
    e.timeLow = timeLow;
    e.timeHigh = timeHigh;
    e.size = size < 1 ? 1 : size;
    return ++g_list.count;
}

void SaveList_Remove(int32_t index)
{
    if (index < 0 || index >= g_list.count) return;
    for (int32_t i = index + 1; i < g_list.count; ++i) g_list.entries[i - 1] = g_list.entries[i];
    --g_list.count;
    std::memset(&g_list.entries[g_list.count], 0, sizeof(SAVE_LIST_ENTRY));
    g_list.changed = 1;
}

void SaveList_RemoveUser(int32_t user)
{
    // Runs from the end because removal shifts later entries down. Going up, removing index 1
    // would move index 2 into its place and the loop would step past it.
    for (int32_t i = g_list.count - 1; i >= 0; --i)
        if (g_list.entries[i].user == user) SaveList_Remove(i);
}

int32_t SaveList_GetCount() { return g_list.count; }
int32_t SaveList_IsChanged() { return g_list.changed; }

int32_t SaveList_CountVisible(uint32_t mask)
{
    int32_t n = 0;
    for (int32_t i = 0; i < g_list.count; ++i) n += IsVisible(g_list.entries[i], mask);
    return n;
}

// With visible entries at indexes 0, 2 and 5, n = 1 gives index 2. The pointer leads into the
// array itself, so a removal or rescan can put another entry behind it.
const SAVE_LIST_ENTRY* SaveList_GetVisible(uint32_t mask, int32_t n)
{
    if (n < 0 || n >= g_list.count || g_list.count == 0) return nullptr;
    int32_t seen = 0;
    for (int32_t i = 0; i < g_list.count; ++i) {
        if (!IsVisible(g_list.entries[i], mask)) continue;
        if (seen == n) return &g_list.entries[i];
        ++seen;
    }
    return nullptr;
}

const char16_t* SaveList_GetFileName(uint32_t mask, int32_t n)
{
    const SAVE_LIST_ENTRY* e = SaveList_GetVisible(mask, n);
    return e != nullptr ? e->fileName : u"";
}

const char16_t* SaveList_GetDisplayName(uint32_t mask, int32_t n)
{
    const SAVE_LIST_ENTRY* e = SaveList_GetVisible(mask, n);
    return e != nullptr ? e->displayName : u"";
}

int32_t SaveList_GetKind(uint32_t mask, int32_t n)
{
    const SAVE_LIST_ENTRY* e = SaveList_GetVisible(mask, n);
    return e != nullptr ? e->kind : 0;
}

int32_t SaveList_GetUser(uint32_t mask, int32_t n)
{
    const SAVE_LIST_ENTRY* e = SaveList_GetVisible(mask, n);
    return e != nullptr ? e->user : 0x7FFFFFFF;
}

int32_t SaveList_GetValue(uint32_t mask, int32_t n)
{
    const SAVE_LIST_ENTRY* e = SaveList_GetVisible(mask, n);
    return e != nullptr ? e->value : -1;
}

// Refreshes when the row count differs or a removal has happened, since a removal and an addition
// together can leave the count equal. There is one flag for the list, and the first refreshed
// widget clears it; a null widget leaves it set.
void SaveList_RefreshWidget(uint32_t mask, MENU_LIST* widget, int32_t extraRow)
{
    int32_t rows = SaveList_CountVisible(mask) + (extraRow ? 1 : 0);
    if (widget == nullptr || (widget->rows == rows && !g_list.changed)) return;
    g_list.changed = 0;
    MenuList_Refresh(widget);
}
