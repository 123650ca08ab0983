#include "basketball/code/ai/playcalls.h"

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/isolation.h"
#include "basketball/code/ai/postup.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/gametimer.h"
#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"

namespace {

// The quick calls' kinds by index, one row a call.
constexpr int32_t kQuickCallKinds[QUICK_CALLS] = {
    QUICK_CALL_OPTION, QUICK_CALL_ISOLATE, QUICK_CALL_POST, QUICK_CALL_ATTACK, QUICK_CALL_FREELANCE, QUICK_CALL_POST_BIG,
};
constexpr float kGuardCallFor = 3.0f;  // s the called guard is left to fetch the ball

struct PLAY_CALLS {
    int32_t quickKind;  // -1 none
    COURT_ACTOR* quickPlayer;
    COURT_ACTOR* guard[2];  // by side: 0 home, 1 away
    float guardTime[2];
};
PLAY_CALLS g_calls{-1, nullptr, {nullptr, nullptr}, {0.0f, 0.0f}};

COURT_ACTOR* GameBallHolder()
{
    BALL_RECORD* ball = Ball_GetGameBall();
    COURT_ACTOR* h = ball != nullptr ? ball->holder : nullptr;
    return h != nullptr && h->kind == ACTOR_KIND_PLAYER ? h : nullptr;
}

// A user plays his own game; a player already on the call's attack is left to it (a call is
// launched again each time the side's set-up comes round).
bool Takes(const COURT_ACTOR* a) { return a != nullptr && a->control != nullptr && a->control->controllerIndex == -1; }
void Isolate(COURT_ACTOR* a)
{
    if (Takes(a) && !Bhv_IsIsolating(a)) Bhv_StartIsolation(a, nullptr);
}

int32_t SideOf(const TEAM_AI_RECORD* team) { return team != nullptr && team == TeamAI_GetAwayRecord() ? 1 : 0; }

}  // namespace

int32_t QuickCall_GetTableValue(int32_t index)
{
    return index >= 0 && index < QUICK_CALLS ? kQuickCallKinds[index] : QUICK_CALL_FREELANCE;
}

void Game_LaunchQuickCall(int32_t kind, intptr_t argument)
{
    COURT_ACTOR* holder = GameBallHolder();
    COURT_ACTOR* player = argument != 0 ? reinterpret_cast<COURT_ACTOR*>(argument) : holder;
    g_calls.quickKind = kind;
    g_calls.quickPlayer = player;
    if (player == nullptr || player->kind != ACTOR_KIND_PLAYER || player->team == nullptr) return;
    switch (kind) {
    case QUICK_CALL_ISOLATE:
        // Without the ball he waits for the offence's own pass to him; the play pass would stand
        // the holder still until he could throw it.
        if (player == holder) Isolate(player);
        break;
    case QUICK_CALL_POST:
    case QUICK_CALL_POST_BIG:
        if (!Takes(player) || Bhv_IsInPostPlay(player)) break;
        if (player == holder)
            Bhv_StartPostPlay(player);
        else
            Bhv_StartPostEntryNoBall(player);
        break;
    case QUICK_CALL_ATTACK: Isolate(holder); break;
    default: break;  // the option and the free play leave the offence to its own choices
    }
}

void Game_ClearQuickCall() { g_calls = PLAY_CALLS{-1, nullptr, {nullptr, nullptr}, {0.0f, 0.0f}}; }

int32_t Game_GetQuickCall() { return g_calls.quickKind; }

void Defense_NoteGuardCalled(TEAM_AI_RECORD* team, COURT_ACTOR* guard)
{
    const int32_t side = SideOf(team);
    g_calls.guard[side] = guard;
    g_calls.guardTime[side] = Gameplay_GetTime();
}

int32_t Defense_IsMatchupReserved(COURT_ACTOR* player)
{
    if (player == nullptr || player->kind != ACTOR_KIND_PLAYER) return 0;
    const int32_t side = SideOf(player->team);
    if (g_calls.guard[side] != player) return 0;
    if (GameBallHolder() == player || Gameplay_GetTime() - g_calls.guardTime[side] > kGuardCallFor) {
        g_calls.guard[side] = nullptr;
        return 0;
    }
    return 1;
}
