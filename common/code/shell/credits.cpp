/*
 * Plays a list of credit lines as pages that fade in, hold and fade out. A resource handler checks
 * the data as it loads, and Credits_Start then finds it and hands it to the roll. Credits_Update
 * spends the frame time on a small state machine that picks the next page when one has faded out,
 * and Credits_Draw lays out the current page from the same line list. All of it works on one
 * static roll, so a single set of credits can play at a time.
 */
#include "common/code/shell/credits.h"
#include "common/code/menus/gui.h"

#include <cstring>

#include "common/code/txt/gametext.h"
#include "common/code/txt/localize.h"
#include "core/lib.h"
#include "core/maths.h"
#include "gfx/cmdlist_device.h"
#include "gfx/view.h"

namespace {

constexpr uint32_t kTitleFont = 0x54C8C893u;
constexpr uint32_t kHeadingFont = 0x91EBFA7Cu;
constexpr uint32_t kNameFont = 0x50B42F9Bu;
constexpr uint32_t kSubtitleFont = 0x583A4659u;

constexpr float kPageTop = 45.0f;
constexpr float kPageBottom = 406.0f;
constexpr float kBlankAdvance = 15.0f;
constexpr float kFadeSeconds = 1.5f;
constexpr float kHoldSeconds = 4.0f;
// Wide enough that the text box's far edge does not come into play for ordinary lines; the
// alignment alone places them.
constexpr float kWrapWidth = 8192.0f;

struct CREDITS_MODULE {
    CREDITSRESOURCE_HANDLER handler;
    CREDITS_ROLL roll;
    alignas(16) CAMERA_VIEW ownView;
};

CREDITS_MODULE g_credits;

float Height(uint32_t fontId) { return FontStyle_GetLineHeight(fontId); }

// Smoothstep: flat at both ends, so a fade starts and stops gently. 0.25 gives 0.15625, 0.5 gives
// 0.5 and 1 gives 1.
float Smooth(float c) { return 3.0f * c * c - 2.0f * c * c * c; }

// Relies on the kinds' numeric order; a new kind placed between title and second pair counts as
// readable.
bool Readable(int32_t kind) { return kind >= CREDITS_KIND_TITLE && kind <= CREDITS_KIND_PAIR2; }

// The height a line takes while a page is being filled. Pairs are measured by the name's font, so
// the heading font has no influence on how many lines fit. Kinds not listed take no height.
float FillAdvance(const CREDITS_ROLL& r, int32_t kind) {
    switch (kind) {
        case CREDITS_KIND_TITLE: return Height(r.titleFont) * 1.7f;
        case CREDITS_KIND_PAIR: return Height(r.nameFont) * 1.7f - 1.0f;
        case CREDITS_KIND_SUBTITLE: return Height(r.subtitleFont) * 1.7f;
        case CREDITS_KIND_PAIR2: return Height(r.secondNameFont) * 1.7f;
        case CREDITS_KIND_BLANK: return kBlankAdvance;
        default: return 0.0f;
    }
}

// Expects alpha from 0 to 1 and an rgb value with an empty top byte. Alpha 1 gives 0xFF on top; a
// larger alpha would wrap under the mask instead of clamping.
uint32_t Colour(float alpha, uint32_t rgb) {
    return (static_cast<uint32_t>(Math_FloatToInt(alpha * 255.0f)) & 0xFFu) << 24 | rgb;
}

// alignment: the text object's (0 left, 1 right, 2 centre) at the anchor x.
void DrawText(uint32_t id, uint32_t fontId, float x, float y, int32_t alignment, uint32_t colour) {
    CREDITS_ROLL& r = g_credits.roll;
    // A full record list drops the entry, but the text is still drawn.
    if (r.drawnCount < CREDITS_DRAWN_CAPACITY) r.drawn[r.drawnCount++] = {id, fontId, x, y, alignment, colour};
    GAMETEXT text;
    // Puts the anchor on the box's left edge, right edge or middle. Right-aligned at 308, the box
    // runs from -7884 to 308.
    text.left = alignment == 0 ? x : alignment == 1 ? x - kWrapWidth : x - kWrapWidth * 0.5f;
    text.right = text.left + kWrapWidth;
    text.top = y;
    text.bottom = y + kWrapWidth;
    text.alignment = alignment;
    text.wrap = 0;
    text.style = 0;
    text.colour = colour;
    GameText_SetFontStyle(&text, fontId);
    Loc_FormatText(&text, nullptr, id);
}

}  // namespace

int32_t Credits_Check(const uint8_t* block, uint32_t size) {
    // A block under four bytes cannot hold the count, and size - 4 below would wrap around.
    if (block == nullptr || size < 4) return 0;
    int32_t count;
    std::memcpy(&count, block, 4);
    if (count < 0) return 0;
    // Multiplied in 64 bits, so a huge count cannot overflow into a small size and pass.
    return static_cast<uint64_t>(count) * sizeof(CREDITS_LINE) <= size - 4u ? 1 : 0;
}

// Returns 0 to refuse the resource. Paging and drawing later index the lines by the stored count
// without knowing the block's size, so the count has to be checked here.
int32_t CREDITSRESOURCE_HANDLER::Load(RESOURCE_RECORD* record, RESOURCE_DIRECTORY* directory) {
    uint8_t* block;
    const uint32_t size = Resource_FindBlockExtent(directory, record, RESOURCE_CLASS_DRAM, &block);
    if (block == nullptr) {
        ZQ_WARNING("credits refused: the resource has no data block");
        return 0;
    }
    if (!Credits_Check(block, size)) {
        ZQ_WARNING("credits refused: the count names more lines than the block holds");
        return 0;
    }
    return 1;
}

void Credits_RegisterHandler() {
    // An unlinked handler points to itself, so a second registration does nothing instead of
    // linking it twice.
    if (g_credits.handler.next != &g_credits.handler) return;
    ResourceHandler_LinkLast(&Resource_GetGlobal()->handlers, &g_credits.handler);
}

void Credits_UnregisterHandler() { ResourceHandler_Unlink(&g_credits.handler); }

CREDITSRESOURCE_HANDLER* Credits_GetHandler() { return &g_credits.handler; }

const CREDITS_ROLL* Credits_GetRoll() { return &g_credits.roll; }

// Keeps the pointer without copying the lines, so the data must outlive the roll or Credits_Stop
// must come first. The count is not checked here. Null data goes straight to done.
void Credits_StartWith(const CREDITS_DATA* data) {
    CREDITS_ROLL& r = g_credits.roll;
    r.titleFont = kTitleFont;
    r.headingFont = kHeadingFont;
    r.nameFont = kNameFont;
    r.subtitleFont = kSubtitleFont;
    r.secondNameFont = kSubtitleFont;
    r.state = CREDITS_START;
    // The first page is chosen by the first step, which continues from pageEnd, here 0.
    r.pageFirst = r.pageEnd = 0;
    r.timer = 0.0f;
    r.alpha = 0.0f;
    r.drawnCount = 0;
    r.data = data;
    if (data == nullptr) r.state = CREDITS_DONE;
}

void Credits_Start() {
    const void* data = Resource_Query(Resource_GetGlobal(), 0,
                                      RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, 0, CREDITS_RESOURCE_TYPE, nullptr, 0});
    Credits_StartWith(static_cast<const CREDITS_DATA*>(data));
}

// Dropping the data pointer lets the resource go. Afterwards updates do nothing, drawing just
// clears the screen, and Credits_IsDone gives 0, since idle is not done.
void Credits_Stop() {
    g_credits.roll.state = CREDITS_IDLE;
    g_credits.roll.data = nullptr;
}

// Starts where the last page ended and skips blanks and breaks, so a page opens with a readable
// line. With none left the roll is done and the page range is empty.
void Credits_NextPage() {
    CREDITS_ROLL& r = g_credits.roll;
    const int32_t count = r.data != nullptr ? r.data->count : 0;
    int32_t start = r.pageEnd;
    while (start < count && !Readable(r.data->lines[start].kind)) ++start;
    if (start >= count) {
        r.state = CREDITS_DONE;
        r.timer = 0.0f;
        r.pageFirst = r.pageEnd = count;
        return;
    }
    r.timer = 0.0f;
    r.alpha = 0.0f;
    r.state = CREDITS_FADE_IN;
    float height = kPageTop + FontStyle_GetAscent(r.titleFont);
    int32_t i = start;
    // The height is tested before a line is added, so the line that crosses the bottom still
    // belongs to the page. Starting at 65 with lines of 34, ten lines reach 405, still under 406,
    // and an eleventh is taken.
    while (i < count && height < kPageBottom) {
        const int32_t kind = r.data->lines[i++].kind;
        // The break has been counted already, so the next page starts after it.
        if (kind == CREDITS_KIND_BREAK) break;
        height += FillAdvance(r, kind);
    }
    r.pageFirst = start;
    r.pageEnd = i;
}

// Advances one state at most and returns the time it did not use. A step of 2 seconds into a fresh
// fade-in finishes it and returns 0.5 for the hold. A full page lasts 1.5 + 4 + 1.5 = 7 seconds.
float Credits_Step(float time) {
    CREDITS_ROLL& r = g_credits.roll;
    switch (r.state) {
        case CREDITS_START:
            Credits_NextPage();
            return time;
        case CREDITS_FADE_IN:
            r.timer += time;
            if (r.timer > kFadeSeconds) {
                const float excess = r.timer - kFadeSeconds;
                r.state = CREDITS_HOLD;
                r.timer = 0.0f;
                r.alpha = 1.0f;
                return excess;
            }
            r.alpha = Smooth(r.timer / kFadeSeconds);
            return 0.0f;
        case CREDITS_HOLD:
            r.timer += time;
            if (r.timer <= kHoldSeconds) {
                r.alpha = 1.0f;
                return 0.0f;
            }
            {
                const float excess = r.timer - kHoldSeconds;
                r.state = CREDITS_FADE_OUT;
                r.timer = 0.0f;
                return excess;
            }
        case CREDITS_FADE_OUT:
            r.timer += time;
            if (r.timer <= kFadeSeconds) {
                r.alpha = 1.0f - Smooth(r.timer / kFadeSeconds);
                return 0.0f;
            }
            {
                const float excess = r.timer - kFadeSeconds;
                // Sets up the next fade-in or the done state, and the excess time then runs on
                // into it.
                Credits_NextPage();
                return excess;
            }
        default:
            // Idle and done swallow the time, which ends the loop in Credits_Update.
            return 0.0f;
    }
}

void Credits_Update(float frameTime) {
    // Repeats until the time is used up, so a long frame can pass through several states without
    // slowing the roll.
    float left = Credits_Step(frameTime);
    while (left > 0.0f) left = Credits_Step(left);
}

int32_t Credits_IsDone() { return g_credits.roll.state == CREDITS_DONE ? 1 : 0; }

void Credits_Draw() {
    CREDITS_ROLL& r = g_credits.roll;
    r.drawnCount = 0;
    // Comes before the data test, so the screen is black even with nothing to show.
    Gfx_Clear(0xFF000000u, 0, 1.0f);
    if (r.data == nullptr) return;
    CAMERA_VIEW* view = Gui_GetScreenView();
    if (view == nullptr) {
        // Without a shared screen view a private one is set up afresh on each draw.
        View_InitScreen(&g_credits.ownView, nullptr);
        view = &g_credits.ownView;
    }
    alignas(16) CAMERA_VIEW kept;
    View_GetCurrent(&kept);
    View_Apply(view);
    float y = kPageTop + FontStyle_GetAscent(r.titleFont);
    const uint32_t bright = Colour(r.alpha, 0xC8C8C8u);
    const uint32_t dim = Colour(r.alpha, 0x808080u);
    for (int32_t i = r.pageFirst; i < r.pageEnd && i < r.data->count; ++i) {
        const CREDITS_LINE& line = r.data->lines[i];
        switch (line.kind) {
            case CREDITS_KIND_BLANK:
                y += kBlankAdvance;
                break;
            case CREDITS_KIND_TITLE:
            case CREDITS_KIND_SUBTITLE: {
                const uint32_t font = line.kind == CREDITS_KIND_TITLE ? r.titleFont : r.subtitleFont;
                // The anchor x of 320 is the centre that headings and names are also arranged
                // around.
                DrawText(line.first, font, 320.0f, y, 2, bright);
                y += Height(font) * 1.7f;
                break;
            }
            case CREDITS_KIND_PAIR:
            case CREDITS_KIND_PAIR2: {
                // A heading shared by consecutive lines is drawn once, on the first of them.
                if (i == r.pageFirst || line.first != r.data->lines[i - 1].first) {
                    // Headings end at 308 and names start at 332, leaving a gap of 24 around 320.
                    // The first line of a page gets its heading even if the previous page ended
                    // with the same one.
                    DrawText(line.first, r.headingFont, 308.0f, y, 1, bright);
                }
                const uint32_t font = line.kind == CREDITS_KIND_PAIR ? r.nameFont : r.secondNameFont;
                DrawText(line.second, font, 332.0f, y, 0, dim);
                y += Height(font) * 1.7f - 1.0f;
                break;
            }
            default:
                break;
        }
    }
    View_Apply(&kept);
}
