/*
 * Turns a camera's settings (volume, viewport, focal scale, placement) into matrices, culling data
 * and shader constants. Setters store their values and raise dirty bits; the update functions
 * rebuild what is stale on demand, from whichever half of a pair (projection and unprojection,
 * view matrix and camera matrix) is still current. Applying a view completes it, copies it into
 * the current slot of the shared VIEW_STATE and registers a pending callback on the frame slot's
 * command lists. That callback loads the constants from the slot as it stands when it runs.
 * View_ModuleInit has to run first, since it fills the slot and installs the begin-frame callback
 * that applies a full-screen view.
 */
#include "gfx/view.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "core/lib.h"
#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "gfx/scenenode.h"
#include "gfx/texture.h"

namespace {

VIEW_STATE g_ownState;
// Null until first use. State() then falls back to g_ownState, so calls made before View_Init
// work, but View_Init either resets that state or switches to one already published, and settings
// made earlier do not carry over.
VIEW_STATE* g_state = nullptr;

void ResetState(VIEW_STATE* s) {
  std::memset(static_cast<void*>(s), 0, sizeof(*s));
  s->orthoDepthScale = 0.999f;
  s->orthoDepthOffset = 0.0001f;
}

VIEW_STATE* State() {
  if (!g_state) {
    ResetState(&g_ownState);
    g_state = &g_ownState;
  }
  return g_state;
}

inline float AngleRadians(ANGLE16 a) { return static_cast<float>(a) * MATH_ANGLE_TO_RADIANS; }
inline float SinAngle(ANGLE16 a) { return static_cast<float>(std::sin(static_cast<double>(AngleRadians(a)))); }
inline float CosAngle(ANGLE16 a) { return static_cast<float>(std::cos(static_cast<double>(AngleRadians(a)))); }

void Identity(MATRIX4* m) {
  std::memset(m, 0, sizeof(*m));
  for (int32_t i = 0; i < 4; ++i) m->m[i][i] = 1.0f;
}

float Dot3(const VECTOR4& a, const VECTOR4& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Right-handed product; w comes out as 0, so the result is a direction that MulRow leaves
// untranslated.
VECTOR4 Cross3(const VECTOR4& a, const VECTOR4& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 0.0f};
}

// w is cleared first because the four-component normalise would otherwise count it in the length.
VECTOR4 Normalised3(VECTOR4 v) {
  v.w = 0.0f;
  VECTOR4 out;
  Math_Vec4Normalize(&out, &v);
  return out;
}

// v (four components) times m.
VECTOR4 MulRow(const VECTOR4& v, const MATRIX4& m) {
  // Copying into 16-byte aligned locals frees callers from aligning their vectors and lets the
  // result overwrite the input.
  alignas(16) VECTOR4 in = v;
  alignas(16) VECTOR4 out;
  Math_Vec4MulMatrix(&m, &in, &out);
  return out;
}

// The rigid inverse holds for a rotation plus translation. A view whose camera matrix carries
// scale or shear needs affineCamera set, or its view and camera matrices will not undo each other.
void InvertCamera(const CAMERA_VIEW* view, MATRIX4* out, const MATRIX4* in) {
  if (view->affineCamera) {
    Math_MatInvertAffine(out, in);
  } else {
    Math_MatInvertRigid(out, in);
  }
}

TEXTURE_RECORD* Target(const CAMERA_VIEW* view) { return view->target; }

// A null target means the back buffer, which is read without a check, so the device must have one
// before a view without a target is initialised or given a viewport.
void TargetSize(const TEXTURE_RECORD* target, float* w, float* h) {
  if (target) {
    *w = static_cast<float>(target->width);
    *h = static_cast<float>(target->height);
  } else {
    const GFX_TARGET* back = Gfx_GetBackBuffer();
    *w = static_cast<float>(back->width);
    *h = static_cast<float>(back->height);
  }
}

// Keeps divisions by a clip w near zero finite: magnitudes up to 1e-8 give 1e8 with the sign of w,
// and zero itself gives +1e8.
float GuardedReciprocal(float w) {
  if (std::fabs(w) <= 1e-8f) return w < 0.0f ? -100000000.0f : 100000000.0f;
  return 1.0f / w;
}

// Perspective: the unprojection of a projection and back (mirror formulas).
void PerspectiveUnprojection(const MATRIX4& p, MATRIX4* u) {
  // Expects the shape BuildProjection gives a perspective view. With row vectors, clip w = -z and
  // clip z = z * m[2][2] + m[3][2], so w gives back camera z directly (the -1 in row 3), and
  // m[2][3] with m[3][3] restores the camera-space w of 1. Entries outside that shape are not
  // read, and the three divisors must not be zero.
  std::memset(u, 0, sizeof(*u));
  u->m[0][0] = 1.0f / p.m[0][0];
  u->m[1][1] = 1.0f / p.m[1][1];
  u->m[2][3] = 1.0f / p.m[3][2];
  u->m[3][0] = p.m[2][0] / p.m[0][0];
  u->m[3][1] = p.m[2][1] / p.m[1][1];
  u->m[3][2] = -1.0f;
  u->m[3][3] = p.m[2][2] / p.m[3][2];
}

// Solves the formulas above for the projection. The diagonal and m[3][2] come first because the
// last three lines multiply by them.
void PerspectiveFromUnprojection(const MATRIX4& u, MATRIX4* p) {
  std::memset(p, 0, sizeof(*p));
  p->m[0][0] = 1.0f / u.m[0][0];
  p->m[1][1] = 1.0f / u.m[1][1];
  p->m[2][3] = -1.0f;
  p->m[3][2] = 1.0f / u.m[2][3];
  p->m[2][0] = u.m[3][0] * p->m[0][0];
  p->m[2][1] = u.m[3][1] * p->m[1][1];
  p->m[2][2] = u.m[3][3] * p->m[3][2];
}

// Orthographic: a scale and offset per axis, so the inverse is the reciprocal scale and the
// negated offset over the scale. The same formula inverts in both directions.
void OrthographicInverse(const MATRIX4& in, MATRIX4* out) {
  std::memset(out, 0, sizeof(*out));
  for (int32_t i = 0; i < 3; ++i) {
    out->m[i][i] = 1.0f / in.m[i][i];
    out->m[3][i] = -(in.m[3][i] / in.m[i][i]);
  }
  out->m[3][3] = 1.0f;
}

// The perspective flag picks the formula, so it has to match the shape of the matrix passed in.
void UnprojectionOf(const CAMERA_VIEW* view, const MATRIX4& p, MATRIX4* u) {
  if (view->perspective) {
    PerspectiveUnprojection(p, u);
  } else {
    OrthographicInverse(p, u);
  }
}

// Builds the projection for row vectors and a camera looking down -z, so the volume's near and far
// values are negative: vol[2] is near and vol[6] far. The side planes and bounds that
// View_SphereVisible tests are derived here too, which is why that function brings the projection
// up to date first.
void BuildProjection(CAMERA_VIEW* view) {
  const float* vol = view->volume;
  const float* vp = view->viewport;
  const float l = vol[0], t = vol[1], zn = vol[2], r = vol[4], b = vol[5], zf = vol[6];
  const float d0 = vp[2], d1 = vp[6];
  MATRIX4* p = &view->projection;
  std::memset(p, 0, sizeof(*p));
  if (view->perspective) {
    const float v = view->focalScale;
    const float n = -zn, f = -zf;
    const float vw = std::fabs(vp[4] - vp[0]), vh = std::fabs(vp[5] - vp[1]);
    const float rl = std::fabs(r - l), bt = std::fabs(b - t);
    p->m[0][0] = v;
    p->m[1][1] = v * rl / bt;
    // The 1/vw and 1/vh terms move the image half a pixel left and up. Clip w is -z, so a positive
    // term here shifts x negatively: for a 1280 wide viewport by 1/1280, half of the 2/1280 that
    // one pixel covers.
    p->m[2][0] = (r + l) / rl + 1.0f / vw;
    p->m[2][1] = (b + t) / bt - 1.0f / vh;
    // Maps near to d0 and far to d1 after the divide. With near -32, far -100000 and depths 0 to
    // 1, z = -32 gives clip z 0, and z = -100000 gives clip z 100000 over w 100000, which is 1.
    p->m[2][2] = -(f * d1 - n * d0) / (f - n);
    p->m[2][3] = -1.0f;
    p->m[3][2] = (d0 - d1) * n * f / (f - n);
    // h is half the horizontal opening angle and vert half the vertical one. Their cosines and
    // sines turn the sphere test into a distance from each slanted side; the bounds are zero
    // because those sides meet at the eye.
    const float h = Math_Atan(1.0f / v);
    const float vert = Math_Atan(bt / (v * rl));
    view->sidePlanes[0] = std::cos(h);
    view->sidePlanes[1] = std::sin(h);
    view->sidePlanes[2] = std::cos(vert);
    view->sidePlanes[3] = std::sin(vert);
    for (float& o : view->orthoBounds) o = 0.0f;
  } else {
    // The scale and offset below are relative to the whole-pixel rectangle, so it must be current
    // before it is read.
    View_UpdateViewportRect(view);
    const VIEW_STATE* s = State();
    const float ix = static_cast<float>(view->viewportRect[0]), iy = static_cast<float>(view->viewportRect[1]);
    const float iw = static_cast<float>(view->viewportRect[2]), ih = static_cast<float>(view->viewportRect[3]);
    // u and v are pixels per camera unit, and px and py the pixel position of the camera axis less
    // half a pixel. For a 1280 by 720 screen view u = 1, v = -1, px = 639.5 and py = 359.5, so
    // m[3][0] becomes 639.5 * 2 / 1280 - 1 = -0.00078125, half a pixel left of centre.
    const float u = (vp[4] - vp[0]) / (r - l);
    const float v = (vp[5] - vp[1]) / (b - t);
    const float px = vp[0] - l * u - 0.5f;
    const float py = vp[1] - t * v - 0.5f;
    // Depth is squeezed by the state's scale and offset: with the defaults and a viewport depth of
    // 0 to 1, near lands on 0.0001 and far on 0.9991, just inside the ends of the range.
    const float e0 = s->orthoDepthOffset + s->orthoDepthScale * d0;
    const float k = ((s->orthoDepthScale * d1 + s->orthoDepthOffset) - e0) / (zf - zn);
    const float a = e0 - zn * k;
    p->m[0][0] = (2.0f / iw) * u;
    p->m[1][1] = (-2.0f / ih) * v;
    p->m[2][2] = k;
    p->m[3][0] = (px - ix) * 2.0f / iw - 1.0f;
    p->m[3][1] = (py - iy) * (-2.0f / ih) + 1.0f;
    p->m[3][2] = a;
    p->m[3][3] = 1.0f;
    // With cosine 1 and sine 0 the slanted side tests of View_SphereVisible become plain
    // comparisons against the bounds stored next.
    view->sidePlanes[0] = 1.0f;
    view->sidePlanes[1] = 0.0f;
    view->sidePlanes[2] = 1.0f;
    view->sidePlanes[3] = 0.0f;
    view->orthoBounds[0] = l;
    view->orthoBounds[1] = r;
    view->orthoBounds[2] = b;
    view->orthoBounds[3] = t;
  }
}

void UpdateRange(CAMERA_VIEW* view) {
  if (!(view->flags & VIEW_DIRTY_RANGE)) return;
  VIEW_RANGE* r = &view->range;
  // Equal ends would divide by zero, so both factors become 0. Otherwise x * scale + offset runs
  // from -1 at start to 0 at end: start 100 and end 300 give 0.005 and -1.5, so 100 maps to -1 and
  // 300 to 0.
  if (r->start == r->end) {
    r->scale = 0.0f;
    r->offset = 0.0f;
  } else {
    r->scale = 1.0f / (r->end - r->start);
    r->offset = -r->end / (r->end - r->start);
  }
  view->flags &= ~VIEW_DIRTY_RANGE;
}

float Channel(uint32_t argb, int32_t shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; }

// Vertex and pixel constants get the same values at the same register numbers, so both stages
// share one layout.
void LoadBoth(COMMAND_LIST* list, uint32_t first, const float* values, uint32_t count) {
  CmdList_SetVertexConstants(list, first, values, count, 0);
  CmdList_SetPixelConstants(list, first, values, count, 0);
}

// Transposing puts each matrix column in one register. Loading three rows drops the fourth column,
// which is 0, 0, 0, 1 for the view and camera matrices; a projection needs all four.
void LoadMatrix(COMMAND_LIST* list, uint32_t first, const MATRIX4& m, uint32_t rows) {
  MATRIX4 t;
  Math_MatTranspose(&t, &m);
  LoadBoth(list, first, &t.m[0][0], rows);
}

// Adapter for the pending queue, whose argument carries the address of the view to record.
void RecordViewPending(COMMAND_LIST* list, uint32_t argument) {
  View_RecordView(list, reinterpret_cast<CAMERA_VIEW*>(static_cast<uintptr_t>(argument)));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lights

void Light_InitAmbient(VIEW_LIGHT* light, uint32_t colour, float intensity) {
  std::memset(static_cast<void*>(light), 0, sizeof(*light));
  light->kind = 0;
  light->colour = colour;
  light->intensity = intensity;
}

// The direction is stored as given, without normalising, so its length scales the light along with
// the intensity that View_SetLight multiplies in.
void Light_InitDirectional(VIEW_LIGHT* light, const VECTOR4* direction, uint32_t colour, float intensity) {
  std::memset(static_cast<void*>(light), 0, sizeof(*light));
  light->kind = 1;
  light->direction = *direction;
  light->colour = colour;
  light->intensity = intensity;
}

// ---------------------------------------------------------------------------------------------
// Module

void View_Init() {
  // If a state is already published under the key, it is adopted with its contents and counter
  // intact; otherwise this copy's own state is cleared and published. The pointer must be set
  // before View_ModuleInit, which works through State().
  VIEW_STATE* shared = static_cast<VIEW_STATE*>(Lib_FindNamedObject(VIEW_STATE_KEY));
  if (!shared) {
    ResetState(&g_ownState);
    shared = &g_ownState;
    Lib_SetNamedObject(shared, VIEW_STATE_KEY);
  }
  g_state = shared;
  View_ModuleInit();
}

void View_ModuleInit() {
  VIEW_STATE* s = State();
  // Counts the users of the state. The first start sets up the views and the callback; later ones
  // just raise the count, so a running current view is not reset.
  if (s->initCount++ != 0) return;
  s->current = &s->currentSlot;
  View_InitPerspective(&s->currentSlot, nullptr);
  CAMERA_VIEW* clip = &s->clipSpace;
  // View_InitScreen marks everything stale, so the identity matrices and the flags have to be
  // written after it. Otherwise the next update would replace the identity projection with one
  // built from the volume and viewport.
  View_InitScreen(clip, nullptr);
  const float volume[8] = {-1.0f, 1.0f, 0.0f, 0.0f, 1.0f, -1.0f, 1.0f, 0.0f};
  std::memcpy(clip->volume, volume, sizeof(volume));
  Identity(&clip->projection);
  Identity(&clip->view);
  clip->flags = 0x1F2;  // all stale but the projection, the view matrix and the range
  Gfx_AddBeginFrameCallback(View_BeginFrame, 0);
}

void View_ModuleShutdown() {
  VIEW_STATE* s = State();
  if (s->initCount <= 0) return;  // an unmatched stop must not keep the next start from running
  if (--s->initCount == 0) Gfx_RemoveBeginFrameCallback(View_BeginFrame);
}

// Rebuilding the view from the back buffer picks up a changed size and drops whatever view the
// last frame left applied.
void View_BeginFrame() {
  CAMERA_VIEW* screen = &State()->frameScreen;
  View_InitScreen(screen, nullptr);
  View_Apply(screen);
}

void View_InstallModule() { Lib_SetModuleHooks(LIB_MODULE_VIEWS, View_Init, View_ModuleShutdown); }

VIEW_STATE* View_GetState() { return State(); }

CAMERA_VIEW* View_Current() { return &State()->currentSlot; }

// Gives a private copy. To change the current view, edit such a copy and apply it, since
// View_ApplyToSlot returns at once when handed the slot itself.
void View_GetCurrent(CAMERA_VIEW* out) { std::memcpy(static_cast<void*>(out), View_Current(), sizeof(*out)); }

CAMERA_VIEW* View_GetClipSpaceView() { return &State()->clipSpace; }

// Returns 1 when the offset is zero in all four components and jitter is therefore off, and 0 when
// it is on. View_RecordView adds the offset on the way to the constants, so stored matrices and
// point queries stay free of it.
int32_t View_SetJitter(const VECTOR4* offset) {
  VIEW_STATE* s = State();
  s->jitterOffset = *offset;
  const bool zero = offset->x == 0.0f && offset->y == 0.0f && offset->z == 0.0f && offset->w == 0.0f;
  s->jitter = zero ? 0 : 1;
  return zero ? 1 : 0;
}

void View_GetJitter(VECTOR4* out) { *out = State()->jitterOffset; }

// This is the vertical projection scale, the same value BuildProjection puts in m[1][1]: a focal
// scale of 1 on a 1280 by 720 volume gives about 1.78. A volume without height falls back to the
// focal scale.
float View_GetLodScale(const CAMERA_VIEW* view)
{
    const float width = std::fabs(view->volume[4] - view->volume[0]);
    const float height = std::fabs(view->volume[1] - view->volume[5]);
    return height > 0.0f ? view->focalScale * width / height : view->focalScale;
}
void View_SetLightOverride(void* object) { State()->lightOverride = object; }
void* View_GetLightOverride() { return State()->lightOverride; }

// ---------------------------------------------------------------------------------------------
// Initialisation

namespace {

// Clears the view, marks everything stale and spans the viewport over the whole target with depth
// 0 to 1. It also hands back the size, from which the callers make their volume. lightsOff starts
// at 1, so View_RecordView loads no light constants until it is cleared.
void InitCommon(CAMERA_VIEW* view, TEXTURE_RECORD* target, uint8_t perspective, float* w, float* h) {
  std::memset(static_cast<void*>(view), 0, sizeof(*view));
  view->flags = VIEW_DIRTY_ALL;
  view->perspective = perspective;
  view->lightsOff = 1;
  view->fullTarget = 1;
  view->target = target;
  TargetSize(target, w, h);
  const float viewport[8] = {0.0f, 0.0f, 0.0f, 0.0f, *w, *h, 1.0f, 0.0f};
  std::memcpy(view->viewport, viewport, sizeof(viewport));
}

void InitLighting(CAMERA_VIEW* view) {
  view->ambientColour = 0xFFFFFFFFu;
  view->ambientIntensity = 0.25f;
  View_ClearLights(view);
  for (float& o : view->orthoBounds) o = 0.0f;
}

}  // namespace

// The volume is as wide and high as the target in units and centred on the axis. Its shape gives
// the aspect ratio, while the opening angle comes from the focal scale. The camera starts at the
// origin looking down -z with +y up.
void View_InitPerspective(CAMERA_VIEW* view, TEXTURE_RECORD* target) {
  float w, h;
  InitCommon(view, target, 1, &w, &h);
  const float volume[8] = {-w / 2, h / 2, -32.0f, 0.0f, w / 2, -h / 2, -100000.0f, 0.0f};
  std::memcpy(view->volume, volume, sizeof(volume));
  View_SetFov(view, 10923);
  const VECTOR4 eye = {0.0f, 0.0f, 0.0f, 1.0f};
  const VECTOR4 ahead = {0.0f, 0.0f, -1.0f, 1.0f};
  const VECTOR4 upPoint = {0.0f, 100.0f, 0.0f, 1.0f};
  View_LookAtUp(&upPoint, &ahead, &eye, view);
  InitLighting(view);
}

void View_InitScreen(CAMERA_VIEW* view, TEXTURE_RECORD* target) {
  float w, h;
  InitCommon(view, target, 0, &w, &h);
  const float volume[8] = {-w / 2, h / 2, -0.95f, 0.0f, w / 2, -h / 2, -1000.0f, 1.0f};
  std::memcpy(view->volume, volume, sizeof(volume));
  View_SetFov(view, 10923);
  // With the eye at the centre of the target, up along -y and forward along +z, world x and y are
  // pixels counted from the top left. World (0, 0) becomes camera (-w/2, h/2), the volume's top
  // left corner, and world z from 0.95 to 1000 lies between near and far.
  const VECTOR4 eye = {w / 2, h / 2, 0.0f, 1.0f};
  const VECTOR4 forward = {0.0f, 0.0f, 1.0f, 0.0f};
  const VECTOR4 up = {0.0f, -1.0f, 0.0f, 0.0f};
  const VECTOR4 right = {1.0f, 0.0f, 0.0f, 0.0f};
  View_SetCameraAxes(view, &eye, &forward, &up, &right);
  InitLighting(view);
}

// ---------------------------------------------------------------------------------------------
// Setters

void View_SetCameraAxes(CAMERA_VIEW* view, const VECTOR4* eye, const VECTOR4* forward, const VECTOR4* up,
                        const VECTOR4* right) {
  // Writes the view matrix directly as the inverse of the camera: the axes are its columns and the
  // last row is minus the eye along each one. The z column is negated because the camera looks
  // down -z. This holds for perpendicular unit axes.
  MATRIX4* m = &view->view;
  const float* r = &right->x;
  const float* u = &up->x;
  const float* f = &forward->x;
  for (int32_t i = 0; i < 3; ++i) {
    m->m[i][0] = r[i];
    m->m[i][1] = u[i];
    m->m[i][2] = -f[i];
    m->m[i][3] = 0.0f;
  }
  m->m[3][0] = -Dot3(*eye, *right);
  m->m[3][1] = -Dot3(*eye, *up);
  m->m[3][2] = Dot3(*eye, *forward);
  m->m[3][3] = 1.0f;
  view->eye = {eye->x, eye->y, eye->z, 1.0f};
  // View matrix and eye are now the current pair, so their bits go down, and the camera and
  // combined matrices are marked to be derived from them. Leaving the view bits up would let an
  // update overwrite the matrix just written.
  view->flags &= ~(VIEW_DIRTY_EYE | VIEW_DIRTY_VIEW_TRANSLATION | VIEW_DIRTY_VIEW_ROTATION);
  view->flags |= VIEW_DIRTY_CAMERA | VIEW_DIRTY_CAMERA_TRANSLATION | VIEW_DIRTY_COMBINED;
}

// upPoint is a position, not a direction. It need not be square to the line of sight, as up is
// rebuilt from right and forward, but it must not lie on that line, nor target equal eye, or the
// cross product has no direction.
void View_LookAtUp(const VECTOR4* upPoint, const VECTOR4* target, const VECTOR4* eye, CAMERA_VIEW* view) {
  const VECTOR4 toTarget = {target->x - eye->x, target->y - eye->y, target->z - eye->z, 0.0f};
  const VECTOR4 toUp = {upPoint->x - eye->x, upPoint->y - eye->y, upPoint->z - eye->z, 0.0f};
  const VECTOR4 forward = Normalised3(toTarget);
  const VECTOR4 right = Normalised3(Cross3(forward, toUp));
  const VECTOR4 up = Cross3(right, forward);
  View_SetCameraAxes(view, eye, &forward, &up, &right);
}

// The up point sits 100 units above the eye, so a target straight above or below it gives no right
// axis; use View_LookAtUp with another up point there.
void View_LookAt(CAMERA_VIEW* view, const VECTOR4* eye, const VECTOR4* target) {
  const VECTOR4 upPoint = {eye->x, eye->y + 100.0f, eye->z, 1.0f};
  View_LookAtUp(&upPoint, target, eye, view);
}

void View_LookAtRoll(CAMERA_VIEW* view, const VECTOR4* eye, const VECTOR4* target, ANGLE16 roll) {
  View_LookAt(view, eye, target);
  // Turning the matrix in place needs no further flag: View_LookAt has just written it and marked
  // the camera and combined matrices stale.
  Math_MatRotateZ(&view->view, roll);
}

void View_SetVolume(CAMERA_VIEW* view, const float* eight) {
  std::memcpy(view->volume, eight, sizeof(view->volume));
  view->flags |= 0x143;
}

void View_SetViewport(CAMERA_VIEW* view, const float* eight) {
  std::memcpy(view->viewport, eight, sizeof(view->viewport));
  float w, h;
  TargetSize(Target(view), &w, &h);
  // Compares exactly with the target's size as it is now. A match lets View_ApplyToSlot pass a
  // null viewport in place of a rectangle; the fourth and eighth values are not looked at.
  view->fullTarget =
      (eight[0] == 0.0f && eight[1] == 0.0f && eight[2] == 0.0f && eight[4] == w && eight[5] == h && eight[6] == 1.0f)
          ? 1
          : 0;
  view->flags |= 0x143;
}

// Stores the cotangent of half the horizontal angle. The angle must not be zero, as its sine is
// the divisor.
void View_SetFov(CAMERA_VIEW* view, ANGLE16 angle) {
  const ANGLE16 a = angle / 2;
  view->focalScale = CosAngle(a) / SinAngle(a);
  view->flags |= 0x43;
}

void View_SetVerticalFov(CAMERA_VIEW* view, ANGLE16 angle) {
  const ANGLE16 a = angle / 2;
  const float tangent = SinAngle(a) / CosAngle(a);
  const float* v = view->volume;
  // Converts a vertical angle to the horizontal focal scale using the present volume, so set the
  // volume first. For a 1280 by 720 volume and a half-angle tangent of 0.5 this gives 720 / (0.5 *
  // 1280) = 1.125, and BuildProjection turns it into 1.125 * 1280 / 720 = 2, the cotangent wanted.
  view->focalScale = std::fabs(v[5] - v[1]) / (tangent * std::fabs(v[4] - v[0]));
  view->flags |= 0x43;
}

void View_SetFocalScale(CAMERA_VIEW* view, float scale) {
  view->focalScale = scale;
  view->flags |= 0x43;
}

void View_SetVerticalFocalScale(CAMERA_VIEW* view, float scale) {
  const float* v = view->volume;
  // The same conversion as for a vertical angle, with the cotangent given directly, so it also
  // depends on the volume already set.
  view->focalScale = scale * std::fabs(v[5] - v[1]) / std::fabs(v[4] - v[0]);
  view->flags |= 0x43;
}

void View_SetProjectionMatrix(CAMERA_VIEW* view, const MATRIX4* matrix) {
  view->projection = *matrix;
  // With its bit down, the caller's matrix counts as the current half of the pair and is not
  // rebuilt from the volume; the unprojection is derived from it.
  view->flags &= ~VIEW_DIRTY_PROJECTION;
  view->flags |= 0x42;
}

void View_SetRange(CAMERA_VIEW* view, uint32_t colour, float value, float start, float end) {
  view->range.colour = colour;
  view->range.value = value;
  view->range.start = start;
  view->range.end = end;
  view->flags |= VIEW_DIRTY_RANGE;
}

// An ambient light goes to the view's ambient fields whatever the index, and kinds other than 0
// and 1 are ignored. For a directional light the intensity is folded into the vector, w included,
// while the colour stays unscaled.
void View_SetLight(CAMERA_VIEW* view, int32_t index, const VIEW_LIGHT* light) {
  if (light->kind == 0) {
    view->ambientColour = light->colour;
    view->ambientIntensity = light->intensity;
  } else if (light->kind == 1) {
    // The view has four directional slots; others are refused rather than written past them.
    if (index < 0 || index >= static_cast<int32_t>(VIEW_LIGHT_COUNT)) return;
    const float k = light->intensity;
    view->lightVectors[index] = {light->direction.x * k, light->direction.y * k, light->direction.z * k,
                                 light->direction.w * k};
    view->lightColours[index] = light->colour;
  }
}

void View_ClearLights(CAMERA_VIEW* view) {
  // The count stays at the full number of slots even when cleared, matching View_RecordView, which
  // loads them all; an empty slot has a zero vector.
  view->lightCount = VIEW_LIGHT_COUNT;
  for (uint32_t i = 0; i < VIEW_LIGHT_COUNT; ++i) {
    view->lightVectors[i] = {0.0f, 0.0f, 0.0f, 0.0f};
    view->lightColours[i] = 0xFFFFFFFFu;
  }
}

void View_SetAmbientColour(CAMERA_VIEW* view, uint32_t colour) { view->ambientColour = colour; }
void View_SetAmbientIntensity(CAMERA_VIEW* view, float intensity) { view->ambientIntensity = intensity; }

// ---------------------------------------------------------------------------------------------
// Bringing derived items up to date

void View_UpdateProjection(CAMERA_VIEW* view) {
  const uint32_t f = view->flags;
  if (!(f & VIEW_DIRTY_PROJECTION)) return;
  // If both halves are stale there is nothing to invert, so the projection is built from the
  // settings and its inverse made along with it. If just the projection is stale, the unprojection
  // is the source.
  if (f & VIEW_DIRTY_UNPROJECTION) {
    BuildProjection(view);
    UnprojectionOf(view, view->projection, &view->unprojection);
    view->flags &= ~(VIEW_DIRTY_PROJECTION | VIEW_DIRTY_UNPROJECTION);
    return;
  }
  if (view->perspective) {
    PerspectiveFromUnprojection(view->unprojection, &view->projection);
  } else {
    OrthographicInverse(view->unprojection, &view->projection);
  }
  view->flags &= ~VIEW_DIRTY_PROJECTION;
}

void View_UpdateUnprojection(CAMERA_VIEW* view) {
  const uint32_t f = view->flags;
  if (!(f & VIEW_DIRTY_UNPROJECTION)) return;
  // With both stale, View_UpdateProjection produces both and clears both bits.
  if (f & VIEW_DIRTY_PROJECTION) {
    View_UpdateProjection(view);
    return;
  }
  UnprojectionOf(view, view->projection, &view->unprojection);
  view->flags &= ~VIEW_DIRTY_UNPROJECTION;
}

void View_UpdateViewMatrix(CAMERA_VIEW* view) {
  if (!(view->flags & (VIEW_DIRTY_VIEW_ROTATION | VIEW_DIRTY_VIEW_TRANSLATION))) return;
  if (view->flags & VIEW_DIRTY_VIEW_ROTATION) {
    // A current camera matrix is inverted and settles rotation and translation together. If the
    // camera is stale as well, no rotation can be recovered and identity is used; the translation
    // step below then still applies if its bit is up.
    if (!(view->flags & (VIEW_DIRTY_CAMERA | VIEW_DIRTY_CAMERA_TRANSLATION))) {
      InvertCamera(view, &view->view, &view->camera);
      view->flags &= ~(VIEW_DIRTY_VIEW_ROTATION | VIEW_DIRTY_VIEW_TRANSLATION);
    } else {
      Identity(&view->view);
      view->flags &= ~VIEW_DIRTY_VIEW_ROTATION;
    }
  }
  if (view->flags & VIEW_DIRTY_VIEW_TRANSLATION) {
    MATRIX4* m = &view->view;
    const VECTOR4& e = view->eye;
    // Minus the eye turned by the rotation already in the matrix, so the rotation must be settled
    // first. With no rotation and the eye at (0, 0, 10) the row becomes (0, 0, -10).
    for (int32_t c = 0; c < 3; ++c) m->m[3][c] = -(e.x * m->m[0][c] + e.y * m->m[1][c] + e.z * m->m[2][c]);
    view->flags &= ~VIEW_DIRTY_VIEW_TRANSLATION;
  }
}

void View_UpdateCameraMatrix(CAMERA_VIEW* view) {
  if (view->flags & VIEW_DIRTY_CAMERA) {
    // This cannot loop back: while the camera bit is up, View_UpdateViewMatrix does not use the
    // camera as its source. The bit may therefore be cleared only after the inversion.
    View_UpdateViewMatrix(view);
    InvertCamera(view, &view->camera, &view->view);
    view->flags &= ~(VIEW_DIRTY_CAMERA | VIEW_DIRTY_CAMERA_TRANSLATION);
  } else if (view->flags & VIEW_DIRTY_CAMERA_TRANSLATION) {
    View_UpdateEyePosition(view);
    view->camera.m[3][0] = view->eye.x;
    view->camera.m[3][1] = view->eye.y;
    view->camera.m[3][2] = view->eye.z;
    view->camera.m[3][3] = 1.0f;
    view->flags &= ~VIEW_DIRTY_CAMERA_TRANSLATION;
  }
}

void View_UpdateEyePosition(CAMERA_VIEW* view) {
  const uint32_t f = view->flags;
  if (!(f & VIEW_DIRTY_EYE)) return;
  // Cleared before anything else because View_UpdateCameraMatrix may call back here when only the
  // camera's translation is stale; the bit being down ends that recursion.
  view->flags &= ~VIEW_DIRTY_EYE;
  const bool cameraStale = (f & (VIEW_DIRTY_CAMERA | VIEW_DIRTY_CAMERA_TRANSLATION)) != 0;
  // Here the eye cannot be read from the view matrix with the camera's rotation, as one of them is
  // stale. The camera matrix is completed first and the eye then taken from its last row, as it is
  // when the camera was current all along.
  if (cameraStale && (f & (VIEW_DIRTY_CAMERA | VIEW_DIRTY_VIEW_TRANSLATION))) {
    View_UpdateCameraMatrix(view);
  } else if (cameraStale) {
    // Only the camera's translation is stale and the view matrix is whole: the view's
    // translation row is -(eye times the view rotation), so turning it back by the camera's
    // rotation and negating gives the eye.
    const MATRIX4& v = view->view;
    const VECTOR4 t = {v.m[3][0], v.m[3][1], v.m[3][2], 0.0f};
    const VECTOR4 e = MulRow(t, view->camera);
    view->eye = {-e.x, -e.y, -e.z, 1.0f};
    return;
  }
  view->eye = {view->camera.m[3][0], view->camera.m[3][1], view->camera.m[3][2], 1.0f};
}

void View_UpdateCombined(CAMERA_VIEW* view) {
  if (!(view->flags & VIEW_DIRTY_COMBINED)) return;
  view->flags &= ~VIEW_DIRTY_COMBINED;
  View_UpdateProjection(view);
  View_UpdateViewMatrix(view);
  // Row vectors go through the view matrix first and the projection second, so the factors must
  // stay in this order.
  Math_MatMultiply(&view->viewProjection, &view->view, &view->projection);
}

void View_UpdateViewportRect(CAMERA_VIEW* view) {
  if (!(view->flags & VIEW_DIRTY_VIEWPORT_RECT)) return;
  view->flags &= ~VIEW_DIRTY_VIEWPORT_RECT;
  // Values below 1 become 0, so a viewport from -10 to 100 yields x = 0 and width 100.
  auto whole = [](float v) {
    int32_t i = Math_FloatToInt(v);
    return i < 1 ? 0 : i;
  };
  int32_t x0 = whole(view->viewport[0]), y0 = whole(view->viewport[1]);
  int32_t x1 = whole(view->viewport[4]), y1 = whole(view->viewport[5]);
  // A viewport given right to left or bottom to top is put in order, and an empty one gets a size
  // of 1, so the divisions by width and height elsewhere have no zero divisor.
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  view->viewportRect[0] = x0;
  view->viewportRect[1] = y0;
  view->viewportRect[2] = x1 == x0 ? 1 : x1 - x0;
  view->viewportRect[3] = y1 == y0 ? 1 : y1 - y0;
  float d0 = view->viewport[2], d1 = view->viewport[6];
  if (d1 < d0) std::swap(d0, d1);
  auto unit = [](float d) { return d < 0.0f ? 0.0f : (d > 1.0f ? 1.0f : d); };
  view->depthRange[0] = unit(d0);
  view->depthRange[1] = unit(d1);
}

void View_UpdateAll(CAMERA_VIEW* view) {
  View_UpdateViewportRect(view);
  View_UpdateProjection(view);
  View_UpdateUnprojection(view);
  View_UpdateViewMatrix(view);
  View_UpdateCameraMatrix(view);
  View_UpdateEyePosition(view);
  View_UpdateCombined(view);
  UpdateRange(view);
  // Drops any remaining bits too. View_ApplyToSlot and View_RecordView take zero flags to mean
  // that all derived items are current.
  view->flags = 0;
}

// ---------------------------------------------------------------------------------------------
// Getters and queries

const MATRIX4* View_GetProjection(CAMERA_VIEW* view) {
  View_UpdateProjection(view);
  return &view->projection;
}

const MATRIX4* View_GetUnprojection(CAMERA_VIEW* view) {
  View_UpdateUnprojection(view);
  return &view->unprojection;
}

const MATRIX4* View_GetCameraMatrix(CAMERA_VIEW* view) {
  View_UpdateCameraMatrix(view);
  return &view->camera;
}

const MATRIX4* View_GetViewMatrix(CAMERA_VIEW* view) {
  View_UpdateViewMatrix(view);
  return &view->view;
}

const MATRIX4* View_GetViewProjection(CAMERA_VIEW* view) {
  View_UpdateCombined(view);
  return &view->viewProjection;
}

void View_GetEye(CAMERA_VIEW* view, VECTOR4* out) {
  View_UpdateEyePosition(view);
  *out = view->eye;
}

// Reads the axes back from the view matrix's columns, undoing the layout of View_SetCameraAxes, z
// sign included. Any output may be null.
void View_GetCameraAxes(CAMERA_VIEW* view, VECTOR4* eye, VECTOR4* forward, VECTOR4* up, VECTOR4* right) {
  if (eye) View_GetEye(view, eye);
  const MATRIX4* m = View_GetViewMatrix(view);
  if (right) *right = {m->m[0][0], m->m[1][0], m->m[2][0], 0.0f};
  if (up) *up = {m->m[0][1], m->m[1][1], m->m[2][1], 0.0f};
  if (forward) *forward = {-m->m[0][2], -m->m[1][2], -m->m[2][2], 0.0f};
}

void View_GetAxesMatrix(CAMERA_VIEW* view, MATRIX4* out) {
  VECTOR4 f, u, r;
  View_GetCameraAxes(view, nullptr, &f, &u, &r);
  // The rows are right, down and forward: the up axis is negated, and the position is left out.
  const VECTOR4 rows[4] = {r, {-u.x, -u.y, -u.z, 0.0f}, f, {0.0f, 0.0f, 0.0f, 1.0f}};
  std::memcpy(out->m, rows, sizeof(rows));
}

// Writes 24 bytes: x, y, width and height as 32-bit integers, then the two depth limits as floats.
// The copies put no alignment demand on out.
void View_GetViewportRect(CAMERA_VIEW* view, void* out) {
  View_UpdateViewportRect(view);
  uint8_t* o = static_cast<uint8_t*>(out);
  std::memcpy(o, view->viewportRect, 16);
  std::memcpy(o + 16, view->depthRange, 8);
}

const int32_t* View_GetViewportRectPtr(CAMERA_VIEW* view) {
  View_UpdateViewportRect(view);
  return view->viewportRect;
}

// The point's w is used as given: 1 for a position, 0 for a direction that must not be translated.
void View_WorldToCamera(CAMERA_VIEW* view, const VECTOR4* point, VECTOR4* out) {
  *out = MulRow(*point, *View_GetViewMatrix(view));
}

// Gives the pixel position in x and y, the depth in z and the clip w in w, and returns 1/w. In a
// 1280 by 720 viewport at the origin a point on the axis comes out close to (640, 360). For a
// perspective view w is the distance along the view direction, so a negative one means the point
// is behind the camera and its x and y are mirrored.
float View_ProjectPoint(CAMERA_VIEW* view, const VECTOR4* point, VECTOR4* out) {
  const VECTOR4 in = {point->x, point->y, point->z, 1.0f};
  const VECTOR4 p = MulRow(in, *View_GetViewProjection(view));
  const float k = GuardedReciprocal(p.w);
  const int32_t* rect = View_GetViewportRectPtr(view);
  out->x = (p.x * k + 1.0f) * 0.5f * static_cast<float>(rect[2]) + static_cast<float>(rect[0]);
  out->y = (1.0f - p.y * k) * 0.5f * static_cast<float>(rect[3]) + static_cast<float>(rect[1]);
  out->z = p.z * k;
  out->w = p.w;
  return k;
}

float View_ProjectRadius(CAMERA_VIEW* view, const VECTOR4* point, float size, VECTOR4* out) {
  const float k = View_ProjectPoint(view, point, out);
  // The result is in clip units, where the viewport is 2 wide, not in pixels: size 2 at w = 10
  // with a scale of 1 gives 0.2, or 128 pixels of 1280.
  return size * View_GetProjection(view)->m[0][0] * k;
}

// Reverses View_ProjectPoint. With useW set, pixel->w must hold the clip w that function wrote;
// otherwise w is recovered from the depth.
float View_UnprojectPoint(CAMERA_VIEW* view, const VECTOR4* pixel, VECTOR4* out, int32_t useW) {
  const MATRIX4* u = View_GetUnprojection(view);
  float w;
  if (!view->perspective) {
    w = 1.0f;
  } else if (useW) {
    w = pixel->w;
  } else {
    // Finds the w that makes the unprojected point's own w equal 1. With near -32, far -100000 and
    // depths 0 to 1, depth 0 gives 1/(1/32) = 32 and depth 1 gives 100000.
    w = GuardedReciprocal(u->m[2][3] * pixel->z + u->m[3][3]);
  }
  const int32_t* rect = View_GetViewportRectPtr(view);
  const VECTOR4 clip = {((pixel->x - static_cast<float>(rect[0])) * 2.0f / static_cast<float>(rect[2]) - 1.0f) * w,
                        -((pixel->y - static_cast<float>(rect[1])) * 2.0f / static_cast<float>(rect[3]) - 1.0f) * w,
                        pixel->z * w, w};
  VECTOR4 cam = MulRow(clip, *u);
  // The camera-space w should already be 1; setting it exactly keeps rounding or the guarded
  // reciprocal from scaling the camera's translation.
  cam.w = 1.0f;
  *out = MulRow(cam, *View_GetCameraMatrix(view));
  return w;
}

int32_t View_SphereVisible(CAMERA_VIEW* view, const VECTOR4* centre, float r) {
  VECTOR4 c;
  const VECTOR4 in = {centre->x, centre->y, centre->z, 1.0f};
  View_WorldToCamera(view, &in, &c);
  View_UpdateProjection(view);  // the side planes and bounds come with the projection
  const float z = c.z;
  // Camera z is negative ahead, so this rejects spheres wholly nearer than the near plane or
  // wholly beyond the far one. With near at -32, z = -20 and r = 5 reach only to -25, and the
  // sphere is dropped.
  if (view->volume[2] < z - r || view->volume[6] > z + r) return 0;
  const float ch = view->sidePlanes[0], sh = view->sidePlanes[1], cv = view->sidePlanes[2], sv = view->sidePlanes[3];
  const float L = view->orthoBounds[0], R = view->orthoBounds[1], B = view->orthoBounds[2], T = view->orthoBounds[3];
  // The four side tests are left, right, bottom and top. Each compares the centre's distance
  // outside a side with the radius; a sphere that just touches from outside counts as not visible.
  if (r - L <= z * sh - ch * c.x) return 0;
  if (r + R <= z * sh + ch * c.x) return 0;
  if (r - B <= z * sv - cv * c.y) return 0;
  if (z * sv + cv * c.y >= r + T) return 0;
  return 1;
}

// Fills six world-space planes in the order top, bottom, left, right, near, far. Normals point
// inwards, so a point inside gives a positive value on every plane, which is what
// View_SphereInPlanes relies on.
void View_GetFrustumPlanes(CAMERA_VIEW* view, VIEW_PLANE* planes) {
  const MATRIX4 cam = *View_GetCameraMatrix(view);
  const float* vol = view->volume;
  auto toWorld = [&](VECTOR4 n) {
    // w of 0 keeps the camera's translation out of the normals; position enters through the point
    // given to plane().
    n.w = 0.0f;
    return MulRow(n, cam);
  };
  auto plane = [](const VECTOR4& n, const VECTOR4& p) {
    return VIEW_PLANE{n.x, n.y, n.z, -(n.x * p.x + n.y * p.y + n.z * p.z)};
  };
  VECTOR4 n[6];
  if (view->perspective) {
    const float v = view->focalScale;
    const float a = std::fabs(vol[5] - vol[1]) / std::fabs(vol[4] - vol[0]);
    const VECTOR4 sides[4] = {{0.0f, -1.0f, -a / v, 0.0f},
                              {0.0f, 1.0f, -a / v, 0.0f},
                              {1.0f, 0.0f, -1.0f / v, 0.0f},
                              {-1.0f, 0.0f, -1.0f / v, 0.0f}};
    for (int32_t i = 0; i < 4; ++i) n[i] = toWorld(Normalised3(sides[i]));
    n[4] = toWorld({0.0f, 0.0f, -1.0f, 0.0f});
    n[5] = toWorld({0.0f, 0.0f, 1.0f, 0.0f});
    VECTOR4 eye;
    View_GetEye(view, &eye);
    // The four sides of a perspective volume all pass through the eye, so it serves as the point
    // on each. Near and far use points along the view direction; vol[2] and vol[6] are negative,
    // hence the subtraction.
    for (int32_t i = 0; i < 4; ++i) planes[i] = plane(n[i], eye);
    const VECTOR4& nn = n[4];
    const VECTOR4 nearPoint = {eye.x - vol[2] * nn.x, eye.y - vol[2] * nn.y, eye.z - vol[2] * nn.z, 1.0f};
    const VECTOR4 farPoint = {eye.x - vol[6] * nn.x, eye.y - vol[6] * nn.y, eye.z - vol[6] * nn.z, 1.0f};
    planes[4] = plane(n[4], nearPoint);
    planes[5] = plane(n[5], farPoint);
  } else {
    const VECTOR4 normals[6] = {{0.0f, -1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f},  {1.0f, 0.0f, 0.0f, 0.0f},
                                {-1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}};
    for (int32_t i = 0; i < 6; ++i) n[i] = toWorld(normals[i]);
    // Both corners are camera-space points: the camera's translation applies to each.
    const VECTOR4 first = MulRow({vol[0], vol[1], vol[2], 1.0f}, cam);
    const VECTOR4 second = MulRow({vol[4], vol[5], vol[6], 1.0f}, cam);
    // The first corner is left, top and near, the second right, bottom and far, so each plane
    // takes the corner that lies on it.
    planes[0] = plane(n[0], first);
    planes[1] = plane(n[1], second);
    planes[2] = plane(n[2], first);
    planes[3] = plane(n[3], second);
    planes[4] = plane(n[4], first);
    planes[5] = plane(n[5], second);
  }
}

// Needs unit normals for the radius to be comparable. It errs towards visible: a sphere outside
// near an edge can still pass all six tests.
int32_t View_SphereInPlanes(const VIEW_PLANE* planes, const VECTOR4* centre, float radius) {
  for (int32_t i = 0; i < 6; ++i) {
    const VIEW_PLANE& p = planes[i];
    if (p.x * centre->x + p.y * centre->y + p.z * centre->z + p.d + radius <= 0.0f) return 0;
  }
  return 1;
}

// ---------------------------------------------------------------------------------------------
// Applying and recording

void View_Apply(CAMERA_VIEW* view) { View_ApplyToSlot(view, Gfx_GetCommandLists()); }

void View_ApplyToSlot(CAMERA_VIEW* view, FRAME_SLOT* slot) {
  VIEW_STATE* s = State();
  CAMERA_VIEW* current = &s->currentSlot;
  // Applying the slot to itself would copy it onto itself, so nothing is done and no callback is
  // registered.
  if (view == current) return;
  // Updating the caller's view before the copy leaves both with zero flags, so the recorded
  // callback finds nothing to rebuild unless the slot is changed afterwards.
  if (view->flags) View_UpdateAll(view);
  std::memcpy(static_cast<void*>(current), view, sizeof(*current));
  s->current = current;
  // Without a frame slot the view becomes current for queries but nothing is recorded.
  if (!slot) return;
  const uint32_t argument = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(current));
  for (COMMAND_LIST* list = slot->firstList; list; list = list->next) {
    // The callback reads the current slot when it runs, so a second one right behind the first
    // records nothing new; views applied between draws would otherwise fill the list's pending
    // queue and crowd out the target flushes registered after them.
    const int32_t n = list->pendingCount;
    if (n > 0 && list->pending[n - 1].function == RecordViewPending && list->pending[n - 1].argument == argument)
      continue;
    CmdList_RegisterPending(list, RecordViewPending, argument);
  }
  // The viewport is set on the lists at once, unlike the constants, which wait for the pending
  // callback. A view covering its whole target passes null.
  for (COMMAND_LIST* list = slot->firstList; list; list = list->next) {
    if (current->fullTarget) {
      CmdList_SetViewport(list, nullptr);
    } else {
      HostGfxViewport vp;
      vp.x = static_cast<uint32_t>(current->viewportRect[0]);
      vp.y = static_cast<uint32_t>(current->viewportRect[1]);
      vp.width = static_cast<uint32_t>(current->viewportRect[2]);
      vp.height = static_cast<uint32_t>(current->viewportRect[3]);
      vp.minZ = current->depthRange[0];
      vp.maxZ = current->depthRange[1];
      CmdList_SetViewport(list, &vp);
    }
  }
}

// Register layout: 0 view-projection, 4 projection, 8 unprojection, 12 view, 15 camera, 18 eye, 19
// light vectors, 23 light colours, 28 ambient. Shaders reading these depend on the numbers, and
// the light blocks fit because there are four slots.
void View_RecordView(COMMAND_LIST* list, CAMERA_VIEW* view) {
  if (view->flags) View_UpdateAll(view);
  const VIEW_STATE* s = State();
  // Suppression zeroes the first twelve registers for perspective views; screen views still get
  // their matrices.
  if (s->suppress && view->perspective) {
    const float zeros[48] = {};
    LoadBoth(list, 0, zeros, 12);
  } else if (s->jitter) {
    MATRIX4 p = view->projection;
    const float w = static_cast<float>(view->viewportRect[2]), h = static_cast<float>(view->viewportRect[3]);
    const VECTOR4& j = s->jitterOffset;
    if (view->perspective) {
      // Clip w is -z here, so x and z offsets are subtracted in row 2 to move the image
      // positively, while the orthographic case adds them in the translation row. An x offset of 1
      // on a 1280 wide viewport is 2/1280 in clip units, one pixel.
      p.m[2][0] -= j.x * 2.0f / w;
      p.m[2][1] += j.y * 2.0f / h;
      p.m[2][2] -= j.z;
    } else {
      p.m[3][0] += j.x * 2.0f / w;
      p.m[3][1] += j.y * 2.0f / h;
      p.m[3][2] += j.z;
    }
    // The inverse by the projection's own formulas: a rigid or affine inverse does not undo a
    // perspective projection.
    MATRIX4 combined, inverse;
    Math_MatMultiply(&combined, &view->view, &p);
    UnprojectionOf(view, p, &inverse);
    LoadMatrix(list, 0, combined, 4);
    LoadMatrix(list, 4, p, 4);
    LoadMatrix(list, 8, inverse, 4);
  } else {
    LoadMatrix(list, 0, view->viewProjection, 4);
    LoadMatrix(list, 4, view->projection, 4);
    LoadMatrix(list, 8, view->unprojection, 4);
  }
  LoadMatrix(list, 12, view->view, 3);
  LoadMatrix(list, 15, view->camera, 3);
  float eye[4] = {view->eye.x, view->eye.y, view->eye.z, view->eye.w};
  // A list that has constant 31 set supplies the eye's w from that constant's fourth value.
  if (list->constant31Set) eye[3] = list->constant31[3];
  LoadBoth(list, 18, eye, 1);
  if (!view->lightsOff && !s->lightOverride) {
    LoadBoth(list, 19, &view->lightVectors[0].x, VIEW_LIGHT_COUNT);
    float colours[VIEW_LIGHT_COUNT * 4];
    for (uint32_t i = 0; i < VIEW_LIGHT_COUNT; ++i) {
      const uint32_t c = view->lightColours[i];
      // Colours are packed with alpha in the top byte and go out as red, green, blue, alpha.
      colours[i * 4 + 0] = Channel(c, 16);
      colours[i * 4 + 1] = Channel(c, 8);
      colours[i * 4 + 2] = Channel(c, 0);
      colours[i * 4 + 3] = Channel(c, 24);
    }
    LoadBoth(list, 23, colours, VIEW_LIGHT_COUNT);
    const uint32_t a = view->ambientColour;
    const float k = view->ambientIntensity;
    // Intensity scales the colour but not alpha: the default white at 0.25 becomes (0.25, 0.25,
    // 0.25, 1).
    const float ambient[4] = {Channel(a, 16) * k, Channel(a, 8) * k, Channel(a, 0) * k, Channel(a, 24)};
    LoadBoth(list, 28, ambient, 1);
  }
  CmdList_SetRenderState(list, VIEW_CLIPPING_RENDER_STATE, view->perspective ? 1u : 0u, 0);
}

uint32_t View_CurrentForcedNodeFlags() { return View_Current()->forcedNodeFlags; }

// The current camera's rotation alone, with the position removed.
void View_GetCurrentOrientation(MATRIX4* out) {
  *out = *View_GetCameraMatrix(View_Current());
  out->m[3][0] = 0.0f;
  out->m[3][1] = 0.0f;
  out->m[3][2] = 0.0f;
  out->m[3][3] = 1.0f;
}

int32_t View_CurrentSphereVisible(const VECTOR4* centre, float radius, float nearDrop) {
  CAMERA_VIEW* view = View_Current();
  const float nearZ = view->volume[2];
  // The near limit is negative, so subtracting moves it away from the camera: -32 with a drop of
  // 10 becomes -42, and a sphere lying wholly nearer than that is rejected. The slot is shared, so
  // the old value must go back before returning.
  view->volume[2] = nearZ - nearDrop;  // the near test reads the volume itself
  const int32_t visible = View_SphereVisible(view, centre, radius);
  view->volume[2] = nearZ;
  return visible;
}

void View_InstallSceneHooks() {
  // Static, so the address handed over stays valid after this returns.
  static const SCENE_VIEW_HOOKS hooks = {View_CurrentForcedNodeFlags, View_GetCurrentOrientation,
                                         View_CurrentSphereVisible};
  SceneNode_SetViewHooks(&hooks);
}

// Reads the axes from a camera matrix's rows, where View_GetCameraAxes reads a view matrix's
// columns. Row 2 points away from the scene, so its negation, written to back, is the viewing
// direction. Any output may be null.
void Camera_GetAxes(const MATRIX4* camera, VECTOR4* position, VECTOR4* back, VECTOR4* up, VECTOR4* right) {
  const float(*m)[4] = camera->m;
  if (position) *position = {m[3][0], m[3][1], m[3][2], 1.0f};
  if (back) *back = {-m[2][0], -m[2][1], -m[2][2], -m[2][3]};
  if (up) *up = {m[1][0], m[1][1], m[1][2], 0.0f};
  if (right) *right = {m[0][0], m[0][1], m[0][2], m[0][3]};
}
