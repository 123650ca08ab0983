// The two timed courses: the shuttle run to four lines and back, twice (the second time with the
// ball), and the two dribbling laps round a course of cones and dribble-move gates.
#include <cmath>

#include "common/code/animation/actor.h"
#include "basketball/code/floormarkers.h"
#include "basketball/code/ai/ballquery.h"
#include "basketball/code/ai/ambientmove.h"
#include "basketball/code/cameralayer.h"
#include "basketball/code/gameplaycamera.h"
#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/ballbody.h"
#include "basketball/code/ai/ballplace.h"
#include "basketball/code/ai/dribblecontext.h"
#include "basketball/code/ai/drill_chal_local.h"
#include "basketball/code/ai/volume.h"
#include "common/code/animation/control.h"
#include "common/code/animation/gamemath.h"
#include "common/code/animation/move.h"
#include "common/code/shell/loading.h"
#include "core/lib.h"
#include "gfx/model.h"

namespace {

// The ring drawn in this colour marks the line due in the shuttle run, and the finish line once
// both dribbling laps are run.
constexpr uint32_t kSpotColour = 0xFFFFD040u;  // the court spot a course or a denial aims at

constexpr float kLineZ[CHALLENGE_LINES] = {-1432.56f, -853.44f, 0.0f, 853.44f, 1432.56f};
constexpr float kBallBehind = 30.48f;
// A move with this flag suspends the position test in Line_Update, so crossing a line during it
// does not count.
constexpr uint64_t kNoReachMove = 0x200000u;
// A move with this flag reaches the line when it finishes, not when it starts; see touchMemory.
constexpr uint64_t kFloorTouchMove = 0x400000u;
constexpr uint32_t kCourseControl = 0x601u;
// Distances short of the line that grade a turn: the check opens at kTurnFar, a turn is well timed
// between kTurnNear and kTurnClose, and past kTurnClose it is late.
constexpr float kTurnFar = 216.408f, kTurnNear = 155.448f, kTurnClose = 124.968f;
constexpr float kStickAgainst = 0.6f;
// Half the depth of the band, along the direction of travel, in which a cone's side is judged. A
// cone at z -1146.05 is judged from -1161.05 to -1131.05.
constexpr float kGateLevel = 15.0f;
constexpr float kArrowBack = 73.152f;

// Text ids of the turn grades and the dribble-move prompts.
constexpr uint32_t kTurnGradeText = 0x7d260;
// Base id; the move code is added. Codes are matched against DribbleCourse_MoveCode, which yields
// 1 to 3, and code 0 shows no prompt.
constexpr uint32_t kDribbleMoveText = 0x7d268;

//                                           kind side segment  x          z
constexpr CHALLENGE_GATE kCourse[CHALLENGE_COURSE_CONSTANT_GATES] = {
    {1, 2, 1, {-563.88f, 0.0f, -1146.05f, 1.0f}}, {1, 3, 1, {-441.96f, 0.0f, -859.54f, 1.0f}},
    {1, 2, 1, {-563.88f, 0.0f, -573.02f, 1.0f}},  {1, 3, 1, {-441.96f, 0.0f, -286.51f, 1.0f}},
    {2, 1, 1, {-502.92f, 0.0f, 152.4f, 1.0f}},    {1, 3, 1, {-441.96f, 0.0f, 573.02f, 1.0f}},
    {1, 2, 1, {-563.88f, 0.0f, 859.54f, 1.0f}},   {1, 2, 3, {-243.84f, 0.0f, 996.7f, 1.0f}},
    {1, 3, 3, {0.0f, 0.0f, 1272.54f, 1.0f}},      {1, 2, 3, {243.84f, 0.0f, 996.7f, 1.0f}},
    {1, 2, 2, {563.88f, 0.0f, 618.74f, 1.0f}},    {1, 3, 2, {441.96f, 0.0f, 323.09f, 1.0f}},
    {2, 1, 2, {502.92f, 0.0f, -152.4f, 1.0f}},    {1, 2, 2, {502.92f, 0.0f, -701.04f, 1.0f}},
    {1, 3, 2, {502.92f, 0.0f, -914.4f, 1.0f}},    {1, 2, 2, {502.92f, 0.0f, -1127.76f, 1.0f}},
};

struct LINE_STATE {
    MODEL_INSTANCE* markers[CHALLENGE_LINES];
    MATRIX4 matrices[CHALLENGE_LINES];
    int32_t reached[CHALLENGE_LINES];
    int32_t touchMemory;
};
// The address of each gateMatrices entry is handed to the volume system and used again to remove
// the set, so this state must stay in place, and the course's gate kinds and count must not change
// while sets are registered.
struct DRIBBLE_STATE {
    MODEL_INSTANCE* cone;
    MODEL_INSTANCE* gateMarkers[2];  // normal, next gate
    MODEL_INSTANCE* arrows[2];
    MODEL_INSTANCE* finish;
    MATRIX4 finishMatrix;
    const VOLUME_SET* coneVolume;
    const VOLUME_SET* gateVolume;
    MATRIX4 gateMatrices[CHALLENGE_COURSE_GATES];
    int32_t registered;  // gates whose volume set is registered
    int32_t built;
    CHALLENGE_COURSE course;
};
LINE_STATE g_line;
DRIBBLE_STATE g_dribble;

COURT_ACTOR* Player() { return ChallengeRun_GetPlayer(); }
// Gives 0 for a missing actor or move state, so callers read that as no flag set.
uint64_t MoveFlags(const COURT_ACTOR* a) { return a != nullptr && a->moveState != nullptr ? a->moveState->moveFlags : 0; }
// True while the ball is hidden, which in the line course marks the first lap. With no ball the
// answer is false.
bool Parked()
{
    const BALL_RECORD* b = chal::GameBall();
    return b != nullptr && (b->flags & BALL_FLAG_HIDDEN) != 0;
}
int32_t LineToReach() { return Progress_GetLineToReach(chal::Progress()); }

void ScoreText(uint32_t text, int32_t positive, int32_t style)
{
    SCORE_MESSAGE m{};
    m.kind = 0;
    m.format = text;
    ScoreLog_Add(DrillChal_GetScoreLog(), &m, positive, style);
}

// ---- LINE_COURSE ----

int32_t Line_BeginLoad(void*)
{
    chal::LoadArchive(CHALLENGE_LINE_COURSE_FILE);
    return 0;
}

// The wait comes first because the markers are made from models in the archive that Line_BeginLoad
// requested.
int32_t Line_Loaded()
{
    Loading_WaitIdle(Loading_GetManager());
    chal::CreateMarkers(CHALLENGE_LINE_COURSE_FILE, CHALLENGE_LINE_MARKER, g_line.markers, CHALLENGE_LINES, true);
    for (int32_t i = 0; i < CHALLENGE_LINES; ++i) g_line.matrices[i] = chal::Placed(1.0f, 1.0f, 0.25f, 0.0f, 0.0f, kLineZ[i]);
    return 0;
}

// The markers were made from the archive's models, so they are freed before the archive goes.
int32_t Line_Unload(void*)
{
    chal::FreeMarkers(g_line.markers, CHALLENGE_LINES);
    chal::UnloadArchive();
    return 0;
}

int32_t Line_End()
{
    ChallengeRun_End();
    for (int32_t i = 0; i < 96; ++i) chal::Scratch()[i] = 0;
    g_line.touchMemory = 0;
    return 0;
}

// The first lap is run without the ball: a held ball is released before it is hidden, so no player
// keeps a hidden ball. The reach counts start again from 0 here, and the course's control flags
// are added on top of those the common control setup leaves.
int32_t Line_Setup()
{
    ChallengeRun_Setup();
    if (BALL_RECORD* ball = chal::GameBall()) {
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_DROPPED);
        ball->flags |= BALL_FLAG_HIDDEN;
    }
    COURT_ACTOR* player = Player();
    Camera_SetForcedSubject(player);
    for (int32_t& r : g_line.reached) r = 0;
    g_line.touchMemory = 0;
    ChallengeRun_SetupControl(player, CHALLENGE_LINE_COURSE);
    if (CONTROL_RECORD* c = chal::Control(player)) c->flags |= kCourseControl;
    return 0;
}

// Counts the line for its marker band, advances the progress and turns the play direction for the
// next leg. Callers pass the line that is due at that moment, since the count and the turn happen
// whatever LineCourse_Reach decides.
void Reach(int32_t line)
{
    if (line > 0 && line < CHALLENGE_LINES) ++g_line.reached[line];
    LineCourse_Reach(line);
    chal::ReverseDirection();
}

void TurnCheck(COURT_ACTOR* player, int32_t t)
{
    CONTROL_RECORD* c = chal::Control(player);
    if (!Parked() || c == nullptr || (c->flags & 0x1u) != 0) return;
    const float z = kLineZ[t], p = chal::PosZ(player);
    const float stick = c->desiredSpeed * Math_CosAngle16(c->desiredHeading);
    int32_t grade;
    if (t > 0) {
        if (!(p > z - kTurnFar)) return;
        if (p > z - kTurnClose)
            grade = 2;
        else if (stick < -kStickAgainst)
            grade = p > z - kTurnNear ? 1 : 0;
        else
            return;
    } else {
        // The same bands mirrored for the run home, where z falls: the check opens below
        // -1216.152, and the good turn lies between -1277.112 and -1307.592.
        if (!(p < z + kTurnFar)) return;
        if (p < z + kTurnClose)
            grade = 2;
        else if (stick > kStickAgainst)
            grade = p < z + kTurnNear ? 1 : 0;
        else
            return;
    }
    ScoreText(kTurnGradeText + static_cast<uint32_t>(grade), grade == 1 ? 1 : 0, grade == 1 ? 3 : 4);
    Mvs_TryTurnStepMoving(player);  // the grade is scored; the turn is the same step
}

void Line_Update(float dt)
{
    ChallengeRun_Update(dt);
    COURT_ACTOR* player = Player();
    const int32_t t = LineToReach();
    CHALLENGE_PROGRESS* progress = chal::Progress();
    BALL_RECORD* ball = chal::GameBall();
    if (!DrillChal_AreAllDone() && t == 0 && g_line.reached[4] > 0 && Parked() && ball != nullptr) {
        ball->flags &= ~BALL_FLAG_HIDDEN;
        if (ball->holder != nullptr) Ball_Release(ball, BALL_STATE_LOOSE);
        if (ball->physics != nullptr) {
            ball->physics->position = VECTOR4{0.0f, BALL_BASE_RADIUS, kLineZ[0] - kBallBehind, 1.0f};
            // The position was written straight into the physics record in centimetres, so the
            // body must be synchronised with it before the ball is stopped and set loose.
            BallBody_SyncPositionFromCm(ball->physics);
            Ball_Stop(ball);
        }
        Ball_SetState(ball, BALL_STATE_LOOSE);
    }
    if (player != nullptr) {
        TurnCheck(player, t);
        // Picking up the ball is armed only while it is hidden.
        if (player->behaviours != nullptr) Bhv_SetPickupArmed(player->behaviours, Parked() ? 1 : 0);
        const uint64_t flags = MoveFlags(player);
        const bool secondLap = Progress_GetLineLaps(progress) != 0;
        const bool held = chal::HoldsBall(player);
        if (chal::ScoringOn() && (flags & kNoReachMove) == 0) {
            const float z = chal::PosZ(player);
            if (t > 0 && z > kLineZ[t] && (!secondLap || held))
                Reach(t);
            else if (t == 0 && z < kLineZ[0] && (!secondLap || (held && !Progress_IsComplete(progress))))
                Reach(0);
        }
        const int32_t touching = (flags & kFloorTouchMove) != 0 ? 1 : 0;
        // Acts on the update where the floor-touch flag has just dropped, so one touch reaches one
        // line however many updates the move lasts. The line due is taken as it stands, without a
        // position test.
        if (g_line.touchMemory && !touching) Reach(LineToReach());
        g_line.touchMemory = touching;
    }
    // Read again because Reach may have moved the target during this update; the old value would
    // light the wrong marker.
    const int32_t now = LineToReach();
    for (int32_t i = 0; i < CHALLENGE_LINES; ++i) {
        const int32_t r = g_line.reached[i];
        // The line due takes band 1 whatever its count; the others show band 2 after one reach,
        // band 3 after two and band 0 otherwise.
        const int32_t band = i == now ? 1 : r == 1 ? 2 : r == 2 ? 3 : 0;
        Marker_PlayBand(g_line.markers[i], band, CHALLENGE_LINE_BANDS, dt);
    }
}

void Line_Draw(int32_t pass)
{
    if (pass != 2) return;
    for (int32_t i = 0; i < CHALLENGE_LINES; ++i) Marker_SetTransform(g_line.markers[i], &g_line.matrices[i]);
    const VECTOR4 spot{0.0f, 0.0f, kLineZ[LineToReach()], 1.0f};
    Marker_DrawRing(&spot, kSpotColour, 1.0f);
}

// Pausing on a result of 1 keeps the finishing time from running on after the course is over;
// other results pass through untouched.
int32_t Course_IsOver()
{
    const int32_t over = ChallengeRun_IsOver();
    if (over == 1) ChallengeRun_PauseClock();
    return over;
}

// ---- DRIBBLE_COURSE ----

int32_t Dribble_BeginLoad(void*)
{
    chal::LoadArchive(CHALLENGE_DRIBBLE_COURSE_FILE);
    return 0;
}

// Removes each volume set with the same set and matrix address that BuildOnce added it with.
// Clearing built lets the next setup register them again, and a second call finds registered at 0
// and does nothing.
void Unregister()
{
    DRIBBLE_STATE& d = g_dribble;
    for (int32_t g = 0; g < d.registered && g < d.course.count; ++g)
        Volume_RemoveSet(d.course.gates[g].kind == 1 ? d.coneVolume : d.gateVolume, &d.gateMatrices[g]);
    d.registered = 0;
    d.built = 0;
}

// The cone and finish are single models drawn wherever needed, while gate markers and arrows come
// in pairs so that the next gate can play a different band from the rest at the same time.
int32_t Dribble_Loaded()
{
    Loading_WaitIdle(Loading_GetManager());
    DRIBBLE_STATE& d = g_dribble;
    const char16_t* file = CHALLENGE_DRIBBLE_COURSE_FILE;
    d.cone = Challenge_FindModel(file, CHALLENGE_CONE);
    d.coneVolume = Challenge_FindVolume(file, CHALLENGE_CONE);
    d.gateVolume = Challenge_FindVolume(file, CHALLENGE_MOVE_GATE);
    chal::CreateMarkers(file, CHALLENGE_MOVE_GATE, d.gateMarkers, 2, false);
    chal::CreateMarkers(file, CHALLENGE_ARROW, d.arrows, 2, true);
    d.finish = Challenge_FindModel(file, CHALLENGE_LINE_MARKER);
    Challenge_ClearRenderState3(d.finish);
    d.finishMatrix = chal::Placed(1.0f, 1.0f, 0.25f, 0.0f, 0.0f, kLineZ[0]);
    return 0;
}

// The volume sets come from the archive, so they are unregistered before it is unloaded. Only the
// created marker pairs are freed; the cone and finish were merely looked up, so their pointers are
// just cleared.
int32_t Dribble_Unload(void*)
{
    Unregister();
    DRIBBLE_STATE& d = g_dribble;
    chal::FreeMarkers(d.gateMarkers, 2);
    chal::FreeMarkers(d.arrows, 2);
    d.cone = d.finish = nullptr;
    d.coneVolume = d.gateVolume = nullptr;
    chal::UnloadArchive();
    return 0;
}

int32_t Dribble_End()
{
    ChallengeRun_End();
    Unregister();
    for (int32_t& w : Drill_GetState()->scratch) w = 0;
    return 0;
}

int32_t Dribble_Restart()
{
    ChallengeRun_Restart();
    Unregister();
    return 0;
}

// The built flag keeps a repeated setup from registering every gate's volumes twice. The matrices
// are filled before they are handed over.
void BuildOnce()
{
    DRIBBLE_STATE& d = g_dribble;
    if (d.built) return;
    for (int32_t g = 0; g < d.course.count; ++g) {
        const CHALLENGE_GATE& gate = d.course.gates[g];
        d.gateMatrices[g] = chal::Placed(1.0f, 1.0f, 1.0f, gate.position.x, gate.position.y, gate.position.z);
        Volume_AddSet(gate.kind == 1 ? d.coneVolume : d.gateVolume, &d.gateMatrices[g]);
    }
    d.registered = d.course.count;
    d.built = 1;
}

int32_t Dribble_Setup()
{
    ChallengeRun_Setup();
    BuildOnce();
    COURT_ACTOR* player = Player();
    ChallengeRun_SetupControl(player, CHALLENGE_DRIBBLE_COURSE);
    ChallengeRun_GiveBall(player);
    ChallengeRun_SetAttemptRunning(0);
    if (CONTROL_RECORD* c = chal::Control(player)) c->flags |= kCourseControl;
    return 0;
}

// Tells whether the player is on the side of the cone the gate asks for. Going up the court, side
// 2 means a smaller x than the cone: at x -563.88 a player at -600 passes and one at -500 does
// not. Coming back the x test is reversed, and across the far end z is compared instead. Standing
// exactly in line counts as side 3.
bool RightSide(const CHALLENGE_GATE& g, float px, float pz)
{
    bool two;
    switch (g.segment) {
    case 1: two = g.position.x > px; break;
    case 2: two = g.position.x < px; break;
    case 3: two = g.position.z > pz; break;
    default: return false;
    }
    return g.side == 2 ? two : g.side == 3 ? !two : false;
}

void Dribble_Update(float dt)
{
    ChallengeRun_Update(dt);
    // The prompt is hidden on every update and shown again below only while a dribble-move gate is
    // next, so it cannot outlast its gate.
    ChallengePrompt_Hide();
    CHALLENGE_PROGRESS* progress = chal::Progress();
    COURT_ACTOR* player = Player();
    const CHALLENGE_COURSE& course = g_dribble.course;
    if (player != nullptr && chal::PosZ(player) < kLineZ[0]) {
        Progress_CheckDribbleDone(progress);
        // Testing for direction -1 keeps the finished player from turning the play again on each
        // update he spends behind the line.
        if (Progress_IsComplete(progress) && Camera_GetPlayDirection() == -1) chal::ReverseDirection();
    }
    const int32_t next = Progress_GetNextGate(progress);
    if (player != nullptr && next >= 0 && next < course.count) {
        const CHALLENGE_GATE& g = course.gates[next];
        if (g.kind == 2) {
            // A move is picked only when none is pending, so the request stays the same until
            // DribbleCourse_CheckMove clears it.
            if (Progress_GetDribbleMove(progress) == 0) Progress_PickDribbleMove(progress);
            const int32_t move = Progress_GetDribbleMove(progress);
            if (move != 0) ChallengePrompt_Show(kDribbleMoveText + static_cast<uint32_t>(move));
        } else if (g.kind == 1) {
            const float px = chal::PosX(player), pz = chal::PosZ(player);
            // Across the far end the player travels along x, so nearness is measured in x; on the
            // other two segments it is measured in z.
            const bool level = g.segment == 3 ? std::fabs(px - g.position.x) < kGateLevel : std::fabs(pz - g.position.z) < kGateLevel;
            if (level && RightSide(g, px, pz)) {
                DribbleCourse_Pass(next);
                const int32_t after = Progress_GetNextGate(progress);
                // Gate 10 is the first on the way back down, and 0 means the lap has just wrapped,
                // so the play direction turns at these two points. Gates 9 and 15, which lead to
                // them, are both cones, so only cone passes need this test.
                if (after == 0 || after == 10) chal::ReverseDirection();
            }
        }
    }
    if (chal::HoldsBall(player))
        if (DRIBBLE_MODEL_STATE* ds = PlayerMotionDribble_GetModelState(player)) ds->motionWord &= ~0x20;
    const int32_t laps = Progress_GetDribbleLaps(progress);
    const bool complete = Progress_IsComplete(progress) != 0;
    Marker_PlayBand(g_dribble.finish, complete ? 3 : laps > 1 ? 1 : 0, CHALLENGE_LINE_BANDS, dt);
    for (int32_t i = 0; i < 2; ++i) {
        Marker_PlayBand(g_dribble.arrows[i], i, CHALLENGE_GATE_BANDS, dt);
        Marker_PlayBand(g_dribble.gateMarkers[i], i, CHALLENGE_GATE_BANDS, dt);
    }
    // Runs last so that a successful move also hides the prompt shown earlier in this update.
    DribbleCourse_CheckMove();
}

VECTOR4 SegmentDirection(int32_t segment)
{
    if (segment == 2) return VECTOR4{0.0f, 0.0f, -1.0f, 0.0f};
    if (segment == 3) return VECTOR4{1.0f, 0.0f, 0.0f, 0.0f};
    return VECTOR4{0.0f, 0.0f, 1.0f, 0.0f};
}

// Cones and gate markers are drawn in every pass; the finish line, its ring and the arrows only in
// pass 2. The ring appears once both laps are run but the course is not yet complete.
void Dribble_Draw(int32_t pass)
{
    DRIBBLE_STATE& d = g_dribble;
    CHALLENGE_PROGRESS* progress = chal::Progress();
    const int32_t next = Progress_GetNextGate(progress);
    const bool lastLeg = Progress_GetDribbleLaps(progress) > 1 && !Progress_IsComplete(progress);
    if (pass == 2) {
        Marker_SetTransform(d.finish, &d.finishMatrix);
        if (lastLeg) {
            const VECTOR4 spot{0.0f, 0.0f, kLineZ[0], 1.0f};
            Marker_DrawRing(&spot, kSpotColour, 1.0f);
        }
    }
    for (int32_t g = 0; g < d.course.count; ++g) {
        const CHALLENGE_GATE& gate = d.course.gates[g];
        const MATRIX4 at = chal::Placed(1.0f, 1.0f, 1.0f, gate.position.x, gate.position.y, gate.position.z);
        if (gate.kind == 1)
            Marker_SetTransform(d.cone, &at);
        else if (gate.kind == 2)
            Marker_SetTransform(d.gateMarkers[g == next ? 1 : 0], &at);
        if (pass != 2 || gate.side == 1) continue;
        const VECTOR4 dir = SegmentDirection(gate.segment);
        // Heading in degrees measured from +z towards +x: 0 up the court, 90 across the far end,
        // 180 back down.
        const float heading = std::atan2(dir.x, dir.z) * 57.2957795f;
        const float c = gate.segment == 3 ? heading : heading - 90.0f;
        const float b = gate.segment == 3 ? -1.0f : 1.0f;
        // Slants the arrow by 30 degrees to the side to be taken. Up the court c is -90 and b is
        // 1, giving 60 for side 2 and 120 for side 3; across the far end c is 90 and b is -1,
        // giving 300 and 240.
        const float degrees = gate.side == 2 ? c + 180.0f - 30.0f * b : c + 180.0f + 30.0f * b;
        const MATRIX4 arrow = chal::Placed(1.0f, 1.0f, 1.0f, gate.position.x - kArrowBack * dir.x, gate.position.y,
                                           gate.position.z - kArrowBack * dir.z, Math_DegreesToAngle(degrees));
        Marker_SetTransform(d.arrows[g == next ? 1 : 0], &arrow);
    }
}

}  // namespace

// The course's hooks are set after the defaults so that they replace them; hooks not set here,
// such as restart, keep the default.
int32_t LineCourse_Start()
{
    ChallengeRun_Init();
    ChallengeRun_InstallDefaults();
    Drill_SetBeginLoad(Line_BeginLoad);
    Drill_SetLoaded(Line_Loaded);
    Drill_SetUnload(Line_Unload);
    Drill_SetEnd(Line_End);
    Drill_SetSetup(Line_Setup);
    Drill_SetUpdate(Line_Update);
    Drill_SetDraw(Line_Draw);
    Drill_SetIsOver(Course_IsOver);
    return 0;
}

// Replaces restart as well, because the registered gate volumes must be dropped then. The gate
// list is built here, before setup places and registers the gates from it.
int32_t DribbleCourse_Start()
{
    ChallengeRun_Init();
    ChallengeRun_InstallDefaults();
    Drill_SetBeginLoad(Dribble_BeginLoad);
    Drill_SetLoaded(Dribble_Loaded);
    Drill_SetUnload(Dribble_Unload);
    Drill_SetEnd(Dribble_End);
    Drill_SetSetup(Dribble_Setup);
    Drill_SetUpdate(Dribble_Update);
    Drill_SetDraw(Dribble_Draw);
    Drill_SetIsOver(Course_IsOver);
    Drill_SetRestart(Dribble_Restart);
    DribbleCourse_Build(&g_dribble.course);
    return 0;
}

float LineCourse_GetLineZ(int32_t line) { return line >= 0 && line < CHALLENGE_LINES ? kLineZ[line] : 0.0f; }
int32_t LineCourse_GetReachCount(int32_t line) { return line >= 0 && line < CHALLENGE_LINES ? g_line.reached[line] : 0; }
MODEL_INSTANCE* LineCourse_GetMarker(int32_t line) { return line >= 0 && line < CHALLENGE_LINES ? g_line.markers[line] : nullptr; }

void LineCourse_Reach(int32_t line)
{
    CHALLENGE_PROGRESS* p = chal::Progress();
    if (DrillChal_GetChallengeType(p) != CHALLENGE_LINE_COURSE) return;
    int32_t &toReach = p->c[0], &returning = p->c[1], &laps = p->c[2];
    if (returning) {
        if (line != 0) return;
        if (toReach >= 1 && toReach <= 3) {
            ++toReach;
        } else if (toReach == 4) {
            if (laps == 0) {
                toReach = 1;
                laps = 1;
            } else {
                toReach = 0;
            }
        }
        returning = 0;
    } else if (line != 0 && line == toReach) {
        returning = 1;
    }
}

const CHALLENGE_COURSE* DribbleCourse_Get() { return &g_dribble.course; }

int32_t Course_AddGate(CHALLENGE_COURSE* course, const CHALLENGE_GATE* gate)
{
    if (course == nullptr || gate == nullptr) return 0;
    if (course->count < 0 || course->count >= CHALLENGE_COURSE_GATES) {
        ZQ_WARNING("a course holds at most 20 gates; the gate is refused");
        return 0;
    }
    course->gates[course->count++] = *gate;
    return 1;
}

// Emptying the list first makes a rebuild replace the course instead of adding to it.
void DribbleCourse_Build(CHALLENGE_COURSE* course)
{
    if (course == nullptr) return;
    course->count = 0;
    for (const CHALLENGE_GATE& g : kCourse) Course_AddGate(course, &g);
}

// Only the gate that is due counts, so a repeated or skipped gate changes nothing. Passing gate 15
// of the 16 makes next 16, which adds a lap and wraps to gate 0. The type test comes before the
// slots are used because the line course keeps other values in the same ones.
void DribbleCourse_Pass(int32_t gate)
{
    CHALLENGE_PROGRESS* p = chal::Progress();
    if (DrillChal_GetChallengeType(p) != CHALLENGE_DRIBBLE_COURSE || gate != Progress_GetNextGate(p)) return;
    int32_t &next = p->c[1], &laps = p->c[2];
    if (++next >= g_dribble.course.count) {
        ++laps;
        next = 0;
    }
}

int32_t DribbleCourse_MoveCode(int32_t move)
{
    switch (move) {
    case 10: return 1;
    case 5: return 2;
    case 9: return 3;
    default: return 0;
    }
}

// Passes a dribble-move gate when the player performs the requested move: action code 5 becomes 2
// and passes only if 2 was picked. Nothing counts while scoring is off or after two laps.
void DribbleCourse_CheckMove()
{
    if (ChallengeRun_IsScoringOff()) return;
    COURT_ACTOR* player = Player();
    DRIBBLE_MODEL_STATE* ds = player != nullptr ? PlayerMotionDribble_GetModelState(player) : nullptr;
    if (ds == nullptr) return;
    CHALLENGE_PROGRESS* p = chal::Progress();
    const int32_t next = Progress_GetNextGate(p);
    if (next < 0 || next >= g_dribble.course.count || g_dribble.course.gates[next].kind != 2) return;
    if (Progress_GetDribbleLaps(p) >= 2) return;
    const int32_t code = DribbleCourse_MoveCode(ds->actionCode);
    if (code == 0 || code != Progress_GetDribbleMove(p)) return;
    DribbleCourse_Pass(next);
    // Clearing the pending move makes Dribble_Update pick a fresh one at the next dribble-move
    // gate.
    p->c[0] = 0;
    ChallengePrompt_Hide();
}

int32_t DribbleCourse_IsBuilt() { return g_dribble.built; }
