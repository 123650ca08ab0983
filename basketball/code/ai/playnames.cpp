/*
 * Resolves a packed play id into names, texts, keys and tags for set plays, quick plays and
 * defence calls. The upper half of an id holds its kind and the lower half an index within that
 * kind. Each lookup tries the three kinds in turn through small helpers that return null for an id
 * of another kind or an index out of range, then falls back to a "no play" value. Quick plays are
 * addressed by position, which an order table maps to the entry.
 */
#include "basketball/code/ai/playnames.h"

#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/playdata.h"
#include "basketball/code/ai/playedit/playeditor.h"
#include "common/code/txt/texthandle.h"

namespace {

// The quick plays: name and short texts, key values of our own (hashes of the entries' names).
constexpr QUICKPLAY_ENTRY kQuickPlays[QUICKPLAY_ENTRIES] = {
    {QUICKPLAY_TEXT_NAME0 + 1u, QUICKPLAY_TEXT_SHORT0 + 1u, 0x2A61C0D1u, 0x6E0B3A15u},
    {QUICKPLAY_TEXT_NAME0 + 3u, QUICKPLAY_TEXT_SHORT0 + 3u, 0x2A61C0D2u, 0x6E0B3A16u},
    {QUICKPLAY_TEXT_NAME0 + 5u, QUICKPLAY_TEXT_SHORT0 + 5u, 0x2A61C0D3u, 0x6E0B3A17u},
    {QUICKPLAY_TEXT_NAME0 + 7u, QUICKPLAY_TEXT_SHORT0 + 7u, 0x2A61C0D4u, 0x6E0B3A18u},
    {QUICKPLAY_TEXT_NAME0 + 9u, QUICKPLAY_TEXT_SHORT0 + 9u, 0x2A61C0D5u, 0x6E0B3A19u},
    {QUICKPLAY_TEXT_NAME0 + 11u, QUICKPLAY_TEXT_SHORT0 + 11u, 0x2A61C0D6u, 0x6E0B3A1Au},
};

// The entries of the quick-play table by position.
constexpr int32_t kQuickOrder[QUICKPLAY_ORDER] = {1, 2, 3, 4, 0, 5};

//                                              set  name text     key
constexpr DEFENCE_CALL_ROW kDefenceCalls[DEFENCE_CALLS] = {
    {1, 0x44434E01u, 0x44434B01u},   // man to man
    {2, 0x44434E03u, 0x44434B03u},   // 2-3 zone
    {4, 0x44434E05u, 0x44434B05u},   // 3-2 zone
    {6, 0x44434E07u, 0x44434B07u},   // 1-3-1 zone
    {8, 0x44434E09u, 0x44434B09u},   // box and 1
    {12, 0x44434E0Bu, 0x44434B0Bu},  // half-court press
    {15, 0x44434E0Du, 0x44434B0Du},  // half-court trap
    {14, 0x44434E0Fu, 0x44434B0Fu},  // full-court press
    {17, 0x44434E11u, 0x44434B11u},  // full-court trap
};

// For example, 0x00020003 splits into kind 2 and index 3.
int32_t Kind(uint32_t play) { return static_cast<int32_t>(play >> 16); }
int32_t Index(uint32_t play) { return static_cast<int32_t>(play & 0xffffu); }

// The set play of a kind-0 id: the playbook's slot, or the play editor's custom play.
const PLAY_DATA* SetPlay(uint32_t play)
{
    if (Kind(play) != PLAYID_KIND_SET) return nullptr;
    const int32_t index = Index(play);
    // During a play editor session the same id means a custom play, so the playbook's slot range
    // below doesn't apply to it.
    if (PlayEditor_IsSession()) return Play_Get(PlayRef_Make(PLAY_SOURCE_CUSTOM, index));
    // Slot 0 is not a play, so an id with index 0 finds nothing here.
    if (index < 1 || index >= SETPLAY_SLOTS) return nullptr;
    return Play_Get(PlayRef_Make(PLAY_SOURCE_BUILTIN, index));
}

const QUICKPLAY_ENTRY* Quick(uint32_t play)
{
    return Kind(play) == PLAYID_KIND_QUICK ? QuickPlay_GetEntry(Index(play)) : nullptr;
}
const DEFENCE_CALL_ROW* Call(uint32_t play)
{
    return Kind(play) == PLAYID_KIND_DEFENCE ? QuickPlay_GetDefenceCall(Index(play)) : nullptr;
}

TEXT_HANDLE* StaticText(TEXT_HANDLE* out, uint32_t id)
{
    *out = TEXT_HANDLE();
    TextHandle_SetStaticId(out, id);
    return out;
}

}  // namespace

uint32_t QuickPlay_MakeId(int32_t entry)
{
    // The id carries the position, not the entry number, so this searches the order table
    // backwards: entry 0 sits at position 4 and gets index 4.
    for (int32_t p = 0; p < QUICKPLAY_ORDER; ++p)
        if (kQuickOrder[p] == entry) return PlayId_Make(PLAYID_KIND_QUICK, p);
    // An entry that isn't in the order table gives id 0.
    return 0;
}

const QUICKPLAY_ENTRY* QuickPlay_GetEntry(int32_t position)
{
    // Position 0 leads to entry 1, the second row of the table.
    return position >= 0 && position < QUICKPLAY_ORDER ? &kQuickPlays[kQuickOrder[position]] : nullptr;
}

int32_t QuickPlay_GetEntryNumber(int32_t position)
{
    return position >= 0 && position < QUICKPLAY_ORDER ? kQuickOrder[position] : -1;
}

const DEFENCE_CALL_ROW* QuickPlay_GetDefenceCall(int32_t position)
{
    return position >= 0 && position < DEFENCE_CALLS ? &kDefenceCalls[position] : nullptr;
}

int32_t QuickPlay_GetDefenceSetId(int32_t position)
{
    const DEFENCE_CALL_ROW* row = QuickPlay_GetDefenceCall(position);
    // A position outside the table falls back to man to man; position 2 gives set 4, the 3-2 zone.
    return row != nullptr ? row->set : DEFSET_MAN;
}

const PLAY_DATA* const* SetPlay_GetTable(int32_t* count)
{
    // One static table serves all callers and is filled again on each call, so a later call
    // overwrites what an earlier caller still points to.
    static const PLAY_DATA* table[SETPLAY_SLOTS];
    table[0] = nullptr;
    for (int32_t i = 1; i < SETPLAY_SLOTS; ++i) table[i] = Play_Get(PlayRef_Make(PLAY_SOURCE_BUILTIN, i));
    // The count includes the null slot 0, which lets a caller index the table by slot number;
    // loops over it must skip that entry.
    if (count != nullptr) *count = SETPLAY_SLOTS;
    return table;
}

const char16_t* QuickPlay_GetPlayNameKey(uint32_t play)
{
    // A set play without a name ends here with an empty string and doesn't fall through to the
    // other kinds.
    if (const PLAY_DATA* p = SetPlay(play)) return p->name != nullptr ? p->name : u"";
    // All quick plays share this one key; the entry's own text comes from QuickPlay_GetPlayName.
    if (Quick(play) != nullptr) return u"quickplay_getname";
    if (const DEFENCE_CALL_ROW* c = Call(play)) return DefenseSet_GetName(c->set);
    return u"";
}

TEXT_HANDLE* QuickPlay_GetPlayName(TEXT_HANDLE* out, int32_t id)
{
    // The unsigned form makes the shift that extracts the kind bring in zeros, whatever the sign
    // of the id.
    const uint32_t play = static_cast<uint32_t>(id);
    if (const PLAY_DATA* p = SetPlay(play)) {
        *out = TEXT_HANDLE();
        return TextHandle_Assign(out, &p->text, 0);
    }
    if (const QUICKPLAY_ENTRY* q = Quick(play)) return StaticText(out, q->nameText);
    if (const DEFENCE_CALL_ROW* c = Call(play)) return DefenseSet_GetNameText(out, c->set);
    return StaticText(out, QUICKPLAY_TEXT_NO_PLAY);
}

TEXT_HANDLE* Play_GetDescriptionText(TEXT_HANDLE* out, uint32_t play)
{
    // Set plays have no description of their own here: they skip both lookups and end at the same
    // text as an unknown id.
    if (SetPlay(play) == nullptr) {
        if (const QUICKPLAY_ENTRY* q = Quick(play)) return StaticText(out, q->shortText);
        if (const DEFENCE_CALL_ROW* c = Call(play))
            return StaticText(out, static_cast<uint32_t>(DefenseSet_GetMenuTextId(c->set)));
    }
    return StaticText(out, QUICKPLAY_TAG_NO_PLAY);
}

uint32_t QuickPlay_GetPlayKey(uint32_t play)
{
    if (const PLAY_DATA* p = SetPlay(play)) return p->key;
    if (const QUICKPLAY_ENTRY* q = Quick(play)) return q->key;
    // A defence call's key is its menu text id; the key stored in its row is what
    // QuickPlay_GetPlayTag returns.
    if (const DEFENCE_CALL_ROW* c = Call(play)) return static_cast<uint32_t>(DefenseSet_GetMenuTextId(c->set));
    return QUICKPLAY_KEY_NO_PLAY;
}

uint32_t QuickPlay_GetPlayTag(uint32_t play)
{
    // A set play has no tag, so it gives the same value as an id that resolves to nothing.
    if (SetPlay(play) != nullptr) return QUICKPLAY_TAG_NO_PLAY;
    if (const QUICKPLAY_ENTRY* q = Quick(play)) return q->tag;
    if (const DEFENCE_CALL_ROW* c = Call(play)) return c->key;
    return QUICKPLAY_TAG_NO_PLAY;
}
