// The online league's trade screens: a proposal of up to four players on each side between the
// user's league team and another league team, built and submitted on the edit screen, the pending
// one shown on the view screen, and the add screen that lists a team's players to pick from.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;

enum : int32_t {
    LEAGUE_TRADE_SIDES = 2,
    LEAGUE_TRADE_PLACES = 4,
    LEAGUE_TRADE_NO_TEAM = -1,
    LEAGUE_TRADE_ROSTER_TEAMS = 30,  // league team indexes 0-29 name roster teams
    LEAGUE_TRADE_ADD_ROWS = 18,
    LEAGUE_TRADE_PENDING_WORDS = 15,
};
constexpr float LEAGUE_TRADE_BALANCE_MARGIN = 2.2f;

struct LEAGUE_TRADE {
    int32_t edit;        // 1 on the edit screen, 0 on the view screen
    int32_t addPending;  // a player is being chosen on the add screen
    PLAYER_RECORD* players[LEAGUE_TRADE_SIDES][LEAGUE_TRADE_PLACES];  // side 0 the user's team
    int16_t teams[LEAGUE_TRADE_SIDES];  // league team indexes, -1 none
    int32_t counts[LEAGUE_TRADE_SIDES];
    int32_t cursorSide, cursorPlace;
    int32_t targetSide, targetPlace;  // -1 or the slot being filled
    PLAYER_RECORD* chosenPlayer;      // the add screen's result, taken once
    int32_t chosenTeam;
    int32_t balanced;
};

// The add screen's list: the team shown, the browse place in the league's team list, whether the
// team is fixed, and its players less the target side's.
struct LEAGUE_TRADE_ADD {
    int32_t team;
    int32_t browse;
    int32_t fixed;
    PLAYER_RECORD* rows[LEAGUE_TRADE_ADD_ROWS];
    int32_t count;
};

// What the league service gets for a proposal: the league, the two sides' teams, the user's team
// and each side's roster player indexes (-1 for an empty slot).
struct LEAGUE_TRADE_SUBMISSION {
    uint32_t league;
    int32_t team0, team1, userTeam;
    int32_t players0[LEAGUE_TRADE_PLACES];
    int32_t players1[LEAGUE_TRADE_PLACES];
};

LEAGUE_TRADE* LeagueTrade_Get();
LEAGUE_TRADE_ADD* LeagueTradeAdd_Get();
void LeagueTrade_Reset(int32_t edit);
// A player's worth in the balance: overall rating (0 to 1) x 10 - 5, held to 1..5.
float LeagueTrade_PlayerValue(float overall);
int32_t LeagueTrade_IsBalanced(float side0, float side1);
void LeagueTrade_UpdateBalance();
// The confirm button on the cursor slot: an empty slot opens the add screen for it, an occupied
// one gives its player back.
void LeagueTrade_ConfirmSlot(MENU_CONTROLLER* controller);
// The edit screen's set-up: the add screen's choice taken, or the user's team on side 0; the view
// screen's: the pending trade.
void LeagueTrade_Refresh();
// Sends the proposal when both sides give as many players; 1 when the service took it.
int32_t LeagueTrade_Submit();
// Sends a trade proposal to the league service (9/24); 1 when it went out, 0 while not signed in.
int32_t OnlineLeague_SubmitTrade(uint32_t league, const LEAGUE_TRADE_SUBMISSION* submission);
void LeagueTradeAdd_Build();
void LeagueTradeAdd_Choose(MENU_CONTROLLER* controller, int32_t row);
void LeagueTradeAdd_Browse(int32_t step);

extern const MENU_DEFINITION LeagueTrade_EditMenu;
extern const MENU_DEFINITION LeagueTrade_ViewMenu;
extern const MENU_DEFINITION LeagueTrade_AddPlayerMenu;
