#include "hpl/code/game/presentslots.h"

#include "basketball/code/presentslots.h"
#include "hpl/code/menus/dvdmenu.h"
#include "hpl/code/overlay/drillschallengeoverlay.h"
#include "hpl/code/overlay/tutorialoverlay.h"
#include "hpl/code/game/replaypresent.h"

void PresentSlots_Install()
{
    PRESENTATION_SLOTS* s = PresentSlots_Get();
    s->tutorialOverlayReady = TutorialHud_IsLoaded;
    s->showPortrait = Replay_SetPlayerToFollow;
    s->startDrillChallengeOverlay = DrillChallenge_ResetState;
    s->openPostGameMenu = PlayerOfTheGame_OpenAfterGame;
    s->isPostGameMenuBusy = PlayerOfTheGame_IsBusy;
}

namespace {

// Filled as soon as the module is in the program; the start-up fills it again in its order.
const bool kSlots = (PresentSlots_Install(), true);

}  // namespace
