/*
 * Draws a flat marker on the floor at a given x and z, in live play and again in replays.
 * ReboundTarget_Draw is the live path and remembers where it drew; ReboundTarget_Record writes
 * that place to a replay stream, whose play callback draws it through the same DrawAt. The shared
 * state holds the scene node found for the marker, and live drawing and recording work only
 * between init and shutdown.
 */
#include "basketball/code/reboundtarget.h"

#include <cstring>

#include "basketball/code/gamestate.h"
#include "common/code/arena/fbeffects.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/shell/gamequeries.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "zqresource/resource.h"

namespace {

REBOUNDTARGET_STATE g_target;
REPLAY_STREAM g_stream;

// A found node is kept until shutdown. A miss keeps nothing, so a later draw searches again and
// picks up a model that was not loaded at init.
int32_t Find()
{
    if (g_target.node != nullptr) return 1;
    auto* model = static_cast<MODEL_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, REBOUNDTARGET_MODEL, RESOURCE_TYPE_SCNE, nullptr, 0}));
    if (model == nullptr) return 0;
    g_target.node = Scene_FindNodeByHash(model, Hash_Wide(REBOUNDTARGET_NODE));
    return g_target.node != nullptr ? 1 : 0;
}

void Play(REPLAY_BUFFER*, const void* a, const void*, float)
{
    if (a == nullptr) return;
    REBOUNDTARGET_RECORD r;
    std::memcpy(&r, a, sizeof r);
    ReboundTarget_PlayReplayFrame(&r);
}

// Needs the node, so both callers run Find first. The scale of 2.25 widens x and z only, and the
// height stays 0.
void DrawAt(float x, float z)
{
    SCENE_NODE* node = g_target.node;
    MATRIX4 m{};
    m.m[0][0] = REBOUNDTARGET_SCALE;
    m.m[1][1] = 1.0f;
    m.m[2][2] = REBOUNDTARGET_SCALE;
    m.m[3][0] = x;
    m.m[3][2] = z;
    m.m[3][3] = 1.0f;
    node->local = m;
    // From the rest pose: moved on from the last draw's world matrices, the marker grew and left
    // its spot frame by frame.
    SceneNode_ResetBones(node);
    SceneNode_UpdateMatrices(node);
    SceneNode_Draw(node);
    DepthOfField_DrawNode(node);
    ++g_target.draws;
}

}  // namespace

const REBOUNDTARGET_STATE* ReboundTarget_GetState() { return &g_target; }

int32_t ReboundTarget_Init()
{
    // A stream registered by an earlier init has to be unregistered before its record is
    // overwritten below.
    ReboundTarget_Shutdown();
    Find();
    g_stream = REPLAY_STREAM{};
    g_stream.id = REBOUNDTARGET_STREAM_ID;
    g_stream.play = Play;
    ReplayStream_Register(&g_stream, 0);
    g_target.lastPosition = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    g_target.linked = 1;
    return 1;
}

void ReboundTarget_Shutdown()
{
    if (g_target.linked) ReplayStream_Unregister(&g_stream);
    g_target = REBOUNDTARGET_STATE{};
}

void ReboundTarget_Record()
{
    if (!g_target.linked) return;
    if (auto* r = static_cast<REBOUNDTARGET_RECORD*>(Replay_ReserveRecord(&g_stream, sizeof(REBOUNDTARGET_RECORD)))) {
        const REBOUNDTARGET_RECORD record{g_target.lastPosition.x, g_target.lastPosition.z};
        // Copied as bytes, so the reserved space needs no particular alignment.
        std::memcpy(r, &record, sizeof record);
    }
}

void ReboundTarget_Draw(const VECTOR4* position)
{
    if (position == nullptr || !GameSettings_IsReboundTargetOn() || !g_target.linked || !Find()) return;
    if (GameQuery_IsPaused() || GameQuery_IsInstantReplayDrawing() || GameQuery_IsReplaySceneDrawing()) return;
    const GAME_STATE* state = Game_GetState();
    if (state == nullptr || state->phase != PHASE_LIVE) return;
    DrawAt(position->x, position->z);
    g_target.lastPosition = *position;
}

void ReboundTarget_PlayReplayFrame(const REBOUNDTARGET_RECORD* record)
{
    if (record == nullptr || !Find()) return;
    DrawAt(record->x, record->z);
}
