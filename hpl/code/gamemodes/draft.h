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
// An imported draft class, prospect by prospect: a free record for the next one (null when the
// roster has none), drawn like a generated prospect before the import writes him, entered at a
// class place (0 to PROSPECT_COUNT - 1; any other place is refused and leaves him free), one fewer
// left for the class to generate, and a record the import could not fill given back.
PLAYER_RECORD* DraftClass_NewProspect();
void DraftProspect_Init(PLAYER_RECORD* prospect, int32_t mode, float low, float high);
void DraftClass_AddProspect(PLAYER_RECORD* prospect, int32_t number);
void DraftClass_DecrementProspectCounter();
void DraftClass_ReleaseProspect(PLAYER_RECORD* prospect);
// The traits a prospect is drawn with and the tables they come from.
enum : int32_t {
    DRAFT_STYLES = 21,       // dribble styles by the ball-handling rating
    DRAFT_MOVE_B_VALUES = 87,
    DRAFT_SKILLS = 32,       // special skills, 0 none
    DRAFT_SIGNATURES = 256,  // signature jumpers
    DRAFT_POST_MOVES = 21,
    DRAFT_CLASS_NONE = 7,    // a position class no position belongs to
};
enum : uint32_t {
    // Rows of the franchise package's trait table: {kind, index, value}.
    DRAFT_TRAIT_STYLE_THRESHOLD = 0,  // the rating a style needs to be exceeded
    DRAFT_TRAIT_SKILL_RATING = 1,     // the rating a special skill needs
    DRAFT_TRAIT_SKILL_CLASS = 2,      // position classes 0..7
    DRAFT_TRAIT_SIGNATURE_CLASS = 3,
    DRAFT_TRAIT_POST_CLASS = 4,
    DRAFT_TRAIT_KINDS = 5,
};
struct DRAFT_TRAITS {
    int32_t style;      // word 192 bits 26-30
    int32_t moveB;      // byte 33
    int32_t skill;      // word 180 bits 0-4
    int32_t signature;  // word 32 bits 16-24
    int32_t post;       // word 192 bits 6-10
};
// Reads the trait tables from the loaded franchise package; rows out of range are left out, and
// an entry without rows is never drawn. The count of rows kept.
int32_t Draft_LoadTraitTables();
// 1 when a position (0..4) belongs to a position class.
int32_t Draft_ClassSuitsPosition(int32_t positionClass, int32_t position);
void Draft_RandomTraits(PLAYER_RECORD* player);
void Draft_ReadTraits(const PLAYER_RECORD* player, DRAFT_TRAITS* out);
const char16_t* Names_DrawFirst(uint32_t key);
const char16_t* Names_DrawLast(uint32_t key);
// The picks made this draft in a round (round 2: both rounds).
int32_t Draft_CountPicksMade(int32_t round);
// A drafted player's round and pick (1-based, 0 when undrafted).
int32_t PlayerRec_GetDraftRound(const PLAYER_RECORD* player);
int32_t PlayerRec_GetDraftPick(const PLAYER_RECORD* player);
