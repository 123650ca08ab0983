#include "common/code/standins/events.h"

#include <cstddef>
#include <vector>

#include "common/code/standins/standin.h"

void Reactions_OnInjury(COURT_ACTOR* actor, int32_t type) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor), type); }
void Events_PostInjuryStoppage(COURT_ACTOR* actor) { STANDIN_RECORD(reinterpret_cast<intptr_t>(actor)); }
void Events_PostInjuryStatus(PLAYER_RECORD* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }

NAME_HASH* ButtonGlyph_ActionHash(NAME_HASH* out, int32_t row, int32_t action)
{
    STANDIN_RECORD(row, action);
    *out = STANDIN_ANSWER(NAME_HASH);
    return out;
}

NAME_HASH* ButtonGlyph_DirectionHash(NAME_HASH* out, int32_t row, int32_t direction)
{
    STANDIN_RECORD(row, direction);
    *out = STANDIN_ANSWER(NAME_HASH);
    return out;
}

COURT_ACTOR* Events_GetPlayerSlot(int32_t n)
{
    STANDIN_RECORD(n);
    return reinterpret_cast<COURT_ACTOR*>(StandIn_Answer(n == 0 ? "Events_GetPlayerSlot.0" : "Events_GetPlayerSlot.1"));
}

void Events_SetPlayerSlot(int32_t n, COURT_ACTOR* actor)
{
    STANDIN_RECORD(n, reinterpret_cast<intptr_t>(actor));
    StandIn_SetAnswer(n == 0 ? "Events_GetPlayerSlot.0" : "Events_GetPlayerSlot.1", reinterpret_cast<intptr_t>(actor));
}

void ShotEvent_Missed(BALL_RECORD* ball, int32_t direction) { STANDIN_RECORD(reinterpret_cast<intptr_t>(ball), direction); }
void EVT_BallAttached(BALL_RECORD* ball, COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(ball), reinterpret_cast<intptr_t>(actor));
}
void EVT_BallDetached(BALL_RECORD* ball, COURT_ACTOR* actor)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(ball), reinterpret_cast<intptr_t>(actor));
}

void Evt_PossessionStart(int32_t oldPhase, int32_t newPhase) { STANDIN_RECORD(oldPhase, newPhase); }
void Evt_LiveEnd(int32_t oldPhase, int32_t newPhase) { STANDIN_RECORD(oldPhase, newPhase); }

void Evt_PossessionChange(TEAM_AI_RECORD* offence, TEAM_AI_RECORD* defence)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(offence), reinterpret_cast<intptr_t>(defence));
}

void Evt_ShotClockSecond(int32_t seconds) { STANDIN_RECORD(seconds); }

namespace {

struct EVENT_LOG_FAKE {
    std::vector<GAME_EVENT> events;
    int32_t possession = 0;
};

EVENT_LOG_FAKE& Log()
{
    static EVENT_LOG_FAKE log;
    return log;
}

}  // namespace

int32_t EventLog_GetPossession()
{
    STANDIN_RECORD();
    return Log().possession;
}

const GAME_EVENT* EventLog_FindInPossession(int32_t type, int32_t possession)
{
    STANDIN_RECORD(type, possession);
    const std::vector<GAME_EVENT>& e = Log().events;
    for (std::size_t i = e.size(); i-- > 0;)
        if (e[i].type == type && e[i].possession == possession) return &e[i];
    return nullptr;
}

const GAME_EVENT* EventLog_FindLatest()
{
    STANDIN_RECORD();
    return Log().events.empty() ? nullptr : &Log().events.back();
}

const GAME_EVENT* EventLog_FindPreviousOfType(const GAME_EVENT* event, int32_t type)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(event), type);
    const std::vector<GAME_EVENT>& e = Log().events;
    if (event == nullptr || e.empty() || event < e.data() || event >= e.data() + e.size()) return nullptr;
    for (std::size_t i = static_cast<std::size_t>(event - e.data()); i-- > 0;)
        if (e[i].type == type) return &e[i];
    return nullptr;
}

int32_t EventLog_GetEventPossession(const GAME_EVENT* event)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(event));
    return event != nullptr ? event->possession : -1;
}

void EventLogStandIn_Push(const GAME_EVENT& event) { Log().events.push_back(event); }
void EventLogStandIn_SetPossession(int32_t possession) { Log().possession = possession; }
void EventLogStandIn_Clear()
{
    Log().events.clear();
    Log().possession = 0;
}

void Evt_PlayerAssist(COURT_ACTOR* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }
void Evt_PlayerTurnover(COURT_ACTOR* player) { STANDIN_RECORD(reinterpret_cast<intptr_t>(player)); }
