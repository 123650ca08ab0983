// Substitutions: changes queued by line-up slot (from the menus, the computer's coach and the
// injury logic) are carried out at a dead ball, one team a frame, while the presentation shows
// them. The on-court actor of a slot keeps its place, controller and behaviour and takes the
// entering roster player; the bench actor takes the leaving one. A direct path serves injuries
// and single exchanges, and a roster-only path the practice games.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct TEAM_PLAY_STATE;

// Word 24 of the team-play block.
enum : uint32_t {
    SUBS_REQUESTED = 0x1,
    SUBS_EXECUTE = 0x2,
    SUBS_COUNTING = 0x4,
    SUBS_WAITING = 0x8,
    SUBS_PENDING_BITS = 0x7,
};

constexpr float SUBS_NEXT_CHANGE_DELAY = 45.0f;  // game seconds before a changed player is changed again
constexpr float SUBS_INJURY_STEP_ASIDE = 152.4f;  // cm a teleported player is put to the left after an injury change

// ---- The queue ----
// Refused (0) for a slot outside 1..players per side, a slot already holding a wanted player, a
// player already queued in any slot, or a roster player of the other team.
int32_t Ctrl_QueueSubstitution(TEAM_PLAY_STATE* block, int32_t slot, PLAYER_RECORD* player);
// The side's queued changes are the user's: they are marked to be made at the next stoppage.
void Ctrl_SetSubstitutionPending(TEAM_AI_RECORD* team);
int32_t Subs_Dequeue(TEAM_PLAY_STATE* block, int32_t slot);
void Subs_ClearQueue(TEAM_PLAY_STATE* block);
int32_t Subs_ClearIfForced(TEAM_PLAY_STATE* block);
void Subs_SetMark(TEAM_PLAY_STATE* block, int32_t value);
int32_t Subs_GetMark(const TEAM_PLAY_STATE* block);

// ---- Queries ----
int32_t Ctrl_IsSubstitutionPending();  // either team's word 24 is not 0
int32_t Subs_IsQueued(const COURT_ACTOR* actor);
int32_t Subs_IsTeamPending(const COURT_ACTOR* actor);
COURT_ACTOR* Subs_GetReplaced(const TEAM_AI_RECORD* team, const PLAYER_RECORD* player);
int32_t Subs_IsBlocked();

// ---- The substitution flags ----
void Subs_ClearStints();
void Subs_ResetFlags();
int32_t Subs_GetPending();
int32_t Subs_GetReady();
int32_t Subs_GetSequence();
void Subs_SetSequence(int32_t on);
int32_t Subs_GetDoneMark();
void Subs_ClearDoneMark();

// ---- The frame ----
void Subs_Tick();
void Subs_Dispatch();
void Subs_Update(TEAM_PLAY_STATE* block);
int32_t Subs_CollectPending(TEAM_PLAY_STATE* block);
void Subs_Execute(TEAM_PLAY_STATE* block);

// ---- Direct paths ----
void Subs_ExecuteNow(TEAM_AI_RECORD* team);
void Subs_ExecuteBothNow();
void Subs_ExecuteSingle(int32_t teamId, COURT_ACTOR* leaving, PLAYER_RECORD* entering);
void Subs_ExecuteForInjury(COURT_ACTOR* player);
int32_t Subs_ApplyRosterOnly(TEAM_AI_RECORD* team);
int32_t Subs_ApplyBothRosterOnly();

// ---- Actor exchanges ----
// The court state of two actors (their places, move states, control records) changes hands;
// what belongs to the actor itself stays (see MOVE_STATE_STAYS in the source).
void Subs_SwapActors(COURT_ACTOR* a, COURT_ACTOR* b);
void Subs_SwapBehaviour(COURT_ACTOR* a, COURT_ACTOR* b);
void Subs_ExchangeActors(COURT_ACTOR* a, COURT_ACTOR* b);
