/*
 * Turns director commands into calls on the camera director, the driven slot, the position choice,
 * the interests, the timers and the reels, and keeps no state of its own. One-byte values pass
 * through Byte, and subject ids through Resolve, which cancels the whole command when one names
 * nobody. Focus and eye commands reach the slot through Moving, which first drops the cached
 * positions, while lens and effects commands use Slot. Some commands depend on order: an animator
 * channel is selected before its values are written, and a blend curve is set before the blend
 * that uses it.
 */
#include "common/code/camera/cameracommands.h"

#include "common/code/camera/camerachoice.h"
#include "common/code/camera/cameradirector.h"
#include "common/code/camera/interests.h"
#include "common/code/replay/highlightreel.h"
#include "common/code/director/director.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;

// Keeps the low eight bits, so 300 becomes 44 and 256 becomes 0, which as a subject id means
// nobody.
int32_t Byte(uint32_t v) { return static_cast<int32_t>(v & 0xFFu); }

// Fetched again for each command, because the director decides which slot is driven and a kept
// pointer could name the wrong one later.
CAMERA_SLOT* Slot() { return CameraDirector_GetDrivenSlot(); }

// A command that moves the focus or the eye makes every prepared position stale.
CAMERA_SLOT* Moving()
{
    CameraPositionChoice_Invalidate();
    return Slot();
}

// The id 0 names nobody; an id that names nobody now cancels the command.
bool Player(uint32_t id, PLAYER_RECORD** out)
{
    *out = nullptr;
    // Success with a null record: callers must tell this apart from the false below, which also
    // leaves the record null.
    if (Byte(id) == 0) return true;
    GAME_PLAYER* p = DirectorSubject_GetPlayer(Byte(id));
    if (p == nullptr) return false;
    *out = reinterpret_cast<PLAYER_RECORD*>(p);  // a game player begins with its record
    return true;
}

// Same contract as Player: id 0 gives true with a null team, and an unknown id gives false.
bool Team(uint32_t id, TEAM_RECORD** out)
{
    *out = Byte(id) == 0 ? nullptr : DirectorSubject_GetTeam(Byte(id));
    return Byte(id) == 0 || *out != nullptr;
}

// The records behind one command's ids; null stands for an id of 0. Read them only after Resolve
// has returned true.
struct SUBJECTS {
    PLAYER_RECORD* player;
    PLAYER_RECORD* second;
    TEAM_RECORD* team;
    TEAM_RECORD* other;
};

bool Resolve(uint32_t player, uint32_t second, uint32_t team, uint32_t other, SUBJECTS* s)
{
    // The chain stops at the first id that fails, and the fields after it are never written. With
    // a stale player id, for example, second, team and other stay uninitialised, so a caller has
    // to return without reading them.
    return Player(player, &s->player) && Player(second, &s->second) && Team(team, &s->team) && Team(other, &s->other);
}

// Selects and restarts a focus channel but leaves its vector as it was. The selection stays in
// currentChannel, which is how a following CamCmd_FocusAnimatorValues or CamCmd_FocusAnimatorValue
// knows where to write.
void FocusChannel(int32_t k, float duration)
{
    CAMERA_FOCUS_ANIMATOR& a = Moving()->focusAnimator;
    a.currentChannel = k;
    FOCUS_ANIMATOR_CHANNEL& c = a.channels[k];
    c.duration = duration;
    c.active = 1;
    c.time = 0.0f;
}

void PositionChannel(int32_t k, float duration)
{
    CAMERA_POSITION_ANIMATOR* a = &Moving()->positionAnimator;
    // The selection has to come first: CameraPositionAnimator_GetChannel takes no index and works
    // from the animator alone.
    CameraPositionAnimator_SelectChannel(a, k);
    POSITION_ANIMATOR_CHANNEL* c = CameraPositionAnimator_GetChannel(a);
    c->duration = duration;
    c->active = 1;
    // The clock goes back to zero so that a channel used earlier runs its new duration from the
    // start.
    c->time = 0.0f;
}

// Callers pass w 1 for a place in the world and w 0 for an offset, velocity or drift.
VECTOR4 Point(float x, float y, float z, float w) { return VECTOR4{x, y, z, w}; }

}  // namespace

// ---- Interests ----

void CamCmd_RegisterInterest(float weight, uint32_t type, uint32_t player, uint32_t second, uint32_t team,
                             float firstRate, float secondRate, float switchTime, float endTime, float floor)
{
    SUBJECTS s;
    // Resolve runs before any interest is touched, so a cancelled command changes nothing. The
    // literal 0 for the fourth id always resolves, to a null team.
    if (!Resolve(player, second, team, 0, &s)) return;
    Interest_Register(Byte(type), s.player, weight, s.second, s.team, firstRate, secondRate, switchTime, endTime, floor);
}

void CamCmd_RemoveInterest(uint32_t type, uint32_t player, uint32_t second, uint32_t team)
{
    SUBJECTS s;
    if (Resolve(player, second, team, 0, &s)) Interest_Remove(Byte(type), s.player, s.second, s.team);
}

// The amount comes first from the director but third in the interest call; keep this in mind when
// changing either argument list.
void CamCmd_RaiseInterest(float amount, uint32_t type, uint32_t player, uint32_t second, uint32_t team,
                          float firstRate, float secondRate, float switchTime, float endTime)
{
    SUBJECTS s;
    if (!Resolve(player, second, team, 0, &s)) return;
    Interest_Raise(Byte(type), s.player, amount, s.second, s.team, firstRate, secondRate, switchTime, endTime);
}

void CamCmd_LowerInterest(float amount, uint32_t type, uint32_t player, uint32_t second, uint32_t team,
                          float firstRate, float secondRate, float switchTime, float endTime)
{
    SUBJECTS s;
    if (!Resolve(player, second, team, 0, &s)) return;
    Interest_Lower(Byte(type), s.player, amount, s.second, s.team, firstRate, secondRate, switchTime, endTime);
}

void CamCmd_ChooseInterest(uint32_t type, uint32_t player, uint32_t second, uint32_t team, uint32_t other)
{
    SUBJECTS s;
    if (Resolve(player, second, team, other, &s)) Interest_Choose(Byte(type), s.player, s.second, s.team, s.other);
}

// The interest functions take the new state as a flag, 1 to block and 0 to unblock, so each pair
// of commands differs only in that last argument.
void CamCmd_UnblockAllGroups() { Interest_BlockAllGroups(0); }
void CamCmd_BlockAllGroups() { Interest_BlockAllGroups(1); }
void CamCmd_UnblockGroup(uint32_t group) { Interest_BlockGroup(Byte(group), 0); }
void CamCmd_BlockGroup(uint32_t group) { Interest_BlockGroup(Byte(group), 1); }
void CamCmd_UnblockAllTypes() { Interest_BlockAllTypes(0); }
void CamCmd_BlockAllTypes() { Interest_BlockAllTypes(1); }
void CamCmd_UnblockType(uint32_t type) { Interest_BlockType(Byte(type), 0); }
void CamCmd_BlockType(uint32_t type) { Interest_BlockType(Byte(type), 1); }

void CamCmd_ChooseBestInterest(uint32_t player, uint32_t second, uint32_t team, uint32_t other)
{
    SUBJECTS s;
    if (Resolve(player, second, team, other, &s)) Interest_ChooseBest(s.player, s.second, s.team, s.other);
}

// The two team ids are passed as 0, which Resolve accepts, so only a stale player id can cancel
// this command.
void CamCmd_ChooseBestForPlayers(uint32_t player, uint32_t second)
{
    SUBJECTS s;
    if (Resolve(player, second, 0, 0, &s)) Interest_ChooseBestForPlayers(s.player, s.second);
}

void CamCmd_ChooseBestForTeams(uint32_t team, uint32_t other)
{
    SUBJECTS s;
    if (Resolve(0, 0, team, other, &s)) Interest_ChooseBestForTeams(s.team, s.other);
}

void CamCmd_ShowChosen(uint32_t a, uint32_t b, uint32_t c) { StatOverlay_ShowChosen(Byte(a), Byte(b), Byte(c)); }

void CamCmd_ChooseAndShow(uint32_t a, uint32_t player, uint32_t second, uint32_t team, uint32_t b, uint32_t c)
{
    SUBJECTS s;
    if (!Resolve(player, second, team, 0, &s)) return;
    // The overlay is touched only when a best interest was found; otherwise whatever it shows is
    // left as it is.
    if (Interest_ChooseBest(s.player, s.second, s.team, nullptr)) StatOverlay_ShowChosen(Byte(a), Byte(b), Byte(c));
}

// ---- Shots ----

void CamCmd_StartShot(uint32_t id) { CameraDirector_StartShot(Byte(id)); }
void CamCmd_EndShots() { CameraDirector_EndShots(); }
void CamCmd_PushShot(uint32_t id) { CameraDirector_PushShot(Byte(id)); }
void CamCmd_PopShot() { CameraDirector_PopShot(); }
void CamCmd_BeginStaging() { CameraDirector_BeginStaging(); }
void CamCmd_CutNow() { CameraDirector_CutNow(); }
// The delay is accepted and dropped: the cut happens at once, exactly as with CamCmd_CutNow.
void CamCmd_CutNowAfter(float) { CameraDirector_CutNow(); }
void CamCmd_CutIn(float seconds) { CameraDirector_CutIn(seconds); }
void CamCmd_BlendCut(float seconds, float, float) { CameraDirector_BlendCut(seconds); }
void CamCmd_RestartGameplay() { CameraDirector_RestartGameplay(); }
void CamCmd_ResetCutCount() { CameraDirector_ResetCutCount(); }
void CamCmd_ClearRegisters() { CameraDirector_ClearRegisters(); }
// The register index is fixed by the command's name and only the value is passed, reduced to 0 to
// 255.
void CamCmd_SetRegister0(uint32_t v) { CameraDirector_SetRegister(0, Byte(v)); }
void CamCmd_SetRegister1(uint32_t v) { CameraDirector_SetRegister(1, Byte(v)); }
void CamCmd_SetRegister2(uint32_t v) { CameraDirector_SetRegister(2, Byte(v)); }
void CamCmd_SetRegister3(uint32_t v) { CameraDirector_SetRegister(3, Byte(v)); }
void CamCmd_SetRegister4(uint32_t v) { CameraDirector_SetRegister(4, Byte(v)); }
void CamCmd_SetRegister5(uint32_t v) { CameraDirector_SetRegister(5, Byte(v)); }

// ---- Shot timers ----

void CamCmd_StartTimer(uint32_t timer, float mean, float spread) { ShotTimer_Start(Byte(timer), mean, spread); }
void CamCmd_StartTimerOnce(uint32_t timer, float mean, float spread) { ShotTimer_StartOnce(Byte(timer), mean, spread); }
void CamCmd_StartTimerShared(uint32_t timer, float mean, float spread) { ShotTimer_StartShared(Byte(timer), mean, spread); }

void CamCmd_StartTimerDelayed(uint32_t timer, float mean, float spread, float delay)
{
    ShotTimer_StartDelayed(Byte(timer), mean, spread, delay);
}

void CamCmd_RestartTimer(uint32_t timer) { ShotTimer_Restart(Byte(timer)); }
void CamCmd_StopTimer(uint32_t timer) { ShotTimer_Stop(Byte(timer)); }
void CamCmd_StopAllTimers() { ShotTimer_StopAll(); }
void CamCmd_HoldTimer(uint32_t timer) { ShotTimer_Hold(Byte(timer)); }
void CamCmd_ReleaseTimer(uint32_t timer) { ShotTimer_Release(Byte(timer)); }

// ---- Effects ----

void CamCmd_SetHandheld(uint32_t preset) { CameraHandheld_SetPreset(&Slot()->handheld, Byte(preset)); }
// The shake is the live camera's even while the director prepares the next one.
void CamCmd_Shake(float strength, float duration) { Camera_StartShake(strength, duration); }
// Only the switch changes here. The distance is a separate field, so turning the effect off and on
// again keeps it, and setting a distance does not turn the effect on.
void CamCmd_DepthOfFieldOn() { Slot()->depthOfField.enabled = 1; }
void CamCmd_DepthOfFieldOff() { Slot()->depthOfField.enabled = 0; }
void CamCmd_DepthOfFieldDistance(float distance) { Slot()->depthOfField.focusDistance = distance; }

// ---- Focus ----

void CamCmd_FocusOn(uint32_t code) { CameraFocus_FocusOn(&Moving()->focus, Byte(code)); }
void CamCmd_FocusOn2(uint32_t a, uint32_t b) { CameraFocus_FocusOn2(&Moving()->focus, Byte(a), Byte(b)); }
void CamCmd_FocusOn3(uint32_t a, uint32_t b, uint32_t c) { CameraFocus_FocusOn3(&Moving()->focus, Byte(a), Byte(b), Byte(c)); }

// The point is built with w 1, as a place in the world rather than a direction.
void CamCmd_FocusOnPoint(float x, float y, float z)
{
    const VECTOR4 p = Point(x, y, z, 1.0f);
    CameraFocus_FocusOnPoint(&Moving()->focus, &p);
}

void CamCmd_FocusOffset(uint32_t flags, uint32_t x, uint32_t y, uint32_t z)
{
    // Bits 1, 2 and 4 of flags say which of x, y and z were given; an axis without its bit becomes
    // 0 instead of keeping its old value. Each value is the low 16 bits read as signed: flags 5
    // with x 65436, y 7 and z 50 gives the offset (-100, 0, 50).
    auto value = [flags](uint32_t bit, uint32_t v) {
        return (flags & bit) != 0 ? static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(v))) : 0.0f;
    };
    Moving()->focus.offset = Point(value(1, x), value(2, y), value(4, z), 0.0f);
}

// Only a byte of exactly 1 sets the option; 0, 2 or any other value clears it.
void CamCmd_FocusOption(uint32_t flag) { Moving()->focus.unsmoothed = Byte(flag) == 1 ? 1 : 0; }
void CamCmd_FocusParameter(float value) { Moving()->focus.lead = value; }

void CamCmd_FocusParameterPair(float a, float b)
{
    CAMERA_FOCUS& f = Moving()->focus;
    f.spring.stiffness = a;
    f.spring.damping = b;
}

// Held by the director, not the slot, and read when CamCmd_FocusBlendTo starts. It moves nothing
// itself, so the prepared positions are not invalidated.
void CamCmd_FocusBlendCurve(uint32_t curve) { CameraDirector_SetFocusBlendCurve(Byte(curve)); }

void CamCmd_FocusBlendTo(uint32_t code, float seconds)
{
    // The slot is fetched once and passed twice, since the blend lives inside the slot it blends.
    CAMERA_SLOT* s = Moving();
    CameraFocusBlend_StartToSubject(&s->focusBlend, s, Byte(code), CameraDirector_GetFocusBlendCurve(), seconds);
}

void CamCmd_FocusAnimatorBegin() { Moving()->focusAnimator.Begin(); }

void CamCmd_FocusAnimatorDrift(float x, float y, float z)
{
    const VECTOR4 v = Point(x, y, z, 0.0f);
    CAMERA_FOCUS_ANIMATOR& a = Moving()->focusAnimator;
    // The channel's own duration, ramp and release are passed back in, so a new drift changes the
    // velocity and keeps the timing set before.
    CameraFocusAnimator_StartChannel(&a, 0, &v, a.channels[0].duration, a.channels[0].rampIn, a.channels[0].release);
}

void CamCmd_FocusAnimatorChannel1(float duration) { FocusChannel(1, duration); }
void CamCmd_FocusAnimatorChannel2(float duration) { FocusChannel(2, duration); }
void CamCmd_FocusAnimatorChannel3(float duration) { FocusChannel(3, duration); }
void CamCmd_FocusAnimatorChannel4(float duration) { FocusChannel(4, duration); }

// Writes to the channel selected last and leaves its z unchanged. Call it after one of the channel
// commands, or the values land in whichever channel was current.
void CamCmd_FocusAnimatorValues(float a, float b)
{
    CAMERA_FOCUS_ANIMATOR& an = Moving()->focusAnimator;
    FOCUS_ANIMATOR_CHANNEL& c = an.channels[an.currentChannel];
    c.vector.x = a;
    c.vector.y = b;
}

void CamCmd_FocusAnimatorValue(float a)
{
    CAMERA_FOCUS_ANIMATOR& an = Moving()->focusAnimator;
    an.channels[an.currentChannel].vector.x = a;
}

// ---- Position ----

void CamCmd_UsePosition(uint32_t position) { CameraPositionChoice_Use(Byte(position)); }

void CamCmd_PositionMode(uint32_t mode)
{
    CAMERA_SLOT* s = Moving();
    CameraPosition_SetMode(&s->position, Byte(mode), s);
}

// Built with w 1 because this is a world position; CamCmd_PositionFollow uses w 0 because it gives
// an offset.
void CamCmd_PositionFixed(float x, float y, float z)
{
    CAMERA_SLOT* s = Moving();
    const VECTOR4 p = Point(x, y, z, 1.0f);
    CameraPosition_SetFixed(&s->position, &p, s);
}

void CamCmd_PositionFollow(float x, float y, float z)
{
    CAMERA_SLOT* s = Moving();
    const VECTOR4 p = Point(x, y, z, 0.0f);
    CameraPosition_SetFollow(&s->position, &p, s);
}

void CamCmd_PositionParameter(float value) { Moving()->position.follow.rate = value; }
// As with the focus option, only a byte of 1 turns rotation on; everything else turns it off.
void CamCmd_PositionOption(uint32_t flag) { Moving()->position.follow.rotate = Byte(flag) == 1 ? 1 : 0; }

void CamCmd_PositionConstraint(uint32_t input, float low, float high, uint32_t output, float a, float b)
{
    CameraPosition_AddConstraint(&Moving()->position, Byte(input), low, high, Byte(output), a, b);
}

void CamCmd_PositionPoint(float x, float y, float z)
{
    const VECTOR4 p = Point(x, y, z, 1.0f);
    CameraPosition_SetPoint(&Moving()->position, &p);
}

void CamCmd_PositionSecondPoint(float x, float y, float z)
{
    // Unlike CamCmd_PositionPoint, this call also needs the slot, so the pointer is kept and
    // Moving runs just once.
    CAMERA_SLOT* s = Moving();
    const VECTOR4 p = Point(x, y, z, 1.0f);
    CameraPosition_SetPointBySubject(&s->position, &p, s);
}

void CamCmd_PositionAnimatorBegin() { Moving()->positionAnimator.Begin(); }
void CamCmd_PositionAnimatorVelocity(float x, float y, float z)
{
    CameraPositionAnimator_StartVelocity(&Moving()->positionAnimator, x, y, z);
}
void CamCmd_PositionAnimatorOrbit(float yaw, float radius, float height)
{
    CameraPositionAnimator_StartOrbit(&Moving()->positionAnimator, yaw, radius, height);
}
// Velocity and orbit have start functions of their own; channels 2 to 7 share PositionChannel,
// which sets only their timing.
void CamCmd_PositionAnimatorChannel2(float duration) { PositionChannel(2, duration); }
void CamCmd_PositionAnimatorChannel3(float duration) { PositionChannel(3, duration); }
void CamCmd_PositionAnimatorChannel4(float duration) { PositionChannel(4, duration); }
void CamCmd_PositionAnimatorChannel5(float duration) { PositionChannel(5, duration); }
void CamCmd_PositionAnimatorChannel6(float duration) { PositionChannel(6, duration); }
void CamCmd_PositionAnimatorChannel7(float duration) { PositionChannel(7, duration); }

void CamCmd_UseBestPosition() { CameraPositionChoice_UseBest(0); }
// Sets run from 0 to 4, and a byte from 5 to 255 changes nothing. The reduction comes first, so
// 256 would choose set 0.
void CamCmd_UseBestPositionOfSet(uint32_t set) { CameraPositionChoice_UseBest(Byte(set)); }
void CamCmd_UseNearestPosition() { CameraPositionChoice_UseNearest(); }
void CamCmd_ChoiceDefaults() { CameraPositionChoice_SetDefaults(); }
void CamCmd_AllowPosition(uint32_t position, float weight) { CameraPositionChoice_Allow(Byte(position), weight); }
void CamCmd_ForbidPosition(uint32_t position) { CameraPositionChoice_Forbid(Byte(position)); }
void CamCmd_ForbidAllPositions() { CameraPositionChoice_ForbidAll(); }
// The parameter of the called function means off, so the 1 here disables the test.
void CamCmd_ObstructionTestOff() { CameraPositionChoice_SetObstructionTest(1); }
void CamCmd_ChoiceMinDistance(float cm) { CameraPositionChoice_SetMinDistance(cm); }
void CamCmd_ChoiceMaxDistance(float cm) { CameraPositionChoice_SetMaxDistance(cm); }
void CamCmd_ChoiceMaxBearing(float degrees) { CameraPositionChoice_SetMaxBearing(degrees); }
// Given in degrees like the bearing limit, but the settings hold the elevation limit as an ANGLE16
// and the bearing limit as float degrees.
void CamCmd_ChoiceMaxElevation(float degrees) { CameraPositionChoice_SetMaxElevation(degrees); }

// ---- Lens ----

void CamCmd_LensFocal(float focal) { CameraLens_SetFocal(&Slot()->lens, focal); }
void CamCmd_LensWidth(float width) { CameraLens_SetWidth(&Slot()->lens, width); }
void CamCmd_LensFraming(uint32_t preset)
{
    // The framing function gets the slot as well as its lens, so it can read the other stages.
    CAMERA_SLOT* s = Slot();
    CameraLens_SetFraming(&s->lens, Byte(preset), s);
}
void CamCmd_LensMinimumFocal(float focal) { Slot()->lens.minimumFocal = focal; }
void CamCmd_LensMaximumFocal(float focal) { Slot()->lens.maximumFocal = focal; }

void CamCmd_LensBlendToWidth(float width, float seconds)
{
    CAMERA_SLOT* s = Slot();
    // The lens blend has its own curve in the director, separate from the focus blend curve, so
    // CamCmd_FocusBlendCurve has no effect here.
    CameraLensBlend_StartToWidth(&s->lensBlend, s, width, CameraDirector_GetLensBlendCurve(), seconds);
}

void CamCmd_LensBlendToFraming(uint32_t preset, float seconds)
{
    CAMERA_SLOT* s = Slot();
    CameraLensBlend_StartToFraming(&s->lensBlend, s, Byte(preset), CameraDirector_GetLensBlendCurve(), seconds);
}

// Sets the ramp times only; speed and direction come with CamCmd_LensZoomIn or CamCmd_LensZoomOut.
void CamCmd_LensAnimatorTimes(float rampIn, float release)
{
    CAMERA_LENS_ANIMATOR& a = Slot()->lensAnimator;
    a.rampIn = rampIn;
    a.release = release;
}
void CamCmd_LensAnimatorMinimumWidth(float width) { Slot()->lensAnimator.minimumWidth = width; }
void CamCmd_LensAnimatorMaximumWidth(float width) { Slot()->lensAnimator.maximumWidth = width; }
void CamCmd_LensAnimatorDuration(float seconds) { Slot()->lensAnimator.duration = seconds; }
void CamCmd_LensZoomIn(float speed) { CameraLensAnimator_ZoomIn(&Slot()->lensAnimator, speed); }
void CamCmd_LensZoomOut(float speed) { CameraLensAnimator_ZoomOut(&Slot()->lensAnimator, speed); }
// Begin serves as the off switch, so there is no separate stop call for the lens animator.
void CamCmd_LensAnimatorOff() { Slot()->lensAnimator.Begin(); }

// ---- Reel marks ----

void CamCmd_ClearReelMarks() { ReelMarks_Clear(); }
void CamCmd_AddReelMarks(uint32_t tag, uint32_t eventType, float offset)
{
    ReelMarks_AddForEvent(Byte(tag), Byte(eventType), offset);
}
// Does nothing: the command can be called with its two arguments and has no effect.
void CamCmd_Accepted(uint32_t, uint32_t) {}

// ---- Reels and the director's action replay ----

void CamCmd_ReelSpeed(float factor) { HighlightReel_SetSpeed(factor); }
void CamCmd_ReelStartAtEvent(uint32_t eventType, float offset) { HighlightReel_SetStartAtEvent(Byte(eventType), offset); }
void CamCmd_ReelEndAtEvent(uint32_t eventType, float offset) { HighlightReel_SetEndAtEvent(Byte(eventType), offset); }
// Acts on the reel that is current at the time of the call, as CamCmd_ReelTransition does.
void CamCmd_ReelExtendEnd(float seconds) { HighlightReel_ExtendClip(HighlightReel_GetCurrent(), seconds); }
void CamCmd_ReelRequestEvent(uint32_t eventType, float offset) { HighlightReel_RequestEvent(Byte(eventType), offset); }

void CamCmd_PlayPackageReel() { HighlightReel_PlayPackageReel(); }

void CamCmd_ReelTransition(float a, float b) { HighlightReel_SetFade(HighlightReel_GetCurrent(), kOpaqueBlack, a, b); }

int32_t CamCmd_StartReplay(uint32_t kind, uint32_t wait) { return DirectorReplay_Start(Byte(kind), Byte(wait)); }

int32_t CamCmd_StartReplayContinue(uint32_t, uint32_t wait)
{
    // Only a wait byte of 1 keeps the director waiting while the replay runs. Any other value
    // reports 0, done, at once, even though the replay goes on. The kind no longer matters at this
    // stage.
    return Byte(wait) == 1 ? DirectorReplay_IsRunning() : 0;
}

int32_t CamCmd_StopReplay(uint32_t wait) { return DirectorReplay_Stop(Byte(wait)); }
int32_t CamCmd_StopReplayContinue(uint32_t wait) { return DirectorReplay_IsStopping(Byte(wait)); }
void CamCmd_EndReplayNow() { DirectorReplay_EndNow(); }
void CamCmd_SeekReplay(uint32_t eventType, float offset) { DirectorReplay_SeekToEvent(Byte(eventType), offset); }

int32_t CamCmd_WaitReplayEvent(uint32_t eventType, float offset)
{
    return DirectorReplay_WaitForEvent(Byte(eventType), offset);
}

// Both arguments are ignored: the wait time is the one CamCmd_WaitReplayEvent settled, so that
// command has to come first.
int32_t CamCmd_WaitReplayEventContinue(uint32_t, float) { return DirectorReplay_IsBeforeWaitTime(); }
