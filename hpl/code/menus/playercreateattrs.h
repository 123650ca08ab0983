// What player creation lets the user change: the eleven categories of attribute rows over the
// fields of the edited PLAYER_RECORD, the defaults and rating presets of a new player, the weight
// derived from height and build, the face sliders, shoes, signature moves and the contract rows
// with their check on leaving. The rows read and write the record through the accessors here.
#pragma once

#include <cstdint>

#include "common/code/menus/createmenu.h"
#include "common/code/txt/texthandle.h"

struct MENU_CONTROLLER;
struct PLAYER_RECORD;

enum : int32_t {
    PLAYER_CREATE_CATEGORIES = 12,  // eleven used and an empty one
    PLAYER_CREATE_PRESETS = 3,
    PLAYER_CREATE_POSITIONS = 5,
    PLAYER_CREATE_PRESET_RATINGS = 28,
    PLAYER_CREATE_PRESET_TENDENCIES = 16,
    PLAYER_CREATE_PRESET_EXTRA = 6,
    PLAYER_CREATE_FACE_SLIDERS = 45,
    PLAYER_CREATE_MORPHS = 88,
    PLAYER_CREATE_NAME_CHARS = 17,  // the keyboard's buffer for a pool name, terminator included
    PLAYER_CREATE_DEFAULT_YEAR = 2008,
    PLAYER_CREATE_SALARY_MAX = 35000000,
    PLAYER_CREATE_SALARY_MIN = 442114,
    PLAYER_CREATE_SALARY_STEP = 10000,
    PLAYER_CREATE_SALARY_COARSE_STEP = 125000,
    PLAYER_CREATE_CONTRACT_YEARS = 7,
    PLAYER_CREATE_WEIGHT_FIRST_INCH = 54,
    PLAYER_CREATE_WEIGHT_LAST_INCH = 96,
};

// Category indices of the table.
enum : int32_t {
    PLAYER_CREATE_CAT_VITALS,
    PLAYER_CREATE_CAT_GENERAL,
    PLAYER_CREATE_CAT_HAIR,
    PLAYER_CREATE_CAT_FACE,
    PLAYER_CREATE_CAT_TATTOO,
    PLAYER_CREATE_CAT_ACCESSORIES,
    PLAYER_CREATE_CAT_SHOES,
    PLAYER_CREATE_CAT_ATTRIBUTES,
    PLAYER_CREATE_CAT_TENDENCIES,
    PLAYER_CREATE_CAT_SIGNATURE,
    PLAYER_CREATE_CAT_CONTRACT,
};

// The edit in progress, shared by the rows, the screen and the preview.
struct PLAYER_CREATE_EDIT {
    PLAYER_RECORD* stored;   // the roster record being edited; null for a new player
    int32_t preset;          // 0..2
    int32_t coarse;          // the coarse-step button is held
    int32_t currentYear;     // the year ages count from
    int32_t lookUpdate;      // the preview model's look is to be applied again
    MENU_CONTROLLER* controller;
};
PLAYER_CREATE_EDIT* PlayerCreate_GetEdit();
void PlayerCreate_ResetEdit();

// Localised texts: labels by category and row, and the rows' messages and values.
constexpr uint32_t PlayerCreate_LabelText(int32_t category, int32_t row)
{
    return 0x5C000001u | (static_cast<uint32_t>(category) << 16) | (static_cast<uint32_t>(row) << 4);
}
enum : uint32_t {
    PCTEXT_CATEGORY_FIRST = 0x5C0F0001u,  // + 0x10 a category
    PCTEXT_PRESET_FIRST = 0x5C0E0001u,    // + 0x10 (position * 3 + preset)
    PCTEXT_SLIDER_LOW = 0x5C0D0001u,
    PCTEXT_SLIDER_HIGH = 0x5C0D0011u,
    PCTEXT_FIRST_NAME_TITLE = 0x5C0D0021u,
    PCTEXT_LAST_NAME_TITLE = 0x5C0D0031u,
    PCTEXT_NAME_POOL_FULL = 0x5C0D0041u,
    PCTEXT_CONTRACT_GAP_TITLE = 0x5C0D0051u,
    PCTEXT_CONTRACT_GAP_STAY = 0x5C0D0061u,
    PCTEXT_CONTRACT_GAP_FIX = 0x5C0D0071u,
    PCTEXT_OPTION_NEEDS_TWO_YEARS = 0x5C0D0081u,
    PCTEXT_OPTION_NEEDS_A_YEAR = 0x5C0D0091u,
    PCTEXT_NO_SALARY = 0x5C0D00A1u,
    PCTEXT_SALARY = 0x5C0D00B1u,  // "{0}"-style money
    PCTEXT_NONE = 0x5C0D00C1u,
};

// The categories of player creation (PLAYER_CREATE_CATEGORIES entries, the last one empty).
CREATE_CATEGORY* PlayerCreate_GetCategories();
// The row at (category, row), or null.
const CREATE_ROW* PlayerCreate_GetRow(int32_t category, int32_t row);

// A bit field of the record: `width` bits from bit `shift` of the little-endian word at
// `offset`; signed fields read sign-extended. Setters replace only the field's bits.
int32_t PlayerCreate_GetBits(const PLAYER_RECORD* player, int32_t offset, int32_t shift, int32_t width,
                             int32_t isSigned);
void PlayerCreate_SetBits(PLAYER_RECORD* player, int32_t offset, int32_t shift, int32_t width, int32_t value);

// A created player's defaults, then rating preset 0 of his position.
void PlayerCreate_ResetNew(PLAYER_RECORD* player);
// The current preset of the position (0..4; any other refuses) onto the ratings and tendencies.
void PlayerCreate_ApplyPreset(PLAYER_RECORD* player, int32_t position);
// Rating preset table: the name and the rating bytes of (position, preset, n) in write order.
uint32_t PlayerCreate_GetPresetName(int32_t position, int32_t preset);
int32_t PlayerCreate_PresetRating(int32_t position, int32_t preset, int32_t n);
int32_t PlayerCreate_PresetTendency(int32_t position, int32_t preset, int32_t n);

// The position rows' validator: 5 is refused; for a new player an accepted value applies the
// current preset of that position.
int32_t PlayerCreate_CheckPosition(void* record, int32_t value);
int32_t PlayerCreate_GetAge(void* record);
void PlayerCreate_SetAge(void* record, int32_t age);
int32_t PlayerCreate_StepHeight(PLAYER_RECORD* player, int32_t up);
// Weight from height and build (table of 54..96 inches, outside held to the ends), stored.
float PlayerCreate_DeriveWeight(PLAYER_RECORD* player);

// Face slider n (0..44): its morph pair and value; without face data it reads 0 and ignores sets.
void PlayerCreate_GetMorphPair(int32_t slider, int32_t* negative, int32_t* positive);
int32_t PlayerCreate_GetFaceSlider(const PLAYER_RECORD* player, int32_t slider);
void PlayerCreate_SetFaceSlider(PLAYER_RECORD* player, int32_t slider, int32_t value);

// Shoe steps; 1 when something changed.
int32_t PlayerCreate_StepShoeMake(PLAYER_RECORD* player, int32_t up);
int32_t PlayerCreate_StepShoeModel(PLAYER_RECORD* player, int32_t up);
int32_t PlayerCreate_StepShoeColour(PLAYER_RECORD* player, int32_t up);

// Signature moves C and E: whether a value is offered at the player's rating, and how many are.
int32_t PlayerCreate_IsMoveCOpen(const PLAYER_RECORD* player, int32_t value);
int32_t PlayerCreate_IsMoveEOpen(const PLAYER_RECORD* player, int32_t value);
int32_t PlayerCreate_CountOpenMoves(const PLAYER_RECORD* player, int32_t moveE);

// A salary step of contract year 0..6 with the coarse-step flag of the edit; 1 when it changed.
int32_t PlayerCreate_StepSalary(PLAYER_RECORD* player, int32_t year, int32_t up);
int32_t PlayerCreate_MinimumSalary();
// The contract category's leave check (asks about a gap, refuses an option without years).
int32_t PlayerCreate_CheckContract(void* record, MENU_CONTROLLER* controller);

// The name rows' actions (the on-screen keyboard over the name).
void PlayerCreate_EditFirstName(void* record);
void PlayerCreate_EditLastName(void* record);
// Writes an accepted name: in place for a created player (held to his buffer), else a new
// entry of the roster's string area; 0 when it could not be stored.
int32_t PlayerCreate_StoreName(PLAYER_RECORD* player, int32_t last, const char16_t* text);
