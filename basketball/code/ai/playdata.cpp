/*
 * Turns a playbook file into plays and lists held in memory, then resolves play, set and list
 * references against them. A load is parsed and checked in a staging copy, and Publish makes it
 * current only after every byte has passed, so a refused file leaves the book in use as it was.
 * The lookups read that shared book and give null or zero when nothing is loaded; custom and
 * scratch references go to the play editor instead, and only during its session. The step-length
 * routine underlies the check of every play's words. The call functions at the end pass a chosen
 * reference on to the team.
 */
#include "basketball/code/ai/playdata.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/ai/playedit/playeditor.h"
#include "basketball/code/ai/gameflow.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "basketball/code/ai/custombook.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/playsets.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/teamplay.h"
#include "basketball/code/gamestate.h"
#include "core/hash.h"
#include "file/file.h"
#include "file/filedevice.h"
#include "basketball/code/ai/playnames.h"
#include "core/maths.h"

namespace {


const char* const kSlotNames[PLAY_PLAYERS] = {"PG", "SG", "SF", "PF", "C"};

// The two values keep the relation used for real plays: the text handle is the key with its lowest
// bit set.
constexpr uint32_t kNoPlayText = 0xc0c799edu;
constexpr uint32_t kNoPlayKey = 0xc0c799ecu;

// Plays are numbered from 1 and lists from 0. The zeroed entry 0 of plays is never filled, so
// index 0 can stand for no play.
struct PLAYBOOK {
    int32_t loaded;
    int32_t playCount;
    int32_t listCount;
    PLAY_DATA plays[PLAY_BUILTIN_ENTRIES];
    PLAY_LIST lists[PLAY_LIST_COUNT];
};

PLAYBOOK g_book;
PLAYBOOK g_staging;  // a load is built here and copied over only when the whole file passed
PLAY_SET g_sets[PLAY_BUILTIN_SETS];
bool g_setsBuilt = false;

// Runs its loop once, on the first request for a set; later calls return at the flag, so pointers
// into g_sets stay good and their contents stay the same.
void BuildSets()
{
    if (g_setsBuilt) return;
    for (int32_t i = 0; i < PLAY_BUILTIN_SETS; ++i) {
        PLAY_SET& s = g_sets[i];
        s.name = PLAY_SET_ROWS[i].name;
        s.key = Hash_Wide(s.name);
        s.text = TEXT_HANDLE(s.key | 1u);
        s.ballSlot = PLAY_SET_ROWS[i].ballSlot;
        std::memcpy(s.spots, PLAY_SET_ROWS[i].spots, sizeof(s.spots));
    }
    g_setsBuilt = true;
}

// Replaces one field and leaves the other bits of the word alone. The value is masked after the
// shift, so bits too high for the field are dropped and can't spill into its neighbour: 9 put into
// a 3-bit field is stored as 1.
uint32_t SetBits(uint32_t w, uint32_t value, int32_t bits, int32_t shift)
{
    const uint32_t m = PlayWord_Mask(bits, shift);
    return (w & ~m) | ((value << shift) & m);
}


// ---- Reading the file ----
struct READER {
    const uint8_t* bytes;
    uint32_t size;
    uint32_t at;
    // Null until something fails, then the first reason given.
    const char* error;

    bool Word(uint32_t* out)
    {
        // The subtraction is unsigned and would wrap to a huge number if at were past size, which
        // is why the second test is there. With 2 bytes left the first test fails the read and at
        // doesn't move.
        if (size - at < 4 || at > size) return Fail("the file ends inside a word");
        std::memcpy(out, bytes + at, 4);
        at += 4;
        return true;
    }
    // Keeps the bits as they are, so 0xffffffff reads as -1. Callers therefore test counts and
    // types for negative values as well as for their upper limit.
    bool Int(int32_t* out)
    {
        uint32_t w;
        if (!Word(&w)) return false;
        *out = static_cast<int32_t>(w);
        return true;
    }
    // Takes a fixed number of 16-bit units whatever the name's length. One of them must be zero,
    // because the names are later hashed with no length given.
    bool Name(char16_t* out)
    {
        if (size - at < 2u * PLAY_NAME_UNITS || at > size) return Fail("the file ends inside a name");
        std::memcpy(out, bytes + at, 2u * PLAY_NAME_UNITS);
        at += 2u * PLAY_NAME_UNITS;
        for (int32_t i = 0; i < PLAY_NAME_UNITS; ++i)
            if (out[i] == 0) return true;
        return Fail("a name without its terminator");
    }
    // Returns false so that a caller can record the reason and leave in one statement. Later
    // failures don't replace the first.
    bool Fail(const char* why)
    {
        if (error == nullptr) error = why;
        return false;
    }
};

bool ValidSlot(int32_t slot) { return (slot >= 0 && slot < PLAY_PLAYERS) || slot == PLAY_NULL_PLAYER; }

// Every step of the play read in order: lengths inside the words, the last step an END or a
// REPEAT (so the runner never walks past the words), each pass-option branch on an instruction word.
bool CheckSteps(const PLAY_DATA& p, READER* r)
{
    // Marks the words at which a step begins. The array has PLAY_MAX_WORDS entries, so wordCount
    // must have been range-checked before this function is called; both callers do that.
    bool starts[PLAY_MAX_WORDS] = {};
    int32_t i = 0;
    int32_t last = -1;
    while (i < p.wordCount) {
        const int32_t n = Play_GetStepLength(p.words, p.wordCount, i);
        // Refusing a length of 0 also keeps this loop from standing still on one word.
        if (n <= 0) return r->Fail("a step reaches past its play's words");
        starts[i] = true;
        last = PlayInstr_GetOpcode(p.words[i]);
        i += n;
    }
    if (last != PLAY_END && last != PLAY_REPEAT) return r->Fail("a play that does not end with END or REPEAT");
    // A second pass is needed because a branch may point forward, to a step the first pass had not
    // yet marked.
    for (i = 0; i < p.wordCount; i += Play_GetStepLength(p.words, p.wordCount, i)) {
        const uint32_t w = p.words[i];
        if (PlayInstr_GetOpcode(w) != PLAY_PASS_OPTION) continue;
        const int32_t branch = PlayInstr_GetArgument(w);
        // Branch 0 passes without a lookup. If a move of one segment opens the play it fills words
        // 0 to 3, so a branch to 4 can be good while a branch to 2 lands inside the move and is
        // refused.
        if (branch != 0 && (branch >= p.wordCount || !starts[branch])) return r->Fail("a branch outside its play's steps");
    }
    return true;
}

// Reads the fields in file order and checks them before the words are copied. The name pointer,
// key and text are left zero here; Publish fills them in.
bool ReadPlay(READER* r, PLAY_DATA* p)
{
    std::memset(static_cast<void*>(p), 0, sizeof(*p));
    if (!r->Name(p->nameBuffer)) return false;
    uint32_t set;
    int32_t count;
    if (!r->Word(&set) || !r->Int(&p->slotA) || !r->Int(&p->slotB) || !r->Int(&p->type) || !r->Int(&p->defenceRequirement) || !r->Int(&count))
        return false;
    // Only built-in sets are accepted, since the other sources resolve only while the editor has a
    // session.
    if (PlayRef_GetSource(set) != PLAY_SOURCE_BUILTIN || PlayRef_GetIndex(set) >= PLAY_BUILTIN_SETS) return r->Fail("a play on an unknown set");
    if (!ValidSlot(p->slotA) || !ValidSlot(p->slotB)) return r->Fail("a featured slot outside 0-4 and 7");
    if (p->type < 0 || p->type >= PLAY_TYPE_COUNT) return r->Fail("a play type outside 0-8");
    if (p->defenceRequirement < 0 || p->defenceRequirement > 4) return r->Fail("a defence requirement outside 0-4");
    // This must come before the copy below, which trusts count to fit the words array.
    if (count < 1 || count > PLAY_MAX_WORDS) return r->Fail("a word count outside 1-512");
    // Divides the bytes left instead of multiplying count: 10 bytes hold 2 whole words, so a count
    // of 3 fails.
    if ((r->size - r->at) / 4u < static_cast<uint32_t>(count) || r->at > r->size) return r->Fail("the file ends inside a play's words");
    std::memcpy(p->words, r->bytes + r->at, 4u * static_cast<uint32_t>(count));
    r->at += 4u * static_cast<uint32_t>(count);
    p->set = set;
    // CheckSteps reads wordCount from the play, so it has to be stored first.
    p->wordCount = count;
    return CheckSteps(*p, r);
}

// Reads a name, a fixed number of references and a terminator. playCount is the number of plays in
// the same file, so an accepted entry is sure to resolve once the book is published.
bool ReadList(READER* r, PLAY_LIST* list, char16_t* name, int32_t playCount)
{
    std::memset(static_cast<void*>(list), 0, sizeof(*list));
    if (!r->Name(name)) return false;
    bool ended = false;
    for (PLAY_REF& ref : list->plays) {
        if (!r->Word(&ref)) return false;
        if (ref == 0) {
            // The first zero ends the list, but the remaining entries are still read, to keep the
            // cursor in step and to insist that they are zero too.
            ended = true;
            continue;
        }
        if (ended) return r->Fail("a list entry after its end");
        if (PlayRef_GetSource(ref) != PLAY_SOURCE_BUILTIN || PlayRef_GetIndex(ref) < 1 || PlayRef_GetIndex(ref) > playCount)
            return r->Fail("a list entry that names no play");
        // A play twice would send the walk from its second place back to its first for ever.
        for (const PLAY_REF* q = list->plays; q != &ref; ++q)
            if (*q == ref) return r->Fail("a play twice in one list");
    }
    // A full list has no zero among its entries, so the word after them is required to supply one.
    if (!r->Word(&list->terminator)) return false;
    if (list->terminator != 0) return r->Fail("a list without its terminator");
    list->key = Hash_Wide(name);
    list->name = TEXT_HANDLE(list->key | 1u);
    return true;
}

char16_t g_listNames[PLAY_LIST_COUNT][PLAY_NAME_UNITS];
char16_t g_stagingNames[PLAY_LIST_COUNT][PLAY_NAME_UNITS];

// Copies the staged book over the live one. Name pointers are set after the copy so that they
// point into g_book; set earlier they would point into g_staging, which the next load overwrites.
void Publish()
{
    std::memcpy(static_cast<void*>(&g_book), &g_staging, sizeof(g_book));
    std::memcpy(g_listNames, g_stagingNames, sizeof(g_listNames));
    for (int32_t i = 1; i <= g_book.playCount; ++i) {
        PLAY_DATA& p = g_book.plays[i];
        p.name = p.nameBuffer;
        p.key = Hash_Wide(p.nameBuffer);
        p.text = TEXT_HANDLE(p.key | 1u);
    }
}

}  // namespace

// ---- Word fields ----

uint32_t PlayInstr_SetOpcode(uint32_t w, int32_t opcode) { return SetBits(w, static_cast<uint32_t>(opcode), 6, 0); }
// The instruction word is full: opcode in bits 0-5, time in 6-12, three slots in 13-21 and the
// argument in 22-31. Time is in sixteenths of a second, so 1.5 seconds is stored as 24.
uint32_t PlayInstr_SetTime(uint32_t w, float seconds) { return SetBits(w, static_cast<uint32_t>(PlayInstr_TimeToSixteenths(seconds)), 7, 6); }
uint32_t PlayInstr_SetSlot1(uint32_t w, int32_t slot) { return SetBits(w, static_cast<uint32_t>(slot), 3, 13); }
uint32_t PlayInstr_SetSlot2(uint32_t w, int32_t slot) { return SetBits(w, static_cast<uint32_t>(slot), 3, 16); }
uint32_t PlayInstr_SetSlot3(uint32_t w, int32_t slot) { return SetBits(w, static_cast<uint32_t>(slot), 3, 19); }
// The argument's meaning depends on the opcode: a pass option keeps its branch word here, a screen
// its number of screeners.
uint32_t PlayInstr_SetArgument(uint32_t w, int32_t argument) { return SetBits(w, static_cast<uint32_t>(argument), 10, 22); }

int32_t PlayInstr_IsTimeStorable(float seconds)
{
    // Seven bits hold 0 to 127 sixteenths, hence the limit below 8 seconds. A NaN fails both
    // comparisons and gives 0.
    return seconds >= 0.0f && seconds < 8.0f ? 1 : 0;
}


uint32_t PlayPoint_SetSpeed(uint32_t w, int32_t speed) { return SetBits(w, static_cast<uint32_t>(speed), 8, 0); }
// A point word holds speed in bits 0-7, x in 8-19 and z in 20-31.
uint32_t PlayPoint_SetX(uint32_t w, int32_t x) { return SetBits(w, PlayPoint_ToField(x), 12, 8); }
uint32_t PlayPoint_SetZ(uint32_t w, int32_t z) { return SetBits(w, PlayPoint_ToField(z), 12, 20); }
uint32_t PlayPoint_PackVector(const VECTOR4* point, int32_t speed)
{
    // Height is dropped, and the casts cut toward zero: 12.9 becomes 12 and -12.9 becomes -12.
    return PlayPoint_Pack(static_cast<int32_t>(point->x), static_cast<int32_t>(point->z), speed);
}

// n must be 0 to 3; byte 2, for example, is bits 16-23.
uint32_t PlayScreen_SetByte(uint32_t w, int32_t n, int32_t value) { return SetBits(w, static_cast<uint32_t>(value), 8, 8 * n); }

// A full turn is 65536 units, so 16384 gives 90 degrees.
int32_t PlayAngle_ToDegrees(int32_t angle16) { return Math_RoundToInt(static_cast<float>(angle16) * 360.0f / 65536.0f); }

// ---- Steps ----

int32_t Play_GetStepLength(const uint32_t* words, int32_t count, int32_t index)
{
    // Returns the number of words in the step at index, or 0 when the index is bad or the step
    // doesn't fit. No real step is shorter than 1, so 0 is free to mean failure.
    if (words == nullptr || index < 0 || index >= count) return 0;
    const int32_t op = PlayInstr_GetOpcode(words[index]);
    // A path: its count word and two words a segment.
    auto path = [&](int32_t at) -> int32_t {
        if (at >= count) return 0;
        // Only the low byte of the count word is the segment count; the upper bits are ignored
        // here.
        const int32_t n = static_cast<int32_t>(words[at] & 0xffu);
        if (n > PLAY_PATH_SEGMENTS) return 0;
        // A path at word 5 with 3 segments takes 7 words, 5 to 11, so count must be at least 12.
        // An empty path still has its count word and gives 1, which keeps it apart from the
        // failure value 0.
        return at + 1 + 2 * n > count ? 0 : 1 + 2 * n;
    };
    switch (op) {
    case PLAY_END:
    case PLAY_PASS:
    case PLAY_SHOOT:
    case PLAY_ISOLATE:
    case PLAY_SPOT_UP:
    case PLAY_POST_UP:
    case PLAY_PASS_OPTION:
    case PLAY_REPEAT: return 1;
    case PLAY_MOVE: {
        const int32_t n = path(index + 1);
        return n == 0 ? 0 : 1 + n;
    }
    default: {
        // Screens (and any other opcode, read as a screen): the screened player's path, then a
        // screen word and a path per screener.
        const int32_t screeners = PlayInstr_GetArgument(words[index]);
        if (screeners > PLAY_SCREENERS) return 0;
        int32_t at = index + 1;
        int32_t n = path(at);
        if (n == 0) return 0;
        at += n;
        // With two screeners, a 1-segment path for the screened player and paths of 0 and 2
        // segments for the screeners, the step is 1 + 3 + (1 + 1) + (1 + 5) = 12 words.
        for (int32_t k = 0; k < screeners; ++k) {
            if (at >= count) return 0;
            n = path(at + 1);
            if (n == 0) return 0;
            at += 1 + n;
        }
        return at - index;
    }
    }
}

// Applies the file loader's step rules to a play already in memory. The empty reader serves only
// to carry the reason. On success error is left untouched, so the caller should go by the return
// value; play must not be null.
int32_t Play_CheckWords(const PLAY_DATA* play, const char** error)
{
    READER r{nullptr, 0, 0, nullptr};
    // Tested first because CheckSteps sizes its table for at most PLAY_MAX_WORDS.
    if (play->wordCount < 1 || play->wordCount > PLAY_MAX_WORDS) r.Fail("a word count outside 1-512");
    else if (CheckSteps(*play, &r)) return 1;
    if (error != nullptr) *error = r.error;
    return 0;
}

// ---- Sets, plays and lists ----

const PLAY_SET* PlaySet_GetBuiltIn(int32_t index)
{
    if (index < 0 || index >= PLAY_BUILTIN_SETS) return nullptr;
    BuildSets();
    return &g_sets[index];
}

// A custom or scratch set resolves only during an editor session, so callers must be ready for
// null even with a reference that worked earlier.
const PLAY_SET* Set_Get(PLAY_REF ref)
{
    switch (PlayRef_GetSource(ref)) {
    case PLAY_SOURCE_BUILTIN: return PlaySet_GetBuiltIn(PlayRef_GetIndex(ref));
    case PLAY_SOURCE_CUSTOM: {
        const PLAYBOOK_SET* custom = PlayEditor_IsSession() ? Playbook_GetCustomSet(PlayRef_GetIndex(ref)) : nullptr;
        return custom != nullptr ? &custom->set : nullptr;
    }
    case PLAY_SOURCE_SCRATCH: {
        const PLAYBOOK_SET* scratch = PlayEditor_IsSession() ? PlayEditor_GetScratchSet() : nullptr;
        return scratch != nullptr ? &scratch->set : nullptr;
    }
    default: return nullptr;
    }
}

const PLAY_TYPE_RECORD* Play_GetTypeRecord(int32_t type)
{
    // Each type's text lies at twice its number plus 1 from the base: type 4 is at offset 9.
    static const PLAY_TYPE_RECORD kTypes[PLAY_TYPE_COUNT] = {
        {0, PLAY_TYPE_TEXT0 + 1u},  {1, PLAY_TYPE_TEXT0 + 3u},  {2, PLAY_TYPE_TEXT0 + 5u},
        {3, PLAY_TYPE_TEXT0 + 7u},  {4, PLAY_TYPE_TEXT0 + 9u},  {5, PLAY_TYPE_TEXT0 + 11u},
        {6, PLAY_TYPE_TEXT0 + 13u}, {7, PLAY_TYPE_TEXT0 + 15u}, {8, PLAY_TYPE_TEXT0 + 17u},
    };
    return type >= 0 && type < PLAY_TYPE_COUNT ? &kTypes[type] : nullptr;
}

const PLAY_DATA* Play_Get(PLAY_REF ref)
{
    const int32_t source = PlayRef_GetSource(ref);
    const int32_t index = PlayRef_GetIndex(ref);
    if (source == PLAY_SOURCE_BUILTIN) {
        // Index 0 is refused along with those past the loaded count.
        if (index < 1 || index > g_book.playCount || !g_book.loaded) return nullptr;
        return &g_book.plays[index];
    }
    if (!PlayEditor_IsSession()) return nullptr;
    if (source == PLAY_SOURCE_CUSTOM) return Playbook_GetCustomPlay(index);
    // Every source other than built-in and custom arrives here during a session. A caller that
    // must tell quick or defence calls apart tests the source first, as PlayCall_Offence does.
    return PlayEditor_GetScratchPlay();
}

const PLAY_DATA* Play_GetSwapped(uint32_t swapped) { return Play_Get(PlayRef_Swap(swapped)); }

// Inbound sets are the last block of the built-in table, so a play counts as inbound by its set's
// index alone. Plays on custom or scratch sets never do.
int32_t Play_IsInboundPlay(const PLAY_DATA* play)
{
    if (play == nullptr || PlayRef_GetSource(play->set) != PLAY_SOURCE_BUILTIN) return 0;
    const int32_t i = PlayRef_GetIndex(play->set);
    return i >= PLAY_FIRST_INBOUND_SET && i < PLAY_BUILTIN_SETS ? 1 : 0;
}

int32_t Play_GetSetIndexForMenus(const PLAY_DATA* play)
{
    if (play == nullptr) return 0;
    if (PlayRef_GetSource(play->set) == PLAY_SOURCE_BUILTIN) return PlayRef_GetIndex(play->set);
    // Custom sets are numbered on from the built-in ones. The fallback 0 is also the index of the
    // first built-in set.
    if (PlayRef_GetSource(play->set) == PLAY_SOURCE_CUSTOM) return PLAY_BUILTIN_SETS + PlayRef_GetIndex(play->set);
    return 0;
}

TEXT_HANDLE* Play_GetName(TEXT_HANDLE* out, PLAY_REF ref)
{
    const PLAY_DATA* p = Play_Get(ref);
    *out = TEXT_HANDLE(p != nullptr ? p->text.word : kNoPlayText);
    return out;
}

uint32_t Play_GetKey(PLAY_REF ref)
{
    const PLAY_DATA* p = Play_Get(ref);
    return p != nullptr ? p->key : kNoPlayKey;
}

const char16_t* Play_GetNamePointer(const PLAY_DATA* play) { return play != nullptr ? play->name : nullptr; }
// A null play gives 0 here, whereas Play_GetKey gives kNoPlayKey for a reference that doesn't
// resolve.
uint32_t Play_GetPlayKey(const PLAY_DATA* play) { return play != nullptr ? play->key : 0; }
PLAY_REF Play_GetSet(const PLAY_DATA* play) { return play != nullptr ? play->set : 0; }
int32_t Play_GetPlayerCount() { return PLAY_PLAYERS; }

const char* Play_GetSlotName(int32_t slot)
{
    return slot >= 0 && slot < PLAY_PLAYERS ? kSlotNames[slot] : "PLAY_NULL_PLAYER";
}

const PLAY_LIST* PlayList_Get(int32_t list)
{
    // Lists past the file's own count are refused even though the array has room for them.
    if (list < 0 || list >= PLAY_LIST_COUNT || !g_book.loaded || list >= g_book.listCount) return nullptr;
    return &g_book.lists[list];
}

PLAY_REF PlayList_GetFirst(int32_t list)
{
    // PLAY_LIST_ALL has no stored entries; starting after index 0 makes the walk begin at play 1.
    if (list == PLAY_LIST_ALL) return PlayList_GetNext(PLAY_LIST_ALL, 0);
    const PLAY_LIST* l = PlayList_Get(list);
    return l != nullptr ? l->plays[0] : 0;
}

PLAY_REF PlayList_GetNext(int32_t list, PLAY_REF ref)
{
    if (list == PLAY_LIST_ALL) {
        // Every built-in half-court play in index order.
        for (int32_t i = PlayRef_GetIndex(ref) + 1; i <= g_book.playCount; ++i)
            if (!Play_IsInboundPlay(Play_Get(PlayRef_Make(0, i)))) return PlayRef_Make(0, i);
        return 0;
    }
    const PLAY_LIST* l = PlayList_Get(list);
    if (l == nullptr) return 0;
    // Finds the reference and returns the entry after it, so a walk keeps no position of its own.
    // In a list A, B, 0 the walk gives B after A and 0 after B. A reference that isn't in the list
    // also ends the walk.
    for (int32_t i = 0; i < PLAY_LIST_ENTRIES; ++i)
        if (l->plays[i] == ref) return i + 1 < PLAY_LIST_ENTRIES ? l->plays[i + 1] : 0;
    return 0;
}

TEXT_HANDLE PlayList_GetName(int32_t list)
{
    const PLAY_LIST* l = PlayList_Get(list);
    return l != nullptr ? l->name : TEXT_HANDLE();
}

TEXT_HANDLE* Playbook_GetNameText(TEXT_HANDLE* out, int32_t playbook)
{
    *out = playbook == PLAYBOOK_CUSTOM ? TEXT_HANDLE(PLAYBOOK_TEXT_CUSTOM) : PlayList_GetName(playbook);
    return out;
}

uint32_t PlayList_GetKey(int32_t list)
{
    const PLAY_LIST* l = PlayList_Get(list);
    return l != nullptr ? l->key : 0;
}

// ---- The loaded playbook ----

int32_t Playbook_Load(const uint8_t* bytes, uint32_t size, const char** error)
{
    // Null bytes count as an empty file, so the first read fails before any memory is touched.
    READER r{bytes, bytes != nullptr ? size : 0, 0, nullptr};
    uint32_t magic = 0, version = 0;
    int32_t plays = 0, lists = 0;
    bool ok = r.Word(&magic) && r.Word(&version) && r.Int(&plays) && r.Int(&lists);
    if (ok && (magic != PLAYBOOK_MAGIC || version != PLAYBOOK_VERSION)) ok = r.Fail("not a playbook of this version");
    // The limit itself is refused because entry 0 is reserved: 126 entries hold 125 plays. Lists
    // start at 0, so their count may equal the array size.
    if (ok && (plays < 0 || plays >= PLAY_BUILTIN_ENTRIES)) ok = r.Fail("a play count outside 0-125");
    if (ok && (lists < 0 || lists > PLAY_LIST_COUNT)) ok = r.Fail("a list count outside 0-31");
    if (ok) {
        // Clears whatever an earlier load, perhaps one that failed halfway, left in the staging
        // copy.
        std::memset(static_cast<void*>(&g_staging), 0, sizeof(g_staging));
        std::memset(g_stagingNames, 0, sizeof(g_stagingNames));
        // Plays come before lists in the file, and ReadList needs their number to check its
        // entries.
        for (int32_t i = 1; ok && i <= plays; ++i) ok = ReadPlay(&r, &g_staging.plays[i]);
        for (int32_t i = 0; ok && i < lists; ++i) ok = ReadList(&r, &g_staging.lists[i], g_stagingNames[i], plays);
        if (ok && r.at != r.size) ok = r.Fail("bytes after the last list");
    }
    if (error != nullptr) *error = ok ? nullptr : r.error;
    // Leaving before Publish is what keeps the current book in use after a failure.
    if (!ok) return 0;
    g_staging.loaded = 1;
    g_staging.playCount = plays;
    g_staging.listCount = lists;
    Publish();
    return 1;
}

int32_t Playbook_LoadFile(const char16_t* path)
{
    ZQFILEHANDLE file;
    FileHandle_Init(&file);
    if (!File_OpenForRead(&file, path)) return 0;
    // No smaller than the largest file the loader can accept, so a longer one is turned away
    // before memory is set aside for it.
    constexpr uint64_t kMost = 16u + (PLAY_BUILTIN_ENTRIES - 1) * (2u * PLAY_NAME_UNITS + 28u + 4u * PLAY_MAX_WORDS) +
                               PLAY_LIST_COUNT * (2u * PLAY_NAME_UNITS + 4u * (PLAY_LIST_ENTRIES + 1));
    int32_t ok = 0;
    if (file.size <= kMost) {
        std::vector<uint8_t> bytes(static_cast<size_t>(file.size));
        // An empty file skips the read and goes to Playbook_Load, which refuses it for having no
        // header.
        if (bytes.empty() || FileHandle_Read(&file, bytes.data(), 0, static_cast<uint32_t>(bytes.size())))
            ok = Playbook_Load(bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    FileHandle_Close(&file);
    return ok;
}

// Zeroing the flag and counts makes the built-in lookups fail from here on. Pointers handed out
// earlier still point into g_book but now see zeroed records.
void Playbook_Release() { std::memset(static_cast<void*>(&g_book), 0, sizeof(g_book)); }
int32_t Playbook_IsLoaded() { return g_book.loaded; }
int32_t Playbook_GetPlayCount() { return g_book.loaded ? g_book.playCount : 0; }

// ---- Calls ----

void PlayCall_Offence(TEAM_AI_RECORD* team, PLAY_REF ref)
{
    GAME_STATE* g = Game_GetState();
    // Only the team now on offence can call a play; any other request is dropped silently.
    if (team == nullptr || g == nullptr || team != g->offence) return;
    const int32_t source = PlayRef_GetSource(ref);
    const int32_t side = team->sideIndex;
    if (source == PLAY_SOURCE_QUICK) {
        TEXT_HANDLE name;
        QuickPlay_GetPlayName(&name, static_cast<int32_t>(ref));
        Overlay_ShowCallBanner(side, name.word, 0, 0);
    } else if (source <= PLAY_SOURCE_SCRATCH) {
        const PLAY_DATA* p = Play_Get(ref);
        // A reference that doesn't resolve shows no banner and starts nothing.
        if (p == nullptr) return;
        Overlay_ShowCallBanner(side, p->text.word, 0, 0);
    } else {
        return;
    }
    Team_RunPlay(static_cast<int32_t>(ref), 1);
}

void PlayCall_Defence(TEAM_AI_RECORD* team, PLAY_REF ref)
{
    GAME_STATE* g = Game_GetState();
    // The defence is found as the opponent of the team on offence, so that team must be known
    // before it is followed.
    if (team == nullptr || g == nullptr || g->offence == nullptr || team != g->offence->opponent) return;
    if (PlayRef_GetSource(ref) != PLAY_SOURCE_DEFENCE) return;
    Defense_SetSet(team, QuickPlay_GetDefenceSetId(PlayRef_GetIndex(ref)), 0, 0);
    EVT_DefenceCall(team, PlayRef_GetIndex(ref));
}

// Returns the speed and, if out is given, writes the point on the floor with y 0 and w 1. Pass
// null when only the speed is wanted.
int32_t Play_UnpackPointWord(uint32_t word, VECTOR4* out)
{
    if (out != nullptr) *out = VECTOR4{static_cast<float>(PlayPoint_GetX(word)), 0.0f, static_cast<float>(PlayPoint_GetZ(word)), 1.0f};
    return PlayPoint_GetSpeed(word);
}

void Playbook_InstallQueries()
{
    // Storing the same pointer again changes nothing, so this may run more than once. Its first
    // run comes during static initialisation, when globals of other source files may not have been
    // constructed yet.
    GameQuery_Get()->playbookName = Playbook_GetNameText;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kKitQueries = (Playbook_InstallQueries(), true);

}  // namespace
