#include "common/code/shell/gamequeries.h"

#include "common/code/roster/rosterrecords.h"

namespace {

GAME_QUERIES g_queries = {};
// The neutral team: what a game's team record holds before any game is prepared.
TEAM_RECORD g_noTeam = {};

}  // namespace

GAME_QUERIES* GameQuery_Get() { return &g_queries; }

int32_t GameQuery_IsLoaded() { return g_queries.isLoaded != nullptr ? g_queries.isLoaded() : 0; }
int32_t GameQuery_IsPaused() { return g_queries.isPaused != nullptr ? g_queries.isPaused() : 0; }
int32_t GameQuery_IsBusy() { return g_queries.isBusy != nullptr ? g_queries.isBusy() : 0; }
TEAM_RECORD* GameQuery_GetHomeTeam() { return g_queries.getHomeTeam != nullptr ? g_queries.getHomeTeam() : &g_noTeam; }
TEAM_RECORD* GameQuery_GetAwayTeam() { return g_queries.getAwayTeam != nullptr ? g_queries.getAwayTeam() : &g_noTeam; }
int32_t GameQuery_NoProfileActive() { return g_queries.noProfileActive != nullptr ? g_queries.noProfileActive() : 1; }
int32_t GameQuery_IsInstantReplayActive()
{
    return g_queries.isInstantReplayActive != nullptr ? g_queries.isInstantReplayActive() : 0;
}
CAMERA_VIEW* GameQuery_GetInstantReplayView()
{
    return g_queries.getInstantReplayView != nullptr ? g_queries.getInstantReplayView() : nullptr;
}
int32_t GameQuery_GetEndRequest()
{
    return g_queries.getEndRequest != nullptr ? g_queries.getEndRequest() : GAME_END_RUNNING;
}
void GameQuery_SetEndRequest(int32_t code)
{
    if (g_queries.setEndRequest != nullptr) g_queries.setEndRequest(code);
}
void GameQuery_SetReturnMenu(const MENU_DEFINITION* definition)
{
    if (g_queries.setReturnMenu != nullptr) g_queries.setReturnMenu(definition);
}
const MENU_DEFINITION* GameQuery_GetGameMenu() { return g_queries.gameMenu; }
void GameQuery_OnFrameStep()
{
    if (g_queries.onFrameStep != nullptr) g_queries.onFrameStep();
}
void GameQuery_DrawSceneView()
{
    if (g_queries.drawSceneView != nullptr) g_queries.drawSceneView();
}
int32_t GameQuery_IsDrillActive() { return g_queries.isDrillActive != nullptr ? g_queries.isDrillActive() : 0; }
int32_t GameQuery_IsDrillChallengeActive()
{
    return g_queries.isDrillChallengeActive != nullptr ? g_queries.isDrillChallengeActive() : 0;
}
