/*
 * Keeps the best single-game, playoff-game, season and career marks with their holders, plus the
 * longest win streak. Player totals enter through the check calls, which walk the category tables
 * and pass each eligible value to one comparison that may overwrite a row. Rows hold whole
 * numbers, and a category's factor turns them back into the value shown. Game records exist per
 * team and league-wide, season and career records league-wide only. Holder names point into the
 * roster image, so the image must be in place before a saved book is loaded and while names are
 * read.
 */
#include "common/code/gamemodes/recordsbook.h"

#include <cmath>
#include <cstring>

#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/rosterdata.h"

namespace {

// The win streak sits beside the book, not in it: saving and loading copy g_book alone and leave
// the streak as it was.
RECORDS_BOOK g_book;
int32_t g_streakLength;
int32_t g_streakTeam;
const char* g_loadError = "";

enum : uint32_t {
    TEXT_UNIT_COUNT = RECORDS_TEXT_UNIT_COUNT,
    TEXT_UNIT_PER_GAME = RECORDS_TEXT_UNIT_PER_GAME,
    TEXT_UNIT_PERCENT = RECORDS_TEXT_UNIT_PERCENT,
    TEXT_UNIT_STEALS_PER_GAME = RECORDS_TEXT_UNIT_STEALS_PER_GAME,
    DEFAULT_STREAK = 33,
    DEFAULT_STREAK_TEAM = 15,
};

// Indexed by record kind, so the order must match the kind constants, career being the last.
constexpr uint32_t kKindNames[4] = {RecordsText_Kind(0), RecordsText_Kind(1), RecordsText_Kind(2), RecordsText_Kind(3)};

// name text, unit text, factor, minimum, any time; one row a category.
constexpr RECORD_CATEGORY kGameCategories[RECORDS_GAME_CATEGORIES] = {
    {RecordsText_GameCategory(0), TEXT_UNIT_COUNT, 1.0f, 0, 1},  // points
    {RecordsText_GameCategory(1), TEXT_UNIT_COUNT, 1.0f, 0, 1},  // field goals made
    {RecordsText_GameCategory(2), TEXT_UNIT_COUNT, 1.0f, 0, 1},  // three-pointers made
    {RecordsText_GameCategory(3), TEXT_UNIT_COUNT, 1.0f, 0, 1},  // free throws made
    {RecordsText_GameCategory(4), TEXT_UNIT_COUNT, 1.0f, 0, 1},  // total rebounds
    {RecordsText_GameCategory(5), TEXT_UNIT_COUNT, 1.0f, 0, 1},  // assists
    {RecordsText_GameCategory(6), TEXT_UNIT_COUNT, 1.0f, 0, 1},  // blocks
    {RecordsText_GameCategory(7), TEXT_UNIT_COUNT, 1.0f, 0, 1},  // steals
    {RecordsText_GameCategory(8), TEXT_UNIT_COUNT, 1.0f, 0, 1},  // minutes
    {RecordsText_GameCategory(9), TEXT_UNIT_COUNT, 1.0f, 0, 1},  // turnovers
};

// A non-zero minimum is tested against the row just before, not the row's own value, so each
// average or percentage must directly follow the total it is judged by. Points per game, for
// example, needs 99 total points from row 0. The last number is 0 for rows that count only once
// the season is over.
constexpr RECORD_CATEGORY kSeasonCategories[RECORDS_SEASON_CATEGORIES] = {
    {RecordsText_SeasonCategory(0), TEXT_UNIT_COUNT, 1.0f, 0, 1},                 // points
    {RecordsText_SeasonCategory(1), TEXT_UNIT_PER_GAME, 0.1f, 99, 0},             // points per game
    {RecordsText_SeasonCategory(2), TEXT_UNIT_COUNT, 1.0f, 0, 1},                 // field goals made
    {RecordsText_SeasonCategory(3), TEXT_UNIT_PERCENT, 0.001f, 99, 0},            // field-goal percentage
    {RecordsText_SeasonCategory(4), TEXT_UNIT_COUNT, 1.0f, 0, 1},                 // three-pointers made
    {RecordsText_SeasonCategory(5), TEXT_UNIT_PERCENT, 0.001f, 50, 0},            // three-point percentage
    {RecordsText_SeasonCategory(6), TEXT_UNIT_COUNT, 1.0f, 0, 1},                 // free throws made
    {RecordsText_SeasonCategory(7), TEXT_UNIT_PERCENT, 0.001f, 50, 0},            // free-throw percentage
    {RecordsText_SeasonCategory(8), TEXT_UNIT_COUNT, 1.0f, 0, 1},                 // total rebounds
    {RecordsText_SeasonCategory(9), TEXT_UNIT_PER_GAME, 0.1f, 50, 0},             // rebounds per game
    {RecordsText_SeasonCategory(10), TEXT_UNIT_COUNT, 1.0f, 0, 1},                 // assists
    {RecordsText_SeasonCategory(11), TEXT_UNIT_PER_GAME, 0.1f, 35, 0},             // assists per game
    {RecordsText_SeasonCategory(12), TEXT_UNIT_COUNT, 1.0f, 0, 1},                 // blocks
    {RecordsText_SeasonCategory(13), TEXT_UNIT_PER_GAME, 0.1f, 25, 0},             // blocks per game
    {RecordsText_SeasonCategory(14), TEXT_UNIT_COUNT, 1.0f, 0, 1},                 // steals
    {RecordsText_SeasonCategory(15), TEXT_UNIT_STEALS_PER_GAME, 0.01f, 25, 0},     // steals per game
    {RecordsText_SeasonCategory(16), TEXT_UNIT_COUNT, 1.0f, 0, 1},                 // turnovers
    {RecordsText_SeasonCategory(17), TEXT_UNIT_COUNT, 1.0f, 0, 1},                 // minutes
    {RecordsText_SeasonCategory(18), TEXT_UNIT_PER_GAME, 0.1f, 999, 0},            // minutes per game
    {RecordsText_SeasonCategory(19), TEXT_UNIT_COUNT, 1.0f, 0, 1},                 // games
    {RecordsText_SeasonCategory(20), TEXT_UNIT_COUNT, 1.0f, 0, 1},                 // personal fouls
};

// The value is in stored units, before the category's factor: 504 with factor 0.1 reads as 50.4.
// Month and day run from 1, and a 0 in a date field means that part is not given.
struct DEFAULT_ROW {
    const char16_t* first;
    const char16_t* last;
    uint32_t value;
    uint8_t month, day;
    uint16_t year;
};

// The built-in holders: a league history of our own.
constexpr DEFAULT_ROW kDefaultGame[RECORDS_GAME_CATEGORIES] = {
    {u"Marcus", u"Oduya", 71, 3, 14, 1984},   {u"Dale", u"Brennick", 31, 11, 2, 1979},
    {u"Tavi", u"Loncar", 12, 1, 28, 2004},    {u"Rolf", u"Haskins", 26, 2, 9, 1969},
    {u"Eli", u"Vantreese", 49, 12, 7, 1963},  {u"Sonny", u"Aldana", 30, 4, 1, 1991},
    {u"Kofi", u"Mbeki-Lund", 17, 10, 30, 1987}, {u"Pete", u"Ashworth", 11, 3, 5, 1996},
    {u"Jarrel", u"Quine", 69, 1, 12, 1962},   {u"Hal", u"Dorsey", 14, 11, 18, 1978},
};
// Same category order as the regular game table; both are indexed by the category number alone.
constexpr DEFAULT_ROW kDefaultPlayoffGame[RECORDS_GAME_CATEGORIES] = {
    {u"Marcus", u"Oduya", 63, 5, 20, 1986},   {u"Wes", u"Carrow", 24, 4, 22, 1962},
    {u"Tavi", u"Loncar", 9, 6, 3, 2005},      {u"Rolf", u"Haskins", 23, 4, 28, 1971},
    {u"Eli", u"Vantreese", 41, 4, 5, 1964},   {u"Sonny", u"Aldana", 24, 5, 17, 1990},
    {u"Kofi", u"Mbeki-Lund", 10, 6, 1, 1988}, {u"Pete", u"Ashworth", 8, 5, 9, 1997},
    {u"Jarrel", u"Quine", 67, 4, 29, 1961},   {u"Hal", u"Dorsey", 13, 5, 24, 1979},
};
// Rows line up with kSeasonCategories, and only the year is dated. The fourth value, 727, is a
// percentage with factor 0.001 and so reads as 0.727.
constexpr DEFAULT_ROW kDefaultSeason[RECORDS_SEASON_CATEGORIES] = {
    {u"Jarrel", u"Quine", 4029, 0, 0, 1962},  {u"Jarrel", u"Quine", 504, 0, 0, 1962},
    {u"Jarrel", u"Quine", 1597, 0, 0, 1962},  {u"Arlo", u"Benning", 727, 0, 0, 1973},
    {u"Tavi", u"Loncar", 269, 0, 0, 2006},    {u"Niko", u"Spaeth", 524, 0, 0, 1995},
    {u"Rolf", u"Haskins", 840, 0, 0, 1962},   {u"Cal", u"Imrie", 958, 0, 0, 2009},
    {u"Eli", u"Vantreese", 2149, 0, 0, 1961}, {u"Eli", u"Vantreese", 272, 0, 0, 1961},
    {u"Sonny", u"Aldana", 1164, 0, 0, 1991},  {u"Sonny", u"Aldana", 148, 0, 0, 1990},
    {u"Kofi", u"Mbeki-Lund", 456, 0, 0, 1986}, {u"Kofi", u"Mbeki-Lund", 56, 0, 0, 1986},
    {u"Pete", u"Ashworth", 301, 0, 0, 1987},  {u"Pete", u"Ashworth", 374, 0, 0, 1987},
    {u"Hal", u"Dorsey", 366, 0, 0, 1978},     {u"Jarrel", u"Quine", 3882, 0, 0, 1962},
    {u"Jarrel", u"Quine", 485, 0, 0, 1962},   {u"Dale", u"Brennick", 88, 0, 0, 1969},
    {u"Darnell", u"Voss", 386, 0, 0, 1984},
};
// Shares the season categories and their factors, but a career has no single year, so the whole
// date is 0.
constexpr DEFAULT_ROW kDefaultCareer[RECORDS_SEASON_CATEGORIES] = {
    {u"Marcus", u"Oduya", 38387, 0, 0, 0},    {u"Jarrel", u"Quine", 301, 0, 0, 0},
    {u"Marcus", u"Oduya", 15837, 0, 0, 0},    {u"Arlo", u"Benning", 599, 0, 0, 0},
    {u"Tavi", u"Loncar", 2973, 0, 0, 0},      {u"Niko", u"Spaeth", 454, 0, 0, 0},
    {u"Marcus", u"Oduya", 9787, 0, 0, 0},     {u"Cal", u"Imrie", 904, 0, 0, 0},
    {u"Eli", u"Vantreese", 23924, 0, 0, 0},   {u"Eli", u"Vantreese", 229, 0, 0, 0},
    {u"Sonny", u"Aldana", 15806, 0, 0, 0},    {u"Sonny", u"Aldana", 112, 0, 0, 0},
    {u"Kofi", u"Mbeki-Lund", 3830, 0, 0, 0},  {u"Kofi", u"Mbeki-Lund", 31, 0, 0, 0},
    {u"Pete", u"Ashworth", 3265, 0, 0, 0},    {u"Pete", u"Ashworth", 277, 0, 0, 0},
    {u"Hal", u"Dorsey", 4524, 0, 0, 0},       {u"Marcus", u"Oduya", 57446, 0, 0, 0},
    {u"Jarrel", u"Quine", 457, 0, 0, 0},      {u"Dale", u"Brennick", 1611, 0, 0, 0},
    {u"Darnell", u"Voss", 4657, 0, 0, 0},
};

// Checks no ranges: callers must pass a category valid for the kind, and an unknown kind falls
// through to the career table.
const DEFAULT_ROW* DefaultRow(int32_t kind, int32_t category)
{
    switch (kind) {
    case RECORDS_KIND_GAME: return &kDefaultGame[category];
    case RECORDS_KIND_PLAYOFF_GAME: return &kDefaultPlayoffGame[category];
    case RECORDS_KIND_SEASON: return &kDefaultSeason[category];
    default: return &kDefaultCareer[category];
    }
}

// The kind is tested first because RecordsBook_GetCategoryCount answers with the game count even
// for an unknown kind.
bool ValidKind(int32_t kind, int32_t category)
{
    return kind >= 0 && kind <= RECORDS_KIND_CAREER && category >= 0 && category < RecordsBook_GetCategoryCount(kind);
}

// Turns kind, category and table into a pointer into the live book, or null when out of range. The
// table matters for the two game kinds only; for season and career it is ignored, even if it is
// negative.
RECORD_ROW* Row(int32_t kind, int32_t category, int32_t table)
{
    if (!ValidKind(kind, category)) return nullptr;
    if (kind == RECORDS_KIND_SEASON) return &g_book.season[category];
    if (kind == RECORDS_KIND_CAREER) return &g_book.career[category];
    if (table < 0 || table > RECORDS_LEAGUE_TABLE) return nullptr;
    return &g_book.games[kind][table][category];
}

// Rounds to the nearest step instead of truncating, because dividing by a factor such as 0.1f can
// land just under the whole number. A percentage of 0.5243 with factor 0.001 is kept as 524.
uint32_t Stored(float value, float factor) { return static_cast<uint32_t>(std::lround(value / factor)); }

// Compares an offer with the stored, already rounded mark and overwrites the whole row if it is
// not lower. With factor 0.1, an average of 30.12 is stored as 301, so a later 30.11 is measured
// against 30.1 and takes the row.
void Offer(RECORD_ROW* row, const RECORD_CATEGORY& c, const PLAYER_RECORD* player, float value, uint8_t month, uint8_t day,
           uint16_t year)
{
    // A cleared row has value 0, so the first offer that is not negative fills it, even an offer
    // of 0.
    if (row == nullptr || value < 0.0f) return;
    // Reaching the record is enough: an equal value takes the record over.
    if (value < c.factor * static_cast<float>(row->value)) return;
    row->value = Stored(value, c.factor);
    // The name pointers are taken over, not the text. RecordsBook_Save later subtracts the image
    // address from them, so they must point into the roster image.
    row->firstName = player->firstName;
    row->lastName = player->lastName;
    row->month = month;
    row->day = day;
    row->year = year;
    // From here on Records_GetHolderName reads the row's own name pointers instead of the built-in
    // holder.
    row->isDefault = 0;
}

// Serves both season and career rows, as they share categories. The values must hold
// RECORDS_SEASON_CATEGORIES floats in category order.
void CheckSeasonRows(RECORD_ROW* rows, const PLAYER_RECORD* player, int32_t seasonOver, int32_t year, const float* values)
{
    if (player == nullptr || values == nullptr) return;
    for (int32_t i = 0; i < RECORDS_SEASON_CATEGORIES; ++i) {
        const RECORD_CATEGORY& c = kSeasonCategories[i];
        // The preceding value is the total behind this average. A player with 98 points is skipped
        // for points per game, one with 99 is let through; the index test keeps row 0 from reading
        // before the array.
        if (c.minimum != 0 && i > 0 && values[i - 1] < static_cast<float>(c.minimum)) continue;
        // Averages can still fall while games remain, so they wait for the season's end; totals
        // may set a record at any time.
        if (seasonOver == 0 && c.anyTime == 0) continue;
        Offer(&rows[i], c, player, values[i], 0, 0, static_cast<uint16_t>(year));
    }
}

}  // namespace

// Clears everything, then puts the built-in holders in the league-wide rows. Team tables stay
// empty.
void RecordsBook_Reset()
{
    RecordsBook_ResetTeam(-1);
    for (int32_t kind = 0; kind <= RECORDS_KIND_CAREER; ++kind)
        for (int32_t c = 0; c < RecordsBook_GetCategoryCount(kind); ++c) {
            // For season and career kinds the table argument has no effect, so one loop covers all
            // four kinds.
            RECORD_ROW* row = Row(kind, c, RECORDS_LEAGUE_TABLE);
            const DEFAULT_ROW* d = DefaultRow(kind, c);
            *row = RECORD_ROW{nullptr, nullptr, d->value, d->month, d->day, d->year, 1};
        }
    // Must follow the clearing call above, which sets the streak to 0.
    g_streakLength = DEFAULT_STREAK;
    g_streakTeam = DEFAULT_STREAK_TEAM;
}

// A negative table clears the whole book and the streak. A team's table loses only its game and
// playoff-game rows. The league-wide table also takes the season and career rows with it, leaving
// them empty rather than at the built-in marks, and keeps the streak.
void RecordsBook_ResetTeam(int32_t table)
{
    if (table < 0) {
        std::memset(&g_book, 0, sizeof g_book);
        g_streakLength = 0;
        g_streakTeam = 0;
        return;
    }
    if (table > RECORDS_LEAGUE_TABLE) return;
    std::memset(g_book.games[0][table], 0, sizeof g_book.games[0][table]);
    std::memset(g_book.games[1][table], 0, sizeof g_book.games[1][table]);
    if (table == RECORDS_LEAGUE_TABLE) {
        std::memset(g_book.season, 0, sizeof g_book.season);
        std::memset(g_book.career, 0, sizeof g_book.career);
    }
}

// Offers one game's values, in game category order, first to the player's team table and then to
// the league-wide one, so a single game can set both records.
void RecordsBook_CheckGame(const PLAYER_RECORD* player, int32_t playoff, const float* values, PACKED_DATE date)
{
    if (player == nullptr || values == nullptr) return;
    const int32_t kind = playoff != 0 ? RECORDS_KIND_PLAYOFF_GAME : RECORDS_KIND_GAME;
    // The added one brings the month to the 1 to 12 numbering that the built-in rows use.
    const uint8_t month = static_cast<uint8_t>(Date_GetMonth(date) + 1);
    const uint8_t day = static_cast<uint8_t>(Date_GetDay(date));
    const uint16_t year = static_cast<uint16_t>(Date_GetYear(date));
    // A player of no league team offers his game to the league-wide table only.
    const int32_t team = player->team != nullptr && player->team->leagueIndex < RECORDS_TEAM_TABLES ? player->team->leagueIndex : -1;
    for (int32_t table : {team, static_cast<int32_t>(RECORDS_LEAGUE_TABLE)}) {
        if (table < 0) continue;
        for (int32_t c = 0; c < RECORDS_GAME_CATEGORIES; ++c) {
            if (values[c] < static_cast<float>(kGameCategories[c].minimum)) continue;
            Offer(&g_book.games[kind][table][c], kGameCategories[c], player, values[c], month, day, year);
        }
    }
}

// Season rows carry a year but no month or day.
void RecordsBook_CheckSeason(const PLAYER_RECORD* player, int32_t seasonOver, int32_t year, const float* values)
{
    CheckSeasonRows(g_book.season, player, seasonOver, year, values);
}

// The same end-of-season rule holds here: career averages are offered only when seasonOver is set,
// career totals at any time.
void RecordsBook_CheckCareer(const PLAYER_RECORD* player, int32_t seasonOver, int32_t year, const float* values)
{
    CheckSeasonRows(g_book.career, player, seasonOver, year, values);
}

// Unlike the player records, an equal streak does not take over: against the built-in 33, another
// 33 returns 0 and 34 returns 1.
int32_t RecordsBook_CheckWinStreak(int32_t length, int32_t team)
{
    if (length <= g_streakLength) return 0;
    g_streakLength = length;
    g_streakTeam = team;
    return 1;
}

// The season counts as over for a team once the schedule finds no next game for it from the given
// date, whatever other teams still have to play.
int32_t RecordsBook_IsSeasonOver(const TEAM_RECORD* team, PACKED_DATE date)
{
    return Schedule_FindNextGameOfTeam(date, team) == nullptr ? 1 : 0;
}

// Hands out the live row, so its contents change with later checks, resets and loads; null for
// arguments out of range.
const RECORD_ROW* RecordsBook_GetRow(int32_t kind, int32_t category, int32_t table) { return Row(kind, category, table); }

float Records_GetValue(int32_t kind, int32_t category, int32_t table)
{
    const RECORD_ROW* row = Row(kind, category, table);
    const RECORD_CATEGORY* c = RecordsBook_GetCategory(kind, category);
    // The category needs no null test of its own: a row is found only if the same kind and
    // category check passed.
    return row != nullptr ? c->factor * static_cast<float>(row->value) : 0.0f;
}

// Built-in rows hold null name pointers, so their names come from the default tables. Both outputs
// become null for an invalid row or one without a holder, and either output pointer may be null if
// the caller doesn't want that part.
void Records_GetHolderName(int32_t kind, int32_t category, int32_t table, const char16_t** first, const char16_t** last)
{
    const RECORD_ROW* row = Row(kind, category, table);
    const char16_t* f = nullptr;
    const char16_t* l = nullptr;
    if (row != nullptr) {
        const bool leagueWide = kind >= RECORDS_KIND_SEASON || table == RECORDS_LEAGUE_TABLE;
        if (leagueWide && row->isDefault != 0) {
            f = DefaultRow(kind, category)->first;
            l = DefaultRow(kind, category)->last;
        } else {
            f = row->firstName;
            l = row->lastName;
        }
    }
    if (first != nullptr) *first = f;
    if (last != nullptr) *last = l;
}

// 0 means no such row or no month given, as with season and career records.
int32_t RecordsBook_GetMonth(int32_t kind, int32_t category, int32_t table)
{
    const RECORD_ROW* row = Row(kind, category, table);
    return row != nullptr ? row->month : 0;
}

int32_t RecordsBook_GetDay(int32_t kind, int32_t category, int32_t table)
{
    const RECORD_ROW* row = Row(kind, category, table);
    return row != nullptr ? row->day : 0;
}

int32_t RecordsBook_GetYear(int32_t kind, int32_t category, int32_t table)
{
    const RECORD_ROW* row = Row(kind, category, table);
    return row != nullptr ? row->year : 0;
}

// Every kind other than season and career gets the game count, so this is no test of whether a
// kind exists.
int32_t RecordsBook_GetCategoryCount(int32_t kind)
{
    return kind == RECORDS_KIND_SEASON || kind == RECORDS_KIND_CAREER ? RECORDS_SEASON_CATEGORIES : RECORDS_GAME_CATEGORIES;
}

uint32_t RecordsBook_GetKindName(int32_t kind) { return kind >= 0 && kind <= RECORDS_KIND_CAREER ? kKindNames[kind] : 0; }

const RECORD_CATEGORY* RecordsBook_GetCategory(int32_t kind, int32_t category)
{
    if (!ValidKind(kind, category)) return nullptr;
    return kind >= RECORDS_KIND_SEASON ? &kSeasonCategories[category] : &kGameCategories[category];
}

uint32_t RecordsBook_GetCategoryName(int32_t kind, int32_t category)
{
    const RECORD_CATEGORY* c = RecordsBook_GetCategory(kind, category);
    return c != nullptr ? c->nameText : 0;
}

uint32_t RecordsBook_GetCategoryUnit(int32_t kind, int32_t category)
{
    const RECORD_CATEGORY* c = RecordsBook_GetCategory(kind, category);
    return c != nullptr ? c->unitText : 0;
}

int32_t RecordsBook_GetStreakLength() { return g_streakLength; }
int32_t RecordsBook_GetStreakTeam() { return g_streakTeam; }
int32_t RecordsBook_GetSaveSize() { return RECORDS_SAVE_SIZE; }

// Writes sizeof(RECORDS_BOOK) bytes, which the buffer must have room for.
void RecordsBook_Save(void* buffer)
{
    // Holder names are kept as offsets from the roster image: the image loads at another address.
    const uintptr_t base = reinterpret_cast<uintptr_t>(Roster_GetImage());
    // The pointers are replaced by offsets in a copy, so the live book stays usable.
    RECORDS_BOOK copy = g_book;
    // Treats the book as one flat run of rows, which holds only while RECORDS_BOOK contains
    // nothing but RECORD_ROW entries. RecordsBook_Load relies on the same layout.
    auto* rows = reinterpret_cast<RECORD_ROW*>(&copy);
    for (uint32_t i = 0; i < sizeof copy / sizeof(RECORD_ROW); ++i) {
        // Offset 0 stands for no name, and the load turns it back into a null pointer.
        uint32_t first = rows[i].firstName != nullptr ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(rows[i].firstName) - base) : 0;
        uint32_t last = rows[i].lastName != nullptr ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(rows[i].lastName) - base) : 0;
        std::memcpy(&rows[i].firstName, &first, 4);
        std::memcpy(&rows[i].lastName, &last, 4);
    }
    std::memcpy(buffer, &copy, sizeof copy);
}

namespace {

// A holder's name is read up to its terminator: that must lie inside the image, within the
// longest name a roster holds.
bool NameEndsInImage(uintptr_t base, uint32_t size, uint32_t offset)
{
    constexpr uint32_t kLongestName = 64;
    // Both bytes of a character must lie inside the image. With size 100 and offset 96, the
    // characters at 96 and 98 are read and the loop then stops. The terminator counts among the 64
    // characters looked at.
    for (uint32_t c = 0; c < kLongestName && offset + 2 * c + 1 < size; ++c) {
        char16_t ch;
        std::memcpy(&ch, reinterpret_cast<const void*>(base + offset + 2 * c), 2);
        if (ch == 0) return true;
    }
    return false;
}

}  // namespace

// Rebuilds the name pointers against the roster image's present address. Returns 1 on success; on
// a refusal it returns 0, sets the error text and leaves the current book untouched.
int32_t RecordsBook_Load(const void* buffer)
{
    RECORDS_BOOK copy;
    std::memcpy(&copy, buffer, sizeof copy);
    const uintptr_t base = reinterpret_cast<uintptr_t>(Roster_GetImage());
    const uint32_t size = Roster_GetImageSize();
    auto* rows = reinterpret_cast<RECORD_ROW*>(&copy);
    for (uint32_t i = 0; i < sizeof copy / sizeof(RECORD_ROW); ++i) {
        uint32_t refs[2];
        std::memcpy(&refs[0], &rows[i].firstName, 4);
        std::memcpy(&refs[1], &rows[i].lastName, 4);
        // Any name offset needs a loaded image, must fall inside it, must be even since characters
        // take two bytes, and must reach a terminator. The range test comes before the name scan,
        // which reads memory at that offset. A block without any names passes even when no image
        // is loaded.
        for (uint32_t r : refs)
            if (r != 0 && (base == 0 || r >= size || (r & 1u) != 0 || !NameEndsInImage(base, size, r))) {
                g_loadError = "record holder outside the roster image";
                return 0;
            }
        rows[i].firstName = refs[0] != 0 ? reinterpret_cast<const char16_t*>(base + refs[0]) : nullptr;
        rows[i].lastName = refs[1] != 0 ? reinterpret_cast<const char16_t*>(base + refs[1]) : nullptr;
    }
    // Reached only after every row has passed, so a bad row late in the block cannot leave a
    // half-replaced book.
    g_book = copy;
    g_loadError = "";
    return 1;
}

// Empty before any load and after a successful one; otherwise the reason for the last refusal.
const char* RecordsBook_GetLoadError() { return g_loadError; }
