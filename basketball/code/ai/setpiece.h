// Two staged actions of several attackers. The drill's screen pair: one waits 3 s, then screens
// for his nearest teammate or runs to a free spot; the other uses a teammate's screen set near his
// defender. The set piece: the move system's group requirement fills a shared record with the
// participants, their spots and the trigger; they walk to their spots, the trigger starts the
// group animation when the group is close enough, and the holder passes to his partner as the
// partner's move ends.
#pragma once

#include <cstdint>

#include "basketball/code/ai/behaviour.h"
#include "basketball/code/ai/syncmove.h"
#include "core/maths.h"

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

enum : int32_t { SET_PIECE_PARTICIPANTS = 5 };

// The group the set piece found: the participants of its group animation (the ball-demand move)
// in order, the spots they take up for it and their values, the trigger (the player who asked, the
// animation's leader) and the chosen animation, which the spread measures the group against.
struct SET_PIECE_REQUIREMENT {
    COURT_ACTOR* participants[SET_PIECE_PARTICIPANTS];
    int32_t count;
    int32_t trigger;
    VECTOR4 spots[SET_PIECE_PARTICIPANTS];
    int32_t values[SET_PIECE_PARTICIPANTS];  // 1: the participant is ready (the trigger)
    SYNC_MOVE_SOLUTION group;
};

struct SET_PIECE_RECORD {
    int32_t active;
    SET_PIECE_REQUIREMENT requirement;
};

extern const BHV_STATE Bhv_ScreenOrSpace;
extern const BHV_STATE Bhv_UseDrillScreen;
extern const BHV_STATE SetPiece_Participant;
extern const BHV_STATE SetPiece_Holder;

int32_t Bhv_StartScreenOrSpace(COURT_ACTOR* player);
int32_t Bhv_StartUseDrillScreen(COURT_ACTOR* player);
// The teammate nearest the player's position (bit 0 of skipHolder: not a team player with the ball).
COURT_ACTOR* Bhv_FindNearestTeammateTo(COURT_ACTOR* player, int32_t skipHolder);
int32_t Bhv_ScreenOrSpaceUpdate(COURT_ACTOR* player, int32_t* data);
int32_t Bhv_UseDrillScreenUpdate(COURT_ACTOR* player, int32_t* data);

int32_t SetPiece_TryStart0(COURT_ACTOR* player, int32_t value);
int32_t SetPiece_TryStart1(COURT_ACTOR* player, int32_t value);
int32_t SetPiece_TryStart2(COURT_ACTOR* player, int32_t value);
// A called set piece by its code (0 to 2; the team has no piece of another code): 1 when started.
int32_t SetPiece_StartByCode(int32_t code, COURT_ACTOR* player, int32_t value);
int32_t SetPiece_TeamHasParticipant(const TEAM_AI_RECORD* team);
int32_t SetPiece_IsReadyParticipant(COURT_ACTOR* player);
int32_t SetPiece_ParticipantUpdate(COURT_ACTOR* player, int32_t* data);
int32_t SetPiece_HolderUpdate(COURT_ACTOR* player, int32_t* data);
// The group of a set piece of kind 1 (placed by the ball and the attacked basket) or 2 (by the
// ball) around the player and his matched opponent, filled into the record: 1 when one fits.
int32_t SetPiece_FindGroup(COURT_ACTOR* player, int32_t kind, SET_PIECE_REQUIREMENT* record);
// Starts a set piece of that kind on the group the record holds (found by SetPiece_FindGroup):
// 1 when started, 0 while one is active or without a group.
int32_t SetPiece_StartWithGroup(COURT_ACTOR* player, int32_t kind, int32_t value);
// How far the group stands from its places (cm, as the group animation's cost; FLT_MAX without one).
float SetPiece_GroupSpread(const SET_PIECE_REQUIREMENT* record);
void SetPiece_Reset();
SET_PIECE_RECORD* SetPiece_GetRecord();
