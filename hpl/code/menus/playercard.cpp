/*
 * Keeps one player's card in a single shared record and computes what its pages show. An opener
 * settles the player and team, the cycle of pages is rebuilt from the mode and the player, and its
 * first entry is pushed; paging then replaces the top screen and closing pops it. The row
 * functions read the shown player from that record, and the career ones also need the row list
 * that entering the career page builds. The event tables near the end connect menu input to these
 * functions.
 */
#include "hpl/code/menus/playercard.h"

#include <cstdio>

#include "basketball/code/statstore.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/standardpage.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/seasonstats.h"
#include "common/code/txt/stringres.h"
#include "core/hash.h"
#include "hpl/code/game/game.h"
#include "basketball/code/gamedata.h"
#include "hpl/code/gamemodes/finance.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/menus/rosterbrowse.h"

namespace {

enum : uint32_t {
    TEXT_CAREER = 0x5A2C1F03u,
    TEXT_TOURNAMENT_SEASON = 0x6B0E77A5u,
    TEXT_PLAYOFFS_SEASON = 0x1F4C9D21u,
    TEXT_SEASON_YEARS = 0x3D8E5B47u,
    TEXT_NO_TEAM = 0x0E2DCE3Fu,
    TEXT_TWO_TEAMS = 0x4C61A0F9u,
    TEXT_EMPTY = 0xC8D17569u,
    COLOUR_GREEN = 0xFF208020u,
    COLOUR_RED = 0xFFC04040u,
    PLAYER_FLAG_NO_STATS = 0x1u,  // word 196: a player with no statistics history (a created prospect)
};
// Splits 15 to 36 are 22 seasons; with the career split they make the 23 rows that careerSplits
// can hold.
enum : int32_t {
    POSITION_LAST = 4,
    CARD_SPLIT_CAREER = 14,
    CARD_SPLIT_FIRST_SEASON = 15,
    CARD_SPLIT_LAST_SEASON = 36,
    CARD_FIRST_SEASON_YEAR = 2008,
};

PLAYER_CARD_STATE g_card;

// Page titles, one a slot.
constexpr uint32_t kTitles[PLAYER_CARD_SLOTS] = {
    0x2E6F11A3u, 0x8D05C4B7u, 0x41B7E2D9u, 0x9A3C5F01u, 0x7C24E8B5u, 0xB30D6A17u,
    0x5E8F3C29u, 0x13A7D54Bu, 0xC6F2094Du, 0x68B1E37Fu, 0xF4095AC1u, 0x2B7D6E83u,
};

// Statistic ids by column: the position in this table is the column number PlayerCard_CareerCell
// takes, so reordering it reorders the spreadsheet.
constexpr int32_t kCareerColumns[PLAYER_CARD_CAREER_COLUMNS] = {81, 83, 91, 82, 86, 87, 92, 96, 97, 99, 89, 88, 29, 90,
                                                                16, 13, 14, 17, 3,  4,  7,  8,  1,  2,  48, 15, 47, 46};
constexpr int32_t kAttributes[PLAYER_CARD_ATTRIBUTES] = {50, 0,  1,  2,  3,  4,  5,  10, 11, 14, 15, 16, 18, 23,
                                                         24, 19, 20, 25, 27, 26, 33, 22, 8,  7,  31, 9,  17, 30};
// The order here is the order of the award rows, since PlayerCard_AwardRowField walks this table
// and skips the awards never won.
constexpr int32_t kAwardFields[PLAYER_CARD_AWARD_KINDS] = {18, 31, 30, 23, 24, 25, 21, 26, 27, 20, 22, 19, 28, 29};

bool GameLoaded() { return Game_IsActive() != 0; }
int32_t Mode() { return GameMode_GetType(); }
bool SeasonMode() { return Mode() == LEAGUE_MODE_TOURNAMENT || Mode() == LEAGUE_MODE_FRANCHISE || Mode() == LEAGUE_MODE_PLAYOFFS; }
bool HasStatsHistory(const PLAYER_RECORD* p) { return (p->word196 & PLAYER_FLAG_NO_STATS) == 0; }
// Three bits from bit 15, so 0 to 7 years: a word of 0x18000 gives 3.
int32_t ContractYears(const PLAYER_RECORD* p) { return static_cast<int32_t>((p->word336 >> 15) & 7u); }
// Two bits from bit 12. Kind 0 adds no option year, 1 and 2 add one, and 3 adds two, as
// PlayerCard_ContractYearVisible counts them.
int32_t OptionKind(const PLAYER_RECORD* p) { return static_cast<int32_t>((p->word136 >> 12) & 3u); }

// Needs a player in g_card, because several cases read his record; PlayerCard_BuildCycle checks
// that first. Attributes and skill graphs have no condition, so a cycle built for a player is
// never empty. Career highs and career season highs exclude each other through SeasonMode, which
// leaves at most eleven pages at once.
bool SlotShown(int32_t slot)
{
    const PLAYER_RECORD* p = g_card.player;
    const bool franchiseFront = !GameLoaded() && Mode() == LEAGUE_MODE_FRANCHISE;
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    switch (slot) {
    case CARD_ROLE:
        return franchiseFront && s->franchiseRatingOption != 0 && g_card.team != nullptr && !g_card.franchisePagesHidden;
    case CARD_AMBITION: return franchiseFront;
    case CARD_CAREER_STATS:
    case CARD_AWARD_HISTORY: return HasStatsHistory(p);
    case CARD_ATTRIBUTES:
    case CARD_SKILL_GRAPHS: return true;
    case CARD_TENDENCIES: return Mode() != LEAGUE_MODE_ONLINE;
    case CARD_BIO: return !GameLoaded() && PlayerCard_CountBioLines() > 0;
    case CARD_CONTRACT: return franchiseFront && ContractYears(p) != 0 && g_card.team != nullptr && !g_card.franchisePagesHidden;
    case CARD_CAREER_HIGHS: return HasStatsHistory(p) && !SeasonMode();
    case CARD_CAREER_SEASON_HIGHS:
    case CARD_RECENT_GAMES: return SeasonMode();
    default: return false;
    }
}

// Indexed by slot, in step with kTitles and PLAYER_CARD_SLOT; a change to one must be made in all
// three. Pages are later recognised by these addresses, so each slot needs a definition of its
// own.
const MENU_DEFINITION* const kScreens[PLAYER_CARD_SLOTS] = {
    &PlayerCardMenu_Role,         &PlayerCardMenu_PlayerAmbition, &PlayerCardMenu_CareerStats, &PlayerCardMenu_Attributes,
    &PlayerCardMenu_SkillGraphs,  &PlayerCardMenu_Tendencies,     &PlayerCardMenu_AwardHistory, &PlayerCardMenu_Bio,
    &PlayerCardMenu_Contract,     &PlayerCardMenu_CareerHighs,    &PlayerCardMenu_CareerSeasonHighs,
    &PlayerCardMenu_RecentGames,
};

bool OnTeam(const TEAM_RECORD* team, const PLAYER_RECORD* p) { return team != nullptr && RosterTeam_HasPlayer(team, p); }

// The team a selected player is shown with: in a league his league team, else (and in a game)
// the game team that lists him.
TEAM_RECORD* FindTeam(const PLAYER_RECORD* p)
{
    // Tournament mode is not searched here, so outside a game a tournament player gets no team
    // from this function.
    if (Mode() == LEAGUE_MODE_FRANCHISE || Mode() == LEAGUE_MODE_PLAYOFFS) {
        for (int32_t i = 0; i < GameMode_GetLeagueTeamCount(); ++i)
            if (OnTeam(GameMode_GetTeam(i), p)) return GameMode_GetTeam(i);
    }
    // Also reached in the league modes when no league team lists the player.
    if (GameLoaded()) {
        if (OnTeam(Game_GetHomeTeam(), p)) return Game_GetHomeTeam();
        if (OnTeam(Game_GetAwayTeam(), p)) return Game_GetAwayTeam();
    }
    return nullptr;
}

void OpenWith(MENU_CONTROLLER* c, PLAYER_RECORD* p, TEAM_RECORD* team)
{
    if (p == nullptr) return;
    // Saved before the card's page is pushed, while the caller's list is still the page in front.
    // PlayerCard_Open does not save it, so openers come through here.
    Menu_SavePageState(c, &g_card.callerPosition);
    PlayerCard_Open(c, p, team);
}

void OpenSelected(MENU_CONTROLLER* c)
{
    PLAYER_RECORD* p = static_cast<PLAYER_RECORD*>(Menu_GetSelectedItem(c));
    if (p == nullptr) return;
    // A team set beforehand wins over the search. Opening does not use it up: it stays until
    // another is set, PlayerCard_OpenSelectedNoTeam clears it or the career page's exit action
    // runs.
    TEAM_RECORD* team = g_card.nextTeam != nullptr ? g_card.nextTeam : FindTeam(p);
    OpenWith(c, p, team);
}

// Returns 1 or 0, not an index. The address is only compared with the roster's teams and never
// read through, so a reference to something else is turned down before PlayerCard_SeasonTeams
// casts it.
int32_t TeamIndexValid(const void* ref)
{
    if (ref == nullptr) return 0;
    for (int32_t i = 0; i < Roster_GetTeamCount(); ++i)
        if (Roster_GetTeam(i) == ref) return 1;
    return 0;
}

const SEASON_STAT_RECORD* SeasonRecord(int32_t split)
{
    // Keeps the subscript within 0 to 21: split 15 reads seasonSlots[0] and split 36 reads
    // seasonSlots[21]. The career split 14 and PLAYER_CARD_NO_SPLIT have no single season and give
    // null.
    if (g_card.player == nullptr || split < CARD_SPLIT_FIRST_SEASON || split > CARD_SPLIT_LAST_SEASON) return nullptr;
    const int32_t index = g_card.player->seasonSlots[split - CARD_SPLIT_FIRST_SEASON];
    return SeasonStats_IsValidIndex(index) ? Roster_GetSeasonStat(index) : nullptr;
}

TEXT_HANDLE Format(uint32_t id, TEXT_ARGS* args)
{
    TEXT_HANDLE format = id | 1u, out{};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

}  // namespace

const PLAYER_CARD_STATE* PlayerCard_GetState() { return &g_card; }
PLAYER_RECORD* PlayerCard_GetPlayer() { return g_card.player; }
TEAM_RECORD* PlayerCard_GetTeam() { return g_card.team; }
void PlayerCard_SetNextTeam(TEAM_RECORD* team) { g_card.nextTeam = team; }
void PlayerCard_SetFranchisePagesHidden(int32_t hidden) { g_card.franchisePagesHidden = hidden ? 1 : 0; }

void PlayerCard_OpenSelected(MENU_CONTROLLER* c) { OpenSelected(c); }

// A null team does not mean a card without a team; OpenSelected then looks one up with FindTeam.
void PlayerCard_OpenSelectedWithTeam(MENU_CONTROLLER* c, TEAM_RECORD* team)
{
    g_card.nextTeam = team;
    OpenSelected(c);
}

void PlayerCard_OpenSelectedForRosterTeam(MENU_CONTROLLER* c) { PlayerCard_OpenSelectedWithTeam(c, RosterBrowse_GetShownTeam()); }

void PlayerCard_OpenSelectedNoTeam(MENU_CONTROLLER* c)
{
    // Checked before anything changes, so a pending selection leaves nextTeam as it was.
    if (RosterBrowse_HasPendingSelection()) return;
    // Clearing the preset team hands the choice to FindTeam, so the card can still end up showing
    // one.
    g_card.nextTeam = nullptr;
    OpenSelected(c);
}

// Unlike the selected forms, this does not search: without a preset team the card opens with none.
void PlayerCard_OpenForPlayer(MENU_CONTROLLER* c, PLAYER_RECORD* p) { OpenWith(c, p, g_card.nextTeam); }

int32_t PlayerCard_Open(MENU_CONTROLLER* c, PLAYER_RECORD* p, TEAM_RECORD* team)
{
    // Refused before any state is written, so the record keeps the player and team of the previous
    // card.
    if (c == nullptr || p == nullptr || p->position > POSITION_LAST) return 0;
    g_card.player = p;
    g_card.team = team;
    if (Portrait_GetPlayer(0) != p) Portrait_SetPlayer(0, p);
    // The player and team must already be stored, because the choice of pages reads both from
    // g_card.
    PlayerCard_BuildCycle();
    if (g_card.cycle.count <= 0) return 0;
    g_card.open = 1;
    g_card.scroll = 0;
    Menu_Push(c, g_card.cycle.entries[0].screen);
    return 1;
}

void PlayerCard_Close(MENU_CONTROLLER* c)
{
    if (!g_card.open) return;
    // Cleared before the pop, so a second close arriving meanwhile returns at once and cannot pop
    // the caller's page. One pop is enough however many pages were visited, since stepping
    // replaces the top page instead of stacking another.
    g_card.open = 0;
    Menu_Pop(c);
    Menu_RestorePageState(&g_card.callerPosition);
}

void PlayerCard_BuildCycle()
{
    g_card.cycle.current = 0;
    g_card.cycle.count = 0;
    if (g_card.player == nullptr) return;
    for (int32_t slot = 0; slot < PLAYER_CARD_SLOTS; ++slot) {
        if (!SlotShown(slot)) continue;
        // Shown slots are packed together, so an entry's index is not its slot number. For a
        // player with statistics in a loaded franchise game, slots 2, 3, 4, 5, 6, 10 and 11 become
        // entries 0 to 6. The array has room for every slot.
        g_card.cycle.entries[g_card.cycle.count++] = PLAYER_CARD_PAGE{kScreens[slot], kTitles[slot]};
    }
}

// Answers from the cycle as last built; a later change of mode or team does not show until it is
// rebuilt.
int32_t PlayerCard_HasPage(int32_t slot)
{
    if (slot < 0 || slot >= PLAYER_CARD_SLOTS) return 0;
    for (int32_t i = 0; i < g_card.cycle.count; ++i)
        if (g_card.cycle.entries[i].screen == kScreens[slot]) return 1;
    return 0;
}

void PlayerCard_StepPage(MENU_CONTROLLER* c, int32_t step)
{
    const int32_t n = g_card.cycle.count;
    if (n <= 1) return;
    // The remainder of a negative number is negative in C++, hence the added n. With 7 pages,
    // stepping -1 from page 0 gives (-1 + 7) % 7 = 6.
    g_card.cycle.current = ((g_card.cycle.current + step) % n + n) % n;
    // The bar pages share one scroll offset but differ in length, so each page starts from the
    // top.
    g_card.scroll = 0;
    Menu_Replace(c, g_card.cycle.entries[g_card.cycle.current].screen);
    Menu_PlaySound(u"Ambient: Menu Move Cursor");
}

// ---- Career statistics ----

int32_t PlayerCard_BuildCareerRows()
{
    // Zeroed ahead of the player check, so without a player the row queries find an empty list
    // instead of old rows.
    g_card.careerRowCount = 0;
    const PLAYER_RECORD* p = g_card.player;
    if (p == nullptr) return 0;
    // Stops one short of the array's size to keep a place for the career row. Lower splits are
    // later seasons, so the rows run newest first.
    for (int32_t split = CARD_SPLIT_FIRST_SEASON; split <= CARD_SPLIT_LAST_SEASON && g_card.careerRowCount < PLAYER_CARD_CAREER_ROWS - 1; ++split) {
        bool any = false;
        for (int32_t column = 0; column < PLAYER_CARD_CAREER_COLUMNS && !any; ++column)
            any = StatStore_GetPlayerStat(p, kCareerColumns[column], split) != 0.0f;
        if (any) g_card.careerSplits[g_card.careerRowCount++] = split;
    }
    // Online only the newest season with any value is kept, and the next test withholds the career
    // row as well.
    if (Mode() == LEAGUE_MODE_ONLINE && g_card.careerRowCount > 1) g_card.careerRowCount = 1;
    if (g_card.careerRowCount > 0 && SeasonStats_GetSplit() == SEASON_SPLIT_REGULAR && Mode() != LEAGUE_MODE_ONLINE)
        g_card.careerSplits[g_card.careerRowCount++] = CARD_SPLIT_CAREER;
    return g_card.careerRowCount;
}

int32_t PlayerCard_GetCareerSplit(int32_t row)
{
    return row >= 0 && row < g_card.careerRowCount ? g_card.careerSplits[row] : int32_t(PLAYER_CARD_NO_SPLIT);
}

float PlayerCard_CareerCell(int32_t row, int32_t column)
{
    // Rows out of range come back as PLAYER_CARD_NO_SPLIT, so this one lookup covers negative rows
    // and rows past the end.
    const int32_t split = PlayerCard_GetCareerSplit(row);
    if (split == PLAYER_CARD_NO_SPLIT || column < 0 || column >= PLAYER_CARD_CAREER_COLUMNS) return 0.0f;
    return StatStore_GetPlayerStat(g_card.player, kCareerColumns[column], split);
}

TEXT_HANDLE PlayerCard_SeasonLabel(int32_t row)
{
    const int32_t split = PlayerCard_GetCareerSplit(row);
    if (split == PLAYER_CARD_NO_SPLIT) return TEXT_HANDLE(TEXT_EMPTY | 1u);
    if (split == CARD_SPLIT_CAREER) return TEXT_HANDLE(TEXT_CAREER | 1u);
    // In these two modes only the first season split has a text of its own; older rows go on to
    // the year label.
    if (split == CARD_SPLIT_FIRST_SEASON && Mode() == LEAGUE_MODE_TOURNAMENT) return TEXT_HANDLE(TEXT_TOURNAMENT_SEASON | 1u);
    if (split == CARD_SPLIT_FIRST_SEASON && Mode() == LEAGUE_MODE_PLAYOFFS) return TEXT_HANDLE(TEXT_PLAYOFFS_SEASON | 1u);
    // With season number 0, split 15 gives 2008 and 9, and split 24 gives 1999 and 0, because the
    // second number wraps at the century.
    const int32_t year = GameMode_GetSeasonNumber() - split + 2023;
    const int32_t next = (year + 1) % 100;
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&year), TextArg(&next)}};
    return Format(TEXT_SEASON_YEARS, args);
}

int32_t PlayerCard_SeasonTeams(int32_t row, TEAM_RECORD* out[2])
{
    // Both places are cleared first, so the caller can read them whatever count comes back.
    out[0] = out[1] = nullptr;
    const SEASON_STAT_RECORD* r = SeasonRecord(PlayerCard_GetCareerSplit(row));
    if (r == nullptr) return 0;
    int32_t n = 0;
    for (void* ref : r->refs)
        if (TeamIndexValid(ref) && (n == 0 || out[0] != ref)) out[n++] = static_cast<TEAM_RECORD*>(ref);
    return n;
}

TEXT_HANDLE PlayerCard_SeasonTeamText(int32_t row)
{
    TEAM_RECORD* teams[2];
    const int32_t n = PlayerCard_SeasonTeams(row, teams);
    // The career row has no season record, so it lands here too, along with seasons whose
    // references are not roster teams.
    if (n == 0) {
        if (Mode() == LEAGUE_MODE_PLAYOFFS && g_card.team != nullptr) return RosterTeam_GetNameText1(g_card.team);
        return TEXT_HANDLE(TEXT_NO_TEAM | 1u);
    }
    if (n == 1) return RosterTeam_GetNameText1(teams[0]);
    TEXT_HANDLE a = RosterTeam_GetNameText1(teams[0]), b = RosterTeam_GetNameText1(teams[1]);
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&a), TextArg(&b)}};
    TEXT_HANDLE out = Format(TEXT_TWO_TEAMS, args);
    // The arguments point at these two handles, so they may be released only after the text has
    // been formatted. In the one-team case the name handle goes to the caller unreleased.
    TextHandle_Release(&a);
    TextHandle_Release(&b);
    return out;
}

// ---- Bars ----

int32_t PlayerCard_BarCount(int32_t slot)
{
    if (slot == CARD_TENDENCIES) return PLAYER_CARD_TENDENCIES;
    // Every slot other than tendencies is counted as attributes: 8 rows when ratings are shown as
    // grades, otherwise 28.
    return GameSettings_GetRecord()->ratingGrades ? int32_t(PLAYER_CARD_GRADE_ROWS) : int32_t(PLAYER_CARD_ATTRIBUTES);
}

namespace {
// Anything but the tendencies page, even an empty cycle, counts as attributes, so the scroll limit
// always has a row count to work from.
int32_t ShownSlot()
{
    const int32_t i = g_card.cycle.current;
    return i >= 0 && i < g_card.cycle.count && g_card.cycle.entries[i].screen == &PlayerCardMenu_Tendencies
               ? int32_t(CARD_TENDENCIES)
               : int32_t(CARD_ATTRIBUTES);
}
int32_t ScrollMost()
{
    // The last offset that still fills the four visible bars: 28 rows give 24, 16 give 12 and 8
    // give 4.
    const int32_t most = PlayerCard_BarCount(ShownSlot()) - PLAYER_CARD_VISIBLE_BARS;
    return most > 0 ? most : 0;
}
}  // namespace

void PlayerCard_Scroll(int32_t step)
{
    const int32_t v = g_card.scroll + step;
    g_card.scroll = v < 0 ? 0 : (v > ScrollMost() ? ScrollMost() : v);
}

void PlayerCard_Wheel(int32_t wheel)
{
    // Only the sign matters, so one call moves one row however large the value.
    if (wheel < 0) PlayerCard_Scroll(1);
    else if (wheel > 0) PlayerCard_Scroll(-1);
}

int32_t PlayerCard_GetScroll() { return g_card.scroll; }

float PlayerCard_ScrollBarPosition()
{
    // A list that fits on the page has nothing to scroll; testing for it avoids dividing by zero.
    const int32_t most = ScrollMost();
    return most > 0 ? static_cast<float>(g_card.scroll) / static_cast<float>(most) : 0.0f;
}

int32_t PlayerCard_BarRating(int32_t slot, int32_t row)
{
    // Tendency ids are consecutive, 34 to 49 for rows 0 to 15, while attribute ids need the table.
    if (slot == CARD_TENDENCIES) return row >= 0 && row < PLAYER_CARD_TENDENCIES ? 34 + row : -1;
    return row >= 0 && row < PLAYER_CARD_ATTRIBUTES ? kAttributes[row] : -1;
}

float PlayerCard_BarValue(int32_t slot, int32_t v)
{
    // Tendencies fill the bar over 0 to 99 and attributes over 50 to 99, the factors being 1/99
    // and 1/49. An attribute of 75 gives 25/49, about 0.51; one of 40 falls below zero and is
    // clamped to an empty bar.
    float f = slot == CARD_TENDENCIES ? static_cast<float>(v) * 0.01010101f : (static_cast<float>(v) - 50.0f) * 0.020408163f;
    return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
}

int32_t PlayerCard_ValuesVisible()
{
    // Hiding applies only to a full franchise with a player on the card; every other case shows
    // the values.
    if (Mode() != LEAGUE_MODE_FRANCHISE || GameSettings_GetRecord()->simpleFranchise != 0 || g_card.player == nullptr) return 1;
    const TEAM_RECORD* active = Franchise_GetActiveTeam();
    if (active != nullptr && RosterTeam_HasPlayer(active, g_card.player)) return 1;
    const int32_t slot = Franchise_GetUserSlotOfTeam(active);
    // For a player not on the active team, the low byte of his entry for that user slot must be
    // nonzero. A slot outside 0 to 7 reads nothing and leaves the values hidden.
    return slot >= 0 && slot < 8 && (g_card.player->userSlots[slot] & 0xFFu) != 0 ? 1 : 0;
}

// ---- Awards and biography ----

int32_t PlayerCard_AwardCount(int32_t field)
{
    int32_t n = 0;
    // The split is a shared setting, so it is switched for the count and put back for whatever
    // else reads it.
    const int32_t saved = SeasonStats_GetSplit();
    SeasonStats_SetSplit(SEASON_SPLIT_REGULAR);
    // Adds one for each season with a nonzero field, whatever the size of the value.
    for (int32_t s = 0; s < PLAYER_CARD_AWARD_SEASONS; ++s) n += SeasonStats_GetField(s, g_card.player, field) != 0;
    SeasonStats_SetSplit(saved);
    return n;
}

int32_t PlayerCard_CountAwardRows()
{
    int32_t n = 0;
    for (int32_t field : kAwardFields) n += PlayerCard_AwardCount(field) > 0;
    return n;
}

int32_t PlayerCard_AwardRowField(int32_t row)
{
    for (int32_t field : kAwardFields) {
        if (PlayerCard_AwardCount(field) == 0) continue;
        // Counts down over the won awards only. If just fields 31 and 23 were won, row 0 gives 31,
        // row 1 gives 23 and row 2 runs out to -1; a negative row never reaches zero and also
        // gives -1.
        if (row-- == 0) return field;
    }
    return -1;
}

int32_t PlayerCard_AwardYears(int32_t field, int32_t* years, int32_t capacity)
{
    // Only a franchise moves the base on. At season number 2 it is 2010, so an award at index 0 is
    // dated 2011 and one at index 3 is dated 2008.
    const int32_t base = CARD_FIRST_SEASON_YEAR + (Mode() == LEAGUE_MODE_FRANCHISE ? GameMode_GetSeasonNumber() : 0);
    int32_t n = 0;
    for (int32_t s = 0; s < PLAYER_CARD_AWARD_SEASONS && n < capacity; ++s)
        if (SeasonStats_GetField(s, g_card.player, field) != 0) years[n++] = base + 1 - s;
    return n;
}

namespace {
// Biographies are keyed by the hash of the player id written in decimal. Sixteen characters hold
// any 32-bit value with its sign and terminator.
uint32_t BioKey()
{
    char id[16];
    std::snprintf(id, sizeof id, "%d", g_card.player != nullptr ? static_cast<int32_t>(g_card.player->playerId) : -1);
    return Hash_Narrow(id);
}
}  // namespace

int32_t PlayerCard_CountBioLines() { return g_card.player != nullptr ? StringRes_CountKey(nullptr, u"playerbio", BioKey()) : 0; }

TEXT_HANDLE PlayerCard_BioLine(int32_t line)
{
    uint32_t text = 0;
    // The text stays 0 when the line is out of range, and the return then falls back to the empty
    // text.
    if (line >= 0 && line < PlayerCard_CountBioLines()) StringRes_NthTextForKey(&text, nullptr, u"playerbio", BioKey(), line, nullptr);
    return text != 0 ? TEXT_HANDLE(text) : TEXT_HANDLE(TEXT_EMPTY | 1u);
}

// ---- Contract ----

// Option years are coloured by their kind; red is the card's red (an ARGB word), not the blue a
// byte-swapped word would give.
uint32_t PlayerCard_ContractYearColour(int32_t row)
{
    const PLAYER_RECORD* p = g_card.player;
    // Rows count from 0, so with 3 contract years rows 0 to 2 keep the default colour and option
    // colours begin at row 3. There is no upper limit here; PlayerCard_ContractYearVisible decides
    // where the table ends.
    if (p == nullptr || row < ContractYears(p)) return 0;
    switch (OptionKind(p)) {
    case 2: return COLOUR_GREEN;
    case 1:
    case 3: return COLOUR_RED;
    default: return 0;
    }
}

int32_t PlayerCard_ContractYearVisible(int32_t row)
{
    const PLAYER_RECORD* p = g_card.player;
    if (p == nullptr) return 0;
    const int32_t option = OptionKind(p);
    // With 3 contract years, kind 3 shows rows 0 to 4, kinds 1 and 2 show rows 0 to 3, and kind 0
    // shows rows 0 to 2.
    const int32_t extra = option == 0 ? 0 : (option == 3 ? 2 : 1);
    return row < ContractYears(p) + extra ? 1 : 0;
}

// ---- Page screens ----

namespace {

// Repeated on the frame event, so portrait 0 returns to the card's player if something else has
// changed it.
void Frame(MENU_CONTROLLER*) { Portrait_SetPlayer(0, g_card.player); }
void Close(MENU_CONTROLLER* c)
{
    PlayerCard_Close(c);
    Menu_MarkBackHandled(c);
}
void NextPage(MENU_CONTROLLER* c) { PlayerCard_StepPage(c, 1); }
void PreviousPage(MENU_CONTROLLER* c) { PlayerCard_StepPage(c, -1); }
void ScrollUp(MENU_CONTROLLER*) { PlayerCard_Scroll(-1); }
void ScrollDown(MENU_CONTROLLER*) { PlayerCard_Scroll(1); }
// The wheel value is a float; taking its sign keeps a small movement such as 0.3, which a cast to
// integer would turn into 0.
void Wheel(MENU_CONTROLLER* c) { PlayerCard_Wheel(c->wheel < 0.0f ? -1 : (c->wheel > 0.0f ? 1 : 0)); }

void CareerEnter(MENU_CONTROLLER*)
{
    g_card.savedStatsSwitch = SeasonStats_GetSplit();
    // Must come before the rows are built, because the career row is added only while the regular
    // season split is set.
    SeasonStats_SetSplit(SEASON_SPLIT_REGULAR);
    PlayerCard_BuildCareerRows();
}
void CareerExit(MENU_CONTROLLER*)
{
    SeasonStats_SetSplit(g_card.savedStatsSwitch);
    // Forgets the preset team, so the next selected player has his team looked up again.
    g_card.nextTeam = nullptr;
}

const MENU_ACTION kFrame[] = {MenuAction_Call(Frame), MenuAction_End()};
const MENU_ACTION kClose[] = {MenuAction_Call(Close), MenuAction_End()};
const MENU_ACTION kNext[] = {MenuAction_Call(NextPage), MenuAction_End()};
const MENU_ACTION kPrevious[] = {MenuAction_Call(PreviousPage), MenuAction_End()};
const MENU_ACTION kUp[] = {MenuAction_Call(ScrollUp), MenuAction_End()};
const MENU_ACTION kDown[] = {MenuAction_Call(ScrollDown), MenuAction_End()};
const MENU_ACTION kWheel[] = {MenuAction_Call(Wheel), MenuAction_End()};
const MENU_ACTION kCareerEnter[] = {MenuAction_Call(CareerEnter), MenuAction_End()};
const MENU_ACTION kCareerExit[] = {MenuAction_Call(CareerExit), MenuAction_End()};

// Shared by all pages: back and the 8000 button both close, and increase or right and decrease or
// left turn the page. Up, down and the wheel are left out because only the bar pages scroll.
#define CARD_COMMON_EVENTS                                                                                          \
    {MENU_EVENT_FRAME, kFrame}, {MENU_EVENT_BACK, kClose}, {MENU_EVENT_BUTTON_8000, kClose},                        \
        {MENU_EVENT_INCREASE, kNext}, {MENU_EVENT_DECREASE, kPrevious}, {MENU_EVENT_RIGHT, kNext},                  \
        {MENU_EVENT_LEFT, kPrevious}

const MENU_EVENT_PAIR kEvents[] = {CARD_COMMON_EVENTS, {0, nullptr}};
const MENU_EVENT_PAIR kBarEvents[] = {CARD_COMMON_EVENTS,           {MENU_EVENT_UP, kUp}, {MENU_EVENT_DOWN, kDown},
                                      {MENU_EVENT_WHEEL, kWheel},   {0, nullptr}};
// Only the career page switches the statistics split, so it alone needs the enter and exit pair;
// the two must stay together for the saved split to be put back.
const MENU_EVENT_PAIR kCareerEvents[] = {CARD_COMMON_EVENTS, {MENU_EVENT_ENTER, kCareerEnter}, {MENU_EVENT_EXIT, kCareerExit},
                                         {0, nullptr}};
#undef CARD_COMMON_EVENTS

constexpr MENU_DEFINITION Page(const char16_t* name, const MENU_EVENT_PAIR* events, const char16_t* scene)
{
    return Menu_StandardPage(name, events, scene, MENU_DEF_BACK);
}

}  // namespace

const MENU_DEFINITION PlayerCardMenu_Role = Page(u"PlayerCardMenu_Role", kEvents, u"playercard_role_page");
const MENU_DEFINITION PlayerCardMenu_PlayerAmbition = Page(u"PlayerCardMenu_PlayerAmbition", kEvents, u"player_card_ambitions");
const MENU_DEFINITION PlayerCardMenu_CareerStats = Page(u"PlayerCardMenu_CareerStats", kCareerEvents, u"playercard_spreadsheet");
const MENU_DEFINITION PlayerCardMenu_Attributes = Page(u"PlayerCardMenu_Attributes", kBarEvents, u"playercard_attributes");
const MENU_DEFINITION PlayerCardMenu_SkillGraphs = Page(u"PlayerCardMenu_SkillGraphs", kEvents, u"playercard_skills");
// Uses the same scene and events as the attributes page; ShownSlot tells the two apart by the
// definition's address.
const MENU_DEFINITION PlayerCardMenu_Tendencies = Page(u"PlayerCardMenu_Tendencies", kBarEvents, u"playercard_attributes");
const MENU_DEFINITION PlayerCardMenu_AwardHistory = Page(u"PlayerCardMenu_AwardHistory", kEvents, u"playercard_spreadsheet");
const MENU_DEFINITION PlayerCardMenu_Bio = Page(u"PlayerCardMenu_Bio", kEvents, u"playercard_spreadsheet");
const MENU_DEFINITION PlayerCardMenu_Contract = Page(u"PlayerCardMenu_Contract", kEvents, u"player_card_veteran_years");
const MENU_DEFINITION PlayerCardMenu_CareerHighs = Page(u"PlayerCardMenu_CareerHighs", kEvents, u"playercard_spreadsheet");
const MENU_DEFINITION PlayerCardMenu_CareerSeasonHighs =
    Page(u"PlayerCardMenu_CareerSeasonHighs", kEvents, u"playercard_spreadsheet");
const MENU_DEFINITION PlayerCardMenu_RecentGames = Page(u"PlayerCardMenu_RecentGames", kEvents, u"playercard_spreadsheet");
