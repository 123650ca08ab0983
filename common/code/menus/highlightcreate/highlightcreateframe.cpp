// The playback screen's frame: the owner pad drives the timeline (play, scrub, skip, the full
// view, the palette), the palette's cells, the sliders and the picture export.
#include <cmath>

#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "common/code/menus/highlightcreate/reel.h"
#include "common/code/menus/highlightcreate/reelplay.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/replay/highlightexport.h"
#include "common/code/replay/replaybuffer.h"

namespace {

constexpr uint32_t kPalette = 0x1, kPrimary = 0x4, kSecondary = 0xA, kFullScreen = 0x20, kPrevious = 0x40,
                   kNext = 0x80;
constexpr float kPaletteOpening = 0.25f;

REEL_RECORD& Reel() { return *HighlightCreate_GetRecord(); }
HIGHLIGHTCREATE_STATE& S() { return *HighlightCreate_State(); }

// The slider's range and step by kind and step.
struct SLIDER_RANGE {
    float minimum, maximum, step;
};

SLIDER_RANGE SliderRange(int32_t kind, int32_t step)
{
    if (kind == HC_CELL_STICKER) return step == 0 ? SLIDER_RANGE{0.01f, 3.0f, 0.1f} : SLIDER_RANGE{0.5f, 1.0f, 0.025f};
    return SLIDER_RANGE{0.1f, 3.0f, 0.1f};
}

float ScrubSpeed(float trigger) { return trigger > 0.05f ? 2.25f * trigger * trigger * trigger + 0.25f : 0.0f; }

void ToTimeline()
{
    S().editMode = HC_MODE_TIMELINE;
    S().helpText = 15;
    S().eventRow = -1;
}

// The pending event of a list or slider goes when the edit is backed out of.
void DropPendingEvent()
{
    HIGHLIGHTCREATE_STATE& s = S();
    if (s.eventRow >= 0 && s.eventRow < Reel().eventCount) Reel_DeleteEvent(s.eventRow);
    s.eventRow = -1;
}

void TimelineFrame(MENU_CONTROLLER* c, float dt)
{
    HIGHLIGHTCREATE_STATE& s = S();
    const bool viewOnly = HighlightCreate_IsViewOnly() != 0;
    const float target = (s.flags & HC_FLAG_FULL_SCREEN) ? 1.0f : 0.0f;
    s.fullScreen = s.fullScreen < target ? std::fmin(target, s.fullScreen + dt) : std::fmax(target, s.fullScreen - dt);
    float speed = 0.0f;
    if (!viewOnly) {
        speed = ScrubSpeed(Menu_GetAnalogButton(c, s.ownerPad, 0, 5));
        if (speed == 0.0f) speed = -ScrubSpeed(Menu_GetAnalogButton(c, s.ownerPad, 0, 4));
    }
    float step = 0.0f;
    if (speed != 0.0f) {
        s.playing = 0;
        ReelSfx_StopAll();
        step = speed * dt;
    } else if (s.playing) {
        step = dt * (s.reelTime < 0.0f ? 1.0f : s.speed);
    } else {
        s.freezeLeft = 0.0f;
    }
    if (step != 0.0f) ReelPlay_Step(step);
    const uint32_t pressed = Menu_GetPadButtons(c, s.ownerPad, 0);
    const bool steering = (s.flags & HC_FLAG_STEERING) != 0;
    if ((pressed & kPrevious) && !viewOnly && !steering) {
        s.icon = 2;
        s.playing = 0;
        if (s.reelTime <= 0.0f) {
            s.reelTime = -s.introLength;
        } else {
            int32_t clip = s.currentClip;
            if (s.clipTime == 0.0f && clip > 0) --clip;
            float to = Reel_ClipStart(clip);
            for (int32_t i = Reel().eventCount - 1; i >= 0; --i)
                if (Reel().events[i].time < s.reelTime) {
                    if (Reel().events[i].time > to) to = Reel().events[i].time;
                    break;
                }
            ReelPlay_Seek(to);
        }
    }
    if ((pressed & kNext) && !viewOnly && !steering) {
        s.icon = 1;
        s.playing = 0;
        if (s.reelTime < 0.0f) {
            ReelPlay_Seek(0.0f);
        } else {
            float to = Reel_ClipEnd(s.currentClip);
            for (int32_t i = 0; i < Reel().eventCount; ++i)
                if (Reel().events[i].time > s.reelTime) {
                    if (Reel().events[i].time < to) to = Reel().events[i].time;
                    break;
                }
            ReelPlay_Seek(to);
        }
    }
    if ((pressed & kPrimary) && (s.flags & HC_FLAG_MARKING) == 0 && s.reelTime < s.reelLength) {
        s.icon = 3;
        s.playing = !s.playing;
        if (s.playing)
            ReelSfx_ResumeAll();
        else
            ReelSfx_PauseAll();
    }
    if ((pressed & kFullScreen) && !viewOnly) {
        s.icon = 4;
        s.flags ^= HC_FLAG_FULL_SCREEN;
    }
    // The palette needs the whole editing panel in view and the reel itself under the play position.
    if ((pressed & kPalette) && !viewOnly && s.reelTime >= 0.0f && s.fullScreen == 0.0f) {
        s.icon = 5;
        s.editMode = HC_MODE_PALETTE;
        s.paletteRow = s.paletteColumn = 0;
        s.paletteTime = 0.0f;
        s.helpText = 0;
        s.flags &= ~static_cast<uint32_t>(HC_FLAG_MARKING | HC_FLAG_MARKS_AGAIN);
        s.markASource = s.markAReel = s.markBSource = s.markBReel = HC_MARK_UNSET;
        ReelSfx_StopAll();
    }
}

void PaletteFrame(MENU_CONTROLLER* c, float dt)
{
    HIGHLIGHTCREATE_STATE& s = S();
    s.paletteTime += dt;
    if (s.paletteTime < kPaletteOpening) return;
    const uint32_t pressed = Menu_GetPadButtons(c, s.ownerPad, 0);
    if (pressed & kPalette) {
        s.icon = 5;
        ToTimeline();
        return;
    }
    if (pressed & kPrimary) {
        HighlightCreate_PaletteAction(c, s.paletteRow * 3 + s.paletteColumn);
        if (s.editMode == HC_MODE_PALETTE) ToTimeline();
    }
}

void SliderFrame(MENU_CONTROLLER* c)
{
    HIGHLIGHTCREATE_STATE& s = S();
    const uint32_t pressed = Menu_GetPadButtons(c, s.ownerPad, 0);
    if (pressed & kSecondary) {
        if (s.sliderKind == HC_CELL_STICKER) s.stickerLength = 0.0f;
        DropPendingEvent();
        ToTimeline();
        return;
    }
    if ((pressed & kPrimary) == 0) return;
    const int32_t row = s.eventRow;
    REEL_EVENT* e = row >= 0 && row < Reel().eventCount ? &Reel().events[row] : nullptr;
    if (e == nullptr) {
        ToTimeline();
        return;
    }
    switch (s.sliderKind) {
    case HC_CELL_STICKER:
        if (s.sliderStep == 0) {
            s.stickerLength = s.stickerLeft = s.sliderValue;
            s.stickerX = 0.0f;
            s.stickerY = 0.5f * static_cast<float>(s.screenHeight);
            s.sliderStep = 1;
            s.sliderValue = s.stickerScale = 0.75f;
            s.helpText = 27;
        } else {
            e->vectorA[0] = s.stickerX;
            e->vectorA[1] = s.stickerY;
            e->vectorA[2] = s.sliderValue;
            e->vectorA[3] = 1.0f;
            e->b.f = s.stickerLength;
            ReelPlay_ApplyEvent(row, s.reelTime, 0.0f);
            ToTimeline();
        }
        break;
    case HC_CELL_SPEED:
    case HC_CELL_FREEZE:
    case HC_CELL_FLASH:
        e->b.f = s.sliderValue;
        ReelPlay_ApplyEvent(row, s.reelTime, 0.0f);
        ToTimeline();
        break;
    default:
        DropPendingEvent();
        ToTimeline();
        break;
    }
}

}  // namespace

void HighlightCreate_Frame(MENU_CONTROLLER* c)
{
    if (c == nullptr) return;
    HIGHLIGHTCREATE_STATE& s = S();
    const float dt = c->frameTime;
    const bool locked = c->popup != nullptr || Menu_GetTop(c) != &HighlightCreate_PlaybackMenu;
    if (locked) {
        s.flags |= HC_FLAG_INPUT_LOCKED;
        ReelSfx_PauseAll();
        return;
    }
    if (s.flags & HC_FLAG_INPUT_LOCKED) {
        s.flags &= ~static_cast<uint32_t>(HC_FLAG_INPUT_LOCKED);
        if (s.playing) ReelSfx_ResumeAll();
    }
    switch (s.editMode) {
    case HC_MODE_TIMELINE: TimelineFrame(c, dt); break;
    case HC_MODE_PALETTE: PaletteFrame(c, dt); break;
    case HC_MODE_SLIDER: SliderFrame(c); break;
    default: break;
    }
}

namespace {

void Direction(int32_t dx, int32_t dy)
{
    HIGHLIGHTCREATE_STATE& s = S();
    if (s.editMode == HC_MODE_PALETTE) {
        s.paletteRow = (s.paletteRow + dy + 5) % 5;
        s.paletteColumn = (s.paletteColumn + dx + 3) % 3;
        s.helpText = s.paletteRow * 3 + s.paletteColumn;
    } else if (s.editMode == HC_MODE_SLIDER && dx != 0) {
        const SLIDER_RANGE r = SliderRange(s.sliderKind, s.sliderStep);
        s.sliderValue = std::fmin(r.maximum, std::fmax(r.minimum, s.sliderValue + static_cast<float>(dx) * r.step));
    }
}

}  // namespace

void HighlightCreate_Up(MENU_CONTROLLER*) { Direction(0, -1); }
void HighlightCreate_Down(MENU_CONTROLLER*) { Direction(0, 1); }
void HighlightCreate_Left(MENU_CONTROLLER*) { Direction(-1, 0); }
void HighlightCreate_Right(MENU_CONTROLLER*) { Direction(1, 0); }

void ReelExport_Start()
{
    HIGHLIGHTCREATE_STATE& s = S();
    s.flags &= ~static_cast<uint32_t>(HC_FLAG_FRAME_WAITING);
    s.exportFrameStep = Reel_GetOutputLength() < 18.0f ? 1.0f / 30.0f : 1.0f / 15.0f;
    HIGHLIGHT_EXPORT* job = HighlightExport_Get();
    if (job != nullptr) {
        job->frameInterval = s.exportFrameStep;
        HighlightExport_Start(job, s.ownerPad);
    }
    if (job == nullptr || !job->active) {
        ToTimeline();
        return;
    }
    if (job->mode == HIGHLIGHT_EXPORT_MODE_ONE_FRAME) s.playing = 0;
}
