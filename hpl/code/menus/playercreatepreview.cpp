/*
 * Shows the edited player as a 3D model inside the creation page and binds the page's layout names
 * to the code that fills them. One global record holds the state that everything here shares:
 * camera preset, turn, fade and the move being played. PlayerCreate_UpdateCamera turns preset and
 * rotation into a camera and target, which PlayerCreate_DrawPreview later reads, so the update has
 * to come before the draw. PlayerCreate_UpdateFade likewise prepares the fade and visibility that
 * the render material callback hands to its material. The tables at the end connect texts,
 * materials and elements to these callbacks.
 */
#include "hpl/code/menus/playercreatepreview.h"
#include "basketball/code/ai/shotscript.h"
#include "basketball/code/ai/signaturemoves.h"

#include <cmath>

#include "common/code/animation/anmclip.h"
#include "common/code/menus/createmenu.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/textedit.h"
#include "common/code/online/inputsync.h"
#include "common/code/roster/rosterrecords.h"
#include "gfx/material.h"
#include "gfx/texture.h"
#include "gfx/view.h"
#include "hpl/code/menus/menumodel.h"
#include "hpl/code/menus/playercreateattrs.h"
#include "hpl/code/menus/playercreatemenu.h"
#include "zqresource/resource.h"

namespace {

// Angles count 65536 units to a full turn, so this is two pi divided by 65536: 16384 is a quarter
// turn and 32768 a half turn.
constexpr float kAngleToRadians = 0.0000958738f;
constexpr int32_t kStickLeft = 4;   // analogue values of the turn, one each way
constexpr int32_t kStickRight = 5;
constexpr float kStickDeadZone = 0.2f;
// Share of the remaining gap that the fade closes on each call, whatever the frame time.
constexpr float kFadeRate = 0.2f;
constexpr uint32_t kVisible = 0xFFFFFFFFu;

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

// The value read from the record is the key that both the clip lookup and the clip count work
// with. A kind that is not one of the five moves yields 0.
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

// Signature moves A, D and C are the shot styles' tables 0, 1 and 2.
int32_t ShotTable(int32_t kind)
{
    // The result -1 tells callers that the kind has no shot table, so they test for >= 0 before
    // using it as a table index.
    switch (kind) {
    case CREATE_PREVIEW_MOVE_A: return 0;
    case CREATE_PREVIEW_MOVE_D: return 1;
    case CREATE_PREVIEW_MOVE_C: return 2;
    default: return -1;
    }
}

// Number of clips that PlayerCreate_NextPreviewClip cycles through. Move B is held to one or two,
// because PlayCurrent knows just a primary and a secondary clip for it. Move E steps through its
// own variants instead and does not rely on this count.
int32_t ClipCount(const PLAYER_RECORD* p, int32_t kind)
{
    const int32_t v = MoveValue(p, kind);
    if (const int32_t table = ShotTable(kind); table >= 0) return Mvs_GetStyleEntryCount(table, v);
    if (kind == CREATE_PREVIEW_MOVE_B) return SpecialMove_ClipCount(v) >= 2 ? 2 : 1;
    return 1;
}

// Starts the clip chosen by moveKind and clipIndex, reading the move from the record again each
// time, so a changed value is picked up at the next start.
void PlayCurrent(const PLAYER_RECORD* p)
{
    const int32_t kind = g_preview.moveKind;
    const int32_t v = MoveValue(p, kind);
    const int32_t flagged = p != nullptr ? static_cast<int32_t>(p->flags & 1u) : 0;
    const ANM_CLIP* clip = nullptr;
    // Defaults for lookups that don't supply timing: move B plays with all three as they are, the
    // shot tables replace start and speed, and move E can replace the end as well.
    float start = 0.0f, end = -1.0f, speed = 1.0f;
    if (const int32_t table = ShotTable(kind); table >= 0) {
        clip = Mvs_GetStyleEntryClip(table, v, flagged, g_preview.clipIndex);
        Mvs_GetStyleEntryTiming(table, v, g_preview.clipIndex, &start, &speed);
    } else if (kind == CREATE_PREVIEW_MOVE_B) {
        clip = Anm_FindClip(0, g_preview.clipIndex == 0 ? SpecialMove_GetPrimary(v) : SpecialMove_GetSecondary(v));
    } else if (kind == CREATE_PREVIEW_MOVE_E) {
        clip = Anm_FindClip(0, MoveGroup_GetClip(v, g_preview.clipIndex, &start, &end, &speed));
    }
    g_preview.clip = clip;
    // With no clip found the model goes back to its stance, so it doesn't go on showing the move
    // played before.
    if (clip == nullptr) MenuModel_PlayStance(0, 0, 0, 0, 1);
    else MenuModel_PlayClipRange(0, clip, 1, start, end, speed, 1);
}

}  // namespace

PLAYER_CREATE_PREVIEW* PlayerCreate_GetPreview() { return &g_preview; }

void PlayerCreate_ResetPreview()
{
    // Clears the whole record, then sets the two fields whose starting value isn't zero. A fade of
    // 1 means fully faded, so the model emerges gradually once it is ready.
    g_preview = PLAYER_CREATE_PREVIEW{};
    g_preview.preset = &kPresets[0];
    g_preview.fade = 1.0f;
}

const CREATE_CAMERA_PRESET* PlayerCreate_GetCameraPreset(int32_t index)
{
    // An index outside the table falls back to preset 0, so callers get a usable pointer for any
    // number.
    return index >= 0 && index < CREATE_CAMERA_PRESETS ? &kPresets[index] : &kPresets[0];
}

void PlayerCreate_SetCameraPreset(int32_t index)
{
    const CREATE_CAMERA_PRESET* p = PlayerCreate_GetCameraPreset(index);
    // The user's turn is dropped only when the preset really changes. Setting the same preset
    // again, even through another out-of-range index that falls back to it, keeps the current
    // view.
    if (p != g_preview.preset) g_preview.rotation = 0;
    g_preview.preset = p;
    // Derived from the pointer rather than copied from the argument, so an index that was out of
    // range is stored as 0.
    g_preview.presetIndex = static_cast<int32_t>(p - kPresets);
}

void PlayerCreate_ShowPreview(const PLAYER_RECORD* player, const TEAM_RECORD* team)
{
    // Both the model and our own note must agree before the work is skipped, as the model may have
    // been given another player elsewhere. The comparison is by address: edits inside the same
    // record don't reload it, and reach the model through PlayerCreate_ApplyLookUpdate.
    if (MenuModel_GetPlayer(0) == player && g_preview.shown == player) return;
    g_preview.shown = player;
    MenuModel_SetPlayer(0, player);
    // Null has already emptied the model slot above; there is nobody to pose or dress.
    if (player == nullptr) return;
    MenuModel_PlayStance(0, 0, 0, 0, 1);
    MenuModel_SetLoaderB(team);
}

// Places the camera on a circle around the target, at the target's height plus the camera offset.
// With the anchor joint at (0, 100, 0), preset 1 gives target (0, 100, 0) and camera (0, 140, 330)
// while unturned; preset 2, a quarter turn round, gives camera (330, 140, 0).
void PlayerCreate_UpdateCamera()
{
    const CREATE_CAMERA_PRESET* p = g_preview.preset != nullptr ? g_preview.preset : &kPresets[0];
    // The starting point is the origin, and it stays so for a negative anchor other than the
    // ground one.
    float a[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (p->anchor == CREATE_ANCHOR_GROUND) {
        // The ground anchor follows joint 0 sideways but fixes the height at 0, so the view
        // doesn't bob with the body.
        MenuModel_GetJointPosition(0, 0, a);
        a[1] = 0.0f;
    } else if (p->anchor >= 0) {
        MenuModel_GetJointPosition(0, p->anchor, a);
    }
    g_preview.target = VECTOR4{a[0] + p->target[0], a[1] + p->target[1], a[2] + p->target[2], a[3]};
    // For a fixed preset the accumulated rotation is ignored here, not cleared.
    const ANGLE16 angle = p->angle + (p->rotatable ? g_preview.rotation : 0);
    if (p->distance > 0.0f) {
        const float r = static_cast<float>(angle) * kAngleToRadians;
        g_preview.camera = VECTOR4{p->cameraOffset[0] + g_preview.target.x + p->distance * std::sin(r),
                                   p->cameraOffset[1] + g_preview.target.y,
                                   p->cameraOffset[2] + g_preview.target.z + p->distance * std::cos(r),
                                   p->cameraOffset[3] + a[3]};
    } else {
        // Without a distance the offset is the camera's absolute position and no longer relative
        // to the target.
        g_preview.camera = VECTOR4{p->cameraOffset[0], p->cameraOffset[1], p->cameraOffset[2], p->cameraOffset[3] + 1.0f};
    }
}

// Turns the camera around the player, not the model itself; the result takes effect at the next
// PlayerCreate_UpdateCamera. The sticks are ignored outside the attribute rows and while
// TextEdit_GetResult reports something.
void PlayerCreate_RotateModel(MENU_CONTROLLER*, float frameTime)
{
    if (CreateMenu_GetState()->state != CREATE_STATE_ROWS || TextEdit_GetResult()) return;
    // Every input slot adds to the same rotation, so any pad can turn the view and opposite inputs
    // cancel out.
    for (int32_t slot = 0; slot < INPUT_SLOT_COUNT; ++slot) {
        const float left = InputSync_GetAnalogButton(slot, 0, kStickLeft);
        const float right = InputSync_GetAnalogButton(slot, 0, kStickRight);
        // A stick value of 1 held until the frame times add up to 1 makes a full turn. Half that
        // value with a frame time of 1/60 gives 0.5 / 60 * 65536, cut to 546 units. The dead zone
        // is a threshold and isn't subtracted from the value.
        if (right > kStickDeadZone) g_preview.rotation -= static_cast<int32_t>(right * frameTime * 65536.0f);
        if (left > kStickDeadZone) g_preview.rotation += static_cast<int32_t>(left * frameTime * 65536.0f);
    }
}

// Moves the fade towards 0 while the model is ready and towards 1 while it is absent or loading.
// From 1 the successive calls give 0.8, 0.64, 0.512 and so on, approaching the goal without
// overshooting. It should run once a frame, since each call is a step.
float PlayerCreate_UpdateFade()
{
    const bool ready = MenuModel_GetPlayer(0) != nullptr && MenuModel_IsReady();
    g_preview.renderTarget = ready ? 1 : 0;
    // Set as soon as there is a player, even one still loading, so the material stays visible in
    // its faded form meanwhile.
    g_preview.renderShown = MenuModel_GetPlayer(0) != nullptr ? 1 : 0;
    if (ready) PlayerCreate_MarkRenderTarget();
    const float target = ready ? 0.0f : 1.0f;
    g_preview.fade += (target - g_preview.fade) * kFadeRate;
    return g_preview.fade;
}

// Fills brightness, blur and the on switch, in the order of kFadeParams. A fade of 1 gives 0.3, 4
// and 1; 0.5 gives 0.65, 2 and 1; 0 gives 1, 0 and 0. The switch goes off at 0.1, which a fade
// falling from 1 passes on the eleventh update.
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
    // The row's camera preset number doubles as the move kind: values from MOVE_A to MOVE_E name a
    // move, and anything else is a plain camera row that gets the stance. Kind 0 stands for no
    // move.
    g_preview.moveKind = row != nullptr ? row->cameraPreset : 0;
    g_preview.clipIndex = 0;
    if (g_preview.moveKind < CREATE_PREVIEW_MOVE_A || g_preview.moveKind > CREATE_PREVIEW_MOVE_E) {
        g_preview.moveKind = 0;
        g_preview.clip = nullptr;
        MenuModel_PlayStance(0, 0, 0, 0, 1);
        return;
    }
    PlayCurrent(player);
}

// Meant to be called repeatedly: it does nothing until the running clip has ended, then starts the
// next one, so the move loops through its clips.
void PlayerCreate_NextPreviewClip(const PLAYER_RECORD* player)
{
    if (g_preview.moveKind == 0 || MenuModel_IsPlaying(0)) return;
    if (g_preview.moveKind == CREATE_PREVIEW_MOVE_E) {
        // The group itself picks the following variant; the mask keeps the index within 0 to 7.
        g_preview.clipIndex = MoveGroup_NextVariant(MoveValue(player, g_preview.moveKind), g_preview.clipIndex) & 7;
    } else {
        const int32_t count = ClipCount(player, g_preview.moveKind);
        // With two clips the index goes 0, 1, 0; with one it stays 0 and the clip replays. The
        // test for a count above 0 prevents a division by zero.
        g_preview.clipIndex = count > 0 ? (g_preview.clipIndex + 1) % count : 0;
    }
    PlayCurrent(player);
}

void PlayerCreate_ApplyLookUpdate()
{
    PLAYER_CREATE_EDIT* e = PlayerCreate_GetEdit();
    if (!e->lookUpdate) return;
    MenuModel_RequestApply();
    // Clearing the flag merges all look changes made since the last call into a single request to
    // the model.
    e->lookUpdate = 0;
}

void PlayerCreate_DrawPreview(CAMERA_VIEW* pageView)
{
    if (pageView == nullptr) return;
    ++g_preview.draws;
    // Works on a copy, so the page's own view keeps its camera and can be applied again after the
    // model is drawn. Without that last step, whatever the page draws next would use the preview's
    // camera.
    CAMERA_VIEW view = *pageView;
    View_LookAt(&view, &g_preview.camera, &g_preview.target);
    View_Apply(&view);
    MenuModel_Draw();
    View_Apply(pageView);
}

void PlayerCreate_MarkRenderTarget()
{
    // The page's target redraws only when marked: once a frame while there is something to show.
    if (LAYOUT_TARGET* target = Target_Find(CREATE_RENDER_TARGET)) target->active = 1;
}

// ---- The creation pages' layout binding ----

namespace {

NAME_HASH BaseSampler()
{
    // Hashed once, on first use, and kept for later calls.
    static const NAME_HASH hash = Hash_Wide(u"BaseSampler");
    return hash;
}

MATERIAL* MaterialOf(void* nodeContext)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<const LAYOUT_NODE_CONTEXT*>(nodeContext);
    return c != nullptr ? static_cast<MATERIAL*>(c->object) : nullptr;
}

void SetText(LAYOUT_TEXT_CONTEXT* t, uint32_t id)
{
    // The old handle has to be released first, because the assignment below overwrites it.
    TextHandle_Release(t->text);
    *t->text = TEXT_HANDLE(id | 1u);
}

// The shoulder hints' element shows only while there is another category to switch to.
void ShoulderHints(void* arguments)
{
    const LAYOUT_ELEMENT_CONTEXT* call = static_cast<const LAYOUT_ELEMENT_CONTEXT*>(arguments);
    // The kind is checked before the cast, as only a scene element may be read as
    // LAYOUT_SCENE_ELEMENT. Just the visible bit changes; the other flags are kept.
    if (call == nullptr || call->element == nullptr || call->element->kind != LAYOUT_KIND_SCENE) return;
    LAYOUT_SCENE_ELEMENT* e = reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(call->element);
    if (CreateMenu_HasCategoryChoice()) e->flags |= LAYOUT_FLAG_VISIBLE;
    else e->flags &= ~LAYOUT_FLAG_VISIBLE;
}

void DrawPreviewElement(void* arguments)
{
    const LAYOUT_CALLBACK_ELEMENT_CALL* call = static_cast<const LAYOUT_CALLBACK_ELEMENT_CALL*>(arguments);
    if (call != nullptr) PlayerCreate_DrawPreview(call->view);
}

}  // namespace

// One callback serves all text entries of the page; the number in the entry's last column arrives
// as user.word and says which text is wanted. Numbers that fit no case leave the text alone.
void PlayerCreate_LayoutText(void* textContext)
{
    LAYOUT_TEXT_CONTEXT* t = static_cast<LAYOUT_TEXT_CONTEXT*>(textContext);
    if (t == nullptr || t->text == nullptr) return;
    const int32_t slot = static_cast<int32_t>(t->user.word);
    if (slot == CREATE_TEXT_HEADER) {
        TEXT_HANDLE header = CreateMenu_GetHeaderText();
        TextHandle_Release(t->text);
        *t->text = header;
        return;
    }
    if (slot == CREATE_TEXT_PREV_HINT || slot == CREATE_TEXT_NEXT_HINT) {
        // With no other category the hints keep their text, which doesn't show because
        // ShoulderHints hides the element.
        if (CreateMenu_HasCategoryChoice())
            SetText(t, slot == CREATE_TEXT_PREV_HINT ? PCMTEXT_PREV_CATEGORY : PCMTEXT_NEXT_CATEGORY);
        return;
    }
    const int32_t first = CREATE_TEXT_CATEGORY_FIRST, slots = CREATE_MENU_CATEGORY_SLOTS;
    if (slot < first || slot >= first + slots) return;
    // Slots count outwards from the middle one, which stands for offset 0. A missing category or
    // one without a name leaves the text as it was.
    const CREATE_CATEGORY* c = CreateMenu_GetCategory(slot - first - slots / 2);
    if (c != nullptr && c->name != 0) SetText(t, c->name);
}

// Returns null for a missing or empty name, an icon that isn't loaded, or a texture that can't be
// bound yet, so callers need just one test before binding.
TEXTURE_RECORD* PlayerCreate_FindIcon(const char16_t* icon)
{
    if (icon == nullptr || icon[0] == 0) return nullptr;
    const RESOURCE_KEY key{RESOURCE_CLASS_DRAM, 0, Hash_Wide(icon), RESOURCE_TYPE_TXTR, nullptr, 0};
    TEXTURE_RECORD* t = static_cast<TEXTURE_RECORD*>(Resource_Query(Resource_GetGlobal(), 0, key));
    // A texture left in its stored form has no user list for a material to join.
    return t != nullptr && (t->flags & TEXFLAG_UNBOUND) == 0 && t->bindingFirst != nullptr ? t : nullptr;
}

void PlayerCreate_IconMaterial(void* nodeContext)
{
    MATERIAL* m = MaterialOf(nodeContext);
    if (m == nullptr) return;
    const int32_t slots = CREATE_MENU_CATEGORY_SLOTS;
    // The middle slot is offset 0: with seven slots, word 0 becomes -3, word 3 becomes 0 and word
    // 6 becomes 3, matching the category names in PlayerCreate_LayoutText.
    const int32_t offset = static_cast<int32_t>(static_cast<const LAYOUT_NODE_CONTEXT*>(nodeContext)->user.word) - slots / 2;
    const CREATE_CATEGORY* c = CreateMenu_GetCategory(offset);
    TEXTURE_RECORD* icon = c != nullptr ? PlayerCreate_FindIcon(c->icon) : nullptr;
    if (icon != nullptr) Material_BindTexture(m, icon, BaseSampler());
    // A layer mask of 0 hides the material, so a slot without an icon shows nothing instead of the
    // texture bound earlier.
    Material_SetLayerMask(m, icon != nullptr ? kVisible : 0u);
}

void PlayerCreate_HideMaterial(void* nodeContext)
{
    if (MATERIAL* m = MaterialOf(nodeContext)) Material_SetLayerMask(m, 0u);
}

void PlayerCreate_RenderMaterial(void* nodeContext)
{
    MATERIAL* m = MaterialOf(nodeContext);
    if (m == nullptr) return;
    // If the target has no texture the binding is skipped, but the fade and the visibility below
    // are still updated.
    if (TEXTURE_RECORD* texture = Target_GetTexture(Target_Find(CREATE_RENDER_TARGET)))
        Material_BindTexture(m, texture, BaseSampler());
    float fade[3];
    PlayerCreate_GetFadeParameters(fade, nullptr);
    // The names must stay in the order in which PlayerCreate_GetFadeParameters fills the array,
    // since the loop pairs them by index.
    static const NAME_HASH kFadeParams[3] = {Hash_Wide(u"fade_brightness"), Hash_Wide(u"fade_blur"),
                                             Hash_Wide(u"fade_on")};
    for (int32_t i = 0; i < 3; ++i) MaterialParam_Set(Material_FindParam(m, kFadeParams[i]), &fade[i], 1);
    Material_SetLayerMask(m, g_preview.renderShown ? kVisible : 0u);
}

// clang-format off
const LAYOUT_TEXT_ENTRY PlayerCreateLayoutTexts[] = {
    {0, Hash_WideNoCase(u"category0"), PlayerCreate_LayoutText, 0},
    {0, Hash_WideNoCase(u"category1"), PlayerCreate_LayoutText, 1},
    {0, Hash_WideNoCase(u"category2"), PlayerCreate_LayoutText, 2},
    {0, Hash_WideNoCase(u"category3"), PlayerCreate_LayoutText, 3},
    {0, Hash_WideNoCase(u"category4"), PlayerCreate_LayoutText, 4},
    {0, Hash_WideNoCase(u"category5"), PlayerCreate_LayoutText, 5},
    {0, Hash_WideNoCase(u"category6"), PlayerCreate_LayoutText, 6},
    {0, Hash_WideNoCase(u"header"), PlayerCreate_LayoutText, CREATE_TEXT_HEADER},
    {0, Hash_WideNoCase(u"hint_prev"), PlayerCreate_LayoutText, CREATE_TEXT_PREV_HINT},
    {0, Hash_WideNoCase(u"hint_next"), PlayerCreate_LayoutText, CREATE_TEXT_NEXT_HINT},
    {0, 0, nullptr, 0},
};
// The body materials are numbered from 1 but pass slots 0 to 6. Of the materials for the render
// area, render_target_mat2 alone receives the preview and the others are hidden. The entry with
// the null name ends the list.
const LAYOUT_OBJECT_ENTRY PlayerCreateLayoutObjects[] = {
    {0, u"mat_body1", PlayerCreate_IconMaterial, 0},
    {0, u"mat_body2", PlayerCreate_IconMaterial, 1},
    {0, u"mat_body3", PlayerCreate_IconMaterial, 2},
    {0, u"mat_body4", PlayerCreate_IconMaterial, 3},
    {0, u"mat_body5", PlayerCreate_IconMaterial, 4},
    {0, u"mat_body6", PlayerCreate_IconMaterial, 5},
    {0, u"mat_body7", PlayerCreate_IconMaterial, 6},
    {0, u"mat_render_1", PlayerCreate_HideMaterial, 0},
    {0, u"mat_render_2", PlayerCreate_HideMaterial, 0},
    {0, u"render_target_mat1", PlayerCreate_HideMaterial, 0},
    {0, u"glass_mat2", PlayerCreate_HideMaterial, 0},
    {0, u"plain_mat1", PlayerCreate_HideMaterial, 0},
    {0, u"plain_mat2", PlayerCreate_HideMaterial, 0},
    {0, u"render_target_mat2", PlayerCreate_RenderMaterial, 0},
    {0, nullptr, nullptr, 0},
};
const LAYOUT_ELEMENT_ENTRY PlayerCreateLayoutBefore[] = {
    {Hash_Wide(u"shoulder_hints"), ShoulderHints, 0},
    {0, nullptr, 0},
};
// Runs the model drawing in the place of the "preview" element, with the view that the layout
// passes in its call.
const LAYOUT_ELEMENT_ENTRY kPreviewElements[] = {
    {Hash_Wide(u"preview"), DrawPreviewElement, 0},
    {0, nullptr, 0},
};
// clang-format on
const LAYOUT_CALLBACK_TABLE PlayerCreateLayoutCallbacks = {
    PlayerCreateLayoutTexts, nullptr, PlayerCreateLayoutObjects, PlayerCreateLayoutBefore, nullptr, nullptr, nullptr,
    kPreviewElements};
