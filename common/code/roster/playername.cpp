/*
 * Builds the strings and text handles that show a player, and works on the pool list and the named
 * groups. The string formatters take a buffer from one shared ring, append name, number and
 * position pieces to it and return it, so their results are temporary. The handle formatters turn
 * the same pieces into part handles, which a common helper combines and releases. Layouts that
 * need a name test for a null player first and for missing names second; the null test has to lead
 * because the name flags are read straight from the record. The fitting code sits on the string
 * side and measures text to choose or cut a name.
 */
#include "common/code/roster/playername.h"

#include <cstring>

#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rostertext.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/textbox.h"
#include "core/format.h"
#include "core/wstr.h"

namespace {

// Shared by the string formatters, so a returned pointer holds its text just until the ring comes
// round to that buffer again. As current starts at zero, the first call hands out buffer 1, then
// 2, 3 and 0.
struct PLAYERNAME_STATE {
    char16_t ring[PLAYERNAME_RING_BUFFERS][PLAYERNAME_RING_CHARS];
    int32_t current;
};
PLAYERNAME_STATE g_names;

constexpr int32_t kRing = PLAYERNAME_RING_CHARS;

bool Empty(const char16_t* s) { return s == nullptr || s[0] == 0; }
const char16_t* OrEmpty(const char16_t* s) { return s != nullptr ? s : u""; }

// Adds to the text already in buf, so buf must be terminated and have the full ring size. A null
// piece adds nothing, which lets callers pass a missing name or suffix straight through.
void Append(char16_t* buf, const char16_t* s)
{
    if (s != nullptr) Str_AppendBounded(buf, s, kRing);
}

// The number part: "#7" / "7", "#00" / "00" for 100, nothing above; the suffix in every case.
void AppendNumber(char16_t* buf, const PLAYER_RECORD* player, bool sign, const char16_t* suffix)
{
    // A null player reads as 127, which passes both branches, so just the suffix is added.
    int32_t n = PlayerName_GetJersey(player);
    if (n < PLAYERNAME_JERSEY_DOUBLE_ZERO) {
        char16_t digits[16];
        // The entry holds the address of n, not its value, so n has to stay in scope until the
        // print is done.
        FORMAT_ARGLIST<1> args = {{0, 1}, {{&n, nullptr}}};
        Fmt_Print(digits, 16, sign ? u"#%d" : u"%d", args);
        Append(buf, digits);
    } else if (n == PLAYERNAME_JERSEY_DOUBLE_ZERO) {
        Append(buf, sign ? u"#00" : u"00");
    }
    Append(buf, suffix);
}

// The first character of the first name and the suffix, both left out for 0 or a space.
void AppendInitial(char16_t* buf, const PLAYER_RECORD* player, const char16_t* suffix)
{
    const char16_t* first = player->firstName;
    if (first == nullptr || first[0] == 0 || first[0] == u' ') return;
    char16_t one[2] = {first[0], 0};
    Append(buf, one);
    Append(buf, suffix);
}

// The name order flag swaps the names around the space: "John Smith" becomes "Smith John". The
// player must not be null here.
void AppendFull(char16_t* buf, const PLAYER_RECORD* player)
{
    bool family = PlayerRec_IsFamilyNameFirst(player) != 0;
    Append(buf, family ? player->lastName : player->firstName);
    Append(buf, u" ");
    Append(buf, family ? player->firstName : player->lastName);
}

// Position, a space and the number with the sign: the form of a player without names.
const char16_t* NoNames(char16_t* buf, const PLAYER_RECORD* player)
{
    Append(buf, RosterPlayer_GetPositionNameString(player));
    Append(buf, u" ");
    AppendNumber(buf, player, true, nullptr);
    return buf;
}

// Takes a ring buffer of its own, so callers return it before they ask for one themselves.
const char16_t* Dash()
{
    char16_t* buf = PlayerName_NextBuffer();
    Append(buf, u"-");
    return buf;
}

// Sets the low bit, which turns a text id into a handle. The ids listed in the header already have
// that bit and keep their value.
TEXT_HANDLE Id(uint32_t id) { return id | 1u; }

// The caller owns the result and passes it to Set or Format, or releases it as WidthOf does. A
// length of -1 takes the whole string, and null counts as an empty one.
TEXT_HANDLE Literal(const char16_t* s)
{
    TEXT_HANDLE h = 0;
    TextHandle_MakeFromString(&h, OrEmpty(s), -1);
    return h;
}

// out = format(args...); the argument handles are released.
template <int32_t N>
TEXT_HANDLE* Format(TEXT_HANDLE* out, uint32_t format, TEXT_HANDLE (&parts)[N])
{
    TEXT_ARGLIST<N> args;
    // The count comes from the size of the caller's array, so it can't drift from the parts listed
    // there.
    args.head = {0, N};
    for (int32_t i = 0; i < N; ++i) args.entries[i] = TextArg(&parts[i]);
    TEXT_HANDLE source = Id(format);
    TextHandle_AssignFormatted(out, &source, args);
    // The arguments point into parts, so the handles may be released only after the text is
    // formatted. The caller must not use its array afterwards.
    for (int32_t i = 0; i < N; ++i) TextHandle_Release(&parts[i]);
    return out;
}

// Releases what out held before it takes over h, so out must be 0 or a live handle on entry. That
// is why local handles in this code start at 0.
TEXT_HANDLE* Set(TEXT_HANDLE* out, TEXT_HANDLE h)
{
    TextHandle_Release(out);
    *out = h;
    return out;
}

// Gives the number a handle of its own so that it can stand in a parts array, where Format
// releases it.
TEXT_HANDLE Jersey(const PLAYER_RECORD* player, int32_t sign)
{
    TEXT_HANDLE h = 0;
    PlayerName_GetJerseyText(&h, player, sign);
    return h;
}

TEXT_HANDLE InitialPart(const PLAYER_RECORD* player)
{
    TEXT_HANDLE h = 0;
    PlayerName_GetInitialPart(&h, player);
    return h;
}

// Handle counterpart of NoNames: the position followed by the number with its sign.
TEXT_HANDLE* NoNamesText(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    TEXT_HANDLE parts[2] = {RosterPlayer_GetPositionText(player), Jersey(player, 1)};
    return Format(out, PLAYERNAME_TEXT_PAIR, parts);
}

TEXT_HANDLE* NoPlayerText(TEXT_HANDLE* out) { return Set(out, Id(PLAYERNAME_TEXT_NO_PLAYER)); }

float Width(TEXT_HANDLE h, uint32_t font) { return Text_MeasureHandleWidth(h, font); }

// Measuring works on handles, so each call builds a temporary one and releases it again. The
// cutting loop in PlayerName_FormatFitted pays this cost for each character it drops.
float WidthOf(const char16_t* s, uint32_t font)
{
    TEXT_HANDLE h = Literal(s);
    float w = Width(h, font);
    TextHandle_Release(&h);
    return w;
}

// Which name form a style shows: 0 initial, 1 full (falls back to the style below), 2 first, 3 last.
constexpr uint8_t kStyleName[PLAYERNAME_FIT_STYLES] = {0, 1, 2, 3, 0, 1, 0, 1, 0, 1, 0, 1};
// Each full form in the table has the initial form directly before it: 1 falls back to 0, 5 to 4,
// 7 to 6, 9 to 8 and 11 to 10. PlayerName_FormatFitted relies on this when it steps down by one.
static_assert(sizeof(kStyleName) == PLAYERNAME_FIT_STYLES);

}  // namespace

// Clearing matters because callers build their text by appending. The fifth call returns the
// buffer of the first, so at most four results can be used side by side.
char16_t* PlayerName_NextBuffer()
{
    g_names.current = (g_names.current + 1) % PLAYERNAME_RING_BUFFERS;
    char16_t* buf = g_names.ring[g_names.current];
    std::memset(buf, 0, sizeof(g_names.ring[0]));
    return buf;
}

// The number sits above a 7-bit field in the same word: 928 is 7 * 128 + 32, so the shift gives 7
// and the 32 drops out. The 127 for a null player lies above 100 and so shows as no number.
int32_t PlayerName_GetJersey(const PLAYER_RECORD* player)
{
    return player != nullptr ? (player->word48 >> 7) & 0x7F : 127;
}

// One non-empty name is enough, so a player with just a last name still gets the normal layouts.
int32_t PlayerName_HasNames(const PLAYER_RECORD* player)
{
    return player != nullptr && (!Empty(player->firstName) || !Empty(player->lastName)) ? 1 : 0;
}

// Gives "Smith, J #7". The comma brings its own space and the initial brings the next one, so a
// missing first name leaves "Smith, #7" without a double space. This layout has no switch to
// position and number.
const char16_t* PlayerName_FormatLastCommaInitialNumber(const PLAYER_RECORD* player)
{
    if (player == nullptr) return Dash();
    char16_t* buf = PlayerName_NextBuffer();
    Append(buf, player->lastName);
    Append(buf, u", ");
    AppendInitial(buf, player, u" ");
    AppendNumber(buf, player, true, nullptr);
    return buf;
}

const char16_t* PlayerName_FormatFullWithNumber(const PLAYER_RECORD* player)
{
    if (player == nullptr) return Dash();
    char16_t* buf = PlayerName_NextBuffer();
    // The buffer is still empty here, so NoNames can fill it and no second ring buffer is spent.
    if (!PlayerName_HasNames(player)) return NoNames(buf, player);
    AppendFull(buf, player);
    AppendNumber(buf, player, true, nullptr);
    return buf;
}

// Gives "J. Smith #7". AppendInitial drops the dot and space together with the initial, so without
// a first name the text is "Smith #7".
const char16_t* PlayerName_FormatInitialLastNumber(const PLAYER_RECORD* player)
{
    if (player == nullptr) return Dash();
    char16_t* buf = PlayerName_NextBuffer();
    if (!PlayerName_HasNames(player)) return NoNames(buf, player);
    AppendInitial(buf, player, u". ");
    Append(buf, player->lastName);
    Append(buf, u" ");
    AppendNumber(buf, player, true, nullptr);
    return buf;
}

const char16_t* PlayerName_FormatInitialLast(const PLAYER_RECORD* player)
{
    if (player == nullptr) return Dash();
    char16_t* buf = PlayerName_NextBuffer();
    if (!PlayerName_HasNames(player)) return NoNames(buf, player);
    AppendInitial(buf, player, u". ");
    Append(buf, player->lastName);
    return buf;
}

const char16_t* PlayerName_FormatInitialLastCommaPosition(const PLAYER_RECORD* player)
{
    if (player == nullptr) return Dash();
    char16_t* buf = PlayerName_NextBuffer();
    if (!PlayerName_HasNames(player)) return NoNames(buf, player);
    AppendInitial(buf, player, u". ");
    Append(buf, player->lastName);
    Append(buf, u", ");
    Append(buf, RosterPlayer_GetPositionNameString(player));
    return buf;
}

const char16_t* PlayerName_FormatFullPlain(const PLAYER_RECORD* player)
{
    if (player == nullptr) return Dash();
    // Returns the record's own string without touching the ring, so the pointer follows the stored
    // name and not the ring's lifetime. An empty last name goes on to the normal path.
    if (PlayerRec_IsSingleName(player) && !Empty(player->lastName)) return player->lastName;
    char16_t* buf = PlayerName_NextBuffer();
    if (!PlayerName_HasNames(player)) return NoNames(buf, player);
    AppendFull(buf, player);
    return buf;
}

const char16_t* PlayerName_FormatNumberInitialLast(const PLAYER_RECORD* player)
{
    if (player == nullptr) return Dash();
    char16_t* buf = PlayerName_NextBuffer();
    if (!PlayerName_HasNames(player)) return NoNames(buf, player);
    AppendNumber(buf, player, true, u" ");
    AppendInitial(buf, player, u". ");
    Append(buf, player->lastName);
    return buf;
}

const char16_t* PlayerName_FormatNumberInitialLastCommaPosition(const PLAYER_RECORD* player)
{
    if (player == nullptr) return Dash();
    char16_t* buf = PlayerName_NextBuffer();
    if (!PlayerName_HasNames(player)) return NoNames(buf, player);
    AppendNumber(buf, player, true, u" ");
    AppendInitial(buf, player, u". ");
    Append(buf, player->lastName);
    Append(buf, u", ");
    Append(buf, RosterPlayer_GetPositionNameString(player));
    return buf;
}

// A null player gives no dash here: it reads as number 127, so the result is the suffix alone, or
// an empty string if that is null too.
const char16_t* PlayerName_FormatJersey(const PLAYER_RECORD* player, const char16_t* suffix)
{
    char16_t* buf = PlayerName_NextBuffer();
    AppendNumber(buf, player, true, suffix);
    return buf;
}

const char16_t* PlayerName_FormatJerseyPlain(const PLAYER_RECORD* player, const char16_t* suffix)
{
    char16_t* buf = PlayerName_NextBuffer();
    AppendNumber(buf, player, false, suffix);
    return buf;
}

// ---- Text handles ----

TEXT_HANDLE* PlayerName_GetJerseyText(TEXT_HANDLE* out, const PLAYER_RECORD* player, int32_t withSign)
{
    // The cases match AppendNumber: 0 to 99 go through a format, 100 has a fixed text, and
    // anything above, a null player included, gives the empty text.
    int32_t n = PlayerName_GetJersey(player);
    if (n < PLAYERNAME_JERSEY_DOUBLE_ZERO) {
        TEXT_HANDLE source = Id(withSign ? PLAYERNAME_TEXT_HASH_NUMBER : PLAYERNAME_TEXT_ONE);
        TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&n)}};
        return TextHandle_AssignFormatted(out, &source, args);
    }
    if (n == PLAYERNAME_JERSEY_DOUBLE_ZERO) {
        return Set(out, Id(withSign ? PLAYERNAME_TEXT_DOUBLE_ZERO_SIGN : PLAYERNAME_TEXT_DOUBLE_ZERO));
    }
    return Set(out, Id(PLAYERNAME_TEXT_EMPTY));
}

// Tells a first name like "J.R." from an ordinary one: characters at even positions must be
// letters A to Z in either case, those at odd positions dots. "J.R." and "J.R" pass, "Jo" fails at
// its second character and a lone "J" is too short.
int32_t PlayerName_IsInitials(const PLAYER_RECORD* player)
{
    if (player == nullptr || player->firstName == nullptr) return 0;
    const char16_t* s = player->firstName;
    int32_t n = Str_Length(s);
    if (n < 2) return 0;
    for (int32_t i = 0; i < n; ++i) {
        char16_t c = s[i];
        bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if ((i % 2 == 0) ? !letter : c != u'.') return 0;
    }
    return 1;
}

TEXT_HANDLE* PlayerName_GetFirstInitialText(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    if (player == nullptr || Empty(player->firstName)) return Set(out, Id(PLAYERNAME_TEXT_EMPTY));
    // Initials stay whole, so "J.R." is not cut down to "J".
    if (PlayerName_IsInitials(player)) return Set(out, Literal(player->firstName));
    TEXT_HANDLE h = 0;
    TextHandle_MakeFromString(&h, player->firstName, 1);
    return Set(out, h);
}

TEXT_HANDLE* PlayerName_GetLastInitialText(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    if (player == nullptr || Empty(player->lastName)) return Set(out, Id(PLAYERNAME_TEXT_EMPTY));
    TEXT_HANDLE h = 0;
    TextHandle_MakeFromString(&h, player->lastName, 1);
    return Set(out, h);
}

// Initials carry their own dots, so they enter the format with an empty second part, while a
// single letter gets the suffix text. Format releases both parts, which is why first is not
// released here.
TEXT_HANDLE* PlayerName_GetInitialPart(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    if (PlayerName_IsInitials(player)) {
        TEXT_HANDLE parts[2] = {Literal(player->firstName), Id(PLAYERNAME_TEXT_EMPTY)};
        return Format(out, PLAYERNAME_TEXT_INITIAL, parts);
    }
    TEXT_HANDLE first = 0;
    PlayerName_GetFirstInitialText(&first, player);
    TEXT_HANDLE parts[2] = {first, Id(PLAYERNAME_TEXT_INITIAL_SUFFIX)};
    return Format(out, PLAYERNAME_TEXT_INITIAL, parts);
}

// The tests go from the least to the most known: no player, no names, a single name, then both
// names in the order the record asks for.
TEXT_HANDLE* PlayerName_FormatFull(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    if (player == nullptr) return NoPlayerText(out);
    if (!PlayerName_HasNames(player)) return NoNamesText(out, player);
    if (PlayerRec_IsSingleName(player)) return Set(out, Literal(player->lastName));
    bool family = PlayerRec_IsFamilyNameFirst(player) != 0;
    TEXT_HANDLE parts[2] = {Literal(family ? player->lastName : player->firstName),
                            Literal(family ? player->firstName : player->lastName)};
    return Format(out, PLAYERNAME_TEXT_PAIR, parts);
}

TEXT_HANDLE* PlayerName_FormatShort(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    if (player == nullptr) return NoPlayerText(out);
    if (!PlayerName_HasNames(player)) return NoNamesText(out, player);
    // A single name is stored as the last name, so the initial part is left out and a one-part
    // format is used.
    if (PlayerRec_IsSingleName(player)) {
        TEXT_HANDLE parts[1] = {Literal(player->lastName)};
        return Format(out, PLAYERNAME_TEXT_ONE, parts);
    }
    TEXT_HANDLE parts[2] = {InitialPart(player), Literal(player->lastName)};
    return Format(out, PLAYERNAME_TEXT_PAIR, parts);
}

TEXT_HANDLE* PlayerName_FormatLastInitialNumberText(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    if (player == nullptr) return NoPlayerText(out);
    if (!PlayerName_HasNames(player)) return NoNamesText(out, player);
    // The order of the parts is the order in which the format receives its arguments.
    TEXT_HANDLE parts[3] = {Literal(player->lastName), InitialPart(player), Jersey(player, 1)};
    return Format(out, PLAYERNAME_TEXT_TRIPLE_A, parts);
}

TEXT_HANDLE* PlayerName_FormatInitialLastNumberText(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    if (player == nullptr) return NoPlayerText(out);
    if (!PlayerName_HasNames(player)) return NoNamesText(out, player);
    TEXT_HANDLE parts[3] = {InitialPart(player), Literal(player->lastName), Jersey(player, 1)};
    return Format(out, PLAYERNAME_TEXT_TRIPLE_B, parts);
}

TEXT_HANDLE* PlayerName_FormatInitialLastPositionText(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    if (player == nullptr) return NoPlayerText(out);
    if (!PlayerName_HasNames(player)) return NoNamesText(out, player);
    // Without an initial there is one argument fewer, so this case needs a two-part format of its
    // own.
    if (PlayerRec_IsSingleName(player)) {
        TEXT_HANDLE parts[2] = {Literal(player->lastName), RosterPlayer_GetPositionText(player)};
        return Format(out, PLAYERNAME_TEXT_PAIR_B, parts);
    }
    TEXT_HANDLE parts[3] = {InitialPart(player), Literal(player->lastName), RosterPlayer_GetPositionText(player)};
    return Format(out, PLAYERNAME_TEXT_TRIPLE_C, parts);
}

TEXT_HANDLE* PlayerName_FormatNumberInitialLastText(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    if (player == nullptr) return NoPlayerText(out);
    if (!PlayerName_HasNames(player)) return NoNamesText(out, player);
    TEXT_HANDLE parts[3] = {Jersey(player, 1), InitialPart(player), Literal(player->lastName)};
    // Uses the same three-part format as PlayerName_FormatInitialLastNumberText; the order of the
    // parts makes the difference.
    return Format(out, PLAYERNAME_TEXT_TRIPLE_B, parts);
}

TEXT_HANDLE* PlayerName_FormatNumberInitialLastPositionText(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    if (player == nullptr) return NoPlayerText(out);
    if (!PlayerName_HasNames(player)) return NoNamesText(out, player);
    TEXT_HANDLE parts[4] = {Jersey(player, 1), InitialPart(player), Literal(player->lastName),
                            RosterPlayer_GetPositionText(player)};
    return Format(out, PLAYERNAME_TEXT_QUADRUPLE, parts);
}

TEXT_HANDLE* PlayerName_FormatFullNumberText(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    if (player == nullptr) return NoPlayerText(out);
    if (!PlayerName_HasNames(player)) return NoNamesText(out, player);
    bool family = PlayerRec_IsFamilyNameFirst(player) != 0;
    TEXT_HANDLE parts[3] = {Literal(family ? player->lastName : player->firstName),
                            Literal(family ? player->firstName : player->lastName), Jersey(player, 1)};
    return Format(out, PLAYERNAME_TEXT_TRIPLE_B, parts);
}

// A null player is formatted as a height of 0, that is 0 feet and 0 inches, not as an empty text.
TEXT_HANDLE* PlayerName_GetHeightText(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    return PlayerText_FormatHeight(out, player != nullptr ? player->height : 0.0f);
}

TEXT_HANDLE* PlayerName_GetWeightText(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    return PlayerText_FormatWeight(out, RosterPlayer_GetWeight(player));
}

// A null player or a null name ends up as an empty literal through OrEmpty, not as the text for no
// player.
TEXT_HANDLE* PlayerName_GetLastNameText(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    return Set(out, Literal(player != nullptr ? player->lastName : nullptr));
}

TEXT_HANDLE* PlayerName_GetFirstNameText(TEXT_HANDLE* out, const PLAYER_RECORD* player)
{
    return Set(out, Literal(player != nullptr ? player->firstName : nullptr));
}

// ---- Fitting ----

TEXT_HANDLE* PlayerName_FormatFitted(TEXT_HANDLE* out, const PLAYER_RECORD* player, int32_t style, uint32_t font,
                                     float maxWidth)
{
    // This check also keeps the index into kStyleName in range.
    if (style < 0 || style >= PLAYERNAME_FIT_STYLES) return Set(out, 0);
    // Without a positive width nothing is measured and the first name form is taken as it is.
    bool fit = maxWidth > 0.0f;
    // The pieces are copied out of the ring because one call can use four buffers: number, full
    // name, initial form and result. Ring strings the caller got earlier may therefore be
    // overwritten.
    char16_t number[8] = {};
    char16_t position[8] = {};
    char16_t name[256] = {};
    // Width taken by everything except the name. A number 30 wide and a separator 5 wide make 35;
    // styles 8 and 9 count both the number and the position.
    float extra = 0.0f;
    float separator = fit ? Width(Id(PLAYERNAME_TEXT_SEPARATOR), font) : 0.0f;
    if (style <= 1 || style >= 8) {
        Str_CopyBounded(number, PlayerName_FormatJersey(player, nullptr), 8);
        if (fit) extra += WidthOf(number, font) + separator;
    }
    if (style >= 6) {
        Str_CopyBounded(position, player != nullptr ? RosterPlayer_GetPositionNameString(player) : u"", 8);
        if (fit) extra += WidthOf(position, font) + separator;
    }
    // Tries the form of the style and steps down at most once. With a limit of 200 and an extra of
    // 35 in style 1, a full name of 180 makes 215 and is too wide; style 0 with an initial form of
    // 150 makes 185 and fits. The layout below still goes by style, so the step changes just the
    // name.
    for (int32_t s = style;; --s) {
        uint8_t form = kStyleName[s];
        const char16_t* part = u"";
        if (form == 0) part = PlayerName_FormatInitialLast(player);
        else if (form == 1) part = PlayerName_FormatFullPlain(player);
        else if (player != nullptr) part = OrEmpty(form == 2 ? player->firstName : player->lastName);
        Str_CopyBounded(name, part, 256);
        if (!fit || WidthOf(name, font) + extra <= maxWidth) break;
        if (form == 1) continue;  // the initial form is the style below
        // Room for the name once the ellipsis is counted: with an ellipsis of 12, 200 - 12 - 35
        // leaves 153. If nothing is left, the allowance becomes 0.
        float allowance = maxWidth - Width(Id(PLAYERNAME_TEXT_ELLIPSIS), font) - extra;
        if (allowance < 0.0f) allowance = 0.0f;
        int32_t n = Str_Length(name);
        // The uncut name is known to be too wide, so one character goes before the next
        // measurement. The test on n ends the loop when the name is used up.
        do {
            if (n > 0) name[--n] = 0;
        } while (n > 0 && WidthOf(name, font) > allowance);
        Str_AppendBounded(name, u"...", 256);
        break;
    }
    char16_t* buf = PlayerName_NextBuffer();
    const char16_t* fmt = u"%s";
    // The count is set along with the layout and must match the number of %s in fmt.
    FORMAT_ARGLIST<3> args = {{0, 0}, {}};
    const char16_t* a[3] = {};
    if (style <= 1) {
        fmt = u"%s %s", a[0] = number, a[1] = name, args.head.count = 2;
    } else if (style <= 5) {
        a[0] = name, args.head.count = 1;
    } else if (style <= 7) {
        fmt = u"%s, %s", a[0] = name, a[1] = position, args.head.count = 2;
    } else if (style <= 9) {
        fmt = u"%s %s, %s", a[0] = number, a[1] = name, a[2] = position, args.head.count = 3;
    } else {
        fmt = u"%s %s", a[0] = name, a[1] = number, args.head.count = 2;
    }
    // The entries hold the addresses of the slots in a, so a must be filled first and stay in
    // scope for the print. Slots a layout doesn't use are null and lie past the count.
    for (int32_t i = 0; i < 3; ++i) args.entries[i] = {&a[i], nullptr};
    Fmt_Print(buf, kRing, fmt, args);
    return Set(out, Literal(buf));
}

TEXT_HANDLE* PlayerName_FormatFittedToBox(TEXT_HANDLE* out, const PLAYER_RECORD* player, int32_t style,
                                          TEXT_BOX* box, float maxWidth)
{
    // The box is told to cut at the same width the name is fitted to. Without a positive width its
    // truncation setting stays as it was, and without a box font 0 is used.
    if (box != nullptr && maxWidth > 0.0f) TextBox_SetTruncation(box, TEXTBOX_TRUNCATE_CUT, maxWidth);
    return PlayerName_FormatFitted(out, player, style, box != nullptr ? box->fontId : 0, maxWidth);
}

// ---- Flags ----

int32_t PlayerRec_GetFlag(const PLAYER_RECORD* player, int32_t bit)
{
    if (player == nullptr || bit < 0 || bit > 9) return 0;
    return (player->flags >> bit) & 1;
}

void PlayerRec_SetFlag(PLAYER_RECORD* player, int32_t bit, int32_t on)
{
    if (player == nullptr || bit < 0 || bit > 9 || bit == 1) return;
    uint16_t mask = static_cast<uint16_t>(1u << bit);
    // The operators work in int, so the result is cut back to the 16-bit word. Bit 3 gives the
    // mask 8: 0x0005 becomes 0x000D when set, and the other bits stay.
    player->flags = static_cast<uint16_t>(on ? player->flags | mask : player->flags & ~mask);
}

// Tests both bits at once: 0x0004 gives 1, 0x0006 gives 0. The player must not be null, unlike in
// PlayerRec_GetFlag.
int32_t PlayerRec_HasNoFlag0Or1(const PLAYER_RECORD* player) { return (player->flags & 3u) == 0 ? 1 : 0; }

// Has no null check, like PlayerRec_IsSingleName, so callers must test the player first.
int32_t PlayerRec_IsFamilyNameFirst(const PLAYER_RECORD* player)
{
    return PlayerRec_GetField(player, PLAYER_FIELD_NAME_ORDER) != 0 ? 1 : 0;
}

int32_t PlayerRec_IsSingleName(const PLAYER_RECORD* player)
{
    return PlayerRec_GetField(player, PLAYER_FIELD_SINGLE_NAME) != 0 ? 1 : 0;
}

// The cast cuts toward zero, so 185.9 becomes 185.
int32_t RosterPlayer_GetWeight(const PLAYER_RECORD* player)
{
    return player != nullptr ? static_cast<int32_t>(player->weight) : 0;
}

// Turns the row id back into an address, so the result has meaning just for lists whose row ids
// are record pointers. The row count is tested before the cursor is used.
void* Menu_GetFocusedListItem(MENU_PAGE* page)
{
    if (page == nullptr) return nullptr;
    MENU_LIST* list = MenuPage_GetFocusedList(page);
    if (list == nullptr) return nullptr;
    if (list->rows <= 0) return nullptr;
    return reinterpret_cast<void*>(static_cast<uintptr_t>(MenuList_GetRowId(list, MenuList_GetCursor(list))));
}

// ---- Pool list ----

namespace {
// Clamps the stored count to 0 up to the capacity, so the loops and writes below stay inside the
// array whatever the record holds.
int32_t PoolCount(const ROSTER_POOL_BLOCK* pool)
{
    int32_t n = pool->count;
    return n < 0 ? 0 : (n > static_cast<int32_t>(ROSTER_POOL_CAPACITY) ? static_cast<int32_t>(ROSTER_POOL_CAPACITY) : n);
}
bool Matches(const PLAYER_RECORD* p, uint32_t position)
{
    return p != nullptr && (position == 5 || p->position == position);
}
}  // namespace

// Null can mean a bad index or an empty slot inside the list.
PLAYER_RECORD* PlayerPool_Get(const ROSTER_POOL_BLOCK* pool, int32_t index)
{
    if (pool == nullptr || index < 0 || index >= PoolCount(pool)) return nullptr;
    return pool->players[index];
}

int32_t PlayerPool_Append(ROSTER_POOL_BLOCK* pool, PLAYER_RECORD* player)
{
    if (pool == nullptr) return 0;
    int32_t n = PoolCount(pool);
    if (n >= static_cast<int32_t>(ROSTER_POOL_CAPACITY)) return 0;
    pool->players[n] = player;
    // Built from the clamped count, so a negative stored count becomes 1 after an append.
    pool->count = n + 1;
    return 1;
}

// Closes the gap and keeps the order: with 4 players and index 1, slots 2 and 3 move to 1 and 2,
// slot 3 becomes null and the count 3.
int32_t PlayerPool_RemoveAt(ROSTER_POOL_BLOCK* pool, int32_t index)
{
    if (pool == nullptr) return 0;
    int32_t n = PoolCount(pool);
    if (index < 0 || index >= n) return 0;
    for (int32_t i = index; i + 1 < n; ++i) pool->players[i] = pool->players[i + 1];
    pool->players[n - 1] = nullptr;
    pool->count = n - 1;
    return 1;
}

// Compares addresses and removes just the first match, so a player entered twice stays in the list
// once.
int32_t PlayerPool_Remove(ROSTER_POOL_BLOCK* pool, const PLAYER_RECORD* player)
{
    if (pool == nullptr) return 0;
    int32_t n = PoolCount(pool);
    for (int32_t i = 0; i < n; ++i) {
        if (pool->players[i] == player) return PlayerPool_RemoveAt(pool, i);
    }
    return 0;
}

int32_t PlayerPool_Swap(ROSTER_POOL_BLOCK* pool, int32_t i, int32_t j)
{
    if (pool == nullptr) return 0;
    int32_t n = PoolCount(pool);
    // Slot 0 can't take part: with 5 players the valid indices are 1 to 4. Equal indices succeed
    // and change nothing.
    if (i < 1 || j < 1 || i >= n || j >= n) return 0;
    PLAYER_RECORD* t = pool->players[i];
    pool->players[i] = pool->players[j];
    pool->players[j] = t;
    return 1;
}

PLAYER_RECORD* PlayerPool_FindNth(const ROSTER_POOL_BLOCK* pool, int32_t n, uint32_t position)
{
    if (pool == nullptr || n < 0) return nullptr;
    int32_t count = PoolCount(pool);
    for (int32_t i = 0; i < count; ++i) {
        // The && lets n go down just on a match: with n = 2, two matches bring it to 0 and the
        // third is returned.
        if (Matches(pool->players[i], position) && n-- == 0) return pool->players[i];
    }
    return nullptr;
}

int32_t PlayerPool_CountAtPosition(const ROSTER_POOL_BLOCK* pool, uint32_t position)
{
    if (pool == nullptr) return 0;
    int32_t count = PoolCount(pool), found = 0;
    for (int32_t i = 0; i < count; ++i) found += Matches(pool->players[i], position) ? 1 : 0;
    return found;
}

// ---- Groups ----

TEXT_HANDLE* Roster_GetGroupNameText(TEXT_HANDLE* out, const ROSTER_GROUP* group)
{
    if (group == nullptr) return Set(out, 0);
    // A text id wins over the stored string. A group with neither gives an empty literal.
    if (group->nameText != 0) return Set(out, Id(group->nameText));
    return Set(out, Literal(group->name));
}

ROSTER_GROUP* Roster_NextGroupWrapped(const ROSTER_GROUP* group)
{
    int32_t n = Roster_GetGroupCount();
    if (n <= 0) return nullptr;
    int32_t i = Roster_GetGroupIndex(group);
    // With 5 groups, index 4 wraps to 0; a negative index also starts at 0.
    return Roster_GetGroup(i < 0 || i + 1 >= n ? 0 : i + 1);
}

ROSTER_GROUP* Roster_PrevGroupWrapped(const ROSTER_GROUP* group)
{
    int32_t n = Roster_GetGroupCount();
    if (n <= 0) return nullptr;
    int32_t i = Roster_GetGroupIndex(group);
    // With 5 groups, index 0 wraps to 4, and an index outside the table goes to the last group as
    // well.
    return Roster_GetGroup(i <= 0 || i >= n ? n - 1 : i - 1);
}

ROSTER_GROUP* Roster_FindGeneralGroup()
{
    int32_t n = Roster_GetGroupCount();
    for (int32_t i = 0; i < n; ++i) {
        ROSTER_GROUP* g = Roster_GetGroup(i);
        // Compares the stored strings, so a group that has just a text id is not found.
        if (g != nullptr && g->name != nullptr && Str_Equal(g->name, u"General")) return g;
    }
    return nullptr;
}

int32_t Roster_GetSelectableGroupCount() { return Roster_GetGroupCount() - 2; }

ROSTER_GROUP* Roster_GetGroupAt(int32_t index) { return Roster_GetGroup(index); }

int32_t Roster_GroupExportMax() { return PLAYERNAME_GROUP_EXPORT_MAX; }

int32_t Roster_GroupExportSize(const ROSTER_GROUP* group)
{
    if (group == nullptr) return 0;
    const char16_t* second = static_cast<const char16_t*>(group->ref4);
    return static_cast<int32_t>(sizeof(ROSTER_GROUP)) + (group->name != nullptr ? Str_ByteSize(group->name) : 0) +
           (second != nullptr ? Str_ByteSize(second) : 0);
}

// Packs the struct, then the name, then the second string into one block without gaps. The size is
// checked before the first write, so a block that is too small stays untouched.
int32_t Roster_GroupExport(const ROSTER_GROUP* group, uint8_t* out, int32_t size)
{
    int32_t need = Roster_GroupExportSize(group);
    if (group == nullptr || out == nullptr || need > size) return 0;
    // The pointers are changed in a local copy, so the source group keeps its own.
    ROSTER_GROUP copy = *group;
    uint8_t* at = out + sizeof(ROSTER_GROUP);
    const char16_t* second = static_cast<const char16_t*>(group->ref4);
    if (group->name != nullptr) {
        std::memcpy(at, group->name, Str_ByteSize(group->name));
        // Points into the output block, so the exported record is usable just while the block
        // stays at this address.
        copy.name = reinterpret_cast<char16_t*>(at);
        at += Str_ByteSize(group->name);
    }
    if (second != nullptr) {
        std::memcpy(at, second, Str_ByteSize(second));
        copy.ref4 = at;
    }
    std::memcpy(out, &copy, sizeof(copy));
    return need;
}
