/*
 * Turns named scene nodes into places the game can ask for by group and index, and hands out the
 * stadium's camera points and flights. At load, StadiumLocators_Find resolves the hash table and
 * Keep caches node, position and facing in the shared stadium record; the seat, station, practice
 * and standing-spot getters then read that cache through Entry, which tests loaded state, range
 * and presence. Camera targets, camera positions and flights bypass the table and read their own
 * model instances at call time. A flight is first picked by a play call, which rewinds the set,
 * and Stadium_GetFlightView then reads the picked camera.
 */
#include <cmath>
#include <cstring>

#include "common/code/arena/stadium.h"
#include "common/code/arena/stadium_local.h"
#include "common/code/display/display.h"
#include "core/random.h"
#include "gfx/dqpalette.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"

// Position in this table is the locator's identity: the group starts in stadium.h index straight
// into it, so entry 17 is away seat 3 (14 + 3). Inserting or moving a hash shifts the groups
// behind it unless those starts change too.
const NAME_HASH STADIUM_LOCATOR_HASHES[STADIUM_LOCATORS] = {
    // home bench seats
    0xFA60A502u, 0x8D679594u, 0x146EC42Eu, 0x6369F4B8u, 0xFD0D611Bu, 0x8A0A518Du, 0x13030037u, 0x640430A1u,
    0xF4BB2D30u, 0x83BC1DA6u, 0x0334EFE9u, 0x7433DF7Fu, 0xED3A8EC5u, 0x9A3DBE53u,
    // away bench seats
    0xE6BC8D54u, 0x91BBBDC2u, 0x08B2EC78u, 0x7FB5DCEEu, 0xE1D1494Du, 0x96D679DBu, 0x0FDF2861u, 0x78D818F7u,
    0xE8670566u, 0x9F6035F0u, 0x8120C700u, 0xF627F796u, 0x6F2EA62Cu, 0x182996BAu,
    // station groups 4, 5, 6, 7
    0xA23BEE10u, 0x7F40E0CEu, 0x8AA57EFFu, 0x0D307417u, 0x15F6A3DEu, 0x241EB943u, 0x8269B2F7u, 0x9362D170u,
    0xA28ACBEDu, 0x04FDC059u, 0x9FEE7DA1u,
    // station group 8
    0x61D1D2B2u, 0xE745A01Cu, 0x2C1973B9u, 0x311C4301u, 0xFA4090A4u, 0x7CD4E20Au, 0xB78831AFu, 0x46DE837Au,
    0x8D8250DFu, 0x0CFA0AA3u, 0xC7A6D906u, 0x4132ABA8u, 0x8A6E780Du, 0x976B48B5u, 0x5C379B10u, 0xDAA3E9BEu,
    0x11FF3A1Bu, 0xE0A988CEu, 0x2BF55B6Bu, 0x3D12103Eu,
    // station groups 9 and 11
    0x3B7ED80Du, 0xBDEAAAA3u, 0x7B962F23u, 0xFD025D8Du,
    // practice spots, home and away practice spots
    0xDC8E3E3Eu, 0x45876F84u, 0x32805F12u, 0xACE4CAB1u, 0xDBE3FA27u, 0x977103E3u, 0x11E5714Du, 0xDAB9A2E8u,
    0xC7BC9250u, 0x0CE041F5u, 0x8A74335Bu, 0x3BD2B5B8u, 0xBD46C716u, 0x761A14B3u, 0x6B1F240Bu, 0xA043F7AEu,
    0x26D78500u,
    // standing spots, first and second list
    Hash_NarrowConst("STAND1_00"), Hash_NarrowConst("STAND1_01"), Hash_NarrowConst("STAND1_02"),
    Hash_NarrowConst("STAND1_03"), Hash_NarrowConst("STAND1_04"), Hash_NarrowConst("STAND1_05"),
    Hash_NarrowConst("STAND1_06"), Hash_NarrowConst("STAND1_07"), Hash_NarrowConst("STAND1_08"),
    Hash_NarrowConst("STAND1_09"), Hash_NarrowConst("STAND1_10"), Hash_NarrowConst("STAND1_11"),
    Hash_NarrowConst("STAND1_12"), Hash_NarrowConst("STAND1_13"),
    Hash_NarrowConst("STAND2_00"), Hash_NarrowConst("STAND2_01"), Hash_NarrowConst("STAND2_02"),
    Hash_NarrowConst("STAND2_03"), Hash_NarrowConst("STAND2_04"), Hash_NarrowConst("STAND2_05"),
    Hash_NarrowConst("STAND2_06"), Hash_NarrowConst("STAND2_07"), Hash_NarrowConst("STAND2_08"),
    Hash_NarrowConst("STAND2_09"), Hash_NarrowConst("STAND2_10"), Hash_NarrowConst("STAND2_11"),
    Hash_NarrowConst("STAND2_12"), Hash_NarrowConst("STAND2_13"),
};

namespace {

const STADIUM_STATE& State() { return *Stadium_GetState(); }

// Stores one look-up result. For a missing node only the pointer is written, so position and
// facing of that entry mean nothing and readers must test the pointer first, as Entry does.
void Keep(STADIUM_STATE* s, int32_t entry, SCENE_NODE* node)
{
    s->locators[entry] = node;
    if (node == nullptr) return;
    // Row 3 of the node's local matrix is its translation. The copy is taken once, so a node that
    // moves later does not move its locator.
    s->locatorPositions[entry] = VECTOR4{node->local.m[3][0], node->local.m[3][1], node->local.m[3][2], 1.0f};
    const auto* facing = static_cast<const uint32_t*>(Props_Find(node->properties, STADIUM_FACING_PROPERTY));
    // The property's 32 bits are taken as a signed integer; a node without the property faces 0.
    s->locatorFacings[entry] = facing != nullptr ? static_cast<int32_t>(*facing) : 0;
}

// Entry `first + index` of a group of `count`, or -1 when the stadium lacks it.
int32_t Entry(int32_t first, int32_t count, int32_t index)
{
    const STADIUM_STATE& s = State();
    if (!s.loaded || index < 0 || index >= count || s.locators[first + index] == nullptr) return -1;
    return first + index;
}

// Shared body of the station and practice getters. Either output may be null, and both stay
// untouched when 0 is returned.
int32_t Spot(int32_t first, int32_t count, int32_t index, VECTOR4* position, int32_t* facing)
{
    const int32_t e = Entry(first, count, index);
    if (e < 0) return 0;
    if (position != nullptr) *position = State().locatorPositions[e];
    if (facing != nullptr) *facing = State().locatorFacings[e];
    return 1;
}

// The leading present entries of a group.
int32_t LeadingCount(int32_t first, int32_t count)
{
    // With spots 0, 1 and 3 present this gives 2, although asking for spot 3 directly still
    // succeeds.
    int32_t n = 0;
    while (n < count && Entry(first, count, n) >= 0) ++n;
    return n;
}

int32_t SeatCount(int32_t first) { return LeadingCount(first, STADIUM_BENCH_SEATS); }

// The pointer leads into the stadium record itself, so a caller that needs the position beyond an
// unload must copy it.
const VECTOR4* Seat(int32_t first, int32_t index)
{
    const int32_t e = Entry(first, STADIUM_BENCH_SEATS, index);
    return e < 0 ? nullptr : &State().locatorPositions[e];
}

int32_t SeatFacing(int32_t first, int32_t index)
{
    const int32_t e = Entry(first, STADIUM_BENCH_SEATS, index);
    return e < 0 ? 0 : State().locatorFacings[e];
}

VECTOR4 Normalised(const float* v)
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // A zero-length axis yields a zero vector instead of a division by zero. The w of 0 marks a
    // direction, not a point.
    const float k = length > 0.0f ? 1.0f / length : 0.0f;
    return VECTOR4{v[0] * k, v[1] * k, v[2] * k, 0.0f};
}

}  // namespace

// Needs the scene pointers and the score cube already set in the record, since it reads them and
// fills in only what derives from them.
void StadiumLocators_Find(STADIUM_STATE* s)
{
    for (int32_t i = 0; i < STADIUM_LOCATORS; ++i) {
        SCENE_NODE* node = Scene_FindNodeByHash(s->courtSide, STADIUM_LOCATOR_HASHES[i]);
        // Entries below 28 are the two benches; only these fall back to the arena scene, and the
        // court-side scene wins when both have the seat.
        const bool seat = i < STADIUM_STATION4;
        if (node == nullptr && seat && s->arena != nullptr) node = Scene_FindNodeByHash(s->arena, STADIUM_LOCATOR_HASHES[i]);
        Keep(s, i, node);
    }
    if (s->scoreCube != nullptr) {
        const MATRIX4& m = s->scoreCube->local;
        s->scoreCubePosition = VECTOR4{m.m[3][0], m.m[3][1], m.m[3][2], 1.0f};
    }
}

int32_t Stadium_GetHomeBenchSeatCount() { return SeatCount(STADIUM_HOME_SEATS); }
const VECTOR4* Stadium_GetHomeBenchSeat(int32_t index) { return Seat(STADIUM_HOME_SEATS, index); }
int32_t Stadium_GetHomeBenchSeatFacing(int32_t index) { return SeatFacing(STADIUM_HOME_SEATS, index); }
int32_t Stadium_GetAwayBenchSeatCount() { return SeatCount(STADIUM_AWAY_SEATS); }
const VECTOR4* Stadium_GetAwayBenchSeat(int32_t index) { return Seat(STADIUM_AWAY_SEATS, index); }
int32_t Stadium_GetAwayBenchSeatFacing(int32_t index) { return SeatFacing(STADIUM_AWAY_SEATS, index); }

// The counts here must match the gaps between group starts: station 6 runs from 32 to 38, hence 6.
// A larger count would reach into the next group.
int32_t Stadium_GetStationSpot4(int32_t i, VECTOR4* p, int32_t* f) { return Spot(STADIUM_STATION4, 2, i, p, f); }
int32_t Stadium_GetStationSpot5(int32_t i, VECTOR4* p, int32_t* f) { return Spot(STADIUM_STATION5, 2, i, p, f); }
int32_t Stadium_GetStationSpot6(int32_t i, VECTOR4* p, int32_t* f) { return Spot(STADIUM_STATION6, 6, i, p, f); }
int32_t Stadium_GetStationSpot7(int32_t i, VECTOR4* p, int32_t* f) { return Spot(STADIUM_STATION7, 1, i, p, f); }
int32_t Stadium_GetStationSpot8(int32_t i, VECTOR4* p, int32_t* f) { return Spot(STADIUM_STATION8, 20, i, p, f); }
int32_t Stadium_GetStationSpot9(int32_t i, VECTOR4* p, int32_t* f) { return Spot(STADIUM_STATION9, 2, i, p, f); }
int32_t Stadium_GetStationSpot11(int32_t i, VECTOR4* p, int32_t* f) { return Spot(STADIUM_STATION11, 2, i, p, f); }

int32_t Stadium_GetPracticeSpot(int32_t index, VECTOR4* position)
{
    return Spot(STADIUM_PRACTICE, STADIUM_PRACTICE_SPOTS, index, position, nullptr);
}
// A fixed number, not a count of present spots, so Stadium_GetPracticeSpot can still return 0 for
// an index below it.
int32_t Stadium_GetPracticeSpotCount() { return STADIUM_PRACTICE_SPOTS; }
int32_t Stadium_GetHomePracticeSpot(int32_t index, VECTOR4* position)
{
    return Spot(STADIUM_HOME_PRACTICE, STADIUM_SIDE_PRACTICE_SPOTS, index, position, nullptr);
}
int32_t Stadium_GetAwayPracticeSpot(int32_t index, VECTOR4* position)
{
    return Spot(STADIUM_AWAY_PRACTICE, STADIUM_SIDE_PRACTICE_SPOTS, index, position, nullptr);
}
int32_t Stadium_GetSidePracticeSpotCount() { return STADIUM_SIDE_PRACTICE_SPOTS; }

int32_t StadiumSpots_Get(int32_t list, VECTOR4* positions, int32_t* facings)
{
    if (list != 0 && list != 1) return 0;
    const int32_t first = list == 0 ? STADIUM_STAND_LIST_1 : STADIUM_STAND_LIST_2;
    const int32_t n = LeadingCount(first, STADIUM_STAND_SPOTS);
    // LeadingCount has already proved these entries present, so the arrays are read without
    // another check.
    for (int32_t i = 0; i < n; ++i) {
        if (positions != nullptr) positions[i] = State().locatorPositions[first + i];
        if (facings != nullptr) facings[i] = State().locatorFacings[first + i];
    }
    return n;
}

const VECTOR4* Stadium_GetScoreCubePosition()
{
    return State().loaded && State().scoreCube != nullptr ? &State().scoreCubePosition : nullptr;
}

const VECTOR4* Stadium_GetFloorExtentPoint()
{
    return State().loaded && State().hasFloorExtent ? &State().floorExtent : nullptr;
}

float Stadium_GetCrowdReferenceHeight()
{
    const SCENE_NODE* node = State().loaded ? State().crowdReference : nullptr;
    if (node == nullptr) return STADIUM_DEFAULT_CROWD_HEIGHT;
    const MATRIX4& m = node->local;
    const VECTOR4 c = node->mesh != nullptr ? node->mesh->centre : VECTOR4{0, 0, 0, 1};
    // The y of the mesh centre carried through the node's matrix, row-vector style. Without
    // rotation or scale, a centre y of 100 and a translation y of 1200 give 1300; without a mesh
    // only the translation remains.
    return c.x * m.m[0][1] + c.y * m.m[1][1] + c.z * m.m[2][1] + m.m[3][1];
}

int32_t Stadium_GetCameraTarget(int32_t index, VECTOR4* position)
{
    MODEL_INSTANCE* set = State().loaded ? State().locatorSet : nullptr;
    // Unlike the other getters, a failure here overwrites the output with zeros, so position must
    // not be null.
    if (set == nullptr || index < 0 || static_cast<uint32_t>(index) >= set->nodeCount) {
        *position = VECTOR4{0, 0, 0, 0};
        return 0;
    }
    // Copies the whole translation row, w included, rather than setting w to 1.
    std::memcpy(position, set->nodes[index].local.m[3], sizeof(VECTOR4));
    return 1;
}

int32_t Stadium_GetCameraPosition(NAME_HASH name, VECTOR4* position)
{
    MODEL_INSTANCE* set = State().loaded ? State().cameraPositions : nullptr;
    const MODEL_CAMERA* camera = set != nullptr ? Model_FindCamera(set, name) : nullptr;
    if (camera == nullptr) return 0;
    *position = VECTOR4{camera->matrix.m[3][0], camera->matrix.m[3][1], camera->matrix.m[3][2], 1.0f};
    return 1;
}

int32_t Stadium_GetFlightCount()
{
    const MODEL_INSTANCE* set = State().loaded ? State().flights : nullptr;
    if (set == nullptr) return 0;
    // A set with 9 cameras reports 6, which keeps the later ones out of reach of the play calls.
    return set->cameraCount < STADIUM_MAX_FLIGHTS ? static_cast<int32_t>(set->cameraCount) : STADIUM_MAX_FLIGHTS;
}

int32_t Stadium_PlayFlight(int32_t index)
{
    STADIUM_STATE* s = Stadium_GetWritableState();
    const int32_t n = Stadium_GetFlightCount();
    // Only the low byte counts: 256 selects flight 0, while -1 becomes 255 and is refused.
    const int32_t flight = index & 0xFF;
    if (n == 0 || flight >= n) return 0;
    // The flights are cameras of one model instance and share its time, so starting one rewinds
    // the whole set.
    Model_SetTime(s->flights, 0.0f);
    s->flightIndex = flight;
    s->flightPlaying = 1;
    return 1;
}

int32_t Stadium_PlayRandomFlight()
{
    const int32_t n = Stadium_GetFlightCount();
    // Must come before the modulo, which would otherwise divide by zero.
    if (n == 0) return 0;
    return Stadium_PlayFlight(static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(n)));
}

// The picked index stays, so Stadium_GetFlightView still answers with the last flight's camera.
void Stadium_StopFlight() { Stadium_GetWritableState()->flightPlaying = 0; }
int32_t Stadium_IsFlightPlaying() { return State().flightPlaying; }

void Stadium_GetFlightView(CAMERA_VIEW* view)
{
    MODEL_INSTANCE* set = State().loaded ? State().flights : nullptr;
    // The view is left as it was when there is no camera to read; whether a flight is playing is
    // not asked.
    if (view == nullptr || set == nullptr || State().flightIndex < 0 ||
        static_cast<uint32_t>(State().flightIndex) >= set->cameraCount)
        return;
    const MODEL_CAMERA& camera = set->cameras[State().flightIndex];
    // Normalising strips any scale from the camera matrix, so the view receives unit axes.
    const VECTOR4 right = Normalised(camera.matrix.m[0]);
    const VECTOR4 up = Normalised(camera.matrix.m[1]);
    const VECTOR4 forward = Normalised(camera.matrix.m[2]);
    const VECTOR4 eye{camera.matrix.m[3][0], camera.matrix.m[3][1], camera.matrix.m[3][2], 1.0f};
    View_SetCameraAxes(view, &eye, &forward, &up, &right);
    Viewport_SetFov(view, Lens_GetFieldOfView(camera.focalLength));
}
