#include "hpl/code/menus/playercreatepreview.h"

#include <cmath>

#include "common/code/animation/anmclip.h"
#include "common/code/menus/createmenu.h"
#include "common/code/menus/textedit.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/creation.h"
#include "gfx/view.h"
#include "hpl/code/menus/menumodel.h"
#include "hpl/code/menus/playercreateattrs.h"

namespace {

constexpr float kAngleToRadians = 0.0000958738f;
constexpr int32_t kStickLeft = 4;   // analogue values of the turn, one each way
constexpr int32_t kStickRight = 5;
constexpr float kStickDeadZone = 0.2f;
constexpr float kFadeRate = 0.2f;

// clang-format off
//  anchor  target offset    angle   distance  camera offset  rotatable
const CREATE_CAMERA_PRESET kPresets[CREATE_CAMERA_PRESETS] = {
    {-2, {0, 100, 0},   0,      400, {0, 40, 0, 0}, 1},  // top list, rows without a preset
    {0,  {0, 0, 0},     0,      330, {0, 40, 0, 0}, 1},
    {0,  {0, 0, 0},     16384,  330, {0, 40, 0, 0}, 0},
    {0,  {0, 0, 0},     -16384, 330, {0, 40, 0, 0}, 0},
    {0,  {0, 0, 0},     0,      400, {0, 40, 0, 0}, 0},
    {0,  {0, 50, 0},    32768,  80,  {0, 0, 0, 0},  0},  // names
    {0,  {0, 30, 0},    32768,  100, {0, 0, 0, 0},  0},  // jersey number
    {15, {0, 0, 0},     0,      90,  {0, 0, 0, 0},  1},  // hair and face
    {12, {0, 0, 0},     16384,  80,  {0, 0, 0, 0},  0},  // the limbs of the tattoos and accessories
    {18, {0, 0, 0},     -16384, 80,  {0, 0, 0, 0},  0},
    {13, {0, 0, 0},     15474,  80,  {0, 0, 0, 0},  0},
    {19, {0, 0, 0},     -15474, 80,  {0, 0, 0, 0},  0},
    {14, {0, 0, 0},     14564,  80,  {0, 0, 0, 0},  0},
    {20, {0, 0, 0},     -14564, 80,  {0, 0, 0, 0},  0},
    {0,  {0, -50, 0},   0,      80,  {0, 0, 0, 0},  0},
    {-1, {0, 20, 0},    16384,  100, {0, 0, 0, 0},  1},  // shoes
    {-1, {0, 20, 0},    0,      80,  {0, 0, 0, 0},  0},
    {-2, {0, 100, 0},   0,      400, {0, 0, 0, 0},  1},  // the signature rows
    {-2, {0, 100, 0},   0,      400, {0, 0, 0, 0},  1},
    {-2, {0, 100, 0},   0,      400, {0, 0, 0, 0},  1},
    {-2, {0, 100, 0},   0,      400, {0, 0, 0, 0},  1},
    {-2, {0, 100, 0},   0,      400, {0, 0, 0, 0},  1},
    {0,  {0, -30, 0},   0,      280, {0, 0, 0, 0},  1},
};
// clang-format on

PLAYER_CREATE_PREVIEW g_preview{};

int32_t MoveValue(const PLAYER_RECORD* p, int32_t kind)
{
    switch (kind) {
    case CREATE_PREVIEW_MOVE_A: return PlayerCreate_GetBits(p, 32, 16, 9, 1);
    case CREATE_PREVIEW_MOVE_C: return PlayerCreate_GetBits(p, 180, 0, 5, 0);
    case CREATE_PREVIEW_MOVE_D: return PlayerCreate_GetBits(p, 192, 6, 5, 0);
    case CREATE_PREVIEW_MOVE_B: return PlayerCreate_GetBits(p, 33, 0, 8, 1);
    case CREATE_PREVIEW_MOVE_E: return PlayerCreate_GetBits(p, 192, 26, 5, 0);
    default: return 0;
    }
}

int32_t ClipCount(const PLAYER_RECORD* p, int32_t kind)
{
    const int32_t v = MoveValue(p, kind);
    switch (kind) {
    case CREATE_PREVIEW_MOVE_A: return ShotMove_ClipCount(0, v);
    case CREATE_PREVIEW_MOVE_D: return ShotMove_ClipCount(1, v);
    case CREATE_PREVIEW_MOVE_C: return ShotMove_ClipCount(2, v);
    case CREATE_PREVIEW_MOVE_B: return SpecialMove_ClipCount(v) >= 2 ? 2 : 1;
    default: return 1;
    }
}

void PlayCurrent(const PLAYER_RECORD* p)
{
    const int32_t kind = g_preview.moveKind;
    const int32_t v = MoveValue(p, kind);
    const int32_t flagged = p != nullptr ? (p->flags & 1u) : 0;
    uint32_t clip = 0;
    switch (kind) {
    case CREATE_PREVIEW_MOVE_A: clip = ShotMove_GetClip(0, v, flagged, g_preview.clipIndex); break;
    case CREATE_PREVIEW_MOVE_D: clip = ShotMove_GetClip(1, v, flagged, g_preview.clipIndex); break;
    case CREATE_PREVIEW_MOVE_C: clip = ShotMove_GetClip(2, v, flagged, g_preview.clipIndex); break;
    case CREATE_PREVIEW_MOVE_B: clip = g_preview.clipIndex == 0 ? SpecialMove_GetPrimary(v) : SpecialMove_GetSecondary(v); break;
    case CREATE_PREVIEW_MOVE_E: clip = MoveGroup_GetClip(v, g_preview.clipIndex); break;
    default: break;
    }
    g_preview.clip = clip;
    if (clip == 0) MenuModel_PlayStance(0, 0, 0, 0, 1);
    else MenuModel_PlayClip(0, Anm_FindClip(0, clip), 1, 0, 1);
}

}  // namespace

PLAYER_CREATE_PREVIEW* PlayerCreate_GetPreview() { return &g_preview; }

void PlayerCreate_ResetPreview()
{
    g_preview = PLAYER_CREATE_PREVIEW{};
    g_preview.preset = &kPresets[0];
    g_preview.fade = 1.0f;
}

const CREATE_CAMERA_PRESET* PlayerCreate_GetCameraPreset(int32_t index)
{
    return index >= 0 && index < CREATE_CAMERA_PRESETS ? &kPresets[index] : &kPresets[0];
}

void PlayerCreate_SetCameraPreset(int32_t index)
{
    const CREATE_CAMERA_PRESET* p = PlayerCreate_GetCameraPreset(index);
    if (p != g_preview.preset) g_preview.rotation = 0;
    g_preview.preset = p;
    g_preview.presetIndex = static_cast<int32_t>(p - kPresets);
}

void PlayerCreate_ShowPreview(const PLAYER_RECORD* player, const TEAM_RECORD* team)
{
    if (MenuModel_GetPlayer(0) == player && g_preview.shown == player) return;
    g_preview.shown = player;
    MenuModel_SetPlayer(0, player);
    if (player == nullptr) return;
    MenuModel_PlayStance(0, 0, 0, 0, 1);
    MenuModel_SetLoaderB(team);
}

void PlayerCreate_UpdateCamera()
{
    const CREATE_CAMERA_PRESET* p = g_preview.preset != nullptr ? g_preview.preset : &kPresets[0];
    float a[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (p->anchor == CREATE_ANCHOR_GROUND) {
        MenuModel_GetJointPosition(0, 0, a);
        a[1] = 0.0f;
    } else if (p->anchor >= 0) {
        MenuModel_GetJointPosition(0, p->anchor, a);
    }
    g_preview.target = VECTOR4{a[0] + p->target[0], a[1] + p->target[1], a[2] + p->target[2], a[3]};
    const ANGLE16 angle = p->angle + (p->rotatable ? g_preview.rotation : 0);
    if (p->distance > 0.0f) {
        const float r = static_cast<float>(angle) * kAngleToRadians;
        g_preview.camera = VECTOR4{p->cameraOffset[0] + g_preview.target.x + p->distance * std::sin(r),
                                   p->cameraOffset[1] + g_preview.target.y,
                                   p->cameraOffset[2] + g_preview.target.z + p->distance * std::cos(r),
                                   p->cameraOffset[3] + a[3]};
    } else {
        g_preview.camera = VECTOR4{p->cameraOffset[0], p->cameraOffset[1], p->cameraOffset[2], p->cameraOffset[3] + 1.0f};
    }
}

void PlayerCreate_RotateModel(MENU_CONTROLLER*, float frameTime)
{
    if (CreateMenu_GetState()->state != CREATE_STATE_ROWS || TextEdit_GetResult()) return;
    for (int32_t slot = 0; slot < INPUT_SLOT_COUNT; ++slot) {
        const float left = InputSync_GetAnalogButton(slot, 0, kStickLeft);
        const float right = InputSync_GetAnalogButton(slot, 0, kStickRight);
        if (right > kStickDeadZone) g_preview.rotation -= static_cast<int32_t>(right * frameTime * 65536.0f);
        if (left > kStickDeadZone) g_preview.rotation += static_cast<int32_t>(left * frameTime * 65536.0f);
    }
}

float PlayerCreate_UpdateFade()
{
    const bool ready = MenuModel_GetPlayer(0) != nullptr && MenuModel_IsReady();
    g_preview.renderTarget = ready ? 1 : 0;
    const float target = ready ? 0.0f : 1.0f;
    g_preview.fade += (target - g_preview.fade) * kFadeRate;
    return g_preview.fade;
}

void PlayerCreate_GetFadeParameters(float out[3], int32_t* visible)
{
    out[0] = 1.0f - 0.7f * g_preview.fade;
    out[1] = 4.0f * g_preview.fade;
    out[2] = g_preview.fade > 0.1f ? 1.0f : 0.0f;
    if (visible != nullptr) *visible = MenuModel_GetPlayer(0) != nullptr ? 1 : 0;
}

void PlayerCreate_PreviewMove(const CREATE_ROW* row, const PLAYER_RECORD* player)
{
    g_preview.moveRow = row;
    g_preview.moveKind = row != nullptr ? row->cameraPreset : 0;
    g_preview.clipIndex = 0;
    if (g_preview.moveKind < CREATE_PREVIEW_MOVE_A || g_preview.moveKind > CREATE_PREVIEW_MOVE_E) {
        g_preview.moveKind = 0;
        g_preview.clip = 0;
        MenuModel_PlayStance(0, 0, 0, 0, 1);
        return;
    }
    PlayCurrent(player);
}

void PlayerCreate_NextPreviewClip(const PLAYER_RECORD* player)
{
    if (g_preview.moveKind == 0 || MenuModel_IsPlaying(0)) return;
    if (g_preview.moveKind == CREATE_PREVIEW_MOVE_E) {
        g_preview.clipIndex = MoveGroup_NextVariant(MoveValue(player, g_preview.moveKind), g_preview.clipIndex) & 7;
    } else {
        const int32_t count = ClipCount(player, g_preview.moveKind);
        g_preview.clipIndex = count > 0 ? (g_preview.clipIndex + 1) % count : 0;
    }
    PlayCurrent(player);
}

void PlayerCreate_ApplyLookUpdate()
{
    PLAYER_CREATE_EDIT* e = PlayerCreate_GetEdit();
    if (!e->lookUpdate) return;
    MenuModel_RequestApply();
    e->lookUpdate = 0;
}

void PlayerCreate_DrawPreview(CAMERA_VIEW* pageView)
{
    if (pageView == nullptr) return;
    CAMERA_VIEW view = *pageView;
    View_LookAt(&view, &g_preview.camera, &g_preview.target);
    View_Apply(&view);
    MenuModel_Draw();
    View_Apply(pageView);
}
