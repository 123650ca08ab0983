/*
 * Drives a single menu player from model loading to drawing, with everything held in one file-wide
 * state. Update is the frame's entry point: it builds the models once a player is set, waits for
 * the loads to finish, applies look changes, then advances the clip and poses the skeleton. Draw
 * only reads what that pass left behind, so Update has to run before it. Changing the player or a
 * loader goes through Release, which clears the built and ready flags and makes the next Update
 * with a player build again.
 */
#include "hpl/code/menus/menumodel.h"

#include <cstring>

#include "basketball/code/ai/ballhand.h"
#include "basketball/code/modelactor.h"
#include "basketball/code/playermodel.h"
#include "common/code/animation/anmclip.h"
#include "basketball/code/ballmodels.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/shell/loading.h"
#include "hpl/code/menus/playerezmenu.h"
#include "core/random.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/playertextures.h"

// CopyLook copies as many bytes as playerCopy holds out of a PLAYER_RECORD, so a size mismatch
// would cut the look short or read past the record.
static_assert(sizeof(PLAYER_RECORD) == sizeof(MENU_MODEL_SLOT{}.playerCopy));
static_assert(static_cast<int32_t>(MENU_MODEL_JOINTS) == static_cast<int32_t>(ACTOR_JOINTS));
static_assert(ANM_PLAYER_TRANSFORMS == ACTOR_SAMPLED_JOINTS);
// The skeleton's joints are computed from a render node whose player is read as a game copy:
// a roster record stands in for one because the copy is a game player's first member.

namespace {

// Draw passes this fixed step, whatever frame time Update was given.
constexpr float kDrawStep = 1.0f / 60.0f;

MENU_MODEL_STATE g_model;
// Lives outside ComputePose because Draw hands the same array to the renderer later in the frame;
// a local would be gone by then.
alignas(16) MATRIX4 g_world[ACTOR_JOINTS];  // the model matrix under every joint, as the draw takes it

MENU_MODEL_SLOT& Slot() { return g_model.slot; }

bool IsReleaseToken(int32_t type) { return type == 17 || type == 26 || type == 27; }
bool IsHandToken(int32_t type) { return type >= BALL_HAND_ONE && type <= BALL_HAND_BOTH_B; }

float ClipLength(const ANM_CLIP* clip) { return clip != nullptr ? clip->duration : 0.0f; }

// The time of the clip's first release of the ball; none: never.
float FirstReleaseTime(const ANM_CLIP* clip)
{
    for (const ANM_TOKEN* k = Anm_FirstClipToken(clip); k != nullptr; k = Anm_NextClipToken(k))
        if (IsReleaseToken(k->type)) return k->time;
    // Larger than the clip times it is compared with, so a clip without a release passes the
    // "before the release" test for its whole length.
    return MENU_MODEL_NO_RELEASE;
}

// Both tests are needed: a hand token can still be current after the ball has left, and with a
// first release at 1.2 the ball shows at 1.1 but not at 1.2 or later.
bool HoldsBallAt(const ANM_CLIP* clip, float t)
{
    return IsHandToken(Anm_GetBallHandAt(clip, 0, t)) && t < FirstReleaseTime(clip);
}

bool AllSlotsHavePlayers() { return g_model.slotCount >= 1 && g_model.player != nullptr; }

void CopyLook()
{
    // With no player the previous copy stays as it was.
    if (g_model.player != nullptr) std::memcpy(Slot().playerCopy, g_model.player, sizeof Slot().playerCopy);
}

// The same clip looping again is left to run on.
bool AlreadyLooping(const ANM_CLIP* clip, int32_t mode)
{
    const MENU_MODEL_SLOT& s = Slot();
    // Only clip and mode are compared, so asking for the running loop with another range, rate or
    // start changes nothing. A null clip never matches, because Start leaves playing at 0 for it.
    return mode == MENU_MODEL_LOOP && s.mode == MENU_MODEL_LOOP && s.clip == clip && s.playing;
}

void Start(const ANM_CLIP* clip, int32_t mode, float start, float end, float rate, int32_t requestPose)
{
    MENU_MODEL_SLOT& s = Slot();
    s.mode = mode;
    s.clip = clip;
    s.time = start;
    s.loopStart = start;
    s.end = end;
    s.rate = rate;
    s.playing = clip != nullptr ? 1 : 0;
    s.poseState = requestPose ? MENU_MODEL_POSE_REQUESTED : MENU_MODEL_POSE_DRAWN;
}

}  // namespace

const MENU_MODEL_STATE* MenuModel_GetState() { return &g_model; }

const ANM_CLIP* MenuModel_DefaultIdleClip() { return Anm_FindClip(0, MENU_MODEL_IDLE_CLIP); }

// Clears the player through ResetSlot, so MenuModel_SetPlayer has to come after this call. Release
// runs while the old build flags still stand; clearing built first would leave that set
// unreleased.
void MenuModel_Open(int32_t slots, void* loaderA, void* loaderB)
{
    g_model.active = 1;
    g_model.loaderA = loaderA;
    g_model.loaderB = loaderB;
    MenuModel_Release();
    g_model.slotCount = slots;
    g_model.applyPending = 0;
    g_model.ready = 0;
    g_model.built = 0;
    MenuModel_ResetSlot();
    g_model.view = 1;
}

void MenuModel_Close()
{
    MenuModel_Release();
    g_model.active = 0;
}

void MenuModel_Release()
{
    // The front end's player models are the menu set's, shared with other screens: only a set
    // this model built is let go, its render data first, then the whole build.
    if (g_model.built && g_model.models != nullptr) {
        if (EditModels_IsFinished()) EditModels_ReleaseModels();
        EditModels_EndBuild();
    }
    g_model.models = nullptr;
    g_model.built = 0;
    g_model.ready = 0;
}

void MenuModel_SetLoaderA(void* context)
{
    g_model.loaderA = context;
    MenuModel_Release();
}

// The player stays set, so the next Update rebuilds the same player with this team.
void MenuModel_SetLoaderB(const TEAM_RECORD* team)
{
    g_model.loaderB = const_cast<TEAM_RECORD*>(team);
    MenuModel_Release();
}

void MenuModel_ResetSlot()
{
    MENU_MODEL_SLOT& s = Slot();
    s.cycleTimer = 0.0f;
    g_model.player = nullptr;
    s.posed = 0;
    s.ballShown = 0;
    s.position = {0.0f, 0.0f, 0.0f, 1.0f};
    s.angle = 0;
    const ANM_CLIP* idle = MenuModel_DefaultIdleClip();
    // An idle that is already looping keeps its time, so resetting the slot does not make the
    // motion jump.
    if (!(idle != nullptr && AlreadyLooping(idle, MENU_MODEL_LOOP))) {
        Start(idle, MENU_MODEL_LOOP, 0.0f, MENU_MODEL_IDLE_END, 1.0f, 1);
    }
    MenuModel_Release();
}

void MenuModel_SetPlayer(int32_t slot, const PLAYER_RECORD* player)
{
    // The comparison is by pointer. A record edited in place is not noticed here and needs
    // MenuModel_RequestApply to show its new look.
    if (slot != 0 || player == g_model.player) return;
    g_model.player = player;
    CopyLook();
    // Every change of player ends in a Release, so the ready flag is never left standing for a
    // player that was not loaded.
    MenuModel_Release();
}

const PLAYER_RECORD* MenuModel_GetPlayer(int32_t slot) { return slot == 0 ? g_model.player : nullptr; }
int32_t MenuModel_IsReady() { return g_model.ready; }
int32_t MenuModel_IsActive() { return g_model.active; }
int32_t MenuModel_IsPlaying(int32_t slot) { return slot == 0 ? Slot().playing : 0; }
void MenuModel_RequestApply() { g_model.applyPending = 1; }
void MenuModel_SetView(int32_t value) { g_model.view = value; }

void MenuModel_PlayClip(int32_t slot, const ANM_CLIP* clip, int32_t mode, int32_t randomStart, int32_t requestPose)
{
    if (slot != 0 || AlreadyLooping(clip, mode)) return;
    const float length = ClipLength(clip);
    Start(clip, mode, 0.0f, length, 1.0f, requestPose);
    // Has to follow Start, which sets the time to 0. Only the first pass begins at the random
    // point; loopStart stays 0, so later passes play the whole clip.
    if (randomStart) Slot().time = Rand_GlobalNextFloat() * length;
}

void MenuModel_PlayClipRange(int32_t slot, const ANM_CLIP* clip, int32_t mode, float start, float end, float rate,
                             int32_t requestPose)
{
    if (slot != 0 || AlreadyLooping(clip, mode)) return;
    Start(clip, mode, start, end < 0.0f ? ClipLength(clip) : end, rate, requestPose);
}

void MenuModel_PlayStance(int32_t slot, int32_t kind, int32_t mode, int32_t randomStart, int32_t requestPose)
{
    const ANM_CLIP* clip = nullptr;
    if (kind == MENU_MODEL_STANCE_A || kind == MENU_MODEL_STANCE_B)
        clip = Anm_FindClip(0, kind == MENU_MODEL_STANCE_A ? MENU_MODEL_STANCE_A_CLIP : MENU_MODEL_STANCE_B_CLIP);
    else
        clip = MenuModel_DefaultIdleClip();
    MenuModel_PlayClip(slot, clip, mode, randomStart, requestPose);
}

// Moves the time only. A clip that has run to its end stays stopped, and the new time shows when
// the next pose is computed.
void MenuModel_SetTime(int32_t slot, float time)
{
    if (slot == 0) Slot().time = time;
}

void MenuModel_SetPosition(int32_t slot, const float position[4])
{
    if (slot == 0) Slot().position = {position[0], position[1], position[2], position[3]};
}

void MenuModel_SetAngle(int32_t slot, int32_t angle)
{
    if (slot == 0) Slot().angle = angle;
}

void MenuModel_GetJointPosition(int32_t slot, int32_t joint, float out[4])
{
    if (slot != 0 || !g_model.ready || !Slot().posed || joint < 0 || joint >= MENU_MODEL_JOINTS) return;
    // The fourth row of a joint matrix holds its translation, the same layout ComputePose uses
    // when it fills the model matrix.
    const float* row = Slot().joints[joint].m[3];
    for (int32_t i = 0; i < 4; ++i) out[i] = row[i];
}

void MenuModel_AdvanceClip(float frameTime)
{
    MENU_MODEL_SLOT& s = Slot();
    if (!g_model.ready || g_model.player == nullptr) return;
    if (s.playing) {
        s.time += frameTime * s.rate;
        // Wrapping keeps the overshoot, so the loop does not lose time: from 0 to 2.0, a time of
        // 2.25 becomes 0.25. The while covers a frame longer than the whole loop.
        if (s.mode == MENU_MODEL_LOOP) {
            // A loop no longer than nothing would never leave the while: it holds at its end.
            if (s.end > s.loopStart) {
                while (s.time > s.end) s.time = s.loopStart + s.time - s.end;
            } else {
                s.time = s.end;
            }
        } else if (s.time >= s.end) {
            // A clip played once holds its last pose, and MenuModel_IsPlaying reports 0 from here
            // on.
            s.time = s.end;
            s.playing = 0;
        }
    }
    if (s.playing) {
        // Runs on frame time, not clip rate, and stays below MENU_MODEL_CYCLE: 0.45 plus 0.1 wraps
        // to 0.05.
        s.cycleTimer += frameTime;
        while (s.cycleTimer >= MENU_MODEL_CYCLE) s.cycleTimer -= MENU_MODEL_CYCLE;
    }
    MenuModel_ComputePose();
    // Moves on only after the pose is computed, so the cloth restart in Draw acts on the new
    // clip's pose and not on the one before it.
    if (s.poseState == MENU_MODEL_POSE_REQUESTED) s.poseState = MENU_MODEL_POSE_NEW;
}

void MenuModel_ComputePose()
{
    MENU_MODEL_SLOT& s = Slot();
    const ANM_CLIP* clip = s.clip;
    // Leaves posed, the joints and the ball as they were, so the last result goes on being drawn.
    if (clip == nullptr || g_model.player == nullptr) return;
    const float scale = PlayerModel_GetHeightScale(g_model.player);
    // The whole pose, shape channels too: the skeleton takes its first 21 transforms.
    Anm_SampleClipPose(clip, Anm_PlayerJointMap(), s.time, ANM_PLAYER_MASK, &s.pose);
    Anm_BuildPoseMatrices(s.poseMatrices, &s.pose, ANM_PLAYER_TRANSFORMS);
    ANM_ROOT_SAMPLE root;
    // The root motion is taken from the clip's start to the current time, not added up frame by
    // frame. Setting the time directly therefore lands in the right place, and a wrapped loop
    // returns to its starting point.
    Anm_GetClipRootDelta(clip, &root, 0.0f, s.time);
    alignas(16) MATRIX4 model;
    Math_MatRotationY(&model, s.angle + root.angle);
    // Root travel is scaled by height so that the ground covered matches the length of the legs.
    // Height above the floor comes from the slot position alone.
    model.m[3][0] = s.position.x + scale * root.x;
    model.m[3][1] = s.position.y;
    model.m[3][2] = s.position.z + scale * root.z;
    model.m[3][3] = 1.0f;
    // Without a loaded set no joints are computed and posed is left alone, but the ball below is
    // still placed.
    if (g_model.models != nullptr) {
        MATRIX4* world = g_world;
        world[0] = model;
        PlayerModel_MakeHeightScaleMatrix(g_model.player, &world[0]);
        PLAYER_RENDER_NODE node{};
        node.player = reinterpret_cast<GAME_PLAYER*>(const_cast<PLAYER_RECORD*>(g_model.player));
        node.localPose = s.poseMatrices;
        node.worldJoints = world;
        for (int32_t j = 1; j < ACTOR_JOINTS; ++j) world[j] = world[0];
        PlayerModel_ComputeJointMatrices(&node, s.joints);
        s.posed = 1;
    }
    s.ballShown = 0;
    if (HoldsBallAt(clip, s.time)) {
        VECTOR4 offset{0.0f, 0.0f, 0.0f, 0.0f};
        Anm_GetBallOffsetAt(clip, &offset, scale, s.time, 0);
        alignas(16) MATRIX4 local;
        // A zero angle gives the identity, leaving local as a pure translation by the offset.
        Math_MatRotationY(&local, 0);
        local.m[3][0] = offset.x;
        local.m[3][1] = offset.y;
        local.m[3][2] = offset.z;
        local.m[3][3] = 1.0f;
        // Offset first, then model, carries the ball from the player's space into the world. The
        // model matrix here has not been through the height scale call; height reaches the ball
        // through the scale given to the offset lookup.
        Math_MatMultiply(&s.ball, &local, &model);
        s.ballShown = 1;
    }
}

void MenuModel_Update(float frameTime)
{
    if (!g_model.active) return;
    PLAYER_RECORD* player = const_cast<PLAYER_RECORD*>(g_model.player);
    if (!g_model.built && AllSlotsHavePlayers()) {
        // Slot 0 is the only one shown; a count past the set's five is refused and builds nothing.
        PLAYER_RECORD* players[PLAYEREZMENU_SLOTS + 1] = {player};
        // Clamped to one past the slot limit, not to the limit itself: the count stays inside the
        // array yet is still too large to be accepted.
        const int32_t count = g_model.slotCount < PLAYEREZMENU_SLOTS + 1 ? g_model.slotCount : PLAYEREZMENU_SLOTS + 1;
        g_model.models = PlayerEzMenu_LoadPlayers(players, count, static_cast<const TEAM_RECORD*>(g_model.loaderB),
                                                  static_cast<const TEAM_RECORD*>(g_model.loaderB), 1);
        PlayerLoader_StartTextureQueue();
        // Set even when the load returned null, so a refused build is not tried again every frame.
        g_model.built = 1;
    }
    if (!g_model.ready && g_model.built && Loading_IsIdle(Loading_GetManager()) && PlayerLoader_IsTextureQueueEmpty()) {
        g_model.ready = 1;
        if (g_model.models != nullptr) {
            PlayerEzMenu_CreateRenderData();
            // A null previous look marks the first apply; the CopyLook after it records what later
            // applies compare against.
            PlayerEzMenu_SetSlotPlayer(nullptr, player, 0);
        }
        CopyLook();
    }
    // A request made while loading stays pending until the model is ready. The old copy must be
    // passed before CopyLook overwrites it, or no difference would be left to find.
    if (g_model.applyPending && g_model.ready) {
        if (g_model.models != nullptr)
            PlayerEzMenu_SetSlotPlayer(reinterpret_cast<const PLAYER_RECORD*>(Slot().playerCopy), player, 0);
        CopyLook();
        g_model.applyPending = 0;
    }
    // Returns at once while not ready, so the clip does not run on during loading.
    MenuModel_AdvanceClip(frameTime);
}

void MenuModel_Draw()
{
    if (!g_model.ready) return;
    MENU_MODEL_SLOT& s = Slot();
    const int32_t saved = PlayerModel_GetDrawContext();
    // The draw context is shared with other player drawing, so the caller's value is put back at
    // the end.
    PlayerModel_SetDrawContext(g_model.view);
    if (g_model.player != nullptr && s.posed) {
        PLAYER_RENDER_STATE record{};
        record.localPose = s.poseMatrices;
        record.worldJoints = g_world;
        // A new pose restarts the cloth rather than swinging it in from the last.
        PlayerEzMenu_DrawSlot(&record, s.poseState == MENU_MODEL_POSE_NEW ? 1 : 0, kDrawStep, 0);
        if (s.poseState == MENU_MODEL_POSE_NEW) s.poseState = MENU_MODEL_POSE_DRAWN;
    }
    if (s.ballShown) {
        Ball_AddDrawRecord(&s.ball, BALL_KIND_LEAGUE);
        Ball_DrawModule();
    }
    PlayerModel_SetDrawContext(saved);
}
