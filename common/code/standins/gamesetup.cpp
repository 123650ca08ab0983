#include "common/code/standins/gamesetup.h"

#include "common/code/standins/standin.h"

#include "core/maths.h"


COURT_ACTOR* Game_GetUserPlayer()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(COURT_ACTOR*);
}

void Game_SetUserPlayer(COURT_ACTOR* value)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(value));
    StandIn_SetAnswer("Game_GetUserPlayer", reinterpret_cast<intptr_t>(value));
}

COURT_ACTOR* Game_GetSecondPlayer()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(COURT_ACTOR*);
}

void Game_SetSecondPlayer(COURT_ACTOR* value)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(value));
    StandIn_SetAnswer("Game_GetSecondPlayer", reinterpret_cast<intptr_t>(value));
}

COURT_ACTOR* Game_GetMarkedDefender()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(COURT_ACTOR*);
}

void Game_SetMarkedDefender(COURT_ACTOR* value)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(value));
    StandIn_SetAnswer("Game_GetMarkedDefender", reinterpret_cast<intptr_t>(value));
}

COURT_ACTOR* LiveStats_GetCurrentPlayer()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(COURT_ACTOR*);
}

void LiveStats_SetCurrentPlayer(COURT_ACTOR* value)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(value));
    StandIn_SetAnswer("LiveStats_GetCurrentPlayer", reinterpret_cast<intptr_t>(value));
}


int32_t GameScene_IsExtraPassActive()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}


void GameTeams_ApplyRatingAdjustments(int32_t apply) { STANDIN_RECORD(apply); }

int32_t Game_GetSituationFlags(int32_t slot)
{
    STANDIN_RECORD(slot);
    if (slot < 0) return 0;
    return static_cast<int32_t>(StandIn_AnswerOfIndex(__func__, static_cast<uint32_t>(slot), 0));
}

int32_t LiveStats_GetPreviousPlayCode()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(int32_t);
}

COURT_ACTOR* Game_GetMarkedPlayer()
{
    STANDIN_RECORD();
    return STANDIN_ANSWER(COURT_ACTOR*);
}

void GameMessages_Clear() { STANDIN_RECORD(); }

void GameMessages_Post(int32_t notice, int32_t subject, int32_t colour, int32_t alpha, float lifetime)
{
    (void)lifetime;  // the notices post without a time limit
    STANDIN_RECORD(notice, subject, colour, alpha);
}

void GameMessages_RemoveUpToLevel(int32_t level) { STANDIN_RECORD(level); }

int32_t GameTeam_GetStatLineWord(int32_t team, const PLAYER_RECORD* player, int32_t word)
{
    STANDIN_RECORD(team, reinterpret_cast<intptr_t>(player), word);
    return STANDIN_ANSWER(int32_t);
}

int32_t StatText_Build(TEXT_HANDLE*, int32_t kind, int32_t variant, TEAM_RECORD* team, PLAYER_RECORD* player)
{
    STANDIN_RECORD(kind, variant, reinterpret_cast<intptr_t>(team), reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(int32_t);
}

void EventText_Show(int32_t message, int32_t subject, int32_t repeat, float seconds)
{
    STANDIN_RECORD(message, subject, repeat, StandIn_FloatWord(seconds));
}
void EventText_ClearAll() { STANDIN_RECORD(); }
