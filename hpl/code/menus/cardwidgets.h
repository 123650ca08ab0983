// Player, team and staff cards: layout callbacks that read the front end's player, team and
// person slots and turn them into texts (static texts, or texts whose parameters come from the
// slot's record) and into rating bars (joints of a bar model scaled by the player's ratings).
// Every callback is registered by name; an empty slot sets nothing.
#pragma once

#include <cstdint>

#include "core/hash.h"

struct MODEL_INSTANCE;
struct PLAYER_RECORD;
struct STAFF_RECORD;
struct TEAM_RECORD;

// What a card text shows: nothing, a static text, or a text formatted with the slot's record.
enum : int32_t {
    CARD_TEXT_NONE = 0,
    CARD_TEXT_STATIC = 1,
    CARD_TEXT_RECORD = 2,
    CARD_TEXT_MONEY = 3,  // formatted with `value` as money
    CARD_TEXT_RANK = 4,   // formatted with `value` as a rank
};
// The wordings the money and rank figures are formatted into (one argument each).
constexpr uint32_t CARD_TEXT_MONEY_FORMAT = 0x4949FCCCu;
constexpr uint32_t CARD_TEXT_RANK_FORMAT = 0x46AC79AEu;
struct CARD_TEXT {
    int32_t kind;
    uint32_t id;
    int32_t value;
};

// The choice of each card, as the callbacks make it.
CARD_TEXT PlayerCard_Choose(const PLAYER_RECORD* player, uint32_t kind, uint32_t extra);
uint32_t PlayerCard_LabelId(uint32_t kind);
CARD_TEXT PersonCard_Choose(const STAFF_RECORD* person, uint32_t kind);
uint32_t PersonCard_StaticId(const STAFF_RECORD* person, uint32_t kind);
uint32_t TeamCard_StaticId(uint32_t index);
CARD_TEXT TeamCard_Choose(TEAM_RECORD* team, uint32_t kind);
// Franchise mode with no game loaded, or the card option set for a player of flag bit 4.
int32_t PlayerCard_Condition(const PLAYER_RECORD* player);

// The bar lengths of the player's rating bars: a, b, c (40..99) and d (0..99); all 0 without a player.
struct CARD_BARS {
    float a, b, c, d;
};
CARD_BARS PlayerCard_Bars(const PLAYER_RECORD* player);
// Scales the named joint of the model's named text field to ((first - minimum) / range,
// (second - minimum) / range, 1), each value held to [minimum, maximum]; 0 when either is missing.
int32_t JointBar_Set(MODEL_INSTANCE* model, const char16_t* group, const char16_t* joint, float first, float second,
                     float minimum, float maximum);

// Layout callbacks. Texts: user words {player slot, kind, extra}, {kind}, {person slot, kind},
// {team slot, index or kind}. Bars: an element callback on the bar model of player slot 0.
void Callbacks_PlayerCardText(void* arguments);
void Callbacks_PlayerCardLabel(void* arguments);
void Callbacks_PersonCardText(void* arguments);
void Callbacks_PersonCardStatic(void* arguments);
void Callbacks_TeamCardStatic(void* arguments);
void Callbacks_TeamCardValue(void* arguments);
void Callbacks_PlayerRatingBars(void* arguments);
// The portrait slots' column texts: a fixed label {label index 0..25}, nothing past the table. The
// slots' attributes are the card texts above, also registered as "PortraitText_TeamAttribute"
// {team slot, attribute} and "PortraitText_PlayerAttribute" {player slot, attribute}.
enum : int32_t { PORTRAIT_TEXT_LABELS = 26 };
constexpr uint32_t PORTRAIT_TEXT_LABEL_FIRST = 0x5B2D0B01u;  // + 2 x label
void PortraitText_Label(void* arguments);

// Adds the card callbacks to the named-callback registry; the count added.
int32_t CardWidgets_Register();
