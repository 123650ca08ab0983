/*
 * Turns the moment and direction in which a shooter lets go of the stick into a timing error, an
 * aim angle and a result band, all kept in the one record g_ft. A shot moves through phases:
 * FreeThrow_PrepareShooter or FreeThrow_Arm arms it, FreeThrow_BeginShot finds the ideal moment in
 * the clip, FreeThrow_SetWindow opens the window round it, and FreeThrow_Update watches the pad
 * until FreeThrow_Release grades the result. BeginShot has to run before SetWindow, which cuts the
 * window to the clip's end. The release feeds the drill challenge, the practice tally and the
 * overlay, while the pad's pulses run on their own countdowns.
 */
#include "basketball/code/freethrow.h"
#include "basketball/code/ai/challengescore.h"
#include "basketball/code/ai/drill_chal.h"
#include "basketball/code/ai/pad.h"

#include <cmath>
#include <limits>

#include "basketball/code/ai/rumble.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/gameplayer.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "basketball/code/gamestate.h"
#include "common/code/animation/anmclip.h"
#include "common/code/animation/anminstance.h"
#include "common/code/camera/camera.h"
#include "common/code/online/inputsync.h"
#include "common/code/shell/demo.h"
#include "common/code/shell/profile.h"
#include "basketball/code/director/dircommands.h"
#include "basketball/code/director/gamedirector.h"
#include "basketball/code/director/gametimers.h"
#include "common/code/gamemodes/gamesettings.h"
#include "common/code/overlay2/overlaymanager.h"
#include "basketball/code/freethrowtally.h"
#include "core/maths.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"

namespace {

// The record's start values: what FreeThrow_Reset sets, and what the program starts from.
constexpr FREE_THROW_STATE Defaults()
{
    FREE_THROW_STATE s{};
    s.halfWindow = 0.2f;
    s.padSlot = -1;
    s.pulsePeriod = 1.5f;
    s.countdownA = 1.5f;
    s.countdownB = 1.85f;
    s.pulseGap = 0.35f;
    s.pulseLength = 0.13f;
    s.pulseStrength = 0xBFFF;
    // Marks a shot that is not released; FreeThrow_IsReleased compares with exactly this value.
    s.releaseTime = -1.0f;
    return s;
}

// Holds one shooter's shot at a time; a new shot overwrites the last one's results.
FREE_THROW_STATE g_ft = Defaults();

constexpr int32_t kIdealToken = 17;
constexpr int32_t kTokenScanLimit = 4096;  // a token list longer than this has lost its end
constexpr float kWindowWiden = 0.09f;  // the easiest difficulty adds this to the base half width
constexpr float kBandEdge = 0.1f;      // early or late by this much is the worst band
constexpr uint32_t kDrillFlagMeter = 512;
constexpr int32_t kAutoAimButton = 11;
constexpr uint32_t kDistractButtons = 0x300;  // button bits 8 and 9
constexpr float kShakeAmount = 0.75f;
constexpr float kShakeSeconds = 0.1f;
constexpr int32_t kOverlayList = 1;
constexpr int32_t kOverlayResultMode = 3;
constexpr int32_t kMotorFull = 0xFFFF;

// Pressure rhythm: period, gap, length and strength at pressure 0 and how they grow to 1.
constexpr float kEnergyFloor = 0.65f;
// This and the next value are subtracted from a figure that runs from 0 at the energy floor to 1
// at full energy.
constexpr float kAwayPenalty = 0.2f;
constexpr float kLastShotPenalty = 0.2f;
constexpr int32_t kPressurePeriod = 4;  // the pressure rule starts in the fourth period
constexpr int32_t kPressureMargin = 10;

// Text ids of the result bands, straight and not; drill grade and detail, straight and not.
struct BAND {
    // Grade and detail go to Progress_ScoreGrade as a pair; the texts are shown when no challenge
    // is active.
    uint32_t straightText;
    uint32_t crookedText;
    int32_t straightGrade, straightDetail;
    int32_t crookedGrade, crookedDetail;
};
// BandOf's result indexes kBands, so the rows there must keep this order.
enum : int32_t { BAND_FORCED, BAND_PERFECT, BAND_VERY_EARLY, BAND_EARLY, BAND_LATE, BAND_VERY_LATE, BAND_COUNT };
constexpr BAND kBands[BAND_COUNT] = {
    {0x46630649u, 0x46630649u, 5, 0, 5, 0},  // forced result
    {0xCFD3097Fu, 0x31CAF35Cu, 1, 0, 4, 4},  // e = 0
    {0x7B9AC8C8u, 0x64890F84u, 5, 1, 5, 1},  // e < -0.1
    {0xDA47E425u, 0xCBCF9648u, 4, 1, 5, 5},  // -0.1 <= e < 0
    {0xFC4B8120u, 0x11687552u, 4, 2, 5, 6},  // 0 < e < 0.1
    {0xF0F41281u, 0x5DEAF5FBu, 5, 2, 5, 2},  // e >= 0.1
};
static_assert(sizeof(kBands) / sizeof(kBands[0]) == BAND_COUNT);

// Picks the band by strict comparisons from the earliest up, so an edge belongs to the later band:
// -0.1 is early, 0.1 is very late. The exact test for 0 works because the release stores a literal
// 0 for any moment inside the window.
int32_t BandOf(float e, bool forced)
{
    if (forced) return BAND_FORCED;
    if (e == 0.0f) return BAND_PERFECT;
    if (e < -kBandEdge) return BAND_VERY_EARLY;
    if (e < 0.0f) return BAND_EARLY;
    if (e < kBandEdge) return BAND_LATE;
    return BAND_VERY_LATE;  // also an error that is not a number
}

COURT_ACTOR* Shooter() { return Game_GetState()->call.player; }

// Reads the animation captured by FreeThrow_BeginShot; without one the clip counts as standing at
// time 0.
float ClipTime()
{
    const ANM_INSTANCE* a = g_ft.shooterAnimation;
    return a != nullptr && a->slotA != nullptr ? a->slotA->time : 0.0f;
}

// The difficulty from the settings held to 0..1; a value that is not a number plays as the middle.
float Difficulty()
{
    const float d = GameSettings_GetFreethrowDifficulty();
    if (d != d) return 0.5f;
    return d < 0.0f ? 0.0f : d > 1.0f ? 1.0f : d;
}

// Replaces the meter's overlay element; null when the overlays gave none.
OVERLAY_ELEMENT* ReplaceMeterElement()
{
    Overlay_Remove(FREE_THROW_OVERLAY);
    return Overlay_Add(kOverlayList, FREE_THROW_OVERLAY);
}

// The aim from the stick: atan (x / y) as an angle, without dividing by zero. A stick pulled up or
// down the middle reads straight, as the ratio does; y = 0 gives a quarter turn toward x (no
// direction at all reads 0).
int32_t AimAngleOf(float x, float y)
{
    // Negating both parts keeps the ratio: (0.1, -1) becomes (-0.1, 1), a small angle near
    // straight and not one near half a turn.
    if (y < 0.0f) {
        x = -x;
        y = -y;
    }
    return Math_Atan2ToAngle(x, y);
}

// Silent only in the off phase or without a called shooter, so the rhythm goes on while armed,
// aiming and released.
void Pulse()
{
    COURT_ACTOR* shooter = Shooter();
    if (g_ft.phase == FREE_THROW_OFF || shooter == nullptr) return;
    Rumble_StartPair(shooter->control, static_cast<uint16_t>(kMotorFull), g_ft.pulseLength,
                     static_cast<uint16_t>(g_ft.pulseStrength));
}

bool IsHumanSide(const TEAM_AI_RECORD* side)
{
    return side != nullptr && side->control != nullptr && (side->control->flags & TEAM_CONTROL_HUMAN) != 0;
}

float Hundredths(float v)
{
    const float h = v * 100.0f;
    // A reading that is not a number becomes 0, a centred stick, which counts as let go while
    // aiming.
    if (!(h == h)) return 0.0f;
    // Flooring the magnitude treats both signs alike: 0.125 gives 0.13 and -0.125 gives -0.13.
    const float n = h >= 0.0f ? std::floor(h + 0.5f) : -std::floor(-h + 0.5f);
    return n * 0.01f;
}

// The profile's free-throw hint flag.
int32_t& HintFlag(PROFILE_SLOT* profile) { return profile->fields[PROFILE_FIELD_FREE_THROW_HINT]; }

}  // namespace

FREE_THROW_STATE* FreeThrow_GetState() { return &g_ft; }

// Also drops the pad slot, the target and the captured animation, so a pad has to be set after
// this call, not before.
void FreeThrow_Reset() { g_ft = Defaults(); }

void FreeThrow_SetPad(int32_t slot) { g_ft.padSlot = slot; }
int32_t FreeThrow_HasNoPad() { return g_ft.padSlot < 0 ? 1 : 0; }

// Expects 0 to 1. At 0 the pulses last 0.09 s, 0.15 s apart, every 0.95 s at strength 49151; at 1
// they last 0.15 s, 0.35 s apart, every 1.5 s at 65535. Above 1 the strength would no longer fit
// the 16 bits Pulse casts it to.
void FreeThrow_SetPressure(float pressure)
{
    g_ft.pulseLength = 0.06f * pressure + 0.09f;
    g_ft.pulseGap = 0.2f * pressure + 0.15f;
    g_ft.pulsePeriod = 0.55f * pressure + 0.95f;
    g_ft.pulseStrength = static_cast<int32_t>(16384.0f * pressure + 49151.0f);
}

// Sets the rhythm for the called shooter, then arms the shot. Example: energy 0.86 gives (0.86 -
// 0.65) / 0.35 = 0.6; an away shooter loses 0.2 and a call word below 2 another 0.2, leaving 0.2.
// In the fourth period within ten points that gives a period of 0.55 * 0.2 + 0.95 = 1.06 s.
void FreeThrow_PrepareShooter()
{
    COURT_ACTOR* shooter = Shooter();
    if (GameSettings_GetFreeThrowPressure() != 0 && shooter != nullptr) {
        float e = Actor_GetEnergy(shooter);
        // Written as a negated test so that an energy that is not a number also lands on the
        // floor.
        if (!(e >= kEnergyFloor)) e = kEnergyFloor;
        float c = (e - kEnergyFloor) / (1.0f - kEnergyFloor);
        if (shooter->team == TeamAI_GetAwayRecord()) c -= kAwayPenalty;
        if (Game_GetState()->call.words[1] < 2) c -= kLastShotPenalty;
        const int32_t margin = Game_GetOffenseScoreMargin();
        float pressure = 0.0f;
        // Both ends of the margin count, so a lead or deficit of exactly 10 still qualifies.
        // Earlier periods and wider margins use 0.
        if (Game_GetPeriod() >= kPressurePeriod && margin <= kPressureMargin && margin >= -kPressureMargin) {
            pressure = c > 0.0f ? c : 0.0f;
        }
        FreeThrow_SetPressure(pressure);
    } else {
        // With the setting off or no shooter the rhythm is fixed and depends on neither energy nor
        // score.
        g_ft.pulseStrength = 0xBFFF;
        g_ft.pulseLength = 0.09f;
        g_ft.pulseGap = 0.35f;
        g_ft.pulsePeriod = 1.5f;
    }
    // The gap countdown runs out first: with 1.5 and 0.35 the pulses come at 0.35, 1.5, 1.85, 3.0
    // and 3.35 seconds.
    g_ft.countdownA = g_ft.pulsePeriod;
    g_ft.countdownB = g_ft.pulseGap;
    g_ft.perfect = 0;
    g_ft.phase = FREE_THROW_ARMED;
    g_ft.forcedResult = nullptr;
    g_ft.releaseTime = -1.0f;
}

// Readies another shot but leaves the pulse rhythm and its running countdowns alone, unlike
// FreeThrow_PrepareShooter.
void FreeThrow_Arm()
{
    g_ft.releaseTime = -1.0f;
    g_ft.perfect = 0;
    g_ft.phase = FREE_THROW_ARMED;
    g_ft.forcedResult = nullptr;
}

void FreeThrow_SetTarget(void* target)
{
    if (target != nullptr) {
        GameDirector_QueueEvent(FREE_THROW_DIRECTOR_TARGET);
        g_ft.target = target;
        return;
    }
    // Clearing the target ends the aiming as well, and the hidden state is what lets
    // FreeThrow_ShowMeter work again.
    g_ft.target = nullptr;
    g_ft.meterState = FREE_THROW_METER_HIDDEN;
    g_ft.phase = FREE_THROW_OFF;
}

void* FreeThrow_GetTarget() { return g_ft.target; }

void FreeThrow_ShowMeter(void* context)
{
    // Works from the hidden state alone, so repeated calls during one shot do not rebuild the
    // element.
    if (Demo_IsRunning() || context == nullptr || g_ft.meterState != FREE_THROW_METER_HIDDEN ||
        GameSettings_GetFreeThrowMeter() == 0) {
        return;
    }
    // Drills and street games show no meter, except in the free-throw drill challenge.
    if (!((Drill_IsActive() || Game_GetGameType() == GAME_TYPE_STREET) && !DrillChal_IsChallenge(4))) {
        OVERLAY_ELEMENT* element = ReplaceMeterElement();
        if (element != nullptr) OverlayElem_SetPromptController(element, g_ft.padSlot);
        if (element != nullptr) OverlayParams_SetText(OverlayElem_GetParams(element), FREE_THROW_METER_TEXT, FREE_THROW_TEXT_PARAM);
    }
    // Hands an armed hint to the next FreeThrow_Update. The state turns to shown even where no
    // element was drawn, which stops this from running again.
    g_ft.hintPending = g_ft.hintArmed;
    g_ft.meterState = FREE_THROW_METER_SHOWN;
}

void FreeThrow_MarkMeterDone() { g_ft.meterState = FREE_THROW_METER_DONE; }

// Goes straight to aiming without waiting for FreeThrow_SetWindow. A context that is not null
// makes the update watch a button and the release use angle 0; FreeThrow_Arm and
// FreeThrow_PrepareShooter leave it in place.
void FreeThrow_StartAutoAim(void* context)
{
    g_ft.autoAim = context;
    g_ft.perfect = 0;
    g_ft.phase = FREE_THROW_AIMING;
    if (g_ft.meterState == FREE_THROW_METER_SHOWN) {
        OVERLAY_ELEMENT* element = ReplaceMeterElement();
        if (element != nullptr) OverlayElem_SetPromptController(element, g_ft.padSlot);
        if (element != nullptr) OverlayParams_SetText(OverlayElem_GetParams(element), FREE_THROW_METER_TEXT, FREE_THROW_TEXT_PARAM);
    }
}

void FreeThrow_SetForcedResult(void* result) { g_ft.forcedResult = result; }

void FreeThrow_BeginShot(const ANM_CLIP* clip)
{
    g_ft.clipEnd = clip != nullptr ? clip->duration : 0.0f;
    // Stays if the clip has no ideal token. The window then lies infinitely far back, so with an
    // animation running the next aiming update finds the shot late and releases it in the very
    // late band.
    g_ft.idealTime = -std::numeric_limits<float>::infinity();
    const ANM_TOKEN* token = clip != nullptr && !Anm_ClipIsAlias(clip)
                                 ? reinterpret_cast<const ANM_TOKEN*>(static_cast<uintptr_t>(clip->tokens))
                                 : nullptr;
    for (int32_t i = 0; token != nullptr && i < kTokenScanLimit && token[i].type != ANM_TOKEN_END; ++i) {
        if (token[i].type == kIdealToken) {
            // A token at 0.622 s puts the ideal release at 0.6 s.
            g_ft.idealTime = token[i].time - FREE_THROW_IDEAL_LEAD;
            break;
        }
    }
    COURT_ACTOR* shooter = Shooter();
    g_ft.shooterAnimation = shooter != nullptr ? shooter->instance : nullptr;
}

void FreeThrow_SetWindow(float w)
{
    const float a = 1.0f - Difficulty();
    float half = a <= 0.5f ? 2.0f * w * a : (a - 0.5f) * 2.0f * kWindowWiden + w;
    if (!(half > 0.0f)) half = 0.0f;
    // The late side of the window may not run past the clip's end; the early side shrinks with it,
    // as both share one half width.
    const float room = g_ft.clipEnd - g_ft.idealTime;
    if (half > room) half = room;
    g_ft.halfWindow = half;
    // Opens the window from the armed phase only, so a later call cannot restart a shot already
    // released.
    if (g_ft.phase == FREE_THROW_ARMED) g_ft.phase = FREE_THROW_AIMING;
}

void FreeThrow_Stop() { g_ft.phase = FREE_THROW_OFF; }

int32_t FreeThrow_IsReleased() { return g_ft.releaseTime != -1.0f ? 1 : 0; }
// Depends on the phase, so after FreeThrow_Stop it reads 1.0 again, while FreeThrow_IsReleased
// still goes by the stored time.
float FreeThrow_GetTimingError() { return g_ft.phase == FREE_THROW_RELEASED ? g_ft.timingError : 1.0f; }
int32_t FreeThrow_IsPerfect() { return g_ft.perfect; }
int32_t FreeThrow_GetAimAngle() { return g_ft.aimAngle; }

int32_t FreeThrow_IsAimStraight()
{
    return FreeThrow_IsReleased() && g_ft.aimAngle > -FREE_THROW_STRAIGHT && g_ft.aimAngle < FREE_THROW_STRAIGHT ? 1
                                                                                                               : 0;
}

int32_t FreeThrow_IsLate()
{
    if (g_ft.shooterAnimation == nullptr) return 0;
    return ClipTime() - (g_ft.idealTime + g_ft.halfWindow) > FREE_THROW_LATE_LIMIT ? 1 : 0;
}

void FreeThrow_Release()
{
    // Lets one release through per aiming phase; the phase set below turns further calls away.
    if (g_ft.phase != FREE_THROW_AIMING) return;
    const float t = ClipTime();
    const float start = g_ft.idealTime - g_ft.halfWindow, end = g_ft.idealTime + g_ft.halfWindow;
    // The error is measured from the nearer window edge, not from the ideal. For a window of 0.5
    // to 0.7, a release at 0.45 gives -0.05, at 0.6 gives 0 and at 0.75 gives 0.05.
    g_ft.timingError = t < start ? t - start : t > end ? t - end : 0.0f;
    // Has to be stored before FreeThrow_IsAimStraight is called below, which answers 0 while no
    // release time is set.
    g_ft.releaseTime = t;
    g_ft.phase = FREE_THROW_RELEASED;
    g_ft.aimAngle = g_ft.autoAim != nullptr ? 0 : AimAngleOf(g_ft.stickX, g_ft.stickY);
    const bool straight = FreeThrow_IsAimStraight() != 0;
    // A forced result changes the band but not this flag.
    g_ft.perfect = g_ft.timingError == 0.0f && straight ? 1 : 0;

    const bool forced = g_ft.forcedResult != nullptr;
    const BAND& band = kBands[BandOf(g_ft.timingError, forced)];
    const bool challenge = DrillChal_IsActive() != 0;
    if (challenge) {
        Progress_ScoreGrade(DrillChal_GetCurrentProgress(), straight ? band.straightGrade : band.crookedGrade,
                            static_cast<uint32_t>(straight ? band.straightDetail : band.crookedDetail));
    }
    if (Game_GetGameType() == GAME_TYPE_PRACTICE && GameSettings_GetPracticeKind() == 3) {
        const float e = g_ft.timingError;
        // The negated test also sends an error that is not a number to class 5, in line with
        // BandOf.
        if (forced || !(e < kBandEdge))
            FreeThrowTally_SetClass(5);
        else if (e < -kBandEdge)
            FreeThrowTally_SetClass(1);
        else if (e < 0.0f)
            FreeThrowTally_SetClass(2);
        else if (e == 0.0f)
            FreeThrowTally_SetClass(3);
        else
            FreeThrowTally_SetClass(4);
    }
    if (challenge) return;
    const int32_t type = Game_GetGameType();
    // These game types go on to the feedback below. Others need the drill flag, or the meter
    // switched on with the assist off.
    if (!GameType_Is4OtherOr7Sub5() && type != GAME_TYPE_SPECIAL_EVENT && type != GAME_TYPE_STREET) {
        const bool meterOnly = GameSettings_GetFreeThrowMeter() != 0 && GameSettings_GetFreeThrowAssist() == 0;
        if (!Drill_HasFlags(kDrillFlagMeter) && !meterOnly) return;
    }
    OVERLAY_ELEMENT* element = ReplaceMeterElement();
    OverlayElem_SetMode(element, kOverlayResultMode);
    if (element != nullptr) OverlayParams_SetText(OverlayElem_GetParams(element), straight ? band.straightText : band.crookedText, FREE_THROW_TEXT_PARAM);
}

void FreeThrow_CheckDistraction(COURT_ACTOR* shooter)
{
    if (FreeThrow_HasNoPad() || shooter == nullptr || shooter->team == nullptr) return;
    TEAM_AI_RECORD* opponent = shooter->team->opponent;
    if (opponent == nullptr || opponent == TeamAI_GetAwayRecord()) return;  // only the home crowd's side distracts
    for (COURT_ACTOR* a = opponent->onCourt; a != nullptr; a = Actor_NextSameSide(a)) {
        // Players without a controller slot are passed over, so a computer opponent never shakes
        // the camera.
        const int32_t slot = a->control != nullptr ? a->control->controllerIndex : -1;
        if (slot < 0) continue;
        if ((InputSync_GetPressedButtons(slot, INPUT_LAYER_APPLIED) & kDistractButtons) != 0) {
            Camera_StartShake(kShakeAmount, kShakeSeconds);
        }
    }
}

void FreeThrow_ArmHint()
{
    // First step of the hint: armed here, made pending by FreeThrow_ShowMeter, used up by
    // FreeThrow_Update.
    if (GameSettings_GetFreeThrowMeter() != 0) g_ft.hintArmed = 1;
}

int32_t FreeThrow_IsHintArmed() { return g_ft.hintArmed; }

int32_t FreeThrow_GetMeterWord() { return GameSettings_GetFreeThrowMeter(); }

void FreeThrow_Update(MENU_CONTROLLER* controller, float dt)
{
    (void)controller;
    // Stands before the pad test so that a pending hint is used up even when no pad is set.
    if (g_ft.hintPending) {
        if (!GameType_Is4OtherOr7Sub5() && IsHumanSide(Game_GetState()->offence)) {
            for (PROFILE_SLOT* p = Profile_GetFirstActiveSlot(); p != nullptr; p = Profile_GetNextActiveSlot(p)) {
                if (HintFlag(p) == 0) {
                    // Marks the first active profile that has not had the hint and stops there;
                    // hiding the state lets the meter be shown again.
                    HintFlag(p) = 1;
                    g_ft.meterState = FREE_THROW_METER_HIDDEN;
                    break;
                }
            }
        }
        g_ft.hintPending = 0;
        g_ft.hintArmed = 0;
    }
    if (g_ft.padSlot < 0) return;

    // The stick in whole hundredths, halves away from zero.
    const float x = Hundredths(InputSync_GetAnalogButton(g_ft.padSlot, INPUT_LAYER_APPLIED, 2));
    const float y = Hundredths(InputSync_GetAnalogButton(g_ft.padSlot, INPUT_LAYER_APPLIED, 3));
    const float r = std::sqrt(x * x + y * y);
    if (g_ft.phase == FREE_THROW_AIMING) {
        // Automatic aim releases on a button being held, the stick on falling within 0.6 of the
        // centre.
        const bool let = g_ft.autoAim != nullptr ? Pad_IsActionHeld(g_ft.padSlot, kAutoAimButton) != 0
                                                 : r < FREE_THROW_STICK_BACK;
        // The aim is the reading before this one: the stick as it was held.
        if (FreeThrow_IsLate() || let) FreeThrow_Release();
    }
    g_ft.stickX = x;
    g_ft.stickY = y;

    // Two pulses a period, the second a gap after the first.
    g_ft.countdownA -= dt;
    g_ft.countdownB -= dt;
    // At most one pulse starts per call: when both countdowns have run out, the period wins and
    // restarts the gap.
    if (g_ft.countdownA <= 0.0f) {
        g_ft.countdownA = g_ft.pulsePeriod;
        g_ft.countdownB = g_ft.pulseGap;
        Pulse();
    } else if (g_ft.countdownB <= 0.0f) {
        // Pushes the second pulse beyond the next period, whose own pulse then sets the gap again.
        g_ft.countdownB = g_ft.pulseGap + g_ft.pulsePeriod;
        Pulse();
    }
}
