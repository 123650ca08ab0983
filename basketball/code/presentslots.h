// What the court's presentation (the director's values and sequences) asks of the league's
// overlays and menus. The league fills the slots at start; an empty slot answers the neutral
// value, so the court builds, runs and tests without the league.
#pragma once

#include <cstdint>

struct PLAYER_RECORD;

struct PRESENTATION_SLOTS {
    int32_t (*tutorialOverlayReady)();  // the tutorial overlay's layout is loaded
    // The replay's player to follow, shown with his portrait plate of a replay kind (flag: keep
    // the kind though his plate was shown before).
    void (*showPortrait)(int32_t kind, PLAYER_RECORD* player, int32_t flag);
    void (*startDrillChallengeOverlay)();  // a challenge's first frame: the overlay starts afresh
    // The post-game menu the end of a game opens (nothing when it is open) and its busy flag.
    void (*openPostGameMenu)();
    int32_t (*isPostGameMenuBusy)();
};

PRESENTATION_SLOTS* PresentSlots_Get();  // the live record the league writes into

int32_t PresentSlots_TutorialOverlayReady();  // 0 while the slot is empty
void PresentSlots_ShowPortrait(int32_t kind, PLAYER_RECORD* player, int32_t flag);  // nothing while empty
void DrillChallengeOverlay_Start();  // nothing while empty
void PostGameMenu_Open();             // nothing while empty
int32_t PostGameMenu_IsBusy();        // 0 while empty
