/*
 * Runs the players through a set of free throws: it gives each one a spot, walks him there, has
 * him stand, react and box out, and times the computer shooter's release. TeamPlay_PlaceShooters
 * opens the set and pushes one behaviour per player, whose update then runs on its own frame of
 * int32 slots and pops when the phase is no longer free throws. The shooter's state pushes the
 * approach state while he is without the ball, and the approach pops once he holds it. The
 * retriever fetches the ball and hands it to the shooter; the others pass a ball they hold to the
 * referee. Coordinates are written for the positive z end and turned by the offence's direction.
 */
#include "basketball/code/ai/ftlineup.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/ai/sideline.h"

#include <cfloat>

#include "basketball/code/ai/ballgrab.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/ceremony_local.h"
#include "basketball/code/ai/chase.h"
#include "basketball/code/ai/deadball.h"
#include "basketball/code/ai/emotionmove.h"
#include "basketball/code/ai/ftmove.h"
#include "basketball/code/ai/ftstyle.h"
#include "basketball/code/ai/handoff.h"
#include "basketball/code/ai/refbehave.h"
#include "basketball/code/ai/stepmove.h"
#include "basketball/code/ai/steering.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/fouls.h"
#include "common/code/animation/gamemath.h"
#include "common/code/gamemodes/gamesettings.h"

using namespace ceremony;

namespace {

// Slot numbers into a frame's data array. The states reuse the same numbers, so a slot has meaning
// only together with its state: slot 5 is the shooter's time of arrival but the walk's start time
// in the approach, lane and line-up states. F reads a slot as a float, and V reads four slots as a
// vector.
enum : int32_t {
    // Shooter.
    SH_COUNTED = 1,
    SH_SHOOT_NOW = 2,
    SH_HOLD = 3,
    SH_AT_LINE = 5,
    SH_RELEASE = 6,
    SPOT = 8,     // d8-d11 in every spot state
    FACING = 12,  // d12-d15
    // Approach.
    AP_STATE = 1,
    // Lane and line-up.
    LN_KIND = 2,
    LN_PARTNER_SIDE = 3,
    LN_SIDE = 4,
    LN_START = 5,
    LN_STANCE_DUE = 6,
    LN_TIMER = 7,
    // Retriever: d0-d3 post, d4-d7 facing, d8 ball, d9 arrived.
    RT_POST = 0,
    RT_FACING = 4,
    RT_ARRIVED = 9,
};

// Spots for an attack toward positive z. Row 0 is the shooter's, and FreeThrow_GetSpotRow gives
// null for it. In the lane rows the facing sign points across the lane: the man at x -298.704 has
// 1 and looks toward positive x.
constexpr FT_SPOT_ROW kRows[FT_SPOT_ROWS] = {
    // x          z          lane facing stance side
    {0.0f, FT_LINE_Z, 0, 0, 0, 0},
    {-426.72f, 213.36f, 0, 0, 0, 0},
    {274.32f, 304.8f, 0, 0, 0, 0},
    {-298.704f, 1264.92f, 1, 1, 1, 0},
    {298.704f, 1264.92f, 1, -1, 1, 1},
    {-298.704f, 1143.0f, 1, 1, 0, 1},
    {298.704f, 1143.0f, 1, -1, 0, 0},
    {-298.704f, 1051.5601f, 1, 1, 0, 1},
    {-487.68f, 670.56f, 0, 0, 0, 0},
    {335.28f, 579.12f, 0, 0, 0, 0},
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == FT_SPOT_ROWS);

constexpr float kBasketZ = 1272.54f;
// Angles are 16-bit with 65536 to the full turn, so 20 degrees is 20 / 360 * 65536 = 3641, and
// 0x8000 is half a turn.
constexpr int32_t kTurnLimit = 3641;  // 20 degrees
constexpr int32_t kFaceLimit = 5461;  // 30 degrees
constexpr int32_t kCoachResponseLine = 8;
constexpr float kSlideSpeed = 152.4f;  // cm/s

// While set, the starters put players on their spots at once instead of letting the updates walk
// them there. It stays set until it is switched off or cleared.
bool g_instant;

// Used both as a factor on x and z and, cast to an integer, on the lane facing sign, so it has to
// be a whole 1 or -1.
float Dir() { return OffenceDirection(); }
COURT_ACTOR* Shooter() { return Game_GetState()->call.player; }

// A lane player and his box-out partner become the rebound pair of their side of the lane.
void PairForBoxOut(COURT_ACTOR* p, COURT_ACTOR* partner)
{
    const COURT_ACTOR* shooter = Shooter();
    if (partner == nullptr || shooter == nullptr || p->team == partner->team) return;
    // The first argument is the man from the side that is not shooting, the second the shooter's
    // team-mate, whichever of the two called.
    if (p->team == shooter->team)
        Mvs_AssignLaneBoxOut(partner, p);
    else
        Mvs_AssignLaneBoxOut(p, partner);
}
// Also true with no throws left, not just on the last one.
bool LastShot() { return Game_GetFreeThrowsLeft() <= 1; }

BHV_FRAME* StartSpotState(COURT_ACTOR* p, const BHV_STATE* s, const VECTOR4& spot, const VECTOR4& facing)
{
    if (p == nullptr || p->behaviours == nullptr) return nullptr;
    // A second start leaves the running frame as it is, with its old spot and timers. To give a
    // player a new spot his behaviours must be cleared first, as TeamPlay_PlaceShooters does.
    if (FrameOn(p, s) != nullptr) return nullptr;
    ClearMoveFlags(p, ~0ull);
    BHV_FRAME* f = Bhv_Push(p, s);
    // The zeros matter: the updates read 0 in a time slot as not yet set and fill it on first use.
    std::memset(f->data, 0, sizeof(f->data));
    V(f->data, SPOT) = spot;
    V(f->data, FACING) = facing;
    return f;
}

int32_t FacingAngle(const int32_t* d) { return Math_Atan2ToAngle(V(const_cast<int32_t*>(d), FACING).x, V(const_cast<int32_t*>(d), FACING).z); }

void PlaceNow(COURT_ACTOR* p, const VECTOR4& spot, int32_t facing)
{
    Motion_PlaceActor(p, 1, spot.x, spot.z);
    Anm_SetActorFacing(p, static_cast<ANGLE16>(facing));
    // The steering heading is set with the body's facing so that the two agree when he next moves.
    if (p->moveState != nullptr) p->moveState->steering.heading = static_cast<ANGLE16>(facing);
    Mvs_StandActor(p);
}

// The common walk: slow at first, then by distance, the stick ramped; a last step when near.
void Approach(COURT_ACTOR* p, int32_t* d, float radius)
{
    const VECTOR4 spot = V(d, SPOT);
    const float dist = DistXZ(Pos(p), spot);
    float speed;
    // Needs LN_START to be set beforehand. One second after the start he goes at 0.5 whatever the
    // distance; after two seconds he goes at 0.91 from 800 cm with button 0x1 down, at 0.91 from
    // 300 cm, and at 0.41 from 100 cm.
    if (Gameplay_GetTime() - F(d, LN_START) < 1.5f) {
        speed = 0.5f;
    } else if (dist > 762.0f) {
        speed = 0.91f;
        SetButtons(p, 0x1u);
    } else {
        speed = dist > 152.4f ? 0.91f : 0.41f;
    }
    // Between 60.96 and 228.6 cm a single step that ends on the spot with the right facing is
    // tried first. If it starts, steering is left out for this frame, since the step does the
    // moving.
    if (dist >= 60.96f && dist <= 228.6f && Mvs_StartStepToPoint(p, &spot, FacingAngle(d)) != 0) return;
    const float m = Bhv_RampSpeed(p, p->control != nullptr ? p->control->desiredSpeed : 0.0f, speed, 0.41f, 1.0f);
    Bhv_SteerToPoint(p, &spot, m, radius, 1);
}

// The last few centimetres onto the spot, in both x and z (a slide along x alone never closes a
// gap in depth, and the shooter would wait short of the line for ever).
void SlideTo(COURT_ACTOR* p, const VECTOR4& spot, float speed)
{
    if (p == nullptr || p->motion == nullptr) return;
    const VECTOR4 at = p->motion->current.position;
    const float dx = spot.x - at.x, dz = spot.z - at.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    const float most = speed * TimerRoot_LastFrameTime();
    // The share of the gap covered this frame. At 152.4 cm/s and a frame of 1/60 s the most is
    // 2.54 cm: from 20 cm away k is 0.127, and from 1 cm away k is 1, so he lands exactly on the
    // spot without overshooting.
    const float k = d > most && d > 0.0f ? most / d : 1.0f;
    Motion_PlaceActor(p, 0, at.x + dx * k, at.z + dz * k);
}

void HandToReferee(COURT_ACTOR* p)
{
    // Called on every update while he holds the ball, so the test for a hand-over in progress
    // keeps a second one from being pushed on top of the first.
    COURT_ACTOR* r = Ref_FindHandingIn();
    if (r != nullptr && !Bhv_IsHandingBall(p)) Bhv_PushHandGameBallTo(p, r);
}

void StancesOff(COURT_ACTOR* p) { ClearMoveFlags(p, FT_STANCES); }

bool InEmotion(const COURT_ACTOR* p) { return p->moveState != nullptr && p->moveState->current == &MoveDesc_Emotion; }

void TryReaction(COURT_ACTOR* p)
{
    if (!InEmotion(p)) Emotion_TryStartReaction(p);
}

// Breaks off the walk to the line when he is outside its circle. Other moves are left alone, so it
// can be called on every frame of the approach.
void EndReadyMove(COURT_ACTOR* p)
{
    if (p->moveState != nullptr && p->moveState->current == &MoveDesc_FtWalk) {
        ReleaseLock(p);
        Mvs_StandActor(p);
    }
}

}  // namespace

const BHV_STATE Bhv_FreeThrowShooter = {Bhv_FreeThrowShooterUpdate, Bhv_FreeThrowShooterExit, BHV_FLAG_MARK_GOAL, &Bhv_FreeThrowShooter};
// There is no exit, so the flags it raised stay on when it pops. A shooter state beneath it clears
// the stances in its next update and FT_AT_LINE in its exit.
const BHV_STATE Bhv_FreeThrowApproach = {Bhv_FreeThrowApproachUpdate, nullptr, 0, &Bhv_FreeThrowApproach};
const BHV_STATE Bhv_LaneSpot = {Bhv_LaneSpotUpdate, Bhv_LaneSpotExit, 0, &Bhv_LaneSpot};
const BHV_STATE Bhv_LineUpSpot = {Bhv_LineUpSpotUpdate, Bhv_LineUpSpotExit, 0, &Bhv_LineUpSpot};
const BHV_STATE Bhv_BallRetriever = {Bhv_BallRetrieverUpdate, Bhv_BallRetrieverExit, 0, &Bhv_BallRetriever};

// ---- Spots ----

const FT_SPOT_ROW* FreeThrow_GetSpotRow(int32_t spot) { return spot >= 1 && spot < FT_SPOT_ROWS ? &kRows[spot] : nullptr; }

void Bhv_GetLaneSpot(int32_t spot, VECTOR4* out)
{
    if (out == nullptr) return;
    // A number outside the table falls back to row 0. The result is not turned for the offence's
    // direction; that is left to the caller.
    const int32_t k = spot >= 0 && spot < FT_SPOT_ROWS ? spot : 0;
    *out = VECTOR4{kRows[k].x, 0.0f, kRows[k].z, 1.0f};
}

VECTOR4 FreeThrow_ShooterSpot(COURT_ACTOR* player, int32_t correct)
{
    // Back from the line by his front foot's reach at the release, so that the toes stay behind
    // it; corrected, back by the travel of his walk to the line as well, which carries him there.
    const FREE_THROW_STYLE* style = Player_GetFreeThrowStyle(player);
    const float scale = player != nullptr && player->scale > 0.0f ? player->scale : 1.0f;
    float x = 0.0f;
    float z = FT_LINE_Z - scale * FreeThrow_ShooterLineZ(style);
    if (correct != 0) {
        float dx = 0.0f, dz = 0.0f;
        FreeThrow_RootCorrection(style, &dx, &dz);
        x -= scale * dx;
        z -= scale * dz;
    }
    // Worked out for the positive end, then both signs are turned. That is half a turn about the
    // centre, so a sideways shift stays on the same side of the shooter at either basket.
    return VECTOR4{x * Dir(), 0.0f, z * Dir(), 1.0f};
}

void FreeThrow_SpreadSpot(COURT_ACTOR* player, VECTOR4* spot, VECTOR4* facing)
{
    if (spot == nullptr || player == nullptr) return;
    // In game type 4 he keeps the place where he stands.
    if (Game_GetGameType() == 4) {
        *spot = Pos(player);
    } else {
        int32_t n = 0;
        // His rank from low x to high x, with the shooter left out, so the players keep their
        // left-to-right order and do not cross.
        for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
            if (a != player && a != Shooter() && Pos(a).x < Pos(player).x) ++n;
        // Slots 172.31 cm wide across a width of 1550.8 cm: rank 0 is centred at -689.24, rank 1
        // at -516.93 and rank 8 at 689.24. The shift of up to 36.576 cm still leaves neighbours at
        // least 99 cm apart.
        const float x = static_cast<float>(n) * 172.31111f - 775.4f + 86.155556f + Range(-36.576f, 36.576f);
        // About three times in four he stands 0 to 91.44 cm on the negative side of half court,
        // otherwise 0 to 45.72 cm on the positive side.
        const float z = Range(0.0f, 91.44f) * (Uniform() < 0.23f ? 0.5f : -1.0f);
        *spot = VECTOR4{x, 0.0f, z, 1.0f};
    }
    if (facing != nullptr) *facing = VECTOR4{0.0f, 0.0f, 1.0f, 0.0f};
}

void FreeThrow_SetInstantPlacement(int32_t on) { g_instant = on != 0; }
int32_t FreeThrow_GetInstantPlacement() { return g_instant ? 1 : 0; }
void FreeThrow_ClearInstantPlacement() { g_instant = false; }

void TeamPlay_PlaceShooters(int32_t)
{
    // Comes first, before the shooter, the direction and the number of throws left are read.
    Game_OpenFreeThrows();
    Mvs_ClearLanePairs();  // the pairs of the last throw are struck anew
    COURT_ACTOR* shooter = Shooter();
    const float s = Dir();
    if (IsTeamPlayer(shooter) && shooter->behaviours != nullptr) {
        // He shoots from the line spot; his walk to the line starts from the corrected one.
        const VECTOR4 line = FreeThrow_ShooterSpot(shooter, 0);
        Bhv_ClearAll(shooter);
        Bhv_StartFreeThrowShooter(shooter, &line);
    }
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        if (!IsTeamPlayer(a) || a == shooter || a->behaviours == nullptr) continue;
        VECTOR4 spot{};
        // The row number returned decides the state: no row (0 or out of the table) means a place
        // in the spread line, a lane row the lane state, and another row a line-up spot facing the
        // basket.
        const int32_t lane = DeadBall_PlacePlayer(a, 1, &spot);
        Bhv_ClearAll(a);
        const FT_SPOT_ROW* row = FreeThrow_GetSpotRow(lane);
        if (row == nullptr) {
            VECTOR4 facing{};
            FreeThrow_SpreadSpot(a, &spot, &facing);
            Bhv_StartLineUpSpotFacing(a, &spot, &facing);
        } else if (row->lane != 0) {
            // The facing sign turns with the end. Row 3 has sign 1, so with direction -1 he gets
            // -1 and still looks into the lane from the mirrored spot.
            Bhv_StartLaneSpot(a, &spot, row->facingSign * static_cast<int32_t>(s), row->stanceKind, row->sideFlag);
        } else {
            Bhv_StartLineUpSpot(a, &spot);
        }
    }
}

int32_t TeamPlay_HasFreeThrowShooter(TEAM_AI_RECORD* side)
{
    const COURT_ACTOR* shooter = Shooter();
    return side != nullptr && IsTeamPlayer(shooter) && shooter->team == side ? 1 : 0;
}

void Bhv_FreeThrowReset(COURT_ACTOR* shooter)
{
    BHV_FRAME* f = FrameOn(shooter, &Bhv_FreeThrowShooter);
    if (f == nullptr) return;
    // Puts the release and arrival times back to not set, so the next update starts the wait
    // afresh. SH_COUNTED is kept, so the coach's response is not run again for a throw already
    // counted.
    f->data[0] = 0;
    f->data[SH_SHOOT_NOW] = 0;
    F(f->data, SH_RELEASE) = 0.0f;
    F(f->data, SH_AT_LINE) = 0.0f;
}

// ---- Starters ----

void Bhv_StartFreeThrowShooter(COURT_ACTOR* p, const VECTOR4* spot)
{
    if (p == nullptr || spot == nullptr) return;
    BHV_FRAME* f = StartSpotState(p, &Bhv_FreeThrowShooter, *spot, VECTOR4{0.0f, 0.0f, Dir(), 0.0f});
    if (f == nullptr) return;
    if (p->control != nullptr) {
        Ctrl_SetInputMode(p->control, 5);
        // A person's shooter too is walked to the line and handed the ball by his behaviour: his
        // pad would take him out of it, and one fouled with the ball would stand holding it.
        p->control->flags |= CONTROL_FLAG_HOLD_STILL;
    }
    ClearButtons(p, 0x40u);
    f->data[SH_COUNTED] = Game_GetFreeThrowsLeft();
    // Without instant placement he just stands here, and his update does the walking.
    if (!g_instant) {
        Mvs_StandActor(p);
        return;
    }
    const int32_t type = Game_GetGameType();
    if (type == 7 || type == 8) {
        BALL_RECORD* ball = GameBall();
        if (ball != nullptr && ball->holder != p) {
            // The ball is let go by its present holder before it is given to the shooter.
            if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
            Ball_GiveTo(ball, p);
        }
        Mvs_StartFtStep(p);
    }
    PlaceNow(p, *spot, FacingAngle(f->data));
    Motion_PoseActor(p);
}

void Bhv_StartFreeThrowApproach(COURT_ACTOR* p)
{
    if (p == nullptr) return;
    BHV_FRAME* f = StartSpotState(p, &Bhv_FreeThrowApproach, FreeThrow_ShooterSpot(p, 1), VECTOR4{0.0f, 0.0f, Dir(), 1.0f});
    // Set here because the approach's update does not fill in its own start time, as the lane and
    // line-up updates do.
    if (f != nullptr) F(f->data, LN_START) = Gameplay_GetTime();
}

void Bhv_StartLaneSpot(COURT_ACTOR* p, const VECTOR4* spot, int32_t facingSign, int32_t stanceKind, int32_t sideFlag)
{
    if (spot == nullptr) return;
    const VECTOR4 facing{facingSign >= 0 ? 1.0f : -1.0f, 0.0f, 0.0f, 0.0f};
    BHV_FRAME* f = StartSpotState(p, &Bhv_LaneSpot, *spot, facing);
    if (f == nullptr) return;
    f->data[LN_KIND] = stanceKind;
    f->data[LN_SIDE] = sideFlag;
    F(f->data, LN_START) = 0.0f;
    // Negative means not drawn yet. The time is drawn once he has reached the spot, so a long walk
    // does not use up the delay.
    F(f->data, LN_STANCE_DUE) = -1.0f;
    if (g_instant) PlaceNow(p, *spot, FacingAngle(f->data));
}

void Bhv_StartLineUpSpotFacing(COURT_ACTOR* p, const VECTOR4* spot, const VECTOR4* facing)
{
    if (spot == nullptr || facing == nullptr) return;
    BHV_FRAME* f = StartSpotState(p, &Bhv_LineUpSpot, *spot, *facing);
    if (f == nullptr) return;
    f->data[LN_KIND] = 0;
    F(f->data, LN_START) = 0.0f;
    F(f->data, LN_TIMER) = 0.0f;
    if (g_instant) PlaceNow(p, *spot, FacingAngle(f->data));
}

void Bhv_StartLineUpSpot(COURT_ACTOR* p, const VECTOR4* spot)
{
    if (spot == nullptr) return;
    // Faces from the spot to the basket. From x -426.72, z 213.36 with direction 1 the vector is
    // 426.72, 1059.18; its length does not matter, as just the angle is used.
    const VECTOR4 basket{0.0f, 0.0f, kBasketZ * Dir(), 1.0f};
    const VECTOR4 facing{basket.x - spot->x, 0.0f, basket.z - spot->z, 0.0f};
    Bhv_StartLineUpSpotFacing(p, spot, &facing);
}

void Bhv_StartBallRetriever(COURT_ACTOR* p)
{
    if (p == nullptr || p->behaviours == nullptr || FrameOn(p, &Bhv_BallRetriever) != nullptr) return;
    ClearMoveFlags(p, ~0ull);
    BHV_FRAME* f = Bhv_Push(p, &Bhv_BallRetriever);
    std::memset(f->data, 0, sizeof(f->data));
    const float s = Dir();
    // The post is on the court's middle line, 160.02 cm beyond the basket's z, and he looks back
    // toward the court from it.
    V(f->data, RT_POST) = VECTOR4{0.0f, 0.0f, s * 1432.56f, 1.0f};
    V(f->data, RT_FACING) = VECTOR4{0.0f, 0.0f, -s, 0.0f};
    *reinterpret_cast<BALL_RECORD**>(&f->data[8]) = GameBall();
    // He is put on his post at once, whether or not instant placement is on. The angle matches the
    // facing vector: half a turn when the basket is at positive z.
    PlaceNow(p, V(f->data, RT_POST), s > 0.0f ? 0x8000 : 0);
}

// Ends the computer shooter's wait before his release time, though SH_HOLD still keeps him back.
// It has to be set while he is aiming, because the update clears it during any other move.
void Bhv_SetShootNow(COURT_ACTOR* p)
{
    if (BHV_FRAME* f = FrameOn(p, &Bhv_FreeThrowShooter)) f->data[SH_SHOOT_NOW] = 1;
}
void Bhv_ClearShootNow(COURT_ACTOR* p)
{
    if (BHV_FRAME* f = FrameOn(p, &Bhv_FreeThrowShooter)) f->data[SH_SHOOT_NOW] = 0;
}
int32_t Bhv_GetShootNow(COURT_ACTOR* p)
{
    BHV_FRAME* f = FrameOn(p, &Bhv_FreeThrowShooter);
    return f != nullptr ? f->data[SH_SHOOT_NOW] : 0;
}

void FreeThrow_NudgeToX(COURT_ACTOR* p, float x)
{
    if (p == nullptr || p->motion == nullptr) return;
    const float dx = x - p->motion->current.position.x;
    // At most 600 cm/s, or 10 cm in a frame of 1/60 s, and along x alone; his depth is kept.
    const float most = 600.0f * TimerRoot_LastFrameTime();
    const float step = Math_ClampFloat(dx, -most, most);
    Motion_PlaceActor(p, 0, p->motion->current.position.x + step, p->motion->current.position.z);
}

// ---- Tests ----

int32_t Bhv_IsFreeThrowShooter(COURT_ACTOR* p) { return FrameOn(p, &Bhv_FreeThrowShooter) != nullptr ? 1 : 0; }
int32_t Bhv_IsOnFreeThrowLaneSpot(COURT_ACTOR* p) { return FrameOn(p, &Bhv_LaneSpot) != nullptr ? 1 : 0; }
int32_t Bhv_IsOnLineUpSpot(COURT_ACTOR* p) { return FrameOn(p, &Bhv_LineUpSpot) != nullptr ? 1 : 0; }
int32_t Bhv_IsBallRetriever(COURT_ACTOR* p) { return FrameOn(p, &Bhv_BallRetriever) != nullptr ? 1 : 0; }
// Gives 0 both for a flag of 0 and for a player who is not on a lane spot;
// Bhv_IsOnFreeThrowLaneSpot tells the two apart.
int32_t Bhv_GetLaneSideFlag(COURT_ACTOR* p)
{
    BHV_FRAME* f = FrameOn(p, &Bhv_LaneSpot);
    return f != nullptr ? f->data[LN_SIDE] : 0;
}

void TeamPlay_SkipFreeThrowPresentation()
{
    for (COURT_ACTOR* p = Actor_GetOnCourtPlayers(); p != nullptr; p = Actor_NextInKindList(p)) {
        // The approach state is not in the list, because its spot is where the walk to the line
        // begins. The shooter is put on the line spot kept in his own state.
        for (const BHV_STATE* s : {&Bhv_FreeThrowShooter, &Bhv_LaneSpot, &Bhv_LineUpSpot}) {
            if (BHV_FRAME* f = FrameOn(p, s)) {
                PlaceNow(p, V(f->data, SPOT), FacingAngle(f->data));
                break;
            }
        }
    }
}

// With no free-throw state on the player it returns 0 and leaves out untouched.
int32_t Bhv_GetFreeThrowSpot(COURT_ACTOR* p, VECTOR4* out)
{
    for (const BHV_STATE* s : {&Bhv_FreeThrowShooter, &Bhv_LaneSpot, &Bhv_LineUpSpot}) {
        if (BHV_FRAME* f = FrameOn(p, s)) {
            if (out != nullptr) *out = V(f->data, SPOT);
            return 1;
        }
    }
    return 0;
}

BHV_FRAME* Bhv_FindPhase11State(COURT_ACTOR* actor, int32_t n)
{
    switch (n) {
    case 1: return FrameOn(actor, &Bhv_LaneSpot);
    case 2: return FrameOn(actor, &Bhv_LineUpSpot);
    case 3: return FrameOn(actor, &Bhv_FreeThrowShooter);
    default: return nullptr;
    }
}

int32_t Bhv_FreeThrowWaits(COURT_ACTOR* a)
{
    // Answers for a computer shooter in his aim, by the same tests as the update: held back, or
    // neither told to shoot nor at his release time. A release time of 0 is one not drawn yet and
    // does not count as waiting.
    BHV_FRAME* f = FrameOn(a, &Bhv_FreeThrowShooter);
    if (f == nullptr || !IsComputer(a) || MoveKind(a) != FT_KIND_AIM) return 0;
    if (f->data[SH_HOLD] != 0) return 1;
    return f->data[SH_SHOOT_NOW] == 0 && F(f->data, SH_RELEASE) > 0.0f && Gameplay_GetTime() < F(f->data, SH_RELEASE) ? 1 : 0;
}

int32_t FreeThrow_IsFarFromMiddle(COURT_ACTOR* p) { return IsTeamPlayer(p) && std::fabs(Pos(p).z) > 1036.32f ? 1 : 0; }

int32_t FreeThrow_IsReady(COURT_ACTOR* p)
{
    if (p == nullptr || MoveKind(p) == FT_KIND_WALK) return 0;
    BHV_FRAME* top = p->behaviours != nullptr ? Bhv_GetTop(p->behaviours) : nullptr;
    // Any other top state counts as ready, as does having none. On the approach he is ready once
    // it has marked him as standing inside the circle.
    if (top == nullptr || top->state != &Bhv_FreeThrowApproach) return 1;
    return top->data[AP_STATE] == 1 ? 1 : 0;
}

int32_t Mvs_IsFlag80(COURT_ACTOR* p) { return HasMoveFlags(p, FT_STANCE_A) ? 1 : 0; }
int32_t Mvs_IsFlag100(COURT_ACTOR* p) { return HasMoveFlags(p, FT_STANCE_B) ? 1 : 0; }
int32_t Mvs_IsFlag200(COURT_ACTOR* p) { return HasMoveFlags(p, FT_STANCE_C) ? 1 : 0; }
int32_t Mvs_IsFreeThrowMove(COURT_ACTOR* p)
{
    // A range test, so it relies on the free-throw move kinds lying next to each other from the
    // walk to the shot.
    const uint32_t k = MoveKind(p);
    return k >= FT_KIND_WALK && k <= FT_KIND_SHOT ? 1 : 0;
}

// ---- Updates ----

int32_t Bhv_FreeThrowShooterUpdate(COURT_ACTOR* p, int32_t* d)
{
    if (Phase() != PHASE_FREE_THROWS) return BHV_RESULT_POP;
    // Without the ball the approach takes over. When it pops with the ball in his hands, this
    // update goes on from the arrival at the line.
    if (!Holds(p)) {
        d[0] = 0;
        Bhv_StartFreeThrowApproach(p);
        return BHV_RESULT_RERUN;
    }
    StancesOff(p);
    SetMoveFlags(p, FT_AT_LINE);
    SetActivity(p, 9);
    ClearButtons(p, 0x1u | 0x40u | 0x10000u | 0x20000u);
    const int32_t facing = FacingAngle(d);
    if (p->moveState != nullptr) p->moveState->steering.heading = static_cast<ANGLE16>(facing);
    const VECTOR4 spot = V(d, SPOT);
    const float dist = DistXZ(Pos(p), spot);
    // Beyond 24.384 cm he is steered, from there to 4.572 cm he slides, and nearer he counts as on
    // the spot. From 20 cm the slide takes about a tenth of a second. Once a free-throw move is
    // running its own motion may carry him off the spot, so he is not pulled back.
    if (dist >= 4.572f && !Mvs_IsFreeThrowMove(p)) {
        if (dist > 24.384f) {
            Bhv_SteerToPoint(p, &spot, dist > 152.4f ? 0.91f : 0.41f, 22.86f, 1);
        } else {
            SlideTo(p, spot, kSlideSpeed);
            StopStick(p);
        }
        return 0;
    }
    const int32_t left = Game_GetFreeThrowsLeft();
    // Runs the response once per throw. With two throws left the slot starts at 2, matches and
    // becomes 1; it matches again when one throw is left, and not in the frames between.
    if (d[SH_COUNTED] == left) {
        d[SH_COUNTED] = left - 1;
        Bhv_RunEventResponse(p->team, kCoachResponseLine);
    }
    if (F(d, SH_AT_LINE) == 0.0f) F(d, SH_AT_LINE) = Gameplay_GetTime();
    StopStick(p);
    // The turn gets two seconds from his arrival. After that the routine starts with whatever
    // facing he has, so a turn that does not finish cannot hold up the throw.
    if (AbsGap(Facing(p), facing) > kTurnLimit && Gameplay_GetTime() - F(d, SH_AT_LINE) < 2.0f) {
        TurnTo(p, facing);
        return 0;
    }
    Mvs_StartFtStep(p);
    StopStick(p);
    // A person's shooter goes no further, so nothing is released for him, unless control flag
    // 0x20000 is set.
    if (!IsComputer(p) && (p->control == nullptr || (p->control->flags & 0x20000u) == 0)) return 0;
    // Outside the aim the request and the release time are wiped, so each aim draws a new random
    // wait.
    if (MoveKind(p) != FT_KIND_AIM) {
        d[SH_SHOOT_NOW] = 0;
        F(d, SH_RELEASE) = 0.0f;
        return 0;
    }
    PostAction(p, 0);
    if (F(d, SH_RELEASE) == 0.0f) F(d, SH_RELEASE) = Gameplay_GetTime() + FT_RELEASE_MIN + FT_RELEASE_SPAN * Uniform();
    if (d[SH_SHOOT_NOW] == 0 && Gameplay_GetTime() < F(d, SH_RELEASE)) return 0;
    // Tested after the release time, which keeps running while he is held. If the hold ends late,
    // he shoots on the next update.
    if (d[SH_HOLD] != 0) return 0;
    PostAction(p, FT_ACTION_SHOOT);
    F(d, SH_RELEASE) = 0.0f;
    return 0;
}

void Bhv_FreeThrowShooterExit(COURT_ACTOR* p, int32_t*)
{
    ClearMoveFlags(p, FT_STANCES | FT_AT_LINE);
    SetActivity(p, 0);
    StopStick(p);
}

int32_t Bhv_FreeThrowApproachUpdate(COURT_ACTOR* p, int32_t* d)
{
    // Comes before the phase test, so a move of this kind is left to finish even when the free
    // throws are over.
    if (MoveKind(p) == 0x1C) return 0;
    if (InEmotion(p)) {
        // Remembers that he has been in a reaction. If the ball is in his hands afterwards, it
        // goes back to the referee instead of straight into the next throw.
        d[AP_STATE] = 2;
        StopStick(p);
        return 0;
    }
    if (Phase() != PHASE_FREE_THROWS) return BHV_RESULT_POP;
    if (Holds(p)) {
        // State 2 is the mark left by a reaction. Without it, or in game type 4 with subtype 3, he
        // keeps the ball and the shooter state goes on.
        if (d[AP_STATE] != 2 || (Game_GetGameType() == 4 && GameSettings_GetSubType() == 3)) return BHV_RESULT_POP;
        HandToReferee(p);
        return 0;
    }
    StancesOff(p);
    SetMoveFlags(p, FT_AT_LINE);
    ClearButtons(p, 0x1u | 0x40u | 0x10000u | 0x20000u);
    const VECTOR4 spot = V(d, SPOT);
    const uint32_t kind = MoveKind(p);
    // His routine moves and the idle his walk to the line ends in hold him there over a wider circle:
    // the walk itself may carry him past the narrow one.
    const float radius = Mvs_IsFreeThrowMove(p) || Mvs_IsFtIdle(p) ? 38.1f : 22.86f;
    const float scale = p->scale > 0.0f ? p->scale : 1.0f;
    // The circle alone would let him stand too far forward. With scale 1 and the wider radius he
    // may be 38.1 cm to the side or behind, but no more than 25.4 cm past the spot toward the
    // basket.
    if (DistXZ(Pos(p), spot) <= radius && std::fabs(Pos(p).z) <= std::fabs(spot.z) + scale * 25.4f) {
        SetMoveFlags(p, FT_STANCE_C);
        StopStick(p);
        const int32_t facing = FacingAngle(d);
        if (AbsGap(Facing(p), facing) > kTurnLimit && kind != 0x3B) TurnTo(p, facing);
        // Once his walk to the line has ended he stands in his idle there, ready for the ball (a
        // walk started again at every end would never let the referee see him ready); the idle
        // his last shot left locked is let go, or no hand-over could reach him.
        if (Mvs_IsFtIdle(p))
            Mvs_FtUnlock(p);
        else if (!Mvs_IsFreeThrowMove(p) && kind != 0x0C && kind != 0x3E)
            Mvs_StartFtWalk(p);
        d[AP_STATE] = 1;
        return 0;
    }
    EndReadyMove(p);
    // Back to not ready, so FreeThrow_IsReady says no until he is inside the circle again.
    d[AP_STATE] = 0;
    Approach(p, d, 22.86f);
    // The speed is ramped, so it can still be high when he gets near; this cap slows him at once.
    if (DistXZ(Pos(p), spot) < 152.4f && p->control != nullptr && p->control->desiredSpeed > 0.41f) p->control->desiredSpeed = 0.41f;
    return 0;
}

int32_t Bhv_LaneSpotUpdate(COURT_ACTOR* p, int32_t* d)
{
    if (Phase() != PHASE_FREE_THROWS) return BHV_RESULT_POP;
    if (Holds(p)) {
        HandToReferee(p);
        return 0;
    }
    if (F(d, LN_START) == 0.0f) F(d, LN_START) = Gameplay_GetTime();
    const VECTOR4 spot = V(d, SPOT);
    const VECTOR4 me = Pos(p);
    const float scale = p->scale > 0.0f ? p->scale : 1.0f;
    const float inside = scale * 25.4f;
    // A man on the move has to come within 30.48 cm, but one who stands may be up to 60.96 cm off
    // before he walks again. The gap keeps him from starting and stopping at one limit.
    const float moving = p->control != nullptr && p->control->desiredSpeed != 0.0f ? 30.48f : 60.96f;
    const float dist = DistXZ(me, spot);
    // Being inside the lane is judged more strictly than distance. With scale 1 and a spot at x
    // 298.704, a man at x 270 is 28.7 cm inside and must move out, although he is near enough.
    if (std::fabs(spot.x) - std::fabs(me.x) > inside || dist > moving) {
        StancesOff(p);
        ClearMoveFlags(p, FT_ON_LANE);
        VECTOR4 target = spot;
        // Off his spot's depth he walks round the lane, outside its line, not across it.
        if (std::fabs(me.z - spot.z) > FT_LANE_WALK_ROUND) {
            // For a spot at x 298.704 the detour runs along x 481.584. While he is nearer half
            // court than 762 cm he heads for z 853.44 there, then for the spot's own depth, and
            // last in to the spot.
            target.x = spot.x + Sign(spot.x) * 182.88f;
            if (std::fabs(me.z) < 762.0f) target.z = Dir() * 853.44f;
        }
        int32_t* dd = d;
        const VECTOR4 keep = V(dd, SPOT);
        // Approach takes its target from the slot, so the detour is lent to it for one call. The
        // real spot must be put back, as the next update and Bhv_GetFreeThrowSpot read it.
        V(dd, SPOT) = target;
        Approach(p, dd, 30.48f);
        V(dd, SPOT) = keep;
        return 0;
    }
    const int32_t facing = FacingAngle(d);
    if (AbsGap(Facing(p), facing) > kFaceLimit) TurnTo(p, facing);
    else StopStick(p);
    ClearButtons(p, 0x40u);
    SetMoveFlags(p, FT_ON_LANE);
    SetActivity(p, 9);
    // With scale 1 this is x 274.32, which is 24.384 cm inside the table's 298.704 and so within
    // the 25.4 cm the test above allows.
    FreeThrow_NudgeToX(p, Sign(spot.x) * (scale * 30.48f + 243.84f));
    COURT_ACTOR* holder = BallHolder();
    const uint64_t before = p->moveState != nullptr ? p->moveState->moveFlags & FT_STANCES : 0;
    // Each man draws his own delay of up to two seconds, so the lane does not change stance all at
    // once. It is drawn once per frame's life; when it has passed, later changes follow without
    // delay.
    if (F(d, LN_STANCE_DUE) < 0.0f) F(d, LN_STANCE_DUE) = Gameplay_GetTime() + Range(0.0f, 2.0f);
    const bool due = Gameplay_GetTime() >= F(d, LN_STANCE_DUE);
    if (holder != nullptr && holder == Shooter()) {
        // The last throw can be rebounded, so the men take their rebounding stance and are paired.
        // On earlier throws the stance is dropped instead.
        if (LastShot()) {
            if (due) {
                // The old stance is cleared before the new one is set, so that one stance flag is
                // up at a time.
                ClearMoveFlags(p, FT_STANCES);
                SetMoveFlags(p, d[LN_KIND] == 1 ? FT_STANCE_B : FT_STANCE_A);
                ReleaseLock(p);
                PairForBoxOut(p, LaneSpot_GetBoxOutPartner(p));
            }
        } else if (before != 0) {
            if (due) {
                StancesOff(p);
                if (!InEmotion(p)) ReleaseLock(p);
            }
        }
    } else {
        if (due) {
            ClearMoveFlags(p, FT_STANCES);
            SetMoveFlags(p, FT_STANCE_C);
        }
        BALL_RECORD* ball = GameBall();
        // A loose ball within 76.2 cm is picked up; the next update finds him holding it and
        // passes it to the referee.
        if (ball != nullptr && ball->state == BALL_STATE_LOOSE && DistXZ(Pos(p), BallPos()) < 76.2f) Mvs_StartBallGrab(p, ball, 0);
    }
    const uint64_t after = p->moveState != nullptr ? p->moveState->moveFlags & FT_STANCES : 0;
    if (after != before || AbsGap(Facing(p), facing) <= kFaceLimit) TryReaction(p);
    return 0;
}

void Bhv_LaneSpotExit(COURT_ACTOR* p, int32_t*)
{
    ClearMoveFlags(p, FT_STANCES | FT_ON_LANE);
    SetActivity(p, 0);
}

int32_t Bhv_LineUpSpotUpdate(COURT_ACTOR* p, int32_t* d)
{
    if (Phase() != PHASE_FREE_THROWS) return BHV_RESULT_POP;
    if (Holds(p)) {
        HandToReferee(p);
        return 0;
    }
    if (F(d, LN_START) == 0.0f) F(d, LN_START) = Gameplay_GetTime();
    const VECTOR4 spot = V(d, SPOT);
    // A standing man stays content up to 182.88 cm from his spot, while a walking one goes on to
    // 36.576 cm. Small pushes therefore do not set the line walking again.
    const bool standing = p->control == nullptr || p->control->desiredSpeed == 0.0f || (p->control->stateBits & 0x40u) != 0;
    if (DistXZ(Pos(p), spot) <= (standing ? 182.88f : 36.576f)) {
        StopStick(p);
        SetMoveFlags(p, FT_STANCE_C);
        SetActivity(p, 9);
        if (AbsGap(Facing(p), FacingAngle(d)) <= kFaceLimit) TryReaction(p);
        return 0;
    }
    StancesOff(p);
    Approach(p, d, 36.576f);
    return 0;
}

void Bhv_LineUpSpotExit(COURT_ACTOR* p, int32_t*)
{
    ClearMoveFlags(p, FT_STANCES);
    SetActivity(p, 0);
}

int32_t Bhv_BallRetrieverUpdate(COURT_ACTOR* p, int32_t* d)
{
    ClearButtons(p, 0x40u | 0x10000u | 0x20000u);
    if (Phase() != PHASE_FREE_THROWS) return BHV_RESULT_POP;
    if (Holds(p)) {
        StopStick(p);
        // With the arrival mark gone he walks back to his post after the hand-over.
        d[RT_ARRIVED] = 0;
        if (COURT_ACTOR* shooter = Shooter(); shooter != nullptr && !Bhv_IsHandingBall(p)) Bhv_PushHandGameBallTo(p, shooter);
        return 0;
    }
    const int32_t state = BallState();
    // With the ball free in one of these states he leaves his post and goes after it; in any other
    // state he returns to the post or waits there.
    if (state == BALL_STATE_NEW || state == BALL_STATE_REBOUND || state == BALL_STATE_LOOSE || state == BALL_STATE_DROPPED) {
        d[RT_ARRIVED] = 0;
        Bhv_ChaseGameBall(p, CHASE_TAKE_OVER);
        return 0;
    }
    const VECTOR4 post = V(d, RT_POST);
    const float dist = DistXZ(Pos(p), post);
    // Once he has arrived, being moved off the post does not send him back. The mark is cleared
    // when he chases or holds the ball.
    if (dist > 36.576f && d[RT_ARRIVED] == 0) {
        Bhv_SteerToPoint(p, &post, 1.0f, 0.0f, 1);
        // Steering asks for full speed, and the result is then capped: 0.625 on the way, 0.4
        // within 152.4 cm.
        if (p->control != nullptr) p->control->desiredSpeed = std::fmin(p->control->desiredSpeed, dist < 152.4f ? 0.4f : 0.625f);
        ClearButtons(p, 0x1u);
        return 0;
    }
    d[RT_ARRIVED] = 1;
    const int32_t facing = Math_Atan2ToAngle(V(d, RT_FACING).x, V(d, RT_FACING).z);
    // 1093 is about 6 degrees, much finer than the lane men's 30.
    if (AbsGap(Facing(p), facing) <= 1093) StopStick(p);
    else TurnTo(p, facing);
    return 0;
}

void Bhv_BallRetrieverExit(COURT_ACTOR* p, int32_t*)
{
    ClearButtons(p, 0x40u);
    StopStick(p);
}
