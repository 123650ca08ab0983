/*
 * Runs the gameplay camera and keeps which camera type is chosen, with its settings. A type from
 * the fixed table gives a behaviour row, tuning and limits; CameraGameplay_SetType binds them to a
 * behaviour, and each Update lets the row work before copying the behaviour's output to the
 * pipeline. The row and tuning lookups and several hooks arrive through one slot table that other
 * code fills, and each is tested for null before use. The selection record is shared by the type
 * queries, the choice per context, the save block and the live behaviours, which point straight
 * into its settings.
 */
#include "common/code/camera/cameragameplay.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"

#include "common/code/replay/highlightreel.h"
#include <cmath>
#include <cstring>

#include "common/code/animation/actor.h"
#include "common/code/animation/control.h"
#include "common/code/animation/motion.h"
#include "common/code/animation/anmactor.h"
#include "common/code/arena/cameramodes.h"
#include "common/code/camera/camera.h"
#include "common/code/camera/cameracurve.h"
#include "common/code/camera/camerapipeline.h"
#include "common/code/display/display.h"
#include "common/code/gamemodes/gamesettings.h"
#include "gfx/frametiming.h"

namespace {

CAMERA_GAMEPLAY_ROWS g_rows = {};

constexpr float kFocalStart = 30.0f;
constexpr int32_t kRequesterGameplay = 3;

// ---- The type table ----

// A gameplay camera's fixed part; its current values are the selection's, saved with the settings.
struct GAMEPLAY_CAMERA_ENTRY {
    uint32_t nameText;
    uint32_t menuText;
    int32_t behaviour;
    GAMEPLAY_CAMERA_LIMITS info;
    int32_t defaults[CAMERA_TYPE_SETTINGS];
};

// Text ids of the camera menu's names; types 0 and 18 share their name.
constexpr uint32_t kNameText = 0x5A00;
constexpr uint32_t kMenuText = 0x5A40;

// A type that is not stepped has empty ranges, so its step fraction is 0 and loading clamps its
// zoom and height to 0.
constexpr GAMEPLAY_CAMERA_LIMITS Info(int32_t availability, bool stepped = true)
{
    return stepped ? GAMEPLAY_CAMERA_LIMITS{1, availability, 1, 10, 1, 10, {1, 1, 1, 1}}
                   : GAMEPLAY_CAMERA_LIMITS{1, availability, 0, 0, 0, 0, {0, 0, 0, 0}};
}

//  name             menu              row  info          zoom height options 1-4
const GAMEPLAY_CAMERA_ENTRY kTypes[CAMERA_TYPE_COUNT] = {
    {kNameText + 0,  kMenuText + 0,  3, Info(1),        {5, 5, 0, 1, 0, 0}},
    {kNameText + 1,  kMenuText + 1,  3, Info(0),        {5, 5, 0, 1, 0, 0}},
    {kNameText + 2,  kMenuText + 2,  3, Info(0),        {5, 5, 0, 1, 0, 0}},
    {kNameText + 3,  kMenuText + 3,  1, Info(0),        {3, 10, 1, 0, 1, 0}},
    {kNameText + 4,  kMenuText + 4,  2, Info(0),        {5, 5, 1, 1, 0, 0}},
    {kNameText + 5,  kMenuText + 5,  4, Info(0),        {5, 5, 1, 0, 0, 0}},
    {kNameText + 6,  kMenuText + 6,  0, Info(0),        {5, 5, 0, 1, 0, 0}},
    {kNameText + 7,  kMenuText + 7,  0, Info(1),        {5, 5, 0, 1, 0, 0}},
    {kNameText + 8,  kMenuText + 8,  0, Info(1),        {5, 5, 0, 0, 0, 0}},
    {kNameText + 9,  kMenuText + 9,  0, Info(0),        {5, 5, 0, 0, 0, 0}},
    {kNameText + 10, kMenuText + 10, 1, Info(0),        {5, 5, 0, 1, 1, 0}},
    {kNameText + 11, kMenuText + 11, 0, Info(0),        {5, 5, 0, 1, 0, 0}},
    {kNameText + 12, kMenuText + 12, 0, Info(1),        {5, 5, 0, 1, 0, 0}},
    {kNameText + 13, kMenuText + 13, 1, Info(1),        {5, 5, 0, 0, 0, 0}},
    {kNameText + 14, kMenuText + 14, 1, Info(0),        {5, 5, 0, 0, 0, 0}},
    {kNameText + 15, kMenuText + 15, 0, Info(7),        {5, 5, 0, 0, 0, 0}},
    {kNameText + 16, kMenuText + 16, 5, Info(1, false), {0, 0, 0, 0, 0, 0}},
    {kNameText + 17, kMenuText + 17, 6, Info(8, false), {0, 0, 0, 0, 0, 0}},
    {kNameText + 0,  kMenuText + 18, 7, Info(1),        {5, 5, 0, 0, 0, 0}},
};

// Indexed by type. Types 7 and 8 share 16, and types 1, 5 and 18 have -1, so a number cannot be
// turned back into a type.
constexpr int32_t kBroadcastNumber[CAMERA_TYPE_COUNT] = {8, -1, 10, 3, 32, -1, 19, 16, 16, 6,
                                                         9, 14, 15, 4, 5,  27, 17, 41, -1};

constexpr uint8_t kBroadcastViewBit = 1u << 4;

constexpr int32_t kContextDefaults[CAMERA_CONTEXT_COUNT] = {0, 0, 2, 15, 4};
// Indexed by the default pipeline mode: modes 5 to 7 fall back to type 2, the others to type 0.
constexpr int32_t kArenaFallback[9] = {0, 0, 0, 0, 0, 2, 2, 2, 0};

// contextTypes holds the lasting choice per context; userType and noProfileType hold the choice in
// force, which CameraSelect_InitForGame derives from it. Only contextTypes, the settings and
// broadcastView go into the save block.
struct CAMERA_SELECTION {
    int32_t contextTypes[CAMERA_CONTEXT_COUNT];
    int32_t userType;
    int32_t noProfileType;
    int32_t autoCycle;
    int32_t settings[CAMERA_TYPE_COUNT][CAMERA_TYPE_SETTINGS];
    int32_t broadcastView;  // the broadcast cameras drive the picture (the camera menu's switch, off by default)
};

CAMERA_SELECTION MakeSelection()
{
    CAMERA_SELECTION s{};
    s.broadcastView = 0;
    for (int32_t c = 0; c < CAMERA_CONTEXT_COUNT; ++c) s.contextTypes[c] = kContextDefaults[c];
    for (int32_t t = 0; t < CAMERA_TYPE_COUNT; ++t) std::memcpy(s.settings[t], kTypes[t].defaults, sizeof s.settings[t]);
    return s;
}

CAMERA_SELECTION g_select = MakeSelection();

bool ValidType(int32_t type) { return type >= 0 && type < CAMERA_TYPE_COUNT; }

int32_t ClampType(int32_t type) { return ValidType(type) ? type : 0; }

// A camera whose tuning is not set yet (a script may switch cameras before any is chosen) has no row to
// ask: every row reads its tuning.
const CAMERA_BEHAVIOUR_ROW* RowOf(const CAMERA_GAMEPLAY_BASE* b) { return b->tuning != nullptr ? CameraBehaviour_GetRow(b->behaviour) : nullptr; }

void SnapSpring(VECTOR_SPRING* s)
{
    for (int32_t i = 0; i < 4; ++i) {
        s->position[i] = s->target[i];
        s->velocity[i] = 0.0f;
    }
}

VECTOR4 SpringPoint(const VECTOR_SPRING& s) { return {s.position[0], s.position[1], s.position[2], s.position[3]}; }

float Component(const VECTOR4& v, int32_t c)
{
    switch (c) {
    case 1:
    case 2: return v.x;
    case 3: return v.y;
    case 4: return v.z;
    default: return 0.0f;
    }
}

float* ComponentRef(VECTOR4* v, int32_t c)
{
    switch (c) {
    case 1:
    case 2: return &v->x;
    case 3: return &v->y;
    case 4: return &v->z;
    default: return nullptr;
    }
}

}  // namespace

CAMERA_GAMEPLAY_ROWS* CameraGameplay_GetRowSlots() { return &g_rows; }
const CAMERA_BEHAVIOUR_ROW* CameraBehaviour_GetRow(int32_t row) { return g_rows.getRow != nullptr ? g_rows.getRow(row) : nullptr; }
void* CameraType_GetTuning(int32_t type, int32_t widescreen)
{
    return g_rows.getTuning != nullptr ? g_rows.getTuning(type, widescreen) : nullptr;
}

// ---- The behaviour base ----

void CAMERA_GAMEPLAY_BASE::AdvanceTime(float dt) { elapsed += dt; }

// The sub-mode ends on the frame its time reaches the duration, so a duration of 0 ends it on the
// next call, even with a dt of 0.
void CAMERA_GAMEPLAY_BASE::UpdateSubMode(float dt)
{
    subModeTime += dt;
    if (!(subModeDuration > subModeTime) && subMode != 0) {
        subMode = 0;
        subModeTime = 0.0f;
        subModeDuration = 0.0f;
    }
}

// Only raises a flag; the next Update makes the jump, once the row has run.
void CAMERA_GAMEPLAY_BASE::Snap() { snap = 1; }

void CAMERA_GAMEPLAY_BASE::Begin()
{
    output.focalLength = kFocalStart;
    output.target = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    output.targetVelocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
    output.eye = VECTOR4{0.0f, 0.0f, 1.0f, 1.0f};
    output.up = VECTOR4{0.0f, 1.0f, 0.0f, 0.0f};
    elapsed = 0.0f;
    subModeTime = 0.0f;
    subModeDuration = 0.0f;
    snap = 0;
    side = 0;
    previousSide = 1;
    closeUp = 0;
    subMode = 0;
    owner = nullptr;
    Spring_Init(&targetSpring, &output.target.x, 0.0f, 0.0f);
    Spring_Init(&eyeSpring, &output.target.x, 0.0f, 0.0f);
    Spring1D_InitFloat(&focalSpring, kFocalStart, 0.0f, 0.0f);
    // This comes last because the row's Init then sees the cleared fields, and because it ends in
    // Snap, which the snap = 0 above would undo.
    CameraGameplay_SetType(this, CameraSelect_GetCurrentType());
}

void CAMERA_GAMEPLAY_BASE::GetFollowPoint(VECTOR4* point, VECTOR4* velocity)
{
    const CAMERA_BEHAVIOUR_ROW* row = RowOf(this);
    if (row != nullptr) row->GetFollowPoint(this, point, velocity);
}

void CAMERA_GAMEPLAY_BASE::Update(const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    owner = in->owner;
    if (owner != nullptr) owner->focus.unsmoothed = 1;
    AdvanceTime(dt);
    UpdateSubMode(dt);
    const CAMERA_BEHAVIOUR_ROW* row = RowOf(this);
    if (row != nullptr) row->Update(this, in, out, dt);
    // The snap waits until the row has run, so the springs jump to this frame's targets and not to
    // stale ones. The output is rebuilt from them, the motion is cleared so that the jump does not
    // read as speed, and a zero subModeDuration makes the base UpdateSubMode end the sub-mode next
    // frame.
    if (snap) {
        SnapSpring(&targetSpring);
        SnapSpring(&eyeSpring);
        focalSpring.position = focalSpring.target;
        focalSpring.velocity = 0.0f;
        output.target = SpringPoint(targetSpring);
        output.eye = SpringPoint(eyeSpring);
        output.focalLength = focalSpring.position;
        output.targetVelocity = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
        subModeDuration = 0.0f;
        snap = 0;
    }
    out->eye = output.eye;
    out->target = output.target;
    out->targetMotion = output.targetVelocity;
}

void CameraGameplay_SetSubMode(CAMERA_GAMEPLAY_BASE* behaviour, int32_t mode)
{
    // Asking for the running mode again leaves its clock alone. A new mode starts with duration 0,
    // so the caller has to set subModeDuration afterwards or the base UpdateSubMode ends it on its
    // next call.
    if (mode == behaviour->subMode) return;
    behaviour->subMode = mode;
    behaviour->subModeTime = 0.0f;
    behaviour->subModeDuration = 0.0f;
}

void CameraGameplay_SetType(CAMERA_GAMEPLAY_BASE* behaviour, int32_t type)
{
    type = ClampType(type);
    behaviour->cameraType = type;
    behaviour->behaviour = kTypes[type].behaviour;
    behaviour->tuning = CameraType_GetTuning(type, Display_IsWidescreen());
    behaviour->info = &kTypes[type].info;
    behaviour->defaults = kTypes[type].defaults;
    // A pointer into the selection, not a copy: a changed or loaded setting reaches the running
    // camera at once.
    behaviour->settings = g_select.settings[type];
    // RowOf returns null while tuning is unset, so the tuning lookup above has to come first. Init
    // runs once every field is bound.
    const CAMERA_BEHAVIOUR_ROW* row = RowOf(behaviour);
    if (row != nullptr) row->Init(behaviour);
    behaviour->Snap();
}

// ---- The basketball gameplay camera ----

void CAMERA_GAMEPLAY::AdvanceTime(float dt)
{
    if (g_rows.advanceTime != nullptr) {
        g_rows.advanceTime(this, dt);
    } else {
        CAMERA_GAMEPLAY_BASE::AdvanceTime(dt);
    }
}

void CAMERA_GAMEPLAY::UpdateSubMode(float dt)
{
    if (g_rows.updateSubMode != nullptr) {
        g_rows.updateSubMode(this, dt);
    } else {
        CAMERA_GAMEPLAY_BASE::UpdateSubMode(dt);
    }
}

void CAMERA_GAMEPLAY::Update(const CAMERA_STATE* in, CAMERA_STATE* out, float dt)
{
    CAMERA_GAMEPLAY_BASE::Update(in, out, dt);
    FramePacing_RequestInterval(kRequesterGameplay, info != nullptr ? info->presentationInterval : 1, 0);
}

// ---- Camera types ----

int32_t CameraType_IsAvailable(int32_t type)
{
    if (!ValidType(type)) return 0;
    // With no game loaded or paused, every type in the table is offered without asking the context
    // or the row.
    if (!GameQuery_IsLoaded() && !GameQuery_IsPaused()) return 1;
    if (!CameraType_IsAllowed(type)) return 0;
    const CAMERA_BEHAVIOUR_ROW* row = CameraBehaviour_GetRow(kTypes[type].behaviour);
    return row != nullptr && row->IsAvailable(type, CameraType_GetTuning(type, Display_IsWidescreen())) ? 1 : 0;
}

int32_t CameraType_Next(int32_t type)
{
    type = ClampType(type);
    // The last try is the starting type itself, so a lone available type returns itself; if
    // nothing is available the start is returned as well. From 17 the order is 18, 0, 1 and so on.
    for (int32_t i = 1; i <= CAMERA_TYPE_COUNT; ++i) {
        const int32_t t = (type + i) % CAMERA_TYPE_COUNT;
        if (CameraType_IsAvailable(t)) return t;
    }
    return type;
}

int32_t CameraType_Previous(int32_t type)
{
    type = ClampType(type);
    for (int32_t i = 1; i <= CAMERA_TYPE_COUNT; ++i) {
        const int32_t t = (type - i + CAMERA_TYPE_COUNT) % CAMERA_TYPE_COUNT;
        if (CameraType_IsAvailable(t)) return t;
    }
    return type;
}

uint32_t CameraType_GetName(int32_t type) { return kTypes[ClampType(type)].nameText; }
uint32_t CameraType_GetMenuText(int32_t type) { return kTypes[ClampType(type)].menuText; }
int32_t CameraType_GetBehaviour(int32_t type) { return ValidType(type) ? kTypes[type].behaviour : -1; }
const GAMEPLAY_CAMERA_LIMITS* CameraType_GetInfo(int32_t type) { return ValidType(type) ? &kTypes[type].info : nullptr; }
int32_t* CameraType_GetSettings(int32_t type) { return ValidType(type) ? g_select.settings[type] : nullptr; }
const int32_t* CameraType_GetDefaults(int32_t type) { return ValidType(type) ? kTypes[type].defaults : nullptr; }

void CameraType_RestoreDefaults(int32_t type)
{
    if (ValidType(type)) std::memcpy(g_select.settings[type], kTypes[type].defaults, sizeof g_select.settings[type]);
}

int32_t CameraType_GetBroadcastNumber(int32_t type) { return ValidType(type) ? kBroadcastNumber[type] : -1; }

float CameraType_StepFraction(const CAMERA_GAMEPLAY_BASE* behaviour, int32_t setting)
{
    if (behaviour->info == nullptr || behaviour->settings == nullptr) return 0.0f;
    const bool zoom = setting == CAMERA_SETTING_ZOOM;
    const int32_t lo = zoom ? behaviour->info->zoomMin : behaviour->info->heightMin;
    const int32_t hi = zoom ? behaviour->info->zoomMax : behaviour->info->heightMax;
    if (hi <= lo) return 0.0f;
    int32_t s = behaviour->settings[setting];
    s = s < lo ? lo : (s > hi ? hi : s);
    // Zoom 5 in a range of 1 to 10 gives 4 / 9, about 0.44. The value was clamped first, so the
    // result stays within 0 to 1.
    return static_cast<float>(s - lo) / static_cast<float>(hi - lo);
}

// ---- Tuning modifiers ----

void CameraModifier_Apply(const CAMERA_MODIFIER* m, const VECTOR4* input, VECTOR4* output)
{
    if (m == nullptr || !m->enabled) return;
    // The ramps are multiplied, so when either is 0 the curve is read at 0 whatever the other
    // says.
    const float a = Curve_Ramp(input, m->componentA, m->lowA, m->highA);
    const float b = Curve_Ramp(input, m->componentB, m->lowB, m->highB);
    const float value = CameraCurve_Evaluate3(m->curve[0], m->curve[1], m->curve[2], a * b);
    float* out = ComponentRef(output, m->outputComponent);
    if (out == nullptr) return;
    // Operation 1 builds on the input vector, 2 to 5 on what the output already holds, so the
    // order of chained modifiers matters. With value 3, input 4 and output 10, operations 0 to 5
    // give 3, 7, 13, 30, 3 and 10.
    switch (m->operation) {
    case 0: *out = value; break;
    case 1: *out = value + Component(*input, m->outputComponent); break;
    case 2: *out += value; break;
    case 3: *out *= value; break;
    case 4: *out = Math_MinFloat(*out, value); break;
    case 5: *out = Math_MaxFloat(*out, value); break;
    default: break;
    }
}

void CameraModifier_ApplyScalar(const CAMERA_MODIFIER* m, const VECTOR4* input, float* scalar)
{
    // The scalar fills x, y and z so that operations 2 to 5 find it whichever component the
    // modifier writes; that component is then read back. A null modifier or component 0 leaves the
    // scalar alone.
    VECTOR4 v = {*scalar, *scalar, *scalar, 0.0f};
    CameraModifier_Apply(m, input, &v);
    switch (m != nullptr ? m->outputComponent : 0) {
    case 0: break;
    case 3: *scalar = v.y; break;
    case 4: *scalar = v.z; break;
    default: *scalar = v.x; break;
    }
}

// ---- Camera selection ----

int32_t CameraSelect_GetContext()
{
    // A nonzero context from the hook overrides the rest. Otherwise 2 covers game type 4 and
    // special events, 1 play without a profile, and 0 what remains; 0 and 1 count as the normal
    // contexts.
    const int32_t special = g_rows.specialContext != nullptr ? g_rows.specialContext() : 0;
    if (special != 0) return special;
    if (GameSettings_GetRecord()->gameType == 4 || Game_IsSpecialEventType()) return 2;
    return GameQuery_NoProfileActive() ? 1 : 0;
}

int32_t CameraSelect_IsNormalContext() { return CameraSelect_GetContext() <= 1 ? 1 : 0; }

int32_t CameraType_IsAllowed(int32_t type)
{
    if (!ValidType(type)) return 0;
    const int32_t context = CameraSelect_GetContext();
    // Context 3 has a fixed list that overrides the availability code, so type 15 is allowed here
    // though its code 7 otherwise needs pipeline mode 7.
    if (context == 3) return type == 15 || type == 3 || type == 2 ? 1 : 0;
    const int32_t code = kTypes[type].info.availability;
    // Code 0 allows every remaining context, 1 the normal ones, 5 contexts 2 to 4, and 8 none;
    // another code must equal the default pipeline mode.
    switch (code) {
    case 0: return 1;
    case 1: return context <= 1 ? 1 : 0;
    case 5: return context >= 2 && context <= 4 ? 1 : 0;
    case 8: return 0;
    default: return code == Camera_GetDefaultPipelineMode() ? 1 : 0;
    }
}

void CameraSelect_InitForGame()
{
    g_select.userType = g_select.noProfileType = 0;
    if (g_rows.clearSubjects != nullptr) g_rows.clearSubjects();
    Camera_SetStandardViewFlag(g_select.broadcastView ? 0 : 1);
    const int32_t context = CameraSelect_GetContext();
    if (context >= 2) {
        g_select.userType = g_select.noProfileType = ClampType(g_select.contextTypes[context]);
    } else {
        g_select.userType = ClampType(g_select.contextTypes[0]);
        g_select.noProfileType = ClampType(g_select.contextTypes[1]);
    }
    const int32_t kind = Camera_GetDefaultPipelineMode();
    const int32_t fallback = kind >= 0 && kind < 9 ? kArenaFallback[kind] : 0;
    // Only the choices in force are replaced; contextTypes keeps the stored one for a game where
    // it is available. Mode 6 falls back to type 2, a mode outside 0 to 8 to type 0.
    if (!CameraType_IsAvailable(g_select.userType)) g_select.userType = fallback;
    if (!CameraType_IsAvailable(g_select.noProfileType)) g_select.noProfileType = fallback;
}

void CameraSelect_ClearForGame()
{
    if (g_rows.clearSubjects != nullptr) g_rows.clearSubjects();
}

void CameraSelect_UpdateAutoCycle() {}

void Camera_HoldAutoCycle(int32_t hold) { g_select.autoCycle = hold != 0 ? 1 : 0; }

void CameraSelect_Validate()
{
    if (CameraType_IsAvailable(CameraSelect_GetCurrentType())) return;
    const int32_t context = CameraSelect_GetContext();
    Camera_SelectGameplayCamera(context <= 1 ? 0 : kContextDefaults[context]);
    if (Camera_IsGameplayCameraActive()) Camera_RestartGameplayCamera();
}

int32_t CameraSelect_GetCurrentType() { return GameQuery_NoProfileActive() ? g_select.noProfileType : g_select.userType; }
int32_t CameraSelect_GetUserType() { return g_select.userType; }

int32_t CameraSelect_GetContextType()
{
    const int32_t context = GameQuery_IsLoaded() ? CameraSelect_GetContext() : 0;
    return g_select.contextTypes[context];
}

void CameraSelect_SetContextType(int32_t type)
{
    if (!ValidType(type)) return;
    const int32_t context = GameQuery_IsLoaded() ? CameraSelect_GetContext() : 0;
    // Stores the lasting choice only; the choice in force changes when CameraSelect_InitForGame
    // next reads it.
    g_select.contextTypes[context] = type;
}

void Camera_SelectGameplayCamera(int32_t type)
{
    if (!ValidType(type) || !GameQuery_IsLoaded()) return;
    if (GameQuery_NoProfileActive()) {
        g_select.noProfileType = type;
    } else {
        g_select.userType = type;
    }
    // The choice is stored before the restart because Begin asks CameraSelect_GetCurrentType for
    // its type. contextTypes is not touched, so the choice lasts only until the next
    // CameraSelect_InitForGame.
    Camera_RestartGameplayCamera();
    if (g_rows.selected != nullptr) g_rows.selected(kBroadcastNumber[type]);
}

// ---- The settings block ----

int32_t CameraSettings_GetSaveSize() { return CAMERA_SETTINGS_SIZE; }

// Bytes 0 to 4 hold the context types, byte 5 the type count, then three bytes per type follow
// from byte 6: zoom, height and option bits. Type 3 at its defaults fills bytes 15 to 17 with 3,
// 10 and 5. The offsets are fixed numbers, so a further context would run into byte 5, and
// CameraSettings_Load has to match any change.
void CameraSettings_Save(void* out)
{
    uint8_t* p = static_cast<uint8_t*>(out);
    for (int32_t c = 0; c < CAMERA_CONTEXT_COUNT; ++c) p[c] = static_cast<uint8_t>(g_select.contextTypes[c]);
    p[5] = CAMERA_TYPE_COUNT;
    // The last type, 18, is not written, so its settings pass through a load unchanged.
    for (int32_t t = 0; t < CAMERA_TYPE_COUNT - 1; ++t) {
        const int32_t* s = g_select.settings[t];
        uint8_t* q = p + 6 + 3 * t;
        q[0] = static_cast<uint8_t>(s[CAMERA_SETTING_ZOOM]);
        q[1] = static_cast<uint8_t>(s[CAMERA_SETTING_HEIGHT]);
        uint8_t flags = 0;
        for (int32_t f = 0; f < 4; ++f) {
            if (s[CAMERA_SETTING_OPTION1 + f] != 0) flags = static_cast<uint8_t>(flags | (1u << f));
        }
        // The first type's spare bit keeps the switch, set for the broadcast cameras, so a block
        // without it gives the gameplay camera's picture.
        if (t == 0 && g_select.broadcastView) flags = static_cast<uint8_t>(flags | kBroadcastViewBit);
        q[2] = flags;
    }
}

void CameraSettings_Load(const void* in)
{
    const uint8_t* p = static_cast<const uint8_t*>(in);
    // A damaged type is replaced by the context's default rather than used as an index.
    for (int32_t c = 0; c < CAMERA_CONTEXT_COUNT; ++c) {
        g_select.contextTypes[c] = p[c] < CAMERA_TYPE_COUNT ? p[c] : kContextDefaults[c];
    }
    // The count doubles as a format check: with another number the context types above are kept,
    // while the settings and the broadcast switch stay as they were.
    if (p[5] != CAMERA_TYPE_COUNT) return;
    g_select.broadcastView = (p[6 + 2] & kBroadcastViewBit) != 0 ? 1 : 0;
    for (int32_t t = 0; t < CAMERA_TYPE_COUNT - 1; ++t) {
        const uint8_t* q = p + 6 + 3 * t;
        const GAMEPLAY_CAMERA_LIMITS& info = kTypes[t].info;
        int32_t* s = g_select.settings[t];
        const int32_t zoom = q[0], height = q[1];
        // For a stepped type a stored 0 becomes 1 and 200 becomes 10; types 16 and 17 end at 0.
        s[CAMERA_SETTING_ZOOM] = zoom < info.zoomMin ? info.zoomMin : (zoom > info.zoomMax ? info.zoomMax : zoom);
        s[CAMERA_SETTING_HEIGHT] =
            height < info.heightMin ? info.heightMin : (height > info.heightMax ? info.heightMax : height);
        for (int32_t f = 0; f < 4; ++f) s[CAMERA_SETTING_OPTION1 + f] = (q[2] >> f) & 1;
    }
}

void CameraSettings_SetBroadcastView(int32_t on) { g_select.broadcastView = on != 0 ? 1 : 0; }
int32_t CameraSettings_GetBroadcastView() { return g_select.broadcastView; }

void CameraSettings_Reset()
{
    // The choices in force, userType and noProfileType, are left alone here, while the settings
    // change at once for a running camera through its pointer.
    g_select.broadcastView = 0;
    for (int32_t c = 0; c < CAMERA_CONTEXT_COUNT; ++c) g_select.contextTypes[c] = kContextDefaults[c];
    for (int32_t t = 0; t < CAMERA_TYPE_COUNT; ++t) CameraType_RestoreDefaults(t);
    if (g_rows.settingsReset != nullptr) g_rows.settingsReset();
}

// ---- Follow inputs ----

// The holder's position, where it came from and where it heads: all three must agree for the
// play to count as set up in the half.
void CameraGameplay_GetReferencePoints(const COURT_ACTOR* holder, VECTOR4 out[3])
{
    // Without a holder or its motion all three points are the origin, so they still agree.
    out[0] = holder != nullptr && holder->motion != nullptr ? holder->motion->current.position : VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    out[0].w = 1.0f;
    out[1] = out[0];
    out[2] = out[0];
    if (holder != nullptr && holder->motion != nullptr) {
        out[1] = holder->motion->previous.position;
        out[1].w = 1.0f;
        const VECTOR4& v = holder->motion->current.velocity;
        // A quarter of a second ahead along the floor with the height unchanged: at x 100, moving
        // 400 a second, the point is at x 200.
        out[2] = VECTOR4{out[0].x + 0.25f * v.x, out[0].y, out[0].z + 0.25f * v.z, 1.0f};
    }
}

void CameraGameplay_SanitizeFollowInputs(VECTOR4* p, VECTOR4* v)
{
    // One bad component discards the whole vector, but point and velocity are judged apart: a
    // point with y 1200 becomes the origin while a velocity within its limits is kept. The finite
    // tests reject NaN and infinity.
    const bool pointOk = std::isfinite(p->x) && std::isfinite(p->y) && std::isfinite(p->z) && std::fabs(p->x) <= 77540.0f &&
                         p->y >= -100.0f && p->y <= 1000.0f && std::fabs(p->z) <= 143256.0f;
    if (!pointOk) *p = VECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
    const bool velocityOk = std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z) && std::fabs(v->x) <= 3000.0f &&
                            std::fabs(v->y) <= 3000.0f && std::fabs(v->z) <= 3000.0f;
    if (!velocityOk) *v = VECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
}

