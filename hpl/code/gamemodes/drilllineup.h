// The drill challenges as the game modes see them: the ratings each challenge trains, and the
// two line-ups a challenge is played with, built from the participant's team before it starts.
#pragma once

#include <cstdint>

struct CHALLENGE_RUN;
struct CHALLENGE_SESSION;
struct PLAYER_RECORD;
struct TEAM_RECORD;

enum : int32_t {
    DRILL_LINEUP_CHALLENGES = 15,
    DRILL_LINEUP_MAX_ROWS = 4,
    DRILL_LINEUP_ROSTER = 18,
    DRILL_LINEUP_NO_RATING = -1,
};

// Line-up row flags: the player takes the next court slot of the first or the second line-up;
// the player leads the challenge (the participant's role).
enum : uint32_t {
    DRILL_ROW_FIRST = 0x1,
    DRILL_ROW_SECOND = 0x2,
    DRILL_ROW_LEADER = 0x4,
};

struct DRILL_TRAINED_RATINGS {
    int32_t primary;
    int32_t hasSecond;
    int32_t second;
    int32_t hasThird;
    int32_t third;
};

struct DRILL_LINEUP_ROW {
    int32_t group;        // 0; -1 ends a list
    int32_t positionKey;  // the player's court position 0-4
    uint32_t flags;
};

// A challenge outside 0-14 trains nothing: no rating (-1) and no second or third.
int32_t DrillChal_GetTrainedRating(int32_t challenge);
int32_t DrillChal_HasSecondRating(int32_t challenge);
int32_t DrillChal_GetSecondRating(int32_t challenge);
int32_t DrillChal_HasThirdRating(int32_t challenge);
int32_t DrillChal_GetThirdRating(int32_t challenge);
// The challenge's line-up list, ended by a row of group -1 (an empty list outside the table).
const DRILL_LINEUP_ROW* DrillChal_GetLineupRows(int32_t challenge);
// The first-line-up rows before the leader row; 0 without a leader row.
int32_t DrillChal_CountLeadRows(int32_t challenge);

// The two line-ups from the first participant's team: placed in the practice slots and made the
// home (first) and away (second) teams of the game settings. 0 (nothing changes) when the
// participant's player or his team is not found.
int32_t DrillChal_ArrangeLineups(int32_t challenge, const CHALLENGE_SESSION* session);
// The two sides' records the line-ups were written to.
TEAM_RECORD* DrillChal_GetLineupTeam(int32_t side);
