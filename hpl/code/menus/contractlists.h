// The franchise's roster screens of the contract periods: the roster and free-agent entries that
// send the user to the re-signing roster (phase 3) or the free-agency roster (phase 8), and to
// the plain lists in the other phases, the
// active team's offer-status list, the list of every offer made to one player, the actions on an
// offer and the day advance of those periods.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/hash.h"

struct CONTRACT_OFFER;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;

enum : int32_t {
    OFFER_MENU_CARD = 0,
    OFFER_MENU_CANCEL = 1,
    OFFER_MENU_VIEW = 4,
    OFFER_MENU_NEGOTIATE = 5,
    CONTRACT_LIST_ROWS = 1000,
    FREE_AGENCY_TABS = 3,
    // The offer lists' table: rows shown at once and columns (the interest only on view offers).
    OFFER_LIST_SHOWN_ROWS = 8,
    OFFER_COLUMN_NAME = 0,
    OFFER_COLUMN_CONTRACT = 1,
    OFFER_COLUMN_KIND = 2,
    OFFER_COLUMN_NO_TRADE = 3,
    OFFER_COLUMN_ROLE = 4,
    OFFER_COLUMN_STATUS = 5,
    OFFER_COLUMN_INTEREST = 6,
    OFFER_COLUMNS = 7,
};

// The rows of the screens' lists: the active team's expiring players (re-signing), the pool (free
// agency), the active team's offers in use, and every offer made to the viewed player.
int32_t RosterList_CountRows();  // the active team's players, outside the contract periods
PLAYER_RECORD* RosterList_GetRow(int32_t row);
int32_t ResignList_CountRows();
PLAYER_RECORD* ResignList_GetRow(int32_t row);
int32_t FreeAgentList_CountRows();
PLAYER_RECORD* FreeAgentList_GetRow(int32_t row);
// Rookie signing: the active team's drafted rookies still unsigned, and whether any user team has one.
int32_t RookieList_CountRows();
CONTRACT_OFFER* RookieList_GetRow(int32_t row);
int32_t RookieList_AnyUserTeamWaits();
// The league's players in the last year of their contracts, at a position (5 any), team by team.
int32_t UpcomingList_CountRows(int32_t position);
PLAYER_RECORD* UpcomingList_GetRow(int32_t row, int32_t position);
int32_t OfferStatus_CountRows();
CONTRACT_OFFER* OfferStatus_GetRow(int32_t row);
int32_t ViewOffers_CountRows();
CONTRACT_OFFER* ViewOffers_GetRow(int32_t row);
void ViewOffers_SetPlayer(PLAYER_RECORD* player);
PLAYER_RECORD* ViewOffers_GetPlayer();
// The selected row of the shown list.
int32_t ContractList_GetCursor();
void ContractList_SetCursor(int32_t row);

// Days left of the period: the re-signing days to its end (phase 3), the free-agency days (phase 8).
int32_t ContractList_DaysLeft();
// Opens a negotiation with the row's player (a re-signing in phase 3, a free agent otherwise)
// and pushes the contract screen; 0 when the model refused to open it.
int32_t ContractList_Negotiate(MENU_CONTROLLER* menu, PLAYER_RECORD* player);
// The offer row's action (only on the active team's offers).
void OfferStatus_RowAction(MENU_CONTROLLER* menu, CONTRACT_OFFER* offer);
void OfferStatus_Menu(MENU_CONTROLLER* menu, CONTRACT_OFFER* offer, int32_t withViewOffers);
void OfferStatus_AdvanceDay(MENU_CONTROLLER* menu);
void OfferStatus_OnFrame(MENU_CONTROLLER* menu);
// The offer lists' two column sets: with the roles in contracts on, the set with the promised
// role; without, the set without it (its header and cells empty). Chosen at each page set-up.
void OfferList_ShowListSet(MENU_CONTROLLER* menu);
int32_t OfferList_RoleSetShown();
// Status icon 0 or 1 for states 4 and 5, else 2; the status text of an offer.
int32_t OfferList_StatusIcon(const CONTRACT_OFFER* offer);
TEXT_HANDLE OfferList_StatusText(const CONTRACT_OFFER* offer);
TEXT_HANDLE OfferList_ContractText(const CONTRACT_OFFER* offer);
uint32_t OfferList_KindText(const CONTRACT_OFFER* offer);
// The veteran-rights materials: argument 1 shows for a player three seasons with the active
// team, argument 0 otherwise (with no player 0 shows).
int32_t ContractList_VeteranRightsIcon(int32_t argument, const PLAYER_RECORD* player);
// The "veteran_years_roster" layout's rights element: its two materials follow the portrait's
// player (the object entry's user word is the argument).
constexpr NAME_HASH CONTRACT_LIST_RIGHTS_ELEMENT = Hash_NarrowConst("veteran_rights");
void ContractList_VeteranRightsMark(void* arguments);
// The rosters' pointer zones: the help button shows the help message and the four shoulder zones
// send the shoulder events (17, 14, 16 and 15 on the contract rosters, 14 to 17 on the offer
// status).
constexpr NAME_HASH CONTRACT_LIST_HELP_ELEMENT = Hash_NarrowConst("contract_list_help");
constexpr NAME_HASH CONTRACT_LIST_SHOULDER_ELEMENTS[4] = {
    Hash_NarrowConst("contract_list_shoulder0"), Hash_NarrowConst("contract_list_shoulder1"),
    Hash_NarrowConst("contract_list_shoulder2"), Hash_NarrowConst("contract_list_shoulder3")};
void ContractList_OnClick(MENU_CONTROLLER* menu);
void OfferStatus_OnClick(MENU_CONTROLLER* menu);
// The view-offers meter's animation time for an interest.
float ViewOffers_MeterTime(int32_t interest);
// The "teamroster" layout's offer table: headers and shown rows of the two offer lists, a meter
// element a row on the view-offers list, and the status marks of each row.
constexpr NAME_HASH OFFER_LIST_ROWS_ELEMENT = Hash_NarrowConst("offer_rows");
constexpr NAME_HASH OFFER_LIST_METER_ELEMENTS[OFFER_LIST_SHOWN_ROWS] = {
    Hash_NarrowConst("offer_meter0"), Hash_NarrowConst("offer_meter1"), Hash_NarrowConst("offer_meter2"),
    Hash_NarrowConst("offer_meter3"), Hash_NarrowConst("offer_meter4"), Hash_NarrowConst("offer_meter5"),
    Hash_NarrowConst("offer_meter6"), Hash_NarrowConst("offer_meter7")};
// The first row the offer table shows: it moves so that the cursor stays among the shown rows.
int32_t OfferList_FirstShownRow();
// A cell of an offer row: the player (offer status) or the offering team (view offers), the
// contract, the kind, the no-trade clause, the promised role, the status and the interest.
TEXT_HANDLE OfferList_CellText(const CONTRACT_OFFER* offer, int32_t column, int32_t viewOffers);
TEXT_HANDLE OfferList_HeaderText(int32_t column, int32_t viewOffers);

extern const MENU_DEFINITION FranchiseMenu_Roster;
extern const MENU_DEFINITION FranchiseMenu_FreeAgentRoster;
// The plain roster and free-agent lists outside re-signing and free agency: no day advance.
extern const MENU_DEFINITION FranchiseMenu_Roster_NoAdvance;
extern const MENU_DEFINITION FranchiseMenu_FreeAgentRoster_NoAdvance;
extern const MENU_DEFINITION FranchiseMenu_ResignRoster;
extern const MENU_DEFINITION FranchiseMenu_FreeAgentOffseasonRoster;
extern const MENU_DEFINITION FranchiseMenu_OfferStatus;
extern const MENU_DEFINITION FranchiseMenu_ViewOffers;
// Rookie signing (phase 7) and the coming season's free agents.
extern const MENU_DEFINITION FranchiseMenu_SignRookieRoster;
extern const MENU_DEFINITION FranchiseMenu_UpcomingFreeAgents;
