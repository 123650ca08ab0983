/*
 * Draws a layout tree in one of three passes: into named render targets, to the screen, or as a
 * camera view placed inside a target. The drawing entry points go through Root, which builds the
 * shared context and starts the recursive DrawTree; that picks a slot and a working view for a
 * layout and hands its elements to the scene and callback drawing. Render targets live in a fixed
 * set of slots in g_draw, which also holds the current pass, the camera view's name and one
 * remembered flat view. A target is configured, begun, drawn, then ended, and its active flag
 * decides whether it is redrawn at all. The target pass empties the pending list filled by layout
 * updates.
 */
#include "common/code/menus/layoutdraw.h"

#include <cmath>
#include <cstring>

#include "common/code/display/display.h"
#include "common/code/menus/markscene.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/menus/textbox.h"
#include "common/code/shell/gameloop.h"
#include "common/code/txt/gametext.h"
#include "common/code/txt/localize.h"
#include "core/lib.h"
#include "gfx/device.h"
#include "gfx/displaymode.h"
#include "gfx/dqpalette.h"
#include "gfx/material.h"
#include "gfx/model.h"
#include "gfx/prim.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/texformat.h"
#include "gfx/view.h"

namespace {

// Layouts reach each other by name: a walk passes over a layout it is already inside, and goes at
// most this deep.
constexpr int32_t kMaxDepth = 16;
constexpr float kWideAspect = 1.7777778f;
constexpr float kNarrowAspect = 1.3333334f;
// A field at or below this alpha cannot be hovered.
constexpr float kVisibleAlpha = 0.001f;
// A text bottom at or beyond this counts as unbounded, so the hit test works out a bottom of its
// own.
constexpr float kNoBottom = 8191.0f;
constexpr uint32_t kFallbackMaxSize = 4096;
// Type codes above this hold a hash in their word (the scene lookups' reading of font items).
constexpr uint32_t kHashType = 7;
constexpr uint32_t kStyleMask = 0x3FBu;
constexpr uint32_t SCENE_TEXT_FLAG_STATIC = 0x10u;  // the field shows its own text

// One link per layout being walked, held in DrawTree's stack frames and chained outwards to the
// root. A link is valid only while its DrawTree call runs, so no pointer to one may be kept.
struct DRAW_PATH {
    const LAYOUT_INSTANCE* layout;
    const DRAW_PATH* outer;
    int32_t depth;
};

// Fills the link for a layout, or returns false for a null layout, one already on the path, or one
// too deep. The root has depth 0 and depth 16 still passes, so at most 17 layouts are open at
// once; stepping to a 16:9 variant uses up a level too.
bool Enter(DRAW_PATH* path, const LAYOUT_INSTANCE* layout, const DRAW_PATH* outer)
{
    if (layout == nullptr) return false;
    const int32_t depth = outer != nullptr ? outer->depth + 1 : 0;
    if (depth > kMaxDepth) return false;
    // Only the layouts above are compared, so two siblings may refer to the same layout and both
    // draw it.
    for (const DRAW_PATH* p = outer; p != nullptr; p = p->outer)
        if (p->layout == layout) return false;
    *path = DRAW_PATH{layout, outer, depth};
    return true;
}

// The flat view of a slot, brought up to date, kept while what it is built from stays the same:
// every layout drawn flat over the same slot in a frame, and frame after frame, shares one build.
struct FLAT_VIEW_KEY {
    // Null stands for the screen.
    const TEXTURE_RECORD* target;
    float width, height;  // of the target, or of the back buffer for the screen
    float aspect;
    float offset[3];
    float depthScale, depthOffset;  // the views' flat depth mapping
};
// A single entry: flat layouts that alternate between two slots or offsets rebuild it at each
// change.
struct FLAT_VIEW_MEMO {
    FLAT_VIEW_KEY key;
    int32_t valid;
    alignas(16) CAMERA_VIEW view;
};

// Static storage starts it zeroed: each slot is free (name 0) and the remembered flat view is not
// valid.
struct LAYOUT_DRAW_STATE {
    LAYOUT_TARGET slots[LAYOUT_TARGET_SLOTS];
    LAYOUT_TARGET screen;
    // The hash a camera's name must have to be chosen during the camera view pass;
    // DrawCallbackElement sets it and puts the former value back.
    NAME_HASH cameraViewName;
    int32_t pass;
    // Set after the warning that no slot is free, so it is not repeated each frame; releasing
    // slots allows it again.
    int32_t fullWarned;
    FLAT_VIEW_MEMO flat;
};

LAYOUT_DRAW_STATE g_draw;

// Gives the caller its own copy of the flat view, because elements move the eye of their working
// view and must not disturb the remembered one.
void FlatView(CAMERA_VIEW* out, LAYOUT_TARGET* slot, const VECTOR4* offset)
{
    FLAT_VIEW_KEY key;
    // Keys are compared byte by byte, so each byte needs a known value, including the width and
    // height when there is no back buffer.
    std::memset(&key, 0, sizeof key);
    key.target = slot->name == LAYOUT_SCREEN_TARGET ? nullptr : &slot->colour;
    if (key.target != nullptr) {
        key.width = static_cast<float>(key.target->width);
        key.height = static_cast<float>(key.target->height);
    } else if (const GFX_TARGET* back = Gfx_GetBackBuffer()) {
        key.width = static_cast<float>(back->width);
        key.height = static_cast<float>(back->height);
    }
    key.aspect = Layout_GetAspect(slot);
    key.offset[0] = offset->x;
    key.offset[1] = offset->y;
    key.offset[2] = offset->z;
    const VIEW_STATE* views = View_GetState();
    key.depthScale = views->orthoDepthScale;
    key.depthOffset = views->orthoDepthOffset;
    if (!g_draw.flat.valid || std::memcmp(&key, &g_draw.flat.key, sizeof key) != 0) {
        Layout_SetupScreenProjection(&g_draw.flat.view, slot, offset);
        // The updated matrices are remembered with the view, so a hit costs only the key
        // comparison and the copy.
        View_UpdateAll(&g_draw.flat.view);
        g_draw.flat.key = key;
        g_draw.flat.valid = 1;
    }
    std::memcpy(static_cast<void*>(out), &g_draw.flat.view, sizeof *out);
}

// One draw of a layout tree: what every element of it shares.
struct DRAW_CONTEXT {
    // The layout a camera view starts again from. DrawTree replaces it with the 16:9 variant when
    // the root itself has one in use.
    LAYOUT_INSTANCE* root;
    MENU_CONTROLLER* controller;
    int32_t pass;
};

COMMAND_LIST* CurrentList()
{
    FRAME_SLOT* slot = Gfx_GetCommandLists();
    return slot != nullptr ? slot->defaultList : nullptr;
}

VECTOR4 Add(const VECTOR4& a, const VECTOR4& b) { return VECTOR4{a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

// Shifts the eye in the view's data only; the device sees it at the next View_Apply.
void MoveEye(CAMERA_VIEW* view, float dx, float dy, float dz)
{
    VECTOR4 eye, forward, up, right;
    View_GetCameraAxes(view, &eye, &forward, &up, &right);
    eye.x += dx;
    eye.y += dy;
    eye.z += dz;
    eye.w = 1.0f;
    View_SetCameraAxes(view, &eye, &forward, &up, &right);
}

// The camera a layout or one of its elements is drawn through.
MODEL_CAMERA* SelectCamera(LAYOUT_INSTANCE* layout, LAYOUT_SCENE_ELEMENT* element, int32_t pass)
{
    LAYOUT_SCENE_ELEMENT* holder = layout->cameraElement != 0 ? Layout_FindElement(layout, layout->cameraElement) : element;
    if (holder == nullptr) holder = Layout_GetFirstSceneElement(layout);
    MODEL_INSTANCE* scene = LayoutElem_GetNode(holder);
    if (scene == nullptr || scene->cameras == nullptr || scene->cameraCount == 0) return nullptr;
    // The camera's matrix is read right after this, so the scene has to stand at the element's
    // current time first.
    LayoutElem_Evaluate(holder);
    // In the camera view pass a camera with the wanted name wins over the layout's index; without
    // a match the ordinary choice below applies.
    if (pass == LAYOUT_PASS_CAMERA_VIEW) {
        for (uint32_t i = 0; i < scene->cameraCount; ++i) {
            const char16_t* name = scene->cameras[i].name;
            if (name != nullptr && Hash_WideNoCase(name) == g_draw.cameraViewName) return &scene->cameras[i];
        }
    }
    // The index counts only together with a named camera element; otherwise, or when it is out of
    // range, the first camera is used.
    if (layout->cameraElement != 0 && layout->cameraIndex >= 0 &&
        static_cast<uint32_t>(layout->cameraIndex) < scene->cameraCount) {
        return &scene->cameras[layout->cameraIndex];
    }
    return &scene->cameras[0];
}

// Tells whether a layout draws its own elements in a pass: those with a render target in the
// target pass, those without in the screen pass, and of the latter only the perspective ones in
// the camera view pass. A layout that does not draw is still walked, since layouts below it may.
bool DrawsIn(const LAYOUT_INSTANCE* layout, int32_t pass)
{
    switch (pass) {
    case LAYOUT_PASS_TARGET: return layout->renderTarget != 0;
    case LAYOUT_PASS_SCREEN: return layout->renderTarget == 0;
    default: return layout->renderTarget == 0 && layout->projection == 1;
    }
}

// ---- Text fields ----

// The text-field record as layouts read it; false when the field is rejected.
bool ReadField(MODEL_INSTANCE* scene, SCENE_NODE* node, SCENE_TEXT_FIELD* f)
{
    NODE_PROPERTY* type = Node_FindProperty(node, SCENE_PROP_TYPE);
    if (type == nullptr) return false;
    const uint32_t word = static_cast<uint32_t>(Node_GetInteger(node, SCENE_PROP_TYPE));
    // Bits set in the kind mask mean another kind of node, which must not be read as text.
    if (word & SCENE_NODE_KIND_MASK) return false;
    Scene_ReadTextAttributes(scene, node, f);
    f->flags |= word & kStyleMask & ~SCENE_TEXT_STYLE_MASK;  // the pickable bit stays
    // A static field has only its stored text pair to show, so without one there is nothing to
    // draw.
    if ((f->flags & SCENE_TEXT_FLAG_STATIC) && f->pair == 0) return false;
    if (Node_FindProperty(node, SCENE_PROP_EXTRA_D) == nullptr) f->extraD = 260.0f;
    // A font name outside the style table is kept as its hash: later draws skip the name.
    if (NODE_PROPERTY* font = Node_FindProperty(node, SCENE_PROP_FONT); font != nullptr && font->type == PROPERTY_TYPE_STRING) {
        const NAME_HASH style = Hash_WideNoCase(Node_GetText(node, SCENE_PROP_FONT));
        bool inTable = false;
        for (const SCENE_FONT_STYLE_ROW& r : SCENE_FONT_STYLES) inTable |= r.style == style;
        if (!inTable) {
            // This writes into the scene's own property, not into f, so the change outlasts this
            // draw. The new type makes the string test above fail next time.
            font->value[0] = f->fontId;
            font->type = kHashType;
        }
    }
    return true;
}

// The corners of the text's box through its transform and the view, against the pointer.
void HitTest(const GAMETEXT& t, const SCENE_TEXT_FIELD& f, CAMERA_VIEW* view, MENU_CONTROLLER* c, LAYOUT_INSTANCE* layout,
             LAYOUT_ELEMENT* element, SCENE_NODE* node)
{
    // The box reaches extraD below the top: top 40 and extraD 260 give 300. With extraD 0 or
    // unbounded text it covers one line plus a quarter glyph: line height 20 and glyph height 16
    // give 40 + 20 + 4 = 64.
    float bottom = t.top + f.extraD;
    if (f.extraD == 0.0f || t.bottom >= kNoBottom) {
        bottom = t.top + FontStyle_GetLineHeight(f.fontId) + FontStyle_GetGlyphHeight(f.fontId) * 0.25f;
    }
    const float corners[4][2] = {{t.left, t.top}, {t.right, t.top}, {t.right, bottom}, {t.left, bottom}};
    alignas(16) MATRIX4 m;
    Math_MatMultiply(&m, &t.transform, View_GetViewProjection(view));
    float x[4], y[4];
    for (int i = 0; i < 4; ++i) {
        alignas(16) const VECTOR4 p = {corners[i][0], corners[i][1], 0.0f, 1.0f};
        alignas(16) VECTOR4 clip;
        Math_Vec4MulMatrix(&m, &p, &clip);
        // Only a perspective view needs the divide; a w of 0 is replaced by 1 to keep the division
        // defined.
        const float w = view->perspective && clip.w != 0.0f ? clip.w : 1.0f;
        x[i] = clip.x / w;
        y[i] = clip.y / w;
    }
    // Turns pointer positions of 0 to 1, with y downwards, into clip space of -1 to 1 with y
    // upwards: (0.25, 0.25) becomes (-0.5, 0.5).
    const float px = 2.0f * c->pointerX - 1.0f, py = 1.0f - 2.0f * c->pointerY;
    int32_t positive = 0, negative = 0;
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        // The sign tells on which side of the edge from corner i to corner j the pointer lies.
        // Either sign is accepted below as long as all four agree, because a mirroring transform
        // reverses the corner order.
        const float cross = (x[j] - x[i]) * (py - y[i]) - (y[j] - y[i]) * (px - x[i]);
        positive += cross > 0.0f ? 1 : 0;
        negative += cross < 0.0f ? 1 : 0;
    }
    // Inside when on the same side of all four edges; a box of no area holds nothing.
    if (positive != 4 && negative != 4) return;
    float lo = x[0], hi = x[0];
    for (float v : x) {
        lo = v < lo ? v : lo;
        hi = v > hi ? v : hi;
    }
    c->hovering = 1;
    // A later hit overwrites an earlier one, so the field drawn last under the pointer is the one
    // kept.
    c->hovered = MENU_HOVER{layout, element, node};
    // How far across the box the pointer is, from its leftmost to its rightmost corner on screen:
    // edges at -0.5 and 0.5 with the pointer at 0.25 give 0.75.
    c->hoverFraction = hi > lo ? (px - lo) / (hi - lo) : 0.5f;
}

// The game text object for the field, as the shared text box gives it.
void SetupText(SCENE_TEXT_FIELD* f, GAMETEXT* t)
{
    Menu_RefreshItem(f);
    TEXT_BOX* box = Menu_GetDefaultItemStyle();
    // The clip is as wide as the field's box and a fixed span high, counted from the shared box's
    // current y.
    if (f->flags & SCENE_TEXT_FLAG_20) {
        const int32_t y = static_cast<int32_t>(TextBox_GetY(box));
        TextBox_SetClip(box, 0, static_cast<int32_t>(f->boxWidth), y, y + SCENE_TEXT_VERTICAL_SPAN);
    }
    TextBox_ApplyToText(box, f->boxWidth, t);
    if (f->flags & SCENE_TEXT_FLAG_20) t->wrap = 1;
    if (f->flags & SCENE_TEXT_CASE_FIRST) t->caseMode = 1;
    // Tested second, so it wins when both case flags are set.
    if (f->flags & SCENE_TEXT_CASE_SECOND) t->caseMode = 2;
    if (f->flags & SCENE_TEXT_FLAG_SHADOW) {
        t->style = 1;
        GameText_SetShadowOffset(t, f->shadowOffset);
        // The field's alpha becomes the top byte of the shadow colour: 0.5 gives 127, so
        // 0x00102030 turns into 0x7F102030. The clamp keeps the value within a byte, and a
        // negative one must not reach the unsigned conversion.
        float a = f->alpha * 255.0f;
        a = a > 255.0f ? 255.0f : (a < 0.0f ? 0.0f : a);
        t->shadowColour = (f->shadowColour & 0x00FFFFFFu) | static_cast<uint32_t>(a) << 24;
    }
}

void Print(GAMETEXT* t, TEXT_HANDLE text)
{
    // A callback's text is cut at the buffer's 2,048 characters.
    char16_t area[LAYOUT_TEXT_CHARS];
    ZQTEXT_STRINGBUFFER buffer(t, area, LAYOUT_TEXT_CHARS);
    TextHandle_Resolve(&text, &buffer);
    buffer.Flush();
}

// What the fields and markers of one scene element share. The view has to be the one the scene was
// drawn with, eye shift included, because the hit test projects through it.
struct FIELD_DRAW {
    LAYOUT_INSTANCE* layout;
    LAYOUT_SCENE_ELEMENT* element;
    MENU_CONTROLLER* controller;
    CAMERA_VIEW* view;
};

// A hit needs a pickable, visible field and a pointer that has moved; a resting pointer leaves the
// hover state alone.
bool Hittable(const SCENE_TEXT_FIELD& f, const MENU_CONTROLLER* c)
{
    return (f.flags & LAYOUT_NODE_PICKABLE) != 0 && f.alpha > kVisibleAlpha && c != nullptr && c->pointerMoved;
}

// Draws one field. A static field formats its own text pair; any other gets its text from a
// callback, where a binding takes precedence over a table entry. Both may be null for a pickable
// field without a callback, which then serves only as a hover area.
void DrawField(const FIELD_DRAW& d, SCENE_NODE* node, const LAYOUT_TEXT_ENTRY* entry, LAYOUT_BINDING* binding)
{
    SCENE_TEXT_FIELD f;
    if (!ReadField(d.element->scene, node, &f)) return;
    GAMETEXT t;
    SetupText(&f, &t);
    if (f.flags & SCENE_TEXT_FLAG_STATIC) {
        Loc_FormatText(&t, nullptr, f.pair);
        if (Hittable(f, d.controller)) HitTest(t, f, d.view, d.controller, d.layout, &d.element->head, node);
        return;
    }
    TEXT_HANDLE text = 0;
    LAYOUT_TEXT_CONTEXT call{d.layout->name, {0}, d.controller, &text, Menu_GetDefaultItemStyle(), &t, d.layout, &f};
    const int32_t ran = binding != nullptr ? LayoutCallbacks_FillTextBinding(binding, &call)
                                           : LayoutCallbacks_FillText(entry, &call);
    // Tested after the callback, which receives pointers to both t and f and may have changed the
    // box or the flags.
    if (Hittable(f, d.controller)) HitTest(t, f, d.view, d.controller, d.layout, &d.element->head, node);
    if (ran && text != 0) Print(&t, text);
    // Released on each path that ran a callback, whether or not the text was printed.
    TextHandle_Release(&text);
}

// Goes over the scene's text nodes with the layout's callback table, then over the element's own
// text bindings. Static fields are drawn in the first loop and skipped in the second, so they
// appear once.
void DrawTextFields(const FIELD_DRAW& d)
{
    MODEL_INSTANCE* scene = d.element->scene;
    const NAME_HASH name = d.element->head.name;
    for (SCENE_NODE* n = Scene_FirstNodeOfKind(scene, SCENE_NODE_KIND_TEXT); n != nullptr;
         n = Scene_FindNodeOfKind(scene, SCENE_NODE_KIND_TEXT, n)) {
        const uint32_t word = static_cast<uint32_t>(Node_GetInteger(n, SCENE_PROP_TYPE));
        const LAYOUT_TEXT_ENTRY* entry = nullptr;
        if (!(word & SCENE_TEXT_FLAG_STATIC)) {
            if (d.layout->textEntries == nullptr) continue;
            entry = LayoutCallbacks_FindTextEntry(d.layout->textEntries, name,
                                                  Hash_WideNoCase(Node_GetText(n, SCENE_PROP_TEXT_NAME)));
            // A pickable field without an entry goes on, so that the pointer can still find it.
            if (entry == nullptr && !(word & LAYOUT_NODE_PICKABLE)) continue;
        }
        DrawField(d, n, entry, nullptr);
    }
    for (LAYOUT_BINDING* b = d.element->textBindings; b != nullptr; b = b->next) {
        SCENE_NODE* n = static_cast<SCENE_NODE*>(b->target);
        if (n == nullptr || (static_cast<uint32_t>(Node_GetInteger(n, SCENE_PROP_TYPE)) & SCENE_TEXT_FLAG_STATIC)) continue;
        DrawField(d, n, nullptr, b);
    }
}

void DrawMarkers(const FIELD_DRAW& d, int32_t pass)
{
    MODEL_INSTANCE* scene = d.element->scene;
    for (SCENE_NODE* n = Scene_FirstNodeOfKind(scene, SCENE_NODE_KIND_MARKER); n != nullptr;
         n = Scene_FindNodeOfKind(scene, SCENE_NODE_KIND_MARKER, n)) {
        SCENE_NODE_TRANSFORM record;
        Node_ReadTransform(n, &record);
        // A copy, so that callbacks may change the matrix without touching the scene. The node's
        // extra offset is added to the translation row: x 10 with an offset of 2 gives 12.
        alignas(16) MATRIX4 m = record.transform;
        for (int c = 0; c < 3; ++c) m.m[3][c] += record.reserved[c];
        // One call record serves the table entries and the bindings of this marker, so a change
        // the first makes to the matrix reaches those that run after it.
        LAYOUT_MARKER_CALL call{{0}, &m, record.number, d.controller, &d.element->head, pass};
        LayoutCallbacks_RunMarkerEntries(d.layout->markerEntries, d.element->head.name, record.textName, &call);
        for (LAYOUT_BINDING* b = d.element->markerBindings; b != nullptr; b = b->next) {
            if (b->target == n) LayoutCallbacks_RunMarkerBinding(b, &call);
        }
    }
}

// ---- The walk ----

void DrawTree(LAYOUT_INSTANCE* layout, LAYOUT_TARGET* view, const VECTOR4& offset, int32_t nested, DRAW_CONTEXT* ctx,
              const DRAW_PATH* outer);

// Runs the element's callbacks around evaluating its scene, then draws the model, its text fields
// and its markers. The before entries and the element binding run for an invisible element as
// well, and the after entries also run when nothing is drawn.
void DrawSceneElement(LAYOUT_SCENE_ELEMENT* e, LAYOUT_INSTANCE* layout, LAYOUT_TARGET* slot, CAMERA_VIEW* working,
                      const VECTOR4& offset, DRAW_CONTEXT* ctx)
{
    VECTOR4 at = Add(offset, e->head.offset);
    if (layout->projection == 1) {
        MODEL_CAMERA* camera = SelectCamera(layout, e, ctx->pass);
        // Without a camera the element is left out completely, callbacks included.
        if (camera == nullptr) return;
        // The camera is set up without an offset because the element's place is applied by moving
        // the eye further down.
        const VECTOR4 zero = {0, 0, 0, 0};
        Layout_SetupPerspectiveCamera(working, slot, &zero, camera);
    }
    // The callbacks get the address of the element's place, so what they write there moves this
    // draw but not the stored offset.
    LAYOUT_ELEMENT_CONTEXT call{{0}, &e->head, ctx->controller, &at, layout, working, nullptr};
    LayoutCallbacks_RunElementEntries(layout->beforeEntries, e->head.name, &call);
    LayoutCallbacks_RunElementBinding(e->elementBinding, &call);
    // Read after the before callbacks, so they can still show or hide the element for this draw.
    // The after entries are too late for that.
    const bool visible = (e->flags & LAYOUT_FLAG_VISIBLE) != 0 && e->scene != nullptr;
    if (visible) {
        LayoutCallbacks_RunObjects(layout->objectEntries, e->objectBindings, e->head.name, e->scene, layout->name,
                                   ctx->controller);
        // Follows the object callbacks and precedes the after entries, which therefore find the
        // scene evaluated at the element's time.
        LayoutElem_Evaluate(e);
    }
    LayoutCallbacks_RunElementEntries(layout->afterEntries, e->head.name, &call);
    if (!visible || (ctx->pass == LAYOUT_PASS_CAMERA_VIEW && e->noCameraView)) return;
    // Most elements sit at the layout's origin: the eye then stays where it is.
    const bool moved = at.x != 0.0f || at.y != 0.0f || at.z != 0.0f;
    // Moving the eye one way shifts the scene the other way: a place of (100, 0, 0) moves the eye
    // 100 to the left and the scene appears 100 to the right.
    if (moved) MoveEye(working, -at.x, -at.y, -at.z);
    View_Apply(working);
    Target_ClearIfPending(slot);
    Model_Draw(e->scene);
    const FIELD_DRAW d{layout, e, ctx->controller, working};
    DrawTextFields(d);
    DrawMarkers(d, ctx->pass);
    // The working view is shared by the elements that follow, so the eye has to go back before the
    // next one.
    if (moved) MoveEye(working, at.x, at.y, at.z);
}

void DrawCallbackElement(LAYOUT_CALLBACK_ELEMENT* e, LAYOUT_INSTANCE* layout, LAYOUT_TARGET* slot, CAMERA_VIEW* working,
                         const VECTOR4& offset, DRAW_CONTEXT* ctx)
{
    if (e->subKind == 1) {
        Target_ClearIfPending(slot);
        // A callback draws in its element's view (its target, its place), not in whichever view
        // an element drawn before it left current.
        View_Apply(working);
        VECTOR4 at = offset;
        LAYOUT_CALLBACK_ELEMENT_CALL call{{0}, ctx->controller, &at, layout, working};
        LayoutCallbacks_RunCallbackElementEntries(layout->callbackElementEntries, e->head.name, &call);
    } else if (e->subKind == 2) {
        // The camera view is drawn once into a named target: never from within itself.
        if (slot->name == LAYOUT_SCREEN_TARGET || ctx->pass == LAYOUT_PASS_CAMERA_VIEW) return;
        if (Menu_IsOverlayPage(ctx->controller) || Menu_IsUnderOverlay(ctx->controller)) return;
        // The name and the pass are globals that callbacks can ask for, so both are put back once
        // the inner walk is done.
        const NAME_HASH saved = g_draw.cameraViewName;
        g_draw.cameraViewName = e->head.name;
        DRAW_CONTEXT inner{ctx->root, ctx->controller, LAYOUT_PASS_CAMERA_VIEW};
        const int32_t pass = g_draw.pass;
        g_draw.pass = LAYOUT_PASS_CAMERA_VIEW;
        const VECTOR4 zero = {0, 0, 0, 0};
        // Starts a new path with no outer link. The root is already on the current path, so
        // passing that on would make Enter refuse it; the pass test above is what stops this
        // recursion.
        DrawTree(ctx->root, slot, zero, 0, &inner, nullptr);
        g_draw.pass = pass;
        g_draw.cameraViewName = saved;
    } else {
        // Only notes the wish to clear; the next element that draws into the slot acts on it.
        slot->pendingClear = 1;
    }
}

// Walks one layout: chooses its slot and view, then visits its elements in list order. Elements
// draw only if the layout belongs to the pass and its slot is active, but nested layouts are
// visited regardless. They receive the caller's view, not this layout's own target.
void DrawTree(LAYOUT_INSTANCE* layout, LAYOUT_TARGET* view, const VECTOR4& offset, int32_t nested, DRAW_CONTEXT* ctx,
              const DRAW_PATH* outer)
{
    DRAW_PATH path;
    if (!Enter(&path, layout, outer)) return;
    // A hidden layout hides everything below it.
    if (layout->state != LAYOUT_STATE_SHOWN) return;
    LAYOUT_INSTANCE* active = Layout_Active(layout);
    if (active != layout) {
        // Later elements and camera views must see the variant as the root, since it is the one
        // being walked.
        if (ctx->root == layout) ctx->root = active;
        // The variant goes through the same entry checks, so it must be shown itself to appear.
        DrawTree(active, view, offset, nested, ctx, &path);
        return;
    }
    layout->drawRoot = ctx->root;
    bool draws = DrawsIn(layout, ctx->pass);
    LAYOUT_TARGET* target = nullptr;
    if (layout->renderTarget != 0 && draws) {
        target = Target_FindOrCreate(layout->renderTarget);
        if (target == nullptr) {
            // Sixteen names are in use: this one has nowhere to draw.
            if (!g_draw.fullWarned) ZQ_WARNING("layout: every render-target slot is in use, a target is not drawn");
            g_draw.fullWarned = 1;
            draws = false;
        } else if (!Target_Configure(target, layout->targetWidth, layout->targetHeight, layout->targetExtraMips,
                                     static_cast<uint32_t>(layout->targetFormat), layout->targetAspect)) {
            // Cleared so that the end of the walk does not close a target that was never begun.
            target = nullptr;
            draws = false;
        } else {
            // Marks the slot as in use even when it is not redrawn this frame, which keeps
            // Target_ReleaseUnused from freeing it.
            target->used = 1;
            const int32_t frame = Gfx_GetDevice()->frameNumber;
            // The modes only ever set the flag. In mode 2 frame 7 redraws, while frame 8 leaves
            // the flag as it is, so a new or invalidated target is still drawn then.
            switch (layout->redrawMode) {
            case 0: target->active = 1; break;
            case 2: if (frame & 1) target->active = 1; break;
            case 3: if (!(frame & 1)) target->active = 1; break;
            default: break;  // only the creation marks it
            }
            Target_Begin(target);
        }
    }
    LAYOUT_TARGET* slot = target != nullptr ? target : (view != nullptr ? view : Layout_GetScreenView());
    const bool drawHere = draws && (slot->name == LAYOUT_SCREEN_TARGET || slot->active);
    layout->camera = SelectCamera(layout, nullptr, ctx->pass);
    alignas(16) CAMERA_VIEW working;
    alignas(16) CAMERA_VIEW saved;
    // Nested drawing continues in whatever view is current and leaves it to the caller; otherwise
    // the layout builds its own view and the former one is put back at the end.
    if (nested) {
        View_GetCurrent(&working);
    } else {
        View_GetCurrent(&saved);
        if (layout->projection == 1) {
            Layout_SetupPerspective(&working, slot, &offset, layout->camera, layout->nearValue, layout->farValue);
        } else {
            FlatView(&working, slot, &offset);
        }
    }
    if (drawHere && layout->preDraw != nullptr) layout->preDraw();
    for (LAYOUT_ELEMENT* e = layout->first; e != nullptr; e = e->next) {
        switch (e->kind) {
        case LAYOUT_KIND_SCENE:
            if (drawHere) DrawSceneElement(reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(e), layout, slot, &working, offset, ctx);
            break;
        case LAYOUT_KIND_LIST_ANCHOR: {
            const LAYOUT_ANCHOR_ELEMENT* a = reinterpret_cast<LAYOUT_ANCHOR_ELEMENT*>(e);
            if (!drawHere || (ctx->pass == LAYOUT_PASS_CAMERA_VIEW && a->noCameraView)) break;
            if (layout->projection == 1 && layout->camera != nullptr) Target_ClearIfPending(slot);
            if (layout->anchorHook != nullptr) layout->anchorHook(e);
            break;
        }
        case LAYOUT_KIND_REFERENCE:
        case LAYOUT_KIND_EMBEDDED: {
            LAYOUT_INSTANCE* below = e->kind == LAYOUT_KIND_REFERENCE ? reinterpret_cast<LAYOUT_REFERENCE_ELEMENT*>(e)->target
                                                                       : &reinterpret_cast<LAYOUT_EMBEDDED_ELEMENT*>(e)->layout;
            // Offsets add up on the way down: a parent at x 10 and an element offset of 5 place
            // the nested layout at 15.
            DrawTree(below, view, Add(offset, e->offset), nested, ctx, &path);
            break;
        }
        case LAYOUT_KIND_CALLBACK:
            if (drawHere) DrawCallbackElement(reinterpret_cast<LAYOUT_CALLBACK_ELEMENT*>(e), layout, slot, &working, offset, ctx);
            break;
        // Clip elements hold only timing and have nothing to draw.
        default: break;
        }
    }
    if (!nested) View_Apply(&saved);
    if (target != nullptr) Target_End(target, layout->targetFinish);
}

// The common start of each draw. The pass is saved and put back because a callback may start
// another draw in the middle of one, and the outer walk must then find its own pass again. A null
// controller means the main one.
void Root(LAYOUT_INSTANCE* layout, LAYOUT_TARGET* view, const VECTOR4& offset, int32_t nested, MENU_CONTROLLER* c,
          int32_t pass)
{
    if (layout == nullptr) return;
    DRAW_CONTEXT ctx{layout, c != nullptr ? c : Main_GetMenuSystem(), pass};
    const int32_t saved = g_draw.pass;
    g_draw.pass = pass;
    DrawTree(layout, view, offset, nested, &ctx, nullptr);
    g_draw.pass = saved;
}

// ---- Targets ----

void ReleaseSurfaces(LAYOUT_TARGET* s)
{
    if (s->external) return;
    // The pusher may still draw into them from frames already recorded.
    if (s->colourOwned || s->depthOwned) Gfx_WaitForPusher();
    if (s->colourOwned) Texture_Release(&s->colour);
    if (s->depthOwned) Texture_Release(&s->depth);
    // Cleared so that a second release does nothing and Target_Configure makes the surfaces anew.
    s->colourOwned = s->depthOwned = 0;
}

// A quad over the box of the current flat view at the depth through the material.
void FinishQuad(const float* box, float z, const PRIM_DESC& desc)
{
    MATERIAL* m = Prim_GetMaterial(&desc, 0);
    if (m == nullptr) return;
    PRIM_VERTEX* v = static_cast<PRIM_VERTEX*>(Prim_Begin(PRIM_TRIANGLE_STRIP, nullptr, m, nullptr));
    if (v == nullptr) return;
    // The volume holds left, top and near depth in its first elements and right, bottom and far
    // depth from index 4.
    const float l = box[0], t = box[1], r = box[4], b = box[5];
    v[0] = PRIM_VERTEX{l, b, z, 0xFFFFFFFFu, 0, 0};
    v[1] = PRIM_VERTEX{r, b, z, 0xFFFFFFFFu, 0, 0};
    v[2] = PRIM_VERTEX{l, t, z, 0xFFFFFFFFu, 0, 0};
    v[3] = PRIM_VERTEX{r, t, z, 0xFFFFFFFFu, 0, 0};
    Prim_End(4);
}

// Draws two quads over the whole current target, one at each end of the depth range, and then puts
// the former view back.
void FinishingPass()
{
    alignas(16) CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    alignas(16) CAMERA_VIEW flat;
    const VECTOR4 zero = {0, 0, 0, 0};
    Layout_SetupScreenProjection(&flat, Layout_GetScreenView(), &zero);
    // With the eye at the origin, a vertex's z is its depth in the volume, which runs from 0 to
    // -1000.
    const VECTOR4 eye = {0, 0, 0, 1}, forward = {0, 0, -1, 0}, up = {0, 1, 0, 0}, right = {1, 0, 0, 0};
    View_SetCameraAxes(&flat, &eye, &forward, &up, &right);
    View_Apply(&flat);
    const float* box = flat.volume;
    // No texture; one over zero; depth always. The far quad writes no colour and tests less-or-equal.
    PRIM_DESC a{nullptr, 0, 0xF00011u, 0, 0xFFFFFFFFu, 8, 1, 2, 1, 1, 8, 2, 2, 2, 1, 1};
    PRIM_DESC b = a;
    b.colour = 0;
    b.renderState9 = 4;
    FinishQuad(box, box[2], a);
    // One unit inside the far bound, at -999, so the quad is not lost on the limit itself.
    FinishQuad(box, box[6] + 1.0f, b);
    View_Apply(&saved);
}

}  // namespace

// ---- Entry points ----

void Layout_Draw(LAYOUT_INSTANCE* layout, MENU_CONTROLLER* controller)
{
    Root(layout, nullptr, VECTOR4{0, 0, 0, 0}, 0, controller, LAYOUT_PASS_SCREEN);
}

// Draws in the view that is current when it is called, without setting up or restoring one; a null
// offset means none.
void Layout_DrawNested(LAYOUT_INSTANCE* layout, MENU_CONTROLLER* controller, const VECTOR4* offset)
{
    Root(layout, nullptr, offset != nullptr ? *offset : VECTOR4{0, 0, 0, 0}, 1, controller, LAYOUT_PASS_SCREEN);
}

void Layout_DrawTree(LAYOUT_INSTANCE* layout, LAYOUT_TARGET* view, const VECTOR4* offset, int32_t nested,
                     MENU_CONTROLLER* controller, int32_t pass)
{
    Root(layout, view, offset != nullptr ? *offset : VECTOR4{0, 0, 0, 0}, nested, controller, pass);
}

void Layout_TargetPassHook()
{
    // The remembered controller may have gone since its update: then the main one draws.
    MENU_CONTROLLER* c = Layout_GetPendingController();
    if (c == nullptr || Menu_GetControllerById(Menu_GetControllerId(c)) != c) c = Main_GetMenuSystem();
    while (LAYOUT_INSTANCE* layout = Layout_GetPending()) {
        // Has to come before the draw: the loop takes the head of the list each time and would
        // never end if the layout stayed there.
        Layout_Unqueue(layout);
        Root(layout, nullptr, VECTOR4{0, 0, 0, 0}, 0, c, LAYOUT_PASS_TARGET);
    }
}

int32_t Layout_GetCurrentPass() { return g_draw.pass; }
NAME_HASH Layout_GetCameraViewName() { return g_draw.cameraViewName; }

// The slot that stands for the screen, filled in again on each call so that it follows the back
// buffer's size. Being external, it owns no surfaces and is never configured or released, and its
// active flag is renewed here even after Target_End has cleared it.
LAYOUT_TARGET* Layout_GetScreenView()
{
    LAYOUT_TARGET* s = &g_draw.screen;
    const GFX_TARGET* back = Gfx_GetBackBuffer();
    s->name = LAYOUT_SCREEN_TARGET;
    s->width = back != nullptr ? static_cast<int32_t>(back->width) : 0;
    s->height = back != nullptr ? static_cast<int32_t>(back->height) : 0;
    s->aspect = 1;
    s->extraMips = 0;
    s->external = 1;
    s->active = 1;
    return s;
}

float Layout_GetPixelAspect()
{
    const DISPLAY_MODE* mode = Gfx_GetDisplayMode();
    // Before a display mode exists, pixels are taken as square.
    const int32_t word = mode != nullptr ? mode->kind : 2;
    return word == 0 ? 0.90909094f : word == 1 ? 1.0925926f : 1.0f;
}

float Layout_GetAspect(const LAYOUT_TARGET* s)
{
    // The shape of the display times the shape of its pixels: a 4:3 display of mode kind 0 gives
    // 1.3333 x 0.9091 = 1.2121.
    if (s->aspect) return (Display_IsWidescreen() ? kWideAspect : kNarrowAspect) * Layout_GetPixelAspect();
    // A target is never 0 high; a back buffer not made yet is taken as square.
    return s->height > 0 ? static_cast<float>(s->width / s->height) : 1.0f;
}

// Sets up a flat view 480 units high with the origin in the middle and y upwards; at an aspect of
// 1.7778 it is about 853 units wide. The eye stands at z 600 and the volume reaches 1000 deep, so
// z from 600 down to -400 is covered.
void Layout_SetupScreenProjection(CAMERA_VIEW* view, LAYOUT_TARGET* s, const VECTOR4* offset)
{
    const float a = Layout_GetAspect(s);
    View_InitScreen(view, s->name == LAYOUT_SCREEN_TARGET ? nullptr : &s->colour);
    const float volume[8] = {-240.0f * a, 240.0f, 0.0f, 0.0f, 240.0f * a, -240.0f, -1000.0f, 0.0f};
    View_SetVolume(view, volume);
    // The offset is subtracted from the eye, so the content moves by the offset itself.
    const VECTOR4 eye = {-offset->x, -offset->y, 600.0f - offset->z, 1.0f};
    const VECTOR4 forward = {0, 0, -1, 0}, up = {0, 1, 0, 0}, right = {1, 0, 0, 0};
    View_SetCameraAxes(view, &eye, &forward, &up, &right);
}

namespace {

// Scales the focal length so that a lens meant for 16:9 suits the volume's real shape. A volume of
// 640 by 480 has a ratio of 1.3333, so the scale grows by 1.7778 / 1.3333 = 1.3333; at 16:9 the
// factor is 1. The volume must therefore be set before this is called.
void CorrectAspect(CAMERA_VIEW* view, const LAYOUT_TARGET* s)
{
    if (!s->aspect || !(view->focalScale > 0.0f)) return;
    const float* v = view->volume;
    const float height = std::fabs(v[5] - v[1]);
    if (height == 0.0f) return;
    View_SetFocalScale(view, view->focalScale * (kWideAspect / (std::fabs(v[4] - v[0]) / height)));
}

}  // namespace

// Aims an existing view through a scene camera. With no camera it keeps the view's axes and only
// shifts the eye, so repeated calls with an offset add up in that case.
void Layout_SetupPerspectiveCamera(CAMERA_VIEW* view, LAYOUT_TARGET* s, const VECTOR4* offset, MODEL_CAMERA* camera)
{
    VECTOR4 eye, forward, up, right;
    if (camera != nullptr) {
        View_SetFov(view, Lens_GetFieldOfView(camera->focalLength));
        CorrectAspect(view, s);
        const MATRIX4& x = camera->matrix;
        eye = VECTOR4{x.m[3][0], x.m[3][1], x.m[3][2], 1.0f};
        // The third row points backwards because cameras look down their own -z, hence the change
        // of sign.
        forward = VECTOR4{-x.m[2][0], -x.m[2][1], -x.m[2][2], 0.0f};
        up = VECTOR4{x.m[1][0], x.m[1][1], x.m[1][2], 0.0f};
        right = VECTOR4{x.m[0][0], x.m[0][1], x.m[0][2], 0.0f};
    } else {
        View_GetCameraAxes(view, &eye, &forward, &up, &right);
    }
    eye.x -= offset->x;
    eye.y -= offset->y;
    eye.z -= offset->z;
    View_SetCameraAxes(view, &eye, &forward, &up, &right);
}

void Layout_SetupPerspective(CAMERA_VIEW* view, LAYOUT_TARGET* s, const VECTOR4* offset, MODEL_CAMERA* camera,
                             float nearValue, float farValue)
{
    View_InitPerspective(view, s->name == LAYOUT_SCREEN_TARGET ? nullptr : &s->colour);
    const float viewport[8] = {0, 0, 0, 0, static_cast<float>(s->width), static_cast<float>(s->height), 1, 0};
    View_SetViewport(view, viewport);
    const float a = Layout_GetAspect(s);
    // The engine's views look down -z: the distances are stored as depths below the eye.
    float volume[8] = {-240.0f * a, 240.0f, -std::fabs(nearValue), 0.0f, 240.0f * a, -240.0f, -std::fabs(farValue), 0.0f};
    View_SetVolume(view, volume);
    // Needed here for a layout without a camera, since the camera setup below corrects the aspect
    // only when it has one.
    CorrectAspect(view, s);
    Layout_SetupPerspectiveCamera(view, s, offset, camera);
}

LAYOUT_TARGET* Target_Find(NAME_HASH name)
{
    if (name == LAYOUT_SCREEN_TARGET) return Layout_GetScreenView();
    // Name 0 marks a free slot and must never match a lookup.
    for (LAYOUT_TARGET& s : g_draw.slots)
        if (s.name == name && name != 0) return &s;
    return nullptr;
}

// Finds the slot of a name or takes a free one; null when the name is 0 or no slot is free. Slots
// never move, so the pointer stays good until the slot is released.
LAYOUT_TARGET* Target_FindOrCreate(NAME_HASH name)
{
    if (LAYOUT_TARGET* s = Target_Find(name)) return s;
    if (name == 0) return nullptr;
    for (LAYOUT_TARGET& s : g_draw.slots) {
        if (s.name != 0) continue;
        std::memset(static_cast<void*>(&s), 0, sizeof s);
        s.name = name;
        // A new target has no picture yet, so it is drawn once whatever its redraw mode.
        s.active = 1;
        s.used = 1;
        return &s;
    }
    return nullptr;
}

int32_t Target_MaxSize()
{
    // The software device makes textures of at most 4,096 a side (its caps are the pusher's to
    // ask); the texture module's own limits may be lower.
    uint32_t limit = kFallbackMaxSize;
    if (Texture_GetMaxWidth() < limit) limit = Texture_GetMaxWidth();
    if (Texture_GetMaxHeight() < limit) limit = Texture_GetMaxHeight();
    return static_cast<int32_t>(limit);
}

// Gives the slot surfaces of the wanted size, reusing those it has when size and level count are
// unchanged. Returns 0 for a size or level count that cannot be made; the caller must then not
// begin the target.
int32_t Target_Configure(LAYOUT_TARGET* s, int32_t width, int32_t height, int32_t extraMips, uint32_t format,
                         int32_t aspect)
{
    if (s == nullptr) return 0;
    if (s->external) return 1;
    const int32_t limit = Target_MaxSize();
    if (width <= 0 || height <= 0 || width > limit || height > limit || extraMips < 0 || extraMips > 15) {
        // Warned about once per slot; the mark lasts until the slot is released.
        if (!s->refused) ZQ_WARNING("layout: a render target of no height or beyond the device's size is not made");
        s->refused = 1;
        return 0;
    }
    if (s->colourOwned && (s->width != width || s->height != height || s->extraMips != extraMips)) ReleaseSurfaces(s);
    s->width = width;
    s->height = height;
    s->extraMips = extraMips;
    s->aspect = aspect;
    if (!s->colourOwned) {
        // The full-size level is counted as well: 3 extra levels make 4.
        Texture_CreateRenderTarget(&s->colour, format != 0 ? format : TEXFMT_A8R8G8B8, static_cast<uint32_t>(width),
                                   static_cast<uint32_t>(height), 1, 1, static_cast<uint32_t>(extraMips + 1), nullptr,
                                   nullptr, 0);
        s->colourOwned = 1;
        // New surfaces hold no picture, so the target must be drawn even if its redraw mode would
        // skip this frame.
        s->active = 1;
    }
    if (!s->depthOwned) {
        Texture_CreateRenderTarget(&s->depth, LAYOUT_TARGET_DEPTH_FORMAT, static_cast<uint32_t>(width),
                                   static_cast<uint32_t>(height), 1, 1, 1, nullptr, nullptr, 0);
        s->depthOwned = 1;
        s->active = 1;
    }
    return 1;
}

// Redirects the current command list into the slot's surfaces and remembers its former targets in
// the slot. Since each slot keeps its own copy, a layout with a target can be drawn inside
// another, provided they end in reverse order.
void Target_Begin(LAYOUT_TARGET* s)
{
    if (s == nullptr || !s->active || s->name == LAYOUT_SCREEN_TARGET) return;
    COMMAND_LIST* list = CurrentList();
    if (list != nullptr) {
        s->savedList = list;
        std::memcpy(&s->savedTargets, list->targets, sizeof s->savedTargets);
        CmdList_SetRenderTarget(list, &s->colour, 0, 0, 0);
        CmdList_SetDepthTarget(list, &s->depth, 0);
    }
    s->begun = 1;
    s->pendingClear = 0;
}

void Target_ClearIfPending(LAYOUT_TARGET* s)
{
    if (s == nullptr) return;
    // The first call after Target_Begin finds begun set and drops a waiting clear without carrying
    // it out; later requests do clear. The screen is never begun, so its clears are carried out.
    if (s->pendingClear && !s->begun) {
        if (COMMAND_LIST* list = CurrentList()) {
            const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
            CmdList_Clear(list, 1, 1.0f, 1, 1, 0, black, 1);
        }
    }
    s->pendingClear = 0;
    s->begun = 0;
}

void Target_End(LAYOUT_TARGET* s, int32_t finish)
{
    if (s == nullptr) return;
    if (s->active && s->name != LAYOUT_SCREEN_TARGET && s->savedList != nullptr) {
        COMMAND_LIST* list = s->savedList;
        // Draws into the target, so it has to happen before the former targets are put back.
        if (finish) FinishingPass();
        RENDER_TARGET_BLOCK saved;
        std::memcpy(&saved, &s->savedTargets, sizeof saved);
        CmdList_UseTargetBlock(list, &saved, 0);
        // Each level from the one above through a 2 x 2 box filter.
        if (s->extraMips > 0) CmdList_GenerateMipLevels(list, &s->colour, nullptr, 0, 0, 1, static_cast<uint32_t>(s->extraMips), 1, 1);
        s->savedList = nullptr;
    }
    // The picture now counts as current: it is drawn again only when a redraw mode, new surfaces
    // or an invalidation sets the flag.
    s->active = 0;
}

void Target_Release(LAYOUT_TARGET* s)
{
    if (s == nullptr || s->name == LAYOUT_SCREEN_TARGET) return;
    ReleaseSurfaces(s);
    // Sets the name to 0 as well, which makes the slot free for another target.
    std::memset(static_cast<void*>(s), 0, sizeof *s);
}

void Target_ReleaseAll()
{
    for (LAYOUT_TARGET& s : g_draw.slots) Target_Release(&s);
    g_draw.fullWarned = 0;
}

// Frees targets that no walk has reached since the previous call. A target drawn once survives the
// next call, which only takes its mark away, and is released by the call after that unless it was
// reached in between. Returns how many were released.
int32_t Target_ReleaseUnused()
{
    int32_t released = 0;
    for (LAYOUT_TARGET& s : g_draw.slots) {
        if (s.name == 0 || s.name == LAYOUT_SCREEN_TARGET || s.external) continue;
        if (s.used) {
            s.used = 0;
            continue;
        }
        Target_Release(&s);
        ++released;
    }
    if (released != 0) g_draw.fullWarned = 0;
    return released;
}

// Null for the screen, a free slot, or a target whose surface has not been made yet.
TEXTURE_RECORD* Target_GetTexture(LAYOUT_TARGET* s)
{
    return s != nullptr && s->name != 0 && s->name != LAYOUT_SCREEN_TARGET && s->colourOwned ? &s->colour : nullptr;
}

// Makes the next draw of the named target happen whatever its redraw mode. Unknown names are
// ignored, because a target not made yet is drawn at creation anyway.
void MenuRenderTarget_Invalidate(const char16_t* name)
{
    if (name == nullptr || name[0] == 0) return;
    LAYOUT_TARGET* s = Target_Find(Hash_Wide(name));
    if (s != nullptr && s->name != LAYOUT_SCREEN_TARGET) s->active = 1;
}

// A node callback that puts a target's picture on a material: the first user word is the target's
// name and the second goes to the texture binding. Until the target has a surface the material
// keeps what it shows.
void Layout_ShowTargetOnMaterial(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* call = static_cast<const LAYOUT_NODE_CONTEXT*>(arguments);
    if (call == nullptr || call->object == nullptr || call->user.words == nullptr) return;
    TEXTURE_RECORD* texture = Target_GetTexture(Target_Find(call->user.words[0]));
    if (texture == nullptr) return;
    MATERIAL* m = static_cast<MATERIAL*>(call->object);
    Material_BindTexture(m, texture, call->user.words[1]);
    Material_SetLayerMask(m, 0xFFFFFFFFu);
}

// Looks through a stored layout, while its references are still offsets, for render targets that
// could not be made. It relies on Layout_Check having accepted the block.
int32_t Layout_CheckTargets(const uint8_t* block, uint32_t size, const char** error)
{
    const char* dummy;
    if (error == nullptr) error = &dummy;
    *error = nullptr;
    const int32_t limit = Target_MaxSize();
    auto word = [&](uint32_t at) {
        uint32_t v = 0;
        // A read beyond the block gives 0, which the walk takes as a null reference or no target.
        if (at + 4 <= size) std::memcpy(&v, block + at, 4);
        return v;
    };
    // Headers to look at: the root, then each embedded one found on the way (the checked layout's
    // lists end and its records do not overlap, so the walk ends).
    uint32_t headers[64];
    uint32_t count = 1, next = 0;
    headers[0] = 0;
    uint32_t steps = 0;
    while (next < count && steps < size) {
        const uint32_t h = headers[next++];
        const uint32_t target = word(h + 0x14);
        // The screen needs no surface, so its stored size does not matter.
        if (target != 0 && target != LAYOUT_SCREEN_TARGET) {
            const int32_t w = static_cast<int32_t>(word(h + 0x18)), t = static_cast<int32_t>(word(h + 0x1C));
            if (w <= 0 || t <= 0 || w > limit || t > limit) {
                *error = "layout refused: its render target has no height or is beyond the device's size";
                return 0;
            }
        }
        uint32_t field = h + 0x40;
        for (uint32_t v = word(field); v != 0 && steps < size; v = word(field), ++steps) {
            // A stored reference is the distance from its own field plus one, leaving 0 for null:
            // the word 0x35 in the field at 0x40 leads to 0x74, directly behind a root header of
            // 116 bytes.
            const uint32_t e = field + v - 1;
            // The embedded header follows the 0x20 bytes that each element begins with.
            if (word(e + 4) == LAYOUT_KIND_EMBEDDED && count < 64) headers[count++] = e + 0x20;
            // The link to the next element is the record's first word, so the record's own
            // position is the next field to read.
            field = e;
        }
    }
    return 1;
}
