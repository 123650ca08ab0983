// Controller vibration: two motors on each of the 14 controllers, each holding one effect at a
// time (a new one replaces it unless the running one has a higher priority), started from a
// table of presets or with explicit values on the controller of the user steering a player, and
// sent to the pad through its input slot once a frame.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct CONTROL_RECORD;

enum : int32_t {
    RUMBLE_CONTROLLERS = 14,
    RUMBLE_MOTORS = 2,
    RUMBLE_PRESETS = 12,
};

struct RUMBLE_MOTOR {
    int32_t priority;  // 0 idle
    float remaining;   // seconds to the end, delay included; -inf after a stop
    float delay;       // seconds before the motor starts; -inf after a stop
    uint16_t strength;
};

struct RUMBLE_PRESET {
    struct {
        uint16_t strength;
        uint16_t spare;
        float delay;
        float duration;
    } motor[RUMBLE_MOTORS];
    int32_t priority;
};
static_assert(sizeof(RUMBLE_PRESET) == 28);

void Rumble_Start(CONTROL_RECORD* record, int32_t priority, float duration, float delay, uint16_t strength,
                  int32_t motor);
void Rumble_PlayPreset(COURT_ACTOR* actor, int32_t preset);
void Rumble_StartPair(CONTROL_RECORD* record, uint16_t strength0, float duration, uint16_t strength1);
void Rumble_StartMotor(CONTROL_RECORD* record, uint16_t strength, float duration, int32_t motor);
void Rumble_StopAll();
void Rumble_Update();

const RUMBLE_PRESET* Rumble_GetPreset(int32_t preset);  // null outside 0-11
const RUMBLE_MOTOR* Rumble_GetMotor(int32_t controller, int32_t motor);
// The strength the motor sends now: 0 while its delay runs.
uint16_t Rumble_GetOutput(int32_t controller, int32_t motor);
