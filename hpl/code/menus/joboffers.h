// The job-offer screens: at the franchise start each user in turn steps through the teams that no
// user runs and takes one (JobOffersMenu, a step of the start's screen sequence); a user whose
// general manager was fired picks his new team on JobOffersReplacementMenu. The team on show is
// the league mode's current team; its three best players fill the portraits, and its roster list
// is shown or hidden with the list-toggle buttons.
#pragma once

#include <cstdint>

struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct TEAM_RECORD;
struct PLAYER_RECORD;

// The screens' texts: the roster button's two banners, the turn of the first and of the next user
// (one number: the user's), the question before a fired manager takes a new job.
enum : uint32_t {
    JOBOFFERS_TEXT_ROSTER_SHOWN = 0x4A5BA0B9u,
    JOBOFFERS_TEXT_ROSTER_HIDDEN = 0xB96DD7EBu,
    JOBOFFERS_TEXT_FIRST_USER = 0x4321690Fu,
    JOBOFFERS_TEXT_NEXT_USER = 0x5755F16Bu,
    JOBOFFERS_TEXT_TAKE_REPLACEMENT = 0xC7FA6A67u,
};

struct JOB_OFFERS_STATE {
    int32_t messageShown;  // the first-user message of this entry has been shown
    int32_t rosterShown;   // list 0 (the team's roster) is shown and focused
    int32_t cursor;        // the roster list's row
};

const JOB_OFFERS_STATE* JobOffers_GetState();

// The current team's staff, logo, banner and best-three portraits; nothing without a team.
void JobOffers_ShowTeam(MENU_CONTROLLER* controller);
// The best three players by overall rating, in roster order on a tie; a slot with no player left
// takes the roster's first player.
void JobOffers_BestThree(const TEAM_RECORD* team, PLAYER_RECORD* out[3]);
void JobOffers_NextTeam(MENU_CONTROLLER* controller);
void JobOffers_PreviousTeam(MENU_CONTROLLER* controller);
void JobOffers_ToggleRoster(MENU_CONTROLLER* controller);
void JobOffers_TakeJob(MENU_CONTROLLER* controller);
void JobOffers_TakeReplacementJob(MENU_CONTROLLER* controller);
// The roster list of the current team: its rows and the player of a row (null past the end).
int32_t JobOffers_CountRows();
PLAYER_RECORD* JobOffers_GetRow(int32_t row);
void JobOffers_SetCursor(int32_t row);

extern const MENU_DEFINITION JobOffersMenu;
extern const MENU_DEFINITION JobOffersReplacementMenu;
