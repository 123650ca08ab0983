// The trade market of a franchise: computer teams put players on the block, answer listings with
// offers and trade among themselves week by week, old listings expire, and now and then a computer
// team offers a user a trade for one of his players.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct PLAYER_RECORD;
struct TEAM_RECORD;
struct TRADE_RECORD;

enum : int32_t {
    CALENDAR_EVENT_TRADE_OFFER = 15,
    CALENDAR_EVENT_TRADE_MARKET = 55,
    // The user's answers to an offer.
    TRADE_OFFER_DECLINE = 1,
    TRADE_OFFER_ACCEPT = 2,
    TRADE_OFFER_NO_MORE = 3,
};

// One week of the market; `listing` is the chance that a computer team lists a player.
void TradeMarket_WeeklyUpdate(MENU_CONTROLLER* menu, float listing);
// 1 when the user accepted an offer and the trade screen opened on it.
int32_t TradeMarket_OfferToUser(TEAM_RECORD* userTeam, MENU_CONTROLLER* menu);
// A stored offer (state 4) of `acquiring` for the player, or null.
TRADE_RECORD* TradeMarket_MakeOfferForPlayer(PLAYER_RECORD* player, TEAM_RECORD* team, TEAM_RECORD* acquiring);
// The first free record of the market (1..29), or null.
TRADE_RECORD* TradeMarket_FindFreeRecord();
// The listing chance of the weekly event in the current phase.
float TradeMarket_ListingChance();
