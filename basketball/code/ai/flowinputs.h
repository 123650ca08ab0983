// Game-flow inputs: the intensity override that dramatic moments switch on (it ramps from the
// intensity of that moment toward a target), the scoring-run momentum, the arena cue timer whose
// curve feeds the arena's flash level, and the gameplay-init and game-module frame hooks that run
// the intensity module with them.
#pragma once

#include <cstdint>

struct COURT_ACTOR;
struct TEAM_AI_RECORD;
struct TEAM_RECORD;

struct GAME_FLOW_OVERRIDE {
    float holdTimer;
    float countdown;
    float startValue;
    float value;  // 0..1
    int32_t finished;
    int32_t active;
    int32_t hold;
    int32_t homeStart;  // the start value carries the home-start factor
};

struct GAME_FLOW_MOMENTUM {
    float possessionBonus;
    float shotBonus;
    int32_t pending;
    float run;
    float runBonus;
};

struct GAME_FLOW_CUES {
    float cueTimer;
    float streetCueTimer;
    int32_t peak;
    int32_t crowdFlag;
};

// ---- Hooks ----
void GameFlowInputs_Init();
void GameFlowInputs_Update(float dt);

// ---- The override ----
void GameFlowOverride_Start();
void GameFlowOverride_Finish();
void GameFlowOverride_ClearHold();
void GameFlowOverride_StartHold();
void GameFlowOverride_RestartCountdown();
void GameFlowOverride_Update(float dt);
int32_t GameFlowOverride_IsActive();
float GameFlowOverride_GetValue();
float GameFlowOverride_GetStartValue();
void GameFlowOverride_CrowdCue();
void GameFlowOverride_Reset();
const GAME_FLOW_OVERRIDE* GameFlowOverride_Get();

// ---- Momentum ----
void Momentum_OnScore(TEAM_AI_RECORD* team, int32_t a, int32_t b);
void Momentum_OnHomePlay(COURT_ACTOR* player);
void Momentum_OnPossession();
// The team that gained the ball (or null): the run bonus steps, then the run value follows the
// home team's best current scoring run.
void Momentum_UpdateRun(TEAM_AI_RECORD* team);
float Momentum_GetRun();
void Momentum_Reset();
void Momentum_ResetRun();
const GAME_FLOW_MOMENTUM* Momentum_Get();

// ---- Presentation getters ----
int32_t GameFlow_GetPeriod();
float GameFlow_GetPeriodFraction();
float GameFlow_GetCueValue();
int32_t GameFlow_GetCrowdFlag();
// No director condition is ever raised for these inputs: always 0.
int32_t GameFlow_IsDirectorCondition();
// The game-flow situation flag word the crowd's people and the director read: the director's
// condition, the home side's basket just made (the home crowd cheers), a close finish (it stands).
enum : uint32_t {
    GAME_FLOW_FLAG_CLOSE_FINISH = 0x02,
    GAME_FLOW_FLAG_DIRECTOR = 0x10,
    GAME_FLOW_FLAG_HOME_BASKET = 0x80,
};
inline constexpr float GAME_FLOW_BASKET_CHEER_SECONDS = 4.0f;   // after a home basket, on the event clock
inline constexpr float GAME_FLOW_CLOSE_FINISH_SECONDS = 120.0f; // left in the fourth period or an overtime
inline constexpr int32_t GAME_FLOW_CLOSE_FINISH_MARGIN = 5;     // points between the sides at most
uint32_t GameFlow_GetFlags();
// 1 when one of the team's three rival entries is the team with this id.
int32_t GameFlow_IsRival(const TEAM_RECORD* team, int32_t teamId);
// 1 when the game's away team is one of the home team's three rivals.
int32_t GameFlow_IsRivalry();
void GameFlow_ResetStreetCue();
const GAME_FLOW_CUES* GameFlow_GetCues();

// ---- Arena cue restarts ----
void ArenaCue_RestartLong();
void ArenaCue_RestartShort();
void ArenaCue_RestartMaybe(int32_t event);
