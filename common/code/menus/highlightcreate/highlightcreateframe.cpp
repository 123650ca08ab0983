// The playback screen's frame: the owner pad drives the timeline (play, scrub, skip, the full
// view, the palette), the palette's cells, the sliders and the picture export.
#include <cmath>

#include "common/code/menus/highlightcreate/highlightcreate_local.h"
#include "common/code/shell/gamequeries.h"
#include "common/code/camera/camera.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "common/code/menus/highlightcreate/reel.h"
#include "common/code/menus/highlightcreate/reelplay.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/replay/replaybuffer.h"

namespace {

// Runs the playback screen one frame at a time. HighlightCreate_Frame picks a handler by the edit
// mode in the shared state; the handler reads the owner pad, changes that state and calls the reel
// functions. The timeline opens the palette, a palette cell's action may choose another mode, and
// HighlightCreate_ToTimeline leads back. Steps that last over several frames, such as marking a
// segment or setting a pending event's value, keep their progress in the shared state. The
// direction callbacks at the end move the palette cell or the slider value that the frame handlers
// later read.
constexpr uint32_t kPalette = 0x1, kPrimary = 0x4, kSecondary = 0xA, kFullScreen = 0x20, kPrevious = 0x40,
                   kNext = 0x80;
constexpr float kPaletteOpening = 0.25f;
// 0.35 squared, so the stick's x * x + y * y can be compared without a square root.
constexpr float kStickDeadZoneSquared = 0.1225f;
// Seconds that must lie between the two marks, and between the first mark and the end of its clip.
constexpr float kMarkGap = 0.1f;
constexpr float kTrimGap = 1.0f;

REEL_RECORD& Reel() { return *HighlightCreate_GetRecord(); }
HIGHLIGHTCREATE_STATE& S() { return *HighlightCreate_State(); }

// Up to 0.05 the trigger counts as released; beyond it the curve starts near 0.25 and rises with
// the cube, so a half pull gives 2.25 * 0.125 + 0.25 = 0.53 and a full one 2.5. The result is
// therefore exactly zero or at least 0.25, which lets callers test it against 0.
float ScrubSpeed(float trigger) { return trigger > 0.05f ? 2.25f * trigger * trigger * trigger + 0.25f : 0.0f; }

void EndMarking() { S().flags &= ~static_cast<uint32_t>(HC_FLAG_MARKING | HC_FLAG_MARKS_AGAIN); }

float SourceTime()
{
    const int32_t clip = S().currentClip;
    REPLAY_BUFFER* track = clip >= 0 && clip < S().clipCount ? Reel().clips[clip].track : nullptr;
    return track != nullptr ? ReplayBuffer_GetTime(track) : S().clipTime;
}

// The repeated kind: the action plays forwards, then backwards, as many passes as asked for.
void RepeatedPasses()
{
    HIGHLIGHTCREATE_STATE& s = S();
    // One turn adds a forward segment and a reversed one, so answering yes twice leaves three
    // pairs. The seek back to the second mark starts every turn from the same place.
    for (;;) {
        ReelPlay_Seek(s.markBReel);
        int32_t end = -1;
        if (!Reel_AddSegment(s.reelTime, &end)) return;  // refused: marking stays on
        if (end < 0 || end >= Reel().eventCount) {
            EndMarking();
            return;
        }
        const float at = s.reelTime;
        int32_t second = -1;
        if (!Reel_AddSegment(at, &second) || !Reel_ReverseSegment(at)) {
            EndMarking();
            return;
        }
        if (!HighlightCreate_Ask(HC_TEXT_ANOTHER_PASS)) {
            EndMarking();
            return;
        }
    }
}

// Three presses make a segment: the first sets mark A, the second mark B, the third places it.
// Each mark is held twice, in source time for the distance checks and in reel time for the events.
void MarkPress()
{
    HIGHLIGHTCREATE_STATE& s = S();
    const float t = SourceTime();
    const float length = s.currentClip >= 0 && s.currentClip < s.clipCount ? Reel().clips[s.currentClip].length : 0.0f;
    if (s.markAReel == HC_MARK_UNSET) {
        // In a clip 8 seconds long the first mark must lie before 7.9. Without a current clip the
        // length is 0, so a time from 0 up is refused.
        if (t >= length - kMarkGap) return HighlightCreate_Message(HC_TEXT_MARK_TOO_LATE);
        if (Reel_IsInSegment(s.reelTime, 0)) return HighlightCreate_Message(HC_TEXT_NO_NESTING);
        s.markASource = t;
        s.markAReel = s.reelTime;
        return;
    }
    if (s.markBReel == HC_MARK_UNSET) {
        if (Reel_IsInSegment(s.reelTime, 0)) return HighlightCreate_Message(HC_TEXT_NO_NESTING);
        if (t <= s.markASource + kMarkGap) return HighlightCreate_Message(HC_TEXT_MARK_TOO_EARLY);
        // Neither mark may lie in a segment, yet a whole one can sit between them; its end event
        // gives that away.
        for (int32_t i = 0; i < Reel().eventCount; ++i) {
            const REEL_EVENT& e = Reel().events[i];
            if (e.kind == REEL_EVENT_SEGMENT_END && e.time > s.markAReel && e.time < s.reelTime)
                return HighlightCreate_Message(HC_TEXT_NO_NESTING);
        }
        s.markBSource = t;
        s.markBReel = s.reelTime;
        return;
    }
    if (s.segmentKind != 0) return RepeatedPasses();
    const uint32_t choices[2] = {HC_TEXT_FORWARD, HC_TEXT_BACKWARD};
    const int32_t way = HighlightCreate_Choose(HC_TEXT_WHICH_WAY, choices, 2, nullptr);
    if (way < 0) {
        s.flags &= ~static_cast<uint32_t>(HC_FLAG_MARKS_AGAIN);
        return;
    }
    int32_t end = -1;
    if (!Reel_AddSegment(s.reelTime, &end)) return;
    if (way == 1) Reel_ReverseSegment(s.reelTime);
    // With the marking flag gone, the again flag alone still makes TimelineFrame send the primary
    // button here instead of to play and pause.
    s.flags &= ~static_cast<uint32_t>(HC_FLAG_MARKING);
    if (HighlightCreate_Ask(HC_TEXT_AGAIN))
        s.flags |= HC_FLAG_MARKS_AGAIN;
    else
        s.flags &= ~static_cast<uint32_t>(HC_FLAG_MARKS_AGAIN);
}

void TimelineFrame(MENU_CONTROLLER* c, float dt)
{
    HIGHLIGHTCREATE_STATE& s = S();
    const bool viewOnly = HighlightCreate_IsViewOnly() != 0;
    const float target = (s.flags & HC_FLAG_FULL_SCREEN) ? 1.0f : 0.0f;
    // Moves by dt towards the target and stops on it: a full change of view takes one second.
    s.fullScreen = s.fullScreen < target ? std::fmin(target, s.fullScreen + dt) : std::fmax(target, s.fullScreen - dt);
    float speed = 0.0f;
    if (!viewOnly) {
        speed = ScrubSpeed(Menu_GetAnalogButton(c, s.ownerPad, 0, 5));
        if (speed == 0.0f) speed = -ScrubSpeed(Menu_GetAnalogButton(c, s.ownerPad, 0, 4));
    }
    s.scrubSpeed = speed;
    float step = 0.0f;
    if (speed != 0.0f) {
        s.playing = 0;
        ReelSfx_StopAll();
        step = speed * dt;
    } else if (s.playing) {
        // Negative reel time is the intro, which plays at normal rate whatever speed the reel is
        // set to.
        step = dt * (s.reelTime < 0.0f ? 1.0f : s.speed);
    } else {
        s.freezeLeft = 0.0f;
    }
    // Taken once, before MarkPress can clear the flags: the press that ends marking must not also
    // toggle play further down.
    const bool marking = (s.flags & (HC_FLAG_MARKING | HC_FLAG_MARKS_AGAIN)) != 0;
    if (!viewOnly && (s.flags & HC_FLAG_STEERING) == 0 && s.reelTime >= 0.0f) {
        const float x = Menu_GetAnalogButton(c, s.ownerPad, 0, 0), y = Menu_GetAnalogButton(c, s.ownerPad, 0, 1);
        if (x * x + y * y > kStickDeadZoneSquared) ReelPlay_StartFreeCamera();
    }
    if (step != 0.0f && (s.flags & HC_FLAG_STEERING)) {
        s.flags &= ~static_cast<uint32_t>(HC_FLAG_STEERING);
        ReelPlay_ApplyCamera();
    }
    if (s.flags & HC_FLAG_STEERING) ReelPlay_SteerFreeCamera();
    if (marking && step != 0.0f && s.currentClip >= 0 && s.currentClip < s.clipCount) {
        // Marking keeps the play position inside the clip.
        const float length = Reel().clips[s.currentClip].length;
        // At clipTime 7.9 in a clip of 8 a step of 0.2 is cut to 0.1; backwards from 0.1 a step of
        // -0.3 becomes -0.1.
        if (s.clipTime + step > length) step = length - s.clipTime;
        if (s.clipTime + step < 0.0f) step = -s.clipTime;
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
            // Exactly on a clip's start the skip goes to the clip before it; otherwise a second
            // press would stay where it is.
            if (s.clipTime == 0.0f && clip > 0) --clip;
            float to = Reel_ClipStart(clip);
            // The events must be in time order for this: searching from the end, the first one
            // before the play position is the nearest. With a clip start of 10 and events at 4 and
            // 12, position 14 goes to 12 and position 11 to 10.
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
    if ((pressed & kPrimary) && marking) MarkPress();
    // Takes back one step a press: mark B, then mark A, then marking itself.
    if ((pressed & kSecondary) && (s.flags & HC_FLAG_MARKING)) {
        if (s.markBReel != HC_MARK_UNSET) {
            s.markBSource = s.markBReel = HC_MARK_UNSET;
        } else if (s.markAReel != HC_MARK_UNSET) {
            s.markASource = s.markAReel = HC_MARK_UNSET;
        } else {
            EndMarking();
            s.helpText = 15;
        }
    }
    if (s.flags & HC_FLAG_MARKING) {
        // The help follows the number of marks: 17 to 19 for kind 0, 20 to 22 for the others.
        const int32_t marks = s.markAReel == HC_MARK_UNSET ? 0 : (s.markBReel == HC_MARK_UNSET ? 1 : 2);
        s.helpText = (s.segmentKind == 0 ? 17 : 20) + marks;
    }
    if ((pressed & kPrimary) && !marking && s.reelTime < s.reelLength) {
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

}  // namespace

// Forgets the pending event's row but leaves the event on the reel. Code that wants it gone must
// call HighlightCreate_DropPendingEvent first, while the row is still known.
void HighlightCreate_ToTimeline()
{
    S().editMode = HC_MODE_TIMELINE;
    S().helpText = 15;
    S().eventRow = -1;
}

// The pending event of a list, slider or placement goes when the step is backed out of.
void HighlightCreate_DropPendingEvent()
{
    HIGHLIGHTCREATE_STATE& s = S();
    if (s.eventRow >= 0 && s.eventRow < Reel().eventCount) Reel_DeleteEvent(s.eventRow);
    s.eventRow = -1;
}

// Direction clamps with this range and the layout's slider animation scales with it, so value and
// picture agree. A sticker has two steps: length, then scale.
HC_SLIDER_RANGE HighlightCreate_SliderRange(int32_t kind, int32_t step)
{
    if (kind == HC_CELL_STICKER) return step == 0 ? HC_SLIDER_RANGE{0.01f, 3.0f, 0.1f} : HC_SLIDER_RANGE{0.5f, 1.0f, 0.025f};
    return HC_SLIDER_RANGE{0.1f, 3.0f, 0.1f};
}

void HighlightCreate_TrimFrame(MENU_CONTROLLER* c)
{
    HIGHLIGHTCREATE_STATE& s = S();
    REPLAY_BUFFER* source = Reel_GetSourceTrack();
    const float dt = c != nullptr ? c->frameTime : 0.0f;
    float speed = ScrubSpeed(Menu_GetAnalogButton(c, s.ownerPad, 0, 5));
    if (speed == 0.0f) speed = -ScrubSpeed(Menu_GetAnalogButton(c, s.ownerPad, 0, 4));
    if (source == nullptr) return;
    ReelPlay_SteerFreeCamera();
    if (speed != 0.0f) {
        ReplayBuffer_Advance(source, speed * dt);
        ReplayBuffer_Play(source);
        return;
    }
    ReplayBuffer_Advance(source, 0.0f);
    if ((Menu_GetPadButtons(c, s.ownerPad, 0) & kPrimary) == 0) return;
    const float t = ReplayBuffer_GetTime(source);
    const uint32_t choices[4] = {HC_TEXT_IN_POINT, HC_TEXT_OUT_POINT, HC_TEXT_ACCEPT, HC_TEXT_CANCEL_TRIM};
    switch (HighlightCreate_Choose(HC_TEXT_TRIM, choices, 4, nullptr)) {
    case 0:
        // With the out point at 20 the in point must be before 19; the out point keeps the same
        // one-second distance from its side.
        if (t >= s.outPoint - kTrimGap) return HighlightCreate_Message(HC_TEXT_IN_TOO_LATE);
        s.inPoint = t;
        break;
    case 1:
        if (t <= s.inPoint + kTrimGap) return HighlightCreate_Message(HC_TEXT_OUT_TOO_EARLY);
        s.outPoint = t;
        break;
    case 2:
        // A trim of a clip already on the reel is confirmed first. A new one is captured and then
        // added, in that order, because Reel_AddClip needs the size the capture hands back.
        if ((s.flags & HC_FLAG_TRIM_NEW) == 0) {
            if (HighlightCreate_Ask(HC_TEXT_TRIM_SURE) && !Reel_TrimClip()) HighlightCreate_Message(HC_TEXT_TRIM_FAILED);
        } else if (s.clipCount < static_cast<int32_t>(REEL_MAX_CLIPS)) {
            uint32_t size = 0;
            if (Reel_CaptureClip(s.clipEnd, &size))
                Reel_AddClip(size);
            else
                HighlightCreate_Message(HC_TEXT_TRIM_FAILED);
        }
        s.flags &= ~static_cast<uint32_t>(HC_FLAG_TRIM_NEW);
        HighlightCreate_ToTimeline();
        ReelPlay_ApplyCamera();
        break;
    case 3:
        ReelPlay_Seek(Reel_ClipStart(s.currentClip));
        s.flags &= ~static_cast<uint32_t>(HC_FLAG_TRIM_NEW);
        HighlightCreate_ToTimeline();
        break;
    // Any other answer leaves trim mode open with both points unchanged.
    default: break;
    }
}

void HighlightCreate_PaletteFrame(MENU_CONTROLLER* c)
{
    HIGHLIGHTCREATE_STATE& s = S();
    const float dt = c != nullptr ? c->frameTime : 0.0f;
    s.paletteTime += dt;
    if (s.paletteTime < kPaletteOpening) return;
    const uint32_t pressed = Menu_GetPadButtons(c, s.ownerPad, 0);
    if (pressed & kPalette) {
        s.icon = 5;
        HighlightCreate_ToTimeline();
        return;
    }
    if (pressed & kPrimary) {
        HighlightCreate_PaletteAction(c, s.paletteRow * 3 + s.paletteColumn);
        // An action that needs more input has set another mode, which must stand; one that was
        // done at once leaves the palette mode as it was, and the palette closes.
        if (s.editMode == HC_MODE_PALETTE) HighlightCreate_ToTimeline();
    }
}

// Works on an event that is already on the reel at eventRow: the secondary button deletes it, the
// primary one writes the slider's value into it.
void HighlightCreate_SliderFrame(MENU_CONTROLLER* c)
{
    HIGHLIGHTCREATE_STATE& s = S();
    const uint32_t pressed = Menu_GetPadButtons(c, s.ownerPad, 0);
    if (pressed & kSecondary) {
        if (s.sliderKind == HC_CELL_STICKER) s.stickerLength = 0.0f;
        HighlightCreate_DropPendingEvent();
        HighlightCreate_ToTimeline();
        return;
    }
    if ((pressed & kPrimary) == 0) return;
    const int32_t row = s.eventRow;
    REEL_EVENT* e = row >= 0 && row < Reel().eventCount ? &Reel().events[row] : nullptr;
    if (e == nullptr) {
        HighlightCreate_ToTimeline();
        return;
    }
    switch (s.sliderKind) {
    case HC_CELL_STICKER:
        // The first press stores the length and turns the slider over to scale, starting at 0.75,
        // the middle of 0.5 to 1. The second writes both into the event and goes on to placing.
        if (s.sliderStep == 0) {
            s.stickerLength = s.stickerLeft = s.sliderValue;
            s.stickerX = 0.0f;
            s.stickerY = 0.5f * static_cast<float>(s.screenHeight);
            s.sliderStep = 1;
            s.sliderValue = s.stickerScale = 0.75f;
            s.helpText = 27;
        } else {
            e->vectorA[2] = s.stickerScale = s.sliderValue;
            e->b.f = s.stickerLength;
            s.editMode = HC_MODE_STICKER;
            s.helpText = 28;
            HighlightCreate_Message(HC_TEXT_PLACE_STICKER);
        }
        break;
    case HC_CELL_SPEED:
    case HC_CELL_FREEZE:
    case HC_CELL_FLASH:
        e->b.f = s.sliderValue;
        ReelPlay_ApplyEvent(row, s.reelTime, 0.0f);
        HighlightCreate_ToTimeline();
        break;
    default:
        HighlightCreate_DropPendingEvent();
        HighlightCreate_ToTimeline();
        break;
    }
}

void HighlightCreate_Frame(MENU_CONTROLLER* c)
{
    if (c == nullptr) return;
    HIGHLIGHTCREATE_STATE& s = S();
    const float dt = c->frameTime;
    // A popup or another menu on top stops the editor's frame. The flag remembers it, so on return
    // the sounds resume once, and then just if the reel was playing.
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
    ReelExport_Tick();
    // The game's own update does not run under the editor: the reel's wipes move on here.
    Overlay_UpdateAll(c, dt);
    switch (s.editMode) {
    case HC_MODE_TRIM: HighlightCreate_TrimFrame(c); break;
    case HC_MODE_TIMELINE: TimelineFrame(c, dt); break;
    case HC_MODE_CAMERA: HighlightCreate_CameraPlaceFrame(c); break;
    case HC_MODE_EXPORT: ReelExport_Frame(); break;
    case HC_MODE_STICKER: HighlightCreate_StickerPlaceFrame(c); break;
    case HC_MODE_PALETTE: HighlightCreate_PaletteFrame(c); break;
    case HC_MODE_LIST: HighlightCreate_ListFrame(c); break;
    case HC_MODE_SLIDER: HighlightCreate_SliderFrame(c); break;
    default: break;
    }
    // The game's frame is not there to move its camera either: the view the replay's scene is drawn through
    // follows the players the playback poses.
    if (GameQuery_IsLoaded() && HighlightCreate_GetPlayingTrack() != nullptr) Camera_Update(dt);
}

namespace {

void Direction(int32_t dx, int32_t dy)
{
    HIGHLIGHTCREATE_STATE& s = S();
    if (s.editMode == HC_MODE_PALETTE) {
        // Adding the count before the remainder keeps it from going negative: up from row 0 gives
        // (0 - 1 + 5) % 5 = 4.
        s.paletteRow = (s.paletteRow + dy + 5) % 5;
        s.paletteColumn = (s.paletteColumn + dx + 3) % 3;
        s.helpText = s.paletteRow * 3 + s.paletteColumn;
    } else if (s.editMode == HC_MODE_LIST && dy != 0) {
        ReelMusic_Preview(dy);
    } else if (s.editMode == HC_MODE_SLIDER && dx != 0) {
        const HC_SLIDER_RANGE r = HighlightCreate_SliderRange(s.sliderKind, s.sliderStep);
        s.sliderValue = std::fmin(r.maximum, std::fmax(r.minimum, s.sliderValue + static_cast<float>(dx) * r.step));
    }
}

}  // namespace

void HighlightCreate_Up(MENU_CONTROLLER*) { Direction(0, -1); }
void HighlightCreate_Down(MENU_CONTROLLER*) { Direction(0, 1); }
void HighlightCreate_Left(MENU_CONTROLLER*) { Direction(-1, 0); }
void HighlightCreate_Right(MENU_CONTROLLER*) { Direction(1, 0); }
