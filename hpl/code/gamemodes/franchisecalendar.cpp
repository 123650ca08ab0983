#include "hpl/code/gamemodes/franchisecalendar.h"

#include <cstring>

#include "common/code/gamemodes/calendar.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "core/random.h"
#include "hpl/code/gamemodes/franchise.h"
#include "hpl/code/gamemodes/franchisetexts.h"
#include "hpl/code/gamemodes/news.h"
#include "hpl/code/gamemodes/offseason.h"
#include "hpl/code/gamemodes/trade.h"
#include "hpl/code/gamemodes/trademarket.h"
#include "hpl/code/gamemodes/traderequest.h"

namespace {

enum : int32_t { OPTION_OFFERS_IN_PRESEASON = 0xF8, PHASE_PRESEASON = 11, THURSDAY = 4, SATURDAY = 6 };

int32_t OptionWord(int32_t offset)
{
    int32_t v;
    std::memcpy(&v, GameSettings_GetOptions() + offset, 4);
    return v;
}

MENU_CONTROLLER* Menu(void* argument) { return static_cast<MENU_CONTROLLER*>(argument); }

bool AnyPromptOn()
{
    for (int32_t s = 0; s < FRANCHISE_SLOTS; ++s)
        if (Franchise_GetUserSlotTeam(s) != nullptr && Franchise_GetTradeOfferPrompt(s)) return true;
    return false;
}

int32_t TradeRequestsDaily(PACKED_DATE date, int32_t parameter, void* menu)
{
    return TradeRequest_DailyUpdate(date, parameter, menu);
}

struct EVENT {
    int32_t type;
    CALENDAR_HANDLER handler;
};
constexpr EVENT kTradeEvents[] = {
    {CALENDAR_EVENT_DEADLINE_WARNING, FranchiseEvent_DeadlineWarning},
    {CALENDAR_EVENT_DEADLINE_NEAR, FranchiseEvent_DeadlineNear},
    {CALENDAR_EVENT_TRADE_DEADLINE, FranchiseEvent_TradeDeadline},
    {CALENDAR_EVENT_TRADE_OFFER, FranchiseEvent_TradeOffer},
    {CALENDAR_EVENT_TRADE_REQUESTS, TradeRequestsDaily},
    {CALENDAR_EVENT_WEEKLY, FranchiseEvent_Weekly},
};

void PostRequestSummary()
{
    PLAYER_RECORD* player = nullptr;
    TEAM_RECORD* team = nullptr;
    TradeRequest_GetTopRequest(&player, &team);
    News_PostHeadline37(player, team, player != nullptr ? NEWS_SUBJECT_PLAIN : NEWS_SUBJECT_DEADLINE_QUIET);
}

}  // namespace

void FranchiseCalendar_AddTradeEvents(PACKED_DATE firstGame)
{
    const PACKED_DATE day = Date_StripTime(firstGame);
    PACKED_DATE sunday = day;
    while (Date_GetWeekday(sunday) != 0) sunday = Date_PrevDay(sunday);
    Calendar_AddEvent(CALENDAR_EVENT_WEEKLY, 0, Date_WithEndOfDayTime(Date_AddDays(sunday, 6)), 0);
    Calendar_AddEvent(CALENDAR_EVENT_TRADE_OFFER, 0, Date_NextDay(day), 0);
    Calendar_AddEvent(CALENDAR_EVENT_TRADE_REQUESTS, 0, Date_NextDay(day), 0);
    PACKED_DATE thursday = day;
    while (Date_GetWeekday(thursday) != THURSDAY) thursday = Date_NextDay(thursday);
    const PACKED_DATE d = Date_AddDays(thursday, 7 * TRADE_DEADLINE_WEEKS);
    const PACKED_DATE deadline = Date_Make(Date_GetYear(d), Date_GetMonth(d), static_cast<int32_t>(Date_GetDay(d)), 15, 0);
    Calendar_AddEvent(CALENDAR_EVENT_DEADLINE_NEAR, 0, Date_AddDays(d, -2), 0);
    Franchise_SetTradeDeadlineDate(deadline);
    Calendar_AddEvent(CALENDAR_EVENT_TRADE_DEADLINE, 0, deadline, 0);
    Calendar_AddEvent(CALENDAR_EVENT_DEADLINE_WARNING, 0, Date_AddDays(d, -14), 0);
}

void FranchiseCalendar_RegisterTradeHandlers()
{
    for (const EVENT& e : kTradeEvents) Calendar_SetHandler(e.type, e.handler);
}

void FranchiseCalendar_UnregisterTradeHandlers()
{
    for (const EVENT& e : kTradeEvents) Calendar_SetHandler(e.type, nullptr);
}

int32_t FranchiseEvent_TradeOffer(PACKED_DATE date, int32_t, void* menu)
{
    const int32_t users = Franchise_CountUserTeams();
    if (users > 0 && Franchise_GetTradingOpen() &&
        (GameMode_GetPhase() != PHASE_PRESEASON || OptionWord(OPTION_OFFERS_IN_PRESEASON) != 0)) {
        TEAM_RECORD* team = Franchise_GetUserSlotTeam(static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint32_t>(users)));
        if (TradeMarket_OfferToUser(team, Menu(menu)) == 1) return 0;
    }
    Calendar_AddEvent(CALENDAR_EVENT_TRADE_OFFER, 0, Date_AddDays(date, 2), 0);
    return 1;
}

int32_t FranchiseEvent_Weekly(PACKED_DATE date, int32_t parameter, void* menu)
{
    Franchise_RebuildComputerLineups();
    const int32_t phase = GameMode_GetPhase();
    const float chance = TradeMarket_ListingChance();
    if (phase == 3 || phase == 8 || phase == 10 || phase == PHASE_PRESEASON ||
        (phase == LEAGUE_PHASE_REGULAR_SEASON && chance > 0.0f))
        TradeMarket_WeeklyUpdate(Menu(menu), chance);
    Calendar_AddEvent(CALENDAR_EVENT_WEEKLY, parameter + 1, Date_WithEndOfDayTime(Date_AddDays(date, 7)), 0);
    return 1;
}

int32_t FranchiseEvent_DeadlineWarning(PACKED_DATE, int32_t, void* menu)
{
    if (Franchise_GetTradeDeadlineOption() && AnyPromptOn()) Franchise_ShowInfo(TRADE_TEXT_DEADLINE_SOON | 1u, Menu(menu));
    PostRequestSummary();
    return 1;
}

int32_t FranchiseEvent_DeadlineNear(PACKED_DATE, int32_t, void*)
{
    PostRequestSummary();
    return 1;
}

int32_t FranchiseEvent_TradeDeadline(PACKED_DATE, int32_t, void* menu)
{
    if (!Franchise_GetTradeDeadlineOption()) return 1;
    for (int32_t k = 0; k < TRADE_RECORDS; ++k) {
        TRADE_RECORD* r = Trade_GetRecord(k);
        if (r->state == TRADE_STATE_USER_OFFER) TradeRequest_DeadlineResolve(r);
    }
    // The user may still trade before the deadline passes; without a menu nobody is asked.
    if (Menu(menu) != nullptr && AnyPromptOn() && !Franchise_AskConfirm(TRADE_TEXT_DEADLINE_NOW | 1u, Menu(menu))) return 0;
    Franchise_SetTradingOpen(0);
    for (int32_t k = 0; k < TRADE_RECORDS; ++k) Trade_Reset(Trade_GetRecord(k));
    return 1;
}
