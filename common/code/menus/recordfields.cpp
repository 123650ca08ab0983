/*
 * Writes single fields of roster records into a string buffer as a text's placeholders ask for
 * them. A formatter unwraps its argument, takes a key hash off the front of the spec with
 * RecordFields_NextKey and picks the field by comparing hashes. What remains of the spec goes on
 * to a nested writer, so a player's TEAM key ends in the same WriteTeam that serves a team
 * argument. The spec pointer, moved forward at each step, is the whole parsing state; nothing is
 * kept between calls.
 */
#include "common/code/menus/recordfields.h"

#include <cstdio>

#include "common/code/menus/createmenu.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/rostertext.h"
#include "common/code/txt/localize.h"
#include "core/hash.h"

namespace {

// The comparisons work only while this hash of a narrow literal equals Hash_WideNoCase of the same
// letters, since that is what RecordFields_NextKey returns.
constexpr NAME_HASH Key(const char* name) { return Hash_NarrowConst(name); }

void Append(ZQSTRINGBUFFER* out, const char16_t* text)
{
    // A record may lack a string; a null one adds nothing.
    if (text != nullptr) out->AppendWideString(text);
}

void AppendNumber(ZQSTRINGBUFFER* out, int32_t n)
{
    // The longest value, -2147483648, takes 11 characters and a terminator, so 16 are enough.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", static_cast<int>(n));
    out->AppendNarrowString(digits);
}

// A name field: its static text when it has one, else its string.
void AppendNameField(ZQSTRINGBUFFER* out, uint32_t textId, const char16_t* string)
{
    // Id 0 means there is no static text. The low bit is set before the lookup, so stored ids 6
    // and 7 ask for the same text.
    Append(out, textId != 0 ? Loc_GetText(textId | 1u) : string);
}

void AppendName(ZQSTRINGBUFFER* out, const PLAYER_RECORD* p, NAME_HASH form)
{
    const char16_t* first = p->firstName;
    const char16_t* last = p->lastName;
    // The flag matters to the INITIAL and FULL forms alone; FIRST and LAST name their string
    // outright.
    const bool familyFirst = PlayerRec_GetField(p, PLAYER_FIELD_NAME_ORDER) != 0;
    if (form == Key("FIRST")) {
        Append(out, first);
    } else if (form == Key("LAST")) {
        Append(out, last);
    } else if (form == Key("INITIAL")) {
        // With first "Ann" and last "Lee" this gives "A. Lee", or "L. Ann" when the order flag is
        // set.
        const char16_t* initialOf = familyFirst ? last : first;
        const char16_t* rest = familyFirst ? first : last;
        // With no letter to shorten, the ". " is dropped too and the other name stands alone.
        if (initialOf != nullptr && initialOf[0] != 0) {
            out->AppendWideChar(initialOf[0]);
            out->AppendNarrowString(". ");
        }
        Append(out, rest);
    } else if (form == 0 || form == Key("FULL")) {
        const char16_t* a = familyFirst ? last : first;
        const char16_t* b = familyFirst ? first : last;
        Append(out, a);
        // The space needs text on both sides, so a one-part name gets no stray blank before or
        // after it.
        if (a != nullptr && a[0] != 0 && b != nullptr && b[0] != 0) out->AppendWideChar(u' ');
        Append(out, b);
    }
}

void WriteTeam(ZQSTRINGBUFFER* out, const TEAM_RECORD* t, const char16_t* spec)
{
    // Covers a player whose team pointer is null: the TEAM key then writes nothing.
    if (t == nullptr) return;
    const NAME_HASH key = RecordFields_NextKey(&spec);
    if (key == Key("NAME")) {
        // The record's numbering does not follow the keys: name2 serves NAME, name1 CITY and name3
        // SHORT.
        AppendNameField(out, t->name2Text, t->name2);
    } else if (key == Key("CITY")) {
        AppendNameField(out, t->name1Text, t->name1);
    } else if (key == Key("SHORT")) {
        AppendNameField(out, t->name3Text, t->name3);
    } else if (key == Key("WINS")) {
        AppendNumber(out, t->seasonCounters[0]);
    } else if (key == Key("LOSSES")) {
        AppendNumber(out, t->seasonCounters[1]);
    } else if (key == Key("RECORD")) {
        // Counter 0 holds wins and counter 1 losses, so 12 and 5 come out as "12-5".
        AppendNumber(out, t->seasonCounters[0]);
        out->AppendWideChar(u'-');
        AppendNumber(out, t->seasonCounters[1]);
    }
}

void WritePosition(ZQSTRINGBUFFER* out, int32_t position, const char16_t* spec)
{
    // The check is made on the signed value; after the casts below a negative position would be a
    // huge index.
    if (position < 0 || position >= static_cast<int32_t>(ROSTER_POSITION_TEXTS)) return;
    const NAME_HASH key = RecordFields_NextKey(&spec);
    // Any key other than SHORT, or none at all, picks the full text.
    const TEXT_HANDLE text = key == Key("SHORT") ? Position_GetText2(static_cast<uint32_t>(position))
                                                 : Position_GetText(static_cast<uint32_t>(position));
    TextHandle_Resolve(&text, out);
}

}  // namespace

// Call it repeatedly to walk a spec. "NAME:LAST}" first gives the hash of NAME and leaves "LAST}";
// the second call gives LAST and sets the pointer to null; a third gives 0.
NAME_HASH RecordFields_NextKey(const char16_t** spec)
{
    const char16_t* s = spec != nullptr ? *spec : nullptr;
    if (s == nullptr) return 0;
    uint32_t n = 0;
    while (s[n] != 0 && s[n] != u':' && s[n] != u'}') ++n;
    *spec = s[n] == u':' ? s + n + 1 : nullptr;
    // An empty key gives 0, yet the pointer has already moved past its ':', so the sub-key can
    // still be read.
    return n == 0 ? 0 : Hash_WideNoCase(s, n);
}

void Team_FormatName(ZQSTRINGBUFFER* out, const void* team, const char16_t* spec)
{
    if (out == nullptr || team == nullptr) return;
    // Without a key of its own the placeholder asks for the team's name.
    const char16_t* rest = spec;
    // The key is read through a copy, so a spec that does have one reaches WriteTeam unconsumed.
    if (RecordFields_NextKey(&rest) == 0) spec = u"NAME";
    WriteTeam(out, static_cast<const TEAM_RECORD*>(team), spec);
}

void TextFmt_TeamRecord(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    if (value != nullptr) WriteTeam(out, *static_cast<TEAM_RECORD* const*>(value), spec);
}

void TextFmt_PlayerRecord(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    const PLAYER_RECORD* p = value != nullptr ? *static_cast<PLAYER_RECORD* const*>(value) : nullptr;
    if (p == nullptr) return;
    const NAME_HASH key = RecordFields_NextKey(&spec);
    if (key == Key("NAME")) {
        // The second key is the name's form; when it is absent the 0 selects the full form.
        AppendName(out, p, RecordFields_NextKey(&spec));
    } else if (key == Key("FIRST") || key == Key("LAST")) {
        AppendName(out, p, key);
    } else if (key == Key("NUMBER")) {
        const int32_t n = PlayerName_GetJersey(p);
        // The double-zero code doubles as the upper bound: smaller numbers print as they are,
        // larger ones write nothing.
        if (n == PLAYERNAME_JERSEY_DOUBLE_ZERO) {
            out->AppendNarrowString("00");
        } else if (n < PLAYERNAME_JERSEY_DOUBLE_ZERO) {
            AppendNumber(out, n);
        }
    } else if (key == Key("POSITION")) {
        WritePosition(out, p->position, spec);
    } else if (key == Key("HEIGHT")) {
        // Centimetres are rounded to whole inches before the split, so the inches part stays below
        // 12. 201 gives 79 and prints 6'7"; 182.5 gives 72 and prints 6'0".
        const int32_t inches = static_cast<int32_t>(p->height / 2.54f + 0.5f);
        if (inches <= 0) return;
        AppendNumber(out, inches / 12);
        out->AppendWideChar(u'\'');
        AppendNumber(out, inches % 12);
        out->AppendWideChar(u'"');
    } else if (key == Key("TEAM")) {
        WriteTeam(out, p->team, spec);
    }
}

TEXT_HANDLE RecordFields_MakeText(uint32_t id, FORMAT_ARG arg)
{
    // This buffer ends with the call, so the handle must come from CreateMenu_KeepText and not
    // point here.
    char16_t chars[256];
    ZQSTRINGBUFFER buffer(chars, 256);
    FORMAT_ARGLIST<1> args = {{0, 1}, {arg}};
    Loc_FormatIntoBuffer(&buffer, args, id);
    return CreateMenu_KeepText(buffer.GetWide());
}

void TextFmt_Position(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    if (value != nullptr) WritePosition(out, *static_cast<const int32_t*>(value), spec);
}

void TextFmt_ArenaRecord(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    const ARENA_RECORD* a = value != nullptr ? *static_cast<ARENA_RECORD* const*>(value) : nullptr;
    if (a == nullptr) return;
    const NAME_HASH key = RecordFields_NextKey(&spec);
    if (key == 0 || key == Key("NAME")) AppendNameField(out, a->nameText, a->strings[0]);
}

void TextFmt_PersonRecord(ZQSTRINGBUFFER* out, const void* value, const char16_t* spec)
{
    const STAFF_RECORD* p = value != nullptr ? *static_cast<STAFF_RECORD* const*>(value) : nullptr;
    if (p == nullptr) return;
    NAME_HASH key = RecordFields_NextKey(&spec);
    // NAME is optional: "NAME:LAST" and "LAST" both write the last name, and a bare NAME leaves
    // key 0, the full form.
    if (key == Key("NAME")) key = RecordFields_NextKey(&spec);
    if (key == Key("FIRST")) {
        Append(out, p->firstName);
    } else if (key == Key("LAST")) {
        Append(out, p->lastName);
    } else if (key == 0 || key == Key("FULL")) {
        Append(out, p->firstName);
        if (p->firstName != nullptr && p->firstName[0] != 0 && p->lastName != nullptr && p->lastName[0] != 0)
            out->AppendWideChar(u' ');
        Append(out, p->lastName);
    }
}
