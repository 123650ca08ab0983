// Matchups while the ball is live: every defender-attacker pairing is priced each frame, the ball
// holder goes to the cheapest defender and two defenders swap men when that saves more than a
// margin. Beside it the switch every defence part uses, the position fit behind the price and the
// "Man to Man" set's hooks: the check on entry and the tenth-of-a-second update that switches onto
// a post-up and sends a user's defender back to his own man.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct GUARD_TARGET;

constexpr float MAN_SWAP_MARGIN = 30.48f;
constexpr float MAN_UPDATE_PERIOD = 0.1f;
constexpr float MAN_SWITCH_BACK_RADIUS_SQ = 59457.9f;
constexpr int32_t MAN_SWITCH_BACK_ANGLE = 9102;
constexpr float MAN_SWITCH_BACK_TIME = 1.0f;

// One pairing of the frame's price grid.
struct ASSIGNMENT_CELL {
    int32_t fit;
    float path;       // P: distance plus the defender's basket distance minus the attacker's
    float distance;   // D
    int32_t current;  // the attacker is the defender's matchup
    float age;
    int32_t user;
    float userSlack;  // U
    float basket;     // B: the defender's distance to the offence basket
    float cost;
};

void Defense_SwitchOnto(COURT_ACTOR* newDefender, COURT_ACTOR* attacker, int32_t forced);
// The active defensive switch: the defender who took another man than his own and that man (both
// null when none: the switcher went back to his man, or lost the one he took).
void Defense_GetSwitchPair(COURT_ACTOR** defender, COURT_ACTOR** attacker);
void Defense_ClearSwitchPair();
void Defense_SwapAssignments(COURT_ACTOR* attacker, COURT_ACTOR* newDefender, COURT_ACTOR* oldDefender, COURT_ACTOR* formerMan,
                             int32_t forced);
int32_t Defense_GetPositionFit(COURT_ACTOR* defender, COURT_ACTOR* attacker);
float Defense_GetAssignmentCost(const ASSIGNMENT_CELL* cell);
// dist(a, b) + a's distance to the offence basket - b's.
float Defense_PathDistance(const COURT_ACTOR* a, const COURT_ACTOR* b);
// A swap is made when it lowers the summed price by more than the margin (delta below -30.48).
int32_t Defense_SwapImproves(float delta);
void Defense_ReevaluateMatchups(TEAM_AI_RECORD* team);

void ManDefense_Enter(TEAM_AI_RECORD* team, int32_t extent);
void ManDefense_Update(TEAM_AI_RECORD* team);
void ManDefense_SwitchOntoPostUp(TEAM_AI_RECORD* team);
void ManDefense_SwitchBack(TEAM_AI_RECORD* team, float step);
