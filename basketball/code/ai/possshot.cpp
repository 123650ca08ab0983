/*
 * Sets up and runs the two behaviours behind the shot for first possession.
 * Bhv_StartPossessionShot changes the phase, then starts the called player as shooter and the
 * other team players on court as bystanders. Each start mutes input, places the player, empties
 * his behaviour stack and pushes one state, which pops once the phase reads PHASE_DEAD_BALL.
 */
#include "basketball/code/ai/possshot.h"

#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ceremony_local.h"
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/ai/ftmove.h"
#include "basketball/code/ai/stoppage.h"
#include "basketball/code/ai/usercontrol.h"
#include "common/code/animation/gamemath.h"

using namespace ceremony;

namespace {

constexpr float kBasketZ = 1272.54f;
constexpr int32_t kShootAction = 18;
constexpr uint32_t kAllBalls = 0x1FFFFFFu;

float Dir() { return OffenceDirection(); }

// Besides setting the ignore bit, this wipes the speed, state bits and move flags already stored,
// so nothing pushed before the start carries into the shot.
void QuietInput(COURT_ACTOR* p)
{
    if (CONTROL_RECORD* c = p->control) {
        c->flags |= POSSESSION_INPUT_IGNORED;
        c->desiredSpeed = 0.0f;
        c->stateBits = 0;
    }
    if (p->moveState != nullptr) {
        p->moveState->moveFlags = 0;
        p->moveState->moveWords[0] = p->moveState->moveWords[1] = 0;
    }
}

void PlaceFacing(COURT_ACTOR* p, const VECTOR4& at, const VECTOR4& toward)
{
    Motion_PlaceActor(p, 1, at.x, at.z);
    const int32_t facing = AngleTo(at, toward);
    Anm_SetActorFacing(p, static_cast<ANGLE16>(facing));
    if (p->moveState != nullptr) p->moveState->steering.heading = static_cast<ANGLE16>(facing);
    Mvs_StandActor(p);
}

}  // namespace

const BHV_STATE Bhv_PossessionShooter = {Bhv_PossessionShooterUpdate, Bhv_PossessionShooterExit, 0, &Bhv_PossessionShooter};
const BHV_STATE Bhv_PossessionBystander = {Bhv_PossessionBystanderUpdate, Bhv_PossessionBystanderExit, 0, &Bhv_PossessionBystander};

void Bhv_PossessionShotSpot(VECTOR4* out)
{
    // With direction 1 the spot is z = 548.64 - 60.96 = 487.68, which is 784.86 cm short of the
    // basket at 1272.54.
    if (out != nullptr) *out = VECTOR4{0.0f, 0.0f, Dir() * POSSESSION_SHOT_DEPTH, 1.0f};
}

void Bhv_StartPossessionShooter(COURT_ACTOR* p)
{
    // A player already in this state is left as he is, so a repeated start neither moves him nor
    // takes the ball again.
    if (p == nullptr || p->behaviours == nullptr || FrameOn(p, &Bhv_PossessionShooter) != nullptr) return;
    QuietInput(p);
    BALL_RECORD* ball = GameBall();
    if (ball != nullptr && ball->holder != p) {
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
        Ball_GiveTo(ball, p);
    }
    VECTOR4 spot{};
    Bhv_PossessionShotSpot(&spot);
    PlaceFacing(p, spot, VECTOR4{0.0f, 0.0f, Dir() * kBasketZ, 1.0f});
    Bhv_ClearAll(p);
    Bhv_Push(p, &Bhv_PossessionShooter);
    Mvs_StartShotStance(p);
}

void Bhv_StartPossessionBystander(COURT_ACTOR* p)
{
    if (p == nullptr || p->behaviours == nullptr || FrameOn(p, &Bhv_PossessionBystander) != nullptr) return;
    QuietInput(p);
    const float side = CoinBit() ? 1.0f : -1.0f;
    const float r = Uniform();
    const float r2 = Uniform();
    // With draws from 0 to 1, x lies 121.92 to 775.40 cm to either side and z runs from 853.44 to
    // 1272.54, level with the basket.
    const VECTOR4 at{side * (POSSESSION_BYSTANDER_X + 653.48f * r), 0.0f, Dir() * (POSSESSION_BYSTANDER_Z + 419.10f * r2), 1.0f};
    VECTOR4 spot{};
    Bhv_PossessionShotSpot(&spot);
    PlaceFacing(p, at, spot);
    Bhv_ClearAll(p);
    Bhv_Push(p, &Bhv_PossessionBystander);
}

void Bhv_StartPossessionShot()
{
    Stoppage_ResetAll();
    Game_SetPhase(PHASE_FREE_THROW);
    COURT_ACTOR* shooter = Game_GetState()->call.player;
    // If the call names no player this does nothing, and the loop below makes every team player a
    // bystander.
    Bhv_StartPossessionShooter(shooter);
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        if (a != shooter && IsTeamPlayer(a)) Bhv_StartPossessionBystander(a);
}

int32_t Bhv_PossessionShooterUpdate(COURT_ACTOR* p, int32_t*)
{
    if (Phase() == PHASE_DEAD_BALL) return BHV_RESULT_POP;
    // The shooter's input opens only when his move reaches the aiming kind; until then the bit set
    // by QuietInput stays on.
    if (MoveKind(p) == FT_KIND_AIM && p->control != nullptr) {
        p->control->flags &= ~POSSESSION_INPUT_IGNORED;
        Ctrl_SetInputMode(p->control, 2);
    }
    if (IsComputer(p)) PostAction(p, kShootAction);
    return 0;
}

void Bhv_PossessionShooterExit(COURT_ACTOR*, int32_t*)
{
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        if (a->control != nullptr) a->control->secondFlags &= ~0x20u;
}

int32_t Bhv_PossessionBystanderUpdate(COURT_ACTOR*, int32_t*) { return Phase() == PHASE_DEAD_BALL ? BHV_RESULT_POP : 0; }

void Bhv_PossessionBystanderExit(COURT_ACTOR* p, int32_t*)
{
    p->ballMask |= kAllBalls;
    if (p->control != nullptr) p->control->flags &= ~POSSESSION_INPUT_IGNORED;
}
