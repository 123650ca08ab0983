/*
 * Keeps a fixed catalogue of 25 performers, a user playlist and one music player, which plays
 * either streams from a context's package or the playlist's entries. The playlist is a ring of
 * nodes from a fixed pool, closed by a sentinel head, and a current entry equal to that head means
 * there is none. A context is selected, Jukebox_Start claims the voice and hands one stream to
 * PlayStream, and when that stream ends Jukebox_OnStreamEnd picks what follows and leaves a note
 * in endAction. Jukebox_Update acts on the note in a later frame. All of it shares g_jukebox, so
 * Jukebox_Init has to run before the playlist or player is used.
 */
#include "common/code/shell/jukebox.h"

#include <cstring>

#include "common/code/audio/gamesound.h"
#include "common/code/menus/menuresources.h"
#include "common/code/audio/menumusic.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/txt/stringres.h"
#include "core/hash.h"
#include "core/maths.h"
#include "core/random.h"
#include "zqresource/resource.h"

namespace {

// Placeholder text ids of the catalogue (the text tables hold the performers' names and the
// titles under these ids).
constexpr uint32_t kPerformerBase = 0x4A4B0001u;
constexpr uint32_t kTitleBase = 0x4A4C0001u;
constexpr uint32_t kLabelText = 0x4A4D0001u;

constexpr uint32_t kUnknownPerformer = JUKEBOX_TEXT_UNKNOWN_PERFORMER;
constexpr uint32_t kMismatchPerformer = JUKEBOX_TEXT_MISMATCH_PERFORMER;
constexpr uint32_t kMismatchTitle = JUKEBOX_TEXT_MISMATCH_TITLE;
constexpr uint32_t kMismatchTrack = JUKEBOX_TEXT_MISMATCH_TRACK;
constexpr uint32_t kMismatchDuration = JUKEBOX_TEXT_MISMATCH_DURATION;
constexpr uint32_t kMinutesFormat = JUKEBOX_TEXT_MINUTES_FORMAT;
constexpr uint32_t kHoursFormat = JUKEBOX_TEXT_HOURS_FORMAT;

// This table, kBiographyKeys and kDurations run in parallel: row n of each belongs to performer n,
// so a row added or moved in one has to be added or moved in the others.
constexpr const char16_t* kStreamNames[JUKEBOX_PERFORMERS] = {
    u"000", u"001", u"002", u"003", u"004", u"005", u"006", u"007", u"008", u"009", u"010", u"011", u"012",
    u"013", u"014", u"015", u"016", u"017", u"018", u"019", u"020", u"021", u"022", u"023", u"024"};
static_assert(sizeof(kStreamNames) / sizeof(kStreamNames[0]) == JUKEBOX_PERFORMERS);

constexpr const char16_t* kBiographyKeys[JUKEBOX_PERFORMERS] = {
    u"BIO_PERFORMER_000", u"BIO_PERFORMER_001", u"BIO_PERFORMER_002", u"BIO_PERFORMER_003", u"BIO_PERFORMER_004",
    u"BIO_PERFORMER_005", u"BIO_PERFORMER_006", u"BIO_PERFORMER_007", u"BIO_PERFORMER_008", u"BIO_PERFORMER_009",
    u"BIO_PERFORMER_010", u"BIO_PERFORMER_011", u"BIO_PERFORMER_012", u"BIO_PERFORMER_013", u"BIO_PERFORMER_014",
    u"BIO_PERFORMER_015", u"BIO_PERFORMER_016", u"BIO_PERFORMER_017", u"BIO_PERFORMER_018", u"BIO_PERFORMER_019",
    u"BIO_PERFORMER_020", u"BIO_PERFORMER_021", u"BIO_PERFORMER_022", u"BIO_PERFORMER_023", u"BIO_PERFORMER_024"};
static_assert(sizeof(kBiographyKeys) / sizeof(kBiographyKeys[0]) == JUKEBOX_PERFORMERS);

constexpr const char16_t* kDurations[JUKEBOX_PERFORMERS] = {
    u"3:13", u"3:45", u"4:02", u"3:28", u"2:59", u"3:51", u"4:17", u"3:05", u"3:33", u"3:40", u"2:48", u"4:09", u"3:22",
    u"3:57", u"3:11", u"3:36", u"4:24", u"3:02", u"3:49", u"3:15", u"2:54", u"3:43", u"4:05", u"3:30", u"3:19"};
static_assert(sizeof(kDurations) / sizeof(kDurations[0]) == JUKEBOX_PERFORMERS);

// The row number is also the index into the state's positions, so reordering rows changes which
// position a context uses, and row 0 is both the context after Jukebox_Init and the default music
// list. List mode 1 jumps to a random other stream when one ends; mode 2 keeps playing the same
// position. A row that uses no package plays the user's playlist instead.
constexpr JUKEBOX_CONTEXT kContexts[JUKEBOX_CONTEXTS] = {
    // name, list mode, uses a package, package
    {u"Frontend", 1, 1, u"jukeboxmusic"},
    {u"UserList", 0, 0, nullptr},
    {u"StreetMusic", 1, 1, u"jukeboxmusic"},
    {u"DunkContestMusic", 1, 1, u"dcmusic"},
    {u"QuickGameLoading", 2, 1, u"loadm"},
};
static_assert(sizeof(kContexts) / sizeof(kContexts[0]) == JUKEBOX_CONTEXTS);

// The entries hold pointers into the tracks of the same object, so a copy of this struct would
// still point at the original's tracks.
struct CATALOGUE {
    JUKEBOX_TRACK tracks[JUKEBOX_PERFORMERS];
    JUKEBOX_PERFORMER entries[JUKEBOX_PERFORMERS];
    int32_t built;
};

CATALOGUE g_catalogue;
JUKEBOX_STATE g_jukebox;

// Builds the tables on the first call and hands out the same object afterwards. Static storage
// starts as zero, so built is 0 until then.
const CATALOGUE& Catalogue() {
    CATALOGUE& c = g_catalogue;
    if (!c.built) {
        for (int32_t n = 0; n < JUKEBOX_PERFORMERS; ++n) {
            // Ids step by 0x100 per performer: performer 2 gets 0x4A4B0201 here and the title id
            // 0x4A4C0201 below.
            const uint32_t performer = kPerformerBase + (static_cast<uint32_t>(n) << 8);
            c.tracks[n] = {n, kTitleBase + (static_cast<uint32_t>(n) << 8), performer, kBiographyKeys[n], kLabelText,
                           kDurations[n], 0};
            c.entries[n] = {performer, kStreamNames[n], u"jukeboxmusic", u"jukebox22", 1, 0, 1, &c.tracks[n]};
        }
        c.built = 1;
    }
    return c;
}

// The one bounds check for performer and track together. It gives null for either out of range,
// and callers that take outside numbers test for that.
const JUKEBOX_TRACK* Track(int32_t n, int32_t track) {
    if (n < 0 || n >= JUKEBOX_PERFORMERS) return nullptr;
    const JUKEBOX_PERFORMER& p = Catalogue().entries[n];
    return track >= 0 && track < p.trackCount ? &p.tracks[track] : nullptr;
}

TEXT_HANDLE* SetText(TEXT_HANDLE* out, uint32_t id) {
    TEXT_HANDLE h = 0;
    TextHandle_SetStaticId(&h, id);
    return TextHandle_Assign(out, &h, 1);
}

TEXT_HANDLE* SetEmpty(TEXT_HANDLE* out) {
    const TEXT_HANDLE empty = 0;
    return TextHandle_Assign(out, &empty, 1);
}

// 1 when the entry's check word is the catalogue's (numbers above 24 count as check word 0).
bool Matches(const JUKEBOX_ENTRY* e) {
    // A match does not prove that the number is in range: an entry with number 30 and check word 0
    // matches, because the check word of an unknown track is 0. Callers therefore still test
    // Beyond or a null Track before they index the catalogue.
    return e != nullptr && e->checkWord == Jukebox_GetCheckWord(e->number, e->track);
}

bool Beyond(const JUKEBOX_ENTRY* e) { return e == nullptr || e->number < 0 || e->number >= JUKEBOX_PERFORMERS; }

// The bank is looked up anew at each use and no pointer to it is kept in the state. The result can
// be null, so callers test it before reading segmentCount.
const AUDIO_STREAM_BANK* QueryList(const char16_t* name) {
    if (name == nullptr) return nullptr;
    return static_cast<const AUDIO_STREAM_BANK*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(name), RESOURCE_TYPE_AUSB, nullptr, 0}));
}

// Indexes the table without a check. Jukebox_Init sets the context to 0 and Jukebox_SelectContext
// stores only an index it found in the table.
const JUKEBOX_CONTEXT& Context() { return kContexts[g_jukebox.context]; }
bool UserContext() { return !Context().usesPackage; }

// Compares node addresses, not songs, so an entry filled by Jukebox_MakeEntry or one already
// removed is not found even if the same song is in the list.
bool InList(const JUKEBOX_ENTRY* e) {
    for (const JUKEBOX_ENTRY* w = g_jukebox.head.next; w != &g_jukebox.head; w = w->next) {
        if (w == e) return true;
    }
    return false;
}

// Steps over the sentinel, so the last entry is followed by the first and a single entry by
// itself. The entry must be linked into the list.
JUKEBOX_ENTRY* Following(JUKEBOX_ENTRY* e) {
    JUKEBOX_ENTRY* n = e->next;
    return n == &g_jukebox.head ? g_jukebox.head.next : n;
}

JUKEBOX_ENTRY* Preceding(JUKEBOX_ENTRY* e) {
    JUKEBOX_ENTRY* p = e->previous;
    return p == &g_jukebox.head ? g_jukebox.head.previous : p;
}

uint32_t Random() { return static_cast<uint32_t>(Rand_GlobalNext64()); }

// Shuffle steps: at least 1, at most count - 1 (a list of one stays where it is).
int32_t ShuffleSteps(int32_t count) {
    // For a count of 5 the draw is 0 to 5; 5 becomes 4 and 0 becomes 1, so 1 and 4 come up twice
    // as often as 2 and 3. For a count of 1 the upper limit gives 0 and the lower one then raises
    // it to 1, which wraps round to the same entry; the two limits must stay in this order.
    int32_t n = static_cast<int32_t>(Random() % static_cast<uint32_t>(count + 1));
    if (n > count - 1) n = count - 1;
    if (n < 1) n = 1;
    return n;
}

// Gives how far to move on in a package, never 0 when there are two or more streams, so a stream
// does not follow itself. With 5 streams the range is 3 and the result 1 to 3, which leaves out
// the stream just before the present one. Two streams need their own case because count - 2 would
// make the modulo divide by zero.
int32_t PackageAdvance(int32_t count) {
    if (count <= 1) return 0;
    const uint32_t range = count == 2 ? 1u : static_cast<uint32_t>(count - 2);
    return 1 + static_cast<int32_t>(Random() % range);
}

// Queues exactly one segment, which is why the queue is cleared first, and asks for
// Jukebox_OnStreamEnd when it is done. Both callers compare the index with segmentCount and
// reformat the voice for this bank before they come here.
void PlayStream(const AUDIO_STREAM_BANK* list, int32_t index) {
    JUKEBOX_STATE& j = g_jukebox;
    const BANK_SEGMENT segment = AudioStreamBank_GetSegment(list, index);
    SoundQueue_Clear(&j.queue);
    SoundQueue_AddBankSegmentTimed(&j.queue, &segment, 0);
    SoundQueue_SetDoneCallback(&j.queue, Jukebox_OnStreamEnd, nullptr);
    if (j.volumeSource != nullptr) VoiceHandle_SetVolumeGroup(&j.player, j.volumeSource);
    VoiceHandle_Play(&j.player, &j.queue);
}

// Empties the list by making the head its own neighbour. The player is left alone, so a playing
// list has to be stopped before this.
void ClearList() {
    JUKEBOX_STATE& j = g_jukebox;
    j.head.next = j.head.previous = &j.head;
    j.freeList = nullptr;
    // Runs from the last slot down so that the free list hands out pool[0] first.
    for (int32_t i = JUKEBOX_PLAYLIST_CAPACITY - 1; i >= 0; --i) {
        j.pool[i] = JUKEBOX_ENTRY{0, 0, 0, nullptr, j.freeList};
        j.freeList = &j.pool[i];
    }
    j.count = 0;
    j.current = &j.head;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Catalogue

int32_t Jukebox_GetPerformerCount() { return JUKEBOX_PERFORMERS; }

int32_t Jukebox_GetTrackCount(int32_t n) {
    return n >= 0 && n < JUKEBOX_PERFORMERS ? Catalogue().entries[n].trackCount : 0;
}

int32_t Jukebox_IsEnabled(int32_t n) { return n >= 0 && n < JUKEBOX_PERFORMERS ? Catalogue().entries[n].enabled : 0; }

TEXT_HANDLE* Jukebox_GetPerformer(TEXT_HANDLE* out, int32_t n) {
    return SetText(out, n >= 0 && n < JUKEBOX_PERFORMERS ? Catalogue().entries[n].performer : kUnknownPerformer);
}

const char16_t* Jukebox_GetPackage(int32_t, int32_t second) { return second ? u"jukebox22" : u"jukeboxmusic"; }

const char16_t* Jukebox_GetStreamName(int32_t n) { return n >= 0 && n < JUKEBOX_PERFORMERS ? kStreamNames[n] : nullptr; }

uint32_t Jukebox_GetTotalDuration(int32_t n) {
    uint32_t total = 0;
    // An unknown performer has a track count of 0, so the loop body never meets a null track and
    // the total is 0.
    for (int32_t t = 0; t < Jukebox_GetTrackCount(n); ++t) total += Jukebox_ParseDuration(Track(n, t)->duration);
    return total;
}

// The sum of the performer and title ids, used to tell whether a stored entry still means the same
// song. Performer 3 gives 0x4A4B0301 + 0x4A4C0301 = 0x94970602. Changing either id base makes
// Jukebox_LoadUserPlaylist drop the playlists saved before.
uint32_t Jukebox_GetCheckWord(int32_t n, int32_t track) {
    const JUKEBOX_TRACK* t = Track(n, track);
    return t != nullptr ? Catalogue().entries[n].performer + t->title : 0u;
}

// Returns the first match in catalogue order. On failure both outputs are 0, which is also a real
// performer and track, so the caller has to look at the return value.
int32_t Jukebox_FindStream(int32_t streamIndex, int32_t* n, int32_t* track) {
    for (int32_t p = 0; p < JUKEBOX_PERFORMERS; ++p) {
        for (int32_t t = 0; t < Jukebox_GetTrackCount(p); ++t) {
            if (Track(p, t)->streamIndex == streamIndex) {
                *n = p;
                *track = t;
                return 1;
            }
        }
    }
    *n = *track = 0;
    return 0;
}

int32_t Jukebox_MakeEntry(int32_t n, int32_t track, JUKEBOX_ENTRY* out) {
    *out = JUKEBOX_ENTRY{};
    // The output was cleared before this test, so a refused entry reads as zeros with null links.
    if (Track(n, track) == nullptr) return 0;
    out->number = n;
    out->track = track;
    out->checkWord = Jukebox_GetCheckWord(n, track);
    return 1;
}

// Null gives one past the last performer, since 0 would name a real one.
int32_t Jukebox_EntryNumber(const JUKEBOX_ENTRY* e) { return e != nullptr ? e->number : JUKEBOX_PERFORMERS; }
int32_t Jukebox_EntryTrack(const JUKEBOX_ENTRY* e) { return e != nullptr ? e->track : 0; }
int32_t Jukebox_IsValidEntry(const JUKEBOX_ENTRY* e) { return Beyond(e) ? 0 : 1; }

int32_t Jukebox_GetStreamIndex(const JUKEBOX_ENTRY* e) {
    const JUKEBOX_TRACK* t = e != nullptr ? Track(e->number, e->track) : nullptr;
    return t != nullptr ? t->streamIndex : 0;
}

TEXT_HANDLE* Jukebox_GetEntryPerformer(TEXT_HANDLE* out, const JUKEBOX_ENTRY* e) {
    if (!Matches(e)) return SetText(out, kMismatchPerformer);
    // Reached by an out-of-range number whose check word is 0: it matches but has no performer, so
    // the text is empty instead of the mismatch text.
    if (Beyond(e)) return SetEmpty(out);
    return SetText(out, Catalogue().entries[e->number].performer);
}

TEXT_HANDLE* Jukebox_GetTrackTitle(TEXT_HANDLE* out, const JUKEBOX_ENTRY* e) {
    if (!Matches(e)) return SetText(out, kMismatchTitle);
    const JUKEBOX_TRACK* t = Track(e->number, e->track);
    return t != nullptr ? SetText(out, t->title) : SetEmpty(out);
}

TEXT_HANDLE* Jukebox_GetTrackPerformer(TEXT_HANDLE* out, const JUKEBOX_ENTRY* e) {
    if (!Matches(e)) return SetText(out, kMismatchTrack);
    const JUKEBOX_TRACK* t = Track(e->number, e->track);
    return t != nullptr ? SetText(out, t->performer) : SetEmpty(out);
}

TEXT_HANDLE* Jukebox_LookupBiography(TEXT_HANDLE* out, const char16_t* key) {
    uint32_t id = 0;
    // A null or empty key skips the lookup and leaves the id at 0, which is shown as the "no
    // biography" text just like a key that is not found.
    if (key != nullptr && key[0] != 0)
        StringRes_PickText(&id, JUKEBOX_BIO_PACKAGE, JUKEBOX_BIO_TABLE, Hash_Wide(key), JUKEBOX_BIO_SECOND_KEY, 0);
    return SetText(out, id != 0 ? id : JUKEBOX_TEXT_NO_BIOGRAPHY);
}

TEXT_HANDLE* Jukebox_GetTrackBiography(TEXT_HANDLE* out, const JUKEBOX_ENTRY* e) {
    const JUKEBOX_TRACK* t = Matches(e) ? Track(e->number, e->track) : nullptr;
    // Here a missing track and a wrong check word give the same text, unlike the title and
    // performer, where an entry that matches without a track shows as empty.
    if (t == nullptr) return SetText(out, kMismatchTrack);
    return Jukebox_LookupBiography(out, t->biographyKey);
}

TEXT_HANDLE* Jukebox_GetTrackLabel(TEXT_HANDLE* out, const JUKEBOX_ENTRY* e) {
    const JUKEBOX_TRACK* t = Matches(e) ? Track(e->number, e->track) : nullptr;
    return SetText(out, t != nullptr ? t->label : kMismatchTrack);
}

TEXT_HANDLE* Jukebox_GetLabel(TEXT_HANDLE* out, int32_t n, int32_t track) {
    const JUKEBOX_TRACK* t = Track(n, track);
    return SetText(out, t != nullptr ? t->label : kMismatchTrack);
}

TEXT_HANDLE* Jukebox_GetDurationText(TEXT_HANDLE* out, const JUKEBOX_ENTRY* e) {
    if (!Matches(e)) return SetText(out, kMismatchDuration);
    const JUKEBOX_TRACK* t = Track(e->number, e->track);
    // An entry that matches but has no track is shown as a length of zero.
    return Jukebox_FormatDuration(out, t != nullptr ? Jukebox_ParseDuration(t->duration) : 0u);
}

uint32_t Jukebox_GetEntryDuration(const JUKEBOX_ENTRY* e) {
    const JUKEBOX_TRACK* t = Matches(e) ? Track(e->number, e->track) : nullptr;
    return t != nullptr ? Jukebox_ParseDuration(t->duration) : 0u;
}

uint32_t Jukebox_ParseDuration(const char16_t* text) {
    if (text == nullptr) return 0;
    int32_t n = 0;
    while (n < 16 && text[n] != 0) ++n;
    // From the end: seconds, tens of seconds, a separator, minutes, tens of minutes, a separator,
    // hours.
    constexpr uint32_t kWeights[7] = {1, 10, 0, 60, 600, 0, 3600};
    // "3:45" gives 5 + 40, skips the colon, then adds 3 * 60: 225 seconds, returned as 225000.
    // "1:02:03" gives 3 + 120 + 3600 = 3723 seconds. Separators are skipped by place, not by
    // looking at them, and characters left of the single hours digit are ignored.
    uint32_t seconds = 0;
    for (int32_t k = 0; k < 7 && k < n; ++k) {
        if (kWeights[k] == 0) continue;
        seconds += static_cast<uint32_t>(text[n - 1 - k] - u'0') * kWeights[k];
    }
    return seconds * 1000u;
}

TEXT_HANDLE* Jukebox_FormatDuration(TEXT_HANDLE* out, uint32_t milliseconds) {
    const int32_t total = Math_FloatToInt(static_cast<float>(milliseconds) * 0.001f);
    TEXT_HANDLE format = 0;
    // The minutes are the whole minutes modulo 60: a total of 3723 gives 1, 62 % 60 = 2, and 3.
    // Below an hour the shorter format is used, so 225 is shown from 3 and 45.
    const int32_t hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
    if (total < 3600) {
        const int32_t m = total / 60;
        TextHandle_SetStaticId(&format, kMinutesFormat);
        TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&m), TextArg(&seconds)}};
        return TextHandle_AssignFormatted(out, &format, args);
    }
    TextHandle_SetStaticId(&format, kHoursFormat);
    TEXT_ARGLIST<3> args = {{0, 3}, {TextArg(&hours), TextArg(&minutes), TextArg(&seconds)}};
    return TextHandle_AssignFormatted(out, &format, args);
}

const JUKEBOX_PERFORMER* Jukebox_GetCatalogueEntry(int32_t n) {
    return n >= 0 && n < JUKEBOX_PERFORMERS ? &Catalogue().entries[n] : nullptr;
}

const JUKEBOX_CONTEXT* Jukebox_GetContext(int32_t index) {
    return index >= 0 && index < JUKEBOX_CONTEXTS ? &kContexts[index] : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Playlist

JUKEBOX_ENTRY* Jukebox_AddEntry(int32_t n, int32_t track, uint32_t checkWord) {
    // Takes a node from the free list and links it in before the head, that is at the end; null
    // when the pool is used up. Neither the check word nor the current entry is looked at or
    // changed, so callers deal with both.
    JUKEBOX_STATE& j = g_jukebox;
    JUKEBOX_ENTRY* e = j.freeList;
    if (e == nullptr) return nullptr;
    j.freeList = e->next;
    e->number = n;
    e->track = track;
    e->checkWord = checkWord;
    e->previous = j.head.previous;
    e->next = &j.head;
    // The old last node must be linked to the new one before head.previous is overwritten. In an
    // empty list head.previous is the head itself, so this line also sets the first entry without
    // a special case.
    j.head.previous->next = e;
    j.head.previous = e;
    ++j.count;
    return e;
}

void Jukebox_RemoveEntry(JUKEBOX_ENTRY* e) {
    JUKEBOX_STATE& j = g_jukebox;
    // The membership test keeps a node that was already removed from going onto the free list a
    // second time, which would let two entries share it.
    if (e == nullptr || !InList(e)) return;
    // The current entry moves on while the node is still linked, because Following reads its next.
    // A lone entry would be followed by itself, so the current one goes to the head instead;
    // removing the last of several makes the first current.
    if (j.current == e) j.current = j.count == 1 ? &j.head : Following(e);
    e->previous->next = e->next;
    e->next->previous = e->previous;
    e->previous = nullptr;
    e->next = j.freeList;
    j.freeList = e;
    --j.count;
}

int32_t Jukebox_MoveEntryDown(JUKEBOX_ENTRY* e) {
    if (e == nullptr || !InList(e) || e->next == &g_jukebox.head) return 0;
    // Swaps what the two nodes hold, not their places. A pointer to a node, the current entry
    // included, keeps its place in the list and then sees the other song.
    Jukebox_SwapEntries(e, e->next);
    return 1;
}

int32_t Jukebox_MoveEntryUp(JUKEBOX_ENTRY* e) {
    if (e == nullptr || !InList(e) || e->previous == &g_jukebox.head) return 0;
    Jukebox_SwapEntries(e, e->previous);
    return 1;
}

void Jukebox_SwapEntries(JUKEBOX_ENTRY* a, JUKEBOX_ENTRY* b) {
    if (a == nullptr || b == nullptr) return;
    // Only the song fields are exchanged; the links must stay with their nodes or the ring would
    // break.
    const JUKEBOX_ENTRY keep = *a;
    a->number = b->number;
    a->track = b->track;
    a->checkWord = b->checkWord;
    b->number = keep.number;
    b->track = keep.track;
    b->checkWord = keep.checkWord;
}

// Outside callers see null where the state holds the head, so the sentinel is not taken for a
// song.
JUKEBOX_ENTRY* Jukebox_GetCurrentEntry() { return g_jukebox.current == &g_jukebox.head ? nullptr : g_jukebox.current; }

JUKEBOX_ENTRY* Jukebox_GetFirstEntry() { return g_jukebox.count > 0 ? g_jukebox.head.next : nullptr; }

JUKEBOX_ENTRY* Jukebox_GetNextEntry(const JUKEBOX_ENTRY* e) {
    if (e == nullptr || e->next == nullptr || e->next == &g_jukebox.head) return nullptr;
    return e->next;
}

// Walks from the first entry; a negative index or one past the end gives null.
JUKEBOX_ENTRY* Jukebox_GetEntryAt(int32_t i) {
    if (i < 0) return nullptr;
    JUKEBOX_ENTRY* e = Jukebox_GetFirstEntry();
    while (e != nullptr && i-- > 0) e = Jukebox_GetNextEntry(e);
    return e;
}

int32_t Jukebox_GetEntryIndex(const JUKEBOX_ENTRY* e) {
    int32_t i = 0;
    for (const JUKEBOX_ENTRY* w = Jukebox_GetFirstEntry(); w != nullptr; w = Jukebox_GetNextEntry(w), ++i) {
        if (w == e) return i;
    }
    // An entry that is not in the list gives 0 too, the same as the first one.
    return 0;
}

int32_t Jukebox_GetEntryCount() { return g_jukebox.count; }

void Jukebox_SetPlayMode(int32_t mode) { g_jukebox.playMode = mode; }
int32_t Jukebox_GetPlayMode() { return g_jukebox.playMode; }

int32_t Jukebox_LoadUserPlaylist(int32_t force) {
    JUKEBOX_STATE& j = g_jukebox;
    // Without force, an empty stored playlist leaves the present list and the playing as they are.
    if (!force && GameSettings_CountPlaylistSongs() == 0) return 0;
    // Jukebox_Stop clears started, so it is noted first. The stop also has to come before
    // ClearList, since it may advance through the old entries.
    const int32_t restart = j.started;
    if (restart) Jukebox_Stop(1);
    ClearList();
    // The stored position keeps its low 8 bits; bit 8 rides in the top bit of the mode byte, so a
    // current entry past 255 comes back as itself (older blocks leave that bit clear).
    const int32_t storedMode = GameSettings_GetPlaylistMode();
    // A current position of 300 is stored as 44 with the mode's top bit set, and comes back as 44
    // | 0x100 = 300.
    const int32_t currentAt = GameSettings_GetPlaylistCurrent() | ((storedMode & 0x80) != 0 ? 0x100 : 0);
    JUKEBOX_ENTRY* last = nullptr;
    for (int32_t i = 0; i < JUKEBOX_PLAYLIST_CAPACITY; ++i) {
        int32_t number, track;
        uint32_t checkWord;
        if (!GameSettings_GetPlaylistSong(i, &number, &track, &checkWord)) break;
        // Songs whose number or check word no longer fits the catalogue are left out, so list
        // positions may be lower than the stored ones.
        if (number >= 0 && number < JUKEBOX_PERFORMERS && checkWord == Jukebox_GetCheckWord(number, track)) {
            last = Jukebox_AddEntry(number, track, checkWord);
        }
        // Compares the stored position, not the position in the new list. If the song at that
        // place was left out, the last one kept before it becomes current.
        if (i == currentAt && last != nullptr) j.current = last;
    }
    // Nothing was kept up to the stored position, or that position lies past the stored songs: the
    // last song loaded becomes current.
    if (j.current == &j.head && last != nullptr) j.current = last;
    j.playMode = storedMode & 0x7F;
    if (restart) Jukebox_Start();
    return 1;
}

// Writes the list to the game settings in the form Jukebox_LoadUserPlaylist reads. Without a
// current entry the stored position is 0.
void Jukebox_SaveUserPlaylist() {
    int32_t i = 0;
    int32_t currentAt = 0;
    for (JUKEBOX_ENTRY* e = Jukebox_GetFirstEntry(); e != nullptr && i < JUKEBOX_PLAYLIST_CAPACITY;
         e = Jukebox_GetNextEntry(e), ++i) {
        GameSettings_SetPlaylistSong(i, e->number, e->track, e->checkWord, 1);
        if (e == g_jukebox.current) currentAt = i;
    }
    // The remaining slots are overwritten so that songs of a longer list saved earlier do not stay
    // behind.
    for (; i < JUKEBOX_PLAYLIST_CAPACITY; ++i) GameSettings_SetPlaylistSong(i, 0, 0, 0, 0);
    GameSettings_SetPlaylistCurrent(currentAt & 0xFF);
    GameSettings_SetPlaylistMode((g_jukebox.playMode & 0x7F) | ((currentAt & 0x100) != 0 ? 0x80 : 0));
}

// ---------------------------------------------------------------------------------------------
// Playing

const AUDIO_STREAM_BANK* Jukebox_GetDefaultMusicList() { return QueryList(kContexts[0].package); }

void Jukebox_Init() {
    JUKEBOX_STATE& j = g_jukebox;
    std::memset(static_cast<void*>(&j), 0, sizeof(j));
    // Zeroed links do not make an empty list: the head has to point to itself, or the first walk
    // would follow a null pointer.
    ClearList();
    SoundQueue_Init(&j.queue);
    VoiceHandle_Init(&j.player, MenuMusic_GetVoicePool(), 0, nullptr, 0);
    VoiceHandle_SetVolume(&j.player, 1.0f);
}

void Jukebox_Shutdown() {
    JUKEBOX_STATE& j = g_jukebox;
    SoundQueue_Destroy(&j.queue);
    VoiceHandle_Release(&j.player);
    // Frames still run after shutdown: a pending next track must not claim from a pool that
    // may be gone with its owner.
    VoiceHandle_Init(&j.player, nullptr, 0, nullptr, 0);
    j.state = JUKEBOX_STOPPED;
    // Clears a pending next track, or the next Jukebox_Update would call Jukebox_Start. The
    // playlist and the selected context stay as they are.
    j.endAction = JUKEBOX_END_NONE;
    j.started = 0;
    j.elapsed = 0.0f;
    j.volumeSource = nullptr;
}

JUKEBOX_STATE* Jukebox_GetState() { return &g_jukebox; }

// Switches the music by context name, ignoring case. Null stops without moving on; an unknown name
// stops and moves on, so the old context later starts with another stream.
void Jukebox_SelectContext(const char16_t* name) {
    JUKEBOX_STATE& j = g_jukebox;
    if (name == nullptr) {
        Jukebox_Stop(0);
        return;
    }
    int32_t found = -1;
    for (int32_t c = 0; c < JUKEBOX_CONTEXTS; ++c) {
        if (Hash_WideNoCase(kContexts[c].name) == Hash_WideNoCase(name)) found = c;
    }
    if (found < 0) {
        Jukebox_Stop(1);
        return;
    }
    // Selecting the context that is already playing or paused changes nothing, so its stream is
    // not restarted. The range test relies on the order of the state values.
    if (found == j.context && j.state >= JUKEBOX_PLAYING && j.state <= JUKEBOX_STOPPED_BY_PAUSE) return;
    const bool resumeLater = j.state == JUKEBOX_STOPPED_BY_PAUSE;
    // The stop must come before the context changes, because it moves on the position of the
    // context being left.
    if (!resumeLater) Jukebox_Stop(1);
    j.context = found;
    // Stopped by a pause, the jukebox just remembers the new context; Jukebox_Resume starts it.
    if (resumeLater) return;
    Jukebox_Start();
}

// The one way in for a first track and for each following one that Jukebox_Update starts. A
// nonzero result from the claim ends it with nothing changed. An empty user playlist sets the
// settings' stopped flag instead of playing.
void Jukebox_Start() {
    JUKEBOX_STATE& j = g_jukebox;
    if (VoiceHandle_Claim(&j.player, 0) != 0) return;
    if (!UserContext()) {
        Jukebox_PlayFromPackage();
    } else if (j.count > 0) {
        Jukebox_PlayEntry(j.current);
    } else {
        GameSettings_SetPlaylistStopped(1);
    }
    j.started = 1;
}

void Jukebox_PlayFromPackage() {
    JUKEBOX_STATE& j = g_jukebox;
    const AUDIO_STREAM_BANK* list = QueryList(Context().package);
    if (list == nullptr) return;
    VoiceHandle_Reformat(&j.player, list);
    if (j.state == JUKEBOX_PLAYING) VoiceHandle_Stop(&j.player);
    j.state = JUKEBOX_PLAYING;
    // A position outside the bank is handled as a stream that has just ended, so a new position is
    // chosen and tried at the next update. Position 7 in a bank of 5 with an advance of 2 becomes
    // 9 % 5 = 4.
    if (j.positions[j.context] < 0 || j.positions[j.context] >= list->segmentCount) {
        Jukebox_OnStreamEnd(0, nullptr);
        return;
    }
    PlayStream(list, j.positions[j.context]);
}

void Jukebox_PlayEntry(JUKEBOX_ENTRY* e) {
    JUKEBOX_STATE& j = g_jukebox;
    // The stopped flag in the settings blocks playlist entries here, whichever path asked for
    // them.
    if (e == nullptr || e == &j.head || GameSettings_GetPlaylistStopped()) return;
    if (!Matches(e) || Beyond(e)) {
        Jukebox_StopEntry(e);
        return;
    }
    // Resuming after a stop by pause goes through Jukebox_Start and may start the old current
    // entry. The steps below then stop that voice and play the requested entry.
    if (Jukebox_IsPaused()) Jukebox_Resume();
    // In a package context the playlist's current entry stays where it is when a single entry is
    // played.
    if (UserContext()) j.current = e;
    j.elapsed = 0.0f;
    const AUDIO_STREAM_BANK* list = QueryList(kStreamNames[e->number]);
    if (list == nullptr) return;
    VoiceHandle_Reformat(&j.player, list);
    if (j.state == JUKEBOX_PLAYING) VoiceHandle_Stop(&j.player);
    j.state = JUKEBOX_PLAYING;
    const int32_t index = Jukebox_GetStreamIndex(e);
    if (index >= list->segmentCount) {
        Jukebox_OnStreamEnd(0, nullptr);
        return;
    }
    PlayStream(list, index);
}

// Chooses what comes next but starts nothing, as it is called from the sound queue and also from
// inside the two play functions. Starting here could call those functions again from within
// themselves, so the choice waits in endAction for Jukebox_Update.
void Jukebox_OnStreamEnd(int32_t cancelled, void*) {
    JUKEBOX_STATE& j = g_jukebox;
    // A stopped track did not finish: the stop decides what comes next.
    if (cancelled) return;
    if (!UserContext()) {
        const AUDIO_STREAM_BANK* list = QueryList(Context().package);
        const int32_t count = list != nullptr ? list->segmentCount : 0;
        int32_t& position = j.positions[j.context];
        if (Context().listMode == 0) {
            ++position;
            j.endAction = position < count ? JUKEBOX_END_NEXT : JUKEBOX_END_STOP;
        } else if (Context().listMode == 1) {
            // Position 3 of 5 with an advance of 2 becomes 0. With one stream or none the position
            // is left, and the next line brings it back to 0 if it is out of range.
            if (count > 1) position = (position + PackageAdvance(count)) % count;
            if (position >= count) position = 0;
            j.endAction = JUKEBOX_END_NEXT;
        } else {
            j.endAction = JUKEBOX_END_NEXT;
        }
        return;
    }
    if (j.current == &j.head || j.count == 0) {
        j.endAction = JUKEBOX_END_STOP;
        return;
    }
    // In any other play mode the current entry stays, so the same song plays again.
    if (j.playMode == JUKEBOX_MODE_IN_ORDER) {
        j.current = Following(j.current);
    } else if (j.playMode == JUKEBOX_MODE_SHUFFLE) {
        // With two or more entries the steps are at least 1 and less than the count, so shuffle
        // never lands on the song that just ended.
        for (int32_t n = ShuffleSteps(j.count); n > 0; --n) j.current = Following(j.current);
    }
    j.endAction = JUKEBOX_END_NEXT;
}

// Moves the current entry by the same rules as the end of a stream, but plays it at once. The
// direction matters only in order; shuffle steps forward either way, and other modes restart the
// current song. Package contexts are not affected.
static void Advance(bool forward) {
    JUKEBOX_STATE& j = g_jukebox;
    if (!UserContext() || j.current == &j.head || j.count == 0) return;
    if (j.playMode == JUKEBOX_MODE_IN_ORDER) {
        j.current = forward ? Following(j.current) : Preceding(j.current);
    } else if (j.playMode == JUKEBOX_MODE_SHUFFLE) {
        for (int32_t n = ShuffleSteps(j.count); n > 0; --n) j.current = Following(j.current);
    }
    Jukebox_PlayEntry(j.current);
}

void Jukebox_AdvanceNext() { Advance(true); }
void Jukebox_AdvancePrevious() { Advance(false); }

// The entry serves only as a null test: there is one player, and whatever it plays is stopped.
void Jukebox_StopEntry(JUKEBOX_ENTRY* e) {
    JUKEBOX_STATE& j = g_jukebox;
    if (e == nullptr) return;
    if (j.state == JUKEBOX_PLAYING || j.state == JUKEBOX_PAUSED) VoiceHandle_Stop(&j.player);
    j.state = JUKEBOX_STOPPED;
    j.elapsed = 0.0f;
}

// Ends playing and gives the voice back. With advance set, the next start continues with another
// stream or song; list mode 2 and the GameType_Is7Sub4 case keep the package position.
void Jukebox_Stop(int32_t advance) {
    JUKEBOX_STATE& j = g_jukebox;
    if (advance) {
        if (!UserContext()) {
            if (Context().listMode != 2 && !GameType_Is7Sub4()) {
                const AUDIO_STREAM_BANK* list = QueryList(Context().package);
                const int32_t count = list != nullptr ? list->segmentCount : 0;
                if (count > 1) j.positions[j.context] = (j.positions[j.context] + PackageAdvance(count)) % count;
            }
        } else if (j.started) {
            // This starts the next song as well as making it current; the code below stops it
            // again, so what lasts is the moved current entry. It has to come before the voice is
            // released.
            Jukebox_AdvanceNext();
        }
    }
    VoiceHandle_Release(&j.player);
    if (!UserContext()) {
        VoiceHandle_Stop(&j.player);
        j.elapsed = 0.0f;
        j.state = JUKEBOX_STOPPED;
    } else {
        Jukebox_StopEntry(j.current);
        j.state = JUKEBOX_STOPPED;
        j.elapsed = 0.0f;
    }
    j.started = 0;
    // Cleared last, because the advance above may have set it through Jukebox_OnStreamEnd, and
    // Jukebox_Update would then start the music again.
    j.endAction = JUKEBOX_END_NONE;
}

void Jukebox_Pause() {
    JUKEBOX_STATE& j = g_jukebox;
    if (j.state == JUKEBOX_PLAYING) {
        VoiceHandle_Pause(&j.player);
        j.state = JUKEBOX_PAUSED;
    } else {
        // A jukebox that was stopped is marked as stopped by the pause, so that resuming starts it
        // and a context chosen meanwhile is held until then.
        j.state = j.state == JUKEBOX_PLAYING_RESUME_LATER ? JUKEBOX_PAUSE_PENDING : JUKEBOX_STOPPED_BY_PAUSE;
    }
}

void Jukebox_Resume() {
    JUKEBOX_STATE& j = g_jukebox;
    if (j.state == JUKEBOX_PAUSED) {
        if (j.player.voice != nullptr && j.player.voice->pauseCount > 0) VoiceHandle_Resume(&j.player);
        j.state = JUKEBOX_PLAYING;
    } else if (j.state == JUKEBOX_PAUSE_PENDING) {
        j.state = JUKEBOX_PLAYING_RESUME_LATER;
    } else if (j.state == JUKEBOX_STOPPED_BY_PAUSE) {
        // The state must leave the paused range before the start: Jukebox_PlayEntry resumes a
        // paused jukebox, so the two would otherwise call each other without end.
        j.state = JUKEBOX_STOPPED;
        Jukebox_Start();
    }
}

int32_t Jukebox_IsPlaying() {
    return g_jukebox.state == JUKEBOX_PLAYING || g_jukebox.state == JUKEBOX_PLAYING_RESUME_LATER ? 1 : 0;
}

// The paused states must stay next to each other in the enum for this range test to hold.
int32_t Jukebox_IsPaused() { return g_jukebox.state >= JUKEBOX_PAUSED && g_jukebox.state <= JUKEBOX_STOPPED_BY_PAUSE ? 1 : 0; }

void Jukebox_Update(float frameTime) {
    JUKEBOX_STATE& j = g_jukebox;
    if (Jukebox_IsPlaying()) {
        // Time played is summed from frame times, in milliseconds, and not read from the stream;
        // it stands still while paused.
        j.elapsed += frameTime * 1000.0f;
        if (j.volumeSource != nullptr) VoiceHandle_SetVolumeGroup(&j.player, j.volumeSource);
    }
    if (j.endAction == JUKEBOX_END_STOP) {
        GameSettings_SetPlaylistStopped(1);
        j.endAction = JUKEBOX_END_NONE;
    } else if (j.endAction == JUKEBOX_END_NEXT) {
        // Cleared before the start, because the start may set it again when a position or index is
        // out of range; clearing it afterwards would lose that request.
        j.endAction = JUKEBOX_END_NONE;
        Jukebox_Start();
    }
}

void Jukebox_Draw() {}

// The pointer is kept and used again by PlayStream and by each update while playing, so the source
// has to live until it is replaced or the jukebox is shut down.
void Jukebox_SetVolumeSource(const VOLUME_GROUP* source) {
    g_jukebox.volumeSource = source;
    VoiceHandle_SetVolumeGroup(&g_jukebox.player, source);
}

int32_t Jukebox_IsUserContext() { return UserContext() ? 1 : 0; }
int32_t Jukebox_GetContextMode() { return Context().listMode; }
float Jukebox_GetElapsed() { return g_jukebox.elapsed; }

TEXT_HANDLE* Jukebox_GetElapsedText(TEXT_HANDLE* out) {
    const float ms = g_jukebox.elapsed;
    // Converting a negative float to an unsigned type is undefined in C++, so values of zero or
    // less are shown as 0.
    return Jukebox_FormatDuration(out, ms > 0.0f ? static_cast<uint32_t>(ms) : 0u);
}
