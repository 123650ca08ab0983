// Stand-ins of the online services and screens.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;

struct MENU_DEFINITION;

// The online league's days per game unit: 82 over its games per season (1 unless a test sets one).
int32_t League_GetDaysPerGameUnit();

// ---- Synchronised commentary ----
// Whether the consoles of an online game share one commentary (0: every console speaks its own),
// and the relay that sends each line a console says to the others (records the line).
struct SPEECH_PLAYER;
class SPEECH_LOOKUP;
int32_t Director_IsCommentarySynchronised();
void Director_RelayCommentaryLine(SPEECH_PLAYER* player, SPEECH_LOOKUP* lookup, int32_t id, int32_t variation,
                                  int32_t category, int32_t flag);

// ---- Screens of the online league, as stand-in definitions whose main
// handler records the screen's name with each event code (the bars never offer them offline).
extern const MENU_DEFINITION LeagueTrade_OffersMenu;
extern const MENU_DEFINITION LeagueTrade_PendingMenu;

// The roster lock of a downloaded roster in use by the online league: the reset of the roster is
// greyed while it holds (the answer, 0 unless set).
int32_t GameSettings_GetRosterLock();

// The pending trade of the online league screens: two league team indexes, then four roster
// player indexes for each (-1 empty); words left as the caller set them when none is pending.
void OnlineScreens_GetPendingTrade(int32_t* words);
// Test hook: the pending trade the next reads give (null: none).
void OnlineLeagueStandIn_SetPendingTrade(const int32_t* words);
