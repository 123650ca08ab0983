#include "common/code/standins/league.h"

#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/standins/gamemodes.h"
#include "common/code/standins/standin.h"

int32_t SimPlayer_GetRatingInput(int32_t input, int32_t playerSlot, int32_t a, int32_t b)
{
    STANDIN_RECORD(input, playerSlot, a, b);
    return static_cast<int32_t>(StandIn_AnswerOr(__func__, 70));
}






void GameTrack_PostMessage(void*, uint32_t textId, const TEAM_RECORD*) { StandIn_Record(__func__, static_cast<intptr_t>(textId)); }

int32_t Season_AdjustPlayerInterest(const CONTRACT_OFFER* offer, int32_t interest)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(offer), interest);
    return interest;
}
int32_t Season_AdjustTeamAppeal(const CONTRACT_OFFER* offer, int32_t interest)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(offer), interest);
    return interest;
}
int32_t Season_AdjustFinalInterest(const CONTRACT_OFFER* offer, int32_t interest)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(offer), interest);
    return interest;
}
