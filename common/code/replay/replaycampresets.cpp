/*
 * Turns a stored table of replay camera shots into records a camera can run. ReplayCamPresets_Bind
 * finds the raw data block in the shared archive and passes its bytes to ReplayCamPresets_Load,
 * which checks them and fills g_presets; ReplayCamPresets_Get then hands out pointers into that
 * table. Spring sets and set-up hooks are stored as small indices and resolved here through
 * kSprings and kHooks.
 */
#include "common/code/replay/replaycampresets.h"

#include <cmath>
#include <cstring>

#include "common/code/camera/replaycamera.h"
#include "common/code/replay/rawdata.h"
#include "host/os/os.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

namespace {

// Both speeds count 65536 units to a full turn: 30 / 360 * 65536 is 5461.3, and 110 / 360 * 65536
// is 20024.9, rounded to 20025.
constexpr int32_t kYawSpeedE = 5461;   // 30 degrees a second
constexpr int32_t kYawSpeedF = 20025;  // 110 degrees a second

// target stiffness, damping, eye stiffness, damping, lead
constexpr REPLAY_SPRING_PARAMS kSprings[REPLAY_CAM_SPRING_SETS] = {
    {32.0f, 14.0f, 32.0f, 14.0f, 0.1f},
    {100.0f, 30.0f, 100.0f, 30.0f, 0.08f},
    {320.0f, 60.0f, 320.0f, 60.0f, 0.0f},
};

// Hooks A to D set a shot up from the replayed play, which the court knows: they call its hooks.
REPLAY_CAM_COURT_HOOKS g_courtHooks = {};

void CourtHook(int32_t which, REPLAY_CAMERA* c)
{
    if (g_courtHooks.hooks[which] != nullptr) g_courtHooks.hooks[which](c);
}

void HookA(REPLAY_CAMERA* c) { CourtHook(0, c); }
void HookB(REPLAY_CAMERA* c) { CourtHook(1, c); }
void HookC(REPLAY_CAMERA* c) { CourtHook(2, c); }
void HookD(REPLAY_CAMERA* c) { CourtHook(3, c); }
void HookE(REPLAY_CAMERA* c) { c->yawSpeed = kYawSpeedE; }
void HookF(REPLAY_CAMERA* c) { c->yawSpeed = kYawSpeedF; }

// Indexed by the stored hook number, so the order is part of the stored format: 0 is no hook, 5 is
// HookE.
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
    // Two header words and 26 records of 64 bytes make 1672 bytes. A longer block passes, because
    // ReplayCamPresets_Bind hands over whatever follows up to the end of the extent.
    constexpr uint32_t kWhole = 8 + REPLAY_CAMERA_PRESET_COUNT * REPLAY_CAM_PRESET_BYTES;
    if (data == nullptr || size < kWhole) return 0;
    if (Word(data, 0) != REPLAY_CAM_PRESETS_MAGIC || Word(data, 1) != static_cast<uint32_t>(REPLAY_CAMERA_PRESET_COUNT))
        return 0;
    // The records are built in a local array, so a bad one late in the table cannot leave
    // g_presets half replaced.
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
        // Springs and hook become pointers to static data and functions, so the shot keeps no
        // reference into the loaded block.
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
        // A data pointer exactly at the end of the extent passes this test with a size of 0 and is
        // refused by the load.
        if (data >= block + sizeof(RAWDATA_RECORD) && data <= block + extent)
            ok = ReplayCamPresets_Load(data, static_cast<uint32_t>(block + extent - data));
    }
    if (!ok) {
        // Only ReplayCamPresets_Clear resets the flag, so a failure after a clear is reported once
        // more.
        if (!g_presets.reportedMissing) Os_DebugOutput("replay camera presets: \"ReplayCameraPresets\" missing or refused\n");
        g_presets.reportedMissing = 1;
    }
    return ok;
}

void ReplayCamPresets_Clear() { g_presets = PRESETS{}; }

const REPLAY_CAMERA_SHOT* ReplayCamPresets_Get(int32_t index)
{
    // The pointer leads into g_presets, so a later load or clear changes the shot under a caller
    // that kept it.
    if (!g_presets.loaded || index < 0 || index >= REPLAY_CAMERA_PRESET_COUNT) return nullptr;
    return &g_presets.shots[index];
}

REPLAY_CAM_COURT_HOOKS* ReplayCamPresets_GetCourtHooks() { return &g_courtHooks; }
