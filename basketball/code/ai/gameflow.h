// Game-flow entries: the set-ups of inbounds, restarts and free throws, the call banners, the
// pauses of the game and the system, the presentation cues of the inbound and the referees, and
// the technical on a bench. They tell team play, the director, the overlays and the look-at and
// face machines what the game is doing between plays.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct SUBS_PAIR;
struct TEAM_AI_RECORD;

// ---- Set-ups ----
void EVT_InboundSetUp();
void EVT_RestartSetUp();
void EVT_FreeThrowSetUp();
void EVT_SubstitutionCall();

// ---- Substitutions ----
// A team's changes are settled (the statistics' playing time, the players' emotions); a change is
// carried out (its sound, unless the clock has not moved since the last one).
void EVT_SubstitutionsMade(TEAM_AI_RECORD* team, int32_t count, const SUBS_PAIR* pairs);
void EVT_SubstitutionCue();

// ---- Calls ----
void EVT_ShowCallBanner(TEAM_AI_RECORD* team, uint32_t text, int32_t a);

// ---- Pauses ----
void EVT_Pause();
void EVT_Resume();
void EVT_SystemPause();
void EVT_SystemResume();

// ---- Presentation cues ----
void EVT_InboundCue197();
void EVT_DirectorCue195();

// ---- Moves ----
// A player falls: the sound of the fall and of the collision that felled him.
void EVT_FallCue(COURT_ACTOR* player);

// ---- The bench ----
// A technical on a bench actor (the head coach): the other side shoots, the running free throws
// are kept for after it.
void EVT_BenchTechnical(COURT_ACTOR* actor);
