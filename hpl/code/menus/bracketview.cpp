/*
 * Holds the state of one tournament bracket, moves its selection with the pads and feeds the
 * layout that draws it. The shared state is g_view: its kind fixes how many slots count, so
 * Bracket_Init comes before the slot setters, which ignore a slot beyond that count. Navigation
 * tables built at compile time propose where a direction leads, and the shown flags decide whether
 * the move happens. Bracket_Update advances the text phase, the selection and the layout, then
 * Bracket_Draw draws it. The layout calls back into the BracketCb functions, which find their slot
 * and side in a packed word and read g_view at that moment.
 */
#include "hpl/code/menus/bracketview.h"

#include <array>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/gui.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/layoutdraw.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menupage.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/menus/textbox.h"
#include "core/color.h"
#include "gfx/material.h"
#include "zqresource/resource.h"

namespace {

using NAV_TABLE_67 = std::array<BRACKET_NAV_ENTRY, BRACKET_SLOTS>;
using NAV_TABLE_15 = std::array<BRACKET_NAV_ENTRY, BRACKET_LAYOUT_SLOTS>;

// Minus one stands for no move, because 0 is a real slot, the root of the tree.
constexpr BRACKET_NAV_ENTRY kNoMoves = {{-1, -1, -1, -1, -1, -1, -1, -1, -1}};

// Byte order of an entry: 0 and 1 are the first and fallback slot to the left, 2 and 3 the same to
// the right, 4 and 5 the range scanned upwards, 6 and 7 the range scanned downwards, 8 the mirror
// slot in the other half. The highest slot, 66, fits in an int8_t.
constexpr BRACKET_NAV_ENTRY Entry(int32_t l0, int32_t l1, int32_t r0, int32_t r1, int32_t u0, int32_t u1, int32_t d0,
                                  int32_t d1, int32_t mirror)
{
    return BRACKET_NAV_ENTRY{{static_cast<int8_t>(l0), static_cast<int8_t>(l1), static_cast<int8_t>(r0),
                              static_cast<int8_t>(r1), static_cast<int8_t>(u0), static_cast<int8_t>(u1),
                              static_cast<int8_t>(d0), static_cast<int8_t>(d1), static_cast<int8_t>(mirror)}};
}

// Levels by slot number: level L (1 and up) holds slots 2^L - 1 .. 2^(L+1) - 2, its first half
// drawn on the left. Children of slot s are 2s + 1 and 2s + 2, its parent (s - 1) / 2.
constexpr int32_t LevelStart(int32_t level) { return (1 << level) - 1; }
// Climbs until the next level would start past the slot. Slot 10: levels 1, 2 and 3 start at 1, 3
// and 7, level 4 at 15, so the result is 3.
constexpr int32_t LevelOf(int32_t slot)
{
    int32_t level = 0;
    while (LevelStart(level + 1) <= slot) ++level;
    return level;
}

// The extra slots 63 to 66 of the 64-team shape sit outward of slots 31, 39, 47 and 55.
constexpr int32_t kExtraFirst = 63;
constexpr int32_t kExtraOf[4] = {31, 39, 47, 55};
// The slot outward of a bottom-level slot, or -1 when it has none: 47 is entry 2 of the list,
// giving 65.
constexpr int32_t ExtraBeside(int32_t slot)
{
    for (int32_t k = 0; k < 4; ++k)
        if (kExtraOf[k] == slot) return kExtraFirst + k;
    return -1;
}

// Builds the tree that grows outward from the middle: in the left half children lie to the left
// and the parent to the right, in the right half the reverse. Slot 10 is on level 3 (slots 7 to
// 14, half 4), so it is the last of the left half 7 to 10: children 21 and 22, parent 4, up range
// 9 to 7, nothing below, mirror 14.
constexpr NAV_TABLE_67 BuildTwoSided()
{
    NAV_TABLE_67 t{};
    for (auto& e : t) e = kNoMoves;
    // The root is set by hand because its two children lie on opposite sides, while the loop puts
    // both children of a slot on the same side.
    t[0] = Entry(1, 1, 2, 2, -1, -1, -1, -1, -1);
    for (int32_t s = 1; s < kExtraFirst; ++s) {
        const int32_t level = LevelOf(s);
        const int32_t start = LevelStart(level), count = 1 << level, half = count / 2;
        const bool left = s < start + half;
        const int32_t first = left ? start : start + half, last = first + half - 1;
        const int32_t parent = (s - 1) / 2;
        int32_t c0 = 2 * s + 1, c1 = 2 * s + 2;
        // On the bottom level the child formula runs into the numbers of the extra slots and would
        // link the wrong ones: slot 32 gives 65, which belongs beside 47. Both candidates are
        // therefore replaced by the slot's own extra, or -1.
        if (c0 >= kExtraFirst) c0 = c1 = ExtraBeside(s);
        // The first number is the nearest neighbour and the second the end of the column, so a
        // scan can step over hidden slots without crossing into the other half.
        const int32_t up0 = s > first ? s - 1 : -1, up1 = s > first ? first : -1;
        const int32_t down0 = s < last ? s + 1 : -1, down1 = s < last ? last : -1;
        const int32_t mirror = left ? s + half : s - half;
        t[s] = left ? Entry(c0, c1, parent, parent, up0, up1, down0, down1, mirror)
                    : Entry(parent, parent, c0, c1, up0, up1, down0, down1, mirror);
    }
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t beside = kExtraOf[k];
        // Slots 31 to 46 are the left half of the bottom level, so the extras beside 31 and 39
        // lead back to the right, those beside 47 and 55 back to the left.
        t[kExtraFirst + k] = beside < 47 ? Entry(-1, -1, beside, beside, -1, -1, -1, -1, -1)
                                         : Entry(beside, beside, -1, -1, -1, -1, -1, -1, -1);
    }
    return t;
}

// Builds the tree with the root at the far right: a whole level is one column, children are to the
// left and the parent to the right. Slot 7 can thus scan down through 8 to 14, where the two-sided
// table stops at 10. There is no other half, so the mirror is -1.
constexpr NAV_TABLE_15 BuildOneSided()
{
    NAV_TABLE_15 t{};
    for (auto& e : t) e = kNoMoves;
    for (int32_t s = 0; s < BRACKET_LAYOUT_SLOTS; ++s) {
        const int32_t level = LevelOf(s);
        const int32_t first = LevelStart(level), last = LevelStart(level + 1) - 1;
        // Slots 7 to 14 would have children from 15 up, outside the table, and get none.
        const int32_t c0 = 2 * s + 1 < BRACKET_LAYOUT_SLOTS ? 2 * s + 1 : -1;
        const int32_t c1 = c0 >= 0 ? 2 * s + 2 : -1;
        const int32_t parent = s > 0 ? (s - 1) / 2 : -1;
        t[s] = Entry(c0, c1, parent, parent, s > first ? s - 1 : -1, s > first ? first : -1, s < last ? s + 1 : -1,
                     s < last ? last : -1, -1);
    }
    return t;
}

// The seeding screen moves only between the eight first-round games: across to the game at the
// same height in the other half, up and down within a half.
constexpr NAV_TABLE_15 BuildSeeding()
{
    NAV_TABLE_15 t{};
    for (auto& e : t) e = kNoMoves;
    // The vertical pairs are scan ranges as in the other tables: up from slot 9 tries 8 and then
    // 7. The horizontal pairs are a first choice and a fallback: left from 13 tries 9, then 10 if
    // 9 is hidden.
    t[7] = Entry(-1, -1, 11, 11, -1, -1, 8, 10, -1);
    t[8] = Entry(-1, -1, 12, 12, 7, 7, 9, 10, -1);
    t[9] = Entry(-1, -1, 13, 13, 8, 7, 10, 10, -1);
    t[10] = Entry(-1, -1, 14, 14, 9, 7, -1, -1, -1);
    t[11] = Entry(7, 7, -1, -1, -1, -1, 12, 14, -1);
    t[12] = Entry(8, 8, -1, -1, 11, 11, 13, 14, -1);
    t[13] = Entry(9, 10, -1, -1, 12, 11, 14, 14, -1);
    t[14] = Entry(10, 10, -1, -1, 13, 11, -1, -1, -1);
    return t;
}

constexpr NAV_TABLE_67 kTwoSided = BuildTwoSided();
constexpr NAV_TABLE_15 kOneSided = BuildOneSided();
constexpr NAV_TABLE_15 kSeedingTable = BuildSeeding();

constexpr bool Same(const BRACKET_NAV_ENTRY& e, const BRACKET_NAV_ENTRY& f)
{
    for (int32_t i = 0; i < BRACKET_NAV_BYTES; ++i)
        if (e.bytes[i] != f.bytes[i]) return false;
    return true;
}
// The rows the tree's drawing was laid out by.
static_assert(Same(kTwoSided[0], Entry(1, 1, 2, 2, -1, -1, -1, -1, -1)));
static_assert(Same(kTwoSided[1], Entry(3, 4, 0, 0, -1, -1, -1, -1, 2)));
static_assert(Same(kTwoSided[2], Entry(0, 0, 5, 6, -1, -1, -1, -1, 1)));
static_assert(Same(kTwoSided[3], Entry(7, 8, 1, 1, -1, -1, 4, 4, 5)));
static_assert(Same(kTwoSided[4], Entry(9, 10, 1, 1, 3, 3, -1, -1, 6)));
static_assert(Same(kTwoSided[7], Entry(15, 16, 3, 3, -1, -1, 8, 10, 11)));
static_assert(Same(kTwoSided[10], Entry(21, 22, 4, 4, 9, 7, -1, -1, 14)));
static_assert(Same(kTwoSided[11], Entry(5, 5, 23, 24, -1, -1, 12, 14, 7)));
static_assert(Same(kOneSided[0], Entry(1, 2, -1, -1, -1, -1, -1, -1, -1)));
static_assert(Same(kOneSided[1], Entry(3, 4, 0, 0, -1, -1, 2, 2, -1)));
static_assert(Same(kOneSided[2], Entry(5, 6, 0, 0, 1, 1, -1, -1, -1)));
static_assert(Same(kOneSided[7], Entry(-1, -1, 3, 3, -1, -1, 8, 14, -1)));

// Indexed by kind, so the order must follow the kind enumeration. A plain tree has one slot fewer
// than teams (31, 15, 7, 3); the first count is 63 plus the four extra slots. No count may exceed
// the size of the table Bracket_GetNavEntry picks for that kind.
constexpr int32_t kSlotCounts[BRACKET_KIND_COUNT] = {67, 31, 15, 7, 3, 15};
static_assert(kSlotCounts[BRACKET_KIND_64] == BRACKET_SLOTS);

constexpr const char16_t* kMoveCue = u"Ambient: Menu Move Cursor";
constexpr NAME_HASH kColourParameter = 0x9015351Fu;

BRACKET_VIEW g_view{};

int32_t Count() { return Bracket_GetSlotCount(g_view.kind); }
bool InRange(int32_t slot) { return slot >= 0 && slot < Count(); }
// Null for a slot outside the current kind, even though the array has room for it: slot 7 exists
// in a 15-slot bracket but not in a 7-slot one. The setters and getters rely on this check.
BRACKET_SLOT* Slot(int32_t slot) { return InRange(slot) ? &g_view.slots[slot] : nullptr; }
// False for a slot out of range as well as for a hidden one. This lets kinds of different size
// share a navigation table, since links to slots the smaller kind lacks are refused here.
bool Shown(int32_t slot) { return InRange(slot) && g_view.slots[slot].shown != 0; }

void ResetSlot(BRACKET_SLOT* s)
{
    // The texts are released before the assignment below overwrites their handles.
    TextHandle_Release(&s->topName);
    TextHandle_Release(&s->topAltText);
    TextHandle_Release(&s->bottomName);
    TextHandle_Release(&s->bottomAltText);
    *s = BRACKET_SLOT{};
    // Zero would be a real value in these fields: 0 wins is drawn as a number and back-link 0
    // leads to the root. Minus one means no wins to draw and no remembered move.
    s->topWins = s->bottomWins = -1;
    s->leftBack = s->rightBack = -1;
}

void ResetSlots()
{
    // Goes over the whole array, not just the slots of the current kind, so nothing survives a
    // change to a larger kind.
    for (BRACKET_SLOT& s : g_view.slots) ResetSlot(&s);
}

// Element names, and the materials and text fields of each slot element.
struct ELEMENT_NAMES {
    // Twelve letters, up to two digits and the closing zero take 15 of the 16 characters. A longer
    // base name or a third digit needs a larger array.
    char16_t names[BRACKET_LAYOUT_SLOTS][16];
};
const ELEMENT_NAMES& Names()
{
    static const ELEMENT_NAMES names = [] {
        ELEMENT_NAMES n{};
        for (int32_t i = 0; i < BRACKET_LAYOUT_SLOTS; ++i) {
            const char16_t* base = u"tourney_game";
            int32_t k = 0;
            for (; base[k] != 0; ++k) n.names[i][k] = base[k];
            // Element names count from 1 and slots from 0: slot 0 is tourney_game1, slot 14 is
            // tourney_game15.
            const int32_t number = i + 1;
            if (number >= 10) n.names[i][k++] = static_cast<char16_t>(u'0' + number / 10);
            n.names[i][k++] = static_cast<char16_t>(u'0' + number % 10);
            n.names[i][k] = 0;
        }
        return n;
    }();
    return names;
}

constexpr int32_t TEXT_FIELDS = 6, MATERIALS = 9;
constexpr const char* kTextFields[TEXT_FIELDS] = {"TEAM_NAME_A", "TEAM_NAME_B", "WINS_A", "WINS_B", "SEED_A", "SEED_B"};
// Text kind of field i: 0 name, 1 wins, 2 seed; side i % 2.
constexpr const char16_t* kMaterials[MATERIALS] = {u"teamcolorA_mat",  u"teamcolorB_mat",   u"teamlogo_matA",
                                                   u"teamlogo_matB",   u"usericonA_mat",    u"usericonB_mat",
                                                   u"selector_lg_mat", u"selector_smA_mat", u"selector_smB_mat"};

// Each array has one entry more than it needs, for the zeroed entry that closes it. Only slots 0
// to 14 have layout elements here; higher slots of the larger kinds hold data and can be selected,
// but get no callbacks from these tables.
struct CALLBACK_TABLES {
    LAYOUT_TEXT_ENTRY texts[BRACKET_LAYOUT_SLOTS * TEXT_FIELDS + 1];
    LAYOUT_OBJECT_ENTRY objects[BRACKET_LAYOUT_SLOTS * MATERIALS + 1];
    LAYOUT_ELEMENT_ENTRY before[BRACKET_LAYOUT_SLOTS + 1];
    LAYOUT_CALLBACK_TABLE table;
};

const CALLBACK_TABLES& Tables()
{
    static const CALLBACK_TABLES tables = [] {
        CALLBACK_TABLES t{};
        int32_t nt = 0, no = 0;
        for (int32_t slot = 0; slot < BRACKET_LAYOUT_SLOTS; ++slot) {
            const NAME_HASH element = Hash_Wide(Names().names[slot]);
            // The field index gives both parts of the word: field 3, WINS_B, becomes kind 1 (wins)
            // and side 1. Reordering the names changes what the callback writes.
            for (int32_t f = 0; f < TEXT_FIELDS; ++f)
                t.texts[nt++] = {element, Hash_Narrow(kTextFields[f]), BracketCb_SlotText, Bracket_CallbackWord(f / 2, slot, f % 2)};
            // The first six materials come in A and B pairs, so index 3, the B logo, becomes kind
            // 1 and side 1. The kinds are those BracketCb_SlotMaterial switches on: 0 colour, 1
            // logo, 2 user icon.
            for (int32_t m = 0; m < 6; ++m)
                t.objects[no++] = {element, kMaterials[m], BracketCb_SlotMaterial, Bracket_CallbackWord(m / 2, slot, m % 2)};
            // For the selectors the kind says whether the marker covers the whole slot (0) or one
            // side of it (1).
            t.objects[no++] = {element, kMaterials[6], BracketCb_Selector, Bracket_CallbackWord(0, slot, 0)};
            t.objects[no++] = {element, kMaterials[7], BracketCb_Selector, Bracket_CallbackWord(1, slot, 0)};
            t.objects[no++] = {element, kMaterials[8], BracketCb_Selector, Bracket_CallbackWord(1, slot, 1)};
            t.before[slot] = {element, BracketCb_SlotVisible, Bracket_CallbackWord(0, slot, 0)};
        }
        t.texts[nt] = {0, 0, nullptr, 0};
        t.objects[no] = {0, nullptr, nullptr, 0};
        t.before[BRACKET_LAYOUT_SLOTS] = {0, nullptr, 0};
        t.table = {t.texts, nullptr, t.objects, t.before, nullptr, nullptr, nullptr, nullptr};
        return t;
    }();
    return tables;
}

void BindIfNeeded()
{
    // Compares the layout's text entries with the ones from here, so the calls made on every
    // update and draw bind only when the two differ.
    if (g_view.layout != nullptr && g_view.layout->textEntries != Tables().texts) Layout_Bind(g_view.layout, &Tables().table, 1);
}

// The word holds the kind in bits 0 to 7, the slot in bits 8 to 15 and the side in bit 16: 0x10901
// reads as kind 1, slot 9, side 1.
int32_t WordKind(uint32_t word) { return static_cast<int32_t>(word & 0xFFu); }
int32_t WordSlot(uint32_t word) { return static_cast<int32_t>(word >> 8 & 0xFFu); }
int32_t WordSide(uint32_t word) { return static_cast<int32_t>(word >> 16 & 1u); }

TEAM_RECORD* SideTeam(const BRACKET_SLOT* s, int32_t side) { return side == 0 ? s->topTeam : s->bottomTeam; }

// Moves across: the back-link when it leads to a shown slot, else the first or fallback candidate.
int32_t MoveAcross(int32_t current, const BRACKET_NAV_ENTRY* nav, int32_t right)
{
    // Indexes without a check: the caller must have found a navigation entry for the slot, which
    // proves it in range.
    const BRACKET_SLOT* s = &g_view.slots[current];
    const int32_t back = right ? s->rightBack : s->leftBack;
    const int32_t first = nav->bytes[right ? 2 : 0], fallback = nav->bytes[right ? 3 : 1];
    int32_t candidate = -1;
    // The back-link returns the player to where they came from. Going right from slot 8 to its
    // parent 3 stores 8 as the left link of 3, so left from 3 leads to 8 again and not to the
    // first child, 7. The link is tested again because the slot may have been hidden since.
    if (back >= 0 && Shown(back)) candidate = back;
    else if (first >= 0 && Shown(first)) candidate = first;
    else candidate = fallback;
    if (candidate < 0 || !Shown(candidate)) return -1;
    if (right) g_view.slots[candidate].leftBack = static_cast<int8_t>(current);
    else g_view.slots[candidate].rightBack = static_cast<int8_t>(current);
    return candidate;
}

// Scans one slot at a time from `from` towards `to` (inclusive) for a shown slot.
int32_t Scan(int32_t from, int32_t to)
{
    // A missing range has -1 at both ends. Past this test the step always heads towards the end
    // slot, so the loop finishes there at the latest; from 9 to 7 it looks at 9, 8 and 7.
    if (from < 0 || to < 0) return -1;
    const int32_t step = to >= from ? 1 : -1;
    for (int32_t s = from;; s += step) {
        if (Shown(s)) return s;
        if (s == to) return -1;
    }
}

void SetSlotText(int32_t slot, const TEXT_HANDLE* text, int32_t side, int32_t alternate)
{
    BRACKET_SLOT* s = Slot(slot);
    if (s == nullptr) return;
    TEXT_HANDLE* target = side == 0 ? (alternate ? &s->topAltText : &s->topName) : (alternate ? &s->bottomAltText : &s->bottomName);
    // A null text clears the field instead of leaving the old one in place.
    if (text == nullptr) TextHandle_Release(target);
    else TextHandle_Assign(target, text, 1);
}

}  // namespace

int32_t Bracket_GetSlotCount(int32_t kind) { return kind >= 0 && kind < BRACKET_KIND_COUNT ? kSlotCounts[kind] : 0; }

const BRACKET_NAV_ENTRY* Bracket_GetNavEntry(int32_t kind, int32_t slot)
{
    // The count of the kind bounds the index into the tables below; a kind out of range has count
    // 0 and so also ends here.
    if (slot < 0 || slot >= Bracket_GetSlotCount(kind)) return nullptr;
    switch (kind) {
    case BRACKET_KIND_64:
    case BRACKET_KIND_32:
    case BRACKET_KIND_16: return &kTwoSided[slot];
    case BRACKET_KIND_8:
    case BRACKET_KIND_4: return &kOneSided[slot];
    case BRACKET_KIND_SEEDING: return &kSeedingTable[slot];
    default: return nullptr;
    }
}

const BRACKET_VIEW* Bracket_GetView() { return &g_view; }
const LAYOUT_CALLBACK_TABLE* Bracket_GetCallbackTable() { return &Tables().table; }

// Starts a bracket with all slots empty and hidden; an unknown kind becomes the 16-team one. The
// kind has to be set before the final selection call, which uses it to judge slots. Nothing is
// shown yet at that point, so the selection stays on slot 0 until Bracket_SetSlotShown moves it.
void Bracket_Init(int32_t kind, int32_t editing)
{
    ResetSlots();
    g_view.kind = kind >= 0 && kind < BRACKET_KIND_COUNT ? kind : BRACKET_KIND_16;
    g_view.editing = editing != 0 ? 1 : 0;
    g_view.selectedSlot = 0;
    g_view.selectedSide = 0;
    g_view.textPhase = 1;
    g_view.phaseTimer = BRACKET_PHASE_SECONDS;
    g_view.layout = nullptr;
    Bracket_Relayout();
    Bracket_SetSelectedSlot(0);
}

void Bracket_Release()
{
    // Layouts are owned by their archive's context: the view only lets go of its reference.
    g_view.layout = nullptr;
    ResetSlots();
}

// Drops the reference but keeps slots and selection, so the next Bracket_Relayout, also reached
// through Bracket_SetSlotShown, looks the layout up again.
void Bracket_ForgetLayout() { g_view.layout = nullptr; }

void Bracket_Relayout()
{
    // A layout already held is kept. When the lookup finds none the pointer stays null, drawing is
    // skipped and a later call tries again.
    if (g_view.layout != nullptr) return;
    g_view.layout = static_cast<LAYOUT_INSTANCE*>(Resource_Query(
        Resource_GetGlobal(), 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, 0, Hash_Wide(u"playoff_tree"), LAYOUT_RESOURCE_TYPE, nullptr, 0}));
    BindIfNeeded();
}

void Bracket_Update(MENU_CONTROLLER* controller)
{
    // Without a controller no time passes and no input is read, but a held layout is still
    // updated, with a step of 0.
    const float dt = controller != nullptr ? Menu_GetFrameTime(controller) : 0.0f;
    g_view.phaseTimer -= dt;
    if (g_view.phaseTimer <= 0.0f) {
        // Adding the period instead of restarting it carries the overshoot over: 0.01 s left and a
        // frame of 0.03 s start the next phase 0.02 s in.
        g_view.phaseTimer += BRACKET_PHASE_SECONDS;
        g_view.textPhase = g_view.textPhase ? 0 : 1;
    }
    if (controller != nullptr && !Menu_IsInputLocked(controller)) {
        bool moved = false;
        // All pads drive the same selection, one after the other, so a later pad starts from the
        // slot an earlier one reached in this frame.
        for (int32_t pad = 0; pad < MENU_INPUT_SLOTS; ++pad) {
            const uint32_t pressed = Menu_GetPadButtons(controller, pad, 0);
            if ((pressed & MENU_BUTTON_DIRECTIONS) == 0) continue;
            if (pressed & MENU_BUTTON_LEFT) {
                const BRACKET_NAV_ENTRY* nav = Bracket_GetNavEntry(g_view.kind, g_view.selectedSlot);
                const int32_t to = nav != nullptr ? MoveAcross(g_view.selectedSlot, nav, 0) : -1;
                if (to >= 0) g_view.selectedSlot = to, moved = true;
            }
            if (pressed & MENU_BUTTON_RIGHT) {
                const BRACKET_NAV_ENTRY* nav = Bracket_GetNavEntry(g_view.kind, g_view.selectedSlot);
                const int32_t to = nav != nullptr ? MoveAcross(g_view.selectedSlot, nav, 1) : -1;
                if (to >= 0) g_view.selectedSlot = to, moved = true;
            }
            if (pressed & MENU_BUTTON_UP) {
                // When editing, the two sides of a slot act as two rows. Up from the bottom side
                // goes to the top side; up from the top side goes to the slot above and lands on
                // its bottom side, so slot 8 top leads to slot 7 bottom. Down mirrors this.
                if (g_view.editing && g_view.selectedSide == 1) {
                    g_view.selectedSide = 0;
                } else if (const BRACKET_NAV_ENTRY* nav = Bracket_GetNavEntry(g_view.kind, g_view.selectedSlot)) {
                    const int32_t to = Scan(nav->bytes[4], nav->bytes[5]);
                    if (to >= 0) g_view.selectedSlot = to, g_view.selectedSide = 1, moved = true;
                }
            }
            if (pressed & MENU_BUTTON_DOWN) {
                if (g_view.editing && g_view.selectedSide == 0) {
                    g_view.selectedSide = 1;
                } else if (const BRACKET_NAV_ENTRY* nav = Bracket_GetNavEntry(g_view.kind, g_view.selectedSlot)) {
                    const int32_t to = Scan(nav->bytes[6], nav->bytes[7]);
                    if (to >= 0) g_view.selectedSlot = to, g_view.selectedSide = 0, moved = true;
                }
            }
        }
        if (moved) {
            Bracket_SetSelectedSlot(g_view.selectedSlot);
            Menu_PlaySound(kMoveCue);
        }
    }
    if (g_view.layout != nullptr) {
        BindIfNeeded();
        Layout_UpdateBy(g_view.layout, controller, dt);
    }
}

void Bracket_Draw(MENU_CONTROLLER* controller)
{
    if (g_view.layout == nullptr) return;
    BindIfNeeded();
    Layout_Draw(g_view.layout, controller);
}

LAYOUT_INSTANCE* Bracket_GetLayout() { return g_view.layout; }

// A hidden slot is refused whatever the flag says. With a team missing, the caller's flag is
// returned as it was given, so it may be a value other than 1.
int32_t Bracket_IsSlotSelectable(int32_t slot, int32_t allowIncomplete)
{
    if (!Shown(slot)) return 0;
    const BRACKET_SLOT* s = &g_view.slots[slot];
    if (s->topTeam != nullptr && s->bottomTeam != nullptr) return 1;
    return allowIncomplete;
}

void Bracket_SelectSlot(int32_t slot, int32_t side)
{
    g_view.selectedSlot = slot;
    // The side is kept even when the slot turns out to be hidden and the call below picks another
    // one.
    g_view.selectedSide = side != 0 ? 1 : 0;
    Bracket_SetSelectedSlot(slot);
}

// Keeps the selection on a shown slot: the one asked for, else the lowest shown. When nothing is
// shown the request is stored as it is, so the selected slot can be a hidden one and callers must
// allow for that.
void Bracket_SetSelectedSlot(int32_t slot)
{
    if (Shown(slot)) {
        g_view.selectedSlot = slot;
        return;
    }
    for (int32_t s = 0; s < Count(); ++s)
        if (g_view.slots[s].shown) {
            g_view.selectedSlot = s;
            return;
        }
    g_view.selectedSlot = slot;
}

void Bracket_GetSelection(int32_t* slot, int32_t* side)
{
    if (slot != nullptr) *slot = g_view.selectedSlot;
    if (side != nullptr) *side = g_view.selectedSide;
}

int32_t Bracket_GetSelectedSlot() { return g_view.selectedSlot; }
int32_t Bracket_GetSelectedSide() { return g_view.selectedSide; }

void Bracket_SetSlotTeamTop(int32_t slot, TEAM_RECORD* team)
{
    if (BRACKET_SLOT* s = Slot(slot)) s->topTeam = team;
}
void Bracket_SetSlotTeamBottom(int32_t slot, TEAM_RECORD* team)
{
    if (BRACKET_SLOT* s = Slot(slot)) s->bottomTeam = team;
}
void Bracket_SetSlotNameTop(int32_t slot, const TEXT_HANDLE* text) { SetSlotText(slot, text, 0, 0); }
void Bracket_SetSlotNameBottom(int32_t slot, const TEXT_HANDLE* text) { SetSlotText(slot, text, 1, 0); }
void Bracket_SetSlotAltTextTop(int32_t slot, const TEXT_HANDLE* text) { SetSlotText(slot, text, 0, 1); }
void Bracket_SetSlotAltTextBottom(int32_t slot, const TEXT_HANDLE* text) { SetSlotText(slot, text, 1, 1); }
void Bracket_SetSlotWinsTop(int32_t slot, int32_t wins)
{
    if (BRACKET_SLOT* s = Slot(slot)) s->topWins = wins;
}
void Bracket_SetSlotWinsBottom(int32_t slot, int32_t wins)
{
    if (BRACKET_SLOT* s = Slot(slot)) s->bottomWins = wins;
}
void Bracket_SetSlotSeedTop(int32_t slot, int32_t seed)
{
    if (BRACKET_SLOT* s = Slot(slot)) s->topSeed = seed;
}
void Bracket_SetSlotSeedBottom(int32_t slot, int32_t seed)
{
    if (BRACKET_SLOT* s = Slot(slot)) s->bottomSeed = seed;
}

// Takes the value first and the slot second, unlike the other setters.
void Bracket_SetSlotShown(int32_t value, int32_t slot)
{
    BRACKET_SLOT* s = Slot(slot);
    if (s == nullptr) return;
    s->shown = value != 0 ? 1u : 0u;
    Bracket_Relayout();
    // Hiding the selected slot moves the selection to the lowest shown one. After Bracket_Init the
    // first slot shown takes the selection and keeps it: if 7 is shown before 0, the selection
    // stays on 7.
    Bracket_SetSelectedSlot(g_view.selectedSlot);
}

void Bracket_SetSlotUserMark(int32_t slot, int32_t side, int32_t value)
{
    BRACKET_SLOT* s = Slot(slot);
    if (s == nullptr || side < 0 || side > 1) return;
    (side == 0 ? s->topUserMark : s->bottomUserMark) = static_cast<uint32_t>(value);
}

int32_t Bracket_GetSlotUserMark(int32_t slot, int32_t side)
{
    const BRACKET_SLOT* s = Slot(slot);
    if (s == nullptr || side < 0 || side > 1) return 0;
    return static_cast<int32_t>(side == 0 ? s->topUserMark : s->bottomUserMark);
}

int32_t Bracket_GetSlotValue(int32_t slot)
{
    const BRACKET_SLOT* s = Slot(slot);
    return s != nullptr ? s->value : 0;
}

const BRACKET_SLOT* Bracket_GetSlot(int32_t slot) { return Slot(slot); }

void Bracket_GetSideColour(int32_t slot, int32_t side, float out[4])
{
    // The grey is written first, so the caller gets a full colour for an empty side or a slot out
    // of range too.
    out[0] = out[1] = out[2] = BRACKET_EMPTY_GREY;
    out[3] = 1.0f;
    const BRACKET_SLOT* s = Slot(slot);
    TEAM_RECORD* team = s != nullptr ? SideTeam(s, side) : nullptr;
    if (team != nullptr) Color_UnpackSrgb(out, TeamColour_Primary(team));
}

// The logo slot is the team's place in the league's seeding. The result is -1 for an empty side, a
// team without a seed or a place past the seed slots, and the material callback then hides the
// logo.
int32_t Bracket_GetSideLogoSlot(int32_t slot, int32_t side)
{
    const BRACKET_SLOT* s = Slot(slot);
    TEAM_RECORD* team = s != nullptr ? SideTeam(s, side) : nullptr;
    const int32_t place = team != nullptr ? GameMode_FindSeed(team) : -1;
    return place >= 0 && place < LEAGUE_SEED_SLOTS ? place : -1;
}

int32_t Bracket_IsSideUserIconShown(int32_t slot, int32_t side)
{
    const BRACKET_SLOT* s = Slot(slot);
    TEAM_RECORD* team = s != nullptr ? SideTeam(s, side) : nullptr;
    if (team == nullptr) return 0;
    // On the seeding screen the marks set through Bracket_SetSlotUserMark decide; the other kinds
    // ask the game mode and ignore the marks. Either way a side without a team has no icon.
    if (g_view.kind == BRACKET_KIND_SEEDING) return Bracket_GetSlotUserMark(slot, side) != 0 ? 1 : 0;
    return GameMode_IsUserTeam(team) != 0 ? 1 : 0;
}

// ---- Layout callbacks ----

void BracketCb_SlotText(void* arguments)
{
    LAYOUT_TEXT_CONTEXT* c = static_cast<LAYOUT_TEXT_CONTEXT*>(arguments);
    const int32_t kind = WordKind(c->user.word), side = WordSide(c->user.word);
    const BRACKET_SLOT* s = Slot(WordSlot(c->user.word));
    if (s == nullptr || c->text == nullptr) return;
    if (kind == 0) {
        if (c->style != nullptr) TextBox_SetColour(c->style, Colour_Contrast(TeamColour_Primary(SideTeam(s, side))));
        const TEXT_HANDLE& alt = side == 0 ? s->topAltText : s->bottomAltText;
        const TEXT_HANDLE& name = side == 0 ? s->topName : s->bottomName;
        // The alternate text appears only in phase 1 and only if there is one; otherwise the name
        // stays up through both phases.
        TextHandle_Assign(c->text, g_view.textPhase == 1 && alt.word != 0 ? &alt : &name, 1);
        return;
    }
    if (kind != 1 && kind != 2) return;
    if (c->style != nullptr) TextBox_SetColour(c->style, BRACKET_TEXT_LIGHT);
    const int32_t number = kind == 1 ? (side == 0 ? s->topWins : s->bottomWins) : (side == 0 ? s->topSeed : s->bottomSeed);
    // Wins are drawn from 0 up and seeds from 1 up, so -1 wins and seed 0 leave the text
    // untouched.
    if (kind == 1 ? number < 0 : number < 1) return;
    const TEXT_HANDLE format(BRACKET_TEXT_NUMBER | 1u);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&number)}};
    TextHandle_MakeFormatted(c->text, &format, args);
}

void BracketCb_SlotMaterial(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(c->object);
    const int32_t kind = WordKind(c->user.word), side = WordSide(c->user.word), slot = WordSlot(c->user.word);
    const BRACKET_SLOT* s = Slot(slot);
    if (m == nullptr || s == nullptr) return;
    switch (kind) {
    case 0: {
        float colour[4];
        Bracket_GetSideColour(slot, side, colour);
        Material_SetVector(m, kColourParameter, colour);
        break;
    }
    case 1: {
        const int32_t place = Bracket_GetSideLogoSlot(slot, side);
        // An empty layer mask switches the material off; the user icon below is shown and hidden
        // the same way.
        if (place < 0) m->layerMask = 0u;
        else Logo_BindMaterial(m, static_cast<uint32_t>(place), 0);
        break;
    }
    case 2: m->layerMask = Bracket_IsSideUserIconShown(slot, side) ? 0xFFFFFFFFu : 0u; break;
    default: break;
    }
}

void BracketCb_Selector(void* arguments)
{
    LAYOUT_NODE_CONTEXT* c = static_cast<LAYOUT_NODE_CONTEXT*>(arguments);
    MATERIAL* m = static_cast<MATERIAL*>(c->object);
    if (m == nullptr) return;
    const int32_t perSide = WordKind(c->user.word), slot = WordSlot(c->user.word), side = WordSide(c->user.word);
    bool on = false;
    // The whole-slot marker lights only outside editing and the side markers only during it, so
    // the two forms are not lit together.
    if (slot == g_view.selectedSlot)
        on = perSide == 0 ? !g_view.editing : (g_view.editing && side == g_view.selectedSide);
    m->layerMask = on ? 0xFFFFFFFFu : 0u;
}

void BracketCb_SlotVisible(void* arguments)
{
    LAYOUT_ELEMENT_CONTEXT* c = static_cast<LAYOUT_ELEMENT_CONTEXT*>(arguments);
    // Only elements of kind 0 may go through the cast below.
    if (c->element == nullptr || c->element->kind != 0) return;
    // Slots the current kind lacks count as not shown, so a 7-slot bracket hides the elements from
    // tourney_game8 on.
    LayoutElem_SetVisible(reinterpret_cast<LAYOUT_SCENE_ELEMENT*>(c->element), Shown(WordSlot(c->user.word)) ? 1 : 0);
}
