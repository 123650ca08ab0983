/*
 * Draws the highlight editor in two passes over one shared editor state. HighlightCreate_Draw
 * makes the picture: the replay scene with wipe, marker, sticker and flash, or the intro card
 * while the reel time is below 0; EndPicture then captures it and clears the frame.
 * HighlightCreate_Draw2D draws the editing panel from loaded models whose joints are moved to
 * computed positions. HighlightCreate_InitScene has to run first, because it takes the back-buffer
 * size from which positions are worked out. Both passes also note what they drew in g_draw.info.
 */
#include "common/code/menus/highlightcreate/highlightcreatedraw.h"

#include <cmath>
#include <cstring>

#include "common/code/display/capturesurface.h"
#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/menus/highlightcreate/highlightcreatelayout.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "common/code/menus/highlightcreate/reel.h"
#include "common/code/menus/highlightcreate/reelplay.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/guidraw.h"
#include "common/code/menus/highlightcreate/highlightcreatetexts.h"
#include "common/code/menus/textbox.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/replay/replaybuffer.h"
#include "common/code/shell/capture.h"
#include "gfx/device.h"
#include "gfx/model.h"
#include "gfx/prim.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "gfx/view.h"
#include "common/code/txt/texthandle.h"
#include "core/hash.h"
#include "zqresource/resource.h"

namespace {

// The panel's geometry, in pixels from the picture's centre.
constexpr float kStripLeft = -243.0f, kStripWidth = 484.0f, kStripY = -112.5f;
constexpr float kBarHalf = 174.0f;
constexpr float kPanelDepth = 6.0f, kStickerDepth = 20.0f, kPictureDepth = 1000.0f;
constexpr float kStickerSize = 128.0f;  // of a sticker at scale 1
constexpr uint32_t kSliderBack = 0xC0101010u, kSliderColour = 0xFFE0E0E0u,
                   kIntroColour = 0xFF000000u, kMarkerColour = 0xFF00FF00u;

// Zeroing this struct also drops the back-buffer size and the view, not just the counters.
struct DRAW_STATE {
    HC_DRAW_INFO info;
    int32_t backWidth, backHeight;
    int32_t viewReady;
    alignas(16) CAMERA_VIEW screenView;  // the whole back buffer: what the capture copies from
};
DRAW_STATE g_draw;

HIGHLIGHTCREATE_STATE& S() { return *HighlightCreate_State(); }
REEL_RECORD& Reel() { return *HighlightCreate_GetRecord(); }

float CentreX() { return 0.5f * static_cast<float>(g_draw.backWidth); }
float CentreY() { return 0.5f * static_cast<float>(g_draw.backHeight); }

// A rectangle around the picture's centre (y up in panel units, as the panel's nodes are placed).
void Box(float x0, float y0, float x1, float y1, float z, uint32_t colour)
{
    // Panel y runs up and screen y runs down, so y1, the upper edge, gives the quad's top. On a
    // 640 x 480 back buffer, (-135, 20) to (135, 60) covers x 185 to 455 and y 180 to 220.
    PRIM_DESC desc = Prim_OverlayDesc(nullptr);
    MATERIAL* m = Prim_GetMaterial(&desc, 0);
    // Without a material nothing is drawn, yet callers still count the box in the draw info.
    if (m == nullptr) return;
    PRIM_QUADS quads;
    PrimQuads_Begin(&quads, m, nullptr);
    PrimQuads_Add(&quads, CentreX() + x0, CentreY() - y1, CentreX() + x1, CentreY() - y0, z, colour, 0.0f, 0.0f, 1.0f,
                  1.0f);
    PrimQuads_End(&quads);
}

// Exactly 0 is required: a value part of the way to full screen already hides the strip, brackets
// and position bar.
bool Windowed() { return S().fullScreen == 0.0f; }

// ---- The panel's models ----

MODEL_INSTANCE* PanelModel(const char16_t* name)
{
    // Looked up afresh on each draw and not kept, so the callers test for null each time.
    return static_cast<MODEL_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, HIGHLIGHTCREATE_PACKAGE, Hash_Wide(name), LAYOUT_SCENE_TYPE, nullptr, 0}));
}

// Every bone of that name in the model's nodes goes to (x, y, z).
void PlaceJoint(MODEL_INSTANCE* m, NAME_HASH joint, float x, float y, float z)
{
    for (uint32_t i = 0; i < m->nodeCount; ++i) {
        SCENE_NODE* n = &m->nodes[i];
        if (n->mesh == nullptr || n->boneMatrices == nullptr) continue;
        const int32_t bone = Skeleton_GetBoneIndexByHash(n->mesh, joint);
        // A mesh without this joint is passed over; the model's other nodes are still tried.
        if (bone < 0) continue;
        // Only the translation row is overwritten, so the bone keeps its rotation and scale. The
        // position is absolute, not an offset from the old one.
        n->boneMatrices[bone].m[3][0] = x;
        n->boneMatrices[bone].m[3][1] = y;
        n->boneMatrices[bone].m[3][2] = z;
    }
}

void ShowNode(MODEL_INSTANCE* m, NAME_HASH node, bool shown)
{
    // Only the hidden bit changes; a model without the node is left as it is.
    if (SCENE_NODE* n = Scene_FindNodeByHash(m, node)) n->flags = shown ? (n->flags & ~NODE_HIDDEN) : (n->flags | NODE_HIDDEN);
}

// Every bone matrix of the model scaled about the origin, then moved.
void PlaceModel(MODEL_INSTANCE* m, float scale, float dx, float dy, float dz)
{
    // The matrices are changed in place, so a second call on the same pose would scale by 1.08
    // twice. Callers therefore set the model's time first, then the joints in unscaled units, and
    // call this last. A joint at x = 174 ends at 174 * 1.08 - 66 = 121.92.
    const float d[3] = {dx, dy, dz};
    for (uint32_t i = 0; i < m->nodeCount; ++i) {
        SCENE_NODE* n = &m->nodes[i];
        if (n->mesh == nullptr || n->boneMatrices == nullptr) continue;
        for (uint32_t b = 0; b < Skeleton_GetBoneCount(n->mesh); ++b) {
            MATRIX4& x = n->boneMatrices[b];
            for (int32_t r = 0; r < 3; ++r)
                for (int32_t c = 0; c < 3; ++c) x.m[r][c] *= scale;
            for (int32_t c = 0; c < 3; ++c) x.m[3][c] = x.m[3][c] * scale + d[c];
        }
    }
}

// The panel's models are drawn in the layouts' flat view, so that they sit on the panel.
struct PANEL_PASS {
    // The view in force is saved on construction and put back on destruction, so early returns and
    // the end of a block restore it. A copy would restore it a second time, hence the deleted copy
    // operations.
    alignas(16) CAMERA_VIEW saved;
    alignas(16) CAMERA_VIEW view;
    PANEL_PASS()
    {
        // Has to come before View_Apply, or the panel's own view would be the one saved and
        // restored.
        View_GetCurrent(&saved);
        const VECTOR4 zero = {0.0f, 0.0f, 0.0f, 0.0f};
        Layout_SetupScreenProjection(&view, Layout_GetScreenView(), &zero);
        View_Apply(&view);
    }
    ~PANEL_PASS() { View_Apply(&saved); }
    PANEL_PASS(const PANEL_PASS&) = delete;
    PANEL_PASS& operator=(const PANEL_PASS&) = delete;
};

constexpr NAME_HASH kJointLeft = Hash_NarrowConst(HC_JOINT_LEFT), kJointRight = Hash_NarrowConst(HC_JOINT_RIGHT);

// The slider's title box, placed on the 640 x 480 screen (y down).
constexpr uint32_t kPanelFont = 0xB6342775u, kSliderTitleColour = 0xFFC0C0C0u;
constexpr float kSliderTitleX = 260.0f, kSliderTitleY = 150.0f, kSliderTitleWidth = 240.0f;
// Moves the origin to the screen's centre and turns y up: the title at (260, 150) lands at (-60,
// 90), above the slider's box, whose top is at 60.
float ScreenToPanelX(float x) { return x - 320.0f; }
float ScreenToPanelY(float y) { return 240.0f - y; }

// A clip's number (from 1) at its "text_clipnumber" node, moved to the middle of the clip's bar.
void DrawClipNumber(MODEL_INSTANCE* strip, int32_t number, float middle)
{
    // The node serves as an offset from the bar's middle and the strip's height; without it no
    // number is written or counted.
    const SCENE_NODE* node = Scene_FindNodeByHash(strip, Hash_NarrowConst(HC_NODE_CLIP_NUMBER));
    if (node == nullptr) return;
    char16_t digits[4] = {};
    int32_t n = 0;
    // At most two digits are written, the tens only from 10 on: 7 gives "7" and 12 gives "12". The
    // zeroed array keeps a terminator after them.
    if (number >= 10) digits[n++] = static_cast<char16_t>(u'0' + number / 10 % 10);
    digits[n++] = static_cast<char16_t>(u'0' + number % 10);
    TEXT_HANDLE text = 0;
    // This function owns the handle, so it is released only after the box has drawn it.
    TextHandle_MakeFromString(&text, digits, n);
    TEXT_BOX box;
    TextBox_Init(&box);
    TextBox_SetFont(&box, kPanelFont);
    TextBox_SetAlign(&box, 3);
    TextBox_SetPosition(&box, middle + node->local.m[3][0], kStripY + node->local.m[3][1], kPanelDepth + node->local.m[3][2]);
    TextBox_DrawHandle(&box, text);
    TextHandle_Release(&text);
    ++g_draw.info.clipNumbers;
}

void DrawClipStrip()
{
    HIGHLIGHTCREATE_STATE& s = S();
    HC_DRAW_INFO& d = g_draw.info;
    MODEL_INSTANCE* strip = PanelModel(HC_MODEL_CLIP_STRIP);
    PANEL_PASS pass;
    float x = kStripLeft;
    d.clips = 0;
    // Bounded by the slot count as well, since clipLeft and clipRight hold one entry per slot.
    for (int32_t i = 0; i < s.clipCount && i < static_cast<int32_t>(REEL_CLIP_SLOTS); ++i) {
        // Width follows the bytes a clip takes in the clip area, not its seconds. A clip filling a
        // quarter of it gets 121 of the 484 pixels: from -241.5 to -120.5, where the next box
        // starts.
        const float width = static_cast<float>(Reel().clips[i].size) / static_cast<float>(REEL_CLIP_AREA_SIZE) * kStripWidth;
        d.clipLeft[i] = x + 1.5f;
        d.clipRight[i] = x + 1.5f + width;
        // One model serves all clips: it is posed, drawn and posed again. The edges above are
        // recorded even when it is not loaded.
        if (strip != nullptr) {
            Model_SetTime(strip, 0.0f);
            PlaceJoint(strip, kJointLeft, d.clipLeft[i], kStripY, kPanelDepth);
            PlaceJoint(strip, kJointRight, d.clipRight[i], kStripY, kPanelDepth);
            // The current clip shows in its highlight.
            ShowNode(strip, Hash_NarrowConst(HC_NODE_CLIP), i != s.currentClip);
            ShowNode(strip, Hash_NarrowConst(HC_NODE_CLIP_HIGHLIGHT), i == s.currentClip);
            Model_Draw(strip);
            DrawClipNumber(strip, i + 1, 0.5f * (d.clipLeft[i] + d.clipRight[i]));
        }
        x += width;
        ++d.clips;
    }
    ++d.strips;
}

// The position bar's model stands a little larger, left of the panel's centre.
constexpr float kBarScale = 1.08f, kBarAtX = -66.0f, kBarAtY = -36.0f, kBarAtZ = 30.0f;
// Unused handles and arrows are parked here instead of hiding their nodes.
constexpr float kHidden = -1.0e4f;  // far left, out of sight

void DrawPositionBar()
{
    HIGHLIGHTCREATE_STATE& s = S();
    HC_DRAW_INFO& d = g_draw.info;
    const bool trim = s.editMode == HC_MODE_TRIM;
    const bool marking = (s.flags & HC_FLAG_MARKING) != 0;
    REPLAY_BUFFER* source = Reel_GetSourceTrack();
    // With no source track the duration stays 0, which the divisions below test for.
    const float duration = source != nullptr ? ReplayBuffer_GetDuration(source) : 0.0f;
    // Also 0 when no valid clip is current, which leaves the handle at the left end.
    const float clipLength = s.currentClip >= 0 && s.currentClip < s.clipCount ? Reel().clips[s.currentClip].length : 0.0f;
    float f = 0.0f;
    if (trim)
        f = duration > 0.0f && source != nullptr ? ReplayBuffer_GetTime(source) / duration : 0.0f;
    else
        f = clipLength > 0.0f ? s.clipTime / clipLength : 0.0f;
    // Gives the same place as HighlightCreate_BarX: f = 0.25 gives 174 - 0.75 * 348 = -87. The
    // fraction is not clamped.
    d.handleX = kBarHalf - (1.0f - f) * 2.0f * kBarHalf;
    d.inX = d.outX = kHidden;
    float handleIn = kHidden, handleOut = kHidden;
    if (trim && duration > 0.0f) {
        d.inX = handleIn = HighlightCreate_BarX(s.inPoint / duration);
        d.outX = handleOut = HighlightCreate_BarX(s.outPoint / duration);
    } else if (marking && clipLength > 0.0f) {
        // Marks are reel times, so the clip's start comes off first: in a clip from 10 s lasting 8
        // s, a mark at 14 s is fraction 0.5, the bar's middle. A mark not yet set leaves its arrow
        // parked.
        const float start = Reel_ClipStart(s.currentClip);
        if (s.markAReel != HC_MARK_UNSET) d.inX = HighlightCreate_BarX((s.markAReel - start) / clipLength);
        if (s.markBReel != HC_MARK_UNSET) d.outX = HighlightCreate_BarX((s.markBReel - start) / clipLength);
    }
    // Counted before the model is looked for, so the draw info holds the positions even without
    // it.
    ++d.bars;
    MODEL_INSTANCE* bar = PanelModel(HC_MODEL_POSITION_BAR);
    if (bar == nullptr) return;
    PANEL_PASS pass;
    Model_SetTime(bar, 0.0f);
    // The handles mark the trim's in and out points; the arrows those and the marks.
    PlaceJoint(bar, kJointLeft, handleIn, 0.0f, 0.0f);
    PlaceJoint(bar, kJointRight, handleOut, 0.0f, 0.0f);
    PlaceJoint(bar, Hash_NarrowConst(HC_JOINT_ARROW_LEFT), d.inX, 0.0f, 0.0f);
    PlaceJoint(bar, Hash_NarrowConst(HC_JOINT_ARROW_RIGHT), d.outX, 0.0f, 0.0f);
    PlaceJoint(bar, Hash_NarrowConst(HC_JOINT_POSITION), d.handleX, 0.0f, 0.0f);
    ShowNode(bar, Hash_NarrowConst(HC_NODE_BAR_FRAME), trim || marking);
    // After the joints, because it scales and moves their positions along with the rest of the
    // model.
    PlaceModel(bar, kBarScale, kBarAtX, kBarAtY, kBarAtZ);
    Model_Draw(bar);
}

void DrawBracketModel(MODEL_INSTANCE* m, float x0, float x1, int32_t kind)  // kind 0 tick, 1 bracket, 2 reversed
{
    if (m == nullptr) return;
    // The model is shared by all marks on the bar, so each call sets the pose, the visible node
    // and the joints anew.
    Model_SetTime(m, 0.0f);
    ShowNode(m, Hash_NarrowConst(HC_NODE_TICK), kind == 0);
    ShowNode(m, Hash_NarrowConst(HC_NODE_BRACKET), kind == 1);
    ShowNode(m, Hash_NarrowConst(HC_NODE_BRACKET_REVERSED), kind == 2);
    PlaceJoint(m, Hash_NarrowConst(HC_JOINT_TICK), x0, 0.0f, 0.0f);
    PlaceJoint(m, kJointLeft, x0, 0.0f, 0.0f);
    PlaceJoint(m, kJointRight, x1, 0.0f, 0.0f);
    PlaceModel(m, kBarScale, kBarAtX, kBarAtY, kBarAtZ);
    Model_Draw(m);
}

void DrawBrackets()
{
    HIGHLIGHTCREATE_STATE& s = S();
    HC_DRAW_INFO& d = g_draw.info;
    d.ticks = d.brackets = 0;
    if (s.currentClip < 0 || s.currentClip >= s.clipCount) return;
    const float start = Reel_ClipStart(s.currentClip), length = Reel().clips[s.currentClip].length;
    // Written as a negation so that a NaN length is turned away too, before it is divided by.
    if (!(length > 0.0f)) return;
    const float end = start + length;
    MODEL_INSTANCE* model = PanelModel(HC_MODEL_BRACKET);
    PANEL_PASS pass;
    for (int32_t i = 0; i < Reel().eventCount; ++i) {
        const REEL_EVENT& e = Reel().events[i];
        // Both ends count as inside, so an event exactly on the clip's start or end is drawn.
        if (e.time < start || e.time > end) continue;
        const float x = HighlightCreate_BarX((e.time - start) / length);
        if (e.kind != REEL_EVENT_SEGMENT_START && e.kind != REEL_EVENT_SEGMENT_END) {
            DrawBracketModel(model, x, x, 0);
            ++d.ticks;
            continue;
        }
        // An end draws nothing by itself; the bracket is drawn from its start.
        if (e.kind != REEL_EVENT_SEGMENT_START) continue;
        // Pairs the start with the first end after it in the event list. A start with no later end
        // gets no bracket.
        for (int32_t j = i + 1; j < Reel().eventCount; ++j) {
            const REEL_EVENT& f = Reel().events[j];
            if (f.kind != REEL_EVENT_SEGMENT_END) continue;
            // A segment running past the clip is cut at the bar's end. In a clip from 10 s to 18
            // s, a segment from 16 s to 20 s spans x = 87 to 174.
            const float x1 = HighlightCreate_BarX((std::fmin(f.time, end) - start) / length);
            // The start event's lowest flag bit picks the reversed bracket.
            DrawBracketModel(model, x, x1, (e.flags & 1u) ? 2 : 1);
            ++d.brackets;
            break;
        }
    }
}

void DrawSlider()
{
    HIGHLIGHTCREATE_STATE& s = S();
    HC_DRAW_INFO& d = g_draw.info;
    const HC_SLIDER_RANGE r = HighlightCreate_SliderRange(s.sliderKind, s.sliderStep);
    // An empty range gives 0 instead of a division by zero.
    d.sliderFraction = r.maximum > r.minimum ? (s.sliderValue - r.minimum) / (r.maximum - r.minimum) : 0.0f;
    Box(-135.0f, 20.0f, 135.0f, 60.0f, kStickerDepth, kSliderBack);
    // The knob's centre travels from -125 to 125, so the 6 pixel knob stays inside the box. A
    // value halfway through the range puts it at 0.
    const float x = -125.0f + d.sliderFraction * 250.0f;
    Box(x - 3.0f, 25.0f, x + 3.0f, 55.0f, kStickerDepth, kSliderColour);
    // The title: what the slider sets, as its palette cell names it, in a box of three lines.
    TEXT_HANDLE title = 0;
    TextHandle_SetStaticId(&title, HighlightCreate_TextOf(HC_TEXT_PALETTE_FIRST, static_cast<uint32_t>(s.sliderKind)));
    {
        // The block limits the panel view to the title; the earlier view is back before the handle
        // is released.
        PANEL_PASS pass;
        TEXT_BOX box;
        TextBox_Init(&box);
        TextBox_SetFont(&box, kPanelFont);
        TextBox_SetColour(&box, kSliderTitleColour);
        TextBox_SetAlign(&box, 3);
        TextBox_SetPosition(&box, ScreenToPanelX(kSliderTitleX), ScreenToPanelY(kSliderTitleY), kStickerDepth);
        // The resolved text lives in the shared buffer the measuring may use again.
        char16_t source[HC_TITLE_CHARS] = {}, lines[HC_TITLE_CHARS];
        // Copies at most HC_TITLE_CHARS - 1 characters; the zeroed array supplies the terminator,
        // and an unresolved text leaves it empty.
        if (const char16_t* resolved = Text_Resolve(&box, title))
            for (int32_t i = 0; i + 1 < HC_TITLE_CHARS && resolved[i] != 0; ++i) source[i] = resolved[i];
        d.sliderTitleLines =
            HighlightCreate_FitLines(&box, source, kSliderTitleWidth, HC_SLIDER_TITLE_LINES, lines, HC_TITLE_CHARS);
        TextBox_DrawStringWrapped(&box, lines, kSliderTitleWidth);
    }
    TextHandle_Release(&title);
    d.sliderTitle = HighlightCreate_TextOf(HC_TEXT_PALETTE_FIRST, static_cast<uint32_t>(s.sliderKind));
    ++d.sliders;
}

// The sticker's picture from the editor's archive, null while it is not loaded.
TEXTURE_RECORD* StickerImage(int32_t sticker)
{
    // A null name means there is no picture to ask for. Pictures are keyed by the hash of a narrow
    // name, the panel's models by that of a wide one.
    const char* name = Reel_StickerName(sticker);
    if (name == nullptr) return nullptr;
    return static_cast<TEXTURE_RECORD*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, HIGHLIGHTCREATE_PACKAGE, Hash_Narrow(name), RESOURCE_TYPE_TXTR, nullptr, 0}));
}

void DrawSticker()
{
    HIGHLIGHTCREATE_STATE& s = S();
    HC_DRAW_INFO& d = g_draw.info;
    // Shown from the first moment, when the time left equals the length, until it reaches 0.
    // Trimming shows the bare source.
    if (s.editMode == HC_MODE_TRIM || !(s.stickerLeft > 0.0f && s.stickerLeft <= s.stickerLength)) return;
    TEXTURE_RECORD* image = StickerImage(s.sticker);
    if (image == nullptr) return;  // a sticker whose picture is not loaded is left out
    if (!HighlightCreate_StickerShown(s.stickerX, s.stickerY, s.screenWidth, s.screenHeight)) return;
    // While the slider sets the sticker's size, its unconfirmed value is used, so the change shows
    // at once.
    const float scale = s.editMode == HC_MODE_SLIDER && s.sliderKind == HC_CELL_STICKER ? s.sliderValue : s.stickerScale;
    const float x = CentreX() + s.stickerX;
    // x counts from the picture's centre but y from its top, so half the height difference is
    // added. With a back buffer 720 high and a picture 480 high, y = 240 becomes 360.
    const float y = s.stickerY + 0.5f * static_cast<float>(g_draw.backHeight - s.screenHeight);
    const float half = 0.5f * kStickerSize * scale;
    PRIM_DESC desc = Prim_OverlayDesc(image);
    if (MATERIAL* m = Prim_GetMaterial(&desc, 0)) {
        PRIM_QUADS quads;
        PrimQuads_Begin(&quads, m, nullptr);
        PrimQuads_Add(&quads, x - half, y - half, x + half, y + half, kStickerDepth, 0xFFFFFFFFu, 0.0f, 0.0f, 1.0f, 1.0f);
        PrimQuads_End(&quads);
    }
    d.stickerImage = image;
    d.stickerX = x;
    d.stickerY = y;
    d.stickerScale = scale;
    ++d.stickers;
}

void DrawFlash()
{
    HIGHLIGHTCREATE_STATE& s = S();
    // The comparison with the length is strict, which loses nothing: the opacity there is 0.
    if (s.editMode == HC_MODE_TRIM || !(s.flashLeft > 0.0f && s.flashLeft < s.flashLength)) return;
    const uint32_t alpha = HighlightCreate_FlashAlpha(s.flashLeft, s.flashLength);
    const float w = 0.5f * static_cast<float>(s.screenWidth), h = 0.5f * static_cast<float>(s.screenHeight);
    // The worked-out opacity replaces the colour's own top byte: 0xFF802020 at opacity 128 becomes
    // 0x80802020.
    Box(-w, -h, w, h, kStickerDepth, (s.flashColour & 0x00FFFFFFu) | (alpha << 24));
    g_draw.info.flashAlpha = alpha;
    ++g_draw.info.flashes;
}

LAYOUT_INSTANCE* IntroLayout() { return HighlightCreate_FindLayout(HC_LAYOUT_INTRO); }

void DrawPicture()
{
    HIGHLIGHTCREATE_STATE& s = S();
    const float w = 0.5f * static_cast<float>(s.screenWidth), h = 0.5f * static_cast<float>(s.screenHeight);
    Box(-w, -h, w, h, kPictureDepth, 0x00000000u);
    ++g_draw.info.pictures;
}

}  // namespace

uint32_t HighlightCreate_FlashAlpha(float left, float length)
{
    if (!(length > 0.0f)) return 0;
    // The opacity is a parabola over the elapsed share p: 0 at both ends, 255 in the middle. With
    // 1.5 of 2 seconds left, p = 0.25, edge = 0.5 and the result is 255 * 0.75, cut to 191; with
    // 0.5 left it is the same.
    const float p = 1.0f - left / length;
    const float edge = std::fabs(2.0f * p - 1.0f);
    const float a = 255.0f * (1.0f - edge * edge);
    // Clamped before the cast, since converting a negative float to unsigned is undefined. Time
    // left above the length gives such a value.
    return a <= 0.0f ? 0u : (a >= 255.0f ? 255u : static_cast<uint32_t>(a));
}

int32_t HighlightCreate_StickerShown(float x, float y, int32_t screenWidth, int32_t screenHeight)
{
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // For a 640 x 480 picture, x must lie within 224 of the centre and y between 72 and 408,
    // limits excluded.
    return std::fabs(x) < 0.35f * w && y > 0.15f * h && y < 0.85f * h ? 1 : 0;
}

float HighlightCreate_BarX(float fraction) { return fraction * 2.0f * kBarHalf - kBarHalf; }

namespace {

bool Blank(char16_t c) { return c == u' ' || c == u'\t'; }
bool LineEnd(char16_t c) { return c == u'\n' || c == u'\r'; }

}  // namespace

int32_t HighlightCreate_FitLines(const TEXT_BOX* box, const char16_t* text, float width, int32_t lines, char16_t* out,
                                 int32_t capacity)
{
    // Even the terminator needs room, so nothing is written without a buffer.
    if (out == nullptr || capacity <= 0) return 0;
    out[0] = 0;
    if (text == nullptr || lines <= 0) return 0;
    // n is the characters written, lineStart the index where the current line begins, and count
    // the lines including the current one.
    int32_t n = 0, lineStart = 0, count = 1;
    bool breakNext = false;  // the text itself ends the line here
    char16_t trial[HC_TITLE_CHARS];
    for (const char16_t* p = text; *p != 0;) {
        // Blanks are not copied; one separator is written before each later word, so runs shrink
        // to a single space. "ab  cd\nef" becomes "ab cd\nef" when "ab cd" fits the width.
        if (Blank(*p)) {
            ++p;
            continue;
        }
        if (LineEnd(*p)) {
            // Counts only once the current line has a word, so line ends at the start are dropped
            // and several in a row, or a CR LF pair, make one break.
            breakNext = n > lineStart || breakNext;
            ++p;
            continue;
        }
        const char16_t* end = p;
        while (*end != 0 && !Blank(*end) && !LineEnd(*end)) ++end;
        const int32_t word = static_cast<int32_t>(end - p);
        bool newLine = breakNext;
        // The first word of a line is not measured, which is how a word wider than the box gets a
        // line to itself.
        if (!newLine && n > lineStart) {
            // The line so far and the word after a space: does it still fit?
            const int32_t length = n - lineStart + 1 + word;
            // The trial buffer also needs its terminator, so a line this long is treated as too
            // wide instead of being copied past the end.
            if (length >= HC_TITLE_CHARS) {
                newLine = true;
            } else {
                std::memcpy(trial, out + lineStart, static_cast<size_t>(n - lineStart) * sizeof(char16_t));
                trial[n - lineStart] = u' ';
                std::memcpy(trial + n - lineStart + 1, p, static_cast<size_t>(word) * sizeof(char16_t));
                trial[length] = 0;
                // A line exactly as wide as the box still fits.
                newLine = static_cast<float>(TextBox_MeasureString(box, trial)) > width;
            }
        }
        breakNext = false;
        if (newLine && count == lines) break;  // the last line is full: the rest is left out
        const int32_t gap = n > 0 ? 1 : 0;
        // Room is needed for the separator, the whole word and the terminator. With capacity 8 and
        // 3 characters written, a word of 3 fits and one of 4 ends the text.
        if (n + gap + word >= capacity) break;
        if (gap) out[n++] = newLine ? u'\n' : u' ';
        if (newLine) {
            // Set after the separator is written, so the line end is not measured with the next
            // line.
            lineStart = n;
            ++count;
        }
        std::memcpy(out + n, p, static_cast<size_t>(word) * sizeof(char16_t));
        n += word;
        // Terminated after every word, so either break above leaves a complete string.
        out[n] = 0;
        p = end;
    }
    // count starts at 1, so a text of only blanks or line ends has to be told apart here.
    return n > 0 ? count : 0;
}

// Points at the live record, which later passes and a reset change.
const HC_DRAW_INFO* HighlightCreate_GetDrawInfo() { return &g_draw.info; }
// The view is rebuilt by EndPicture when next needed, but the back-buffer size returns only with
// HighlightCreate_InitScene; until then the centre is (0, 0).
void HighlightCreate_ResetDrawInfo() { g_draw = DRAW_STATE{}; }

void HighlightCreate_InitScene()
{
    HIGHLIGHTCREATE_STATE& s = S();
    if (const GFX_TARGET* back = Gfx_GetBackBuffer()) {
        g_draw.backWidth = static_cast<int32_t>(back->width);
        g_draw.backHeight = static_cast<int32_t>(back->height);
    }
    s.eventRow = -1;
    HighlightCreate_SetUpLayouts();
    View_InitScreen(&g_draw.screenView, nullptr);
    View_UpdateAll(&g_draw.screenView);
    g_draw.viewReady = 1;
    // The intro lasts as long as its title card's layout.
    if (LAYOUT_INSTANCE* intro = IntroLayout()) {
        Layout_Bind(intro, &HighlightCreate_IntroCallbacks, 1);
        if (s.introCamera.focalLength <= 0.0f) s.introCamera = HC_INTRO_CAMERA_SHAPE;
        HighlightCreate_SetUpIntro(intro, s.introCamera);
        // The latest end among the scene elements counts, whatever their order: ends at 2, 4.5 and
        // 3 give 4.5. Without the layout introLength keeps its value.
        float end = 0.0f;
        for (LAYOUT_SCENE_ELEMENT* e = Layout_GetFirstSceneElement(intro); e != nullptr; e = Layout_GetNextSceneElement(intro, e))
            if (e->end > end) end = e->end;
        s.introLength = end;
        HighlightCreate_GetRecord()->intro = 0;
    }
    ReelPlay_StartSteeringController();
    if (HighlightCreate_IsViewOnly()) {
        // Flag and value are set together, so Windowed() is false from the first frame and the
        // panel's strip and bar stay away.
        s.flags |= HC_FLAG_FULL_SCREEN;
        s.fullScreen = 1.0f;
    }
}

void HighlightCreate_EndGame() { ReelSfx_StopAll(); }

namespace {

// The capture's end-of-frame step: what the pass drew becomes the picture the panel's screen
// shows, and the frame is cleared behind the panel.
void EndPicture()
{
    // With no capture pending the frame is left as drawn and is not cleared.
    if (!Capture_IsPending()) return;
    if (!g_draw.viewReady) {
        View_InitScreen(&g_draw.screenView, nullptr);
        View_UpdateAll(&g_draw.screenView);
        g_draw.viewReady = 1;
    }
    // The copy has to come before the clear, or the panel's screen would get an empty picture.
    Capture_Draw(&g_draw.screenView);
    Gui_ClearFrame();
    ++g_draw.info.captures;
}

}  // namespace

void HighlightCreate_Draw()
{
    HIGHLIGHTCREATE_STATE& s = S();
    // While the export holds drawing back, the whole pass is skipped, the capture step included.
    if (!ReelExport_MayDraw()) return;
    ++g_draw.info.mainPasses;
    if (s.reelTime >= 0.0f) {
        HighlightCreate_DrawReplayScene();
        // The game's overlay pass does not run under the editor: the reel's wipe is drawn here,
        // except while trimming, where the bare source is shown.
        if (s.editMode != HC_MODE_TRIM) {
            Overlay_DrawAll(s.owner);
            ++g_draw.info.overlayPasses;
        }
        if (s.editMode == HC_MODE_TRIM || s.editMode == HC_MODE_CAMERA || (s.flags & HC_FLAG_STEERING))
            HighlightCreate_DrawFreeCameraMarker();
        // The flash is submitted after the sticker, and both use the same depth.
        DrawSticker();
        DrawPicture();
        DrawFlash();
    } else {
        const float w = 0.5f * static_cast<float>(s.screenWidth), h = 0.5f * static_cast<float>(s.screenHeight);
        Box(-w, -h, w, h, kPictureDepth, kIntroColour);
        // The title card over it, when the archive holds it.
        if (LAYOUT_INSTANCE* intro = IntroLayout(); intro != nullptr && intro->state == LAYOUT_STATE_SHOWN) Layout_Draw(intro, s.owner);
        // Counts the intro's background too, even when no title card was shown over it.
        ++g_draw.info.intros;
    }
    EndPicture();
}

void HighlightCreate_Draw2D()
{
    HIGHLIGHTCREATE_STATE& s = S();
    // Nothing of the panel is drawn while saving or during the intro, and the export is not told
    // of a frame.
    if (s.editMode == HC_MODE_SAVING || s.reelTime < 0.0f) return;
    if (Windowed()) DrawClipStrip();
    // Not tied to the windowed picture, unlike the strip, brackets and bar, so the slider also
    // shows in full screen.
    if (s.editMode == HC_MODE_SLIDER) DrawSlider();
    if (Windowed() && s.editMode != HC_MODE_TRIM && !HighlightCreate_IsViewOnly()) DrawBrackets();
    if (Windowed()) DrawPositionBar();
    // Reported after the panel is drawn, in full screen as well.
    ReelExport_FrameDrawn();
}

void HighlightCreate_DrawFreeCameraMarker()
{
    HIGHLIGHTCREATE_STATE& s = S();
    // The marker has a fixed place at the picture's centre, so it needs no camera data, only a
    // running editor.
    if (s.editorState != HC_STATE_RUNNING) return;
    // The steered camera's look-at point, marked on the picture's plane.
    Box(-3.0f, -3.0f, 3.0f, 3.0f, kStickerDepth, kMarkerColour);
    ++g_draw.info.markers;
}
