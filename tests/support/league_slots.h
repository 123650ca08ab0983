// The answers the program's start-up gives the court's and the kit's slots (the league's special
// modes, people, clipboard, overlays, season and audio, and the court's own), for tests that play
// or drive a game as the program does: no court or kit file names those modules, so a test binary
// links one only when something calls it, and its slots stay empty otherwise.
#pragma once

#include "basketball/code/highlightpackage.h"
#include "basketball/code/reeldetails.h"
#include "basketball/code/ai/animsound.h"
#include "basketball/code/ai/anmtoken.h"
#include "basketball/code/ai/drill.h"
#include "basketball/code/ai/drillchal.h"
#include "basketball/code/ai/gameend.h"
#include "basketball/code/ai/gameplay.h"
#include "basketball/code/ai/intensity.h"
#include "basketball/code/ai/playdata.h"
#include "basketball/code/arenamusic.h"
#include "basketball/code/cameralayer.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/gametimer.h"
#include "basketball/code/lineup.h"
#include "basketball/code/replaycamhooks.h"
#include "basketball/code/sliders.h"
#include "hpl/code/audio/gameaudio.h"
#include "hpl/code/coach/announcer.h"
#include "hpl/code/director/halftimesnapshot.h"
#include "hpl/code/director/specialkinds.h"
#include "hpl/code/game/actionreplay.h"
#include "hpl/code/game/finalsprops.h"
#include "hpl/code/game/gamedataset.h"
#include "hpl/code/game/gamerequest.h"
#include "hpl/code/game/reflection.h"
#include "hpl/code/game/scorecube.h"
#include "hpl/code/gamemodes/dunkactors.h"
#include "hpl/code/gamemodes/growthtrain.h"
#include "hpl/code/gamemodes/injuries.h"
#include "hpl/code/gamemodes/morale.h"
#include "hpl/code/gamemodes/playoffs.h"
#include "hpl/code/gamemodes/season.h"
#include "hpl/code/gamemodes/specialactors.h"
#include "hpl/code/gamemodes/specialmode.h"
#include "hpl/code/menus/instantreplay.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/coachclipboard.h"
#include "hpl/code/menus/coachsdesk.h"
#include "hpl/code/menus/gametrackmenu.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/startupmenu.h"
#include "hpl/code/menus/streetpicks.h"
#include "hpl/code/overlay/banneroverlay.h"
#include "hpl/code/overlay/dunkoverlay.h"
#include "hpl/code/overlay/leagueoverlay.h"
#include "hpl/code/overlay/scorebug.h"
#include "hpl/code/overlay/substitutionoverlay.h"
#include "hpl/code/ratings/leaguetables.h"
#include "hpl/code/ratings/teamlineup.h"

// Runs a fixed list of installers, one call after another, each from a game module that fills in
// its own part. There is no condition, result or state kept here: a caller cannot learn from it
// whether an installer did its work, nor use it to get back what the slots held before. A second
// call simply runs the whole list again. Because the body names every installer directly, a test
// that calls this function must link all of their modules, even if it plays only a small part of a
// game.
inline void LeagueSlots_Install()
{
    // The season queries are spread over five modules, and each installs its own share. Dropping
    // one of these calls leaves that module's share out while the other four are still installed.
    Injuries_InstallSeasonQueries();
    Season_InstallSeasonQueries();
    Playoffs_InstallSeasonQueries();
    TeamLineup_InstallSeasonQueries();
    Morale_InstallSeasonQueries();
    CoachClipboard_InstallSlots();
    SpecialMode_InstallQueries();
    GameTrack_InstallQueries();
    GameAudio_InstallQueries();
    ScoreCube_InstallQueries();
    GameDataSet_InstallQueries();
    BannerOverlay_InstallQueries();
    SpecialActors_InstallQueries();
    DunkActors_InstallQueries();
    GrowthTrain_InstallQueries();
    GameRequest_InstallQueries();
    DunkOverlay_InstallQueries();
    SubstitutionOverlay_InstallQueries();
    ScoreBug_InstallQueries();
    LeagueOverlay_InstallQueries();
    StreetPicks_InstallQueries();
    SpecialKinds_InstallQueries();
    HalftimeSnapshot_InstallQueries();
    Announcer_InstallQueries();
    FinalsProps_InstallQueries();
    Reflection_InstallQueries();
    StartupMenu_InstallQueries();
    LeagueTables_InstallSlots();
    // The save slots have an installer of their own, here and for the sliders further down, so a
    // query installer does not stand in for them.
    CoachsDesk_InstallSaveSlots();
    Drill_InstallQueries();
    DrillChal_InstallQueries();
    GameEnd_InstallQueries();
    Lineup_InstallQueries();
    GameData_InstallQueries();
    TimerRoot_InstallQueries();
    // This one installs a token table rather than queries, so a search for the query installers
    // alone will miss it.
    Anm_InstallTokenTable();
    // The first of two calls into this module: the queries go in here and the editor slots near
    // the end of the list. Neither call is a duplicate of the other, so keep both.
    SlideOnNav_InstallQueries();
    ArenaMusic_InstallQueries();
    AnimSound_InstallQueries();
    GameFlow_InstallQueries();
    Playbook_InstallQueries();
    Gameplay_InstallQueries();
    Sliders_InstallSaveSlots();
    ActionReplay_InstallSlots();
    // The replay camera and the camera have separate hook installers, and both are called.
    ReplayCamHooks_Install();
    CameraHooks_Install();
    ReelDetails_InstallSlots();
    HighlightPackage_InstallSlots();
    SlideOnNav_InstallEditorSlots();
    InstantReplay_InstallQueries();
}
