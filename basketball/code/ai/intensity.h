// Game intensity and flow mood: once a game-module frame, how exciting the game is (about 0 to 1.5;
// 1 at the start) for the presentation, separate home and away values, ten channels the audio and
// the director read, the score band (how close the game is for the time left) and a mood code with
// a level 0-3 for the crowd and music. Director scripts add short timed boosts.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;
struct TEAM_AI_RECORD;

enum : int32_t { GAME_FLOW_CHANNELS = 10, GAME_FLOW_BOOSTS = 10, GAME_FLOW_BOOST_KEYS = 5 };

struct INTENSITY_BOOST {
    int32_t keyCount;  // always 5
    float keys[GAME_FLOW_BOOST_KEYS][2];  // {seconds, value}
    int32_t active;
    float elapsed;
    uint8_t mode;  // stored only
};

struct GAME_FLOW_STATE {
    float intensity;
    float base;
    float home;
    float away;
    float channels[GAME_FLOW_CHANNELS];
    int32_t flowState;  // 0, 2 home possession, 3 away possession, 7 period over with home behind
    INTENSITY_BOOST boosts[GAME_FLOW_BOOSTS];
    int32_t moodCode;
    int32_t lastPhase;
    float lastHome;
    float lastMoodChange;
    int32_t level;
    int32_t levelStep;
    int32_t flowMood;
    float flowMoodTime;
    int32_t possessionLive;  // set when a team gains the ball, cleared once it has shot
};


void GameFlow_Reset();
void GameFlow_Update(float dt);
// The gaining team's possession: the run momentum steps, then the flow state follows the ball.
void GameFlow_OnPossession(TEAM_AI_RECORD* team);
// A shot is away: the possession is no longer live.
void GameFlow_OnShotTaken();
int32_t GameFlow_IsPossessionLive();
// A director action: a boost of keys (0, 0), (t1, y1), (t2, y2), (t3, y3), (t4, 0), times in tenths
// of a second and values in hundredths; nothing when every boost runs.
void GameFlow_StartBoost(int32_t t1, int32_t y1, int32_t t2, int32_t y2, int32_t t3, int32_t y3, int32_t t4, uint8_t mode);
float GameFlow_GetIntensity();
float GameFlow_GetChannel(int32_t index);
float GameFlow_GetChannelShaped(int32_t index);
int32_t GameFlow_GetScoreBand();
int32_t GameFlow_GetPossessionsLeft();
int32_t GameFlow_GetMoodCode();
void GameFlow_Nothing();
// The module's block (tests set a situation's values through it).
GAME_FLOW_STATE* GameFlow_GetState();

// ---- Parts of the update ----
float GameFlow_GetPeriodCurve(int32_t gameType, int32_t period, float fraction);
void GameFlow_ComputeBase();
void GameFlow_GetSideFactors(float* home, float* away);
float GameFlow_GetMomentumFactor();
void GameFlow_ApplyFactors();
float GameFlow_GetBallDistanceFactor();
float GameFlow_GetHotFactor(const PLAYER_RECORD* player);
void GameFlow_UpdateBoosts(float dt);
void GameFlow_Finish();
int32_t GameFlow_GetFlowMood();
void GameFlow_UpdateMood(int32_t flowMood);
// The team is on a scoring run of at least 4 points.
int32_t Team_IsOnScoringRun(TEAM_AI_RECORD* team);

// Fills the kit's game flow slot.
void GameFlow_InstallQueries();
