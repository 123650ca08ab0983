/*
 * Stands in for online league, commentary and settings services with recorded calls and set
 * answers, and holds one pending trade for the trade screens to read.
 */
#include "common/code/standins/online.h"

#include "common/code/standins/standin.h"
#include "common/code/standins/standinscreen.h"

// Answers without recording the call, unlike the other queries here.
int32_t League_GetDaysPerGameUnit() { return static_cast<int32_t>(StandIn_AnswerOr(__func__, 1)); }

int32_t Director_IsCommentarySynchronised()
{
    STANDIN_RECORD();
    return static_cast<int32_t>(StandIn_Answer(__func__));
}

void Director_RelayCommentaryLine(SPEECH_PLAYER* player, SPEECH_LOOKUP* lookup, int32_t id, int32_t variation, int32_t category, int32_t flag)
{
    // Category and flag share one recorded word, with the flag in the lowest bit: category 5 with
    // a nonzero flag gives 11, and with flag 0 gives 10.
    STANDIN_RECORD(reinterpret_cast<intptr_t>(player), id, variation, category * 2 + (flag != 0 ? 1 : 0));
    (void)lookup;
}

int32_t GameSettings_GetRosterLock() { STANDIN_RECORD(); return STANDIN_ANSWER(int32_t); }

STANDIN_SCREEN(LeagueTrade_OffersMenu)
STANDIN_SCREEN(LeagueTrade_PendingMenu)
#undef STANDIN_SCREEN

namespace {
int32_t g_pendingTrade[15];
bool g_hasPendingTrade = false;
}  // namespace

void OnlineLeagueStandIn_SetPendingTrade(const int32_t* words)
{
    g_hasPendingTrade = words != nullptr;
    // Null also overwrites the old words with -1, so nothing of an earlier trade remains.
    for (int32_t i = 0; i < 15; ++i) g_pendingTrade[i] = words != nullptr ? words[i] : -1;
}

void OnlineScreens_GetPendingTrade(int32_t* words)
{
    STANDIN_RECORD(reinterpret_cast<intptr_t>(words));
    if (words != nullptr && g_hasPendingTrade)
        for (int32_t i = 0; i < 15; ++i) words[i] = g_pendingTrade[i];
}
