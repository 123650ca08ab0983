// The team profile panel: the away (left) and home (right) team cards of the controller
// assignment screens and the front end's team selection, each with the team's logo, name and its
// offence, defence and blended ratings as percentages.
#pragma once

#include <cstdint>

#include "common/code/txt/texthandle.h"
#include "core/hash.h"

struct LAYOUT_CALLBACK_TABLE;
struct LAYOUT_INSTANCE;
struct MATERIAL;
struct TEAM_RECORD;

constexpr NAME_HASH TEAMPROFILE_LAYOUT = Hash_NarrowConst("teamprofile");
constexpr NAME_HASH TEAMPROFILE_AWAY_CARD = Hash_NarrowConst("TEAMPROFILE_LEFT");
constexpr NAME_HASH TEAMPROFILE_HOME_CARD = Hash_NarrowConst("TEAMPROFILE_RIGHT");
// The text fields of each card.
constexpr NAME_HASH TEAMPROFILE_FIELD_RATING_A = Hash_NarrowConst("TEXT_RATING_A");
constexpr NAME_HASH TEAMPROFILE_FIELD_RATING_B = Hash_NarrowConst("TEXT_RATING_B");
constexpr NAME_HASH TEAMPROFILE_FIELD_BLENDED = Hash_NarrowConst("TEXT_RATING_BLEND");
constexpr NAME_HASH TEAMPROFILE_FIELD_NAME = Hash_NarrowConst("TEXT_TEAMNAME");
constexpr const char16_t* TEAMPROFILE_LOGO_MATERIAL = u"logo_mat";

enum : uint32_t {
    TEAMPROFILE_TEXT_PERCENT = 0x3BA0C649u,  // {0}: a whole percentage
    TEAMPROFILE_TEXT_NO_VALUE = 0x93D359FDu,
    TEAMPROFILE_TEXT_HIDDEN = 0x13A9022Du,
    TEAMPROFILE_TEXT_NAME = 0x1CEA4755u,  // {0}: the team's name
};

enum : int32_t {
    TEAMPROFILE_NODE_RATING_A = 0,
    TEAMPROFILE_NODE_RATING_B = 1,
    TEAMPROFILE_NODE_BLENDED = 2,
    TEAMPROFILE_NODE_NAME = 3,
    TEAMPROFILE_NODES_PER_CARD = 4,  // nodes 0-3 the away card, 4-7 the home card
};

struct TEAM_PROFILE_STATE {
    TEAM_RECORD* home;
    TEAM_RECORD* away;
    int32_t homeValue, awayValue;  // kept with the teams, not shown
    int32_t ratingsShown;
    LAYOUT_INSTANCE* layout;
};

const TEAM_PROFILE_STATE* TeamProfile_GetState();
// Both teams cleared, the panel's layout found in any loaded package, ratings shown, cards shown
// by their teams.
void TeamProfile_Setup();
// In the street game types the cards always show the team list's street home and away teams.
void TeamProfile_SetTeams(TEAM_RECORD* home, int32_t homeValue, TEAM_RECORD* away, int32_t awayValue);
// Each card visible exactly while its team is set.
void TeamProfile_Refresh();
void TeamProfile_Forget();

// A rating as the cards show it: the no-value text below 0.01 (or before the set-up), else the
// whole percentage.
void TeamProfile_RatingText(TEXT_HANDLE* out, float value);
// Node 0-3 of the away card, 4-7 of the home card: the text is left as it is without a team.
void TeamProfile_NodeText(TEXT_HANDLE* out, int32_t node);
// The card's team logo on the material (0 away, 1 home); 1 when a texture was bound.
int32_t TeamProfile_BindLogo(MATERIAL* material, int32_t card);

// The screens' callback table: the cards' texts and logos.
extern const LAYOUT_CALLBACK_TABLE TeamProfile_LayoutCallbacks;
// Registered by name for stored layouts: "TeamProfile_Text" (user word: the node) and
// "TeamProfile_Logo" (user word: the card).
void TeamProfile_TextCallback(void* arguments);
void TeamProfile_LogoCallback(void* arguments);
