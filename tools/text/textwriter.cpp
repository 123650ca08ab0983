/*
 * Turns rows of ids and texts into byte blocks, puts the blocks into archives as resources, and
 * saves the archives. A language's rows pass through TextTable_WriteBlock and LanguageWriter to
 * Loc_WriteArchives, which adds the index file loc.iff; keyed strings take a shorter path of their
 * own with a different row layout. The second half gathers the sample wordings in English or
 * German and writes them by that route. The sample fonts draw their character set from the same
 * wordings, so a new text can also change the font archive. Failures reach the caller as a false
 * result or an empty byte list.
 */
#include "tools/text/textwriter.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/screenshotview.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/playername.h"
#include "common/code/menus/menulist.h"
#include "common/code/roster/packeddate.h"

#include "tools/text/drilltexts.h"

#include "tools/text/franchisetexts.h"
#include "tools/text/playerbiotexts.h"
#include "tools/text/savetexts.h"
#include "tools/text/textparamtexts.h"

#include "tools/text/overlaytexts.h"
#include "tools/text/createtexts.h"
#include "tools/text/teamselecttexts.h"
#include "tools/text/ingamemenutexts.h"
#include "tools/text/commonscreentexts.h"
#include "tools/text/leaguescreentexts.h"
#include "tools/text/pausemenutexts.h"
#include "tools/text/awardtexts.h"
#include "tools/text/draftscreentexts.h"
#include "tools/text/settingstexts.h"
#include "tools/text/standingstexts.h"
#include "tools/text/statstexts.h"
#include "tools/text/seasontexts.h"
#include "tools/text/franchisescreentexts.h"
#include "tools/text/playoffscreentexts.h"
#include "tools/text/optionscreentexts.h"
#include "tools/text/loadingtexts.h"
#include "tools/text/tutorialtexts.h"
#include "tools/text/playeditortexts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tools/scene/scene.h"
#include "tools/text/fontwriter.h"

namespace {

constexpr NAME_HASH kDram = 0xBB05A9C1u;
constexpr NAME_HASH kTextKey = 0x0D1E4A73u;  // TEXT
// A language's main and patch tables share the resource name kTextKey, so only these two types
// tell them apart.
constexpr NAME_HASH kMainType = 0xA423B39Eu;
constexpr NAME_HASH kPatchType = 0x9ABA0AB5u;

// Overwrites four bytes in the machine's own byte order. The buffer must already reach at + 4,
// since nothing here grows it or checks the range; memcpy puts no alignment demand on the offset.
void Put(std::vector<uint8_t>& b, uint32_t at, uint32_t v)
{
    std::memcpy(&b[at], &v, 4);
}

// A self-relative reference from the field at `field` to `target`, stored plus 1.
uint32_t Ref(uint32_t field, uint32_t target)
{
    // A field at 8 pointing to 48 stores 41. Because of the added 1, a reference to the field's
    // own position is 1 and not 0, which leaves 0 free to mean that there is no target.
    return target - field + 1;
}

// Fills the digits from the right, taking the lowest four bits each round. The length is fixed at
// eight, so leading zeros stay: 0x1F gives "0000001f".
std::string Hex(uint32_t v)
{
    static const char digits[] = "0123456789abcdef";
    std::string s(8, '0');
    for (int i = 7; i >= 0; --i, v >>= 4) s[i] = digits[v & 15];
    return s;
}

}  // namespace

// Lays out a 48-byte header, one 8-byte entry per row (id, then text reference) and the UTF-16
// texts. With the two rows "OK" and "No", the entries lie at 48 and 56 and the texts at 64 and 70,
// so the first entry's reference at 52 holds 13. The rows come in by value because sorting
// reorders them, and the caller's list must keep its order.
std::vector<uint8_t> TextTable_WriteBlock(std::vector<TEXT_TABLE_ROW> rows, bool sort)
{
    if (sort) {
        // Ids are ordered as unsigned numbers. A stable sort keeps rows with the same id in the
        // order they were added, so duplicates are neither dropped nor shuffled.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const TEXT_TABLE_ROW& a, const TEXT_TABLE_ROW& b) { return a.id < b.id; });
    }
    const uint32_t header = 48;
    const uint32_t entries = header;
    uint32_t textAt = entries + 8 * static_cast<uint32_t>(rows.size());
    uint32_t size = textAt;
    // This sum has to follow the same rule as the write loop below: rows without hasText take no
    // space, the others take their length plus a terminator. If the two drift apart, the copy runs
    // past the buffer or leaves a gap.
    for (const TEXT_TABLE_ROW& r : rows) {
        if (r.hasText) size += 2 * static_cast<uint32_t>(r.text.size() + 1);
    }
    // The size is rounded up to a multiple of 4, so 62 becomes 64. The zero fill also supplies
    // each text's terminator, the unset header fields and the empty references, none of which is
    // written later.
    std::vector<uint8_t> b((size + 3) & ~3u, 0);
    Put(b, 4, static_cast<uint32_t>(rows.size()));
    Put(b, 8, rows.empty() ? 0 : Ref(8, entries));
    for (uint32_t i = 0; i < rows.size(); ++i) {
        uint32_t e = entries + 8 * i;
        Put(b, e, rows[i].id);
        // A row without text still has its id in the table; its reference stays 0.
        if (!rows[i].hasText) continue;
        Put(b, e + 4, Ref(e + 4, textAt));
        std::memcpy(&b[textAt], rows[i].text.data(), 2 * rows[i].text.size());
        // Steps over the text and its terminator, two bytes per character: "OK" moves the position
        // on by 6.
        textAt += 2 * static_cast<uint32_t>(rows[i].text.size() + 1);
    }
    return b;
}

namespace {

// The block has to come from AddBlock on the same writer. Callers that leave out the last argument
// get a table sorted by id.
void AddTable(ARCHIVE_WRITER& w, uint32_t block, const std::vector<TEXT_TABLE_ROW>& rows, NAME_HASH name,
              NAME_HASH type, bool sorted = true)
{
    uint32_t r = w.AddResource(name, type);
    w.SetData(r, block, TextTable_WriteBlock(rows, sorted));
}

// The sorted flag of the language applies to the main table only; the patch table is always
// sorted. A language with an empty patch gets no patch resource, instead of a table with no rows.
ARCHIVE_WRITER LanguageWriter(const LOC_LANGUAGE& l)
{
    ARCHIVE_WRITER w;
    uint32_t block = w.AddBlock(kDram, kDram, 16);
    AddTable(w, block, l.main, kTextKey, kMainType, l.sorted);
    if (!l.patch.empty()) AddTable(w, block, l.patch, kTextKey, kPatchType);
    return w;
}

}  // namespace

std::vector<uint8_t> TextTable_WriteArchive(const std::vector<TEXT_TABLE_ROW>& rows, NAME_HASH name, NAME_HASH type)
{
    ARCHIVE_WRITER w;
    uint32_t block = w.AddBlock(kDram, kDram, 16);
    AddTable(w, block, rows, name, type);
    return w.WriteStatic();
}

// The result starts with loc.iff, followed by one archive per language in the order given. The
// writers are kept alongside the finished bytes because the regions of loc.iff are worked out from
// all of them together.
std::vector<LOC_FILE> Loc_WriteArchives(const std::vector<LOC_LANGUAGE>& languages, const std::u16string& memberFolder)
{
    std::vector<LOC_FILE> files;
    std::vector<ARCHIVE_WRITER> writers;
    std::vector<CONTEXTSET_MEMBER> members;
    for (const LOC_LANGUAGE& l : languages) {
        writers.push_back(LanguageWriter(l));
        // Member 0x2C830200 becomes "loc_2c830200.iff". Copying the name character by character
        // into UTF-16 on the next line works because it holds ASCII only.
        std::string name = "loc_" + Hex(l.member) + ".iff";
        members.push_back({l.member, memberFolder + std::u16string(name.begin(), name.end())});
        files.push_back({name, writers.back().WriteStatic()});
    }
    std::vector<const ARCHIVE_WRITER*> all;
    // The addresses are taken only once writers has stopped growing; a later push_back could move
    // the elements and leave these pointers dangling.
    for (const ARCHIVE_WRITER& w : writers) all.push_back(&w);
    std::vector<CONTEXTSET_REGION> regions;
    uint32_t arena = 0;
    Archive_FitContextSet(all, &regions, &arena);
    // loc.iff can be written only after the loop, when members and regions are complete, and is
    // then inserted ahead of the member files.
    files.insert(files.begin(), LOC_FILE{"loc.iff", Archive_WriteContextSet(regions, members, arena, 16)});
    return files;
}

// All archives are built in memory before the first one is saved. Saving stops at the first
// failure, and files already written stay in the folder, so a false result can leave a partial set
// with loc.iff in it.
bool Loc_SaveArchives(const std::vector<LOC_LANGUAGE>& languages, const std::string& folder,
                      const std::u16string& memberFolder)
{
    for (const LOC_FILE& f : Loc_WriteArchives(languages, memberFolder)) {
        if (!Archive_SaveFile(folder + "/" + f.name, f.bytes)) return false;
    }
    return true;
}

// Writes the row count, a reference to the rows, and then 12 bytes per row: key0, key1 and value.
// Two rows take 8 + 24 = 32 bytes. The rows keep the order they are given in; nothing is sorted
// here, in contrast to TextTable_WriteBlock.
std::vector<uint8_t> KeyedStrings_WriteBlock(const std::vector<KEYED_STRING_ROW>& rows)
{
    std::vector<uint8_t> b(8 + 12 * rows.size(), 0);
    Put(b, 0, static_cast<uint32_t>(rows.size()));
    // The rows start right behind this field, so the reference is 8 - 4 + 1 = 5, or 0 when the
    // table is empty.
    Put(b, 4, rows.empty() ? 0 : Ref(4, 8));
    for (uint32_t i = 0; i < rows.size(); ++i) {
        Put(b, 8 + 12 * i, rows[i].key0);
        Put(b, 12 + 12 * i, rows[i].key1);
        Put(b, 16 + 12 * i, rows[i].value);
    }
    return b;
}

// Adds one resource per table to a writer that the caller owns, so keyed strings can share an
// archive with other resources. The block must belong to that writer.
void KeyedStrings_AddTables(ARCHIVE_WRITER* writer, uint32_t block, const std::vector<KEYED_STRING_TABLE>& tables)
{
    for (const KEYED_STRING_TABLE& t : tables) {
        uint32_t r = writer->AddResource(t.name, KEYED_STRING_TYPE);
        writer->SetData(r, block, KeyedStrings_WriteBlock(t.rows));
    }
}

std::vector<uint8_t> KeyedStrings_WriteArchive(const std::vector<KEYED_STRING_TABLE>& tables)
{
    ARCHIVE_WRITER w;
    KeyedStrings_AddTables(&w, w.AddBlock(kDram, kDram, 16), tables);
    return w.WriteStatic();
}

namespace {

// Collects one language's complete row list. Names and ids sit in parallel arrays, so position i
// must mean the same thing in the English, the German and the id array. Parts of the list, such as
// the measurement patterns and the statistic messages, are in English whichever language is asked
// for.
std::vector<TEXT_TABLE_ROW> SampleTexts(bool german)
{
    static const char16_t* const kDaysEn[7] = {u"Monday", u"Tuesday", u"Wednesday", u"Thursday",
                                               u"Friday", u"Saturday", u"Sunday"};
    static const char16_t* const kDaysDe[7] = {u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag",
                                               u"Freitag", u"Samstag", u"Sonntag"};
    static const uint32_t kDayIds[7] = {0x8CC8E05C, 0x9DABDB0C, 0x4F41B92B, 0xBFA8012B, 0x5E744FDD, 0xEAC2A7B0,
                                        0x490325CB};
    static const char16_t* const kMonthsEn[12] = {u"January", u"February", u"March",     u"April",
                                                  u"May",     u"June",     u"July",      u"August",
                                                  u"September", u"October", u"November", u"December"};
    static const char16_t* const kMonthsDe[12] = {u"Januar", u"Februar", u"M\u00e4rz",    u"April",
                                                  u"Mai",    u"Juni",    u"Juli",         u"August",
                                                  u"September", u"Oktober", u"November", u"Dezember"};
    static const uint32_t kMonthIds[12] = {0x5CDA4EBF, 0x76872786, 0xF41D619C, 0x786E1C9E, 0xDC205951, 0xF96E5DFF,
                                           0x74E6197E, 0xED303A04, 0xF7B5EC2F, 0x719C9818, 0xE9FA3302, 0xD303EBCB};
    // The measurement, number and date parameters' patterns (in english in both members).
    std::vector<TEXT_TABLE_ROW> rows = TextParamTexts_Sample();
    for (const TEXT_TABLE_ROW& r : StatMsgTexts_Sample()) rows.push_back(r);
    // The bit is set here because some of the listed ids lack it: 0x8CC8E05C goes in as
    // 0x8CC8E05D, while 0x4F41B92B is unchanged.
    for (int i = 0; i < 7; ++i) rows.push_back({kDayIds[i] | 1u, german ? kDaysDe[i] : kDaysEn[i]});
    for (int i = 0; i < 12; ++i) rows.push_back({kMonthIds[i] | 1u, german ? kMonthsDe[i] : kMonthsEn[i]});
    // The same names under the ids the date texts show them by.
    for (uint32_t i = 0; i < DATE_MONTH_NAME_COUNT; ++i) rows.push_back({DATE_MONTH_NAME_TEXTS[i], german ? kMonthsDe[i] : kMonthsEn[i]});
    // The date texts' formats: the month (or the day, by the date order) first, then the other
    // and the year.
    static const char16_t* const kDateFormatsEn[DATE_TEXT_COUNT] = {u"-", u"{0}:{1:D2} {2}", u"am", u"pm", u"{0} {1} {2}", u"{0}/{1}"};
    static const char16_t* const kDateFormatsDe[DATE_TEXT_COUNT] = {u"-", u"{0}:{1:D2} {2}", u"vorm.", u"nachm.", u"{0} {1} {2}", u"{0}.{1}."};
    // Date_GetFormatTextId(i) decides which id gets format i, so the format arrays must follow
    // that function's numbering.
    for (uint32_t i = 0; i < DATE_TEXT_COUNT; ++i)
        rows.push_back({Date_GetFormatTextId(i) | 1u, german ? kDateFormatsDe[i] : kDateFormatsEn[i]});
    // Language names as the language menu shows them.
    rows.push_back({0xFA075DD4u | 1u, german ? u"Englisch" : u"English"});
    rows.push_back({0x1B1D9609u | 1u, german ? u"Deutsch" : u"German"});
    // The notice under the boot logo (its id is the boot scene's text field's).
    rows.push_back({0x7A3D2E51u, german ? u"Eine simulierte Liga. Alle Namen sind erfunden."
                                        : u"A simulated league. Every name is made up."});
    // The message popups' title.
    rows.push_back({0x67216CF5u, german ? u"Hinweis" : u"Notice"});
    // The grade announcements (text k: 0x6B2E4001 + 2k).
    static const char16_t* const kGradeEn[40] = {
        u"Good pass", u"Drew the foul", u"Good on-ball defense", u"Good help position", u"Good spacing",
        u"Good hustle", u"Good floor balance", u"Shot selection", u"Offensive rebound", u"Took the charge",
        u"Forced the turnover", u"Blocked shot", u"Contested the shot", u"Good trap", u"Good deflection",
        u"Boxed out", u"Trapped on the sideline", u"Defensive rebound", u"Steal", u"Great play",
        u"Loose ball recovered", u"Made all three free throws", u"Held the ball too long", u"Charging foul",
        u"Bad play", u"Gave up the lane", u"Turnover", u"Out of position", u"Too close to a teammate",
        u"Gave up the offensive rebound", u"Bad foul", u"Let his man score", u"Fouled the shooter",
        u"Lost his man", u"Offensive goaltending", u"Goaltending", u"Missed both free throws",
        u"Missed all free throws", u"Personal foul", u"Clutch basket",
    };
    static const char16_t* const kGradeDe[40] = {
        u"Guter Pass", u"Foul gezogen", u"Gute Verteidigung am Ball", u"Gute Hilfsposition", u"Guter Abstand",
        u"Guter Einsatz", u"Gute Raumaufteilung", u"Wurfauswahl", u"Offensivrebound", u"Offensivfoul gezogen",
        u"Ballverlust erzwungen", u"Geblockt", u"Wurf gest\u00f6rt", u"Gute Falle", u"Gut abgef\u00e4lscht",
        u"Ausgeblockt", u"An der Seitenlinie gestellt", u"Defensivrebound", u"Ballgewinn", u"Starke Aktion",
        u"Freien Ball erobert", u"Alle drei Freiw\u00fcrfe getroffen", u"Ball zu lange gehalten", u"Offensivfoul",
        u"Schwache Aktion", u"Zone preisgegeben", u"Ballverlust", u"Falsch postiert", u"Zu nah am Mitspieler",
        u"Offensivrebound zugelassen", u"Unn\u00f6tiges Foul", u"Gegenspieler punkten lassen", u"Werfer gefoult",
        u"Gegenspieler verloren", u"Offensives Goaltending", u"Goaltending", u"Beide Freiw\u00fcrfe vergeben",
        u"Alle Freiw\u00fcrfe vergeben", u"Pers\u00f6nliches Foul", u"Wichtiger Korb",
    };
    // Going up by 2 from an odd start keeps every id odd. Index 18, "Steal" or "Ballgewinn", gets
    // 0x6B2E4025, so inserting a line in the middle of either array would shift all the later
    // texts to other ids.
    for (uint32_t k = 0; k < 40; ++k) rows.push_back({0x6B2E4001u + 2u * k, german ? kGradeDe[k] : kGradeEn[k]});
    // The popups' own words: the answers, the loading screen, the wait title and the option bar's mark.
    rows.push_back({0xA9320107u | 1u, u"OK"});
    rows.push_back({0xA7249B30u | 1u, german ? u"Ja" : u"Yes"});
    rows.push_back({0xFB2C0645u | 1u, german ? u"Nein" : u"No"});
    rows.push_back({0x524FC1FEu | 1u, german ? u"Wird geladen" : u"Loading"});
    rows.push_back({0xF4330D39u | 1u, german ? u"Bitte warten" : u"Please wait"});
    // The answer asked of a received challenge.
    rows.push_back({0x2B7D59B1u, german ? u"Herausforderung" : u"Challenge"});
    rows.push_back({0x34576A7Du, german ? u"Diese Herausforderung ablehnen?" : u"Decline this challenge?"});
    rows.push_back({0xA097816Cu | 1u, u">"});
    // What follows a popup's item row while its spinner runs.
    rows.push_back({POPUP_ITEM_SUFFIX_TEXT | 1u, u"..."});
    // The roster's position names, short and long (5: any position), and the no-position texts.
    static const char16_t* const kPositionsEn[2][6] = {{u"PG", u"SG", u"SF", u"PF", u"C", u"Any"},
                                                       {u"Point guard", u"Shooting guard", u"Small forward",
                                                        u"Power forward", u"Centre", u"Any position"}};
    static const char16_t* const kPositionsDe[2][6] = {{u"PG", u"SG", u"SF", u"PF", u"C", u"Alle"},
                                                       {u"Aufbauspieler", u"Shooting Guard", u"Small Forward",
                                                        u"Power Forward", u"Center", u"Jede Position"}};
    // The step of 2 leaves the low bit as the base constant has it; p = 5, the entry for any
    // position, lands at base + 10.
    for (uint32_t p = 0; p < 6; ++p) {
        rows.push_back({ROSTERTEXT_POSITION + 2u * p, german ? kPositionsDe[0][p] : kPositionsEn[0][p]});
        rows.push_back({ROSTERTEXT_POSITION2 + 2u * p, german ? kPositionsDe[1][p] : kPositionsEn[1][p]});
    }
    // The player names' formats and fixed pieces (first part, then the last name, the number, the position).
    const struct {
        uint32_t id;
        const char16_t* text;
    } kNameFormats[] = {{PLAYERNAME_TEXT_PAIR, u"{0} {1}"},         {PLAYERNAME_TEXT_ONE, u"{0}"},
                        {PLAYERNAME_TEXT_HASH_NUMBER, u"#{0}"},     {PLAYERNAME_TEXT_INITIAL, u"{0}{1}"},
                        {PLAYERNAME_TEXT_TRIPLE_A, u"{0}, {1} {2}"}, {PLAYERNAME_TEXT_TRIPLE_B, u"{0} {1} {2}"},
                        {PLAYERNAME_TEXT_TRIPLE_C, u"{0} {1} {2}"}, {PLAYERNAME_TEXT_PAIR_B, u"{0} {1}"},
                        {PLAYERNAME_TEXT_QUADRUPLE, u"{0} {1} {2} {3}"}, {PLAYERNAME_TEXT_EMPTY, u""},
                        {PLAYERNAME_TEXT_INITIAL_SUFFIX, u"."},     {PLAYERNAME_TEXT_DOUBLE_ZERO_SIGN, u"#00"},
                        {PLAYERNAME_TEXT_DOUBLE_ZERO, u"00"},       {PLAYERNAME_TEXT_NO_PLAYER, u"-"},
                        {PLAYERNAME_TEXT_SEPARATOR, u" "},          {PLAYERNAME_TEXT_ELLIPSIS, u"..."}};
    // These formats hold no words to translate, so both languages get the same rows.
    for (const auto& f : kNameFormats) rows.push_back({f.id, f.text});
    // The list cells' number formats and heading marks.
    const struct {
        uint32_t id;
        const char16_t* text;
    } kListFormats[] = {{LIST_TEXT_INT, u"{0}"},          {LIST_TEXT_PERCENT, u"{0}%"},     {LIST_TEXT_FLOAT, u"{0:F1}"},
                        {LIST_TEXT_OVER, u"+{0}"},        {LIST_TEXT_UNDER, u"-{0}"},       {LIST_TEXT_FLOAT_ALT, u"{0:F2}"},
                        {LIST_TEXT_HALF, u"{0}.5"},       {LIST_TEXT_NONE, u"-"},           {LIST_TEXT_WHOLE, u"1.000"},
                        {LIST_TEXT_NEGATIVE, u"-"},       {LIST_TEXT_FRACTION, u".{0}{1}{2}"}, {LIST_TEXT_ASCENDING, u"{0} ^"},
                        {LIST_TEXT_DESCENDING, u"{0} v"}, {LIST_TEXT_DECORATION, u"{0}"}, {LIST_TEXT_BLANK, u""}};
    for (const auto& f : kListFormats) rows.push_back({f.id | 1u, f.text});
    // The five role classes (starter to development), as the role lists and the contracts name them.
    static const char16_t* const kRoleClasses[2][ROSTER_ROLE_CLASSES] = {
        {u"Starter", u"Sixth Man", u"Rotation", u"Bench", u"Development"},
        {u"Starter", u"Sechster Mann", u"Rotation", u"Bank", u"Entwicklung"}};
    for (uint32_t c = 0; c < ROSTER_ROLE_CLASSES; ++c) rows.push_back({RoleClass_GetTextId(c), kRoleClasses[german ? 1 : 0][c]});
    // Each class's sub-roles, as many as the class uses.
    static const char16_t* const kSubRoles[2][ROSTER_ROLE_CLASSES][4] = {
        {{u"Franchise Player", u"Star", u"Starter"}, {u"Spark Plug", u"Bench Scorer", u"Sixth Man"},
         {u"Role Player", u"Defensive Stopper", u"Shooter", u"Energy Player"}, {u"Reserve", u"Veteran Presence"},
         {u"Prospect", u"Project", u"Young Talent"}},
        {{u"Franchise-Spieler", u"Star", u"Starter"}, {u"Antreiber", u"Bankscorer", u"Sechster Mann"},
         {u"Rollenspieler", u"Verteidiger", u"Sch\u00fctze", u"Energiespieler"}, {u"Reservist", u"Routinier"},
         {u"Talent", u"Projekt", u"Nachwuchs"}}};
    // The inner arrays have four slots, and those not listed are null: class 3 fills two, class 2
    // all four. RoleVariant_CountEntries must not exceed the number filled, because a text can't
    // be built from a null pointer.
    for (uint32_t c = 0; c < ROSTER_ROLE_CLASSES; ++c)
        for (int32_t v = 0; v < RoleVariant_CountEntries(c); ++v)
            rows.push_back({RoleVariant_GetTextId(c, static_cast<uint32_t>(v)), kSubRoles[german ? 1 : 0][c][v]});
    rows.push_back({ROSTERTEXT_NO_POSITION, u"-"});
    rows.push_back({ROSTERTEXT_NO_POSITION2, u"-"});
    // The save screens' question before a created highlight.
    rows.push_back({SCREENSHOT_TEXT_SAVE_QUESTION | 1u, german ? u"Dieses Highlight speichern?" : u"Save this highlight?"});
    // Each of these calls appends to the same list. Their order matters only for rows that share
    // an id, since the stable sort in TextTable_WriteBlock keeps such rows in the order they were
    // added.
    OverlayTexts_AddSample(&rows, german);
    PauseMenuTexts_AddSample(&rows, german);
    InGameMenuTexts_AddSample(&rows, german);
    LeagueScreenTexts_AddSample(&rows, german);
    CommonScreenTexts_AddSample(&rows, german);
    AwardTexts_AddSample(&rows, german);
    DraftScreenTexts_AddSample(&rows, german);
    StandingsTexts_AddSample(&rows, german);
    StatsTexts_AddSample(&rows, german);
    SeasonTexts_AddSample(&rows, german);
    LoadingTexts_AddSample(&rows, german);
    FranchiseTexts_AddSample(&rows, german);
    PlayerBioTexts_AddSample(&rows, german);
    CreateTexts_AddSample(&rows, german);
    TeamSelectTexts_AddSample(&rows, german);
    SettingsTexts_AddSample(&rows, german);
    PlayoffScreenTexts_AddSample(&rows, german);
    FranchiseScreenTexts_AddSample(&rows, german);
    OptionScreenTexts_AddSample(&rows, german);
    TutorialTexts_AddSample(&rows, german);
    PlayEditorTexts_AddSample(&rows, german);
    SaveTexts_AddSample(&rows, german);
    return rows;
}

}  // namespace

std::vector<TEXT_TABLE_ROW> TextSample_Rows(bool german)
{
    std::vector<TEXT_TABLE_ROW> rows = SampleTexts(german);
    // The drill texts are added for English only, so the German list has no rows from this source.
    if (!german)
        for (TEXT_TABLE_ROW& r : DrillTexts_EnglishRows()) rows.push_back(r);
    return rows;
}

// Writes three files: loc.iff, loc_2c830200.iff with the English rows and loc_a23440a1.iff with
// the German ones. The folder must be given without a closing slash, as one is added.
bool TextSample_WriteLoc(const std::string& folder)
{
    return Loc_SaveArchives({{0x2C830200u, TextSample_Rows(false), {}}, {0xA23440A1u, TextSample_Rows(true), {}}}, folder, u"");
}

namespace {

// The characters every sample font holds: printable Latin-1, the typographic marks texts use,
// and every character of the sample texts of every language.
std::vector<char16_t> SampleCharacters()
{
    std::vector<char16_t> chars;
    // The two ranges leave out 0x7F to 0x9F, which are control codes and have no glyph to draw.
    for (char16_t c = 0x20; c < 0x7F; ++c) chars.push_back(c);
    for (char16_t c = 0xA0; c <= 0xFF; ++c) chars.push_back(c);
    for (char16_t c : std::u16string(u"\u2013\u2014\u2018\u2019\u201C\u201D\u2022\u2026\u20AC\u2122")) chars.push_back(c);
    // Both languages go into one set, so a single font archive serves either of them. Characters
    // below 0x20, such as line breaks, are left out.
    for (bool german : {false, true}) {
        for (const TEXT_TABLE_ROW& r : TextSample_Rows(german))
            for (char16_t c : r.text)
                if (c >= 0x20) chars.push_back(c);
    }
    // Sorting has to come first, because std::unique removes only neighbouring duplicates. The
    // result is in ascending order with each character once.
    std::sort(chars.begin(), chars.end());
    chars.erase(std::unique(chars.begin(), chars.end()), chars.end());
    return chars;
}

// The settings in which the sample fonts may differ; the character set is common to them all. The
// name is hashed to give the resource name and also appears in the error output.
struct SAMPLE_FONT {
    const char* name;
    bool bold;
    float condense;
    float pageLinePixels;  // the line in texels of the page's first level
};

// Eight families of seven sizes (scales 0.25 to 1 of a 64/3-unit line: 8 to 32 pixels at
// 1280 x 720); the bold ones for headings and the score bug, and the narrow face of long headlines.
constexpr SAMPLE_FONT kSampleFonts[] = {
    {"font_0", false, 1.0f, 32.0f}, {"font_1", true, 1.0f, 32.0f}, {"font_2", false, 1.0f, 32.0f},
    {"font_3", true, 1.0f, 32.0f},  {"font_4", false, 1.0f, 32.0f}, {"font_5", true, 1.0f, 32.0f},
    {"font_6", false, 1.0f, 32.0f}, {"font_7", true, 1.0f, 32.0f},  {"font_small", false, 0.82f, 32.0f},
};

// Each font becomes one resource with its main data in the first block and its graphics, if there
// are any, in the second. The first font that fails ends the whole run: the error is printed with
// the font's name, and the empty result stands for failure, so no archive with only some of the
// fonts comes out.
std::vector<uint8_t> WriteFontsArchive()
{
    const std::vector<char16_t> chars = SampleCharacters();
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(kDram, kDram, 16);
    const uint32_t vram = w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    for (const SAMPLE_FONT& s : kSampleFonts) {
        FONT_WRITER_FACE face;
        face.typeface = FontWriter_TypefacePath(s.bold);
        face.condense = s.condense;
        face.pageLinePixels = s.pageLinePixels;
        std::vector<uint8_t> main, graphics;
        std::string error;
        if (!FontWriter_Write(face, chars, &main, &graphics, &error)) {
            std::fprintf(stderr, "%s (%s)\n", error.c_str(), s.name);
            return {};
        }
        const uint32_t r = w.AddResource(Hash_Narrow(s.name), 0xBEE27B85u);
        w.SetData(r, dram, main);
        if (!graphics.empty()) w.SetData(r, vram, graphics);
    }
    return w.WriteStatic();
}

}  // namespace

// The static is filled on the first call, and later calls only copy it. A failure is kept as well:
// if the first build gives an empty list, every later call in the process returns an empty list
// without trying again.
std::vector<uint8_t> TextSample_FontsArchive()
{
    // Written once a process: every caller reads the same bytes.
    static const std::vector<uint8_t> bytes = WriteFontsArchive();
    return bytes;
}

bool TextSample_WriteFonts(const std::string& folder)
{
    const std::vector<uint8_t> bytes = TextSample_FontsArchive();
    // The test for empty bytes comes first, so a failed font build returns false without touching
    // an existing fonts.iff.
    return !bytes.empty() && Archive_SaveFile(folder + "/fonts.iff", bytes);
}
