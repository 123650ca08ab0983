/*
 * Turns franchise events into news items, ranks them, publishes them by day and later renders
 * their headlines and photo names. A posting function builds one item and Post copies it into the
 * pending lists of the teams involved and of the league. There News_AllocItem reserves a slot and
 * News_Commit stamps the date, drops duplicates and sorts by priority. News_PublishDay moves the
 * best pending items into the published lists and offers them as top stories. All lists live in
 * the franchise state, while g_displaced links an allocation to its commit, so the two calls must
 * come as a pair for a list.
 */
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/race.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/bracket.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/schedule.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/standings.h"
#include "common/code/roster/teamrec.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/txt/gametext.h"
#include "common/code/txt/stringres.h"
#include "core/hash.h"
#include "core/memops.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/ratings/formulas.h"
#include "hpl/code/ratings/playerratings.h"
#include "hpl/code/gamemodes/injuries.h"
#include "hpl/code/gamemodes/trade.h"
#include "hpl/code/menus/seasonawards.h"
#include "hpl/code/gamemodes/season.h"
#include "core/maths.h"

namespace {

enum : int32_t {
    PRIORITY_TIERS = 6,
    RULE_TIERS = 0,
    RULE_FIXED = 1,
    RULE_RANDOM = 2,
    RULE_IMPORTANCE = 3,
    RULE_STREAK = 4,
    RULE_AWARD = 5,
    TEAM_KIND_SPECIAL_A = 5,
    TEAM_KIND_SPECIAL_B = 6,
    PHASE_PRESEASON = 11,
};

// One row for each item type, indexed by the type number. The rule tells Priority how to read the
// tiers. Photo class 0 means no photo, 1 goes by the player alone, 2 looks at the item's subject
// first and 3 starts from the trophy picture.
struct NEWS_TYPE {
    int8_t rule;
    int8_t tiers[PRIORITY_TIERS];  // or the fixed priority in [0]
    int8_t photo;
};

//                     rule          tiers 0..5             photo
constexpr NEWS_TYPE kTypes[NEWS_TYPE_COUNT] = {
    {RULE_FIXED, {-1}, 0},                         // 0
    {RULE_TIERS, {19, 17, 14, 11, 8, 2}, 0},        // 1
    {RULE_TIERS, {15, 14, 12, 11, 6, 3}, 0},        // 2
    {RULE_TIERS, {16, 15, 13, 11, 7, 1}, 0},        // 3
    {RULE_TIERS, {15, 13, 10, 7, 4, 1}, 0},         // 4
    {RULE_TIERS, {12, 11, 8, 6, 3, 1}, 0},          // 5
    {RULE_TIERS, {14, 13, 11, 8, 4, 1}, 0},         // 6
    {RULE_TIERS, {18, 16, 13, 10, 7, 1}, 0},        // 7
    {RULE_TIERS, {17, 14, 10, 8, 6, 2}, 0},         // 8
    {RULE_TIERS, {18, 16, 10, 8, 6, 2}, 0},         // 9
    {RULE_TIERS, {19, 17, 13, 11, 9, 2}, 0},        // 10
    {RULE_FIXED, {19}, 0},                          // 11
    {RULE_FIXED, {20}, 0},                          // 12
    {RULE_TIERS, {20, 16, 13, 11, 9, 3}, 0},        // 13
    {RULE_TIERS, {16, 13, 11, 10, 8, 1}, 0},        // 14
    {RULE_RANDOM, {0}, 0},                          // 15
    {RULE_RANDOM, {0}, 0},                          // 16
    {RULE_RANDOM, {0}, 0},                          // 17
    {RULE_RANDOM, {0}, 0},                          // 18
    {RULE_FIXED, {4}, 0},                           // 19
    {RULE_IMPORTANCE, {0}, 1},                      // 20
    {RULE_IMPORTANCE, {0}, 2},                      // 21
    {RULE_FIXED, {19}, 2},                          // 22
    {RULE_FIXED, {15}, 2},                          // 23
    {RULE_STREAK, {0}, 1},                          // 24
    {RULE_STREAK, {0}, 1},                          // 25
    {RULE_FIXED, {16}, 0},                          // 26
    {RULE_FIXED, {18}, 0},                          // 27
    {RULE_FIXED, {20}, 0},                          // 28
    {RULE_AWARD, {0}, 0},                           // 29
    {RULE_FIXED, {17}, 0},                          // 30
    {RULE_FIXED, {20}, 3},                          // 31
    {RULE_FIXED, {20}, 0},                          // 32
    {RULE_FIXED, {18}, 0},                          // 33
    {RULE_FIXED, {20}, 0},                          // 34
    {RULE_FIXED, {20}, 0},                          // 35
    {RULE_FIXED, {20}, 0},                          // 36
    {RULE_FIXED, {18}, 0},                          // 37
    {RULE_TIERS, {18, 14, 11, 8, 5, 2}, 0},         // 38
    {RULE_TIERS, {16, 12, 10, 7, 4, 2}, 0},         // 39
    {RULE_TIERS, {15, 12, 9, 3, 0, 0}, 0},          // 40
    {RULE_TIERS, {20, 16, 13, 12, 6, 2}, 0},        // 41
    {RULE_FIXED, {20}, 0},                          // 42
};
static_assert(sizeof(kTypes) / sizeof(kTypes[0]) == NEWS_TYPE_COUNT);

FRANCHISE_STATE* S() { return Franchise_GetState(); }

// The item a full pending list gave up for a new one, put back when the new one is a duplicate.
struct DISPLACED {
    NEWS_ITEM item;
    // Set or cleared by each News_AllocItem and cleared by News_Commit; the saved item counts only
    // while this is 1.
    int32_t held;
};
DISPLACED g_displaced[NEWS_LISTS];

// A team's list number is its team index. Callers take -1, for a null team or one outside the
// lists, as no list at all.
int32_t ListOf(const TEAM_RECORD* team)
{
    if (team == nullptr) return -1;
    const int32_t i = GameMode_GetTeamIndex(team);
    return i >= 0 && i < NEWS_LISTS ? i : -1;
}

// Stored counts are clamped on every read, so a count out of range can't lead to an index outside
// the list.
int32_t Count(const NEWS_LIST& l) { return Math_ClampInt(l.count, 0, NEWS_LIST_CAPACITY); }

PACKED_DATE Today()
{
    const PACKED_DATE d = GameMode_GetCurrentDate();
    return Date_IsValid(d) ? d : Date_SameDayNormalised(d);
}

// Grades an item by the overall rating of its first player, 0 being the best tier. A rating of
// 0.87 is tier 2, which for type 1 means priority 14. Items without a player, or with a rating of
// zero or less, also use tier 0.
int32_t Tier(const NEWS_ITEM* item)
{
    const PLAYER_RECORD* p = News_GetNthPlayer(item, 0);
    if (p == nullptr) return 0;
    const float r = RosterPlayer_GetOverallRatingRaw(p);
    if (r > 0.95f) return 0;
    if (r > 0.90f) return 1;
    if (r > 0.85f) return 2;
    if (r > 0.80f) return 3;
    if (r > 0.75f) return 4;
    if (r > 0.0f) return 5;
    return 0;
}

// Called by News_Commit for each list separately. Rules that draw random numbers can therefore
// give copies of one story different priorities in different lists.
int32_t Priority(const NEWS_ITEM* item)
{
    if (item->type < 0 || item->type >= NEWS_TYPE_COUNT) return -1;
    const NEWS_TYPE& t = kTypes[item->type];
    switch (t.rule) {
    case RULE_TIERS: return t.tiers[Tier(item)];
    case RULE_FIXED: return t.tiers[0];
    // Gives 10 to 13.
    case RULE_RANDOM: return 10 + static_cast<int32_t>(Franchise_Random64() & 3u);
    // The game is looked up by the item's date, so the date must be stamped before the priority is
    // asked for.
    case RULE_IMPORTANCE: return News_GameImportance(Schedule_FindGame(item->date));
    case RULE_STREAK: {
        // The streak is the seventh parameter that News_PostGameResult adds to types 24 and 25; a
        // change of order there breaks this index. A streak of 7 gives at least 14, and 20 is the
        // ceiling.
        const int32_t streak = item->paramCount > 6 ? item->params[6].value : 0;
        return std::min(20, std::max(2 * streak, News_GameImportance(Schedule_FindGame(item->date))));
    }
    case RULE_AWARD:
        if (item->subject == NEWS_SUBJECT_AWARD_20) return 16;
        if (item->subject == NEWS_SUBJECT_AWARD_19) return 18;
        if (item->subject == NEWS_SUBJECT_AWARD_FIRST) return 20;
        // Award items with another subject rank below everything that has a priority of 0 or more.
        return -1;
    default: return -1;
    }
}

bool SameItem(const NEWS_ITEM& a, const NEWS_ITEM& b)
{
    // Times are stripped, so the same story posted twice on one day is a duplicate. The variant is
    // left out because it is random and would make equal stories look different.
    if (Date_StripTime(a.date) != Date_StripTime(b.date) || a.type != b.type || a.subject != b.subject ||
        a.paramCount != b.paramCount)
        return false;
    for (int32_t i = 0; i < a.paramCount && i < NEWS_PARAMS; ++i)
        if (a.params[i].kind != b.params[i].kind || a.params[i].value != b.params[i].value) return false;
    return true;
}

// An item being built, then posted to the lists named.
struct BUILDER {
    NEWS_ITEM item{};
    void Add(int32_t kind, int32_t value)
    {
        // Parameters beyond the capacity are dropped silently.
        if (item.paramCount < NEWS_PARAMS) item.params[item.paramCount++] = NEWS_PARAM{kind, value};
    }
    // References are kept as 32-bit values; NthOfKind, HoldsPlayer and Ref turn them back into
    // pointers.
    void Add(int32_t kind, const void* ref) { Add(kind, static_cast<int32_t>(reinterpret_cast<uintptr_t>(ref))); }
};

BUILDER Begin(int32_t type, uint32_t subject)
{
    BUILDER b;
    b.item.type = type;
    b.item.subject = subject;
    // The mask keeps the variant from being negative. It is drawn once for the story, so each
    // list's copy asks for the same wording and photo.
    b.item.variant = static_cast<int32_t>(Franchise_Random64() & 0x7FFFFFFFu);
    return b;
}

// League item first filled, the same item copied to each team list; teams committed first and the
// league last, unless leagueFirst.
void Post(const BUILDER& b, std::initializer_list<const TEAM_RECORD*> teams, bool leagueFirst = false)
{
    // Other game modes post nothing, whatever the caller built.
    if (GameMode_GetType() != LEAGUE_MODE_FRANCHISE) return;
    int32_t lists[4];
    int32_t n = 0;
    for (const TEAM_RECORD* t : teams) {
        const int32_t l = ListOf(t);
        // Starting from true for an invalid list lets one test skip both unknown teams and a team
        // named twice.
        bool seen = l < 0;
        for (int32_t k = 0; k < n && !seen; ++k) seen = lists[k] == l;
        if (!seen && n < 4) lists[n++] = l;
    }
    auto commit = [&](int32_t list) {
        // The copy below replaces the cleared slot, including the variant News_AllocItem drew for
        // it. The commit must follow at once, because the list already counts the new slot.
        NEWS_ITEM* item = News_AllocItem(list);
        if (item == nullptr) return;
        *item = b.item;
        News_Commit(item, list);
    };
    if (leagueFirst) commit(NEWS_LEAGUE_LIST);
    for (int32_t k = 0; k < n; ++k) commit(lists[k]);
    if (!leagueFirst) commit(NEWS_LEAGUE_LIST);
}

// The common form of a story about one player: the team is parameter 0 and the player parameter 1,
// an order that the headline arguments follow.
void PlayerTeam(int32_t type, PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t subject)
{
    BUILDER b = Begin(type, subject);
    b.Add(NEWS_TEAM, team);
    b.Add(NEWS_PLAYER, player);
    Post(b, {team});
}

void Injury(int32_t type, PLAYER_RECORD* player, TEAM_RECORD* team, uint32_t subject, bool leagueFirst)
{
    // The injury fields are read here, at posting time, so the item keeps the type and days even
    // if the record changes later.
    if (player == nullptr) return;
    BUILDER b = Begin(type, subject);
    b.Add(NEWS_TEAM, team);
    b.Add(NEWS_PLAYER, player);
    b.Add(NEWS_INJURY_TYPE, player->injuryType);
    // News_BuildHeadline looks for the days at index 3 in type 3 items, so they must stay the
    // fourth parameter.
    b.Add(NEWS_INJURY_DAYS, player->injuryDays);
    Post(b, {team}, leagueFirst);
}

// Both teams come before both players in the parameters, and the story goes to both team lists and
// the league.
void TwoPlayersTwoTeams(int32_t type, PLAYER_RECORD* pa, TEAM_RECORD* ta, PLAYER_RECORD* pb, TEAM_RECORD* tb,
                        uint32_t subject)
{
    BUILDER b = Begin(type, subject);
    b.Add(NEWS_TEAM, ta);
    b.Add(NEWS_TEAM, tb);
    b.Add(NEWS_PLAYER, pa);
    b.Add(NEWS_PLAYER, pb);
    Post(b, {ta, tb});
}

int32_t Points(const SCHEDULE_GAME* g, bool home) { return home ? Roster_SumFirstFive(g) : Roster_SumSecondFive(g); }

// Sums the first three period entries, which lets Facts tell who led going into the fourth.
int32_t ThreePeriods(const SCHEDULE_GAME* g, bool home)
{
    const uint8_t* p = home ? g->homePoints : g->awayPoints;
    return p[0] + p[1] + p[2];
}

bool Rivals(const TEAM_RECORD* a, const TEAM_RECORD* b)
{
    auto names = [](const TEAM_RECORD* x, const TEAM_RECORD* y) {
        for (void* r : x->rivals)
            if (r == y) return true;
        return false;
    };
    // The rivalry must be mutual: each team has to name the other among its rivals.
    return a != nullptr && b != nullptr && names(a, b) && names(b, a);
}

// Turns a conference seed into importance points: seeds 1 and 2 give 3, seed 8 gives 1 and seed 12
// gives -1.
int32_t RankValue(int32_t rank)
{
    if (rank <= 2) return 3;
    if (rank <= 6) return 2;
    if (rank <= 9) return 1;
    if (rank <= 11) return 0;
    if (rank <= 13) return -1;
    return -2;
}

// Best performance score of one box-score line, as the importance counts it.
int32_t LineScore(BOX_SCORE_LINE* line, const TEAM_RECORD* team)
{
    PLAYER_RECORD* p = BoxScoreLine_GetPlayer(line);
    if (p == nullptr) return -2;
    const int32_t stats[5] = {BoxScoreLine_GetPoints(line), BoxScoreLine_GetRebounds(line), BoxScoreLine_GetAssists(line),
                              BoxScoreLine_GetBlocks(line), BoxScoreLine_GetSteals(line)};
    int32_t c = 0;
    // Counts the categories that reached double figures.
    for (int32_t s : stats) c += s >= 10 ? 1 : 0;
    // Four or more give 12 and three give 6. With fewer, only the points scored decide: 34 points
    // and 11 rebounds give 2, and a line under 20 points stays at -2.
    int32_t t = c >= 4 ? 12 : c == 3 ? 6 : -2;
    if (t == -2) {
        if (stats[0] >= 50)
            t = 6;
        else if (stats[0] >= 40)
            t = 4;
        else if (stats[0] >= 30)
            t = 2;
        else if (stats[0] >= 20)
            t = 1;
    }
    int32_t u = 0;
    const int32_t played = team != nullptr ? team->seasonCounters[0] + team->seasonCounters[1] : 0;
    // One extra point for scoring at least the season average, once the team has played 35 percent
    // of the season. With 82 games that starts at the 29th, since 28 * 100 is below 2870. The
    // average divides by the team's games, and the lower bound of 1 avoids a division by zero.
    if (played * 100 >= Season_GetGameCount() * 35 && stats[0] > 0 &&
        stats[0] >= static_cast<int32_t>(RosterPlayer_GetCurrentSeasonStat(p, 16)) / std::max(1, played))
        u = 1;
    return u + t;
}

struct GAME_FACTS {
    TEAM_RECORD* winner;
    TEAM_RECORD* loser;
    int32_t winnerPoints, loserPoints, margin;
    // Here behind means that the winner trailed after three periods.
    bool overtime, behind, winnerHome;
};

GAME_FACTS Facts(const SCHEDULE_GAME* g)
{
    GAME_FACTS f{};
    const int32_t home = Points(g, true), away = Points(g, false);
    // Equal scores make the away team the winner with a margin of 0, which News_PostGameResult
    // turns away.
    f.winnerHome = home > away;
    f.winner = f.winnerHome ? ScheduleGame_GetHomeTeam(g) : ScheduleGame_GetAwayTeam(g);
    f.loser = f.winnerHome ? ScheduleGame_GetAwayTeam(g) : ScheduleGame_GetHomeTeam(g);
    f.winnerPoints = std::max(home, away);
    f.loserPoints = std::min(home, away);
    f.margin = f.winnerPoints - f.loserPoints;
    f.overtime = (g->flags & SCHEDULE_FLAG_OVERTIME) != 0;
    f.behind = ThreePeriods(g, f.winnerHome) < ThreePeriods(g, !f.winnerHome);
    return f;
}

// Holds for one team of each special kind, in either order; two of the same kind don't count.
bool SpecialPair(const TEAM_RECORD* a, const TEAM_RECORD* b)
{
    return a != nullptr && b != nullptr &&
           ((a->kind == TEAM_KIND_SPECIAL_A && b->kind == TEAM_KIND_SPECIAL_B) ||
            (a->kind == TEAM_KIND_SPECIAL_B && b->kind == TEAM_KIND_SPECIAL_A));
}

PLAYER_RECORD* TopScorer(const SCHEDULE_GAME* g, bool home, int32_t* points)
{
    *points = 0;
    // Without a box score the result is null and the points stay 0, so callers can add both to an
    // item unchecked.
    BOX_SCORE_GAME* box = BoxScoreHistory_FindGame(g->date);
    return box != nullptr ? BoxScoreGame_TopScorer(box, home ? 0 : 1, points) : nullptr;
}

// ---- Text arguments ----

TEXT_HANDLE StringText(const char16_t* s)
{
    TEXT_HANDLE out;
    if (s != nullptr) TextHandle_MakeFromString(&out, s, -1);
    return out;
}

TEXT_HANDLE NumberText(uint32_t format, int32_t v)
{
    // A text id with its low bit set serves as a text handle, as also in News_BuildHeadline.
    TEXT_HANDLE source = format | 1u, out;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&v)}};
    TextHandle_MakeFormatted(&out, &source, args);
    return out;
}

// The printed arguments' texts, one handler a kind of value.
const void* Ref(int32_t value) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(value)); }

TEXT_HANDLE TextParam_Team(int32_t value)
{
    // A null reference gives an empty text, so an item posted without a team still formats. The
    // player and staff handlers do the same.
    return Ref(value) != nullptr ? RosterTeam_GetNameText1(static_cast<const TEAM_RECORD*>(Ref(value))) : TEXT_HANDLE{};
}
TEXT_HANDLE TextParam_Player(int32_t value)
{
    return Ref(value) != nullptr ? StringText(PlayerName_FormatFullPlain(static_cast<const PLAYER_RECORD*>(Ref(value)))) : TEXT_HANDLE{};
}
TEXT_HANDLE TextParam_Staff(int32_t value)
{
    return Ref(value) != nullptr ? Staff_GetFullNameText(static_cast<const STAFF_RECORD*>(Ref(value))) : TEXT_HANDLE{};
}
TEXT_HANDLE TextParam_InjuryType(int32_t value) { return Injury_GetNameText(static_cast<uint32_t>(value)); }
// Days out as a duration (the injury code measures it in days; the formatter's unit is minutes).
TEXT_HANDLE TextParam_Duration(int32_t days) { return Injury_FormatDuration(days); }
TEXT_HANDLE TextParam_Money(int32_t value) { return NumberText(FRANCHISE_TEXT_MONEY, value); }
// A count the wording prints as a number or, by its own placeholder, as an ordinal.
TEXT_HANDLE TextParam_Ordinal(int32_t value) { return NumberText(FRANCHISE_TEXT_NUMBER, value); }
// A pick by its draft's round, 1 or 2.
TEXT_HANDLE TextParam_DraftPick(int32_t value)
{
    return NumberText(FRANCHISE_TEXT_NUMBER, static_cast<int32_t>(static_cast<uint32_t>(value) & PICK_ROUND_MASK));
}
// A date record with only its year set.
TEXT_HANDLE TextParam_DateRecord(int32_t year) { return NumberText(FRANCHISE_TEXT_NUMBER, year); }
// Ignores its value: an absence of a few days has one fixed text.
TEXT_HANDLE News_ShortAbsenceParam(int32_t) { return TEXT_HANDLE{NEWS_TEXT_SHORT_ABSENCE | 1u}; }

TEXT_HANDLE ParamText(const NEWS_PARAM& p)
{
    switch (p.kind) {
    case NEWS_TEAM: return TextParam_Team(p.value);
    case NEWS_PLAYER: return TextParam_Player(p.value);
    case NEWS_STAFF: return TextParam_Staff(p.value);
    case NEWS_INJURY_TYPE: return TextParam_InjuryType(p.value);
    case NEWS_INJURY_DAYS: return TextParam_Duration(p.value);
    case NEWS_MONEY: return TextParam_Money(p.value);
    case NEWS_ORDINAL: return TextParam_Ordinal(p.value);
    case NEWS_PICK: return TextParam_DraftPick(p.value);
    // Plain numbers and any kind not named above print as a number.
    default: return NumberText(FRANCHISE_TEXT_NUMBER, p.value);
    }
}

}  // namespace

// ---- Lists and items ----

NEWS_ITEM* News_AllocItem(int32_t list)
{
    if (list < 0 || list >= NEWS_LISTS) return nullptr;
    NEWS_LIST& l = S()->pending[list];
    const int32_t n = Count(l);
    // A new item goes behind the last one. On a full list it takes the last slot instead, which
    // holds the lowest priority because News_Commit keeps the list sorted.
    NEWS_ITEM* item = &l.items[n < NEWS_LIST_CAPACITY ? n : NEWS_LIST_CAPACITY - 1];
    g_displaced[list].held = n >= NEWS_LIST_CAPACITY ? 1 : 0;
    // Saved before the slot is cleared, so News_Commit can restore it if the new item proves to be
    // a duplicate.
    if (g_displaced[list].held) g_displaced[list].item = *item;
    l.count = std::min(n + 1, int32_t(NEWS_LIST_CAPACITY));
    std::memset(item, 0, sizeof *item);
    item->variant = static_cast<int32_t>(Franchise_Random64() & 0x7FFFFFFFu);
    return item;
}

void News_Commit(NEWS_ITEM* item, int32_t list)
{
    if (item == nullptr || list < 0 || list >= NEWS_LISTS) return;
    NEWS_LIST& l = S()->pending[list];
    const int32_t last = Count(l) - 1;
    // Only the slot that News_AllocItem handed out last is accepted; another pointer is ignored.
    if (last < 0 || item != &l.items[last]) return;
    item->paramCount = Math_ClampInt(item->paramCount, 0, NEWS_PARAMS);
    // Stamped before the comparison and the priority, since both of them read the date.
    item->date = Today();
    const bool displaced = g_displaced[list].held != 0;
    // Cleared before either way out, so a saved item can't be restored by a later commit.
    g_displaced[list].held = 0;
    for (int32_t i = 0; i < last; ++i)
        if (SameItem(l.items[i], *item)) {
            // A duplicate is dropped; on a full list the item it had pushed out comes back.
            if (displaced)
                *item = g_displaced[list].item;
            else
                l.count = last;
            return;
        }
    item->priority = Priority(item);
    // Moves the new item up past each one of equal or lower priority, so among equals the newest
    // stands first. The rest of the list is already sorted, which makes one pass enough.
    for (int32_t i = last; i > 0 && l.items[i].priority >= l.items[i - 1].priority; --i) std::swap(l.items[i], l.items[i - 1]);
}

namespace {

void* NthOfKind(const NEWS_ITEM* item, int32_t kind, int32_t n)
{
    if (item == nullptr) return nullptr;
    for (int32_t i = 0; i < item->paramCount && i < NEWS_PARAMS; ++i)
        if (item->params[i].kind == kind && n-- == 0)
            return reinterpret_cast<void*>(static_cast<uintptr_t>(item->params[i].value));
    return nullptr;
}

bool HoldsPlayer(const NEWS_ITEM& item, const PLAYER_RECORD* player)
{
    for (int32_t i = 0; i < item.paramCount && i < NEWS_PARAMS; ++i)
        if (item.params[i].kind == NEWS_PLAYER &&
            reinterpret_cast<const PLAYER_RECORD*>(static_cast<uintptr_t>(item.params[i].value)) == player)
            return true;
    return false;
}

void RemoveFrom(NEWS_LIST& l, const PLAYER_RECORD* player)
{
    int32_t n = Count(l);
    for (int32_t i = 0; i < n;) {
        if (HoldsPlayer(l.items[i], player)) {
            // The next item slides into index i, so i advances only when nothing was removed. The
            // order of the remaining items is kept.
            std::memmove(&l.items[i], &l.items[i + 1], static_cast<size_t>(n - i - 1) * sizeof(NEWS_ITEM));
            --n;
        } else {
            ++i;
        }
    }
    l.count = n;
}

void OfferTopStory(const NEWS_ITEM& item)
{
    FRANCHISE_STATE* s = S();
    s->topStoryCount = Math_ClampInt(s->topStoryCount, 0, NEWS_TOP_STORIES);
    if (s->topStoryCount == NEWS_TOP_STORIES) {
        // On a full list a story must beat the weakest one outright; a tie leaves the older story
        // in place. This relies on the sort below leaving the lowest priority last.
        if (item.priority <= s->topStories[NEWS_TOP_STORIES - 1].priority) return;
        s->topStories[NEWS_TOP_STORIES - 1] = item;
    } else {
        s->topStories[s->topStoryCount++] = item;
    }
    Sort_Shell(s->topStories, static_cast<uint32_t>(s->topStoryCount), sizeof(NEWS_ITEM),
               [](const void* a, const void* b) {
                   const NEWS_ITEM& x = *static_cast<const NEWS_ITEM*>(a);
                   const NEWS_ITEM& y = *static_cast<const NEWS_ITEM*>(b);
                   // Priority decides first, and the date only between equal priorities. The
                   // published lists use the opposite order, in CompareDatePriority.
                   if (x.priority != y.priority) return x.priority < y.priority ? -1 : 1;
                   const PACKED_DATE dx = Date_StripTime(x.date), dy = Date_StripTime(y.date);
                   return dx < dy ? -1 : dx > dy ? 1 : 0;
               },
               true);
}

// Orders the published lists by day, and by priority within a day.
int32_t CompareDatePriority(const void* a, const void* b)
{
    const NEWS_ITEM& x = *static_cast<const NEWS_ITEM*>(a);
    const NEWS_ITEM& y = *static_cast<const NEWS_ITEM*>(b);
    const PACKED_DATE dx = Date_StripTime(x.date), dy = Date_StripTime(y.date);
    if (dx != dy) return dx < dy ? -1 : 1;
    return x.priority < y.priority ? -1 : x.priority > y.priority ? 1 : 0;
}

}  // namespace

// n starts at 0 and follows the order in which the parameters were added. The result is null for a
// null item or when fewer parameters of that kind exist.
PLAYER_RECORD* News_GetNthPlayer(const NEWS_ITEM* item, int32_t n) { return static_cast<PLAYER_RECORD*>(NthOfKind(item, NEWS_PLAYER, n)); }
TEAM_RECORD* News_GetNthTeam(const NEWS_ITEM* item, int32_t n) { return static_cast<TEAM_RECORD*>(NthOfKind(item, NEWS_TEAM, n)); }
STAFF_RECORD* News_GetNthStaff(const NEWS_ITEM* item, int32_t n) { return static_cast<STAFF_RECORD*>(NthOfKind(item, NEWS_STAFF, n)); }

// Takes out each pending and published item that names the player in any parameter, since such
// items refer to his record directly.
void News_RemovePlayer(const PLAYER_RECORD* player)
{
    if (player == nullptr) return;
    for (int32_t i = 0; i < NEWS_LISTS; ++i) {
        RemoveFrom(S()->pending[i], player);
        RemoveFrom(S()->published[i], player);
    }
}

int32_t News_PublishDay(PACKED_DATE date, int32_t parameter, void* context)
{
    FRANCHISE_STATE* s = S();
    // A date of 0 only publishes what is pending: no races, no features and no new calendar event.
    if (date != 0) {
        if (GameMode_GetPhase() == LEAGUE_PHASE_REGULAR_SEASON) Race_UpdateAll(static_cast<MENU_CONTROLLER*>(context));
        // Features are posted before the lists are moved, so they can appear in the same day's
        // news.
        News_PostDailyFeatures(date);
        // Books the next run for the end of the following day, which keeps the daily chain going.
        Calendar_AddEvent(CALENDAR_EVENT_NEWS_DAY, parameter, Date_WithEndOfDayTime(Date_NextDay(date)), 0);
    }
    for (int32_t i = 0; i < NEWS_LISTS; ++i) {
        NEWS_LIST& pending = s->pending[i];
        NEWS_LIST& published = s->published[i];
        const int32_t n = Count(pending), have = Count(published);
        // An item earns a place while its priority is high enough for its rank or the list has room.
        int32_t k = 0;
        while (k < n) {
            // The priority an item needs rises by 2 with each rank, up to 20 from rank 10 on. It
            // matters only when k + have is above 11. With nothing published yet the first 12
            // items all pass; with 12 published, the item at rank 3 needs priority 6. Pending
            // items are sorted, so the first failure ends the search.
            const int32_t need = k < 11 ? 2 * k : 20;
            if (pending.items[k].priority < need && k + have > 11) break;
            ++k;
        }
        if (k > 0) {
            // New items take the front and push out the tail, where the last sort left the items
            // that rank lowest. Since k can't exceed the capacity, this is never negative.
            const int32_t kept = std::min(have, int32_t(NEWS_LIST_CAPACITY) - k);
            // The regions overlap within one list, which needs memmove; the copy below comes from
            // another list.
            std::memmove(&published.items[k], &published.items[0], static_cast<size_t>(kept) * sizeof(NEWS_ITEM));
            std::memcpy(&published.items[0], &pending.items[0], static_cast<size_t>(k) * sizeof(NEWS_ITEM));
            for (int32_t j = 0; j < k; ++j) OfferTopStory(pending.items[j]);
            published.count = std::min(have + k, int32_t(NEWS_LIST_CAPACITY));
            // Sorting comes after the cut, so the list's order from the day before decides which
            // old items are lost.
            Sort_Shell(published.items, static_cast<uint32_t>(published.count), sizeof(NEWS_ITEM), CompareDatePriority, true);
        } else {
            published.count = have;
        }
        // Pending items that did not earn a place are dropped and not carried over to the next
        // day.
        pending.count = 0;
    }
    return 1;
}

int32_t News_GetPublishedCount(int32_t list) { return list >= 0 && list < NEWS_LISTS ? Count(S()->published[list]) : 0; }
const NEWS_ITEM* News_GetPublished(int32_t list, int32_t n)
{
    // A bad list number has a count of 0, so this one test covers both indexes.
    return n >= 0 && n < News_GetPublishedCount(list) ? &S()->published[list].items[n] : nullptr;
}
int32_t News_GetPendingCount(int32_t list) { return list >= 0 && list < NEWS_LISTS ? Count(S()->pending[list]) : 0; }
int32_t News_GetTopStoryCount() { return Math_ClampInt(S()->topStoryCount, 0, NEWS_TOP_STORIES); }
const NEWS_ITEM* News_GetTopStory(int32_t n) { return n >= 0 && n < News_GetTopStoryCount() ? &S()->topStories[n] : nullptr; }

void News_StartFranchise()
{
    if (!Franchise_IsFantasyDraftOn()) {
        int32_t order[NEWS_STORYLINES];
        for (int32_t i = 0; i < NEWS_STORYLINES; ++i) order[i] = i;
        // A Fisher-Yates shuffle: each position swaps with itself or a later one, so no storyline
        // appears twice among the twelve posted. NEWS_STORYLINES has to be at least 12.
        for (int32_t i = 0; i < NEWS_STORYLINES; ++i) {
            const uint32_t r = static_cast<uint32_t>(Franchise_Random64());
            std::swap(order[i], order[i + static_cast<int32_t>(r % static_cast<uint32_t>(NEWS_STORYLINES - i))]);
        }
        for (int32_t i = 0; i < 12; ++i) News_PostStoryline(order[i]);
    }
    // The champion's headline is posted with or without a fantasy draft.
    News_PostHeadline32(Roster_FindTeamById(static_cast<uint32_t>(Franchise_GetChampionTeamId()), nullptr),
                        NEWS_SUBJECT_CHAMPION);
}

void News_PostStoryline(int32_t index)
{
    if (index < 0 || index >= NEWS_STORYLINES) return;
    // The storyline table: key 0 the index, key 1 the kind (0 a team id, 1 a player id).
    uint32_t kind = 0, id = 0;
    StringRes_NthValueForKey(&id, FRANCHISE_TEXT_PACKAGE_NAME, u"storylines", static_cast<uint32_t>(index), 0, &kind);
    BUILDER b = Begin(42, NEWS_SUBJECT_PLAIN);
    // The index replaces the random variant, because the headline lookup is given the variant and
    // must ask for this storyline's text.
    b.item.variant = index;
    // A storyline without an id is still posted, with no team or player attached.
    if (id != STRINGRES_NOT_FOUND) {
        if (kind == 0) {
            b.Add(NEWS_TEAM, Roster_FindTeamById(id, nullptr));
        } else {
            PLAYER_RECORD* p = Roster_FindPlayerById(id, nullptr);
            b.Add(NEWS_TEAM, p != nullptr ? RosterPlayer_FindTeam(p) : nullptr);
            b.Add(NEWS_PLAYER, p);
        }
    }
    // An empty team list sends the item to the league list alone.
    Post(b, {});
}

// ---- Posting ----

void News_PostHeadline1(PLAYER_RECORD* p, TEAM_RECORD* t, uint32_t s) { PlayerTeam(1, p, t, s); }
// The number in such a name is the item type, which selects the row of kTypes and the headline's
// text key. The functions in this group differ in nothing else.
void News_PostHeadline2(PLAYER_RECORD* p, TEAM_RECORD* t, uint32_t s) { PlayerTeam(2, p, t, s); }
void News_PostHeadline7(PLAYER_RECORD* p, TEAM_RECORD* t, uint32_t s) { PlayerTeam(7, p, t, s); }
void News_PostHeadline8(PLAYER_RECORD* p, TEAM_RECORD* t, uint32_t s) { PlayerTeam(8, p, t, s); }
void News_PostHeadline9(PLAYER_RECORD* p, TEAM_RECORD* t, uint32_t s) { PlayerTeam(9, p, t, s); }
void News_PostHeadline14(PLAYER_RECORD* p, TEAM_RECORD* t, uint32_t s) { PlayerTeam(14, p, t, s); }
void News_PostHeadline35(PLAYER_RECORD* p, TEAM_RECORD* t, uint32_t s) { PlayerTeam(35, p, t, s); }
void News_PostHeadline40(PLAYER_RECORD* p, TEAM_RECORD* t, uint32_t s) { PlayerTeam(40, p, t, s); }
void News_PostHeadline37(PLAYER_RECORD* p, TEAM_RECORD* t, uint32_t s) { PlayerTeam(37, p, t, s); }
void News_PostLeader(PLAYER_RECORD* p, TEAM_RECORD* t, uint32_t s) { PlayerTeam(33, p, t, s); }
// Type 3 reaches the league list before the team's, while type 5 goes to the team first.
void News_PostHeadline3(PLAYER_RECORD* p, TEAM_RECORD* t, uint32_t s) { Injury(3, p, t, s, true); }
void News_PostHeadline5(PLAYER_RECORD* p, TEAM_RECORD* t, uint32_t s) { Injury(5, p, t, s, false); }

int32_t News_PostInjuryReport(PACKED_DATE, int32_t playerId, void*)
{
    PLAYER_RECORD* p = Roster_FindPlayerById(static_cast<uint32_t>(playerId), nullptr);
    // The player's team is looked up at the time of the report. An id that finds no player posts
    // nothing, yet the function still returns 1.
    if (p != nullptr) Injury(4, p, RosterPlayer_FindTeam(p), NEWS_SUBJECT_INJURY_REPORT, true);
    return 1;
}

void News_PostHeadline6(PLAYER_RECORD* p, TEAM_RECORD* t, TEAM_RECORD* opponent, uint32_t s)
{
    if (p == nullptr) return;
    BUILDER b = Begin(6, s);
    b.Add(NEWS_TEAM, t);
    b.Add(NEWS_PLAYER, p);
    b.Add(NEWS_INJURY_TYPE, p->injuryType);
    // The opponent appears only in the text; the story goes to the player's team and the league.
    b.Add(NEWS_TEAM, opponent);
    Post(b, {t});
}

void News_PostHeadline10(PLAYER_RECORD* p, TEAM_RECORD* t, uint32_t s)
{
    if (p == nullptr) return;
    BUILDER b = Begin(10, s);
    b.Add(NEWS_TEAM, t);
    b.Add(NEWS_PLAYER, p);
    b.Add(NEWS_NUMBER, RosterPlayer_GetAge(p));
    // Takes five bits, starting at bit 10, as a number from 0 to 31.
    b.Add(NEWS_ORDINAL, static_cast<int32_t>((p->word336 >> 10) & 0x1Fu));
    Post(b, {t});
}

void News_PostHeadline11(STAFF_RECORD* staff, TEAM_RECORD* t, uint32_t s)
{
    BUILDER b = Begin(11, s);
    b.Add(NEWS_TEAM, t);
    b.Add(NEWS_STAFF, staff);
    Post(b, {t});
}

void News_PostHeadline12(STAFF_RECORD* staff, STAFF_RECORD* second, TEAM_RECORD* t, uint32_t s)
{
    BUILDER b = Begin(12, s);
    b.Add(NEWS_TEAM, t);
    b.Add(NEWS_STAFF, staff);
    // With no second staff member the item has two parameters, and News_BuildHeadline fills the
    // gap with an empty argument.
    if (second != nullptr) b.Add(NEWS_STAFF, second);
    Post(b, {t});
}

void News_PostHeadline13(PLAYER_RECORD* pa, TEAM_RECORD* ta, int32_t ka, PLAYER_RECORD* pb, int32_t kb, TEAM_RECORD* tb,
                         uint32_t s)
{
    BUILDER b = Begin(13, s);
    b.Add(NEWS_TEAM, ta);
    b.Add(NEWS_TEAM, tb);
    b.Add(NEWS_PLAYER, pa);
    b.Add(NEWS_PLAYER, pb);
    // Only the low byte of each pick is stored; the text handler then masks out the round.
    b.Add(NEWS_PICK, ka & 0xFF);
    b.Add(NEWS_PICK, kb & 0xFF);
    Post(b, {ta, tb});
}

void News_PostHeadline41(PLAYER_RECORD* p, TEAM_RECORD* ta, TEAM_RECORD* tb, uint32_t s)
{
    // Posts nothing if either team already has a pending type 41 item about this player. This is
    // wider than the duplicate test in News_Commit, which also wants the same subject and
    // parameters. Published items are not searched, so the story can return on a later day.
    for (const TEAM_RECORD* t : {ta, tb}) {
        const int32_t l = ListOf(t);
        if (l < 0) continue;
        const NEWS_LIST& list = S()->pending[l];
        for (int32_t i = 0; i < Count(list); ++i)
            if (list.items[i].type == 41 && News_GetNthPlayer(&list.items[i], 0) == p) return;
    }
    BUILDER b = Begin(41, s);
    b.Add(NEWS_TEAM, ta);
    b.Add(NEWS_TEAM, tb);
    b.Add(NEWS_PLAYER, p);
    Post(b, {ta, tb});
}

void News_PostHeadline15(TEAM_RECORD* ta, TEAM_RECORD* tb, int32_t number, uint32_t s)
{
    BUILDER b = Begin(15, s);
    b.Add(NEWS_TEAM, ta);
    b.Add(NEWS_TEAM, tb);
    b.Add(NEWS_ORDINAL, number);
    Post(b, {ta, tb != ta ? tb : nullptr});
}

void News_PostHeadline16(PLAYER_RECORD* pa, TEAM_RECORD* ta, PLAYER_RECORD* pb, TEAM_RECORD* tb, uint32_t s)
{
    TwoPlayersTwoTeams(16, pa, ta, pb, tb, s);
}
void News_PostHeadline17(PLAYER_RECORD* pa, TEAM_RECORD* ta, PLAYER_RECORD* pb, TEAM_RECORD* tb, uint32_t s)
{
    TwoPlayersTwoTeams(17, pa, ta, pb, tb, s);
}
void News_PostHeadline18(PLAYER_RECORD* pa, TEAM_RECORD* ta, PLAYER_RECORD* pb, TEAM_RECORD* tb, uint32_t s)
{
    TwoPlayersTwoTeams(18, pa, ta, pb, tb, s);
}

void News_PostRivalryPreview(TEAM_RECORD* ta, TEAM_RECORD* tb, uint32_t s)
{
    // Picks the available player with the highest overall rating; the first one in roster order
    // wins a tie. A null team or one with nobody available gives null.
    auto best = [](const TEAM_RECORD* t) {
        PLAYER_RECORD* pick = nullptr;
        int32_t top = -1;
        for (int32_t i = 0; t != nullptr && i < t->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i) {
            PLAYER_RECORD* p = t->players[i];
            if (p == nullptr || !PlayerInjury_IsPlayerAvailable(p)) continue;
            const int32_t r = RosterPlayer_GetOverallRating(p);
            if (r > top) {
                top = r;
                pick = p;
            }
        }
        return pick;
    };
    TwoPlayersTwoTeams(19, best(ta), ta, best(tb), tb, s);
}

void News_PostHeadline26(TEAM_RECORD* t, uint32_t s)
{
    BUILDER b = Begin(26, s);
    b.Add(NEWS_TEAM, t);
    Post(b, {t});
}

void News_PostHeadline27(TEAM_RECORD* t, uint32_t s)
{
    BUILDER b = Begin(27, s);
    b.Add(NEWS_TEAM, t);
    Post(b, {t});
}

void News_PostHeadline28(PLAYER_RECORD* pa, PLAYER_RECORD* pb, TEAM_RECORD* ta, TEAM_RECORD* tb, uint32_t s)
{
    BUILDER b = Begin(28, s);
    // Players go first here because News_BuildHeadline prints only the first two parameters of
    // type 28.
    b.Add(NEWS_PLAYER, pa);
    b.Add(NEWS_PLAYER, pb);
    b.Add(NEWS_TEAM, ta);
    b.Add(NEWS_TEAM, tb);
    Post(b, {});
}

void News_PostAward(PLAYER_RECORD* p, TEAM_RECORD* t, int32_t kind)
{
    if (p == nullptr) return;
    int32_t n = 0;
    // Counts the season slots that hold this award. A count of 1 still reads as the first, so the
    // new award should already be in the player's statistics when this is called.
    for (int32_t slot = 0; slot < 22; ++slot) n += RosterPlayer_GetSeasonStat(p, kind, slot) != 0.0f ? 1 : 0;
    uint32_t subject = n < 2 ? NEWS_SUBJECT_AWARD_FIRST : NEWS_SUBJECT_AWARD_AGAIN;
    // Kinds 19 and 20 have their own subjects, whatever the count. The subject also sets the
    // priority: 18 and 16 for these, 20 for a first award.
    if (kind == 19) subject = NEWS_SUBJECT_AWARD_19;
    if (kind == 20) subject = NEWS_SUBJECT_AWARD_20;
    BUILDER b = Begin(29, subject);
    b.Add(NEWS_TEAM, t);
    b.Add(NEWS_PLAYER, p);
    b.Add(NEWS_ORDINAL, n);
    Post(b, {t});
}

void News_PostAwardRace(uint32_t subject)
{
    // The three leading candidates of the season's most valuable player award so far.
    PLAYER_RECORD* players[3] = {};
    TEAM_RECORD* teams[3] = {};
    Awards_Rank(AWARD_MVP, AWARD_ANY_POSITION, 0, 3, 1, 1, players, teams);
    // Without a leader there is no race to report. A missing second or third candidate is still
    // added as null, so the arguments keep their places.
    if (players[0] == nullptr) return;
    BUILDER b = Begin(30, subject);
    for (int32_t i = 0; i < 3; ++i) {
        b.Add(NEWS_TEAM, teams[i]);
        b.Add(NEWS_PLAYER, players[i]);
    }
    Post(b, {});
}

void News_PostHeadline31(TEAM_RECORD* ta, TEAM_RECORD* tb, int32_t a, int32_t bCount, PLAYER_RECORD* p)
{
    BUILDER b = Begin(31, bCount == 0 && a > 1 ? NEWS_SUBJECT_PLAYOFF_CLINCH : NEWS_SUBJECT_PLAIN);
    b.Add(NEWS_TEAM, ta);
    b.Add(NEWS_TEAM, tb);
    // The sum of both counts, printed as the third argument.
    b.Add(NEWS_NUMBER, a + bCount);
    // The headline prints only the first three parameters; the player is there for
    // News_ChoosePhoto, which gives no photo without one.
    b.Add(NEWS_PLAYER, p);
    Post(b, {ta, tb});
}

void News_PostHeadline32(TEAM_RECORD* t, uint32_t s)
{
    BUILDER b = Begin(32, s);
    b.Add(NEWS_TEAM, t);
    Post(b, {t}, true);
}

void News_PostHeadline34(TEAM_RECORD* ta, TEAM_RECORD* tb, TEAM_RECORD* tc, uint32_t s)
{
    BUILDER b = Begin(34, s);
    b.Add(NEWS_TEAM, ta);
    b.Add(NEWS_TEAM, tb);
    b.Add(NEWS_TEAM, tc);
    // Three teams are stored, but only the first gets the story in its own list, and only the
    // first is printed.
    Post(b, {ta});
}

void News_PostHeadline36(TEAM_RECORD* t, PLAYER_RECORD* p, uint32_t s)
{
    BUILDER b = Begin(36, s);
    b.Add(NEWS_TEAM, t);
    b.Add(NEWS_PLAYER, p);
    Post(b, {t});
}

namespace {
void Contract(int32_t type, PLAYER_RECORD* p, TEAM_RECORD* t, int32_t number, float money, uint32_t s)
{
    BUILDER b = Begin(type, s);
    b.Add(NEWS_TEAM, t);
    b.Add(NEWS_PLAYER, p);
    b.Add(NEWS_NUMBER, number);
    // Fractions are cut toward zero, as parameters hold whole numbers.
    b.Add(NEWS_MONEY, static_cast<int32_t>(std::trunc(money)));
    Post(b, {t});
}
}  // namespace

void News_PostHeadline38(PLAYER_RECORD* p, TEAM_RECORD* t, int32_t n, float m, uint32_t s) { Contract(38, p, t, n, m, s); }
void News_PostHeadline39(PLAYER_RECORD* p, TEAM_RECORD* t, int32_t n, float m, uint32_t s) { Contract(39, p, t, n, m, s); }

// ---- Games ----

int32_t News_GameImportance(const SCHEDULE_GAME* g)
{
    if (g == nullptr) return 0;
    TEAM_RECORD* home = ScheduleGame_GetHomeTeam(g);
    TEAM_RECORD* away = ScheduleGame_GetAwayTeam(g);
    // A special pairing has the top importance at once, with no random part.
    if (SpecialPair(home, away)) return 20;
    int32_t v = 0;
    for (TEAM_RECORD* t : {home, away}) {
        // Seed 15 stands in when there is no team and costs 2 points.
        int32_t seed = 15, tie = 0;
        if (t != nullptr) Team_GetConferenceSeed(t, &seed, &tie);
        v += RankValue(seed);
    }
    if (BOX_SCORE_GAME* box = BoxScoreHistory_FindGame(g->date)) {
        int32_t best = -2;
        for (int32_t side = 0; side < 2; ++side) {
            BOX_SCORE_LINE* lines = side == 0 ? box->home : box->away;
            for (uint32_t j = 0; j < BOX_SCORE_LINES_PER_SIDE; ++j)
                if (lines[j].playerIndex >= 0 || lines[j].player != nullptr)
                    best = std::max(best, LineScore(&lines[j], side == 0 ? home : away));
        }
        v += best;
    }
    const GAME_FACTS f = Facts(g);
    if (f.overtime) v += 3;
    const uint8_t* wp = f.winnerHome ? g->homePoints : g->awayPoints;
    const uint8_t* lp = f.winnerHome ? g->awayPoints : g->homePoints;
    // Two points when the winner was outscored in the third period.
    if (wp[2] < lp[2]) v += 2;
    if (f.margin > 16) v -= 2;
    if (f.margin <= 3) v += 2;
    if (Rivals(home, away)) v += 1;
    if (Franchise_IsUserTeam(home) || Franchise_IsUserTeam(away)) v += 3;
    // A shift of -2 to 2, so two calls for the same game can differ. Take seeds 2 and 8, a best
    // line worth 2 and a margin of 3 with no other bonus: 3 + 1 + 2 + 2 is 8, and the result lies
    // between 6 and 10.
    v += static_cast<int32_t>(static_cast<uint32_t>(Franchise_Random64()) % 5u) - 2;
    if ((g->flags & SCHEDULE_FLAG_SERIES) != 0) v += 10;
    return Math_ClampInt(v, 0, 20);
}

// Returns 1 only when a record was found and posted, which tells News_PostGameResult to write
// nothing more about the game.
int32_t News_PostRecordGame(const SCHEDULE_GAME* g)
{
    if (g == nullptr) return 0;
    const GAME_FACTS f = Facts(g);
    BOX_SCORE_GAME* box = BoxScoreHistory_FindGame(g->date);
    if (box == nullptr || f.winner == nullptr || f.loser == nullptr) return 0;
    PLAYER_RECORD* who = nullptr;
    int32_t value = 0, kind = 0;
    uint32_t found = 0;
    if (!BoxScoreGame_FindRecordPerformance(box, 0, f.winnerHome ? 0 : 1, &who, &value, &found, &kind)) return 0;
    // A league record uses type 22 with priority 19, any other record type 23 with 15. The subject
    // comes from the search, and News_ChoosePhoto later matches it to a kind of photo.
    BUILDER b = Begin(kind == BOX_SCORE_RECORD_LEAGUE ? 22 : 23, found);
    b.Add(NEWS_TEAM, f.winner);
    b.Add(NEWS_TEAM, f.loser);
    b.Add(NEWS_NUMBER, f.winnerPoints);
    b.Add(NEWS_NUMBER, f.loserPoints);
    b.Add(NEWS_PLAYER, who);
    b.Add(NEWS_NUMBER, value);
    Post(b, {f.winner, f.loser});
    return 1;
}

void News_PostGameResult(const SCHEDULE_GAME* g)
{
    if (g == nullptr || (g->flags & SCHEDULE_FLAG_FINAL) == 0) return;
    if ((g->flags & SCHEDULE_FLAG_SERIES) != 0) {
        News_PostPlayoffResult(g);
        return;
    }
    const GAME_FACTS f = Facts(g);
    if (f.winner == nullptr || f.loser == nullptr || f.margin == 0) return;
    uint32_t subject;
    // The first matching case wins, so margin goes before the course of the game. A team that
    // trailed after three periods and won by 20 has a blowout; the same team winning by 8 has a
    // comeback.
    if (f.margin >= 17)
        subject = f.overtime ? NEWS_SUBJECT_BLOWOUT_OT : NEWS_SUBJECT_BLOWOUT;
    else if (f.margin <= 3)
        subject = f.overtime ? NEWS_SUBJECT_CLOSE_OT : NEWS_SUBJECT_CLOSE;
    else if (f.behind)
        subject = f.overtime ? NEWS_SUBJECT_COMEBACK_OT : NEWS_SUBJECT_COMEBACK;
    else
        subject = f.overtime ? NEWS_SUBJECT_PLAIN_OT : NEWS_SUBJECT_PLAIN;
    const bool special = SpecialPair(f.winner, f.loser);
    const bool preseason = GameMode_GetPhase() == PHASE_PRESEASON;

    int32_t points = 0;
    PLAYER_RECORD* star = TopScorer(g, f.winnerHome, &points);
    BOX_SCORE_GAME* box = BoxScoreHistory_FindGame(g->date);
    const int32_t winningSide = f.winnerHome ? 0 : 1;

    // A record or a career milestone makes the headline.
    if (box != nullptr && !special && !preseason) {
        // Records are tried before milestones, and either one ends the function, so a game
        // produces a single story.
        if (News_PostRecordGame(g)) return;
        PLAYER_RECORD* who = nullptr;
        int32_t value = 0;
        uint32_t found = 0;
        if (BoxScoreGame_FindMilestone(box, winningSide, &value, &found, &who)) {
            BUILDER b = Begin(21, found);
            b.Add(NEWS_TEAM, f.winner);
            b.Add(NEWS_TEAM, f.loser);
            b.Add(NEWS_NUMBER, f.winnerPoints);
            b.Add(NEWS_NUMBER, f.loserPoints);
            b.Add(NEWS_PLAYER, who);
            b.Add(NEWS_NUMBER, value);
            Post(b, {f.winner, f.loser});
            return;
        }
    }
    // The winner's best game: a special one replaces the result's subject.
    PLAYER_RECORD* featured = star;
    int32_t featuredValue = points;
    if (box != nullptr) {
        uint32_t found = 0;
        const int32_t played = f.winner->seasonCounters[0] + f.winner->seasonCounters[1];
        // Set once the winner has played 35 percent of the season, the same threshold LineScore
        // uses.
        const int32_t deep = played * 100 >= Season_GetGameCount() * 35 ? 1 : 0;
        if (PLAYER_RECORD* p = BoxScoreGame_FindBestPerformance(box, winningSide, &featuredValue, &found, preseason ? 0 : 1, deep)) {
            featured = p;
            // For a plain top scorer the subject chosen from the margin stays; other performances
            // replace it.
            if (found != BOX_SCORE_SUBJECT_TOP_SCORER && found != BOX_SCORE_SUBJECT_TOP_SCORER + 1u) subject = found;
        } else {
            // The search was given this variable to write to, so it is put back to match the top
            // scorer who remains featured.
            featuredValue = points;
        }
    }

    if (!preseason) {
        // Both streaks are taken as of this game's date, so the game itself counts: a value of 1
        // means a new streak has just begun.
        int32_t c = GameMode_GetWinStreak(f.winner, g->date), d = GameMode_GetLossStreak(f.loser, g->date);
        bool winnerSnapped = false, loserSnapped = false;
        if (d == 1) {
            const SCHEDULE_GAME* prev = Schedule_FindPrevGameOfTeam(g->date, f.loser);
            // The loser's first defeat ends whatever came before, so the number becomes his
            // earlier winning streak. A team that had won 8 in a row gets 8 here and the snapped
            // wording. The winner is treated the same way below, with losses.
            d = prev != nullptr ? GameMode_GetWinStreak(f.loser, prev->date) : 0;
            loserSnapped = true;
        }
        if (c == 1) {
            const SCHEDULE_GAME* prev = Schedule_FindPrevGameOfTeam(g->date, f.winner);
            c = prev != nullptr ? GameMode_GetLossStreak(f.winner, prev->date) : 0;
            winnerSnapped = true;
        }
        // The chance of a streak story grows by a fifth for each game above 5: none at 5, 40
        // percent at 7 and certain from 10 on.
        const int32_t e = Math_ClampInt(c, 5, 10), h = Math_ClampInt(d, 5, 10);
        const float r1 = Franchise_RandomFloat(), r2 = Franchise_RandomFloat();
        int32_t type = 0, streak = 0;
        // The winner's streak is tried first; the loser's gets its chance only if that fails.
        if ((e - 5) * 0.2f > r1) {
            type = 24;
            // The true length is kept, not the clamped one, for the text and for Priority.
            streak = c;
            subject = winnerSnapped ? (f.overtime ? NEWS_SUBJECT_WIN_STREAK_SNAP_OT : NEWS_SUBJECT_WIN_STREAK_SNAP)
                                    : (f.overtime ? NEWS_SUBJECT_WIN_STREAK_OT : NEWS_SUBJECT_WIN_STREAK);
        } else if (r2 < (h - 5) * 0.2f) {
            type = 25;
            streak = d;
            subject = loserSnapped ? (f.overtime ? NEWS_SUBJECT_LOSS_STREAK_SNAP_OT : NEWS_SUBJECT_LOSS_STREAK_SNAP)
                                   : (f.overtime ? NEWS_SUBJECT_LOSS_STREAK_OT : NEWS_SUBJECT_LOSS_STREAK);
        }
        if (type != 0) {
            BUILDER b = Begin(type, subject);
            b.Add(NEWS_TEAM, f.winner);
            b.Add(NEWS_TEAM, f.loser);
            b.Add(NEWS_NUMBER, f.winnerPoints);
            b.Add(NEWS_NUMBER, f.loserPoints);
            b.Add(NEWS_PLAYER, star);
            b.Add(NEWS_NUMBER, points);
            // Must stay the seventh parameter, where Priority reads the streak.
            b.Add(NEWS_ORDINAL, streak);
            Post(b, {f.winner, f.loser});
            return;
        }
    }
    BUILDER b = Begin(21, subject);
    b.Add(NEWS_TEAM, f.winner);
    b.Add(NEWS_TEAM, f.loser);
    b.Add(NEWS_NUMBER, f.winnerPoints);
    b.Add(NEWS_NUMBER, f.loserPoints);
    b.Add(NEWS_PLAYER, featured);
    b.Add(NEWS_ORDINAL, featuredValue);
    // A special pairing is news for the league list only.
    if (special)
        Post(b, {});
    else
        Post(b, {f.winner, f.loser});
}

void News_PostPlayoffResult(const SCHEDULE_GAME* g)
{
    if (g == nullptr) return;
    const GAME_FACTS f = Facts(g);
    if (f.winner == nullptr || f.loser == nullptr) return;
    const int32_t round = Playoffs_GetRoundOfDate(g->date);
    // A date outside the playoff rounds posts nothing.
    if (round < 0) return;
    // The bracket must already include this game: a winner that reaches the needed wins here has
    // just taken the series.
    const int32_t w = Bracket_GetTeamWinsInRound(GameMode_GetTeamIndex(f.winner), round);
    const int32_t l = Bracket_GetTeamWinsInRound(GameMode_GetTeamIndex(f.loser), round);
    const int32_t needed = Bracket_GetWinsNeeded(round);
    uint32_t subject;
    if (w < needed) {
        // Compares the series after this win. At 3 wins each the tie has its own wording;
        // otherwise the winner now leads or still trails.
        if (w == l)
            subject = w == 3 ? (f.overtime ? NEWS_SUBJECT_SERIES_TIED_3_OT : NEWS_SUBJECT_SERIES_TIED_3)
                             : (f.overtime ? NEWS_SUBJECT_SERIES_TIED_OT : NEWS_SUBJECT_SERIES_TIED);
        else if (l < w)
            subject = f.overtime ? NEWS_SUBJECT_SERIES_LEADS_OT : NEWS_SUBJECT_SERIES_LEADS;
        else
            subject = f.overtime ? NEWS_SUBJECT_SERIES_TRAILS_OT : NEWS_SUBJECT_SERIES_TRAILS;
    } else {
        if (round >= 3) return;  // the finals have their own headline
        char key[32];
        // The subject is the hash of a built key. A second-round series (round 1) won 4 to 0 gives
        // sweep_round_2, with _ot added if the last game went to overtime. A series that needs a
        // single win is never called a sweep.
        std::snprintf(key, sizeof key, "%s_round_%d%s", l == 0 && needed >= 2 ? "sweep" : "win", round + 1,
                      f.overtime ? "_ot" : "");
        subject = Hash_Narrow(key);
    }
    int32_t points = 0;
    PLAYER_RECORD* star = TopScorer(g, f.winnerHome, &points);
    BUILDER b = Begin(20, subject);
    b.Add(NEWS_TEAM, f.winner);
    b.Add(NEWS_TEAM, f.loser);
    b.Add(NEWS_NUMBER, f.winnerPoints);
    b.Add(NEWS_NUMBER, f.loserPoints);
    b.Add(NEWS_PLAYER, star);
    b.Add(NEWS_NUMBER, points);
    // The two win counts must stay at indexes 6 and 7, from which News_BuildHeadline works out the
    // game numbers.
    b.Add(NEWS_ORDINAL, w);
    b.Add(NEWS_ORDINAL, l);
    Post(b, {f.winner, f.loser});
}

void News_PostDailyFeatures(PACKED_DATE date)
{
    if (GameMode_GetPhase() == LEAGUE_PHASE_REGULAR_SEASON) {
        const int32_t day = static_cast<int32_t>(Date_GetDay(date)), month = Date_GetMonth(date);  // month 0 January
        const bool firstHalf = month <= 5;
        int32_t field = -1;
        uint32_t subject = 0;
        // Months count from 0, so this is the first day of January to June or of December. The
        // assists story on day 22 also runs in November.
        if (day == 1 && (firstHalf || month == 11)) {
            field = 16;  // points
            subject = NEWS_SUBJECT_LEADER_DAY1;
        } else if (day == 14 && (firstHalf || month == 11)) {
            field = 10;  // rebounds
            subject = NEWS_SUBJECT_LEADER_DAY14;
        } else if (day == 22 && (firstHalf || month == 10 || month == 11)) {
            field = 14;  // assists
            subject = NEWS_SUBJECT_LEADER_DAY22;
        }
        if (field >= 0) {
            PLAYER_RECORD* leader = nullptr;
            TEAM_RECORD* leaderTeam = nullptr;
            // Starting from 0 with a strict comparison, a leader needs a positive average, and the
            // first one found keeps a tie.
            float top = 0.0f;
            for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
                TEAM_RECORD* team = GameMode_GetTeam(t);
                for (int32_t i = 0; team != nullptr && i < team->playerCount && i < int32_t(TEAM_PLAYER_SLOTS); ++i) {
                    PLAYER_RECORD* p = team->players[i];
                    const float games = p != nullptr ? RosterPlayer_GetCurrentSeasonStat(p, 0) : 0.0f;
                    // Skips empty slots and players without a game, and guards the division below.
                    if (games <= 0.0f) continue;
                    const float v = RosterPlayer_GetCurrentSeasonStat(p, field) / games;
                    if (v > top) {
                        top = v;
                        leader = p;
                        leaderTeam = team;
                    }
                }
            }
            if (leader != nullptr) News_PostLeader(leader, leaderTeam, subject);
        }
    }
    if (GameMode_GetPhase() != LEAGUE_PHASE_PLAYOFFS) {
        // Previews concern the next day's games. They run in all phases but the playoffs.
        const PACKED_DATE next = Date_NextDay(Date_StripTime(date));
        for (int32_t n = 0; n < Schedule_CountGamesOnDay(next); ++n) {
            const SCHEDULE_GAME* g = Schedule_GetGameOnDay(next, n);
            TEAM_RECORD* home = g != nullptr ? ScheduleGame_GetHomeTeam(g) : nullptr;
            TEAM_RECORD* away = g != nullptr ? ScheduleGame_GetAwayTeam(g) : nullptr;
            // Rivals is false for a null team, which covers a game that was not found.
            if (Rivals(home, away)) News_PostRivalryPreview(home, away, NEWS_SUBJECT_PLAIN);
        }
    }
}

// ---- Texts ----

uint32_t News_HeadlineTextId(const NEWS_ITEM* item)
{
    if (item == nullptr || item->type < 0 || item->type >= NEWS_TYPE_COUNT) return NEWS_TEXT_FALLBACK;
    uint32_t id = STRINGRES_NOT_FOUND;
    // The stored variant is passed on in place of a fresh random number, so repeated calls for an
    // item ask for the same wording.
    StringRes_GetText(&id, FRANCHISE_TEXT_PACKAGE_NAME, FRANCHISE_TABLE_HEADLINES, NEWS_TYPE_KEYS[item->type],
                      item->subject, item->variant < 0 ? 0 : item->variant);
    return id;
}

TEXT_HANDLE* News_BuildHeadline(TEXT_HANDLE* out, const NEWS_ITEM* item)
{
    const uint32_t id = News_HeadlineTextId(item);
    TEXT_HANDLE source = id | 1u;
    // Without an item, or for type 0, the text is assigned as it stands, with no arguments.
    if (item == nullptr || item->type == 0) return TextHandle_Assign(out, &source, 1);
    // Type 20 needs the most room in the cases below: eight parameters, two game numbers and the
    // date.
    enum { MAX_ARGS = 11 };
    TEXT_HANDLE args[MAX_ARGS];
    int32_t n = 0;
    auto add = [&](TEXT_HANDLE h) {
        if (n < MAX_ARGS) args[n++] = h;
    };
    const int32_t count = Math_ClampInt(item->paramCount, 0, NEWS_PARAMS);
    const NEWS_PARAM* p = item->params;
    switch (item->type) {
    case 3:
        for (int32_t i = 0; i < std::min(count, 3); ++i) add(ParamText(p[i]));
        if (count > 3) {
            // Outside online mode, an absence of 1 to 6 days becomes one fixed phrase and not a
            // duration.
            const bool shortAbsence = p[3].value >= 1 && p[3].value <= 6 && GameMode_GetType() != LEAGUE_MODE_ONLINE;
            add(shortAbsence ? News_ShortAbsenceParam(p[3].value) : ParamText(p[3]));
        }
        break;
    case 20:
        for (int32_t i = 0; i < count; ++i) add(ParamText(p[i]));
        if (count >= 8) {
            // Wins of both sides give the number of games played, and one more gives the next
            // game: at 2 to 1 these are 3 and 4.
            add(TextParam_Ordinal(p[6].value + p[7].value));
            add(TextParam_Ordinal(p[6].value + p[7].value + 1));
        }
        break;
    case 28: for (int32_t i = 0; i < std::min(count, 2); ++i) add(ParamText(p[i])); break;
    case 31: for (int32_t i = 0; i < std::min(count, 3); ++i) add(ParamText(p[i])); break;
    case 34:
    case 36: if (count > 0) add(ParamText(p[0])); break;
    case 40:
        for (int32_t i = 0; i < std::min(count, 2); ++i) add(ParamText(p[i]));
        // The year is worked out when the text is built, from the current season number: season 1
        // gives 2010.
        add(TextParam_DateRecord(GameMode_GetSeasonNumber() + 2009));
        break;
    case 42: break;
    default:
        for (int32_t i = 0; i < count; ++i) add(ParamText(p[i]));
        // Fills the place of the absent second staff member, so the date stays at the same
        // argument position.
        if (item->type == 12 && count == 2) add(TEXT_HANDLE{});
        break;
    }
    TEXT_HANDLE date;
    Date_FormatMonthDay(&date, item->date);
    // The date is the last argument whatever the type, so its position depends on how many were
    // added before it.
    add(date);
    TEXT_ARGLIST<MAX_ARGS> list{};
    list.head.count = n;
    for (int32_t i = 0; i < n; ++i) list.entries[i] = TextArg(&args[i]);
    TextHandle_AssignFormatted(out, &source, list);
    // The argument list refers to these handles, so they are released only after the text has been
    // formatted. The date's handle is among them.
    for (int32_t i = 0; i < n; ++i) TextHandle_Release(&args[i]);
    return out;
}

namespace {

// Lays the text out from the object's start point, drawing it or only moving the pen.
void LayOut(GAMETEXT* text, const TEXT_HANDLE* handle, int32_t measureOnly)
{
    // The pen goes back to the start each time, so the same text can be laid out twice. Its
    // position afterwards shows how deep the text ran.
    text->pen[0] = text->left;
    text->pen[1] = text->top;
    text->measureOnly = measureOnly;
    GameText_SetFromHandle(text, handle);
    text->measureOnly = 0;
}

}  // namespace

uint32_t News_FormatHeadline(GAMETEXT* text, const NEWS_ITEM* item)
{
    const uint32_t id = News_HeadlineTextId(item);
    // With nothing to draw into, or nothing to format, the caller still gets the text id.
    if (text == nullptr || item == nullptr || item->type == 0) return id;
    TEXT_HANDLE headline{};
    News_BuildHeadline(&headline, item);
    // The first pass only measures. The font has to be settled before the second pass draws, as a
    // change afterwards would come too late.
    LayOut(text, &headline, 1);
    // A headline that runs too deep in the panel's font takes the small one.
    if (text->pen[1] - text->top > NEWS_HEADLINE_DEPTH) GameText_SetFontRecord(text, FontStyle_Find(NEWS_FONT_SMALL));
    LayOut(text, &headline, 0);
    TextHandle_Release(&headline);
    return id;
}

// ---- Photos ----

int32_t News_ChoosePhoto(const NEWS_ITEM* item, char* out, int32_t capacity)
{
    if (item == nullptr || out == nullptr || capacity <= 0 || item->type < 0 || item->type >= NEWS_TYPE_COUNT) return 0;
    const int32_t photoClass = kTypes[item->type].photo;
    const PLAYER_RECORD* p = News_GetNthPlayer(item, 0);
    // A photo needs a type with a photo class and a first player; the caller sees 0 otherwise,
    // with the buffer untouched.
    if (photoClass == 0 || p == nullptr) return 0;
    int32_t category = photoClass == 3 ? 6 : 0;
    if (photoClass == 2) {
        static constexpr uint32_t kRebound[] = {0x5C7E5C4Fu, 0x1B21C477u, 0x459C6708u, 0xF380F27Fu,
                                                0x24D92C0Eu, 0xE10C5E22u, 0xAC13A941u, 0xA78FD3F7u};
        static constexpr uint32_t kAssist[] = {0x2E50C516u, 0x98D7C767u, 0x37B2FE51u, 0x16DAF1F1u,
                                               0xAEC45D33u, 0x989D0C05u, 0x6C1BF4EBu, 0x72AEA0AAu};
        static constexpr uint32_t kSteal[] = {0xE3B29E60u, 0xAD8A2292u};
        static constexpr uint32_t kBlock[] = {0xAA1FF71Au, 0x69A41574u};
        // For photo class 2 the subject selects the kind of action. A subject in none of the
        // tables leaves category 0, which leads to a shot photo.
        for (uint32_t k : kRebound) category = item->subject == k ? 1 : category;
        for (uint32_t k : kAssist) category = item->subject == k ? 2 : category;
        for (uint32_t k : kSteal) category = item->subject == k ? 3 : category;
        for (uint32_t k : kBlock) category = item->subject == k ? 4 : category;
    }
    // Player id and variant serve as the seed, so an item gets the same photo each time. Adding as
    // unsigned avoids signed overflow, and a negative result becomes 0.
    int32_t s = static_cast<int32_t>(static_cast<uint32_t>(p->playerId) + static_cast<uint32_t>(item->variant));
    if (s < 1) s = 0;
    // Spreads the seed over 0 to 1 for use as the random draw below.
    const float x0 = static_cast<float>(static_cast<double>(s) / 2147483648.0);
    const int32_t rating = Math_ClampInt(p->ratings[31], 50, 99);
    // The chance of an emotion photo: none at a rating of 50, a tenth up to 75 and a fifth above.
    // It replaces any category chosen so far, the trophy included.
    const float e = rating <= 50 ? 0.0f : rating <= 75 ? 0.1f : 0.2f;
    if (e > x0) category = 5;
    static constexpr const char* kCategory[7] = {nullptr, "snapshot_rebound_%d.iff", "snapshot_assist_%d.iff",
                                                  "snapshot_steal_%d.iff", "snapshot_block_%d.iff",
                                                  "snapshot_emotion_%d.iff", "snapshot_trophy_%d.iff"};
    static constexpr int32_t kCategoryCount[7] = {0, 6, 5, 5, 10, 32, 1};
    if (category != 0) {
        const int32_t count = kCategoryCount[category];
        // File numbers run from 1 to the count. A seed of 1003 with the ten block photos gives
        // 1003 % 10 + 1, so number 4.
        std::snprintf(out, static_cast<size_t>(capacity), kCategory[category], std::min(s % count + 1, count));
        return 1;
    }
    // Only draws from e upward get here, so they are stretched back to 0 to 1; otherwise the
    // emotion share would distort the odds of the shot types.
    const float x = std::clamp((x0 - e) / (1.0f - e), 0.0f, 1.0f);
    // Shot photo: a jump shot by the share of outside tendencies, else an inside shot.
    const int32_t outside = std::max(p->ratings[40], p->ratings[41]), inside = p->ratings[42];
    // An outside value of 60 against an inside one of 40 makes 60 percent of the draws jump shots.
    // The lower bound of 1 avoids a division by zero when all are 0.
    const float share = static_cast<float>(outside) / static_cast<float>(std::max(outside + inside, 1));
    if (x < share) {
        std::snprintf(out, static_cast<size_t>(capacity), "snapshot_jumper_%s_%d.iff", "GENERIC", s % 20 + 1);
        return 1;
    }
    bool dunk = false;
    if (p->ratings[43] >= 60) {
        // Stretches the rest of the range once more, so that ratings[44] works as a percentage: 70
        // makes a dunk in 70 percent of the inside shots.
        const float y = std::clamp(share < 1.0f ? (x - share) / (1.0f - share) : x - share, 0.0f, 1.0f);
        dunk = p->ratings[44] * 0.01f > y;
    }
    const bool big = p->height >= 205.74f;
    const int32_t r = Math_ClampInt(dunk ? p->ratings[13] : p->ratings[14], 50, 99);
    // Level 3 is kept for players who are not big and reach 85; a big player stops at level 2.
    const int32_t level = !big && r >= 85 ? 3 : r >= 75 ? 2 : 1;
    // Number of files by shot (layup, dunk), size (small, big) and level. A small player's dunk at
    // 90 is level 3 with 12 files, so seed 1003 gives number 8.
    static constexpr int32_t kInside[2][2][3] = {{{13, 17, 15}, {10, 10, 8}}, {{10, 13, 12}, {10, 12, 8}}};
    const int32_t count = kInside[dunk ? 1 : 0][big ? 1 : 0][level - 1];
    std::snprintf(out, static_cast<size_t>(capacity), "snapshot_%s_%s_level%d_%d.iff", dunk ? "dunk" : "layup",
                  big ? "big" : "small", level, std::min(s % count + 1, count));
    return 1;
}
