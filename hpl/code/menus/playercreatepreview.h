// The 3D preview beside player creation's rows: which player stands in model slot 0 and in
// which team's uniform, the camera preset of the focused row with the user's rotation, the
// loading fade of the render, the look updates and the clips of the signature-move rows.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct ANM_CLIP;
struct CAMERA_VIEW;
struct CREATE_ROW;
struct LAYOUT_CALLBACK_TABLE;
struct LAYOUT_ELEMENT_ENTRY;
struct LAYOUT_OBJECT_ENTRY;
struct LAYOUT_TEXT_ENTRY;
struct MENU_CONTROLLER;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    CREATE_CAMERA_PRESETS = 23,
    CREATE_PREVIEW_MOVE_A = 17,
    CREATE_PREVIEW_MOVE_C = 18,
    CREATE_PREVIEW_MOVE_D = 19,
    CREATE_PREVIEW_MOVE_B = 20,
    CREATE_PREVIEW_MOVE_E = 21,
    CREATE_ANCHOR_GROUND = -2,  // node 0 with its height set to 0
    CREATE_ANCHOR_ORIGIN = -1,
    // The text fields of the creation pages' layouts, as the user words of their entries.
    CREATE_TEXT_CATEGORY_FIRST = 0,  // seven: the categories at offsets -3..+3
    CREATE_TEXT_HEADER = 7,
    CREATE_TEXT_PREV_HINT = 8,
    CREATE_TEXT_NEXT_HINT = 9,
};

struct CREATE_CAMERA_PRESET {
    int32_t anchor;        // CREATE_ANCHOR_*, or a model node
    float target[3];       // added to the anchor: the point looked at
    ANGLE16 angle;         // from the target to the camera
    float distance;        // horizontal, cm
    float cameraOffset[4];
    int32_t rotatable;     // the user's rotation is added
};

struct PLAYER_CREATE_PREVIEW {
    const CREATE_CAMERA_PRESET* preset;
    int32_t presetIndex;
    ANGLE16 rotation;
    VECTOR4 target;
    VECTOR4 camera;
    const CREATE_ROW* moveRow;  // the focused row whose move plays
    int32_t moveKind;
    int32_t clipIndex;
    const ANM_CLIP* clip;  // the clip playing, null for the stance
    float fade;           // 0 shown .. 1 dimmed while the model loads
    int32_t renderTarget; // the page's render target is marked for drawing this frame
    const PLAYER_RECORD* shown;
    int32_t draws;        // render callbacks run: the preview drawn into the page's target
    int32_t renderShown;  // the render material shows: slot 0 holds a player (a team's logo on team creation)
};

PLAYER_CREATE_PREVIEW* PlayerCreate_GetPreview();
void PlayerCreate_ResetPreview();
const CREATE_CAMERA_PRESET* PlayerCreate_GetCameraPreset(int32_t index);
// A preset change resets the user's rotation; indices outside the table take preset 0.
void PlayerCreate_SetCameraPreset(int32_t index);
// Slot 0 shows the player (nothing when it already does) in the uniform of the team.
void PlayerCreate_ShowPreview(const PLAYER_RECORD* player, const TEAM_RECORD* team);
void PlayerCreate_UpdateCamera();
// The right stick turns the model: one full turn a second at full deflection.
void PlayerCreate_RotateModel(MENU_CONTROLLER* controller, float frameTime);
// The render dims toward 30 % while slot 0 waits for its model; returns the fade.
float PlayerCreate_UpdateFade();
// The three parameters of the render material for the fade, and whether it shows.
void PlayerCreate_GetFadeParameters(float out[3], int32_t* visible);
// The row's move on the model (its camera preset names the kind) from its first clip.
void PlayerCreate_PreviewMove(const CREATE_ROW* row, const PLAYER_RECORD* player);
// The next clip of the previewed move once the one playing has ended.
void PlayerCreate_NextPreviewClip(const PLAYER_RECORD* player);
// A requested look update goes to the model at the page's draw.
void PlayerCreate_ApplyLookUpdate();
// The render callback: the page view pointed from the camera at the target, the models drawn.
void PlayerCreate_DrawPreview(CAMERA_VIEW* pageView);

// The page's render target the preview draws into: marked for the next target pass.
constexpr uint32_t CREATE_RENDER_TARGET = 0xAEDD27DCu;
void PlayerCreate_MarkRenderTarget();

// ---- The creation pages' layout binding ----
// The category names at offsets -3..+3 ("category0".."category6"), the header ("header") and
// the shoulder hints ("hint_prev", "hint_next", only with more than one category).
void PlayerCreate_LayoutText(void* textContext);
// "mat_body1".."mat_body7": the icon texture of the category at offsets -3..+3, found by the
// hash of its icon name; hidden without one.
void PlayerCreate_IconMaterial(void* nodeContext);
void PlayerCreate_HideMaterial(void* nodeContext);
// "render_target_mat2": shown while the preview has something to show, with the fade's parameters.
void PlayerCreate_RenderMaterial(void* nodeContext);
// The texture the category's icon names, or null.
struct TEXTURE_RECORD;
TEXTURE_RECORD* PlayerCreate_FindIcon(const char16_t* icon);
// The shared entries (each list ends with a null function; the element entries show the
// "shoulder_hints" element only with more than one category) and player creation's whole table,
// whose callback element "preview" draws the model.
extern const LAYOUT_TEXT_ENTRY PlayerCreateLayoutTexts[];
extern const LAYOUT_OBJECT_ENTRY PlayerCreateLayoutObjects[];
extern const LAYOUT_ELEMENT_ENTRY PlayerCreateLayoutBefore[];
extern const LAYOUT_CALLBACK_TABLE PlayerCreateLayoutCallbacks;
