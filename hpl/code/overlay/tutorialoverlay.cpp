/*
 * Loads the tutorial archive, adds one titled element from it and shows or hides that element at
 * each update as menus open and close. The loaded flag in the shared state ties the calls
 * together: load sets it, unload releases the archive only while it is set, and reset clears it
 * without releasing anything. A separate action opens coaching panels for the sides that people
 * control.
 */
#include "hpl/code/menus/coachclipboard.h"
#include "hpl/code/overlay/tutorialoverlay.h"

#include "common/code/animation/actor.h"
#include "basketball/code/ai/actorpool.h"
#include "basketball/code/ai/paduser.h"
#include "basketball/code/ai/teamai.h"
#include "common/code/animation/control.h"
#include "common/code/overlay2/overlaybyname.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/shell/loading.h"
#include "hpl/code/menus/tutorialmenu.h"
#include "zqresource/context.h"

namespace {

constexpr int32_t kTutorialList = 1;

struct TUTORIAL_OVERLAY {
    ZQSTATICCONTEXT context;
    int32_t loaded = 0;
};
TUTORIAL_OVERLAY g_tutorial;

NAME_HASH ContextName() { return Hash_Narrow("TUTORIAL"); }

}  // namespace

void TutorialHud_Load()
{
    g_tutorial.loaded = 0;
    g_tutorial.loaded = 1;
    Loading_LoadStaticContext(Loading_GetManager(), &g_tutorial.context, ContextName(), u"tutorial.iff", nullptr, nullptr,
                              nullptr, nullptr, nullptr, u"hpl/code/overlay/tutorialoverlay", 1);
    // The layout comes from the archive just requested, so loading has to finish before the
    // element is added.
    Loading_WaitIdle(Loading_GetManager());
    OVERLAY_ELEMENT* e = Overlay_Add(kTutorialList, TUTORIAL_OVERLAY_LAYOUT);
    // The flag stays 1 on this path, so TutorialHud_Unload still releases the archive when no
    // element could be added.
    if (e == nullptr) return;
    OverlayElem_SetLifetime(e, OVERLAY_UNLIMITED);
    OverlayElem_SetVisible(e, 1);
    OverlayElem_SetFreeWhenFinished(e, 0);
    OverlayElem_SetAnimateOut(e, 0);
    OverlayParams_SetText(OverlayElem_GetParams(e), TUTORIAL_OVERLAY_TITLE, Overlay_TextKey(0));
}

void Tutorial_ResetOverlay() { g_tutorial.loaded = 0; }

void TutorialHud_Unload()
{
    if (g_tutorial.loaded) Loading_UnloadByName(Loading_GetManager(), nullptr, ContextName(), nullptr);
    g_tutorial.loaded = 0;
}

void TutorialHud_Update(float)
{
    OVERLAY_ELEMENT* e = Overlay_Find(0, TUTORIAL_OVERLAY_LAYOUT);
    if (e == nullptr) return;
    // Either side's clipboard or the tutorial's page menu is enough to cover the title; visibility
    // is set only when it has to change.
    const int32_t covered =
        CoachClipboard_GetTeamState(0) != 0 || CoachClipboard_GetTeamState(1) != 0 || Tutorial_IsPageMenuUp();
    if (covered && OverlayElem_IsVisible(e)) OverlayElem_SetVisible(e, 0);
    if (!covered && !OverlayElem_IsVisible(e)) OverlayElem_SetVisible(e, 1);
}

int32_t TutorialHud_IsLoaded() { return g_tutorial.loaded; }

void CoachPrompt_OpenForUsers()
{
    constexpr float kPromptSeconds = 4.0f;
    for (int32_t side = 0; side < 2; ++side) {
        TEAM_AI_RECORD* team = TeamAI_GetRecord(side);
        if (team == nullptr || team->control == nullptr || (team->control->flags & 1u) == 0) continue;
        int32_t guard = 0;
        // The count bounds the walk, so a list of actors that loops back on itself still ends
        // after ACTOR_POOL_PLAYERS steps.
        for (COURT_ACTOR* a = team->onCourt; a != nullptr && guard < ACTOR_POOL_PLAYERS; a = Actor_NextSameSide(a), ++guard) {
            if (a->control == nullptr || a->control->controllerIndex == -1) continue;
            CoachClipboard_OpenPanel(side, a->control->controllerIndex, 0);
            Prompt_SetSidePrompt(side, a->control->controllerIndex, kPromptSeconds);
            break;
        }
    }
}
