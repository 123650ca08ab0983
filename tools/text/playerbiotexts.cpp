/*
 * Builds the sample biographies in two halves: worded text rows, and a keyed table that leads from
 * a biography's number to the ids of those rows. PlayerBioTexts_LineId and
 * PlayerBioTexts_HometownId link the halves, so both must cover the same biographies and lines.
 */
#include "tools/text/playerbiotexts.h"

#include <cstdio>
#include <string>

#include "core/hash.h"
#include "tools/roster/rosterwriter.h"
#include "tools/roster/sampleclubs.h"

namespace {

// Biography 0 (the generic one) has three lines; every other id two and a hometown.
constexpr int32_t kGenericLines = 3;
constexpr uint32_t kTextBase = 0x5B1C0001u;  // odd: static text ids

uint32_t Key(uint32_t id)
{
    // Room for seven digits and the terminator; snprintf would cut a longer number short and give
    // it another biography's key.
    char digits[8];
    std::snprintf(digits, sizeof digits, "%u", id);
    std::u16string wide(digits, digits + std::char_traits<char>::length(digits));
    return Hash_Wide(wide.c_str());
}

// Copies byte by byte, which is right for ASCII alone; an umlaut in the sentences passed in would
// come out wrong.
std::u16string Widen(const std::string& s) { return std::u16string(s.begin(), s.end()); }

}  // namespace

// Each biography spans eight ids, of which the odd four are used: offsets 0, 2 and 4 for lines, 6
// for the hometown. Biography 3 has its lines at 0x5B1C0019 and 0x5B1C001B and its hometown at
// 0x5B1C001F. A fourth line would collide with the hometown.
uint32_t PlayerBioTexts_LineId(uint32_t bioId, int32_t line) { return kTextBase + 8u * bioId + 2u * static_cast<uint32_t>(line); }
uint32_t PlayerBioTexts_HometownId(uint32_t bioId) { return kTextBase + 8u * bioId + 6u; }

void PlayerBioTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    static const char16_t* const kGenericEn[kGenericLines] = {
        u"A professional who works on his game every day.", u"Known around the league as a good teammate.",
        u"Keeps himself ready for whatever the coach asks."};
    static const char16_t* const kGenericDe[kGenericLines] = {
        u"Ein Profi, der jeden Tag an seinem Spiel arbeitet.", u"In der Liga als guter Mitspieler bekannt.",
        u"Ist bereit f\u00fcr alles, was der Trainer verlangt."};
    for (int32_t k = 0; k < kGenericLines; ++k) rows->push_back({PlayerBioTexts_LineId(0, k), german ? kGenericDe[k] : kGenericEn[k]});
    for (uint32_t id = 1; id <= ROSTER_SAMPLE_BIOS; ++id) {
        const std::string n = std::to_string(id);
        const std::string college = std::to_string(id % 3);
        rows->push_back({PlayerBioTexts_LineId(id, 0),
                         Widen(german ? "Spielte vier Jahre am College " + college + "." : "Played four years at College " + college + ".")});
        rows->push_back({PlayerBioTexts_LineId(id, 1),
                         Widen(german ? "Trug als Jugendlicher schon die Nummer " + n + "." : "Has worn number " + n + " since his school days.")});
        rows->push_back({PlayerBioTexts_HometownId(id), SampleClub_Of(5 + 10 * static_cast<int32_t>(id % 2)).city});
    }
}

KEYED_STRING_TABLE PlayerBioTexts_SampleTable()
{
    KEYED_STRING_TABLE t{Hash_Wide(u"playerbio"), {}};
    const uint32_t value = Hash_Wide(u"value"), hometown = Hash_Wide(u"hometown");
    for (int32_t k = 0; k < kGenericLines; ++k) t.rows.push_back({Key(0), value, PlayerBioTexts_LineId(0, k)});
    for (uint32_t id = 1; id <= ROSTER_SAMPLE_BIOS; ++id) {
        for (int32_t k = 0; k < 2; ++k) t.rows.push_back({Key(id), value, PlayerBioTexts_LineId(id, k)});
        t.rows.push_back({Key(id), hometown, PlayerBioTexts_HometownId(id)});
    }
    return t;
}
