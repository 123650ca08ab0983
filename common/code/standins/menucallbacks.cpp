/*
 * Supplies do-nothing layout callbacks that record their calls, with a table pairing each one with
 * its UTF-16 name. The functions have internal linkage, so other units reach them through the
 * table's pointers.
 */
#include "common/code/standins/menucallbacks.h"

#include "common/code/standins/standin.h"

namespace {

// #name turns the function's own name into the recorded string, so the record cannot drift from
// the function.
#define MENU_CALLBACK_STANDIN(name) \
    void name(void* arguments) { StandIn_Record(#name, reinterpret_cast<intptr_t>(arguments)); }

// A new callback needs a line here, a row in the table and a higher count in the header; a missing
// row would leave a null name and function at the table's end.
MENU_CALLBACK_STANDIN(DVDMenu_HotZones_SetupPlayersSheetHighlightScene)
MENU_CALLBACK_STANDIN(DVDMenu_HotZones_SetupPlayersSheetTextNode)
MENU_CALLBACK_STANDIN(DVDMenu_HotZones_SetupTextNode)
MENU_CALLBACK_STANDIN(DVDMenu_HotZones_SetupTeamLogoMaterial)
MENU_CALLBACK_STANDIN(DVDMenu_HotZones_SetupHotZoneTextNode)
MENU_CALLBACK_STANDIN(DVDMenu_HotZones_SetupHotZoneMaterial)

#undef MENU_CALLBACK_STANDIN

}  // namespace

// Constant-initialised, so static initialisers of other units may read it.
constexpr MENU_CALLBACK_NAME MENU_CALLBACK_STANDINS[MENU_CALLBACK_STANDIN_COUNT] = {
    {u"DVDMenu_HotZones_SetupPlayersSheetHighlightScene", DVDMenu_HotZones_SetupPlayersSheetHighlightScene},
    {u"DVDMenu_HotZones_SetupPlayersSheetTextNode", DVDMenu_HotZones_SetupPlayersSheetTextNode},
    {u"DVDMenu_HotZones_SetupTextNode", DVDMenu_HotZones_SetupTextNode},
    {u"DVDMenu_HotZones_SetupTeamLogoMaterial", DVDMenu_HotZones_SetupTeamLogoMaterial},
    {u"DVDMenu_HotZones_SetupHotZoneTextNode", DVDMenu_HotZones_SetupHotZoneTextNode},
    {u"DVDMenu_HotZones_SetupHotZoneMaterial", DVDMenu_HotZones_SetupHotZoneMaterial},
};
static_assert(sizeof(MENU_CALLBACK_STANDINS) / sizeof(MENU_CALLBACK_STANDINS[0]) == MENU_CALLBACK_STANDIN_COUNT);
