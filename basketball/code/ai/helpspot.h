// Help-defence spots for team play: where an off-ball defender stands to help, a weighted pull
// from his base point (the basket side) toward the opponents who threaten most.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct GUARD_TARGET;

enum : int32_t {
    HELP_MODE_GUARD_MAN = 68,  // guard the assigned man
    HELP_MODE_STAY = 69,       // hold his own floor position
    HELP_OPPONENTS = 5,
    HELP_RECORDS = 10,  // one a player number of both sides
};
constexpr float HELP_MIN_WEIGHT = 0.01f;
constexpr uint32_t HELP_FLAGS_GUARD_MAN = 0x21;  // any of these guards the assigned man
constexpr uint32_t HELP_SPOT_HELPING = 2;       // the spot's flags word when it is a help point
constexpr float HELP_LOOK_AHEAD = 0.15f;  // s

struct DEFENSE_HELP_RECORD {
    COURT_ACTOR* man;  // the assigned man, or null
    uint32_t flags;
    int32_t mode;  // 68 and 69 are special
    float threatDistance[HELP_OPPONENTS];
    float weight[HELP_OPPONENTS];
    VECTOR4 base;
    int32_t skipMyMan;
    COURT_ACTOR* threat;  // the last help point's threat
};

DEFENSE_HELP_RECORD* Defense_GetHelpTable();
// The defender's record by his side and player number; null without one.
DEFENSE_HELP_RECORD* Defense_GetHelpRecord(const COURT_ACTOR* defender);
void Defense_ClearHelpTable();
// The help point: the base point moved toward the weighted average of the opponents' positions
// 0.15 s ahead, by the weight sum (held to 0..1) and the side's help value; the base point when
// the weights sum to 0.01 or less.
void Defense_HelpPoint(VECTOR4* out, COURT_ACTOR* defender, DEFENSE_HELP_RECORD* record);
// Where team play sends an off-ball defender: against the ball holder under the holder-matchup
// setting; against his assigned man when the record says so (the on-ball rule for the holder, the
// receiver of a pass in flight or his focus, else the off-ball rule); on his own floor position in
// the stay mode; otherwise at the help point, its flags word HELP_SPOT_HELPING.
void Defense_ComputeHelpSpot(GUARD_TARGET* out, COURT_ACTOR* defender);
