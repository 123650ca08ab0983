// Every text the jukebox, the league mode set-ups, the situation set-up, the street screens, the
// job offers and the control bindings ask for is worded in both members of the sample text tables, once (a
// missing row shows "TEXT NOT FOUND"; a second one would shadow the first at random).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/code/menus/helpbar.h"
#include "common/code/menus/menulegends.h"
#include "common/code/menus/pagebehaviour.h"
#include "common/code/menus/quicknav.h"
#include "common/code/shell/jukebox.h"
#include "hpl/code/overlay/substitutionoverlay.h"
#include "common/code/gamemodes/leaguemode.h"
#include "hpl/code/menus/controlbinding.h"
#include "hpl/code/menus/joboffers.h"
#include "hpl/code/menus/modesetup.h"
#include "hpl/code/menus/situationmenu.h"
#include "hpl/code/menus/streetmenu.h"
#include "tools/text/textwriter.h"
#include "platform/keyboard.h"

namespace {

using IDS = std::vector<std::pair<std::string, uint32_t>>;

// Collects a name and a text id for each performer, title and label of the jukebox catalogue, then
// the fixed texts. The name only goes into the failure message. For a title or label it holds the
// performer's index and not the track's, so the failing track has to be found by the id printed
// beside it.
IDS JukeboxIds()
{
    IDS ids;
    for (int32_t n = 0; n < Jukebox_GetPerformerCount(); ++n) {
        const JUKEBOX_PERFORMER* p = Jukebox_GetCatalogueEntry(n);
        ids.push_back({"performer " + std::to_string(n), p->performer});
        for (int32_t t = 0; t < p->trackCount; ++t) {
            ids.push_back({"title " + std::to_string(n), p->tracks[t].title});
            ids.push_back({"label " + std::to_string(n), p->tracks[t].label});
        }
    }
    for (uint32_t id : {JUKEBOX_TEXT_UNKNOWN_PERFORMER, JUKEBOX_TEXT_MISMATCH_PERFORMER, JUKEBOX_TEXT_MISMATCH_TITLE,
                        JUKEBOX_TEXT_MISMATCH_TRACK, JUKEBOX_TEXT_MISMATCH_DURATION, JUKEBOX_TEXT_MINUTES_FORMAT,
                        JUKEBOX_TEXT_HOURS_FORMAT})
        ids.push_back({"fixed text", id});
    return ids;
}

// Adds the label and the value texts of each row of one set-up table. N is deduced from the array,
// so a row added to a table is checked without a change here.
template <int32_t N>
void AddModeRows(IDS* ids, const char* screen, const OPTION_FIELD (&rows)[N])
{
    for (int32_t r = 0; r < N; ++r) {
        const OPTION_FIELD& f = rows[r];
        const std::string what = std::string(screen) + " row " + std::to_string(r);
        ids->push_back({what + " label", f.label});
        // The range counts both ends: a row from 2 to 5 has four values, and texts[0] words the
        // lowest one, not the value 0.
        const int32_t values = f.kind == OPTION_FIELD_TOGGLE ? 2 : f.highest - f.lowest + 1;
        // A row without value texts adds its label only. The null test stands in the loop
        // condition, so it is made before texts[v] is read.
        for (int32_t v = 0; v < values && f.texts != nullptr; ++v) ids->push_back({what + " value " + std::to_string(v), f.texts[v]});
    }
}

IDS ModeSetupIds()
{
    IDS ids;
    AddModeRows(&ids, "tournament", MODESETUP_TOURNAMENT);
    AddModeRows(&ids, "franchise", MODESETUP_FRANCHISE);
    AddModeRows(&ids, "season", MODESETUP_SEASON);
    AddModeRows(&ids, "playoffs", MODESETUP_PLAYOFFS);
    ids.push_back({"start question", MODESETUP_TEXT_START});
    return ids;
}

IDS SituationIds()
{
    IDS ids;
    for (int32_t r = 0; r < SITUATION_ROWS; ++r) ids.push_back({"row " + std::to_string(r) + " label", SITUATION_TEXT_LABELS[r]});
    for (uint32_t id : SITUATION_TEXT_POSSESSION) ids.push_back({"possession", id});
    for (uint32_t id : SITUATION_TEXT_PERIODS) ids.push_back({"period", id});
    ids.push_back({"game clock", SITUATION_TEXT_CLOCK});
    return ids;
}

// The names are written out so that a failure shows which constant lacks its text. The list is
// kept by hand: a new street text is checked only once it is added here.
IDS StreetIds()
{
    static const struct {
        const char* name;
        uint32_t id;
    } kTexts[] = {
        {"STREET_TEXT_STREET_PLAYERS", STREET_TEXT_STREET_PLAYERS}, {"STREET_TEXT_ALL_STARS", STREET_TEXT_ALL_STARS},
        {"STREET_TEXT_TOP_PLAYERS", STREET_TEXT_TOP_PLAYERS}, {"STREET_TEXT_LEGENDS", STREET_TEXT_LEGENDS},
        {"STREET_TEXT_PICK_GAME_OF_21", STREET_TEXT_PICK_GAME_OF_21}, {"STREET_TEXT_PICK_TYPE_3", STREET_TEXT_PICK_TYPE_3},
        {"STREET_TEXT_PICK_TYPE_4", STREET_TEXT_PICK_TYPE_4}, {"STREET_TEXT_PICK_TYPE_5", STREET_TEXT_PICK_TYPE_5},
        {"STREET_TEXT_PICKS_COMPLETE", STREET_TEXT_PICKS_COMPLETE}, {"STREET_TEXT_PICKS_GO_ON", STREET_TEXT_PICKS_GO_ON},
        {"STREET_TEXT_PAGE_HELP", STREET_TEXT_PAGE_HELP}, {"STREET_TEXT_UNDO_HELP", STREET_TEXT_UNDO_HELP},
        {"STREET_TEXT_CHOOSE_HELP", STREET_TEXT_CHOOSE_HELP}, {"STREET_TEXT_SELECT", STREET_TEXT_SELECT},
        {"STREET_TEXT_SIDES_HELP", STREET_TEXT_SIDES_HELP}, {"STREET_TEXT_CHOOSE_SIDES", STREET_TEXT_CHOOSE_SIDES},
        {"STREET_TEXT_CONTROLLER_SETUP", STREET_TEXT_CONTROLLER_SETUP}, {"STREET_TEXT_SETUP_READY", STREET_TEXT_SETUP_READY},
        {"STREET_TEXT_START_GAME", STREET_TEXT_START_GAME}, {"STREET_TEXT_QUIT_QUESTION", STREET_TEXT_QUIT_QUESTION},
        {"STREET_TEXT_COURT_MODE", STREET_TEXT_COURT_MODE}, {"STREET_TEXT_COURT_HALF", STREET_TEXT_COURT_HALF},
        {"STREET_TEXT_COURT_FULL", STREET_TEXT_COURT_FULL}, {"STREET_TEXT_GAME_POINT", STREET_TEXT_GAME_POINT},
        {"STREET_TEXT_WIN_BY", STREET_TEXT_WIN_BY}, {"STREET_TEXT_OVER_THE_POINT", STREET_TEXT_OVER_THE_POINT},
        {"STREET_TEXT_WINNERS_OUT", STREET_TEXT_WINNERS_OUT}, {"STREET_TEXT_STARTING_POSSESSION", STREET_TEXT_STARTING_POSSESSION},
        {"STREET_TEXT_POSSESSION_COIN_TOSS", STREET_TEXT_POSSESSION_COIN_TOSS}, {"STREET_TEXT_POSSESSION_HOME", STREET_TEXT_POSSESSION_HOME},
        {"STREET_TEXT_POSSESSION_AWAY", STREET_TEXT_POSSESSION_AWAY}, {"STREET_TEXT_POSSESSION_LOSER", STREET_TEXT_POSSESSION_LOSER},
    };
    IDS ids;
    for (const auto& t : kTexts) ids.push_back({t.name, t.id});
    return ids;
}

IDS JobOfferIds()
{
    return {{"roster shown", JOBOFFERS_TEXT_ROSTER_SHOWN},
            {"roster hidden", JOBOFFERS_TEXT_ROSTER_HIDDEN},
            {"first user", JOBOFFERS_TEXT_FIRST_USER},
            {"next user", JOBOFFERS_TEXT_NEXT_USER},
            {"replacement question", JOBOFFERS_TEXT_TAKE_REPLACEMENT},
            {"team no user runs", LEAGUEMODE_TEXT_UNNAMED_TEAM}};
}

IDS KeyNameIds()
{
    IDS ids;
    // The layout goes into the bits above the low byte and the key into the low byte, so key 5 of
    // layout 1 is asked for as 0x105. This keeps the layouts apart only while a layout has at most
    // 0x100 keys.
    for (int32_t l = 0; l < BINDING_KEY_LAYOUTS; ++l)
        for (int32_t c = 0; c < BINDING_KEY_NAMES; ++c)
            ids.push_back({"layout " + std::to_string(l) + " key " + std::to_string(c), ControlBindingText(CBTEXT_KEY_FIRST, l * 0x100 + c)});
    return ids;
}

// The help bar and overlay, the pause bar's keys line and the court positions the substitution
// list and the clipboard label their rows with (a quick game printed the positions as not found).
IDS InGameIds()
{
    IDS ids;
    for (uint32_t id : {HELPBAR_TEXT_HELP_AVAILABLE, HELPBAR_TEXT_BAR_LEGEND, HELPBAR_TEXT_OVERLAY_LEGEND,
                        HELPBAR_TEXT_LINE_APPEND, HELPBAR_TEXT_PARAGRAPH, HELPBAR_TEXT_CONTINUED})
        ids.push_back({"help bar", id});
    // The slot list has no count and ends at a zero entry. Each slot is asked for both of its
    // glyph texts.
    for (const int32_t* slot = MENU_LEGEND_BUTTON_SLOTS; *slot != 0; ++slot) {
        ids.push_back({"legend glyph", MenuLegend_GlyphText(*slot)});
        ids.push_back({"legend second glyph", MenuLegend_SecondGlyphText(*slot)});
    }
    for (uint32_t id : {MENU_LEGEND_TEXT_SELECT, MENU_LEGEND_TEXT_BACK, MENU_NAVIGATION_HINT_TEXT}) ids.push_back({"legend label", id});
    ids.push_back({"pause bar keys", QUICKNAV_KEYS_TEXT});
    for (uint32_t id : SUBSTITUTION_SLOT_TEXTS) ids.push_back({"court position", id});
    return ids;
}

// Scans the whole table and does not stop at the first match, because the count has to show
// duplicates. With two matches the later row's text is returned; with none the text is empty and
// the count is 0.
std::u16string Worded(const std::vector<TEXT_TABLE_ROW>& rows, uint32_t id, int32_t* count)
{
    std::u16string text;
    *count = 0;
    for (const TEXT_TABLE_ROW& r : rows)
        if (r.id == (id | 1u)) {
            ++*count;
            text = r.text;
        }
    return text;
}

// The id lists are built once and checked against the English rows, then the German ones. A count
// of 0 means a missing row, 2 or more a duplicate.
TEST(ScreenSampleTexts, EveryIdTheScreensAskForIsWordedOnceInEnglishAndGerman)
{
    const struct {
        const char* screen;
        IDS ids;
    } kScreens[] = {{"jukebox", JukeboxIds()}, {"mode set-up", ModeSetupIds()}, {"situation set-up", SituationIds()},
                    {"street screens", StreetIds()}, {"job offers", JobOfferIds()},
                    {"control binding keys", KeyNameIds()}, {"in-game bars and lists", InGameIds()}};
    for (bool german : {false, true}) {
        const std::vector<TEXT_TABLE_ROW> rows = TextSample_Rows(german);
        for (const auto& s : kScreens) {
            // A list that came back empty would pass the loop below without checking a single
            // text.
            ASSERT_FALSE(s.ids.empty()) << s.screen;
            for (const auto& [what, id] : s.ids) {
                int32_t count = 0;
                Worded(rows, id, &count);
                // An expectation and not an assertion, so one run reports every missing or doubled
                // text of both languages.
                EXPECT_EQ(count, 1) << s.screen << ": " << what << " (0x" << std::hex << id << (german ? ", German)" : ", English)");
            }
        }
    }
}

// Every key has a name of its own: none falls back to its number ("Key 25"), none is empty but
// the no-key code's.
TEST(ScreenSampleTexts, EveryKeyHasAName)
{
    for (bool german : {false, true}) {
        const std::vector<TEXT_TABLE_ROW> rows = TextSample_Rows(german);
        const std::u16string fallback = german ? u"Taste " : u"Key ";
        for (int32_t l = 0; l < BINDING_KEY_LAYOUTS; ++l)
            for (int32_t c = 0; c < BINDING_KEY_NAMES; ++c) {
                int32_t count = 0;
                const std::u16string name = Worded(rows, ControlBindingText(CBTEXT_KEY_FIRST, l * 0x100 + c), &count);
                // Searching backwards from position 0 can match only at the start: the result is 0
                // when the name begins with the fallback word and npos otherwise. A name with that
                // word further in still passes.
                EXPECT_NE(name.rfind(fallback, 0), 0u) << "layout " << l << " key " << c;
                // This holds both ways: the no-key code must be empty and the others must not be.
                // A missing row also reads as empty, so it fails here for a real key even though
                // the count is not looked at.
                EXPECT_EQ(name.empty(), c == KEY_NONE) << "layout " << l << " key " << c;
            }
    }
}

}  // namespace
