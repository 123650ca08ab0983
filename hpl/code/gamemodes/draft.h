// The draft: who owns which pick this year and next, the standings order, the lottery for the
// first three picks, the computer's choices, the two rounds of 30 picks, the end of the draft and
// the generation of the class of 80 prospects from template players.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_RECORD;
struct MENU_CONTROLLER;
struct PROSPECT_ENTRY;

enum : int32_t {
    DRAFT_ROUNDS = 2,
    DRAFT_PICKS_PER_ROUND = 30,
    DRAFT_LOTTERY_TEAMS = 14,
    DRAFT_LOTTERY_PICKS = 3,
    DRAFT_NO_TEAM = 255,
};

// Worst first: the teams out of the playoffs by wins, then the playoff teams by wins.
void Draft_OrderByStandings();
void Draft_OrderByWins(int32_t out[30]);
float Draft_LotteryOdds(int32_t i);
void Draft_RunLottery();
void Draft_ResetCursor();
// The best (rank 0) or second (rank 1) undrafted prospect at a position (5: any) by his value
// to the team, weighted towards potential by the need weight.
PROSPECT_ENTRY* Draft_BestProspect(const TEAM_RECORD* team, int32_t position, int32_t rank, float needWeight);
float Draft_NeedWeight(const TEAM_RECORD* team, int32_t random);
PROSPECT_ENTRY* Draft_ComputerChoice(const TEAM_RECORD* team);
// The prospect goes to the team and is recorded at the pick on the clock.
void Draft_TakeProspect(TEAM_RECORD* team, PROSPECT_ENTRY* prospect, MENU_CONTROLLER* menu);
// Both rounds, every pick by its owner's computer choice, then the end of the draft.
void Draft_RunAll();
void Draft_Finish();
void Draft_MockDraft();
// The class of prospects still missing from 80; 1 when every prospect found a free record.
int32_t Draft_GenerateClass();
void Draft_GenerateProspect(PLAYER_RECORD* record, int32_t flag, float low, float high);
// A record no roster, pool or draft class holds.
int32_t Draft_IsFreeRecord(const PLAYER_RECORD* player);
PLAYER_RECORD* Draft_FindFreeRecord();
const char16_t* Names_DrawFirst(uint32_t key);
const char16_t* Names_DrawLast(uint32_t key);
// The picks made this draft in a round (round 2: both rounds).
int32_t Draft_CountPicksMade(int32_t round);
// A drafted player's round and pick (1-based, 0 when undrafted).
int32_t PlayerRec_GetDraftRound(const PLAYER_RECORD* player);
int32_t PlayerRec_GetDraftPick(const PLAYER_RECORD* player);
