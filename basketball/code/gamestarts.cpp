#include "basketball/code/gamestarts.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/specialevents.h"
#include "common/code/gamemodes/gamesettings.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/inbound.h"
#include "basketball/code/ai/playpractice.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/fouls.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/referees.h"
#include "core/random.h"
#include "basketball/code/ai/drill.h"

namespace {

constexpr float kDrillReadyCount = 0.5f;

GAME_STATE& G() { return *Game_GetState(); }
TEAM_AI_RECORD* Home() { return TeamAI_GetHomeRecord(); }
TEAM_AI_RECORD* Away() { return TeamAI_GetAwayRecord(); }
// Bit 0 of the shared generator: home when set.
TEAM_AI_RECORD* RandomSide() { return (Rand_GlobalNext64() & 1u) != 0 ? Home() : Away(); }

// The side gets the ball with every step of a possession change, but without the exchange of
// the sides: it is made the defence first, so the change hands it the ball.
void GiveBallTo(TEAM_AI_RECORD* side)
{
    if (side == nullptr) return;
    G().defence = side;
    G().offence = side->opponent;
    Game_SwitchPossession();
}

// The contests and the practice start: the given side attacks, live at once.
void StartLiveFor(TEAM_AI_RECORD* attacker)
{
    G().offence = attacker != nullptr ? attacker->opponent : nullptr;
    G().defence = attacker;
    Game_SwitchPossession();
    G().sideCursor = G().defence;
    Whistle_Clear();
    Game_SetPhase(PHASE_LIVE);
}

// The half-court game and the special event share the choice of the side with the ball; 0
// starts a shoot for possession instead (and gives the side that shoots).
TEAM_AI_RECORD* ChooseStartingSides(int32_t* shootSide)
{
    Whistle_Clear();
    *shootSide = 0;
    switch (GameSettings_GetHalfCourtStartingPossession()) {
    case 0: {
        TEAM_AI_RECORD* side = RandomSide();
        Game_StartShootForPossession(side, 0);
        *shootSide = 1;
        return side;
    }
    case 1:
        G().offence = Home();
        G().defence = Away();
        break;
    case 2:
        G().offence = Away();
        G().defence = Home();
        break;
    case 3:
        G().defence = RandomSide();
        G().offence = G().defence != nullptr ? G().defence->opponent : nullptr;
        break;
    default: break;  // a value from bad save data keeps the sides as they are
    }
    return nullptr;
}

}  // namespace

void Game_StartThreePointShootout()
{
    StartLiveFor(Away());
    GameMode_ShootoutSetStage(SHOOTOUT_STAGE_INTRO);
}

// The dunk practice shares the start but never leaves the contest's idle state.
void Game_StartDunkContest()
{
    StartLiveFor(Away());
    if (GameSettings_GetRecord()->subType == 4) GameMode_DunkContestSetState(DUNK_STATE_OPENING);
}

void Game_StartPracticeAwayBall() { StartLiveFor(Home()); }

void Game_StartPracticeHomeBall() { PlayPractice_PairWithOffence(PlayPractice_GetOffenceSide() == 1 ? Home() : Away()); }

void Game_StartDrillPossession()
{
    const int32_t drill = Drill_IsActive();
    Whistle_Clear();
    for (COURT_ACTOR* a = Actor_GetAllActors(); a != nullptr; a = a->nextActor)
        if (a->behaviours != nullptr) Bhv_SetPickupArmed(a->behaviours, 1);
    TEAM_AI_RECORD* side = nullptr;
    switch (GameSettings_GetHalfCourtStartingPossession()) {
    case 2: side = Home(); break;
    case 3: side = RandomSide(); break;
    default: side = Away(); break;
    }
    GiveBallTo(side);
    if (drill) {
        Drill_OnResetPlay(0);
        Game_PlaceDrillPlayers();
        G().readyCount.time = kDrillReadyCount;
        Timer_Resume(&G().readyCount);
        Game_SetPhase(PHASE_READY);
        if (COURT_ACTOR* inbounder = Drill_GetRestartHolder(G().offence)) {
            Actor_AllowAllBalls(inbounder);
            if (BALL_RECORD* ball = Ball_GetGameBall()) {
                if (ball->holder != nullptr && ball->holder != inbounder) Ball_Release(ball, BALL_STATE_DROPPED);
                if (ball->holder == nullptr) Ball_GiveTo(ball, inbounder);
            }
        }
        Drill_PlaceTargetsRandomly();
    } else {
        Game_PlacePracticeInbound();
    }
    G().sideCursor = G().defence;
    if (drill) Drill_OnResetPlay(1);
}

void Game_StartHalfCourtGame()
{
    int32_t shoot = 0;
    ChooseStartingSides(&shoot);
    // The shoot for possession runs its own free throw; the restart waits for its outcome.
    if (shoot) return;
    Game_SwitchPossession();
    Game_PlacePracticeInbound();
    G().sideCursor = G().defence;
}

void Game_StartSpecialEvent()
{
    int32_t shoot = 0;
    TEAM_AI_RECORD* shooter = ChooseStartingSides(&shoot);
    if (shoot) {
        Game_SetShootWinnerDirection(shooter == Home() ? 1 : -1);
        return;
    }
    Game_SwitchPossession();
    Game_RestartAtBallSide();
    Inbound_Reset();
    G().sideCursor = G().defence;
}
