// The dunk contest's props: the catalogue of the 17 things a user may set on the court to dunk
// over, the choice he makes with his pad before a dunk (kind, spot, confirm or cancel, placed by
// itself after 10 s), the prop's model, animation and collision volume from the contest's game
// data, and the test that sees a dunker's run clear the prop.
#pragma once

#include <cstdint>

#include "core/maths.h"

struct COURT_ACTOR;
struct MODEL_INSTANCE;
struct VOLUME_SET;
struct ZQRESOURCE_GLOBAL;

inline constexpr int32_t DUNK_PROP_KINDS = 17;
inline constexpr int32_t DUNK_PROP_SPOT_COUNT = 3;
inline constexpr float DUNK_PROP_CHOICE_TIME = 10.0f;     // s without input before the prop is placed
inline constexpr float DUNK_PROP_LAST_MOMENT = 0.2f;      // s of the window left when a choice is placed
inline constexpr float DUNK_PROP_CLEAR_MARGIN = 15.24f;   // cm round the prop a run must pass over
inline constexpr float DUNK_PROP_FEET = 30.48f;

// The pad's buttons while choosing; the prop button opens the choice.
enum : uint32_t {
    DUNK_PROP_BUTTON = 0x400u,
    DUNK_PROP_NEXT_KIND = 0x200u,
    DUNK_PROP_PREVIOUS_KIND = 0x100u,
    DUNK_PROP_NEXT_SPOT = 0x80u,
    DUNK_PROP_PREVIOUS_SPOT = 0x40u,
};

enum : int32_t {
    DUNK_PROP_NONE = 0,
    DUNK_PROP_LOADING = 1,  // loaded or being chosen
    DUNK_PROP_PLACED = 2,
};

enum : int32_t {
    DUNK_PROP_MENU_CLOSED = 0,
    DUNK_PROP_MENU_CHOOSING = 1,
    DUNK_PROP_MENU_CONFIRMED = 2,
};

enum : int32_t {
    DUNK_CONTACT_NONE = 0,
    DUNK_CONTACT_PROP_HIT = 1,
    DUNK_CONTACT_BACKBOARD_HIT = 2,
    DUNK_CONTACT_PROP_CLEARED = 3,
};

// The director events a choice posts.
enum : int32_t {
    DUNK_PROP_EVENT_PLACED = 214,
    DUNK_PROP_EVENT_REMOVED = 215,
    DUNK_PROP_EVENT_NEW_KIND = 216,
};

// A catalogue row: the model, its animation and its collision volume by name (the volume under
// the model's name), the display text and what the prop adds to a dunk's score.
struct DUNK_PROP_ROW {
    const char16_t* model;
    const char16_t* animation;
    const char16_t* name;
    float score;
};

struct DUNK_PROP_SPOT {
    float xFeet, zFeet, turnDegrees;
};
// Names are our own placeholders; the score values are what clearing each prop is worth.
inline constexpr DUNK_PROP_ROW DUNK_PROP_CATALOGUE[DUNK_PROP_KINDS] = {
    {u"dunkprop_ballcart", u"dunkprop_ballcart_anim", u"Ball Cart", 0.5f},
    {u"dunkprop_cone", u"dunkprop_cone_anim", u"Cone", 0.0f},
    {u"dunkprop_bench", u"dunkprop_bench_anim", u"Bench", 0.3f},
    {u"dunkprop_car", u"dunkprop_car_anim", u"Car", 1.0f},
    {u"dunkprop_trashcan", u"dunkprop_trashcan_anim", u"Trash Can", 0.5f},
    {u"dunkprop_crate", u"dunkprop_crate_anim", u"Crate", 0.4f},
    {u"dunkprop_stool", u"dunkprop_stool_anim", u"Stool", 0.1f},
    {u"dunkprop_scooter", u"dunkprop_scooter_anim", u"Scooter", 0.4f},
    {u"dunkprop_couch", u"dunkprop_couch_anim", u"Couch", 0.7f},
    {u"dunkprop_ball", u"dunkprop_ball_anim", u"Ball", 0.1f},
    {u"dunkprop_boombox", u"dunkprop_boombox_anim", u"Boom Box", 0.4f},
    {u"dunkprop_table", u"dunkprop_table_anim", u"Table", 0.7f},
    {u"dunkprop_bike", u"dunkprop_bike_anim", u"Bike", 0.5f},
    {u"dunkprop_chair", u"dunkprop_chair_anim", u"Chair", 0.2f},
    {u"dunkprop_drums", u"dunkprop_drums_anim", u"Drum Kit", 0.6f},
    {u"dunkprop_kart", u"dunkprop_kart_anim", u"Go-Kart", 1.0f},
    {u"dunkprop_ladder", u"dunkprop_ladder_anim", u"Ladder", 0.5f},
};

inline constexpr DUNK_PROP_SPOT DUNK_PROP_SPOTS[DUNK_PROP_SPOT_COUNT] = {{0.0f, 35.5f, 90.0f}, {-4.5f, 37.5f, 135.0f}, {4.5f, 37.5f, 45.0f}};
inline constexpr const char16_t* DUNK_PROP_SPOT_NAMES[DUNK_PROP_SPOT_COUNT] = {u"Middle", u"Left", u"Right"};

// The two ball carts beside the court (cm, degrees), four balls a cart in the cart model's slot
// nodes; each cart stands turned by a random few degrees more.
inline constexpr int32_t DUNK_CART_COUNT = 2;
inline constexpr int32_t DUNK_CART_SLOTS = 4;
inline constexpr int32_t DUNK_CART_BALLS = DUNK_CART_COUNT * DUNK_CART_SLOTS;
inline constexpr int32_t DUNK_CART_TURN_SPREAD = 1000;  // ANGLE16 units either way
inline constexpr DUNK_PROP_SPOT DUNK_CART_SPOTS[DUNK_CART_COUNT] = {{609.6f, 121.92f, 0.0f}, {-609.6f, 121.92f, 180.0f}};
inline constexpr const char16_t* DUNK_CART_SLOT_NODES[DUNK_CART_SLOTS] = {u"ballslot1", u"ballslot2", u"ballslot3", u"ballslot4"};

// The backboard's box for the contact test, cm.
inline constexpr VECTOR4 DUNK_BACKBOARD_LO = {-91.44f, 284.48f, 1310.64f, 1.0f};
inline constexpr VECTOR4 DUNK_BACKBOARD_HI = {91.44f, 391.16f, 1315.72f, 1.0f};

// A frame of the prop in the replay: the kind (-1 when none stands), the spot and the animation's
// time.
struct DUNK_PROP_REPLAY_RECORD {
    int32_t kind;
    int32_t spot;
    float time;
};
static_assert(sizeof(DUNK_PROP_REPLAY_RECORD) == 12);
inline constexpr uint16_t DUNK_PROP_REPLAY_STREAM = 'd' | ('p' << 8);

struct DUNK_PROP_STATE {
    int32_t active;
    int32_t propState;
    int32_t kind;
    int32_t spot;
    MODEL_INSTANCE* model;
    MODEL_INSTANCE* animation;
    const VOLUME_SET* volume;
    int32_t registered;  // the volume is in the court's collision registry
    MATRIX4 transform;
    float animTime;
    int32_t menuState;
    float deadline;  // gameplay seconds
    int32_t lastConfirmedKind;
    int32_t armed;
    int32_t result;
    int32_t crossings;
    VECTOR4 crossing[2];
    VECTOR4 lastPosition;
    int32_t hasLastPosition;
    // The ball carts.
    MODEL_INSTANCE* cart;
    MODEL_INSTANCE* cartAnimation;
    const VOLUME_SET* cartVolume;
    int32_t cartsLoaded;
    int32_t cartsRegistered;
    MATRIX4 cartTransform[DUNK_CART_COUNT];
    VECTOR4 cartSlot[DUNK_CART_SLOTS];  // in the cart's space
    int32_t streamRegistered;
    int32_t modelsDrawn;  // models drawn by the last pass 0, for checks
};

// A kind's pieces in the resources: its model and animation (both, or the kind is not there) and
// its volume when its bounds are sane.
struct DUNK_PROP_PIECES {
    MODEL_INSTANCE* model;
    MODEL_INSTANCE* animation;
    const VOLUME_SET* volume;
};
int32_t DunkProps_FindKind(ZQRESOURCE_GLOBAL* resources, int32_t kind, DUNK_PROP_PIECES* out);
// The ball cart's pieces (catalogue row 0) and its four slots in its own space: 0 unless the
// model, its animation and every slot node within 5 m of the cart's origin are there.
struct DUNK_CART_PIECES {
    MODEL_INSTANCE* model;
    MODEL_INSTANCE* animation;
    const VOLUME_SET* volume;
    VECTOR4 slots[DUNK_CART_SLOTS];
};
int32_t DunkProps_FindCart(ZQRESOURCE_GLOBAL* resources, DUNK_CART_PIECES* out);
// 1 when a stored replay payload is a prop frame: 12 bytes, a kind -1 to 16, a spot 0 to 2 and a
// finite time.
int32_t DunkProps_CheckReplayRecord(const void* payload, uint32_t size);
// The bounds of a volume's elements in its own space; 0 for none or for bounds past 10 m.
int32_t DunkProps_VolumeBounds(const VOLUME_SET* set, VECTOR4* lo, VECTOR4* hi);

void DunkProps_Init();
// The carts from the contest's data (the ball cart prop's model with its four slot nodes), placed
// and in the collision registry, with the balls nobody holds racked in them; 0 when the model,
// its animation or a slot node is missing (no carts then).
int32_t DunkProps_LoadBallCarts();
// Every ball nobody holds back in its cart slot, at rest with a random spin; balls past the
// eighth have no slot and stay where they are.
void DunkProps_RackBalls();
// A ball at rest in a cart slot on that side (0: x not negative, else negative), chosen
// uniformly; null when none is.
struct BALL_RECORD;
BALL_RECORD* DunkProps_PickCartBall(int32_t side);
// Where ball n of the list sits in the carts; 0 past the eighth or with no carts.
int32_t DunkProps_CartSlotPosition(int32_t n, VECTOR4* out);
// Pass 0 places and draws the carts and a prop on the court; pass 1 queues them.
void DunkProps_Draw(int32_t pass);
// The replay's playback of the prop: the recorded kind at its spot, the time between two frames.
void DunkProps_ReplayRead(const DUNK_PROP_REPLAY_RECORD* record, const DUNK_PROP_REPLAY_RECORD* next, float blend);
void DunkProps_Shutdown();
void DunkProps_Update(float dt);
const DUNK_PROP_STATE* DunkProps_GetState();

// Loads a kind at the current spot: state 1 when its model and animation are there, else 0.
void DunkProps_LoadKind(int32_t kind);
void DunkProps_SetSpot(int32_t spot);
void DunkProps_Confirm();
// Takes a prop off the court and closes the choice; event 215 when one was placed and asked for.
void DunkProps_Remove(int32_t withEvent);

int32_t DunkProps_IsActive();
int32_t DunkProps_IsPlaced();
int32_t DunkProps_GetPlacedKind();  // -1 when none
int32_t DunkProps_GetPlacedSpot();
int32_t DunkProps_GetMenuState();
const char16_t* DunkProps_GetNameText();  // the current kind's name
const char16_t* DunkProps_GetSpotText();
float DunkProps_GetScoreValue(int32_t kind);  // 0 outside the catalogue

// The dunk move arms the test as its finish starts and disarms it at landing; the first result
// of an attempt stands.
void DunkProps_ArmContactTest();
void DunkProps_DisarmContactTest();
int32_t DunkProps_GetContactResult();
void DunkProps_CheckContacts(COURT_ACTOR* actor);
// The clearance of a run from `from` to `to` over a prop box (local bounds) at `transform`:
// the crossing points through the box widened by the margin, 0, 1 or 2 of them, and the ratio of
// their distances from the prop's centre (smaller over larger) when there are two.
int32_t DunkProps_CrossBox(const VECTOR4& lo, const VECTOR4& hi, const MATRIX4& transform, const VECTOR4& from,
                           const VECTOR4& to, VECTOR4 points[2], float* ratio);
