/*
 * Holds two team playbooks and an optional working copy behind one current index, edits their
 * slots, and converts a record to and from its saved image. PLAYBOOK_Get turns the index into a
 * record, and the editor, popup and save calls reach theirs through it. A slot counts as taken
 * when its name buffer is not empty, so new, delete, count and lookup calls all rest on that first
 * character. Every record owns its text handles and its name pointers aim into itself, so copying
 * and loading re-aim the pointers and remake the texts instead of keeping the raw bytes.
 */
#include "basketball/code/ai/custombook.h"
#include "common/code/shell/saveslots.h"
#include "basketball/code/ai/playedit/playeditor.h"

#include <cmath>
#include <cstring>

#include "common/code/menus/popup.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"

namespace {

constexpr char16_t kNewSetName[] = u"New Set";
constexpr char16_t kNewPlayName[] = u"New Play";

// The single state shared by the whole module. The team records live inside it, while the working
// copy is a heap block it owns from open to close.
struct STORE {
    PLAYBOOK teams[2];
    PLAYBOOK* working;
    // Kept apart from heapOverride so that the block is freed to the heap that gave it, even if
    // the override changes while the copy is open.
    ZQHEAPINTERFACE* heap;  // where the working copy came from
    ZQHEAPINTERFACE* heapOverride;
    // May hold any number, since the setter does not check it; PLAYBOOK_Get maps whatever is here
    // to a record.
    int32_t current;
    bool built;
};
STORE g_store;

bool InUse(const char16_t* nameBuffer) { return nameBuffer[0] != 0; }

// Frees the slot by emptying its name. The ball slot and spots keep their values, and the caller
// adjusts setCount.
void EmptySet(PLAYBOOK_SET* s)
{
    std::memset(s->nameBuffer, 0, sizeof s->nameBuffer);
    s->set.name = s->nameBuffer;
    TextHandle_Release(&s->set.text);
}

// Frees the slot like EmptySet and also drops its steps through the word count. The words
// themselves stay, and the caller adjusts playCount.
void EmptyPlay(PLAY_DATA* p)
{
    std::memset(p->nameBuffer, 0, sizeof p->nameBuffer);
    p->name = p->nameBuffer;
    TextHandle_Release(&p->text);
    p->wordCount = 0;
}

// Built once: every slot empty and its name on its own buffer.
void Build()
{
    if (g_store.built) return;
    // Zeroed before the clear, because Playbook_Clear releases the text handle it finds in each
    // slot and must find a null one.
    std::memset(static_cast<void*>(&g_store.teams), 0, sizeof g_store.teams);
    for (PLAYBOOK& b : g_store.teams) Playbook_Clear(&b);
    g_store.built = true;
}

ZQHEAPINTERFACE* Heap()
{
    if (g_store.heapOverride != nullptr) return g_store.heapOverride;
    return Main_GetGameHeap();
}

// ---- Image layout ----
constexpr uint32_t kSetNameOffset = offsetof(PLAYBOOK_SET, nameBuffer);
constexpr uint32_t kPlayNameOffset = offsetof(PLAY_DATA, nameBuffer);
// With 120-byte sets starting at 124, set 1 begins at 244 and its name buffer, 56 bytes in, at
// 300.
constexpr uint32_t SetOffset(int32_t i) { return offsetof(PLAYBOOK, sets) + sizeof(PLAYBOOK_SET) * static_cast<uint32_t>(i); }
// A play record takes 2148 bytes, (52396 - 844) / 24, so play 1 begins at 844 + 2148 = 2992.
constexpr uint32_t PlayOffset(int32_t i) { return offsetof(PLAYBOOK, plays) + sizeof(PLAY_DATA) * static_cast<uint32_t>(i); }
constexpr uint32_t NameEntryOffset(int32_t i) { return offsetof(PLAYBOOK, names) + 4u * static_cast<uint32_t>(i); }

int32_t ReadInt(const uint8_t* image, uint32_t offset)
{
    int32_t v;
    std::memcpy(&v, image + offset, 4);
    return v;
}
void WriteInt(uint8_t* image, uint32_t offset, int32_t v) { std::memcpy(image + offset, &v, 4); }

// The added 1 keeps 0 free to mean null. An entry in names[0], at offset 0, that leads to set 0's
// buffer at 180 is stored as 181, and Target gets back 0 + 181 - 1 = 180. A target lying before
// its field gives a negative number.
int32_t Relative(uint32_t target, uint32_t field) { return static_cast<int32_t>(target - field) + 1; }

// The offset a stored reference leads to (-1 for a null one; anything outside the record is
// returned as it is, for the caller to refuse).
int64_t Target(const uint8_t* image, uint32_t field)
{
    const int32_t stored = ReadInt(image, field);
    if (stored == 0) return -1;
    // Computed in 64 bits so that no stored value can overflow the sum.
    return static_cast<int64_t>(field) + stored - 1;
}

// Which name buffer an offset is: 0-5 the sets', 6-29 the plays', -1 none.
int32_t NameBufferAt(int64_t offset)
{
    // Only the exact start of a buffer matches: 300 gives 1, 302 gives -1. The offset is signed
    // and 64 bits wide, so a null reference's -1 equals no slot offset.
    for (int32_t i = 0; i < PLAYBOOK_SETS; ++i)
        if (offset == SetOffset(i) + kSetNameOffset) return i;
    for (int32_t i = 0; i < PLAYBOOK_PLAYS; ++i)
        if (offset == PlayOffset(i) + kPlayNameOffset) return PLAYBOOK_SETS + i;
    return -1;
}

// Looks no further than the buffer's 32 units, so a name that fills all of them without a zero is
// refused.
bool Terminated(const char16_t* name)
{
    for (int32_t i = 0; i < PLAY_NAME_UNITS; ++i)
        if (name[i] == 0) return true;
    return false;
}

bool ValidSlot(int32_t slot) { return (slot >= 0 && slot < PLAY_PLAYERS) || slot == PLAY_NULL_PLAYER; }

// Lets a check report and return in one statement; the false becomes 0 in the functions that
// return int32_t. The message is a literal, so the caller need not free it.
bool Fail(const char** error, const char* why)
{
    if (error != nullptr) *error = why;
    return false;
}

// Compares addresses, not characters, so two slots with the same name remain separate entries.
int32_t NameIndexOf(const PLAYBOOK* b, const char16_t* buffer)
{
    for (int32_t i = 0; i < b->nameCount && i < PLAYBOOK_NAMES; ++i)
        if (b->names[i] == buffer) return i;
    return -1;
}

// Must run before a record's bytes are overwritten or freed, since the handles are held nowhere
// else in the record.
void ReleaseTexts(PLAYBOOK* b)
{
    for (PLAYBOOK_SET& s : b->sets) TextHandle_Release(&s.set.text);
    for (PLAY_DATA& p : b->plays) TextHandle_Release(&p.text);
}

}  // namespace

// ---- The store ----

PLAYBOOK* PLAYBOOK_Get(int32_t index)
{
    // Building on demand means no start-up call is needed before the first use of the store.
    Build();
    // The current index may still be -1 after the working copy is closed; lookups then land on
    // team record 0.
    if (index < 0) return g_store.working != nullptr ? g_store.working : &g_store.teams[0];
    if (index <= 1) return &g_store.teams[index];
    return &g_store.teams[0];
}

int32_t Playbook_GetCurrentIndex() { return g_store.current; }
void Playbook_SetCurrentIndex(int32_t index) { g_store.current = index; }
int32_t Playbook_IsValidTeam(int32_t index) { return index == 0 || index == 1 ? 1 : 0; }
void Playbook_SetHeap(ZQHEAPINTERFACE* heap) { g_store.heapOverride = heap; }
int32_t Playbook_HasWorkingCopy() { return g_store.working != nullptr ? 1 : 0; }

// Copies the team record that is current at this moment, so it has to run before
// Playbook_UseWorkingCopy; with the index already at -1 the copy starts empty. The current index
// is not switched here.
void Playbook_OpenWorkingCopy()
{
    Build();
    // A second open keeps the existing copy and the edits in it.
    if (g_store.working != nullptr) return;
    ZQHEAPINTERFACE* heap = Heap();
    void* block = heap->Alloc(sizeof(PLAYBOOK), 4, HEAP_MODE_DEFAULT, nullptr, 0);
    if (block == nullptr) {
        // Without a copy the editor works on team record 0.
        if (g_store.current < 0) g_store.current = 0;
        return;
    }
    g_store.working = static_cast<PLAYBOOK*>(block);
    g_store.heap = heap;
    // Both branches below release the text handles already in the record, so the fresh block must
    // not hold leftover bytes.
    std::memset(block, 0, sizeof(PLAYBOOK));
    if (Playbook_IsValidTeam(g_store.current))
        Playbook_Copy(g_store.working, &g_store.teams[g_store.current]);
    else
        Playbook_Clear(g_store.working);
}

// Does nothing without a copy, so after a failed allocation the index stays on a team record.
void Playbook_UseWorkingCopy()
{
    if (g_store.working != nullptr) g_store.current = PLAYBOOK_WORKING_COPY;
}

void Playbook_CloseWorkingCopy()
{
    if (g_store.working == nullptr) return;
    // The handles lie inside the block, so they go before it is freed.
    ReleaseTexts(g_store.working);
    g_store.heap->Free(g_store.working, nullptr, 0);
    g_store.working = nullptr;
    g_store.heap = nullptr;
}

// Publishes the edits to a team record. The copy stays open and keeps its own texts, so it can be
// edited and published again.
void Playbook_CopyWorkingToTeam(int32_t index)
{
    if (!Playbook_IsValidTeam(index) || g_store.working == nullptr) return;
    Playbook_Copy(&g_store.teams[index], g_store.working);
}

int32_t Playbook_FindEmptyTeam()
{
    for (int32_t i = 0; i < 2; ++i)
        if (Playbook_IsEmpty(PLAYBOOK_Get(i))) return i;
    return -1;
}

// Skips empty teams, so a choice's position and its value can differ: when only team 1 has plays,
// choices[0] shows the number 2 and carries the value 1. The caller releases the texts made here.
int32_t Playbook_BuildTeamChoices(POPUP_OPTION* choices)
{
    int32_t n = 0;
    for (int32_t i = 0; i < 2; ++i) {
        if (Playbook_IsEmpty(PLAYBOOK_Get(i))) continue;
        const TEXT_HANDLE format(PLAYBOOK_TEAM_CHOICE_TEXT);
        const int32_t number = i + 1;
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&number)}};
        TextHandle_MakeFormatted(&choices[n].text, &format, &args.head);
        choices[n].value = i;
        ++n;
    }
    return n;
}

// Looks at plays and extra plays only, so a record that holds nothing but sets still counts as
// empty. A null record gives 0, not empty.
int32_t Playbook_IsEmpty(const PLAYBOOK* record)
{
    return record != nullptr && record->playCount == 0 && record->extraCount == 0 ? 1 : 0;
}

int32_t Playbook_GetExtraCount(const PLAYBOOK* record) { return record != nullptr ? record->extraCount : 0; }

void Playbook_ResetStore()
{
    Playbook_CloseWorkingCopy();
    Build();
    for (PLAYBOOK& b : g_store.teams) {
        // The order matters: the wipe would lose the handles if they were not released first, and
        // Playbook_Clear then points every name at its buffer again. The wipe is also what zeroes
        // the reserved words and the extra list, which Playbook_Clear leaves alone.
        ReleaseTexts(&b);
        std::memset(static_cast<void*>(&b), 0, sizeof b);
        Playbook_Clear(&b);
    }
    g_store.current = 0;
}

// ---- Record operations ----

void Playbook_Clear(PLAYBOOK* record)
{
    for (PLAYBOOK_SET& s : record->sets) EmptySet(&s);
    for (PLAY_DATA& p : record->plays) EmptyPlay(&p);
    record->setCount = 0;
    record->playCount = 0;
    record->extraCount = 0;
    Playbook_ClearNames(record);
}

void Playbook_SetName(char16_t* buffer, TEXT_HANDLE* text, const char16_t* name)
{
    // Through a copy: the name may be this very buffer.
    char16_t units[PLAY_NAME_UNITS] = {};
    // Stops at 31 units so that the zeroed last one remains as terminator; a 40-unit name keeps
    // its first 31. A null name gives an empty buffer, which frees the slot.
    for (int32_t i = 0; i < PLAY_NAME_UNITS - 1 && name != nullptr && name[i] != 0; ++i) units[i] = name[i];
    std::memcpy(buffer, units, sizeof units);
    TextHandle_Release(text);
    // An empty slot keeps a null text.
    if (InUse(buffer)) TextHandle_MakeFromString(text, buffer, -1);
}

void Playbook_CopySet(PLAYBOOK_SET* destination, const PLAY_SET* source)
{
    if (&destination->set == source) return;
    const char16_t* name = source->name;
    // The block copy below would overwrite this handle with the source's. Putting it back lets
    // Playbook_SetName release the right one and make a new text, so the two records never share a
    // handle.
    const TEXT_HANDLE old = destination->set.text;
    std::memcpy(static_cast<void*>(&destination->set), source, sizeof(PLAY_SET));
    destination->set.name = destination->nameBuffer;
    destination->set.text = old;
    Playbook_SetName(destination->nameBuffer, &destination->set.text, name);
}

void Playbook_CopyPlay(PLAY_DATA* destination, const PLAY_DATA* source)
{
    if (destination == source) return;
    const char16_t* name = source->name;
    const TEXT_HANDLE old = destination->text;
    // Copies the fields ahead of the words; the words follow separately, and only as many as are
    // in use.
    std::memcpy(static_cast<void*>(destination), source, offsetof(PLAY_DATA, words));
    destination->name = destination->nameBuffer;
    destination->text = old;
    int32_t count = source->wordCount;
    // The count is clamped to 0-512 before it sizes the copy, so a bad source count cannot run
    // past the words array.
    if (count < 0) count = 0;
    if (count > PLAY_MAX_WORDS) count = PLAY_MAX_WORDS;
    destination->wordCount = count;
    std::memcpy(destination->words, source->words, 4u * static_cast<uint32_t>(count));
    Playbook_SetName(destination->nameBuffer, &destination->text, name);
}

// Copies field by field because name pointers and texts belong to one record. The destination must
// already hold valid or null text handles, since the slot copies release them.
void Playbook_Copy(PLAYBOOK* destination, const PLAYBOOK* source)
{
    if (destination == source) return;
    destination->nameCount = source->nameCount;
    for (int32_t i = 0; i < PLAYBOOK_NAMES; ++i) {
        const char16_t* name = source->names[i];
        char16_t* rebased = nullptr;
        if (name != nullptr) {
            // Moves the pointer to the same distance inside the destination. The subtraction is
            // unsigned, so an address below the source wraps to a huge offset and one comparison
            // rejects both sides; such an entry becomes null.
            const uintptr_t offset = reinterpret_cast<uintptr_t>(name) - reinterpret_cast<uintptr_t>(source);
            if (offset < sizeof(PLAYBOOK)) rebased = reinterpret_cast<char16_t*>(reinterpret_cast<uint8_t*>(destination) + offset);
        }
        destination->names[i] = rebased;
    }
    for (int32_t i = 0; i < PLAYBOOK_SETS; ++i) Playbook_CopySet(&destination->sets[i], &source->sets[i].set);
    for (int32_t i = 0; i < PLAYBOOK_PLAYS; ++i) Playbook_CopyPlay(&destination->plays[i], &source->plays[i]);
    std::memcpy(destination->reserved, source->reserved, sizeof destination->reserved);
    std::memcpy(destination->extra, source->extra, sizeof destination->extra);
    destination->setCount = source->setCount;
    destination->playCount = source->playCount;
    destination->extraCount = source->extraCount;
}

PLAYBOOK_SET* Playbook_GetCustomSet(PLAYBOOK* record, int32_t index)
{
    if (record == nullptr || index < 0 || index >= PLAYBOOK_SETS) return nullptr;
    // An unused slot gives null just like an index out of range, so callers need no separate test
    // for empty slots.
    return InUse(record->sets[index].nameBuffer) ? &record->sets[index] : nullptr;
}

PLAY_DATA* Playbook_GetCustomPlay(PLAYBOOK* record, int32_t index)
{
    if (record == nullptr || index < 0 || index >= PLAYBOOK_PLAYS) return nullptr;
    return InUse(record->plays[index].nameBuffer) ? &record->plays[index] : nullptr;
}

PLAYBOOK_SET* Playbook_GetCustomSet(int32_t index) { return Playbook_GetCustomSet(PLAYBOOK_Get(g_store.current), index); }
PLAY_DATA* Playbook_GetCustomPlay(int32_t index) { return Playbook_GetCustomPlay(PLAYBOOK_Get(g_store.current), index); }

// The counter drops only on named slots, because && skips it for the others. With names in slots
// 0, 2 and 5, n = 1 passes slot 0 and returns 2. Too large or negative an n gives -1.
int32_t Playbook_NthNamedSet(const PLAYBOOK* record, int32_t n)
{
    for (int32_t i = 0; i < PLAYBOOK_SETS; ++i)
        if (InUse(record->sets[i].nameBuffer) && n-- == 0) return i;
    return -1;
}

int32_t Playbook_CountPlaysOfSet(const PLAYBOOK* record, PLAY_REF set)
{
    int32_t n = 0;
    for (const PLAY_DATA& p : record->plays)
        if (InUse(p.nameBuffer) && p.set == set) ++n;
    return n;
}

int32_t Playbook_NthPlayOfSet(const PLAYBOOK* record, int32_t n, PLAY_REF set)
{
    for (int32_t i = 0; i < PLAYBOOK_PLAYS; ++i)
        if (InUse(record->plays[i].nameBuffer) && record->plays[i].set == set && n-- == 0) return i;
    return -1;
}

// Takes the lowest free slot, so a deleted set's index is used again. The default name is what
// marks the slot as taken; null comes back when all six are named.
PLAYBOOK_SET* Playbook_NewSet(PLAYBOOK* record, int32_t* slot)
{
    for (int32_t i = 0; i < PLAYBOOK_SETS; ++i) {
        PLAYBOOK_SET* s = &record->sets[i];
        if (InUse(s->nameBuffer)) continue;
        s->set.name = s->nameBuffer;
        Playbook_SetName(s->nameBuffer, &s->set.text, kNewSetName);
        ++record->setCount;
        if (slot != nullptr) *slot = i;
        return s;
    }
    return nullptr;
}

// Works like Playbook_NewSet on the 24 play slots. The play's set is not assigned here.
PLAY_DATA* Playbook_NewPlay(PLAYBOOK* record, int32_t* slot)
{
    for (int32_t i = 0; i < PLAYBOOK_PLAYS; ++i) {
        PLAY_DATA* p = &record->plays[i];
        if (InUse(p->nameBuffer)) continue;
        p->name = p->nameBuffer;
        Playbook_SetName(p->nameBuffer, &p->text, kNewPlayName);
        ++record->playCount;
        if (slot != nullptr) *slot = i;
        return p;
    }
    return nullptr;
}

// Matches by address, which also tells a caller whether the set belongs to this record at all.
char16_t* Playbook_FindSetSlot(PLAYBOOK* record, const PLAY_SET* set)
{
    for (PLAYBOOK_SET& s : record->sets)
        if (&s.set == set) return s.nameBuffer;
    return nullptr;
}

char16_t* Playbook_FindPlaySlot(PLAYBOOK* record, const PLAY_DATA* play)
{
    for (PLAY_DATA& p : record->plays)
        if (&p == play) return p.nameBuffer;
    return nullptr;
}

// Ignores a play from another record. The slot must be in use, since the count drops without a
// look at the name. The entered-names list is not touched; Playbook_ForgetName does that.
void Playbook_DeletePlay(PLAYBOOK* record, PLAY_DATA* play)
{
    if (Playbook_FindPlaySlot(record, play) == nullptr) return;
    EmptyPlay(play);
    --record->playCount;
}

void Playbook_DeleteSet(PLAYBOOK* record, PLAY_SET* set)
{
    if (Playbook_FindSetSlot(record, set) == nullptr) return;
    // Valid because the set is the first member of its slot and the search above has proved that
    // it lies in this record.
    PLAYBOOK_SET* slot = reinterpret_cast<PLAYBOOK_SET*>(set);
    // Plays refer to a custom set by slot index, so the index is needed to find those built on it.
    const int32_t index = static_cast<int32_t>(slot - record->sets);
    EmptySet(slot);
    --record->setCount;
    // The plays built on it go with it: they would otherwise start from an empty set.
    const PLAY_REF ref = PlayRef_Make(PLAY_SOURCE_CUSTOM, index);
    for (PLAY_DATA& p : record->plays)
        if (InUse(p.nameBuffer) && p.set == ref) Playbook_DeletePlay(record, &p);
}

// Returns the entry's position, old or new. A buffer is listed once at most, which
// Playbook_CheckImage also demands of a saved image.
int32_t Playbook_NoteName(PLAYBOOK* record, char16_t* nameBuffer)
{
    const int32_t at = NameIndexOf(record, nameBuffer);
    if (at >= 0) return at;
    if (record->nameCount < 0 || record->nameCount >= PLAYBOOK_NAMES) return -1;
    record->names[record->nameCount] = nameBuffer;
    return record->nameCount++;
}

void Playbook_ForgetName(PLAYBOOK* record, const char16_t* nameBuffer)
{
    const int32_t at = NameIndexOf(record, nameBuffer);
    if (at < 0) return;
    // Closes the gap so the typing order survives: A, B, C without B becomes A, C and a null.
    for (int32_t i = at; i + 1 < record->nameCount; ++i) record->names[i] = record->names[i + 1];
    record->names[--record->nameCount] = nullptr;
}

void Playbook_ClearNames(PLAYBOOK* record)
{
    for (char16_t*& n : record->names) n = nullptr;
    record->nameCount = 0;
}

// Returns 0 when all 20 entries are taken. The reference should be a built-in play with an index
// of at least 1, as Playbook_CheckImage refuses an image with any other.
int32_t Playbook_AddExtraPlay(PLAYBOOK* record, PLAY_REF ref)
{
    if (record->extraCount < 0 || record->extraCount >= PLAYBOOK_EXTRA_PLAYS) return 0;
    record->extra[record->extraCount++] = ref;
    return 1;
}

// Returns the count after the call, unchanged when the index names no entry. Removing index 1 from
// A, B, C leaves A, C, 0 and returns 2.
int32_t Playbook_RemoveExtraPlay(PLAYBOOK* record, int32_t index)
{
    if (index < 0 || index >= PLAYBOOK_EXTRA_PLAYS || record->extra[index] == 0 || index >= record->extraCount)
        return record->extraCount;
    for (int32_t i = index; i + 1 < record->extraCount; ++i) record->extra[i] = record->extra[i + 1];
    record->extra[--record->extraCount] = 0;
    return record->extraCount;
}

const char16_t* Playbook_GetExtraPlayName(const PLAYBOOK* record, int32_t index)
{
    if (index < 0 || index >= PLAYBOOK_EXTRA_PLAYS || record->extra[index] == 0) return nullptr;
    return Play_GetNamePointer(Play_Get(record->extra[index]));
}

// Starts a walk that Playbook_GetNextPlay continues: named custom plays in slot order, then the
// extra plays. A result of 0 means there are no plays or no more of them.
PLAY_REF Playbook_GetFirstPlay(const PLAYBOOK* record)
{
    for (int32_t i = 0; i < PLAYBOOK_PLAYS; ++i)
        if (InUse(record->plays[i].nameBuffer)) return PlayRef_Make(PLAY_SOURCE_CUSTOM, i);
    return record->extraCount > 0 ? record->extra[0] : 0;
}

PLAY_REF Playbook_GetNextPlay(const PLAYBOOK* record, PLAY_REF ref)
{
    if (PlayRef_IsCustom(ref)) {
        // Searches on from the slot after the given one. When no custom play is left, the walk
        // passes to the first extra play.
        for (int32_t i = PlayRef_GetIndex(ref) + 1; i < PLAYBOOK_PLAYS; ++i)
            if (InUse(record->plays[i].nameBuffer)) return PlayRef_Make(PLAY_SOURCE_CUSTOM, i);
        return record->extraCount > 0 ? record->extra[0] : 0;
    }
    for (int32_t i = 0; i + 1 < record->extraCount && i + 1 < PLAYBOOK_EXTRA_PLAYS; ++i)
        if (record->extra[i] == ref) return record->extra[i + 1];
    return 0;
}

PLAY_REF Playbook_GetTeamFirstPlay(int32_t team)
{
    return Playbook_IsValidTeam(team) ? Playbook_GetFirstPlay(PLAYBOOK_Get(team)) : 0;
}

PLAY_REF Playbook_GetTeamNextPlay(int32_t team, PLAY_REF ref)
{
    return Playbook_IsValidTeam(team) ? Playbook_GetNextPlay(PLAYBOOK_Get(team), ref) : 0;
}

// ---- Image ----

void Playbook_WriteImage(void* out)
{
    const PLAYBOOK* b = PLAYBOOK_Get(g_store.current);
    uint8_t* image = static_cast<uint8_t*>(out);
    // The raw copy carries memory addresses in its name fields; the three loops at the end replace
    // each with a relative reference. Text handles go out as they are, and the reader discards
    // them.
    std::memcpy(image, b, sizeof(PLAYBOOK));
    auto offsetOf = [&](const void* p) -> int64_t {
        // Unsigned, so an address before the record also fails the size test. Null and foreign
        // pointers are both stored as 0.
        const uintptr_t o = reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(b);
        return p == nullptr || o >= sizeof(PLAYBOOK) ? -1 : static_cast<int64_t>(o);
    };
    auto store = [&](uint32_t field, const void* target) {
        const int64_t o = offsetOf(target);
        WriteInt(image, field, o < 0 ? 0 : Relative(static_cast<uint32_t>(o), field));
    };
    for (int32_t i = 0; i < PLAYBOOK_NAMES; ++i) store(NameEntryOffset(i), b->names[i]);
    for (int32_t i = 0; i < PLAYBOOK_SETS; ++i) store(SetOffset(i) + offsetof(PLAY_SET, name), b->sets[i].set.name);
    for (int32_t i = 0; i < PLAYBOOK_PLAYS; ++i) store(PlayOffset(i) + offsetof(PLAY_DATA, name), b->plays[i].name);
}

// Goes from counts to names, sets, plays and extras, because later checks rely on earlier ones:
// the name loop on a bounded count, the plays on which sets are in use. It only reads, so a
// refusal leaves nothing to undo.
int32_t Playbook_CheckImage(const void* in, const char** error)
{
    const uint8_t* image = static_cast<const uint8_t*>(in);
    // Read field by field from the bytes: the image is not a record until it passes.
    const int32_t names = ReadInt(image, offsetof(PLAYBOOK, nameCount));
    const int32_t sets = ReadInt(image, offsetof(PLAYBOOK, setCount));
    const int32_t plays = ReadInt(image, offsetof(PLAYBOOK, playCount));
    const int32_t extras = ReadInt(image, offsetof(PLAYBOOK, extraCount));
    if (names < 0 || names > PLAYBOOK_NAMES) return Fail(error, "an entered-name count outside 0-30");
    if (sets < 0 || sets > PLAYBOOK_SETS) return Fail(error, "a set count outside 0-6");
    if (plays < 0 || plays > PLAYBOOK_PLAYS) return Fail(error, "a play count outside 0-24");
    if (extras < 0 || extras > PLAYBOOK_EXTRA_PLAYS) return Fail(error, "an extra play count outside 0-20");

    // One flag for each name buffer, indexed by the 0-29 number that NameBufferAt returns.
    bool seen[PLAYBOOK_NAMES] = {};
    for (int32_t i = 0; i < names; ++i) {
        const int32_t which = NameBufferAt(Target(image, NameEntryOffset(i)));
        if (which < 0) return Fail(error, "an entered name that is not a name buffer of the playbook");
        if (seen[which]) return Fail(error, "an entered name listed twice");
        seen[which] = true;
    }

    bool setInUse[PLAYBOOK_SETS] = {};
    for (int32_t i = 0; i < PLAYBOOK_SETS; ++i) {
        PLAYBOOK_SET s;
        std::memcpy(static_cast<void*>(&s), image + SetOffset(i), sizeof s);
        const int64_t name = Target(image, SetOffset(i) + offsetof(PLAY_SET, name));
        // A null name is accepted too, since the loader points every name at its own buffer
        // anyway.
        if (name != -1 && name != SetOffset(i) + kSetNameOffset) return Fail(error, "a set name outside its own buffer");
        if (!Terminated(s.nameBuffer)) return Fail(error, "a set name without its terminator");
        setInUse[i] = InUse(s.nameBuffer);
        // An unused slot may hold leftover values, so its ball slot and spots are not judged.
        if (!setInUse[i]) continue;
        if (s.set.ballSlot < 0 || s.set.ballSlot >= PLAY_PLAYERS) return Fail(error, "a set's ball slot outside 0-4");
        for (const auto& spot : s.set.spots)
            if (!std::isfinite(spot[0]) || !std::isfinite(spot[1])) return Fail(error, "a set spot that is not a number");
    }

    for (int32_t i = 0; i < PLAYBOOK_PLAYS; ++i) {
        const uint32_t at = PlayOffset(i);
        const int64_t name = Target(image, at + offsetof(PLAY_DATA, name));
        if (name != -1 && name != at + kPlayNameOffset) return Fail(error, "a play name outside its own buffer");
        char16_t nameBuffer[PLAY_NAME_UNITS];
        std::memcpy(nameBuffer, image + at + kPlayNameOffset, sizeof nameBuffer);
        if (!Terminated(nameBuffer)) return Fail(error, "a play name without its terminator");
        const int32_t count = ReadInt(image, at + offsetof(PLAY_DATA, wordCount));
        if (count < 0 || count > PLAY_MAX_WORDS) return Fail(error, "a play word count outside 0-512");
        if (!InUse(nameBuffer)) continue;
        // The play record is read only once its word count is known to fit it.
        PLAY_DATA p;
        std::memcpy(static_cast<void*>(&p), image + at, sizeof p);
        const int32_t setSource = PlayRef_GetSource(p.set);
        const int32_t setIndex = PlayRef_GetIndex(p.set);
        if (setSource == PLAY_SOURCE_BUILTIN) {
            if (setIndex >= PLAY_BUILTIN_SETS) return Fail(error, "a play on an unknown built-in set");
        } else if (setSource == PLAY_SOURCE_CUSTOM) {
            // A play on custom set 2, for example, passes only if set 2 has a name in this same
            // image.
            if (setIndex >= PLAYBOOK_SETS || !setInUse[setIndex]) return Fail(error, "a play on a custom set the playbook does not hold");
        } else {
            return Fail(error, "a play on a set of an unknown source");
        }
        if (!ValidSlot(p.slotA) || !ValidSlot(p.slotB)) return Fail(error, "a featured slot outside 0-4 and 7");
        if (p.type < 0 || p.type >= PLAY_TYPE_COUNT) return Fail(error, "a play type outside 0-8");
        if (p.defenceRequirement < 0 || p.defenceRequirement > 4) return Fail(error, "a defence requirement outside 0-4");
        // A play with no steps is accepted. For the rest, the step check receives the same error
        // pointer so it can give its own reason.
        if (count > 0 && !Play_CheckWords(&p, error)) return false;
    }

    for (int32_t i = 0; i < extras; ++i) {
        const PLAY_REF ref = static_cast<PLAY_REF>(ReadInt(image, offsetof(PLAYBOOK, extra) + 4u * static_cast<uint32_t>(i)));
        if (PlayRef_GetSource(ref) != PLAY_SOURCE_BUILTIN || PlayRef_GetIndex(ref) < 1 || PlayRef_GetIndex(ref) >= PLAY_BUILTIN_ENTRIES)
            return Fail(error, "an extra play that names no built-in play");
    }
    return 1;
}

int32_t Playbook_ReadImageInto(PLAYBOOK* target, const void* in, const char** error)
{
    if (target == nullptr || in == nullptr) return Fail(error, "no playbook image");
    // Checked before anything is released, which is what leaves the target whole on a refusal.
    if (!Playbook_CheckImage(in, error)) return 0;
    // The block copy overwrites the old handles, so this is the last chance to release them.
    ReleaseTexts(target);
    std::memcpy(static_cast<void*>(target), in, sizeof(PLAYBOOK));
    const uint8_t* image = static_cast<const uint8_t*>(in);
    uint8_t* base = reinterpret_cast<uint8_t*>(target);
    for (int32_t i = 0; i < PLAYBOOK_NAMES; ++i) {
        // Read from the image, because the target's own entries are being replaced as the loop
        // runs. Entries past the count were not checked, so they are set to null.
        const int64_t t = i < target->nameCount ? Target(image, NameEntryOffset(i)) : -1;
        target->names[i] = t < 0 ? nullptr : reinterpret_cast<char16_t*>(base + t);
    }
    for (PLAYBOOK_SET& s : target->sets) {
        s.set.name = s.nameBuffer;
        s.set.text = 0;  // stored values mean nothing here
        if (InUse(s.nameBuffer)) TextHandle_MakeFromString(&s.set.text, s.nameBuffer, -1);
    }
    for (PLAY_DATA& p : target->plays) {
        p.name = p.nameBuffer;
        p.text = 0;
        if (InUse(p.nameBuffer)) TextHandle_MakeFromString(&p.text, p.nameBuffer, -1);
    }
    return 1;
}

namespace {

// Gives the chosen option's value, 0 or 1, which serves directly as a team index; callers take a
// negative answer as cancelled.
int32_t AskTeam(uint32_t title, uint32_t first, uint32_t second)
{
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const POPUP_OPTION options[] = {{TEXT_HANDLE(first), 0}, {TEXT_HANDLE(second), 1}, {TEXT_HANDLE(), 0}};
    const int32_t answer = Popup_Show(&popup, TEXT_HANDLE(title), options, nullptr, nullptr, 1, -1, nullptr, 0, 0);
    Popup_Release(&popup);
    return answer;
}

}  // namespace

int32_t Playbook_ReadImage(const void* in, const char** error)
{
    if (in == nullptr) return Fail(error, "no playbook image");
    // A refused image asks nothing: the user could not use it in either slot.
    if (!Playbook_CheckImage(in, error)) return 0;
    // Within a session the image goes to the current playbook without a question. Outside one, the
    // answer also becomes the current index.
    if (!PlayEditor_IsSession()) {
        const int32_t answer = AskTeam(PLAYBOOK_READ_TITLE_TEXT, PLAYBOOK_READ_TEAM1_TEXT, PLAYBOOK_READ_TEAM2_TEXT);
        if (answer < 0) return Fail(error, "the choice of team was cancelled");
        g_store.current = answer;
    }
    return Playbook_ReadImageInto(PLAYBOOK_Get(g_store.current), in, error);
}

int32_t Playbook_ChooseTeamForEditor()
{
    if (PlayEditor_IsSession()) {
        g_store.current = PLAYBOOK_WORKING_COPY;
        return 1;
    }
    // A cancelled popup returns 0 and leaves the current index as it was.
    const int32_t answer = AskTeam(PLAYBOOK_EDITOR_TITLE_TEXT, PLAYBOOK_EDITOR_TEAM1_TEXT, PLAYBOOK_EDITOR_TEAM2_TEXT);
    if (!Playbook_IsValidTeam(answer)) return 0;
    g_store.current = answer;
    return 1;
}

int32_t Playbook_ChooseTeamWithPlays()
{
    // Set before the question, so the working copy is selected in every case except a valid team
    // answer, even when the popup is cancelled and 0 is returned.
    g_store.current = PLAYBOOK_WORKING_COPY;
    // Room for two teams, the none choice and a last entry left empty, as in AskTeam's list: with
    // n = 2 the none choice sits at 2 and entry 3 stays zero.
    POPUP_OPTION options[4] = {};
    const int32_t n = Playbook_BuildTeamChoices(options);
    if (n == 0) return 1;  // nothing to choose from: the working copy stays
    options[n] = {TEXT_HANDLE(PLAYBOOK_WITH_PLAYS_NONE_TEXT), static_cast<int32_t>(PLAYBOOK_CHOICE_NONE)};
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t answer = Popup_Show(&popup, TEXT_HANDLE(), options, nullptr, nullptr, 1, -1, nullptr, 0, 0);
    Popup_Release(&popup);
    // Only the first n texts were formatted by Playbook_BuildTeamChoices and need releasing; the
    // none entry is built from a text id.
    for (int32_t i = 0; i < n; ++i) TextHandle_Release(&options[i].text);
    if (answer < 0) return 0;
    // The none choice carries a value that is no team index, so it falls through here and still
    // returns 1.
    if (Playbook_IsValidTeam(answer)) g_store.current = answer;
    return 1;
}

// Only assigns pointers, so calling it again does no harm. It also runs from a static initialiser
// below, so it must not depend on objects that another source file initialises at run time.
void Playbook_InstallSaveSlots()
{
    SAVE_DATA_SLOTS* s = SaveData_GetSlots();
    s->playbookWrite = Playbook_WriteImage;
    s->playbookRead = Playbook_ReadImage;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kSaveSlots = (Playbook_InstallSaveSlots(), true);

}  // namespace
