// A player whose user feels vibration for the probe's life: his control record (his own, or the
// probe's) steered from a spare controller slot whose vibration is on, every motor stopped first.
// Holds() tells whether the slot's motors hold what a preset starts.
#pragma once

#include "common/code/animation/actor.h"
#include "basketball/code/ai/rumble.h"
#include "common/code/animation/control.h"
#include "common/code/gamemodes/gamesettings.h"

class RUMBLE_PROBE {
public:
    explicit RUMBLE_PROBE(COURT_ACTOR* actor, int32_t slot = 13) : m_actor(actor), m_slot(slot)
    {
        m_saved = actor->control;
        if (actor->control == nullptr) actor->control = &m_own;
        m_savedIndex = actor->control->controllerIndex;
        actor->control->controllerIndex = slot;
        GameSettings_SetControllerToggle(slot, 1);
        Rumble_StopAll();
    }
    ~RUMBLE_PROBE()
    {
        m_actor->control->controllerIndex = m_savedIndex;
        m_actor->control = m_saved;
        GameSettings_SetControllerToggle(m_slot, 0);
        Rumble_StopAll();
    }
    RUMBLE_PROBE(const RUMBLE_PROBE&) = delete;
    RUMBLE_PROBE& operator=(const RUMBLE_PROBE&) = delete;

    bool Holds(int32_t preset) const
    {
        const RUMBLE_PRESET* p = Rumble_GetPreset(preset);
        for (int32_t m = 0; m < RUMBLE_MOTORS; ++m) {
            const RUMBLE_MOTOR* motor = Rumble_GetMotor(m_slot, m);
            if (motor->priority != p->priority || motor->strength != p->motor[m].strength) return false;
            if (motor->remaining != p->motor[m].delay + p->motor[m].duration) return false;
        }
        return true;
    }
    bool Idle() const { return Rumble_GetMotor(m_slot, 0)->priority == 0 && Rumble_GetMotor(m_slot, 1)->priority == 0; }
    void Clear() const { Rumble_StopAll(); }

private:
    COURT_ACTOR* m_actor;
    int32_t m_slot;
    CONTROL_RECORD* m_saved = nullptr;
    CONTROL_RECORD m_own{};
    int32_t m_savedIndex = -1;
};
