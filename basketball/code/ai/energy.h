// Energy and fatigue: every player's energy (0 to 1) drains on court in live play, faster in
// intense animations and for low stamina, falls in steps when a costly action starts, and comes
// back on the bench, at timeouts and between periods. The same step keeps every player's
// substitution value, expected playing time and bench time.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_GAME_RECORD;

enum : int32_t {
    ENERGY_INTENSITY_LEVELS = 5,
    ENERGY_SLIDER_DRAIN = 44,
    ENERGY_SLIDER_RECOVERY = 45,
};
// Animation flag bits that say how hard a player works.
enum : uint32_t {
    ENERGY_ANIM_FLAG_10 = 0x10,
    ENERGY_ANIM_FLAG_40 = 0x40,
    ENERGY_ANIM_FLAG_80 = 0x80,
    ENERGY_ANIM_FLAG_100 = 0x100,
    ENERGY_ANIM_FLAG_200 = 0x200,
};

// Set once a game when the player records are made: 1.0 for periods of 180 to 300 s, less for
// longer periods.
void Energy_SetRateFactor(float factor);
float Energy_GetRateFactor();
// 1 when fatigue plays: the "Fatigue" option is on and the game is not practice.
int32_t Energy_IsFatigueOn();

void Energy_Update();
void Energy_RecoverAll(float amount);
void Energy_RaiseAllTo(float level);
void Energy_OnBreak(int32_t period);
void Energy_AfterPeriod(int32_t period);  // the period that ended (2 for halftime)
void Energy_OnTimeout();
void Actor_SpendEnergy(COURT_ACTOR* actor, float amount);
int32_t Energy_GetIntensityIndex(const COURT_ACTOR* actor);
float Energy_GetIntensity(int32_t index);  // 0 outside 0..4

int32_t Anm_HasFlag40(const COURT_ACTOR* actor);
int32_t Anm_HasFlag80(const COURT_ACTOR* actor);
int32_t Anm_HasFlag100(const COURT_ACTOR* actor);
int32_t Anm_HasFlag200(const COURT_ACTOR* actor);
