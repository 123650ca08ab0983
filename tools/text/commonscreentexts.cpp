/*
 * Fills the sample text tables with the wording of the shared menus and builds the jukebox's
 * archive. CommonScreenTexts_AddSample appends its own fixed rows and the credit lines, then calls
 * the adders for the save screens, highlight editor, control binding, jukebox and trophy room;
 * each appends pairs of id and text in the one language the german flag picks.
 * CommonScreenTexts_JukeboxArchive holds no words: its biography table stores text ids that
 * AddJukebox words, so these two must agree. Rows are neither sorted nor checked for repeated ids
 * here, except among the credit lines.
 */
#include "tools/text/commonscreentexts.h"

#include <set>
#include <string>

#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "common/code/menus/memorycardscreens.h"
#include "common/code/menus/helpbar.h"
#include "common/code/menus/menulegends.h"
#include "common/code/menus/pagebehaviour.h"
#include "common/code/menus/messagebar.h"
#include "common/code/menus/quicknav.h"
#include "common/code/menus/textwrap.h"
#include "common/code/shell/jukebox.h"
#include "hpl/code/menus/controlbinding.h"
#include "hpl/code/menus/jukeboxmenu.h"
#include "tools/archive/archive.h"
#include "tools/menus/commonscreenwriter.h"
#include "tools/menus/menuwriters.h"
#include "zqresource/resource.h"
#include "hpl/code/menus/controllerassign.h"
#include "hpl/code/menus/profilescreen.h"
#include "hpl/code/menus/teamprofile.h"
#include "hpl/code/menus/trophyroom.h"
#include "basketball/code/achievement.h"
#include "common/code/menus/titlepage.h"
#include "common/code/menus/online/onlineleaderboard.h"
#include "common/code/menus/online/onlinelobby.h"
#include "hpl/code/menus/onlinesettingsrows.h"
#include "common/code/menus/online/onlinenav.h"
#include "common/code/menus/online/onlineplayercard.h"
#include "common/code/menus/online/contentdownload.h"
#include "common/code/menus/online/contentupload.h"
#include "common/code/online/contentbrowse.h"
#include "common/code/online/onlinequery.h"
#include "common/code/online/onlineteams.h"
#include "common/code/online/onlinerequirements.h"
#include "common/code/overlay2/waititems.h"
#include "common/code/shell/demo.h"

namespace {

// Writes a number in decimal as UTF-16, without leading zeros; callers that want a fixed width
// build their digits themselves, as the replay camera names do. The number must not be negative:
// the loop would not run and the text would come back empty. The callers in this file pass counts
// and codes that start at 0.
std::u16string Number(int32_t n)
{
    std::u16string s;
    // Zero needs its own answer, because the loop below runs only while something is left to
    // divide and would leave the text empty.
    if (n == 0) return u"0";
    while (n > 0) {
        // The lowest digit comes out first, so each new digit goes to the front. For 38 the first
        // pass puts down "8" and leaves 3, the second makes "38" and leaves 0, which ends the
        // loop.
        s.insert(s.begin(), static_cast<char16_t>(u'0' + n % 10));
        n /= 10;
    }
    return s;
}

// The name of a key code in the engine's key order; the German layout swaps Y and Z.
std::u16string KeyName(int32_t code, bool german, int32_t layout)
{
    // Indexed by code - KEY_GRAVE, so the order is the engine's and not a free choice. There are
    // eleven entries, which means the codes from KEY_GRAVE up to KEY_SPACE may number eleven at
    // most; a key inserted there needs its sign inserted at the same place.
    static const char16_t* const kPunctuation[] = {u"`", u"-", u"=", u"[", u"]", u"\\", u";", u"'", u",", u".", u"/"};
    // Indexed by code - KEY_SPACE, with seventeen entries for the codes up to KEY_LEFT. One list
    // serves both languages, so the german flag does not change these names.
    static const char16_t* const kNamed[] = {u"Space", u"Caps Lock", u"Scroll Lock", u"Num Lock", u"Backspace", u"Delete",
                                             u"Tab",   u"Enter",     u"Escape",      u"Left Ctrl", u"Left Alt",  u"Left Shift",
                                             u"Left Win", u"Right Ctrl", u"Right Alt", u"Right Shift", u"Right Win"};
    static const char16_t* const kArrows[] = {u"Left", u"Right", u"Up", u"Down"};
    // Must keep the order of the English list above (left, right, up, down), since one index picks
    // from either. The hat directions in ButtonName have another order, so the lists cannot be
    // shared.
    static const char16_t* const kArrowsDe[] = {u"Links", u"Rechts", u"Hoch", u"Runter"};
    // The keys before the digits, in the engine's order (the number pad's digits excepted).
    struct WORDS {
        const char16_t* en;
        const char16_t* de;
    };
    // Indexed by the key code itself, from 0 up to the code before KEY_0, so a row's place is its
    // meaning: "Numpad +" is code 2, "End" is code 11. The ten rows of null pointers are codes 28
    // to 37, the number pad's digits, which are worded by number instead. They must stay, because
    // without them "Numpad ," and the rows after it would move to the wrong keys.
    static const WORDS kOther[KEY_0] = {
        {u"ABNT C1", u"ABNT C1"}, {u"ABNT C2", u"ABNT C2"}, {u"Numpad +", u"Ziffernblock +"}, {u"Menu", u"Men\u00fc"},
        {u"@", u"@"}, {u"AX", u"AX"}, {u"Calculator", u"Rechner"}, {u":", u":"}, {u"Convert", u"Convert"},
        {u"Numpad .", u"Ziffernblock ,"}, {u"Numpad /", u"Ziffernblock /"}, {u"End", u"Ende"}, {u"F13", u"F13"},
        {u"F14", u"F14"}, {u"F15", u"F15"}, {u"Home", u"Pos1"}, {u"Insert", u"Einfg"}, {u"Kana", u"Kana"},
        {u"Kanji", u"Kanji"}, {u"Mail", u"E-Mail"}, {u"Media Select", u"Medienauswahl"}, {u"Media Stop", u"Medien Stopp"},
        {u"Numpad *", u"Ziffernblock *"}, {u"Mute", u"Stumm"}, {u"Computer", u"Computer"}, {u"Page Down", u"Bild ab"},
        {u"Next Track", u"N\u00e4chster Titel"}, {u"No Convert", u"No Convert"},
        {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr},
        {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr},
        {u"Numpad ,", u"Ziffernblock ."}, {u"Numpad Enter", u"Ziffernblock Enter"}, {u"Numpad =", u"Ziffernblock ="},
        {u"<>", u"<>"}, {u"Pause", u"Pause"}, {u"Play/Pause", u"Wiedergabe/Pause"}, {u"Power", u"Ein/Aus"},
        {u"Previous Track", u"Vorheriger Titel"}, {u"Page Up", u"Bild auf"}, {u"Sleep", u"Standby"}, {u"Stop", u"Stopp"},
        {u"Numpad -", u"Ziffernblock -"}, {u"Print Screen", u"Druck"}, {u"_", u"_"}, {u"Unlabeled", u"Unbeschriftet"},
        {u"Volume Down", u"Leiser"}, {u"Volume Up", u"Lauter"}, {u"Wake", u"Aufwecken"}, {u"Web Back", u"Web zur\u00fcck"},
        {u"Web Favorites", u"Web Favoriten"}, {u"Web Forward", u"Web vor"}, {u"Web Home", u"Web Startseite"},
        {u"Web Refresh", u"Web aktualisieren"}, {u"Web Search", u"Web Suche"}, {u"Web Stop", u"Web Stopp"},
        {u"Yen", u"Yen"}};
    // Ties the table's gap to the engine's codes: the first null row is entry 28 and the first
    // named row after the gap is entry 38, "Numpad ,". If the key order changes so that the number
    // pad moves, the build stops here instead of giving keys each other's names.
    static_assert(sizeof(kOther) / sizeof(kOther[0]) == KEY_0 && KEY_NUMPAD0 == 28 && KEY_NUMPADCOMMA == 38);
    // Must come before the table lookup below. The number pad's digits also lie under KEY_0, and
    // their table rows are null pointers, from which no string may be built. Code 31 gives 31 - 28
    // = 3, so "Numpad 3" in English and "Ziffernblock 3" in German.
    if (code >= KEY_NUMPAD0 && code <= KEY_NUMPAD9) return (german ? u"Ziffernblock " : u"Numpad ") + Number(code - KEY_NUMPAD0);
    // The lower bound matters as much as the upper one: the code is used as the index without an
    // offset, so a negative code has to fall through to the later cases.
    if (code >= 0 && code < KEY_0) return german ? kOther[code].de : kOther[code].en;
    // Counts on the digit keys having consecutive codes with 0 first: KEY_0 + 7 gives the single
    // character "7". The string constructor here takes a count and a character, so the 1 is a
    // length.
    if (code >= KEY_0 && code <= KEY_9) return std::u16string(1, static_cast<char16_t>(u'0' + code - KEY_0));
    if (code >= KEY_A && code <= KEY_Z) {
        char16_t letter = static_cast<char16_t>(u'A' + code - KEY_A);
        // The swap follows the keyboard layout and not the language of the texts, so an English
        // table also names the keys of layout 2 with Y and Z exchanged. KEY_A + 24 is first worked
        // out as "Y" and becomes "Z" under layout 2; under the other layouts it stays "Y". Both
        // letters are tested in one condition so that a letter is swapped once and not back again.
        if (layout == 2 && (letter == u'Y' || letter == u'Z')) letter = letter == u'Y' ? u'Z' : u'Y';
        return std::u16string(1, letter);
    }
    // From here on the ranges are half open: each ends where the next one's first key begins. The
    // boundaries therefore depend on the engine listing punctuation, named keys, arrows and
    // function keys one group after the other.
    if (code >= KEY_GRAVE && code < KEY_SPACE) return kPunctuation[code - KEY_GRAVE];
    if (code >= KEY_SPACE && code < KEY_LEFT) return kNamed[code - KEY_SPACE];
    // The language picks the list and the offset picks the word, so KEY_LEFT + 2 reads "Up" or
    // "Hoch".
    if (code >= KEY_LEFT && code < KEY_F1) return (german ? kArrowsDe : kArrows)[code - KEY_LEFT];
    // Function keys are numbered from one while the offset starts at zero: KEY_F1 + 11 gives
    // "F12". F13 to F15 do not come through here; they have codes below KEY_0 and are worded by
    // the table.
    if (code >= KEY_F1 && code < KEY_COUNT) return u"F" + Number(code - KEY_F1 + 1);
    // KEY_NONE is answered before the fallback, which would otherwise show it as a numbered key.
    if (code == KEY_NONE) return u"";
    // A code that no range covers still gets a text, its number, so the loop in AddControlBinding
    // can ask for each code in its range without checking first. A code 200 outside the groups
    // would read "Key 200" or "Taste 200".
    return (german ? u"Taste " : u"Key ") + Number(code);
}

// Names a pad or mouse input code by the range it falls in: 31 to 38 are hat directions, 39 to 70
// are buttons 1 to 32, and 71 to 78 are mouse buttons 1 to 8. Codes outside these ranges are named
// by their number. The ranges are plain numbers here, so they have to be changed by hand if the
// input codes move.
std::u16string ButtonName(int32_t code, bool german)
{
    // The order is up, down, right, left, because the remainder of the code picks the word. Right
    // comes before left here, unlike in the arrow key lists of KeyName.
    static const char16_t* const kHat[] = {u"Up", u"Down", u"Right", u"Left"};
    static const char16_t* const kHatDe[] = {u"Hoch", u"Runter", u"Rechts", u"Links"};
    // Tested first, so that PAD_INPUT_NONE gives an empty text whatever its value, even if that
    // value fell into one of the ranges below.
    if (code == PAD_INPUT_NONE) return u"";
    // Four codes in a row belong to one hat, so the eight codes cover two hats: the quotient is
    // the hat and the remainder its direction. Code 36 gives 36 - 31 = 5, then 5 / 4 + 1 = 2 and 5
    // % 4 = 1, which reads "Hat 2 Down" or "Steuerkreuz 2 Runter".
    if (code >= 31 && code < 39) return (german ? u"Steuerkreuz " : u"Hat ") + Number((code - 31) / 4 + 1) + u" " + (german ? kHatDe : kHat)[(code - 31) % 4];
    // Buttons are shown counting from one: code 39 is "Button 1" and code 70 is "Button 32". The
    // German word is the same "Taste" that KeyName's fallback uses for a key.
    if (code >= 39 && code < 71) return (german ? u"Taste " : u"Button ") + Number(code - 39 + 1);
    if (code >= 71 && code < 79) return (german ? u"Maustaste " : u"Mouse ") + Number(code - 71 + 1);
    // Reached by codes below 31 and from 79 on. The code is shown as it stands, without an offset,
    // so code 5 reads "Input 5" and not "Input 6".
    return (german ? u"Eingang " : u"Input ") + Number(code);
}

// Names an axis code in the same manner as ButtonName, with fixed ranges and a numbered fallback.
// The named ranges are not next to each other: 18 to 23 are the three axes and three rotations, 48
// and 49 the sliders and 54 the wheel; the codes between them are named by number.
std::u16string AxisName(int32_t code, bool german)
{
    static const char16_t* const kAxes[] = {u"X Axis", u"Y Axis", u"Z Axis", u"X Rotation", u"Y Rotation", u"Z Rotation"};
    static const char16_t* const kAxesDe[] = {u"X-Achse", u"Y-Achse", u"Z-Achse", u"X-Drehung", u"Y-Drehung", u"Z-Drehung"};
    // As in ButtonName, the code for no axis is answered before the ranges, so its row is written
    // but empty.
    if (code == PAD_AXIS_NONE) return u"";
    // Both lists have six entries for the six codes 18 to 23: code 20 gives index 2, "Z Axis".
    // Widening the range without adding words to both lists would read past their ends.
    if (code >= 18 && code < 24) return (german ? kAxesDe : kAxes)[code - 18];
    // Sliders count from one, so 48 is "Slider 1" and 49 is "Slider 2".
    if (code >= 48 && code < 50) return (german ? u"Schieber " : u"Slider ") + Number(code - 48 + 1);
    if (code == 54) return german ? u"Mausrad" : u"Wheel";
    // Catches the gaps as well as the codes beyond the ranges: code 50, just after the sliders,
    // reads "Axis 50".
    return (german ? u"Achse " : u"Axis ") + Number(code);
}

// The game actions a binding row names, by action id.
const char16_t* const kActions[PAD_CONTROL_COUNT] = {
    u"Shoot",      u"Pass",        u"Move Up",    u"Move Down", u"Move Left",  u"Move Right", u"Turbo",     u"Crossover",
    u"Look Up",    u"Look Down",   u"Call Play",  u"Pause",     u"Icon Pass",  u"Post Up",    u"Steal",     u"Back",
    u"Aim Left",   u"Aim Right",   u"Aim Up",     u"Aim Down",  u"Dribble Left", u"Dribble Right", u"Dribble Up", u"Dribble Down"};
// Same order as the English list, since the action id indexes both. A new action needs a word in
// each: a list with too few entries still compiles, but its last pointers are null, and
// AddControlBinding builds a string from each of them. The umlauts in this list stand as plain
// characters, so the compiler has to read this source as UTF-8; other tables in this file spell
// them as escapes.
const char16_t* const kActionsDe[PAD_CONTROL_COUNT] = {
    u"Werfen",      u"Passen",       u"Hoch",        u"Runter",     u"Links",         u"Rechts",         u"Turbo",        u"Crossover",
    u"Blick hoch",  u"Blick runter", u"Spielzug",    u"Pause",      u"Symbolpass",    u"Aufposten",      u"Stehlen",      u"Zurück",
    u"Ziel links",  u"Ziel rechts",  u"Ziel hoch",   u"Ziel runter", u"Dribbeln links", u"Dribbeln rechts", u"Dribbeln hoch", u"Dribbeln runter"};

// Writes the texts of the control binding screen: page titles and action names, then a name for
// each button, axis and key code, the device names and the fixed prompts. The names are written
// ahead for whole ranges of codes, so a lookup by code finds a row even for an input that has no
// proper name. Most ids come from ControlBindingText, which takes the first id of a group and an
// entry number in it.
void AddControlBinding(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    // One title per page in page order. A page added to BINDING_PAGES needs a title in both lists,
    // because a missing one would be a null pointer in the loop below.
    static const char16_t* const kPages[BINDING_PAGES] = {u"Offense", u"Defense", u"Free Throws", u"Menus", u"Replay"};
    static const char16_t* const kPagesDe[BINDING_PAGES] = {u"Angriff", u"Verteidigung", u"Freiwürfe", u"Menüs", u"Wiederholung"};
    for (int32_t p = 0; p < BINDING_PAGES; ++p) {
        rows->push_back({ControlBindingText(CBTEXT_PAGE_TITLE_FIRST, p), (german ? kPagesDe : kPages)[p]});
        // Each page gets a full set of BINDING_ACTIONS_PER_PAGE rows, used or not, so that a
        // page's first entry can be found by multiplying.
        for (int32_t a = 0; a < BINDING_ACTIONS_PER_PAGE; ++a) {
            // The name depends on the action alone and not on the page, so action 0 is "Shoot" on
            // the menu page too. A page may have more places than there are actions; the places
            // past PAD_CONTROL_COUNT get an empty text, and the test also keeps the index inside
            // the lists.
            const std::u16string name = a < PAD_CONTROL_COUNT ? std::u16string((german ? kActionsDe : kActions)[a]) : u"";
            // The pages' actions share one run of entries. Action 3 of page 2 is entry 2 *
            // BINDING_ACTIONS_PER_PAGE + 3 and reads "Move Down". Code that looks these texts up
            // has to use the same formula.
            rows->push_back({ControlBindingText(CBTEXT_ACTION_FIRST, p * BINDING_ACTIONS_PER_PAGE + a), name});
        }
    }
    // The loop counter is both the entry number and the input code, so the row of code 39 is entry
    // 39 of the group and reads "Button 1". Codes without a name of their own are written as well,
    // with the numbered wording.
    for (int32_t c = 0; c < BINDING_BUTTON_NAMES; ++c) rows->push_back({ControlBindingText(CBTEXT_BUTTON_FIRST, c), ButtonName(c, german)});
    for (int32_t c = 0; c < BINDING_AXIS_NAMES; ++c) rows->push_back({ControlBindingText(CBTEXT_AXIS_FIRST, c), AxisName(c, german)});
    // Each keyboard layout has its own block of 0x100 entries, so the row for key 5 under layout 2
    // is entry 0x205. BINDING_KEY_NAMES must not exceed 0x100, or the end of one layout would run
    // into the start of the next. The layouts' rows differ only in the letters KeyName swaps, yet
    // each layout is written out in full.
    for (int32_t l = 0; l < BINDING_KEY_LAYOUTS; ++l)
        for (int32_t c = 0; c < BINDING_KEY_NAMES; ++c)
            rows->push_back({ControlBindingText(CBTEXT_KEY_FIRST, l * 0x100 + c), KeyName(c, german, l)});
    // Five device names, "Controller 1" to "Controller 5". The entry counts from zero and the
    // shown number from one, and the word is the same in both languages.
    for (int32_t i = 0; i < 5; ++i) rows->push_back({ControlBindingText(CBTEXT_DEVICE_FIXED_FIRST, i), u"Controller " + Number(i + 1)});
    struct ROW {
        uint32_t id;
        const char16_t* en;
        const char16_t* de;
    };
    // These ids are used as they stand, without ControlBindingText. Formats with numbered places
    // in braces must keep the same numbers in both languages.
    static const ROW kRows[] = {
        {CBTEXT_DIRECTION_POSITIVE, u"+", u"+"},
        {CBTEXT_DIRECTION_NEGATIVE, u"-", u"-"},
        {CBTEXT_AXIS_FORMAT, u"{0} {1}", u"{0} {1}"},
        {CBTEXT_DEVICE_KEYBOARD, u"Keyboard and Mouse", u"Tastatur und Maus"},
        {CBTEXT_DEVICE_FORMAT, u"{0}", u"{0}"},
        {CBTEXT_PROMPT_KEYBOARD, u"Press a key", u"Taste drücken"},
        {CBTEXT_PROMPT_PAD, u"Press a button or move a stick", u"Taste drücken oder Stick bewegen"},
        {CBTEXT_SAVE_QUESTION, u"Save the changed controls?", u"Geänderte Steuerung speichern?"},
    };
    // The german flag picks one column, so one call writes one language; the two languages need
    // two calls with separate row lists.
    for (const ROW& r : kRows) rows->push_back({r.id, german ? r.de : r.en});
}

// The sample biographies: performer 0's runs past a page, performer 1's is short, performer 2's
// name has no entry in the table.
std::u16string Biography(int32_t n, bool german)
{
    if (n == 0) {
        std::u16string s;
        // Thirty copies of one sentence make the text long: the English one has 63 characters with
        // its closing space, so the whole comes to 1,890. Shortening this would take away the
        // sample that does not fit on one page.
        for (int32_t i = 0; i < 30; ++i)
            s += german ? u"Die Band spielte ihr erstes Konzert in einer kleinen Halle am Hafen. " : u"The band played its first show in a small hall by the harbour. ";
        return s;
    }
    // Used for the performers other than 0. The number shown is the index counted from zero, so
    // index 1 reads "Performer 1 makes music for the arena." It is not the made-up name that
    // AddJukebox gives the same performer.
    return (german ? u"Künstler " : u"Performer ") + Number(n) + (german ? u" macht Musik für die Halle." : u" makes music for the arena.");
}

// Writes the jukebox's words in two ways. Hints, biographies, formats and placeholders have ids
// fixed in the headers, while the performers, track titles and the one label take their ids from
// the catalogue, so the catalogue decides where those words go. The biographies must keep the id
// steps that CommonScreenTexts_JukeboxArchive stores in its table.
void AddJukebox(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    rows->push_back({JUKEBOX_TEXT_SCROLL_HINT, german ? u"Blättern mit Hoch und Runter" : u"Scroll with up and down"});
    rows->push_back({JUKEBOX_TEXT_NO_BIOGRAPHY, german ? u"Keine Biografie vorhanden." : u"No biography available."});
    // An empty text is still a row: the id for a wrapped text's empty line is then present in the
    // table and shows nothing.
    rows->push_back({TEXT_WRAP_EMPTY_LINE, u""});
    // Biography ids lie two apart, so performer 3 has JUKEBOX_TEXT_BIOGRAPHY_FIRST + 6. Performer
    // 2 gets a text here as well, although the archive's table leaves out the name that would lead
    // to it.
    for (int32_t n = 0; n < JUKEBOX_PERFORMERS; ++n) rows->push_back({JUKEBOX_TEXT_BIOGRAPHY_FIRST + 2u * static_cast<uint32_t>(n), Biography(n, german)});
    // The catalogue's performers and titles (made-up names, the same in every language), worded
    // under the ids the catalogue gives them.
    static const char16_t* const kPerformers[JUKEBOX_PERFORMERS] = {
        u"The Harbour Lights", u"Mira Vale",        u"Northside Crew",   u"Jonah Reyes",    u"Static Bloom",
        u"Lena Okafor",        u"The Low Posts",    u"Copper Avenue",    u"DJ Fastbreak",   u"Sable & Stone",
        u"Rico Dune",          u"The Glass Arena",  u"Tessa Moon",       u"Baseline Kings", u"Owen Marsh",
        u"Velvet Circuit",     u"Kai Summers",      u"Midnight Tipoff",  u"Aria Castell",   u"The Shot Clocks",
        u"Bram Holloway",      u"Neon Hardwood",    u"Sunny Adeyemi",    u"Full Court",     u"Echo Parade"};
    // One title per performer and not per track, in the order of the names above: entry 8 is
    // "Tip-Off" by "DJ Fastbreak". The two lists have to be kept in step.
    static const char16_t* const kTitles[JUKEBOX_PERFORMERS] = {
        u"Lights Over the Court", u"Second Wind",      u"City Blocks",     u"Run It Back",     u"Paper Skies",
        u"Gold Standard",         u"Down Low",         u"Corner Three",    u"Tip-Off",         u"Heavy Hands",
        u"Desert Drive",          u"Glass House",      u"Moonlit Layup",   u"Crown the Line",  u"Quiet Storm",
        u"Overtime Circuit",      u"Summer League",    u"Late Whistle",    u"Castles",         u"Buzzer Beater",
        u"Long Way Home",         u"Hardwood Glow",    u"Bright Side",     u"Press Break",     u"Parade Route"};
    for (int32_t n = 0; n < JUKEBOX_PERFORMERS; ++n) {
        // Only the ids are read from the catalogue entry; the words come from the lists above by
        // the same index. The entry is used without a null check, so the catalogue has to answer
        // for each index below JUKEBOX_PERFORMERS.
        const JUKEBOX_PERFORMER* p = Jukebox_GetCatalogueEntry(n);
        rows->push_back({p->performer, kPerformers[n]});
        // All tracks of a performer get the same title. If "Mira Vale" has two tracks, both read
        // "Second Wind", each under its own id. A performer without tracks adds only the name.
        for (int32_t t = 0; t < p->trackCount; ++t) rows->push_back({p->tracks[t].title, kTitles[n]});
    }
    // A single label id is worded, that of the first performer's first track. The line reads that
    // track without looking at trackCount, so the catalogue's first entry has to have one. Unlike
    // names and titles, the label is translated.
    rows->push_back({Jukebox_GetCatalogueEntry(0)->tracks[0].label, german ? u"Hausmusik" : u"House Music"});
    // The durations' formats and the placeholders of a stored entry the catalogue no longer knows.
    struct ROW {
        uint32_t id;
        const char16_t* en;
        const char16_t* de;
    };
    // A missing performer and a mismatched one read the same but have separate ids, so each needs
    // its own row. The formats are equal in both columns, and the places in braces are numbered
    // from the largest unit down.
    static const ROW kRows[] = {
        {JUKEBOX_TEXT_MINUTES_FORMAT, u"{0}:{1:D2}", u"{0}:{1:D2}"},
        {JUKEBOX_TEXT_HOURS_FORMAT, u"{0}:{1:D2}:{2:D2}", u"{0}:{1:D2}:{2:D2}"},
        {JUKEBOX_TEXT_UNKNOWN_PERFORMER, u"Unknown performer", u"Unbekannter K\u00fcnstler"},
        {JUKEBOX_TEXT_MISMATCH_PERFORMER, u"Unknown performer", u"Unbekannter K\u00fcnstler"},
        {JUKEBOX_TEXT_MISMATCH_TITLE, u"Unknown title", u"Unbekannter Titel"},
        {JUKEBOX_TEXT_MISMATCH_TRACK, u"Unknown track", u"Unbekanntes St\u00fcck"},
        {JUKEBOX_TEXT_MISMATCH_DURATION, u"-:--", u"-:--"},
    };
    for (const ROW& r : kRows) rows->push_back({r.id, german ? r.de : r.en});
}

// The trophy room's texts and the 40 trophies' names, titles and descriptions.
void AddTrophyRoom(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    struct ROW {
        uint32_t id;
        const char16_t* en;
        const char16_t* de;
    };
    static const ROW kRows[] = {
        {TROPHYTEXT_EARNED, u"Earned", u"Gewonnen"},
        {TROPHYTEXT_NOT_EARNED, u"Not earned yet", u"Noch nicht gewonnen"},
        {TROPHYTEXT_PROFILE, u"{0}", u"{0}"},
        {TROPHYTEXT_PROFILE_SECOND, u"Trophies of {0}", u"Troph\u00e4en von {0}"},
        {TROPHYTEXT_HINT_FIRST, u"< Previous profile", u"< Voriges Profil"},
        {TROPHYTEXT_HINT_SECOND, u"Next profile >", u"N\u00e4chstes Profil >"},
        {TROPHYTEXT_COUNT, u"{0} trophies to win", u"{0} Troph\u00e4en zu gewinnen"},
        {TROPHYTEXT_CAPTION, u"Trophy Room", u"Troph\u00e4enraum"},
        {TROPHYTEXT_ALL_EARNED, u"Congratulations, {0}: you have won every trophy!",
         u"Gl\u00fcckwunsch, {0}: du hast alle Troph\u00e4en gewonnen!"},
    };
    for (const ROW& r : kRows) rows->push_back({r.id, german ? r.de : r.en});
    // Ten feats by four levels make the 40 trophies. Neither list has a German column, so the
    // trophy titles stay English in both tables and only the sentence around them changes.
    static const char16_t* const kFeats[10] = {u"Sharpshooter", u"Glass Cleaner", u"Floor General", u"Lockdown",
                                               u"Shot Blocker", u"Sixth Man",     u"Comeback",      u"Blowout",
                                               u"Iron Man",     u"Showtime"};
    static const char16_t* const kLevels[4] = {u"Rookie", u"Starter", u"All-Star", u"Legend"};
    // The index is split into a feat (remainder) and a level (quotient), so the first ten trophies
    // are the ten feats at "Rookie", the next ten the same feats at "Starter". Index 23 gives 23 %
    // 10 = 3 and 23 / 10 = 2, so "Lockdown (All-Star)". Past 40 the quotient would leave the list
    // of levels, so ACHIEVEMENT_COUNT may not grow without another level.
    for (int32_t i = 0; i < ACHIEVEMENT_COUNT; ++i) {
        const std::u16string title = std::u16string(kFeats[i % 10]) + u" (" + kLevels[i / 10] + u")";
        // For index 23 this reads "Win the Lockdown (All-Star) trophy." In German the title goes
        // between the noun and the full stop, which is why the sentence is put together from
        // pieces and not taken from a pair of fixed texts.
        const std::u16string text = german ? u"Gewinne die Troph\u00e4e " + title + u"." : u"Win the " + title + u" trophy.";
        // Names, titles and descriptions are three separate runs of ids, each with entries two
        // apart. Trophy 23 is at offset 46 in all three, so one step serves the three rows.
        const uint32_t step = 2u * static_cast<uint32_t>(i);
        rows->push_back({ACHIEVEMENT_TEXT_NAME_FIRST + step, title});
        // The title row repeats the name's wording. Both ids need a row, since they are two
        // different texts to whoever looks them up.
        rows->push_back({ACHIEVEMENT_TEXT_TITLE_FIRST + step, title});
        rows->push_back({ACHIEVEMENT_TEXT_DESCRIPTION_FIRST + step, text});
    }
}

}  // namespace

namespace {

// Side of a cover in texels, used both for the drawing and for the size given to the texture
// writer. AlbumCover draws with fixed positions, such as the record's centre at column 20 and the
// dots in rows 28 and 29, that are meant for 32. Another size needs those positions changed too; a
// side under 30 would put the dots' rows outside the picture.
constexpr uint16_t kCoverSize = 32;

// A performer's album cover: a sleeve in the performer's own colour with a band across it, a
// record half out of the sleeve with its label in the band's colour, and the performer's number
// as a row of dots along the bottom, so that no two covers look alike.
std::vector<uint32_t> AlbumCover(int32_t performer)
{
    // Ten sleeve colours and, below, five band colours. The list sizes are repeated as plain
    // numbers in the remainders that follow, so adding a colour also means changing 10 or 5 there.
    static const uint32_t kSleeves[] = {0xFFB03A2Eu, 0xFF2E6DB0u, 0xFF3A9A4Cu, 0xFFC08A22u, 0xFF7A3AA8u,
                                        0xFF1E8C8Cu, 0xFFB0305Eu, 0xFF5A6A20u, 0xFF404A9Cu, 0xFFA85A2Au};
    static const uint32_t kBands[] = {0xFFF2E6C8u, 0xFF101418u, 0xFFE8D040u, 0xFFE0E8F0u, 0xFF20C0A0u};
    // Sleeves repeat after ten performers and the dot counts after eight, so the two together
    // first repeat after forty. Performers 3 and 13 share a sleeve colour, but show four and six
    // dots. The performer must not be negative, as the remainder is used as an index.
    const uint32_t sleeve = kSleeves[performer % 10];
    // Halving first gives neighbouring performers the same band, so it changes at another pace
    // than the sleeve: performers 0 and 1 use band 0, performers 2 and 3 use band 1, and performer
    // 13 uses 13 / 2 = 6, 6 % 5 = 1.
    const uint32_t band = kBands[(performer / 2) % 5];
    // Multiples of three modulo twelve are 0, 3, 6 or 9, so the four-row band starts in row 4, 7,
    // 10 or 13 and ends in row 16 at the lowest. Performer 13 gives 39 % 12 = 3, so its band fills
    // rows 7 to 10. It thus stays clear of the dots at the bottom.
    const int32_t bandTop = 4 + (performer * 3) % 12;
    // The whole square starts in the sleeve colour, so a texel that none of the steps below
    // touches is background. Texels are stored row by row, which is where the index y * kCoverSize
    // + x comes from.
    std::vector<uint32_t> texels(static_cast<size_t>(kCoverSize) * kCoverSize, sleeve);
    for (int32_t y = 0; y < kCoverSize; ++y) {
        for (int32_t x = 0; x < kCoverSize; ++x) {
            uint32_t& t = texels[static_cast<size_t>(y) * kCoverSize + x];
            // The tests below are layers painted from back to front: band, record, hole, sleeve
            // edge. A later one overwrites an earlier one at the same texel, so their order
            // decides what lies on top. The band has no limit in x and runs across the full width
            // until the record covers part of it.
            if (y >= bandTop && y < bandTop + 4) t = band;
            const int32_t dx = x - 20, dy = y - 14;
            // The squared distance from the record's centre at column 20, row 14. Comparing
            // squares avoids a root: a limit of 100 is a radius of 10, so the record spans columns
            // 10 to 30 and rows 4 to 24.
            const int32_t r2 = dx * dx + dy * dy;
            // Inside the radius of 10, a distance of up to 3 is the label in the band's colour;
            // farther out the record is nearly black, with lighter texels where the squared
            // distance divides by 17. The texel 4 right and 1 down of the centre has 16 + 1 = 17
            // and is light, its neighbour 5 right and 1 down has 26 and is dark. The label is
            // tested first, so the centre, whose 0 also divides by 17, takes the band's colour
            // here.
            if (r2 <= 100) t = r2 <= 9 ? band : (r2 % 17 == 0 ? 0xFF303030u : 0xFF101010u);
            // The hole is five texels, the centre and its four direct neighbours, and comes after
            // the label so that it is cut out of it.
            if (r2 <= 1) t = 0xFF000000u;
            // Painted last, so the line at column 13 runs in front of the record, whose left rim
            // reaches column 10; this makes the record look half drawn out of the sleeve. The
            // frame has its upright lines at columns 1 and 13 and its level lines at rows 2 and
            // 25. The level lines have no lower limit in x, so they begin at column 0.
            if (x < 14 && y >= 2 && y < 26 && (x == 1 || x == 13 || y == 2 || y == 25)) t = band;  // the sleeve's edge
        }
    }
    // The comparison includes the remainder, so there is at least one dot and at most eight:
    // performer 0 has one, performer 5 has six and performer 8 has one again.
    for (int32_t dot = 0; dot <= performer % 8; ++dot) {
        // Each dot is two by two texels with one free column after it. Dot 5 covers columns 17 and
        // 18, and dot 7, the last possible one, ends at column 24, well inside the picture. Rows
        // 28 and 29 lie below the band, the record and the sleeve's edge, so the dots cover none
        // of them.
        for (int32_t y = 28; y < 30; ++y)
            for (int32_t x = 2 + 3 * dot; x < 4 + 3 * dot; ++x) texels[static_cast<size_t>(y) * kCoverSize + x] = band;
    }
    return texels;
}

}  // namespace

// Builds the jukebox's archive in memory and returns its bytes: one cover texture per performer
// and one keyed table that leads from a biography's name to its text id. It takes no language,
// since pictures and ids are the same for both; the words behind the ids come from AddJukebox.
std::vector<uint8_t> CommonScreenTexts_JukeboxArchive()
{
    ARCHIVE_WRITER w;
    // Only the first block's index is kept, because the biography table is placed in it by hand
    // further down. The texture writer gets the archive without any block index, so leave both
    // blocks added before the first picture.
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    // The picture's name comes from JukeboxMenu_AlbumPicture, which belongs to the menu's own
    // code, so this writer and the menu cannot drift apart in how a performer's cover is named.
    // The size passed has to match the number of texels AlbumCover returns, 32 by 32.
    for (int32_t n = 0; n < JUKEBOX_PERFORMERS; ++n) MenuWriter_AddTextureTexels(&w, JukeboxMenu_AlbumPicture(n), kCoverSize, kCoverSize, AlbumCover(n));
    KEYED_STRING_TABLE bios;
    // The table is a resource of its own, stored under the hash of this name. A reader has to look
    // it up with the same spelling.
    bios.name = Hash_Narrow("jukebox_bios");
    // Keyed by the catalogue's biography names, "BIO_PERFORMER_000" to "_024".
    for (int32_t n = 0; n < JUKEBOX_PERFORMERS; ++n) {
        // Leaves performer 2's name out on purpose, so that the sample data has a name the table
        // does not know. Removing this line would take that case away from the jukebox screen. The
        // text for that performer is still written by AddJukebox, but no row of this table points
        // to it.
        if (n == 2) continue;
        // The name always has three digits: a fixed 0 and then tens and units, so index 7 ends in
        // "007" and index 24 in "024". Number is no help here because it drops leading zeros. The
        // scheme holds up to index 99; from 100 on the tens place would no longer be a digit.
        const std::u16string name = u"BIO_PERFORMER_0" + std::u16string(1, static_cast<char16_t>(u'0' + n / 10)) +
                                    std::u16string(1, static_cast<char16_t>(u'0' + n % 10));
        // A row is two keys and the id they lead to: the hash of the name, a second key shared by
        // these rows, and the text id. The id uses the same step of two as AddJukebox, so index 3
        // points to JUKEBOX_TEXT_BIOGRAPHY_FIRST + 6. If one side changes, biographies appear
        // under the wrong performer or not at all.
        bios.rows.push_back({Hash_Wide(name.c_str()), JUKEBOX_BIO_SECOND_KEY, JUKEBOX_TEXT_BIOGRAPHY_FIRST + 2u * static_cast<uint32_t>(n)});
    }
    // The rows are turned into bytes at this call, so they all have to be in the list by now.
    // AddResource gives the resource that SetData then fills in the first block.
    w.SetData(w.AddResource(bios.name, KEYED_STRING_TYPE), dram, KeyedStrings_WriteBlock(bios.rows));
    return w.WriteStatic();
}

// Appends the texts of the save and load screens. CommonScreenTexts_AddSample already calls this,
// so a table filled by that function needs no second call; nothing here notices a row that is
// already present.
void CommonScreenTexts_AddSaveScreens(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    rows->push_back({MEMORYCARD_TEXT_NEW_FILE, german ? u"<Neue Datei>" : u"<New File>"});
    rows->push_back({MEMORYCARD_TEXT_NO_FILES, german ? u"Keine gespeicherten Dateien." : u"No saved files."});
    // The place {0} takes the kind of thing being saved. German puts it at the start of the
    // sentence and English at the end, which works because places are numbered and the text around
    // them is free.
    rows->push_back({MEMORYCARD_TEXT_SAVE_KIND, german ? u"{0} speichern." : u"Save your {0}."});
    rows->push_back({MEMORYCARD_TEXT_SHARE_ROSTER, german ? u"Geteilten Kader speichern" : u"Save the shared roster"});
    rows->push_back({MEMORYCARD_TEXT_SHARE_OTHER, german ? u"Geteilte Inhalte speichern" : u"Save the shared content"});
    // This id has the highlight editor's prefix but its row is written here and not in
    // CommonScreenTexts_AddHighlightEditor. A table built without the save screens would therefore
    // lack it.
    rows->push_back({HC_TEXT_NO_CLIPS, german ? u"W\u00e4hle die Wiederholung, aus der dein Highlight entsteht."
                                            : u"Choose the replay your highlight reel starts from."});
}

// Appends the highlight editor's texts: single messages by id first, then lists whose entries are
// found by number through HighlightCreate_TextOf. In these lists the position of a row is its
// meaning, so a new row in the middle shifts the words of the rows after it. The single messages
// can stand in any order, as each carries its own id.
void CommonScreenTexts_AddHighlightEditor(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    struct ROW {
        uint32_t id;
        const char16_t* en;
        const char16_t* de;
    };
    // A few rows begin a numbered group: the first id stands for entry 0 itself, and the following
    // entries go through HighlightCreate_TextOf, so the flash colours are black, then 1 white, 2
    // red and 3 blue. The camera group starts the same way with entries 0 and 1, and the loop at
    // the end of this function adds its replay cameras.
    static const ROW kRows[] = {
        {HC_TEXT_QUIT, u"Leave the highlight editor?", u"Den Highlight-Editor verlassen?"},
        {HC_TEXT_EVENTS_FULL, u"The reel holds no more effects.", u"Der Film fasst keine weiteren Effekte."},
        {HC_TEXT_EVENT_THERE, u"Such an effect is already here.", u"Hier liegt schon ein solcher Effekt."},
        {HC_TEXT_NO_NESTING, u"Replays cannot overlap.", u"Wiederholungen d\u00fcrfen sich nicht \u00fcberlappen."},
        {HC_TEXT_NO_SEGMENT, u"There is no replay here.", u"Hier liegt keine Wiederholung."},
        {HC_TEXT_CLIP_TOO_BIG, u"The clip is too big for the space left.", u"Der Clip ist zu gro\u00df f\u00fcr den freien Platz."},
        {HC_TEXT_REEL_FULL, u"The reel holds no more clips.", u"Der Film fasst keine weiteren Clips."},
        {HC_TEXT_SOURCE_REFUSED, u"That replay cannot be used.", u"Diese Wiederholung ist nicht verwendbar."},
        {HC_TEXT_OTHER_GAME, u"Clips of a reel come from one game: choose a replay of it.",
         u"Die Clips eines Films stammen aus einem Spiel: w\u00e4hle eine Wiederholung davon."},
        {HC_TEXT_INTRO_AT, u"at", u"bei"},
        {HC_TEXT_SAVING, u"Saving the reel.", u"Der Film wird gespeichert."},
        {HC_TEXT_ONLY_OWNER, u"Only the reel's owner may do that.", u"Nur der Besitzer des Films darf das."},
        {HC_TEXT_ONE_CLIP, u"A reel keeps at least one clip.", u"Ein Film beh\u00e4lt mindestens einen Clip."},
        {HC_TEXT_DELETE_CLIP, u"Delete this clip?", u"Diesen Clip l\u00f6schen?"},
        {HC_TEXT_LITTLE_SPACE, u"Little space is left: trim the new clip.", u"Wenig Platz frei: k\u00fcrze den neuen Clip."},
        {HC_TEXT_CAPTURE_FAILED, u"The clip could not be taken.", u"Der Clip konnte nicht \u00fcbernommen werden."},
        {HC_TEXT_SIDE, u"Which end does the camera watch?", u"Welches Ende zeigt die Kamera?"},
        {HC_TEXT_SIDE_AWAY, u"Away end", u"G\u00e4steseite"},
        {HC_TEXT_SIDE_HOME, u"Home end", u"Heimseite"},
        {HC_TEXT_SOUND_OR_MUSIC, u"Add a sound or music?", u"Ger\u00e4usch oder Musik hinzuf\u00fcgen?"},
        {HC_TEXT_SOUND, u"Sound effect", u"Ger\u00e4usch"},
        {HC_TEXT_MUSIC, u"Music", u"Musik"},
        {HC_TEXT_FINISH, u"Finish the reel", u"Film abschlie\u00dfen"},
        {HC_TEXT_SAVE, u"Save", u"Speichern"},
        {HC_TEXT_PICTURE, u"Save a picture", u"Bild speichern"},
        {HC_TEXT_FLASH_COLOUR, u"Choose the flash colour.", u"W\u00e4hle die Farbe des Blitzes."},
        {HC_TEXT_COLOUR_FIRST, u"Black", u"Schwarz"},
        {HighlightCreate_TextOf(HC_TEXT_COLOUR_FIRST, 1), u"White", u"Wei\u00df"},
        {HighlightCreate_TextOf(HC_TEXT_COLOUR_FIRST, 2), u"Red", u"Rot"},
        {HighlightCreate_TextOf(HC_TEXT_COLOUR_FIRST, 3), u"Blue", u"Blau"},
        {HC_TEXT_MARK_SEGMENT, u"Mark the start and end of the replay.", u"Markiere Anfang und Ende der Wiederholung."},
        {HC_TEXT_MARK_REPEATED, u"Mark the action to play back and forth.", u"Markiere die Szene f\u00fcr Vor- und R\u00fccklauf."},
        {HC_TEXT_NO_EVENT_HERE, u"There is nothing here to delete.", u"Hier gibt es nichts zu l\u00f6schen."},
        {HC_TEXT_DELETE_SEGMENT, u"Delete this replay?", u"Diese Wiederholung l\u00f6schen?"},
        {HC_TEXT_PLACE_STICKER, u"Move the sticker into place.", u"Schiebe den Aufkleber an seinen Platz."},
        {HC_TEXT_HAS_SEGMENTS, u"A clip with replays cannot be trimmed.", u"Ein Clip mit Wiederholungen l\u00e4sst sich nicht k\u00fcrzen."},
        {HC_TEXT_LEAVE_EVENTS, u"Leave", u"Zur\u00fcck"},
        {HC_TEXT_CAMERA_PLACEMENT, u"Place the camera", u"Kamera setzen"},
        {HC_TEXT_CAMERA_FIXED, u"Fixed view", u"Fester Blick"},
        {HC_TEXT_CAMERA_FOLLOW, u"Follow the play", u"Dem Spiel folgen"},
        {HC_TEXT_CAMERA_PLACE, u"Place it here", u"Hier setzen"},
        {HC_TEXT_CAMERA_CANCEL, u"Cancel", u"Abbrechen"},
        {HC_TEXT_END_OF_REEL, u"The reel has ended.", u"Der Film ist zu Ende."},
        {HC_TEXT_WATCH_AGAIN, u"Watch it again", u"Noch einmal ansehen"},
        {HC_TEXT_LEAVE_REEL, u"Leave", u"Verlassen"},
        {HC_TEXT_MARK_TOO_LATE, u"Too close to the clip's end.", u"Zu nah am Ende des Clips."},
        {HC_TEXT_MARK_TOO_EARLY, u"Too close to the first mark.", u"Zu nah an der ersten Marke."},
        {HC_TEXT_WHICH_WAY, u"Play the replay which way?", u"In welche Richtung abspielen?"},
        {HC_TEXT_FORWARD, u"Forward", u"Vorw\u00e4rts"},
        {HC_TEXT_BACKWARD, u"Backward", u"R\u00fcckw\u00e4rts"},
        {HC_TEXT_AGAIN, u"Insert the same replay again?", u"Dieselbe Wiederholung erneut einf\u00fcgen?"},
        {HC_TEXT_ANOTHER_PASS, u"Play it once more?", u"Noch einmal abspielen?"},
        {HC_TEXT_TRIM, u"Trim the clip", u"Clip k\u00fcrzen"},
        {HC_TEXT_IN_POINT, u"Set the start", u"Anfang setzen"},
        {HC_TEXT_OUT_POINT, u"Set the end", u"Ende setzen"},
        {HC_TEXT_ACCEPT, u"Accept", u"\u00dcbernehmen"},
        {HC_TEXT_CANCEL_TRIM, u"Cancel", u"Abbrechen"},
        {HC_TEXT_IN_TOO_LATE, u"The start must lie a second before the end.", u"Der Anfang muss eine Sekunde vor dem Ende liegen."},
        {HC_TEXT_OUT_TOO_EARLY, u"The end must lie a second after the start.", u"Das Ende muss eine Sekunde nach dem Anfang liegen."},
        {HC_TEXT_TRIM_SURE, u"Trim the clip to the marks?", u"Den Clip auf die Marken k\u00fcrzen?"},
        {HC_TEXT_TRIM_FAILED, u"The clip could not be trimmed.", u"Der Clip konnte nicht gek\u00fcrzt werden."},
        {HC_TEXT_CAMERA_FIRST, u"Fixed camera", u"Feste Kamera"},
        {HighlightCreate_TextOf(HC_TEXT_CAMERA_FIRST, 1), u"Free camera", u"Freie Kamera"},
    };
    // Only the chosen column is copied, so a row needs both wordings even where they are the same;
    // a null pointer in one of them would break that language's table alone.
    for (const ROW& r : kRows) rows->push_back({r.id, german ? r.de : r.en});
    // The palette's cells in their order, and the help line of each help text index: the cells'
    // first, then the timeline, the trim, segment marking and the steps the cells open.
    static const char16_t* const kCells[15][2] = {
        {u"Add a clip", u"Clip hinzuf\u00fcgen"},   {u"Delete the clip", u"Clip l\u00f6schen"},
        {u"Trim the clip", u"Clip k\u00fcrzen"},     {u"Sticker", u"Aufkleber"},
        {u"Sound or music", u"Ger\u00e4usch oder Musik"}, {u"Camera", u"Kamera"},
        {u"Rename the reel", u"Film umbenennen"},     {u"Effects here", u"Effekte hier"},
        {u"Speed", u"Tempo"},                         {u"Freeze", u"Standbild"},
        {u"Replay", u"Wiederholung"},                 {u"Wipe", u"Blende"},
        {u"Flash", u"Blitz"},                         {u"Back and forth", u"Vor und zur\u00fcck"},
        {u"Finish", u"Abschlie\u00dfen"},
    };
    // Column 0 is English and column 1 German in this and the following lists. Entry 8 is "Speed"
    // or "Tempo". The 15 is repeated in the list's size and in the loop, so both change when a
    // cell is added.
    for (uint32_t i = 0; i < 15; ++i) rows->push_back({HighlightCreate_TextOf(HC_TEXT_PALETTE_FIRST, i), kCells[i][german ? 1 : 0]});
    // Entries 0 to 14 explain the palette's cells and follow their order, so entry 8 belongs to
    // the "Speed" cell. Entry 15 is for the timeline, 16 for the trim, 17 to 19 for marking a
    // replay and 20 to 22 for marking a back and forth action. Entries 23 to 33 are the steps that
    // set an effect's details, and 34 and 35 are for exporting. A new cell in the palette needs
    // its line inserted at 15, which moves all the later numbers.
    static const char16_t* const kHelp[36][2] = {
        {u"Take another clip from a replay of this game.", u"Einen weiteren Clip aus einer Wiederholung dieses Spiels nehmen."},
        {u"Remove the clip under the play position.", u"Den Clip unter der Abspielposition entfernen."},
        {u"Cut the clip's start and end.", u"Anfang und Ende des Clips k\u00fcrzen."},
        {u"Put a sticker on the picture.", u"Einen Aufkleber auf das Bild setzen."},
        {u"Play a sound or music from here.", u"Ab hier ein Ger\u00e4usch oder Musik spielen."},
        {u"Change the camera from here.", u"Ab hier die Kamera wechseln."},
        {u"Give the reel a new title.", u"Dem Film einen neuen Titel geben."},
        {u"See and delete the effects here.", u"Die Effekte hier ansehen und l\u00f6schen."},
        {u"Play faster or slower from here.", u"Ab hier schneller oder langsamer spielen."},
        {u"Hold the picture for a moment.", u"Das Bild kurz anhalten."},
        {u"Play part of the clip again.", u"Einen Teil des Clips noch einmal spielen."},
        {u"Wipe across the picture.", u"Eine Blende \u00fcber das Bild legen."},
        {u"Flash the picture.", u"Das Bild aufblitzen lassen."},
        {u"Play part of the clip back and forth.", u"Einen Teil des Clips vor und zur\u00fcck spielen."},
        {u"Save the reel or a picture of it.", u"Den Film oder ein Bild daraus speichern."},
        {u"Triggers: scrub.  Play.  Palette: edit the reel.", u"Schalter: spulen.  Abspielen.  Palette: Film bearbeiten."},
        {u"Set the clip's start and end, then accept.", u"Anfang und Ende des Clips setzen, dann \u00fcbernehmen."},
        {u"Mark where the replay starts.", u"Markiere, wo die Wiederholung beginnt."},
        {u"Mark where the replay ends.", u"Markiere, wo die Wiederholung endet."},
        {u"Both marks set: confirm the replay.", u"Beide Marken gesetzt: Wiederholung best\u00e4tigen."},
        {u"Mark where the action starts.", u"Markiere, wo die Szene beginnt."},
        {u"Mark where the action ends.", u"Markiere, wo die Szene endet."},
        {u"Both marks set: confirm the passes.", u"Beide Marken gesetzt: Durchg\u00e4nge best\u00e4tigen."},
        {u"Choose the flash colour.", u"W\u00e4hle die Farbe des Blitzes."},
        {u"Set how long the flash lasts.", u"Stelle ein, wie lange der Blitz dauert."},
        {u"Choose a sticker.", u"W\u00e4hle einen Aufkleber."},
        {u"Set how long the sticker stays.", u"Stelle ein, wie lange der Aufkleber bleibt."},
        {u"Set the sticker's size.", u"Stelle die Gr\u00f6\u00dfe des Aufklebers ein."},
        {u"Move the sticker into place.", u"Schiebe den Aufkleber an seinen Platz."},
        {u"Choose a sound.", u"W\u00e4hle ein Ger\u00e4usch."},
        {u"Choose an effect to delete.", u"W\u00e4hle einen Effekt zum L\u00f6schen."},
        {u"Set the playing speed.", u"Stelle das Tempo ein."},
        {u"Set how long the picture holds.", u"Stelle ein, wie lange das Bild steht."},
        {u"Choose a wipe.", u"W\u00e4hle eine Blende."},
        {u"Exporting the reel: press again to pause.", u"Der Film wird exportiert: erneut dr\u00fccken zum Anhalten."},
        {u"Paused: confirm to stop, press again to go on.", u"Angehalten: best\u00e4tigen zum Abbrechen, erneut dr\u00fccken zum Fortsetzen."},
    };
    // The entry number is the help text index unchanged, so the editor's numbering and the list
    // above have to change together. A row left out at the end would be a null pointer here.
    for (uint32_t i = 0; i < 36; ++i) rows->push_back({HighlightCreate_TextOf(HC_TEXT_HELP_FIRST, i), kHelp[i][german ? 1 : 0]});
    // The labels of the information panel, in their entry order: entry 0 is the clip space and
    // entry 7 the author.
    static const char16_t* const kInfo[8][2] = {
        {u"Clip space", u"Clip-Platz"}, {u"Reel length", u"Filml\u00e4nge"}, {u"Clip time", u"Clip-Zeit"},
        {u"Clip", u"Clip"},             {u"Camera", u"Kamera"},              {u"Speed", u"Tempo"},
        {u"Title", u"Titel"},           {u"Author", u"Autor"},
    };
    for (uint32_t i = 0; i < 8; ++i) rows->push_back({HighlightCreate_TextOf(HC_TEXT_INFO_FIRST, i), kInfo[i][german ? 1 : 0]});
    // One row per kind of event, by kind number. Row 3, the end of a segment, is skipped by the
    // loop below but must stay in the list: without it "Speed", which is kind 4, and the kinds
    // after it would each move down by one. The loop's 11 is the number of rows here and has to
    // follow when a kind is added.
    static const char16_t* const kKinds[][2] = {
        {u"Nothing", u"Nichts"},      {u"Camera", u"Kamera"},   {u"Replay", u"Wiederholung"},
        {u"Replay", u"Wiederholung"}, {u"Speed", u"Tempo"},     {u"Sticker", u"Aufkleber"},
        {u"Wipe", u"Blende"},         {u"Flash", u"Blitz"},     {u"Freeze", u"Standbild"},
        {u"Sound", u"Ger\u00e4usch"},  {u"Music", u"Musik"},
    };
    // The segment end shares the segment start's text.
    for (uint32_t k = 0; k < 11; ++k)
        if (k != 3) rows->push_back({HighlightCreate_TextOf(HC_TEXT_KIND_FIRST, k), kKinds[k][german ? 1 : 0]});
    // Replay cameras by number.
    for (uint32_t t = 21; t < 55; ++t) {
        // The shown number is the entry less 20, with two digits: entry 21 reads "01", entry 33
        // reads "13" and the last one, 54, reads "34". The digits are set one by one because
        // Number would write 1 without its leading zero.
        const std::u16string number = std::u16string(1, static_cast<char16_t>(u'0' + (t - 20) / 10)) +
                                      std::u16string(1, static_cast<char16_t>(u'0' + (t - 20) % 10));
        // These rows continue the camera group whose entries 0 and 1, the fixed and the free
        // camera, are in the table at the top. The German and English words differ only in front
        // of the number.
        rows->push_back({HighlightCreate_TextOf(HC_TEXT_CAMERA_FIRST, t), (german ? u"Wiederholungskamera " : u"Replay camera ") + number});
    }
}

// The entry point for the shared screens' words: call it once per language with that language's
// row list. It only appends, so rows already in the list stay as they are. It includes the save
// screens and the highlight editor, which can also be called on their own, and the control
// binding, jukebox and trophy texts, which can only be reached through it.
void CommonScreenTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    struct ROW {
        uint32_t id;
        const char16_t* en;
        const char16_t* de;
    };
    // Ids are formed in several ways here, and the step differs. Where a function makes the id,
    // the argument counts by one, as with the leaderboard's slots 0 to 70. Where a number is added
    // to the id itself, it counts by two: RATING_GRADE_TEXT + 24 is the thirteenth grade, "A+".
    // Places in braces may change order between the languages but not their numbers: a card's date
    // is "{0}/{1}/{2}" in English and "{1}.{0}.{2}" in German. A rating of 4 and 5 reads "4.5
    // stars" or "4,5 Sterne".
    static const ROW kRows[] = {
        // The title page's prompt and the line blinking over the attract game.
        {TITLEPAGE_PROMPT_TEXT | 1u, u"Press Enter to start", u"Enter dr\u00fccken zum Starten"},
        {DEMO_TEXT | 1u, u"Demo - press any key", u"Demo - beliebige Taste dr\u00fccken"},
        // The message bar's title, beside the notices and messages it shows: the league's mark, which
        // reads beside "Saving Profile..." as beside any notice.
        {MESSAGEBAR_TITLE_TEXT, u"HPL", u"HPL"},
        // The help bar and the help overlay: the line that help is available, each legend entry
        // (label, glyph, second glyph: the button's glyph before its label) and the overlay's
        // lines, each ended by its line break.
        {HELPBAR_TEXT_HELP_AVAILABLE, u"Help available", u"Hilfe verf\u00fcgbar"},
        {HELPBAR_TEXT_BAR_LEGEND | 1u, u"{1} {0}", u"{1} {0}"},
        {HELPBAR_TEXT_OVERLAY_LEGEND | 1u, u"{1} {0}", u"{1} {0}"},
        {HELPBAR_TEXT_LINE_APPEND | 1u, u"{0}{1}{2}", u"{0}{1}{2}"},
        {HELPBAR_TEXT_PARAGRAPH | 1u, u"\n", u"\n"},
        {HELPBAR_TEXT_CONTINUED | 1u, u"\n", u"\n"},
        // The legend entries' buttons, the keyboard's key beside the pad's button where a key is
        // bound to it, and the labels of a page that names none; the navigation button's label.
        {MenuLegend_GlyphText(MENU_LEGEND_NAVIGATE), u"B/Escape", u"B/Escape"},
        {MenuLegend_SecondGlyphText(MENU_LEGEND_NAVIGATE), u"B", u"B"},
        {MenuLegend_GlyphText(MENU_LEGEND_CONFIRM), u"A/Return", u"A/Eingabe"},
        {MenuLegend_SecondGlyphText(MENU_LEGEND_CONFIRM), u"A", u"A"},
        {MenuLegend_GlyphText(MENU_LEGEND_ALTERNATE), u"X", u"X"},
        {MenuLegend_SecondGlyphText(MENU_LEGEND_ALTERNATE), u"X", u"X"},
        {MenuLegend_GlyphText(MENU_LEGEND_START), u"Start", u"Start"},
        {MenuLegend_SecondGlyphText(MENU_LEGEND_START), u"Start", u"Start"},
        {MenuLegend_GlyphText(MENU_LEGEND_BACK), u"B/Escape", u"B/Escape"},
        {MenuLegend_SecondGlyphText(MENU_LEGEND_BACK), u"B", u"B"},
        {MenuLegend_GlyphText(MENU_LEGEND_HELP), u"Y", u"Y"},
        {MenuLegend_SecondGlyphText(MENU_LEGEND_HELP), u"Y", u"Y"},
        {MenuLegend_GlyphText(13), u"LB", u"LB"},
        {MenuLegend_SecondGlyphText(13), u"LB", u"LB"},
        {MenuLegend_GlyphText(14), u"RB", u"RB"},
        {MenuLegend_SecondGlyphText(14), u"RB", u"RB"},
        {MenuLegend_GlyphText(15), u"LB/RB", u"LB/RB"},
        {MenuLegend_SecondGlyphText(15), u"LB/RB", u"LB/RB"},
        {MenuLegend_GlyphText(16), u"LT", u"LT"},
        {MenuLegend_SecondGlyphText(16), u"LT", u"LT"},
        {MenuLegend_GlyphText(17), u"RT", u"RT"},
        {MenuLegend_SecondGlyphText(17), u"RT", u"RT"},
        {MenuLegend_GlyphText(18), u"LT/RT", u"LT/RT"},
        {MenuLegend_SecondGlyphText(18), u"LT/RT", u"LT/RT"},
        {MENU_LEGEND_TEXT_SELECT, u"Select", u"Ausw\u00e4hlen"},
        {MENU_LEGEND_TEXT_BACK, u"Back", u"Zur\u00fcck"},
        {MENU_NAVIGATION_HINT_TEXT, u"Menu", u"Men\u00fc"},
        // The keys line under the pause bar.
        {QUICKNAV_KEYS_TEXT, u"Keyboard: Up Down choose, Return select, Escape back",
         u"Tastatur: Auf Ab w\u00e4hlen, Eingabe best\u00e4tigen, Escape zur\u00fcck"},
        // The user profiles' names, keyboards and messages.
        {0x07F3A63Bu, u"No Profile", u"Kein Profil"},
        {0xBF68BA5Bu, u"Rename the profile", u"Profil umbenennen"},
        {0x38EE080Bu, u"Enter the new name", u"Neuen Namen eingeben"},
        {0x1EC2F045u, u"{0}:{1:D2}:{2:D2}", u"{0}:{1:D2}:{2:D2}"},
        {0x4F31F161u, u"No notices", u"Keine Hinweise"},
        {0x80F7390Du, u"{0}", u"{0}"},
        {0x92802DFDu, u"{0}%", u"{0} %"},
        {0xCE5D935Du, u"No notices", u"Keine Hinweise"},
        {0xAEDC0797u, u"Choose a profile.", u"Profil w\u00e4hlen."},
        {0x4A02938Du, u"{0}", u"{0}"},
        {CATEXT_TOO_MANY_ON_A_SIDE, u"Only one controller may play for each team online.",
         u"Online darf je Team nur ein Controller spielen."},
        {CATEXT_NOBODY_ASSIGNED, u"Move a controller to a team to play.", u"Ordne einem Team einen Controller zu."},
        {CATEXT_ONE_USER_ONLY, u"Only one controller may play in this mode.", u"In diesem Modus darf nur ein Controller spielen."},
        {CATEXT_KEEP_CHANGES, u"Keep the new controller sides?", u"Neue Controller-Seiten behalten?"},
        {CATEXT_RESTRICTED_HINT, u"Options", u"Optionen"},
        {TEAMPROFILE_TEXT_PERCENT, u"{0}", u"{0}"},
        {TEAMPROFILE_TEXT_NO_VALUE, u"--", u"--"},
        {TEAMPROFILE_TEXT_HIDDEN, u"??", u"??"},
        {TEAMPROFILE_TEXT_NAME, u"{0}", u"{0}"},
        {PROFILE_TEXT_SLOT_NUMBER, u"{0}", u"{0}"},
        {PROFILE_TEXT_NAME, u"{0}", u"{0}"},
        {PROFILE_TEXT_EMPTY, u"Empty", u"Leer"},
        {PROFILE_TEXT_TITLE, u"Profile", u"Profil"},
        {PROFILE_TEXT_CREATE, u"Create profile", u"Profil anlegen"},
        {PROFILE_TEXT_LOAD, u"Load profile", u"Profil laden"},
        {PROFILE_TEXT_SAVE, u"Save profile", u"Profil speichern"},
        {PROFILE_TEXT_SIGN_OUT, u"Sign out", u"Abmelden"},
        {PROFILE_TEXT_CONTROLLER, u"Controller options", u"Controller-Optionen"},
        {PROFILE_TEXT_BACK, u"Back", u"Zur\u00fcck"},
        {PROFILE_TEXT_CREATED, u"Profile created.", u"Profil angelegt."},
        {PROFILE_TEXT_ASK_OVERWRITE, u"Replace the profile in this slot?", u"Das Profil in diesem Platz ersetzen?"},
        {PROFILE_TEXT_ASK_SIGN_OUT, u"Sign this profile out?", u"Dieses Profil abmelden?"},
        {PROFILE_TEXT_NO_RECORD, u"There is no saved profile to load.", u"Es gibt kein gespeichertes Profil zum Laden."},
        {PROFILE_TEXT_NO_VIP, u"There is no saved VIP record.", u"Es gibt keinen gespeicherten VIP-Eintrag."},
        {PROFILE_TEXT_ASK_LEAVE_RECORD, u"Leave without loading a profile?", u"Ohne Laden eines Profils verlassen?"},
        {PROFILE_TEXT_ASK_LEAVE_VIP, u"Leave without loading a VIP record?", u"Ohne Laden eines VIP-Eintrags verlassen?"},
        // The online area's bars and messages.
        {OnlineNav_Text(ONLINENAV_QUICK_MATCH), u"Quick Match", u"Schnelles Spiel"},
        {OnlineNav_Text(ONLINENAV_TEAM_MATCH), u"Team Quick Match", u"Schnelles Teamspiel"},
        {OnlineNav_Text(ONLINENAV_MATCH_TYPES), u"Match Types", u"Spielarten"},
        {OnlineNav_Text(ONLINENAV_CUSTOM_MATCH), u"Custom Match", u"Eigenes Spiel"},
        {OnlineNav_Text(ONLINENAV_LEAGUES), u"Leagues", u"Ligen"},
        {OnlineNav_Text(ONLINENAV_FEATURES), u"Features", u"Extras"},
        {OnlineNav_Text(ONLINENAV_UNRANKED_MATCH), u"Unranked Quick Match", u"Schnelles Spiel ohne Wertung"},
        {OnlineNav_Text(ONLINENAV_LEADERBOARD), u"Leaderboard", u"Bestenliste"},
        {OnlineNav_Text(ONLINENAV_FRIENDS), u"Friends", u"Freunde"},
        {OnlineNav_Text(ONLINENAV_TEAM_CLUB), u"Team Club", u"Teamklub"},
        {OnlineNav_Text(ONLINENAV_LEAVE_ONLINE), u"Leave Online", u"Online verlassen"},
        {OnlineNav_Text(ONLINENAV_STREET_MATCH), u"Street Quick Match", u"Schnelles Stra\u00dfenspiel"},
        {OnlineNav_Text(ONLINENAV_DUNK_MATCH), u"Dunk Quick Match", u"Schnelles Dunk-Spiel"},
        {OnlineNav_Text(ONLINENAV_GAME_OPTIONS), u"Game Options", u"Spieloptionen"},
        {OnlineNav_Text(ONLINENAV_MATCH_SEARCH), u"Match Search", u"Spielsuche"},
        {OnlineNav_Text(ONLINENAV_MY_LEAGUES), u"My Leagues", u"Meine Ligen"},
        {OnlineNav_Text(ONLINENAV_INVITATIONS), u"Invitations", u"Einladungen"},
        {OnlineNav_Text(ONLINENAV_JOIN_LEAGUE), u"Join a League", u"Liga beitreten"},
        {OnlineNav_Text(ONLINENAV_CREATE_LEAGUE), u"Create a League", u"Liga gr\u00fcnden"},
        {OnlineNav_Text(ONLINENAV_AVATAR), u"Avatar", u"Avatar"},
        {OnlineNav_Text(ONLINENAV_MY_CARD_BAR), u"My Player Card", u"Meine Spielerkarte"},
        {OnlineNav_Text(ONLINENAV_MY_CARD), u"My Player Card", u"Meine Spielerkarte"},
        {OnlineNav_Text(ONLINENAV_ONLINE_OPTIONS), u"Online Options", u"Online-Optionen"},
        {OnlineNav_Text(ONLINENAV_FAQ), u"Questions", u"Fragen"},
        {OnlineNav_Text(ONLINENAV_GAME_SETTINGS), u"Game Settings", u"Spieleinstellungen"},
        {OnlineNav_Text(ONLINENAV_CUSTOM_OPTIONS), u"Custom Match Options", u"Optionen f\u00fcr eigene Spiele"},
        {OnlineNav_Text(ONLINENAV_OVERVIEW), u"Overview", u"\u00dcbersicht"},
        {OnlineNav_Text(ONLINENAV_VIP), u"VIP Profile", u"VIP-Profil"},
        {OnlineNav_Text(ONLINENAV_STATS), u"Statistics", u"Statistiken"},
        {OnlineNav_Text(ONLINENAV_FEEDBACK), u"Feedback", u"Bewertungen"},
        {OnlineNav_Text(ONLINENAV_RATE_OTHERS), u"Rate Others", u"Andere bewerten"},
        {OnlineNav_Text(ONLINENAV_AVAILABILITY), u"Availability", u"Verf\u00fcgbarkeit"},
        {OnlineNav_Text(ONLINENAV_HIS_AVAILABILITY), u"His Availability", u"Seine Verf\u00fcgbarkeit"},
        {OnlineNav_Text(ONLINENAV_CLOSE), u"Close", u"Schlie\u00dfen"},
        {OnlineNav_Text(ONLINENAV_OWNER), u"League Owner", u"Ligabesitzer"},
        {OnlineNav_Text(ONLINENAV_LIVE_DRAFT), u"Live Draft", u"Live-Draft"},
        {OnlineNav_Text(ONLINENAV_LEAGUE_TREE), u"Tournament Tree", u"Turnierbaum"},
        {OnlineNav_Text(ONLINENAV_SCHEDULE), u"Schedule", u"Spielplan"},
        {OnlineNav_Text(ONLINENAV_PLAYOFF_TREE), u"Playoff Tree", u"Playoff-Baum"},
        {OnlineNav_Text(ONLINENAV_BRACKET), u"Bracket", u"Tabelle"},
        {OnlineNav_Text(ONLINENAV_DESK), u"League Desk", u"Ligab\u00fcro"},
        {OnlineNav_Text(ONLINENAV_TOURNAMENT_DESK), u"Tournament Desk", u"Turnierb\u00fcro"},
        {OnlineNav_Text(ONLINENAV_MANAGE_ROSTER), u"Manage Roster", u"Kader verwalten"},
        {OnlineNav_Text(ONLINENAV_MANAGE_PLAYERS), u"Manage Players", u"Spieler verwalten"},
        {OnlineNav_Text(ONLINENAV_ADMIN), u"Administration", u"Verwaltung"},
        {OnlineNav_Text(ONLINENAV_STANDINGS), u"Standings", u"Tabelle"},
        {OnlineNav_Text(ONLINENAV_LEAGUE_STATS), u"League Statistics", u"Ligastatistiken"},
        {OnlineNav_Text(ONLINENAV_POWER_RANKING), u"Power Ranking", u"Power-Ranking"},
        {OnlineNav_Text(ONLINENAV_VIEW_SETTINGS), u"League Settings", u"Ligaeinstellungen"},
        {OnlineNav_Text(ONLINENAV_DESK_TITLE_LEAGUE), u"League Desk", u"Ligab\u00fcro"},
        {OnlineNav_Text(ONLINENAV_DESK_TITLE_OTHER), u"Tournament Desk", u"Turnierb\u00fcro"},
        {OnlineNav_Text(ONLINENAV_EDIT_SCHEDULE), u"Edit Schedule", u"Spielplan bearbeiten"},
        {OnlineNav_Text(ONLINENAV_EDIT_BRACKET), u"Edit Bracket", u"Tabelle bearbeiten"},
        {OnlineNav_Text(ONLINENAV_SCHEDULE_DRAFT), u"Schedule Draft", u"Spielplan-Draft"},
        {OnlineNav_Text(ONLINENAV_MANAGE_SCHEDULE), u"Manage Schedule", u"Spielplan verwalten"},
        {OnlineNav_Text(ONLINENAV_MANAGE_SETTINGS), u"Manage Settings", u"Einstellungen verwalten"},
        {OnlineNav_Text(ONLINENAV_TOURNAMENT_TREE), u"Tournament Tree", u"Turnierbaum"},
        {OnlineNav_Text(ONLINENAV_LEAVE_VIEW), u"Leave League View", u"Ligaansicht verlassen"},
        {OnlineNav_Text(ONLINENAV_LEAVE_VIEW_BACK), u"Back to My Leagues", u"Zur\u00fcck zu meinen Ligen"},
        {OnlineNav_Text(ONLINENAV_QUIT_GAME), u"Quit Online Game", u"Online-Spiel beenden"},
        {OnlineNav_Text(ONLINENAV_ONLINE), u"Online", u"Online"},
        {OnlineNav_Text(ONLINENAV_NOT_SIGNED_IN), u"Not signed in to the online service. Check Online.cfg and try again.", u"Nicht beim Online-Dienst angemeldet. Pr\u00fcfe Online.cfg und versuche es erneut."},
        {OnlineNav_Text(ONLINENAV_NOT_YET), u"This online screen is not available yet.", u"Dieser Online-Bildschirm ist noch nicht verf\u00fcgbar."},
        {OnlineNav_Text(ONLINENAV_QUICK_MATCH_HINT), u"Quick match: Return searches for an opponent, Escape goes back", u"Schnelles Spiel: Eingabe sucht einen Gegner, Escape geht zur\u00fcck"},
        {OnlineNav_Text(ONLINENAV_ONLINE_TITLE), u"Online", u"Online"},
        // The online leaderboard.
        {OnlineLeaderboard_Text(ONLINELB_BOARD_NAME + 0), u"Overall Leaderboard", u"Bestenliste Gesamt"},
        {OnlineLeaderboard_Text(ONLINELB_BOARD_NAME + 1), u"Ranked Leaderboard", u"Bestenliste Gewertet"},
        {OnlineLeaderboard_Text(ONLINELB_BOARD_NAME + 2), u"Street Leaderboard", u"Bestenliste Stra\u00dfe"},
        {OnlineLeaderboard_Text(ONLINELB_BOARD_NAME + 3), u"Dunk Leaderboard", u"Bestenliste Dunk"},
        {OnlineLeaderboard_Text(ONLINELB_BOARD_NAME + 4), u"Team Leaderboard", u"Bestenliste Team"},
        {OnlineLeaderboard_Text(ONLINELB_BOARD_NAME + 5), u"Shooting Leaderboard", u"Bestenliste Wurf"},
        {OnlineLeaderboard_Text(ONLINELB_BOARD_NAME + 6), u"Tiers Leaderboard", u"Bestenliste Stufen"},
        {OnlineLeaderboard_Text(ONLINELB_RANGE), u"Ranks {0} to {1} of {2}", u"Pl\u00e4tze {0} bis {1} von {2}"},
        {OnlineLeaderboard_Text(ONLINELB_NO_RESULTS), u"No ranked players on this board yet", u"Noch keine gewerteten Spieler auf dieser Liste"},
        {OnlineLeaderboard_Text(ONLINELB_BOARD_HINT), u"[ ]: board   Up Down: players   Return: player card   Escape: online menu", u"[ ]: Liste   Auf Ab: Spieler   Eingabe: Spielerkarte   Escape: Online-Men\u00fc"},
        {OnlineLeaderboard_Text(ONLINELB_PREVIOUS_HINT), u"Previous ranks", u"Vorige Pl\u00e4tze"},
        {OnlineLeaderboard_Text(ONLINELB_NEXT_HINT), u"Next ranks", u"N\u00e4chste Pl\u00e4tze"},
        {OnlineLeaderboard_Text(ONLINELB_LOADING), u"Loading the leaderboard", u"Bestenliste wird geladen"},
        {OnlineLeaderboard_Text(ONLINELB_MINUS), u"-{0}", u"-{0}"},
        {OnlineLeaderboard_Text(ONLINELB_PLUS), u"+{0}", u"+{0}"},
        {OnlineLeaderboard_Text(ONLINELB_ZERO), u"0", u"0"},
        {OnlineLeaderboard_Text(ONLINELB_RANK_HEADER), u"Rank", u"Platz"},
        {OnlineLeaderboard_Text(ONLINELB_NAME_HEADER), u"Player", u"Spieler"},
        {OnlineLeaderboard_Text(ONLINELB_CHANGE_HEADER), u"+/-", u"+/-"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 0), u"S0", u"S0"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 1), u"S1", u"S1"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 2), u"W", u"W"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 3), u"L", u"L"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 4), u"T", u"T"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 5), u"OT", u"OT"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 6), u"+/-", u"+/-"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 7), u"PTS", u"PTS"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 8), u"PA", u"PA"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 9), u"HRS", u"HRS"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 10), u"S10", u"S10"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 11), u"S11", u"S11"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 12), u"S12", u"S12"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 13), u"S13", u"S13"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 14), u"S14", u"S14"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 15), u"S15", u"S15"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 16), u"S16", u"S16"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 17), u"S17", u"S17"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 18), u"S18", u"S18"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 19), u"S19", u"S19"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 20), u"S20", u"S20"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 21), u"S21", u"S21"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 22), u"S22", u"S22"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 23), u"S23", u"S23"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 24), u"STL", u"STL"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 25), u"S25", u"S25"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 26), u"ST", u"ST"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 27), u"DK", u"DK"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 28), u"AST", u"AST"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 29), u"GP", u"GP"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 30), u"WIN%", u"WIN%"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 31), u"T+OT%", u"T+OT%"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 32), u"REB", u"REB"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 33), u"BLK", u"BLK"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 34), u"FG%", u"FG%"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 35), u"3P%", u"3P%"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 36), u"2P%", u"2P%"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 37), u"3PM%", u"3PM%"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 38), u"FT%", u"FT%"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 39), u"PTS/H", u"PTS/H"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 40), u"PA/H", u"PA/H"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 41), u"DIFF", u"DIFF"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 42), u"REB/H", u"REB/H"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 43), u"ST/H", u"ST/H"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 44), u"DK/H", u"DK/H"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 45), u"AST/H", u"AST/H"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 46), u"STL/H", u"STL/H"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 47), u"SHOTS", u"SHOTS"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 48), u"S48", u"S48"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 49), u"S49", u"S49"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 50), u"S50", u"S50"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 51), u"S51", u"S51"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 52), u"S52", u"S52"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 53), u"S53", u"S53"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 54), u"S54", u"S54"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 55), u"S55", u"S55"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 56), u"S56", u"S56"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 57), u"S57", u"S57"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 58), u"S58", u"S58"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 59), u"A/G", u"A/G"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 60), u"B/G", u"B/G"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 61), u"C/G", u"C/G"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 62), u"D/G", u"D/G"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 63), u"DIST", u"DIST"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 64), u"E/G", u"E/G"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 65), u"F/G", u"F/G"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 66), u"G/G", u"G/G"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 67), u"H/G", u"H/G"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 68), u"S68", u"S68"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 69), u"J/G", u"J/G"},
        {OnlineLeaderboard_Text(ONLINELB_SLOT_HEADER + 70), u"TIER", u"TIER"},
        // The online player card's overview.
        {OnlinePlayerCard_Text(ONLINECARD_GAMES), u"Games", u"Spiele"},
        {OnlinePlayerCard_Text(ONLINECARD_RATING), u"Rating", u"Wertung"},
        {OnlinePlayerCard_Text(ONLINECARD_TIER), u"Ranking", u"Rang"},
        {OnlinePlayerCard_Text(ONLINECARD_COUNT_C), u"Left Early", u"Vorzeitig verlassen"},
        {OnlinePlayerCard_Text(ONLINECARD_LAST_GAME), u"Last Game", u"Letztes Spiel"},
        {OnlinePlayerCard_Text(ONLINECARD_NO_VALUE), u"--", u"--"},
        {OnlinePlayerCard_Text(ONLINECARD_UNRANKED), u"Unranked", u"Ohne Rang"},
        {OnlinePlayerCard_Text(ONLINECARD_DATE), u"{0}/{1}/{2}", u"{1}.{0}.{2}"},
        {OnlinePlayerCard_Text(ONLINECARD_HINT), u"Escape: back", u"Escape: zur\u00fcck"},
        {OnlinePlayerCard_Text(ONLINECARD_TITLE), u"{0}", u"{0}"},
        {OnlinePlayerCard_Text(ONLINECARD_SIGNED_IN), u"You", u"Du"},
        {OnlinePlayerCard_Text(ONLINECARD_TIER_NAME + 0u), u"No Tier", u"Keine Stufe"},
        {OnlinePlayerCard_Text(ONLINECARD_TIER_NAME + 1u), u"Rookie", u"Neuling"},
        {OnlinePlayerCard_Text(ONLINECARD_TIER_NAME + 2u), u"Sixth Man", u"Sechster Mann"},
        {OnlinePlayerCard_Text(ONLINECARD_TIER_NAME + 3u), u"Starter", u"Stammspieler"},
        {OnlinePlayerCard_Text(ONLINECARD_TIER_NAME + 4u), u"All-Star", u"All-Star"},
        {OnlinePlayerCard_Text(ONLINECARD_TIER_NAME + 5u), u"Legend", u"Legende"},
        // The online match settings' rows and their own values.
        {OnlineSettingsRows_Label(0u), u"Match Kind", u"Spielart"},
        {OnlineSettingsRows_Label(1u), u"Players", u"Spieler"},
        {OnlineSettingsRows_Label(2u), u"Game Style", u"Spielstil"},
        {OnlineSettingsRows_Label(3u), u"Access", u"Zugang"},
        {OnlineSettingsRows_Label(4u), u"Difficulty", u"Schwierigkeit"},
        {OnlineSettingsRows_Label(5u), u"Quarter Length", u"Viertell\u00e4nge"},
        {OnlineSettingsRows_Label(6u), u"Fatigue", u"Ersch\u00f6pfung"},
        {OnlineSettingsRows_Label(7u), u"Injuries", u"Verletzungen"},
        {OnlineSettingsRows_Label(8u), u"Home Team", u"Heimteam"},
        {OnlineSettingsRows_Label(9u), u"Away Team", u"Gastteam"},
        {OnlineSettingsRows_Label(10u), u"Custom Sliders", u"Eigene Regler"},
        {OnlineSettingsRows_Label(11u), u"Custom Gameplay", u"Eigenes Spielverhalten"},
        {OnlineSettingsRows_Label(12u), u"Custom Rules", u"Eigene Regeln"},
        {OnlineSettingsRows_Label(13u), u"Clutch Factor", u"Nervenst\u00e4rke"},
        {OnlineSettingsRows_Label(14u), u"Free Throw Assist", u"Freiwurfhilfe"},
        {OnlineSettingsRows_Label(15u), u"Game Speed", u"Spieltempo"},
        {OnlineSettingsRows_Label(16u), u"Free Throw Difficulty", u"Freiwurf-Schwierigkeit"},
        {OnlineSettingsRows_Label(17u), u"Shot Clock", u"Wurfuhr"},
        {OnlineSettingsRows_Label(18u), u"Out of Bounds", u"Aus"},
        {OnlineSettingsRows_Label(19u), u"Backcourt Violation", u"R\u00fcckspiel"},
        {OnlineSettingsRows_Label(20u), u"Ten Seconds", u"Zehn Sekunden"},
        {OnlineSettingsRows_Label(21u), u"Three Seconds", u"Drei Sekunden"},
        {OnlineSettingsRows_Label(22u), u"Five Seconds Back to Basket", u"F\u00fcnf Sekunden mit dem R\u00fccken"},
        {OnlineSettingsRows_Label(23u), u"Goaltending", u"Goaltending"},
        {OnlineSettingsRows_Label(24u), u"Intentional Fouls", u"Absichtliche Fouls"},
        {OnlineSettingsRows_Label(25u), u"Foul Out", u"Foul-Limit"},
        {OnlineSettingsRows_Label(26u), u"Charging", u"Offensivfoul"},
        {OnlineSettingsRows_Label(27u), u"Blocking", u"Blocking"},
        {OnlineSettingsRows_Label(28u), u"Reaching", u"Hineingreifen"},
        {OnlineSettingsRows_Label(29u), u"Shooting Fouls", u"Wurffouls"},
        {OnlineSettingsRows_Label(30u), u"Loose Ball Fouls", u"Fouls am freien Ball"},
        {OnlineSettingsRows_Label(31u), u"Street Rules", u"Stra\u00dfenregeln"},
        {OnlineSettingsRows_Label(32u), u"Scoring", u"Punkte"},
        {OnlineSettingsRows_Label(33u), u"Player Pool", u"Spielerauswahl"},
        {OnlineSettingsRows_Label(34u), u"Game Point", u"Spielpunkt"},
        {OnlineSettingsRows_Label(35u), u"Win By", u"Vorsprung"},
        {OnlineSettingsRows_Label(36u), u"Starting Possession", u"Erster Ballbesitz"},
        {OnlineSettingsRows_Label(37u), u"Winners Out", u"Sieger beh\u00e4lt den Ball"},
        {OnlineSettingsRows_OwnValue(0u, 1u), u"Ranked", u"Gewertet"},
        {OnlineSettingsRows_OwnValue(0u, 2u), u"Unranked", u"Ungewertet"},
        {OnlineSettingsRows_OwnValue(1u, 1u), u"One on One", u"Einer gegen einen"},
        {OnlineSettingsRows_OwnValue(1u, 2u), u"Team Match", u"Teamspiel"},
        {OnlineSettingsRows_OwnValue(2u, 0u), u"Normal", u"Normal"},
        {OnlineSettingsRows_OwnValue(2u, 1u), u"Street", u"Stra\u00dfe"},
        {OnlineSettingsRows_OwnValue(2u, 2u), u"Dunk", u"Dunk"},
        {OnlineSettingsRows_OwnValue(3u, 0u), u"Open", u"Offen"},
        {OnlineSettingsRows_OwnValue(3u, 1u), u"Invitation Only", u"Nur mit Einladung"},
        {OnlineSettingsRows_OwnValue(4u, 0u), u"Pickup", u"Pickup"},
        {OnlineSettingsRows_OwnValue(4u, 1u), u"Half Court", u"Halbes Feld"},
        {OnlineSettingsRows_OwnValue(4u, 2u), u"Full Court", u"Ganzes Feld"},
        {OnlineSettingsRows_OwnValue(4u, 3u), u"Tournament", u"Turnier"},
        {OnlineSettingsRows_OwnValue(4u, 4u), u"Custom", u"Eigene"},
        {OnlineSettingsRows_OwnValue(5u, 0u), u"Ones and Twos", u"Einer und Zweier"},
        {OnlineSettingsRows_OwnValue(5u, 1u), u"Twos and Threes", u"Zweier und Dreier"},
        {ONLINESETTINGS_TEXT_SLIDER_FORMAT, u"{0}", u"{0}"},
        {ONLINESETTINGS_TEXT_NUMBER, u"{0}", u"{0}"},
        // The online lobby, its game options and the match search.
        {OnlineLobby_Text(ONLINELOBBY_TITLE), u"Online Lobby", u"Online-Lobby"},
        {OnlineLobby_Text(ONLINELOBBY_CHALLENGES), u"Challenges", u"Herausforderungen"},
        {OnlineLobby_Text(ONLINELOBBY_USERS), u"Lobby Players", u"Spieler in der Lobby"},
        {OnlineLobby_Text(ONLINELOBBY_ACTION_TITLE), u"What do you want to do?", u"Was m\u00f6chtest du tun?"},
        {OnlineLobby_Text(ONLINELOBBY_ACCEPT), u"Accept the challenge", u"Herausforderung annehmen"},
        {OnlineLobby_Text(ONLINELOBBY_VIEW_OPTIONS), u"View game options", u"Spieloptionen ansehen"},
        {OnlineLobby_Text(ONLINELOBBY_USER_ACTIONS), u"Player actions", u"Spieleraktionen"},
        {OnlineLobby_Text(ONLINELOBBY_CANCEL), u"Cancel", u"Abbrechen"},
        {OnlineLobby_Text(ONLINELOBBY_JOIN_FAILED), u"The online lobby could not be joined.", u"Der Online-Lobby konnte nicht beigetreten werden."},
        {OnlineLobby_Text(ONLINELOBBY_WAITING), u"Your match is hosted: waiting for an opponent", u"Dein Spiel ist er\u00f6ffnet: warte auf einen Gegner"},
        {OnlineLobby_Text(ONLINELOBBY_NO_CHALLENGES), u"No challenges yet", u"Noch keine Herausforderungen"},
        {OnlineLobby_Text(ONLINELOBBY_HINT), u"Return: answer   [ ]: other list   Escape: online menu", u"Eingabe: antworten   [ ]: andere Liste   Escape: Online-Men\u00fc"},
        {OnlineLobby_Text(ONLINELOBBY_NUMBER), u"{0}", u"{0}"},
        {OnlineLobby_Text(ONLINELOBBY_NAME_HEADER), u"Player", u"Spieler"},
        {OnlineLobby_Text(ONLINELOBBY_LINK_HEADER), u"Link", u"Verbindung"},
        {OnlineLobby_Text(ONLINELOBBY_FREE_HEADER), u"Free", u"Frei"},
        {OnlineLobby_Text(ONLINELOBBY_OPTIONS_TITLE), u"Online Game Options", u"Online-Spieloptionen"},
        {OnlineLobby_Text(ONLINELOBBY_OPTIONS_HINT), u"Left Right: change   Return: start   Escape: back", u"Links Rechts: \u00e4ndern   Eingabe: starten   Escape: zur\u00fcck"},
        {OnlineLobby_Text(ONLINELOBBY_READ_ONLY_HINT), u"The challenge's options   Escape: back", u"Die Optionen der Herausforderung   Escape: zur\u00fcck"},
        {OnlineLobby_Text(ONLINELOBBY_SEARCH_TITLE), u"Match Search", u"Spielsuche"},
        {OnlineLobby_Text(ONLINELOBBY_SEARCH_LABEL0 + 0u), u"Search Kind", u"Suchart"},
        {OnlineLobby_Text(ONLINELOBBY_SEARCH_LABEL0 + 1u), u"Match Size", u"Spielgr\u00f6\u00dfe"},
        {OnlineLobby_Text(ONLINELOBBY_SEARCH_LABEL0 + 2u), u"Private", u"Privat"},
        {OnlineLobby_Text(ONLINELOBBY_SEARCH_LABEL0 + 3u), u"Game Style", u"Spielstil"},
        {OnlineLobby_Text(ONLINELOBBY_SEARCH_LABEL0 + 4u), u"Ranked", u"Gewertet"},
        {OnlineLobby_Text(ONLINELOBBY_SEARCH_LABEL0 + 5u), u"Team Size", u"Teamgr\u00f6\u00dfe"},
        {OnlineLobby_Text(ONLINELOBBY_SEARCH_LABEL0 + 6u), u"Quarter Length", u"Viertell\u00e4nge"},
        {OnlineLobby_Text(ONLINELOBBY_SEARCH_LABEL0 + 7u), u"Difficulty", u"Schwierigkeit"},
        {OnlineLobby_Text(ONLINELOBBY_SEARCH_LABEL0 + 8u), u"Skill Range", u"Spielst\u00e4rke"},
        {OnlineLobby_Text(ONLINELOBBY_USER_ACTION_TEXT), u"{0}: no player actions here yet", u"{0}: hier noch keine Spieleraktionen"},
        // The online requirements' wait popups.
        {ONLINEREQ_TEXT_LEAGUE_STATS, u"Getting the league's statistics...", u"Die Statistiken der Liga werden geladen..."},
        {ONLINEREQ_TEXT_RECORD, u"Getting your online record...", u"Deine Online-Bilanz wird geladen..."},
        {WAITITEM_STATS_TEXT, u"Online statistics", u"Online-Statistiken"},
        // The online queries' popups and the message kinds.
        {ONLINE_QUERY_TEXT_UPLOAD_PERCENT, u"{0}\nUploading: {1}%", u"{0}\nHochladen: {1} %"},
        {ONLINE_QUERY_TEXT_CANCEL, u"Cancel", u"Abbrechen"},
        {ONLINE_QUERY_TEXT_ANSWERING, u"Sending your answer...", u"Deine Antwort wird gesendet..."},
        {ONLINE_QUERY_TEXT_KIND_1, u"Game invitation", u"Spieleinladung"},
        {ONLINE_QUERY_TEXT_KIND_2, u"Friend request", u"Freundschaftsanfrage"},
        {ONLINE_QUERY_TEXT_KIND_4, u"League invitation", u"Ligaeinladung"},
        {ONLINE_QUERY_TEXT_KIND_8, u"Club invitation", u"Clubeinladung"},
        {ONLINE_QUERY_TEXT_KIND_16, u"Message", u"Nachricht"},
        {ONLINE_QUERY_TEXT_KIND_OTHER, u"Notice", u"Hinweis"},
        // Picking one of the queried content items.
        {CONTENT_BROWSE_TEXT_PICK, u"Choose an item.", u"W\u00e4hle einen Eintrag."},
        {CONTENT_BROWSE_TEXT_NONE, u"None", u"Keiner"},
        {CONTENT_BROWSE_TEXT_CANCEL, u"Cancel", u"Abbrechen"},
        // The content service's download lists.
        {CONTENT_TEXT_KIND_NAME + 0u, u"Shared Rosters", u"Geteilte Kader"},
        {CONTENT_TEXT_KIND_NAME + 2u, u"Game Sliders", u"Spielregler"},
        {CONTENT_TEXT_KIND_NAME + 4u, u"Created Players", u"Erstellte Spieler"},
        {CONTENT_TEXT_KIND_NAME + 6u, u"Custom Playbooks", u"Eigene Spielz\u00fcge"},
        {CONTENT_TEXT_KIND_NAME + 8u, u"Official Roster Update", u"Offizielles Kader-Update"},
        {CONTENT_TEXT_KIND_NAME + 10u, u"All Content", u"Alle Inhalte"},
        {CONTENT_TEXT_LIST_TITLE + 0u, u"{0}: Top Rated", u"{0}: am besten bewertet"},
        {CONTENT_TEXT_LIST_TITLE + 2u, u"{0}: Latest", u"{0}: neueste"},
        {CONTENT_TEXT_LIST_TITLE + 4u, u"{0}: Most Downloaded", u"{0}: am meisten geladen"},
        {CONTENT_TEXT_LIST_TITLE + 6u, u"{0}", u"{0}"},
        {CONTENT_TEXT_SEARCH_TITLE + 0u, u"{0}: Search by Title", u"{0}: nach Titel suchen"},
        {CONTENT_TEXT_SEARCH_TITLE + 2u, u"{0}: Search by Uploader", u"{0}: nach Anbieter suchen"},
        {CONTENT_TEXT_SEARCH_KEYBOARD, u"Search for", u"Suchen nach"},
        {CONTENT_TEXT_COUNT, u"{0} found", u"{0} gefunden"},
        {CONTENT_TEXT_QUERYING, u"Asking the online service... {0}%", u"Der Online-Dienst wird gefragt... {0} %"},
        {CONTENT_TEXT_DOWNLOADING, u"{0}\nDownloading: {1}%", u"{0}\nHerunterladen: {1} %"},
        {CONTENT_TEXT_CANCEL, u"Cancel", u"Abbrechen"},
        {CONTENT_TEXT_DOWNLOAD, u"Download", u"Herunterladen"},
        {CONTENT_TEXT_RATE, u"Rate", u"Bewerten"},
        {CONTENT_TEXT_NOTHING, u"There is nothing to download in {0}.", u"In {0} gibt es nichts herunterzuladen."},
        {CONTENT_TEXT_FAILED, u"The download of {0} failed.", u"Das Herunterladen von {0} ist fehlgeschlagen."},
        {CONTENT_TEXT_APPLIED, u"The official roster update is in use. Save it to keep it.",
         u"Das offizielle Kader-Update ist aktiv. Speichere es, um es zu behalten."},
        {CONTENT_TEXT_NOT_APPLIED, u"The {0} could not be used; your roster is unchanged.",
         u"{0} konnte nicht verwendet werden; dein Kader ist unver\u00e4ndert."},
        {CONTENT_TEXT_RATING_ASK, u"How do you rate it?", u"Wie bewertest du es?"},
        {CONTENT_TEXT_RATING + 0u, u"1 star", u"1 Stern"},
        {CONTENT_TEXT_RATING + 2u, u"2 stars", u"2 Sterne"},
        {CONTENT_TEXT_RATING + 4u, u"3 stars", u"3 Sterne"},
        {CONTENT_TEXT_RATING + 6u, u"4 stars", u"4 Sterne"},
        {CONTENT_TEXT_RATING + 8u, u"5 stars", u"5 Sterne"},
        {CONTENT_TEXT_RATED, u"{0}.{1} stars", u"{0},{1} Sterne"},
        {CONTENT_TEXT_NUMBER, u"{0}", u"{0}"},
        {CONTENT_TEXT_NO_RESULT, u"No official roster update is available.", u"Es gibt kein offizielles Kader-Update."},
        {CONTENT_TEXT_REEL_FAILED, u"The download did not arrive. Try again later.",
         u"Der Download ist nicht angekommen. Versuche es sp\u00e4ter noch einmal."},
        {CONTENT_TEXT_REEL_HINT, u"[ and ]: the other kinds", u"[ und ]: die anderen Arten"},
        {CONTENT_TEXT_DATE, u"{0}-{1:D2}-{2:D2}", u"{2:D2}.{1:D2}.{0}"},
        // The downloaded-content list and the uploads.
        {CONTENT_MINE_TEXT_TITLE, u"My Downloads: {0}", u"Meine Downloads: {0}"},
        {CONTENT_MINE_TEXT_ASK, u"{0}", u"{0}"},
        {CONTENT_MINE_TEXT_RATE, u"Rate", u"Bewerten"},
        {CONTENT_MINE_TEXT_DELETE, u"Delete", u"L\u00f6schen"},
        {CONTENT_MINE_TEXT_CANCEL, u"Cancel", u"Abbrechen"},
        {CONTENT_MINE_TEXT_NOT_RATED, u"Not rated", u"Nicht bewertet"},
        {CONTENT_MINE_TEXT_RATING, u"{0} of 5", u"{0} von 5"},
        {CONTENT_MINE_TEXT_WHEN, u"{0}-{1:D2}-{2:D2} {3:D2}:{4:D2}", u"{2:D2}.{1:D2}.{0} {3:D2}:{4:D2}"},
        {CONTENT_MINE_TEXT_EMPTY, u"You have downloaded nothing of this kind yet.", u"Du hast davon noch nichts heruntergeladen."},
        {CONTENT_UPLOAD_TEXT_TITLE, u"Upload: {0}", u"Hochladen: {0}"},
        {CONTENT_UPLOAD_TEXT_NAME, u"Title of your upload", u"Titel deines Uploads"},
        {CONTENT_UPLOAD_TEXT_ITEM, u"Your upload", u"Dein Upload"},
        {CONTENT_UPLOAD_TEXT_DONE, u"Your upload is online.", u"Dein Upload ist online."},
        {CONTENT_UPLOAD_TEXT_FAILED, u"The upload failed.", u"Das Hochladen ist fehlgeschlagen."},
        {CONTENT_UPLOAD_TEXT_NO_FILES, u"There are no saved files of this kind to upload.",
         u"Es gibt keine gespeicherten Dateien dieser Art zum Hochladen."},
        // The rating grades, F to A+.
        {RATING_GRADE_TEXT + 0u, u"F", u"F"},
        {RATING_GRADE_TEXT + 2u, u"D-", u"D-"},
        {RATING_GRADE_TEXT + 4u, u"D", u"D"},
        {RATING_GRADE_TEXT + 6u, u"D+", u"D+"},
        {RATING_GRADE_TEXT + 8u, u"C-", u"C-"},
        {RATING_GRADE_TEXT + 10u, u"C", u"C"},
        {RATING_GRADE_TEXT + 12u, u"C+", u"C+"},
        {RATING_GRADE_TEXT + 14u, u"B-", u"B-"},
        {RATING_GRADE_TEXT + 16u, u"B", u"B"},
        {RATING_GRADE_TEXT + 18u, u"B+", u"B+"},
        {RATING_GRADE_TEXT + 20u, u"A-", u"A-"},
        {RATING_GRADE_TEXT + 22u, u"A", u"A"},
        {RATING_GRADE_TEXT + 24u, u"A+", u"A+"},
        // The team club's rank tiers.
        {TEAM_CLUB_RANK_TEXT + 0u, u"Unranked", u"Ohne Rang"},
        {TEAM_CLUB_RANK_TEXT + 2u, u"Club of the week", u"Club der Woche"},
        {TEAM_CLUB_RANK_TEXT + 4u, u"Legend", u"Legende"},
        {TEAM_CLUB_RANK_TEXT + 6u, u"All-Star", u"All-Star"},
        {TEAM_CLUB_RANK_TEXT + 8u, u"Pro", u"Profi"},
        {TEAM_CLUB_RANK_TEXT + 10u, u"Contender", u"Herausforderer"},
        {TEAM_CLUB_RANK_TEXT + 12u, u"Rookie", u"Neuling"},
        // Reporting another user.
        {ONLINE_REPORT_TEXT_ASK, u"Why do you report {0}?", u"Warum meldest du {0}?"},
        {ONLINE_REPORT_TEXT_BACK, u"Back", u"Zur\u00fcck"},
        {ONLINE_REPORT_TEXT_CONFIRM, u"Send the report: {0}?", u"Die Meldung senden: {0}?"},
        {ONLINE_REPORT_TEXT_YES, u"Yes", u"Ja"},
        {ONLINE_REPORT_TEXT_NO, u"No", u"Nein"},
        {ONLINE_REPORT_TEXT_SENT, u"Thank you. Your report was sent.", u"Danke. Deine Meldung wurde gesendet."},
        {OnlineReport_ReasonText(0, 0), u"Offensive name", u"Beleidigender Name"},
        {OnlineReport_ReasonText(0, 1), u"Offensive words", u"Beleidigende Worte"},
        {OnlineReport_ReasonText(0, 2), u"Cheating", u"Schummeln"},
        {OnlineReport_ReasonText(0, 3), u"Leaving games", u"Verlassen von Spielen"},
        {OnlineReport_ReasonText(0, 4), u"Unsporting play", u"Unsportliches Spiel"},
        {OnlineReport_ReasonText(0, 5), u"Harassment", u"Bel\u00e4stigung"},
        {OnlineReport_ReasonText(0, 6), u"Something else", u"Etwas anderes"},
        {OnlineReport_ReasonText(1, 0), u"Offensive title", u"Beleidigender Titel"},
        {OnlineReport_ReasonText(1, 1), u"Offensive description", u"Beleidigende Beschreibung"},
        {OnlineReport_ReasonText(1, 2), u"Broken content", u"Fehlerhafter Inhalt"},
        {OnlineReport_ReasonText(1, 3), u"Not what it claims", u"Nicht, was es verspricht"},
        {OnlineReport_ReasonText(1, 4), u"Copied content", u"Kopierter Inhalt"},
        {OnlineReport_ReasonText(1, 5), u"Spam", u"Spam"},
        {OnlineReport_ReasonText(1, 6), u"Something else", u"Etwas anderes"},
    };
    // Writes the fixed rows in the order of the table above. A repeated id would go in twice,
    // since only the credit lines that follow are checked for repeats.
    for (const ROW& r : kRows) rows->push_back({r.id, german ? r.de : r.en});
    // The credit lines: a role shared by several names is worded once.
    std::set<uint32_t> worded;
    // The credits come from the screen writer's own list, so the ids the screen shows and the
    // words written here have one source. A line has two ids, and an id of 0 means that this side
    // has no text.
    for (const CREDITS_SAMPLE_LINE& line : CommonScreenWriter_CreditLines()) {
        // The test for 0 comes first, so 0 is not put into the set. The insertion then reports
        // whether the id is new: if three lines share one role, the first writes the row and the
        // other two add nothing. The first line's wording is the one that counts, so lines with
        // the same id should carry the same words.
        if (line.first != 0 && worded.insert(line.first).second)
            rows->push_back({line.first, german ? line.firstTextDe : line.firstText});
        // Both sides share one set, so an id already worded as a first text is not written again
        // as a second one. This side has a single wording for both languages, whatever the german
        // flag says.
        if (line.second != 0 && worded.insert(line.second).second) rows->push_back({line.second, line.secondText});
    }
    // The remaining groups are appended after the credits. None of them reads the rows already
    // there, so their order among themselves only decides where their rows stand in the list.
    CommonScreenTexts_AddSaveScreens(rows, german);
    CommonScreenTexts_AddHighlightEditor(rows, german);
    // This adds by far the widest ranges, since it writes a row for each button, axis and key
    // code, with the keys once per layout.
    AddControlBinding(rows, german);
    // Needs the jukebox's catalogue, which it asks for its performer and title ids while it runs.
    AddJukebox(rows, german);
    AddTrophyRoom(rows, german);
}
