// The franchise: the league mode in which up to eight users each run a league team over many
// seasons. Everything the franchise keeps beyond the league-mode state lives in one static record,
// cleared whole when a franchise starts or is left; the franchise's own random generator sits
// beside it (not saved). The user-team slots, the active team, the per-slot auto-management
// settings, the team chemistry, the start and the end of a franchise and its small popups.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/code/roster/packeddate.h"
#include "common/code/txt/texthandle.h"
#include "hpl/code/gamemodes/contracts.h"
#include "hpl/code/gamemodes/scouting.h"
#include "hpl/code/gamemodes/teamhistory.h"
#include "hpl/code/gamemodes/traderequest.h"
#include "hpl/code/gamemodes/transactions.h"

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct STAFF_RECORD;
struct MENU_CONTROLLER;
struct RANDOM_GENERATOR;

enum : int32_t {
    FRANCHISE_SLOTS = 8,
    FRANCHISE_TEAMS = 30,
    FRANCHISE_GENERATIONS = 5,
    FRANCHISE_SETTINGS = 10,
    FRANCHISE_FINANCE_VALUES = 8,
    FRANCHISE_OWED_PER_TEAM = 10,
    FRANCHISE_WORKOUTS = 60,
    FRANCHISE_SCOUT_TRIPS = 3,
    FRANCHISE_GOALS = 33,
    FRANCHISE_NO_SLOT = -1,
    FRANCHISE_START_CHAMPION_ID = 5,
    FRANCHISE_ROLE_CHANGES = 10,
    FRANCHISE_PROSPECT_POINTS = 7,
    INBOX_CAPACITY = 100,
    INBOX_ARGS = 6,
    NEWS_LISTS = 31,
    NEWS_LEAGUE_LIST = 30,
    NEWS_LIST_CAPACITY = 12,
    NEWS_PARAMS = 8,
    NEWS_TOP_STORIES = 3,
    TRADE_RECORDS = 40,
    TRADE_ITEMS = 12,
    TRADE_WANTS = 3,
};

// Finance values by index.
enum : int32_t {
    FINANCE_SALARY_CAP,
    FINANCE_LUXURY_TAX,
    FINANCE_MINIMUM_SALARY,
    FINANCE_MAXIMUM_SALARY_1,
    FINANCE_MAXIMUM_SALARY_2,
    FINANCE_MAXIMUM_SALARY_3,
    FINANCE_STAFF_BUDGET,
    FINANCE_INFLATION_YEARS,
};

// Auto-management settings (0: the user decides).
enum : int32_t {
    FRANCHISE_SETTING_LINEUP = 0,
    FRANCHISE_SETTING_MORALE = 2,
    FRANCHISE_SETTING_TRADE_OFFERS = 3,
    FRANCHISE_SETTING_STAFF = 5,
    FRANCHISE_SETTING_CONTRACTS = 6,
    FRANCHISE_SETTING_SCOUTING = 7,
    FRANCHISE_SETTING_DRAFT = 8,
    FRANCHISE_SETTING_TRAINING = 9,
};

// One user's job; all zero when the slot is free.
struct USER_TEAM_SLOT {
    TEAM_RECORD* team;
    uint8_t seasonTakenOver;
    uint8_t seasonLeft;
    uint8_t playoffAppearances;
    uint8_t titles;
    uint16_t wins;
    uint16_t losses;
};
static_assert(sizeof(USER_TEAM_SLOT) == 12);

struct INBOX_ARG {
    int32_t kind;
    int32_t value;
};

struct INBOX_MESSAGE {
    int32_t type;
    PACKED_DATE date;
    int32_t unread;
    int32_t argCount;
    INBOX_ARG args[INBOX_ARGS];
};
static_assert(sizeof(INBOX_MESSAGE) == 64);

struct NEWS_PARAM {
    int32_t kind;
    int32_t value;  // a number, or a record reference (4-byte pointers)
};

struct NEWS_ITEM {
    int32_t type;
    PACKED_DATE date;
    int32_t paramCount;
    int32_t priority;
    int32_t variant;
    uint32_t subject;
    NEWS_PARAM params[NEWS_PARAMS];
};
static_assert(sizeof(NEWS_ITEM) == 88);

struct NEWS_LIST {
    int32_t count;
    NEWS_ITEM items[NEWS_LIST_CAPACITY];
};

// One asset of a trade: a player (pick code round 0) or a draft pick (round 1 or 2, no player).
struct TRADE_ITEM {
    TEAM_RECORD* sender;
    TEAM_RECORD* receiver;  // null while not chosen
    uint8_t pick;           // DRAFT_PICK_CODE
    PLAYER_RECORD* player;
};

// A trade: record 0 is the one the user edits, 1..29 the market's listings and offers.
struct TRADE_RECORD {
    int32_t state;  // TRADE_STATE_*
    int32_t computerOffer;
    TRADE_ITEM items[TRADE_ITEMS];
    uint8_t wantedPositions[TRADE_WANTS];  // 0-4, 255 a pick, 254 the end
    uint8_t wantedRatings[TRADE_WANTS];
};

struct FRANCHISE_OWED_SALARY {
    PLAYER_RECORD* player;
    int32_t salary;
    int32_t state;
    uint8_t yearsLeft;
};

struct FRANCHISE_WORKOUT {
    uint16_t prospectId;
    int32_t screenValue;
    uint8_t flags;  // bits 0-4 the kind, bit 5 booked since the monthly reset, bit 6 in use
    uint8_t extra;
};

struct FRANCHISE_SCOUT_TRIP {
    int32_t prospect;  // -1 none
    PACKED_DATE returnDate;
};

// The franchise's one record. Blocks whose contents other parts of the franchise own (trade
// records, contract negotiations, the prospect list, the transaction log and training, trade
// requests, the menus' block) join it as those parts are built.
// The scouts' comparison table: for each position, size class (0: not taller than the position's
// bound) and rating tier, up to five current players by their entries of the name tables.
enum : int32_t { COMPARISON_SIZES = 2, COMPARISON_TIERS = 3, COMPARISON_PLACES = 5 };
struct NAME_ENTRY;
struct COMPARISON_PAIR {
    const NAME_ENTRY* last;  // null in an unused pair
    const NAME_ENTRY* first;
};

struct FRANCHISE_STATE {
    TEAM_RECORD* activeTeam;
    int8_t chemistryAdjustments[FRANCHISE_TEAMS];
    int32_t newFranchise;
    int32_t tradingOpen;
    int32_t simulationStop;
    int32_t resigningPeriod;
    int32_t pregamePrompt[FRANCHISE_SLOTS];
    int32_t tradeOfferPrompt[FRANCHISE_SLOTS];
    STAFF_RECORD* generalManager;
    int32_t gameResult;
    PACKED_DATE tradeDeadline;
    int32_t draftPick;
    int32_t draftRound;
    float draftScreenValue;
    void* draftPicksMade[2][FRANCHISE_TEAMS];
    uint8_t pickOwnership[2][2][FRANCHISE_TEAMS][3];  // year, round, team: owner, origin, (year << 7) | round
    USER_TEAM_SLOT slots[FRANCHISE_GENERATIONS][FRANCHISE_SLOTS];
    int32_t finance[FRANCHISE_FINANCE_VALUES];
    int32_t roleChangesLeft[FRANCHISE_SLOTS];
    FRANCHISE_OWED_SALARY owed[FRANCHISE_TEAMS][FRANCHISE_OWED_PER_TEAM];
    PLAYER_RECORD* exceptionPlayers[FRANCHISE_TEAMS];
    int32_t standingsOrder[FRANCHISE_TEAMS];
    int32_t prospectCount;
    uint8_t prospectPointsUsed[FRANCHISE_SLOTS];
    uint8_t prospectPointsLeft[FRANCHISE_SLOTS];
    FRANCHISE_WORKOUT workouts[FRANCHISE_SLOTS][FRANCHISE_WORKOUTS];
    int32_t inboxNext[FRANCHISE_SLOTS];
    int32_t inboxCount[FRANCHISE_SLOTS];
    INBOX_MESSAGE inbox[FRANCHISE_SLOTS][INBOX_CAPACITY];
    FRANCHISE_SCOUT_TRIP scoutTrips[FRANCHISE_SLOTS][FRANCHISE_SCOUT_TRIPS];
    int32_t powerRanking[FRANCHISE_TEAMS];  // league indices by rank, -1 before the first ranking
    int32_t previousRanking[FRANCHISE_TEAMS];
    PACKED_DATE rankingDate;
    int32_t goals[FRANCHISE_SLOTS][FRANCHISE_GOALS];
    uint16_t goalPoints[FRANCHISE_SLOTS];
    int32_t settings[FRANCHISE_SETTINGS][FRANCHISE_SLOTS];
    int32_t jobSecurityMarks[FRANCHISE_TEAMS];
    int32_t announcedPlayoffPlace[FRANCHISE_TEAMS];
    int32_t announcedBestRecord[FRANCHISE_TEAMS];
    NEWS_LIST published[NEWS_LISTS];
    NEWS_LIST pending[NEWS_LISTS];
    int32_t tradeRequestCount;
    int32_t championTeamId;
    int32_t scoutingTrips[FRANCHISE_SLOTS];
    NEWS_ITEM topStories[NEWS_TOP_STORIES];
    int32_t topStoryCount;
    int32_t allStar;
    int32_t freeAgency;
    int32_t menuNotice;
    TRADE_RECORD trades[TRADE_RECORDS];
    TRANSACTION_LOG transactions;
    TRADE_REQUEST tradeRequests[TRADE_REQUEST_CAPACITY];  // tradeRequestCount of them
    CONTRACT_OFFER offers[CONTRACT_OFFERS];
    WORKOUT_PLAN workoutPlans[FRANCHISE_SLOTS];
    int32_t autoWorkout;
    int32_t freeAgencyFinished;
    int32_t draftClassEdit;  // the user may edit the new class before the season's scouting
    COMPARISON_PAIR comparison[5][COMPARISON_SIZES][COMPARISON_TIERS][COMPARISON_PLACES];
    TEAM_SEASON_HISTORY teamHistory[FRANCHISE_TEAMS];
};

FRANCHISE_STATE* Franchise_GetState();
// The franchise generator (seeded at franchise start; the simulation reseeds it per game).
RANDOM_GENERATOR* Franchise_GetRandom();
// A uniform draw in [0, 1) and the low 31 bits of a 64-bit draw of the franchise generator.
float Franchise_RandomFloat();
uint64_t Franchise_Random64();

// ---- User teams and the active team ----
int32_t Franchise_CountUserTeams();
TEAM_RECORD* Franchise_GetUserSlotTeam(int32_t slot);
// The slot 0..7 whose current team this is; FRANCHISE_NO_SLOT when none holds it (a caller that
// took the answer as a slot would otherwise write into slot 0's data).
int32_t Franchise_GetUserSlotOfTeam(const TEAM_RECORD* team);
TEAM_RECORD* Franchise_GetActiveTeam();
void Franchise_SetActiveTeam(TEAM_RECORD* team);
int32_t Franchise_GetActiveTeamIndex();
int32_t Franchise_IsUserTeam(const TEAM_RECORD* team);
void Franchise_AddSlotWin(const TEAM_RECORD* team);
void Franchise_AddSlotLoss(const TEAM_RECORD* team);
void Franchise_AddSlotPlayoffs(const TEAM_RECORD* team);
void Franchise_AddSlotTitle(const TEAM_RECORD* team);
// The number of listed players of a team (0 for none).
int32_t Franchise_GetTeamPlayerCount(const TEAM_RECORD* team);

// ---- Settings and flags ----
// The injury slider of the sliders' current side, which the season's daily injury chance adds a
// tenth of; 0 while a drill that zeroes the sliders runs.
float Franchise_InjurySliderValue();
int32_t Franchise_GetSetting(int32_t setting, int32_t slot);
void Franchise_SetSetting(int32_t setting, int32_t slot, int32_t value);
int32_t Franchise_GetNewFranchiseFlag();
void Franchise_SetNewFranchiseFlag(int32_t value);
int32_t Franchise_IsTradingOpen();
// The season screens hold their advance while the franchise's variant word is set, outside the
// pre-season, the regular season and the playoffs (phases 11 to 13): the online season's test.
int32_t Franchise_IsOffseasonHold();
// The role a player holds on his franchise team on his role tendency's scale (0 a reserve, 100 a
// starter), which his tendency is measured against.
int32_t Franchise_GetRoleValue(const PLAYER_RECORD* player);
void Franchise_SetTradingOpen(int32_t value);
int32_t Franchise_GetSimStopRequest();
void Franchise_SetSimStopRequest(int32_t value);
int32_t Franchise_GetPreGamePrompt(int32_t slot);
void Franchise_SetPreGamePrompt(int32_t slot, int32_t value);
int32_t Franchise_GetTradeOfferPrompt(int32_t slot);
void Franchise_SetTradeOfferPrompt(int32_t slot, int32_t value);
// Start of a franchise simulation run: both prompt flags of each slot from settings 0 and 3.
void Franchise_BeginSimulationRun();
int32_t Franchise_GetGameResultFlag();
void Franchise_SetGameResultFlag(int32_t value);
PACKED_DATE Franchise_GetTradeDeadlineDate();
void Franchise_SetTradeDeadlineDate(PACKED_DATE date);
int32_t Franchise_GetMenuNoticeFlag();
void Franchise_SetMenuNoticeFlag(int32_t value);
int32_t Franchise_GetChampionTeamId();
void Franchise_SetChampionTeamId(int32_t teamId);
int32_t Franchise_GetFinanceValue(int32_t index);

// ---- Options of the game settings the franchise reads ----
int32_t Franchise_GetSeasonLengthOption();
int32_t Franchise_GetTradeDeadlineOption();
int32_t Franchise_GetChemistrySwing();
int32_t Franchise_IsChemistryOptionOn();
int32_t Franchise_IsMoraleOptionOn();
int32_t Franchise_IsSeasonFatigueOn();
int32_t Franchise_IsFantasyDraftOn();
int32_t Franchise_IsOnlineSeason();
// 1 when the trade-deadline option is off, else while a deadline event is still on the calendar.
int32_t Franchise_TradeDeadlinePending();
int32_t Franchise_DraftEventPending();

// ---- Chemistry (kept in the team record as chemistry x 10) ----
float Franchise_GetTeamChemistry(const TEAM_RECORD* team);
void Franchise_SetTeamChemistry(TEAM_RECORD* team, float chemistry);
void Franchise_AddChemistryAdjustment(const TEAM_RECORD* team, int32_t delta);
int32_t Franchise_ChemistryRatingFactor(int32_t kind, const PLAYER_RECORD* player, const TEAM_RECORD* team);

// The potential the franchise screens show under the active team's scout (50..99; 0 without an
// active team).
int32_t Franchise_StaffAdjustedRating(const PLAYER_RECORD* player);

// ---- Start, begin and quit ----
void Franchise_Start();
void Franchise_BeginFirstSeason(MENU_CONTROLLER* menu);
void Franchise_Quit(MENU_CONTROLLER* menu);
void Franchise_ShuffleTeamOrder(int32_t order[32]);

// ---- Jobs of the users ----
void Franchise_AssignUserSlot(TEAM_RECORD* team);
int32_t Franchise_ConfirmLeaveJob(MENU_CONTROLLER* menu);
void Franchise_LeaveJobFromMenu(MENU_CONTROLLER* menu);
void Franchise_LeaveJob(MENU_CONTROLLER* menu, TEAM_RECORD* team, int32_t replace);
// Completes a move once the league's user team is the newly chosen team.
void Franchise_AcceptNewJob();

// ---- Hooks of the season's day loop ----
// The franchise's calendar handlers take their event types (Franchise_Start does it; Quit undoes it).
void Franchise_RegisterCalendarHandlers();
void Franchise_UnregisterCalendarHandlers();

// ---- Popups (none without a menu: the day loop and tests run without one) ----
void Franchise_ShowInfo(TEXT_HANDLE text, MENU_CONTROLLER* menu);
void Franchise_ShowInfoIfNew(TEXT_HANDLE text, MENU_CONTROLLER* menu);
int32_t Franchise_AskConfirm(TEXT_HANDLE text, MENU_CONTROLLER* menu);
void Franchise_PromptLineup(TEAM_RECORD* team, MENU_CONTROLLER* menu, int32_t reason, PLAYER_RECORD* player);

// The franchise texts' package (franchisetexts.h): loads the franchise texts into the global resources when they are not loaded yet; 1 when loaded.
int32_t Franchise_LoadTexts();
void Franchise_UnloadTexts();

// Fills the save data's slots for the franchise's team.
void Franchise_InstallSaveSlots();
