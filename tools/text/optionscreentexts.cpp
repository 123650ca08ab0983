/*
 * Appends the wording of the option, game slider and video screens to a text table, in English or
 * German. Its word tables mostly hold no ids: an entry's place in its table is the number handed
 * to that screen's id function, or the step from a first id. The order of entries therefore
 * carries meaning, and inserting one moves the words of those behind it. Compile-time checks guard
 * the length of most tables, but not their order.
 */
#include "tools/text/optionscreentexts.h"

#include "hpl/code/menus/gameslidermenus.h"
#include "hpl/code/menus/optionscreens.h"
#include "hpl/code/menus/videosettings.h"

namespace {

struct WORDS {
    const char16_t* en;
    const char16_t* de;
};

// Row labels in the order the screens number them.
const WORDS kLabels[] = {
    // Rules
    {u"Shot Clock", u"Wurfuhr"}, {u"Out of Bounds", u"Aus"}, {u"Backcourt Violation", u"R\u00fcckspiel"},
    {u"10 Seconds Half Court", u"10 Sekunden"}, {u"3 Seconds in the Key", u"3 Sekunden"}, {u"Inbound Violation", u"Einwurffehler"},
    {u"5 Seconds Back to Basket", u"5 Sekunden mit dem R\u00fccken"}, {u"Goaltending", u"Goaltending"},
    {u"Foul Out", u"Foul-Grenze"}, {u"Charging", u"Offensivfoul"}, {u"Blocking", u"Blockfoul"},
    {u"Reaching Foul", u"Reach-in-Foul"}, {u"Shooting Foul", u"Wurffoul"}, {u"Loose Ball Foul", u"Foul um den freien Ball"},
    {u"Intentional Foul", u"Absichtliches Foul"},
    // Game play
    {u"Difficulty", u"Schwierigkeit"}, {u"Quarter Length", u"Viertell\u00e4nge"}, {u"Fatigue", u"Ersch\u00f6pfung"},
    {u"Injuries", u"Verletzungen"}, {u"Clutch Factor", u"Nervenst\u00e4rke"}, {u"Free Throw Assist", u"Freiwurfhilfe"},
    {u"Game Speed", u"Spieltempo"}, {u"Free Throw Difficulty", u"Freiwurf-Schwierigkeit"},
    // Practice game play
    {u"Practice Difficulty", u"Training: Schwierigkeit"}, {u"Practice Speed", u"Training: Tempo"},
    {u"Practice Free Throws", u"Training: Freiw\u00fcrfe"},
    // Coaching
    {u"Coaching Tips", u"Coaching-Tipps"}, {u"Substitutions", u"Auswechslungen"}, {u"Timeouts", u"Auszeiten"},
    {u"Play Calling", u"Spielz\u00fcge"}, {u"Defensive Matchups", u"Zuordnung"}, {u"Coach Mode", u"Trainermodus"},
    {u"Offensive Focus", u"Angriffsschwerpunkt"}, {u"Double Teams", u"Doppeln"}, {u"Rotation", u"Rotation"},
    {u"Late-Game Fouls", u"Fouls zum Schluss"},
    // Presentation
    {u"Audio Mix", u"Tonmischung"}, {u"Announcers", u"Kommentatoren"}, {u"Public Address", u"Hallensprecher"},
    {u"Sound Effects", u"Ger\u00e4usche"}, {u"Crowd", u"Publikum"}, {u"Event Announcer", u"Event-Sprecher"},
    {u"Court Sounds", u"Spielfeld"}, {u"Menu Effects", u"Men\u00fcger\u00e4usche"}, {u"Music", u"Musik"},
    {u"Ambience", u"Atmosph\u00e4re"}, {u"Replays", u"Wiederholungen"}, {u"Broadcast", u"\u00dcbertragung"},
    {u"Camera Cuts", u"Schnitte"}, {u"Score Overlay", u"Spielstand"}, {u"Player Names", u"Spielernamen"},
    {u"Loading Screens", u"Ladebildschirme"},
    // Three-point and dunk presentation
    {u"Rack Timer", u"Korb-Uhr"}, {u"Sound Effects", u"Ger\u00e4usche"}, {u"Menu Effects", u"Men\u00fcger\u00e4usche"},
    {u"Music", u"Musik"}, {u"Announcers", u"Kommentatoren"}, {u"Crowd", u"Publikum"}, {u"Replays", u"Wiederholungen"},
    // Regional
    {u"Language", u"Sprache"}, {u"Height", u"Gr\u00f6\u00dfe"}, {u"Weight", u"Gewicht"}, {u"Date", u"Datum"},
    {u"Clock", u"Uhrzeit"}, {u"Numbers", u"Zahlen"},
};
// Seven groups share one run of numbers. The 15 rules rows take 0 to 14, so Difficulty is 15,
// Practice Difficulty 23, Coaching Tips 26, Audio Mix 36, Rack Timer 52 and Language 59. A row
// added to a screen breaks the build here until it gets a label in its own group. Two swapped
// labels still pass, as only the count is compared.
static_assert(sizeof(kLabels) / sizeof(kLabels[0]) ==
              OPTIONSCREEN_RULES_ROWS + OPTIONSCREEN_GAMEPLAY_ROWS + OPTIONSCREEN_PRACTICE_ROWS + OPTIONSCREEN_COACHING_ROWS +
                  OPTIONSCREEN_PRESENTATION_ROWS + OPTIONSCREEN_EVENT_ROWS + OPTIONSCREEN_REGIONAL_ROWS);

// Value names in the order the value tables number them.
const WORDS kValues[] = {
    {u"Never", u"Nie"}, {u"1 Foul", u"1 Foul"}, {u"2 Fouls", u"2 Fouls"}, {u"3 Fouls", u"3 Fouls"}, {u"4 Fouls", u"4 Fouls"},
    {u"5 Fouls", u"5 Fouls"}, {u"6 Fouls", u"6 Fouls"},
    {u"Manual", u"Manuell"}, {u"Automatic", u"Automatisch"},
    {u"Low", u"Niedrig"}, {u"Normal", u"Normal"}, {u"High", u"Hoch"},
    {u"Broadcast", u"\u00dcbertragung"}, {u"Arena", u"Halle"}, {u"Game Only", u"Nur Spiel"}, {u"Music Heavy", u"Viel Musik"},
    {u"Custom", u"Eigene"},
    {u"Off", u"Aus"}, {u"Some", u"Manchmal"}, {u"All", u"Alle"},
    {u"Feet and Inches", u"Fu\u00df und Zoll"}, {u"Inches", u"Zoll"}, {u"Metres", u"Meter"}, {u"Centimetres", u"Zentimeter"},
    {u"Pounds", u"Pfund"}, {u"Kilograms", u"Kilogramm"}, {u"Stones and Pounds", u"Stones und Pfund"},
    {u"Month First", u"Monat zuerst"}, {u"Day First", u"Tag zuerst"},
    {u"12 Hours", u"12 Stunden"}, {u"24 Hours", u"24 Stunden"},
    {u"1,000.5", u"1,000.5"}, {u"1.000,5", u"1.000,5"},
};
// The count is a plain number here, so a new value name means raising it along with the value
// tables. Places run from 0 to 32: Manual is 7, Low 9, Custom 16, Feet and Inches 20 and the last
// number format 32.
static_assert(sizeof(kValues) / sizeof(kValues[0]) == 33);

// The game sliders' slot names, slot 0 first.
const WORDS kSliderSlots[] = {
    {u"Inside Shots", u"W\u00fcrfe innen"}, {u"Close Shots", u"Nahdistanz"}, {u"Mid-Range Shots", u"Mitteldistanz"},
    {u"Three-Point Shots", u"Dreier"}, {u"Free Throws", u"Freiw\u00fcrfe"}, {u"Dunks", u"Dunks"}, {u"Layups", u"Korbleger"},
    {u"Passing", u"Passen"}, {u"Ball Handling", u"Ballf\u00fchrung"}, {u"Offensive Rebounds", u"Offensivrebounds"},
    {u"Defensive Rebounds", u"Defensivrebounds"}, {u"Steals", u"Steals"}, {u"Blocks", u"Blocks"}, {u"Speed", u"Tempo"},
    {u"Strength", u"Kraft"}, {u"Shot Success", u"Trefferquote"}, {u"Pass Success", u"Passquote"}, {u"Fumbles", u"Ballverluste"},
    {u"Contested Shots", u"Bedr\u00e4ngte W\u00fcrfe"}, {u"Shot Timing", u"Wurftiming"}, {u"Inside Tendency", u"Neigung innen"},
    {u"Close Tendency", u"Neigung nah"}, {u"Mid-Range Tendency", u"Neigung Mitte"}, {u"Three-Point Tendency", u"Neigung Dreier"},
    {u"Drive Tendency", u"Neigung Zug zum Korb"}, {u"Post-Up Tendency", u"Neigung Postspiel"}, {u"Pass Tendency", u"Neigung Pass"},
    {u"Alley-Oop Tendency", u"Neigung Alley-Oop"}, {u"Dunk Tendency", u"Neigung Dunk"}, {u"Layup Tendency", u"Neigung Korbleger"},
    {u"Crossover Tendency", u"Neigung Crossover"}, {u"Spin Tendency", u"Neigung Drehung"}, {u"Steal Tendency", u"Neigung Steal"},
    {u"Block Tendency", u"Neigung Block"}, {u"Foul Tendency", u"Neigung Foul"}, {u"Help Tendency", u"Neigung Aushilfe"},
    {u"Fast Breaks", u"Schnellangriffe"}, {u"", u""}, {u"Shot Clock Use", u"Wurfuhr nutzen"}, {u"Defensive Pressure", u"Defensivdruck"},
    {u"Defensive Speed", u"Defensivtempo"}, {u"Fatigue Rate", u"Erm\u00fcdung"}, {u"Injury Rate", u"Verletzungsrate"},
    {u"Energy Drain", u"Kraftverbrauch"}, {u"Energy Recovery", u"Erholung"}, {u"", u""}, {u"", u""},
};
// The loop that emits these names runs to a literal 47, and this check keeps it inside the array.
// Every slot needs an entry, since leaving one out would move the later names down: Shot Clock Use
// belongs to slot 38 and Energy Recovery to slot 44.
static_assert(sizeof(kSliderSlots) / sizeof(kSliderSlots[0]) == 47);

// Entry g goes to the group id 2 * g above the first. The loop that reads this table stops at a
// literal 4, so a fifth title needs a higher bound there as well.
const WORDS kSliderTitles[] = {
    {u"Offense", u"Angriff"}, {u"Defense", u"Verteidigung"}, {u"Attributes", u"Eigenschaften"}, {u"Tendencies", u"Neigungen"},
};

// The video screens: their row labels, then their values, questions and messages.
const WORDS kVideoLabels[] = {
    {u"Adapter", u"Grafikkarte"}, {u"Resolution", u"Aufl\u00f6sung"}, {u"Refresh Rate", u"Bildwiederholrate"},
    {u"Colour Depth", u"Farbtiefe"}, {u"Windowed", u"Fenstermodus"}, {u"Vertical Sync", u"Vertikale Synchronisation"},
    {u"Anti-Aliasing", u"Kantengl\u00e4ttung"}, {u"Anti-Aliasing Quality", u"Qualit\u00e4t der Kantengl\u00e4ttung"},
    {u"Crowd Detail", u"Publikumsdetails"}, {u"Player Detail", u"Spielerdetails"}, {u"Sideline Characters", u"Figuren am Spielfeldrand"},
    {u"Shader Detail", u"Shader-Details"}, {u"Texture Size", u"Texturgr\u00f6\u00dfe"}, {u"Depth of Field", u"Tiefensch\u00e4rfe"},
    {u"Floor Reflection", u"Bodenspiegelung"},
};
// The basic and advanced rows are numbered in one run, from Adapter at 0 to Floor Reflection at
// 14, so the table has to be as long as both screens together.
static_assert(sizeof(kVideoLabels) / sizeof(kVideoLabels[0]) == VIDEOSETTINGS_BASIC_ROWS + VIDEOSETTINGS_ADVANCED_ROWS);

// Places are text numbers, so equal words are kept apart: Low stands at 18, 21 and 28, once for
// each list of levels, and merging them would shift the rest. The countdown question has its own
// entry for one second (12, after 11 for the other counts) because the unit's word changes in both
// languages. Markers such as {0} must appear in both columns, since one set of arguments serves
// either language.
const WORDS kVideoTexts[] = {
    {u"Adapter {0}", u"Grafikkarte {0}"},
    {u"{0} x {1}", u"{0} x {1}"},
    {u"None", u"Keine"},
    {u"{0} Hz", u"{0} Hz"},
    {u"{0}-bit", u"{0} Bit"},
    {u"Off", u"Aus"},
    {u"{0}x", u"{0}x"},
    {u"Level {0}", u"Stufe {0}"},
    {u"Apply the new display mode?", u"Den neuen Anzeigemodus \u00fcbernehmen?"},
    {u"Use the new adapter the next time the game starts?", u"Die neue Grafikkarte beim n\u00e4chsten Start verwenden?"},
    {u"That display mode is not available.", u"Dieser Anzeigemodus ist nicht verf\u00fcgbar."},
    {u"Keep this display mode? The previous one returns in {0} seconds.",
     u"Diesen Anzeigemodus behalten? Der vorige kehrt in {0} Sekunden zur\u00fcck."},
    {u"Keep this display mode? The previous one returns in 1 second.",
     u"Diesen Anzeigemodus behalten? Der vorige kehrt in 1 Sekunde zur\u00fcck."},
    {u"Keep", u"Behalten"},
    {u"Revert", u"Zur\u00fccksetzen"},
    {u"The video settings were saved.", u"Die Grafikeinstellungen wurden gespeichert."},
    {u"The video settings could not be saved.", u"Die Grafikeinstellungen konnten nicht gespeichert werden."},
    {u"The new texture size shows fully once the game is started again.",
     u"Die neue Texturgr\u00f6\u00dfe wirkt vollst\u00e4ndig erst nach einem Neustart."},
    {u"Low", u"Niedrig"}, {u"Medium", u"Mittel"}, {u"High", u"Hoch"},
    {u"Low", u"Niedrig"}, {u"Medium", u"Mittel"}, {u"High", u"Hoch"}, {u"Highest", u"H\u00f6chste"},
    {u"None", u"Keine"}, {u"Some", u"Einige"}, {u"All", u"Alle"},
    {u"Low", u"Niedrig"}, {u"High", u"Hoch"},
    {u"256", u"256"}, {u"512", u"512"}, {u"4096", u"4096"},
};
// A text number added to the header needs its words at the same place in this table.
static_assert(sizeof(kVideoTexts) / sizeof(kVideoTexts[0]) == VIDEO_TEXT_COUNT);

}  // namespace

// Appends 202 rows per call: 65 labels, 33 values, 47 slider slots, 4 group titles, 5 single
// slider texts, 15 video labels and 33 video texts. The pointer is used without a check, so it
// must not be null.
void OptionScreenTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    uint32_t n = 0;
    for (const WORDS& w : kLabels) rows->push_back({OptionScreen_Label(n++), german ? w.de : w.en});
    // Each id function counts from 0, so the counter starts over for each table. Without this, n
    // would still be 65 and Never would be filed as value 65 instead of 0.
    n = 0;
    for (const WORDS& w : kValues) rows->push_back({OptionScreen_Value(n++), german ? w.de : w.en});
    for (int32_t k = 0; k < 47; ++k) rows->push_back({GameSlider_Label(k), german ? kSliderSlots[k].de : kSliderSlots[k].en});
    // Group ids lie two apart, so Tendencies (g = 3) goes to the first id + 6.
    for (uint32_t g = 0; g < 4; ++g)
        rows->push_back({GAMESLIDER_TEXT_GROUP0 + 2u * g, german ? kSliderTitles[g].de : kSliderTitles[g].en});
    // These five texts have an id constant each, so no order ties them together.
    rows->push_back({GAMESLIDER_TEXT_USER_SIDE, german ? u"Spieler" : u"User"});
    rows->push_back({GAMESLIDER_TEXT_CPU_SIDE, german ? u"Computer" : u"CPU"});
    rows->push_back({GAMESLIDER_TEXT_HOME_SIDE, german ? u"Heim" : u"Home"});
    rows->push_back({GAMESLIDER_TEXT_AWAY_SIDE, german ? u"Gast" : u"Away"});
    rows->push_back({GAMESLIDER_TEXT_CAPTION, german ? u"Spielregler" : u"Game Sliders"});
    n = 0;
    for (const WORDS& w : kVideoLabels) rows->push_back({VideoSettings_Label(n++), german ? w.de : w.en});
    n = 0;
    for (const WORDS& w : kVideoTexts) rows->push_back({VideoSettings_Text(n++), german ? w.de : w.en});
}
