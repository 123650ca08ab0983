// The league's overlay scene types: the twenty scene descriptors (type 0 empty; team notices,
// free-throw help, the starting line-up and match-up panels, violations, the tip-off fly-by, the
// free-throw shooter, the dunk-contest and shootout panels), the hooks the overlay scenes call
// when a scene is set up, starts and hides, the time hooks of three types, and the team notice,
// the one scene shown from here. The cells the scenes' tables name live beside them.
#pragma once

#include <cstdint>

#include "common/code/overlay2/overlayscene.h"

struct TEAM_RECORD;

enum : int32_t {
    LEAGUE_OVERLAY_TYPES = 20,
    LEAGUE_OVERLAY_NOTICE_AWAY = 1,  // "overlay_hpl9"
    LEAGUE_OVERLAY_NOTICE_HOME = 2,  // "overlay_hpl10"
    LEAGUE_OVERLAY_HELP_BAR = 3,
    LEAGUE_OVERLAY_HELP_TITLE = 4,
    LEAGUE_OVERLAY_STARTING_LINEUP = 6,
    LEAGUE_OVERLAY_FLYBY = 9,
    LEAGUE_OVERLAY_FREE_THROW_SHOOTER = 10,
    LEAGUE_OVERLAY_ROUND_RECAP_FIRST = 14,
    LEAGUE_OVERLAY_ROUND_RECAP_LAST = 16,
    LEAGUE_OVERLAY_NOTICE_LIFETIME_SECONDS = 3,
    // The announcer's line ids the dunk contest's scenes ask for.
    LEAGUE_OVERLAY_LINE_OPENING = 7401,
    LEAGUE_OVERLAY_LINE_CONTESTANT = 7402,
    LEAGUE_OVERLAY_LINE_RECAP = 7403,
};

constexpr uint32_t LEAGUE_OVERLAY_HELP_TITLE_TEXT = 0xA2C3AAF9u;
// The notice panels' text field that shows the side's notice.
constexpr NAME_HASH LEAGUE_OVERLAY_NOTICE_FIELD = Hash_NarrowConst("notice_text");

const OVERLAY_SCENE_DESC* LeagueOverlay_GetTypes();
const OVERLAY_SCENE_HOOKS* LeagueOverlay_GetHooks();

// Game start: the hooks handed to the overlay scenes and the director requests, the notice texts
// emptied. Game end: the notice texts released.
void LeagueOverlay_InitGame();
void LeagueOverlay_EndGame();

// ---- The hooks ----
void LeagueOverlay_RegisterTypes();
void LeagueOverlay_DefaultType(OVERLAY_SCENE* scene);
void LeagueOverlay_OnStart(OVERLAY_SCENE* scene);
void LeagueOverlay_OnHide(OVERLAY_SCENE* scene);
float LeagueOverlay_HelpBarTime(const OVERLAY_SCENE_DESC* desc, float time);
float LeagueOverlay_ShooterCatchUpTime(const OVERLAY_SCENE_DESC* desc, float time);
// The catch-up of the shooter panel at time t while the presentation holds or not: 0 while held,
// then 1/15 s more a call until the real time is reached.
float LeagueOverlay_CatchUp(float t, int32_t held);
void LeagueOverlay_HelpBarTitle(OVERLAY_SCENE* scene);
// The round recaps' time: the dunk recap's time hook.
float LeagueOverlay_RecapTime(const OVERLAY_SCENE_DESC* desc, float time);
// The tip-off fly-by texture: 1 to 3, moving on every fourth call.
int32_t LeagueOverlay_FlyByTextureNumber();
int32_t LeagueOverlay_FlyByMaterial(OVERLAY_SCENE* scene, uint32_t argument, SCENE_NODE* node);

// ---- The team notice ----
// kind 0 and 1 follow the side's notice setting unless forced; the important flag passes
// setting 1. Home notices show type 2 in slot 1, away notices type 1 in slot 2.
void LeagueOverlay_ShowTeamNotice(TEAM_RECORD* team, TEXT_HANDLE text, int32_t suppress, int32_t kind, int32_t important,
                                  int32_t forced);
// The notice of a side (0 home, 1 away) as last shown.
TEXT_HANDLE LeagueOverlay_GetNoticeText(int32_t side);

// Fills the kit's team notice slot.
void LeagueOverlay_InstallQueries();
