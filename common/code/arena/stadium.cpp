/*
 * Keeps the arena and its courtside scene running from load to unload, with all state in one
 * global record. Loading resets that record, looks up the nodes, materials and points the later
 * calls use, and registers a replay stream. Each update advances the scene times and writes them
 * with the board state, texture animation and light into a replay record. Drawing hides the nodes
 * that do not belong to the current view, board state or eye position, then draws both scenes.
 * Replay playback sets recorded times on the scenes and leaves the board state for the replay
 * draw. Unloading must come while the scenes still exist, because it writes to their materials.
 */
#include "common/code/arena/stadium.h"
#include "common/code/shell/gamequeries.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/code/arena/cameramodes.h"
#include "common/code/arena/fanscarves.h"
#include "common/code/arena/lensflare.h"
#include "common/code/arena/outdoorambience.h"
#include "common/code/arena/outdoorcourt.h"
#include "common/code/arena/texanim.h"
#include "common/code/arena/stadium_local.h"
#include "common/code/menus/menuresources.h"
#include "common/code/replay/replayrecorder.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/arena/arenalight.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"
#include "zqresource/resource.h"

namespace {

STADIUM_STATE g_stadium;

int32_t GameType() { return GameSettings_GetRecord()->gameType; }
// The settings are read anew at each call, so the game type has to stay the same from load to
// unload for OutdoorCourt_Init and OutdoorCourt_Release to pair up.
bool SpecialEvent() { return GameType() == 7 || GameType() == 8; }

void* Query(NAME_HASH package, NAME_HASH name, NAME_HASH type)
{
    ZQRESOURCE_GLOBAL* global = Resource_GetGlobal();
    if (global == nullptr) return nullptr;
    return Resource_Query(global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, package, name, type, nullptr, 0});
}

MODEL_INSTANCE* QueryScene(NAME_HASH name)
{
    return static_cast<MODEL_INSTANCE*>(Query(STADIUM_PACKAGE, name, STADIUM_SCENE_TYPE));
}

// The node's materials are an untyped block, so the address is counted in bytes: index 2 lies 2 *
// MODEL_MATERIAL_BYTES in. An index past the model's material count gives null.
MATERIAL* NodeMaterial(const MODEL_INSTANCE* model, const SCENE_NODE* node, uint32_t index)
{
    if (node->materials == nullptr || index >= model->materialCount) return nullptr;
    return reinterpret_cast<MATERIAL*>(static_cast<uint8_t*>(node->materials) + index * MODEL_MATERIAL_BYTES);
}

// A node is drawn only in the reflection view when one of its draw items uses a material with the
// floor-reflection pass group.
void MarkReflectionNodes(MODEL_INSTANCE* model)
{
    if (model == nullptr) return;
    for (uint32_t i = 0; i < model->nodeCount; ++i) {
        SCENE_NODE* node = &model->nodes[i];
        bool marked = false;
        if (node->mesh != nullptr) {
            for (uint32_t s = 0; s < node->mesh->subsetCount && !marked; ++s) {
                MATERIAL* m = NodeMaterial(model, node, node->mesh->subsets[s].material);
                marked = m != nullptr && Material_HasTechnique(m, STADIUM_REFLECTION_PASS_GROUP);
            }
        }
        // The flag is cleared as well as set, so a scene loaded a second time keeps no mark from
        // before.
        node->flags = marked ? node->flags | STADIUM_REFLECTION_NODE : node->flags & ~STADIUM_REFLECTION_NODE;
    }
}

// The reflection view shows the marked nodes alone and the main view the unmarked ones.
// NODE_HIDDEN is written for every node either way, which also wipes the hiding done by the
// previous draw; the board, eye and dunk steps only add to it and so must run after this. The
// model must not be null.
void ApplyReflectionMarker(MODEL_INSTANCE* model, bool reflection)
{
    for (uint32_t i = 0; i < model->nodeCount; ++i) {
        SCENE_NODE* node = &model->nodes[i];
        const bool marked = (node->flags & STADIUM_REFLECTION_NODE) != 0;
        node->flags = marked == reflection ? node->flags & ~NODE_HIDDEN : node->flags | NODE_HIDDEN;
    }
}

// The property's bits are copied out as a float. Without the property, out keeps its old value, so
// test the result before reading it.
bool PropertyFloat(SCENE_NODE* node, NAME_HASH key, float* out)
{
    const auto* value = static_cast<const uint32_t*>(Props_Find(node->properties, key));
    if (value == nullptr) return false;
    std::memcpy(out, value, sizeof(float));
    return true;
}

// Nodes drawn only while the eye stays inside the bounds they carry.
void CullByEye(MODEL_INSTANCE* model)
{
    // Without a current view the eye stays at the origin, and the bounds are tested against that
    // point.
    VECTOR4 eye{};
    if (CAMERA_VIEW* view = View_Current()) View_GetEye(view, &eye);
    for (uint32_t i = 0; i < model->nodeCount; ++i) {
        SCENE_NODE* node = &model->nodes[i];
        if ((node->flags & NODE_HIDDEN) != 0 || node->properties == nullptr) continue;
        float bound;
        // Each bound is optional and is compared only after its own lookup succeeded, which is
        // what lets the four tests share one variable. An eye exactly on a bound is still inside:
        // with a maximum of 500, x = 500 shows the node and x = 501 hides it.
        const bool outside = (PropertyFloat(node, STADIUM_EYE_MAX_X, &bound) && eye.x > bound) ||
                             (PropertyFloat(node, STADIUM_EYE_MAX_Z, &bound) && eye.z > bound) ||
                             (PropertyFloat(node, STADIUM_EYE_MIN_X, &bound) && eye.x < bound) ||
                             (PropertyFloat(node, STADIUM_EYE_MIN_Z, &bound) && eye.z < bound);
        if (outside) node->flags |= NODE_HIDDEN;
    }
}

// A name shorter than the prefix ends the loop at its terminator, which differs from the prefix's
// character there: "DUN" fails against "DUNK_" at the fourth character and nothing past it is
// read.
bool NameStartsWith(const char16_t* name, const char16_t* prefix)
{
    if (name == nullptr) return false;
    for (; *prefix != 0; ++name, ++prefix)
        if (*name != *prefix) return false;
    return true;
}

void HideDunkProps(MODEL_INSTANCE* model)
{
    // The props stay visible in every other arena, and in this one while GameType_Is7Sub4 holds.
    if (!Arena_IsDunkContestArena() || GameType_Is7Sub4()) return;
    for (uint32_t i = 0; i < model->nodeCount; ++i)
        if (NameStartsWith(model->nodes[i].name, u"DUNK_")) model->nodes[i].flags |= NODE_HIDDEN;
}

TEXTURE_RECORD* SlotTexture(MATERIAL* material, NAME_HASH slot)
{
    return material != nullptr ? MaterialSlot_GetTexture(Material_FindTextureSlot(material, slot)) : nullptr;
}

// The banners and signs show the championship textures (each where found) or their own; they are
// bound again only when the choice changes.
void ShowChampionship(bool show)
{
    STADIUM_STATE& s = g_stadium;
    // Draw calls this for every arena draw, so an unchanged choice must cost nothing.
    if ((show ? 1 : 0) == s.championshipShown) return;
    // The flag, not the pointers, records the lookup: a texture that was not found stays null and
    // is not queried again until the next load.
    if (show && !s.championshipLookedUp) {
        for (int32_t i = 0; i < 3; ++i)
            s.championship[i] = static_cast<TEXTURE_RECORD*>(
                Query(STADIUM_CHAMPIONSHIP_PACKAGE, STADIUM_CHAMPIONSHIP_TEXTURES[i], STADIUM_TEXTURE_TYPE));
        s.championshipLookedUp = 1;
    }
    for (int32_t i = 0; i < STADIUM_BANNERS; ++i) {
        if (s.banners[i] == nullptr) continue;
        // Banners 0 to 2 share the first championship texture, later banners take the second, and
        // the signs below take the third.
        TEXTURE_RECORD* special = show ? s.championship[i < 3 ? 0 : 1] : nullptr;
        Material_BindTexture(s.banners[i], special != nullptr ? special : s.bannerDefaults[i], STADIUM_BANNER_SLOT);
    }
    for (int32_t i = 0; i < STADIUM_SIGNS; ++i) {
        if (s.signs[i] == nullptr) continue;
        TEXTURE_RECORD* special = show ? s.championship[2] : nullptr;
        Material_BindTexture(s.signs[i], special != nullptr ? special : s.signDefaults[i], STADIUM_SIGN_SLOT);
    }
    s.championshipShown = show ? 1 : 0;
}

// Finds what Update and Draw need for each board state by numbered names: state 7 has the nodes
// "ANIM_07" and "XP_ANIM_07" and the material "Animation_colors_07". A missing part stays null or
// unmarked, and its users skip it.
void FindArenaParts(MODEL_INSTANCE* arena)
{
    STADIUM_STATE& s = g_stadium;
    char name[32];
    char16_t wide[32];
    for (int32_t n = 0; n < STADIUM_BOARD_STATES; ++n) {
        for (int32_t group = 0; group < 2; ++group) {
            std::snprintf(name, sizeof name, group == 0 ? "ANIM_%02d" : "XP_ANIM_%02d", n);
            // Widens the plain ASCII name one character at a time; the terminator is copied before
            // the loop ends, and both buffers have the same length.
            for (int32_t k = 0;; ++k) {
                wide[k] = static_cast<char16_t>(name[k]);
                if (name[k] == 0) break;
            }
            (group == 0 ? s.boards : s.reflectionBoards)[n] = Scene_FindNodeByHash(arena, Hash_Wide(wide));
        }
        std::snprintf(name, sizeof name, "Animation_colors_%02d", n);
        if (MATERIAL* m = Scene_FindEntryById(arena, Hash_Narrow(name))) {
            // The parameter handle is kept rather than its value, so Draw reads the colour as it
            // stands in that frame.
            s.boardColours[n] = Material_FindParam(m, STADIUM_BOARD_COLOUR_PARAM);
            s.boardColourPresent[n] = s.boardColours[n].record != nullptr ? 1 : 0;
        }
    }
    s.crowdReference = Scene_FindNodeByHash(arena, STADIUM_CROWD_REFERENCE_NODE);
    for (int32_t i = 0; i < STADIUM_BANNERS; ++i) {
        s.banners[i] = Scene_FindEntryById(arena, STADIUM_BANNER_MATERIALS[i]);
        // The material's own texture has to be read now, before ShowChampionship binds another
        // one; otherwise there would be nothing right to put back at unload.
        s.bannerDefaults[i] = SlotTexture(s.banners[i], STADIUM_BANNER_SLOT);
    }
    for (int32_t i = 0; i < STADIUM_SIGNS; ++i) {
        s.signs[i] = Scene_FindEntryById(arena, STADIUM_SIGN_MATERIALS[i]);
        s.signDefaults[i] = SlotTexture(s.signs[i], STADIUM_SIGN_SLOT);
    }
    const int32_t type = GameType();
    // Game types 4, 7 and 8 switch all layers of this material off; the others switch them all on.
    if (MATERIAL* m = Scene_FindEntryById(arena, STADIUM_TYPE_SWITCHED_MATERIAL))
        Material_SetLayerMask(m, type == 4 || type == 7 || type == 8 ? 0u : 0xFFFFFFFFu);
    s.scoreCube = Scene_FindNodeByHash(arena, Hash_Wide(u"scorecubeShape"));
}

// The point is the translation row of the node's local matrix, so a parent's transform is not
// included. A null model counts as a missing node, and out is written only on success.
bool KeepPoint(MODEL_INSTANCE* model, NAME_HASH node, VECTOR4* out)
{
    const SCENE_NODE* n = model != nullptr ? Scene_FindNodeByHash(model, node) : nullptr;
    if (n == nullptr) return false;
    *out = VECTOR4{n->local.m[3][0], n->local.m[3][1], n->local.m[3][2], 1.0f};
    return true;
}

// Each side's exit path from its numbered nodes, stopping at the first one missing; points past the
// record's room are never read.
void KeepExitPath(STADIUM_STATE* s)
{
    int32_t counts[2] = {};
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t n = 0; n < STADIUM_EXIT_POINTS; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "EXITPATH_%s_%d", side == 0 ? "HOME" : "AWAY", n);
            char16_t wide[32];
            for (int32_t k = 0;; ++k) {
                wide[k] = static_cast<char16_t>(name[k]);
                if (name[k] == 0) break;
            }
            VECTOR4 p{};
            // A gap ends the path: with nodes 0, 1 and 3 the side keeps two points.
            if (!KeepPoint(s->arena, Hash_Wide(wide), &p)) break;
            s->exitPoints[side][n] = VECTOR4{p.x, 0.0f, p.z, 1.0f};
            counts[side] = n + 1;
        }
    }
    // Both sides share the shorter count, so an index valid for one is valid for the other: 5 home
    // and 3 away points give 3.
    s->exitPointCount = counts[0] < counts[1] ? counts[0] : counts[1];
}

// The zone points from their numbered nodes: all five, or none when one is missing.
void KeepZonePoints(STADIUM_STATE* s)
{
    // Zeroed first, so the early return below leaves no points, even though some entries may be
    // filled already.
    s->zonePointCount = 0;
    for (int32_t n = 0; n < STADIUM_ZONE_POINTS; ++n) {
        char16_t name[16] = u"ZONE_0";
        // Replaces the digit after "ZONE_"; one character is enough for up to ten points.
        name[5] = static_cast<char16_t>(u'0' + n);
        VECTOR4 p{};
        if (!KeepPoint(s->arena, Hash_Wide(name), &p)) return;
        s->zonePoints[n] = VECTOR4{p.x, 0.0f, p.z, 1.0f};
    }
    s->zonePointCount = STADIUM_ZONE_POINTS;
}

void KeepNamedPoints(STADIUM_STATE* s)
{
    // Unlike the exit and zone points, which are put on the floor with y = 0, these keep the
    // height of their nodes.
    s->hasDunkZone = KeepPoint(s->arena, Hash_Wide(u"DUNK_ZONE"), &s->dunkZone) ? 1 : 0;
    s->hasSceneAnchor[0] = KeepPoint(s->arena, Hash_Wide(u"SCENE_ANCHOR_0"), &s->sceneAnchors[0]) ? 1 : 0;
    s->hasSceneAnchor[1] = KeepPoint(s->arena, Hash_Wide(u"SCENE_ANCHOR_1"), &s->sceneAnchors[1]) ? 1 : 0;
}

bool HasAnimation(const MODEL_INSTANCE* model)
{
    return model != nullptr && (model->channelCount > 0 || model->endTime > model->startTime);
}

// Advances a scene's time; a looping scene wraps past its end, any other one holds there. True
// when it wrapped.
bool Advance(float* time, float dt, float end, bool loops)
{
    *time += dt;
    // A time exactly at the end is not past it. With an end of 10, a step from 9.9 by 0.3 wraps to
    // about 0.2 when looping and holds at 10 otherwise. An end of 0 gives time 0, because fmod by
    // zero would give NaN.
    if (!(*time > end)) return false;
    if (!loops) {
        *time = end;
        return false;
    }
    *time = end > 0.0f ? std::fmod(*time, end) : 0.0f;
    return true;
}

// With no second record the first one stands in for it, so the blend value changes nothing.
void PlayStream(REPLAY_BUFFER*, const void* a, const void* b, float value)
{
    if (a == nullptr) return;
    Stadium_PlayReplayFrame(a, b != nullptr ? b : a, value);
}

uint32_t TexAnimBytes() { return TexAnim_GetRecordSize(); }

}  // namespace

STADIUM_STATE* Stadium_GetWritableState() { return &g_stadium; }
const STADIUM_STATE* Stadium_GetState() { return &g_stadium; }
int32_t Stadium_IsLoaded() { return g_stadium.loaded; }

int32_t Arena_ExitPointCount() { return g_stadium.exitPointCount; }

// This is the fixed number, also when the arena lacks its zone nodes; Stadium_GetZonePoint then
// answers 0 for each index, so callers have to check its result.
int32_t Stadium_GetZoneCount() { return STADIUM_ZONE_POINTS; }

int32_t Stadium_GetDunkZonePoint(VECTOR4* out)
{
    if (!g_stadium.hasDunkZone || out == nullptr) return 0;
    *out = g_stadium.dunkZone;
    return 1;
}

int32_t Stadium_GetSceneAnchor(int32_t index, VECTOR4* out)
{
    if (index < 0 || index > 1 || !g_stadium.hasSceneAnchor[index] || out == nullptr) return 0;
    *out = g_stadium.sceneAnchors[index];
    return 1;
}

// The count is either 0 or the full number. On a 0 answer out is left as it was.
int32_t Stadium_GetZonePoint(int32_t index, VECTOR4* out)
{
    if (index < 0 || index >= g_stadium.zonePointCount || index >= STADIUM_ZONE_POINTS || out == nullptr) return 0;
    *out = g_stadium.zonePoints[index];
    return 1;
}

// Valid indexes end at the shorter side's count, so a longer home path is cut to the length of the
// away path.
int32_t Arena_GetHomeExitPoint(int32_t n, VECTOR4* out)
{
    if (n < 0 || n >= g_stadium.exitPointCount || out == nullptr) return 0;
    *out = g_stadium.exitPoints[0][n];
    return 1;
}

int32_t Arena_GetAwayExitPoint(int32_t n, VECTOR4* out)
{
    if (n < 0 || n >= g_stadium.exitPointCount || out == nullptr) return 0;
    *out = g_stadium.exitPoints[1][n];
    return 1;
}

void Stadium_Load()
{
    const STADIUM_SCENES scenes{QueryScene(STADIUM_ARENA_SCENE), QueryScene(STADIUM_COURTSIDE_SCENE),
                                QueryScene(STADIUM_FLIGHT_SET), QueryScene(STADIUM_LOCATOR_SET),
                                QueryScene(STADIUM_CAMERA_POSITIONS)};
    Stadium_LoadScenes(&scenes);
}

void Stadium_LoadScenes(const STADIUM_SCENES* scenes)
{
    // The old stadium must go before the reset below, while the record still holds the feeds,
    // default textures and stream link that unloading needs.
    if (g_stadium.loaded) Stadium_Unload();
    STADIUM_STATE& s = g_stadium;
    s = STADIUM_STATE{};
    if (scenes != nullptr) {
        s.arena = scenes->arena;
        s.courtSide = scenes->courtSide;
        s.flights = scenes->flights;
        s.locatorSet = scenes->locatorSet;
        s.cameraPositions = scenes->cameraPositions;
    }
    // Update advances the flights by Model_AdvanceTime instead of Advance, so looping is asked for
    // on the model itself.
    if (s.flights != nullptr) s.flights->flags |= MODEL_LOOP;
    if (s.arena != nullptr) Jumbotron_Init();
    MarkReflectionNodes(s.arena);
    MarkReflectionNodes(s.courtSide);
    if (SpecialEvent()) OutdoorCourt_Init(s.arena);
    s.hasSecondPoint = KeepPoint(s.arena, STADIUM_SECOND_POINT_NODE, &s.secondPoint) ? 1 : 0;
    s.hasFloorExtent = KeepPoint(s.arena, STADIUM_FLOOR_EXTENT_NODE, &s.floorExtent) ? 1 : 0;
    KeepExitPath(&s);
    KeepZonePoints(&s);
    KeepNamedPoints(&s);
    LensFlare_SetLightSize(LENSFLARE_DEFAULT_SIZE);
    LensFlare_ResetMode();
    LensFlare_RegisterScene(s.arena);
    FanScarves_Init();
    FanScarves_Bind(s.arena);
    FanScarves_Bind(s.courtSide);
    if (s.arena != nullptr) FindArenaParts(s.arena);
    s.feeds = ParamFeeds_Build(s.arena);
    if (s.courtSide != nullptr) StadiumLocators_Find(&s);
    // The crowd tint starts as opaque black, the same value Draw falls back to for a state without
    // a colour.
    s.crowdTint[3] = 1.0f;
    s.stream = REPLAY_STREAM{};
    // The stream lives inside g_stadium and is registered by its address, so it has to be
    // unregistered before the record is cleared.
    s.stream.id = STADIUM_REPLAY_STREAM;
    s.stream.play = PlayStream;
    s.stream.check = Stadium_CheckReplayRecord;
    // A stream that cannot take its tag (the ring's stream list full or the tag taken) only costs
    // the replays their arena; the game keeps its stadium.
    s.streamLinked = ReplayStream_Register(&s.stream, 0);
    s.loaded = 1;
    TexAnim_Init(s.arena);
    if (s.arena != nullptr) GameQuery_BindScoreCube(s.arena);
}

void Stadium_Unload()
{
    STADIUM_STATE& s = g_stadium;
    // These steps need pointers held in the record, so they all come before it is reset. Without a
    // loaded stadium only the reset happens, which makes a second call harmless.
    if (s.loaded) {
        if (s.arena != nullptr) GameQuery_UnbindScoreCube();
        TexAnim_Shutdown();
        Jumbotron_Shutdown();
        FanScarves_Shutdown();
        if (SpecialEvent()) OutdoorCourt_Release();
        // The scenes outlive the stadium in their context: their materials get their own textures back.
        ShowChampionship(false);
        if (s.streamLinked) ReplayStream_Unregister(&s.stream);
        ParamFeeds_Release(s.feeds);
    }
    s = STADIUM_STATE{};
}

// The arena's time restarts so that the new state's animation plays from its beginning. The state
// is not range-checked here; Draw hides every board for one out of range. Special events ignore
// the call.
void Stadium_SetBoardState(int32_t state)
{
    if (!g_stadium.loaded || SpecialEvent()) return;
    g_stadium.boardState = state;
    g_stadium.arenaTime = 0.0f;
}

// The caller's array must have room for the whole tint, four floats with alpha last.
float* Stadium_GetCrowdTint(float* out)
{
    std::memcpy(out, g_stadium.crowdTint, sizeof g_stadium.crowdTint);
    return out;
}

namespace {

void Draw(int32_t replay)
{
    STADIUM_STATE& s = g_stadium;
    if (!s.loaded) return;
    const bool reflection = GameQuery_IsBusy() != 0;
    const bool special = SpecialEvent();
    // The outdoor backdrop belongs to the main view only and has to be down before the arena is
    // drawn over it; its counterpart at the end draws on top of both scenes.
    if (!reflection && special) OutdoorCourt_PreDraw(replay);
    if (s.arena != nullptr) {
        // A replay shows the state last set by Stadium_PlayReplayFrame, so the live state is left
        // alone while it runs.
        const int32_t state = replay ? s.replayedBoardState : s.boardState;
        const bool inRange = state >= 0 && state < STADIUM_BOARD_STATES;
        s.crowdTint[0] = s.crowdTint[1] = s.crowdTint[2] = 0.0f;
        s.crowdTint[3] = 1.0f;
        if (inRange && s.boardColourPresent[state]) {
            float c[4] = {0, 0, 0, 1};
            MaterialParam_GetFloats(s.boardColours[state], c, 4);
            // The tint is stored multiplied by its alpha: a board colour of 0.8, 0.4, 0.2 with
            // alpha 0.5 becomes 0.4, 0.2, 0.1 with 0.5.
            s.crowdTint[0] = c[0] * c[3];
            s.crowdTint[1] = c[1] * c[3];
            s.crowdTint[2] = c[2] * c[3];
            s.crowdTint[3] = c[3];
        }
        // Must be the first of the visibility steps, since it rewrites the hidden flag of every
        // node.
        ApplyReflectionMarker(s.arena, reflection);
        SCENE_NODE* const* group = reflection ? s.reflectionBoards : s.boards;
        // Hides all boards of this view's group but the current one. An out-of-range state equals
        // no index, so none stays.
        for (int32_t i = 0; i < STADIUM_BOARD_STATES; ++i)
            if (group[i] != nullptr && i != state) group[i]->flags |= NODE_HIDDEN;
        // This node is looked up at load but never drawn.
        if (s.crowdReference != nullptr) s.crowdReference->flags |= NODE_HIDDEN;
        ShowChampionship(state == 9 && GameQuery_IsTitleDecided());
        CullByEye(s.arena);
        HideDunkProps(s.arena);
        Model_Draw(s.arena);
    }
    if (s.courtSide != nullptr && !s.courtSideHidden) {
        ApplyReflectionMarker(s.courtSide, reflection);
        CullByEye(s.courtSide);
        Model_Draw(s.courtSide);
    }
    if (!reflection && special) OutdoorCourt_PostDraw();
}

}  // namespace

void Stadium_DrawModule() { Draw(0); }
void Stadium_DrawReplayModule() { Draw(1); }

uint32_t Stadium_GetReplayRecordSize()
{
    // The size covers the head, the texture-animation part and the light part in that order.
    // Update and LightOffset build on the same layout, so a new part has to be added in all of
    // these places.
    return g_stadium.loaded ? sizeof(STADIUM_REPLAY_RECORD) + TexAnimBytes() + GameLight_GetRecordSize() : 0;
}

// The texture-animation part holds one entry an effect of the loaded arena: a record of another
// effect count is not this stadium's.
int32_t Stadium_CheckReplayRecord(const void* payload, uint32_t size)
{
    return payload != nullptr && size == sizeof(STADIUM_REPLAY_RECORD) + TexAnimBytes() + GameLight_GetRecordSize() ? 1 : 0;
}

void Stadium_ShowCourtSide(int32_t on)
{
    // Stored inverted, so the zeroed record of a fresh load means shown.
    if (g_stadium.loaded) g_stadium.courtSideHidden = on ? 0 : 1;
}

int32_t Stadium_IsCourtSideShown() { return g_stadium.loaded && g_stadium.courtSide != nullptr && !g_stadium.courtSideHidden ? 1 : 0; }

void Stadium_RequestCourtSideReset()
{
    // Only noted here; the next Stadium_Update carries it out.
    if (g_stadium.loaded) g_stadium.courtSideReset = 1;
}

void Stadium_Update(float dt)
{
    STADIUM_STATE& s = g_stadium;
    if (!s.loaded) return;
    GameQuery_UpdateScoreCube();
    ParamFeeds_Update(s.feeds);
    const bool special = SpecialEvent();
    // Board states 0 to 2 repeat, while the others play once and hold their last frame; special
    // events loop in any state.
    const bool arenaLoops = (s.boardState >= 0 && s.boardState <= 2) || special;
    // A wrap makes the scene's time jump back, so the outdoor ambience is told to line up with it
    // again.
    if (Advance(&s.arenaTime, dt, s.arena != nullptr ? Model_GetEndTime(s.arena) : 0.0f, arenaLoops))
        OutdoorAmbience_Resync();
    if (s.arena != nullptr) {
        if (TexAnim_GetSet()->arena == s.arena) {
            // The effects' update below evaluates the arena again at this time, from its node
            // reset to its skins, and nothing between reads its matrices: the time alone is set.
            s.arena->flags &= ~MODEL_WRAPPED;
            s.arena->time = s.arenaTime;
        } else {
            Model_SetTime(s.arena, s.arenaTime);
        }
    }
    // The reset is applied before the advance below, so the scene shows time dt in this frame, not
    // 0.
    if (s.courtSideReset) {
        s.courtSideReset = 0;
        s.courtSideTime = 0.0f;
    }
    // The courtside scene always loops; without one the end is 0 and its time stays at 0.
    Advance(&s.courtSideTime, dt, s.courtSide != nullptr ? Model_GetEndTime(s.courtSide) : 0.0f, true);
    if (s.courtSide != nullptr) Model_SetTime(s.courtSide, s.courtSideTime);
    if (s.flights != nullptr && s.flights->cameraCount > 0 && s.flightPlaying) Model_AdvanceTime(s.flights, dt);
    Jumbotron_Update(dt);
    FanScarves_Update(dt);
    // Has to run before the record is written below, so that the replay holds this frame's texture
    // animation and not the last one's.
    TexAnim_Update(dt);
    if (!s.streamLinked) return;
    const uint32_t texBytes = TexAnimBytes();
    const uint32_t size = sizeof(STADIUM_REPLAY_RECORD) + texBytes + GameLight_GetRecordSize();
    auto* out = static_cast<uint8_t*>(Replay_ReserveRecord(&s.stream, size));
    // No room in the stream just means a frame without a record; everything live has been updated
    // by now.
    if (out == nullptr) return;
    // Bytes that the parts do not fill are then zero rather than leftovers in the reserved memory.
    std::memset(out, 0, size);
    const STADIUM_REPLAY_RECORD head = {s.boardState, s.arenaTime, s.courtSideTime};
    // Copied as bytes, because the reserved memory is only treated as a byte block with no
    // alignment assumed.
    std::memcpy(out, &head, sizeof head);
    TexAnim_WriteRecord(out + sizeof(STADIUM_REPLAY_RECORD));
    GameLight_WriteRecord(out + sizeof(STADIUM_REPLAY_RECORD) + texBytes);
}

namespace {

// Two records' times blend unless they lie more than 0.1 s apart (a loop wrap or a state change):
// then the later one shows.
float ReplayTime(float a, float b, float blend)
{
    // Times 2.00 and 2.06 at blend 0.5 give 2.03; 9.95 and 0.02, on two sides of a wrap, lie 9.93
    // apart and give 0.02 instead of a point in mid-scene.
    const float d = b - a;
    return std::fabs(d) <= 0.1f ? a + d * blend : b;
}

// The light part follows the texture-animation states.
uint32_t LightOffset() { return sizeof(STADIUM_REPLAY_RECORD) + TexAnimBytes(); }

}  // namespace

// Both payloads must be whole records of the size Stadium_CheckReplayRecord accepts, since the
// parts are found by offset alone and no size is passed in. The live arenaTime and courtSideTime
// are not touched, so the next Stadium_Update goes on from where the game stood.
void Stadium_PlayReplayFrame(const void* earlier, const void* later, float blend)
{
    STADIUM_STATE& s = g_stadium;
    if (!s.loaded || earlier == nullptr || later == nullptr) return;
    const auto* a = static_cast<const uint8_t*>(earlier);
    const auto* b = static_cast<const uint8_t*>(later);
    STADIUM_REPLAY_RECORD headA, headB;
    std::memcpy(&headA, a, sizeof headA);
    std::memcpy(&headB, b, sizeof headB);
    const float arenaTime = ReplayTime(headA.arenaTime, headB.arenaTime, blend);
    const float courtSideTime = ReplayTime(headA.courtSideTime, headB.courtSideTime, blend);
    // A scene with neither channels nor a time span has nothing to pose and is skipped.
    if (HasAnimation(s.arena)) Model_SetTime(s.arena, arenaTime);
    if (HasAnimation(s.courtSide)) Model_SetTime(s.courtSide, courtSideTime);
    TexAnim_ApplyRecords(a + sizeof(STADIUM_REPLAY_RECORD), b + sizeof(STADIUM_REPLAY_RECORD), blend);
    GameLight_BlendRecords(a + LightOffset(), b + LightOffset(), blend);
    // A board state cannot be blended, so the earlier record's is taken; Stadium_DrawReplayModule
    // reads it from here.
    s.replayedBoardState = headA.boardState;
}
