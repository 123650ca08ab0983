// Stand-ins: game-state words that the emotion choice, group scenes and walk-offs read and that
// the game state record does not hold yet (the stoppage block, the gather and made-basket flags,
// the last basket's points, the scoring-run team, the recent-play ring, the reference team), and
// a player's controller kind. Each answers 0 / null unless a test sets it.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

// The actors A (n 0) and B (n 1) of the current whistle stoppage (answer "...#<n>").
COURT_ACTOR* Game_GetStoppageActor(int32_t n);
TEAM_AI_RECORD* Game_GetStoppageTeam();
int32_t Game_StoppageLeadsToFreeThrows();
int32_t Game_IsStoppageHeldBall();
int32_t Game_IsGatherFlagSet();
int32_t Game_IsMadeBasket();
int32_t Game_GetLastScoreValue();
TEAM_AI_RECORD* Game_GetRunTeam();
int32_t Game_GetFoulPendingWord();
TEAM_AI_RECORD* Game_GetReferenceTeam();
int32_t Game_GetInboundCounter();
// The newest recent-play entry of the kind: 1 with its age (s) and flag word ("...#<kind>" a
// pointer to {age float bits, flag}); 0 when the ring holds none.
int32_t Game_FindRecentPlay(int32_t kind, float* age, int32_t* flag);
// The global reactions switch (1 unless set).
int32_t Reactions_AreOn();
// The controller kind of a player (2 unless set).
int32_t Player_GetControllerKind(COURT_ACTOR* player);
