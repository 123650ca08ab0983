// The computer's coach: at each period start after the first and at dead balls he looks at his
// five on the court, gives each a reason to come out (or none), finds the bench player who fits
// the line-up best for each and queues the changes; during play a quick check says whether his
// players need a rest. He keeps timeouts in reserve by period and clock, and a big lead late in
// a game sends his best players to the bench.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

// Reason codes of an on-court player: 6 stays, 0-5 ask for a replacement.
enum : int32_t {
    SUBS_REASON_UNABLE = 0,
    SUBS_REASON_NEAR_END = 1,
    SUBS_REASON_BIG_LEAD = 2,
    SUBS_REASON_FOULS = 3,
    SUBS_REASON_TIRED = 4,
    SUBS_REASON_STARTER_BACK = 5,
    SUBS_REASON_STAYS = 6,
};

constexpr float SUBS_NEAR_END_SECONDS = 306.0f;

void Subs_Reset();
// Big-lead mode (0 or 1) of the team, stored for it; the near-end flag through the pointer.
int32_t Subs_GetBigLeadMode(TEAM_AI_RECORD* team, int32_t* nearEnd);
// The full check: n is the period number at a period start, 0 at team play's substitution points.
// Nothing in the street and training games or with other than five a side.
void Subs_RunForTeam(TEAM_AI_RECORD* team, int32_t n);
// The quick check during play: 1 when a full check is due for the team's tired players.
int32_t Subs_ShouldCheckNow(TEAM_AI_RECORD* team);
// The reason code the full check gives an on-court player of the team now.
int32_t Subs_GetReason(TEAM_AI_RECORD* team, COURT_ACTOR* player, int32_t n);
// Positions covered by the on-court players in foul trouble (bit k: position k).
uint32_t Team_GetFoulTroubleMask(TEAM_AI_RECORD* team);
// Timeouts the computer keeps: by period, and late in the game by the clock.
int32_t Timeout_GetReserve();
// The team's coaching words the rules read: 2 (the full check waits), 10 (the user chooses the
// defence), 12 (a late-game defence does not hold the set) and 14 (substitution style 1).
int32_t Team_GetCoachWord(const TEAM_AI_RECORD* team, int32_t word);
// The team's injury step at a dead ball: the coach's full check at a substitution point.
void SpecialMode_OnInjury(TEAM_AI_RECORD* side);
// The period start's step for a side: the change times left from an earlier game or period are
// put far back, then the full check runs with the period number.
void Subs_StartPeriod(TEAM_AI_RECORD* side, int32_t period);
// Hooks that always answer 0 (team play asks before its full checks).
int32_t SpecialMode_AlwaysFalse();
