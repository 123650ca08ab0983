// The team defence's own records for tests whose actors stand outside a game: a matchup or a
// defence set stored through the defence itself, and everything cleared again. Header only.
#pragma once

#include <cstdint>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/teamai.h"

// Two side records, facing each other, for actors that have none; the defence files them with
// the home team's.
struct DEFENCE_SETUP_TEAMS {
    TEAM_AI_RECORD defence;
    TEAM_AI_RECORD offence;
};

inline DEFENCE_SETUP_TEAMS& DefenceSetup_Teams()
{
    static DEFENCE_SETUP_TEAMS teams{};
    teams.defence.opponent = &teams.offence;
    teams.offence.opponent = &teams.defence;
    return teams;
}

// The defender guards the attacker (null: nobody). A defender without a side joins the scratch
// defence (its first player when it has none yet, so that he is found as the attacker's
// defender), an attacker without one the defender's opponents, and a defender without a
// position id takes the id given.
inline void DefenceSetup_Matchup(COURT_ACTOR* defender, COURT_ACTOR* attacker, int32_t id = 1)
{
    DEFENCE_SETUP_TEAMS& t = DefenceSetup_Teams();
    if (defender->team == nullptr) {
        defender->team = &t.defence;
        if (t.defence.onCourt == nullptr) t.defence.onCourt = defender;
    }
    if (attacker != nullptr && attacker->team == nullptr) attacker->team = defender->team->opponent != nullptr ? defender->team->opponent : &t.offence;
    if (ACTOR_PLAYER_TAIL* tail = Actor_GetPlayerTail(defender); tail != nullptr && (tail->teamNumber < 1 || tail->teamNumber > 5))
        tail->teamNumber = id;
    Defense_SetMatchup(defender, attacker);
}

// The team's current set, entered quietly.
inline void DefenceSetup_Set(TEAM_AI_RECORD* team, int32_t set) { Defense_SetSet(team, set, 0, 1); }

// Every defence record and the scratch sides back to zero.
inline void DefenceSetup_Clear()
{
    Defense_Shutdown();
    DefenceSetup_Teams() = DEFENCE_SETUP_TEAMS{};
}
