/*
 * Appends the wording of the player and team creation screens to a caller's text table, in English
 * or German. Two static tables carry both languages side by side, and the category names have a
 * parallel German array; the german flag picks between them as each row is copied. Row labels,
 * presets and numbered captions have a single wording that goes out for either language. Ids are
 * named constants, a first id plus a step of 0x10 per entry, or the result of
 * PlayerCreate_LabelText for a category and row. Rows are only appended: nothing is cleared,
 * sorted or checked for an id that is already present.
 */
#include "tools/text/createtexts.h"

#include <string>

#include "common/code/roster/playerrec.h"
#include "hpl/code/menus/playercreateattrs.h"
#include "hpl/code/menus/playercreatemenu.h"
#include "hpl/code/menus/teamcreatemenu.h"

namespace {

// One text id with its wording in both languages. An entry needs all three values: if the last
// were left out, de would be null and that null would be handed on for a German table.
struct ROW {
    uint32_t id;
    const char16_t* en;
    const char16_t* de;
};

// Row labels by category, in table order; the face sliders are numbered after their first row.
const char16_t* const kVitals[] = {u"First Name", u"Last Name", u"Name Style", u"College", u"Years Pro",
                                   u"Jersey Number", u"Position", u"Second Position"};
// The position in each of these label arrays is the row number given to PlayerCreate_LabelText, so
// "Height" belongs to row 1 of its category. Reordering an array moves captions to other rows, and
// a new entry in the middle shifts all those after it.
const char16_t* const kGeneral[] = {u"Age", u"Height", u"Hand", u"Build", u"Skin Tone", u"Muscles"};
const char16_t* const kHair[] = {u"Hair Style", u"Hair Colour", u"Facial Hair", u"Beard", u"Eyebrows"};
const char16_t* const kTattoo[] = {u"Left Arm", u"Right Arm", u"Left Forearm", u"Right Forearm", u"Left Hand",
                                   u"Right Hand"};
const char16_t* const kAccessories[] = {u"Headband", u"Left Arm Band", u"Right Arm Band", u"Left Sleeve",
                                        u"Right Sleeve", u"Left Wristband", u"Right Wristband", u"Left Knee",
                                        u"Right Knee", u"Socks", u"Goggles", u"Mouth Guard"};
const char16_t* const kShoes[] = {u"Shoe Make", u"Shoe Model", u"Shoe Colour"};
const char16_t* const kSignature[] = {u"Jump Shot", u"Special Move", u"Free Throw", u"Layup Package", u"Dunk Package"};
const char16_t* const kContract[] = {u"Contract Status", u"Contract Option", u"No-Trade Clause"};
// Runs parallel to kCategoriesDe: index 3 is "Face" here and "Gesicht" there. One loop index reads
// either array, so both need the same order and at least PLAYER_CREATE_CATEGORIES - 1 entries.
const char16_t* const kCategories[] = {u"Vitals", u"General", u"Hair", u"Face", u"Tattoos", u"Accessories",
                                       u"Shoes", u"Attributes", u"Tendencies", u"Signature", u"Contract"};
const char16_t* const kCategoriesDe[] = {u"Daten", u"Allgemein", u"Haare", u"Gesicht", u"Tattoos", u"Accessoires",
                                         u"Schuhe", u"Werte", u"Neigungen", u"Spezialit\u00e4ten", u"Vertrag"};
// Repeated for each position through a remainder, so it needs at least PLAYER_CREATE_PRESETS
// entries.
const char16_t* const kPresets[] = {u"Balanced", u"Star", u"Role Player"};

// Adds one row per label, with the index as the row number inside the category. The array arrives
// as a bare pointer, so its length is unknown here and count has to match it: a larger count reads
// past the end, a smaller one silently drops the last labels. The calls below write the counts as
// literals, which must change along with the arrays.
void AddLabels(std::vector<TEXT_TABLE_ROW>* rows, int32_t category, const char16_t* const* names, int32_t count)
{
    for (int32_t r = 0; r < count; ++r) rows->push_back({PlayerCreate_LabelText(category, r), names[r]});
}

// Joins stem, a space and the decimal number, so Numbered(u"Rating", 7) gives "Rating 7".
// std::to_string yields narrow characters, and as these are plain digits each can be widened by a
// cast.
std::u16string Numbered(const char16_t* stem, int32_t n)
{
    std::u16string s(stem);
    s += u' ';
    for (char c : std::to_string(n)) s += static_cast<char16_t>(c);
    return s;
}

}  // namespace

// rows must point to a vector, as it is used without a null test; what it already holds stays in
// front of the new rows.
void CreateTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    // Marks such as {0:NAME} are copied through untouched. The number ties a mark to its argument,
    // not to its place in the sentence, so a translation may move it ("Create {0:NAME}?" becomes
    // "{0:NAME} erstellen?") but has to keep the number. The two default names set the lowest bit
    // of their ids with | 1u, while the other entries use their constants as they are.
    static const ROW kRows[] = {
        {PLAYER_TEXT_DEFAULT_FIRST_NAME | 1u, u"New", u"Neuer"},
        {PLAYER_TEXT_DEFAULT_LAST_NAME | 1u, u"Player", u"Spieler"},
        {PCTEXT_SLIDER_LOW, u"Less", u"Weniger"},
        {PCTEXT_SLIDER_HIGH, u"More", u"Mehr"},
        {PCTEXT_FIRST_NAME_TITLE, u"Enter the first name", u"Vorname eingeben"},
        {PCTEXT_LAST_NAME_TITLE, u"Enter the last name", u"Nachname eingeben"},
        {PCTEXT_NAME_POOL_FULL, u"No room is left for more names.", u"F\u00fcr weitere Namen ist kein Platz."},
        {PCTEXT_CONTRACT_GAP_TITLE, u"The contract has a year without salary.", u"Der Vertrag hat ein Jahr ohne Gehalt."},
        {PCTEXT_CONTRACT_GAP_STAY, u"Change it", u"\u00c4ndern"},
        {PCTEXT_CONTRACT_GAP_FIX, u"End the contract there", u"Vertrag dort beenden"},
        {PCTEXT_OPTION_NEEDS_TWO_YEARS, u"This option needs at least three years.", u"Diese Option braucht drei Jahre."},
        {PCTEXT_OPTION_NEEDS_A_YEAR, u"This option needs at least two years.", u"Diese Option braucht zwei Jahre."},
        {PCTEXT_NO_SALARY, u"--", u"--"},
        {PCTEXT_NONE, u"None", u"Keine"},
        {PCMTEXT_TOP_TITLE, u"Created Players", u"Erstellte Spieler"},
        {PCMTEXT_NEW_ENTRY, u"Create New Player", u"Neuen Spieler erstellen"},
        {PCMTEXT_ENTRY, u"{0:NAME}", u"{0:NAME}"},
        {PCMTEXT_TITLE_NEW, u"Create Player", u"Spieler erstellen"},
        {PCMTEXT_TITLE_EDIT, u"Edit Player", u"Spieler bearbeiten"},
        {PCMTEXT_HINT_TOP, u"Choose", u"W\u00e4hlen"},
        {PCMTEXT_HINT_TOP_DELETE, u"Delete", u"L\u00f6schen"},
        {PCMTEXT_HINT_ROWS, u"Change", u"\u00c4ndern"},
        {PCMTEXT_HINT_ROWS_BACK, u"Back", u"Zur\u00fcck"},
        {PCMTEXT_HINT_FIXED, u"Rotate", u"Drehen"},
        {PCMTEXT_HINT_DONE_NEW, u"Create", u"Erstellen"},
        {PCMTEXT_HINT_DONE_EDIT, u"Save", u"Speichern"},
        {PCMTEXT_ASK_DONE_NEW, u"Create {0:NAME}?", u"{0:NAME} erstellen?"},
        {PCMTEXT_ASK_DONE_EDIT, u"Save the changes to {0:NAME}?", u"\u00c4nderungen an {0:NAME} speichern?"},
        {PCMTEXT_ASK_ASSIGN, u"Put the new player on a team?", u"Den neuen Spieler einem Team geben?"},
        {PCMTEXT_ASK_DELETE, u"Delete {0:NAME}?", u"{0:NAME} l\u00f6schen?"},
        {PCMTEXT_ON_A_TEAM, u"{0:NAME} plays for {1:NAME} and cannot be deleted.",
         u"{0:NAME} spielt f\u00fcr {1:NAME} und kann nicht gel\u00f6scht werden."},
        {PCMTEXT_TEAM_FULL, u"{0:NAME} has no room for another player.", u"{0:NAME} hat keinen Platz mehr."},
        {PCMTEXT_ASSIGN_TITLE, u"Choose a Team", u"Team w\u00e4hlen"},
        {PCMTEXT_ASSIGN_ENTRY, u"{0:NAME}", u"{0:NAME}"},
        {PCMTEXT_ASK_QUIT_NEW, u"Leave without creating this player?", u"Ohne diesen Spieler verlassen?"},
        {PCMTEXT_ASK_QUIT_EDIT, u"Leave without saving {0:NAME}?", u"Ohne {0:NAME} zu speichern verlassen?"},
        {PCMTEXT_PREV_CATEGORY, u"Previous", u"Zur\u00fcck"},
        {PCMTEXT_NEXT_CATEGORY, u"Next", u"Weiter"},
    };
    // The language is chosen during the copy, so the static table suits both and a later call may
    // pass the other flag.
    for (const ROW& r : kRows) rows->push_back({r.id, german ? r.de : r.en});
    // Equal wording still needs a row per id: "Sign Players" stands here twice, once as a title
    // and once as a hint.
    static const ROW kTeamRows[] = {
        {TCTEXT_TOP_TITLE, u"Created Teams", u"Erstellte Teams"},
        {TCTEXT_NEW_ENTRY, u"Create New Team", u"Neues Team erstellen"},
        {TCTEXT_ENTRY, u"{0:NAME}", u"{0:NAME}"},
        {TCTEXT_TITLE_NEW, u"Create Team", u"Team erstellen"},
        {TCTEXT_TITLE_EDIT, u"Edit Team", u"Team bearbeiten"},
        {TCTEXT_CATEGORY, u"Team", u"Team"},
        {TCTEXT_ASK_DELETE, u"Delete {0:NAME}?", u"{0:NAME} l\u00f6schen?"},
        {TCTEXT_ASK_RELEASE, u"Release {0:NAME}?", u"{0:NAME} entlassen?"},
        {TCTEXT_SIGNED, u"{0:NAME} signed.", u"{0:NAME} verpflichtet."},
        {TCTEXT_ROSTER_FULL, u"The roster is full.", u"Der Kader ist voll."},
        {TCTEXT_NO_SIGNING_SLOT, u"No more players can be signed.", u"Es k\u00f6nnen keine Spieler mehr verpflichtet werden."},
        {TCTEXT_TOO_FEW, u"A team needs twelve players.", u"Ein Team braucht zw\u00f6lf Spieler."},
        {TCTEXT_ASK_QUIT_NEW, u"Leave without creating this team?", u"Ohne dieses Team verlassen?"},
        {TCTEXT_ASK_QUIT_EDIT, u"Leave {0:NAME}?", u"{0:NAME} verlassen?"},
        {TCTEXT_SIGN_TITLE, u"Sign Players", u"Spieler verpflichten"},
        {TCTEXT_HINT_TOP, u"Choose", u"W\u00e4hlen"},
        {TCTEXT_HINT_ROWS, u"Change", u"\u00c4ndern"},
        {TCTEXT_HINT_DONE, u"Sign Players", u"Spieler verpflichten"},
        {TCTEXT_SIGN_FOR, u"Sign Players for {0:NAME}", u"Spieler f\u00fcr {0:NAME} verpflichten"},
        {TCTEXT_CITY_TITLE, u"Enter the city", u"Stadt eingeben"},
        {TCTEXT_SHORT_TITLE, u"Enter the abbreviation", u"K\u00fcrzel eingeben"},
        {TCTEXT_NICKNAME_TITLE, u"Enter the nickname", u"Beinamen eingeben"},
        {TCTEXT_COACH_FIRST_TITLE, u"Enter the coach's first name", u"Vorname des Trainers"},
        {TCTEXT_COACH_LAST_TITLE, u"Enter the coach's last name", u"Nachname des Trainers"},
    };
    for (const ROW& r : kTeamRows) rows->push_back({r.id, german ? r.de : r.en});
    static const char16_t* const kTeamLabels[] = {u"Identity", u"City", u"Abbreviation", u"Nickname", u"Play Set",
                                                  u"Coach First Name", u"Coach Last Name"};
    // The 7 is the length of kTeamLabels. Ids advance by 0x10 per label, so "Coach Last Name" at r
    // = 6 gets TCTEXT_LABEL_FIRST + 0x60.
    for (uint32_t r = 0; r < 7; ++r) rows->push_back({TCTEXT_LABEL_FIRST + 0x10u * r, kTeamLabels[r]});
    // Ids count from 0 but captions from 1: n = 0 takes the first id and reads "Identity 1". The
    // play sets below do the same.
    for (int32_t n = 0; n < TEAM_CREATE_IDENTITIES; ++n)
        rows->push_back({TCTEXT_IDENTITY_FIRST + 0x10u * static_cast<uint32_t>(n), Numbered(u"Identity", n + 1)});
    for (int32_t n = 0; n < TEAM_CREATE_PLAY_SETS; ++n)
        rows->push_back({TCTEXT_PLAY_SET_FIRST + 0x10u * static_cast<uint32_t>(n), Numbered(u"Play Set", n + 1)});
    // Stops one short of PLAYER_CREATE_CATEGORIES, so the last category number gets no name from
    // this loop.
    for (int32_t c = 0; c < PLAYER_CREATE_CATEGORIES - 1; ++c)
        rows->push_back({PCTEXT_CATEGORY_FIRST + 0x10u * static_cast<uint32_t>(c), german ? kCategoriesDe[c] : kCategories[c]});
    // There is an id for every pairing of position and preset, with the presets of one position
    // next to each other. The remainder picks the name: with three presets, p = 4 is the second
    // position's "Star".
    for (int32_t p = 0; p < PLAYER_CREATE_POSITIONS * PLAYER_CREATE_PRESETS; ++p)
        rows->push_back({PCTEXT_PRESET_FIRST + 0x10u * static_cast<uint32_t>(p), kPresets[p % PLAYER_CREATE_PRESETS]});
    AddLabels(rows, PLAYER_CREATE_CAT_VITALS, kVitals, 8);
    AddLabels(rows, PLAYER_CREATE_CAT_GENERAL, kGeneral, 6);
    AddLabels(rows, PLAYER_CREATE_CAT_HAIR, kHair, 5);
    // Row 0 of this category has a caption of its own, so the sliders start at row 1 and their
    // number equals their row. The loop therefore runs up to and including
    // PLAYER_CREATE_FACE_SLIDERS.
    rows->push_back({PlayerCreate_LabelText(PLAYER_CREATE_CAT_FACE, 0), u"Face"});
    for (int32_t r = 1; r <= PLAYER_CREATE_FACE_SLIDERS; ++r)
        rows->push_back({PlayerCreate_LabelText(PLAYER_CREATE_CAT_FACE, r), Numbered(u"Face Shape", r)});
    AddLabels(rows, PLAYER_CREATE_CAT_TATTOO, kTattoo, 6);
    AddLabels(rows, PLAYER_CREATE_CAT_ACCESSORIES, kAccessories, 12);
    AddLabels(rows, PLAYER_CREATE_CAT_SHOES, kShoes, 3);
    // Laid out like the face rows: the preset takes row 0 and the ratings fill rows 1 to 29 under
    // their own numbers.
    rows->push_back({PlayerCreate_LabelText(PLAYER_CREATE_CAT_ATTRIBUTES, 0), u"Preset"});
    for (int32_t r = 1; r <= 29; ++r)
        rows->push_back({PlayerCreate_LabelText(PLAYER_CREATE_CAT_ATTRIBUTES, r), Numbered(u"Rating", r)});
    // No leading row here, so the rows start at 0 and the caption adds one: row 15 reads "Tendency
    // 16".
    for (int32_t r = 0; r < 16; ++r)
        rows->push_back({PlayerCreate_LabelText(PLAYER_CREATE_CAT_TENDENCIES, r), Numbered(u"Tendency", r + 1)});
    AddLabels(rows, PLAYER_CREATE_CAT_SIGNATURE, kSignature, 5);
    AddLabels(rows, PLAYER_CREATE_CAT_CONTRACT, kContract, 3);
    // The salary years follow the three kContract labels, which hold rows 0 to 2: y = 0 is row 3,
    // "Salary Year 1". A further label in kContract would need this offset raised as well, or its
    // id would be used twice.
    for (int32_t y = 0; y < PLAYER_CREATE_CONTRACT_YEARS; ++y)
        rows->push_back({PlayerCreate_LabelText(PLAYER_CREATE_CAT_CONTRACT, y + 3), Numbered(u"Salary Year", y + 1)});
}
