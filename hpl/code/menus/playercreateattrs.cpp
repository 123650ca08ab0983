/*
 * Supplies the data and logic behind a menu that edits one player record. Static row tables,
 * grouped into categories, pair each label with small callbacks that read, change, check or
 * describe a bit window, byte, rating or pointer of the record they are handed as void*. Those
 * callbacks lead to the PlayerCreate_ functions further down, which keep dependent values in step:
 * presets with position, years with age, model and colour with shoe make, contract length with
 * salaries. The edit state in g_edit is shared by all of this, so it has to hold the right year,
 * preset and controller before the callbacks run.
 */
#include "hpl/code/menus/playercreateattrs.h"
#include "basketball/code/ai/signaturemoves.h"
#include "common/code/gamemodes/gamesettings.h"

#include <array>
#include <cstring>
#include <utility>

#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/popup.h"
#include "common/code/menus/textedit.h"
#include "common/code/roster/packeddate.h"
#include "common/code/roster/playername.h"
#include "common/code/roster/playerrec.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/roster/rosterpool.h"
#include "common/code/roster/rostertext.h"
#include "common/code/roster/shoecatalog.h"
#include "core/strbuf.h"
#include "hpl/code/gamemodes/franchise.h"
#include "common/code/roster/contract.h"
#include "hpl/code/ratings/playerratings.h"
#include "core/maths.h"

namespace {

// The one edit state, shared by the rows and the public functions. While its stored pointer is
// null, PlayerCreate_CheckPosition loads ratings on a position change; currentYear turns birth
// years into ages, coarse picks the salary step, and lookUpdate is raised by changes to age, shoes
// and names.
PLAYER_CREATE_EDIT g_edit{nullptr, 0, 0, PLAYER_CREATE_DEFAULT_YEAR, 0, nullptr};

PLAYER_RECORD* P(void* r) { return static_cast<PLAYER_RECORD*>(r); }
uint8_t* Bytes(PLAYER_RECORD* p) { return reinterpret_cast<uint8_t*>(p); }
const uint8_t* Bytes(const PLAYER_RECORD* p) { return reinterpret_cast<const uint8_t*>(p); }

// Ratings are named in the tables by their byte offset in the record, while the roster functions
// take an id counted from this byte: offset 441 becomes id 5.
constexpr int32_t kRatingBase = 436;
// Both limits are whole inches in centimetres: 160.02 is 63 inches and 238.76 is 94.
constexpr float kHeightMin = 160.02f;
constexpr float kHeightMax = 238.76f;
constexpr float kHeightSlack = 0.01f;  // steps of 2.54 gather float error on the way to an end

// ---- Field windows ----

template <int32_t Off, int32_t Shift, int32_t Width, int32_t Signed = 0>
int32_t GetF(void* r)
{
    // Making the window a template argument gives each field a plain function whose address fits
    // in a row table. A window may cross a byte: GetF<120, 7, 3> takes bit 7 of byte 120 and, on a
    // little-endian machine, bits 0 and 1 of byte 121, which is why another row can start at bit 2
    // of byte 121.
    return PlayerCreate_GetBits(P(r), Off, Shift, Width, Signed);
}
// The value is cut to the window's width without a range check, so a row's maximum must fit its
// window: five bits hold at most 31.
template <int32_t Off, int32_t Shift, int32_t Width>
void SetF(void* r, int32_t v)
{
    PlayerCreate_SetBits(P(r), Off, Shift, Width, v);
}

bool Created(const PLAYER_RECORD* p) { return (p->flags & PLAYER_FLAG_CREATED) != 0; }
bool Flag4(const PLAYER_RECORD* p) { return (p->flags & (1u << 4)) != 0; }
// Shows the row to everyone but locks it unless one of the two flags is set; the two helpers below
// remove the row from view instead.
int32_t DisabledUnlessCreatedOrFlag4(void* r) { return Created(P(r)) || Flag4(P(r)) ? CREATE_ROW_ENABLED : CREATE_ROW_DISABLED; }
int32_t HiddenUnlessCreatedOrFlag4(void* r) { return Created(P(r)) || Flag4(P(r)) ? CREATE_ROW_ENABLED : CREATE_ROW_HIDDEN; }
int32_t HiddenUnlessCreated(void* r) { return Created(P(r)) ? CREATE_ROW_ENABLED : CREATE_ROW_HIDDEN; }

// A null string is swapped for an empty one, so callers may pass a record's text pointer
// unchecked.
TEXT_HANDLE FromString(const char16_t* s)
{
    TEXT_HANDLE h;
    TextHandle_MakeFromString(&h, s != nullptr ? s : u"", -1);
    return h;
}
// Writes a whole number as text without separators. The digits come out lowest first and are then
// copied back in reverse: -305 gathers 5, 0, 3 and ends as a minus sign followed by 3, 0, 5.
void NumberText(TEXT_HANDLE* out, int32_t n)
{
    char16_t digits[16];
    int32_t len = 0;
    // Widening to 64 bits before the negation matters for the lowest int32_t, whose positive
    // counterpart does not fit in 32 bits.
    uint32_t u = n < 0 ? static_cast<uint32_t>(-static_cast<int64_t>(n)) : static_cast<uint32_t>(n);
    // The body runs once before the test, so zero still yields a digit.
    do {
        digits[len++] = static_cast<char16_t>(u'0' + u % 10);
        u /= 10;
    } while (u != 0 && len < 12);
    char16_t text[16];
    int32_t k = 0;
    if (n < 0) text[k++] = u'-';
    while (len > 0) text[k++] = digits[--len];
    text[k] = 0;
    // The old handle is let go before it is overwritten, since the assignment below replaces it.
    TextHandle_Release(out);
    *out = FromString(text);
}

// ---- Vitals ----

void FirstNameText(void* r, TEXT_HANDLE* t) { PlayerName_GetFirstNameText(t, P(r)); }
void LastNameText(void* r, TEXT_HANDLE* t) { PlayerName_GetLastNameText(t, P(r)); }
void JerseyText(void* r, TEXT_HANDLE* t) { PlayerName_GetJerseyText(t, P(r), 1); }
// The positions by name (their numbers said nothing to the player).
void PositionText(void* r, TEXT_HANDLE* t) { *t = Position_GetText(P(r)->position); }
void Position2Text(void* r, TEXT_HANDLE* t) { *t = Position_GetText(P(r)->position2); }

uint16_t NameTableWord(const COLLEGE_RECORD* c)
{
    uint16_t w = 0;
    // Copying the bytes avoids reading the record through a pointer of another type.
    std::memcpy(&w, reinterpret_cast<const uint8_t*>(c) + 12, sizeof w);
    return w;
}
// The next (previous) entry of the name table whose word at 12 has bit 15 set, wrapping; the
// entry stays when the table has none.
int32_t StepNameTable(void* r, int32_t by)
{
    PLAYER_RECORD* p = P(r);
    const int32_t count = Roster_GetCollegeCount();
    if (count <= 0) return 0;
    // If the record's entry is not in the table, or is null, the search leaves the start at entry
    // 0, so a step up looks at entry 1 first.
    int32_t at = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (Roster_GetCollege(i) == p->college) {
            at = i;
            break;
        }
    }
    // Running n up to count brings the search round to its starting entry last. When that is the
    // sole entry with the bit set, the record keeps it and the function returns 0 for no change.
    for (int32_t n = 1; n <= count; ++n) {
        // The second modulo lifts negative remainders back into range: with 5 entries, a step of
        // -1 from entry 0 gives -1, then 4.
        COLLEGE_RECORD* c = Roster_GetCollege(((at + by * n) % count + count) % count);
        if ((NameTableWord(c) & 0x8000u) == 0) continue;
        const bool changed = c != p->college;
        p->college = c;
        return changed ? 1 : 0;
    }
    return 0;
}
int32_t NameTableUp(void* r) { return StepNameTable(r, 1); }
int32_t NameTableDown(void* r) { return StepNameTable(r, -1); }
void NameTableText(void* r, TEXT_HANDLE* t)
{
    // Both the entry and its name may be null; either case shows the PCTEXT_NONE text.
    const COLLEGE_RECORD* c = P(r)->college;
    TextHandle_Release(t);
    *t = c != nullptr && c->name != nullptr ? FromString(c->name) : TEXT_HANDLE(PCTEXT_NONE);
}

int32_t GetYears(void* r) { return PlayerCreate_GetBits(P(r), 336, 10, 5, 0); }
void SetYears(void* r, int32_t v) { PlayerCreate_SetBits(P(r), 336, 10, 5, v); }
// Years are counted from age 18, so a player of 25 may have up to 7. At the age row's upper limit
// of 42 this admits 24, which fits the five-bit field even though the years row itself runs to 50.
int32_t YearsValid(void* r, int32_t v) { return v <= PlayerCreate_GetAge(r) - 18 ? 1 : 0; }

int32_t GetPosition(void* r) { return P(r)->position; }
void SetPosition(void* r, int32_t v) { P(r)->position = static_cast<uint8_t>(v); }
int32_t GetPosition2(void* r) { return P(r)->position2; }
void SetPosition2(void* r, int32_t v) { P(r)->position2 = static_cast<uint8_t>(v); }

// ---- General ----

int32_t HeightUp(void* r) { return PlayerCreate_StepHeight(P(r), 1); }
int32_t HeightDown(void* r) { return PlayerCreate_StepHeight(P(r), 0); }
void HeightText(void* r, TEXT_HANDLE* t) { PlayerText_FormatHeight(t, P(r)->height); }

// ---- Face ----

constexpr int8_t kMorphPairs[PLAYER_CREATE_FACE_SLIDERS][2] = {
    {1, 0},   {3, 2},   {5, 4},   {7, 6},   {9, 8},   {11, 10}, {12, -1}, {14, 13}, {15, 16}, {18, 17}, {20, 19}, {22, 21},
    {24, 23}, {26, 25}, {28, 27}, {29, -1}, {31, 30}, {33, 32}, {35, 34}, {37, 36}, {39, 38}, {41, 40}, {43, 42}, {45, 44},
    {47, 46}, {49, 48}, {51, 50}, {53, 52}, {55, 54}, {57, 56}, {59, 58}, {61, 60}, {63, 62}, {65, 64}, {67, 66}, {69, 68},
    {71, 70}, {73, 72}, {75, 74}, {77, 76}, {85, 84}, {79, 78}, {81, 80}, {83, 82}, {87, 86},
};
// In each pair the first index is the morph byte used for negative slider values and the second
// the byte for positive ones. A second entry of -1, as in sliders 6 and 15, means there is no
// opposite byte, so this has to be tested before the second index is used on the morph array.
bool OneSided(int32_t slider) { return kMorphPairs[slider][1] < 0; }

template <int32_t N>
int32_t GetSlider(void* r)
{
    return PlayerCreate_GetFaceSlider(P(r), N);
}
template <int32_t N>
void SetSlider(void* r, int32_t v)
{
    PlayerCreate_SetFaceSlider(P(r), N, v);
}

// ---- Shoes ----

int32_t ShoeMakeUp(void* r) { return PlayerCreate_StepShoeMake(P(r), 1); }
int32_t ShoeMakeDown(void* r) { return PlayerCreate_StepShoeMake(P(r), 0); }
int32_t ShoeModelUp(void* r) { return PlayerCreate_StepShoeModel(P(r), 1); }
int32_t ShoeModelDown(void* r) { return PlayerCreate_StepShoeModel(P(r), 0); }
int32_t ShoeColourUp(void* r) { return PlayerCreate_StepShoeColour(P(r), 1); }
int32_t ShoeColourDown(void* r) { return PlayerCreate_StepShoeColour(P(r), 0); }
int32_t ShoeMakeValue(void* r) { return ShoeCatalog_GetGroup(P(r)); }
int32_t ShoeModelValue(void* r) { return ShoeCatalog_GetStyle(P(r)); }
int32_t ShoeColourValue(void* r) { return ShoeCatalog_GetColour(P(r)); }
// Counts the enabled models of a make. A make outside the catalogue counts as having none, which
// leaves the model row disabled rather than indexing past the catalogue.
int32_t ValidModels(int32_t make)
{
    int32_t n = 0;
    const int32_t count = make >= 0 && make < SHOE_GROUPS ? ShoeCatalog_StyleCount(make) : 0;
    for (int32_t i = 0; i < count; ++i) n += ShoeCatalog_IsStyleEnabled(make, i) ? 1 : 0;
    return n;
}
// Checks make and then model before asking for colours, because a stored shoe may lie outside the
// catalogue; the answer is then 0 and stepping the colour does nothing.
int32_t ColourCount(const PLAYER_RECORD* p)
{
    const int32_t make = ShoeCatalog_GetGroup(p), model = ShoeCatalog_GetStyle(p);
    if (make < 0 || make >= SHOE_GROUPS || model < 0 || model >= ShoeCatalog_StyleCount(make)) return 0;
    return ShoeCatalog_ColourCount(make, model);
}
// With fewer than two choices there is nothing to step to, so the row is locked; the colour row
// below follows the same rule.
int32_t ShoeModelState(void* r) { return ValidModels(ShoeCatalog_GetGroup(P(r))) < 2 ? CREATE_ROW_DISABLED : CREATE_ROW_ENABLED; }
int32_t ShoeColourState(void* r) { return ColourCount(P(r)) < 2 ? CREATE_ROW_DISABLED : CREATE_ROW_ENABLED; }

// ---- Attributes and tendencies ----

constexpr int16_t kRatingRows[29] = {436, 437, 438, 439, 440, 441, 446, 447, 450, 451, 452, 454, 459, 460, 455,
                                     456, 461, 463, 462, 468, 469, 458, 444, 443, 467, 445, 453, 466, 442};
// Says where each column of a preset's ratings goes: the value at index i belongs to the byte
// offset at index i here. The order differs from that of the menu rows above, so a change to one
// list must not be copied blindly to the other.
constexpr int16_t kPresetRatingOrder[PLAYER_CREATE_PRESET_RATINGS] = {
    436, 437, 438, 439, 440, 441, 446, 447, 450, 451, 452, 454, 459, 460,
    455, 456, 461, 463, 462, 442, 458, 445, 467, 453, 466, 469, 444, 443};
// Together with the 28 offsets above, these six cover each byte from 436 to 469 once, so applying
// a preset leaves no rating over from the preset before it. Five of them have no attribute row;
// 468 has one.
constexpr int16_t kPresetExtraOrder[PLAYER_CREATE_PRESET_EXTRA] = {464, 448, 449, 457, 465, 468};

template <int32_t Off>
int32_t GetRating(void* r)
{
    return RosterPlayer_GetClampedRating(P(r), Off - kRatingBase);
}
template <int32_t Off>
void SetRating(void* r, int32_t v)
{
    RosterPlayer_SetClampedRatingById(P(r), Off - kRatingBase, v);
}
// Tendencies are plain bytes read and written directly, without the clamping roster calls that
// ratings go through. The row's limits of 0 and 99 are what keep them in range.
template <int32_t Off>
int32_t GetByte(void* r)
{
    return Bytes(P(r))[Off];
}
template <int32_t Off>
void SetByte(void* r, int32_t v)
{
    Bytes(P(r))[Off] = static_cast<uint8_t>(v);
}

// The three arrays are matched by position to their targets: ratings to kPresetRatingOrder,
// tendencies to the bytes from 470 on, and extra to kPresetExtraOrder. Reordering either side
// alone would put values into the wrong fields.
struct RATING_PRESET {
    uint32_t name;
    uint8_t ratings[PLAYER_CREATE_PRESET_RATINGS];
    uint8_t tendencies[PLAYER_CREATE_PRESET_TENDENCIES];
    uint8_t extra[PLAYER_CREATE_PRESET_EXTRA];
};
// Name ids are 0x10 apart and follow the same position-then-preset order as the table: position 2,
// preset 1 is entry 7 and gets the first id plus 0x70.
#define PRESET_NAME(position, preset) (PCTEXT_PRESET_FIRST + 0x10u * ((position) * 3u + (preset)))
// Three presets a position: the first a balanced player, the second a star, the third a role
// player. Ratings in the order above, then the tendencies, then the six further ratings.
const RATING_PRESET kPresets[PLAYER_CREATE_POSITIONS * PLAYER_CREATE_PRESETS] = {
    // position 0
    {PRESET_NAME(0, 0), {87, 91, 73, 80, 71, 72, 84, 85, 63, 58, 89, 83, 80, 82, 71, 67, 89, 86, 67, 76, 81, 60, 56, 63, 73, 73, 75, 71}, {30, 72, 64, 48, 37, 62, 52, 48, 33, 47, 65, 41, 25, 53, 48, 50}, {73, 78, 79, 72, 68, 73}},
    {PRESET_NAME(0, 1), {99, 99, 81, 80, 78, 86, 92, 91, 71, 61, 96, 94, 88, 87, 78, 76, 99, 95, 79, 83, 91, 72, 67, 76, 84, 80, 80, 75}, {65, 93, 85, 67, 64, 85, 78, 64, 58, 73, 85, 64, 47, 70, 70, 66}, {76, 85, 79, 71, 67, 76}},
    {PRESET_NAME(0, 2), {87, 83, 69, 80, 66, 69, 78, 79, 53, 50, 82, 76, 74, 71, 67, 57, 81, 81, 61, 68, 76, 59, 50, 63, 67, 67, 67, 64}, {25, 63, 53, 37, 29, 56, 48, 39, 28, 42, 55, 27, 19, 48, 38, 40}, {69, 78, 70, 65, 65, 73}},
    // position 1
    {PRESET_NAME(1, 0), {79, 83, 83, 75, 76, 70, 83, 78, 63, 55, 78, 83, 81, 85, 77, 68, 84, 78, 74, 72, 75, 64, 57, 68, 72, 75, 75, 67}, {49, 64, 68, 60, 43, 51, 49, 47, 44, 51, 50, 49, 35, 45, 51, 41}, {77, 76, 77, 69, 66, 75}},
    {PRESET_NAME(1, 1), {89, 92, 86, 85, 86, 78, 90, 87, 67, 65, 89, 93, 88, 89, 82, 73, 89, 86, 82, 82, 84, 75, 70, 75, 80, 82, 84, 76}, {66, 81, 85, 73, 67, 74, 73, 74, 55, 74, 76, 65, 51, 69, 68, 67}, {81, 80, 78, 79, 73, 76}},
    {PRESET_NAME(1, 2), {79, 79, 74, 70, 68, 64, 75, 74, 54, 51, 73, 83, 74, 74, 68, 62, 79, 77, 69, 68, 74, 55, 52, 62, 63, 66, 67, 66}, {31, 49, 51, 43, 39, 48, 40, 35, 34, 44, 49, 34, 28, 39, 43, 31}, {73, 77, 68, 69, 62, 69}},
    // position 2
    {PRESET_NAME(2, 0), {77, 83, 81, 75, 81, 76, 77, 73, 67, 65, 75, 79, 77, 78, 78, 71, 75, 77, 75, 70, 78, 67, 67, 72, 77, 72, 79, 73}, {40, 59, 55, 59, 60, 54, 52, 58, 53, 48, 45, 52, 46, 48, 52, 49}, {75, 75, 72, 76, 73, 77}},
    {PRESET_NAME(2, 1), {84, 89, 85, 81, 87, 85, 84, 84, 75, 75, 79, 87, 88, 87, 81, 78, 89, 82, 79, 78, 85, 73, 71, 76, 84, 83, 85, 78}, {61, 75, 70, 80, 80, 68, 74, 76, 65, 66, 73, 71, 60, 69, 75, 65}, {78, 80, 77, 80, 78, 77}},
    {PRESET_NAME(2, 2), {71, 75, 69, 72, 74, 67, 72, 69, 60, 61, 66, 76, 71, 73, 73, 63, 69, 68, 66, 69, 73, 59, 57, 62, 71, 69, 70, 64}, {27, 42, 40, 40, 44, 36, 39, 48, 40, 35, 44, 38, 39, 37, 44, 45}, {68, 68, 73, 73, 68, 73}},
    // position 3
    {PRESET_NAME(3, 0), {70, 69, 70, 77, 82, 77, 70, 73, 75, 76, 63, 71, 73, 69, 77, 81, 69, 70, 77, 68, 70, 80, 73, 80, 73, 83, 78, 74}, {32, 40, 50, 59, 66, 40, 41, 62, 70, 49, 43, 55, 56, 42, 58, 59}, {77, 69, 69, 76, 80, 71}},
    {PRESET_NAME(3, 1), {80, 83, 75, 82, 93, 89, 73, 81, 85, 82, 75, 76, 77, 77, 90, 86, 74, 73, 85, 77, 76, 86, 81, 87, 87, 88, 83, 85}, {59, 65, 65, 85, 87, 62, 68, 84, 83, 68, 55, 80, 75, 66, 76, 75}, {79, 75, 76, 81, 81, 74}},
    {PRESET_NAME(3, 2), {62, 68, 64, 67, 73, 71, 64, 65, 70, 71, 59, 62, 65, 65, 77, 77, 57, 60, 72, 64, 65, 75, 70, 72, 69, 75, 70, 69}, {23, 35, 32, 52, 54, 32, 31, 47, 51, 38, 26, 49, 47, 31, 45, 48}, {71, 69, 65, 76, 76, 72}},
    // position 4
    {PRESET_NAME(4, 0), {65, 67, 61, 72, 83, 87, 63, 63, 84, 83, 59, 59, 67, 60, 82, 85, 61, 61, 83, 67, 61, 88, 83, 81, 78, 83, 81, 78}, {30, 32, 36, 61, 73, 26, 42, 69, 79, 35, 34, 69, 75, 41, 59, 62}, {77, 67, 69, 76, 83, 67}},
    {PRESET_NAME(4, 1), {72, 74, 66, 75, 91, 95, 72, 73, 93, 90, 66, 67, 74, 71, 94, 97, 67, 67, 92, 76, 72, 95, 90, 92, 87, 95, 87, 91}, {44, 51, 50, 83, 95, 55, 57, 84, 94, 58, 56, 84, 89, 64, 78, 85}, {85, 70, 70, 82, 86, 72}},
    {PRESET_NAME(4, 2), {55, 61, 57, 66, 79, 75, 56, 63, 80, 75, 53, 58, 57, 55, 80, 83, 50, 57, 81, 58, 56, 79, 75, 76, 73, 79, 73, 77}, {10, 17, 29, 53, 66, 20, 30, 59, 62, 34, 28, 51, 60, 30, 47, 49}, {75, 66, 60, 73, 76, 66}},
};
#undef PRESET_NAME

int32_t PresetUp(void* r)
{
    // Stepping applies the new preset at once, so ratings and tendencies changed by hand are
    // overwritten. The preset number is kept in g_edit, not in the record.
    g_edit.preset = (g_edit.preset + 1) % PLAYER_CREATE_PRESETS;
    PlayerCreate_ApplyPreset(P(r), P(r)->position);
    return 1;
}
int32_t PresetDown(void* r)
{
    // Adding the count before taking one away keeps the value from going negative: preset 0 of 3
    // becomes 2.
    g_edit.preset = (g_edit.preset + PLAYER_CREATE_PRESETS - 1) % PLAYER_CREATE_PRESETS;
    PlayerCreate_ApplyPreset(P(r), P(r)->position);
    return 1;
}
void PresetText(void* r, TEXT_HANDLE* t)
{
    // The name is looked up from the record's present position, so it follows a position change; a
    // position outside the preset table gives PCTEXT_NONE.
    TextHandle_Release(t);
    *t = TEXT_HANDLE(PlayerCreate_GetPresetName(P(r)->position, g_edit.preset));
}

// ---- Signature moves ----

int32_t MoveCValid(void* r, int32_t v) { return PlayerCreate_IsMoveCOpen(P(r), v); }
int32_t MoveEValid(void* r, int32_t v) { return PlayerCreate_IsMoveEOpen(P(r), v); }
int32_t MoveCState(void* r) { return PlayerCreate_CountOpenMoves(P(r), 0) < 2 ? CREATE_ROW_DISABLED : CREATE_ROW_ENABLED; }
int32_t MoveEState(void* r) { return PlayerCreate_CountOpenMoves(P(r), 1) < 2 ? CREATE_ROW_DISABLED : CREATE_ROW_ENABLED; }

// ---- Contract ----

int32_t ContractSettingUp(void* r)
{
    const int32_t v = PlayerCreate_GetBits(P(r), 32, 0, 3, 0);
    // The field is three bits wide but 0 to 4 are the values in use. A stored 5, 6 or 7 goes to 0
    // on a step up and to 4 on a step down, so one press brings it back into range.
    PlayerCreate_SetBits(P(r), 32, 0, 3, v >= 4 ? 0 : v + 1);
    return 1;
}
int32_t ContractSettingDown(void* r)
{
    const int32_t v = PlayerCreate_GetBits(P(r), 32, 0, 3, 0);
    PlayerCreate_SetBits(P(r), 32, 0, 3, v == 0 ? 4 : (v > 4 ? 4 : v - 1));
    return 1;
}
int32_t ContractSettingValue(void* r) { return PlayerCreate_GetBits(P(r), 32, 0, 3, 0); }
int32_t ToggleContractFlag(void* r)
{
    // Flips bit 0 and leaves the other bits of the word alone, since signature move fields share
    // it. One function serves for both up and down because the flag has two states.
    P(r)->word192 ^= 1u;
    return 1;
}
int32_t ContractFlagValue(void* r) { return static_cast<int32_t>(P(r)->word192 & 1u); }

template <int32_t Year>
int32_t SalaryUp(void* r)
{
    return PlayerCreate_StepSalary(P(r), Year, 1);
}
template <int32_t Year>
int32_t SalaryDown(void* r)
{
    return PlayerCreate_StepSalary(P(r), Year, 0);
}
template <int32_t Year>
int32_t SalaryState(void* r)
{
    // Year 0 returns first because the test below looks at the year before, which year 0 does not
    // have.
    if (Year == 0) return CREATE_ROW_ENABLED;
    // A year opens once it or the year before it has a salary: with year 0 paid and the rest at 0,
    // year 1 can be changed and year 2 cannot. PlayerCreate_StepSalary refuses the same years, so
    // the two tests must change together.
    return P(r)->contract[Year] == 0 && P(r)->contract[Year - 1] == 0 ? CREATE_ROW_DISABLED : CREATE_ROW_ENABLED;
}
template <int32_t Year>
void SalaryText(void* r, TEXT_HANDLE* t)
{
    const int32_t s = P(r)->contract[Year];
    // A salary of 0 means the year is not under contract, so it gets a text of its own instead of
    // the digit.
    if (s == 0) {
        TextHandle_Release(t);
        *t = TEXT_HANDLE(PCTEXT_NO_SALARY);
        return;
    }
    NumberText(t, s);
}

// ---- Row tables ----

typedef int32_t (*GET_FN)(void*);
typedef void (*SET_FN)(void*, int32_t);
typedef int32_t (*STATE_FN)(void*);
typedef int32_t (*VALID_FN)(void*, int32_t);
typedef void (*TEXT_FN)(void*, TEXT_HANDLE*);
typedef int32_t (*STEP_FN)(void*);

// Builds a row whose value is read and written through get and set, moves by 1 and wraps between
// min and max. A null state, validate or text is left for the user of the row to handle.
constexpr CREATE_ROW Value(uint32_t label, GET_FN get, SET_FN set, int32_t min, int32_t max, int32_t camera,
                           int32_t rebuild, STATE_FN state = nullptr, VALID_FN validate = nullptr, TEXT_FN text = nullptr)
{
    // Starting from an empty row leaves unset callbacks null and unset numbers zero.
    CREATE_ROW r{};
    r.kind = CREATE_ROW_VALUE;
    r.label = label;
    r.cameraPreset = camera;
    r.rebuild = rebuild;
    r.text = text;
    r.get = get;
    r.set = set;
    r.validate = validate;
    r.state = state;
    r.wrap = 1;
    r.min = min;
    r.max = max;
    r.step = 1;
    return r;
}
// Builds a row whose functions do the stepping themselves and return whether anything changed.
// This suits values whose next choice is not simply the next number, such as shoes, height or
// salaries.
constexpr CREATE_ROW Stepped(uint32_t label, STEP_FN up, STEP_FN down, int32_t camera, int32_t rebuild,
                             STATE_FN state = nullptr, TEXT_FN text = nullptr, GET_FN get = nullptr)
{
    CREATE_ROW r{};
    r.kind = CREATE_ROW_STEPPED;
    r.label = label;
    r.cameraPreset = camera;
    r.rebuild = rebuild;
    r.text = text;
    r.stepUp = up;
    r.stepDown = down;
    r.get = get;
    r.state = state;
    return r;
}
constexpr CREATE_ROW Action(uint32_t label, void (*action)(void*), int32_t camera, STATE_FN state, TEXT_FN text)
{
    CREATE_ROW r{};
    // An action row shares the stepped kind and differs in having action set while stepUp and
    // stepDown stay null, so code that handles stepped rows has to tell the two apart by those
    // pointers.
    r.kind = CREATE_ROW_STEPPED;
    r.label = label;
    r.cameraPreset = camera;
    r.rebuild = 1;
    r.text = text;
    r.action = action;
    r.state = state;
    return r;
}
constexpr uint32_t L(int32_t c, int32_t r) { return PlayerCreate_LabelText(c, r); }

// The empty row at the end closes the table: PlayerCreate_GetRow walks until it meets
// CREATE_ROW_END and has no length to go by. The second label number follows a row's place in its
// table, so inserting a row shifts the labels after it.
const CREATE_ROW kVitals[] = {
    Action(L(0, 0), PlayerCreate_EditFirstName, 5, DisabledUnlessCreatedOrFlag4, FirstNameText),
    Action(L(0, 1), PlayerCreate_EditLastName, 5, DisabledUnlessCreatedOrFlag4, LastNameText),
    Value(L(0, 2), GetF<410, 0, 1>, SetF<410, 0, 1>, 0, 1, 0, 1),
    Stepped(L(0, 3), NameTableUp, NameTableDown, 0, 0, nullptr, NameTableText),
    Value(L(0, 4), GetYears, SetYears, 1, 50, 0, 0, nullptr, YearsValid),
    Value(L(0, 5), GetF<48, 7, 7>, SetF<48, 7, 7>, 0, 100, 6, 1, nullptr, nullptr, JerseyText),
    Value(L(0, 6), GetPosition, SetPosition, 0, 5, 0, 1, nullptr, PlayerCreate_CheckPosition, PositionText),
    Value(L(0, 7), GetPosition2, SetPosition2, 0, 5, 0, 0, nullptr, PlayerCreate_CheckPosition, Position2Text),
    CREATE_ROW{},
};

// The fourth row edits bits 5 and 6 of the word at 112, which PlayerCreate_DeriveWeight reads as
// the build.
const CREATE_ROW kGeneral[] = {
    Value(L(1, 0), PlayerCreate_GetAge, PlayerCreate_SetAge, 19, 42, 0, 0),
    Stepped(L(1, 1), HeightUp, HeightDown, 0, 1, nullptr, HeightText),
    Value(L(1, 2), GetF<44, 0, 2>, SetF<44, 0, 2>, 0, 3, 0, 0),
    Value(L(1, 3), GetF<112, 5, 2>, SetF<112, 5, 2>, 0, 2, 0, 1, HiddenUnlessCreatedOrFlag4),
    Value(L(1, 4), GetF<120, 3, 3>, SetF<120, 3, 3>, 0, 5, 0, 1, HiddenUnlessCreated),
    Value(L(1, 5), GetF<120, 6, 1>, SetF<120, 6, 1>, 0, 1, 0, 1, HiddenUnlessCreatedOrFlag4),
    CREATE_ROW{},
};

// These windows are packed tightly with those of the general rows: at bytes 120 and 121 they meet
// end to end, so widening one field would overwrite its neighbour.
const CREATE_ROW kHair[] = {
    Value(L(2, 0), GetF<112, 0, 5>, SetF<112, 0, 5>, 0, 21, 7, 1, HiddenUnlessCreated),
    Value(L(2, 1), GetF<120, 0, 2>, SetF<120, 0, 2>, 0, 3, 7, 1, HiddenUnlessCreated),
    Value(L(2, 2), GetF<121, 2, 3>, SetF<121, 2, 3>, 0, 6, 7, 1, HiddenUnlessCreated),
    Value(L(2, 3), GetF<120, 7, 3>, SetF<120, 7, 3>, 0, 6, 7, 1, HiddenUnlessCreated),
    Value(L(2, 4), GetF<121, 5, 2>, SetF<121, 5, 2>, 0, 3, 7, 1, HiddenUnlessCreated),
    CREATE_ROW{},
};

template <int32_t N>
constexpr CREATE_ROW SliderRow()
{
    CREATE_ROW r{};
    r.kind = CREATE_ROW_SLIDER;
    r.label = L(3, N + 1);
    r.lowText = PCTEXT_SLIDER_LOW;
    r.highText = PCTEXT_SLIDER_HIGH;
    r.cameraPreset = 7;
    r.morph[0] = kMorphPairs[N][0];
    r.morph[1] = kMorphPairs[N][1];
    r.rebuild = 1;
    r.get = GetSlider<N>;
    r.set = SetSlider<N>;
    r.state = HiddenUnlessCreated;
    // The same limits that PlayerCreate_SetFaceSlider clamps to: a slider without an opposite byte
    // starts at 0, the others run both ways.
    r.min = kMorphPairs[N][1] < 0 ? 0 : -255;
    r.max = 255;
    r.step = 8;
    return r;
}
template <size_t... N>
constexpr std::array<CREATE_ROW, sizeof...(N) + 2> FaceRows(std::index_sequence<N...>)
{
    // The array has one place for each slider plus two: this leading row, which takes label 0 and
    // pushes slider N to label N + 1, and the closing empty row.
    return {Value(L(3, 0), GetF<112, 14, 2>, SetF<112, 14, 2>, 0, 3, 7, 1, HiddenUnlessCreatedOrFlag4),
            SliderRow<static_cast<int32_t>(N)>()..., CREATE_ROW{}};
}
const auto kFace = FaceRows(std::make_index_sequence<PLAYER_CREATE_FACE_SLIDERS>{});

// Each field has four bits, enough for the 0 to 12 on offer. The first begins at bit 6 of byte
// 133, directly after the accessory flag at bit 5, and the last stops just short of the contract
// option at bit 4 of byte 137.
const CREATE_ROW kTattoo[] = {
    Value(L(4, 0), GetF<133, 6, 4>, SetF<133, 6, 4>, 0, 12, 8, 1, HiddenUnlessCreated),
    Value(L(4, 1), GetF<134, 2, 4>, SetF<134, 2, 4>, 0, 12, 9, 1, HiddenUnlessCreated),
    Value(L(4, 2), GetF<135, 1, 4>, SetF<135, 1, 4>, 0, 12, 10, 1, HiddenUnlessCreated),
    Value(L(4, 3), GetF<136, 0, 4>, SetF<136, 0, 4>, 0, 12, 11, 1, HiddenUnlessCreated),
    Value(L(4, 4), GetF<136, 4, 4>, SetF<136, 4, 4>, 0, 12, 12, 1, HiddenUnlessCreated),
    Value(L(4, 5), GetF<137, 0, 4>, SetF<137, 0, 4>, 0, 12, 13, 1, HiddenUnlessCreated),
    CREATE_ROW{},
};

// The first row reads its two bits as signed, so a stored pattern of 3 comes back as -1 although
// the row offers 0 and 1. The rest are unsigned.
const CREATE_ROW kAccessories[] = {
    Value(L(5, 0), GetF<112, 12, 2, 1>, SetF<112, 12, 2>, 0, 1, 7, 1),
    Value(L(5, 1), GetF<131, 0, 3>, SetF<131, 0, 3>, 0, 4, 8, 1),
    Value(L(5, 2), GetF<131, 3, 3>, SetF<131, 3, 3>, 0, 4, 9, 1),
    Value(L(5, 3), GetF<129, 2, 5>, SetF<129, 2, 5>, 0, 20, 10, 1),
    Value(L(5, 4), GetF<130, 2, 5>, SetF<130, 2, 5>, 0, 20, 11, 1),
    Value(L(5, 5), GetF<128, 0, 5>, SetF<128, 0, 5>, 0, 20, 12, 1),
    Value(L(5, 6), GetF<128, 5, 5>, SetF<128, 5, 5>, 0, 20, 13, 1),
    Value(L(5, 7), GetF<132, 0, 5>, SetF<132, 0, 5>, 0, 20, 14, 1),
    Value(L(5, 8), GetF<132, 5, 5>, SetF<132, 5, 5>, 0, 20, 14, 1),
    Value(L(5, 9), GetF<129, 7, 2>, SetF<129, 7, 2>, 0, 3, 16, 1),
    Value(L(5, 10), GetF<130, 7, 1>, SetF<130, 7, 1>, 0, 1, 0, 1),
    Value(L(5, 11), GetF<133, 5, 1>, SetF<133, 5, 1>, 0, 1, 16, 1),
    CREATE_ROW{},
};

// The rows depend on one another from top to bottom: a new make picks a model, and a new make or
// model may reset the colour.
const CREATE_ROW kShoes[] = {
    Stepped(L(6, 0), ShoeMakeUp, ShoeMakeDown, 15, 1, nullptr, nullptr, ShoeMakeValue),
    Stepped(L(6, 1), ShoeModelUp, ShoeModelDown, 15, 1, ShoeModelState, nullptr, ShoeModelValue),
    Stepped(L(6, 2), ShoeColourUp, ShoeColourDown, 15, 1, ShoeColourState, nullptr, ShoeColourValue),
    CREATE_ROW{},
};

template <size_t... N>
constexpr std::array<CREATE_ROW, sizeof...(N) + 2> AttributeRows(std::index_sequence<N...>)
{
    // Row 0 picks the preset, so rating N sits at label N + 1. The offsets are template arguments,
    // which is why kRatingRows has to be constexpr.
    return {Stepped(L(7, 0), PresetUp, PresetDown, 0, 0, nullptr, PresetText),
            Value(L(7, N + 1), GetRating<kRatingRows[N]>, SetRating<kRatingRows[N]>, 50, 99, 0, 0)..., CREATE_ROW{}};
}
// The 29 must match the length of kRatingRows; a smaller number would silently drop rows from the
// end.
const auto kAttributes = AttributeRows(std::make_index_sequence<29>{});

template <size_t... N>
constexpr std::array<CREATE_ROW, sizeof...(N) + 1> TendencyRows(std::index_sequence<N...>)
{
    // The sixteen rows cover bytes 470 to 485, the same bytes that PlayerCreate_ApplyPreset fills.
    return {Value(L(8, N), GetByte<470 + N>, SetByte<470 + N>, 0, 99, 0, 0)..., CREATE_ROW{}};
}
const auto kTendencies = TendencyRows(std::make_index_sequence<16>{});

// The first two fields are signed and share the word at 32 with the three-bit contract setting:
// bits 16 to 24 and, through offset 33, bits 8 to 15. Nine signed bits reach 255 and eight reach
// 127, so both row maximums fit. The last two rows list more values than their checks accept, and
// the checks decide which are open.
const CREATE_ROW kSignature[] = {
    Value(L(9, 0), GetF<32, 16, 9, 1>, SetF<32, 16, 9>, 0, 255, 17, 0),
    Value(L(9, 1), GetF<33, 0, 8, 1>, SetF<33, 0, 8>, 0, 86, 20, 0),
    Value(L(9, 2), GetF<192, 6, 5>, SetF<192, 6, 5>, 0, 20, 19, 0),
    Value(L(9, 3), GetF<180, 0, 5>, SetF<180, 0, 5>, 0, 31, 18, 0, MoveCState, MoveCValid),
    Value(L(9, 4), GetF<192, 26, 5>, SetF<192, 26, 5>, 0, 21, 21, 0, MoveEState, MoveEValid),
    CREATE_ROW{},
};

template <size_t... N>
constexpr std::array<CREATE_ROW, sizeof...(N) + 4> ContractRows(std::index_sequence<N...>)
{
    // Three fixed rows come first, so the salary of year N takes label N + 3; the array's four
    // extra places are these three and the closing row.
    return {Stepped(L(10, 0), ContractSettingUp, ContractSettingDown, 0, 0, nullptr, nullptr, ContractSettingValue),
            Value(L(10, 1), GetF<137, 4, 2>, SetF<137, 4, 2>, 0, 3, 0, 0),
            Stepped(L(10, 2), ToggleContractFlag, ToggleContractFlag, 0, 0, nullptr, nullptr, ContractFlagValue),
            Stepped(L(10, N + 3), SalaryUp<N>, SalaryDown<N>, 0, 0, SalaryState<N>, SalaryText<N>)..., CREATE_ROW{}};
}
const auto kContract = ContractRows(std::make_index_sequence<PLAYER_CREATE_CONTRACT_YEARS>{});

constexpr uint32_t CategoryName(int32_t n) { return PCTEXT_CATEGORY_FIRST + 0x10u * static_cast<uint32_t>(n); }

// The order must match the first number given to L in each table, and the null entry at the end
// closes the list. The contract category alone carries a check function, which can refuse when its
// salaries and option do not fit together.
CREATE_CATEGORY g_categories[PLAYER_CREATE_CATEGORIES] = {
    {CategoryName(0), u"icon_vitals", kVitals, nullptr, 0, 0},
    {CategoryName(1), u"icon_general", kGeneral, nullptr, 0, 0},
    {CategoryName(2), u"icon_hair", kHair, nullptr, 0, 0},
    {CategoryName(3), u"icon_face", kFace.data(), nullptr, 0, 0},
    {CategoryName(4), u"icon_tattoo", kTattoo, nullptr, 0, 0},
    {CategoryName(5), u"icon_accessories", kAccessories, nullptr, 0, 0},
    {CategoryName(6), u"icon_shoe", kShoes, nullptr, 0, 0},
    {CategoryName(7), u"icon_attributes", kAttributes.data(), nullptr, 0, 0},
    {CategoryName(8), u"icon_tendencies", kTendencies.data(), nullptr, 0, 0},
    {CategoryName(9), u"icon_signature", kSignature, nullptr, 0, 0},
    {CategoryName(10), u"icon_contract", kContract.data(), PlayerCreate_CheckContract, 0, 0},
    {0, nullptr, nullptr, nullptr, 0, 0},
};

// Weights in pounds by inch of height (54..96) and build 0..2.
constexpr int16_t kWeights[(PLAYER_CREATE_WEIGHT_LAST_INCH - PLAYER_CREATE_WEIGHT_FIRST_INCH + 1) * 3] = {
    90,  95,  100, 95,  100, 105, 100, 105, 110, 105, 110, 115,  // 54..57
    110, 115, 120, 115, 120, 125, 120, 125, 130, 125, 130, 135,  // 58..61
    130, 135, 140, 135, 140, 145, 140, 145, 150, 145, 150, 155,  // 62..65
    150, 155, 160, 150, 160, 170, 155, 165, 175, 160, 170, 180,  // 66..69
    165, 175, 185, 170, 180, 190, 175, 185, 195, 180, 190, 200,  // 70..73
    185, 195, 205, 190, 200, 210, 190, 205, 220, 195, 210, 225,  // 74..77
    200, 215, 230, 205, 220, 235, 210, 225, 240, 215, 230, 245,  // 78..81
    220, 240, 260, 230, 250, 270, 240, 260, 280, 250, 270, 290,  // 82..85
    260, 280, 300, 270, 280, 305, 280, 290, 315, 290, 300, 320,  // 86..89
    300, 310, 330, 310, 320, 335, 320, 330, 345, 330, 340, 350,  // 90..93
    340, 350, 360, 350, 360, 370, 360, 370, 380,                 // 94..96
};

}  // namespace

PLAYER_CREATE_EDIT* PlayerCreate_GetEdit() { return &g_edit; }
// Puts back the values g_edit starts with, so the controller, year and stored pointer have to be
// set again afterwards if they should differ.
void PlayerCreate_ResetEdit() { g_edit = PLAYER_CREATE_EDIT{nullptr, 0, 0, PLAYER_CREATE_DEFAULT_YEAR, 0, nullptr}; }

CREATE_CATEGORY* PlayerCreate_GetCategories() { return g_categories; }

const CREATE_ROW* PlayerCreate_GetRow(int32_t category, int32_t row)
{
    // The closing category has null rows, so the last valid index is two below the array size.
    if (category < 0 || category >= PLAYER_CREATE_CATEGORIES - 1 || row < 0) return nullptr;
    const CREATE_ROW* r = g_categories[category].rows;
    // Walking the rows instead of indexing directly makes a row number past the end return null
    // and not some memory beyond the table.
    for (int32_t i = 0; r[i].kind != CREATE_ROW_END; ++i) {
        if (i == row) return &r[i];
    }
    return nullptr;
}

int32_t PlayerCreate_GetBits(const PLAYER_RECORD* player, int32_t offset, int32_t shift, int32_t width, int32_t isSigned)
{
    // Four bytes are read whatever the width, so a field in the record's last three bytes has to
    // be addressed from a lower offset with a larger shift. A window that does not fit reads as 0.
    if (player == nullptr || offset < 0 || offset + 4 > static_cast<int32_t>(sizeof(PLAYER_RECORD)) || width <= 0 ||
        shift + width > 32)
        return 0;
    uint32_t word = 0;
    // Offsets such as 33 or 121 are not aligned to four bytes; memcpy makes such reads legal.
    std::memcpy(&word, Bytes(player) + offset, sizeof word);
    // Shifting a 32-bit value by 32 is undefined, so the full width gets its own mask.
    const uint32_t mask = width == 32 ? 0xFFFFFFFFu : (1u << width) - 1u;
    uint32_t v = (word >> shift) & mask;
    // Copies the field's top bit into all higher bits: a two-bit field holding 3 becomes
    // 0xFFFFFFFF, which is -1.
    if (isSigned && width < 32 && (v & (1u << (width - 1))) != 0) v |= ~mask;
    return static_cast<int32_t>(v);
}

// Changes one window and writes the whole word back, so neighbouring fields survive. An impossible
// window leaves the record untouched.
void PlayerCreate_SetBits(PLAYER_RECORD* player, int32_t offset, int32_t shift, int32_t width, int32_t value)
{
    if (player == nullptr || offset < 0 || offset + 4 > static_cast<int32_t>(sizeof(PLAYER_RECORD)) || width <= 0 ||
        shift + width > 32)
        return;
    uint32_t word = 0;
    std::memcpy(&word, Bytes(player) + offset, sizeof word);
    const uint32_t mask = (width == 32 ? 0xFFFFFFFFu : (1u << width) - 1u) << shift;
    // Bits of the value beyond the width are dropped: 33 in a five-bit window stores 1. A negative
    // value keeps its low bits, so -1 in two bits stores 3 and a signed read returns -1.
    word = (word & ~mask) | ((static_cast<uint32_t>(value) << shift) & mask);
    std::memcpy(Bytes(player) + offset, &word, sizeof word);
}

void PlayerCreate_ResetNew(PLAYER_RECORD* player)
{
    if (player == nullptr) return;
    PlayerRec_Reset(player);
    g_edit.preset = 0;
    // The position is read after the reset, so the ratings suit the position the reset record
    // really has.
    PlayerCreate_ApplyPreset(player, player->position);
}

uint32_t PlayerCreate_GetPresetName(int32_t position, int32_t preset)
{
    if (position < 0 || position >= PLAYER_CREATE_POSITIONS || preset < 0 || preset >= PLAYER_CREATE_PRESETS)
        return PCTEXT_NONE;
    return kPresets[position * PLAYER_CREATE_PRESETS + preset].name;
}

// One index runs through both rating lists, first the main ones and then the extras: with 28 main
// ratings, n = 30 reads extra[2], the value meant for byte 449. Indexes out of range give 0.
int32_t PlayerCreate_PresetRating(int32_t position, int32_t preset, int32_t n)
{
    if (position < 0 || position >= PLAYER_CREATE_POSITIONS || preset < 0 || preset >= PLAYER_CREATE_PRESETS || n < 0 ||
        n >= PLAYER_CREATE_PRESET_RATINGS + PLAYER_CREATE_PRESET_EXTRA)
        return 0;
    const RATING_PRESET& p = kPresets[position * PLAYER_CREATE_PRESETS + preset];
    return n < PLAYER_CREATE_PRESET_RATINGS ? p.ratings[n] : p.extra[n - PLAYER_CREATE_PRESET_RATINGS];
}

int32_t PlayerCreate_PresetTendency(int32_t position, int32_t preset, int32_t n)
{
    if (position < 0 || position >= PLAYER_CREATE_POSITIONS || preset < 0 || preset >= PLAYER_CREATE_PRESETS || n < 0 ||
        n >= PLAYER_CREATE_PRESET_TENDENCIES)
        return 0;
    return kPresets[position * PLAYER_CREATE_PRESETS + preset].tendencies[n];
}

// The position is passed in and not read from the record, because PlayerCreate_CheckPosition calls
// this with a new position that has not been stored yet.
void PlayerCreate_ApplyPreset(PLAYER_RECORD* player, int32_t position)
{
    if (player == nullptr || position < 0 || position >= PLAYER_CREATE_POSITIONS) return;
    const int32_t preset = Math_ClampInt(g_edit.preset, 0, PLAYER_CREATE_PRESETS - 1);
    const RATING_PRESET& p = kPresets[position * PLAYER_CREATE_PRESETS + preset];
    // For position 0, preset 0, ratings[19] is 76; its offset in the order list is 442, so it goes
    // to rating id 6.
    for (int32_t i = 0; i < PLAYER_CREATE_PRESET_RATINGS; ++i)
        RosterPlayer_SetClampedRatingById(player, kPresetRatingOrder[i] - kRatingBase, p.ratings[i]);
    for (int32_t i = 0; i < PLAYER_CREATE_PRESET_TENDENCIES; ++i) Bytes(player)[470 + i] = p.tendencies[i];
    for (int32_t i = 0; i < PLAYER_CREATE_PRESET_EXTRA; ++i)
        RosterPlayer_SetClampedRatingById(player, kPresetExtraOrder[i] - kRatingBase, p.extra[i]);
}

// This check also acts: while g_edit.stored is null, accepting a value loads that position's
// preset over the record's ratings and tendencies. It must therefore not be used just to ask
// whether a position is allowed.
int32_t PlayerCreate_CheckPosition(void* record, int32_t value)
{
    if (value < 0 || value >= PLAYER_CREATE_POSITIONS) return 0;
    if (g_edit.stored == nullptr) PlayerCreate_ApplyPreset(P(record), value);
    return 1;
}

int32_t PlayerCreate_GetAge(void* record)
{
    if (record == nullptr) return 0;
    // The record keeps a birth year, not an age, so the result moves with g_edit.currentYear: year
    // 2020 and birth year 1995 give 25, whatever the month.
    return g_edit.currentYear - PlayerCreate_GetBits(P(record), 56, 5, 12, 0);
}

void PlayerCreate_SetAge(void* record, int32_t age)
{
    PLAYER_RECORD* p = P(record);
    if (p == nullptr) return;
    PlayerCreate_SetBits(p, 56, 5, 12, g_edit.currentYear - age);
    // Keeps the rule of YearsValid when the age drops: going from 25 to 20 with 7 years cuts them
    // to 2. Ages under 18 give 0, as the field cannot hold a negative number.
    if (GetYears(p) > age - 18) SetYears(p, age - 18 < 0 ? 0 : age - 18);
    g_edit.lookUpdate = 1;
}

int32_t PlayerCreate_StepHeight(PLAYER_RECORD* player, int32_t up)
{
    if (player == nullptr) return 0;
    const int32_t unit = GameSettings_GetHeightUnit();
    // Height is kept in centimetres; units 2 and 3 move by one of them, the others by an inch.
    // This step serves just to test the limit, as the roster functions below make the real change,
    // so the two have to agree on its size.
    const float step = unit == 2 || unit == 3 ? 1.0f : 2.54f;
    const float next = up ? player->height + step : player->height - step;
    // The slack lets a height that has drifted slightly still reach an end. From 238.76 an inch up
    // would be 241.30, so the step is refused and the record stays as it was.
    if (next > kHeightMax + kHeightSlack || next < kHeightMin - kHeightSlack) return 0;
    if (up) RosterPlayer_StepHeightUp(player);
    else RosterPlayer_StepHeightDown(player);
    return 1;
}

float PlayerCreate_DeriveWeight(PLAYER_RECORD* player)
{
    if (player == nullptr) return 0.0f;
    // Heights outside the table take its first or last row rather than reading past it.
    // Heights stepped in whole inches carry float error; a thousandth of an inch keeps 238.76 cm
    // on the 94-inch row rather than cutting it down to 93.
    const float inches = player->height * 0.39370078f + 0.001f - static_cast<float>(PLAYER_CREATE_WEIGHT_FIRST_INCH);
    // For 200.66 cm the sum is 79 inches less 54, a little over 25, so row 25 is used; with build
    // 1 the index is 76 and the weight 220. The small addition above matters because the cast cuts
    // off the fraction.
    const int32_t row = inches < 0.0f ? 0 : Math_ClampInt(static_cast<int32_t>(inches), 0,
                                                   PLAYER_CREATE_WEIGHT_LAST_INCH - PLAYER_CREATE_WEIGHT_FIRST_INCH);
    // Two bits can hold 3, which would read the first column of the next row or, on the last row,
    // run past the table.
    const int32_t build = Math_ClampInt(PlayerCreate_GetBits(player, 112, 5, 2, 0), 0, 2);
    // The weight is stored in the record as well as returned.
    player->weight = static_cast<float>(kWeights[row * 3 + build]);
    return player->weight;
}

void PlayerCreate_GetMorphPair(int32_t slider, int32_t* negative, int32_t* positive)
{
    const bool ok = slider >= 0 && slider < PLAYER_CREATE_FACE_SLIDERS;
    // An index of -1 means no morph: both outputs get it for a bad slider, and the positive one
    // alone for a one-sided slider. Either pointer may be null.
    if (negative != nullptr) *negative = ok ? kMorphPairs[slider][0] : -1;
    if (positive != nullptr) *positive = ok ? kMorphPairs[slider][1] : -1;
}

// Joins two unsigned bytes into one signed value. A player without an extension has no morph bytes
// and reads as 0.
int32_t PlayerCreate_GetFaceSlider(const PLAYER_RECORD* player, int32_t slider)
{
    if (player == nullptr || player->extension == nullptr || slider < 0 || slider >= PLAYER_CREATE_FACE_SLIDERS) return 0;
    const uint8_t* morph = player->extension;
    const int32_t n = kMorphPairs[slider][0], p = kMorphPairs[slider][1];
    if (OneSided(slider)) return morph[n];
    // For slider 0, whose pair is {1, 0}, a 40 in byte 1 with byte 0 clear reads as -40. If both
    // bytes are set the positive one wins; if neither is, the result is 0.
    return morph[p] != 0 ? morph[p] : -static_cast<int32_t>(morph[n]);
}

void PlayerCreate_SetFaceSlider(PLAYER_RECORD* player, int32_t slider, int32_t value)
{
    if (player == nullptr || player->extension == nullptr || slider < 0 || slider >= PLAYER_CREATE_FACE_SLIDERS) return;
    uint8_t* morph = player->extension;
    const int32_t n = kMorphPairs[slider][0], p = kMorphPairs[slider][1];
    // After this the size of the value is at most 255, so the casts to a byte below lose nothing.
    value = Math_ClampInt(value, OneSided(slider) ? 0 : -255, 255);
    if (OneSided(slider)) {
        morph[n] = static_cast<uint8_t>(value);
    } else if (value < 0) {
        morph[n] = static_cast<uint8_t>(-value);
        // Clearing the opposite byte keeps at most one of the pair set. Without it, moving from 60
        // to -40 would still read as 60, because the getter looks at the positive byte first.
        morph[p] = 0;
    } else {
        morph[p] = static_cast<uint8_t>(value);
        morph[n] = 0;
    }
}

namespace {

// Each shoe step that writes a shoe ends here, so the record and the edit state both note the
// change.
void MarkShoeChanged(PLAYER_RECORD* p)
{
    p->bytes152[2] = 1;  // byte 154
    g_edit.lookUpdate = 1;
}

int32_t KeepColour(int32_t make, int32_t model, int32_t colour)
{
    const int32_t count = make >= 0 && make < SHOE_GROUPS && model >= 0 && model < ShoeCatalog_StyleCount(make)
                              ? ShoeCatalog_ColourCount(make, model)
                              : 0;
    // Colour 4 is kept if the new model has six colours and becomes 0 if it has three. A shoe
    // outside the catalogue has a count of 0 and also gives 0.
    return colour < count ? colour : 0;
}

}  // namespace

int32_t PlayerCreate_StepShoeMake(PLAYER_RECORD* player, int32_t up)
{
    if (player == nullptr) return 0;
    int32_t make = ShoeCatalog_GetGroup(player);
    // A make past the catalogue steps as its last one.
    if (make >= SHOE_GROUPS || make < 0) make = SHOE_GROUPS - 1;
    make = up ? (make + 1) % SHOE_GROUPS : (make + SHOE_GROUPS - 1) % SHOE_GROUPS;
    // Model 0 stands if the new make has no enabled model, so the make can still be passed
    // through.
    int32_t model = 0;
    const int32_t count = ShoeCatalog_StyleCount(make);
    for (int32_t i = 0; i < count; ++i) {
        if (ShoeCatalog_IsStyleEnabled(make, i)) {
            model = i;
            break;
        }
    }
    ShoeCatalog_SetShoe(player, make, model, KeepColour(make, model, ShoeCatalog_GetColour(player)));
    MarkShoeChanged(player);
    return 1;
}

int32_t PlayerCreate_StepShoeModel(PLAYER_RECORD* player, int32_t up)
{
    if (player == nullptr) return 0;
    const int32_t make = ShoeCatalog_GetGroup(player);
    if (make < 0 || make >= SHOE_GROUPS) return 0;
    const int32_t count = ShoeCatalog_StyleCount(make);
    if (count <= 0) return 0;
    int32_t model = ShoeCatalog_GetStyle(player);
    // A stored model past the list is moved so that the first step lands on an end: going up
    // starts at the last model and wraps to 0, going down starts at 0 and wraps to the last.
    if (model >= count) model = up ? count - 1 : 0;
    // Disabled models are skipped. The last turn comes back to the starting model, so if that is
    // the one enabled model it is set again and 1 is returned.
    for (int32_t n = 1; n <= count; ++n) {
        const int32_t i = ((model + (up ? n : -n)) % count + count) % count;
        if (!ShoeCatalog_IsStyleEnabled(make, i)) continue;
        ShoeCatalog_SetShoe(player, make, i, KeepColour(make, i, ShoeCatalog_GetColour(player)));
        MarkShoeChanged(player);
        return 1;
    }
    return 0;
}

int32_t PlayerCreate_StepShoeColour(PLAYER_RECORD* player, int32_t up)
{
    if (player == nullptr) return 0;
    const int32_t count = ColourCount(player);
    if (count <= 0) return 0;
    int32_t colour = ShoeCatalog_GetColour(player);
    if (colour >= count) colour = 0;
    // Wraps at both ends. Make and model are written back unchanged below because the catalogue
    // call sets all three together.
    colour = up ? (colour + 1) % count : (colour == 0 ? count - 1 : colour - 1);
    ShoeCatalog_SetShoe(player, ShoeCatalog_GetGroup(player), ShoeCatalog_GetStyle(player), colour);
    MarkShoeChanged(player);
    return 1;
}

int32_t PlayerCreate_IsMoveCOpen(const PLAYER_RECORD* player, int32_t value)
{
    if (player == nullptr || value < 0 || value >= 31) return 0;
    // Values 5 to 14 ignore ratings: each is open just to a record whose five bits at offset 400
    // name that very value. The remaining values depend on the rating at byte 441.
    if (value >= 5 && value <= 14) return value == PlayerCreate_GetBits(player, 400, 0, 5, 0) ? 1 : 0;
    return SpecialMove_MinRatingOk(value, RosterPlayer_GetClampedRating(player, 441 - kRatingBase));
}

int32_t PlayerCreate_IsMoveEOpen(const PLAYER_RECORD* player, int32_t value)
{
    if (player == nullptr || value < 0 || value >= 21) return 0;
    // Built like the check above, but the reserved values are 14 to 17, the matching bits are the
    // next five at offset 400, and the rating is the one at byte 446.
    if (value >= 14 && value <= 17) return value == PlayerCreate_GetBits(player, 400, 5, 5, 0) ? 1 : 0;
    return MoveGroup_MinRating(value, RosterPlayer_GetClampedRating(player, 446 - kRatingBase));
}

int32_t PlayerCreate_CountOpenMoves(const PLAYER_RECORD* player, int32_t moveE)
{
    int32_t n = 0;
    // These are the row maximums. The checks refuse 21 and 31 themselves, so the last turn of the
    // loop adds nothing.
    const int32_t last = moveE ? 21 : 31;
    for (int32_t v = 0; v <= last; ++v) n += moveE ? PlayerCreate_IsMoveEOpen(player, v) : PlayerCreate_IsMoveCOpen(player, v);
    return n;
}

int32_t PlayerCreate_MinimumSalary()
{
    // In franchise mode the league's own minimum applies if it is above 0; otherwise the fixed one
    // is used.
    if (GameMode_GetType() == LEAGUE_MODE_FRANCHISE) {
        const int32_t m = Franchise_GetFinanceValue(FINANCE_MINIMUM_SALARY);
        if (m > 0) return m;
    }
    return PLAYER_CREATE_SALARY_MIN;
}

// Steps one year's salary round a loop of 0, minimum to maximum, and 0 again, so no amount between
// 0 and the minimum is produced. It returns whether the record's salary really changed.
int32_t PlayerCreate_StepSalary(PLAYER_RECORD* player, int32_t year, int32_t up)
{
    if (player == nullptr || year < 0 || year >= PLAYER_CREATE_CONTRACT_YEARS) return 0;
    if (year >= 1 && player->contract[year] == 0 && player->contract[year - 1] == 0) return 0;
    const int32_t step = g_edit.coarse ? PLAYER_CREATE_SALARY_COARSE_STEP : PLAYER_CREATE_SALARY_STEP;
    const int32_t min = PlayerCreate_MinimumSalary();
    const int32_t old = player->contract[year];
    // The sum is made in 64 bits so that an extreme stored salary cannot overflow before the
    // limits are applied.
    int64_t s = static_cast<int64_t>(old) + (up ? step : -step);
    if (up) {
        // A step that would overshoot stops at the maximum first; the next step up from there goes
        // to 0.
        if (s > PLAYER_CREATE_SALARY_MAX) s = old < PLAYER_CREATE_SALARY_MAX ? PLAYER_CREATE_SALARY_MAX : 0;
        else if (s < min) s = min;
    } else {
        // Say the minimum is 500, the step 100 and the maximum 20000: 550 would fall to 450 and
        // stops at 500, the next step down gives 0, and the one after gives 20000.
        if (s < min) s = old == 0 ? PLAYER_CREATE_SALARY_MAX : (old > min ? min : 0);
        if (s > PLAYER_CREATE_SALARY_MAX) s = PLAYER_CREATE_SALARY_MAX;
    }
    RosterPlayer_SetContractSalary(player, year, static_cast<int32_t>(s));
    return player->contract[year] != old ? 1 : 0;
}

// Checks the salaries as a whole and writes the contract length derived from them. It returns 0
// when the user has to stay and put something right, and 1 otherwise.
int32_t PlayerCreate_CheckContract(void* record, MENU_CONTROLLER* controller)
{
    PLAYER_RECORD* p = P(record);
    if (p == nullptr) return 1;
    int32_t n = 0;
    bool gap = false;
    // Here n ends as the last year of the unbroken run from year 0. With years 0, 1 and 3 paid,
    // year 1 sets n to 1, year 2 is skipped, and year 3 finds the year before it empty, which
    // makes a gap.
    for (int32_t i = 1; i <= 5; ++i) {
        if (p->contract[i] == 0) continue;
        if (n >= i - 1 && p->contract[i - 1] != 0) {
            n = i;
        } else {
            gap = true;
            break;
        }
    }
    if (gap) {
        const POPUP_OPTION options[] = {
            {TEXT_HANDLE(PCTEXT_CONTRACT_GAP_STAY), 1}, {TEXT_HANDLE(PCTEXT_CONTRACT_GAP_FIX), 2}, {TEXT_HANDLE(), 0}};
        POPUP_DIALOG popup;
        Popup_Init(&popup);
        const int32_t choice = Popup_Show(&popup, TEXT_HANDLE(PCTEXT_CONTRACT_GAP_TITLE), options, nullptr, controller, 1,
                                          -1, nullptr, 0, 0);
        Popup_Release(&popup);
        if (choice == 1) return 0;
        if (choice == 2) {
            // Clears each year after the unbroken run; in the example above year 3 loses its
            // salary.
            for (int32_t i = n + 1; i < PLAYER_CREATE_CONTRACT_YEARS; ++i) RosterPlayer_SetContractSalary(p, i, 0);
        }
    }
    int32_t years = n;
    // The same two bits that the second contract row edits.
    const int32_t option = PlayerCreate_GetBits(p, 137, 4, 2, 0);
    // Option years are not counted in the stored length: option 3 takes off two, options 1 and 2
    // one. With n = 3 and option 3, years is 1 and the stored length is 2. The tests on n keep the
    // result from going below 0.
    if (option == 3) {
        if (n <= 1) {
            Popup_ShowMessage(controller, TEXT_HANDLE(PCTEXT_OPTION_NEEDS_TWO_YEARS), -1);
            return 0;
        }
        years = n - 2;
    } else if (option == 1 || option == 2) {
        if (n < 1) {
            Popup_ShowMessage(controller, TEXT_HANDLE(PCTEXT_OPTION_NEEDS_A_YEAR), -1);
            return 0;
        }
        years = n - 1;
    }
    // The refusals above return before this write, so a contract that fails keeps its old length.
    // The largest length is 6, which fits the three bits.
    PlayerCreate_SetBits(p, 336, 15, 3, years + 1);
    const int32_t longest = PlayerCreate_GetBits(p, 432, 5, 3, 0);
    const int32_t length = (years + 1) % 8;
    // This second field keeps the greatest length so far: a stored 5 stays when the new length is
    // 2.
    PlayerCreate_SetBits(p, 432, 5, 3, longest > length ? longest : length);
    return 1;
}

// ---- Names ----

namespace {

bool ValidName(const char16_t* s)
{
    if (s == nullptr) return false;
    for (; *s != 0; ++s) {
        if (*s != u' ') return true;
    }
    return false;
}

int32_t Length(const char16_t* s)
{
    int32_t n = 0;
    while (s != nullptr && s[n] != 0) ++n;
    return n;
}

// A null pointer equals another null but not an empty string, so a record with no name differs
// from an empty entry.
bool Same(const char16_t* a, const char16_t* b)
{
    if (a == nullptr || b == nullptr) return a == b;
    while (*a != 0 && *a == *b) ++a, ++b;
    return *a == *b;
}

// Both name actions end up here. It opens the text editor on a local copy, so the record is not
// touched unless the user confirms a different name.
void EditName(void* record, int32_t last)
{
    PLAYER_RECORD* p = P(record);
    if (p == nullptr) return;
    MENU_CONTROLLER* c = g_edit.controller;
    const bool created = Created(p);
    // The names of players without the created flag go into the shared roster string pool, so the
    // edit is refused before typing begins when little room is left.
    if (!created && RosterStrings_GetFreeChars() <= 16) {
        Popup_ShowMessage(c, TEXT_HANDLE(PCTEXT_NAME_POOL_FULL), -1);
        return;
    }
    // A created player's name is written into his own buffer, so the keyboard holds no more.
    const int32_t capacity = created ? static_cast<int32_t>(PLAYER_NAME_CHARS) : PLAYER_CREATE_NAME_CHARS;
    char16_t chars[PLAYER_CREATE_NAME_CHARS] = {};
    const char16_t* current = last ? p->lastName : p->firstName;
    // Stopping one short of the capacity keeps the final zero of the cleared array as terminator,
    // even when the current name is too long.
    for (int32_t i = 0; current != nullptr && current[i] != 0 && i < capacity - 1; ++i) chars[i] = current[i];
    ZQSTRINGBUFFER buffer(chars, capacity, Length(chars));
    static const char16_t kAllowed[] =
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-' \u00b0\u00bf\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00c6"
        u"\u00c7\u00c8\u00c9\u00ca\u00cb\u00cc\u00cd\u00ce\u00cf\u00d1\u00d2\u00d3\u00d4\u00d5\u00d6\u00d8\u00d9\u00da"
        u"\u00db\u00dc\u00dd\u00de\u00df\u00e0\u00e1\u00e2\u00e3\u00e4\u00e5\u00e6\u00e7\u00e8\u00e9\u00ea\u00eb\u00ec"
        u"\u00ed\u00ee\u00ef\u00f0\u00f1\u00f2\u00f3\u00f4\u00f5\u00f6\u00f8\u00f9\u00fa\u00fb\u00fc\u00fd\u00fe";
    const TEXT_HANDLE title(last ? PCTEXT_LAST_NAME_TITLE : PCTEXT_FIRST_NAME_TITLE);
    const int32_t result = last ? TextEdit_OpenNameList2(c, nullptr, &buffer, 0.0f, 0, title, kAllowed, 0, 1)
                                : TextEdit_OpenNameList1(c, nullptr, &buffer, 0.0f, 0, title, kAllowed, 0, 1);
    if (result != TEXTEDIT_CONFIRMED) return;
    const char16_t* typed = buffer.GetWide();
    // An unchanged name returns early, which avoids taking a new pool entry for the same text.
    if (Same(typed, current)) return;
    PlayerCreate_StoreName(p, last, typed);
    g_edit.lookUpdate = 1;
}

}  // namespace

int32_t PlayerCreate_StoreName(PLAYER_RECORD* player, int32_t last, const char16_t* text)
{
    if (player == nullptr || text == nullptr) return 0;
    // A reference to the pointer itself, so the code below can both write through it and replace
    // it for either name.
    char16_t*& slot = last ? player->lastName : player->firstName;
    // A name of nothing but spaces is no name: the record's default takes its place.
    char16_t fallback[PLAYER_CREATE_NAME_CHARS] = {};
    if (!ValidName(text)) {
        // The buffer is laid over the fallback array, so assigning the default text fills that
        // array. The array is declared outside this block because text points to it until the end
        // of the function.
        ZQSTRINGBUFFER buffer(fallback, PLAYER_CREATE_NAME_CHARS);
        const TEXT_HANDLE id((last ? PLAYER_TEXT_DEFAULT_LAST_NAME : PLAYER_TEXT_DEFAULT_FIRST_NAME) | 1u);
        StringBuffer_AssignTextHandle(&buffer, &id);
        text = fallback;
    }
    const int32_t length = Length(text);
    // A created player without a buffer for this name falls through to the pool.
    if (Created(player) && slot != nullptr) {
        // Created players keep their own buffers; a longer name is cut to fit.
        const int32_t n = length < static_cast<int32_t>(PLAYER_NAME_CHARS) - 1 ? length : PLAYER_NAME_CHARS - 1;
        for (int32_t i = 0; i < n; ++i) slot[i] = text[i];
        slot[n] = 0;
        return 1;
    }
    const int32_t take = length < PLAYER_CREATE_NAME_CHARS - 1 ? length : PLAYER_CREATE_NAME_CHARS - 1;
    char16_t copy[PLAYER_CREATE_NAME_CHARS] = {};
    for (int32_t i = 0; i < take; ++i) copy[i] = text[i];
    // The copy is cleared beforehand, so the extra character passed here is the terminating zero.
    char16_t* entry = RosterStrings_Alloc(copy, take + 1);
    // Space for the new name is taken before the old one is given up, so a full pool leaves the
    // record with its old name.
    if (entry == nullptr) return 0;
    // The old pointer must be dealt with before it is replaced below. Text that does not lie in
    // the pool is not handed back.
    if (slot != nullptr && RosterStrings_Contains(slot)) Roster_RemoveEditedName(slot);
    slot = entry;
    Roster_AddEditedName(entry);
    return 1;
}

void PlayerCreate_EditFirstName(void* record) { EditName(record, 0); }
void PlayerCreate_EditLastName(void* record) { EditName(record, 1); }
