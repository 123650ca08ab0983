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
};

// A kind's pieces in the resources: its model and animation (both, or the kind is not there) and
// its volume when its bounds are sane.
struct DUNK_PROP_PIECES {
    MODEL_INSTANCE* model;
    MODEL_INSTANCE* animation;
    const VOLUME_SET* volume;
};
int32_t DunkProps_FindKind(ZQRESOURCE_GLOBAL* resources, int32_t kind, DUNK_PROP_PIECES* out);
// The bounds of a volume's elements in its own space; 0 for none or for bounds past 10 m.
int32_t DunkProps_VolumeBounds(const VOLUME_SET* set, VECTOR4* lo, VECTOR4* hi);

void DunkProps_Init();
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
