/*
 * Runs a small state machine for each marker and draws the ones that are not hidden.
 * PlayerMarkers_Init has to come first, to find the models and split each ring's animation into
 * phases. PlayerMarkers_Update then moves the markers from state to state by
 * PlayerMarker_Condition, and PlayerMarkers_Draw reads the state and time it left. All of this is
 * kept in g_markers, but the controlled actor and his matchup are looked up afresh on each call,
 * so a marker follows a change of player or matchup with no stored pointer to go stale.
 */
#include "basketball/code/playermarkers.h"
#include "common/code/shell/gamequeries.h"

#include <cstring>

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorgeom.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "basketball/code/referees.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/content/lens.h"
#include "common/code/online/inputsync.h"
#include "common/code/gamemodes/gamesettings.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "basketball/code/gamedata.h"
#include "zqresource/resource.h"

namespace {

PLAYERMARKERS_STATE g_markers;

// A null result is kept as it is: both draw functions return at once on a null model, so a lookup
// that yields nothing only leaves that marker undrawn.
MODEL_INSTANCE* FindModel(NAME_HASH name)
{
    return static_cast<MODEL_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, PLAYERMARKER_PACKAGE, name, RESOURCE_TYPE_SCNE, nullptr, 0}));
}

void SetUpRing(PLAYERMARKER_RING* ring, NAME_HASH name)
{
    ring->model = FindModel(name);
    if (ring->model == nullptr) return;
    // Takes the widest node, not the sum: scaled radii of 30, 55 and 40 give 55. The field must be
    // 0 beforehand, which PlayerMarkers_Init ensures by clearing g_markers.
    for (uint32_t i = 0; i < ring->model->nodeCount; ++i) {
        const SCENE_NODE& n = ring->model->nodes[i];
        if (n.mesh == nullptr) continue;
        const float r = n.radiusScale * Mesh_GetBoundsRadius(n.mesh);
        if (r > ring->radius) ring->radius = r;
    }
    // The animation is cut at its midpoint. A model running from 0 to 2 gives 0, 0, 1, 1, 1, 2:
    // appearing plays 0 to 1, shown holds at 1, disappearing plays 1 to 2. A ring without a model
    // keeps six zeros.
    const float a = Model_GetStartTime(ring->model), b = Model_GetEndTime(ring->model), mid = (a + b) * 0.5f;
    const float times[6] = {a, a, mid, mid, mid, b};
    std::memcpy(ring->times, times, sizeof times);
}

// The actor's place on the floor, at height y.
VECTOR4 FloorPoint(const COURT_ACTOR* a, float y)
{
    VECTOR4 p;
    Actor_GetPosition(a, &p);
    p.y = y;
    p.w = 1.0f;
    return p;
}

// The null tests must come before the comparison: with no side in possession, a team would differ
// from the null offence and both sides would count as defending.
int32_t OnDefence(const COURT_ACTOR* a)
{
    const GAME_STATE* s = Game_GetState();
    return a->team != nullptr && s != nullptr && s->offence != nullptr && a->team != s->offence;
}

// The side's first coach setting on and its second off.
int32_t SideShowsMarkers(const COURT_ACTOR* a)
{
    if (a->team == nullptr) return 0;
    const COACH_SETTINGS* c = CoachSettings_Get(a->team->sideIndex);
    return c != nullptr && c->toggles[0] != 0 && c->toggles[1] == 0;
}

// Stops the drawing only. PlayerMarkers_Update makes no such test, so markers updated meanwhile
// come back at whatever stage they have reached.
int32_t DrawingAllowed()
{
    switch (Game_GetPhase()) {
    case PHASE_NONE:
    case PHASE_INTRO:
    case PHASE_WARMUP:
    case PHASE_READY:
    case PHASE_PERIOD_OVER:
    case PHASE_FREE_THROWS:
    case PHASE_TIMEOUT:
    case PHASE_WHISTLE: return 0;
    default: break;
    }
    return !GameQuery_IsPaused() && !DepthOfField_IsEnabled() && Game_IsRefereesStopped() != 1;
}

void SetColour(MODEL_INSTANCE* m, uint32_t colour, int32_t chevron)
{
    for (uint32_t i = 0; m->materials != nullptr && i < m->materialCount; ++i) {
        MATERIAL* material = reinterpret_cast<MATERIAL*>(m->materials + i * sizeof(MATERIAL));
        Material_SetColor(material, PLAYERMARKER_COLOUR_PARAM, colour);
        if (chevron) Material_SetFloat(material, PLAYERMARKER_CHEVRON_PARAM, 1.0f);
    }
}

}  // namespace

const PLAYERMARKERS_STATE* PlayerMarkers_GetState() { return &g_markers; }

void PlayerMarkers_Init()
{
    g_markers = PLAYERMARKERS_STATE{};
    for (int32_t s = 0; s < PLAYERMARKER_SETS; ++s) SetUpRing(&g_markers.rings[s], PLAYERMARKER_RING_MODELS[s]);
    g_markers.chevron = FindModel(PLAYERMARKER_CHEVRON_MODEL);
}

void PlayerMarkers_Shutdown() { g_markers = PLAYERMARKERS_STATE{}; }

COURT_ACTOR* PlayerMarker_ActorOfController(int32_t slot)
{
    // A negative slot could otherwise match an actor whose controllerIndex is negative. If two
    // actors carry the same index, the first in the list wins.
    if (slot < 0) return nullptr;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a))
        if (a->control != nullptr && a->control->controllerIndex == slot) return a;
    return nullptr;
}

int32_t PlayerMarker_Condition(int32_t slot, int32_t set)
{
    const COURT_ACTOR* a = PlayerMarker_ActorOfController(slot);
    if (a == nullptr || !OnDefence(a) || set != 0) return 0;
    COURT_ACTOR* matchup = Defense_GetMatchup(const_cast<COURT_ACTOR*>(a));
    if (matchup == nullptr || !InputSync_IsSlotActive(slot)) return 0;
    VECTOR4 p, q;
    Actor_GetPosition(a, &p);
    Actor_GetPosition(matchup, &q);
    // Squares are compared to spare the root. The limit itself does not count: a matchup at
    // exactly 152.4 gives 0, the same edge at which PlayerMarker_ChevronLevel gives -1.
    return Math_DistSqXZ(&p, &q) > PLAYERMARKER_NEAR * PLAYERMARKER_NEAR ? 1 : 0;
}

void PlayerMarkers_Update(float dt)
{
    for (int32_t set = 0; set < PLAYERMARKER_SETS; ++set) {
        const float* t = g_markers.rings[set].times;
        for (int32_t slot = 0; slot < PLAYERMARKER_SLOTS; ++slot) {
            PLAYERMARKER& m = g_markers.markers[set][slot];
            switch (m.state) {
            case PLAYERMARKER_HIDDEN:
                if (PlayerMarker_Condition(slot, set)) {
                    m.state = PLAYERMARKER_APPEARING;
                    m.time = t[1];
                }
                break;
            case PLAYERMARKER_APPEARING:
                m.time += dt;
                // The overshoot is dropped, so the ring holds still at the midpoint however long
                // the frame was. The condition is not asked here: a marker that has begun to
                // appear finishes before it can fade out.
                if (m.time > t[2]) {
                    m.state = PLAYERMARKER_SHOWN;
                    m.time = t[3];
                }
                break;
            case PLAYERMARKER_SHOWN:
                if (!PlayerMarker_Condition(slot, set)) {
                    m.state = PLAYERMARKER_DISAPPEARING;
                    m.time = t[4];
                }
                break;
            default:
                m.time += dt;
                // A matchup who strays again during the fade-out has to wait for its end; the
                // marker then passes through hidden and starts over on a later update.
                if (m.time > t[5]) {
                    m.state = PLAYERMARKER_HIDDEN;
                    m.time = t[0];
                }
                break;
            }
        }
    }
}

int32_t PlayerMarker_GetPlacement(int32_t set, int32_t slot, VECTOR4* position, VECTOR4* scale)
{
    // The defence-set spots of set 1 never show a marker: it has no place.
    if (set != 0) return 0;
    COURT_ACTOR* a = PlayerMarker_ActorOfController(slot);
    COURT_ACTOR* matchup = a != nullptr ? Defense_GetMatchup(a) : nullptr;
    // Bit 0 of the matchup's flags suppresses the marker. On a 0 return neither output is written,
    // so callers must not read them.
    if (matchup == nullptr || (matchup->flags & 1u)) return 0;
    *position = FloorPoint(matchup, 0.0f);
    *scale = VECTOR4{1.0f, 1.0f, 1.0f, 1.0f};
    return 1;
}

int32_t PlayerMarker_ChevronLevel(float d)
{
    // The longest distance is tested first, so the first hit is the right level: 500 gives 0, 350
    // gives 1, 200 gives 2 and 100 gives -1. A lower level means more chevrons.
    for (int32_t j = 0; j < 3; ++j)
        if (d > PLAYERMARKER_CHEVRON_LEVELS[j]) return j;
    return -1;
}

void PlayerMarker_DrawRing(MODEL_INSTANCE* model, const VECTOR4* position, const VECTOR4* scale, uint32_t colour, float time)
{
    if (model == nullptr) return;
    // One model instance serves all slots of a set, so time, matrices and colour are set again
    // before each draw; leaving one out would carry over the previous slot's value.
    Model_SetTime(model, time);
    Model_ResetNodeMatrices(model);
    for (uint32_t i = 0; i < model->nodeCount; ++i) {
        SCENE_NODE* n = &model->nodes[i];
        MATRIX4 m{};
        m.m[0][0] = scale->x;
        m.m[1][1] = scale->y;
        m.m[2][2] = scale->z;
        m.m[3][0] = position->x;
        m.m[3][1] = position->y;
        m.m[3][2] = position->z;
        m.m[3][3] = 1.0f;
        n->local = m;
        n->flags &= ~uint32_t(NODE_HIDDEN);
        SceneNode_UpdateMatrices(n);
    }
    SetColour(model, colour, 0);
    Model_Draw(model);
    ++g_markers.ringsDrawn;
}

void PlayerMarker_DrawChevrons(MODEL_INSTANCE* model, const VECTOR4* position, int32_t angle, uint32_t colour, int32_t level)
{
    if (model == nullptr) return;
    Model_ResetNodeMatrices(model);
    for (uint32_t i = 0; i < model->nodeCount; ++i) {
        SCENE_NODE* n = &model->nodes[i];
        MATRIX4 m;
        Math_MatRotationY(&m, static_cast<ANGLE16>(angle));
        m.m[3][0] = position->x;
        m.m[3][1] = position->y;
        m.m[3][2] = position->z;
        n->local = m;
        // Chevron k shows from level k on: one beyond 152.4 cm, two beyond 304.8, three beyond 457.2.
        for (int32_t k = 0; k < 3; ++k) {
            if (n->mesh == nullptr || n->mesh->nameHash != PLAYERMARKER_CHEVRON_MESHES[k]) continue;
            // Both branches are needed because the model is shared: a chevron hidden for one slot
            // must be shown again for the next. Level 1 hides chevron 0 and shows 1 and 2.
            if (k >= level)
                n->flags &= ~uint32_t(NODE_HIDDEN);
            else
                n->flags |= NODE_HIDDEN;
        }
        SceneNode_UpdateMatrices(n);
    }
    SetColour(model, colour, 1);
    Model_Draw(model);
    ++g_markers.chevronsDrawn;
}

void PlayerMarkers_Draw()
{
    if (!DrawingAllowed()) return;
    for (int32_t set = 0; set < PLAYERMARKER_SETS; ++set) {
        const PLAYERMARKER_RING& ring = g_markers.rings[set];
        for (int32_t slot = 0; slot < PLAYERMARKER_SLOTS; ++slot) {
            const PLAYERMARKER& m = g_markers.markers[set][slot];
            if (m.state == PLAYERMARKER_HIDDEN) continue;
            const COURT_ACTOR* a = PlayerMarker_ActorOfController(slot);
            if (a == nullptr || !SideShowsMarkers(a)) continue;
            VECTOR4 position, scale;
            if (!PlayerMarker_GetPlacement(set, slot, &position, &scale)) continue;
            if (set == 1 && ring.radius > 0.0f) {
                scale.x /= ring.radius;
                scale.z /= ring.radius;
            }
            const uint32_t colour = GameSettings_GetControllerColor(slot);
            PlayerMarker_DrawRing(ring.model, &position, &scale, colour, m.time);
        }
    }
    for (int32_t set = 0; set < PLAYERMARKER_SETS; ++set) {
        for (int32_t slot = 0; slot < PLAYERMARKER_SLOTS; ++slot) {
            const PLAYERMARKER& m = g_markers.markers[set][slot];
            // A disappearing marker keeps its ring but has no chevrons.
            if (m.state != PLAYERMARKER_APPEARING && m.state != PLAYERMARKER_SHOWN) continue;
            const COURT_ACTOR* a = PlayerMarker_ActorOfController(slot);
            VECTOR4 position, scale;
            if (a == nullptr || !SideShowsMarkers(a) || !PlayerMarker_GetPlacement(set, slot, &position, &scale)) continue;
            // The chevrons lie 0.1 above the rings, which are placed at height 0.
            const VECTOR4 at = FloorPoint(a, 0.1f);
            VECTOR4 from = position;
            from.y = 0.0f;
            const float d = Math_Sqrt(Math_DistSqXZ(&from, &at));
            const int32_t level = PlayerMarker_ChevronLevel(d);
            if (level < 0) continue;
            const int32_t angle = static_cast<int32_t>(Math_AngleToPointXZ(&from, &at)) + 16384;
            PlayerMarker_DrawChevrons(g_markers.chevron, &at, angle, GameSettings_GetControllerColor(slot), level);
        }
    }
}
