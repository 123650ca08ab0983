// Stand-ins: what the shot and whistle entries of the game events ask of subsystems not built yet
// (the side-line people, the tendency recorder, the game-flow override, the drills, the sound events and the behaviours). Each
// records its call and gives the neutral answer unless a test sets another.
#pragma once

#include <cstdint>

struct BALL_RECORD;
struct COURT_ACTOR;
struct PLAYER_RECORD;
struct SCHEDULE_GAME;
struct TEAM_AI_RECORD;

// ---- tendency recorder ----

// ---- drills ----

// ---- behaviours ----
void Bhv_OnWhistle(COURT_ACTOR* player);
void Bhv_OnWhistleTeam();

// ---- arena ----
void Arena_CrowdCue(int32_t a, int32_t b);


// ---- moves and animation ----
// The move holds the actor's head (the look-at machine leaves it alone).
// The actor's model test of the animation layer (its reset pose clip).
// The move system's face record: whether it plays the speech resource of the name, and taking it
// (when the resource is found).
int32_t FaceSpeech_IsPlaying(COURT_ACTOR* actor, uint32_t name);
void FaceSpeech_Take(COURT_ACTOR* actor, uint32_t name);

// ---- behaviours ----
// The nearest player of the actor's formation group (null unless set).

// ---- team play, plays and behaviours the spacing asks ----
// The side's offence type (6, the freelance offence, unless set: no plays run yet).
// Seconds since the side's play started (0 unless set as float bits).
// A player's attack chance after a catch (0 unless set as float bits).

// ---- roster ----
// A player's potential, 0 to 1 (0 unless set as float bits).
