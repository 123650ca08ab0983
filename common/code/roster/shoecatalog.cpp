/*
 * Reads and writes the shoe numbers packed in a player record and turns them into hashes through
 * constant tables. SHOE_CATALOG leads to a group, the group to its styles, and a style to its
 * colours; StyleOf is the bounds check that style and colour lookups pass through. The getters
 * unpack the three numbers, and the count and hash functions combine them with the tables. Changes
 * go through ShoeCatalog_SetShoe or ShoeCatalog_ApplyTeamColour, and both set the record's changed
 * mark.
 */
#include "common/code/roster/shoecatalog.h"

#include "common/code/roster/rosterrecords.h"
#include "core/random.h"

namespace {

// One table shared by every style that has colours. A colour number is an index into it, so
// reordering the entries would recolour the shoes of existing records.
constexpr NAME_HASH kColours[SHOE_COLOURS] = {0xC6A649E9u, 0x9B85AD5Cu, 0x2E65436Au, 0x7D766040u, 0xE50C0337u,
                                              0x87508EA7u, 0x4AD59FB1u, 0xD18097B6u, 0x930B207Fu};

// The only style without colours: ShoeCatalog_ColourHash gives the style's own hash for it, and
// its colour number is kept at 0 by the random and team colour paths.
constexpr SHOE_STYLE kGroup0[1] = {{0xFEE094FEu, 0, nullptr, 1}};
constexpr SHOE_STYLE kGroup1[5] = {{0xC6539139u, SHOE_COLOURS, kColours, 1}, {0xFE5D1E26u, SHOE_COLOURS, kColours, 1},
                                   {0x1A0D685Fu, SHOE_COLOURS, kColours, 1}, {0xEFDB0365u, SHOE_COLOURS, kColours, 1},
                                   {0x89D51ACCu, SHOE_COLOURS, kColours, 1}};
constexpr SHOE_STYLE kGroup2[11] = {
    {0x625D162Fu, SHOE_COLOURS, kColours, 1}, {0xB8B9FC2Du, SHOE_COLOURS, kColours, 0}, {0xAB91411Du, SHOE_COLOURS, kColours, 1},
    {0x226CC32Eu, SHOE_COLOURS, kColours, 1}, {0x34E6E17Du, SHOE_COLOURS, kColours, 0}, {0x0F5F83F9u, SHOE_COLOURS, kColours, 0},
    {0x1BA143FAu, SHOE_COLOURS, kColours, 0}, {0xBD4F6DA6u, SHOE_COLOURS, kColours, 0}, {0x987345ADu, SHOE_COLOURS, kColours, 1},
    {0xF4349D34u, SHOE_COLOURS, kColours, 0}, {0x0592A7C0u, SHOE_COLOURS, kColours, 1}};
constexpr SHOE_STYLE kGroup3[9] = {
    {0x82672E2Cu, SHOE_COLOURS, kColours, 0}, {0xBB2C4647u, SHOE_COLOURS, kColours, 1}, {0xCC0155B1u, SHOE_COLOURS, kColours, 1},
    {0xD46E1AADu, SHOE_COLOURS, kColours, 1}, {0xAC590154u, SHOE_COLOURS, kColours, 1}, {0x3CD4A4DCu, SHOE_COLOURS, kColours, 1},
    {0x2BACDBE6u, SHOE_COLOURS, kColours, 1}, {0xAA130F6Bu, SHOE_COLOURS, kColours, 1}, {0x16B181A2u, SHOE_COLOURS, kColours, 1}};

// Three bits hold 0-7 while only 0-3 are groups, so a group read from a record still needs a check
// against SHOE_GROUPS.
constexpr uint32_t kGroupShift = 17, kGroupMask = 0x7u << kGroupShift;
constexpr uint32_t kChangedByte = 154 - 152;  // in bytes152

// Null for a group or style outside the tables. Callers turn that into 0, so no table is read past
// its end.
const SHOE_STYLE* StyleOf(int32_t group, int32_t style)
{
    if (group < 0 || group >= SHOE_GROUPS) return nullptr;
    const SHOE_GROUP& g = SHOE_CATALOG[group];
    return (style >= 0 && style < g.styleCount) ? &g.styles[style] : nullptr;
}

void MarkChanged(PLAYER_RECORD* p) { p->bytes152[kChangedByte] = 1; }

}  // namespace

// The position here is the group number stored in player records, and the position within a group
// is the style number. Insert nothing in the middle, or stored shoes change. Each count must equal
// its array's length, because StyleOf checks against the count alone.
const SHOE_GROUP SHOE_CATALOG[SHOE_GROUPS] = {
    {0x056DD4ADu, 1, kGroup0}, {0xF19DCEECu, 5, kGroup1}, {0x1AB9641Bu, 11, kGroup2}, {0x140D9A19u, 9, kGroup3}};

int32_t ShoeCatalog_GetGroup(const PLAYER_RECORD* p) { return static_cast<int32_t>((p->word112 & kGroupMask) >> kGroupShift); }
int32_t ShoeCatalog_GetStyle(const PLAYER_RECORD* p) { return p->byte116 & 0x1F; }
int32_t ShoeCatalog_GetColour(const PLAYER_RECORD* p) { return p->byte117 & 0x1F; }
int32_t ShoeCatalog_IsChanged(const PLAYER_RECORD* p) { return p->bytes152[kChangedByte] != 0; }

// The numbers are cut to their field widths and not checked against the catalogue: group 9 is
// stored as 1 and style 33 as 1. Callers pass numbers that are in range.
void ShoeCatalog_SetShoe(PLAYER_RECORD* p, int32_t group, int32_t style, int32_t colour)
{
    // The word and the two bytes carry other data in their remaining bits, so only the shoe bits
    // are replaced.
    p->word112 = (p->word112 & ~kGroupMask) | ((static_cast<uint32_t>(group) & 0x7u) << kGroupShift);
    p->byte116 = static_cast<uint8_t>((p->byte116 & 0xE0) | (style & 0x1F));
    p->byte117 = static_cast<uint8_t>((p->byte117 & 0xE0) | (colour & 0x1F));
    MarkChanged(p);
}

NAME_HASH ShoeCatalog_GroupHash(const PLAYER_RECORD* p)
{
    const int32_t g = ShoeCatalog_GetGroup(p);
    // A group taken from three bits cannot be negative, so the upper bound is enough.
    return g < SHOE_GROUPS ? SHOE_CATALOG[g].hash : 0;
}

// The stored numbers reach past the tables for a record edited elsewhere: those select nothing.
NAME_HASH ShoeCatalog_StyleHash(const PLAYER_RECORD* p)
{
    const SHOE_STYLE* s = StyleOf(ShoeCatalog_GetGroup(p), ShoeCatalog_GetStyle(p));
    return s != nullptr ? s->hash : 0;
}

NAME_HASH ShoeCatalog_ColourHash(const PLAYER_RECORD* p)
{
    const SHOE_STYLE* s = StyleOf(ShoeCatalog_GetGroup(p), ShoeCatalog_GetStyle(p));
    if (s == nullptr) return 0;
    if (s->colourCount <= 0) return s->hash;
    const int32_t c = ShoeCatalog_GetColour(p);
    // The stored colour can reach 31 while the table has 9 entries; 9 and above give 0.
    return c < s->colourCount ? s->colours[c] : 0;
}

int32_t ShoeCatalog_StyleCount(int32_t group) { return (group >= 0 && group < SHOE_GROUPS) ? SHOE_CATALOG[group].styleCount : 0; }
int32_t ShoeCatalog_PlayerStyleCount(const PLAYER_RECORD* p) { return ShoeCatalog_StyleCount(ShoeCatalog_GetGroup(p)); }

int32_t ShoeCatalog_EnabledStyleCount(const PLAYER_RECORD* p)
{
    const int32_t g = ShoeCatalog_GetGroup(p);
    int32_t n = 0;
    for (int32_t s = 0; s < ShoeCatalog_StyleCount(g); ++s) n += ShoeCatalog_IsStyleEnabled(g, s);
    return n;
}

int32_t ShoeCatalog_IsStyleEnabled(int32_t group, int32_t style)
{
    const SHOE_STYLE* s = StyleOf(group, style);
    return s != nullptr && s->enabled ? 1 : 0;
}

int32_t ShoeCatalog_ColourCount(int32_t group, int32_t style)
{
    const SHOE_STYLE* s = StyleOf(group, style);
    return s != nullptr ? s->colourCount : 0;
}

int32_t ShoeCatalog_PlayerColourCount(const PLAYER_RECORD* p)
{
    return ShoeCatalog_ColourCount(ShoeCatalog_GetGroup(p), ShoeCatalog_GetStyle(p));
}

int32_t ShoeCatalog_TeamColour(const TEAM_RECORD* team)
{
    // The team's home shoe word (0 white, 1 black) is its colour: a style's colour field keeps
    // five bits of it, whatever a downloaded roster holds.
    return team != nullptr ? static_cast<int32_t>(team->words548[0] & 0x1Fu) : 0;
}

void ShoeCatalog_ApplyTeamColour(PLAYER_RECORD* p, const TEAM_RECORD* team)
{
    if (p == nullptr || team == nullptr) return;
    // A style without colours takes 0, so no colour number is left over from an earlier shoe.
    const int32_t wanted = ShoeCatalog_PlayerColourCount(p) > 0 ? ShoeCatalog_TeamColour(team) : 0;
    // An unchanged colour returns before MarkChanged, so the record is not flagged for nothing.
    if (wanted == ShoeCatalog_GetColour(p)) return;
    p->byte117 = static_cast<uint8_t>((p->byte117 & 0xE0) | wanted);
    MarkChanged(p);
}

// The search wraps round the group once. In group 2, k = 4 passes the disabled styles 4 to 7 and
// gives 8. k must not be negative, or the remainder could be negative too.
int32_t ShoeCatalog_FirstEnabledFrom(int32_t group, int32_t k)
{
    const int32_t n = ShoeCatalog_StyleCount(group);
    if (n <= 0) return 0;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t s = (k + i) % n;
        if (ShoeCatalog_IsStyleEnabled(group, s)) return s;
    }
    return 0;
}

void ShoeCatalog_Randomize(PLAYER_RECORD* p)
{
    // The 4 is the number of groups written out and must follow SHOE_GROUPS.
    const int32_t g = static_cast<int32_t>(Rand_GlobalNext64() % 4u);
    int32_t enabled = 0;
    for (int32_t s = 0; s < ShoeCatalog_StyleCount(g); ++s) enabled += ShoeCatalog_IsStyleEnabled(g, s);
    // The divisor is held at 1 or more, since a remainder by zero is undefined. k is a style
    // number to start from, not a count of enabled styles.
    const int32_t k = static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(enabled > 1 ? enabled : 1));
    const int32_t s = ShoeCatalog_FirstEnabledFrom(g, k);
    const int32_t colours = ShoeCatalog_ColourCount(g, s);
    // A style without colours has a count of 0; the divisor then becomes 1 and the colour 0.
    const int32_t c = static_cast<int32_t>(Rand_GlobalNext64() % static_cast<uint64_t>(colours > 1 ? colours : 1));
    ShoeCatalog_SetShoe(p, g, s, c);
}
