/*
 * Keeps one event's picked controllers and its list of winning controllers in g_select. A lookup
 * takes the stored pick first and otherwise asks the game settings which pads sit on that side, so
 * the fallback is worked out at each call and not stored. Reset replaces the whole state.
 */
#include "hpl/code/menus/playerselect.h"

#include "common/code/gamemodes/gamesettings.h"

namespace {

constexpr int32_t kPads = 14;

struct PLAYER_SELECT_STATE {
    int32_t picks[PLAYER_SELECT_SIDES][PLAYER_SELECT_PARTICIPANTS];
    int32_t winners[PLAYER_SELECT_WINNERS];
    int32_t winnerCount;
};

PLAYER_SELECT_STATE Fresh()
{
    // The braces zero the winner list, but picks need -1, because 0 is a valid pad.
    PLAYER_SELECT_STATE s{};
    for (auto& side : s.picks)
        for (int32_t& pick : side) pick = -1;
    return s;
}

PLAYER_SELECT_STATE g_select = Fresh();

bool Inside(int32_t side, int32_t index)
{
    return side >= 0 && side < PLAYER_SELECT_SIDES && index >= 0 && index < PLAYER_SELECT_PARTICIPANTS;
}

// The index-th pad the team select gave the side (its side word is 1 home, 2 away).
int32_t PadOfSide(int32_t side, int32_t index)
{
    // The index drops only on a matching pad: with pads 2 and 5 on the side, index 1 passes 2 and
    // returns 5.
    for (int32_t pad = 0; pad < kPads; ++pad)
        if (GameSettings_GetControllerSide(pad) == side + 1 && index-- == 0) return pad;
    return -1;
}

}  // namespace

int32_t PlayerSelect_GetController(int32_t side, int32_t index)
{
    if (!Inside(side, index)) return -1;
    const int32_t pick = g_select.picks[side][index];
    return pick >= 0 ? pick : PadOfSide(side, index);
}

void PlayerSelect_SetController(int32_t side, int32_t index, int32_t controller)
{
    if (!Inside(side, index)) return;
    // A controller outside 0 to 13 clears the pick, so the fallback applies again.
    g_select.picks[side][index] = controller >= 0 && controller < kPads ? controller : -1;
}

void PlayerSelect_AddWinner(int32_t controller)
{
    if (controller < 0 || controller >= kPads) return;
    for (int32_t i = 0; i < g_select.winnerCount; ++i)
        if (g_select.winners[i] == controller) return;
    if (g_select.winnerCount < PLAYER_SELECT_WINNERS) g_select.winners[g_select.winnerCount++] = controller;
}

int32_t PlayerSelect_CountWinners() { return g_select.winnerCount; }

int32_t PlayerSelect_GetWinner(int32_t n) { return n >= 0 && n < g_select.winnerCount ? g_select.winners[n] : -1; }

void PlayerSelect_Reset() { g_select = Fresh(); }
