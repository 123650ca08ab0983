#include "hpl/code/gamemodes/shootout.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamemodehooks.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/statstore.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actormotion.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/aigeom.h"
#include "basketball/code/ai/anmcatalogue.h"
#include "basketball/code/ai/anmchannel.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/pad.h"
#include "basketball/code/ai/paduser.h"
#include "basketball/code/ai/shotchance.h"
#include "basketball/code/ai/shottests.h"
#include "basketball/code/ai/teamai.h"
#include "basketball/code/ai/usercontrol.h"
#include "basketball/code/ai/volume.h"
#include "basketball/code/director/gamedirector.h"
#include "common/code/animation/anmsample.h"
#include "common/code/camera/camera.h"
#include "common/code/content/cue.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/online/inputsync.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/shell/gameloop.h"
#include "hpl/code/menus/playerselect.h"
#include "basketball/code/achievement.h"
#include "common/code/arena/playershadow.h"
#include "core/hash.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/view.h"
#include "host/os/os.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/gamerequest.h"
#include "hpl/code/gamemodes/shootoutactors.h"
#include "platform/keyboard.h"
#include "zqresource/resource.h"
#include "core/maths.h"

namespace {

// {duration in seconds (the largest float: until skipped), skippable, seconds before a skip}
struct SHOOTOUT_STAGE_ROW {
    float duration;
    int32_t skippable;
    float skipDelay;
};

const SHOOTOUT_STAGE_ROW kStages[] = {
    {0.0f, 0, 0.0f},      // 0 idle
    {FLT_MAX, 1, 1.0f},   // 1 introduction
    {0.0f, 0, 0.0f},      // 2 a round begins
    {0.0f, 0, 0.0f},      // 3 the next shooter walks to the first rack
    {4.0f, 0, 0.0f},      // 4 ready
    {60.0f, 0, 0.0f},     // 5 shooting
    {6.0f, 1, 4.0f},      // 6 time up
    {0.0f, 0, 0.0f},      // 7 the shooter is done
    {0.0f, 0, 0.0f},      // 8 decision
    {FLT_MAX, 1, 1.0f},   // 9 the winner
    {0.0f, 0, 0.0f},      // 10 over
};
static_assert(sizeof(kStages) / sizeof(kStages[0]) == SHOOTOUT_STAGES);

constexpr uint32_t kSkipButton = 4u;
constexpr uint32_t kShooterHoldFlag = 0x80000u;
constexpr int32_t kEndOfGameRequest = 3;
constexpr int32_t kStageEvent = 212;
constexpr int32_t kPointsStat = 29;
constexpr int32_t kAimButton = 11;
constexpr int32_t kAimStick = 1;
constexpr float kCollectHeight = 91.44f;
constexpr float kNudgeRange = 152.4f;
constexpr float kMeterAfterRelease = 0.8f;
constexpr float kBasketZ = 1272.54f;
// A chain of stage entries that never settles is a fault, not a show.
constexpr int32_t kMaxEntryDepth = 32;
constexpr VECTOR4 kNoOffset = {0.0f, 0.0f, 0.0f, 0.0f};
alignas(16) CAMERA_VIEW g_meterView;

// Every bound of the scene's volumes, element by element.
// A rack or a cart is a thing beside the court, not a wall across it.
constexpr float kLargestVolume = 500.0f;

MODEL_INSTANCE* FindModel(ZQRESOURCE_GLOBAL* resources, NAME_HASH name)
{
    return static_cast<MODEL_INSTANCE*>(
        Resource_Query(resources, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, name, RESOURCE_TYPE_SCNE, nullptr, 0}));
}

const VOLUME_SET* FindVolume(ZQRESOURCE_GLOBAL* resources, NAME_HASH name)
{
    return static_cast<const VOLUME_SET*>(
        Resource_Query(resources, 0, RESOURCE_KEY{VOLUME_BLOCK_CLASS, 0, name, VOLUME_RESOURCE_TYPE, nullptr, 0}));
}

SHOOTOUT_ROUND g_round;
SHOT_METER_STATE g_meter;
SHOOTOUT_SCENE g_scene;
int32_t g_entryDepth;

GAME_SETTINGS* Settings() { return GameSettings_GetRecord(); }

COURT_ACTOR* NextInList(const COURT_ACTOR* a) { return reinterpret_cast<COURT_ACTOR*>(a->listLinkB); }

const SHOOTOUT_STAGE_ROW& Row(int32_t stage)
{
    return kStages[stage >= 0 && stage < SHOOTOUT_STAGES ? stage : SHOOTOUT_STAGE_IDLE];
}

int32_t RecordOfActor(const COURT_ACTOR* actor)
{
    if (actor == nullptr) return -1;
    for (int32_t i = 0; i < SHOOTOUT_SHOOTERS; ++i)
        if (g_round.shooters[i].actor == actor) return i;
    return -1;
}

int32_t ScoreOfRecord(int32_t i)
{
    const SHOOTOUT_SHOOTER& s = g_round.shooters[i];
    if (s.player == nullptr) return 0;
    return static_cast<int32_t>(StatStore_GetPlayerStat(s.player, kPointsStat, 0)) - s.baseScore;
}

int32_t ShooterController(const COURT_ACTOR* actor)
{
    const int32_t i = RecordOfActor(actor);
    return i >= 0 ? g_round.shooters[i].controller : -1;
}

void HoldShooterInput(COURT_ACTOR* shooter)
{
    if (shooter == nullptr || shooter->control == nullptr) return;
    shooter->control->flags |= kShooterHoldFlag;
    shooter->control->desiredSpeed = 0.0f;
    shooter->control->desiredHeading = 0;
}

void GiveUserControl(COURT_ACTOR* shooter)
{
    const int32_t controller = ShooterController(shooter);
    if (shooter == nullptr || controller < 0) return;
    COURT_ACTOR* current = Ctrl_FindPlayerByController(controller);
    if (current == shooter) return;
    if (current != nullptr)
        Ctrl_SwapUserControl(current, shooter);
    else
        Ctrl_AssignController(shooter, controller);
}

void RestartRecorder()
{
    Replay_ResetRecorder();
    Replay_ResumeRecording(0);
}

// The first player after the current shooter (or from the side's first) with a record not out.
int32_t ChooseNextShooter()
{
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    COURT_ACTOR* a = nullptr;
    if (g_round.shooter != nullptr)
        a = NextInList(g_round.shooter);
    else if (away != nullptr)
        a = away->onCourt;
    for (; a != nullptr; a = NextInList(a)) {
        const int32_t i = RecordOfActor(a);
        if (i < 0 || g_round.shooters[i].out) continue;
        ThreePtShootout_SetShooter(a);
        ShotMeter_SetupShooter(a);
        return 1;
    }
    g_round.shooter = nullptr;
    return 0;
}

void EnterNextShooter()
{
    g_round.ball = ThreePtShootout_TakeFirstBall();
    ShootoutActor_RunAction(g_round.shooter, 3);
    GiveUserControl(g_round.shooter);
}

void SettleTieRound()
{
    const int32_t best = ThreePtShootout_GetBestScore();
    int32_t stayed = 0;
    for (int32_t i = 0; i < SHOOTOUT_SHOOTERS; ++i) {
        SHOOTOUT_SHOOTER& s = g_round.shooters[i];
        if (s.out) continue;
        const int32_t score = ScoreOfRecord(i);
        s.baseScore += score;
        if (score == best)
            ++stayed;
        else
            s.out = 1;
    }
    Settings()->specialEventIndex = stayed;
}

void CelebrateWinner()
{
    COURT_ACTOR* leader = ThreePtShootout_GetLeader();
    const int32_t controller = ShooterController(leader);
    if (controller < 0) return;
    Achievement_UnlockLevel(GameSettings_GetControllerProfile(controller), 3, 1);
    PlayerSelect_AddWinner(controller);
}

void Enter(int32_t stage)
{
    switch (stage) {
    case SHOOTOUT_STAGE_INTRO:
        ShootoutActors_Setup();
        for (int32_t i = Settings()->specialEventIndex; i < SHOOTOUT_SHOOTERS; ++i)
            if (i >= 0) g_round.shooters[i].out = 1;
        RestartRecorder();
        break;
    case SHOOTOUT_STAGE_ROUND:
        ShootoutActors_Setup();
        ChooseNextShooter();
        RestartRecorder();
        break;
    case SHOOTOUT_STAGE_NEXT_SHOOTER:
        EnterNextShooter();
        break;
    case SHOOTOUT_STAGE_READY:
        ShootoutActor_RunAction(g_round.shooter, 4);
        RestartRecorder();
        break;
    case SHOOTOUT_STAGE_SHOOTING:
        Camera_RestartGameplayCamera();
        break;
    case SHOOTOUT_STAGE_TIME_UP:
        ShootoutActor_RunAction(g_round.shooter, 5);
        break;
    case SHOOTOUT_STAGE_SHOOTER_DONE:
        HoldShooterInput(g_round.shooter);
        ShootoutActor_RunAction(g_round.shooter, 6);
        break;
    case SHOOTOUT_STAGE_OVER:
        CelebrateWinner();
        GameRequest_Post(kEndOfGameRequest, 0);
        break;
    default:
        break;
    }
}

// A stage set directly, its entry done in place by the caller.
void SetDirect(int32_t stage)
{
    g_round.stage = stage;
    g_round.stageTime = 0.0f;
}

void Settle()
{
    GameDirector_PostEvent(kStageEvent);
    ThreePtShootout_Update(0.0f);
}

void TrySkip()
{
    if (ThreePtShootout_CanSkip()) ThreePtShootout_Advance();
}

// The cart's box on the floor, from its collision volume's extents.
int32_t TouchesCart(const VECTOR4& p)
{
    if (!g_scene.active) return 0;
    const float hx = g_scene.cartExtents[1] * 0.5f;
    const float hz = g_scene.cartExtents[0];
    const float dx = p.x - g_scene.cartTransform.m[3][0];
    const float dz = p.z - g_scene.cartTransform.m[3][2];
    return std::fabs(dx) <= hx && std::fabs(dz) <= hz ? 1 : 0;
}

void CollectBalls()
{
    for (BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
        VECTOR4 p;
        Ball_GetPosition(b, &p);
        if (p.y > kCollectHeight || !TouchesCart(p)) continue;
        if (Ball_GetHolder(b) != nullptr)
            Ball_Release(b, 0);
        else
            Ball_SetState(b, 0);
        b->flags |= SHOOTOUT_BALL_FLAG_COLLECTED;
        // The cart keeps what it collects: a missed pass to the feeder may drop in, and no support
        // player is to take it out again.
        if (TEAM_AI_RECORD* home = TeamAI_GetHomeRecord())
            for (COURT_ACTOR* p = home->onCourt; p != nullptr; p = Actor_NextSameSide(p)) Actor_ForbidBall(p, b->index);
    }
}

float HorizontalDistance(const VECTOR4& a, const VECTOR4& b)
{
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

void NudgeShooter()
{
    COURT_ACTOR* shooter = g_round.shooter;
    if (shooter == nullptr || g_round.ball == nullptr || shooter->motion == nullptr || !Mvs_IsShooting(shooter)) return;
    VECTOR4 spot, at;
    ThreePtShootout_GetRackSpot(g_round.ball, &spot);
    Actor_GetPosition(shooter, &at);
    if (HorizontalDistance(at, spot) < kNudgeRange) Motion_NudgeActor(shooter, (spot.x - at.x) * 0.25f, (spot.z - at.z) * 0.25f);
}

// A three-knot curve of the rating.
float RatingCurve(float r, float y0, float y1, float y2)
{
    const RESPONSE_CURVE c = {50.0f, 80.0f, 100.0f, y0, y1, y2};
    return AI_EvalCurve(&c, r);
}

float Ramp01(float x, float y1)
{
    const RESPONSE_RAMP r = {0.0f, 1.0f, 0.0f, y1};
    return AI_EvalRamp(&r, x);
}

int32_t UserControls(const COURT_ACTOR* shooter)
{
    return shooter != nullptr && shooter->control != nullptr && shooter->control->controllerIndex >= 0 ? 1 : 0;
}

}  // namespace

// ---- Game start, frame and end ----

void ThreePtShootout_InitState()
{
    g_round = SHOOTOUT_ROUND{};
    g_entryDepth = 0;
    g_round.menuSystem = Main_GetMenuSystem();
    if (!GameType_Is7Sub3()) return;
    int32_t count = Settings()->specialEventIndex;
    if (count > SHOOTOUT_SHOOTERS) count = SHOOTOUT_SHOOTERS;
    TEAM_AI_RECORD* away = TeamAI_GetAwayRecord();
    for (int32_t i = 0; i < count; ++i) {
        SHOOTOUT_SHOOTER& s = g_round.shooters[i];
        s.actor = TeamAI_FindPlayerById(away, i + 1);
        s.player = Actor_GetRosterPlayer(s.actor);
        s.controller = PlayerSelect_GetController(1, i);
    }
}

void ThreePtShootout_ClearState()
{
    g_round = SHOOTOUT_ROUND{};
    g_entryDepth = 0;
}

void ThreePtShootout_SetStage(int32_t stage)
{
    if (stage < 0 || stage >= SHOOTOUT_STAGES || g_entryDepth >= kMaxEntryDepth) return;
    if (stage == SHOOTOUT_STAGE_INTRO && !g_scene.active) {
        // Without its racks and meter there is no shootout to show: the game ends as it starts.
        GameRequest_Post(kEndOfGameRequest, 0);
        return;
    }
    ++g_entryDepth;
    SetDirect(stage);
    Enter(stage);
    Settle();
    --g_entryDepth;
}

void ThreePtShootout_Advance()
{
    const int32_t stage = g_round.stage;
    switch (stage) {
    case SHOOTOUT_STAGE_IDLE:
    case SHOOTOUT_STAGE_OVER:
        return;
    case SHOOTOUT_STAGE_SHOOTING:
        ThreePtShootout_PlayCue(u"Ambient:Horn-Sub");
        ThreePtShootout_SetStage(SHOOTOUT_STAGE_TIME_UP);
        return;
    case SHOOTOUT_STAGE_SHOOTER_DONE:
        if (g_entryDepth >= kMaxEntryDepth) return;
        if (ChooseNextShooter()) {
            ++g_entryDepth;
            SetDirect(SHOOTOUT_STAGE_NEXT_SHOOTER);
            EnterNextShooter();
            Settle();
            --g_entryDepth;
        } else {
            ThreePtShootout_SetStage(SHOOTOUT_STAGE_DECISION);
        }
        return;
    case SHOOTOUT_STAGE_DECISION:
        if (ThreePtShootout_GetLeader() != nullptr) {
            ThreePtShootout_SetStage(SHOOTOUT_STAGE_WINNER);
            return;
        }
        if (g_entryDepth >= kMaxEntryDepth) return;
        ++g_entryDepth;
        SettleTieRound();
        SetDirect(SHOOTOUT_STAGE_ROUND);
        ShootoutActors_Setup();
        g_round.shooter = nullptr;
        ChooseNextShooter();
        RestartRecorder();
        Settle();
        --g_entryDepth;
        return;
    default:
        ThreePtShootout_SetStage(stage + 1);
        return;
    }
}

void ThreePtShootout_Update(float dt)
{
    const int32_t stage = g_round.stage;
    if (stage == SHOOTOUT_STAGE_IDLE) return;
    g_round.stageTime += dt;
    if (g_round.stageTime >= Row(stage).duration) {
        ThreePtShootout_Advance();
        return;
    }
    int32_t slot = -1;
    if (Game_AnyControllerPressed(&slot, 1)) {
        TrySkip();
        if (g_round.stage != stage) return;
    }
    for (int32_t s = 0; s < GAMEPLAY_CONTROLLER_SLOTS; ++s) {
        if (InputSync_GetPressedButtons(s, 0) != 0 || ThreePtShootout_AnyKeyDown()) {
            TrySkip();
            if (g_round.stage != stage) return;
        }
    }
    CollectBalls();
    if (stage == SHOOTOUT_STAGE_SHOOTING) NudgeShooter();
}

void ThreePtShootout_OnBallEvent(COURT_ACTOR* player, BALL_RECORD* ball, int32_t code)
{
    if (!GameType_Is7Sub3()) return;
    switch (code) {
    case SHOOTOUT_BALL_RECEIVED:
        if (player != nullptr && player == g_round.shooter) {
            Ball_SetGameBall(g_round.ball);
            g_meter.visible = 0;
        }
        return;
    case SHOOTOUT_BALL_SHOT:
        HoldShooterInput(g_round.shooter);
        if (g_round.ball != nullptr) ThreePtShootout_TakeNextBall();
        return;
    case SHOOTOUT_BALL_MADE: {
        if (ball != nullptr) ball->flags |= SHOOTOUT_BALL_FLAG_MADE;
        ThreePtShootout_SetShotPointValue(ball);
        ShotMeter_OnMade();
        break;
    }
    case SHOOTOUT_BALL_MISSED:
        ShotMeter_OnMissed();
        break;
    default:
        return;
    }
    if (g_round.ball == nullptr && g_round.stage == SHOOTOUT_STAGE_SHOOTING) ThreePtShootout_Advance();
}

void ThreePtShootout_SetShotPointValue(const BALL_RECORD* ball)
{
    const int32_t points = ThreePtShootout_IsMoneyBall(ball) ? 2 : 1;
    Game_SetThreePointValue(points);
    Game_SetTwoPointValue(points);
}

void ThreePtShootout_SetShooter(COURT_ACTOR* shooter)
{
    g_round.shooter = shooter;
}

// ---- Queries ----

int32_t ThreePtShootout_IsActive() { return g_scene.active; }
int32_t ThreePtShootout_GetStage() { return g_round.stage; }
COURT_ACTOR* ThreePtShootout_GetShooter() { return g_round.shooter; }
BALL_RECORD* ThreePtShootout_GetBall() { return g_round.ball; }
const SHOOTOUT_ROUND* ThreePtShootout_GetRound() { return &g_round; }

int32_t ThreePtShootout_GetRoundVariant()
{
    constexpr int32_t kOpening = 2, kShootOff = 4;
    for (const SHOOTOUT_SHOOTER& s : g_round.shooters)
        if (s.actor != nullptr && s.out) return kShootOff;
    return kOpening;
}
const SHOOTOUT_SCENE* ThreePtShootout_GetScene() { return &g_scene; }

float ThreePtShootout_GetStageDuration(int32_t stage) { return Row(stage).duration; }

float ThreePtShootout_GetTimeLeft()
{
    const float left = Row(g_round.stage).duration - g_round.stageTime;
    return left > 0.0f ? left : 0.0f;
}

int32_t ThreePtShootout_IsTimeUp() { return g_round.stageTime >= Row(g_round.stage).duration ? 1 : 0; }

int32_t ThreePtShootout_CanSkip()
{
    const SHOOTOUT_STAGE_ROW& r = Row(g_round.stage);
    return r.skippable && g_round.stageTime > r.skipDelay ? 1 : 0;
}

int32_t ThreePtShootout_FindShooter(const PLAYER_RECORD* player)
{
    if (player == nullptr) return -1;
    for (int32_t i = 0; i < SHOOTOUT_SHOOTERS; ++i)
        if (g_round.shooters[i].player == player) return i;
    return -1;
}

int32_t ThreePtShootout_GetScore(const PLAYER_RECORD* player)
{
    if (player == nullptr) return 0;
    return static_cast<int32_t>(StatStore_GetPlayerStat(player, kPointsStat, 0)) - ThreePtShootout_GetBaseScore(player);
}

int32_t ThreePtShootout_GetBaseScore(const PLAYER_RECORD* player)
{
    const int32_t i = ThreePtShootout_FindShooter(player);
    return i >= 0 ? g_round.shooters[i].baseScore : 0;
}

int32_t ThreePtShootout_GetBestScore()
{
    int32_t best = -1;
    for (int32_t i = 0; i < SHOOTOUT_SHOOTERS; ++i) {
        if (g_round.shooters[i].out || g_round.shooters[i].actor == nullptr) continue;
        const int32_t s = ScoreOfRecord(i);
        if (s > best) best = s;
    }
    return best;
}

COURT_ACTOR* ThreePtShootout_GetLeader()
{
    const int32_t best = ThreePtShootout_GetBestScore();
    COURT_ACTOR* leader = nullptr;
    int32_t count = 0;
    for (int32_t i = 0; i < SHOOTOUT_SHOOTERS; ++i) {
        const SHOOTOUT_SHOOTER& s = g_round.shooters[i];
        if (s.out || s.actor == nullptr || ScoreOfRecord(i) != best) continue;
        leader = s.actor;
        ++count;
    }
    return count == 1 ? leader : nullptr;
}

PLAYER_RECORD* ThreePtShootout_GetRankedShooter(int32_t k)
{
    for (int32_t i = 0; i < SHOOTOUT_SHOOTERS; ++i) {
        if (g_round.shooters[i].out || g_round.shooters[i].actor == nullptr) continue;
        if (k-- == 0) return g_round.shooters[i].player;
    }
    return nullptr;
}

PLAYER_RECORD* ThreePtShootout_GetShooterPlayer(int32_t index)
{
    return index >= 0 && index < SHOOTOUT_SHOOTERS ? g_round.shooters[index].player : nullptr;
}

int32_t ThreePtShootout_GetShooterController(int32_t index)
{
    return index >= 0 && index < SHOOTOUT_SHOOTERS ? g_round.shooters[index].controller : -1;
}

int32_t ThreePtShootout_GetBallNumber(const BALL_RECORD* ball)
{
    if (ball == nullptr) return -1;
    int32_t n = 0;
    for (const BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b), ++n)
        if (b == ball) return n;
    return -1;
}

int32_t ThreePtShootout_GetBallRack(const BALL_RECORD* ball)
{
    const int32_t n = ThreePtShootout_GetBallNumber(ball);
    return n >= 0 ? n / SHOOTOUT_RACK_BALLS : -1;
}

int32_t ThreePtShootout_GetBallSlot(const BALL_RECORD* ball)
{
    const int32_t n = ThreePtShootout_GetBallNumber(ball);
    return n >= 0 ? n % SHOOTOUT_RACK_BALLS : -1;
}

int32_t ThreePtShootout_IsMoneyBall(const BALL_RECORD* ball) { return ThreePtShootout_GetBallSlot(ball) == 0 ? 1 : 0; }

void ThreePtShootout_GetRackSpotOf(int32_t rack, VECTOR4* out)
{
    if (rack < 0 || rack >= SHOOTOUT_RACKS) rack = 0;
    *out = g_scene.rackSpots[rack];
}

void ThreePtShootout_GetBallRackPosition(const BALL_RECORD* ball, VECTOR4* out)
{
    const int32_t rack = ThreePtShootout_GetBallRack(ball);
    const int32_t slot = ThreePtShootout_GetBallSlot(ball);
    // Balls past the five racks (or none) sit on the last rack's money slot.
    const int32_t r = rack >= 0 && rack < SHOOTOUT_RACKS ? rack : SHOOTOUT_RACKS - 1;
    const int32_t s = slot >= 0 ? slot : 0;
    Math_Vec4MulMatrix(&g_scene.rackTransforms[r], &g_scene.ballSlots[s], out);
    out->w = 1.0f;
}

void ThreePtShootout_GetRackSpot(const BALL_RECORD* ball, VECTOR4* out)
{
    const int32_t rack = ThreePtShootout_GetBallRack(ball);
    ThreePtShootout_GetRackSpotOf(rack < SHOOTOUT_RACKS ? rack : SHOOTOUT_RACKS - 1, out);
}

void ThreePtShootout_GetCartSpot(VECTOR4* out) { *out = g_scene.cartSpot; }

void ThreePtShootout_GetCartPosition(VECTOR4* out)
{
    *out = {g_scene.cartTransform.m[3][0], g_scene.cartTransform.m[3][1], g_scene.cartTransform.m[3][2], 1.0f};
}

void ThreePtShootout_GetWaitingSpot(int32_t index, VECTOR4* out)
{
    const int32_t angle = static_cast<int32_t>(static_cast<float>(index - 1) * 0.5f * 31312.0f);
    VECTOR4 d = {std::tan(static_cast<float>(angle) * MATH_ANGLE_TO_RADIANS), 0.0f, -1.0f, 0.0f};
    const float len = std::sqrt(d.x * d.x + d.z * d.z);
    *out = {d.x / len * 182.88f, 0.0f, kBasketZ + d.z / len * 182.88f, 1.0f};
}

BALL_RECORD* ThreePtShootout_TakeFirstBall()
{
    g_round.ball = Ball_GetList();
    return g_round.ball;
}

BALL_RECORD* ThreePtShootout_TakeNextBall()
{
    g_round.ball = g_round.ball != nullptr ? Ball_GetNext(g_round.ball) : nullptr;
    return g_round.ball;
}

// ---- The shot meter ----

const SHOT_METER_STATE* ShotMeter_GetState() { return &g_meter; }

void ShotMeter_SetupShooter(COURT_ACTOR* shooter)
{
    PLAYER_GAME_RECORD* record = shooter != nullptr ? Actor_GetGamePlayer(shooter) : nullptr;
    const float r = record != nullptr ? static_cast<float>(AI_GetRatingShotThree(record)) : 50.0f;
    g_meter.baseHeight = g_meter.targetHeight = RatingCurve(r, 1.2f, 1.7f, 2.1f);
    g_meter.baseWidth = g_meter.targetWidth = RatingCurve(r, 1.2f, 1.4f, 1.8f);
}

void ShotMeter_OnMade()
{
    float h = g_meter.targetHeight + 0.06f;
    h = Math_ClampFloat(h, g_meter.baseHeight - 0.3f, g_meter.baseHeight + 0.3f);
    g_meter.targetHeight = Math_ClampFloat(h, 1.2f, 2.1f);
    g_meter.targetWidth = Math_ClampFloat(g_meter.targetHeight, 2.0f, 3.0f);
}

void ShotMeter_OnMissed()
{
    g_meter.targetHeight = Math_ClampFloat(g_meter.targetHeight - 0.06f, 1.2f, 2.1f);
    g_meter.targetWidth = Math_ClampFloat(g_meter.targetHeight, 2.0f, 3.0f);
}

void ShotMeter_BeginShot(COURT_ACTOR* shooter)
{
    if (shooter == nullptr) return;
    ANIM_CHANNEL* ch = Anm_GetPlayerChannel(shooter, 0);
    const ANM_CLIP* clip = ch != nullptr ? Anm_GetChannelClip(ch) : nullptr;
    const float u = ch == nullptr ? 0.0f : ch->clipRow == -1 ? ch->secondTime : ch->time;
    const float s = ch != nullptr && ch->rate > 0.0f ? ch->rate : 1.0f;
    const ANM_TOKEN* k17 = clip != nullptr ? Anm_FindClipToken(clip, 17) : nullptr;
    const ANM_TOKEN* k36 = clip != nullptr ? Anm_FindClipToken(clip, 36) : nullptr;
    const ANM_TOKEN* k37 = clip != nullptr ? Anm_FindClipToken(clip, 37) : nullptr;
    // Without the release token the release is due at once.
    const float t17 = k17 != nullptr ? k17->time : u;
    float g = 0.0f;
    if (k36 == nullptr) {
        g = (t17 - u) / s - 0.1f;
    } else {
        const float t36 = k36->time;
        const float q = (t36 - u) / s;
        // No channel of ours carries a speed override: the channel's rate stands.
        const float rate = s;
        if (k37 != nullptr && t36 < k37->time && t36 + (k37->time - t36) * 0.5f < t17)
            g = (k37->time - t36) * 0.5f / rate + q;
        else
            g = (t17 - t36) / rate - 0.1f + q;
    }
    const float now = Gameplay_GetTime();
    g_meter.idealRelease = now + g;
    g_meter.windowEnd = now + g + 0.08f;
    g_meter.windowStart = g_meter.windowEnd - 0.4f;
    g_meter.releaseTime = -1.0f;
    const int32_t slot = Prompt_FindPlayerSlot(shooter);
    if (slot >= 0 && Pad_IsHeld(slot, kAimButton)) {
        g_meter.aimByButton = 1;
        g_meter.aim = 0.0f;
    } else {
        const int32_t units = slot >= 0 ? Pad_GetStickAngle(slot, kAimStick) : 32768;
        const float degrees = static_cast<float>(units - 32768) * 360.0f / 65536.0f;
        g_meter.aim = Math_ClampFloat(degrees, -25.0f, 25.0f) / 25.0f;
    }
    g_meter.visible = 1;
    g_meter.countdown = FLT_MAX;
}

void ShotMeter_Release()
{
    g_meter.releaseTime = Gameplay_GetTime();
    g_meter.countdown = kMeterAfterRelease;
}

void ShotMeter_Update(float dt)
{
    g_meter.countdown -= dt;
    if (g_meter.releaseTime >= 0.0f || g_meter.countdown <= 0.0f) return;
    const float now = Gameplay_GetTime();
    COURT_ACTOR* shooter = g_round.shooter;
    if (now < g_meter.windowEnd) {
        if (!UserControls(shooter)) return;
        const int32_t slot = Prompt_FindPlayerSlot(shooter);
        if (slot < 0) return;
        const int32_t let = g_meter.aimByButton ? Pad_WasReleased(slot, kAimButton)
                                                : (Pad_GetStickMagnitude(slot, kAimStick) < 0.1f ? 1 : 0);
        if (let) ShotMeter_Release();
    } else if (g_scene.active) {
        ShotMeter_Release();
    }
}

MODEL_INSTANCE* ShotMeter_FindModel(ZQRESOURCE_GLOBAL* resources) { return FindModel(resources, SHOOTOUT_METER_MODEL); }

int32_t ShotMeter_SetNodeScale(const char16_t* name, float x, float y, float z)
{
    SCENE_NODE* node = g_scene.meter != nullptr && name != nullptr ? Scene_FindNodeByHash(g_scene.meter, Hash_Wide(name)) : nullptr;
    if (node == nullptr) return 0;
    MATRIX4& m = node->local;
    for (int32_t k = 0; k < 3; ++k) m.m[0][k] *= x, m.m[1][k] *= y, m.m[2][k] *= z;
    return 1;
}

float ShotMeter_ChanceAt(float release)
{
    const float early = g_meter.idealRelease - g_meter.targetHeight * 0.016f;
    float g = 0.0f;
    if (release < early)
        g = (early - release) / 0.2f;
    else if (release > g_meter.idealRelease)
        g = (release - g_meter.idealRelease) / 0.2f;
    const float edge = g_meter.targetWidth * 0.08f;
    const float o = std::fabs(g_meter.aim) > edge ? std::fabs(g_meter.aim) - edge : 0.0f;
    return Math_ClampFloat(1.0f - Ramp01(o, 1.0f) - Ramp01(std::fabs(g), 2.5f), 0.0f, 1.0f);
}

float ShotMeter_GetShotChance(float chance)
{
    if (!GameType_Is7Sub3()) return chance;
    COURT_ACTOR* shooter = g_round.shooter;
    if (shooter == nullptr) return chance;
    if (!UserControls(shooter)) return AI_GetShotChanceAtBasketRange(shooter, nullptr, nullptr);
    const float now = Gameplay_GetTime();
    const float release = g_meter.releaseTime >= 0.0f ? g_meter.releaseTime : now + (g_meter.windowEnd - now) * 0.5f;
    return ShotMeter_ChanceAt(release);
}

// ---- Scene ----

void ThreePtShootout_LayOutScene(SHOOTOUT_SCENE* scene, float e1, float e2, float cartD, float cartSecond)
{
    const VECTOR4 basket = {0.0f, 0.0f, kBasketZ, 1.0f};
    scene->rackExtents[0] = e1;
    scene->rackExtents[1] = e2;
    scene->cartExtents[0] = cartD;
    scene->cartExtents[1] = cartSecond;
    for (int32_t i = 0; i < SHOOTOUT_RACKS; ++i) {
        const int32_t b = static_cast<int32_t>(static_cast<float>(i) * 0.25f * 31312.0f);
        const int32_t theta = b - 15656;
        const float t = static_cast<float>(theta) * MATH_ANGLE_TO_RADIANS;
        VECTOR4& spot = scene->rackSpots[i];
        spot = {basket.x - 803.148f * std::sin(t), 0.0f, basket.z - 803.148f * std::cos(t), 1.0f};
        spot.x = Math_ClampFloat(spot.x, -749.808f, 749.808f);
        const int32_t own = theta - 1493;
        const float o = static_cast<float>(own) * MATH_ANGLE_TO_RADIANS;
        const float reach = 723.9f + e2;
        float x = basket.x - reach * std::sin(o);
        const float z = basket.z - reach * std::cos(o);
        x = Math_ClampFloat(x, e1 - 670.56f, 670.56f + e2);
        // Turned about y to face along its offset from the basket.
        Math_MatRotationY(&scene->rackTransforms[i], static_cast<ANGLE16>(own));
        scene->rackTransforms[i].m[3][0] = x;
        scene->rackTransforms[i].m[3][1] = 0.0f;
        scene->rackTransforms[i].m[3][2] = z;
        scene->rackTransforms[i].m[3][3] = 1.0f;
    }
    scene->cartTransform = MATRIX4{};
    for (int32_t k = 0; k < 4; ++k) scene->cartTransform.m[k][k] = 1.0f;
    scene->cartTransform.m[3][0] = -304.8f;
    scene->cartTransform.m[3][2] = 1432.56f + 2.0f * cartD;
    scene->cartSpot = {-304.8f + 121.92f + cartSecond * 0.5f, 0.0f, 1432.56f + 2.0f * cartD, 1.0f};
}

int32_t ThreePtShootout_LoadScene(ZQRESOURCE_GLOBAL* resources, SHOOTOUT_SCENE* scene)
{
    *scene = SHOOTOUT_SCENE{};
    SHOOTOUT_SCENE s{};
    s.rack = FindModel(resources, Hash_Wide(SHOOTOUT_RACK_NAME));
    s.cart = FindModel(resources, Hash_Wide(SHOOTOUT_CART_NAME));
    s.meter = ShotMeter_FindModel(resources);
    s.rackVolume = FindVolume(resources, Hash_Wide(SHOOTOUT_RACK_NAME));
    s.cartVolume = FindVolume(resources, Hash_Wide(SHOOTOUT_CART_NAME));
    if (s.rack == nullptr || s.cart == nullptr || s.meter == nullptr) return 0;
    for (int32_t i = 0; i < SHOOTOUT_RACK_BALLS; ++i) {
        const SCENE_NODE* n = Scene_FindNodeByHash(s.rack, Hash_Wide(SHOOTOUT_SLOT_NODES[i]));
        if (n == nullptr) return 0;
        s.ballSlots[i] = {n->local.m[3][0], n->local.m[3][1], n->local.m[3][2], 1.0f};
        if (!(std::fabs(s.ballSlots[i].x) < 500.0f && std::fabs(s.ballSlots[i].y) < 500.0f && std::fabs(s.ballSlots[i].z) < 500.0f))
            return 0;
    }
    const char16_t* const meterNodes[SHOOTOUT_METER_NODES] = {SHOOTOUT_METER_VISIBLE_NODE, SHOOTOUT_METER_TARGET_WIDE_1,
                                                              SHOOTOUT_METER_TARGET_WIDE_2, SHOOTOUT_METER_TARGET_TALL,
                                                              SHOOTOUT_METER_TIMING_NODE,  SHOOTOUT_METER_AIM_NODE};
    for (int32_t i = 0; i < SHOOTOUT_METER_NODES; ++i) {
        s.meterNodes[i] = Scene_FindNodeByHash(s.meter, Hash_Wide(meterNodes[i]));
        if (s.meterNodes[i] == nullptr) return 0;
    }
    VECTOR4 rackLo, rackHi, cartLo, cartHi;
    if (!Volume_GetSetBounds(s.rackVolume, kLargestVolume, &rackLo, &rackHi) ||
        !Volume_GetSetBounds(s.cartVolume, kLargestVolume, &cartLo, &cartHi))
        return 0;
    // The rack's near side and depth; the cart's depth and width.
    ThreePtShootout_LayOutScene(&s, rackLo.x, rackHi.z, cartHi.z, cartHi.x - cartLo.x);
    *scene = s;
    return 1;
}

void ThreePtShootout_Init()
{
    if (!GameType_Is7Sub3() || g_scene.active) return;
    g_meter = SHOT_METER_STATE{};
    g_meter.releaseTime = -1.0f;
    if (!ThreePtShootout_LoadScene(Resource_GetGlobal(), &g_scene)) {
        Os_DebugOutput("three-point shootout: \"three_pt_shootout.iff\" lacks a model, a slot node or a volume; no shootout\n");
        return;
    }
    for (int32_t i = 0; i < SHOOTOUT_RACKS; ++i) Volume_AddSet(g_scene.rackVolume, &g_scene.rackTransforms[i]);
    Volume_AddSet(g_scene.cartVolume, &g_scene.cartTransform);
    g_scene.registered = 1;
    Layout_SetupScreenProjection(&g_meterView, Layout_GetScreenView(), &kNoOffset);
    g_scene.active = 1;
}

void ThreePtShootout_Shutdown()
{
    if (g_scene.registered) {
        for (int32_t i = 0; i < SHOOTOUT_RACKS; ++i) Volume_RemoveSet(g_scene.rackVolume, &g_scene.rackTransforms[i]);
        Volume_RemoveSet(g_scene.cartVolume, &g_scene.cartTransform);
    }
    g_scene = SHOOTOUT_SCENE{};
    g_meter = SHOT_METER_STATE{};
    g_meter.releaseTime = -1.0f;
}

void ThreePtShootout_Draw3D(int32_t pass)
{
    if (!g_scene.active) return;
    if (pass == 0) {
        for (int32_t i = 0; i < SHOOTOUT_RACKS; ++i) {
            Model_PlaceNodes(g_scene.rack, &g_scene.rackTransforms[i]);
            Model_Draw(g_scene.rack);
            ++g_scene.modelsDrawn;
        }
        Model_PlaceNodes(g_scene.cart, &g_scene.cartTransform);
        Model_Draw(g_scene.cart);
        ++g_scene.modelsDrawn;
    } else if (pass == 1 && !Game_IsBusy()) {
        for (int32_t i = 0; i < SHOOTOUT_RACKS; ++i)
            if (ShadowQueue_Add(g_scene.rack, &g_scene.rackTransforms[i])) ++g_scene.queued;
        if (ShadowQueue_Add(g_scene.cart, &g_scene.cartTransform)) ++g_scene.queued;
    }
}

void ThreePtShootout_Draw2D()
{
    if (!g_scene.active || !Options_GetPresentationSwitch() || Game_IsPaused() || g_round.stage != SHOOTOUT_STAGE_SHOOTING) return;
    COURT_ACTOR* shooter = g_round.shooter;
    if (shooter == nullptr || !UserControls(shooter)) return;
    alignas(16) CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    VECTOR4 p;
    Actor_GetPosition(shooter, &p);
    const VECTOR4 above = {p.x, 200.0f, p.z, 1.0f};
    VECTOR4 pixel;
    View_ProjectPoint(&saved, &above, &pixel);
    // From the view's pixels to the screen projection's 480 units high, y up, centred.
    int32_t rect[6] = {};
    View_GetViewportRect(&saved, rect);
    const float high = rect[3] > 0 ? static_cast<float>(rect[3]) : 480.0f;
    const VECTOR4 screen = {(pixel.x - static_cast<float>(rect[0]) - static_cast<float>(rect[2]) * 0.5f) * 480.0f / high,
                            (static_cast<float>(rect[1]) + high * 0.5f - pixel.y) * 480.0f / high, 0.0f, 1.0f};
    MODEL_INSTANCE* meter = g_scene.meter;
    SCENE_NODE* const* n = g_scene.meterNodes;
    Model_ResetNodeMatrices(meter);
    const bool shown = g_meter.countdown > 0.0f;
    auto hide = [](SCENE_NODE* node, bool hidden) { node->flags = hidden ? (node->flags | NODE_HIDDEN) : (node->flags & ~NODE_HIDDEN); };
    hide(n[SHOOTOUT_METER_VISIBLE], !g_meter.visible || !shown);
    const float span = g_meter.windowEnd - g_meter.windowStart;
    const float t = g_meter.releaseTime >= 0.0f ? g_meter.releaseTime : Gameplay_GetTime();
    const float timing = shown && span > 0.0f ? SHOOTOUT_METER_LOW + (SHOOTOUT_METER_HIGH - SHOOTOUT_METER_LOW) * (t - g_meter.windowStart) / span : 0.0f;
    const float aim = SHOOTOUT_METER_LOW + (SHOOTOUT_METER_HIGH - SHOOTOUT_METER_LOW) * (g_meter.aim + 1.0f) * 0.5f;
    n[SHOOTOUT_METER_TIMING]->local.m[3][0] = timing;
    n[SHOOTOUT_METER_AIM]->local.m[3][0] = aim;
    const float w = Math_ClampFloat(g_meter.targetWidth, 2.0f, 3.0f);
    const float h = Math_ClampFloat(g_meter.targetHeight, 1.2f, 2.1f);
    ShotMeter_SetNodeScale(SHOOTOUT_METER_TARGET_WIDE_1, w, 1.0f, 1.0f);
    ShotMeter_SetNodeScale(SHOOTOUT_METER_TARGET_WIDE_2, 2.0f * w, 1.0f, 1.0f);
    ShotMeter_SetNodeScale(SHOOTOUT_METER_TARGET_TALL, 1.0f, h, 1.0f);
    for (uint32_t i = 0; i < meter->nodeCount; ++i) {
        MATRIX4& m = meter->nodes[i].local;
        for (int32_t k = 0; k < 3; ++k) m.m[0][k] *= 0.5f, m.m[1][k] *= 0.5f, m.m[2][k] *= 0.5f;
        m.m[3][0] = m.m[3][0] * 0.5f + screen.x + 50.0f;
        m.m[3][1] = m.m[3][1] * 0.5f + screen.y;
        m.m[3][2] *= 0.5f;
        SceneNode_UpdateMatrices(&meter->nodes[i]);
    }
    Model_UpdateSkins(meter);
    View_Apply(&g_meterView);
    Model_Draw(meter);
    View_Apply(&saved);
    ++g_scene.meterDrawn;
}

// ---- Helpers ----

void ThreePtShootout_PlayCue(const char16_t* name)
{
    if (name == nullptr) return;
    Cue_Play(nullptr, nullptr, Hash_WideNoCase(name), 0.0f, nullptr, nullptr, nullptr, nullptr);
}

int32_t ThreePtShootout_AnyKeyDown()
{
    const KEYBOARD_STATE* k = Keyboard_Get();
    if (k == nullptr) return 0;
    for (int32_t i = 0; i < KEY_COUNT; ++i)
        if (k->keys[i] != 0) return 1;
    return 0;
}

int32_t Options_GetPresentationSwitch() { return Settings()->specialEventPresentation; }

// The court asks the shootout its stage, shooter and balls, and hands it its ball events and the shot
// meter's moments, through its game-mode query slots.
void ThreePtShootout_InstallQueries()
{
    GAME_MODE_QUERIES* q = GameMode_GetQueries();
    q->shootoutIsActive = ThreePtShootout_IsActive;
    q->shootoutGetStage = ThreePtShootout_GetStage;
    q->shootoutSetStage = ThreePtShootout_SetStage;
    q->shootoutGetShooter = ThreePtShootout_GetShooter;
    q->shootoutGetLeader = ThreePtShootout_GetLeader;
    q->shootoutGetRound = ThreePtShootout_GetRound;
    q->shootoutGetBallNumber = ThreePtShootout_GetBallNumber;
    q->shootoutGetBallRackPosition = ThreePtShootout_GetBallRackPosition;
    q->shootoutGetCartPosition = ThreePtShootout_GetCartPosition;
    q->shootoutOnBallEvent = ThreePtShootout_OnBallEvent;
    q->shootoutSetShotPointValue = ThreePtShootout_SetShotPointValue;
    q->shootoutDraw3D = ThreePtShootout_Draw3D;
    q->shotMeterBeginShot = ShotMeter_BeginShot;
    q->shotMeterRelease = ShotMeter_Release;
    q->shotMeterGetShotChance = ShotMeter_GetShotChance;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills them again in its order.
const bool kCourtQueries = (ThreePtShootout_InstallQueries(), true);

}  // namespace
