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
MENU_CALLBACK_STANDIN(Callbacks_FrontendTeamLogo)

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
    {u"Callbacks_FrontendTeamLogo", Callbacks_FrontendTeamLogo},
};
static_assert(sizeof(MENU_CALLBACK_STANDINS) / sizeof(MENU_CALLBACK_STANDINS[0]) == MENU_CALLBACK_STANDIN_COUNT);
