// The online menu requirements (ids 2 to 11): what an online screen needs before it is shown (the
// service layer, a sign-in, an open league, its statistics, the user's record, a player card's
// subject). One static handler per id, registered by the game's start-up. Every handler lets a
// controller pass while the online menus unwind to the title page, and on the online player-card
// bars while the card's own requirement is not the one looked at.
#pragma once

#include <cstdint>

#include "common/code/menus/menurequirement.h"
#include "core/strbuf.h"

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct POPUP_DIALOG;

enum : int32_t {
    ONLINE_REQUIREMENT_SERVICE_LAYER = 2,
    ONLINE_REQUIREMENT_SIGN_IN = 3,
    ONLINE_REQUIREMENT_SERVICE_COMMON = 4,
    ONLINE_REQUIREMENT_LEAGUE_ROSTER = 5,
    ONLINE_REQUIREMENT_LEAGUE = 6,
    ONLINE_REQUIREMENT_LEAGUE_LOBBY = 7,
    ONLINE_REQUIREMENT_LEAGUE_STATS = 8,
    ONLINE_REQUIREMENT_PLAYER_CARD = 9,
    ONLINE_REQUIREMENT_ROSTER = 10,
    ONLINE_REQUIREMENT_RECORD = 11,
    ONLINE_REQUIREMENT_COUNT = 10,
    PLAYER_CARD_SUBJECT_UNITS = 17,
};

// The texts of the two wait popups.
enum : uint32_t {
    ONLINEREQ_TEXT_LEAGUE_STATS = 0x4F4C5201u,
    ONLINEREQ_TEXT_RECORD = 0x4F4C5203u,
};

// The three operations every kind defines.
#define ONLINE_REQUIREMENT_OPERATIONS                                \
    int32_t Acquire(MENU_CONTROLLER* controller) override;          \
    int32_t Release(MENU_CONTROLLER* controller) override;          \
    int32_t IsSatisfied(MENU_CONTROLLER* controller) override;

// The kinds the online client meets by itself: acquired and released at once, never held.
class ONLINE_PLAIN_MENU_REQUIREMENT_HANDLER : public ONLINE_MENU_REQUIREMENT_HANDLER {
public:
    explicit ONLINE_PLAIN_MENU_REQUIREMENT_HANDLER(NAME_HASH name) : ONLINE_MENU_REQUIREMENT_HANDLER(name) {}
    int32_t Acquire(MENU_CONTROLLER*) override { return 1; }
    int32_t Release(MENU_CONTROLLER*) override { return 1; }
    int32_t IsSatisfied(MENU_CONTROLLER*) override { return 0; }
};

class ONLINEHUB_MENU_REQUIREMENT_HANDLER final : public ONLINE_MENU_REQUIREMENT_HANDLER {
public:
    ONLINEHUB_MENU_REQUIREMENT_HANDLER();
    ONLINE_REQUIREMENT_OPERATIONS
};

class ONLINESIGNIN_MENU_REQUIREMENT_HANDLER final : public ONLINE_PLAIN_MENU_REQUIREMENT_HANDLER {
public:
    ONLINESIGNIN_MENU_REQUIREMENT_HANDLER();
};

class ONLINEHUBCOMMON_MENU_REQUIREMENT_HANDLER final : public ONLINE_MENU_REQUIREMENT_HANDLER {
public:
    ONLINEHUBCOMMON_MENU_REQUIREMENT_HANDLER();
    ONLINE_REQUIREMENT_OPERATIONS
};

class ONLINELEAGUEROSTER_MENU_REQUIREMENT_HANDLER final : public ONLINE_PLAIN_MENU_REQUIREMENT_HANDLER {
public:
    ONLINELEAGUEROSTER_MENU_REQUIREMENT_HANDLER();
};

class ONLINELEAGUE_MENU_REQUIREMENT_HANDLER final : public ONLINE_MENU_REQUIREMENT_HANDLER {
public:
    ONLINELEAGUE_MENU_REQUIREMENT_HANDLER();
    ONLINE_REQUIREMENT_OPERATIONS
    int32_t met = 0;
};

// Passes only on the player-card bars: the online reset does not reach the league lobby.
class LEAGUELOBBY_MENU_REQUIREMENT_HANDLER final : public ONLINE_MENU_REQUIREMENT_HANDLER {
public:
    LEAGUELOBBY_MENU_REQUIREMENT_HANDLER();
    ONLINE_REQUIREMENT_OPERATIONS
    int32_t IsBypassed(MENU_CONTROLLER* controller) override;
    int32_t met = 0;
};

class ONLINELEAGUESTATS_MENU_REQUIREMENT_HANDLER final : public ONLINE_MENU_REQUIREMENT_HANDLER {
public:
    ONLINELEAGUESTATS_MENU_REQUIREMENT_HANDLER();
    ONLINE_REQUIREMENT_OPERATIONS
};

class ONLINEPLAYERCARD_MENU_REQUIREMENT_HANDLER final : public ONLINE_MENU_REQUIREMENT_HANDLER {
public:
    ONLINEPLAYERCARD_MENU_REQUIREMENT_HANDLER();
    ONLINE_REQUIREMENT_OPERATIONS
    char16_t subjectUnits[PLAYER_CARD_SUBJECT_UNITS] = {};
    ZQSTRINGBUFFER subjectName;
    int32_t subjectValue = 0;
    int32_t loaded = 0;
};

class ONLINEROSTER_MENU_REQUIREMENT_HANDLER final : public ONLINE_PLAIN_MENU_REQUIREMENT_HANDLER {
public:
    ONLINEROSTER_MENU_REQUIREMENT_HANDLER();
};

class ONLINERECORD_MENU_REQUIREMENT_HANDLER final : public ONLINE_MENU_REQUIREMENT_HANDLER {
public:
    ONLINERECORD_MENU_REQUIREMENT_HANDLER();
    ONLINE_REQUIREMENT_OPERATIONS
    int32_t met = 0;
};
#undef ONLINE_REQUIREMENT_OPERATIONS

// The static instance of each kind.
ONLINEHUB_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetServiceLayer();
ONLINESIGNIN_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetSignIn();
ONLINEHUBCOMMON_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetServiceCommon();
ONLINELEAGUEROSTER_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetLeagueRoster();
ONLINELEAGUE_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetLeague();
LEAGUELOBBY_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetLeagueLobby();
ONLINELEAGUESTATS_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetLeagueStats();
ONLINEPLAYERCARD_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetPlayerCard();
ONLINEROSTER_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetRoster();
ONLINERECORD_MENU_REQUIREMENT_HANDLER* OnlineRequirement_GetRecord();
// The handler of an online requirement id (2 to 11), else null.
ONLINE_MENU_REQUIREMENT_HANDLER* OnlineRequirement_Get(int32_t id);
// Registers the ten handlers with the menu engine, in the order 11, 10, 5, 8, 9, 7, 6, 2, 3, 4.
void OnlineRequirement_RegisterAll();

// The menu input filter of the service layer: no menu input at all.
int32_t OnlineRequirement_BlockInput(MENU_CONTROLLER* controller, int32_t zero, int32_t slot);

// The player card's subject: the name (when given) and value the card is shown for; the card must
// be acquired again.
void PlayerCardRequirement_SetSubject(ONLINEPLAYERCARD_MENU_REQUIREMENT_HANDLER* handler, const ZQSTRINGBUFFER* name,
                                      int32_t value);

// The league statistics go stale: the next screen that needs them downloads them again.
void LeagueStatsRequirement_Invalidate();
int32_t LeagueStatsRequirement_IsStale();
// The statistics request's two receivers: each list's end-of-list call (no item) clears its
// pending flag.
void LeagueStatsRequirement_OnReplyA(int32_t key, const uint8_t* item);
void LeagueStatsRequirement_OnReplyB(int32_t key, const uint8_t* item);
// The wait popup's frame: keeps it open until both lists have ended.
int32_t LeagueStatsRequirement_PopupTick(POPUP_DIALOG* popup, float frameTime);

// Back to the start of a program run: every flag and subject cleared, the statistics stale (the
// screens set at start stay; checks).
void OnlineRequirement_ResetAll();
