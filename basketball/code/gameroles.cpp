/*
 * Keeps one file-local record of actor pointers, two presentation flags and the last play code
 * behind plain getters and setters. Nothing here checks the actors, so a stored pointer stays
 * until a setter replaces it or the reset clears it. The situation query stores nothing: on each
 * call it walks both sides' on-court lists and asks for the matchup and the ball afresh.
 */
#include "basketball/code/gameroles.h"

#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/ball.h"
#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/teamai.h"

#include <initializer_list>

namespace {
struct GAME_ROLES {
    COURT_ACTOR* userPlayer;
    COURT_ACTOR* secondPlayer;
    COURT_ACTOR* markedDefender;
    COURT_ACTOR* markedPlayer;
    COURT_ACTOR* statsCurrentPlayer;
    int32_t previousPlayCode;
    int32_t clipboardRequested;
    int32_t timeoutSkipped;
};
GAME_ROLES g_roles;
}  // namespace

void GameRoles_Reset() { g_roles = GAME_ROLES{}; }

int32_t Game_IsClipboardRequested() { return g_roles.clipboardRequested; }
void Game_SetClipboardRequested(int32_t requested) { g_roles.clipboardRequested = requested != 0 ? 1 : 0; }
int32_t Game_IsTimeoutSkipped() { return g_roles.timeoutSkipped; }
// One way only: the flag goes back to 0 through GameRoles_Reset.
void Game_SetTimeoutSkipped() { g_roles.timeoutSkipped = 1; }

COURT_ACTOR* Game_GetUserPlayer() { return g_roles.userPlayer; }
void Game_SetUserPlayer(COURT_ACTOR* actor) { g_roles.userPlayer = actor; }
COURT_ACTOR* Game_GetSecondPlayer() { return g_roles.secondPlayer; }
void Game_SetSecondPlayer(COURT_ACTOR* actor) { g_roles.secondPlayer = actor; }
COURT_ACTOR* Game_GetMarkedDefender() { return g_roles.markedDefender; }
void Game_SetMarkedDefender(COURT_ACTOR* actor) { g_roles.markedDefender = actor; }
COURT_ACTOR* Game_GetMarkedPlayer() { return g_roles.markedPlayer; }
void Game_SetMarkedPlayer(COURT_ACTOR* actor) { g_roles.markedPlayer = actor; }

COURT_ACTOR* LiveStats_GetCurrentPlayer() { return g_roles.statsCurrentPlayer; }
void LiveStats_SetCurrentPlayer(COURT_ACTOR* actor) { g_roles.statsCurrentPlayer = actor; }
int32_t LiveStats_GetPreviousPlayCode() { return g_roles.previousPlayCode; }
void LiveStats_EndPlay(int32_t code) { g_roles.previousPlayCode = code; }

int32_t Game_GetSituationFlags(int32_t slot)
{
    for (TEAM_AI_RECORD* side : {TeamAI_GetHomeRecord(), TeamAI_GetAwayRecord()}) {
        int32_t guard = 0;
        // The guard ends the walk after 16 actors, so a list linked into a ring cannot hang the
        // loop.
        for (COURT_ACTOR* a = side != nullptr ? side->onCourt : nullptr; a != nullptr && guard < 16; a = Actor_NextSameSide(a), ++guard) {
            if (a->id != slot) continue;
            COURT_ACTOR* man = Defense_GetMatchup(a);
            // A matchup on his own team counts as guarding nobody.
            if (man == nullptr || man->team == a->team) return 0;
            const BALL_RECORD* ball = Ball_GetGameBall();
            // Gives 6 (2 | 4) when his man holds the game ball, else 2; 4 never comes alone.
            return 2 | (ball != nullptr && ball->holder == man ? 4 : 0);
        }
    }
    return 0;
}
