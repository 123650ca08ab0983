// Camera views: where a camera stands and how it is turned, its view volume, projection and
// viewport, and the lighting that goes with it. Setters mark derived items stale; getters bring
// up to date only what they return. One view is current at a time; applying a view loads its
// matrices as shader constants into every command list of the frame being recorded.
//
// Camera space: x right, y up, looking down -z. Matrices are row-vector MATRIX4s: a world point
// times the view matrix is in camera space, times the projection in clip space.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/maths.h"

struct TEXTURE_RECORD;
struct COMMAND_LIST;
struct FRAME_SLOT;

enum : uint32_t {
  VIEW_STATE_KEY = 0x9D6AF1F6u,  // the named object holding the shared VIEW_STATE

  // Dirty flags: a set bit means the item is stale.
  VIEW_DIRTY_PROJECTION = 0x001,
  VIEW_DIRTY_UNPROJECTION = 0x002,
  VIEW_DIRTY_VIEW_ROTATION = 0x004,
  VIEW_DIRTY_VIEW_TRANSLATION = 0x008,
  VIEW_DIRTY_CAMERA = 0x010,
  VIEW_DIRTY_CAMERA_TRANSLATION = 0x020,
  VIEW_DIRTY_COMBINED = 0x040,
  VIEW_DIRTY_EYE = 0x080,
  VIEW_DIRTY_VIEWPORT_RECT = 0x100,
  VIEW_DIRTY_RANGE = 0x200,
  VIEW_DIRTY_ALL = 0x3FF,

  VIEW_LIGHT_COUNT = 4,
  VIEW_CLIPPING_RENDER_STATE = 39,  // the device's clipping state in the engine's numbering
};

struct VIEW_RANGE {
  float start;
  float end;
  float value;
  float scale;   // derived: 1 / (end - start)
  float offset;  // derived: -end / (end - start)
  uint32_t colour;
};
static_assert(sizeof(VIEW_RANGE) == 24);

struct alignas(16) CAMERA_VIEW {
  MATRIX4 projection;    // camera space to clip space
  MATRIX4 unprojection;  // clip space back to camera space
  MATRIX4 camera;        // camera space to world space: rows right, up, back, eye
  MATRIX4 view;          // world space to camera space
  MATRIX4 viewProjection;
  VECTOR4 eye;
  int32_t viewportRect[4];  // x, y, width, height in whole pixels
  float depthRange[2];      // minimum, maximum, each within 0..1
  uint8_t perspective;      // 1 perspective, 0 orthographic
  uint8_t lightsOff;        // when 0 the view's lights are loaded with it
  uint8_t affineCamera;     // invert as general affine matrices rather than rotation plus translation
  uint8_t fullTarget;       // the viewport covers the whole render target
  uint32_t forcedNodeFlags;  // ORed into the flags of every scene node drawn while current
  uint32_t flags;            // VIEW_DIRTY_*
  float focalScale;          // 1 / tan(half the horizontal field of view)
  TEXTURE_RECORD* target;    // null: the device's back buffer
  float volume[8];      // left, top, near z, 0, right, bottom, far z, orthographic marker
  float viewport[8];    // x0, y0, minimum depth, 0, x1, y1, maximum depth, 0 (pixels)
  float sidePlanes[4];  // cos and sin of the horizontal, then of the vertical half-angle
  float orthoBounds[4];  // left, right, bottom, top; zero for perspective views
  int32_t lightCount;
  uint32_t ambientColour;  // packed ARGB
  float ambientIntensity;
  alignas(16) VECTOR4 lightVectors[VIEW_LIGHT_COUNT];  // direction times intensity
  uint32_t lightColours[VIEW_LIGHT_COUNT];
  VIEW_RANGE range;
};
static_assert(sizeof(void*) == 4, "views hold 4-byte pointers");
static_assert(offsetof(CAMERA_VIEW, eye) == 320);
static_assert(offsetof(CAMERA_VIEW, viewportRect) == 336);
static_assert(offsetof(CAMERA_VIEW, flags) == 368);
static_assert(offsetof(CAMERA_VIEW, volume) == 380);
static_assert(offsetof(CAMERA_VIEW, lightVectors) == 496);
static_assert(sizeof(CAMERA_VIEW) == 608);

struct alignas(16) VIEW_LIGHT {
  int32_t kind;  // 0 ambient, 1 directional
  alignas(16) VECTOR4 direction;
  float intensity;
  uint32_t colour;  // packed ARGB
};

struct alignas(16) VIEW_STATE {
  int32_t initCount;
  int32_t suppress;  // while set, perspective views load zero matrices into c0-c11
  CAMERA_VIEW* current;
  CAMERA_VIEW currentSlot;
  CAMERA_VIEW clipSpace;
  float orthoDepthScale;   // 0.999
  float orthoDepthOffset;  // 0.0001
  int32_t jitter;
  void* lightOverride;  // while set, views load no lights of their own
  VECTOR4 jitterOffset;  // x and y in pixels, z in depth units
  CAMERA_VIEW frameScreen;  // the screen view every frame begins with
};

// A plane: normal x, y, z and distance; a point p is inside when normal . p + distance >= 0.
struct VIEW_PLANE {
  float x, y, z, d;
};

void Light_InitAmbient(VIEW_LIGHT* light, uint32_t colour, float intensity);
void Light_InitDirectional(VIEW_LIGHT* light, const VECTOR4* direction, uint32_t colour, float intensity);

// Module start: finds the shared VIEW_STATE under VIEW_STATE_KEY, else registers its own.
void View_Init();
// The first start also makes every frame begin with a screen view of the back buffer (a
// begin-frame callback of the graphics device); the last shutdown removes it.
void View_ModuleInit();
void View_ModuleShutdown();
void View_BeginFrame();
// Fills the engine library's views slot with View_Init / View_ModuleShutdown.
void View_InstallModule();
VIEW_STATE* View_GetState();

void View_InitPerspective(CAMERA_VIEW* view, TEXTURE_RECORD* target);
void View_InitScreen(CAMERA_VIEW* view, TEXTURE_RECORD* target);
CAMERA_VIEW* View_Current();
void View_GetCurrent(CAMERA_VIEW* out);
CAMERA_VIEW* View_GetClipSpaceView();
// Makes the view current and loads it into every list of the frame being recorded.
void View_Apply(CAMERA_VIEW* view);
// The same over a given frame slot's lists (null: none).
void View_ApplyToSlot(CAMERA_VIEW* view, FRAME_SLOT* slot);
// Loads the view's constants, viewport-independent state and clipping state into one list.
void View_RecordView(COMMAND_LIST* list, CAMERA_VIEW* view);
int32_t View_SetJitter(const VECTOR4* offset);  // 1 when the offset is all zeros
void View_GetJitter(VECTOR4* out);
// The level-of-detail scale: the projection scale times the volume's width over its height
// (the projection scale alone for a volume of no height).
float View_GetLodScale(const CAMERA_VIEW* view);
void View_SetLightOverride(void* object);
void* View_GetLightOverride();

// Setters.
void View_SetCameraAxes(CAMERA_VIEW* view, const VECTOR4* eye, const VECTOR4* forward, const VECTOR4* up,
                        const VECTOR4* right);
void View_LookAtUp(const VECTOR4* upPoint, const VECTOR4* target, const VECTOR4* eye, CAMERA_VIEW* view);
void View_LookAt(CAMERA_VIEW* view, const VECTOR4* eye, const VECTOR4* target);
void View_LookAtRoll(CAMERA_VIEW* view, const VECTOR4* eye, const VECTOR4* target, ANGLE16 roll);
void View_SetVolume(CAMERA_VIEW* view, const float* eight);
void View_SetViewport(CAMERA_VIEW* view, const float* eight);
void View_SetFov(CAMERA_VIEW* view, ANGLE16 angle);
void View_SetVerticalFov(CAMERA_VIEW* view, ANGLE16 angle);
void View_SetFocalScale(CAMERA_VIEW* view, float scale);
void View_SetVerticalFocalScale(CAMERA_VIEW* view, float scale);
void View_SetProjectionMatrix(CAMERA_VIEW* view, const MATRIX4* matrix);
void View_SetRange(CAMERA_VIEW* view, uint32_t colour, float value, float start, float end);
void View_SetLight(CAMERA_VIEW* view, int32_t index, const VIEW_LIGHT* light);
void View_ClearLights(CAMERA_VIEW* view);
void View_SetAmbientColour(CAMERA_VIEW* view, uint32_t colour);
void View_SetAmbientIntensity(CAMERA_VIEW* view, float intensity);

// Getters and queries.
const MATRIX4* View_GetProjection(CAMERA_VIEW* view);
const MATRIX4* View_GetUnprojection(CAMERA_VIEW* view);
const MATRIX4* View_GetCameraMatrix(CAMERA_VIEW* view);
const MATRIX4* View_GetViewMatrix(CAMERA_VIEW* view);
const MATRIX4* View_GetViewProjection(CAMERA_VIEW* view);
void View_GetEye(CAMERA_VIEW* view, VECTOR4* out);
// Any of the four may be null.
void View_GetCameraAxes(CAMERA_VIEW* view, VECTOR4* eye, VECTOR4* forward, VECTOR4* up, VECTOR4* right);
// Rows right, -up, forward and (0, 0, 0, 1).
void View_GetAxesMatrix(CAMERA_VIEW* view, MATRIX4* out);
// x, y, width, height (int32) and the two depths (float): six words.
void View_GetViewportRect(CAMERA_VIEW* view, void* out);
const int32_t* View_GetViewportRectPtr(CAMERA_VIEW* view);
void View_WorldToCamera(CAMERA_VIEW* view, const VECTOR4* point, VECTOR4* out);
// Pixel x, pixel y and clip depth of a world point; returns 1/w.
float View_ProjectPoint(CAMERA_VIEW* view, const VECTOR4* point, VECTOR4* out);
float View_ProjectRadius(CAMERA_VIEW* view, const VECTOR4* point, float size, VECTOR4* out);
// World point of a pixel position and depth (in.w is the clip w when useW is set); returns the w used.
float View_UnprojectPoint(CAMERA_VIEW* view, const VECTOR4* pixel, VECTOR4* out, int32_t useW);
int32_t View_SphereVisible(CAMERA_VIEW* view, const VECTOR4* centre, float radius);
// Six world-space planes: top, bottom, left, right, near, far.
void View_GetFrustumPlanes(CAMERA_VIEW* view, VIEW_PLANE* planes);
int32_t View_SphereInPlanes(const VIEW_PLANE* planes, const VECTOR4* centre, float radius);
void View_UpdateAll(CAMERA_VIEW* view);
void View_UpdateProjection(CAMERA_VIEW* view);
void View_UpdateUnprojection(CAMERA_VIEW* view);
void View_UpdateViewMatrix(CAMERA_VIEW* view);
void View_UpdateCameraMatrix(CAMERA_VIEW* view);
void View_UpdateEyePosition(CAMERA_VIEW* view);
void View_UpdateCombined(CAMERA_VIEW* view);
void View_UpdateViewportRect(CAMERA_VIEW* view);

// What scene nodes ask of the current view: its forced node flags, its orientation (the camera
// matrix's rotation: rows right, up, back, no translation) for billboards, and the sphere test
// with the near z lowered by nearDrop for that test only.
uint32_t View_CurrentForcedNodeFlags();
void View_GetCurrentOrientation(MATRIX4* out);
int32_t View_CurrentSphereVisible(const VECTOR4* centre, float radius, float nearDrop);
// Hands the three to the scene nodes.
void View_InstallSceneHooks();

// A camera matrix's axes: position = row 3 with w = 1, back = -row 2, up = row 1 with w = 0,
// right = row 0. Any output may be null.
void Camera_GetAxes(const MATRIX4* camera, VECTOR4* position, VECTOR4* back, VECTOR4* up, VECTOR4* right);
