/*
 * Answers the overlay callbacks' questions about emphasis, court position and logo with values set
 * by tests, and records the arena display's requests without showing anything.
 */
#include "common/code/standins/overlaycallbackhooks.h"

#include "common/code/menus/menudefinition.h"
#include "common/code/standins/standin.h"

int32_t GameSettings_GetEmphasisRemaining(int32_t side) { return static_cast<int32_t>(StandIn_AnswerOr(__func__, side)); }
int32_t Player_GetCourtPosition(const PLAYER_RECORD*) { return STANDIN_ANSWER(int32_t); }
TEXTURE_RECORD* Player_GetPackageLogo(const PLAYER_RECORD* player)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player));
    return STANDIN_ANSWER(TEXTURE_RECORD*);
}

void VenueStat_RequestPair(int32_t kindA, int32_t kindB, const SCRIPTED_STAT_SLOT* subject, int32_t a, int32_t b)
{
    // The first four arguments are recorded; b is not, and the cast below marks it as unused on
    // purpose.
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
