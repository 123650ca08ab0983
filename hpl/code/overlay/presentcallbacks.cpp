/*
 * Fills the cells of presentation layouts through callbacks that are registered by name. A layout
 * calls one with its context; the callback reads its words through Arg, asks the game for the
 * current value and prints it, assigns a text handle or sets a material's mask. Nothing is cached
 * here, so a cell is as fresh as its last call. A lookup that finds no player or contestant leaves
 * the cell as it was. The three public lookups at the end hold the range rules that the callbacks
 * lean on.
 */
#include "basketball/code/statstore.h"
#include "basketball/code/statmsg.h"
#include "basketball/code/director/gameanalysis.h"
#include "hpl/code/gamemodes/dunkcontest.h"
#include "hpl/code/gamemodes/dunkprops.h"
#include "hpl/code/gamemodes/shootout.h"
#include "hpl/code/menus/coachclipboard.h"
#include "hpl/code/overlay/presentcallbacks.h"
#include "hpl/code/overlay/banneroverlay.h"

#include "basketball/code/ai/actorpool.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "core/numfmt.h"
#include "common/code/menus/portrait.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/roster/rosterrecords.h"
#include "hpl/code/menus/practicemenu.h"
#include "gfx/material.h"
#include "common/code/txt/texthandle.h"
#include "common/code/menus/recordfields.h"
#include "hpl/code/menus/dvdmenu.h"
#include "hpl/code/menus/dvdscreens.h"
#include "hpl/code/overlay/teamcallbacks.h"
#include "basketball/code/ai/playnames.h"

namespace {

// The text for a plain number; it takes one integer argument.
constexpr uint32_t kNumber = 0xF117E46Au;
constexpr uint32_t kFullName = 0xFCB136E9u;
constexpr uint32_t kLastName = 0x1C03CB9Au;
// In this category the play list has one extra row on top, which Callbacks_PP_PrintPlayName
// subtracts again.
constexpr int32_t kAllCategory = 24;
constexpr uint32_t kNameText = 0xF5579208u;  // one text argument
constexpr uint32_t kBoxLabels[6] = {0xB6FDC77Au, 0xC0262A00u, 0x8E4419E9u, 0xD27DE681u, 0x8BD5FDBAu, 0x20B8AFCDu};
constexpr uint32_t kPlaceholders[5] = {0x5100039Bu, 0x4B6E1A9Au, 0x13B7F944u, 0x4E67E443u, 0xE6ED2AB7u};
// Player-of-the-game stat lines: text, then its statistics in order.
struct POG_LINE {
    uint32_t text;
    // How many entries of stats are used; the rest are zero filler and are not read. Five is also
    // the size of the value array in ShowStatLine, so a longer line needs both enlarged.
    int32_t count;
    int32_t stats[5];
};
constexpr POG_LINE kPogLines[6] = {
    {0x8850D825u, 5, {29, 3, 4, 1, 2}}, {0x33F0C3CCu, 2, {7, 8}}, {0xC2D01AA0u, 1, {30}},
    {0x88E857ACu, 1, {16}},             {0x56734D9Du, 1, {14}},   {0xBA0F3607u, 1, {13}},
};

// The cast is unchecked: a callback that uses TextCall has to be bound to a text cell, and one
// that uses ObjectCall to an object.
LAYOUT_TEXT_CONTEXT* TextCall(void* a) { return static_cast<LAYOUT_TEXT_CONTEXT*>(a); }
LAYOUT_NODE_CONTEXT* ObjectCall(void* a) { return static_cast<LAYOUT_NODE_CONTEXT*>(a); }
// Without words each argument reads as 0. The index is not checked, so a layout has to supply as
// many words as its callback reads.
int32_t Arg(const LAYOUT_USER& user, int32_t i) { return user.words != nullptr ? static_cast<int32_t>(user.words[i]) : 0; }
ZQTEXT2* Target(const LAYOUT_TEXT_CONTEXT* c) { return static_cast<ZQTEXT2*>(c->drawRecord); }

// A null args stands for a text without arguments; an empty list is passed in its place.
void Show(const LAYOUT_TEXT_CONTEXT* c, uint32_t id, FORMAT_ARGS* args = nullptr)
{
    FORMAT_ARGLIST<1> none = {{0, 0}, {}};
    OverlayText_Format(Target(c), args != nullptr ? args : static_cast<FORMAT_ARGS*>(none), id);
}
void ShowInt(const LAYOUT_TEXT_CONTEXT* c, uint32_t id, int32_t v)
{
    // The argument holds the address of v, which is good until this function returns; the text
    // therefore has to be formatted within it.
    FORMAT_ARGLIST<1> args = {{0, 1}, {Fmt_Arg(&v)}};
    Show(c, id, args);
}
void ShowPlayer(const LAYOUT_TEXT_CONTEXT* c, uint32_t id, PLAYER_RECORD* p)
{
    if (p == nullptr) return;
    FORMAT_ARGLIST<1> args = {{0, 1}, {TextArg_Player(&p)}};
    Show(c, id, args);
}
void ShowStatLine(const LAYOUT_TEXT_CONTEXT* c, const PLAYER_RECORD* p, int32_t line)
{
    int32_t v[5] = {};
    int32_t n = 0;
    const uint32_t id = PlayerOfTheGame_StatLine(p, line, v, &n);
    if (id == 0) return;
    FORMAT_ARGLIST<5> args = {{0, n}, {Fmt_Arg(&v[0]), Fmt_Arg(&v[1]), Fmt_Arg(&v[2]), Fmt_Arg(&v[3]), Fmt_Arg(&v[4])}};
    Show(c, id, args);
}
// Sets the cell's text handle directly instead of formatting into the draw record. The caller
// still releases its own handle afterwards.
void AssignSlot(const LAYOUT_TEXT_CONTEXT* c, TEXT_HANDLE* h)
{
    if (c->text != nullptr) TextHandle_Assign(c->text, h, 1);
}
void SetVisible(MATERIAL* m, bool shown)
{
    if (m != nullptr) m->layerMask = shown ? 0xFFFFFFFFu : 0u;
}
// A name that starts with a space counts as missing, so the box score falls back to the last name
// alone. The player must not be null.
bool HasFirstName(const PLAYER_RECORD* p) { return p->firstName != nullptr && p->firstName[0] != u'\0' && p->firstName[0] != u' '; }

#define CALLBACK(name) void name(void* a)

// ---- Team comparison and box score ----

CALLBACK(Callbacks_StatLabel)
{
    GameAnalysis_FormatStatName(Target(TextCall(a)), Arg(TextCall(a)->user, 0));
}
CALLBACK(Callbacks_StatValue)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    const int32_t side = Arg(c->user, 0), row = Arg(c->user, 1);
    // Any side word other than 0 is taken as side 1, so no word can ask for a third team.
    GameAnalysis_FormatStatValue(Target(c), OverlayTeam_OfSide(side == 0 ? 0u : 1u), row);
}
CALLBACK(Callbacks_BoxScoreStatLabel)
{
    // The column is the second word; the first is not used here.
    const int32_t column = Arg(TextCall(a)->user, 1);
    if (column >= 0 && column < 6) Show(TextCall(a), kBoxLabels[column]);
}
CALLBACK(Callbacks_BoxScorePlayerName)
{
    // Players count from 1, so a cell without words asks for player 0 and shows nothing.
    PLAYER_RECORD* p = BoxScore_Player(Arg(TextCall(a)->user, 0));
    if (p != nullptr) ShowPlayer(TextCall(a), HasFirstName(p) ? kFullName : kLastName, p);
}
CALLBACK(Callbacks_BoxScorePlayerStat)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    PLAYER_RECORD* p = BoxScore_Player(Arg(c->user, 0));
    // The cast to an integer drops any fraction of the statistic.
    if (p != nullptr) ShowInt(c, kNumber, static_cast<int32_t>(StatStore_GetPlayerStat(p, Arg(c->user, 1), 0)));
}

// ---- Player of the game ----

CALLBACK(Callbacks_PlayerOfTheGame_SetNoReplayText)
{
    if (PlayerOfTheGame_GetPlayer() != nullptr) Show(TextCall(a), PlayerOfTheGame_GetClipCount() > 0 ? 0xBC74A094u : 0xB2623184u);
}
CALLBACK(Callbacks_PlayerOfTheGame_PlayerHashNumber) { ShowPlayer(TextCall(a), 0x6A106DE9u, PlayerOfTheGame_GetPlayer()); }
CALLBACK(Callbacks_PlayerOfTheGame_PlayerFullName) { ShowPlayer(TextCall(a), kFullName, PlayerOfTheGame_GetPlayer()); }
CALLBACK(Callbacks_PlayerOfTheGame_PlayerPrimaryPosition) { ShowPlayer(TextCall(a), 0xCDFCB9C9u, PlayerOfTheGame_GetPlayer()); }
CALLBACK(Callbacks_PlayerOfTheGame_PlayerStats)
{
    if (PLAYER_RECORD* p = PlayerOfTheGame_GetPlayer()) ShowStatLine(TextCall(a), p, Arg(TextCall(a)->user, 0));
}
CALLBACK(Callbacks_PlayerOfTheGame_PlayerPhoto)
{
    PLAYER_RECORD* p = PlayerOfTheGame_GetPlayer();
    MATERIAL* m = static_cast<MATERIAL*>(ObjectCall(a)->object);
    if (p == nullptr || m == nullptr) return;
    TEXTURE_RECORD* t = Portrait_GetTexture(u"PORTRAIT", p);
    // Without a portrait the material is hidden, so it cannot show the texture of an earlier
    // player; the bind runs just when there is a texture.
    SetVisible(m, t != nullptr);
    if (t != nullptr) Material_BindTexture(m, t, Hash_Wide(u"BaseSampler"));
}
CALLBACK(Callbacks_PlayerOfTheGame_TeamLogo)
{
    PLAYER_RECORD* p = PlayerOfTheGame_GetPlayer();
    MATERIAL* m = static_cast<MATERIAL*>(ObjectCall(a)->object);
    if (p == nullptr || m == nullptr) return;
    OverlayTeam_SetLogo(m, OverlayTeam_OfPlayer(p));
}
CALLBACK(Callbacks_PogStat)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    const int32_t index = Arg(c->user, 0);
    PLAYER_RECORD* p = OverlayTeam_AttachedPlayer(c->layout, static_cast<uint32_t>(index));
    if (p != nullptr) ShowStatLine(c, p, index);
}
CALLBACK(Callbacks_TopThreePlays_HideDuringOutroWipe)
{
    SetVisible(static_cast<MATERIAL*>(ObjectCall(a)->object), TopThreePlays_IsOutroWipe() == 0);
}

// ---- Tickers and runs ----

CALLBACK(Callbacks_Scorebug_OnlineTicker)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    // While a coach clipboard is open the callback returns early, and the cell keeps the text it
    // had.
    if (CoachClipboard_GetOpenIfActive(0) || CoachClipboard_GetOpenIfActive(1) || CoachClipboard_IsOpen()) return;
    TEXT_HANDLE line;
    BannerOverlay_GetTickerLine(&line);
    AssignSlot(c, &line);
    TextHandle_Release(&line);
}
// Both dunk ticker cells show the same text. The local handle is filled, assigned and then
// released before returning, a pattern the other handle callbacks repeat.
void DunkTicker(void* a)
{
    TEXT_HANDLE h;
    BannerOverlay_GetStatText(&h);
    AssignSlot(TextCall(a), &h);
    TextHandle_Release(&h);
}
CALLBACK(Callbacks_Scorebug_DunkTicker1) { DunkTicker(a); }
CALLBACK(Callbacks_Scorebug_DunkTicker2) { DunkTicker(a); }
CALLBACK(Callbacks_TeamPointRun)
{
    TEXT_HANDLE h;
    TEAM_RECORD* team = OverlayTeam_OfSide(Arg(TextCall(a)->user, 0) == 0 ? 0u : 1u);
    // The cell changes just when a text was built; the handle is released either way.
    if (StatMsg_BuildTypeText(77, &h, nullptr, team, 0)) AssignSlot(TextCall(a), &h);
    TextHandle_Release(&h);
}

// ---- Special events ----

CALLBACK(Callbacks_DunkRecapText_PlayerDunkScore)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    COURT_ACTOR* contestant = DunkContest_GetContestant(Arg(c->user, 0));
    const int32_t dunk = Arg(c->user, 1), round = DunkContest_GetRound();
    // The dunk has to lie within the current round's count, which can differ from round to round;
    // past it the cell stays as it is.
    if (contestant == nullptr || dunk < 0 || dunk >= DunkContest_GetDunksInRound(round)) return;
    ShowInt(c, kNumber, DunkContest_GetResultTotal(contestant, round, dunk));
}
CALLBACK(Callbacks_DunkRecapText_PlayerDunkTotalScore)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    COURT_ACTOR* contestant = DunkContest_GetContestant(Arg(c->user, 0));
    if (contestant == nullptr) return;
    const int32_t round = DunkContest_GetRound();
    int32_t total = 0;
    // Adds up the current round alone: dunks of 45 and 50 show 95, and earlier rounds do not
    // count.
    for (int32_t d = 0; d < DunkContest_GetDunksInRound(round); ++d) total += DunkContest_GetResultTotal(contestant, round, d);
    ShowInt(c, kNumber, total);
}
CALLBACK(Callbacks_DunkContest_PropName)
{
    TEXT_HANDLE h;
    // With no name the handle is assigned as constructed, so the cell does not go on showing the
    // previous prop.
    if (const char16_t* name = DunkProps_GetNameText()) TextHandle_MakeFromString(&h, name, -1);
    AssignSlot(TextCall(a), &h);
    TextHandle_Release(&h);
}
CALLBACK(Callbacks_DunkContest_PropPlacement)
{
    TEXT_HANDLE h;
    if (const char16_t* spot = DunkProps_GetSpotText()) TextHandle_MakeFromString(&h, spot, -1);
    AssignSlot(TextCall(a), &h);
    TextHandle_Release(&h);
}
// The shooter is the player attached to the layout at the index in the first word. The two
// callbacks below differ just in the text the score is set in.
void ShootoutScore(void* a, uint32_t id)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    PLAYER_RECORD* p = OverlayTeam_AttachedPlayer(c->layout, static_cast<uint32_t>(Arg(c->user, 0)));
    if (p != nullptr) ShowInt(c, id, Shootout_RoundScore(p));
}
CALLBACK(Callbacks_AttachedPlayerThreePointShootoutScore) { ShootoutScore(a, 0x772E0AE6u); }
CALLBACK(Callbacks_AttachedPlayerThreePointShootoutScorePlayer) { ShootoutScore(a, 0xE430EE80u); }

// ---- Play practice ----

void ShowPlayName(const LAYOUT_TEXT_CONTEXT* c, int32_t play)
{
    TEXT_HANDLE h;
    QuickPlay_GetPlayName(&h, play);
    // The argument points at the handle, so the release has to wait until Show has formatted the
    // text.
    FORMAT_ARGLIST<1> args = {{0, 1}, {FORMAT_ARG{&h, TextFmt_Nested}}};
    Show(c, kNameText, args);
    TextHandle_Release(&h);
}
CALLBACK(Callbacks_PP_PrintPlayName)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    const PRACTICE_MENU_STATE* menu = PracticeMenu_GetState();
    const int32_t category = menu->category;
    // The screen row plus the scroll position gives the list row. In category 24 with playTop 3,
    // screen row 2 is list row 5 and prints play 4, because list row 0 is the fixed entry.
    int32_t i = Arg(c->user, 0) + menu->playTop;
    if (category == kAllCategory) {
        if (i == 0) return Show(c, 0xCB22C9ADu);
        --i;
    }
    // Rows past the last play print a filler text rather than being skipped, so a shorter category
    // overwrites the names a longer one left behind.
    if (i >= 0 && i < PracticeMenu_CountPlays(menu->playbook, category))
        ShowPlayName(c, PracticeMenu_GetPlay(menu->playbook, category, i));
    else
        Show(c, 0xCD233CFFu);
}
CALLBACK(Callbacks_PP_PrintPlayName_Defense)
{
    const LAYOUT_TEXT_CONTEXT* c = TextCall(a);
    const int32_t row = Arg(c->user, 0);
    if (row == 0) return Show(c, 0xDFD0E426u);
    if (row == 1) return Show(c, 0xCB22C9ADu);
    // This list does not scroll: two fixed rows, then rows 2 to 6 for plays 0x50000 to 0x50004,
    // then the filler text.
    if (row >= 2 && row <= 6) return ShowPlayName(c, 0x50000 + row - 2);
    if (row > 6) Show(c, 0xCD233CFFu);
}
CALLBACK(Callbacks_PP_Placeholder)
{
    const int32_t n = Arg(TextCall(a)->user, 0);
    if (n >= 0 && n < 5) Show(TextCall(a), kPlaceholders[n]);
}

#undef CALLBACK

struct NAMED {
    const char16_t* name;
    MENU_CALLBACK function;
};
// The empty u"" literal turns the stringised name into a char16_t string. The registered name is
// the function's own identifier, so renaming a function also changes the name layouts must use.
#define NAMED_ENTRY(fn) {u"" #fn, fn}
// A callback missing from this table is not registered and cannot be reached by name.
const NAMED kCallbacks[] = {
    NAMED_ENTRY(Callbacks_StatLabel), NAMED_ENTRY(Callbacks_StatValue), NAMED_ENTRY(Callbacks_BoxScoreStatLabel),
    NAMED_ENTRY(Callbacks_BoxScorePlayerName), NAMED_ENTRY(Callbacks_BoxScorePlayerStat),
    NAMED_ENTRY(Callbacks_PlayerOfTheGame_SetNoReplayText), NAMED_ENTRY(Callbacks_PlayerOfTheGame_PlayerHashNumber),
    NAMED_ENTRY(Callbacks_PlayerOfTheGame_PlayerFullName), NAMED_ENTRY(Callbacks_PlayerOfTheGame_PlayerPrimaryPosition),
    NAMED_ENTRY(Callbacks_PlayerOfTheGame_PlayerStats), NAMED_ENTRY(Callbacks_PlayerOfTheGame_PlayerPhoto),
    NAMED_ENTRY(Callbacks_PlayerOfTheGame_TeamLogo), NAMED_ENTRY(Callbacks_PogStat),
    NAMED_ENTRY(Callbacks_TopThreePlays_HideDuringOutroWipe), NAMED_ENTRY(Callbacks_Scorebug_OnlineTicker),
    NAMED_ENTRY(Callbacks_Scorebug_DunkTicker1), NAMED_ENTRY(Callbacks_Scorebug_DunkTicker2), NAMED_ENTRY(Callbacks_TeamPointRun),
    NAMED_ENTRY(Callbacks_DunkRecapText_PlayerDunkScore), NAMED_ENTRY(Callbacks_DunkRecapText_PlayerDunkTotalScore),
    NAMED_ENTRY(Callbacks_DunkContest_PropName), NAMED_ENTRY(Callbacks_DunkContest_PropPlacement),
    NAMED_ENTRY(Callbacks_AttachedPlayerThreePointShootoutScore),
    NAMED_ENTRY(Callbacks_AttachedPlayerThreePointShootoutScorePlayer), NAMED_ENTRY(Callbacks_PP_PrintPlayName),
    NAMED_ENTRY(Callbacks_PP_PrintPlayName_Defense), NAMED_ENTRY(Callbacks_PP_Placeholder),
};
#undef NAMED_ENTRY

}  // namespace

PLAYER_RECORD* BoxScore_Player(int32_t n)
{
    if (n < 1 || n > 10) return nullptr;
    // Player 7 gives side 1 and index (7 - 1) % 5 = 1, the second of the away five.
    return GameAnalysis_GetTopFive(n <= 5 ? 0 : 1, (n - 1) % 5);
}

// Needs room for five values. The count is zeroed first, so a refused call leaves 0 there, returns
// text 0 and does not touch the values.
uint32_t PlayerOfTheGame_StatLine(const PLAYER_RECORD* player, int32_t line, int32_t* values, int32_t* count)
{
    *count = 0;
    if (player == nullptr || line < 0 || line >= 6) return 0;
    const POG_LINE& l = kPogLines[line];
    for (int32_t i = 0; i < l.count; ++i) values[i] = static_cast<int32_t>(StatStore_GetPlayerStat(player, l.stats[i], 0));
    *count = l.count;
    return l.text;
}

int32_t Shootout_RoundScore(const PLAYER_RECORD* player)
{
    // The score is asked for just after the player is found among the shooters; for others the
    // result is 0, the same as for a shooter without points.
    return ThreePtShootout_FindShooter(player) >= 0 ? ThreePtShootout_GetScore(player) : 0;
}

int32_t PresentCallbacks_Register()
{
    int32_t added = 0;
    // Sums what each registration returns, so the result can be smaller than the table if some
    // names were there before.
    for (const NAMED& n : kCallbacks) added += MenuCallback_Register(n.name, n.function);
    return added;
}
