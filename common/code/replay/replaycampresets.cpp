#include "common/code/replay/replaycampresets.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"

#include <cmath>
#include <cstring>

#include "basketball/code/ai/eventlog.h"
#include "basketball/code/ai/eventquery.h"
#include "basketball/code/ai/eventtypes.h"
#include "basketball/code/courtrecorder.h"
#include "common/code/camera/replaycamera.h"
#include "common/code/replay/actionreplay.h"
#include "common/code/replay/rawdata.h"
#include "common/code/standins/arenagame.h"
#include "common/code/standins/menuscreens.h"
#include "host/os/os.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

constexpr float kTargetFloorHeight = 125.0f;
constexpr int32_t kYawSpeedE = 5461;   // 30 degrees a second
constexpr int32_t kYawSpeedF = 20025;  // 110 degrees a second
constexpr int32_t kWhistleKindMask = 31;
constexpr int32_t kAimedWhistleKind = 5;

// target stiffness, damping, eye stiffness, damping, lead
constexpr REPLAY_SPRING_PARAMS kSprings[REPLAY_CAM_SPRING_SETS] = {
    {32.0f, 14.0f, 32.0f, 14.0f, 0.1f},
    {100.0f, 30.0f, 100.0f, 30.0f, 0.08f},
    {320.0f, 60.0f, 320.0f, 60.0f, 0.0f},
};

// The replay's own state reset for a new shot: the court-side objects and the player slots.
void ResetReplayState()
{
    CourtSideObjects_RequestReset();
    Replay_ClearPlayerSlots();
}

// Raised off the floor, and a fixed eye turned to the replayed play's end of the court.
void Raise(REPLAY_CAMERA* c)
{
    c->targetFloor.y = kTargetFloorHeight;
    if (c->shot.eyeMode == REPLAY_EYE_FIXED || c->shot.eyeMode == REPLAY_EYE_FIXED_HEIGHT)
        c->shot.eyeVector.z *= static_cast<float>(Replay_GetAttackDirection());
}

void HookA(REPLAY_CAMERA*) { ResetReplayState(); }

void HookB(REPLAY_CAMERA* c)
{
    ResetReplayState();
    Raise(c);
}

void HookC(REPLAY_CAMERA* c)
{
    HookB(c);
    if (!HighlightCreate_IsActive()) c->dofSwitch = 1;
}

// The newest whistle of the current possession, or of the previous one when the current has none.
const GAME_EVENT* LatestWhistle()
{
    const int32_t p = EventLog_GetPossession();
    const GAME_EVENT* e = p >= 0 ? EventLog_FindInPossession(p, EVENT_WHISTLE) : nullptr;
    if (e == nullptr && p > 0 && EventLog_IsInWindow(p - 1)) e = EventLog_FindInPossession(p - 1, EVENT_WHISTLE);
    return e;
}

// C, and a fixed eye moved over the spot of a whistle of kind 5; an eye that follows the target
// keeps its length and height and turns to look from that spot.
void HookD(REPLAY_CAMERA* c)
{
    HookC(c);
    const GAME_EVENT* e = LatestWhistle();
    if (e == nullptr || (e->value & kWhistleKindMask) != kAimedWhistleKind) return;
    // Events hold x and z in the attack's frame: x against the attack direction, z along it.
    const float dir = static_cast<float>(Replay_GetAttackDirection());
    const float x = -e->x * dir, z = e->z * dir;
    VECTOR4& eye = c->shot.eyeVector;
    if (c->shot.eyeMode != REPLAY_EYE_OFFSET && c->shot.eyeMode != REPLAY_EYE_ORBIT) {
        eye.x = x;
        eye.z = z;
        return;
    }
    VECTOR4 target = {0.0f, 0.0f, 0.0f, 1.0f};
    Replay_GetTargetPoint(&target, nullptr);
    const float dx = x - target.x, dz = z - target.z;
    const float d = std::sqrt(dx * dx + dz * dz), length = std::sqrt(eye.x * eye.x + eye.z * eye.z);
    if (d < 1.0f) return;  // the spot is the target: no direction to take
    eye.x = dx / d * length;
    eye.z = dz / d * length;
}

void HookE(REPLAY_CAMERA* c) { c->yawSpeed = kYawSpeedE; }
void HookF(REPLAY_CAMERA* c) { c->yawSpeed = kYawSpeedF; }

constexpr REPLAY_CAMERA_HOOK kHooks[REPLAY_CAM_HOOKS] = {nullptr, HookA, HookB, HookC, HookD, HookE, HookF};

struct PRESETS {
    int32_t loaded;
    int32_t reportedMissing;
    REPLAY_CAMERA_SHOT shots[REPLAY_CAMERA_PRESET_COUNT];
};

PRESETS g_presets;

uint32_t Word(const uint8_t* p, uint32_t i)
{
    uint32_t v;
    std::memcpy(&v, p + i * 4, 4);
    return v;
}

float Real(const uint8_t* p, uint32_t i)
{
    float v;
    std::memcpy(&v, p + i * 4, 4);
    return v;
}

}  // namespace

const REPLAY_SPRING_PARAMS* ReplayCamPresets_Springs(int32_t set)
{
    return set >= 0 && set < REPLAY_CAM_SPRING_SETS ? &kSprings[set] : nullptr;
}

int32_t ReplayCamPresets_Load(const uint8_t* data, uint32_t size)
{
    constexpr uint32_t kWhole = 8 + REPLAY_CAMERA_PRESET_COUNT * REPLAY_CAM_PRESET_BYTES;
    if (data == nullptr || size < kWhole) return 0;
    if (Word(data, 0) != REPLAY_CAM_PRESETS_MAGIC || Word(data, 1) != static_cast<uint32_t>(REPLAY_CAMERA_PRESET_COUNT))
        return 0;
    REPLAY_CAMERA_SHOT shots[REPLAY_CAMERA_PRESET_COUNT] = {};
    for (int32_t i = 0; i < REPLAY_CAMERA_PRESET_COUNT; ++i) {
        const uint8_t* r = data + 8 + static_cast<uint32_t>(i) * REPLAY_CAM_PRESET_BYTES;
        const uint32_t mode = Word(r, 0), keep = Word(r, 1), springs = Word(r, 2), hook = Word(r, 3);
        if (mode >= static_cast<uint32_t>(REPLAY_EYE_MODES) || keep > 1 || springs >= static_cast<uint32_t>(REPLAY_CAM_SPRING_SETS) ||
            hook >= static_cast<uint32_t>(REPLAY_CAM_HOOKS))
            return 0;
        for (uint32_t k = 4; k < 12; ++k)
            if (!std::isfinite(Real(r, k))) return 0;
        REPLAY_CAMERA_SHOT& s = shots[i];
        s.eyeMode = static_cast<int32_t>(mode);
        s.keepEye = static_cast<int32_t>(keep);
        s.springs = &kSprings[springs];
        s.setup = kHooks[hook];
        s.perFrame = nullptr;
        s.targetOffset = {Real(r, 4), Real(r, 5), Real(r, 6), 0.0f};
        s.lensValue = Real(r, 7);
        s.eyeVector = {Real(r, 8), Real(r, 9), Real(r, 10), Real(r, 11)};
    }
    std::memcpy(static_cast<void*>(g_presets.shots), shots, sizeof(shots));
    g_presets.loaded = 1;
    return 1;
}

int32_t ReplayCamPresets_Bind()
{
    ZQRESOURCECONTEXT* context = nullptr;
    RESOURCE_RECORD* record =
        Resource_Find(Resource_GetGlobal(), &context, 0, Hash_Narrow(REPLAY_CAM_PRESETS_NAME), RAWDATA_TYPE);
    uint8_t* block = nullptr;
    const uint32_t extent = record != nullptr && context != nullptr && context->directory != nullptr
                                ? Resource_FindBlockExtent(context->directory, record, RESOURCE_CLASS_DRAM, &block)
                                : 0;
    int32_t ok = 0;
    if (block != nullptr && extent >= sizeof(RAWDATA_RECORD)) {
        // The bytes lie inside the record's own extent of its block, after its object.
        const uint8_t* data = reinterpret_cast<const RAWDATA_RECORD*>(block)->data;
        if (data >= block + sizeof(RAWDATA_RECORD) && data <= block + extent)
            ok = ReplayCamPresets_Load(data, static_cast<uint32_t>(block + extent - data));
    }
    if (!ok) {
        if (!g_presets.reportedMissing) Os_DebugOutput("replay camera presets: \"ReplayCameraPresets\" missing or refused\n");
        g_presets.reportedMissing = 1;
    }
    return ok;
}

void ReplayCamPresets_Clear() { g_presets = PRESETS{}; }

const REPLAY_CAMERA_SHOT* ReplayCamPresets_Get(int32_t index)
{
    if (!g_presets.loaded || index < 0 || index >= REPLAY_CAMERA_PRESET_COUNT) return nullptr;
    return &g_presets.shots[index];
}
