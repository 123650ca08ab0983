/*
 * Makes the cloth instances for a player's shorts and jersey in memory the caller supplies, feeds
 * them from the skeleton's joint matrices and releases them. A handle record lies at the start of
 * its place, with the cloth instance at the next aligned address behind it. The caller asks for
 * size and alignment, creates the handle, and calls Reset with a pose before the first Update.
 * Update then compares the new pose with the state kept in the handle. The stamp set on a handle
 * tells the release which cloth jobs to wait for. The PlayerModel functions at the end treat
 * jersey, shorts and a third instance as one set.
 */
#include "basketball/code/playercloth.h"

#include <cstring>

#include "basketball/code/playermodel.h"
#include "common/code/animation/clothjobs.h"
#include "common/code/roster/rosterrecords.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/playerloader.h"

namespace {

// These are arguments for PlayerItem_GetClothJoint, which turns them into indices into the matrix
// array; they do not index the array themselves.
enum : int32_t { JOINT_JERSEY_LEFT = 0, JOINT_JERSEY_RIGHT = 1, JOINT_P = 2, JOINT_Q = 3, JOINT_ROOT = 4 };
enum : int32_t { ITEM_SHORTS = 0, ITEM_JERSEY = 1, CUTS = 5, BODY_TYPES = 3 };

const VECTOR4 kDown{0.0f, -1.0f, 0.0f, 0.0f};

uint32_t Alignment() { return Cloth_InstanceAlignment() > 16 ? Cloth_InstanceAlignment() : 16; }

// Takes the maximum over the 15 pairs of cut and body type, so the result does not depend on which
// player is loaded.
uint32_t MaxSize(int32_t item)
{
    uint32_t largest = 0;
    for (int32_t cut = 0; cut < CUTS; ++cut)
        for (int32_t body = 0; body < BODY_TYPES; ++body) {
            const uint32_t size = Cloth_InstanceSize(PlayerItem_GetCloth(item, cut, body), 0);
            if (size > largest) largest = size;
        }
    return largest + Alignment();
}

// The instance's place: the first aligned address behind the handle record.
void* InstancePlace(void* handle, uint32_t recordBytes)
{
    const uintptr_t a = Alignment();
    // Rounds up with a mask, which needs a power of two: a handle at 0x1000 with a 40-byte record
    // and alignment 16 gives 0x1030.
    const uintptr_t at = (reinterpret_cast<uintptr_t>(handle) + recordBytes + a - 1) & ~(a - 1);
    return reinterpret_cast<void*>(at);
}

CLOTH_INSTANCE* MakeInstance(int32_t item, int32_t cut, int32_t body, void* place)
{
    return Cloth_CreateInstance(PlayerItem_GetCloth(item, cut, body), place, 0);
}

// A cut out of range becomes the default 1 rather than the nearest valid one, so 7 and -1 both
// give 1.
int32_t ClampCut(int32_t cut) { return cut >= 0 && cut < CUTS ? cut : 1; }

VECTOR4 Translation(const MATRIX4& m) { return VECTOR4{m.m[3][0], m.m[3][1], m.m[3][2], m.m[3][3]}; }

// The w is set to 0 so that translation cannot enter the normalising or a later dot product.
VECTOR4 NormalisedAxis(const MATRIX4& m, int32_t row)
{
    VECTOR4 v{m.m[row][0], m.m[row][1], m.m[row][2], 0.0f};
    Math_Vec4Normalize(&v, &v);
    return v;
}

float Dot4(const VECTOR4& a, const VECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// The root joint's turn since last frame: 1 when the z axes' dot product falls below 0.7.
int32_t TrackTurn(VECTOR4* rootAxis, const MATRIX4* J)
{
    const VECTOR4 z = NormalisedAxis(J[PlayerItem_GetClothJoint(JOINT_ROOT)], 2);
    const float d = Dot4(z, *rootAxis);
    *rootAxis = z;
    return d < 0.7f ? 1 : 0;
}

float Slide(float value, float max)
{
    // The negated comparison also catches NaN, which becomes 0 here instead of staying in the
    // handle for later frames.
    if (!(value > 0.0f)) value = 0.0f;
    if (!(value < max)) value = max;
    return value;
}

GAME_PLAYER* FindGamePlayer(const PLAYER_RECORD* record)
{
    // The game's teams hold the players' game copies; a roster record names its copy's source.
    for (GAME_PLAYER* p = GameData_GetPlayers(); p != nullptr; p = GameData_GetNextPlayer(p))
        if (&p->copy == record || p->rosterPlayer == record) return p;
    return nullptr;
}

}  // namespace

uint32_t PlayerCloth_Alignment() { return Alignment(); }
uint32_t JerseyCloth_Alignment() { return Alignment(); }
uint32_t PlayerCloth_MaxSize() { return MaxSize(ITEM_SHORTS); }
uint32_t JerseyCloth_MaxSize() { return MaxSize(ITEM_JERSEY); }

void PlayerCloth_Create(const GAME_PLAYER* player, SHORTS_CLOTH_HANDLE* handle)
{
    PlayerCloth_CreateForCut(player, player != nullptr ? PlayerData_GetNecklineCut(player) : 1, handle);
}

namespace {

void CreateShorts(SHORTS_CLOTH_HANDLE* handle, int32_t cut, int32_t body)
{
    if (handle == nullptr) return;
    std::memset(static_cast<void*>(handle), 0, sizeof *handle);
    handle->instance = MakeInstance(ITEM_SHORTS, ClampCut(cut), body, InstancePlace(handle, sizeof *handle));
    // Gives the handle a usable direction until the first Reset or Update computes one from the
    // pose.
    handle->direction = kDown;
}

void CreateJersey(JERSEY_CLOTH_HANDLE* handle, int32_t cut, int32_t body)
{
    if (handle == nullptr) return;
    std::memset(static_cast<void*>(handle), 0, sizeof *handle);
    handle->instance = MakeInstance(ITEM_JERSEY, ClampCut(cut), body, InstancePlace(handle, sizeof *handle));
}

int32_t BodyOf(const GAME_PLAYER* player) { return player != nullptr ? PlayerLook_BodyType(&player->copy) : 1; }

}  // namespace

void PlayerCloth_CreateForCut(const GAME_PLAYER* player, int32_t cut, SHORTS_CLOTH_HANDLE* handle)
{
    CreateShorts(handle, cut, BodyOf(player));
}

void JerseyCloth_Create(const GAME_PLAYER* player, JERSEY_CLOTH_HANDLE* handle)
{
    JerseyCloth_CreateForCut(player, player != nullptr ? PlayerData_GetNecklineCut(player) : 1, handle);
}

void JerseyCloth_CreateForCut(const GAME_PLAYER* player, int32_t cut, JERSEY_CLOTH_HANDLE* handle)
{
    CreateJersey(handle, cut, BodyOf(player));
}

int32_t PlayerModel_ReleaseHandle(SHORTS_CLOTH_HANDLE* handle)
{
    if (handle == nullptr || handle->instance == nullptr) return 0;
    // The wait comes first because jobs of the stamped frame may still be using the instance. The
    // handle's memory stays with the caller and its instance pointer stays set, so release once
    // for each create.
    const int32_t r = Cloth_WaitForJobs(handle->frameStamp);
    Cloth_ReleaseInstance(handle->instance);
    return r;
}

int32_t PlayerModel_ReleaseHandleMember(JERSEY_CLOTH_HANDLE* handle)
{
    if (handle == nullptr || handle->instance == nullptr) return 0;
    const int32_t r = Cloth_WaitForJobs(handle->frameStamp);
    Cloth_ReleaseInstance(handle->instance);
    return r;
}

void PlayerCloth_SetStamp(SHORTS_CLOTH_HANDLE* handle, uint32_t stamp)
{
    if (handle != nullptr) handle->frameStamp = stamp;
}

void JerseyCloth_SetStamp(JERSEY_CLOTH_HANDLE* handle, uint32_t stamp)
{
    if (handle != nullptr) handle->frameStamp = stamp;
}

// Blends 0.6 of the unit vector from the root to the midpoint of joints P and Q with 0.4 of
// straight down. The sum is not normalised again: a vector pointing down gives length 1, a level
// one gives (0.6, -0.4, 0), about 0.72 long.
VECTOR4 ShortsCloth_Direction(const MATRIX4* J)
{
    const VECTOR4 p = Translation(J[PlayerItem_GetClothJoint(JOINT_P)]), q = Translation(J[PlayerItem_GetClothJoint(JOINT_Q)]);
    const VECTOR4 root = Translation(J[PlayerItem_GetClothJoint(JOINT_ROOT)]);
    VECTOR4 v{(p.x + q.x) / 2.0f - root.x, (p.y + q.y) / 2.0f - root.y, (p.z + q.z) / 2.0f - root.z,
              (p.w + q.w) / 2.0f - root.w};
    Math_Vec4Normalize(&v, &v);
    return VECTOR4{0.6f * v.x, -0.4f + 0.6f * v.y, 0.6f * v.z, 0.6f * v.w};
}

void ShortsCloth_Reset(SHORTS_CLOTH_HANDLE* handle, const MATRIX4* J)
{
    handle->rootAxis = NormalisedAxis(J[PlayerItem_GetClothJoint(JOINT_ROOT)], 2);
    handle->direction = ShortsCloth_Direction(J);
}

int32_t ShortsCloth_Update(SHORTS_CLOTH_HANDLE* handle, const MATRIX4* J)
{
    const int32_t turned = TrackTurn(&handle->rootAxis, J);
    handle->direction = ShortsCloth_Direction(J);
    return turned;
}

void JerseyCloth_Reset(JERSEY_CLOTH_HANDLE* handle, const MATRIX4* J)
{
    const MATRIX4& root = J[PlayerItem_GetClothJoint(JOINT_ROOT)];
    // Starting from the present height keeps the first Update from taking the root's whole height
    // as one frame's movement.
    handle->rootHeight = root.m[3][1];
    handle->slideT = 0.0f;
    handle->slideU = 0.0f;
    handle->rootAxis = NormalisedAxis(root, 2);
}

// Slides the two jersey joints along their own y axes as the root falls or rises, and lets them
// settle back. The slides are whole offsets, not increments, so J must hold a fresh pose on each
// call or the offsets pile up.
int32_t JerseyCloth_Update(JERSEY_CLOTH_HANDLE* handle, MATRIX4* J, float timeStep, float scale)
{
    const int32_t turned = TrackTurn(&handle->rootAxis, J);
    // With no time passed the joints stay as posed and the stored height is kept, so any height
    // change counts in the next step that has time. The turn has already been tracked.
    if (timeStep == 0.0f) return turned;
    const int32_t left = PlayerItem_GetClothJoint(JOINT_JERSEY_LEFT), right = PlayerItem_GetClothJoint(JOINT_JERSEY_RIGHT);
    const VECTOR4 a = NormalisedAxis(J[left], 1), b = NormalisedAxis(J[right], 1);
    // The magnitude is used so that the slide also settles when time runs backwards.
    const float k = timeStep < 0.0f ? -timeStep : timeStep;
    const float max = 4.0f * scale;
    const float y = J[PlayerItem_GetClothJoint(JOINT_ROOT)].m[3][1];
    const float dy = y - handle->rootHeight;
    // With a step of 0.02, scale 1 and an upright axis, a root falling by 3 gives 0 + 3 - 2 = 1,
    // so the joint moves 1 up. If the root then stays level, 1 - 2 is clamped to 0. The upper
    // limit is 4 times the scale.
    const float t = Slide(-100.0f * k + (handle->slideT - a.y * dy), max);
    const float u = Slide(-100.0f * k + (handle->slideU - b.y * dy), max);
    handle->rootHeight = y;
    handle->slideT = t;
    handle->slideU = u;
    // A skeleton without the jersey joints names the root for them: nothing of it is moved.
    if (left != 0) {
        J[left].m[3][0] += t * a.x;
        J[left].m[3][1] += t * a.y;
        J[left].m[3][2] += t * a.z;
    }
    if (right != 0) {
        J[right].m[3][0] += u * b.x;
        J[right].m[3][1] += u * b.y;
        J[right].m[3][2] += u * b.z;
    }
    return turned;
}

const VECTOR4* ClothHandle_GetDirection(const SHORTS_CLOTH_HANDLE* handle) { return &handle->direction; }

const VECTOR4* Cloth_DownVector() { return &kDown; }

// ---- The gameplay's render resources ----

uint32_t PlayerModel_GetHandleSize(int32_t index)
{
    // The order jersey, shorts, third instance must match the places and handles arrays used in
    // PlayerModel_CreateHandles and PlayerModel_ReleaseHandles.
    if (index == 0) return JerseyCloth_MaxSize();
    if (index == 1) return PlayerCloth_MaxSize();
    return PlayerCloth_InstanceSize();
}

uint32_t PlayerModel_GetHandleAlignment(int32_t index)
{
    if (index == 0) return JerseyCloth_Alignment();
    if (index == 1) return PlayerCloth_Alignment();
    return PlayerCloth_InstanceAlignment();
}

// Packs the three members into one block. Sizes 100, 50 and 0 with alignments 16, 16 and 4 give
// offsets 0, 112 and 164 when distinct is set, and a set size of 176.
PLAYER_HANDLE_LAYOUT PlayerModel_GetHandleLayout(int32_t distinct)
{
    PLAYER_HANDLE_LAYOUT l{{0, 0, 0}, 0, 4};
    for (int32_t i = 0; i < 3; ++i) {
        const uint32_t size = PlayerModel_GetHandleSize(i);
        uint32_t align = PlayerModel_GetHandleAlignment(i);
        if (align == 0 || (align & (align - 1)) != 0) align = 4;
        if (align > l.alignment) l.alignment = align;
        l.setSize = (l.setSize + align - 1) & ~(align - 1);
        l.offsets[i] = l.setSize;
        // When distinct is set, an empty member still takes one byte, so its offset differs from
        // whatever follows it.
        l.setSize += size > 0 || !distinct ? size : 1;
    }
    // Rounding the total to the largest alignment keeps members aligned when sets are laid end to
    // end.
    l.setSize = (l.setSize + l.alignment - 1) & ~(l.alignment - 1);
    return l;
}

void PlayerModel_CreateHandles(const PLAYER_RECORD* player, void* const* places, void** handles)
{
    auto* jersey = static_cast<JERSEY_CLOTH_HANDLE*>(places[0]);
    auto* shorts = static_cast<SHORTS_CLOTH_HANDLE*>(places[1]);
    if (const GAME_PLAYER* data = FindGamePlayer(player)) {
        JerseyCloth_Create(data, jersey);
        PlayerCloth_Create(data, shorts);
    } else {
        // A player without game data: his record's body type and the default cut.
        const int32_t body = player != nullptr ? PlayerLook_BodyType(player) : 1;
        CreateJersey(jersey, 1, body);
        CreateShorts(shorts, 1, body);
    }
    // The handles are the places themselves, since the records lie at their start; a null place
    // gives a null handle, which the release skips.
    handles[0] = jersey;
    handles[1] = shorts;
    handles[2] = PlayerCloth_CreateInstance(places[2]);
}

// Call this before the memory behind the places is freed or reused, since the instances live in
// it.
void PlayerModel_ReleaseHandles(void* const* handles)
{
    if (handles[0] != nullptr) PlayerModel_ReleaseHandleMember(static_cast<JERSEY_CLOTH_HANDLE*>(handles[0]));
    if (handles[1] != nullptr) PlayerModel_ReleaseHandle(static_cast<SHORTS_CLOTH_HANDLE*>(handles[1]));
    PlayerCloth_ReleaseInstance(handles[2]);
}
