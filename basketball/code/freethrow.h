// Free-throw aiming: a person shoots a free throw by pulling the analog stick and letting it
// spring back. How near the release comes to the ideal moment of the shooting clip gives the
// timing error, and where the stick pointed gives a straight or crooked aim. While the shooter
// waits his pad pulses in a rhythm that grows under pressure, and the home side's players may
// shake the camera when the away side shoots. The free-throw moves drive the record and turn its
// results into the shot.
#pragma once

#include <cstddef>
#include <cstdint>

struct ANM_CLIP;
struct ANM_INSTANCE;
struct COURT_ACTOR;
struct MENU_CONTROLLER;

enum : int32_t {
    FREE_THROW_METER_HIDDEN = 0,  // may be shown
    FREE_THROW_METER_SHOWN = 1,
    FREE_THROW_METER_DONE = 2,

    FREE_THROW_OFF = 0,
    FREE_THROW_ARMED = 1,
    FREE_THROW_AIMING = 2,  // the release window runs
    FREE_THROW_RELEASED = 3,
};

enum : uint32_t {
    FREE_THROW_OVERLAY = 0x23966287u,     // the meter's overlay element
    FREE_THROW_TEXT_PARAM = 0x2B36786Bu,  // its text parameter
    FREE_THROW_METER_TEXT = 0x317B1981u,
    FREE_THROW_DIRECTOR_TARGET = 218,     // director event when a target is handed over
};

constexpr float FREE_THROW_IDEAL_LEAD = 0.022f;  // the ideal release lies this far before token 17
constexpr float FREE_THROW_LATE_LIMIT = 0.35f;   // past the window by more: released for him
constexpr float FREE_THROW_STICK_BACK = 0.6f;    // a stick nearer the centre has been let go
constexpr int32_t FREE_THROW_STRAIGHT = 7282;    // ANGLE16 either side of straight (about 40 degrees)

struct FREE_THROW_STATE {
    int32_t meterState;
    int32_t phase;
    void* autoAim;  // aimed without the stick: straight, released by a button
    float timingError;  // seconds; 0 inside the window
    int32_t perfect;
    float clipEnd;
    ANM_INSTANCE* shooterAnimation;
    float halfWindow;
    void* target;
    int32_t hintArmed;
    int32_t hintPending;
    int32_t padSlot;  // below 0 for none
    float stickX, stickY;
    int32_t aimAngle;  // ANGLE16
    float pulsePeriod;
    float countdownA, countdownB;
    float pulseGap;
    float pulseLength;
    int32_t pulseStrength;  // 16-bit motor strength
    float releaseTime;      // clip time; -1 while not released
    float idealTime;        // clip time
    void* forcedResult;     // decided from outside: the worst band
};

FREE_THROW_STATE* FreeThrow_GetState();

// ---- Set-up ----
void FreeThrow_Reset();
void FreeThrow_SetPad(int32_t slot);
int32_t FreeThrow_HasNoPad();
void FreeThrow_PrepareShooter();
void FreeThrow_SetPressure(float pressure);
void FreeThrow_Arm();
void FreeThrow_SetTarget(void* target);
void* FreeThrow_GetTarget();
void FreeThrow_ShowMeter(void* context);
void FreeThrow_MarkMeterDone();
void FreeThrow_StartAutoAim(void* context);
void FreeThrow_SetForcedResult(void* result);
void FreeThrow_BeginShot(const ANM_CLIP* clip);
void FreeThrow_SetWindow(float baseWidth);
void FreeThrow_Stop();

// ---- Results ----
int32_t FreeThrow_IsReleased();
float FreeThrow_GetTimingError();  // 1.0 until released
int32_t FreeThrow_IsPerfect();
int32_t FreeThrow_GetAimAngle();
int32_t FreeThrow_IsAimStraight();
int32_t FreeThrow_IsLate();
void FreeThrow_Release();

// ---- Per frame ----
void FreeThrow_CheckDistraction(COURT_ACTOR* shooter);
void FreeThrow_ArmHint();
int32_t FreeThrow_IsHintArmed();
void FreeThrow_Update(MENU_CONTROLLER* controller, float dt);
int32_t FreeThrow_GetMeterWord();
