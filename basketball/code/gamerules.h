// The league's game rules as the game state, the referees, the inbound set-up and the behaviours
// ask them: overtime length, timeout allowances, the last two minutes, which side starts a period,
// the inbound spot, the free-throw hold, the playing area and the defensive three seconds. Only the
// period length, the game type and the defensive three-second option come from the settings.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct VECTOR4;
struct GUARD_TARGET;

// Overtime seconds for the game's period length: 60 below 3:00, 120 below 5:00, 180 below 8:00,
// 240 below 12:00, else 300.
float Rules_GetOvertimeLength();
float Rules_GetOvertimeLengthFor(float periodSeconds);

// Timeout allowances of a side.
int32_t Rules_GetFullTimeoutsPerGame();
int32_t Rules_GetMaxFullTimeouts();
int32_t Rules_GetTwentySecondTimeoutsPerHalf();
int32_t Rules_GetMaxTwentySecondTimeouts();
int32_t Rules_GetFullTimeoutsAddedAtHalf();
int32_t Rules_GetTwentySecondTimeoutsAddedAtHalf();
int32_t Rules_GetFullTimeoutsPerOvertime();
int32_t Rules_GetCarriedFullTimeouts();
int32_t Rules_GetCarriedTwentySecondTimeouts();
int32_t Rules_GetTwentySecondTimeoutsPerOvertime();
// The full timeouts a side may still hold late in the game: the late limit once the game clock is
// at or below 120 s, the other before.
int32_t Rules_GetFourthPeriodTimeoutLimitLate();
int32_t Rules_GetFourthPeriodTimeoutLimit();
int32_t Rules_GetLateGameTimeoutLimit();

// Period 4 or later with under 120 s left (not in live play while the game state's flag is set).
int32_t Rules_IsLastTwoMinutes();
// The side that won the opening tip starts periods 1 and 4 on; its opponent periods 2 and 3. With
// none stored, the home side. Mode_OnOpeningTip stores it; Rules_Reset forgets it.
TEAM_AI_RECORD* Rules_GetPeriodStartTeam();
void Mode_OnOpeningTip(TEAM_AI_RECORD* team);
void Rules_Reset();

// The spot 11 ft off the long axis, 105 cm beyond the baseline opposite the direction (+1 or -1).
VECTOR4* Rules_GetInboundSpot(int32_t direction, VECTOR4* out);
// After a free throw: whether more of the trip follow (never for a foul of kind 7).
int32_t Rules_MoreFreeThrowsFollow();
int32_t Rules_GetFoulRuleZero1();
int32_t Rules_GetFoulRuleZero2();
int32_t Rules_GetFoulRuleZero3();

// The defensive three seconds: the option, and whether the rule counts now (live play, the ball
// held or passed in the attacked half).
int32_t Rules_IsDefensiveThreeSecondsOn();
int32_t Rules_IsDefensiveThreeSecondsActive();
// The per-frame check of the referees: a defender alone in the lane past 4.5 s is called.
void Rules_UpdateDefensiveThreeSeconds();

// The playing area's half-width and half-length in cm, set at a game's start.
void Rules_SetPlayingAreaLimits();
float Rules_GetPlayingAreaHalfWidth();
float Rules_GetPlayingAreaHalfLength();

enum : int32_t { RULES_FOUL_KIND_NO_MORE_SHOTS = 7 };
constexpr float RULES_DEFENSIVE_COUNT = 4.5f;
constexpr float RULES_DEFENSIVE_LENIENT = -1.2f;
constexpr float RULES_DEFENSIVE_CLEARANCE = 213.36f;  // 7 ft: a defender this near an opponent guards him
// The position rule, the defence's side of the count: a defender alone in the lane whose count
// comes within the warning of a call has a position-rule event. His timer is the seconds since
// his last one (RULES_POSITION_NEVER when none this game); while it is short he plays his man and
// his spot steps to within the clearance of him, which ends the count.
constexpr float RULES_POSITION_WARNING = 1.5f;
constexpr float RULES_POSITION_NEVER = 1.0e6f;
constexpr float RULES_POSITION_STEP = 182.88f;  // 6 ft from his man: inside the clearance
float PositionRule_GetTimer(const COURT_ACTOR* defender);
void PositionRule_AdjustSpot(GUARD_TARGET* spot, const COURT_ACTOR* defender, const COURT_ACTOR* attacker);
