/*
 * Keeps the tutorial pages in one built-in table and derives two outputs from it that must agree:
 * keyed rows leading from a tutorial's key to text ids, and text rows giving those ids their
 * wording. TutorialTexts_PageRows and TutorialTexts_AddSample each count the ids afresh from
 * TUTORIAL_TEXT_FIRST_ID, and only their walking the same table in the same order ties a page to
 * its text. TutorialTexts_AddPages packs the keyed rows into a resource of an archive being
 * written.
 */
#include "tools/text/tutorialtexts.h"

#include "hpl/code/menus/tutorialmenu.h"

#include "common/code/txt/stringres.h"
#include "core/hash.h"

namespace {

struct PAGE {
    const char16_t* title;
    const char16_t* body;
    const char16_t* extra;
};
struct TUTORIAL {
    uint32_t key;
    std::vector<PAGE> pages;
};

const std::vector<TUTORIAL>& Tutorials()
{
    // The order here sets the tutorial index and, page by page, the text ids, so a page inserted
    // in the middle moves the ids of the pages after it. The 13 pages end at id 0x7d84d; a 43rd
    // page would run into TUTORIAL_TEXT_CHOICE_HEADING.
    static const std::vector<TUTORIAL> kTutorials = {
        {0xF4DBDF21u,
         {{u"Moving", u"Steer your player with the left stick.", u"Hold the turbo button to sprint."},
          {u"Passing", u"Press the pass button to pass to the nearest team-mate.", u"Aim with the stick to pick another."},
          {u"Shooting", u"Hold the shoot button and release at the top of the jump.", u"The meter shows your timing."}}},
        {0x83DCEFB7u,
         {{u"Dribble moves", u"Flick the right stick to cross over.", u"Chain moves to shake your man."},
          {u"Driving", u"Sprint past your man and attack the rim.", u"Shoot near the basket to lay it up or dunk."}}},
        {0x1AD5BE0Du,
         {{u"Post play", u"Hold the post button to back your man down.", u"Spin or fade away to shoot."},
          {u"Post passes", u"Kick the ball out when the help comes.", u"An open shooter scores more often."}}},
        {0x6DD28E9Bu,
         {{u"Defence", u"Hold the defence button to stay in front of your man.", u"Slide with the left stick."},
          {u"Steals", u"Press the steal button when the ball is loose.", u"Reaching too often draws fouls."}}},
        {0xF3B61B38u,
         {{u"Blocks", u"Jump with the shooter to contest his shot.", u"Time the jump to block it."},
          {u"Rebounds", u"Box out, then jump for the ball.", u"Position beats height."}}},
        {0x84B12BAEu,
         {{u"Plays", u"Press the play button to call a play.", u"Your team-mates run to their spots."},
          {u"Timing", u"Wait for the screen before you go.", u"The play art shows where to move."}}},
    };
    return kTutorials;
}

}  // namespace

const std::vector<uint32_t>& TutorialTexts_Keys()
{
    static const std::vector<uint32_t> kKeys = [] {
        std::vector<uint32_t> keys;
        for (const TUTORIAL& t : Tutorials()) keys.push_back(t.key);
        return keys;
    }();
    return kKeys;
}

int32_t TutorialTexts_PageCount(int32_t index)
{
    // An index outside the table counts as a tutorial without pages.
    return index >= 0 && index < static_cast<int32_t>(Tutorials().size()) ? static_cast<int32_t>(Tutorials()[index].pages.size()) : 0;
}

std::vector<KEYED_STRING_ROW> TutorialTexts_PageRows()
{
    std::vector<KEYED_STRING_ROW> rows;
    uint32_t id = TUTORIAL_TEXT_FIRST_ID;
    for (const TUTORIAL& t : Tutorials()) {
        for (size_t p = 0; p < t.pages.size(); ++p) {
            // The pages of one tutorial repeat the same key pairs and differ only in the id: the
            // titles of the first tutorial are 0x7d801, 0x7d807 and 0x7d80d.
            rows.push_back({t.key, TUTORIAL_TEXT_TITLE_KEY, id});
            rows.push_back({t.key, TUTORIAL_TEXT_BODY_KEY, id + 2});
            rows.push_back({t.key, TUTORIAL_TEXT_EXTRA_KEY, id + 4});
            id += 6;
        }
    }
    return rows;
}

// Appends to what rows already holds, in no sorted order; rows must not be null.
void TutorialTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    // The page screen's counter and body formats (the body carries the extra line under it).
    rows->push_back({0x9F237B98u | 1u, german ? u"Seite {0} von {1}" : u"Page {0} of {1}"});
    // Setting the lowest bit makes the id odd, as text ids are: 0x0BD6B462 becomes 0x0BD6B463.
    rows->push_back({0x0BD6B462u | 1u, u"{0} {1}"});
    rows->push_back({TUTORIAL_CAPTION_TEXT | 1u, german ? u"Mit links und rechts bl\u00e4ttern" : u"Left and right turn the pages"});
    static const char16_t* const kRows[6] = {u"Moving, passing and shooting", u"Dribbling and driving", u"Post play",
                                             u"Defence and steals",          u"Blocks and rebounds",   u"Running plays"};
    rows->push_back({TUTORIAL_TEXT_CHOICE_HEADING, german ? u"Lektionen" : u"Tutorials"});
    // Ids 0x7d903 to 0x7d90d; kRows has to follow the order of Tutorials().
    for (uint32_t i = 0; i < 6; ++i) rows->push_back({TUTORIAL_TEXT_ROW_FIRST + 2u * i, kRows[i]});
    // The pages are written once in English: the sample's German table shows them as they are.
    uint32_t id = TUTORIAL_TEXT_FIRST_ID;
    // The steps of 2 and 6 must stay those of TutorialTexts_PageRows, or the keys would lead to
    // other pages' wording.
    for (const TUTORIAL& t : Tutorials()) {
        for (const PAGE& p : t.pages) {
            rows->push_back({id, p.title});
            rows->push_back({id + 2, p.body});
            rows->push_back({id + 4, p.extra});
            id += 6;
        }
    }
}

void TutorialTexts_AddPages(ARCHIVE_WRITER* writer, uint32_t block)
{
    if (writer == nullptr) return;
    const uint32_t r = writer->AddResource(Hash_Wide(u"tutorial"), STRING_RESOURCE_TYPE);
    writer->SetData(r, block, KeyedStrings_WriteBlock(TutorialTexts_PageRows()));
}
