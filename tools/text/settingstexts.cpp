/*
 * Appends the game settings' wordings to the caller's table in the chosen language. Most come from
 * parallel arrays whose index is turned into an id, either by stepping from a base constant or by
 * asking the play code for the type's record. An array's order is therefore part of its meaning:
 * moving a string puts it under another id. English and German arrays must list the same things in
 * the same places.
 */
#include "tools/text/settingstexts.h"

#include "common/code/gamemodes/gamesettings.h"
#include "basketball/code/ai/playdata.h"
#include "basketball/code/ai/playnames.h"

// Needs a valid vector and adds behind what it already holds. The order of the blocks below does
// not affect which id a text gets.
void SettingsTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    // The index is the difficulty level the id is worked out from, so the names have to stay in
    // level order in both languages.
    static const char16_t* const kDifficultyEn[5] = {u"Rookie", u"Starter", u"Veteran", u"All-Star", u"Legend"};
    static const char16_t* const kDifficultyDe[5] = {u"Neuling", u"Stammspieler", u"Veteran", u"Allstar", u"Legende"};
    // Ids sit two apart, starting one past the base: Rookie at k = 0 gets base + 1, Legend at k =
    // 4 gets base + 9. The step of two leaves the ids between them unused by this loop.
    for (uint32_t k = 0; k < 5; ++k)
        rows->push_back({GAMESETTINGS_TEXT_DIFFICULTY0 + 2u * k + 1u, german ? kDifficultyDe[k] : kDifficultyEn[k]});
    rows->push_back({GAMESETTINGS_TEXT_CONTROLLER_NUMBER, german ? u"Controller {0}" : u"Controller {0}"});

    // A pair of texts that share an index. The unlockable entries and the quick plays both use it.
    struct ENTRY {
        const char16_t* name;
        // For the quick plays this holds the short form, such as P&R, and not a sentence.
        const char16_t* description;
    };
    // The place in the list decides the id, so the Reserved row has to stay: it is index 11 with
    // offset 23, and taking it out would move Street Legends from offset 25 to 23 and shift the
    // entries after it as well. More rows than CHEAT_ENTRIES do not compile; fewer leave null
    // strings at the end.
    static const ENTRY kEn[CHEAT_ENTRIES] = {
        {u"Legends Team", u"The legends team joins the team lists."},
        {u"Rookies Team", u"The rookies team joins the team lists."},
        {u"Coaches Team", u"The coaches team joins the team lists."},
        {u"Mascots Team", u"The mascots team joins the team lists."},
        {u"Throwback Uniforms", u"Throwback uniforms can be worn."},
        {u"Holiday Uniforms", u"Holiday uniforms can be worn."},
        {u"Alternate Uniforms", u"Alternate uniforms can be worn."},
        {u"Road Uniforms", u"Road uniforms can be worn."},
        {u"Practice Uniforms", u"Practice uniforms can be worn."},
        {u"Open Rosters", u"Any team may be picked for any mode."},
        {u"Classic Ball", u"Play with the classic ball."},
        {u"Reserved", u"Reserved."},
        {u"Street Legends", u"The street legends team joins the team lists."},
        {u"Stars Team", u"The stars team joins the team lists."},
        {u"Street Roster", u"The full street roster is open."},
    };
    // Has to follow kEn row by row, since the loop at the end reads either array with the same
    // index.
    static const ENTRY kDe[CHEAT_ENTRIES] = {
        {u"Legendenteam", u"Das Legendenteam erscheint in den Teamlisten."},
        {u"Neulingsteam", u"Das Neulingsteam erscheint in den Teamlisten."},
        {u"Trainerteam", u"Das Trainerteam erscheint in den Teamlisten."},
        {u"Maskottchenteam", u"Das Maskottchenteam erscheint in den Teamlisten."},
        {u"Retro-Trikots", u"Retro-Trikots sind w\u00e4hlbar."},
        {u"Feiertagstrikots", u"Feiertagstrikots sind w\u00e4hlbar."},
        {u"Ersatztrikots", u"Ersatztrikots sind w\u00e4hlbar."},
        {u"Ausw\u00e4rtstrikots", u"Ausw\u00e4rtstrikots sind w\u00e4hlbar."},
        {u"Trainingstrikots", u"Trainingstrikots sind w\u00e4hlbar."},
        {u"Offene Kader", u"Jedes Team ist in jedem Modus w\u00e4hlbar."},
        {u"Klassischer Ball", u"Mit dem klassischen Ball spielen."},
        {u"Reserviert", u"Reserviert."},
        {u"Stra\u00dfenlegenden", u"Das Team der Stra\u00dfenlegenden erscheint in den Teamlisten."},
        {u"Sternenteam", u"Das Sternenteam erscheint in den Teamlisten."},
        {u"Stra\u00dfenkader", u"Der ganze Stra\u00dfenkader ist offen."},
    };
    // The quick plays, name and short form, and the answer for no play.
    static const ENTRY kQuickEn[QUICKPLAY_ENTRIES] = {{u"Pick and Roll", u"P&R"}, {u"Isolation", u"ISO"},
                                                      {u"Post Up", u"POST"},      {u"Give and Go", u"G&G"},
                                                      {u"Backdoor", u"BD"},       {u"Clear Out", u"CLR"}};
    // Short forms are translated along with the names, so Give and Go is G&G in English and DP for
    // Doppelpass here.
    static const ENTRY kQuickDe[QUICKPLAY_ENTRIES] = {{u"Pick and Roll", u"P&R"}, {u"Isolation", u"ISO"},
                                                      {u"Aufposten", u"POST"},    {u"Doppelpass", u"DP"},
                                                      {u"Backdoor", u"BD"},       {u"Freir\u00e4umen", u"FR"}};
    // The cast keeps the comparison and the id arithmetic unsigned.
    for (uint32_t k = 0; k < static_cast<uint32_t>(QUICKPLAY_ENTRIES); ++k) {
        // Name and short form use the same offset from two different bases. Clear Out, at k = 5,
        // gets QUICKPLAY_TEXT_NAME0 + 11 and its CLR gets QUICKPLAY_TEXT_SHORT0 + 11.
        rows->push_back({QUICKPLAY_TEXT_NAME0 + 2u * k + 1u, (german ? kQuickDe : kQuickEn)[k].name});
        rows->push_back({QUICKPLAY_TEXT_SHORT0 + 2u * k + 1u, (german ? kQuickDe : kQuickEn)[k].description});
    }
    // Indexed by play type, so the names must follow the numbering that Play_GetTypeRecord uses.
    static const char16_t* const kTypesEn[PLAY_TYPE_COUNT] = {u"Motion", u"Isolation", u"Low Post",
                                                              u"High Post", u"Three", u"Shot",
                                                              u"Pick and Roll", u"Pick and Pop", u"Quick Hit"};
    static const char16_t* const kTypesDe[PLAY_TYPE_COUNT] = {u"Bewegung", u"Isolation", u"Tiefer Post",
                                                              u"Hoher Post", u"Dreier", u"Wurf",
                                                              u"Pick and Roll", u"Pick and Pop", u"Schneller Angriff"};
    // The id is read from the type's own record and not computed, so it stays right if the ids are
    // renumbered. The result is dereferenced unchecked, so there must be a record for each t from
    // 0 up to PLAY_TYPE_COUNT - 1.
    for (int32_t t = 0; t < PLAY_TYPE_COUNT; ++t) rows->push_back({Play_GetTypeRecord(t)->nameText, (german ? kTypesDe : kTypesEn)[t]});
    rows->push_back({QUICKPLAY_TEXT_NO_PLAY, german ? u"Kein Spielzug" : u"No Play"});
    rows->push_back({PLAYBOOK_TEXT_CUSTOM, german ? u"Eigene Spielz\u00fcge" : u"Custom Plays"});
    // Chosen once before the loop; both arrays have the same length, so the bound fits either.
    const ENTRY* entries = german ? kDe : kEn;
    for (uint32_t k = 0; k < static_cast<uint32_t>(CHEAT_ENTRIES); ++k) {
        rows->push_back({CHEAT_TEXT_NAME0 + 2u * k + 1u, entries[k].name});
        rows->push_back({CHEAT_TEXT_DESCRIPTION0 + 2u * k + 1u, entries[k].description});
    }
}
