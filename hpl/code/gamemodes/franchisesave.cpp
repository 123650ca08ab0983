/*
 * Turns the live franchise state into one byte image with fixed offsets and rebuilds the state
 * from such an image. Addresses are stored as offsets into the roster image, as team numbers or as
 * 16-bit player and prospect indexes, and are resolved again against the roster loaded at that
 * moment, so the roster has to be in place before the unpacking. Loading checks the mode, the size
 * and the whole image, then loads the records book, and only after that clears and fills the
 * state. Pack and unpack spell out the same offsets separately, so a change to one needs the same
 * change in the other and in the checks.
 */
#include "hpl/code/gamemodes/franchisesave.h"
#include "common/code/shell/saverecord.h"
#include "common/code/shell/saveslots.h"

#include <cstring>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/recordsbook.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/inbox.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/scouting.h"
#include "hpl/code/gamemodes/teamhistory.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/trade.h"
#include "hpl/code/gamemodes/traderequest.h"

namespace {

// 255 stands for no team, also where the team number is stored in 32 bits. LIST_BYTES is 1056, the
// fixed distance from one list to the next however few items a list holds.
enum : uint32_t {
    NO_TEAM_BYTE = 255,
    MESSAGE_BYTES = 64,
    ITEM_BYTES = 88,
    LIST_BYTES = 12 * 88,  // a list's item places
};

// Copies bytewise because an image offset need not be aligned for T. The number of bytes written
// follows the argument's own type, so widening a state field would run over its neighbour in the
// image.
template <typename T>
void Put(uint8_t* image, uint32_t at, T value)
{
    std::memcpy(image + at, &value, sizeof value);
}

// The caller names the type, which must have the width Put wrote at that offset; the copy again
// avoids any demand on alignment.
template <typename T>
T Get(const uint8_t* image, uint32_t at)
{
    T value;
    std::memcpy(&value, image + at, sizeof value);
    return value;
}

const uint8_t* ImageBase() { return reinterpret_cast<const uint8_t*>(Roster_GetImage()); }

// A reference into the roster image as its offset (0 stays 0).
int32_t ToOffset(int32_t value)
{
    // The value is an address kept in 32 bits; going through uint32_t stops a high address from
    // being sign-extended where pointers are wider. With the image at 0x10000, a value of 0x10040
    // becomes 64, and an address before the image or past its end becomes 0.
    if (value == 0 || ImageBase() == nullptr) return 0;
    const uintptr_t p = static_cast<uintptr_t>(static_cast<uint32_t>(value));
    const uintptr_t base = reinterpret_cast<uintptr_t>(ImageBase());
    return p >= base && p < base + Roster_GetImageSize() ? static_cast<int32_t>(p - base) : 0;
}

// An offset back to a reference of its kind, or 0 when it names nothing of that kind.
int32_t FromOffset(int32_t kind, int32_t offset, bool news)
{
    // Offset 0 means none, so it is turned away together with negative offsets and those past the
    // loaded image.
    const uint8_t* base = ImageBase();
    if (offset <= 0 || base == nullptr || static_cast<uint32_t>(offset) >= Roster_GetImageSize()) return 0;
    const uint8_t* p = base + offset;
    auto ref = [](const void* r) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(r)); };
    // News and inbox have separate sets of kinds, and the flag says against which of them the
    // number is read.
    if ((news && kind == NEWS_PLAYER) || (!news && kind == INBOX_ARG_PLAYER)) {
        // The address counts as a player only if the index found for it leads back to exactly the
        // same address. An offset into the middle of a record therefore reads as none instead of
        // as a shifted record.
        const PLAYER_RECORD* r = reinterpret_cast<const PLAYER_RECORD*>(p);
        const int32_t i = Roster_GetPlayerIndex(r);
        return i >= 0 && Roster_GetPlayer(i) == r ? ref(r) : 0;
    }
    if (news && kind == NEWS_TEAM) {
        const TEAM_RECORD* r = reinterpret_cast<const TEAM_RECORD*>(p);
        const int32_t i = Roster_GetTeamIndex(r);
        return i >= 0 && Roster_GetTeam(i) == r ? ref(r) : 0;
    }
    if (news && kind == NEWS_STAFF) {
        const STAFF_RECORD* r = reinterpret_cast<const STAFF_RECORD*>(p);
        const int32_t i = Roster_GetRecord68Index(r);
        return i >= 0 && Roster_GetRecord68(i) == r ? ref(r) : 0;
    }
    if (!news && kind == INBOX_ARG_STRING) {
        // A string must end inside the image.
        if ((offset & 1) != 0) return 0;
        // Text is made of two-byte units, so the scan goes in steps of two and looks for a pair of
        // zero bytes. In an image of 100 bytes, a string at 96 has its pairs at 96 and 98
        // examined; if neither is zero, the reference becomes 0.
        const uint32_t size = Roster_GetImageSize();
        for (uint32_t at = static_cast<uint32_t>(offset); at + 1 < size; at += 2)
            if (base[at] == 0 && base[at + 1] == 0) return ref(p);
        return 0;
    }
    if (!news && kind == INBOX_ARG_NAME) {
        // A name has to be the exact start of an entry, searched first among the first names and
        // then among the last names.
        const int32_t n = Roster_GetFirstNameCount(), m = Roster_GetLastNameCount();
        for (int32_t i = 0; i < n; ++i)
            if (Roster_GetFirstName(i) == reinterpret_cast<const NAME_ENTRY*>(p)) return ref(p);
        for (int32_t i = 0; i < m; ++i)
            if (Roster_GetLastName(i) == reinterpret_cast<const NAME_ENTRY*>(p)) return ref(p);
        return 0;
    }
    return 0;
}

// The kinds whose value is an address. This list and the branches of FromOffset belong together: a
// kind added only here would be saved as an offset but come back as 0.
bool IsNewsReference(int32_t kind) { return kind == NEWS_PLAYER || kind == NEWS_TEAM || kind == NEWS_STAFF; }
bool IsInboxReference(int32_t kind) { return kind == INBOX_ARG_STRING || kind == INBOX_ARG_PLAYER || kind == INBOX_ARG_NAME; }

// The conversion is done on a copy, since the live item goes on being used and must keep its
// addresses.
void PackItem(uint8_t* image, uint32_t at, const NEWS_ITEM& item)
{
    NEWS_ITEM saved = item;
    for (int32_t i = 0; i < saved.paramCount && i < NEWS_PARAMS; ++i)
        if (IsNewsReference(saved.params[i].kind)) saved.params[i].value = ToOffset(saved.params[i].value);
    std::memcpy(image + at, &saved, ITEM_BYTES);
}

// The parameter count is brought into 0 to NEWS_PARAMS before the loop uses it as its bound, and a
// type outside the known ones becomes type 0.
void UnpackItem(const uint8_t* image, uint32_t at, NEWS_ITEM* item)
{
    std::memcpy(item, image + at, ITEM_BYTES);
    if (item->paramCount < 0) item->paramCount = 0;
    if (item->paramCount > NEWS_PARAMS) item->paramCount = NEWS_PARAMS;
    if (item->type < 0 || item->type >= NEWS_TYPE_COUNT) item->type = 0;
    for (int32_t i = 0; i < item->paramCount; ++i)
        if (IsNewsReference(item->params[i].kind)) item->params[i].value = FromOffset(item->params[i].kind, item->params[i].value, true);
}

// A null team, or one whose index is outside the league's team slots, is stored as 255.
int32_t TeamIndexOf(const TEAM_RECORD* team)
{
    const int32_t i = GameMode_GetTeamIndex(team);
    return team != nullptr && i >= 0 && i < LEAGUE_TEAM_SLOTS ? i : int32_t(NO_TEAM_BYTE);
}

// The way back from TeamIndexOf: a number at or past the team slots gives null, which the callers
// read as an empty place.
TEAM_RECORD* TeamAt(uint32_t index) { return index < static_cast<uint32_t>(LEAGUE_TEAM_SLOTS) ? GameMode_GetTeam(static_cast<int32_t>(index)) : nullptr; }

// The counts lie in a byte table of their own, one per list, apart from the items. Item 2 of list
// 1 goes to items + 1056 + 176, that is items + 1232.
void PackLists(uint8_t* image, const NEWS_LIST* lists, uint32_t counts, uint32_t items)
{
    for (int32_t l = 0; l < NEWS_LISTS; ++l) {
        const int32_t n = lists[l].count < 0 ? 0 : lists[l].count > NEWS_LIST_CAPACITY ? NEWS_LIST_CAPACITY : lists[l].count;
        image[counts + static_cast<uint32_t>(l)] = static_cast<uint8_t>(n);
        for (int32_t i = 0; i < n; ++i) PackItem(image, items + static_cast<uint32_t>(l) * LIST_BYTES + static_cast<uint32_t>(i) * ITEM_BYTES, lists[l].items[i]);
    }
}

// Only the counted items are written; the places after them keep what the caller left there, which
// is zeros because the state is cleared before the unpacking.
void UnpackLists(const uint8_t* image, NEWS_LIST* lists, uint32_t counts, uint32_t items)
{
    for (int32_t l = 0; l < NEWS_LISTS; ++l) {
        int32_t n = image[counts + static_cast<uint32_t>(l)];
        if (n > NEWS_LIST_CAPACITY) n = NEWS_LIST_CAPACITY;
        lists[l].count = n;
        for (int32_t i = 0; i < n; ++i)
            UnpackItem(image, items + static_cast<uint32_t>(l) * LIST_BYTES + static_cast<uint32_t>(i) * ITEM_BYTES, &lists[l].items[i]);
    }
}

// The news kind that stands for a transaction argument's reference kind, 0 for a value.
int32_t TransactionReference(int32_t kind)
{
    // Mapping to the news kinds lets the transactions share FromOffset with the news. A result of
    // 0 tells the callers to leave the argument's value as it is.
    return kind == TRANSACTION_ARG_PLAYER ? NEWS_PLAYER : kind == TRANSACTION_ARG_TEAM ? NEWS_TEAM
                                                       : kind == TRANSACTION_ARG_STAFF ? NEWS_STAFF : 0;
}

// The count is stored in full even when it exceeds the places of the log, while at most
// TRANSACTION_LOG_ENTRIES entries are written. The two numbers must not be mixed up when reading
// back.
void PackTransactions(uint8_t* image, const TRANSACTION_LOG& log)
{
    const int32_t count = log.count < 0 ? 0 : log.count;
    Put(image, FRANCHISE_IMAGE_TRANSACTION_COUNT, count);
    const int32_t kept = count < TRANSACTION_LOG_ENTRIES ? count : int32_t(TRANSACTION_LOG_ENTRIES);
    for (int32_t i = 0; i < kept; ++i) {
        TRANSACTION_ENTRY e = log.entries[i];
        // All argument places are converted, not only the first argCount, because the entry is
        // stored whole and CheckImage tests all of them. An address left in an unused place would
        // otherwise be refused as an offset outside the roster image.
        for (int32_t a = 0; a < TRANSACTION_ARGS; ++a)
            if (TransactionReference(e.args[a].kind) != 0) e.args[a].value = ToOffset(e.args[a].value);
        std::memcpy(image + FRANCHISE_IMAGE_TRANSACTIONS + TRANSACTION_SAVED_BYTES * static_cast<uint32_t>(i), &e, sizeof e);
    }
}

// Restores the full count, which may be larger than the log, and limits only the number of entries
// copied.
void UnpackTransactions(const uint8_t* image, TRANSACTION_LOG* log)
{
    int32_t count = Get<int32_t>(image, FRANCHISE_IMAGE_TRANSACTION_COUNT);
    log->count = count < 0 ? 0 : count;
    const int32_t kept = log->count < TRANSACTION_LOG_ENTRIES ? log->count : int32_t(TRANSACTION_LOG_ENTRIES);
    for (int32_t i = 0; i < kept; ++i) {
        TRANSACTION_ENTRY& e = log->entries[i];
        std::memcpy(&e, image + FRANCHISE_IMAGE_TRANSACTIONS + TRANSACTION_SAVED_BYTES * static_cast<uint32_t>(i), sizeof e);
        if (e.argCount < 0) e.argCount = 0;
        if (e.argCount > TRANSACTION_ARGS) e.argCount = TRANSACTION_ARGS;
        for (int32_t a = 0; a < TRANSACTION_ARGS; ++a) {
            // Three outcomes: a reference is resolved, a number, float or pick keeps its value,
            // and an argument of any other kind is reset to an empty one.
            const int32_t kind = TransactionReference(e.args[a].kind);
            if (kind != 0) e.args[a].value = FromOffset(kind, e.args[a].value, true);
            else if (e.args[a].kind != TRANSACTION_ARG_INT && e.args[a].kind != TRANSACTION_ARG_FLOAT &&
                     e.args[a].kind != TRANSACTION_ARG_PICK)
                e.args[a] = TRANSACTION_ARG{};
        }
    }
}

// The reason for the last refused load, as a pointer to text owned elsewhere. It is cleared once
// the image and the records book have both been accepted.
const char* g_loadError = "";

// NO_INDEX marks an empty player or prospect place. An owed salary takes 12 bytes: the player's
// index at 0, the salary at 4, the years left at 8 and the state at 9; the remaining bytes stay
// zero.
enum : uint32_t { NO_INDEX = 0xFFFFu, OWED_BYTES = 12 };

// The index is accepted only if it leads back to the same player, so an address that is no roster
// record is stored as none.
uint16_t PlayerIndexOf(const PLAYER_RECORD* player)
{
    const int32_t i = player != nullptr ? Roster_GetPlayerIndex(player) : -1;
    return i >= 0 && Roster_GetPlayer(i) == player ? static_cast<uint16_t>(i) : static_cast<uint16_t>(NO_INDEX);
}

// Only the empty mark is handled here. The upper bound is the work of CheckImage and
// CheckScouting, which compare the stored player indexes with the loaded roster's count
// beforehand.
PLAYER_RECORD* PlayerAtIndex(uint16_t index) { return index != NO_INDEX ? Roster_GetPlayer(index) : nullptr; }

// The picks made in the draft (prospects), the salaries owed to waived players and each team's
// exception signing.
void PackPeople(uint8_t* image, const FRANCHISE_STATE& s)
{
    // The prospect entries lie in one array, so an entry's distance from the first one is its
    // place in the list. Anything outside 0 to PROSPECT_COUNT - 1 is stored as no pick.
    const PROSPECT_ENTRY* first = ProspectList_GetEntry(0);
    for (uint32_t round = 0; round < 2; ++round)
        for (uint32_t pick = 0; pick < FRANCHISE_TEAMS; ++pick) {
            const PROSPECT_ENTRY* e = static_cast<const PROSPECT_ENTRY*>(s.draftPicksMade[round][pick]);
            const ptrdiff_t i = e != nullptr && first != nullptr ? e - first : -1;
            // Picks are laid out round by round in two bytes each. With 30 teams, pick 3 of round
            // 1 lies 2 * (30 + 3) = 66 bytes into the block.
            Put(image, FRANCHISE_IMAGE_PICKS_MADE + 2u * (round * FRANCHISE_TEAMS + pick),
                static_cast<uint16_t>(i >= 0 && i < PROSPECT_COUNT ? static_cast<uint32_t>(i) : uint32_t{NO_INDEX}));
        }
    for (uint32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        for (uint32_t k = 0; k < FRANCHISE_OWED_PER_TEAM; ++k) {
            const FRANCHISE_OWED_SALARY& o = s.owed[t][k];
            // Places run team by team. If a team had 4 places, place 1 of team 2 would be the
            // ninth overall and lie 12 * 9 = 108 bytes into the block.
            const uint32_t at = FRANCHISE_IMAGE_OWED + OWED_BYTES * (t * FRANCHISE_OWED_PER_TEAM + k);
            Put(image, at, PlayerIndexOf(o.player));
            Put(image, at + 4, o.salary);
            image[at + 8] = o.yearsLeft;
            image[at + 9] = static_cast<uint8_t>(o.state);
        }
        Put(image, FRANCHISE_IMAGE_EXCEPTIONS + 2u * t, PlayerIndexOf(s.exceptionPlayers[t]));
    }
}

// Has to run before UnpackScouting, which goes through the picks restored here to mark who drafted
// each prospect. The entries need not be filled yet, as only their places in the list are used.
void UnpackPeople(const uint8_t* image, FRANCHISE_STATE* s)
{
    for (uint32_t round = 0; round < 2; ++round)
        for (uint32_t pick = 0; pick < FRANCHISE_TEAMS; ++pick) {
            const uint16_t i = Get<uint16_t>(image, FRANCHISE_IMAGE_PICKS_MADE + 2u * (round * FRANCHISE_TEAMS + pick));
            s->draftPicksMade[round][pick] = i != NO_INDEX ? ProspectList_GetEntry(i) : nullptr;
        }
    for (uint32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        for (uint32_t k = 0; k < FRANCHISE_OWED_PER_TEAM; ++k) {
            FRANCHISE_OWED_SALARY& o = s->owed[t][k];
            const uint32_t at = FRANCHISE_IMAGE_OWED + OWED_BYTES * (t * FRANCHISE_OWED_PER_TEAM + k);
            // The player decides whether the place is in use: without one the salary, years and
            // state are zeroed whatever the image holds.
            o.player = PlayerAtIndex(Get<uint16_t>(image, at));
            o.salary = o.player != nullptr ? Get<int32_t>(image, at + 4) : 0;
            o.yearsLeft = o.player != nullptr ? image[at + 8] : 0;
            o.state = o.player != nullptr ? image[at + 9] : 0;
        }
        s->exceptionPlayers[t] = PlayerAtIndex(Get<uint16_t>(image, FRANCHISE_IMAGE_EXCEPTIONS + 2u * t));
    }
}

// Accepts the empty mark besides real teams, because places such as unused trade items or user
// slots are legitimately without one.
bool TeamIndexSound(uint32_t index) { return index < FRANCHISE_TEAMS || index == NO_TEAM_BYTE; }

// The scouting block: the trips under way (scout by scout), the prospect list with its boards,
// then the workout plans, 160 bytes a slot (7 days of 10 invitations, the kind and a zero byte;
// the 5 kind counters and a zero byte).
enum : uint32_t {
    // The prospect list starts at 191416 + 192 = 191608. A plan's 160 bytes are 7 days of 22,
    // which makes 154, then 5 counters and 1 spare byte.
    SCOUTING_BLOCK = 191416,
    SCOUTING_PROSPECTS = SCOUTING_BLOCK + 192,
    SCOUTING_PLANS = 196500,
    PLAN_BYTES = 160,
    PLAN_DAY_BYTES = 22,
};
// The packed prospect list has 196500 - 191608 = 4892 bytes to fit in; a longer one would
// overwrite the first workout plan.
static_assert(uint32_t(SCOUTING_PROSPECTS) + uint32_t(PROSPECT_SAVED_BYTES) <= uint32_t(SCOUTING_PLANS));

// The image goes scout by scout while the state is indexed slot first, so the indexes swap places
// here. With 8 slots, scout 1 and slot 2 give 191416 + 8 * 10 = 191496, where the prospect's 4
// bytes come before the return date's.
uint32_t TripAt(uint32_t scout, uint32_t slot) { return SCOUTING_BLOCK + 8u * (scout * FRANCHISE_SLOTS + slot); }
// Slot 1, day 2, invitation 3 lies at 196500 + 160 + 44 + 6 = 196710. Passing WORKOUT_INVITES as i
// gives the byte just behind the last invitation, where the day's kind is kept.
uint32_t InviteAt(uint32_t slot, uint32_t day, uint32_t i) { return SCOUTING_PLANS + PLAN_BYTES * slot + PLAN_DAY_BYTES * day + 2u * i; }

void PackScouting(uint8_t* image, const FRANCHISE_STATE& s)
{
    for (uint32_t scout = 0; scout < FRANCHISE_SCOUT_TRIPS; ++scout)
        for (uint32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
            Put(image, TripAt(scout, slot), s.scoutTrips[slot][scout].prospect);
            Put(image, TripAt(scout, slot) + 4, s.scoutTrips[slot][scout].returnDate);
        }
    // The prospect list and the comparison table are kept by their own modules, which write
    // themselves into the image; they are not reached through the state passed in.
    ProspectList_Pack(image + SCOUTING_PROSPECTS);
    Scout_PackComparisonTable(image + FRANCHISE_IMAGE_COMPARISON);
    for (uint32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        const WORKOUT_PLAN& plan = s.workoutPlans[slot];
        for (uint32_t day = 0; day < WORKOUT_DAYS; ++day) {
            for (uint32_t i = 0; i < WORKOUT_INVITES; ++i) Put(image, InviteAt(slot, day, i), PlayerIndexOf(plan.invited[day][i]));
            image[InviteAt(slot, day, WORKOUT_INVITES)] = static_cast<uint8_t>(plan.kind[day]);
        }
        // The counters follow the last day, 154 bytes into the slot's plan.
        for (uint32_t k = 0; k < WORKOUT_KINDS; ++k)
            image[SCOUTING_PLANS + PLAN_BYTES * slot + PLAN_DAY_BYTES * uint32_t(WORKOUT_DAYS) + k] = static_cast<uint8_t>(plan.planned[k]);
    }
}

// Returns null when the block is sound, otherwise a fixed text naming the first fault found. It
// reads only, so it can run before the state is cleared.
const char* CheckScouting(const uint8_t* image)
{
    for (uint32_t scout = 0; scout < FRANCHISE_SCOUT_TRIPS; ++scout)
        for (uint32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
            // -1 is allowed beside the places of the list, so a trip without a prospect passes.
            const int32_t prospect = Get<int32_t>(image, TripAt(scout, slot));
            if (prospect < -1 || prospect >= PROSPECT_COUNT) return "scouting trip to a prospect past the list";
        }
    if (const char* fault = ProspectList_CheckPacked(image + SCOUTING_PROSPECTS)) return fault;
    if (const char* fault = Scout_CheckComparisonTable(image + FRANCHISE_IMAGE_COMPARISON)) return fault;
    const uint32_t players = static_cast<uint32_t>(Roster_GetPlayerCount());
    for (uint32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot)
        for (uint32_t day = 0; day < WORKOUT_DAYS; ++day) {
            for (uint32_t i = 0; i < WORKOUT_INVITES; ++i) {
                const uint16_t player = Get<uint16_t>(image, InviteAt(slot, day, i));
                if (player != NO_INDEX && player >= players) return "workout invitation past the roster";
            }
            // The kind must be below WORKOUT_KINDS, the number of counters a plan keeps.
            if (image[InviteAt(slot, day, WORKOUT_INVITES)] >= WORKOUT_KINDS) return "workout kind past the kinds";
        }
    return nullptr;
}

// Relies on a checked image, and on the pick ownership and the picks made being in the state
// already, since its last step combines the two.
void UnpackScouting(const uint8_t* image, FRANCHISE_STATE* s)
{
    for (uint32_t scout = 0; scout < FRANCHISE_SCOUT_TRIPS; ++scout)
        for (uint32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
            s->scoutTrips[slot][scout].prospect = Get<int32_t>(image, TripAt(scout, slot));
            s->scoutTrips[slot][scout].returnDate = Get<uint32_t>(image, TripAt(scout, slot) + 4);
        }
    ProspectList_Unpack(image + SCOUTING_PROSPECTS);
    Scout_UnpackComparisonTable(image + FRANCHISE_IMAGE_COMPARISON);
    for (uint32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        WORKOUT_PLAN& plan = s->workoutPlans[slot];
        for (uint32_t day = 0; day < WORKOUT_DAYS; ++day) {
            for (uint32_t i = 0; i < WORKOUT_INVITES; ++i) plan.invited[day][i] = PlayerAtIndex(Get<uint16_t>(image, InviteAt(slot, day, i)));
            plan.kind[day] = image[InviteAt(slot, day, WORKOUT_INVITES)];
        }
        for (uint32_t k = 0; k < WORKOUT_KINDS; ++k) plan.planned[k] = image[SCOUTING_PLANS + PLAN_BYTES * slot + PLAN_DAY_BYTES * uint32_t(WORKOUT_DAYS) + k];
    }
    // Who took a prospect already is the owner of the pick he went with.
    for (uint32_t round = 0; round < 2; ++round)
        for (uint32_t pick = 0; pick < FRANCHISE_TEAMS; ++pick)
            if (PROSPECT_ENTRY* e = static_cast<PROSPECT_ENTRY*>(s->draftPicksMade[round][pick])) {
                // Year 0 of the ownership table is used, and the first byte of a pick's entry is
                // its owner. A byte that is no team number leaves the prospect with -1, drafted by
                // no one.
                const uint8_t owner = s->pickOwnership[0][round][pick][0];
                e->draftedBy = owner < FRANCHISE_TEAMS ? owner : -1;
            }
}

// A stored reference into the roster image: none, or an offset inside the loaded image.
bool OffsetSound(int32_t offset) { return offset == 0 || (offset > 0 && static_cast<uint32_t>(offset) < Roster_GetImageSize()); }

// The count is tested before any item is read, so the loop cannot run into the next list. All
// parameter places are looked at, whatever the item's own parameter count says.
bool NewsListsSound(const uint8_t* image, uint32_t counts, uint32_t items)
{
    for (uint32_t l = 0; l < NEWS_LISTS; ++l) {
        if (image[counts + l] > NEWS_LIST_CAPACITY) return false;
        for (uint32_t i = 0; i < image[counts + l]; ++i) {
            NEWS_ITEM item;
            std::memcpy(&item, image + items + l * LIST_BYTES + i * ITEM_BYTES, ITEM_BYTES);
            for (int32_t k = 0; k < NEWS_PARAMS; ++k)
                if (IsNewsReference(item.params[k].kind) && !OffsetSound(item.params[k].value)) return false;
        }
    }
    return true;
}

// Every count, index and reference the unpacking trusts, checked before anything is touched, so a
// bad image changes nothing. References that point inside the roster but at nothing of their kind
// are not faults of the image (the roster may have been edited since): they read as none.
const char* CheckImage(const uint8_t* image)
{
    // The generations and slots lie one behind the other at 12 bytes each, so a single running
    // number covers them; the team number is the first 4 bytes of each.
    for (uint32_t slot = 0; slot < FRANCHISE_GENERATIONS * FRANCHISE_SLOTS; ++slot)
        if (!TeamIndexSound(Get<uint32_t>(image, FRANCHISE_IMAGE_SLOTS + 12u * slot))) return "user slot team outside the league";
    // The limit comes from the roster loaded now, not from the image. An image saved with a longer
    // roster is refused if it names a player past the present one's end.
    const uint32_t players = static_cast<uint32_t>(Roster_GetPlayerCount());
    for (uint32_t i = 0; i < 2 * FRANCHISE_TEAMS; ++i) {
        const uint16_t prospect = Get<uint16_t>(image, FRANCHISE_IMAGE_PICKS_MADE + 2u * i);
        if (prospect != NO_INDEX && prospect >= PROSPECT_COUNT) return "draft pick of a prospect past the list";
    }
    for (uint32_t e = 0; e < FRANCHISE_TEAMS * FRANCHISE_OWED_PER_TEAM; ++e) {
        const uint16_t player = Get<uint16_t>(image, FRANCHISE_IMAGE_OWED + OWED_BYTES * e);
        if (player != NO_INDEX && player >= players) return "owed salary of a player past the roster";
    }
    for (uint32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        const uint16_t player = Get<uint16_t>(image, FRANCHISE_IMAGE_EXCEPTIONS + 2u * t);
        if (player != NO_INDEX && player >= players) return "exception signing past the roster";
    }
    for (uint32_t t = 0; t < TRADE_RECORDS; ++t)
        for (uint32_t i = 0; i < TRADE_ITEMS; ++i) {
            // A trade has an 8-byte head followed by items of 6 bytes: two team bytes first and
            // the player's index at 4. Item 2 starts at 8 + 12 = 20.
            const uint8_t* at = image + FRANCHISE_IMAGE_TRADES + TRADE_SAVED_BYTES * t + 8 + 6 * i;
            const uint16_t player = Get<uint16_t>(at, 4);
            if (!TeamIndexSound(at[0]) || !TeamIndexSound(at[1])) return "trade team outside the league";
            if (player != 0xFFFFu && player >= players) return "trade player past the roster";
        }
    for (uint32_t o = 0; o < CONTRACT_OFFERS; ++o) {
        // Within an offer the team is the byte at 10 and the player the 16-bit index at 12.
        const uint8_t* at = image + FRANCHISE_IMAGE_OFFERS + CONTRACT_OFFER_SAVED_BYTES * o;
        if (!TeamIndexSound(at[10])) return "contract offer team outside the league";
        const uint16_t player = Get<uint16_t>(at, 12);
        if (player != 0xFFFFu && player >= players) return "contract offer player past the roster";
    }
    for (uint32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        if (!TeamIndexSound(image[FRANCHISE_IMAGE_RANKING + t]) || !TeamIndexSound(image[FRANCHISE_IMAGE_PREVIOUS_RANKING + t]))
            return "power ranking team outside the league";
        if (!TeamIndexSound(image[22260 + t])) return "standings place outside the league";
    }
    for (uint32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        const int32_t next = Get<int32_t>(image, FRANCHISE_IMAGE_INBOX_NEXT + 4u * slot);
        const int32_t count = Get<int32_t>(image, FRANCHISE_IMAGE_INBOX_COUNTS + 4u * slot);
        // Tested before the message loop, which uses the count as its bound; a count equal to the
        // capacity is a full inbox and is allowed, while the next place must lie below it.
        if (next < 0 || next >= INBOX_CAPACITY || count < 0 || count > INBOX_CAPACITY) return "inbox count above its capacity";
        for (int32_t position = 0; position < count; ++position) {
            INBOX_MESSAGE m;
            // Messages are interleaved by slot: first message 0 of every slot, then message 1 of
            // every slot. With 8 slots, message 2 of slot 3 is number 2 * 8 + 3 = 19 and starts
            // 1216 bytes into the block.
            std::memcpy(&m, image + FRANCHISE_IMAGE_INBOX + MESSAGE_BYTES * static_cast<uint32_t>(position * FRANCHISE_SLOTS + slot), MESSAGE_BYTES);
            for (int32_t a = 0; a < INBOX_ARGS; ++a)
                if (IsInboxReference(m.args[a].kind) && !OffsetSound(m.args[a].value)) return "inbox reference outside the roster image";
        }
    }
    if (!NewsListsSound(image, FRANCHISE_IMAGE_PUBLISHED_COUNTS, FRANCHISE_IMAGE_PUBLISHED) ||
        !NewsListsSound(image, FRANCHISE_IMAGE_PENDING_COUNTS, FRANCHISE_IMAGE_PENDING))
        return "news count above its capacity or reference outside the roster image";
    // There is no upper limit to test, because the full count is saved even when it exceeds the
    // log. The loop stops at the entries that have a place.
    const int32_t transactions = Get<int32_t>(image, FRANCHISE_IMAGE_TRANSACTION_COUNT);
    if (transactions < 0) return "negative transaction count";
    for (int32_t i = 0; i < transactions && i < TRANSACTION_LOG_ENTRIES; ++i) {
        TRANSACTION_ENTRY e;
        std::memcpy(&e, image + FRANCHISE_IMAGE_TRANSACTIONS + TRANSACTION_SAVED_BYTES * static_cast<uint32_t>(i), sizeof e);
        for (int32_t a = 0; a < TRANSACTION_ARGS; ++a)
            if (TransactionReference(e.args[a].kind) != 0 && !OffsetSound(e.args[a].value)) return "transaction reference outside the roster image";
    }
    if (image[FRANCHISE_IMAGE_TRADE_REQUESTS] > TRADE_REQUEST_CAPACITY) return "trade request count above its capacity";
    if (const char* fault = TeamHistory_Check(image + FRANCHISE_IMAGE_TEAM_HISTORY)) return fault;
    // The scouting check comes last and its result is the result of the whole check, null when
    // nothing was wrong.
    return CheckScouting(image);
}

}  // namespace

// Keeps the block exactly as long as the image and the records book behind it; the book is written
// and read right after the image's last byte.
static_assert(int32_t(FRANCHISE_SAVE_BLOCK_SIZE) == int32_t(FRANCHISE_SAVE_IMAGE_SIZE) + RECORDS_SAVE_SIZE);
// The team history must start after the scouting trip bytes, one per slot from 282212, and end
// before the top stories, otherwise packing it would overwrite one of them.
static_assert(uint32_t(FRANCHISE_IMAGE_TEAM_HISTORY) >= 282212u + FRANCHISE_SLOTS &&
              uint32_t(FRANCHISE_IMAGE_TEAM_HISTORY) + uint32_t(TEAM_HISTORY_SAVED_BYTES) <= uint32_t(FRANCHISE_IMAGE_TOP_STORIES));

// Clears everything, so it belongs before an unpack; called after one, it would wipe what was just
// loaded.
void Franchise_ResetAfterRoster()
{
    // The record's references name records of the roster image just replaced: none may stay.
    std::memset(Franchise_GetState(), 0, sizeof(FRANCHISE_STATE));
    ProspectList_Reset();
}

// The number of bytes Franchise_PackSaveImage needs in its buffer, and the exact size
// Franchise_UnpackSaveImage insists on.
int32_t Franchise_GetSaveSize() { return static_cast<int32_t>(sizeof(FRANCHISE_SAVE_IMAGE)) + RecordsBook_GetSaveSize(); }

const char* Franchise_GetLoadError() { return g_loadError; }

// Writes the image and then the records book, so the buffer must hold Franchise_GetSaveSize()
// bytes. The state is only read: items with addresses are converted in copies.
void Franchise_PackSaveImage(uint8_t* image)
{
    if (image == nullptr) return;
    // Gaps between the fields and the places past a count are thereby zero instead of whatever the
    // buffer held. The records book's part is not cleared here.
    std::memset(image, 0, FRANCHISE_SAVE_IMAGE_SIZE);
    const FRANCHISE_STATE* s = Franchise_GetState();
    image[0] = static_cast<uint8_t>(s->newFranchise);
    image[1] = static_cast<uint8_t>(s->tradingOpen);
    std::memcpy(image + 2, s->chemistryAdjustments, FRANCHISE_TEAMS);
    Put(image, 32, GameMode_GetCurrentDate());
    Put(image, 36, s->tradeDeadline);
    // Each year of pick ownership takes 180 bytes: year 0 at 168, year 1 at 348, ending at 528
    // where the next field starts.
    for (int32_t year = 0; year < 2; ++year) std::memcpy(image + 168 + 180 * year, s->pickOwnership[year], 180);
    Put(image, 528, s->draftScreenValue);
    image[532] = static_cast<uint8_t>(s->draftPick);
    image[533] = static_cast<uint8_t>(s->draftRound);
    for (int32_t i = 0; i < FRANCHISE_FINANCE_VALUES; ++i) Put(image, FRANCHISE_IMAGE_FINANCE + 4u * i, s->finance[i]);
    for (int32_t g = 0; g < FRANCHISE_GENERATIONS; ++g)
        for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
            const USER_TEAM_SLOT& u = s->slots[g][slot];
            const uint32_t at = FRANCHISE_IMAGE_SLOTS + 12u * static_cast<uint32_t>(g * FRANCHISE_SLOTS + slot);
            // An empty slot must be written as 255, since 0 is a real team's number.
            Put(image, at, static_cast<uint32_t>(u.team != nullptr ? TeamIndexOf(u.team) : int32_t(NO_TEAM_BYTE)));
            image[at + 4] = u.seasonTakenOver;
            image[at + 5] = u.seasonLeft;
            image[at + 6] = u.playoffAppearances;
            image[at + 7] = u.titles;
            Put(image, at + 8, u.wins);
            Put(image, at + 10, u.losses);
        }
    PackTransactions(image, s->transactions);
    for (int32_t t = 0; t < TRADE_RECORDS; ++t)
        Trade_PackRecord(image + FRANCHISE_IMAGE_TRADES + TRADE_SAVED_BYTES * static_cast<uint32_t>(t), &s->trades[t]);
    Contract_PackOffers(image + FRANCHISE_IMAGE_OFFERS);
    PackPeople(image, *s);
    PackScouting(image, *s);
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        Put(image, FRANCHISE_IMAGE_ROLE_CHANGES + 4u * slot, s->roleChangesLeft[slot]);
        Put(image, FRANCHISE_IMAGE_INBOX_NEXT + 4u * slot, s->inboxNext[slot]);
        Put(image, FRANCHISE_IMAGE_INBOX_COUNTS + 4u * slot, s->inboxCount[slot]);
        image[22290 + slot] = s->prospectPointsUsed[slot];
        image[22298 + slot] = s->prospectPointsLeft[slot];
        image[282212 + slot] = static_cast<uint8_t>(s->scoutingTrips[slot]);
        Put(image, FRANCHISE_IMAGE_GOAL_POINTS + 2u * slot, s->goalPoints[slot]);
        // A limited copy of the count, so that the loop stays inside the inbox whatever the state
        // holds.
        const int32_t count = s->inboxCount[slot] < 0 ? 0 : s->inboxCount[slot] > INBOX_CAPACITY ? INBOX_CAPACITY : s->inboxCount[slot];
        for (int32_t position = 0; position < count; ++position) {
            INBOX_MESSAGE m = s->inbox[slot][position];
            // Three limits apply: the message's own count, the number of arguments its type has,
            // and the places in the array.
            for (int32_t a = 0; a < m.argCount && a < Inbox_GetArgCount(m.type) && a < INBOX_ARGS; ++a)
                if (IsInboxReference(m.args[a].kind)) m.args[a].value = ToOffset(m.args[a].value);
            std::memcpy(image + FRANCHISE_IMAGE_INBOX + MESSAGE_BYTES * static_cast<uint32_t>(position * FRANCHISE_SLOTS + slot), &m, MESSAGE_BYTES);
        }
    }
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        image[22260 + t] = static_cast<uint8_t>(s->standingsOrder[t]);
        // The state marks an unranked place with a negative number, which a byte cannot carry; it
        // is saved as 255 and comes back as -1.
        image[FRANCHISE_IMAGE_RANKING + t] = static_cast<uint8_t>(s->powerRanking[t] < 0 ? int32_t(NO_TEAM_BYTE) : s->powerRanking[t]);
        image[FRANCHISE_IMAGE_PREVIOUS_RANKING + t] =
            static_cast<uint8_t>(s->previousRanking[t] < 0 ? int32_t(NO_TEAM_BYTE) : s->previousRanking[t]);
        Put(image, 200436 + 4u * t, s->jobSecurityMarks[t]);
        // Place and best record alternate at 4 bytes each, so a team takes 8. Team 2 has its place
        // at 200572 and its best record at 200576.
        Put(image, 200556 + 8u * t, s->announcedPlayoffPlace[t]);
        Put(image, 200560 + 8u * t, s->announcedBestRecord[t]);
    }
    Put(image, FRANCHISE_IMAGE_RANKING_DATE, s->rankingDate);
    // The image goes goal by goal with the slots inside, the state slot by slot, hence the swapped
    // indexes. The settings below have the same order on both sides.
    for (int32_t goal = 0; goal < FRANCHISE_GOALS; ++goal)
        for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot)
            Put(image, FRANCHISE_IMAGE_GOALS + 4u * static_cast<uint32_t>(goal * FRANCHISE_SLOTS + slot), s->goals[slot][goal]);
    for (int32_t setting = 0; setting < FRANCHISE_SETTINGS; ++setting)
        for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot)
            Put(image, FRANCHISE_IMAGE_SETTINGS + 4u * static_cast<uint32_t>(setting * FRANCHISE_SLOTS + slot), s->settings[setting][slot]);
    PackLists(image, s->published, FRANCHISE_IMAGE_PUBLISHED_COUNTS, FRANCHISE_IMAGE_PUBLISHED);
    PackLists(image, s->pending, FRANCHISE_IMAGE_PENDING_COUNTS, FRANCHISE_IMAGE_PENDING);
    TradeRequest_Pack(image + FRANCHISE_IMAGE_TRADE_REQUESTS);
    Put(image, FRANCHISE_IMAGE_CHAMPION, s->championTeamId);
    TeamHistory_Pack(image + FRANCHISE_IMAGE_TEAM_HISTORY);
    // The limited number is used for the loop and is also the count that gets stored, so the two
    // agree.
    const int32_t stories = s->topStoryCount < 0 ? 0 : s->topStoryCount > NEWS_TOP_STORIES ? NEWS_TOP_STORIES : s->topStoryCount;
    for (int32_t i = 0; i < stories; ++i) PackItem(image, FRANCHISE_IMAGE_TOP_STORIES + ITEM_BYTES * static_cast<uint32_t>(i), s->topStories[i]);
    Put(image, FRANCHISE_IMAGE_TOP_STORY_COUNT, stories);
    Put(image, 283748, s->allStar);
    Put(image, 283752, s->freeAgency);
    Put(image, 283756, s->menuNotice);
    RecordsBook_Save(image + FRANCHISE_SAVE_IMAGE_SIZE);
}

// Returns 1 on success, or 0 with the reason in g_loadError and the state as it was. All steps
// that can refuse come before the state is cleared, and a new check has to keep to that order.
int32_t Franchise_UnpackSaveImage(const uint8_t* image, uint32_t size)
{
    if (GameMode_GetType() != LEAGUE_MODE_FRANCHISE) {
        g_loadError = "not in a franchise";
        return 0;
    }
    // The size must match exactly, because every field is read at a fixed offset and the records
    // book is expected right behind the image.
    if (image == nullptr || size != static_cast<uint32_t>(Franchise_GetSaveSize())) {
        g_loadError = "franchise block of the wrong size";
        return 0;
    }
    if (const char* fault = CheckImage(image)) {
        g_loadError = fault;
        return 0;
    }
    // The book checks itself and changes nothing when it refuses; after it nothing can fail.
    if (!RecordsBook_Load(image + FRANCHISE_SAVE_IMAGE_SIZE)) {
        g_loadError = RecordsBook_GetLoadError();
        return 0;
    }
    g_loadError = "";
    FRANCHISE_STATE* s = Franchise_GetState();
    // Whatever is skipped below relies on this: empty user slots, messages and news past their
    // counts, and the top stories are left zero or null.
    std::memset(s, 0, sizeof *s);
    // Flags are saved as bytes; whatever a byte holds, a flag comes back as 0 or 1.
    s->newFranchise = image[0] != 0 ? 1 : 0;
    s->tradingOpen = image[1] != 0 ? 1 : 0;
    std::memcpy(s->chemistryAdjustments, image + 2, FRANCHISE_TEAMS);
    s->tradeDeadline = Get<uint32_t>(image, 36);
    // The current date is kept by the game mode, not by the franchise state, so it has to be set
    // there.
    GameMode_SetCurrentDate(Get<PACKED_DATE>(image, 32));
    // Must come before UnpackScouting, which looks up the owner of each pick made.
    for (int32_t year = 0; year < 2; ++year) std::memcpy(s->pickOwnership[year], image + 168 + 180 * year, 180);
    s->draftScreenValue = Get<float>(image, 528);
    s->draftPick = static_cast<int8_t>(image[532]);
    s->draftRound = static_cast<int8_t>(image[533]);
    for (int32_t i = 0; i < FRANCHISE_FINANCE_VALUES; ++i) s->finance[i] = Get<int32_t>(image, FRANCHISE_IMAGE_FINANCE + 4u * i);
    for (int32_t g = 0; g < FRANCHISE_GENERATIONS; ++g)
        for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
            USER_TEAM_SLOT& u = s->slots[g][slot];
            const uint32_t at = FRANCHISE_IMAGE_SLOTS + 12u * static_cast<uint32_t>(g * FRANCHISE_SLOTS + slot);
            u.team = TeamAt(Get<uint32_t>(image, at));
            // An empty slot keeps the zeros from the clearing, and its remaining bytes in the
            // image are ignored.
            if (u.team == nullptr) continue;
            u.seasonTakenOver = image[at + 4];
            u.seasonLeft = image[at + 5];
            u.playoffAppearances = image[at + 6];
            u.titles = image[at + 7];
            u.wins = Get<uint16_t>(image, at + 8);
            u.losses = Get<uint16_t>(image, at + 10);
        }
    UnpackTransactions(image, &s->transactions);
    for (int32_t t = 0; t < TRADE_RECORDS; ++t)
        Trade_UnpackRecord(image + FRANCHISE_IMAGE_TRADES + TRADE_SAVED_BYTES * static_cast<uint32_t>(t), &s->trades[t]);
    Contract_UnpackOffers(image + FRANCHISE_IMAGE_OFFERS);
    // Comes before the scouting, whose last step needs the picks made to be restored.
    UnpackPeople(image, s);
    UnpackScouting(image, s);
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        s->roleChangesLeft[slot] = Get<int32_t>(image, FRANCHISE_IMAGE_ROLE_CHANGES + 4u * slot);
        int32_t next = Get<int32_t>(image, FRANCHISE_IMAGE_INBOX_NEXT + 4u * slot);
        int32_t count = Get<int32_t>(image, FRANCHISE_IMAGE_INBOX_COUNTS + 4u * slot);
        // The same ranges CheckImage demands, applied once more so that the loop below is bounded
        // by the stored count itself.
        s->inboxNext[slot] = next < 0 || next >= INBOX_CAPACITY ? 0 : next;
        s->inboxCount[slot] = count < 0 ? 0 : count > INBOX_CAPACITY ? INBOX_CAPACITY : count;
        s->prospectPointsUsed[slot] = image[22290 + slot];
        s->prospectPointsLeft[slot] = image[22298 + slot];
        s->scoutingTrips[slot] = image[282212 + slot];
        s->goalPoints[slot] = Get<uint16_t>(image, FRANCHISE_IMAGE_GOAL_POINTS + 2u * slot);
        for (int32_t position = 0; position < s->inboxCount[slot]; ++position) {
            INBOX_MESSAGE& m = s->inbox[slot][position];
            std::memcpy(&m, image + FRANCHISE_IMAGE_INBOX + MESSAGE_BYTES * static_cast<uint32_t>(position * FRANCHISE_SLOTS + slot), MESSAGE_BYTES);
            // A message carries the arguments of its type, no more.
            const int32_t args = Inbox_GetArgCount(m.type);
            // The argument count is settled first, because the next loop resolves exactly that
            // many places.
            if (m.argCount < 0) m.argCount = 0;
            if (m.argCount > args) m.argCount = args;
            for (int32_t a = 0; a < m.argCount; ++a)
                if (IsInboxReference(m.args[a].kind)) m.args[a].value = FromOffset(m.args[a].kind, m.args[a].value, false);
        }
    }
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        s->standingsOrder[t] = image[22260 + t];
        const uint8_t r = image[FRANCHISE_IMAGE_RANKING + t], p = image[FRANCHISE_IMAGE_PREVIOUS_RANKING + t];
        // Any byte that is not a team number, 255 included, becomes -1. The standings order above
        // takes its byte unchanged, so an empty place there reads as 255.
        s->powerRanking[t] = r < FRANCHISE_TEAMS ? r : -1;
        s->previousRanking[t] = p < FRANCHISE_TEAMS ? p : -1;
        s->jobSecurityMarks[t] = Get<int32_t>(image, 200436 + 4u * t);
        s->announcedPlayoffPlace[t] = Get<int32_t>(image, 200556 + 8u * t);
        s->announcedBestRecord[t] = Get<int32_t>(image, 200560 + 8u * t);
    }
    s->rankingDate = Get<uint32_t>(image, FRANCHISE_IMAGE_RANKING_DATE);
    for (int32_t goal = 0; goal < FRANCHISE_GOALS; ++goal)
        for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot)
            s->goals[slot][goal] = Get<int32_t>(image, FRANCHISE_IMAGE_GOALS + 4u * static_cast<uint32_t>(goal * FRANCHISE_SLOTS + slot));
    for (int32_t setting = 0; setting < FRANCHISE_SETTINGS; ++setting)
        for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot)
            s->settings[setting][slot] = Get<int32_t>(image, FRANCHISE_IMAGE_SETTINGS + 4u * static_cast<uint32_t>(setting * FRANCHISE_SLOTS + slot));
    UnpackLists(image, s->published, FRANCHISE_IMAGE_PUBLISHED_COUNTS, FRANCHISE_IMAGE_PUBLISHED);
    UnpackLists(image, s->pending, FRANCHISE_IMAGE_PENDING_COUNTS, FRANCHISE_IMAGE_PENDING);
    TradeRequest_Unpack(image + FRANCHISE_IMAGE_TRADE_REQUESTS);
    s->championTeamId = Get<int32_t>(image, FRANCHISE_IMAGE_CHAMPION);
    TeamHistory_Unpack(image + FRANCHISE_IMAGE_TEAM_HISTORY);
    // The top stories come back with the next publishing step.
    s->allStar = Get<int32_t>(image, 283748);
    s->freeAgency = Get<int32_t>(image, 283752);
    s->menuNotice = Get<int32_t>(image, 283756);
    // The active team is not part of the image; it is worked out anew from the teams flagged in
    // the game mode.
    s->activeTeam = GameMode_GetFirstFlaggedTeam();
    return 1;
}

// The save file's franchise block holds the image and its records book.
static_assert(uint32_t{SAVE_FRANCHISE_SIZE} == uint32_t{FRANCHISE_SAVE_BLOCK_SIZE}, "the franchise image and its records book");

// Registers the pack, unpack and reset functions with the save data. Repeating the call only
// assigns the same three pointers again. It also runs from a static initialiser at the end, so
// SaveData_GetSlots has to work before main begins.
void FranchiseSave_InstallSaveSlots()
{
    SAVE_DATA_SLOTS* s = SaveData_GetSlots();
    s->franchisePack = Franchise_PackSaveImage;
    s->franchiseUnpack = Franchise_UnpackSaveImage;
    s->franchiseResetAfterRoster = Franchise_ResetAfterRoster;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kSaveSlots = (FranchiseSave_InstallSaveSlots(), true);

}  // namespace
