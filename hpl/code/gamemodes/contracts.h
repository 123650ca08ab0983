// Player contracts the franchise writes: the 500 contract offers a franchise negotiates through
// (re-signing, free agents, rookies, the computer's own signings), what a player asks for and how
// interested he is in an offer, the cap rules and the once-a-season exception, signing, the
// rookie contracts of drafted players and the option years of contracts.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct MENU_CONTROLLER;

enum : int32_t {
    ROOKIE_SLOTS = 60,
    ROOKIE_SECOND_ROUND_BASE = 624200,
    ROOKIE_SECOND_ROUND_STEP = 182086,
    CONTRACT_OFFERS = 500,
    CONTRACT_OFFER_SAVED_BYTES = 28,
    CONTRACT_EXCEPTION_AMOUNT = 5590000,
    CONTRACT_MAX_YEARS = 6,
    CONTRACT_ANY_POSITION = 5,
    // Offer states.
    OFFER_FREE = 0,
    OFFER_OPEN = 1,
    OFFER_REFUSED = 2,
    OFFER_CLOSED = 3,
    OFFER_ACCEPTED_WAITING = 4,
    OFFER_ACCEPTED = 5,
    OFFER_SIGNED = 6,
    OFFER_SUBMITTED = 7,
    // Offer kinds.
    OFFER_ROOKIE = 0,
    OFFER_RESIGN = 1,
    OFFER_RESIGN_EARLY = 2,
    OFFER_SEASON_FREE_AGENT = 3,
    OFFER_FREE_AGENT = 4,
    OFFER_KINDS = 5,
    // Option clauses (the option kind of the contract's last year).
    OPTION_NONE = 0,
    OPTION_TEAM = 1,
    OPTION_PLAYER = 2,
    OPTION_ROOKIE_SCALE = 3,
    // Raise structures of an offer (the contract fill's kinds).
    OFFER_STRUCTURE_FIRST = 1,
    OFFER_STRUCTURE_LAST = 4,
};

struct CONTRACT_OFFER {
    PLAYER_RECORD* player;
    TEAM_RECORD* team;
    int32_t state;
    int32_t kind;
    int32_t structure;
    int32_t option;
    int32_t noTrade;
    int32_t role;          // promised role (3 when nothing is promised)
    int32_t roleLevel;     // the level inside the promised role
    int32_t salary;        // first year
    uint8_t years;
    uint8_t daysToDecision;
    uint8_t held;          // loaded out of play (it names nobody, or an unknown state or kind)
    uint8_t heldState;     // a held offer's stored state, saved back as it came
    int32_t userSubmitted;
};
static_assert(sizeof(CONTRACT_OFFER) == 48);

// ---- The offer table ----
CONTRACT_OFFER* Contract_GetOffer(int32_t index);
int32_t Contract_IsOfferFree(const CONTRACT_OFFER* offer);
void Contract_ClearOffer(CONTRACT_OFFER* offer);
void Contract_ClearAllOffers();
int32_t Contract_CountFreeOffers();
int32_t Contract_CountTeamOffers(const TEAM_RECORD* team, int32_t position);
CONTRACT_OFFER* Contract_GetNthTeamOffer(const TEAM_RECORD* team, int32_t n, int32_t position);
// Live offers only (states other than free, refused and closed), or every used one with `all`.
int32_t Contract_CountPlayerOffers(const PLAYER_RECORD* player, int32_t all);
CONTRACT_OFFER* Contract_GetNthPlayerOffer(const PLAYER_RECORD* player, int32_t n);
TEAM_RECORD* Contract_GetSigningTeam(const PLAYER_RECORD* player);
// Franchise mode only; a null team finds any team's offer.
CONTRACT_OFFER* Contract_FindOffer(const PLAYER_RECORD* player, const TEAM_RECORD* team);
PLAYER_RECORD* Contract_GetNthOptionPlayer(const TEAM_RECORD* team, int32_t n);
PLAYER_RECORD* Contract_GetNthExpiringPlayer(const TEAM_RECORD* team, int32_t n);
int32_t FreeAgency_IsFinished();
void FreeAgency_SetFinished();
void FreeAgency_ClearFinished();

// ---- Player and team facts the offers go by ----
int32_t Contract_CountPendingOptions(const TEAM_RECORD* team, int32_t withPlayerOptions);
int32_t Contract_GetOptionYearSalary(const PLAYER_RECORD* player);
int32_t Contract_CanHaveNoTradeClause(const PLAYER_RECORD* player);
int32_t Contract_RequiredRosterSize();
int32_t Contract_IsComputerFreeAgencyOn();
TEAM_RECORD* Player_GetPreviousTeam(const PLAYER_RECORD* player);
int32_t Contract_CountHealthyUnderContract(const TEAM_RECORD* team);
int32_t Player_GetOptionKind(const PLAYER_RECORD* player);
int32_t Player_GetResignState(const PLAYER_RECORD* player);
int32_t Player_RefusesToNegotiate(const PLAYER_RECORD* player);
int32_t Player_WillLeave(const PLAYER_RECORD* player);
void Player_SetWillLeave(PLAYER_RECORD* player, int32_t on);
// Team rights: three seasons with the team, two for early rights.
int32_t Contract_TeamHoldsRights(const CONTRACT_OFFER* offer);

// ---- Negotiation ----
// The team's offer for the player, or a new open one (null when refused or the table is full).
CONTRACT_OFFER* Contract_OpenOffer(PLAYER_RECORD* player, TEAM_RECORD* team, int32_t kind, int32_t yearsOrSlot,
                                   int32_t userStarted, MENU_CONTROLLER* menu);
void Contract_FillOffer(CONTRACT_OFFER* offer, PLAYER_RECORD* player, TEAM_RECORD* team, int32_t kind, int32_t years,
                        int32_t user);
void Contract_GetAskingSalary(const CONTRACT_OFFER* offer, int32_t* lowest, int32_t* asking);
void Contract_GetYearsRange(const CONTRACT_OFFER* offer, int32_t* shortest, int32_t* longest);
int32_t Contract_GetInterest(const CONTRACT_OFFER* offer);
int32_t Contract_Decide(CONTRACT_OFFER* offer, int32_t quiet, MENU_CONTROLLER* menu, int32_t quick);
int32_t Contract_ValidateOffer(CONTRACT_OFFER* offer, int32_t interactive, MENU_CONTROLLER* menu, int32_t computer);
int32_t Contract_GetMaxOffer(int32_t computerFactor, const TEAM_RECORD* team, const PLAYER_RECORD* player, int32_t kind);
int32_t Contract_CanUseException(const TEAM_RECORD* team);
int32_t Contract_IsVeteranMinimumDeal(const CONTRACT_OFFER* offer);
// 1 when the offer was signed or, in free agency, is waiting for the player's decision.
int32_t Contract_SubmitOffer(CONTRACT_OFFER* offer, MENU_CONTROLLER* menu, int32_t computer);
void Contract_Sign(CONTRACT_OFFER* offer, MENU_CONTROLLER* menu, int32_t computer);
int32_t Contract_ChooseAmongOffers(CONTRACT_OFFER* offer, MENU_CONTROLLER* menu, int32_t lastDay);
int32_t Contract_TeamStillWants(CONTRACT_OFFER* offer);
// 1 when the offer was in use.
int32_t Contract_CloseOffer(CONTRACT_OFFER* offer);
// The first-year salary of the offer's years with its raise structure, summed.
int32_t Contract_GetOfferTotal(const CONTRACT_OFFER* offer);

// ---- Contracts ----
// The contract of the pick in draft slot 0-59 (first round from the rookie scale with a rookie
// option, second round one year at the minimum with a team option), grown by the seasons of
// inflation before this one.
void Contract_MakeRookieContract(PLAYER_RECORD* player, int32_t slot, const TEAM_RECORD* team);
// The first-round scale by slot 0-29 and year 0-3 (before growth).
int32_t Contract_GetRookieScale(int32_t slot, int32_t year);
void Contract_RandomContract(PLAYER_RECORD* player, int32_t shortest, int32_t longest);
void Contract_ExerciseOption(PLAYER_RECORD* player);
void Contract_MarkTeamOptions(const TEAM_RECORD* team);
void Contract_MarkComputerOptions();
void Contract_MarkPlayerOptions();
// The end of the option window: marked options exercised, the others declined; the re-signing
// period's phase follows.
void Contract_DecideTeamOptions(MENU_CONTROLLER* menu);

// ---- Saved form: the 500 offers, 28 bytes each ----
void Contract_PackOffers(uint8_t* destination);
void Contract_UnpackOffers(const uint8_t* source);
