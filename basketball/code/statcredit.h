// Crediting the box score: the hooks the game-event code calls at each event of play (shot
// released, basket, miss, block, pass and catch, rebound, steal, foul, turnover, possession,
// substitution, timeout), and the small record of the play in progress from which fast breaks,
// second chances, assists and blocks are decided. Every hook changes the records only while
// statistics are recorded in this game; the team records are rebuilt after the changes that
// move a total.
#pragma once

#include <cstdint>

struct BALL_RECORD;
struct COURT_ACTOR;
struct PLAYER_RECORD;
struct TEAM_AI_RECORD;
struct GAME_STAT_RECORD;

struct PLAY_TRACKER {
    int32_t fastBreakShot;
    int32_t paintShot;
    int32_t fouledOnShot;
    int32_t noAttemptFoul;
    int32_t andOnePending;
    int32_t blockAlreadyCredited;
    int32_t blockRevoked;
    int32_t fastBreakCandidate;
    float fastBreakTimer;
    COURT_ACTOR* creditedBlocker;
    COURT_ACTOR* blockedShooter;
    COURT_ACTOR* passer;
    int32_t passerRow;  // -1 none
    float catchClock;
    COURT_ACTOR* assistCandidate;
    int32_t blockFrame;
    COURT_ACTOR* offensiveRebounder;
    // Not cleared with the play:
    PLAYER_RECORD* currentShooter;
    float shotClockTime;  // -1 none
    float pressEndTime[2];
    int32_t shotValue;
    int32_t shotsInPossession;
    int32_t shotsInPreviousPossession;
    COURT_ACTOR* ballOwner;
    COURT_ACTOR* pendingBlocker;
    COURT_ACTOR* pendingShooter;
    float clockCorrection;
};

struct STAT_SUBSTITUTION {
    PLAYER_RECORD* out;
    PLAYER_RECORD* in;
};

int32_t Stats_IsRecording();
const PLAY_TRACKER* Stats_GetPlay();

void Stats_OnShotStart(COURT_ACTOR* shooter);
// A free throw is a shot of its own: the flags of the fouled shot before it (fouled on the shot,
// the no-attempt foul) do not keep it out of the box score.
void Stats_OnFreeThrowStart(COURT_ACTOR* shooter);
void Stats_OnShotReleased(COURT_ACTOR* shooter, BALL_RECORD* ball);
void Stats_CreditBasket(BALL_RECORD* ball, COURT_ACTOR* scorer);
void Stats_CreditFreeThrowMade(COURT_ACTOR* scorer);
void Stats_CreditFreeThrowMadeAndOne(COURT_ACTOR* scorer);
void Stats_CreditTwoMade(COURT_ACTOR* scorer, BALL_RECORD* ball);
void Stats_CreditThreeMade(COURT_ACTOR* scorer);
void Stats_CreditGoaltendBasket(COURT_ACTOR* goaltender, COURT_ACTOR* shooter, BALL_RECORD* ball);
int32_t Stats_CreditMissedShot(BALL_RECORD* ball);
void Stats_SetPendingBlock(COURT_ACTOR* blocker, COURT_ACTOR* shooter);
void Stats_CreditBlock(COURT_ACTOR** blocker, COURT_ACTOR** shooter);
void Stats_RevokeBlock();
void Stats_SetPasser(COURT_ACTOR* passer, BALL_RECORD* ball);
void Stats_OnCatch(COURT_ACTOR* catcher);
void Stats_CreditAssist();
void Stats_OnBallGained(COURT_ACTOR* player);
void Stats_SetPasserRow(COURT_ACTOR* player);
void Stats_CreditOffensiveRebound(COURT_ACTOR* rebounder);
void Stats_CreditDefensiveRebound(COURT_ACTOR* rebounder);
void Stats_CreditSteal(COURT_ACTOR* stealer);
void Stats_CreditFoul(COURT_ACTOR* fouler, COURT_ACTOR* fouled, int32_t shooting, int32_t second);
void Stats_CreditTurnover(COURT_ACTOR* player);
void Stats_OnPossessionChange(TEAM_AI_RECORD* losing, TEAM_AI_RECORD* gaining);
void Stats_OnPossessionStart(TEAM_AI_RECORD* gaining, TEAM_AI_RECORD* other);
void Stats_OnPeriodOver();
void Stats_ClearPlay();
void Stats_ClearPlayIf(const void* argument);  // the second form: only for a non-null argument
void Stats_OnSubstitution(const STAT_SUBSTITUTION* pairs, int32_t count);
void Stats_CreditTimeout(TEAM_AI_RECORD* side);
void Stats_OnPressEntered(TEAM_AI_RECORD* side);
void Stats_OnPressLeft(TEAM_AI_RECORD* side);
void Stats_UpdateFrame();
void Stats_ResetPlay();
void Stats_OnGameClockSet();
void Stats_SetClockCorrection(float clock);
void Stats_ApplyBustRule(COURT_ACTOR* player);
void Stats_AddTeamPointsAdjustment(TEAM_AI_RECORD* side, int32_t amount);
void Stats_AddPlusMinus(TEAM_AI_RECORD* team, TEAM_AI_RECORD* opponent, int32_t points);

// The credit family: one counter of a record raised in the period's slot and in slot 0 (null
// records are skipped). Column of a period row, or of the defence block.
void Stats_CreditRow(GAME_STAT_RECORD* record, int32_t period, int32_t column, int32_t amount);
void Stats_CreditDefence(GAME_STAT_RECORD* record, int32_t period, int32_t column, int32_t amount);
int32_t Stats_GetSlot(int32_t period);
