/*
 * Keeps a countdown for each motor of each controller and turns it into the strengths sent to the
 * pads. Every way of starting an effect ends in Rumble_Start, which writes g_motors and sends
 * nothing; Rumble_Update then counts the effects down and sends them. The update finds controllers
 * through the on-court players' control records, so a controller that none of them names is
 * neither counted down nor sent to.
 */
#include "basketball/code/ai/rumble.h"

#include <limits>

#include "basketball/code/ai/pressdefence.h"
#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "common/code/animation/control.h"
#include "basketball/code/gametimer.h"
#include "common/code/online/inputsync.h"
#include "common/code/gamemodes/gamesettings.h"

namespace {

// {strength, spare, delay, duration} for motor 0 and motor 1, then the priority.
constexpr RUMBLE_PRESET kPresets[RUMBLE_PRESETS] = {
    {{{65535, 0, 0.1f, 0.15f}, {65535, 0, 0.0f, 0.15f}}, 4},
    {{{49152, 0, 0.1f, 0.15f}, {49152, 0, 0.0f, 0.15f}}, 4},
    {{{32768, 0, 0.1f, 0.15f}, {32768, 0, 0.0f, 0.15f}}, 4},
    {{{61440, 0, 0.08f, 0.2f}, {61440, 0, 0.0f, 0.2f}}, 4},
    {{{49152, 0, 0.08f, 0.16f}, {49152, 0, 0.0f, 0.16f}}, 4},
    {{{32768, 0, 0.08f, 0.12f}, {32768, 0, 0.0f, 0.12f}}, 4},
    {{{32768, 0, 0.08f, 0.1f}, {24576, 0, 0.0f, 0.1f}}, 4},
    {{{32768, 0, 0.0f, 0.0f}, {65535, 0, 0.0f, 0.185f}}, 3},
    {{{0, 0, 0.0f, 0.0f}, {65535, 0, 0.0f, 0.15f}}, 3},
    {{{8192, 0, 0.0f, 0.0f}, {49152, 0, 0.0f, 0.15f}}, 3},
    {{{24576, 0, 0.0f, 0.085f}, {0, 0, 0.0f, 0.0f}}, 2},
    {{{24576, 0, 0.0f, 0.085f}, {40960, 0, 0.0f, 0.1f}}, 3},
};

constexpr uint32_t kTeamOptionFlag = 0x20000;
constexpr float kMinStep = 0.01f;
constexpr float kFallbackStep = 1.0f / 60.0f;

RUMBLE_MOTOR g_motors[RUMBLE_CONTROLLERS][RUMBLE_MOTORS];

constexpr RUMBLE_MOTOR Stopped()
{
    // With no time left the priority test in Rumble_Start is skipped, so an effect of any priority
    // can follow a stop.
    return RUMBLE_MOTOR{0, -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 0};
}

// The controller of a record that may vibrate now, or -1.
int32_t FeltBy(const CONTROL_RECORD* record)
{
    if (record == nullptr) return -1;
    const int32_t c = record->controllerIndex;
    if (c < 0 || c >= RUMBLE_CONTROLLERS) return -1;
    if (!GameSettings_GetControllerToggle(c) || (record->flags & kTeamOptionFlag) != 0) return -1;
    return c;
}

void StopController(int32_t c)
{
    for (RUMBLE_MOTOR& m : g_motors[c]) m = Stopped();
    InputSync_SetRumble(c, 0, 0);
}

uint16_t Output(const RUMBLE_MOTOR& m) { return m.delay > 0.0f ? 0 : m.strength; }

}  // namespace

void Rumble_Start(CONTROL_RECORD* record, int32_t priority, float duration, float delay, uint16_t strength,
                  int32_t motor)
{
    const int32_t c = FeltBy(record);
    if (c < 0 || motor < 0 || motor >= RUMBLE_MOTORS) return;
    RUMBLE_MOTOR& m = g_motors[c][motor];
    // An equal priority replaces the running effect: with 3 running, a request of 3 or 4 takes
    // over and one of 2 is dropped. Once the time is up priority no longer counts.
    if (m.remaining > 0.0f && priority < m.priority) return;
    m.priority = priority;
    m.strength = strength;
    // The delay is part of the remaining time. For preset 0, motor 0 gets 0.1 + 0.15 = 0.25 s,
    // silent for the first 0.1 s, while motor 1 runs from 0 to 0.15 s.
    m.remaining = duration + delay;
    m.delay = delay;
}

void Rumble_PlayPreset(COURT_ACTOR* actor, int32_t preset)
{
    if (actor == nullptr || preset < 0 || preset >= RUMBLE_PRESETS) return;
    const RUMBLE_PRESET& p = kPresets[preset];
    // Each motor passes the priority test by itself, so half a preset may start. An entry with no
    // delay or duration is cleared by the next update before its strength is sent, but it still
    // cuts off an effect it outranks or equals.
    for (int32_t motor = 0; motor < RUMBLE_MOTORS; ++motor)
        Rumble_Start(actor->control, p.priority, p.motor[motor].duration, p.motor[motor].delay, p.motor[motor].strength,
                     motor);
}

void Rumble_StartPair(CONTROL_RECORD* record, uint16_t strength0, float duration, uint16_t strength1)
{
    // Priority 1 is below that of every preset, so a running preset effect keeps its motor.
    Rumble_Start(record, 1, duration, 0.0f, strength0, 0);
    Rumble_Start(record, 1, duration, 0.0f, strength1, 1);
}

void Rumble_StartMotor(CONTROL_RECORD* record, uint16_t strength, float duration, int32_t motor)
{
    Rumble_Start(record, 1, duration, 0.0f, strength, motor);
}

void Rumble_StopAll()
{
    for (int32_t c = 0; c < RUMBLE_CONTROLLERS; ++c) StopController(c);
}

void Rumble_Update()
{
    HotZone_UpdatePulse();
    float step = TimerRoot_LastFrameTime();
    // The negated comparison also catches a step that is not a number, which would otherwise spoil
    // the timers for good.
    if (!(step >= kMinStep)) step = kFallbackStep;
    for (COURT_ACTOR* a = Actor_GetOnCourtPlayers(); a != nullptr; a = Actor_NextInKindList(a)) {
        const CONTROL_RECORD* r = a->control;
        if (r == nullptr || r->controllerIndex < 0 || r->controllerIndex >= RUMBLE_CONTROLLERS) continue;
        const int32_t c = r->controllerIndex;
        // The timers are cleared as well as the pad, so an effect does not resume when vibration
        // is allowed again.
        if (FeltBy(r) < 0) {
            StopController(c);
            continue;
        }
        for (RUMBLE_MOTOR& m : g_motors[c]) {
            m.remaining -= step;
            m.delay -= step;
            if (m.remaining <= 0.0f) {
                m.priority = 0;
                m.strength = 0;
            }
        }
        InputSync_SetRumble(c, Output(g_motors[c][0]), Output(g_motors[c][1]));
    }
}

const RUMBLE_PRESET* Rumble_GetPreset(int32_t preset)
{
    return preset >= 0 && preset < RUMBLE_PRESETS ? &kPresets[preset] : nullptr;
}

const RUMBLE_MOTOR* Rumble_GetMotor(int32_t controller, int32_t motor)
{
    if (controller < 0 || controller >= RUMBLE_CONTROLLERS || motor < 0 || motor >= RUMBLE_MOTORS) return nullptr;
    return &g_motors[controller][motor];
}

uint16_t Rumble_GetOutput(int32_t controller, int32_t motor)
{
    const RUMBLE_MOTOR* m = Rumble_GetMotor(controller, motor);
    return m != nullptr ? Output(*m) : 0;
}
