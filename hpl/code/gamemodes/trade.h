// Trades in a franchise: the trade records of the franchise state, what players and draft picks
// are worth, the rules a trade must pass (roster sizes, injuries, contracts, the salary cap),
// whether each team accepts, how the computer completes a trade it would refuse, and carrying a
// trade out. Record 0 is the user's working trade; records 1..29 hold the trade market.
#pragma once

#include <cstdint>

#include "hpl/code/gamemodes/franchise.h"

struct MENU_CONTROLLER;

enum : int32_t {
    TRADE_STATE_FREE = 0,
    TRADE_STATE_LISTING = 1,
    TRADE_STATE_COMPUTER_OFFER = 2,
    TRADE_STATE_USER_OFFER = 4,
    TRADE_MARKET_FIRST = 1,
    TRADE_MARKET_LAST = 29,
    TRADE_SAVED_BYTES = 88,
    TRADE_MAX_SENT = 4,  // the most items one team may send in a computer search
    TRADE_WANT_PICK = 255,
    TRADE_WANT_END = 254,
};

// DRAFT_PICK_CODE: bits 0-1 round (0 none), 2-6 the issuing team (the draft slot during the
// draft), bit 7 next season's draft.
enum : uint8_t {
    PICK_ROUND_MASK = 0x03u,
    PICK_TEAM_SHIFT = 2,
    PICK_TEAM_MASK = 0x7Cu,
    PICK_NEXT_YEAR = 0x80u,
};
inline uint8_t Pick_Make(int32_t team, int32_t round, int32_t nextYear)
{
    return static_cast<uint8_t>((round & 3) | ((team & 31) << PICK_TEAM_SHIFT) | (nextYear ? PICK_NEXT_YEAR : 0));
}
inline int32_t Pick_Round(uint8_t code) { return code & PICK_ROUND_MASK; }
inline int32_t Pick_Team(uint8_t code) { return (code & PICK_TEAM_MASK) >> PICK_TEAM_SHIFT; }
inline int32_t Pick_NextYear(uint8_t code) { return (code & PICK_NEXT_YEAR) != 0 ? 1 : 0; }

// ---- Records ----
TRADE_RECORD* Trade_GetRecord(int32_t index);
void Trade_InitEmpty(TRADE_RECORD* record);
void Trade_Reset(TRADE_RECORD* record);
void Trade_Copy(TRADE_RECORD* destination, const TRADE_RECORD* source);
int32_t Trade_ItemUsed(const TRADE_ITEM* item);
int32_t Trade_CountItems(const TRADE_RECORD* record);
void Trade_GetTeams(const TRADE_RECORD* record, TEAM_RECORD* out[3], int32_t* count);
int32_t Trade_CountTeams(const TRADE_RECORD* record);
TEAM_RECORD* Trade_GetTeam(const TRADE_RECORD* record, int32_t n);
int32_t Trade_HasTeam(const TRADE_RECORD* record, const TEAM_RECORD* team);
TEAM_RECORD* Trade_GetOtherTeam(const TRADE_RECORD* record, const TEAM_RECORD* team);
int32_t Trade_GetTeamSlot(const TRADE_RECORD* record, const TEAM_RECORD* team);
TRADE_ITEM* Trade_FindItemReceivedBy(TRADE_RECORD* record, const TEAM_RECORD* team, int32_t n);
TRADE_ITEM* Trade_FindItemSentBy(TRADE_RECORD* record, const TEAM_RECORD* team, int32_t n);
int32_t Trade_HasPlayer(const TRADE_RECORD* record, const PLAYER_RECORD* player);
int32_t Trade_PickCodesEqual(uint8_t a, uint8_t b);
int32_t Trade_HasPick(const TRADE_RECORD* record, uint8_t pick);
int32_t Trade_IsFull(const TRADE_RECORD* record);
void Trade_RemoveItem(TRADE_RECORD* record, int32_t item);
int32_t Trade_AddPlayerItem(TRADE_RECORD* record, TEAM_RECORD* sender, TEAM_RECORD* receiver, PLAYER_RECORD* player);
int32_t Trade_AddPickItem(TRADE_RECORD* record, TEAM_RECORD* sender, TEAM_RECORD* receiver, uint8_t pick);
void Trade_FillReceivers(TRADE_RECORD* record);
int32_t Trade_RecordsEqual(const TRADE_RECORD* a, const TRADE_RECORD* b);

// ---- Draft picks ----
// The owner (league index) of a pick, -1 when the table holds none.
int32_t Trade_GetPickOwner(uint8_t pick);
// The receiving team becomes the pick's owner.
void Trade_SetPickOwner(uint8_t pick, const TEAM_RECORD* team);
// The n-th pick the team owns: this season before next, round 1 before 2, by slot; 0 when fewer.
int32_t Trade_GetOwnedPick(uint8_t* out, const TEAM_RECORD* team, int32_t n);
// The first slot from `slot` on whose pick of that round (this season) has an owner; -1 when none.
int32_t Trade_FindNextOwnedPick(int32_t slot, int32_t round);

// ---- Values ----
// The dollar value of a trade rating f before the contract, morale, star and youth terms.
double Trade_GetBaseValue(float f);
int32_t Trade_GetPlayerValue(const PLAYER_RECORD* player);
int32_t Trade_GetProjectedSlot(const TEAM_RECORD* team);
int32_t Trade_GetPickValue(uint8_t pick);
// Per listed team, in list order: values received and sent.
void Trade_SumValues(const TRADE_RECORD* record, int32_t received[3], int32_t sent[3]);
void Trade_SumSalaries(const TRADE_RECORD* record, const TEAM_RECORD* team, int32_t* received, int32_t* sent);
float Trade_GetSatisfaction(const TRADE_RECORD* record, const TEAM_RECORD* team);

// ---- Rules ----
int32_t Trade_GetOverrideOption();
int32_t Trade_GetComputerTradesOption();
// 1 when the team may make the trade under the salary cap and the tax line; *taxLine is set when
// only the tax line stops it.
int32_t Trade_CheckSalaryRule(const TRADE_RECORD* record, const TEAM_RECORD* team, int32_t* taxLine);
int32_t Trade_CheckSalaries(const TRADE_RECORD* record, int32_t interactive, MENU_CONTROLLER* menu,
                            const TEAM_RECORD* onlyTeam);
int32_t Trade_ValidateForTeam(const TRADE_RECORD* record, int32_t interactive, const TEAM_RECORD* team,
                              MENU_CONTROLLER* menu);
int32_t Trade_Validate(const TRADE_RECORD* record, int32_t interactive, MENU_CONTROLLER* menu);
int32_t Trade_PlayerApproves(const PLAYER_RECORD* player, const TEAM_RECORD* current, const TEAM_RECORD* next);

// Acceptance: 1 when every team accepts. Interactive, the user confirms, the computer teams judge
// the values and may answer with a counter-offer (then held in the record, flagged as theirs).
int32_t Trade_Evaluate(TRADE_RECORD* record, int32_t interactive, MENU_CONTROLLER* menu);
// Looks for assets of `team` that balance the trade (it sends `valueSent`, receives
// `valueReceived`); on success the record holds them and is flagged a computer offer.
int32_t Trade_CompleteForTeam(TRADE_RECORD* record, const TEAM_RECORD* team, int32_t valueSent, int32_t valueReceived,
                              const int32_t surplus[5]);
// Carries an accepted trade out; 1 when done (the record is then reset).
int32_t Trade_Execute(TRADE_RECORD* record, int32_t interactive, MENU_CONTROLLER* menu);
// The headline of a trade: its kind and the players, teams and picks it names.
struct TRADE_HEADLINE {
    uint32_t subject;  // 0 for a record of fewer than two teams
    PLAYER_RECORD* playerA;
    TEAM_RECORD* teamA;
    int32_t pickA;
    PLAYER_RECORD* playerB;
    int32_t pickB;
    TEAM_RECORD* teamB;
};
void Trade_GetHeadline(const TRADE_RECORD* record, TRADE_HEADLINE* out);
// Posts the news item of an executed trade.
void Trade_Describe(const TRADE_RECORD* record);
void Trade_ApplyChemistryChange(float ratingBefore, TEAM_RECORD* team, const TRADE_RECORD* record);
// Resets every record holding the player and closes his contract offers; 1 when one of the trade
// records involved a user team.
int32_t Trade_CancelForPlayer(const PLAYER_RECORD* player);
// The first record (other than `skip`) holding the player, -1 when none.
int32_t Trade_FindRecordWithPlayer(const PLAYER_RECORD* player, const TRADE_RECORD* skip);
int32_t Trade_PlayerInPendingOffer(const PLAYER_RECORD* player, const TRADE_RECORD* skip);
// The trade screens' additions: 1 when the asset is (now) in the record.
int32_t Trade_AddPlayerFromMenu(TRADE_RECORD* record, TEAM_RECORD* sender, TEAM_RECORD* receiver, PLAYER_RECORD* player,
                                MENU_CONTROLLER* menu);
int32_t Trade_AddPickFromMenu(TRADE_RECORD* record, TEAM_RECORD* sender, TEAM_RECORD* receiver, uint8_t pick);

// ---- Packed form (88 bytes a record) ----
void Trade_PackRecord(uint8_t* destination, const TRADE_RECORD* record);
// Teams and players that name nothing of the league or roster read as none.
void Trade_UnpackRecord(const uint8_t* source, TRADE_RECORD* record);
