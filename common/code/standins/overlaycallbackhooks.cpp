#include "common/code/standins/overlaycallbackhooks.h"

#include "common/code/menus/menudefinition.h"
#include "common/code/standins/standin.h"

void DrillChallengeOverlay_ClockText(ZQTEXT2* text) { STANDIN_RECORD(reinterpret_cast<intptr_t>(text)); }
void DrillChallengeOverlay_ScoreText(int32_t side, ZQTEXT2* text) { STANDIN_RECORD(side, reinterpret_cast<intptr_t>(text)); }
void DrillChallengeOverlay_ScriptedLine(ZQTEXT2* text) { STANDIN_RECORD(reinterpret_cast<intptr_t>(text)); }
TEXTURE_RECORD* DrillChallengeOverlay_TeamLogo(const TEAM_RECORD* team)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(team));
    return STANDIN_ANSWER(TEXTURE_RECORD*);
}
int32_t GameSettings_GetEmphasisRemaining(int32_t side) { return static_cast<int32_t>(StandIn_AnswerOr(__func__, side)); }
int32_t Player_GetCourtPosition(const PLAYER_RECORD*) { return STANDIN_ANSWER(int32_t); }
TEXTURE_RECORD* Player_GetPackageLogo(const PLAYER_RECORD* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(TEXTURE_RECORD*);
}

void VenueStat_RequestPair(int32_t kindA, int32_t kindB, const SCRIPTED_STAT_SLOT* subject, int32_t a, int32_t b)
{
    STANDIN_RECORD(kindA, kindB, reinterpret_cast<intptr_t>(subject), a);
    (void)b;
}
void VenueStat_RequestSingle(int32_t kind, const SCRIPTED_STAT_SLOT* subject, int32_t a, int32_t b)
{
    STANDIN_RECORD(kind, reinterpret_cast<intptr_t>(subject), a, b);
}

int32_t GameSettings_GetEmphasisKind(int32_t side)
{
    STANDIN_RECORD(side);
    return STANDIN_ANSWER(int32_t);
}
