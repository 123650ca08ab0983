/*
 * Turns player, staff and team records into the texts and rating bars of card elements on a
 * layout. A text callback reads its user words, fetches the record, lets a chooser pick a
 * CARD_TEXT for the record and kind, and SetText puts that into the node. The choosers write
 * nothing, so what a card says is decided apart from how it is written. Formatted texts share one
 * ring of buffers, which limits how many can be in use at once. The bars go another way: values
 * computed from the player scale the joints of a model. CardWidgets_Register makes the callbacks
 * known by name.
 */
#include "hpl/code/menus/cardwidgets.h"

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/playercards.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/roster/standings.h"
#include "hpl/code/ratings/formulas.h"
#include "hpl/code/ratings/playerratings.h"
#include "common/code/txt/localize.h"
#include "common/code/txt/textfmt.h"
#include "core/numfmt.h"
#include "core/strbuf.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "hpl/code/game/game.h"
#include "hpl/code/gamemodes/finance.h"
#include "common/code/menus/recordfields.h"
#include "hpl/code/ratings/playerratings.h"
#include "hpl/code/gamemodes/injuries.h"
#include "core/maths.h"

namespace {

constexpr int32_t kFranchiseMode = 2;
constexpr uint32_t kCardOption = 0x2A0u;
constexpr uint32_t kTeamOption = 0x28Cu;
constexpr int32_t kFlagCard = 4;
constexpr int32_t kRoleSix = 6;
constexpr uint32_t kMoneyText = CARD_TEXT_MONEY_FORMAT;
constexpr uint32_t kRankText = CARD_TEXT_RANK_FORMAT;

// Player card texts by kind (0: nothing); kinds 6, 29, 31 and 32 choose among their own.
constexpr uint32_t kPlayerTexts[33] = {
    0xFD58E532u, 0x7C7F5AFFu, 0x6444B030u, 0x550B64BCu, 0xD6CEB4B3u, 0x11DFB23Du, 0x7849DB94u, 0xCB7614A6u,
    0x1085E80Fu, 0x80A88A64u, 0xEFD9D489u, 0xC082B639u, 0xBD9E3533u, 0x68892B1Du, 0x04BDFC9Du, 0xDF4117AEu,
    0xDE373D51u, 0x778C79BBu, 0x7AF4EB8Du, 0x112022BEu, 0xB2DC0A6Du, 0x04179ADEu, 0xA6C37E6Du, 0,
    0,           0x21AC22C9u, 0x5396202Au, 0xF1E4B9EFu, 0x92740B6Eu, 0,           0xC0A98670u, 0,
    0};
constexpr uint32_t kPlayerByExtra[8] = {0xEC8B920Fu, 0x1B47CE01u, 0xD8622C52u, 0x2FAE705Cu,
                                        0x8558EEB5u, 0x7294B2BBu, 0xB1B150E8u, 0x1F54300Fu};
constexpr uint32_t kLabels[22] = {0xAC024897u, 0xBE3D4C30u, 0xEC985B42u, 0x108D7305u, 0xA50BC6FFu, 0x8946849Eu,
                                  0xEF5A383Fu, 0x36613187u, 0x4FE8BB6Du, 0xE2BB7556u, 0xF0F488E1u, 0xC0BB48B8u,
                                  0x95B6E782u, 0xE556FFBEu, 0xC3C2EFD6u, 0x7AB7BA8Eu, 0xB009B92Fu, 0x9E5DA74Fu,
                                  0x4C3191A0u, 0x40AE393Eu, 0x51A2B20Fu, 0xB438776Fu};
constexpr uint32_t kPersonTexts[4] = {0x51A8327Cu, 0x02BD655Du, 0xCD5A1A6Eu, 0x78DF8BCDu};
constexpr uint32_t kPersonRoles[7] = {0xE77C5AD4u, 0x0BCF721Au, 0x538F13D2u, 0x46ECEE37u,
                                      0x642CDEF3u, 0xF97C5D2Du, 0x1B06A28Au};
constexpr uint32_t kTeamStatics[26] = {
    0x1E507D00u, 0x90B2A846u, 0x03FC627Bu, 0xA1FE0715u, 0x90DF24ACu, 0x61F1FEB0u, 0x23E1AD0Du,
    0xBA16D8D5u, 0x54F53D4Au, 0xAB81A673u, 0x22940D42u, 0x2FBBF990u, 0x274D59F2u, 0x34E0DCFEu,
    0x59819212u, 0x3EFB6DA7u, 0xA5C18947u, 0x96278CA4u, 0xD1880BAFu, 0xACE6AA0Bu, 0x6666882Cu,
    0x21A41DFEu, 0x77E2F33Cu, 0x8632A35Cu, 0xE87C5FECu, 0x42A30C1Au};
constexpr uint32_t kTeamOther = 0x6F05DE92u;
// Team value texts formatted with the team record, by kind (0: the kind is something else).
constexpr uint32_t kTeamRecordTexts[25] = {0, 0, 0x006E7C00u, 0, 0x01894BBDu, 0xA812E28Au, 0x1D1CB94Au,
                                           0x96EF9E3Du, 0x1EB7133Bu, 0x778EC6C2u, 0, 0, 0, 0x0577B0F2u,
                                           0x0E8AD3A0u, 0, 0, 0xD3C77F3Du, 0, 0x03249EC9u, 0x5BD0B660u,
                                           0xD74BF2C7u, 0, 0, 0x5627E611u};

bool Franchise() { return GameMode_GetType() == kFranchiseMode; }

// Tells SetText to leave the node alone, so a text already there stays.
CARD_TEXT None() { return {CARD_TEXT_NONE, 0, 0}; }
CARD_TEXT Static(uint32_t id) { return {CARD_TEXT_STATIC, id, 0}; }
CARD_TEXT WithRecord(uint32_t id) { return {CARD_TEXT_RECORD, id, 0}; }
CARD_TEXT Money(int32_t value) { return {CARD_TEXT_MONEY, kMoneyText, value}; }

// When the entry has no words, 0 is read. Nothing checks i, so an entry that has words must supply
// as many as its callback reads, three for Callbacks_PlayerCardText.
uint32_t Word(const LAYOUT_USER& user, int32_t i) { return user.words != nullptr ? user.words[i] : 0u; }

// The texts the cards hand to their nodes live here until the slot comes round again: far more
// slots than the card nodes a screen draws in a frame.
enum : int32_t { kKeptTexts = 64, kKeptChars = 256 };
char16_t g_kept[kKeptTexts][kKeptChars];
int32_t g_nextKept = 0;

// A static id goes straight to the node. The other kinds are formatted into a ring slot, and that
// string becomes the node's text. The record argument counts for the record kind only; money and
// rank put their own value in its place.
void SetText(TEXT_HANDLE* node, const CARD_TEXT& text, FORMAT_ARG record)
{
    if (node == nullptr || text.kind == CARD_TEXT_NONE) return;
    if (text.kind == CARD_TEXT_STATIC) {
        // Bit 0 is set on an id whether it becomes a handle here or a format below, so two ids
        // that differ only in that bit name the same text.
        const TEXT_HANDLE id(text.id | 1u);
        TextHandle_Assign(node, &id, 1);
        return;
    }
    // Only formatted texts take a slot, and after slot 63 comes slot 0. The 64th formatted text
    // after this one overwrites it.
    char16_t* chars = g_kept[g_nextKept];
    g_nextKept = (g_nextKept + 1) % kKeptTexts;
    // The slot may still hold an older text.
    chars[0] = 0;
    ZQSTRINGBUFFER buffer(chars, kKeptChars);
    const int32_t value = text.value;
    FORMAT_ARGLIST<1> args = {{0, 1}, {record}};
    // Both arguments point at the local value, which must live until the formatting below is done.
    if (text.kind == CARD_TEXT_MONEY) args.entries[0] = {&value, Text_FormatMoney};
    if (text.kind == CARD_TEXT_RANK) args.entries[0] = {&value, Text_FormatRank};
    Loc_FormatIntoBuffer(&buffer, args, text.id | 1u);
    TEXT_HANDLE made;
    TextHandle_MakeFromString(&made, buffer.GetWide(), -1);
    TextHandle_Assign(node, &made, 1);
    // The local handle only carries the text to the node, so it is given up after the assignment,
    // not before.
    TextHandle_Release(&made);
}

LAYOUT_TEXT_CONTEXT* TextCall(void* arguments) { return static_cast<LAYOUT_TEXT_CONTEXT*>(arguments); }

struct NAMED {
    const char16_t* name;
    MENU_CALLBACK function;
};
// The two attribute names lead to the card functions, so a change in Callbacks_TeamCardValue or
// Callbacks_PlayerCardText reaches the layouts that use either name.
const NAMED kCallbacks[] = {
    {u"Callbacks_PlayerCardText", Callbacks_PlayerCardText},     {u"Callbacks_PlayerCardLabel", Callbacks_PlayerCardLabel},
    {u"Callbacks_PersonCardText", Callbacks_PersonCardText},     {u"Callbacks_PersonCardStatic", Callbacks_PersonCardStatic},
    {u"Callbacks_TeamCardStatic", Callbacks_TeamCardStatic},     {u"Callbacks_TeamCardValue", Callbacks_TeamCardValue},
    {u"Callbacks_PlayerRatingBars", Callbacks_PlayerRatingBars}, {u"PortraitText_Label", PortraitText_Label},
    {u"PortraitText_TeamAttribute", Callbacks_TeamCardValue},    {u"PortraitText_PlayerAttribute", Callbacks_PlayerCardText},
};

}  // namespace

// In franchise mode with no game loaded the answer is 1 whoever the player is, and the record is
// not read. Otherwise both the option and the player's own flag must be set.
int32_t PlayerCard_Condition(const PLAYER_RECORD* player)
{
    if (Franchise() && !Game_IsLoaded()) return 1;
    return GameSettings_GetOptionWord(kCardOption) != 0 && PlayerRec_GetFlag(player, kFlagCard) != 0 ? 1 : 0;
}

// Four kinds are settled in the switch, the rest by kPlayerTexts. Kind 6 appears only with an
// injury. Kind 31 borrows the text of kind 0 or, when the condition fails, that of kind 20; kind
// 32 borrows that of kind 26 in franchise mode. The extra number matters to kind 29 alone.
CARD_TEXT PlayerCard_Choose(const PLAYER_RECORD* player, uint32_t kind, uint32_t extra)
{
    if (player == nullptr) return None();
    switch (kind) {
    case 6: return PlayerInjury_GetType(player) != 0 ? WithRecord(kPlayerTexts[6]) : None();
    case 29: return extra < 8 ? WithRecord(kPlayerByExtra[extra]) : None();
    case 31: return WithRecord(PlayerCard_Condition(player) ? 0xFD58E532u : 0xB2DC0A6Du);
    case 32: return WithRecord(Franchise() ? 0x5396202Au : 0xF1962378u);
    default: break;
    }
    // The range test must stand before the table is read. A zero entry means no text, which is the
    // case for kinds 23 and 24.
    if (kind >= 33 || kPlayerTexts[kind] == 0) return None();
    return WithRecord(kPlayerTexts[kind]);
}

// Kinds 0 to 21 index kLabels directly. Kinds 26 and 27 lie past the table and are mapped into it:
// 27 becomes 14 or 15 by mode, and 26 becomes 20 or 19 by the condition of player 0, as no player
// is passed in. Other kinds give 0, which the callback takes as no label.
uint32_t PlayerCard_LabelId(uint32_t kind)
{
    uint32_t index = kind;
    if (kind == 27) index = Franchise() ? 14 : 15;
    if (kind == 26) index = PlayerCard_Condition(Portrait_GetPlayer(0)) ? 20 : 19;
    return index < 22 ? kLabels[index] : 0;
}

// Kinds 4 and 5 share one text, and kind 4 departs from it only for role 6. Kinds above 5 give
// nothing.
CARD_TEXT PersonCard_Choose(const STAFF_RECORD* person, uint32_t kind)
{
    if (person == nullptr) return None();
    if (kind < 4) return WithRecord(kPersonTexts[kind]);
    if (kind == 4) return WithRecord(person->role == kRoleSix ? 0x09E0E3FDu : 0xCDAFF82Bu);
    if (kind == 5) return WithRecord(0xCDAFF82Bu);
    return None();
}

// For an existing person only kind 0 can come back as 0, when the role is outside the table. Every
// kind above 1 is answered alike: one text for role 6, another for the other roles.
uint32_t PersonCard_StaticId(const STAFF_RECORD* person, uint32_t kind)
{
    if (person == nullptr) return 0;
    if (kind == 0) return person->role < 7 ? kPersonRoles[person->role] : 0;
    if (kind == 1) return 0x59EC497Du;
    return person->role == kRoleSix ? 0xB261DEFCu : 0xB19F22DDu;
}

// An index past the table gets a common text rather than 0, so the callback needs no test for a
// missing id.
uint32_t TeamCard_StaticId(uint32_t index) { return index < 26 ? kTeamStatics[index] : kTeamOther; }

// Amounts, fixed texts and the rank are handled in the switch; the remaining kinds take a record
// text from the table. Kinds 15 and 16, whose entries are 0, and kinds from 26 up show nothing.
CARD_TEXT TeamCard_Choose(TEAM_RECORD* team, uint32_t kind)
{
    if (team == nullptr) return None();
    switch (kind) {
    case 0: return Money(Finance_GetCapRoom(team, 0, 1.0f));
    case 1: return Money(Finance_GetTaxRoom(team, 0, 1.0f));
    case 3: return Money(Finance_GetPayroll(team, 0));
    case 10: return Static(0x4F102A83u);
    // Both season costs come back negated already.
    case 11: return Money(Finance_GetSeasonCost(team, 1, 0));
    case 12: return Money(Finance_GetSeasonCost(team, 0, 0));
    // With the option off this gives the same text as kind 10.
    case 18: return Static(GameSettings_GetOptionWord(kTeamOption) != 0 ? 0x1879608Cu : 0x4F102A83u);
    case 22:
    case 25: return Static(0xEE728407u);
    case 23: {
        // A rank is given only in the regular season; in any other phase a fixed text takes its
        // place.
        if (GameMode_GetPhase() != LEAGUE_PHASE_REGULAR_SEASON) return Static(0xBFB46CA3u);
        int32_t position = 1, tie = 0;
        Team_GetGroupPosition(team, &position, &tie);  // counted from 1
        return {CARD_TEXT_RANK, kRankText, position};
    }
    default: break;
    }
    // Kind 25 was answered above, so this limit matches the table, whose last kind is 24.
    if (kind >= 25 || kTeamRecordTexts[kind] == 0) return None();
    return WithRecord(kTeamRecordTexts[kind]);
}

// The first three bars run from 0 to 100. The fourth is a rating reduced by age: whole up to 26, a
// quarter less for each year after, nothing from 30. Age 28 with a rating of 80 gives (1 - 2 *
// 0.25) * 80 = 40.
CARD_BARS PlayerCard_Bars(const PLAYER_RECORD* player)
{
    if (player == nullptr) return {0, 0, 0, 0};
    const float h = Franchise() ? static_cast<float>(RosterPlayer_GetOverallRating(player))
                                : static_cast<float>(PlayerRating_Clamped(player, 468));
    int32_t age = RosterPlayer_GetAge(player);
    // Holding the age between 26 and 30 keeps the factor between 1 and 0; an age of 22 would
    // otherwise double the rating.
    age = age < 26 ? 26 : (age > 29 ? 30 : age);
    // The first three bars: his offence, defence and position composite, each a fraction of the scale.
    const auto fraction = [](float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); };
    return {fraction(RosterPlayer_GetOffenseRating(player)) * 100.0f, fraction(RosterPlayer_GetDefenseRating(player)) * 100.0f,
            fraction(RosterPlayer_GetThirdRatingRaw(player)) * 100.0f, (1.0f - static_cast<float>(age - 26) * 0.25f) * h};
}

// Turns each value into its fraction of the range and multiplies one of the first two rows of the
// joint's matrix by it: 70 in a range of 40 to 99 gives 30 / 59, about 0.51. The matrix is changed
// in place, so repeated calls compound: 0.5 twice leaves 0.25. Returns 0 and changes nothing when
// the node, its mesh or matrices, the joint or the range cannot be used.
int32_t JointBar_Set(MODEL_INSTANCE* model, const char16_t* group, const char16_t* joint, float first, float second,
                     float minimum, float maximum)
{
    SCENE_NODE* node = model != nullptr ? Scene_FindTextByName(model, group) : nullptr;
    if (node == nullptr || node->mesh == nullptr || node->boneMatrices == nullptr || joint == nullptr) return 0;
    const BONE* bone = Skeleton_FindBone(node->mesh, joint);
    // An empty range would divide by zero below.
    if (bone == nullptr || maximum <= minimum) return 0;
    const int32_t index = Skeleton_GetBoneIndex(node->mesh, bone);
    if (index < 0) return 0;
    const float range = maximum - minimum;
    const float scale[2] = {(Math_ClampFloat(first, minimum, maximum) - minimum) / range,
                            (Math_ClampFloat(second, minimum, maximum) - minimum) / range};
    MATRIX4& m = node->boneMatrices[index];
    // Only columns 0 to 2 are scaled, so the fourth element of each row keeps its value.
    for (int32_t r = 0; r < 2; ++r)
        for (int32_t c = 0; c < 3; ++c) m.m[r][c] *= scale[r];
    return 1;
}

// The user words are the player's portrait index, the kind and the extra number. The format
// argument is built even for a null player, but the chooser then returns no text and SetText
// leaves before using it.
void Callbacks_PlayerCardText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = TextCall(arguments);
    PLAYER_RECORD* player = Portrait_GetPlayer(static_cast<int32_t>(Word(call->user, 0)));
    SetText(call->text, PlayerCard_Choose(player, Word(call->user, 1), Word(call->user, 2)), TextArg_Player(&player));
}

void Callbacks_PlayerCardLabel(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = TextCall(arguments);
    if (const uint32_t id = PlayerCard_LabelId(Word(call->user, 0))) SetText(call->text, Static(id), {});
}

void Callbacks_PersonCardText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = TextCall(arguments);
    STAFF_RECORD* person = PortraitPerson_Get(static_cast<int32_t>(Word(call->user, 0)));
    SetText(call->text, PersonCard_Choose(person, Word(call->user, 1)), TextArg_Person(&person));
}

void Callbacks_PersonCardStatic(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = TextCall(arguments);
    const STAFF_RECORD* person = PortraitPerson_Get(static_cast<int32_t>(Word(call->user, 0)));
    if (const uint32_t id = PersonCard_StaticId(person, Word(call->user, 1))) SetText(call->text, Static(id), {});
}

// The team is fetched only to see that there is one, since the chosen text does not depend on it.
// Without a team the node keeps its text.
void Callbacks_TeamCardStatic(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = TextCall(arguments);
    if (Portrait_GetTeam(static_cast<int32_t>(Word(call->user, 0))) == nullptr) return;
    SetText(call->text, Static(TeamCard_StaticId(Word(call->user, 1))), {});
}

void Callbacks_TeamCardValue(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = TextCall(arguments);
    TEAM_RECORD* team = Portrait_GetTeam(static_cast<int32_t>(Word(call->user, 0)));
    SetText(call->text, TeamCard_Choose(team, Word(call->user, 1)), TextArg_Team(&team));
}

// Shows player 0 and does not read the user words. Without a player all four values are 0, and
// each joint found is scaled to nothing on two rows.
void Callbacks_PlayerRatingBars(void* arguments)
{
    LAYOUT_ELEMENT_CONTEXT* call = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    LAYOUT_SCENE_ELEMENT* e = reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(call->element);
    MODEL_INSTANCE* model = e != nullptr ? LayoutElem_GetNode(e) : nullptr;
    if (model == nullptr) return;
    const CARD_BARS bars = PlayerCard_Bars(Portrait_GetPlayer(0));
    // Comes before the bars, because each JointBar_Set multiplies the matrix the model holds at
    // that moment.
    Model_SetTime(model, 0.0f);
    JointBar_Set(model, u"group2", u"joint_a1", bars.a, bars.a, 40.0f, 99.0f);
    JointBar_Set(model, u"group2", u"joint_b1", bars.b, bars.b, 40.0f, 99.0f);
    JointBar_Set(model, u"group2", u"joint_c1", bars.c, bars.c, 40.0f, 99.0f);
    // This range starts at 0, so a value of 40 fills about 0.40 of the bar, while on the three
    // above 40 is already empty.
    JointBar_Set(model, u"group2", u"joint_d1", bars.d, bars.d, 0.0f, 99.0f);
}

// Ids go up in twos because SetText sets bit 0: in steps of one, two neighbouring labels could
// fall on the same id. A label past the count leaves the node alone.
void PortraitText_Label(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* call = TextCall(arguments);
    const uint32_t label = Word(call->user, 0);
    if (label < static_cast<uint32_t>(PORTRAIT_TEXT_LABELS)) SetText(call->text, Static(PORTRAIT_TEXT_LABEL_FIRST + 2u * label), {});
}

// The result is the sum of what the single registrations return.
int32_t CardWidgets_Register()
{
    int32_t added = 0;
    for (const NAMED& n : kCallbacks) added += MenuCallback_Register(n.name, n.function);
    return added;
}
