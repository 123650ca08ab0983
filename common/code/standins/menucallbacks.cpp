#include "common/code/standins/menucallbacks.h"

#include "common/code/standins/standin.h"

namespace {

#define MENU_CALLBACK_STANDIN(name) \
    void name(void* arguments) { StandIn_Record(#name, reinterpret_cast<intptr_t>(arguments)); }

MENU_CALLBACK_STANDIN(ActionReplay_PlayerToFollowFirstName)
MENU_CALLBACK_STANDIN(ActionReplay_PlayerToFollowLastName)
MENU_CALLBACK_STANDIN(ActionReplay_PlayerToFollowNumber)
MENU_CALLBACK_STANDIN(ActionReplay_PlayerToFollowPosition)
MENU_CALLBACK_STANDIN(ActionReplay_PlayerToFollowTeamName)
MENU_CALLBACK_STANDIN(ActionReplay_PlayerToFollowCity)
MENU_CALLBACK_STANDIN(ActionReplay_PlayerToFollowPortrait)
MENU_CALLBACK_STANDIN(ActionReplay_PlayerToFollowTeamLogo)
MENU_CALLBACK_STANDIN(DVDMenu_HotZones_SetupPlayersSheetHighlightScene)
MENU_CALLBACK_STANDIN(DVDMenu_HotZones_SetupPlayersSheetTextNode)
MENU_CALLBACK_STANDIN(DVDMenu_HotZones_SetupTextNode)
MENU_CALLBACK_STANDIN(DVDMenu_HotZones_SetupTeamLogoMaterial)
MENU_CALLBACK_STANDIN(DVDMenu_HotZones_SetupHotZoneTextNode)
MENU_CALLBACK_STANDIN(DVDMenu_HotZones_SetupHotZoneMaterial)
MENU_CALLBACK_STANDIN(Callbacks_BoxScoreStatLabel)
MENU_CALLBACK_STANDIN(Callbacks_BoxScorePlayerName)
MENU_CALLBACK_STANDIN(Callbacks_BoxScorePlayerStat)
MENU_CALLBACK_STANDIN(Callbacks_StatLabel)
MENU_CALLBACK_STANDIN(Callbacks_StatValue)
MENU_CALLBACK_STANDIN(Callbacks_AttachedPlayerThreePointShootoutScore)
MENU_CALLBACK_STANDIN(Callbacks_AttachedPlayerThreePointShootoutScorePlayer)
MENU_CALLBACK_STANDIN(Callbacks_PogStat)
MENU_CALLBACK_STANDIN(Callbacks_Scorebug_OnlineTicker)
MENU_CALLBACK_STANDIN(Callbacks_Scorebug_DunkTicker1)
MENU_CALLBACK_STANDIN(Callbacks_Scorebug_DunkTicker2)
MENU_CALLBACK_STANDIN(Callbacks_TeamPointRun)
MENU_CALLBACK_STANDIN(Callbacks_PlayerOfTheGame_SetNoReplayText)
MENU_CALLBACK_STANDIN(Callbacks_PlayerOfTheGame_PlayerHashNumber)
MENU_CALLBACK_STANDIN(Callbacks_PlayerOfTheGame_PlayerFullName)
MENU_CALLBACK_STANDIN(Callbacks_PlayerOfTheGame_PlayerPrimaryPosition)
MENU_CALLBACK_STANDIN(Callbacks_PlayerOfTheGame_PlayerStats)
MENU_CALLBACK_STANDIN(Callbacks_PlayerOfTheGame_PlayerPhoto)
MENU_CALLBACK_STANDIN(Callbacks_PlayerOfTheGame_TeamLogo)
MENU_CALLBACK_STANDIN(Callbacks_TopThreePlays_HideDuringOutroWipe)
MENU_CALLBACK_STANDIN(Callbacks_FrontendTeamLogo)
MENU_CALLBACK_STANDIN(Callbacks_ButtonTextHideDuringOTFC)
MENU_CALLBACK_STANDIN(Callbacks_CC_ButtonTextHideDuringAutoSubs)
MENU_CALLBACK_STANDIN(Callbacks_CC_GetOnCourtPlayerNameAndPosition)
MENU_CALLBACK_STANDIN(Callbacks_CC_GetOnCourtPlayerNameAndPositionNoOffset)
MENU_CALLBACK_STANDIN(Callbacks_CC_GetOpposingPlayerNameAndPosition)
MENU_CALLBACK_STANDIN(Callbacks_CC_GetDefAssignmentNameAndPosition)
MENU_CALLBACK_STANDIN(Callbacks_CC_GetGuardAssignmentNameAndPosition)
MENU_CALLBACK_STANDIN(Callbacks_CC_GetDefPressureStrategy)
MENU_CALLBACK_STANDIN(Callbacks_CC_GetDefDoubleTeamStrategy)
MENU_CALLBACK_STANDIN(Callbacks_CC_GetSituationalLineup)
MENU_CALLBACK_STANDIN(Callbacks_CC_GetPlayName)
MENU_CALLBACK_STANDIN(Callbacks_CC_OnCourtFgStat)
MENU_CALLBACK_STANDIN(Callbacks_CC_OnCourtPtStat)
MENU_CALLBACK_STANDIN(Callbacks_CC_RecSubsPlayerFouls)
MENU_CALLBACK_STANDIN(Callbacks_CC_RecSubsText)
MENU_CALLBACK_STANDIN(Callbacks_CC_SubPanelNames)
MENU_CALLBACK_STANDIN(Callbacks_CC_SubPanelNameAndPos)
MENU_CALLBACK_STANDIN(Callbacks_CC_SubPanelPositions)
MENU_CALLBACK_STANDIN(Callbacks_CC_TimerDigits)
MENU_CALLBACK_STANDIN(Callbacks_CC_TimeoutDurationButton)
MENU_CALLBACK_STANDIN(Callbacks_CC_TimeoutLength)
MENU_CALLBACK_STANDIN(Callbacks_CC_TimeoutOptions)
MENU_CALLBACK_STANDIN(Callbacks_CC_HideDuringOTFC)
MENU_CALLBACK_STANDIN(Callbacks_CC_HeatCheck)
MENU_CALLBACK_STANDIN(Callbacks_CC_SelectedLine)
MENU_CALLBACK_STANDIN(Callbacks_CC_SelectedColumn)
MENU_CALLBACK_STANDIN(Callbacks_CC_TimeoutDurationSelector)
MENU_CALLBACK_STANDIN(Callbacks_CC_TimeoutDurationSelectorFocus)
MENU_CALLBACK_STANDIN(Callbacks_CC_ShowOnlyForAutoSubs)
MENU_CALLBACK_STANDIN(Callbacks_CC_HideByTeam)
MENU_CALLBACK_STANDIN(Callbacks_CC_HideDuringTimeoutSelection)
MENU_CALLBACK_STANDIN(Callbacks_CC_SubEnergy)
MENU_CALLBACK_STANDIN(Callbacks_CC_PlayerEnergy)
MENU_CALLBACK_STANDIN(Callbacks_CoachClock)
MENU_CALLBACK_STANDIN(Callbacks_RemainingEmphasisSlider)
MENU_CALLBACK_STANDIN(Callbacks_CoachSettingSlider)
MENU_CALLBACK_STANDIN(Callbacks_CC_RecSubsSelectedLine)
MENU_CALLBACK_STANDIN(Callbacks_HideUnderCoachPanels)
MENU_CALLBACK_STANDIN(Callbacks_DunkRecapText_PlayerDunkScore)
MENU_CALLBACK_STANDIN(Callbacks_DunkRecapText_PlayerDunkTotalScore)
MENU_CALLBACK_STANDIN(Callbacks_DunkContest_PropName)
MENU_CALLBACK_STANDIN(Callbacks_DunkContest_PropPlacement)
MENU_CALLBACK_STANDIN(Callbacks_PP_PrintPlayName)
MENU_CALLBACK_STANDIN(Callbacks_PP_PrintPlayName_Defense)
MENU_CALLBACK_STANDIN(Callbacks_PP_Placeholder)

#undef MENU_CALLBACK_STANDIN

}  // namespace

// Constant-initialised, so static initialisers of other units may read it.
constexpr MENU_CALLBACK_NAME MENU_CALLBACK_STANDINS[MENU_CALLBACK_STANDIN_COUNT] = {
    {u"ActionReplay_PlayerToFollowFirstName", ActionReplay_PlayerToFollowFirstName},
    {u"ActionReplay_PlayerToFollowLastName", ActionReplay_PlayerToFollowLastName},
    {u"ActionReplay_PlayerToFollowNumber", ActionReplay_PlayerToFollowNumber},
    {u"ActionReplay_PlayerToFollowPosition", ActionReplay_PlayerToFollowPosition},
    {u"ActionReplay_PlayerToFollowTeamName", ActionReplay_PlayerToFollowTeamName},
    {u"ActionReplay_PlayerToFollowCity", ActionReplay_PlayerToFollowCity},
    {u"ActionReplay_PlayerToFollowPortrait", ActionReplay_PlayerToFollowPortrait},
    {u"ActionReplay_PlayerToFollowTeamLogo", ActionReplay_PlayerToFollowTeamLogo},
    {u"DVDMenu_HotZones_SetupPlayersSheetHighlightScene", DVDMenu_HotZones_SetupPlayersSheetHighlightScene},
    {u"DVDMenu_HotZones_SetupPlayersSheetTextNode", DVDMenu_HotZones_SetupPlayersSheetTextNode},
    {u"DVDMenu_HotZones_SetupTextNode", DVDMenu_HotZones_SetupTextNode},
    {u"DVDMenu_HotZones_SetupTeamLogoMaterial", DVDMenu_HotZones_SetupTeamLogoMaterial},
    {u"DVDMenu_HotZones_SetupHotZoneTextNode", DVDMenu_HotZones_SetupHotZoneTextNode},
    {u"DVDMenu_HotZones_SetupHotZoneMaterial", DVDMenu_HotZones_SetupHotZoneMaterial},
    {u"Callbacks_BoxScoreStatLabel", Callbacks_BoxScoreStatLabel},
    {u"Callbacks_BoxScorePlayerName", Callbacks_BoxScorePlayerName},
    {u"Callbacks_BoxScorePlayerStat", Callbacks_BoxScorePlayerStat},
    {u"Callbacks_StatLabel", Callbacks_StatLabel},
    {u"Callbacks_StatValue", Callbacks_StatValue},
    {u"Callbacks_AttachedPlayerThreePointShootoutScore", Callbacks_AttachedPlayerThreePointShootoutScore},
    {u"Callbacks_AttachedPlayerThreePointShootoutScorePlayer", Callbacks_AttachedPlayerThreePointShootoutScorePlayer},
    {u"Callbacks_PogStat", Callbacks_PogStat},
    {u"Callbacks_Scorebug_OnlineTicker", Callbacks_Scorebug_OnlineTicker},
    {u"Callbacks_Scorebug_DunkTicker1", Callbacks_Scorebug_DunkTicker1},
    {u"Callbacks_Scorebug_DunkTicker2", Callbacks_Scorebug_DunkTicker2},
    {u"Callbacks_TeamPointRun", Callbacks_TeamPointRun},
    {u"Callbacks_PlayerOfTheGame_SetNoReplayText", Callbacks_PlayerOfTheGame_SetNoReplayText},
    {u"Callbacks_PlayerOfTheGame_PlayerHashNumber", Callbacks_PlayerOfTheGame_PlayerHashNumber},
    {u"Callbacks_PlayerOfTheGame_PlayerFullName", Callbacks_PlayerOfTheGame_PlayerFullName},
    {u"Callbacks_PlayerOfTheGame_PlayerPrimaryPosition", Callbacks_PlayerOfTheGame_PlayerPrimaryPosition},
    {u"Callbacks_PlayerOfTheGame_PlayerStats", Callbacks_PlayerOfTheGame_PlayerStats},
    {u"Callbacks_PlayerOfTheGame_PlayerPhoto", Callbacks_PlayerOfTheGame_PlayerPhoto},
    {u"Callbacks_PlayerOfTheGame_TeamLogo", Callbacks_PlayerOfTheGame_TeamLogo},
    {u"Callbacks_TopThreePlays_HideDuringOutroWipe", Callbacks_TopThreePlays_HideDuringOutroWipe},
    {u"Callbacks_FrontendTeamLogo", Callbacks_FrontendTeamLogo},
    {u"Callbacks_ButtonTextHideDuringOTFC", Callbacks_ButtonTextHideDuringOTFC},
    {u"Callbacks_CC_ButtonTextHideDuringAutoSubs", Callbacks_CC_ButtonTextHideDuringAutoSubs},
    {u"Callbacks_CC_GetOnCourtPlayerNameAndPosition", Callbacks_CC_GetOnCourtPlayerNameAndPosition},
    {u"Callbacks_CC_GetOnCourtPlayerNameAndPositionNoOffset", Callbacks_CC_GetOnCourtPlayerNameAndPositionNoOffset},
    {u"Callbacks_CC_GetOpposingPlayerNameAndPosition", Callbacks_CC_GetOpposingPlayerNameAndPosition},
    {u"Callbacks_CC_GetDefAssignmentNameAndPosition", Callbacks_CC_GetDefAssignmentNameAndPosition},
    {u"Callbacks_CC_GetGuardAssignmentNameAndPosition", Callbacks_CC_GetGuardAssignmentNameAndPosition},
    {u"Callbacks_CC_GetDefPressureStrategy", Callbacks_CC_GetDefPressureStrategy},
    {u"Callbacks_CC_GetDefDoubleTeamStrategy", Callbacks_CC_GetDefDoubleTeamStrategy},
    {u"Callbacks_CC_GetSituationalLineup", Callbacks_CC_GetSituationalLineup},
    {u"Callbacks_CC_GetPlayName", Callbacks_CC_GetPlayName},
    {u"Callbacks_CC_OnCourtFgStat", Callbacks_CC_OnCourtFgStat},
    {u"Callbacks_CC_OnCourtPtStat", Callbacks_CC_OnCourtPtStat},
    {u"Callbacks_CC_RecSubsPlayerFouls", Callbacks_CC_RecSubsPlayerFouls},
    {u"Callbacks_CC_RecSubsText", Callbacks_CC_RecSubsText},
    {u"Callbacks_CC_SubPanelNames", Callbacks_CC_SubPanelNames},
    {u"Callbacks_CC_SubPanelNameAndPos", Callbacks_CC_SubPanelNameAndPos},
    {u"Callbacks_CC_SubPanelPositions", Callbacks_CC_SubPanelPositions},
    {u"Callbacks_CC_TimerDigits", Callbacks_CC_TimerDigits},
    {u"Callbacks_CC_TimeoutDurationButton", Callbacks_CC_TimeoutDurationButton},
    {u"Callbacks_CC_TimeoutLength", Callbacks_CC_TimeoutLength},
    {u"Callbacks_CC_TimeoutOptions", Callbacks_CC_TimeoutOptions},
    {u"Callbacks_CC_HideDuringOTFC", Callbacks_CC_HideDuringOTFC},
    {u"Callbacks_CC_HeatCheck", Callbacks_CC_HeatCheck},
    {u"Callbacks_CC_SelectedLine", Callbacks_CC_SelectedLine},
    {u"Callbacks_CC_SelectedColumn", Callbacks_CC_SelectedColumn},
    {u"Callbacks_CC_TimeoutDurationSelector", Callbacks_CC_TimeoutDurationSelector},
    {u"Callbacks_CC_TimeoutDurationSelectorFocus", Callbacks_CC_TimeoutDurationSelectorFocus},
    {u"Callbacks_CC_ShowOnlyForAutoSubs", Callbacks_CC_ShowOnlyForAutoSubs},
    {u"Callbacks_CC_HideByTeam", Callbacks_CC_HideByTeam},
    {u"Callbacks_CC_HideDuringTimeoutSelection", Callbacks_CC_HideDuringTimeoutSelection},
    {u"Callbacks_CC_SubEnergy", Callbacks_CC_SubEnergy},
    {u"Callbacks_CC_PlayerEnergy", Callbacks_CC_PlayerEnergy},
    {u"Callbacks_CoachClock", Callbacks_CoachClock},
    {u"Callbacks_RemainingEmphasisSlider", Callbacks_RemainingEmphasisSlider},
    {u"Callbacks_CoachSettingSlider", Callbacks_CoachSettingSlider},
    {u"Callbacks_CC_RecSubsSelectedLine", Callbacks_CC_RecSubsSelectedLine},
    {u"Callbacks_HideUnderCoachPanels", Callbacks_HideUnderCoachPanels},
    {u"Callbacks_DunkRecapText_PlayerDunkScore", Callbacks_DunkRecapText_PlayerDunkScore},
    {u"Callbacks_DunkRecapText_PlayerDunkTotalScore", Callbacks_DunkRecapText_PlayerDunkTotalScore},
    {u"Callbacks_DunkContest_PropName", Callbacks_DunkContest_PropName},
    {u"Callbacks_DunkContest_PropPlacement", Callbacks_DunkContest_PropPlacement},
    {u"Callbacks_PP_PrintPlayName", Callbacks_PP_PrintPlayName},
    {u"Callbacks_PP_PrintPlayName_Defense", Callbacks_PP_PrintPlayName_Defense},
    {u"Callbacks_PP_Placeholder", Callbacks_PP_Placeholder},
};
static_assert(sizeof(MENU_CALLBACK_STANDINS) / sizeof(MENU_CALLBACK_STANDINS[0]) == MENU_CALLBACK_STANDIN_COUNT);
