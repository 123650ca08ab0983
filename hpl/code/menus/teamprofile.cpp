/*
 * Supplies the texts and logos of the two team cards and switches each card on or off. All of it
 * works on one shared record, g_profile: TeamProfile_Setup clears it and finds the layout,
 * TeamProfile_SetTeams stores the teams, and TeamProfile_Refresh turns them into card visibility.
 * The layout then calls back with a user word, a node from 0 to 7 for a text or a card 0 or 1 for
 * a logo, and the answer is read from the stored teams. Storing teams does not change visibility,
 * so a Refresh has to follow each SetTeams.
 */
#include "hpl/code/menus/teamprofile.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/roster/rostertext.h"
#include "gfx/material.h"
#include "hpl/code/ratings/leaguetables.h"
#include "zqresource/resource.h"

namespace {

// Static storage starts out zeroed, so before TeamProfile_Setup has run there is no layout and
// ratingsShown is 0: Refresh does nothing and a rating shows the no-value text.
TEAM_PROFILE_STATE g_profile;

// The options words that hide ratings: the away card's whenever the flag is set, the home card's
// only in the rating mode that hides them too.
constexpr uint32_t kHideRatingsOption = 0x2A0u;
constexpr uint32_t kRatingModeOption = 0x160u;
constexpr int32_t kHidingRatingMode = 3;
constexpr uint32_t kStreetHomeSlot = 256, kStreetAwaySlot = 512;
constexpr NAME_HASH kBaseSampler = 0xB6E7AE40u;

bool StreetGame()
{
    const int32_t type = GameSettings_GetGameType();
    return type == 7 || type == 8;
}

bool RatingsHidden(bool home)
{
    if (GameSettings_GetOptionWord(kHideRatingsOption) == 0) return false;
    return !home || GameSettings_GetOptionWord(kRatingModeOption) == kHidingRatingMode;
}

// Puts a text without arguments into out. The handle already there is released first, since the
// new one overwrites it.
void Static(TEXT_HANDLE* out, uint32_t id)
{
    TextHandle_Release(out);
    *out = TEXT_HANDLE(id);
}


void NameText(TEXT_HANDLE* out, const TEAM_RECORD* team)
{
    // The argument list below takes the address of this local, so it must stay alive until the
    // formatting call has returned.
    const TEXT_HANDLE name = RosterTeam_GetNameText1(team);
    const TEXT_HANDLE format(TEAMPROFILE_TEXT_NAME);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    TextHandle_AssignFormatted(out, &format, args);
}

}  // namespace

const TEAM_PROFILE_STATE* TeamProfile_GetState() { return &g_profile; }

void TeamProfile_RatingText(TEXT_HANDLE* out, float value)
{
    // NaN fails the comparison and shows the no-value text too.
    if (g_profile.ratingsShown == 0 || !(value >= 0.01f)) return Static(out, TEAMPROFILE_TEXT_NO_VALUE);
    // The value is cut at 1 before the cast and the fraction is dropped, not rounded: 0.857 gives
    // 85, and 1.2 gives 100.
    int32_t percent = static_cast<int32_t>((value > 1.0f ? 1.0f : value) * 100.0f);
    const TEXT_HANDLE format(TEAMPROFILE_TEXT_PERCENT);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&percent)}};
    TextHandle_AssignFormatted(out, &format, args);
}

void TeamProfile_Setup()
{
    g_profile.home = g_profile.away = nullptr;
    g_profile.homeValue = g_profile.awayValue = 0;
    g_profile.layout = static_cast<LAYOUT_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, TEAMPROFILE_LAYOUT, LAYOUT_RESOURCE_TYPE, nullptr, 0}));
    // Set before any card text is asked for, because TeamProfile_RatingText shows the no-value
    // text while this is 0.
    g_profile.ratingsShown = 1;
    // Both teams were cleared above, so this hides both cards until teams are set and Refresh runs
    // again.
    TeamProfile_Refresh();
}

void TeamProfile_SetTeams(TEAM_RECORD* home, int32_t homeValue, TEAM_RECORD* away, int32_t awayValue)
{
    // In game types 7 and 8 the passed teams are ignored and replaced by the first entries of the
    // two street slots. The two values are still stored as passed.
    if (StreetGame()) {
        home = TeamList_First(kStreetHomeSlot);
        away = TeamList_First(kStreetAwaySlot);
    }
    g_profile.home = home;
    g_profile.away = away;
    g_profile.homeValue = homeValue;
    g_profile.awayValue = awayValue;
}

void TeamProfile_Refresh()
{
    if (g_profile.layout == nullptr) return;
    Layout_SetElementVisible(g_profile.layout, g_profile.away != nullptr ? 1 : 0, TEAMPROFILE_AWAY_CARD);
    Layout_SetElementVisible(g_profile.layout, g_profile.home != nullptr ? 1 : 0, TEAMPROFILE_HOME_CARD);
}

// Drops the layout pointer so that a later Refresh cannot touch a layout that is gone. The teams
// stay set.
void TeamProfile_Forget() { g_profile.layout = nullptr; }

void TeamProfile_NodeText(TEXT_HANDLE* out, int32_t node)
{
    if (out == nullptr || node < 0 || node >= 2 * TEAMPROFILE_NODES_PER_CARD) return;
    // Nodes count through the away card first. Node 6 is in the home card (6 >= 4) with field 6 %
    // 4 = 2, the blended rating.
    const bool home = node >= TEAMPROFILE_NODES_PER_CARD;
    const TEAM_RECORD* team = home ? g_profile.home : g_profile.away;
    if (team == nullptr) return;
    const int32_t field = node % TEAMPROFILE_NODES_PER_CARD;
    // The name is answered before the hiding test, so a card with hidden ratings still names its
    // team.
    if (field == TEAMPROFILE_NODE_NAME) return NameText(out, team);
    if (RatingsHidden(home)) return Static(out, TEAMPROFILE_TEXT_HIDDEN);
    const float value = field == TEAMPROFILE_NODE_RATING_A   ? RosterTeam_GetOffenseRating(team)
                        : field == TEAMPROFILE_NODE_RATING_B ? RosterTeam_GetDefenseRating(team)
                                                             : RosterTeam_GetBlendedRating0(team);
    TeamProfile_RatingText(out, value);
}

int32_t TeamProfile_BindLogo(MATERIAL* material, int32_t card)
{
    if (material == nullptr || card < 0 || card > 1) return 0;
    TEXTURE_RECORD* texture = Logo_GetTeamLogoTexture(card == 0 ? g_profile.away : g_profile.home);
    // Bound even when no texture was found; the zero layer mask below then hides the material
    // instead of leaving an earlier team's logo on show.
    Material_BindTexture(material, texture, kBaseSampler);
    material->flags &= ~1u;
    material->layerMask = texture != nullptr ? 0xFFFFFFFFu : 0u;
    return texture != nullptr ? 1 : 0;
}

void TeamProfile_TextCallback(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    if (c->text != nullptr) TeamProfile_NodeText(c->text, static_cast<int32_t>(c->user.word));
}

void TeamProfile_LogoCallback(void* arguments)
{
    const LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    TeamProfile_BindLogo(static_cast<MATERIAL*>(c->object), static_cast<int32_t>(c->user.word));
}

namespace {

// The order has to match the TEAMPROFILE_NODE constants, because MakeTexts uses the index here as
// the field number that TeamProfile_NodeText decodes.
constexpr NAME_HASH kFields[TEAMPROFILE_NODES_PER_CARD] = {TEAMPROFILE_FIELD_RATING_A, TEAMPROFILE_FIELD_RATING_B,
                                                           TEAMPROFILE_FIELD_BLENDED, TEAMPROFILE_FIELD_NAME};

// Wraps the array in a struct because a function cannot return a plain array, and MakeTexts has to
// return it by value to build it at compile time.
struct TEXT_TABLE {
    LAYOUT_TEXT_ENTRY entries[2 * TEAMPROFILE_NODES_PER_CARD + 1];
};
constexpr TEXT_TABLE MakeTexts()
{
    TEXT_TABLE t{};
    for (int32_t i = 0; i < 2 * TEAMPROFILE_NODES_PER_CARD; ++i) {
        const NAME_HASH card = i < TEAMPROFILE_NODES_PER_CARD ? TEAMPROFILE_AWAY_CARD : TEAMPROFILE_HOME_CARD;
        // The loop index becomes the user word. Entry 5 is the home card's second field and
        // arrives in TeamProfile_NodeText as node 5.
        t.entries[i] = {card, kFields[i % TEAMPROFILE_NODES_PER_CARD], TeamProfile_TextCallback, static_cast<uint32_t>(i)};
    }
    // The zero entry ends the table; the array has one extra element for it.
    t.entries[2 * TEAMPROFILE_NODES_PER_CARD] = {0, 0, nullptr, 0};
    return t;
}
constexpr TEXT_TABLE kTexts = MakeTexts();

// The last number is the card that TeamProfile_BindLogo expects: 0 away, 1 home.
const LAYOUT_OBJECT_ENTRY kLogos[] = {{TEAMPROFILE_AWAY_CARD, TEAMPROFILE_LOGO_MATERIAL, TeamProfile_LogoCallback, 0},
                                      {TEAMPROFILE_HOME_CARD, TEAMPROFILE_LOGO_MATERIAL, TeamProfile_LogoCallback, 1},
                                      {0, nullptr, nullptr, 0}};

// The constructor of the one global object registers both names during static initialisation, so
// no other code has to call it.
struct REGISTER_CALLBACKS {
    REGISTER_CALLBACKS()
    {
        MenuCallback_Register(u"TeamProfile_Text", TeamProfile_TextCallback);
        MenuCallback_Register(u"TeamProfile_Logo", TeamProfile_LogoCallback);
    }
} g_register;

}  // namespace

const LAYOUT_CALLBACK_TABLE TeamProfile_LayoutCallbacks = {kTexts.entries, nullptr, kLogos, nullptr,
                                                           nullptr,        nullptr, nullptr, nullptr};
