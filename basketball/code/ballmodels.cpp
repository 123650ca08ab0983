/*
 * Collects the frame's balls as matrix and kind records in g_balls, then draws them in up to three
 * looks: main view, floor reflection and backboard mirror. Ball_Init looks up the models and must
 * run before drawing. Ball_DrawModule leaves the records in place because
 * Ball_DrawBasketReflection needs them again, and that pass empties the list when it is done.
 */
#include "basketball/code/ballmodels.h"
#include "common/code/shell/gamequeries.h"
#include "basketball/code/ai/drill_chal.h"

#include <cstdio>
#include <cstring>

#include "common/code/arena/courtfloor.h"
#include "common/code/arena/fbeffects.h"
#include "common/code/arena/fxtweakables.h"
#include "basketball/code/director/lightmap.h"
#include "common/code/arena/playershadow.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/camera/cameracurve.h"
#include "core/gameheap.h"
#include "core/heap.h"
#include "core/heapmutex.h"
#include "gfx/device.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/view.h"
#include "host/os/os.h"
#include "zqresource/resource.h"
#include "basketball/code/ai/drillchal.h"

namespace {

BALL_MODELS_STATE g_balls;

constexpr int32_t kChallengeWithRacks = 7;

// A null scene does nothing and null materials are skipped, so callers need not check that the
// model was found.
void ForEachMaterial(MODEL_INSTANCE* scene, void (*fn)(MATERIAL*, NAME_HASH), NAME_HASH arg)
{
    if (scene == nullptr) return;
    for (uint32_t i = 0; i < scene->materialCount; ++i)
        if (auto* m = static_cast<MATERIAL*>(Model_GetMaterialAt(scene, i))) fn(m, arg);
}

// A material without the technique keeps the one selected before.
void SelectGroup(MATERIAL* m, NAME_HASH group)
{
    if (Material_HasTechnique(m, group)) Material_SelectTechnique(m, group);
}

// The unused hash only makes the signature fit ForEachMaterial.
void PrepareMaterial(MATERIAL* m, NAME_HASH)
{
    const NAME_HASH ball = Hash_Narrow(BALL_MODEL_NAME);
    FxTweakables_Apply(m, ball, ball, 0);
    Floor_PrepareMaterial(m);
}

// Modes that put racks of balls on the court keep room for them.
int32_t NeedsOverflow()
{
    const GAME_SETTINGS* s = GameSettings_GetRecord();
    if ((s->gameType == 7 || s->gameType == 8) && s->subType == 3) return 1;
    return DrillChal_IsActive() && DrillChal_IsChallenge(kChallengeWithRacks) ? 1 : 0;
}

// The main and mirrored draws share one node, so the matrix has to be applied anew for each draw.
void DrawAt(BALL_KIND& k, SCENE_NODE* node, const MATRIX4& matrix)
{
    if (node == nullptr) return;
    // The bones start from their rest pose at every draw: moved in place from the last draw's
    // world matrices, the ball flew off the screen after its first frame.
    Model_PlaceNodes(k.scene, &matrix);
    LightMap_ApplyModelTint(k.scene, 0);
    SceneNode_Draw(node);
    DepthOfField_DrawNode(node);
    ++g_balls.drawn;
}

// The counter goes up at every refusal, but only the step from 0 prints.
void Drop()
{
    // Once per init: a mode that draws more balls than it has room for loses the rest.
    if (g_balls.dropped++ == 0) Os_DebugOutput("ball draw list full: further balls of this game are not drawn\n");
}

// Visits the inline records first and then the overflow, which is the order they were added in.
template <typename F>
void ForEachRecord(F&& f)
{
    for (int32_t i = 0; i < g_balls.count; ++i) f(g_balls.records[i]);
    if (g_balls.overflow != nullptr)
        for (int32_t i = 0; i < g_balls.overflowCount; ++i) f(g_balls.overflow[i]);
}

}  // namespace

const BALL_MODELS_STATE* Ball_GetModelsState() { return &g_balls; }

// Starting with a shutdown makes a repeated call possible: the old overflow block is freed and the
// counters begin at zero.
void Ball_Init()
{
    Ball_Shutdown();
    for (int32_t k = 0; k < BALL_KINDS; ++k) {
        BALL_KIND& kind = g_balls.kinds[k];
        kind.scene =
            static_cast<MODEL_INSTANCE*>(Resource_Query(Resource_GetGlobal(), 0,
                                                        RESOURCE_KEY{RESOURCE_CLASS_DRAM, Hash_Narrow(BALL_KIND_PACKAGES[k]),
                                                                     Hash_Narrow(BALL_MODEL_NAME), BALL_MODEL_TYPE, nullptr, 0}));
        // A scene without nodes leaves the model null, and DrawAt then skips the ball.
        if (kind.scene != nullptr && kind.scene->nodeCount > 0 && kind.scene->nodes != nullptr)
            kind.model = &kind.scene->nodes[0];
        // The same pointer, not a second node.
        kind.modelCopy = kind.model;
        ForEachMaterial(kind.scene, PrepareMaterial, 0);
        auto* data = static_cast<MODEL_INSTANCE*>(Resource_Query(
            Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, BALL_NODE_RESOURCE, BALL_MODEL_TYPE, nullptr, 0}));
        kind.nodeData = data != nullptr ? Scene_FindNodeByHash(data, Hash_Narrow(BALL_NODE_NAME)) : nullptr;
        kind.materialsDirty = 1;
    }
    // 105 more records of 68 bytes take 7140 bytes and raise the limit from 10 balls to 115. If
    // the allocation gives null, the limit stays at 10.
    if (NeedsOverflow()) {
        g_balls.overflow = static_cast<BALL_DRAW_RECORD*>(
            Main_GetGameHeap()->Alloc(BALL_OVERFLOW_RECORDS * sizeof(BALL_DRAW_RECORD), 16, 0, nullptr, 0));
    }
}

void Ball_Shutdown()
{
    // Must come before the memset, which wipes the only pointer to the block.
    if (g_balls.overflow != nullptr) Main_GetGameHeap()->Free(g_balls.overflow, u"ballmodels", __LINE__);
    std::memset(static_cast<void*>(&g_balls), 0, sizeof g_balls);
}

int32_t Ball_AddDrawRecord(const MATRIX4* matrix, int32_t kind)
{
    if (matrix == nullptr || kind < 0 || kind >= BALL_KINDS) return 0;
    // A frame whose backboard pass did not run (the halftime show skips it) left its records:
    // they go when the next frame's first ball comes, or no ball would be drawn again.
    const FRAME_SLOT* open = Gfx_GetCommandLists();
    // With no command lists open the records count as those of frame 0.
    const int32_t frame = open != nullptr ? open->frame : 0;
    if (frame != g_balls.frame) {
        Ball_ClearDrawList();
        g_balls.frame = frame;
    }
    BALL_DRAW_RECORD* slot = nullptr;
    if (g_balls.count < BALL_INLINE_RECORDS) {
        slot = &g_balls.records[g_balls.count++];
    } else if (g_balls.overflow != nullptr && g_balls.overflowCount < BALL_OVERFLOW_RECORDS) {
        slot = &g_balls.overflow[g_balls.overflowCount++];
    } else {
        Drop();
        return 0;
    }
    // The matrix is copied, so the caller may change its own afterwards.
    slot->matrix = *matrix;
    slot->kind = kind;
    BALL_KIND& k = g_balls.kinds[kind];
    if (k.materialsDirty && slot != &g_balls.records[0]) k.materialsDirty = 0;
    return 1;
}

void Ball_DrawModule()
{
    // The busy query serves here as the sign that the floor reflection is being drawn.
    const int32_t reflection = GameQuery_IsBusy();
    ForEachRecord([reflection](BALL_DRAW_RECORD& r) {
        BALL_KIND& k = g_balls.kinds[r.kind];
        Floor_ApplyLightTint(&r.matrix);
        ForEachMaterial(k.scene, SelectGroup, reflection ? BALL_PASS_REFLECTION : BALL_PASS_MAIN);
        if (reflection) {
            DrawAt(k, k.modelCopy, r.matrix);
        } else {
            DrawAt(k, k.model, r.matrix);
            // Queued in the main view only, so a ball with a reflection does not get a second
            // shadow.
            if (k.nodeData != nullptr) ShadowQueue_Add(k.nodeData, &r.matrix, SHADOW_BALL_SIZE);
        }
    });
}

// True when ball and eye are on the same side of the board's plane. A ball at z 1200 is reflected
// for an eye at 0 but not for one at 1400, which is past the plane at 1310.64. A ball at exactly 0
// belongs to neither board.
int32_t Ball_IsReflected(float z, float eyeZ)
{
    if (z > 0.0f) return (eyeZ > BALL_BOARD_Z) == (z > BALL_BOARD_Z) ? 1 : 0;
    if (z < 0.0f) return (eyeZ < -BALL_BOARD_Z) == (z < -BALL_BOARD_Z) ? 1 : 0;
    return 0;
}

void Ball_MirrorMatrix(MATRIX4* out, const MATRIX4* in)
{
    *out = *in;
    const float z = in->m[3][2];
    const float plane = z > 0.0f ? BALL_BOARD_Z : -BALL_BOARD_Z;
    // Negating the z column of the three axis rows turns the ball's orientation into its mirror
    // image; the position is mirrored separately below. A ball at z 1200 lands at 2 * 1310.64 -
    // 1200 = 1421.28.
    for (int32_t row = 0; row < 3; ++row) out->m[row][2] = -out->m[row][2];
    out->m[3][2] = 2.0f * plane - z;
}

void Ball_DrawBasketReflection()
{
    CAMERA_VIEW* view = View_Current();
    // Without a view the eye counts as standing at mid-court, in front of both boards.
    const float eyeZ = view != nullptr ? View_GetEyePosition(view)->z : 0.0f;
    ForEachRecord([eyeZ](BALL_DRAW_RECORD& r) {
        BALL_KIND& k = g_balls.kinds[r.kind];
        ForEachMaterial(k.scene, SelectGroup, BALL_PASS_BACKBOARD);
        // Leaves only this record; the walk goes on with the next ball.
        if (k.modelCopy == nullptr || !Ball_IsReflected(r.matrix.m[3][2], eyeZ)) return;
        MATRIX4 mirrored;
        Ball_MirrorMatrix(&mirrored, &r.matrix);
        DrawAt(k, k.modelCopy, mirrored);
    });
    Ball_ClearDrawList();
}

// Only the counts go back to zero. The overflow block stays allocated for the next frame.
void Ball_ClearDrawList()
{
    g_balls.count = 0;
    g_balls.overflowCount = 0;
}

void Ball_RegisterTweakables()
{
    if (void* set = FxTweakables_Find(BALL_TWEAK_SET)) FxTweakables_Register(set, BALL_TWEAK_PRIORITY);
}
