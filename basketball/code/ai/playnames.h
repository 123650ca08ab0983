// The names of plays by their packed ids (kind in the high half, index in the low): set plays of
// the playbook (kind 0), the quick plays (kind 3, by position in the quick-play order) and the
// defensive calls (kind 5). Any other kind, or an id that finds no play, answers as no play.
#pragma once

#include <cstdint>

struct PLAY_DATA;
struct TEXT_HANDLE;

enum : int32_t {
    PLAYID_KIND_SET = 0,
    PLAYID_KIND_QUICK = 3,
    PLAYID_KIND_NONE = 4,
    PLAYID_KIND_DEFENCE = 5,
    QUICKPLAY_ENTRIES = 6,
    QUICKPLAY_ORDER = 6,
    DEFENCE_CALLS = 9,
    SETPLAY_SLOTS = 126,  // slot 0 is empty
};

// An entry of the quick-play table: its name and short texts and its two key values.
struct QUICKPLAY_ENTRY {
    uint32_t nameText;
    uint32_t shortText;
    uint32_t key;
    uint32_t tag;
};

// A row of the defensive calls: the defence set it calls, its name text and key value.
struct DEFENCE_CALL_ROW {
    int32_t set;
    uint32_t nameText;
    uint32_t key;
};
static_assert(sizeof(DEFENCE_CALL_ROW) == 12);

constexpr uint32_t PlayId_Make(int32_t kind, int32_t index)
{
    return (static_cast<uint32_t>(kind) << 16) | (static_cast<uint32_t>(index) & 0xffffu);
}

// (3 << 16) | the entry's position in the quick-play order, 0 when the entry is not in it.
uint32_t QuickPlay_MakeId(int32_t entry);
// The entry at a position of the order (null outside 0-5) and its number in the table (-1).
const QUICKPLAY_ENTRY* QuickPlay_GetEntry(int32_t position);
int32_t QuickPlay_GetEntryNumber(int32_t position);
// The defence set of a defensive call (the man-to-man set outside 0-8).
int32_t QuickPlay_GetDefenceSetId(int32_t position);
const DEFENCE_CALL_ROW* QuickPlay_GetDefenceCall(int32_t position);
// The 126 set plays of the loaded playbook, slot 0 and unloaded slots null.
const PLAY_DATA* const* SetPlay_GetTable(int32_t* count);

// The raw (not localised) name; "quickplay_getname" for a quick play; "" for no play.
const char16_t* QuickPlay_GetPlayNameKey(uint32_t play);
// A copy of the play's name text; the no-play text for no play. The caller releases it.
TEXT_HANDLE* QuickPlay_GetPlayName(TEXT_HANDLE* out, int32_t play);
uint32_t QuickPlay_GetPlayKey(uint32_t play);
// The description of a built-in quick play (its short text) or a defence set (its menu text);
// the no-play tag's text for any other play.
TEXT_HANDLE* Play_GetDescriptionText(TEXT_HANDLE* out, uint32_t play);
uint32_t QuickPlay_GetPlayTag(uint32_t play);

enum : uint32_t {
    QUICKPLAY_TEXT_NO_PLAY = 0x095D4439u,
    QUICKPLAY_KEY_NO_PLAY = 0x198BE393u,
    QUICKPLAY_TAG_NO_PLAY = 0xFC8C0577u,
    QUICKPLAY_TEXT_NAME0 = 0x51504E00u,   // + 2 * entry + 1
    QUICKPLAY_TEXT_SHORT0 = 0x51505300u,  // + 2 * entry + 1
};
