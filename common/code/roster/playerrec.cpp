/*
 * Reads and writes player records, partly through struct members and partly through a table that
 * describes bit fields by byte offset, word width and shift. A field access picks its table row,
 * loads the word and extracts or replaces just that field's bits, so neighbours in the same word
 * keep their values. Lookups walk the player list in order and stop at the first match. A reset
 * fills a record with defaults but keeps its identity and name storage, and the text helpers turn
 * height and weight into handles. The plain accessors leave null and index checks to the caller.
 */
#include "common/code/roster/playerrec.h"

#include <cstring>

#include "common/code/roster/rosterdata.h"
#include "common/code/roster/contract.h"
#include "common/code/roster/ratingslots.h"
#include "core/memops.h"
#include "core/strbuf.h"

namespace {

// Separate bits, so the third value is both together. They answer the two FieldHas queries;
// PlayerRec_GetField and PlayerRec_SetField don't look at them.
enum : uint8_t { ACCESS_G = 1, ACCESS_S = 2, ACCESS_GS = 3 };

// One row per PLAYER_FIELD value and in the same order, because the field number is the row index.
// Shift plus bits must stay within the 8 * width bits of the word.
struct FIELD_DESC {
    // Counted in bytes from the start of the record, so a change to the layout of PLAYER_RECORD
    // has to be carried into the table.
    uint16_t offset;
    uint8_t width;  // bytes of the word the field lies in: 1, 2 or 4
    uint8_t shift;
    uint8_t bits;
    // When set, the top bit of the field is its sign: 5 bits then hold -16 to 15 instead of 0 to
    // 31.
    uint8_t isSigned;
    uint8_t access;
};

// offset, word width, first bit, bit count, signed, access
const FIELD_DESC kFields[PLAYER_FIELD_COUNT] = {
    {10, 2, 0, 16, 0, ACCESS_S},    // head id
    {28, 2, 0, 7, 0, ACCESS_GS},    // morale
    {32, 4, 5, 1, 0, ACCESS_GS},
    {32, 4, 6, 1, 0, ACCESS_GS},
    {32, 4, 7, 1, 0, ACCESS_GS},
    {48, 2, 0, 7, 0, ACCESS_GS},    // minutes
    {52, 4, 0, 16, 0, ACCESS_GS},
    {52, 4, 16, 7, 0, ACCESS_GS},
    {52, 4, 23, 4, 0, ACCESS_GS},
    {52, 4, 27, 4, 0, ACCESS_G},    // birth month
    {56, 4, 0, 5, 0, ACCESS_G},     // birth day
    {56, 4, 5, 12, 0, ACCESS_G},    // birth year
    {60, 2, 0, 16, 0, ACCESS_GS},   // injury days
    {108, 1, 0, 8, 0, ACCESS_GS},   // injury type
    {109, 1, 0, 8, 0, ACCESS_G},    // position
    {110, 1, 0, 8, 0, ACCESS_G},    // second position
    {111, 1, 0, 1, 0, ACCESS_GS},
    {111, 1, 1, 1, 0, ACCESS_GS},
    {111, 1, 2, 1, 0, ACCESS_GS},
    {111, 1, 3, 1, 0, ACCESS_GS},
    {111, 1, 4, 1, 0, ACCESS_GS},
    {111, 1, 5, 1, 0, ACCESS_GS},
    {111, 1, 6, 1, 0, ACCESS_GS},
    {111, 1, 7, 1, 0, ACCESS_GS},
    {112, 4, 7, 1, 0, ACCESS_GS},
    {112, 4, 8, 4, 0, ACCESS_GS},
    {112, 4, 16, 1, 0, ACCESS_S},   // name order
    {120, 4, 2, 1, 0, ACCESS_GS},   // edit mark
    {124, 4, 0, 3, 0, ACCESS_GS},
    {128, 4, 17, 1, 0, ACCESS_GS},
    {132, 4, 10, 3, 0, ACCESS_GS},
    {132, 4, 22, 3, 0, ACCESS_GS},
    {140, 1, 0, 7, 0, ACCESS_GS},
    {141, 1, 0, 6, 0, ACCESS_GS},
    {144, 4, 0, 4, 1, ACCESS_GS},
    {144, 4, 4, 2, 0, ACCESS_GS},
    {144, 4, 6, 5, 0, ACCESS_GS},   // dunk package entries
    {144, 4, 11, 5, 0, ACCESS_GS},
    {144, 4, 16, 5, 0, ACCESS_GS},
    {144, 4, 21, 5, 0, ACCESS_GS},
    {148, 2, 0, 16, 0, ACCESS_GS},
    {150, 2, 0, 16, 0, ACCESS_GS},
    {152, 1, 0, 8, 0, ACCESS_GS},
    {153, 1, 0, 8, 0, ACCESS_GS},
    {154, 1, 0, 8, 0, ACCESS_G},
    {155, 1, 0, 8, 0, ACCESS_GS},
    {156, 1, 0, 7, 0, ACCESS_GS},   // the small fields
    {157, 1, 0, 7, 0, ACCESS_GS},
    {158, 1, 0, 5, 0, ACCESS_GS},
    {159, 1, 0, 5, 0, ACCESS_GS},
    {160, 1, 0, 5, 0, ACCESS_GS},
    {160, 1, 5, 3, 0, ACCESS_GS},
    {161, 1, 0, 5, 0, ACCESS_GS},
    {162, 1, 0, 6, 0, ACCESS_GS},
    {163, 1, 0, 6, 0, ACCESS_GS},
    {164, 1, 0, 5, 0, ACCESS_GS},
    {165, 1, 0, 5, 0, ACCESS_GS},
    {166, 1, 0, 5, 0, ACCESS_GS},
    {167, 1, 0, 8, 0, ACCESS_GS},
    {168, 1, 0, 7, 0, ACCESS_GS},
    {169, 1, 0, 7, 0, ACCESS_GS},
    {170, 1, 0, 5, 0, ACCESS_GS},
    {171, 1, 0, 5, 0, ACCESS_GS},
    {172, 1, 0, 5, 0, ACCESS_GS},
    {173, 1, 0, 6, 0, ACCESS_GS},
    {174, 1, 0, 6, 0, ACCESS_GS},
    {175, 1, 0, 5, 0, ACCESS_GS},
    {176, 1, 0, 5, 0, ACCESS_GS},
    {184, 2, 0, 7, 0, ACCESS_GS},   // second minutes value
    {186, 1, 0, 6, 0, ACCESS_GS},
    {187, 1, 0, 6, 0, ACCESS_GS},
    {188, 1, 0, 6, 0, ACCESS_GS},
    {189, 1, 0, 6, 0, ACCESS_GS},
    {192, 4, 1, 5, 1, ACCESS_GS},
    {192, 4, 11, 5, 1, ACCESS_GS},
    {192, 4, 16, 5, 1, ACCESS_GS},
    {192, 4, 21, 5, 1, ACCESS_GS},
    {192, 4, 31, 1, 0, ACCESS_S},   // single name
    {196, 4, 0, 1, 0, ACCESS_GS},
    {200, 2, 0, 16, 0, ACCESS_GS},
    {334, 1, 0, 7, 0, ACCESS_GS},
    {335, 1, 0, 7, 0, ACCESS_GS},
    {336, 4, 0, 5, 1, ACCESS_GS},
    {336, 4, 5, 5, 1, ACCESS_GS},
    {400, 4, 0, 5, 0, ACCESS_S},
    {400, 4, 5, 5, 0, ACCESS_S},
    {404, 1, 0, 7, 0, ACCESS_GS},
    {405, 1, 0, 7, 0, ACCESS_GS},
    {406, 1, 0, 7, 0, ACCESS_GS},
    {408, 2, 0, 5, 0, ACCESS_GS},
    {408, 2, 5, 5, 0, ACCESS_GS},
    {416, 2, 0, 16, 0, ACCESS_GS},  // league rank
    {418, 2, 0, 16, 0, ACCESS_GS},  // position rank
    {424, 2, 0, 9, 0, ACCESS_GS},
    {426, 2, 0, 9, 0, ACCESS_GS},
    {426, 2, 9, 5, 0, ACCESS_GS},
    {428, 4, 0, 5, 0, ACCESS_GS},
    {432, 4, 3, 1, 0, ACCESS_G},
    {432, 4, 4, 1, 0, ACCESS_GS},
};
static_assert(sizeof(kFields) / sizeof(kFields[0]) == PLAYER_FIELD_COUNT);

// Starting from 0 leaves the upper bytes clear for widths 1 and 2. The copied bytes land in the
// low end on a little-endian machine, which the shifts in the table count on; memcpy also avoids
// any alignment demand.
uint32_t LoadWord(const uint8_t* at, uint32_t width)
{
    uint32_t v = 0;
    std::memcpy(&v, at, width);
    return v;
}

void StoreWord(uint8_t* at, uint32_t width, uint32_t v)
{
    std::memcpy(at, &v, width);
}

// The case for 32 is needed because shifting a 32-bit value by 32 is undefined in C++. For 7 bits
// the result is 0x7F.
uint32_t Mask(uint32_t bits)
{
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}

int32_t FieldGet(const uint8_t* record, const FIELD_DESC& f)
{
    uint32_t v = (LoadWord(record + f.offset, f.width) >> f.shift) & Mask(f.bits);
    // Extends the sign: a 5-bit field holding 29 has bit 4 set, so all higher bits are filled and
    // the result is -3.
    if (f.isSigned && (v & (1u << (f.bits - 1))) != 0) v |= ~Mask(f.bits);
    return static_cast<int32_t>(v);
}

// Loads, changes and stores the whole word, so it isn't atomic with respect to other fields there.
// Bits of value that don't fit are dropped: 130 in a 7-bit field is stored as 2.
void FieldSet(uint8_t* record, const FIELD_DESC& f, int32_t value)
{
    uint32_t mask = Mask(f.bits) << f.shift;
    uint32_t word = LoadWord(record + f.offset, f.width);
    word = (word & ~mask) | ((static_cast<uint32_t>(value) << f.shift) & mask);
    StoreWord(record + f.offset, f.width, word);
}

// Writes a default name text over the player's own name storage.
void ResetName(char16_t* storage, uint32_t textId)
{
    if (storage == nullptr) return;
    ZQSTRINGBUFFER buffer;
    // Wraps the storage the record already has, which must offer room for PLAYER_NAME_CHARS
    // characters, so the text is written in place and the pointer stays the same.
    StringBuffer_Set(&buffer, storage, PLAYER_NAME_CHARS, -1);
    TEXT_HANDLE text = textId | 1u;
    StringBuffer_AssignTextHandle(&buffer, &text);
}

// With duplicate values the lowest index wins. The match function gets the record as it comes from
// the list and does no null check in the uses below.
PLAYER_RECORD* FindPlayer(int32_t* index, bool (*match)(const PLAYER_RECORD*, uint32_t), uint32_t value)
{
    int32_t count = Roster_GetPlayerCount();
    for (int32_t i = 0; i < count; ++i) {
        PLAYER_RECORD* p = Roster_GetPlayer(i);
        if (match(p, value)) {
            if (index != nullptr) *index = i;
            return p;
        }
    }
    // On a miss the index is one past the last player, so callers should judge success by the
    // returned pointer.
    if (index != nullptr) *index = count < 0 ? 0 : count;
    return nullptr;
}

}  // namespace

// The field isn't range-checked, and the access bits don't block a read: the name order row is
// marked for setting alone, yet PlayerRec_IsFamilyNameFirst reads it through here.
int32_t PlayerRec_GetField(const PLAYER_RECORD* player, PLAYER_FIELD field)
{
    return FieldGet(reinterpret_cast<const uint8_t*>(player), kFields[field]);
}

void PlayerRec_SetField(PLAYER_RECORD* player, PLAYER_FIELD field, int32_t value)
{
    FieldSet(reinterpret_cast<uint8_t*>(player), kFields[field], value);
}

// The range test comes first so that the table is never indexed with PLAYER_FIELD_COUNT or above.
int32_t PlayerRec_FieldHasGetter(PLAYER_FIELD field)
{
    return field < PLAYER_FIELD_COUNT && (kFields[field].access & ACCESS_G) != 0 ? 1 : 0;
}

int32_t PlayerRec_FieldHasSetter(PLAYER_FIELD field)
{
    return field < PLAYER_FIELD_COUNT && (kFields[field].access & ACCESS_S) != 0 ? 1 : 0;
}

TEAM_RECORD* PlayerRec_GetTeam(const PLAYER_RECORD* player)
{
    return player->team;
}

void PlayerRec_SetTeam(PLAYER_RECORD* player, TEAM_RECORD* team)
{
    player->team = team;
}

void PlayerRec_SetExtension(PLAYER_RECORD* player, uint8_t* extension)
{
    player->extension = extension;
}

void PlayerRec_SetHeight(PLAYER_RECORD* player, float centimetres)
{
    player->height = centimetres;
}

const char16_t* PlayerRec_GetAltName(const PLAYER_RECORD* player)
{
    return player->altName;
}

int32_t PlayerRec_GetSeasonSlot(const PLAYER_RECORD* player, int32_t index)
{
    return player->seasonSlots[index];
}

// Stored in 16 bits; PlayerRec_Reset fills these slots with -1.
void PlayerRec_SetSeasonSlot(PLAYER_RECORD* player, int32_t index, int32_t slot)
{
    player->seasonSlots[index] = static_cast<int16_t>(slot);
}

uint32_t PlayerRec_GetUserSlot(const PLAYER_RECORD* player, int32_t index)
{
    return player->userSlots[index];
}

void PlayerRec_SetUserSlot(PLAYER_RECORD* player, int32_t index, uint32_t value)
{
    player->userSlots[index] = value;
}

uint8_t PlayerRec_GetRating(const PLAYER_RECORD* player, int32_t id)
{
    return player->ratings[id];
}

void PlayerRec_SetRating(PLAYER_RECORD* player, int32_t id, uint8_t value)
{
    player->ratings[id] = value;
    // Marks the rating tables as dirty on each write, even if the value is unchanged. Code that
    // writes ratings directly skips this step.
    RosterRating_SetTablesDirty(1);
}

int32_t PlayerRec_GetAdjustment(const PLAYER_RECORD* player, int32_t index)
{
    return player->adjustments[index];
}

// Stored as a signed byte, so values should stay within -128 to 127.
void PlayerRec_SetAdjustment(PLAYER_RECORD* player, int32_t index, int32_t value)
{
    player->adjustments[index] = static_cast<int8_t>(value);
}

void PlayerRec_SetFirstContractValue(PLAYER_RECORD* player, int32_t value)
{
    player->contract[0] = value;
}

// The lambda captures nothing, which is what lets it convert to the plain function pointer
// FindPlayer takes; the id travels as the separate value argument.
PLAYER_RECORD* Roster_FindPlayerByHeadId(uint32_t headId, int32_t* index)
{
    return FindPlayer(index, [](const PLAYER_RECORD* p, uint32_t v) { return p->headId == v; }, headId);
}

PLAYER_RECORD* Roster_FindPlayerById(uint32_t playerId, int32_t* index)
{
    return FindPlayer(index, [](const PLAYER_RECORD* p, uint32_t v) { return p->playerId == v; }, playerId);
}

// Saves what must outlive the clearing, wipes the record, then puts it back and sets defaults. The
// name pointers have to be restored before ResetName runs, since it writes the default names
// through them.
void PlayerRec_Reset(PLAYER_RECORD* player)
{
    char16_t* lastName = player->lastName;
    char16_t* firstName = player->firstName;
    uint16_t flags = player->flags;
    uint16_t headId = player->headId;
    uint8_t* extension = player->extension;
    uint16_t playerId = player->playerId;
    Mem_Set(player, 0, sizeof(PLAYER_RECORD));
    player->lastName = lastName;
    player->firstName = firstName;
    player->flags = flags;
    player->headId = headId;
    player->extension = extension;
    player->playerId = playerId;

    // Needed after the wipe, because 0 would otherwise stand in each slot.
    for (int16_t& slot : player->seasonSlots) slot = -1;
    ResetName(player->firstName, PLAYER_TEXT_DEFAULT_FIRST_NAME);
    ResetName(player->lastName, PLAYER_TEXT_DEFAULT_LAST_NAME);

    player->word410 |= 1u;
    player->word112 = 0x1895u;  // 21, flag 7, 8, 1
    player->word128 |= 1u << 16;
    player->word336 |= 1u << 10;
    player->bytes152[1] = 47;
    player->word120 |= 1u << 2;
    // With no colleges loaded the pointer stays null, so users of the field must allow for that.
    player->college = Roster_GetCollegeCount() >= 1 ? Roster_GetCollege(0) : nullptr;
    player->word52 = (player->word52 & ~(0xFu << 27)) | (1u << 27);  // born in January
    // The day fills the low 5 bits and the year the 12 above: 0xF80D is 63501, or 1984 * 32 + 13.
    // The mask 0x1FFFF covers exactly these 17 bits.
    player->word56 = (player->word56 & ~0x1FFFFu) | 0xF80Du;         // on the 13th, 1984
    // Two 5-bit values side by side: 0x2BF is 703, or 21 * 32 + 31.
    player->word400 = (player->word400 & ~0x3FFu) | 0x2BFu;          // 31 and 21
    player->weight = 150.0f;
    player->height = 190.5f;
    // Three contract years, each 10 percent above the one before.
    RosterPlayer_SetContractSalary(player, 0, 5000000);
    RosterPlayer_SetContractSalary(player, 1, 5500000);
    RosterPlayer_SetContractSalary(player, 2, 6050000);
    player->word336 = (player->word336 & ~(0x7u << 15)) | (3u << 15);
    player->word432 = (player->word432 & ~(0x7u << 5)) | (3u << 5);
}

// The rounding to float decides the result. For the default 190.5 the double product is just below
// 75 and would be cut to 74; as a float it becomes exactly 75, which gives 6 feet and 3 inches.
// Both output pointers must be valid.
void PlayerText_HeightToFeet(float centimetres, int32_t* feet, int32_t* inches)
{
    // The product in double, kept as a float, then cut toward zero.
    float product = static_cast<float>(static_cast<double>(centimetres) * 0.3937007784843445);
    int32_t total = static_cast<int32_t>(product);
    *feet = total / 12;
    *inches = total - 12 * *feet;
}

TEXT_HANDLE* PlayerText_FormatHeight(TEXT_HANDLE* out, float centimetres)
{
    int32_t feet = 0, inches = 0;
    PlayerText_HeightToFeet(centimetres, &feet, &inches);
    TEXT_HANDLE source = PLAYER_TEXT_HEIGHT | 1u;
    // The arguments are addresses of the two locals, so the text has to be formatted before this
    // function returns.
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&feet), TextArg(&inches)}};
    return TextHandle_AssignFormatted(out, &source, args);
}

TEXT_HANDLE* PlayerText_FormatWeight(TEXT_HANDLE* out, int32_t pounds)
{
    TEXT_HANDLE source = PLAYER_TEXT_WEIGHT | 1u;
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&pounds)}};
    return TextHandle_AssignFormatted(out, &source, args);
}

// Four 5-bit entries lie side by side from bit 6 on, so entry 2 starts at 6 + 5 * 2 = bit 16, the
// same places the field table gives. Other entry numbers return 0, but the player must not be
// null.
int32_t RosterPlayer_GetDunkPackageEntry(const PLAYER_RECORD* player, int32_t entry)
{
    if (entry < 0 || entry > 3) return 0;
    return static_cast<int32_t>((player->word144 >> (6 + 5 * entry)) & 0x1Fu);
}

// Returns the same 5-bit values as RosterPlayer_GetDunkPackageEntry and adds the null check; the
// range of i is tested there.
int32_t RosterPlayer_GetHotZone(const PLAYER_RECORD* player, int32_t i)
{
    return player != nullptr ? RosterPlayer_GetDunkPackageEntry(player, i) : 0;
}

// Reads the bit that PlayerRec_Reset sets, so a freshly reset record returns 1.
int32_t RosterPlayer_IsFlagged(const PLAYER_RECORD* player)
{
    return player->word410 & 1u;
}
