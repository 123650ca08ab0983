// Stand-ins: the player behaviours' reactions to ball events.
#pragma once

#include <cstdint>

struct COURT_ACTOR;

// A behaviour request (1 stand at the official's post, 4 go to the free-throw post).
void Bhv_Request(COURT_ACTOR* actor, int32_t code);

struct BALL_RECORD;
struct COURT_ACTOR;

int32_t Bhv_KeepsInBounds(COURT_ACTOR* actor);

struct VECTOR4;
// The ambient gestures: a look toward a point; 1 when one started.

struct COURT_ACTOR;

struct VECTOR4;
void Bhv_SetUrgency(COURT_ACTOR* actor, float urgency);
// The player's behaviour stack has the state on top that ends a ball-demand stance and keeps
// teammates from a chase (the set answer).
int32_t Bhv_IsInStateB(COURT_ACTOR* player);
// The behaviour's wish for an in-air shot adjustment, and its notice of an iso hop (recorded; the
// wish the set answer).
int32_t Bhv_WantsShotAdjustment(COURT_ACTOR* actor);
void Bhv_NotifyIsoHop(COURT_ACTOR* actor);
// The behaviour's test that a computer free-throw shooter waits.

// The stoppage states: a computer player is free to act on his own, and a stoppage ended a moment
// ago (the set answers, 0 unless set).
// The player's stack holds the free-throw lane-spot state (the set answer).
struct VECTOR4;
// The player's spot and facing in the stoppage formation; 0 without one (the set answer, the
// facing "Formation_GetSpot.facing").

// The behaviours' chosen-receiver record of a player, cleared when a teammate selection ends
// (recorded).
void Bhv_ClearChosenReceiver(COURT_ACTOR* player);

