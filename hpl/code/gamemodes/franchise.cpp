/*
 * Keeps the single global record of a running franchise and holds the code that starts it, begins
 * its first season, moves a user from job to job and clears it all away. Franchise_Start wipes and
 * fills the record and hooks the calendar handlers up; once the user teams are flagged and
 * slotted, Franchise_BeginFirstSeason builds the calendar and simulates up to the first game. From
 * then on the day loop calls back through the handler table. Users are tracked by slot: generation
 * 0 of the slots is the current job, higher generations are earlier ones. The small accessors let
 * other modules read and change the same record, and Franchise_Quit undoes what the start set up.
 */
#include "hpl/code/gamemodes/franchise.h"
#include "common/code/shell/saveslots.h"

#include "hpl/code/gamemodes/freeagency.h"

#include <cmath>
#include <cstring>

#include "basketball/code/lineup.h"
#include "basketball/code/presence.h"
#include "basketball/code/sliders.h"
#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/gamemodes/recordsbook.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/titlepage.h"
#include "common/code/menus/popup.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterlist.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/teamrec.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/userslot.h"
#include "common/code/gamemodes/gamesettings.h"
#include "core/hash.h"
#include "core/random.h"
#include "core/ticks.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/trade.h"
#include "common/code/gamemodes/boxscorehistory.h"
#include "common/code/gamemodes/seasonschedule.h"
#include "common/code/roster/schedule.h"
#include "hpl/code/menus/lineupedit.h"
#include "hpl/code/gamemodes/franchisecalendar.h"
#include "hpl/code/gamemodes/goals.h"
#include "hpl/code/gamemodes/inbox.h"
#include "hpl/code/gamemodes/seasonevents.h"
#include "hpl/code/gamemodes/staff.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "hpl/code/gamemodes/prospects.h"
#include "hpl/code/gamemodes/teamqueries.h"
#include "hpl/code/gamemodes/training.h"
#include "hpl/code/gamemodes/development.h"
#include "hpl/code/gamemodes/playerstatus.h"
#include "hpl/code/gamemodes/injuries.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/joboffers.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/game/gamerequest.h"
#include "core/maths.h"

namespace {

constexpr int32_t FRANCHISE_CHEATS = 15;  // the cheat-code states kept across the end of a franchise

// Franchise_Start and Franchise_Quit clear only the state member with memset. The texts context
// and its flag sit outside it on purpose: Franchise_Quit unloads the texts after wiping the state,
// and would no longer know that they were loaded if the flag were wiped too.
struct FRANCHISE_MODULE {
    FRANCHISE_STATE state;
    RANDOM_GENERATOR random;
    ZQSTATICCONTEXT texts;
    int32_t textsLoaded;  // the texts context is ours to unload
};
FRANCHISE_MODULE g_franchise;

// Options-block words the franchise reads (offsets in the options block).
enum : int32_t {
    // These are byte offsets, not word indices, so neighbouring options lie 4 apart.
    OPTION_TRADE_DEADLINE = 0x20C,
    OPTION_CHEMISTRY = 0x28C,  // the first word of the morale option group
    OPTION_MORALE = 0x290,
    OPTION_CHEMISTRY_SWING = 0x294,
    OPTION_SEASON_FATIGUE = 0x298,
    OPTION_FANTASY_DRAFT = 0x29C,
    GAME_TYPE_INDEPENDENT = 8,  // a game kind that plays without the franchise's chemistry
    CALENDAR_EVENT_DRAFT = 27,
    LEAGUE_ROSTER_TEAMS = 32,
    CHEMISTRY_OFF_VALUE = 85,
    CHEMISTRY_KINDS = 32,
    STAFF_ROLE_SCOUT = 4,
    STAFF_ROLE_GENERAL_MANAGER = 5,
    STAFF_ROLE_OWNER = 6,
    // The meaning of this byte depends on the role of the staff member: for a scout it is read as
    // a level from 0 to 4, for an owner as the owner type from 0 to 3.
    STAFF_BYTE_SKILL_A = 0,
    STAFF_BYTE_CONTRACT_YEARS = 4,
};

// Copies four bytes out of the options block, which avoids any demand on alignment or pointer
// type. The offset is not checked, so it must lie inside the block.
int32_t OptionWord(int32_t offset)
{
    int32_t v;
    std::memcpy(&v, GameSettings_GetOptions() + offset, 4);
    return v;
}

// Rated-ability weights of the chemistry factor, by ability kind.
constexpr int8_t kChemistryWeights[CHEMISTRY_KINDS] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 1, 5, 5, 0, 0,  // 0-15
    0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 1, 0, 2, 1,  // 16-31
};
static_assert(sizeof(kChemistryWeights) == CHEMISTRY_KINDS);

// Largest relative error of a scouted rating, by scout level: a level 0 scout can be off by 20
// percent either way, a level 4 scout by 3 percent.
constexpr float kScoutSpread[5] = {0.20f, 0.16f, 0.12f, 0.08f, 0.03f};

// Halves go away from zero on both sides, so 2.5 gives 3 and -2.5 gives -3; positive and negative
// effects of the same size stay symmetric.
int32_t RoundHalfAway(double v) { return static_cast<int32_t>(std::lround(v)); }

// Looks in generation 0 only, so a team that a user ran earlier and left for another job is not
// found. The null result is what lets the Franchise_AddSlot functions be called for computer teams
// without effect.
USER_TEAM_SLOT* CurrentSlotOf(const TEAM_RECORD* team)
{
    const int32_t slot = Franchise_GetUserSlotOfTeam(team);
    return slot >= 0 ? &g_franchise.state.slots[0][slot] : nullptr;
}

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < FRANCHISE_SLOTS; }

// Narrows the game mode's index to the range of the per-team arrays. A team placed at or beyond
// FRANCHISE_TEAMS gives -1, the same as a team with no place, so callers need a single test before
// indexing.
int32_t LeagueIndexOf(const TEAM_RECORD* team)
{
    const int32_t i = GameMode_GetTeamIndex(team);
    return i >= 0 && i < FRANCHISE_TEAMS ? i : -1;
}

STAFF_RECORD* TeamStaffOfRole(const TEAM_RECORD* team, uint32_t role)
{
    return team != nullptr ? RosterTeam_FindStaff(team, role, 0) : nullptr;
}

// Does nothing without a menu, so code that also runs in an unattended simulation can call it
// freely.
void InformationPopup(TEXT_HANDLE text, MENU_CONTROLLER* menu)
{
    if (menu != nullptr) Popup_ShowMessage(menu, text, Menu_GetPad(menu));
}

}  // namespace

// Hands out the live record, not a copy. The pointer stays valid for the whole program, but its
// contents are wiped whenever a franchise starts or quits.
FRANCHISE_STATE* Franchise_GetState() { return &g_franchise.state; }
RANDOM_GENERATOR* Franchise_GetRandom() { return &g_franchise.random; }
// Draws from the franchise's own generator, which Franchise_Start seeds from the clock.
// Franchise_ShuffleTeamOrder uses the global generator instead and does not advance this one.
float Franchise_RandomFloat() { return Rand_NextFloat(&g_franchise.random); }
uint64_t Franchise_Random64() { return Rand_Next64(&g_franchise.random); }

// ---- User teams ----

int32_t Franchise_CountUserTeams()
{
    int32_t n = 0;
    for (int32_t i = 0; i < FRANCHISE_TEAMS; ++i) n += GameMode_IsUserTeam(GameMode_GetTeam(i)) ? 1 : 0;
    return n;
}

// Null stands both for a slot number out of range and for a slot nobody occupies.
TEAM_RECORD* Franchise_GetUserSlotTeam(int32_t slot)
{
    return ValidSlot(slot) ? g_franchise.state.slots[0][slot].team : nullptr;
}

int32_t Franchise_GetUserSlotOfTeam(const TEAM_RECORD* team)
{
    // An empty slot holds a null team, so without this test a null argument would match the first
    // empty slot and be taken for a user's team.
    if (team == nullptr) return FRANCHISE_NO_SLOT;
    for (int32_t s = 0; s < FRANCHISE_SLOTS; ++s)
        if (g_franchise.state.slots[0][s].team == team) return s;
    return FRANCHISE_NO_SLOT;
}

TEAM_RECORD* Franchise_GetActiveTeam() { return g_franchise.state.activeTeam; }
void Franchise_SetActiveTeam(TEAM_RECORD* team) { g_franchise.state.activeTeam = team; }
int32_t Franchise_GetActiveTeamIndex() { return GameMode_GetTeamIndex(g_franchise.state.activeTeam); }
int32_t Franchise_IsUserTeam(const TEAM_RECORD* team) { return GameMode_IsUserTeam(team); }

void Franchise_AddSlotWin(const TEAM_RECORD* team)
{
    if (USER_TEAM_SLOT* s = CurrentSlotOf(team)) s->wins = static_cast<uint16_t>(s->wins + 1);
}
void Franchise_AddSlotLoss(const TEAM_RECORD* team)
{
    if (USER_TEAM_SLOT* s = CurrentSlotOf(team)) s->losses = static_cast<uint16_t>(s->losses + 1);
}
void Franchise_AddSlotPlayoffs(const TEAM_RECORD* team)
{
    if (USER_TEAM_SLOT* s = CurrentSlotOf(team)) s->playoffAppearances = static_cast<uint8_t>(s->playoffAppearances + 1);
}
void Franchise_AddSlotTitle(const TEAM_RECORD* team)
{
    if (USER_TEAM_SLOT* s = CurrentSlotOf(team)) s->titles = static_cast<uint8_t>(s->titles + 1);
}

// The result is capped at TEAM_PLAYER_SLOTS, so it can be used as a loop bound over the team's
// player array whatever the record says.
int32_t Franchise_GetTeamPlayerCount(const TEAM_RECORD* team)
{
    if (team == nullptr) return 0;
    return team->playerCount < TEAM_PLAYER_SLOTS ? team->playerCount : int32_t(TEAM_PLAYER_SLOTS);
}

// ---- Settings and flags ----

int32_t Franchise_GetSetting(int32_t setting, int32_t slot)
{
    // An invalid setting or slot reads as 0, which cannot be told from a stored 0. For the line-up
    // and trade offer settings 0 is the value that means the user is asked.
    if (setting < 0 || setting >= FRANCHISE_SETTINGS || !ValidSlot(slot)) return 0;
    return g_franchise.state.settings[setting][slot];
}

void Franchise_SetSetting(int32_t setting, int32_t slot, int32_t value)
{
    if (setting < 0 || setting >= FRANCHISE_SETTINGS || !ValidSlot(slot)) return;
    g_franchise.state.settings[setting][slot] = value;
}

int32_t Franchise_GetNewFranchiseFlag() { return g_franchise.state.newFranchise; }
void Franchise_SetNewFranchiseFlag(int32_t value) { g_franchise.state.newFranchise = value; }
int32_t Franchise_IsTradingOpen() { return g_franchise.state.tradingOpen; }
void Franchise_SetTradingOpen(int32_t value) { g_franchise.state.tradingOpen = value; }
int32_t Franchise_GetSimStopRequest() { return g_franchise.state.simulationStop; }
void Franchise_SetSimStopRequest(int32_t value) { g_franchise.state.simulationStop = value; }
int32_t Franchise_GetPreGamePrompt(int32_t slot) { return ValidSlot(slot) ? g_franchise.state.pregamePrompt[slot] : 0; }
void Franchise_SetPreGamePrompt(int32_t slot, int32_t value)
{
    if (ValidSlot(slot)) g_franchise.state.pregamePrompt[slot] = value;
}
int32_t Franchise_GetTradeOfferPrompt(int32_t slot)
{
    return ValidSlot(slot) ? g_franchise.state.tradeOfferPrompt[slot] : 0;
}
void Franchise_SetTradeOfferPrompt(int32_t slot, int32_t value)
{
    if (ValidSlot(slot)) g_franchise.state.tradeOfferPrompt[slot] = value;
}

// Arms the questions for one simulation run: a setting of 0 turns the prompt on, any other value
// turns it off. With the line-up setting at 0 and the trade offers at 1, the slot is asked about
// line-ups but not about offers. The stop request is cleared as well, so one left from an earlier
// run does not end this one.
void Franchise_BeginSimulationRun()
{
    FRANCHISE_STATE& s = g_franchise.state;
    s.simulationStop = 0;
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        s.pregamePrompt[slot] = s.settings[FRANCHISE_SETTING_LINEUP][slot] == 0 ? 1 : 0;
        s.tradeOfferPrompt[slot] = s.settings[FRANCHISE_SETTING_TRADE_OFFERS][slot] == 0 ? 1 : 0;
    }
}

int32_t Franchise_GetGameResultFlag() { return g_franchise.state.gameResult; }
void Franchise_SetGameResultFlag(int32_t value) { g_franchise.state.gameResult = value; }
PACKED_DATE Franchise_GetTradeDeadlineDate() { return g_franchise.state.tradeDeadline; }
void Franchise_SetTradeDeadlineDate(PACKED_DATE date) { g_franchise.state.tradeDeadline = date; }
int32_t Franchise_GetMenuNoticeFlag() { return g_franchise.state.menuNotice; }
void Franchise_SetMenuNoticeFlag(int32_t value) { g_franchise.state.menuNotice = value; }
int32_t Franchise_GetChampionTeamId() { return g_franchise.state.championTeamId; }
void Franchise_SetChampionTeamId(int32_t teamId) { g_franchise.state.championTeamId = teamId; }

int32_t Franchise_GetFinanceValue(int32_t index)
{
    return index >= 0 && index < FRANCHISE_FINANCE_VALUES ? g_franchise.state.finance[index] : 0;
}

// ---- Options ----

int32_t Franchise_GetSeasonLengthOption() { return Season_GetGameCount(); }
int32_t Franchise_GetTradeDeadlineOption() { return OptionWord(OPTION_TRADE_DEADLINE) != 0 ? 1 : 0; }
int32_t Franchise_GetChemistrySwing() { return OptionWord(OPTION_CHEMISTRY_SWING) != 0 ? 1 : 0; }
int32_t Franchise_IsChemistryOptionOn() { return OptionWord(OPTION_CHEMISTRY) != 0 ? 1 : 0; }
int32_t Franchise_IsMoraleOptionOn() { return OptionWord(OPTION_MORALE) != 0 ? 1 : 0; }
int32_t Franchise_IsSeasonFatigueOn() { return OptionWord(OPTION_SEASON_FATIGUE) != 0 ? 1 : 0; }
int32_t Franchise_IsFantasyDraftOn() { return OptionWord(OPTION_FANTASY_DRAFT) != 0 ? 1 : 0; }

// In phases 11 to 13 the answer is 0 whatever variant was chosen, so it can change during one
// franchise. Code that needs the variant across a phase change has to ask before the change, as
// Franchise_Quit does.
int32_t Franchise_IsOnlineSeason()
{
    const int32_t phase = GameMode_GetPhase();
    if (phase >= 11 && phase <= 13) return 0;
    return GameSettings_GetFranchiseVariant() != 0 ? 1 : 0;
}

int32_t Franchise_TradeDeadlinePending()
{
    // With the deadline option off there is no event to wait for, and the deadline counts as still
    // ahead for the whole season. With the option on, the answer turns to 0 once the calendar
    // holds no more deadline events.
    if (!Franchise_GetTradeDeadlineOption()) return 1;
    return Calendar_CountEvents(CALENDAR_EVENT_TRADE_DEADLINE) > 0 ? 1 : 0;
}

int32_t Franchise_DraftEventPending() { return Calendar_CountEvents(CALENDAR_EVENT_DRAFT) > 0 ? 1 : 0; }

// ---- Chemistry ----

float Franchise_GetTeamChemistry(const TEAM_RECORD* team)
{
    // With the option off every team, even a null one, reads as the same fixed 85, and the stored
    // value is left untouched.
    if (!Franchise_IsChemistryOptionOn()) return float(CHEMISTRY_OFF_VALUE);
    return team != nullptr ? team->float560 * 0.1f : 0.0f;
}

// The record holds chemistry in tenths, so 72.5 is stored as 725 and Franchise_GetTeamChemistry
// scales it back. Limiting to 0 to 100 here keeps the stored value between 0 and 1000. The value
// is stored even while the chemistry option is off.
void Franchise_SetTeamChemistry(TEAM_RECORD* team, float chemistry)
{
    if (team == nullptr) return;
    if (chemistry < 0.0f) chemistry = 0.0f;
    if (chemistry > 100.0f) chemistry = 100.0f;
    team->float560 = chemistry * 10.0f;
}

void Franchise_AddChemistryAdjustment(const TEAM_RECORD* team, int32_t delta)
{
    const int32_t i = LeagueIndexOf(team);
    if (i < 0) return;
    int8_t& a = g_franchise.state.chemistryAdjustments[i];
    // The first change counts in full and later ones by half, with the fraction dropped toward
    // zero. From 0, a change of 10 gives 10, then 5 gives 10 + 2 = 12, then -5 gives 12 - 2 = 10.
    // An entry that comes back to exactly 0 takes its next change in full again.
    const int32_t v = a != 0 ? a + delta / 2 : delta;
    // The sum is limited before it is narrowed to a signed byte; without that, 120 plus 20 would
    // wrap round to a negative adjustment.
    a = static_cast<int8_t>(Math_ClampInt(v, -128, 127));
}

// Turns team chemistry into points to add to one ability. Chemistry 50 is neutral, and each end is
// worth 1.5 times the weight of the ability. With weight 5, chemistry 85 gives 0.35 * 3 * 5 =
// 5.25, rounded to 5, and chemistry 0 gives -7.5, rounded to -8. Abilities of weight 0 are never
// changed.
int32_t Franchise_ChemistryRatingFactor(int32_t kind, const PLAYER_RECORD* player, const TEAM_RECORD* team)
{
    if (GameMode_GetType() != LEAGUE_MODE_FRANCHISE || !Franchise_IsChemistryOptionOn()) return 0;
    if (GameSettings_GetGameType() == GAME_TYPE_INDEPENDENT) return 0;
    if (kind < 0 || kind >= CHEMISTRY_KINDS) return 0;
    // A given team takes precedence over the player's own; the player only serves to find a team
    // when none is passed.
    if (team == nullptr && player != nullptr) team = PlayerRec_GetTeam(player);
    if (team == nullptr) return 0;
    const double c = Franchise_GetTeamChemistry(team);
    return RoundHalfAway((c / 100.0 - 0.5) * 3.0 * kChemistryWeights[kind]);
}

// ---- Scouted potential ----

int32_t Franchise_StaffAdjustedRating(const PLAYER_RECORD* player)
{
    const TEAM_RECORD* active = g_franchise.state.activeTeam;
    if (player == nullptr || active == nullptr) return 0;
    const int32_t r = Math_ClampInt(player->ratings[32], 50, 99);
    const STAFF_RECORD* scout = TeamStaffOfRole(active, STAFF_ROLE_SCOUT);
    // A team without a scout is treated like one with a level 0 scout and gets the widest error.
    const int32_t level = scout != nullptr ? Math_ClampInt(scout->bytes28[STAFF_BYTE_SKILL_A], 0, 4) : 0;
    // The same player always shows the same error under the same scout.
    int32_t c = static_cast<int32_t>(std::trunc(player->weight)) + static_cast<int32_t>(player->word112 & 0x1Fu);
    // The first letter of the scout's name shifts the sum, so a new scout of the same level can
    // err differently about the same player.
    if (scout != nullptr && scout->firstName != nullptr) c += scout->firstName[0];
    const int32_t s = Math_ClampInt(c % 25, 0, 24);
    // Maps the 25 steps evenly onto minus to plus the spread, with step 12 giving no error. For a
    // rating of 80 and a level 0 scout, step 0 shows 64 and step 24 shows 96; a level 4 scout
    // shows 82 at step 24.
    const double e = (2.0 * s / 24.0 - 1.0) * kScoutSpread[level];
    return Math_ClampInt(RoundHalfAway((1.0 + e) * r), 50, 99);
}

// ---- Start, begin and quit ----

void Franchise_Start()
{
    // Everything below builds on a zeroed record: empty slots, no active team, no flags. The state
    // must stay plain data for this, because a member with a constructor or owned memory could not
    // be cleared this way.
    std::memset(&g_franchise.state, 0, sizeof g_franchise.state);
    Rand_Seed(&g_franchise.random, static_cast<uint32_t>(Time_ReadTicks()));
    FRANCHISE_STATE& s = g_franchise.state;
    // Trades get their empty form from the trade module instead of staying zeroed, and this has to
    // come after the clearing above.
    for (TRADE_RECORD& t : s.trades) Trade_InitEmpty(&t);

    GameMode_Reset();
    GameMode_SetType(LEAGUE_MODE_FRANCHISE);
    s.newFranchise = 1;
    // A new franchise starts from the book's historical records.
    RecordsBook_Reset();

    // Season fatigue starts fresh for everyone.
    for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i)
        if (PLAYER_RECORD* p = Roster_GetPlayer(i)) PlayerRec_SetField(p, PLAYER_FIELD_BYTE140, 0);

    // A roster of fewer teams than the league has places still keeps its all-star teams at the
    // all-star places, where the schedule and the all-star break look for them.
    const bool shortRoster = Roster_GetTeamCount() < LEAGUE_ROSTER_TEAMS;
    for (int32_t i = 0; i < Roster_GetTeamCount(); ++i) {
        TEAM_RECORD* team = Roster_GetTeam(i);
        if (team == nullptr) continue;
        const int32_t place = shortRoster && (team->kind == TEAM_KIND_ALL_STARS_A || team->kind == TEAM_KIND_ALL_STARS_B)
                                  ? SEASON_ALL_STAR_FIRST + static_cast<int32_t>(team->kind - TEAM_KIND_ALL_STARS_A)
                                  : i;
        // A team with a place joins the league as a computer team, since its user flag is cleared
        // here. A team beyond the last place loses its league index, so a value left in its record
        // is not taken for a place.
        if (place < LEAGUE_ROSTER_TEAMS) {
            GameMode_SetTeam(place, team);
            GameMode_SetTeamGroup(team, team->state);
            GameMode_SetUserTeam(team, 0);
        } else {
            team->leagueIndex = LEAGUE_NO_INDEX;
        }
    }
    GameMode_SetSeasonNumber(0);
    GameMode_SetPhase(LEAGUE_PHASE_REGULAR_SEASON);

    s.finance[FINANCE_SALARY_CAP] = 58680000;
    s.finance[FINANCE_LUXURY_TAX] = 90000000;
    s.finance[FINANCE_MINIMUM_SALARY] = 442114;
    s.finance[FINANCE_MAXIMUM_SALARY_1] = 13041000;
    s.finance[FINANCE_MAXIMUM_SALARY_2] = 15647000;
    s.finance[FINANCE_MAXIMUM_SALARY_3] = 18257000;
    s.finance[FINANCE_STAFF_BUDGET] = 10000000;
    s.finance[FINANCE_INFLATION_YEARS] = 0;
    s.newFranchise = 1;
    s.generalManager = nullptr;

    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        s.roleChangesLeft[slot] = FRANCHISE_ROLE_CHANGES;
        s.prospectPointsUsed[slot] = 0;
        s.prospectPointsLeft[slot] = FRANCHISE_PROSPECT_POINTS;
        for (FRANCHISE_WORKOUT& w : s.workouts[slot]) w.flags = static_cast<uint8_t>(w.flags & ~0x40u);
        for (FRANCHISE_SCOUT_TRIP& t : s.scoutTrips[slot]) t = FRANCHISE_SCOUT_TRIP{-1, 0};
    }

    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        s.standingsOrder[t] = 255;
        for (int32_t year = 0; year < 2; ++year)
            for (int32_t round = 0; round < 2; ++round) {
                // Both team bytes start as the team itself, so at the start every team holds its
                // own picks for two years and two rounds.
                uint8_t* pick = s.pickOwnership[year][round][t];
                pick[0] = static_cast<uint8_t>(t);
                pick[1] = static_cast<uint8_t>(t);
                // The year goes into the top bit and the round into the low bits: year 0 gives 0
                // and 1, year 1 gives 128 and 129.
                pick[2] = static_cast<uint8_t>((year << 7) | round);
            }
    }

    // The general managers and owners stay with their teams for good.
    for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i) {
        STAFF_RECORD* staff = Roster_GetRecord68(i);
        if (staff != nullptr && (staff->role == STAFF_ROLE_GENERAL_MANAGER || staff->role == STAFF_ROLE_OWNER))
            staff->bytes28[STAFF_BYTE_CONTRACT_YEARS] = 99;
    }

    PowerRanking_Reset();
    Team_ResetFiveValues();
    RetiredNumbers_Load();
    ProspectList_Reset();
    Scout_BuildComparisonTable();
    Inbox_Reset();
    s.championTeamId = FRANCHISE_START_CHAMPION_ID;
    News_StartFranchise();
    Calendar_Clear();
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) RosterTeam_SumFlaggedValue(GameMode_GetTeam(t));
    Franchise_RegisterCalendarHandlers();
    Franchise_LoadTexts();
}

// Franchise_Start must have run, and the user teams must have been flagged and given their slots
// since, because the start clears both and this function reads both. A null menu is allowed; then
// no screen is opened.
void Franchise_BeginFirstSeason(MENU_CONTROLLER* menu)
{
    FRANCHISE_STATE& s = g_franchise.state;
    s.activeTeam = GameMode_GetFirstFlaggedTeam();
    for (int32_t i = 0; i < Roster_GetRecord68Count(); ++i) {
        STAFF_RECORD* m = Roster_GetRecord68(i);
        // Only staff who belong to no team, marked by team id 0xFFFF, are generated anew. General
        // managers and owners have the higher role numbers and are left as they are.
        if (m != nullptr && m->teamId == 0xFFFFu && m->role < STAFF_ROLE_GENERAL_MANAGER) Staff_Generate(m, m->role);
    }
    for (int32_t t = 0; t < LEAGUE_ROSTER_TEAMS; ++t) RosterTeam_SumFlaggedValue(GameMode_GetTeam(t));
    for (int32_t t = 0; t < FRANCHISE_TEAMS; ++t) {
        TEAM_RECORD* team = GameMode_GetTeam(t);
        if (team == nullptr) continue;
        Lineup_Reset(team, 1);
        // Roles are handed out for computer teams only; those of a user's team are not touched
        // here.
        if (!GameMode_IsUserTeam(team)) Morale_AssignTeamRoles(team, 0);
        Lineup_DistributeMinutes(team, 1, 0);
    }
    s.tradingOpen = 1;
    // The season's schedule and calendar; the day loop starts two days before the first game.
    FranchiseCalendar_Setup();
    FranchiseCalendar_AddOpeningEvents();
    const SCHEDULE_GAME* first = Schedule_GetFirstGame();
    // The clock starts short of the first game so that the simulation further down has days to
    // run: with a first game on the 30th the date becomes the 28th. An empty schedule or a first
    // game without a date skips both this step and the simulation.
    if (first != nullptr && first->date != 0) GameMode_SetCurrentDate(Date_AddDays(Date_StripTime(first->date), -2));
    // The desk is put in place before the simulation, because the day handlers are given this same
    // menu and may open screens of their own.
    if (menu != nullptr) Menu_GotoRoot(menu, &FranchiseMenu_CoachsDesk);
    std::memset(s.chemistryAdjustments, 0, sizeof s.chemistryAdjustments);
    Goals_BeginSeason();
    // The day before the first game runs its events (the news, the ranking, the season screens);
    // a handler that needs the user stops the run where it is.
    if (first != nullptr && first->date != 0) Season_SimulateToDate(Date_StripTime(first->date), menu, 1);
    QuickNav_RefreshEntries();
    // Slots without a team are passed over, as there is no team to set scouting trips for.
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot)
        if (TEAM_RECORD* team = s.slots[0][slot].team) Scouting_SetTrips(team, slot);
}

float Franchise_InjurySliderValue()
{
    // The gameplay's injury frequency slider, the one the in-game injuries read too.
    constexpr int32_t kInjurySlider = 42;
    return Sliders_GetValue(kInjurySlider, Sliders_GetSide());
}

// The order matters: whatever depends on the running franchise is read before the mode, the
// options or the state are reset. A null menu leaves out the screen changes only; the rest of the
// clearing still happens.
void Franchise_Quit(MENU_CONTROLLER* menu)
{
    SlideOnNav_ClearExitMode();
    if (menu != nullptr) {
        QuickNav_Close(menu);
        Menu_GotoRoot(menu, &TitlePage_Menu);
    }
    // Asked before the phase is reset below, because the answer depends on the phase. It decides
    // whether user slot 5 or 4 is cleared.
    const bool online = Franchise_IsOnlineSeason() != 0;
    GameMode_SetType(LEAGUE_MODE_NONE);
    GameMode_SetPhase(LEAGUE_PHASE_REGULAR_SEASON);
    Presence_SetMode(13);
    QuickNav_RefreshEntries();
    UserSlot_Clear(online ? 5 : 4);
    if (menu != nullptr) {
        Menu_Push(menu, &SlideOnNav_GameModeMenu_Quit);
        Menu_SetBaseLevel(menu, 1);
    }
    Season_UnloadModeResources();
    GameMode_RestoreRoster(menu);
    // The cheats the user unlocked outlive the franchise; its own options do not.
    int32_t cheats[FRANCHISE_CHEATS];
    // The cheat states are copied out before the options are restored and put back after it, so
    // the restore cannot take them away.
    for (int32_t i = 0; i < FRANCHISE_CHEATS; ++i) cheats[i] = Cheats_IsUnlocked(i);
    std::memset(&g_franchise.state, 0, sizeof g_franchise.state);
    GameSettings_RestoreOptions();
    for (int32_t i = 0; i < FRANCHISE_CHEATS; ++i) Cheats_SetUnlocked(i, cheats[i]);
    ProspectList_Reset();
    Franchise_UnregisterCalendarHandlers();
    Franchise_UnloadTexts();
    RecordsBook_Reset();
}

// ---- Hooks of the season's day loop ----

namespace {

// Does no work and reports 1. Through it event type 19 has a handler in the table although nothing
// needs to happen on that day.
int32_t ConsumedEvent(PACKED_DATE, int32_t, void*) { return 1; }
int32_t GoalsEvent(PACKED_DATE date, int32_t once, void* menu) { return Goals_DailyCheck(date, once, menu); }
// The league's day: the teams train before the day's news goes out.
int32_t LeagueDayEvent(PACKED_DATE date, int32_t parameter, void* menu)
{
    // A date of 0 skips the training, but the call is still passed on to the news.
    if (date != 0) League_DailyTraining();
    return News_PublishDay(date, parameter, menu);
}

struct FRANCHISE_EVENT {
    int32_t type;
    CALENDAR_HANDLER handler;
};
// The same table serves to install and to remove the handlers, so an event added here is covered
// on both sides. Events whose type number depends on the user slot do not fit in and are handled
// by the loops in the two functions below.
constexpr FRANCHISE_EVENT kEvents[] = {
    {CALENDAR_EVENT_POWER_RANKING, PowerRanking_Weekly},  {CALENDAR_EVENT_CHEMISTRY, Chemistry_DailyUpdate},
    {CALENDAR_EVENT_FATIGUE, Fatigue_DailyRecovery},      {CALENDAR_EVENT_MORALE_DAILY, Morale_DailyUpdate},
    {19, ConsumedEvent},                                  {CALENDAR_EVENT_GOALS_DAILY, GoalsEvent},
    {CALENDAR_EVENT_JOB_SECURITY, Staff_DailySecurity},  {CALENDAR_EVENT_NEWS_DAY, LeagueDayEvent},
    {28, News_PostInjuryReport},                          {CALENDAR_EVENT_REVIEW_DECEMBER, Staff_ReviewSecurityDec},
    {CALENDAR_EVENT_REVIEW_FEBRUARY, Staff_ReviewSecurityFeb}, {CALENDAR_EVENT_REVIEW_MARCH, Staff_ReviewSecurityMar},
    {CALENDAR_EVENT_SEASON_START, FranchiseEvent_SeasonStart}, {CALENDAR_EVENT_REGULAR_SEASON_END, FranchiseEvent_RegularSeasonEnd},
    {CALENDAR_EVENT_SEASON_OVER, FranchiseEvent_SeasonOver},   {CALENDAR_EVENT_RETIREMENTS, Franchise_RetirementEvent},
    {CALENDAR_EVENT_RESIGNING_START, FranchiseEvent_ReSigningStart}, {CALENDAR_EVENT_RESIGNING_DAY, FranchiseEvent_ReSigningDay},
    {CALENDAR_EVENT_RESIGNING_END, FranchiseEvent_ReSigningEnd}, {CALENDAR_EVENT_DRAFT_START, FranchiseEvent_DraftStart},
    {CALENDAR_EVENT_TRAINING_CAMP, FranchiseEvent_TrainingCamp}, {CALENDAR_EVENT_CHAMPION_NEWS, FranchiseEvent_ChampionNews},
    {CALENDAR_EVENT_FREE_AGENCY_START, FranchiseEvent_FreeAgencyStart}, {CALENDAR_EVENT_FREE_AGENCY_END, FranchiseEvent_FreeAgencyEnd},
    {CALENDAR_EVENT_SCOUT_RETURN, ScoutTrip_ReturnEvent}, {CALENDAR_EVENT_COMPUTER_SCOUTING, ScoutTrip_ComputerEvent},
    {CALENDAR_EVENT_WORKOUT, Workout_Event},
    {CALENDAR_EVENT_FREE_AGENCY_DAY, FreeAgency_ProcessDay},
    {CALENDAR_EVENT_SEASON_SCREENS, FranchiseEvent_SeasonScreens}, {CALENDAR_EVENT_NEW_YEAR, FranchiseEvent_NewYear},
    {CALENDAR_EVENT_PROSPECT_MONTH, FranchiseEvent_ProspectMonth}, {CALENDAR_EVENT_SLOT_NOTICE, FranchiseEvent_SlotNotice},
    {CALENDAR_EVENT_WORST_TEAM_NEWS, FranchiseEvent_WorstTeamNews}, {CALENDAR_EVENT_STOP_HERE, FranchiseEvent_StopHere},
    {CALENDAR_EVENT_MONTHLY, FranchiseEvent_Monthly}, {9, ProspectList_BoardEvent},
    {CALENDAR_EVENT_ALL_STAR, FranchiseEvent_AllStar}, {CALENDAR_EVENT_STATUS_CHECK, PlayerStatus_DailyCheck},
};

}  // namespace

// Training events use one type number per slot, counted up from the base: slot 2 uses
// CALENDAR_EVENT_TRAINING_START + 2. The FRANCHISE_SLOTS numbers from each base must therefore
// stay free of other events.
void Franchise_RegisterCalendarHandlers()
{
    for (const FRANCHISE_EVENT& e : kEvents) Calendar_SetHandler(e.type, e.handler);
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        Calendar_SetHandler(CALENDAR_EVENT_TRAINING_START + slot, Training_Start);
        Calendar_SetHandler(CALENDAR_EVENT_TRAINING_END + slot, Training_End);
    }
    FranchiseCalendar_RegisterTradeHandlers();
}

// Mirrors the registration step by step. A handler that is added there outside the table has to be
// cleared here too, or it would stay installed after the franchise has ended.
void Franchise_UnregisterCalendarHandlers()
{
    for (const FRANCHISE_EVENT& e : kEvents) Calendar_SetHandler(e.type, nullptr);
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        Calendar_SetHandler(CALENDAR_EVENT_TRAINING_START + slot, nullptr);
        Calendar_SetHandler(CALENDAR_EVENT_TRAINING_END + slot, nullptr);
    }
    FranchiseCalendar_UnregisterTradeHandlers();
}

// Fills the array with a permutation of 0 to 31. In the first season, number 0, the order stays as
// it is; later seasons mix it with 256 random swaps. Since entries are only ever swapped, no team
// is lost or doubled.
void Franchise_ShuffleTeamOrder(int32_t order[32])
{
    for (int32_t i = 0; i < 32; ++i) order[i] = i;
    if (GameMode_GetSeasonNumber() < 1) return;
    for (int32_t k = 0; k < 256; ++k) {
        const int32_t a = static_cast<int32_t>(Rand_GlobalNext64() % 32u);
        const int32_t b = static_cast<int32_t>(Rand_GlobalNext64() % 32u);
        TEAM_RECORD* ta = GameMode_GetTeam(order[a]);
        TEAM_RECORD* tb = GameMode_GetTeam(order[b]);
        // Swapping only within a group means that each position keeps holding a team of the group
        // it began with. If places 3 and 7 belong to one group they may trade teams; if not, the
        // draw is passed over.
        if (ta != nullptr && tb != nullptr && GameMode_GetTeamGroup(ta) == GameMode_GetTeamGroup(tb)) {
            const int32_t x = order[a];
            order[a] = order[b];
            order[b] = x;
        }
    }
}

// ---- Jobs ----

void Franchise_AssignUserSlot(TEAM_RECORD* team)
{
    if (team == nullptr) return;
    FRANCHISE_STATE& s = g_franchise.state;
    for (int32_t slot = 0; slot < FRANCHISE_SLOTS; ++slot) {
        USER_TEAM_SLOT& u = s.slots[0][slot];
        if (u.team != nullptr) continue;
        // The whole slot is reset before it is filled, so wins, losses and titles start from zero
        // in the new job.
        u = USER_TEAM_SLOT{};
        u.team = team;
        u.seasonTakenOver = static_cast<uint8_t>(GameMode_GetSeasonNumber());
        if (const STAFF_RECORD* owner = TeamStaffOfRole(team, STAFF_ROLE_OWNER)) {
            // Owner type 0 tyrant, 1 entrepreneur, 2 fan, 3 hobbyist.
            static constexpr int32_t kWelcome[4] = {INBOX_TYPE_TYRANT_OWNER_WELCOME,
                                                    INBOX_TYPE_ENTREPRENEUR_OWNER_WELCOME,
                                                    INBOX_TYPE_FAN_OWNER_WELCOME, INBOX_TYPE_HOBBYIST_OWNER_WELCOME};
            const int32_t type = owner->bytes28[STAFF_BYTE_SKILL_A];
            // An owner type outside the table posts no welcome and the index stays within bounds;
            // the slot is assigned all the same.
            if (type >= 0 && type < 4) Inbox_Post(kWelcome[type], team, nullptr, 0);
        }
        return;
    }
}

int32_t Franchise_ConfirmLeaveJob(MENU_CONTROLLER* menu)
{
    return Franchise_AskConfirm(FRANCHISE_TEXT_LEAVE_JOB_ASK | 1u, menu);
}

void Franchise_LeaveJobFromMenu(MENU_CONTROLLER* menu)
{
    if (menu != nullptr) Menu_PopToBase(menu);
    Franchise_LeaveJob(menu, g_franchise.state.activeTeam, 0);
}

// Only starts the change of job. The team stays active and keeps its slot and user flag until
// Franchise_AcceptNewJob, which needs the old team to find the slot. A team without a slot skips
// the slot clean-up but still gets the message and the job offers.
void Franchise_LeaveJob(MENU_CONTROLLER* menu, TEAM_RECORD* team, int32_t replace)
{
    FRANCHISE_STATE& s = g_franchise.state;
    const int32_t slot = Franchise_GetUserSlotOfTeam(team);
    // Bit 3 is cleared for every player in the roster, not just those of the team being left, and
    // this happens even when the team has no slot.
    for (int32_t i = 0; i < Roster_GetPlayerCount(); ++i)
        if (PLAYER_RECORD* p = Roster_GetPlayer(i)) p->word32 &= ~(1u << 3);
    if (slot >= 0) {
        Morale_ResetRoleChangesOfSlot(slot);
        s.goalPoints[slot] = 0;
        for (int32_t& g : s.goals[slot]) g = 1;
        Scouting_ForgetTeam(team, slot);
    }
    if (STAFF_RECORD* gm = TeamStaffOfRole(team, STAFF_ROLE_GENERAL_MANAGER)) {
        // The general manager is remembered here so that he can follow the user:
        // Franchise_AcceptNewJob places him with the new team.
        s.generalManager = gm;
        Staff_Release(gm);
    }
    InformationPopup(FRANCHISE_TEXT_LEFT_JOB | 1u, menu);
    if (menu != nullptr) {
        if (replace)
            Menu_Replace(menu, &JobOffersReplacementMenu);
        else
            Menu_Push(menu, &JobOffersReplacementMenu);
    }
    if (slot >= 0) s.slots[0][slot].seasonLeft = static_cast<uint8_t>(GameMode_GetSeasonNumber());
}

// Completes the move that Franchise_LeaveJob began. The new team must already be the one
// GameMode_GetUserTeam returns, while the active team is still the old one.
void Franchise_AcceptNewJob()
{
    FRANCHISE_STATE& s = g_franchise.state;
    TEAM_RECORD* old = s.activeTeam;
    const int32_t slot = Franchise_GetUserSlotOfTeam(old);
    TEAM_RECORD* chosen = GameMode_GetUserTeam();
    // Nothing has been changed up to here, so a missing slot, no chosen team or the old team
    // chosen again leaves the franchise exactly as it was.
    if (slot < 0 || chosen == nullptr || chosen == old) return;
    // The inbox has to be emptied before the new slot is assigned, since Franchise_AssignUserSlot
    // posts the new owner's welcome, which would otherwise be wiped as well.
    Inbox_ClearSlot(slot);
    GameMode_SetUserTeam(old, 0);
    // Copies from the oldest generation down, so each entry is saved before it is overwritten:
    // generation 1 moves to 2 before 0 moves to 1. The job in the last generation drops out.
    for (int32_t g = FRANCHISE_GENERATIONS - 1; g > 0; --g) s.slots[g][slot] = s.slots[g - 1][slot];
    // The current entry must be emptied after it has been copied, because Franchise_AssignUserSlot
    // fills only slots with a null team.
    s.slots[0][slot] = USER_TEAM_SLOT{};
    GameMode_SetUserTeam(chosen, 1);
    s.activeTeam = chosen;
    // The team's own general manager makes way for the user's.
    int32_t freed = -1;
    for (uint32_t k = 0; k < TEAM_STAFF_SLOTS; ++k) {
        STAFF_RECORD* m = chosen->staff[k];
        if (m != nullptr && m->role == STAFF_ROLE_GENERAL_MANAGER) {
            m->teamId = 0xFFFFu;
            chosen->staff[k] = nullptr;
            // Every general manager on the team is detached, but the first place vacated is kept
            // for the user's.
            if (freed < 0) freed = static_cast<int32_t>(k);
        }
    }
    if (s.generalManager != nullptr) {
        s.generalManager->word12 = 0;
        s.generalManager->teamId = chosen->teamId;
        // A team that had no general manager offers no vacated place, so the first empty one is
        // searched for.
        if (freed < 0)
            for (uint32_t k = 0; k < TEAM_STAFF_SLOTS && freed < 0; ++k)
                if (chosen->staff[k] == nullptr) freed = static_cast<int32_t>(k);
        if (freed >= 0) chosen->staff[freed] = s.generalManager;
    }
    Franchise_AssignUserSlot(chosen);
    s.prospectPointsUsed[slot] = 0;
    s.prospectPointsLeft[slot] = FRANCHISE_PROSPECT_POINTS;
    for (FRANCHISE_WORKOUT& w : s.workouts[slot]) w.flags = static_cast<uint8_t>(w.flags & ~0x40u);
    // Removes all events of the slot's two types left over from the old job; slot 2 uses types 59
    // and 67. Each pass looks up the next remaining event and removes it by its own date, until
    // none is found.
    for (int32_t type : {57 + slot, 65 + slot})
        while (CALENDAR_EVENT* e = Calendar_FindEvent(type, 0)) Calendar_RemoveEventOnDay(type, e->date);
    for (FRANCHISE_SCOUT_TRIP& t : s.scoutTrips[slot]) t = FRANCHISE_SCOUT_TRIP{-1, 0};
}

// ---- Popups ----

void Franchise_ShowInfo(TEXT_HANDLE text, MENU_CONTROLLER* menu) { InformationPopup(text, menu); }

void Franchise_ShowInfoIfNew(TEXT_HANDLE text, MENU_CONTROLLER* menu)
{
    if (g_franchise.state.newFranchise != 0) InformationPopup(text, menu);
}

// A missing menu counts as a no, so nothing that needs the user's consent goes ahead when there is
// nobody to ask.
int32_t Franchise_AskConfirm(TEXT_HANDLE text, MENU_CONTROLLER* menu)
{
    return menu != nullptr && Popup_AskYesNo(menu, text, Menu_GetPad(menu)) ? 1 : 0;
}

namespace {

// Answers count from 1, since 0 is the value in the entry that closes each option list.
enum : int32_t {
    LINEUP_ANSWER_EDIT = 1,
    LINEUP_ANSWER_KEEP = 2,
    LINEUP_ANSWER_AUTO = 3,
    LINEUP_ANSWER_SLOT = 4,
    PROMPT_REASON_SIGNED = 1,  // a signing: nothing to ask while the line-up still holds
};

// Must cover each screen that LineupScreenOfMode can return; a line-up screen absent here would
// not stop the prompt from coming up over it.
bool IsLineupScreen(const MENU_DEFINITION* menu)
{
    return menu == &TeamRotationMenu_Franchise || menu == &TeamRotationMenu_Playoffs || menu == &TeamRotationMenu;
}

const MENU_DEFINITION* LineupScreenOfMode()
{
    switch (GameMode_GetType()) {
    case LEAGUE_MODE_FRANCHISE: return &TeamRotationMenu_Franchise;
    case LEAGUE_MODE_PLAYOFFS: return &TeamRotationMenu_Playoffs;
    default: return &TeamRotationMenu;
    }
}

void RebuildLineup(TEAM_RECORD* team)
{
    Lineup_Reset(team, 1);
    Lineup_DistributeMinutes(team, 1, 0);
}

// The player takes the place of the starter at his position (the last starter when none plays
// it); the minutes are given out again from the new order.
void SlotIntoLineup(TEAM_RECORD* team, PLAYER_RECORD* player)
{
    // Someone from another team or someone who already starts cannot be put in, and the line-up is
    // then left as it was.
    if (player == nullptr || player->team != team || Lineup_IsStarter(team, player)) return;
    PLAYER_RECORD* out = team->lineup[0][LINEUP_GROUP_SIZE - 1];
    // The search runs through the whole starting group, so when two starters share the position
    // the later one gives way.
    for (PLAYER_RECORD* s : team->lineup[0])
        if (s != nullptr && s->position == player->position) out = s;
    if (out == nullptr) return;
    Lineup_SwapPlayers(team, player, out, 0);
    Lineup_DistributeMinutes(team, 1, 1);
}

}  // namespace

// Makes sure the team has a line-up after its roster changed, by asking the user or by rebuilding
// it. The early exits apply to computer teams too: too few players, a signing that leaves the
// line-up whole, or an open line-up screen all end the call with nothing rebuilt.
void Franchise_PromptLineup(TEAM_RECORD* team, MENU_CONTROLLER* menu, int32_t reason, PLAYER_RECORD* player)
{
    if (team == nullptr) return;
    const int32_t slot = Franchise_GetUserSlotOfTeam(team);
    // A team no user runs, a user who hands the line-up over, and a run with nobody to ask get the
    // computer's line-up.
    const bool automatic = slot == FRANCHISE_NO_SLOT || Franchise_GetSetting(FRANCHISE_SETTING_LINEUP, slot) != 0 || menu == nullptr;
    // With four players or fewer there is no full starting five, so nothing is asked or rebuilt. A
    // user who is being asked is told the team's name and its player count; an automatic team
    // returns without a word.
    if (Franchise_GetTeamPlayerCount(team) <= 4) {
        if (!automatic) {
            TEXT_HANDLE format = FRANCHISE_TEXT_NEEDS_PLAYERS | 1u, out, name = RosterTeam_GetNameText1(team);
            int32_t count = Franchise_GetTeamPlayerCount(team);
            // The argument list holds the addresses of the name and the count, so both must live
            // until the text has been formatted. The formatted text and the name are released
            // separately afterwards.
            TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&name), TextArg(&count)}};
            TextHandle_MakeFormatted(&out, &format, args);
            InformationPopup(out, menu);
            TextHandle_Release(&out);
            TextHandle_Release(&name);
        }
        return;
    }
    if (reason == PROMPT_REASON_SIGNED && Lineup_HasAllStarters(team) && Lineup_MinutesAreComplete(team, 0)) return;
    // The user is already working on a line-up; a question or a rebuild now would interfere with
    // what is on the screen.
    if (menu != nullptr && IsLineupScreen(Menu_GetTop(menu))) return;
    if (automatic) {
        RebuildLineup(team);
        return;
    }
    static const POPUP_OPTION kWithPlayer[] = {{TEXT_HANDLE(FRANCHISE_TEXT_LINEUP_EDIT | 1u), LINEUP_ANSWER_EDIT},
                                               {TEXT_HANDLE(FRANCHISE_TEXT_LINEUP_KEEP | 1u), LINEUP_ANSWER_KEEP},
                                               {TEXT_HANDLE(FRANCHISE_TEXT_LINEUP_AUTO | 1u), LINEUP_ANSWER_AUTO},
                                               {TEXT_HANDLE(FRANCHISE_TEXT_LINEUP_SLOT | 1u), LINEUP_ANSWER_SLOT},
                                               {TEXT_HANDLE(), 0}};
    // Without a new player of the team there is no one to put in: the first three choices.
    static const POPUP_OPTION kWithout[] = {kWithPlayer[0], kWithPlayer[1], kWithPlayer[2], {TEXT_HANDLE(), 0}};
    // The fourth choice is offered under the same conditions that SlotIntoLineup checks, so it
    // does not appear when it would have no effect on this player.
    const bool slotting = player != nullptr && player->team == team && !Lineup_IsStarter(team, player);
    POPUP_DIALOG popup;
    Popup_Init(&popup);
    const int32_t answer = Popup_Show(&popup, TEXT_HANDLE(FRANCHISE_TEXT_LINEUP_ASK | 1u), slotting ? kWithPlayer : kWithout,
                                      nullptr, menu, 1, Menu_GetPad(menu), nullptr, 0, 0);
    Popup_Release(&popup);
    switch (answer) {
    case LINEUP_ANSWER_EDIT:
        Menu_Push(menu, LineupScreenOfMode());
        // The pushed screen is used only after this function has returned, so a running simulation
        // is asked to stop and leave the user time to edit.
        Franchise_SetSimStopRequest(1);
        break;
    case LINEUP_ANSWER_KEEP: break;
    case LINEUP_ANSWER_SLOT: SlotIntoLineup(team, player); break;
    default: RebuildLineup(team); break;  // the computer's, also for a popup closed without an answer
    }
}

// ---- Texts ----

int32_t Franchise_LoadTexts()
{
    const NAME_HASH package = Hash_Wide(FRANCHISE_TEXT_PACKAGE_NAME);
    LOADING_THREAD* loading = Loading_GetManager();
    // The coach's desk loads the same package: a load of it still queued serves the franchise too.
    Loading_WaitIdle(loading);
    // Texts that are already present are used without setting the flag, so Franchise_UnloadTexts
    // leaves them to whoever loaded them.
    if (Resource_FindRootContext(Resource_GetGlobal(), package) != nullptr) return 1;
    Loading_LoadStaticContext(loading, &g_franchise.texts, package, FRANCHISE_TEXT_FILE_WIDE, nullptr, nullptr,
                              nullptr, nullptr, nullptr, u"franchise.cpp", __LINE__);
    // The load is only queued by the call above. Looking for the package before the loader is idle
    // could miss it and report a failure.
    Loading_WaitIdle(loading);
    g_franchise.textsLoaded = Resource_FindRootContext(Resource_GetGlobal(), package) != nullptr ? 1 : 0;
    return g_franchise.textsLoaded;
}

void Franchise_UnloadTexts()
{
    if (!g_franchise.textsLoaded) return;
    // Clearing the flag first makes a second call do nothing.
    g_franchise.textsLoaded = 0;
    LOADING_THREAD* loading = Loading_GetManager();
    Loading_Unload(loading, &g_franchise.texts, nullptr, nullptr);
    // Waits for the unload to finish, so that the texts context is free again by the time a later
    // load uses it.
    Loading_WaitIdle(loading);
}

// Gives the save code function pointers in place of values, so it asks for the active team and the
// player count at the moment it needs them. Installing them twice does no harm, as the same
// pointers are written again.
void Franchise_InstallSaveSlots()
{
    SAVE_DATA_SLOTS* s = SaveData_GetSlots();
    s->franchiseActiveTeam = Franchise_GetActiveTeam;
    s->franchiseTeamPlayerCount = Franchise_GetTeamPlayerCount;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kSaveSlots = (Franchise_InstallSaveSlots(), true);

}  // namespace

int32_t Franchise_IsOffseasonHold() { return Franchise_IsOnlineSeason(); }

// On the role tendency's scale: a starter's role is worth 100, each role below it 25 less.
int32_t Franchise_GetRoleValue(const PLAYER_RECORD* player)
{
    // Limiting the role first keeps the result between 0 and 100 even for a role outside the known
    // range; the reserve role itself is worth 0.
    const int32_t role = Math_ClampInt(Morale_GetRole(player), ROLE_STARTER, ROLE_RESERVE);
    return (ROLE_RESERVE - role) * 25;
}
