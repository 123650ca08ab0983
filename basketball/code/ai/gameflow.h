// Game-flow entries: the set-ups of inbounds, restarts and free throws, the call banners, the
// pauses of the game and the system, the presentation cues of the inbound and the referees, and
// the technical on a bench. They tell team play, the director, the overlays and the look-at and
// face machines what the game is doing between plays.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct SUBS_PAIR;
struct TEAM_AI_RECORD;
struct VECTOR4;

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
// The name of a called play or set over a side (0 home, 1 away): the team notice overlay shows it,
// and decides itself whether it appears (a side a person runs, the coach's notice setting).
void Overlay_ShowCallBanner(int32_t side, uint32_t textId, int32_t style, int32_t a);
// A play called for a team (its reference; quiet: no banner) and a defence called (b, the set).
void EVT_PlayCalled(TEAM_AI_RECORD* team, uint32_t play, int32_t quiet);
void EVT_DefenceCall(TEAM_AI_RECORD* team, int32_t b);
// A user called for something (a pass, a play): the crowd hears a home user.
void EVT_UserCall(COURT_ACTOR* player);
// The behaviours hold the ball: the flow override holds and the player's side responds.
void EVT_HoldCue(COURT_ACTOR* player);

// ---- Plays and baskets ----
// The behaviours' play reset: the sets and the team AI start over, every face and look too.
void EVT_PlayReset();
// A move after a basket: the responsible player and the players' basket words go; the net sounds (a).
void EVT_BasketReset(int32_t a);
void EVT_JumpBallToss();
void EVT_InThePaint(COURT_ACTOR* player);

// ---- Pauses ----
void EVT_Pause();
void EVT_Resume();
void EVT_SystemPause();
void EVT_SystemResume();

// ---- Presentation cues ----
void EVT_InboundCue197();
void EVT_RefereeCue219();
void EVT_DirectorCue192();
void EVT_DirectorCue193();
void EVT_DirectorCue194();
void EVT_DirectorCue195();
void EVT_CourtObjectsOn();
void EVT_CourtObjectsOff();
// The referees' shot-clock (t) and game-clock cues (the cue only while a is below len).
void EVT_ShotClockCue(int32_t seconds);
void EVT_ClockCue(int32_t len, int32_t a);
// The time-out hint of a move (the message overlay's time-out text for a side that asks for it).
void EVT_TimeoutHint();

// ---- Highlights of actors ----
// A player (phases 7, 9 and 15), a bench (its side) or the mascot is highlighted with a mode.
void EVT_HighlightActor(COURT_ACTOR* actor, int32_t mode);
void EVT_UnhighlightActor(COURT_ACTOR* actor);
void EVT_HighlightList(COURT_ACTOR* list);
void EVT_HighlightDefault(COURT_ACTOR* actor);
// Whether a subject holds a highlight of a kind (1 a player by his roster record, 2 a bench and 3
// the mascot by their side's team record), and its mode. A subject holds one highlight of a kind;
// the latest replaces it. Past EVT_HIGHLIGHTS highlights the oldest is dropped.
enum : int32_t { EVT_HIGHLIGHTS = 32 };
int32_t EVT_GetHighlight(int32_t kind, const void* subject, int32_t* mode);
void EVT_ClearHighlights();

// ---- Moves ----
// A player falls: the sound of the fall and of the collision that felled him.
void EVT_FallCue(COURT_ACTOR* player);
// A slide of an actor in the special games leaves a floor mark at the position.
void EVT_PlayerSlide(COURT_ACTOR* actor, const VECTOR4* position);

// ---- The bench ----
// A technical on a bench actor (the head coach): the other side shoots, the running free throws
// are kept for after it.
void EVT_BenchTechnical(COURT_ACTOR* actor);
