// The computer's coach: at dead balls he looks at his five on the court and queues changes for
// the ones who cannot play on (hurt, fouled out), are tired, or are bench players standing in
// for a rested starter, each replaced by the bench player who fits the slot best.
#pragma once

#include <cstdint>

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

constexpr float SUBS_REASON_LIMIT = 0.83f;   // condition below which a player asks for a rest
constexpr float SUBS_TIRED_LIMIT = 0.70f;    // below it up to three may go at once
constexpr float SUBS_STARTER_RETURN = 0.91f; // a starter comes back rested to this
constexpr float SUBS_NEAR_END_SECONDS = 306.0f;

void Subs_Reset();
// Big-lead mode (0 or 1) of the team, stored for it; the near-end flag through the pointer.
int32_t Subs_GetBigLeadMode(TEAM_AI_RECORD* team, int32_t* nearEnd);
// The full check: n is the period number at a period start, 0 at team play's substitution points.
void Subs_RunForTeam(TEAM_AI_RECORD* team, int32_t n);
// The reason code the full check gives an on-court player of the team now.
int32_t Subs_GetReason(TEAM_AI_RECORD* team, struct COURT_ACTOR* player, int32_t n);
// The team's injury step at a dead ball: the coach's full check at a substitution point.
void SpecialMode_OnInjury(TEAM_AI_RECORD* side);
