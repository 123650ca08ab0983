// The coaching bar's timeout entry and its substitutions entry: when it is offered, the check that the pause pad's side
// has players to bring in, and the question before the side's queued changes are dropped; and the
// flag that takes the entry away for the rest of a game.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_ENTRY_STATE;

// The entry's marks: hidden while the pause pad has no side or the flag is set; greyed in the
// special-event game types 7 and 8.
int32_t CoachMenu_SubstitutionsState(MENU_CONTROLLER* controller, MENU_ENTRY_STATE* state);
// The entry's action: opens the substitution screen of the game type unless the side has no more
// players who may play than the court holds, or the user keeps the changes already queued.
int32_t CoachMenu_Substitutions(MENU_CONTROLLER* controller);
// The coaching bar's "call a play": back to the game with the pad's side panel open on the play
// calls. The practice bar's options: back to the game with the play practice menu over it.
int32_t CoachMenu_CoachingAction(MENU_CONTROLLER* controller);
int32_t CoachMenu_PracticeAction(MENU_CONTROLLER* controller);
// Players of the pause pad's side who may play: the court players and the usable bench.
int32_t CoachMenu_CountPlayable();

// The timeout entry: hidden unless the pause pad's side may call a timeout now; greyed in practice
// (game type 4) and the game types 6, 7 and 8. Its action asks which timeout to call.
int32_t CoachMenu_TimeoutState(MENU_CONTROLLER* controller, MENU_ENTRY_STATE* state);
int32_t CoachMenu_Timeout(MENU_CONTROLLER* controller);

// The coaching bar's reset of a drill challenge: asks first, then the challenge's overlay starts
// its messages and score over. Offered only while a drill challenge runs.
int32_t CoachMenu_ResetChallengeState(MENU_CONTROLLER* controller, MENU_ENTRY_STATE* state);
int32_t CoachMenu_ResetChallenge(MENU_CONTROLLER* controller);

// Cleared at game start and unload.
void CoachMenu_ClearSubstitutionsUsed();
void CoachMenu_SetSubstitutionsUsed();
int32_t CoachMenu_GetSubstitutionsUsed();
