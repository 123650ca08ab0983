/*
 * Queues short statistic messages in display columns and turns the current one into text.
 * StatMsg_Add chooses the subjects, StatMsg_New fills a free slot from the type table, and
 * StatMsg_Insert links it by priority into its column's ring; StatMsg_Update then runs down the
 * current entry's time and moves on. A builder from the type table forms the text through
 * converters that read the statistics when the text is built, so a waiting message shows the
 * figures of that later moment. All state is in one static store: StatMsg_Init must come before
 * any adding, and time passes only for entries marked as shown since the last update.
 */
#include "basketball/code/statmsg.h"
#include "basketball/code/gamemodehooks.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>

#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gamestats.h"
#include "basketball/code/statstore.h"
#include "basketball/code/teamgame.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "basketball/code/director/subjects.h"
#include "basketball/code/lastgames.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/gameplay.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/online/onlinegame.h"
#include "core/random.h"
#include "basketball/code/gamedata.h"

namespace {

// A zeroed store is the state before StatMsg_Init: list heads are null and no slot is flagged
// free, so nothing can be taken from it until the lists are built.
struct STATMSG_STORE {
    STAT_MESSAGE_COLUMN columns[STATMSG_COLUMNS];
    int32_t ready;
};
STATMSG_STORE g_store;

// ---- Texts of the text store (their wording lies in the language data) ----
constexpr uint32_t kTypeTextBase = 0x53A10001u;  // + 2 x type
constexpr uint32_t kNoValueText = 0x53A20001u;
constexpr uint32_t kCountForm = 0x53A20003u;
constexpr uint32_t kDecimalForm = 0x53A20005u;
constexpr uint32_t kPercentForm = 0x53A20007u;
constexpr uint32_t kTwoNumbersForm = 0x53A20009u;
constexpr uint32_t kPieceSingleForm = 0x53A2000Bu;
constexpr uint32_t kPieceSeveralForm = 0x53A2000Du;
constexpr uint32_t kNoteText = 0x53A2000Fu;
constexpr uint32_t kOrdinalForms[4] = {0x53A20011u, 0x53A20013u, 0x53A20015u, 0x53A20017u};  // st nd rd th
constexpr uint32_t kContestPlaces[4] = {0x53A20021u, 0x53A20023u, 0x53A20025u, 0x53A20027u};
constexpr uint32_t kCategoryNameBase = 0x53A30001u;  // + 2 x (form x 48 + season x 24 + category)
constexpr uint32_t kSplitNameBase = 0x53A40001u;     // + 2 x (form x 11 + named split)

// The position in this list, not the split number, selects the name text: split 14 is entry 8.
// Splits 8 to 13 are absent and so get the no-value text.
constexpr int32_t kNamedSplits[11] = {0, 1, 2, 3, 4, 5, 6, 7, 14, 15, 16};
static_assert(sizeof(kNamedSplits) / sizeof(kNamedSplits[0]) == 11);

// Category: game id, season id, team id.
constexpr int32_t kCategoryIds[STATMSG_CATEGORIES][3] = {
    {0, 0, 0},    {29, 81, 59}, {3, 3, 3},    {26, 96, 26}, {7, 7, 7},    {28, 97, 28}, {25, 99, 25},  {30, 85, 85},
    {11, 83, 83}, {14, 87, 87}, {13, 86, 86}, {15, 88, 88}, {16, 82, 82}, {17, 92, 58}, {21, 0, 0},    {19, 0, 0},
    {20, 0, 0},   {23, 0, 0},   {35, 0, 0},   {39, 0, 0},   {48, 89, 0},  {43, 0, 0},   {45, 0, 0},    {61, 0, 0},
};
static_assert(sizeof(kCategoryIds) / sizeof(kCategoryIds[0]) == STATMSG_CATEGORIES);

// These equal the in-game ids of categories 1, 12, 9, 7, 10 and 11. Converters that want one fixed
// statistic use them whatever category the entry carries.
constexpr int32_t kStatPoints = 29, kStatAssists = 16, kStatBlocks = 14, kStatRebounds = 30, kStatSteals = 13,
                  kStatFouls = 15;
// Ids from here on are treated as fractional values without asking the stat store for their kind.
constexpr int32_t kFirstDerivedStat = 65;

bool InTable(int32_t type) { return type >= 0 && type < STATMSG_TYPES; }

TEXT_HANDLE StaticText(uint32_t id)
{
    TEXT_HANDLE h = 0;
    TextHandle_SetStaticId(&h, id);
    return h;
}

void SetStatic(TEXT_HANDLE* out, uint32_t id) { TextHandle_SetStaticId(out, id); }

template <int32_t N>
void Format(TEXT_HANDLE* out, uint32_t id, TEXT_ARGLIST<N>& args)
{
    const TEXT_HANDLE source = StaticText(id);
    TextHandle_AssignFormatted(out, &source, args);
}

void FormatInt(TEXT_HANDLE* out, int32_t v)
{
    TEXT_ARGLIST<1> a = {{0, 1}, {TextArg(&v)}};
    Format(out, kCountForm, a);
}

void FormatTwo(TEXT_HANDLE* out, int32_t x, int32_t y)
{
    TEXT_ARGLIST<2> a = {{0, 2}, {TextArg(&x), TextArg(&y)}};
    Format(out, kTwoNumbersForm, a);
}

void NoValue(TEXT_HANDLE* out) { SetStatic(out, kNoValueText); }

// Drops the fraction toward zero: 4.9 gives 4 and -1.7 gives -1. NaN and infinity become 0 first,
// because converting them to an integer is undefined.
int32_t Trunc(float v) { return std::isfinite(v) ? static_cast<int32_t>(v) : 0; }

// ---- Lists ----

STAT_MESSAGE_COLUMN* ColumnOf(const STAT_MESSAGE* e) { return StatMsg_GetColumn(e->column); }

// The current pointer has an idle state of its own: it rests on the list head when nothing is on
// display. Null covers a store whose lists are not built.
bool HasEntry(const STAT_MESSAGE_COLUMN* c) { return c != nullptr && c->current != nullptr && c->current != c->head; }

// The three-point and dunk contests' boards: the event score bug grows to show a statistic as it
// comes up and folds back when the column runs dry.
bool ContestBoard()
{
    const int32_t type = Game_GetGameType();
    return (type == 7 || type == 8) && !Drill_IsActive() && !OnlineGame_IsActive();
}

// Must run after the column's current pointer has been moved, since it decides from the new
// position: an entry there steps the score bug, an empty list switches its mode. Columns other
// than 0 never reach it.
void ShowHook(STAT_MESSAGE_COLUMN* column)
{
    if (column->index != 0 || !ContestBoard()) return;
    if (column->current != column->head) {
        GameQuery_ScoreBugStepMode();
    } else if (StatMsg_IsColumnEmpty(column)) {
        GameQuery_ScoreBugEnterMode5();
    }
}

// The side is a two-bit field at bits 3 and 4 of the word; 0 means home and each of the other
// three values counts as away.
TEAM_RECORD* SideTeamOf(const PLAYER_RECORD* player)
{
    return ((player->word32 >> 3) & 3u) != 0 ? Game_GetAwayTeam() : Game_GetHomeTeam();
}

// Lets a converter written for the entry's own team serve another team without touching the queued
// entry. The result points to the caller's scratch copy, so it is valid only as long as that copy.
const STAT_MESSAGE* WithTeam(STAT_MESSAGE* scratch, const STAT_MESSAGE* entry, TEAM_RECORD* team)
{
    *scratch = *entry;
    scratch->team = team;
    return scratch;
}

}  // namespace

// ---- Store ----

STAT_MESSAGE_COLUMN* StatMsg_GetColumn(int32_t column)
{
    return column >= 0 && column < STATMSG_COLUMNS ? &g_store.columns[column] : nullptr;
}

STAT_MESSAGE* StatMsg_GetSlot(int32_t column, int32_t slot)
{
    STAT_MESSAGE_COLUMN* c = StatMsg_GetColumn(column);
    return c != nullptr && slot >= 0 && slot < STATMSG_SLOTS ? &c->slots[slot] : nullptr;
}

// Wipes the links as well, so an entry still in a ring must go through StatMsg_Unlink first. The
// column number survives because it belongs to the slot, not to the message.
void StatMsg_ClearEntry(STAT_MESSAGE* entry)
{
    const int32_t column = entry->column;
    std::memset(static_cast<void*>(entry), 0, sizeof(*entry));
    entry->column = column;
    entry->free = 1;
}

// The list head occupies one slot for good, so a column holds at most STATMSG_SLOTS - 1 messages.
// -1 means full.
int32_t StatMsg_FindFreeSlot(const STAT_MESSAGE_COLUMN* column)
{
    for (int32_t i = 0; i < STATMSG_SLOTS; ++i)
        if (column->slots[i].free) return i;
    return -1;
}

// Takes a slot of the column as sentinel and links it to itself, which is what an empty ring looks
// like. Needs slots already flagged free; without one the column stays without a head and the
// update skips it.
void StatMsg_InitColumnList(STAT_MESSAGE_COLUMN* column)
{
    const int32_t i = StatMsg_FindFreeSlot(column);
    if (i < 0) return;
    STAT_MESSAGE* head = &column->slots[i];
    head->free = 0;
    head->head = 1;
    head->column = column->index;
    head->next = head->previous = head;
    column->head = column->current = head;
}

int32_t StatMsg_IsColumnEmpty(const STAT_MESSAGE_COLUMN* column)
{
    return column->head == nullptr || column->head->previous == column->head;
}

// Calling this on an entry that was never linked is harmless to the ring, as both links are
// checked. The slot counts as free at once, but its old contents remain until StatMsg_ClearEntry.
void StatMsg_Unlink(STAT_MESSAGE* entry)
{
    entry->free = 1;
    if (entry->next != nullptr && entry->previous != nullptr) {
        entry->previous->next = entry->next;
        entry->next->previous = entry->previous;
    }
    entry->next = entry->previous = nullptr;
}

int32_t StatMsg_Init()
{
    std::memset(static_cast<void*>(&g_store), 0, sizeof(g_store));
    for (int32_t c = 0; c < STATMSG_COLUMNS; ++c) {
        STAT_MESSAGE_COLUMN& column = g_store.columns[c];
        column.index = c;
        for (STAT_MESSAGE& s : column.slots) {
            // Set before the clear, which keeps whatever column number it finds.
            s.column = c;
            StatMsg_ClearEntry(&s);
        }
        column.lastShown.column = c;
        // Clearing flags the copy as free, which StatMsg_BuildLastShownText reads as nothing shown
        // yet.
        StatMsg_ClearEntry(&column.lastShown);
        // Comes after the slots are cleared, because the head is taken from the slots flagged
        // free.
        StatMsg_InitColumnList(&column);
    }
    g_store.ready = 1;
    return 1;
}

// Leaves the store not ready, with null heads; StatMsg_Init has to run again before messages can
// be added.
void StatMsg_Clear() { std::memset(static_cast<void*>(&g_store), 0, sizeof(g_store)); }

int32_t StatMsg_IsReady() { return g_store.ready; }

// Works through the ring backwards, from head->previous (highest priority) toward the head. An
// entry with repeats left stays linked and gets another turn when the walk wraps round; one
// without is removed.
void StatMsg_UpdateColumn(STAT_MESSAGE_COLUMN* column, float dt)
{
    if (column == nullptr || column->head == nullptr) return;
    // An idle column picks up new work here, not in StatMsg_Insert, so a message added to an idle
    // column becomes current at the next update.
    if (column->current == column->head && !StatMsg_IsColumnEmpty(column)) {
        column->current = column->head->previous;
        ShowHook(column);
    }
    STAT_MESSAGE* e = column->current;
    // An entry not marked shown since the last update keeps its remaining time, so a message that
    // is hidden for a while does not run out unseen.
    if (e == column->head || e->repeats <= 0 || !e->shown) {
        e->shown = 0;
        return;
    }
    e->timer -= dt;
    if (e->timer <= 0.0f) {
        e->timer = e->duration;
        e->repeats -= 1;
        // Copied before the entry can be unlinked and cleared, so the last text can still be built
        // afterwards. The copy is not flagged free; its links are stale and must not be followed.
        column->lastShown = *e;
        // Saved first, because unlinking sets the entry's own links to null.
        STAT_MESSAGE* previous = e->previous;
        if (e->repeats <= 0) {
            StatMsg_Unlink(e);
            StatMsg_ClearEntry(e);
        }
        // Reaching the head wraps to the far end of the ring. If the last message was just
        // removed, head->previous is the head itself and the column becomes idle; a lone entry
        // with repeats left follows itself.
        column->current = previous == column->head ? column->head->previous : previous;
        ShowHook(column);
        e = column->current;
    }
    // The entry now current starts unmarked, so its time waits for the next StatMsg_MarkAllShown.
    e->shown = 0;
}

void StatMsg_Update(float dt)
{
    if (!g_store.ready) return;
    for (STAT_MESSAGE_COLUMN& c : g_store.columns) StatMsg_UpdateColumn(&c, dt);
}

// Marks only the current entry of each column. Call it between updates; each update clears the
// mark again.
void StatMsg_MarkAllShown()
{
    for (STAT_MESSAGE_COLUMN& c : g_store.columns)
        if (c.current != nullptr) c.current->shown = 1;
}

// The duration grows along with the timer, so later repeats of the same entry, which restart from
// the duration, last longer too.
void StatMsg_ExtendCurrent(int32_t column, float seconds)
{
    STAT_MESSAGE_COLUMN* c = StatMsg_GetColumn(column);
    if (!HasEntry(c)) return;
    c->current->duration += seconds;
    c->current->timer += seconds;
}

float StatMsg_GetCurrentTimer(int32_t column)
{
    const STAT_MESSAGE_COLUMN* c = StatMsg_GetColumn(column);
    return HasEntry(c) ? c->current->timer : 0.0f;
}

float StatMsg_GetCurrentDuration(int32_t column)
{
    const STAT_MESSAGE_COLUMN* c = StatMsg_GetColumn(column);
    return HasEntry(c) ? c->current->duration : 0.0f;
}

// Column 3 takes precedence over 2, and 2 over 1. Column 1 is also the answer when all three are
// idle, so the result does not prove that there is an entry.
int32_t StatMsg_GetActiveColumn()
{
    if (HasEntry(StatMsg_GetColumn(3))) return 3;
    if (HasEntry(StatMsg_GetColumn(2))) return 2;
    return 1;
}

// Returns the layout index 0 to 2 for columns 1 to 3. With column 2 active it returns 1 and gives
// a = 0.5, b = 0. Either pointer may be null.
int32_t StatMsg_GetActiveColumnLayout(float* a, float* b)
{
    const int32_t column = StatMsg_GetActiveColumn();
    constexpr float kLayouts[3][2] = {{0.0f, 0.0f}, {0.5f, 0.0f}, {0.2f, 0.6f}};
    if (a != nullptr) *a = kLayouts[column - 1][0];
    if (b != nullptr) *b = kLayouts[column - 1][1];
    return column - 1;
}

// An idle column gives 0 too: its current entry is then the list head, whose rank was never set.
int32_t StatMsg_GetColumn0Rank()
{
    const STAT_MESSAGE_COLUMN* c = StatMsg_GetColumn(0);
    return c->current != nullptr ? c->current->rank : 0;
}

int32_t StatMsg_GetActiveRank()
{
    const STAT_MESSAGE_COLUMN* c = StatMsg_GetColumn(StatMsg_GetActiveColumn());
    return c->current != nullptr ? c->current->rank : 0;
}

int32_t StatMsg_GetColumn3Aux()
{
    const STAT_MESSAGE_COLUMN* c = StatMsg_GetColumn(3);
    return c->current != nullptr ? c->current->aux : 0;
}

// ---- Adding and removing ----

STAT_MESSAGE* StatMsg_New(int32_t type, int32_t category, int32_t split, PLAYER_RECORD* player, TEAM_RECORD* team,
                          int32_t count, float duration, int32_t rank, int32_t aux)
{
    const STAT_MESSAGE_TYPE* row = StatMsg_GetType(type);
    // Every refusal comes before a slot is taken and before the random draw below, so a rejected
    // message changes neither the store nor the random stream.
    if (row == nullptr || !g_store.ready || count <= 0) return nullptr;
    if (category < 0 || category >= STATMSG_CATEGORIES) return nullptr;
    STAT_MESSAGE_COLUMN* column = StatMsg_GetColumn(row->column);
    const int32_t slot = StatMsg_FindFreeSlot(column);
    if (slot < 0) return nullptr;
    STAT_MESSAGE* e = &column->slots[slot];
    StatMsg_ClearEntry(e);
    e->type = type;
    e->category = category;
    e->split = split;
    e->rank = rank;
    e->aux = aux;
    e->column = row->column;
    e->priority = row->priority;
    e->repeats = count;
    // One draw from the global random stream per accepted message: adding or dropping this call
    // shifts the numbers that later users of that stream get.
    e->variant = Rand_GlobalNextFloat() < 0.5f ? 1 : 0;
    e->timer = e->duration = duration;
    // Has to follow StatMsg_ClearEntry, which flags the slot as free. From here the slot is taken
    // although it is in no ring yet, so the caller must insert the entry or the slot stays
    // occupied.
    e->free = 0;
    // A team passed in wins over the player's own side; with neither, the team stays null and team
    // converters give the no-value text.
    e->team = team != nullptr ? team : player != nullptr ? SideTeamOf(player) : nullptr;
    e->player = player;
    return e;
}

// Keeps priorities rising from head->next to head->previous. A new entry goes before those of
// equal priority and, as display runs backwards, is shown after them: with 1 and 2 waiting, a new
// 2 gives the ring 1, new 2, old 2, displayed as old 2, new 2, 1.
void StatMsg_Insert(STAT_MESSAGE_COLUMN* column, STAT_MESSAGE* e)
{
    if (column == nullptr || e == nullptr || column->head == nullptr) return;
    STAT_MESSAGE* at = column->head;
    for (int32_t guard = 0; guard < STATMSG_SLOTS; ++guard) {
        STAT_MESSAGE* next = at->next;
        // The walk never goes past the current entry, so the new one always lies on the side still
        // to be displayed, even if its priority is higher.
        if (next == column->head || next == column->current || next->priority >= e->priority) break;
        at = next;
        at->timer = at->duration;
    }
    // A more important message cuts the current one short: its time is set to zero, its turn ends
    // at the next update in which it is marked shown, and the new entry, now directly before it,
    // follows. An equal priority does not interrupt.
    if (at->next == column->current && column->current != column->head && column->current->priority < e->priority)
        column->current->timer = 0.0f;
    e->previous = at;
    e->next = at->next;
    at->next->previous = e;
    at->next = e;
}

void StatMsg_InsertInColumn(STAT_MESSAGE* entry)
{
    if (entry != nullptr) StatMsg_Insert(ColumnOf(entry), entry);
}

void StatMsg_Add(int32_t type, int32_t category, int32_t split, PLAYER_RECORD* player, TEAM_RECORD* team, int32_t count,
                 float duration, int32_t rank, int32_t aux)
{
    if (!InTable(type)) return;
    // Types 5 to 32 are leader lists: one call adds up to STATMSG_LEADERS messages, with subjects
    // picked from the team's roster. The player and rank arguments are ignored for them. All other
    // types add a single message for the given subject.
    if (type < 5 || type > 32) {
        StatMsg_InsertInColumn(StatMsg_New(type, category, split, player, team, count, duration, rank, aux));
        return;
    }
    if (team == nullptr) return;
    // Types 5 to 9 and 28 look at the whole roster; the rest of the range counts only players on
    // the court.
    const bool onCourtOnly = (type >= 10 && type <= 27) || (type >= 29 && type <= 32);
    PLAYER_RECORD* kept[STATMSG_LEADERS] = {};
    int32_t values[STATMSG_LEADERS] = {};
    const int32_t stat = StatMsg_GetPlayerStatId(category, split);
    const int32_t count0 = RosterTeam_GetPlayerCount(team);
    PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(team);
    for (int32_t i = 0; i < count0 && p != nullptr; ++i, p = RosterTeam_GetNextPlayer(team, p)) {
        if (onCourtOnly) {
            const auto* record = static_cast<const PLAYER_GAME_RECORD*>(p->gameRecord);
            if (record == nullptr || !GamePlayer_IsOnCourt(record)) continue;
        }
        // Compared as whole numbers, so 7.9 and 7.2 are a tie.
        const int32_t v = Trunc(StatStore_GetPlayerStat(p, stat, split));
        // A player without at least 1 is not listed, except for type 27, where a zero is a valid
        // entry.
        if (v < 1 && type != 27) continue;
        for (int32_t k = 0; k < STATMSG_LEADERS; ++k) {
            // Insertion into a descending list. On a tie the later player of the roster takes the
            // higher place: with 12 and 8 kept, another 8 goes second and the earlier 8 moves to
            // third, or drops out if there is no third place.
            if (values[k] > v) continue;
            for (int32_t m = STATMSG_LEADERS - 1; m > k; --m) {
                values[m] = values[m - 1];
                kept[m] = kept[m - 1];
            }
            values[k] = v;
            kept[k] = p;
            break;
        }
    }
    // Inserted best first, since entries of equal priority are displayed in the order they were
    // added. Rank is 0 for the leader and 1 for every follower.
    for (int32_t k = 0; k < STATMSG_LEADERS && kept[k] != nullptr; ++k)
        StatMsg_InsertInColumn(StatMsg_New(type, category, split, kept[k], team, count, duration, k == 0 ? 0 : 1, aux));
}

void StatMsg_AddPacked(const STAT_MESSAGE_PACKED* packed)
{
    if (!g_store.ready || packed == nullptr) return;
    PLAYER_RECORD* player = nullptr;
    TEAM_RECORD* team = nullptr;
    // One number range serves both kinds of subject: ids below the limit are players, the rest
    // teams. The other pointer stays null, so a leader list needs a team id here.
    if (packed->subject < STATMSG_PLAYER_SUBJECTS) {
        player = reinterpret_cast<PLAYER_RECORD*>(Director_GetPlayerById(packed->subject));
    } else {
        team = Director_GetTeamById(packed->subject);
    }
    StatMsg_Add(packed->type, packed->category, packed->split, player, team, packed->count,
                static_cast<float>(packed->seconds), packed->rank, packed->aux != 0 ? 1 : 0);
}

// Removes entries of this priority or lower, the given value included. Only the column with the
// score bug hook is affected.
void StatMsg_RemoveColumn0UpTo(int32_t priority)
{
    if (!g_store.ready) return;
    STAT_MESSAGE_COLUMN* c = StatMsg_GetColumn(0);
    for (STAT_MESSAGE& s : c->slots) {
        if (s.free || s.head || s.priority > priority) continue;
        // The current entry is not unlinked here, because column->current points at it. With no
        // time and one repeat left it ends through the normal update, which moves the pointer,
        // keeps the last-shown copy and runs the hook.
        if (&s == c->current) {
            s.timer = 0.0f;
            s.repeats = 1;
        } else {
            StatMsg_Unlink(&s);
            StatMsg_ClearEntry(&s);
        }
    }
}

void StatMsg_RemoveColumn0All() { StatMsg_RemoveColumn0UpTo(INT32_MAX); }

// ---- Texts ----

namespace {

// A builder index the type does not have returns 0 and leaves the output alone; for instance type
// 62 has only builder 0. A result of 1 means that the builder ran, not that the text has content.
int32_t RunBuilder(const STAT_MESSAGE* e, TEXT_HANDLE* out, int32_t builder)
{
    const STAT_MESSAGE_TYPE* row = StatMsg_GetType(e->type);
    if (row == nullptr || builder < 0 || builder >= STATMSG_BUILDERS || row->builders[builder] == nullptr) return 0;
    row->builders[builder](out, e);
    return 1;
}

}  // namespace

int32_t StatMsg_BuildCurrentText(int32_t column, TEXT_HANDLE* out, int32_t builder)
{
    const STAT_MESSAGE_COLUMN* c = StatMsg_GetColumn(column);
    if (!HasEntry(c)) return 0;
    return RunBuilder(c->current, out, builder);
}

int32_t StatMsg_BuildLastShownText(int32_t column, TEXT_HANDLE* out, int32_t builder)
{
    const STAT_MESSAGE_COLUMN* c = StatMsg_GetColumn(column);
    if (c == nullptr || c->lastShown.free || c->lastShown.column != column) return 0;
    return RunBuilder(&c->lastShown, out, builder);
}

// Works on a temporary entry, so neither a queued message nor a ready store is needed. Category
// and split are 0, which makes converters read the in-game values.
int32_t StatMsg_BuildTypeText(int32_t type, TEXT_HANDLE* out, PLAYER_RECORD* player, TEAM_RECORD* team, int32_t builder)
{
    if (!InTable(type)) return 0;
    STAT_MESSAGE e;
    std::memset(static_cast<void*>(&e), 0, sizeof(e));
    e.type = type;
    e.team = team != nullptr ? team : player != nullptr ? SideTeamOf(player) : nullptr;
    e.player = player;
    // A text built for a display alone draws nothing from the game's random stream: the builder
    // names the variant.
    e.variant = builder;
    return RunBuilder(&e, out, builder);
}

// ---- Ids ----

int32_t StatMsg_IsGameSplit(int32_t split) { return split < STATMSG_SEASON_SPLIT ? 1 : 0; }

// Category 1 gives id 29 for an in-game split and 81 for a season split. An unknown category gives
// 0, which is also the entry of categories without such a statistic.
int32_t StatMsg_GetPlayerStatId(int32_t category, int32_t split)
{
    if (category < 0 || category >= STATMSG_CATEGORIES) return 0;
    return kCategoryIds[category][StatMsg_IsGameSplit(split) ? 0 : 1];
}

// Teams share the in-game ids with players and differ only for a season split, where category 1
// gives 59 instead of 81.
int32_t StatMsg_GetTeamStatId(int32_t category, int32_t split)
{
    if (category < 0 || category >= STATMSG_CATEGORIES) return 0;
    return kCategoryIds[category][StatMsg_IsGameSplit(split) ? 0 : 2];
}

// ---- Value forms ----

void StatMsg_PercentParts(float v, float* percent, int32_t* tenths)
{
    const float p = v * 100.0f;
    if (percent != nullptr) *percent = p;
    // The tenths digit of p as shown to one decimal: taken from the rounded tenths, since in single
    // precision 0.456 x 100 lies just below 45.6 and its truncated tenths would read 5.
    if (tenths != nullptr) {
        // The sign is dropped so that the digit is never negative: -0.456 becomes -456 tenths and
        // gives 6, the same as 0.456.
        const float t = std::isfinite(p) ? std::fabs(std::round(p * 10.0f)) : 0.0f;
        *tenths = t < 1e9f ? static_cast<int32_t>(std::fmod(t, 10.0f)) : 0;
    }
}

// Chooses between percentage, decimal and whole number. Category 5 over a season has id 97, above
// the derived limit, so 0.456 is passed on as 45.6 with the tenths digit 6; category 7 over a
// season has id 85 and prints as a plain decimal.
void StatMsg_FormatValue(TEXT_HANDLE* out, int32_t category, int32_t statId, float value)
{
    const int32_t kind = statId >= kFirstDerivedStat ? 1 : StatStore_GetStatKind(statId);
    if (kind == 1 && (category == 3 || category == 5 || category == 6)) {
        float percent = 0.0f;
        int32_t tenths = 0;
        StatMsg_PercentParts(value, &percent, &tenths);
        TEXT_ARGLIST<2> a = {{0, 2}, {TextArg(&percent), TextArg(&tenths)}};
        Format(out, kPercentForm, a);
    } else if (kind == 1) {
        TEXT_ARGLIST<1> a = {{0, 1}, {TextArg(&value)}};
        Format(out, kDecimalForm, a);
    } else {
        FormatInt(out, Trunc(value));
    }
}

// Fractions of a second are cut off: 135.8 gives 2 minutes and 15 seconds.
void StatMsg_RunTimeParts(float seconds, int32_t* minutes, int32_t* rest)
{
    const int32_t s = Trunc(seconds);
    if (minutes != nullptr) *minutes = s / 60;
    if (rest != nullptr) *rest = s % 60;
}

// Returns an index into kOrdinalForms. The teens are tested before the last digit, because 11, 12
// and 13 take the fourth form: 111 gives 3, while 21 gives 0 and 102 gives 1. Negative numbers are
// treated by their size.
int32_t StatMsg_OrdinalForm(int32_t n)
{
    const int32_t m = n < 0 ? -(n % 100) : n % 100;
    if (m >= 10 && m <= 19) return 3;
    switch (m % 10) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    default: return 3;
    }
}

void StatMsgArg_Ordinal(TEXT_HANDLE* out, int32_t n)
{
    TEXT_ARGLIST<1> a = {{0, 1}, {TextArg(&n)}};
    Format(out, kOrdinalForms[StatMsg_OrdinalForm(n)], a);
}

// ---- Converters ----

void StatMsgArg_None(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    (void)out;
    (void)entry;
}

void StatMsgArg_NoValue(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    (void)entry;
    NoValue(out);
}

void StatMsgArg_TeamName(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    if (entry->team == nullptr) return NoValue(out);
    const TEXT_HANDLE name = RosterTeam_GetNameText1(entry->team);
    TextHandle_Assign(out, &name, 1);
}

void StatMsgArg_HomeName(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    STAT_MESSAGE e;
    StatMsgArg_TeamName(out, WithTeam(&e, entry, Game_GetHomeTeam()));
}

void StatMsgArg_AwayName(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    STAT_MESSAGE e;
    StatMsgArg_TeamName(out, WithTeam(&e, entry, Game_GetAwayTeam()));
}

void StatMsgArg_OpponentName(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    if (entry->team == nullptr) return NoValue(out);
    STAT_MESSAGE e;
    StatMsgArg_TeamName(out, WithTeam(&e, entry, entry->team == Game_GetHomeTeam() ? Game_GetAwayTeam() : Game_GetHomeTeam()));
}

void StatMsgArg_PlayerName(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    if (entry->player == nullptr) return NoValue(out);
    PlayerName_FormatFull(out, entry->player);
}

// Gives the last name alone unless a teammate shares it, in which case the short form tells the
// two apart. Without a team on the entry there is no such check, and without a last name the full
// name is used.
void StatMsgArg_PlayerShortName(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    const PLAYER_RECORD* player = entry->player;
    if (player == nullptr) return NoValue(out);
    const char16_t* last = player->lastName;
    if (last == nullptr || last[0] == 0) {
        PlayerName_FormatFull(out, player);
        return;
    }
    bool namesake = false;
    if (entry->team != nullptr) {
        const int32_t count = RosterTeam_GetPlayerCount(entry->team);
        const PLAYER_RECORD* p = RosterTeam_GetFirstPlayer(entry->team);
        for (int32_t i = 0; i < count && p != nullptr && !namesake; ++i, p = RosterTeam_GetNextPlayer(entry->team, p)) {
            if (p == player || p->lastName == nullptr) continue;
            // Length + 1 includes the terminator, so a longer name that merely begins with this
            // one does not match. A record with the same name and the same jersey number is not
            // counted as a namesake.
            namesake = std::char_traits<char16_t>::compare(p->lastName, last,
                                                           std::char_traits<char16_t>::length(last) + 1) == 0 &&
                       PlayerName_GetJersey(p) != PlayerName_GetJersey(player);
        }
    }
    if (namesake) {
        PlayerName_FormatShort(out, player);
    } else {
        TextHandle_MakeFromString(out, last, -1);
    }
}

namespace {

// The text index combines form, season and category: form 1, season split, category 3 gives 48 +
// 24 + 3 = 75, and ids go up in twos, so the text is base + 150.
void CategoryName(TEXT_HANDLE* out, int32_t category, int32_t split, int32_t form)
{
    if (category < 0 || category >= STATMSG_CATEGORIES) return NoValue(out);
    const uint32_t index = static_cast<uint32_t>(form * 48 + (StatMsg_IsGameSplit(split) ? 0 : 24) + category);
    SetStatic(out, kCategoryNameBase + 2u * index);
}

// Form 1 with split 14 (entry 8) gives index 11 + 8 = 19, hence base + 38.
void SplitName(TEXT_HANDLE* out, int32_t split, int32_t form)
{
    for (int32_t i = 0; i < 11; ++i) {
        if (kNamedSplits[i] == split) return SetStatic(out, kSplitNameBase + 2u * static_cast<uint32_t>(form * 11 + i));
    }
    NoValue(out);
}

// With forceCount the value is printed as a whole number even where the statistic would normally
// be a decimal or percentage.
void PlayerStatOf(TEXT_HANDLE* out, const STAT_MESSAGE* entry, int32_t category, int32_t forceCount)
{
    if (entry->player == nullptr) return NoValue(out);
    const int32_t id = StatMsg_GetPlayerStatId(category, entry->split);
    const float v = StatStore_GetPlayerStat(entry->player, id, entry->split);
    if (forceCount) return FormatInt(out, Trunc(v));
    StatMsg_FormatValue(out, category, id, v);
}

// Any team other than the home team reads the away side's count.
int32_t TeamFouls(const STAT_MESSAGE* entry)
{
    const TEAM_GAME_STATE* side = entry->team == Game_GetHomeTeam() ? TeamGame_GetHome() : TeamGame_GetAway();
    return side != nullptr ? side->teamFouls : 0;
}

// Searches both sides, away first. Null means no player on the entry or a player who is not on the
// court, and the contest converters pass that null on.
COURT_ACTOR* ContestActor(const STAT_MESSAGE* entry)
{
    if (entry->player == nullptr) return nullptr;
    COURT_ACTOR* a = TeamAI_FindOnCourtActorOf(TeamAI_GetAwayRecord(), entry->player);
    return a != nullptr ? a : TeamAI_FindOnCourtActorOf(TeamAI_GetHomeRecord(), entry->player);
}

// With game set the lookup yields a whole number that is shown as a count, and 0 or less means
// there is none. Without it 0 is a genuine low and is printed; only a negative value means no
// data.
void Recent(TEXT_HANDLE* out, const STAT_MESSAGE* entry, int32_t high, int32_t game)
{
    if (entry->player == nullptr) return NoValue(out);
    const int32_t id = StatMsg_GetPlayerStatId(entry->category, entry->split);
    const float v = high ? DirStat_LastGamesHigh(entry->player, id, game) : DirStat_LastGamesLow(entry->player, id, game);
    if (game) {
        if (Trunc(v) <= 0) return NoValue(out);
        return FormatInt(out, Trunc(v));
    }
    if (v < 0.0f) return NoValue(out);  // no recent game
    StatMsg_FormatValue(out, entry->category, id, v);
}

}  // namespace

void StatMsgArg_CategoryName(TEXT_HANDLE* out, const STAT_MESSAGE* entry) { CategoryName(out, entry->category, entry->split, 0); }
void StatMsgArg_CategoryName2(TEXT_HANDLE* out, const STAT_MESSAGE* entry) { CategoryName(out, entry->category, entry->split, 1); }

void StatMsgArg_TeamStat(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    if (entry->team == nullptr) return NoValue(out);
    const int32_t id = StatMsg_GetTeamStatId(entry->category, entry->split);
    StatMsg_FormatValue(out, entry->category, id, StatStore_GetTeamStat(entry->team, id, entry->split));
}

void StatMsgArg_HomeStat(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    STAT_MESSAGE e;
    StatMsgArg_TeamStat(out, WithTeam(&e, entry, Game_GetHomeTeam()));
}

void StatMsgArg_AwayStat(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    STAT_MESSAGE e;
    StatMsgArg_TeamStat(out, WithTeam(&e, entry, Game_GetAwayTeam()));
}

void StatMsgArg_PlayerStat(TEXT_HANDLE* out, const STAT_MESSAGE* entry) { PlayerStatOf(out, entry, entry->category, 0); }
// Category 1 regardless of the entry's own category, always as a whole number.
void StatMsgArg_PlayerPoints(TEXT_HANDLE* out, const STAT_MESSAGE* entry) { PlayerStatOf(out, entry, 1, 1); }
void StatMsgArg_PlayerStatCount(TEXT_HANDLE* out, const STAT_MESSAGE* entry) { PlayerStatOf(out, entry, entry->category, 1); }

void StatMsgArg_PlayerFouls(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    if (entry->player == nullptr) return NoValue(out);
    FormatInt(out, Trunc(StatStore_GetPlayerStat(entry->player, kStatFouls, entry->split)));
}

void StatMsgArg_PlayerFoulsOrdinal(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    if (entry->player == nullptr) return NoValue(out);
    StatMsgArg_Ordinal(out, Trunc(StatStore_GetPlayerStat(entry->player, kStatFouls, entry->split)));
}

void StatMsgArg_TeamFouls(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    if (entry->team == nullptr) return NoValue(out);
    FormatInt(out, TeamFouls(entry));
}

void StatMsgArg_TeamFoulsOrdinal(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    if (entry->team == nullptr) return NoValue(out);
    StatMsgArg_Ordinal(out, TeamFouls(entry));
}

// Lists the statistics in double figures, always for the split 0 whatever the entry's split is.
// With 12 points, 10 rebounds and 4 assists, pieces 0 and 3 are filled in the form for several,
// and the other three stay empty.
void StatMsgArg_MultiDoubleNote(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    if (entry->player == nullptr) return NoValue(out);
    constexpr int32_t kStats[5] = {kStatPoints, kStatAssists, kStatBlocks, kStatRebounds, kStatSteals};
    // Runs parallel to kStats: each category's in-game id is the statistic at the same index, so
    // the name fits the number. Change both together.
    constexpr int32_t kCategories[5] = {1, 12, 9, 7, 10};
    int32_t values[5];
    int32_t n = 0;
    for (int32_t i = 0; i < 5; ++i) {
        values[i] = Trunc(StatStore_GetPlayerStat(entry->player, kStats[i], 0));
        // The count has to be complete before any piece is formed, since each piece's wording
        // depends on whether there are others.
        n += values[i] > 9;
    }
    TEXT_HANDLE pieces[5] = {};
    for (int32_t i = 0; i < 5; ++i) {
        if (values[i] <= 9) continue;
        TEXT_HANDLE name = 0;
        CategoryName(&name, kCategories[i], 0, 1);
        TEXT_ARGLIST<2> a = {{0, 2}, {TextArg(&name), TextArg(&values[i])}};
        Format(&pieces[i], n >= 2 ? kPieceSeveralForm : kPieceSingleForm, a);
        TextHandle_Release(&name);
    }
    TEXT_ARGLIST<5> a = {{0, 5},
                         {TextArg(&pieces[0]), TextArg(&pieces[1]), TextArg(&pieces[2]), TextArg(&pieces[3]), TextArg(&pieces[4])}};
    Format(out, kNoteText, a);
    // The pieces are arguments of the note, so they are released only after it has been formatted;
    // unused ones are still zero handles.
    for (TEXT_HANDLE& p : pieces) TextHandle_Release(&p);
}

void StatMsgArg_SplitName(TEXT_HANDLE* out, const STAT_MESSAGE* entry) { SplitName(out, entry->split, 0); }
void StatMsgArg_SplitName2(TEXT_HANDLE* out, const STAT_MESSAGE* entry) { SplitName(out, entry->split, 1); }
void StatMsgArg_RecentHigh(TEXT_HANDLE* out, const STAT_MESSAGE* entry) { Recent(out, entry, 1, 0); }
void StatMsgArg_RecentLow(TEXT_HANDLE* out, const STAT_MESSAGE* entry) { Recent(out, entry, 0, 0); }
void StatMsgArg_RecentHighGame(TEXT_HANDLE* out, const STAT_MESSAGE* entry) { Recent(out, entry, 1, 1); }
void StatMsgArg_RecentLowGame(TEXT_HANDLE* out, const STAT_MESSAGE* entry) { Recent(out, entry, 0, 1); }

void StatMsgArg_RunScore(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    if (entry->team == nullptr) return NoValue(out);
    int32_t points = 0, opponent = 0;
    float seconds = 0.0f;
    GameStats_GetBestRun(entry->team, &points, &opponent, &seconds);
    FormatTwo(out, points, opponent);
}

// Reads the same best run as StatMsgArg_RunScore, so score and time in one text belong together.
void StatMsgArg_RunTime(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    if (entry->team == nullptr) return NoValue(out);
    int32_t points = 0, opponent = 0;
    float seconds = 0.0f;
    GameStats_GetBestRun(entry->team, &points, &opponent, &seconds);
    int32_t minutes = 0, rest = 0;
    StatMsg_RunTimeParts(seconds, &minutes, &rest);
    FormatTwo(out, minutes, rest);
}

// A place outside 1 to 4 leaves the output as it was instead of giving the no-value text.
void StatMsgArg_ContestPlace(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    const int32_t place = GameMode_DunkContestGetRank(ContestActor(entry));
    if (place >= 1 && place <= 4) SetStatic(out, kContestPlaces[place - 1]);
}

void StatMsgArg_ContestRoundScore(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    FormatInt(out, GameMode_DunkContestGetRoundTotal(ContestActor(entry), GameMode_DunkContestGetRound()));
}

void StatMsgArg_ContestRound(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    (void)entry;
    // Rounds count from 0 in the game mode and from 1 on display.
    FormatInt(out, GameMode_DunkContestGetRound() + 1);
}

void StatMsgArg_ContestDunkNumber(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    (void)entry;
    FormatInt(out, GameMode_DunkContestGetDunkNumber() + 1);
}

void StatMsgArg_ContestDunkName(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    (void)entry;
    // Two five-bit fields of the code identify the dunk, bits 0 to 4 and bits 13 to 17: 0x4005
    // gives 5 and 2. If the book has no name for it, the output stays untouched.
    const uint32_t code = GameMode_DunkContestGetCurrentCode();
    const int32_t row = GameMode_DunkBookFindEntry(static_cast<int32_t>(code & 0x1Fu), static_cast<int32_t>((code >> 13) & 0x1Fu));
    if (const char16_t* name = GameMode_DunkBookGetName(row)) TextHandle_MakeFromString(out, name, -1);
}

void StatMsgArg_ContestDunkScore(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    COURT_ACTOR* actor = ContestActor(entry);
    int32_t dunk = GameMode_DunkContestGetDunkNumber();
    // While contestant 0 is dunking, the others have not yet had their turn with the current dunk
    // number, so their latest score lies one dunk back: at dunk number 1 they show the result with
    // index 0.
    if (actor != GameMode_DunkContestGetDunker() && GameMode_DunkContestGetContestant(0) == GameMode_DunkContestGetDunker()) dunk -= 1;
    FormatInt(out, GameMode_DunkContestGetResultTotal(actor, GameMode_DunkContestGetRound(), dunk));
}

void StatMsgArg_ContestRoundTotal(TEXT_HANDLE* out, const STAT_MESSAGE* entry)
{
    FormatInt(out, GameMode_DunkContestGetRoundTotal(ContestActor(entry), GameMode_DunkContestGetRound()));
}

// ---- Builders of types 62-99 ----

namespace {

typedef void (*STATMSG_ARG)(TEXT_HANDLE* out, const STAT_MESSAGE* entry);

// The type's own text with up to four converted arguments.
void BuildWith(TEXT_HANDLE* out, const STAT_MESSAGE* entry, std::initializer_list<STATMSG_ARG> converters)
{
    // Zeroed because a converter may leave its output alone, and unused places are still handed
    // over and released below. Converters beyond the fourth are ignored.
    TEXT_HANDLE args[4] = {};
    int32_t n = 0;
    for (STATMSG_ARG c : converters) {
        if (n == 4) break;
        c(&args[n++], entry);
    }
    // n tells the formatter how many of the four arguments count. The order of the converters is
    // the order of the arguments in the language text, so swapping them changes the sentence.
    TEXT_ARGLIST<4> a = {{0, n}, {TextArg(&args[0]), TextArg(&args[1]), TextArg(&args[2]), TextArg(&args[3])}};
    Format(out, kTypeTextBase + 2u * static_cast<uint32_t>(entry->type), a);
    for (TEXT_HANDLE& h : args) TextHandle_Release(&h);
}

void BuildNone(TEXT_HANDLE* out, const STAT_MESSAGE* e) { BuildWith(out, e, {}); }
void BuildShortName(TEXT_HANDLE* out, const STAT_MESSAGE* e) { BuildWith(out, e, {StatMsgArg_PlayerShortName}); }
void BuildName(TEXT_HANDLE* out, const STAT_MESSAGE* e) { BuildWith(out, e, {StatMsgArg_PlayerName}); }
void BuildRun(TEXT_HANDLE* out, const STAT_MESSAGE* e)
{
    BuildWith(out, e, {StatMsgArg_TeamName, StatMsgArg_RunScore, StatMsgArg_RunTime});
}
void BuildOpponent(TEXT_HANDLE* out, const STAT_MESSAGE* e) { BuildWith(out, e, {StatMsgArg_OpponentName}); }
void BuildStageDunk(TEXT_HANDLE* out, const STAT_MESSAGE* e)
{
    BuildWith(out, e, {StatMsgArg_ContestRound, StatMsgArg_ContestDunkNumber});
}
void BuildPlaceScores(TEXT_HANDLE* out, const STAT_MESSAGE* e)
{
    BuildWith(out, e, {StatMsgArg_ContestPlace, StatMsgArg_ContestDunkScore, StatMsgArg_ContestRoundTotal});
}
void BuildStage(TEXT_HANDLE* out, const STAT_MESSAGE* e) { BuildWith(out, e, {StatMsgArg_ContestRound}); }
void BuildDunkName(TEXT_HANDLE* out, const STAT_MESSAGE* e) { BuildWith(out, e, {StatMsgArg_ContestDunkName}); }
void BuildPlaceNameScore(TEXT_HANDLE* out, const STAT_MESSAGE* e)
{
    BuildWith(out, e, {StatMsgArg_ContestPlace, StatMsgArg_PlayerName, StatMsgArg_ContestRoundScore});
}
void BuildNamePlace(TEXT_HANDLE* out, const STAT_MESSAGE* e) { BuildWith(out, e, {StatMsgArg_PlayerName, StatMsgArg_ContestPlace}); }

// The builders of types 0-61, by builder index.
template <int32_t B>
void BuildDirector(TEXT_HANDLE* out, const STAT_MESSAGE* e)
{
    // A builder's signature has no room for an index, so each index gets its own instance to put
    // into the type table.
    StatMessage_BuildText(out, e, B);
}

// Covers each type from 62 to 99; null is left for types outside that range, which use
// BuildDirector instead.
STATMSG_BUILDER LowBuilder(int32_t type)
{
    switch (type) {
    case 62: case 63: return BuildShortName;
    case 77: return BuildRun;
    case 78: case 79: case 80: case 87: case 90: case 91: case 95: case 96: case 99: return BuildNone;
    case 81: return BuildOpponent;
    case 86: return BuildStageDunk;
    case 88: return BuildPlaceScores;
    case 89: return BuildStage;
    case 92: case 93: case 94: return BuildDunkName;
    case 97: return BuildPlaceNameScore;
    case 98: return BuildNamePlace;
    default: return (type >= 64 && type <= 76) || (type >= 82 && type <= 85) ? BuildName : nullptr;
    }
}

// Built by rule from the type number. Value-initialising the rows leaves unset builders null,
// which RunBuilder relies on to refuse an index.
struct TYPE_TABLE {
    STAT_MESSAGE_TYPE rows[STATMSG_TYPES];
    constexpr TYPE_TABLE() : rows()
    {
        for (int32_t t = 0; t < STATMSG_TYPES; ++t) {
            // Defaults for types that no rule below names: column 0, lowest priority, one builder.
            // Type 78 is such a case.
            int32_t column = 0, priority = 1, builders = 1;
            // The first matching rule wins. Priorities are compared only within one column, so the
            // 2 used here never competes with the 9 of types 92 to 96 in column 0.
            if (t >= 5 && t <= 36) column = 2, priority = 2, builders = 2;
            else if (t == 37) column = 3, priority = 1, builders = 3;
            else if (t == 38) column = 3, priority = 2, builders = 3;
            else if ((t >= 64 && t <= 77) || t == 82) column = 1;
            else if (t == 79 || t == 80) priority = 2;
            else if (t == 87) priority = 5;
            else if (t == 88 || t == 89) priority = 4;
            else if (t == 90 || t == 91) priority = 7;
            else if (t >= 92 && t <= 96) priority = 9;
            rows[t].column = column;
            rows[t].priority = priority;
            if (t < 62) {
                const STATMSG_BUILDER director[3] = {BuildDirector<0>, BuildDirector<1>, BuildDirector<2>};
                for (int32_t b = 0; b < builders; ++b) rows[t].builders[b] = director[b];
            } else {
                rows[t].builders[0] = LowBuilder(t);
            }
        }
    }
};
const TYPE_TABLE kTypes;

}  // namespace

// Null for a type outside the table; callers test the result before using the row.
const STAT_MESSAGE_TYPE* StatMsg_GetType(int32_t type) { return InTable(type) ? &kTypes.rows[type] : nullptr; }
