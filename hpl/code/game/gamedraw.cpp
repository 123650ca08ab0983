#include "hpl/code/game/gamedraw.h"

#include "hpl/code/game/finalsprops.h"
#include "common/code/content/fade.h"
#include "hpl/code/gamemodes/dunkmove.h"
#include "hpl/code/gamemodes/dunkprops.h"
#include "hpl/code/gamemodes/shootout.h"
#include "common/code/overlay2/overlayscene.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"

#include <cstring>

#include "basketball/code/playermodel.h"
#include "common/code/arena/courtfloor.h"
#include "common/code/arena/fbeffects.h"
#include "basketball/code/crowdpedestrians.h"
#include "common/code/arena/crowdscene.h"
#include "basketball/code/playermarkers.h"
#include "common/code/arena/stadium.h"
#include "common/code/camera/camera.h"
#include "common/code/content/lens.h"
#include "common/code/shell/demo.h"
#include "common/code/shell/settings.h"
#include "basketball/code/ai/gameplaydraw.h"
#include "basketball/code/gradeoverlay.h"
#include "basketball/code/ballmodels.h"
#include "basketball/code/basket.h"
#include "common/code/arena/effects.h"
#include "common/code/arena/lensflare.h"
#include "common/code/arena/halftimelogo.h"
#include "hpl/code/overlay/scorebug.h"
#include "basketball/code/mascot.h"
#include "basketball/code/mopboy.h"
#include "basketball/code/refereemodel.h"
#include "common/code/camera/cameramen.h"
#include "hpl/code/coach/announcer.h"
#include "basketball/code/coach.h"
#include "common/code/overlay2/overlaymanager.h"
#include "hpl/code/overlay/courtradar.h"
#include "hpl/code/overlay/dunkoverlay.h"
#include "common/code/replay/actionreplay.h"
#include "gfx/cmdlist.h"
#include "gfx/device.h"
#include "hpl/code/game/game.h"
#include "hpl/code/game/hudslot.h"
#include "hpl/code/game/reflection.h"
#include "hpl/code/overlay/substitutionoverlay.h"
#include "common/code/arena/floorsco.h"
#include "common/code/arena/playershadow.h"
#include "basketball/code/sideline.h"
#include "basketball/code/spectators.h"
#include "hpl/code/menus/loadingscreen.h"
#include "hpl/code/menus/practicemenu.h"
#include "basketball/code/ai/drill.h"

namespace {

GAME_DRAW_STATE g_draw;

constexpr int32_t kFrameEffectsSetting = 7;

}  // namespace

void Game_ApplyView(CAMERA_VIEW* view)
{
    if (view == nullptr) return;
    View_Apply(view);
    if (view != &g_draw.view) std::memcpy(static_cast<void*>(&g_draw.view), view, sizeof(CAMERA_VIEW));
}

CAMERA_VIEW* Game_GetView() { return &g_draw.view; }

void Game_CountDrawnFrame()
{
    GAME_MODULE_STATE* game = Game_GetModuleState();
    if (game->frameCallback && ++game->framesSinceStart >= GAME_DRAW_OVERLAY_FRAMES) {
        Gfx_RemoveEndFrameCallback(LoadingScreen_DrawNotice);
        game->frameCallback = 0;
    }
    Floor_BuildLightMap();
}

void Game_Draw()
{
    GAME_MODULE_STATE* game = Game_GetModuleState();
    if (!game->loaded) return;
    Game_CountDrawnFrame();
    CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    Game_ApplyView(Camera_GetView());
    // With no one to see it (a run without a display) the scene is not recorded at all.
    if (Gfx_ArePicturesDrawn()) Game_DrawScene();
    Game_DrawOverlays();
    View_Apply(&saved);
}

void Game_DrawSceneView()
{
    if (!Game_GetModuleState()->loaded || !Gfx_ArePicturesDrawn()) return;
    CAMERA_VIEW saved;
    View_GetCurrent(&saved);
    Game_ApplyView(Camera_GetView());
    Game_DrawScene();
    // The menu over it draws with the states its own draws expect, not those the arena's last
    // passes left (a translucent or additive blend would wash the menu into the picture).
    if (FRAME_SLOT* slot = Gfx_GetCommandLists()) {
        for (COMMAND_LIST* list = slot->firstList; list != nullptr; list = list->next) {
            CmdList_SetDefaultRenderStates(list);
            if (list->next == slot->firstList) break;
        }
    }
    View_Apply(&saved);
}

void Game_DrawArenaPeople(int32_t pass)
{
    Mascot_DrawPass(pass);
    Cheerleader_DrawPass(pass);
    Mopboy_DrawPass(pass);
    Cameraman_DrawPass(pass);
    Spectators_DrawPass(pass);
    Coach_DrawPass(pass);
    Referee_DrawPass(pass);
    Announcer_DrawPassAll(pass);
}

void Game_BeginReflection()
{
    Reflection_BeginView();
    Game_SetBusy(1);
}

void Game_EndReflection()
{
    Reflection_EndView();
    Game_SetBusy(0);
}

void Game_DrawScene()
{
    const int32_t showing = Halftime_IsSequenceActive() != 0;
    const int32_t reflecting = showing ? 0 : Reflection_IsEnabled();
    if (!showing) {
        Game_BeginReflection();
        if (reflecting) {
            Reflection_DrawScene(0);
        } else {
            Basket_DrawModule(0);
        }
        Game_EndReflection();
    }
    ThreePtShootout_Draw3D(1);
    DunkProps_Draw(1);
    Shadow_Game_DrawModule();
    Player_DrawPass(4);
    FloorSCO_Draw();
    Crowd_PreDrawModule();
    FrameBufferEffect_BeginScene();
    if (!showing) {
        Floor_DrawModule();
        if (Drill_IsActive()) Drill_OnDraw(2);
        Crowd_DrawModule();
        CrowdPedestrian_DrawModule();
        SidelineGame_DrawModule();
        Stadium_DrawModule();
        // The fan props' hook here draws nothing.
    }
    PlayerMarkers_Draw();
    Gameplay_DrawPlayerIndicators();
    if (!showing) {
        Effects_Draw();
        LensFlare_DrawLights();
        if (!reflecting) Game_DrawArenaPeople(0);
        Game_DrawArenaPeople(2);
        Game_DrawArenaPeople(3);
        ThreePtShootout_Draw3D(0);
        DunkProps_Draw(0);
        FinalsProps_DrawPass(0);
        FinalsProps_DrawPass(2);
        FinalsProps_DrawPass(3);
        Ball_DrawModule();
        Basket_DrawModule(1);
    }
    Player_DrawPass(reflecting ? 3 : 2);
    Player_DrawPass(showing ? 5 : 1);
    Player_DrawPass(6);
    Shadow_DrawGroundShadows();
    if (!showing) {
        Basket_DrawModule(2);
        Ball_DrawBasketReflection();
    }
    Halftime_Draw();
    Gameplay_DrawIndicatorLayer(8);
    FrameBufferEffect_EndScene();
}

void Game_DrawOverlays()
{
    // With no one to see them (a run without a display) the game's own overlays, which only
    // record pictures, are left out. What a game waits for is drawn all the same: a fade runs its
    // time once it is on the screen, and the substitution panel's drawn cells ask for the
    // portraits it waits for; the special modes' screens are drawn as ever.
    const bool seen = Gfx_ArePicturesDrawn() != 0;
    if (seen) {
        Gameplay_DrawMarkers();
        Overlay_DrawAll(nullptr);
        ScoreBug_Draw();
        OverlayScene_DrawAll();
        HudSlot_Draw();
    }
    PracticeOverlay_Draw();
    if (seen) EventOverlay_DrawModels();
    Demo_Draw();
    CoachMode_DrawModule();
    ThreePtShootout_Draw2D();
    DunkContest_Draw2D();
    // A street game's score is its own score bug's; the player models' hook is the league's.
    if (!StreetHud_IsActive()) PlayerModel_DrawHook();
    GradeOverlay_Draw();
    if (seen) Gameplay_DrawIndicatorLayer(32);
    SubstitutionOverlay_Draw();
    HighlightFade_Draw();
}

int32_t Game_IsDepthOfFieldAllowed()
{
    if (!DepthOfField_IsEnabled()) return 0;
    return Game_IsPaused() && !Replay_IsPlaybackActive() ? 0 : 1;
}

int32_t Game_UseFrameEffects() { return !HighlightCreate_IsActive() && Settings_GetValue(kFrameEffectsSetting) != 0; }

int32_t Game_UsesFrameEffectA() { return 0; }
int32_t Game_UsesFrameEffectB() { return 0; }
void Game_EndSceneHook() {}
