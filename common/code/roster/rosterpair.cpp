/*
 * Copies one or two teams, their players and an optional arena into a single block of fixed size,
 * and converts that block between a stored and a usable form. Its parts lie in one order: header,
 * teams, arena, players, extensions, strings. Building writes them through three advancing cursors
 * and leaves addresses in the references; packing turns these into self-relative offsets, and
 * unpacking turns them back. Check works out the layout again from the header and compares
 * references with it, so building and checking must agree on the order. Unpacking converts nothing
 * until that check has passed.
 */
#include "common/code/roster/rosterpair.h"

#include <cstring>
#include <initializer_list>

#include "common/code/roster/roster_local.h"
#include "common/code/roster/rosterreloc.h"
#include "core/wstr.h"

namespace {

constexpr uint32_t kTeam = sizeof(TEAM_RECORD);
constexpr uint32_t kArena = sizeof(ARENA_RECORD);
constexpr uint32_t kPlayer = sizeof(PLAYER_RECORD);
constexpr uint32_t kExtension = PLAYER_EXTENSION_SIZE;
// Target can hand this out beside true without confusion, because a real target has been held to
// the image size, which is far below it.
constexpr uint32_t kNone = 0xFFFFFFFFu;  // a reference to nothing
constexpr int32_t kLineupSlots = static_cast<int32_t>(TEAM_LINEUP_GROUPS * TEAM_LINEUP_GROUP_SIZE);

// ---- Building ----

// A source record's strings cut to the image's string room, so that any two teams fit its size.
struct CUT_STRINGS {
    // There is one row for each arena string. The same store also serves a team's six names and a
    // player's three, so the row count must not fall below six.
    char16_t text[ARENA_STRING_COUNT][ROSTER_PAIR_STRING_CHARS];
    int32_t used;
};

// Each string takes the next row, so a store serves a single record. Null stays null and takes no
// row. The result points into the store, which has to outlive the copying of the record.
char16_t* Cut(CUT_STRINGS* store, const char16_t* s)
{
    if (s == nullptr) return nullptr;
    char16_t* to = store->text[store->used++];
    Str_CopyBounded(to, s, ROSTER_PAIR_STRING_CHARS);
    return to;
}

// CountListed and CopyListed both walk up to this length, so the room reckoned beforehand matches
// what is copied.
int32_t ListLength(const TEAM_RECORD* team)
{
    return team->playerCount < TEAM_PLAYER_SLOTS ? int32_t{team->playerCount} : int32_t{TEAM_PLAYER_SLOTS};
}

// A null team gives 0, which covers an absent away team. With extended set, only players who have
// an extension record count.
int32_t CountListed(const TEAM_RECORD* team, bool extended)
{
    int32_t n = 0;
    for (int32_t i = 0; team != nullptr && i < ListLength(team); ++i) {
        const PLAYER_RECORD* p = team->players[i];
        n += p != nullptr && (!extended || p->extension != nullptr) ? 1 : 0;
    }
    return n;
}

TEAM_RECORD* CopyTeam(const TEAM_RECORD* team, uint8_t** records, uint8_t** strings)
{
    // Works on a local copy, so that the names can point at the cut strings without altering the
    // caller's team.
    TEAM_RECORD source = *team;
    CUT_STRINGS cut{};
    for (char16_t** name : {&source.name1, &source.name2, &source.name3, &source.name4, &source.name5, &source.name6})
        *name = Cut(&cut, *name);
    // The cursor is handed over by address and moves on during the copy, so the new record's place
    // is noted first.
    auto* copy = reinterpret_cast<TEAM_RECORD*>(*records);
    Team_CopyDetached(&source, records, strings);
    return copy;
}

ARENA_RECORD* CopyArena(const ARENA_RECORD* arena, uint8_t** records, uint8_t** strings)
{
    ARENA_RECORD source = *arena;
    CUT_STRINGS cut{};
    // As in CopyTeam, only the local copy is pointed at the cut strings.
    for (char16_t*& s : source.strings) s = Cut(&cut, s);
    auto* copy = reinterpret_cast<ARENA_RECORD*>(*records);
    Arena_CopyDetached(&source, records, strings);
    return copy;
}

// The team's listed players copied after the records so far, in list order; the copy's list and
// line-up name the copies. A player's extension record (a created player's face) is copied at the
// extension cursor and his copy names it; nothing else of the roster travels: no college, club
// or game record.
void CopyListed(const TEAM_RECORD* team, TEAM_RECORD* copy, uint8_t** records, uint8_t** extensions, uint8_t** strings)
{
    int32_t listed = 0;
    for (int32_t i = 0; i < ListLength(team); ++i) {
        const PLAYER_RECORD* player = team->players[i];
        if (player == nullptr) continue;
        PLAYER_RECORD source = *player;
        CUT_STRINGS cut{};
        source.lastName = Cut(&cut, source.lastName);
        source.firstName = Cut(&cut, source.firstName);
        source.altName = Cut(&cut, source.altName);
        auto* to = reinterpret_cast<PLAYER_RECORD*>(*records);
        Player_CopyDetached(&source, records, strings);
        // These would lead out of the image. PlayerCopyOk turns down a copy whose college, team or
        // gameRecord is set, and an extension may only name a copy inside the image.
        to->college = nullptr;
        to->team = nullptr;
        to->extension = nullptr;
        to->gameRecord = nullptr;
        // Asks the original player, since the copy's reference was just cleared. Extensions are
        // laid down in player order, which is the order PlayerCopyOk insists on.
        if (player->extension != nullptr) {
            std::memcpy(*extensions, player->extension, kExtension);
            to->extension = *extensions;
            *extensions += kExtension;
        }
        // Gaps close up: A, null, B becomes two entries and a count of 2, because TeamOk allows no
        // empty entry within the count.
        copy->players[listed++] = to;
        // s runs through all groups as one row: with a group size of 5, slot 7 would be group 1,
        // place 2. The comparison uses the original's address, and a player who stands in several
        // groups gets the same copy in each.
        for (int32_t s = 0; s < kLineupSlots; ++s) {
            if (team->lineup[s / TEAM_LINEUP_GROUP_SIZE][s % TEAM_LINEUP_GROUP_SIZE] == player)
                copy->lineup[s / TEAM_LINEUP_GROUP_SIZE][s % TEAM_LINEUP_GROUP_SIZE] = to;
        }
    }
    copy->playerCount = static_cast<uint8_t>(listed);
}

// ---- Checking ----

// The image's parts where the fixed order puts them, as image offsets.
struct LAYOUT {
    uint32_t teams;      // 1 or 2
    uint32_t arenaAt;    // 0 without an arena
    uint32_t playersAt;  // the first player copy
    uint32_t players;
    uint32_t extensionsAt;  // the first extension copy, right after the players
    uint32_t extensions;
    uint32_t stringsAt;
    uint32_t stringsEnd;
};

// An image seen in one of its two forms: stored references are self-relative offsets, usable
// ones addresses.
struct VIEW {
    const uint8_t* bytes;
    uint32_t size;
    bool stored;
};

// Pointer fields are read through this as well, so the image relies on references being four bytes
// wide.
uint32_t Word(const VIEW& v, uint32_t at) { return Ref_Load(v.bytes + at); }

// The image offset the reference at `field` names (kNone for none): false when it lands outside
// the image (one past the end only names an end).
bool Target(const VIEW& v, uint32_t field, uint32_t* target)
{
    // A stored value is the distance from its own field plus one, which keeps 0 free for "none": a
    // field at offset 16 holding 49 names offset 64. A usable value has the image's address
    // subtracted: 0x1040 in an image at 0x1000 names offset 0x40.
    const uint32_t value = Word(v, field);
    if (value == 0) {
        *target = kNone;
        return true;
    }
    // Both forms wrap on 32 bits: a target before the image comes out far past its end.
    const uint32_t t = v.stored ? field + value - 1u : value - static_cast<uint32_t>(reinterpret_cast<uintptr_t>(v.bytes));
    *target = t;
    // Equality is allowed for the sake of stringEnd. Callers that expect a record or a string at
    // the target apply a tighter range of their own.
    return t <= v.size;
}

// An empty reference gives kNone, which matches no real offset, so it fails here too. Where a part
// may be absent, the caller tests for a zero word itself.
bool Names(const VIEW& v, uint32_t field, uint32_t expected)
{
    uint32_t t = 0;
    return Target(v, field, &t) && t == expected;
}

// An absent string passes. Any other has to start inside the string area, a whole number of
// characters from its beginning, and meet its terminator before the area ends, so that a reader
// stops within the image.
bool StringOk(const VIEW& v, const LAYOUT& l, uint32_t field)
{
    uint32_t t = 0;
    if (!Target(v, field, &t)) return false;
    if (t == kNone) return true;
    if (t < l.stringsAt || t >= l.stringsEnd || ((t - l.stringsAt) & 1u) != 0) return false;
    for (uint32_t at = t; at + 1 < l.stringsEnd; at += 2) {
        if (v.bytes[at] == 0 && v.bytes[at + 1] == 0) return true;
    }
    return false;  // runs past the string area
}

// The reference has to land on the start of a player copy, not in the middle of one. Without
// player copies the range is empty, and only an empty reference that is not required passes.
bool PlayerOk(const VIEW& v, const LAYOUT& l, uint32_t field, bool required)
{
    uint32_t t = 0;
    if (!Target(v, field, &t)) return false;
    if (t == kNone) return !required;
    return t >= l.playersAt && t < l.playersAt + l.players * kPlayer && (t - l.playersAt) % kPlayer == 0;
}

// count is in four-byte words, not bytes.
bool AllZero(const VIEW& v, uint32_t at, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        if (Word(v, at + 4 * i) != 0) return false;
    return true;
}

bool TeamOk(const VIEW& v, const LAYOUT& l, uint32_t at)
{
    const uint32_t count = v.bytes[at + offsetof(TEAM_RECORD, playerCount)];
    if (count > TEAM_PLAYER_SLOTS) return false;
    // The list holds exactly its count of player copies; the line-up names only copies.
    for (uint32_t i = 0; i < TEAM_PLAYER_SLOTS; ++i) {
        const uint32_t field = at + offsetof(TEAM_RECORD, players) + 4 * i;
        if (i < count ? !PlayerOk(v, l, field, true) : Word(v, field) != 0) return false;
    }
    for (int32_t s = 0; s < kLineupSlots; ++s)
        if (!PlayerOk(v, l, at + offsetof(TEAM_RECORD, lineup) + 4u * s, false)) return false;
    for (uint32_t name : {offsetof(TEAM_RECORD, name1), offsetof(TEAM_RECORD, name2), offsetof(TEAM_RECORD, name3),
                          offsetof(TEAM_RECORD, name4), offsetof(TEAM_RECORD, name5), offsetof(TEAM_RECORD, name6)}) {
        if (!StringOk(v, l, at + name)) return false;
    }
    uint32_t arena = 0;
    // A team may name no arena. If it names one, it has to be the image's single arena copy, so in
    // an image without an arena any reference fails.
    if (!Target(v, at + offsetof(TEAM_RECORD, arena), &arena) || (arena != kNone && (l.arenaAt == 0 || arena != l.arenaAt)))
        return false;
    // What a detached copy never holds: a second list, rivals, staff.
    return AllZero(v, at + offsetof(TEAM_RECORD, players2), TEAM_PLAYER_SLOTS) &&
           AllZero(v, at + offsetof(TEAM_RECORD, rivals), 3) && AllZero(v, at + offsetof(TEAM_RECORD, staff), TEAM_STAFF_SLOTS);
}

// `*extended` counts the player copies before this one that name an extension copy: each names
// the next one in order, so that every extension copy belongs to exactly one player.
bool PlayerCopyOk(const VIEW& v, const LAYOUT& l, uint32_t at, uint32_t* extended)
{
    uint32_t extension = 0;
    if (!Target(v, at + offsetof(PLAYER_RECORD, extension), &extension)) return false;
    if (extension != kNone) {
        // If players 0 and 3 have extensions, player 0 must name extensionsAt and player 3
        // extensionsAt + kExtension. Two players sharing a copy, or copies in swapped order, fail
        // here.
        if (*extended >= l.extensions || extension != l.extensionsAt + *extended * kExtension) return false;
        ++*extended;
    }
    return StringOk(v, l, at + offsetof(PLAYER_RECORD, lastName)) && StringOk(v, l, at + offsetof(PLAYER_RECORD, firstName)) &&
           StringOk(v, l, at + offsetof(PLAYER_RECORD, altName)) &&
           Word(v, at + offsetof(PLAYER_RECORD, college)) == 0 && Word(v, at + offsetof(PLAYER_RECORD, team)) == 0 &&
           Word(v, at + offsetof(PLAYER_RECORD, gameRecord)) == 0;
}

bool Check(const VIEW& v, LAYOUT* out)
{
    // These tests come first because the header words can be read only once the image is known to
    // have its full size.
    if (v.bytes == nullptr || (reinterpret_cast<uintptr_t>(v.bytes) & 3u) != 0 || v.size != ROSTER_PAIR_IMAGE_SIZE) return false;
    if (Word(v, offsetof(ROSTER_PAIR_IMAGE, size)) != v.size) return false;
    // The form has to agree with the view, or offsets would be taken for addresses.
    if (Word(v, offsetof(ROSTER_PAIR_IMAGE, form)) != (v.stored ? ROSTER_PAIR_STORED : ROSTER_PAIR_USABLE)) return false;
    if (!AllZero(v, offsetof(ROSTER_PAIR_IMAGE, spare), 2)) return false;
    LAYOUT l{};
    if (!Names(v, offsetof(ROSTER_PAIR_IMAGE, home), ROSTER_PAIR_FIRST_TEAM)) return false;
    // The away team either stands directly behind the home team or is absent with a zero word.
    if (Names(v, offsetof(ROSTER_PAIR_IMAGE, away), ROSTER_PAIR_FIRST_TEAM + kTeam))
        l.teams = 2;
    else if (Word(v, offsetof(ROSTER_PAIR_IMAGE, away)) == 0)
        l.teams = 1;
    else
        return false;
    // Each part's offset follows from the parts before it, and the header only has to agree. With
    // two teams and no arena, the players start at ROSTER_PAIR_FIRST_TEAM + 2 * kTeam.
    const uint32_t afterTeams = ROSTER_PAIR_FIRST_TEAM + l.teams * kTeam;
    if (Names(v, offsetof(ROSTER_PAIR_IMAGE, arena), afterTeams))
        l.arenaAt = afterTeams;
    else if (Word(v, offsetof(ROSTER_PAIR_IMAGE, arena)) != 0)
        return false;
    l.playersAt = afterTeams + (l.arenaAt != 0 ? kArena : 0);
    const auto players = static_cast<int32_t>(Word(v, offsetof(ROSTER_PAIR_IMAGE, playerCount)));
    // Tested before the count is multiplied by the record size, so that a wild count cannot wrap
    // the offsets worked out from it.
    if (players < 0 || players > static_cast<int32_t>(ROSTER_PAIR_MAX_PLAYERS)) return false;
    l.players = static_cast<uint32_t>(players);
    if (l.players > 0 ? !Names(v, offsetof(ROSTER_PAIR_IMAGE, players), l.playersAt)
                      : Word(v, offsetof(ROSTER_PAIR_IMAGE, players)) != 0)
        return false;
    l.extensionsAt = l.playersAt + l.players * kPlayer;
    const auto extensions = static_cast<int32_t>(Word(v, offsetof(ROSTER_PAIR_IMAGE, extensionCount)));
    // A player names at most one extension copy, so there cannot be more of them than players.
    if (extensions < 0 || extensions > players) return false;
    l.extensions = static_cast<uint32_t>(extensions);
    if (l.extensions > 0 ? !Names(v, offsetof(ROSTER_PAIR_IMAGE, extensions), l.extensionsAt)
                         : Word(v, offsetof(ROSTER_PAIR_IMAGE, extensions)) != 0)
        return false;
    l.stringsAt = l.extensionsAt + l.extensions * kExtension;
    if (!Names(v, offsetof(ROSTER_PAIR_IMAGE, stringStart), l.stringsAt)) return false;
    // Target holds stringsEnd to the image size, and it may not lie before stringsAt, so all the
    // parts ahead of it fit in the image. The record checks below rely on this for their reads and
    // have to stay after it.
    if (!Target(v, offsetof(ROSTER_PAIR_IMAGE, stringEnd), &l.stringsEnd) || l.stringsEnd == kNone ||
        l.stringsEnd < l.stringsAt || ((l.stringsEnd - l.stringsAt) & 1u) != 0)
        return false;
    for (uint32_t k = 0; k < l.teams; ++k)
        if (!TeamOk(v, l, ROSTER_PAIR_FIRST_TEAM + k * kTeam)) return false;
    // Reads the first words of the arena record as its string references, which requires strings
    // to stand at the start of ARENA_RECORD.
    for (uint32_t i = 0; l.arenaAt != 0 && i < ARENA_STRING_COUNT; ++i)
        if (!StringOk(v, l, l.arenaAt + 4 * i)) return false;
    uint32_t extended = 0;
    for (uint32_t i = 0; i < l.players; ++i)
        if (!PlayerCopyOk(v, l, l.playersAt + i * kPlayer, &extended)) return false;
    if (extended != l.extensions) return false;  // an extension copy nobody names
    // Handed out only after the last test, so a failed check leaves the caller's layout as it was.
    if (out != nullptr) *out = l;
    return true;
}

template <typename T>
T* At(void* image, uint32_t offset)
{
    return reinterpret_cast<T*>(static_cast<uint8_t*>(image) + offset);
}

}  // namespace

// The size is the same for any pairing, so the away team and arena are not looked at. A missing
// home team gives 0, matching the null that building returns for it.
uint32_t Roster_GetTeamPairImageSize(TEAM_RECORD* home, TEAM_RECORD*, ARENA_RECORD*)
{
    return home != nullptr ? ROSTER_PAIR_IMAGE_SIZE : 0u;
}

// Fills the caller's memory, which has to offer ROSTER_PAIR_IMAGE_SIZE bytes, on a four-byte
// boundary if the image is to pass Check. The source records are only read.
void* Roster_BuildTeamPairImage(void* memory, TEAM_RECORD* home, TEAM_RECORD* away, ARENA_RECORD* arena)
{
    if (memory == nullptr || home == nullptr) return nullptr;
    auto* base = static_cast<uint8_t*>(memory);
    // Leaves the spare words and the list entries behind each count at 0, as Check requires.
    std::memset(base, 0, ROSTER_PAIR_IMAGE_SIZE);
    auto* image = reinterpret_cast<ROSTER_PAIR_IMAGE*>(base);
    // Counting comes before copying, because the extensions and strings start behind all the
    // records. With 12 and 13 listed players, 3 of them with extensions, the extensions begin
    // after 25 player copies and the strings 3 extension copies later.
    const int32_t players = CountListed(home, false) + CountListed(away, false);
    const int32_t extended = CountListed(home, true) + CountListed(away, true);
    uint8_t* records = base + ROSTER_PAIR_FIRST_TEAM;
    uint8_t* extensions = records + (away != nullptr ? 2 : 1) * kTeam + (arena != nullptr ? kArena : 0) +
                          static_cast<uint32_t>(players) * kPlayer;
    uint8_t* strings = extensions + static_cast<uint32_t>(extended) * kExtension;
    image->extensionCount = extended;
    image->extensions = extended > 0 ? extensions : nullptr;
    image->stringStart = reinterpret_cast<char16_t*>(strings);
    // These calls set the record order that Check expects: home, away, arena, then the home
    // players and the away players.
    TEAM_RECORD* homeCopy = CopyTeam(home, &records, &strings);
    TEAM_RECORD* awayCopy = away != nullptr ? CopyTeam(away, &records, &strings) : nullptr;
    ARENA_RECORD* arenaCopy = arena != nullptr ? CopyArena(arena, &records, &strings) : nullptr;
    // Noted now, because copying the players moves the cursor on.
    auto* first = reinterpret_cast<PLAYER_RECORD*>(records);
    CopyListed(home, homeCopy, &records, &extensions, &strings);
    if (awayCopy != nullptr) CopyListed(away, awayCopy, &records, &extensions, &strings);
    homeCopy->arena = arenaCopy;
    image->size = ROSTER_PAIR_IMAGE_SIZE;
    image->form = ROSTER_PAIR_USABLE;
    image->home = homeCopy;
    image->away = awayCopy;
    image->arena = arenaCopy;
    image->playerCount = players;
    image->players = players > 0 ? first : nullptr;
    // The cursor now stands behind the last string, which marks the end of the string area.
    image->stringEnd = reinterpret_cast<char16_t*>(strings);
    return image;
}

void Roster_PackImage(void* image)
{
    auto* pair = static_cast<ROSTER_PAIR_IMAGE*>(image);
    // An image already in stored form is left alone, so a second call does not convert its
    // references twice.
    if (pair == nullptr || pair->form != ROSTER_PAIR_USABLE) return;
    // The records first, while the header still holds their addresses.
    for (TEAM_RECORD* team : {pair->home, pair->away})
        if (team != nullptr) Team_Unrelocate(team);
    if (pair->arena != nullptr) Arena_Unrelocate(pair->arena);
    for (int32_t i = 0; pair->players != nullptr && i < pair->playerCount; ++i) Player_Unrelocate(&pair->players[i]);
    Ref_Unrelocate(&pair->home);
    Ref_Unrelocate(&pair->away);
    Ref_Unrelocate(&pair->arena);
    Ref_Unrelocate(&pair->players);
    Ref_Unrelocate(&pair->stringStart);
    Ref_Unrelocate(&pair->stringEnd);
    Ref_Unrelocate(&pair->extensions);
    // Set once the references are converted, since this word tells later calls how to read them.
    pair->form = ROSTER_PAIR_STORED;
}

int32_t Roster_UnpackImage(void* image, uint32_t size)
{
    // The form word is read before Check has looked at the size, so at least the header has to be
    // there.
    if (image == nullptr || size < ROSTER_PAIR_HEADER_SIZE) return 0;
    const uint32_t form = Ref_Load(At<uint8_t>(image, offsetof(ROSTER_PAIR_IMAGE, form)));
    LAYOUT l{};
    // An image that is already usable is checked again but not converted, so unpacking twice is
    // harmless.
    if (form == ROSTER_PAIR_USABLE) return Check({static_cast<const uint8_t*>(image), size, false}, &l) ? 1 : 0;
    // The whole image is checked before the first reference changes, so a refused image stays as
    // it came.
    if (form != ROSTER_PAIR_STORED || !Check({static_cast<const uint8_t*>(image), size, true}, &l)) return 0;
    auto* pair = static_cast<ROSTER_PAIR_IMAGE*>(image);
    Ref_Relocate(&pair->home);
    Ref_Relocate(&pair->away);
    Ref_Relocate(&pair->arena);
    Ref_Relocate(&pair->players);
    Ref_Relocate(&pair->stringStart);
    Ref_Relocate(&pair->stringEnd);
    Ref_Relocate(&pair->extensions);
    // The records are found through the checked layout, not through the header's references.
    for (uint32_t k = 0; k < l.teams; ++k) Team_Relocate(At<TEAM_RECORD>(image, ROSTER_PAIR_FIRST_TEAM + k * kTeam));
    if (l.arenaAt != 0) Arena_Relocate(At<ARENA_RECORD>(image, l.arenaAt));
    for (uint32_t i = 0; i < l.players; ++i) Player_Relocate(At<PLAYER_RECORD>(image, l.playersAt + i * kPlayer));
    pair->form = ROSTER_PAIR_USABLE;
    return 1;
}

int32_t Roster_ActivateImage(void* image, uint32_t size, int32_t)
{
    return Roster_UnpackImage(image, size);
}

void Roster_DeactivateImage(void* image, int32_t)
{
    Roster_PackImage(image);
}

// Accepts the stored form only, whereas Roster_IsTeamPairImageSound takes either. Nothing in the
// image is changed.
int32_t Roster_CheckTeamPairImage(const void* image, uint32_t size)
{
    return Check({static_cast<const uint8_t*>(image), size, true}, nullptr) ? 1 : 0;
}

int32_t Roster_IsTeamPairImageSound(const void* image, uint32_t size)
{
    if (image == nullptr || size < ROSTER_PAIR_HEADER_SIZE) return 0;
    const uint32_t form = Ref_Load(static_cast<const uint8_t*>(image) + offsetof(ROSTER_PAIR_IMAGE, form));
    // An unknown form word is viewed as usable and then fails Check's form test.
    return Check({static_cast<const uint8_t*>(image), size, form == ROSTER_PAIR_STORED}, nullptr) ? 1 : 0;
}

namespace {

// A usable image whose header names its parts where the layout puts them; anything else (a
// stored image, words that only claim the usable form) lends nothing.
const ROSTER_PAIR_IMAGE* Usable(void* image)
{
    auto* pair = static_cast<const ROSTER_PAIR_IMAGE*>(image);
    // Looks at the header alone; player lists and strings are not examined, so this is much less
    // than Check does.
    if (pair == nullptr || pair->form != ROSTER_PAIR_USABLE || pair->size != ROSTER_PAIR_IMAGE_SIZE) return nullptr;
    const TEAM_RECORD* away = At<TEAM_RECORD>(image, ROSTER_PAIR_FIRST_TEAM + kTeam);
    // The arena's place depends on whether there is an away team, as in Check.
    const uint32_t afterTeams = ROSTER_PAIR_FIRST_TEAM + (pair->away != nullptr ? 2 : 1) * kTeam;
    if (pair->home != At<TEAM_RECORD>(image, ROSTER_PAIR_FIRST_TEAM) || (pair->away != nullptr && pair->away != away) ||
        (pair->arena != nullptr && pair->arena != At<ARENA_RECORD>(image, afterTeams)))
        return nullptr;
    return pair;
}

}  // namespace

TEAM_RECORD* Roster_GetTeamPairImageTeam(void* image, int32_t side)
{
    const ROSTER_PAIR_IMAGE* pair = Usable(image);
    if (pair == nullptr || side < 0 || side > 1) return nullptr;
    // Side 1 of an image with a single team gives null, the same answer as for an image that is
    // not usable.
    return side == 0 ? pair->home : pair->away;
}

ARENA_RECORD* Roster_GetTeamPairImageArena(void* image)
{
    const ROSTER_PAIR_IMAGE* pair = Usable(image);
    // Null can mean an unusable image or one built without an arena.
    return pair != nullptr ? pair->arena : nullptr;
}
