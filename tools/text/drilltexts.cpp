/*
 * Turns one list of drill descriptions into two matching sets of rows: one leads from the hash of
 * a drill's key to text ids, the other from those ids to English wording. The ids are not stored
 * anywhere; both builders count them from DRILL_TEXT_FIRST_ID in list order, three for each drill,
 * and must go on doing so alike. Only the first set is written to the archive here, so the caller
 * has to put the English rows into a text table itself.
 */
#include "tools/text/drilltexts.h"

#include <string>

#include "common/code/txt/stringres.h"
#include "core/hash.h"

namespace {

struct DESCRIPTION {
    const char* key;
    const char16_t* title;
    const char16_t* lines[2];
};
// The position decides the ids: "PASSING", at index 3, gets 0x7d409 to 0x7d40b. An entry put in
// the middle renumbers those behind it, so both sets of rows must then be built again.
const DESCRIPTION kDescriptions[] = {
    {"INVALID_CHALLENGE", u"Challenge", {u"Pick a challenge.", u"Then pick a mode."}},
    {"LINE_COURSE", u"Line Course", {u"Touch each line in turn and come back.", u"Two laps, as fast as you can."}},
    {"DRIBBLE_COURSE", u"Dribble Course", {u"Dribble through every gate.", u"Use the move each gate asks for."}},
    {"PASSING", u"Passing", {u"Hit the open man.", u"Lead passes score more."}},
    {"FREE_THROW", u"Free Throws", {u"Twenty shots from the line.", u"Clean makes earn a bonus."}},
    {"SHORT_RANGE", u"Short Range", {u"Make five from each spot.", u"Streaks and accuracy pay."}},
    {"MEDIUM_RANGE", u"Medium Range", {u"Make five from each spot.", u"Streaks and accuracy pay."}},
    {"THREE_POINTER", u"Three Pointers", {u"Make five from each rack.", u"Only threes count."}},
    {"ATTACK_BASKET", u"Attack the Basket", {u"Drive to the spot you are shown.", u"Finish with a dunk for more."}},
    {"ATTACK_BASKET_ALT", u"Attack the Basket", {u"Drive to the spot you are shown.", u"Finish at the rim."}},
    {"POST_OFFENSE", u"Post Offense", {u"Back your man down.", u"Use the move you are asked for."}},
    {"GRAB_REBOUND", u"Grab the Rebound", {u"Box out and get the ball.", u"Offensive boards score more."}},
    {"STEAL", u"Steal", {u"Jump the passing lanes.", u"Every completed pass costs you."}},
    {"CHALLENGE_SHOT", u"Challenge the Shot", {u"Get a hand up on every shot.", u"Blocks score the most."}},
    {"DENY_POSITION", u"Deny Position", {u"Keep your man off his spot.", u"Every second counts."}},
    {"POST_DEFENSE", u"Post Defense", {u"Hold your ground in the post.", u"Every stop scores."}},
};

}  // namespace

std::vector<KEYED_STRING_ROW> DrillTexts_DescriptionRows()
{
    std::vector<KEYED_STRING_ROW> rows;
    uint32_t id = DRILL_TEXT_FIRST_ID;
    for (const DESCRIPTION& d : kDescriptions) {
        const uint32_t key = Hash_Narrow(d.key);
        rows.push_back({key, DRILL_TEXT_TITLE_KIND, id});
        rows.push_back({key, DRILL_TEXT_LINE_KIND, id + 1});
        // Both lines carry the same key and kind, so their order and ids are what tells the first
        // from the second.
        rows.push_back({key, DRILL_TEXT_LINE_KIND, id + 2});
        id += 3;
    }
    return rows;
}

std::vector<TEXT_TABLE_ROW> DrillTexts_EnglishRows()
{
    std::vector<TEXT_TABLE_ROW> rows;
    uint32_t id = DRILL_TEXT_FIRST_ID;
    for (const DESCRIPTION& d : kDescriptions) {
        rows.push_back({id, d.title});
        rows.push_back({id + 1, d.lines[0]});
        rows.push_back({id + 2, d.lines[1]});
        id += 3;
    }
    return rows;
}

void DrillTexts_AddDescriptions(ARCHIVE_WRITER* writer, uint32_t block)
{
    // Without a writer nothing is added, and the caller is not told.
    if (writer == nullptr) return;
    const uint32_t r = writer->AddResource(Hash_Wide(u"drill_descriptions"), STRING_RESOURCE_TYPE);
    writer->SetData(r, block, KeyedStrings_WriteBlock(DrillTexts_DescriptionRows()));
}
