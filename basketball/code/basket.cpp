/*
 * Runs the two baskets: the rim's movement, the net cloth, the clock digits and lights, the
 * drawing and the replay stream. Everything is kept in g_basket, where slot 0 is the basket at
 * negative z and slot 1 the one at positive z. Basket_Update advances this state in live play and
 * writes it to a replay record; PlayStream sets the same state from two records instead.
 * Basket_DrawModule then draws from the state, pass by pass. Basket_Init has to succeed first, as
 * updates and draws return at once while the module is not loaded.
 */
#include "basketball/code/basket.h"
#include "common/code/shell/gamequeries.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/cloth.h"
#include "common/code/animation/clothjobs.h"
#include "common/code/arena/fbeffects.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/replay/actionreplay.h"
#include "gfx/device.h"
#include "gfx/frametiming.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"
#include "zqresource/resource.h"

namespace {

BASKET_STATE g_basket;
// The replay system is given this object's address, so it has to outlive the registration.
REPLAY_STREAM g_stream;
// The one buffer behind Basket_GetRimMatrix.
alignas(16) MATRIX4 g_rimMatrix;

// Applied per reflection pass, not per second: going from 1 down to 0.25 takes about ten passes.
constexpr float kFadeStep = 0.075f;
constexpr float kGlassOpacity = 0.25f;
constexpr float kSpecialGlassOpacity = 0.6f;

MATRIX4 Identity()
{
    MATRIX4 m{};
    for (int32_t i = 0; i < 4; ++i) m.m[i][i] = 1.0f;
    return m;
}

// The constant image the module resets to: everything zero but the fades.
void ResetState()
{
    std::memset(static_cast<void*>(&g_basket), 0, sizeof g_basket);
    for (BASKET_SLOT& s : g_basket.slots) s.fade = 1.0f;
}

BASKET_SLOT& Slot(int32_t basket) { return g_basket.slots[basket == 0 ? 0 : 1]; }

int32_t BoneCount(const SCENE_NODE* node)
{
    return node != nullptr && node->mesh != nullptr ? static_cast<int32_t>(node->mesh->boneCount) : 0;
}

// A missing player, record or roster entry weighs 0, which the rim treats as a very light player.
float Weight(const COURT_ACTOR* player)
{
    if (player == nullptr) return 0.0f;
    const PLAYER_GAME_RECORD* record = Actor_GetGamePlayer(player);
    if (record == nullptr || record->rosterPlayer == nullptr) return 0.0f;
    return record->rosterPlayer->weight;
}

int32_t RimReactionOn()
{
    const ARENA_RECORD* arena = GameSettings_GetArena();
    return arena != nullptr && arena->rimReaction != 0 ? 1 : 0;
}

// The range test is written negated so that NaN fails it too; converting such a value to an
// integer would be undefined.
int32_t TruncWeight(float weight)
{
    // A weight out of any sane range (or not a number) counts as none.
    if (!(weight > -1e6f && weight < 1e6f)) return 0;
    return static_cast<int32_t>(weight);
}

// Ties the basket's nodes to one skeleton. Model 0 must come first, because the others are pointed
// at its matrices and only if it passed the bone check.
void Bind(int32_t basket, MODEL_INSTANCE* scene)
{
    BASKET_SLOT& s = Slot(basket);
    for (int32_t m = 0; m < BASKET_MODELS; ++m) {
        SCENE_NODE* node = scene != nullptr ? Scene_FindNodeByHash(scene, BASKET_MODEL_HASHES[basket][m]) : nullptr;
        s.models[m] = node;
        if (node == nullptr) continue;
        // Kept before any redirection, so that Unbind can give the node its own matrices back.
        s.savedMatrices[m] = node->boneMatrices;
        if (m == 0) {
            if (BoneCount(node) == BASKET_BONES && node->boneMatrices != nullptr) {
                s.boneMatrices = node->boneMatrices;
                s.bound = 1;
            }
        } else if (m < 3) {
            // Models 1 and 2 read model 0's matrices, so one skeleton update moves all three
            // together.
            if (s.bound && BoneCount(node) == BASKET_BONES) node->boneMatrices = s.boneMatrices;
        } else if (s.bound && BoneCount(node) == 1) {
            // A one-bone model follows mirrored bone 2, the bone that carries the bend, and so
            // shows the rim's reflection.
            node->boneMatrices = &s.mirrored[2];
        }
    }
    const RESOURCE_KEY netKey{RESOURCE_CLASS_DRAM, BASKET_NET_PACKAGE, BASKET_NET_NAMES[basket], BASKET_MODEL_TYPE, nullptr, 0};
    const RESOURCE_KEY clothKey{RESOURCE_CLASS_DRAM, BASKET_NET_PACKAGE, BASKET_NET_NAMES[basket], BASKET_CLOTH_TYPE, nullptr, 0};
    s.netModel = static_cast<MODEL_INSTANCE*>(Resource_Query(Resource_GetGlobal(), 0, netKey));
    s.netCloth = Resource_Query(Resource_GetGlobal(), 0, clothKey);
    // The net needs its model, its cloth and exactly one node with two bones; with anything else
    // the net code is skipped for this basket.
    s.hasNet = s.netModel != nullptr && s.netCloth != nullptr && s.netModel->nodeCount == 1 && s.netModel->nodes != nullptr &&
                       BoneCount(&s.netModel->nodes[0]) == 2 && s.netModel->nodes[0].boneMatrices != nullptr
                   ? 1
                   : 0;
    // Set up even when no model was found, because UpdateReaction steps the springs regardless.
    Spring1D_Init(&s.tilt, 0, 600.0f, 8.0f);
    Spring1D_Init(&s.bend, 0, 4000.0f, 50.0f);
}

// Without this the nodes would keep pointing at shared matrices, some of them inside g_basket,
// after the state is cleared.
void Unbind(int32_t basket)
{
    BASKET_SLOT& s = Slot(basket);
    for (int32_t m = 0; m < BASKET_MODELS; ++m)
        if (s.models[m] != nullptr) s.models[m]->boneMatrices = s.savedMatrices[m];
}

void SetBoneAngles(int32_t basket, int32_t tilt, int32_t bend)
{
    BASKET_SLOT& s = Slot(basket);
    if (!s.bound || s.models[0] == nullptr || s.models[0]->mesh == nullptr) return;
    // The baskets stand at opposite ends, so the same pull turns the other way about x.
    const int32_t sign = basket == 0 ? 1 : -1;
    const MATRIX4 root = Identity();
    // Bone 1 takes the tilt and bone 2 the bend; the remaining bones stay at rest relative to
    // their parents.
    alignas(16) MATRIX4 local[BASKET_BONES];
    for (MATRIX4& m : local) m = Identity();
    Math_MatRotationX(&local[1], tilt * sign);
    Math_MatRotationX(&local[2], bend * sign);
    // The real skeleton has to be computed before the axis of local[2] is flipped for the mirrored
    // one.
    Skeleton_ComputeMatrices(s.models[0]->mesh, s.boneMatrices, local, &root);
    // The reflection in the backboard plane: the rim bone's third axis turned round.
    for (int32_t k = 0; k < 4; ++k) local[2].m[2][k] = -local[2].m[2][k];
    Skeleton_ComputeMatrices(s.models[0]->mesh, s.mirrored, local, &root);
}

// While a pull is on, the rim is driven towards its targets; otherwise the two springs move it.
// Either way the result goes to the bones and, when there is a record, to the replay.
void UpdateReaction(int32_t basket, float dt, BASKET_REPLAY_RECORD* record)
{
    BASKET_SLOT& s = Slot(basket);
    if (s.reactionState == BASKET_STATE_IDLE) {
        const float frame = FramePacing_GetFrameTime();
        // A long dt, such as after a stall, advances the springs by no more than one frame time.
        const float step = dt < frame ? dt : frame;
        Spring1D_Step(&s.tilt, step);
        Spring1D_Step(&s.bend, step);
    } else {
        const bool shortPull = s.reactionState == BASKET_STATE_SHORT;
        const float factor = shortPull ? 0.25f : 0.2f;
        const int32_t bendStep = shortPull ? 273 : 228;
        const float limit = shortPull ? 0.1f : 3.5f;
        // Covers a fixed share of the remaining way per call, cut to a whole number. A short pull
        // from 0 towards 100 goes to 25 and then to 43. A position above the target drops to it at
        // once.
        const int32_t tilt = s.tilt.position + static_cast<int32_t>(static_cast<float>(s.tiltTarget - s.tilt.position) * factor);
        s.tilt.position = tilt < s.tiltTarget ? tilt : s.tiltTarget;
        // Rises by equal steps to the cap: a short pull passes 273, 546 and 819 and stops at 910.
        const int32_t bend = s.bend.position + bendStep;
        s.bend.position = bend < s.bendCap ? bend : s.bendCap;
        // Tested before dt is added, and the springs take over from the next call on.
        if (s.reactionTime > limit) s.reactionState = BASKET_STATE_IDLE;
        s.reactionTime += dt;
    }
    SetBoneAngles(basket, s.tilt.position, s.bend.position);
    if (record != nullptr) {
        record->tilt[basket] = s.tilt.position;
        record->bend[basket] = s.bend.position;
    }
}

void SetCell(int32_t cell, float u, float v)
{
    float* d = g_basket.digits[cell];
    // The digits are set at every clock update, so the materials are written only when the offset
    // really changes.
    if (d[2] == u && d[3] == v) return;
    d[2] = u;
    d[3] = v;
    for (int32_t j = 0; j < 2; ++j)
        if (MATERIAL* m = g_basket.digitEntries[2 * cell + j]) Material_SetVector(m, BASKET_DIGIT_PARAM, d);
}

// The glyphs lie four to a row in cells of 64 by 85 on a 256 square. Glyph 7 is column 3 of row 1,
// which gives u 0.75 and v 85 / 256.
void SetGlyph(int32_t cell, int32_t glyph)
{
    SetCell(cell, static_cast<float>(64 * (glyph % 4)) / 256.0f, static_cast<float>(85 * (glyph / 4)) / 256.0f);
}

void SetLights(int32_t shotOn, int32_t periodOn)
{
    g_basket.shotLightOn = shotOn;
    g_basket.periodLightOn = periodOn;
    // The first two lights follow the shot clock and the last two the end of the period.
    const int32_t on[4] = {shotOn, shotOn, periodOn, periodOn};
    for (int32_t i = 0; i < 4; ++i)
        if (MATERIAL* m = g_basket.lights[i]) m->layerMask = on[i] ? 0xFFFFFFFFu : 0u;
}

int32_t GameType() { return GameSettings_GetRecord()->gameType; }

void UpdateClocks(float dt, BASKET_REPLAY_RECORD* record)
{
    float shot = 0.0f, game = 0.0f;
    int32_t shotOn = 0, periodOn = 0;
    const int32_t type = GameType();
    // These game types run no clocks: the digits are set from zeros, the lights stay off and the
    // timers stand still.
    if (type != 4 && type != 7 && type != 8) {
        shot = Game_GetShotClockValue();
        game = Game_GetGameClock();
        // The timers may run far below zero; only their sign is used.
        g_basket.shotLightTimer -= dt;
        g_basket.periodLightTimer -= dt;
        shotOn = g_basket.shotLightTimer > 0.0f ? 1 : 0;
        periodOn = g_basket.periodLightTimer > 0.0f ? 1 : 0;
    }
    ShotClock_SetDigits(shot, game);
    SetLights(shotOn, periodOn);
    if (record != nullptr) {
        record->shotClock = shot;
        record->gameClock = game;
        record->shotLight = shotOn;
        record->periodLight = periodOn;
    }
}

// Compares squared distances to the real rim centre, which gives the same order without a square
// root. On a tie the earlier ball in the list wins, and an empty list gives null.
const BALL_RECORD* NearestBall(int32_t basket)
{
    MATRIX4 rim;
    Basket_GetRimCentre(&rim, basket, 0);
    const BALL_RECORD* best = nullptr;
    float bestDistance = 0.0f;
    for (const BALL_RECORD* b = Ball_GetList(); b != nullptr; b = Ball_GetNext(b)) {
        VECTOR4 p;
        Ball_GetPosition(b, &p);
        const float dx = p.x - rim.m[3][0], dy = p.y - rim.m[3][1], dz = p.z - rim.m[3][2];
        const float d = dx * dx + dy * dy + dz * dz;
        if (best == nullptr || d < bestDistance) {
            best = b;
            bestDistance = d;
        }
    }
    return best;
}

void SetNetBall(int32_t basket, const VECTOR4& position, float scale)
{
    BASKET_SLOT& s = Slot(basket);
    if (!s.hasNet) return;
    MATRIX4* bones = s.netModel->nodes[0].boneMatrices;
    // Bone 1 carries only the ball's position; the collider is round, so no rotation is needed.
    bones[1] = Identity();
    bones[1].m[3][0] = position.x;
    bones[1].m[3][1] = position.y;
    bones[1].m[3][2] = position.z;
    // Scale 0 shrinks the collider to nothing, which is how callers take the ball out of the net.
    Cloth_SetCapsuleRadii(static_cast<CLOTH_RESOURCE*>(s.netCloth), 0, scale * BASKET_BALL_RADIUS, scale * BASKET_BALL_RADIUS);
}

void SetSceneTime(float time)
{
    MODEL_INSTANCE* scene = g_basket.scene;
    if (scene == nullptr) return;
    const float start = Model_GetStartTime(scene), end = Model_GetEndTime(scene);
    // Loops the scene: with start 0 and end 10, time 10.25 becomes 0.25. A scene of no length is
    // not wrapped.
    if (start < end && time > end) time -= end - start;
    g_basket.sceneTime = time;
    Model_SetTime(scene, time);
}

void PlayStream(REPLAY_BUFFER* buffer, const void* a, const void* b, float t)
{
    if (a == nullptr) return;
    BASKET_REPLAY_RECORD first, second;
    // Copied into local records, so the stream's bytes need no particular alignment.
    std::memcpy(&first, a, sizeof first);
    // Without a later record the first serves as both, and blending returns it unchanged.
    std::memcpy(&second, b != nullptr ? b : a, sizeof second);
    Basket_PlayReplayFrame(&first, &second, t);
    const float now = buffer != nullptr ? ReplayBuffer_GetTime(buffer) : 0.0f;
    // Read after the frame was played, because that call may raise netReset. On a reset the
    // previous time belongs to another run of playback, so no step is taken.
    g_basket.netStep = g_basket.netReset ? 0.0f : now - g_basket.previousPlaybackTime;
    g_basket.previousPlaybackTime = now;
}

void DrawNode(SCENE_NODE* node)
{
    if (node == nullptr) return;
    SceneNode_Draw(node);
    DepthOfField_DrawNode(node);
}

void DrawPart(int32_t basket, int32_t group, int32_t model, int32_t withFade)
{
    MODEL_INSTANCE* scene = g_basket.scene;
    if (scene == nullptr) return;
    const NAME_HASH hash = Basket_PassGroupHash(group);
    const BASKET_SLOT& s = Slot(basket);
    for (uint32_t i = 0; i < scene->materialCount; ++i) {
        auto* m = static_cast<MATERIAL*>(Model_GetMaterialAt(scene, i));
        // Materials without this pass's technique are left as they were.
        if (m == nullptr || !Material_HasTechnique(m, hash)) continue;
        Material_SelectTechnique(m, hash);
        if (withFade && Material_HasParam(m, BASKET_FADE_PARAM)) Material_SetFloat(m, BASKET_FADE_PARAM, s.fade);
    }
    DrawNode(s.models[model]);
}

void SelectOnNet(MODEL_INSTANCE* net, NAME_HASH group, int32_t setFade, float fade)
{
    for (uint32_t i = 0; i < net->materialCount; ++i) {
        auto* m = static_cast<MATERIAL*>(Model_GetMaterialAt(net, i));
        if (m == nullptr || !Material_HasTechnique(m, group)) continue;
        Material_SelectTechnique(m, group);
        if (setFade && Material_HasParam(m, BASKET_FADE_PARAM)) Material_SetFloat(m, BASKET_FADE_PARAM, fade);
    }
}

void DrawNet(int32_t basket, int32_t faded)
{
    BASKET_SLOT& s = Slot(basket);
    if (!s.bound || !s.hasNet) return;
    SCENE_NODE* node = &s.netModel->nodes[0];
    // Saved because updating the node from its new place rewrites both bones, and the ball's
    // position would be lost.
    const MATRIX4 ball = node->boneMatrices[1];
    MATRIX4 rim;
    Basket_GetRimCentre(&rim, basket, 0);
    node->local = rim;
    SceneNode_UpdateMatrices(node);
    node->boneMatrices[1] = ball;
    const int32_t visible = SceneNode_IsVisible(node);
    MATRIX4 mirroredRim;
    Basket_GetRimCentre(&mirroredRim, basket, 1);
    const MATRIX4 saved = node->local;
    // Moved to the mirrored rim for the visibility test only; the real place is needed again for
    // the simulation.
    node->local = mirroredRim;
    const int32_t mirrorVisible = SceneNode_IsVisible(node);
    node->local = saved;
    const VECTOR4 down{0.0f, -1.0f, 0.0f, 0.0f};
    // The net is simulated in place on its two bones (the rim and the ball).
    const MATRIX_FORMAT* palette = Skin_BuildPalette(node->mesh, node->boneMatrices, Gfx_GetCommandLists());
    // Submitted even when neither net is seen, with the last argument telling the cloth so. It
    // uses the bones at the real rim, hence before the mirrored draw moves them.
    Cloth_SubmitJob(static_cast<CLOTH_RESOURCE*>(s.netCloth), palette, &down, 1.0f, g_basket.netReset, g_basket.netStep,
                    visible || mirrorVisible ? 1 : 0);
    if (visible) {
        SelectOnNet(s.netModel, Basket_PassGroupHash(0), 1, faded ? s.fade : 1.0f);
        DrawNode(node);
    }
    if (mirrorVisible) {
        node->local = mirroredRim;
        SceneNode_UpdateMatrices(node);
        SelectOnNet(s.netModel, Basket_PassGroupHash(4), 0, 1.0f);
        DrawNode(node);
        // The real rim and ball are put back, since the next DrawNet reads the ball from this
        // bone.
        node->local = saved;
        SceneNode_UpdateMatrices(node);
        node->boneMatrices[1] = ball;
    }
}

void DrawOne(int32_t basket, int32_t pass, int32_t gameView, int32_t behind, float opacity)
{
    BASKET_SLOT& s = Slot(basket);
    // Only the reflection pass moves the fade, so the passes after it work with one settled value.
    // With the eye behind the board it falls to the given opacity; otherwise it climbs back to 1.
    if (pass == BASKETPASS_REFLECTION && gameView) {
        if (behind) {
            const float f = s.fade - kFadeStep;
            s.fade = f > opacity ? f : opacity;
        } else {
            const float f = s.fade + kFadeStep;
            s.fade = f < 1.0f ? f : 1.0f;
        }
    }
    // Outside the game view the basket is drawn solid, whatever the stored fade is.
    const int32_t faded = gameView && s.fade < 1.0f ? 1 : 0;
    if (pass == BASKETPASS_REFLECTION) {
        DrawPart(basket, 3, 2, 0);
    } else if (pass == BASKETPASS_BEFORE_PLAYERS) {
        // A faded basket waits for the pass after the players, so that they are already drawn when
        // it is laid over them.
        if (!faded) DrawPart(basket, 0, 0, 0);
    } else {
        if (faded) {
            DrawPart(basket, 1, 0, 0);
            DrawPart(basket, 2, 0, 1);
        }
        // Goes from far to near. Seen from behind the board the net is farther away and comes
        // first; seen from the court it is nearest and comes last, after model 1 and the mirrored
        // model 3.
        if (behind) {
            DrawNet(basket, faded);
            DrawPart(basket, 0, 1, 0);
        } else {
            DrawPart(basket, 0, 1, 0);
            DrawPart(basket, 4, 3, 0);
            DrawNet(basket, faded);
        }
    }
}

MODEL_INSTANCE* SceneKeyQuery()
{
    return static_cast<MODEL_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0,
        RESOURCE_KEY{RESOURCE_CLASS_DRAM, BASKET_SCENE_PACKAGE, BASKET_SCENE_NAME, BASKET_MODEL_TYPE, nullptr, 0}));
}

// Decides whether the fade applies: live play through the gameplay camera, or a pause with the
// in-game menu open. Replays, highlights and other pauses show solid baskets.
int32_t GameViewFlag()
{
    if (!GameQuery_IsLoaded()) return 0;
    if (GameQuery_IsPaused() && !GameQuery_IsInGameMenuOpen()) return 0;
    if (GameQuery_IsInstantReplayActive() || Replay_IsPlaybackActive() || HighlightReel_IsPlaying()) return 0;
    if (!GameQuery_IsPaused() && !Camera_IsGameplayCameraActive()) return 0;
    return GameType_Is7Sub3() ? 0 : 1;
}

}  // namespace

const BASKET_STATE* Basket_GetState() { return &g_basket; }

int32_t Basket_Init(int32_t menuMode)
{
    // Restores the nodes before they are bound again; otherwise Bind would save the redirected
    // matrices as the nodes' own.
    if (g_basket.loaded) Basket_Shutdown(menuMode);
    ResetState();
    g_basket.scene = SceneKeyQuery();
    Bind(0, g_basket.scene);
    Bind(1, g_basket.scene);
    if (MODEL_INSTANCE* scene = g_basket.scene) {
        g_basket.sceneTime = Model_GetStartTime(scene);
        Model_SetTime(scene, g_basket.sceneTime);
        for (int32_t i = 0; i < BASKET_DIGIT_CELLS; ++i)
            for (int32_t j = 0; j < 2; ++j)
                g_basket.digitEntries[2 * i + j] = Scene_FindEntryById(scene, BASKET_DIGIT_CELLS_TABLE[i][j]);
        for (int32_t i = 0; i < 4; ++i) g_basket.lights[i] = Scene_FindEntryById(scene, Basket_LightHash(i));
    }
    // The skeletons at rest until the first update (setting the scene's time evaluates its nodes).
    SetBoneAngles(0, 0, 0);
    SetBoneAngles(1, 0, 0);
    // The first two values stay at 1; SetCell changes only the last two.
    for (float* d : g_basket.digits) {
        d[0] = 1.0f;
        d[1] = 1.0f;
        d[2] = 0.0f;
        d[3] = 0.0f;
    }
    // Makes the first cloth job start the net afresh.
    g_basket.netReset = 1;
    if (!menuMode) {
        g_stream = REPLAY_STREAM{};
        g_stream.id = BASKET_STREAM_ID;
        g_stream.play = PlayStream;
        g_basket.linked = ReplayStream_Register(&g_stream, 0) ? 1 : 0;
        // If the stream cannot be registered the module stays unloaded, and updates and draws do
        // nothing.
        g_basket.loaded = g_basket.linked;
    } else {
        g_basket.loaded = 1;
    }
    return 1;
}

void Basket_Shutdown(int32_t menuMode)
{
    (void)menuMode;  // only a game links the stream
    // Taken out before the state is cleared, so playback cannot call into an emptied module.
    if (g_basket.linked) ReplayStream_Unregister(&g_stream);
    // The nodes get their own matrices back only while the scene is still resident: a stadium
    // unloaded first took its nodes with it.
    if (g_basket.scene != nullptr && SceneKeyQuery() == g_basket.scene) {
        Unbind(0);
        Unbind(1);
    }
    ResetState();
}

void Basket_Update(int32_t menuMode, float dt)
{
    if (!g_basket.loaded) return;
    SetSceneTime(g_basket.sceneTime + dt);
    // The first live update after playback resets the net, whose shape belongs to the replayed
    // moment.
    g_basket.netReset = g_basket.netReset || g_basket.playbackSeen ? 1 : 0;
    g_basket.playbackSeen = 0;
    if (!menuMode) {
        BASKET_REPLAY_RECORD local{};
        auto* reserved = static_cast<BASKET_REPLAY_RECORD*>(Replay_ReserveRecord(&g_stream, sizeof(BASKET_REPLAY_RECORD)));
        // Without a reserved slot nothing is recorded, but the live state advances just the same.
        BASKET_REPLAY_RECORD* record = reserved != nullptr ? &local : nullptr;
        UpdateClocks(dt, record);
        UpdateReaction(0, dt, record);
        UpdateReaction(1, dt, record);
        for (int32_t b = 0; b < 2; ++b) {
            const BALL_RECORD* ball = NearestBall(b);
            VECTOR4 position{0.0f, 0.0f, 0.0f, 1.0f};
            float scale = 0.0f;
            const int32_t id = ball != nullptr ? ball->index : -1;
            // A new nearest ball switches the collider off for one frame.
            if (ball != nullptr && id == g_basket.lastBallId[b]) {
                Ball_GetPosition(ball, &position);
                scale = 1.0f;
            }
            SetNetBall(b, position, scale);
            if (record != nullptr) {
                // Read before the fields are overwritten below, so the record holds the ball and
                // collider of the previous update.
                record->ballX[b] = g_basket.lastBall[b].x;
                record->ballY[b] = g_basket.lastBall[b].y;
                record->ballZ[b] = g_basket.lastBall[b].z;
                record->colliderScale[b] = g_basket.lastScale[b];
            }
            g_basket.lastBall[b] = position;
            g_basket.lastScale[b] = scale;
            g_basket.lastBallId[b] = id;
        }
        if (record != nullptr) {
            record->sceneTime = g_basket.sceneTime;
            // The record is completed locally and copied in one go.
            std::memcpy(reserved, record, sizeof local);
        }
    } else {
        // In the menu only the rim settles; there are no clocks, no ball in the net and no
        // recording.
        UpdateReaction(0, dt, nullptr);
        UpdateReaction(1, dt, nullptr);
        SetLights(0, 0);
    }
    g_basket.netStep = dt;
}

void Basket_DrawModule(int32_t pass, int32_t /*replay*/)
{
    if (!g_basket.loaded) return;
    const int32_t gameView = GameViewFlag();
    const int32_t type = GameType();
    const float opacity = type == 7 || type == 8 ? kSpecialGlassOpacity : kGlassOpacity;
    CAMERA_VIEW* view = View_Current();
    // Without a view the eye stands at the origin, which is behind neither board.
    const VECTOR4 eye = view != nullptr ? *View_GetEyePosition(view) : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t inside = 0, behind[2] = {0, 0};
    Basket_ClassifyEye(&eye, &inside, behind);
    // The farther basket is drawn first, so the faded parts of the nearer one blend over it.
    if (eye.z < 0.0f) {
        DrawOne(1, pass, gameView, behind[1], opacity);
        DrawOne(0, pass, gameView, behind[0], opacity);
    } else {
        DrawOne(0, pass, gameView, behind[0], opacity);
        DrawOne(1, pass, gameView, behind[1], opacity);
    }
    // Cleared only after the pass that submits the cloth jobs, so a reset asked for earlier is
    // held until the net has received it.
    if (pass >= BASKETPASS_AFTER_PLAYERS) g_basket.netReset = 0;
}

// The eye counts as behind a board only within the x band and beyond the board's plane; exactly on
// a limit counts as outside.
void Basket_ClassifyEye(const VECTOR4* eye, int32_t* inside, int32_t behind[2])
{
    *inside = -BASKET_INSIDE_X < eye->x && eye->x < BASKET_INSIDE_X ? 1 : 0;
    behind[0] = *inside && eye->z < -BASKET_BOARD_Z ? 1 : 0;
    behind[1] = *inside && eye->z > BASKET_BOARD_Z ? 1 : 0;
}

int32_t Basket_StartRimShake(int32_t kind, int32_t side, COURT_ACTOR* player, float /*position*/)
{
    BASKET_SLOT& s = Slot(side == -1 ? 0 : 1);
    // A short pull may not cut a long one; this is the one case that returns 0.
    if (s.reactionState == BASKET_STATE_LONG && kind == BASKET_RIM_SHORT_PULL) return 0;
    const int32_t weight = TruncWeight(Weight(player));
    if (kind == BASKET_RIM_SHORT_PULL) {
        // Maps weights 130 to 330 onto 0 to 1 and clamps the rest. A weight of 230 gives 0.5 and a
        // tilt target of 54, from 54.5 cut down; a missing player gives 9.
        float w = static_cast<float>(weight - 130) / 200.0f;
        w = w < 0.0f ? 0.0f : w > 1.0f ? 1.0f : w;
        // With the arena's rim reaction off the tilt target keeps its old value, and the bend
        // still moves.
        if (RimReactionOn()) s.tiltTarget = static_cast<int32_t>(static_cast<float>(static_cast<double>(w) * 91.0 + 9.0));
        s.bendCap = 910;
        s.reactionTime = 0.0f;
        s.reactionState = BASKET_STATE_SHORT;
    } else if (kind == BASKET_RIM_LONG_PULL) {
        // Scales by about 1/330 without a clamp: a weight of 230 gives a target of 217, and
        // heavier players tilt the rim further.
        const float w = static_cast<float>(static_cast<double>(weight) * 0.0030303029343485832);
        if (RimReactionOn()) s.tiltTarget = static_cast<int32_t>(static_cast<float>(static_cast<double>(w) * 182.0 + 91.0));
        s.bendCap = 1092;
        s.reactionTime = 0.0f;
        s.reactionState = BASKET_STATE_LONG;
    } else if (kind == BASKET_RIM_RELEASE) {
        // The positions are left alone, so the springs carry on from where the pull had brought
        // the rim.
        s.tilt.velocity = 0;
        s.bend.velocity = 0;
        s.tiltTarget = 0;
        s.bendCap = 0;
        s.reactionState = BASKET_STATE_IDLE;
    }
    return 1;
}

int32_t Basket_GetReactionState(int32_t side) { return Slot(side == -1 ? 0 : 1).reactionState; }

void Basket_GetRimCentre(MATRIX4* out, int32_t basket, int32_t mirrored)
{
    const BASKET_SLOT& s = Slot(basket);
    // Bone 3 holds the rim centre, so the answer follows the rim while it shakes.
    if (s.bound) {
        *out = mirrored ? s.mirrored[3] : s.boneMatrices[3];
        return;
    }
    *out = Identity();
    // Without a skeleton the rim's fixed place is used, and the mirrored flag has no effect.
    out->m[3][1] = BASKET_RIM_HEIGHT;
    out->m[3][2] = basket == 0 ? -BASKET_RIM_Z : BASKET_RIM_Z;
}

// The next call overwrites the result, so copy one basket's matrix before asking for the other's.
const MATRIX4* Basket_GetRimMatrix(int32_t basket)
{
    Basket_GetRimCentre(&g_rimMatrix, basket == 0 ? 0 : 1, 0);
    return &g_rimMatrix;
}

void Basket_RequestNetReset() { g_basket.netReset = 1; }
// Seconds of light, counted down by UpdateClocks; 0 puts it out at the next update.
void Basket_LightShotClock(int32_t on) { g_basket.shotLightTimer = on ? 2.0f : 0.0f; }
void Basket_LightEndOfPeriod(int32_t on) { g_basket.periodLightTimer = on ? 4.0f : 0.0f; }

BASKET_DIGITS ShotClock_ComputeDigits(float shot, float game)
{
    BASKET_DIGITS d{};
    const int32_t blank = BASKET_BLANK_GLYPH;
    // Clocks out of range show as their nearest sound value.
    if (!(shot >= 0.0f)) shot = 0.0f;
    if (!(game >= 0.0f)) game = 0.0f;
    if (shot > 1e6f) shot = 1e6f;
    if (game > 1e6f) game = 1e6f;
    // Rounded up, so 0.3 seconds left still shows 1 and the display reaches 0 only when the time
    // is gone.
    const int32_t n = shot > 0.0f ? static_cast<int32_t>(std::ceil(shot)) : static_cast<int32_t>(shot);
    // The shot clock goes blank once the period will end no later than it would.
    const bool showShot = shot < game && game > 0.0f;
    d.glyph[4] = showShot && (n / 10) % 10 != 0 ? (n / 10) % 10 : blank;
    d.glyph[5] = showShot ? n % 10 : blank;
    if (game >= 60.0f) {
        // From a minute up the time is cut to whole seconds: 125.9 shows as 2:05 with the first
        // cell blank.
        const int32_t total = static_cast<int32_t>(game);
        const int32_t minutes = total / 60, seconds = total % 60;
        d.glyph[0] = (minutes / 10) % 10 != 0 ? (minutes / 10) % 10 : blank;
        d.glyph[1] = minutes % 10;
        d.glyph[2] = seconds / 10;
        d.glyph[3] = seconds % 10;
        d.colon = 1;
    } else {
        // Under a minute it shows tenths, rounded up: 9.25 becomes 93 tenths and reads 9, 3 with
        // the outer cells blank.
        const int32_t tenths = static_cast<int32_t>(std::ceil(game * 10.0f));
        const int32_t seconds = tenths / 10;
        d.glyph[0] = seconds / 10 != 0 ? seconds / 10 : blank;
        d.glyph[1] = seconds % 10;
        d.glyph[2] = tenths % 10;
        d.glyph[3] = blank;
        d.colon = 0;
    }
    return d;
}

void ShotClock_SetDigits(float shot, float game)
{
    const BASKET_DIGITS d = ShotClock_ComputeDigits(shot, game);
    for (int32_t cell = 0; cell < BASKET_DIGIT_CELLS - 1; ++cell) SetGlyph(cell, d.glyph[cell]);
    // The colon has its own cell, which is shifted to another part of the texture to hide it.
    SetCell(6, 0.0f, d.colon ? 0.0f : 0.0625f);
}

void Basket_PlayReplayFrame(const BASKET_REPLAY_RECORD* first, const BASKET_REPLAY_RECORD* second, float t)
{
    if (first == nullptr || second == nullptr) return;
    float secondTime = second->sceneTime;
    MODEL_INSTANCE* scene = g_basket.scene;
    const float start = scene != nullptr ? Model_GetStartTime(scene) : 0.0f;
    const float end = scene != nullptr ? Model_GetEndTime(scene) : 0.0f;
    // A later record with an earlier time means the scene looped in between. With start 0 and end
    // 10, times 9.5 and 0.5 blend as 9.5 and 10.5; at t 0.75 that is 10.25, wrapped to 0.25 below.
    if (first->sceneTime > secondTime) secondTime += end;
    float time = first->sceneTime + t * (secondTime - first->sceneTime);
    if (time > end && start < end) time -= end - start;
    g_basket.sceneTime = time;
    if (scene != nullptr) Model_SetTime(scene, time);
    // Clocks and lights come from the first record unblended, so the board shows only values that
    // were recorded.
    ShotClock_SetDigits(first->shotClock, first->gameClock);
    SetLights(first->shotLight, first->periodLight);
    // The counterpart of the test in Basket_Update: the first playback frame after live play
    // resets the net.
    g_basket.netReset = g_basket.netReset || !g_basket.playbackSeen ? 1 : 0;
    g_basket.playbackSeen = 1;
    for (int32_t b = 0; b < 2; ++b) {
        BASKET_SLOT& s = Slot(b);
        // Written into the springs themselves, so live play resumes from the last pose shown.
        s.tilt.position = first->tilt[b] + static_cast<int32_t>(t * static_cast<float>(second->tilt[b] - first->tilt[b]));
        s.bend.position = first->bend[b] + static_cast<int32_t>(t * static_cast<float>(second->bend[b] - first->bend[b]));
        SetBoneAngles(b, s.tilt.position, s.bend.position);
        const VECTOR4 p{first->ballX[b] + t * (second->ballX[b] - first->ballX[b]),
                        first->ballY[b] + t * (second->ballY[b] - first->ballY[b]),
                        first->ballZ[b] + t * (second->ballZ[b] - first->ballZ[b]), 1.0f};
        // Between a record with the collider off and one with it on, the ball's radius grows
        // gradually with t.
        SetNetBall(b, p, first->colliderScale[b] + t * (second->colliderScale[b] - first->colliderScale[b]));
    }
}
