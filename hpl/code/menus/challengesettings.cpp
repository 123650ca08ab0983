/*
 * Copies the pending online challenge into one block of screen state, turns that copy into
 * labelled rows of text, and answers the challenge from the pads. Entering the menu decodes the
 * challenge; the row functions then read only the copy, so ChallengeSettings_Decode has to run
 * before they show anything but defaults. The challenge kind picks between the league and street
 * tables. The frame action closes the page on a withdrawal, on the secondary button or after a
 * successful answer.
 */
#include "hpl/code/menus/challengesettings.h"

#include <cstddef>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/optionsmenu.h"
#include "common/code/menus/online/onlinemenu.h"
#include "common/code/online/onlinechallenges.h"
#include "hpl/code/gamemodes/drillstreet.h"
#include "hpl/code/menus/optiontexts.h"
#include "hpl/code/menus/streetmenu.h"

namespace {

struct CHALLENGE_SCREEN {
    ONLINE_GAME_SETTINGS settings;
    uint32_t flags;  // the block's own flags word: the street rows read bits the settings keep no field for
    int32_t kind;
};

// Starts with default settings, zero flags and kind 0, so the getters and row functions have
// usable values even before the first decode.
CHALLENGE_SCREEN g_screen = [] {
    CHALLENGE_SCREEN s{};
    OnlineSettings_SetDefaults(&s.settings);
    return s;
}();

bool IsStreet(int32_t kind) { return kind == ONLINE_CHALLENGE_STREET || kind == ONLINE_CHALLENGE_STREET_SHORT; }

TEXT_HANDLE Static(uint32_t id) { return TEXT_HANDLE(id | 1u); }
TEXT_HANDLE OnOff(int32_t value) { return Static(OPTIONS_ON_OFF_LABELS[value != 0 ? 1 : 0]); }

// A table's entry, or no text for an index the table lacks: the values come from another console.
template <std::size_t N>
TEXT_HANDLE Entry(const uint32_t (&table)[N], int32_t index)
{
    // Callers with one-based values subtract 1 first, so a 0 arrives here as -1 and gets an empty
    // handle instead of reading before the table.
    return index >= 0 && static_cast<std::size_t>(index) < N ? Static(table[index]) : TEXT_HANDLE();
}

TEXT_HANDLE Number(int32_t value)
{
    const TEXT_HANDLE format = Static(CHALLENGE_TEXT_NUMBER);
    TEXT_HANDLE out{};
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&value)}};
    TextHandle_MakeFormatted(&out, &format, args);
    return out;
}

TEXT_HANDLE LeagueValue(int32_t row)
{
    const ONLINE_GAME_SETTINGS& s = g_screen.settings;
    switch (row) {
    case 0:
        // Difficulty texts lie two ids apart: difficulty 3 uses GAMESETTINGS_TEXT_DIFFICULTY0 + 6.
        // A value outside 0 to 4 gets no text, since the sum would leave the five difficulty ids.
        return s.difficulty >= 0 && s.difficulty <= 4 ? Static(GAMESETTINGS_TEXT_DIFFICULTY0 + 2u * static_cast<uint32_t>(s.difficulty))
                                                      : TEXT_HANDLE();
    case 1: return Entry(OPTION_TEXT_QUARTER_LENGTH, s.quarterLength - 1);
    case 2: return OnOff(s.fatigue);
    case 3: return OnOff(s.injuries);
    default: return TEXT_HANDLE();
    }
}

TEXT_HANDLE StreetValue(int32_t row)
{
    const ONLINE_GAME_SETTINGS& s = g_screen.settings;
    switch (row) {
    // OnOff tests for non-zero, so the masked flag can be passed as it is, without shifting it
    // down to 1.
    case 1: return OnOff(static_cast<int32_t>(g_screen.flags & ONLINE_FLAG_BIT0));
    case 2: return Number(s.streetGamePoint);
    case 3: return Number(s.streetWinBy);
    case 5: return Entry(CHALLENGE_TEXT_POSSESSION, s.halfCourtStartingPossession);
    case 6: return Entry(CHALLENGE_TEXT_PLAYER_POOL, s.streetPlayerPool - 1);
    case 7: return OnOff(static_cast<int32_t>(g_screen.flags & ONLINE_FLAG_WINNERS_OUT));
    default: return TEXT_HANDLE();  // row 0 is empty, row 4 has no text
    }
}

}  // namespace

void OnlineSettings_FromChallenge(ONLINE_GAME_SETTINGS* settings, const ONLINE_CHALLENGE* challenge)
{
    // The defaults go in first; filling them in after the unpacking would overwrite the
    // challenge's values.
    OnlineSettings_SetDefaults(settings);
    if (challenge != nullptr) OnlineSettings_Unpack(settings, &challenge->settings);
}

const ONLINE_GAME_SETTINGS* ChallengeSettings_Get() { return &g_screen.settings; }
int32_t ChallengeSettings_GetKind() { return g_screen.kind; }

void ChallengeSettings_Decode()
{
    const ONLINE_CHALLENGE* challenge = OnlineChallenge();
    OnlineSettings_FromChallenge(&g_screen.settings, challenge);
    g_screen.flags = challenge != nullptr ? OnlineSettings_PackedFlags(&challenge->settings) : 0u;
    // Kind 0 is neither street kind, so a missing challenge is listed with the league rows and
    // default settings.
    g_screen.kind = challenge != nullptr ? challenge->kind : 0;
}

int32_t ChallengeSettings_RowCount()
{
    if (g_screen.kind == ONLINE_CHALLENGE_STREET) return CHALLENGE_STREET_ROWS;
    return g_screen.kind == ONLINE_CHALLENGE_STREET_SHORT ? int32_t(CHALLENGE_STREET_SHORT_ROWS) : int32_t(CHALLENGE_LEAGUE_ROWS);
}

TEXT_HANDLE ChallengeSettings_RowLabel(int32_t row)
{
    return IsStreet(g_screen.kind) ? Entry(CHALLENGE_TEXT_STREET_LABELS, row) : Entry(CHALLENGE_TEXT_LEAGUE_LABELS, row);
}

TEXT_HANDLE ChallengeSettings_RowValue(int32_t row)
{
    if (!IsStreet(g_screen.kind)) return LeagueValue(row);
    // Checked before the short-street case, so row 8 of a short challenge is empty while rows 2 to
    // 7 read as unavailable.
    if (row < 0 || row >= CHALLENGE_STREET_ROWS) return TEXT_HANDLE();
    if (g_screen.kind == ONLINE_CHALLENGE_STREET_SHORT && row > 1) return Static(CHALLENGE_TEXT_UNAVAILABLE);
    return StreetValue(row);
}

// Acts on one button at most per frame, in the order secondary, accept, decline. With accept and
// decline both pressed only accept is tried, even if it fails.
void ChallengeSettings_Frame(MENU_CONTROLLER* c)
{
    // Every pad the screen listens to: the challenge is answered from whichever the user holds.
    uint32_t pressed = 0;
    for (int32_t slot = 0; slot < MENU_INPUT_SLOTS; ++slot) pressed |= Menu_GetPadButtons(c, slot, 0);
    // Comes before the input lock test so that a withdrawn challenge closes the page even while
    // input is locked.
    if (OnlineChallenges_WasWithdrawn() != 0) {
        Menu_Pop(c);
        return;
    }
    if (Menu_IsInputLocked(c)) return;
    if ((pressed & Menu_GetSecondaryButtonMask()) != 0) {
        Menu_Pop(c);
        return;
    }
    if ((pressed & CHALLENGE_BUTTON_ACCEPT) != 0) {
        // A zero result keeps the page open, so the user can try again or decline.
        if (OnlineChallenge_Accept() != 0) Menu_Pop(c);
        return;
    }
    if ((pressed & CHALLENGE_BUTTON_DECLINE) != 0 && OnlineChallenge_AskAnswer() != 0) Menu_Pop(c);
}

void GameSettings_SetupDrillGame(int32_t drill)
{
    GameSettings_SetGameType(CHALLENGE_DRILL_GAME_TYPE);
    DrillStreet_Start(drill);
}

namespace {

void Entered(MENU_CONTROLLER*)
{
    ChallengeSettings_Decode();
    StreetCourt_SelectList(1);
}
// Bound to the online-changed event, which therefore leaves the decoded copy in g_screen
// untouched.
void Nothing(MENU_CONTROLLER*) {}

const MENU_ACTION kEntered[] = {MenuAction_Call(Entered), MenuAction_End()};
const MENU_ACTION kFrame[] = {MenuAction_Call(ChallengeSettings_Frame), MenuAction_End()};
const MENU_ACTION kNothing[] = {MenuAction_Call(Nothing), MenuAction_End()};
const MENU_ACTION kFailed[] = {MenuAction_Call(OnlineMenu_OnRequirementFailed), MenuAction_End()};
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ACTIVATE, kEntered},         {MENU_EVENT_FRAME, kFrame}, {MENU_EVENT_ONLINE_CHANGED, kNothing},
    {MENU_EVENT_REQUIREMENTS_FAILED, kFailed}, {0, nullptr},
};

}  // namespace

const MENU_DEFINITION OnlineChallengeSettings_Menu = {
    nullptr, u"OnlineChallengeSettings_Menu", kEvents, Menu_StandardHandler, 0, nullptr, 1, nullptr, nullptr, nullptr,
    OnlineMenu_ChallengeRequirements, nullptr, nullptr, nullptr, nullptr, u"challenge_settings", nullptr, nullptr, 0, 0,
    0, 0};
