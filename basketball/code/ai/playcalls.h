// The generic quick calls and the called guard. A quick call is no drawn play: it names a kind
// of attack (the quick-call table maps the call's index to it) that the launcher starts at once
// through the players' behaviours, with the player the call was made for as its argument. The
// called guard is the one the play runner sent to fetch the ball; until he has it (or a short
// while passes) the slot moves leave him to that.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;

enum : int32_t {
    QUICK_CALL_OPTION = 0,     // the holder's own choice
    QUICK_CALL_ISOLATE = 1,    // the argument player takes his man on (the ball goes to him first)
    QUICK_CALL_POST = 2,       // the argument player posts up and gets the ball there
    QUICK_CALL_ATTACK = 3,     // the holder attacks from where he is
    QUICK_CALL_FREELANCE = 4,  // no call: the offence plays on
    QUICK_CALL_POST_BIG = 5,   // a big man's isolation: a post-up
    QUICK_CALLS = 6,
};

// The kind of quick call index (0 to 5); an index outside the table plays on freely.
int32_t QuickCall_GetTableValue(int32_t index);
// Starts a kind with its argument (a court actor, or 0 for the ball holder) and keeps it as the
// game's quick call; a kind outside the table is kept but starts nothing.
void Game_LaunchQuickCall(int32_t kind, intptr_t argument);
void Game_ClearQuickCall();
// The kept quick call's kind, -1 without one.
int32_t Game_GetQuickCall();

void Defense_NoteGuardCalled(TEAM_AI_RECORD* team, COURT_ACTOR* guard);
int32_t Defense_IsMatchupReserved(COURT_ACTOR* player);
