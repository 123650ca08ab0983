/*
 * Turns a key path such as HOME:Q1 into text appended to an output buffer, for two kinds of stored
 * game record. The public formatters unwrap the pointer to the record pointer; a writer then takes
 * the next key off the spec and compares its hash with known names. Side keys of the last game
 * hand the rest of the spec to a second writer. The records are read and never changed, and a key
 * that matches no branch leaves the buffer as it was.
 */
#include "basketball/code/viprecordfields.h"

#include <cstdio>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/roster/packeddate.h"
#include "basketball/code/vipprofile.h"
#include "core/hash.h"
#include "common/code/menus/recordfields.h"

namespace {

constexpr NAME_HASH Key(const char* name) { return Hash_NarrowConst(name); }

// The record's names come from stored profiles: read no further than their fields hold.
constexpr int32_t kShortName = 16, kLongName = 64;

// The limit is tested before the character is read, so a name that fills its field without a
// terminator is taken whole: 16 characters in a field of 16, and no 17th is looked at. Null or
// empty text appends nothing.
void AppendName(ZQSTRINGBUFFER* out, const char16_t* text, int32_t most)
{
    if (text == nullptr) return;
    int32_t n = 0;
    while (n < most && text[n] != 0) ++n;
    if (n > 0) out->AppendWide(text, n);
}

void AppendNumber(ZQSTRINGBUFFER* out, int32_t n)
{
    // Sixteen bytes hold the longest 32-bit value, -2147483648, which is 11 characters and a
    // terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(n));
    out->AppendNarrowString(digits);
}

// A text handle resolved on its own and appended (resolving clears the buffer it writes).
void AppendText(ZQSTRINGBUFFER* out, TEXT_HANDLE text)
{
    // The handle arrives by value, so the caller still holds its own and must release it if it
    // made one, as the DATE branch of WriteHigh does.
    char16_t chars[128];
    ZQSTRINGBUFFER local(chars, 128);
    TextHandle_Resolve(&text, &local);
    AppendName(out, chars, local.length);
}

void AppendDifficulty(ZQSTRINGBUFFER* out, int32_t level)
{
    // Each level's text sits at an odd offset from the first id: level 0 is +1, level 3 is +7. A
    // level outside 0 to 4 writes nothing.
    if (level >= 0 && level < 5) AppendText(out, TEXT_HANDLE(GAMESETTINGS_TEXT_DIFFICULTY0 + 2u * static_cast<uint32_t>(level) + 1u));
}

bool Empty(const char16_t* s) { return s == nullptr || s[0] == 0; }

void WriteSide(ZQSTRINGBUFFER* out, const VIP_SUMMARY* g, int32_t side, const char16_t* spec)
{
    if (side < 0 || side >= VIP_SUMMARY_RECORDS) return;
    const VIP_SUMMARY_RECORD& r = g->records[side];
    const NAME_HASH key = RecordFields_NextKey(&spec);
    // The position in this table is the index into the side's period points, in the order
    // VipFields_SidePoints sums them.
    static const NAME_HASH kPeriods[5] = {Key("Q1"), Key("Q2"), Key("Q3"), Key("Q4"), Key("OT")};
    for (int32_t p = 0; p < 5; ++p)
        if (key == kPeriods[p]) return AppendNumber(out, r.bytes[p]);
    // leader name and value keys, in the record's order: scorer, rebounder, passer
    static const NAME_HASH kLeaders[3] = {Key("SCORER"), Key("REBOUNDER"), Key("PASSER")};
    static const NAME_HASH kValues[3] = {Key("POINTS"), Key("REBOUNDS"), Key("ASSISTS")};
    for (int32_t k = 0; k < 3; ++k) {
        if (key == kLeaders[k]) return AppendName(out, r.texts[k], kLongName);
        // A value is written when its leader has a name. Without one the key matches nothing
        // further down, so the text stays blank instead of showing a number that belongs to
        // nobody.
        if (key == kValues[k] && !Empty(r.texts[k])) return AppendNumber(out, r.ints[k]);
    }
    // A key of 0 counts as NAME, so a text that names just the side gets the side's name.
    if (key == 0 || key == Key("NAME")) {
        AppendName(out, r.text, kLongName);
    } else if (key == Key("TOTAL")) {
        AppendNumber(out, VipFields_SidePoints(g, side));
    }
}

void WriteLastGame(ZQSTRINGBUFFER* out, const VIP_SUMMARY* g, const char16_t* spec)
{
    const int32_t own = VipFields_OwnSide(g);
    const NAME_HASH key = RecordFields_NextKey(&spec);
    if (key == Key("HOME")) {
        // The spec has moved past the side key by now, so WriteSide reads the key after it: for
        // HOME:Q1 it sees Q1.
        WriteSide(out, g, 0, spec);
    } else if (key == Key("AWAY")) {
        WriteSide(out, g, 1, spec);
    } else if (key == Key("VIP")) {
        WriteSide(out, g, own, spec);
    } else if (key == Key("OTHER")) {
        WriteSide(out, g, 1 - own, spec);
    } else if (key == Key("OPPONENT")) {
        // a computer side has no profile: its team stands for it
        if (!Empty(g->text)) AppendName(out, g->text, kLongName);
        else AppendName(out, g->records[1 - own].text, kLongName);
    } else if (key == Key("QUARTER")) {
        AppendNumber(out, g->ints[0]);
    } else if (key == Key("DIFFICULTY")) {
        AppendDifficulty(out, g->ints[1]);
    } else if (key == Key("RESULT")) {
        // The result is worked out from the summed period points of both sides, the same sums the
        // TOTAL key writes.
        const bool won = VipFields_SidePoints(g, own) > VipFields_SidePoints(g, 1 - own);
        const bool regulation = g->flag0 != 0;
        AppendText(out, TEXT_HANDLE(won ? (regulation ? VIP_TEXT_WON : VIP_TEXT_WON_OVERTIME)
                                        : (regulation ? VIP_TEXT_LOST : VIP_TEXT_LOST_OVERTIME)));
    } else {
        static const NAME_HASH kShooting[4] = {Key("FG_MADE"), Key("FG_ATTEMPTS"), Key("THREES_MADE"), Key("THREES_ATTEMPTS")};
        // The table's order is the order of the counters in the record; the two must change
        // together.
        for (int32_t i = 0; i < 4; ++i)
            if (key == kShooting[i]) AppendNumber(out, g->more[i]);
    }
}

void WriteHigh(ZQSTRINGBUFFER* out, const VIP_HIGH* h, const char16_t* spec)
{
    const NAME_HASH key = RecordFields_NextKey(&spec);
    if (key == Key("QUARTER")) {
        // Here the quarter length is the second number and the difficulty the first, the reverse
        // of the last game's record.
        AppendNumber(out, h->ints[1]);
    } else if (key == Key("DIFFICULTY")) {
        AppendDifficulty(out, h->ints[0]);
    } else if (key == Key("DATE")) {
        if (!Date_IsValid(h->date)) return;
        TEXT_HANDLE date{};
        Date_FormatWithMonthName(&date, h->date);
        AppendText(out, date);
        // The date text is made for this call, so it is released here, after it has been appended.
        TextHandle_Release(&date);
    } else if (key == Key("OPPONENT")) {
        AppendName(out, h->secondName, kShortName);
    } else if (key == Key("TEAM_NUMBER")) {
        AppendName(out, h->firstName, kShortName);
    } else if (key == Key("PLAYER")) {
        AppendName(out, h->thirdName, kLongName);
    } else if (key == Key("NUMBER")) {
        // The number is optional: a high without this pointer writes nothing.
        if (h->bytes != nullptr) AppendNumber(out, h->bytes[0]);
    }
}

}  // namespace

int32_t VipFields_OwnSide(const VIP_SUMMARY* game) { return game != nullptr && game->notFlag1 != 0 ? 1 : 0; }

int32_t VipFields_SidePoints(const VIP_SUMMARY* game, int32_t side)
{
    // A null game or a side out of range counts as 0 points, so callers need no test of their own.
    if (game == nullptr || side < 0 || side >= VIP_SUMMARY_RECORDS) return 0;
    int32_t total = 0;
    for (int32_t p = 0; p < 5; ++p) total += game->records[side].bytes[p];
    return total;
}

void VipFields_LastGame(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    // The value is the address of a record pointer, so either level may be null; both cases end as
    // a null record and write nothing.
    const VIP_SUMMARY* g = value != nullptr ? *static_cast<const VIP_SUMMARY* const*>(value) : nullptr;
    if (out != nullptr && g != nullptr) WriteLastGame(out, g, spec);
}

void VipFields_High(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    const VIP_HIGH* h = value != nullptr ? *static_cast<const VIP_HIGH* const*>(value) : nullptr;
    if (out != nullptr && h != nullptr) WriteHigh(out, h, spec);
}
