/*
 * Passes the court's requests on through callbacks in one shared record. Each wrapper tests its
 * pointer at the moment of the call, so a slot filled later takes effect at the next request.
 */
#include "basketball/code/presentslots.h"

namespace {

// Zero-initialised, so every slot starts out empty.
PRESENTATION_SLOTS g_slots = {};

}  // namespace

PRESENTATION_SLOTS* PresentSlots_Get() { return &g_slots; }

void PresentSlots_ShowPortrait(int32_t kind, PLAYER_RECORD* player, int32_t flag)
{
    if (g_slots.showPortrait != nullptr) g_slots.showPortrait(kind, player, flag);
}

void DrillChallengeOverlay_Start()
{
    if (g_slots.startDrillChallengeOverlay != nullptr) g_slots.startDrillChallengeOverlay();
}

int32_t PresentSlots_TutorialOverlayReady()
{
    return g_slots.tutorialOverlayReady != nullptr ? g_slots.tutorialOverlayReady() : 0;
}

void PostGameMenu_Open()
{
    if (g_slots.openPostGameMenu != nullptr) g_slots.openPostGameMenu();
}

int32_t PostGameMenu_IsBusy() { return g_slots.isPostGameMenuBusy != nullptr ? g_slots.isPostGameMenuBusy() : 0; }
