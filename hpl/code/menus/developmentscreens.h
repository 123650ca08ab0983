// The franchise's player development: the drill challenges a user team may schedule for its players
// against its development points, the team's book of 60 practice entries, practising at once as a
// drill-challenge game, and each challenge's target curve over the player's rating.
#pragma once

#include <cstdint>

struct LAYOUT_CALLBACK_TABLE;
struct MENU_CONTROLLER;
struct MENU_DEFINITION;
struct PLAYER_RECORD;
struct FRANCHISE_WORKOUT;

enum : int32_t {
    DEVELOPMENT_CHALLENGES = 15,
    DEVELOPMENT_OFFERED = 13,
    DEVELOPMENT_BOOK_ENTRIES = 60,
    DEVELOPMENT_GAME_TYPE = 7,
    DEVELOPMENT_ARENA_ID = 729,
    DEVELOPMENT_ANSWER_CANCEL = 0,
    DEVELOPMENT_ANSWER_VIEW = 1,
    DEVELOPMENT_ANSWER_PRACTISE = 2,
};

enum : uint32_t {
    DEVELOPMENT_FLAG_CHALLENGE = 0x1Fu,
    DEVELOPMENT_FLAG_SCHEDULED = 0x20u,
    DEVELOPMENT_FLAG_IN_USE = 0x40u,
    DEVELOPMENT_FLAG_DONE = 0x80u,
};

// The challenge a list row offers (challenges 0 and 1 are never offered), its cost (0 outside
// 0..14), and its target at a rating: piecewise linear between the keys, flat outside them.
int32_t Development_GetOfferedChallenge(int32_t row);
int32_t Development_GetCost(int32_t challenge);
int32_t Development_GetTarget(int32_t challenge, float rating);

int32_t Development_GetPointsLeft(int32_t slot);
int32_t Development_GetPointsSpent(int32_t slot);
int32_t Development_GetChallenge();
void Development_SetChallenge(int32_t challenge);
// Books the chosen challenge for a player of the active team: -1 when refused (injured, already
// booked, a full book, too few points), else the entry's index; the points are spent.
int32_t Development_Schedule(MENU_CONTROLLER* menu, PLAYER_RECORD* player);
// Gives a booked entry back: its flags cleared and its cost returned.
void Development_Unschedule(int32_t entry);
FRANCHISE_WORKOUT* Development_GetEntry(int32_t slot, int32_t entry);
// The roster list's confirm: books the challenge, then asks to practise now, view the player or
// cancel (every answer but the first two gives the booking back).
void Development_ScheduleForPlayer(MENU_CONTROLLER* menu, PLAYER_RECORD* player);
void Development_PractiseNow(MENU_CONTROLLER* menu, PLAYER_RECORD* player);
void Development_StartForPlayer(MENU_CONTROLLER* menu, PLAYER_RECORD* player);
int32_t Development_IsPracticeFinished();

// The book screens' layout: "development_mat" shows the chosen challenge's picture.
extern const LAYOUT_CALLBACK_TABLE Development_LayoutCallbacks;
extern const MENU_DEFINITION FranchiseMenu_Development_New;
extern const MENU_DEFINITION FranchiseMenu_Development_Player;
