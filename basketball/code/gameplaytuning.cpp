// The tuning records of the 19 gameplay camera types, for 4:3 and 16:9 displays. Widescreen
// records stand the eye a little higher and open the lens less, as the wider frame already
// shows more of the court.
#include <cstring>

#include "common/code/camera/cameragameplay.h"
#include "basketball/code/gameplaybehaviours.h"

namespace {

// ---- Row 3: sideline cameras ----

// The eye runs along the sideline ahead of the play and the target sits at chest height.
GAMEPLAY_ROW3_TUNING Row3(float eyeX, float eyeY, float focal, float halfCourtZoom, float lead)
{
    // Zeroing first matters: eye[2] and the modifier entries from 4 to 31 are not set below and
    // stay 0.
    GAMEPLAY_ROW3_TUNING t{};
    t.available = 1;
    t.eye[0] = eyeX;
    t.eye[1] = eyeY;
    t.eye[3] = 1.0f;
    t.focal = focal;
    t.sideMode = 4;
    t.modifiers[0] = {0, {1, 0, 0, 0.0f, 0.0f, 0, 0.0f, 0.0f, 3, {100.0f, 100.0f, 100.0f}}};
    t.modifiers[1] = {3, {1, 2, 4, -1400.0f, 1400.0f, 0, 0.0f, 0.0f, 4, {-300.0f, 0.0f, 300.0f}}};
    // Nearer a basket the lens opens a little so the rim stays in frame.
    t.modifiers[2] = {5, {1, 2, 4, 900.0f, 1400.0f, 0, 0.0f, 0.0f, 1, {0.0f, -3.0f, -6.0f}}};
    t.modifiers[3] = {5, {1, 2, 4, -900.0f, -1400.0f, 0, 0.0f, 0.0f, 1, {0.0f, -3.0f, -6.0f}}};
    t.heightRange = 100.0f;
    t.zoomRange = 10.0f;
    t.leadScale = 0.0f;
    t.halfCourtZoom = halfCourtZoom;
    // In the three spring pairs here the second number is twice the square root of the first, 2 *
    // sqrt(64) = 16 and 2 * sqrt(16) = 8. That is critical damping for a unit mass, which settles
    // without overshoot, so retune both numbers of a pair together.
    t.targetSpring[0] = 64.0f;
    t.targetSpring[1] = 16.0f;
    t.leadTime = lead;
    t.eyeSpring[0] = 64.0f;
    t.eyeSpring[1] = 16.0f;
    t.focalSpring[0] = 16.0f;
    t.focalSpring[1] = 8.0f;
    return t;
}

// The first index is the camera type itself, 0 to 2, and the second is the display, 0 for 4:3 and
// 1 for 16:9.
GAMEPLAY_ROW3_TUNING g_row3[3][2] = {
    {Row3(-2200.0f, 750.0f, 50.0f, 35.0f, 0.02f), Row3(-2200.0f, 800.0f, 55.0f, 40.0f, 0.005f)},
    {Row3(-2600.0f, 1100.0f, 55.0f, 30.0f, 0.02f), Row3(-2600.0f, 1150.0f, 60.0f, 35.0f, 0.005f)},
    {Row3(-1800.0f, 500.0f, 40.0f, 30.0f, 0.02f), Row3(-1800.0f, 550.0f, 45.0f, 35.0f, 0.005f)},
};

// ---- Row 1: orbit cameras ----

GAMEPLAY_ROW1_TUNING Row1(float distanceScale, float pitchAdd, float focal)
{
    GAMEPLAY_ROW1_TUNING t{};
    // The values are positional and follow the field order of the struct, so moving a field there
    // silently shifts the numbers here. The empty last braces leave each subModes entry at 0.
    const GAMEPLAY_ROW1_TUNING base = {
        {-700.0f, 700.0f}, {200.0f, 600.0f}, {-1400.0f, 1200.0f},
        {-500.0f, 0.0f, 500.0f}, {100.0f, 120.0f, 150.0f}, {-1100.0f, 0.0f, 1000.0f},
        {1200.0f, 1100.0f, 1000.0f}, {750.0f, 725.0f, 700.0f},
        {-12.0f, 0.0f, 12.0f}, {0.5f, 0.8f, 1.0f},
        {6.0f, 13.0f, 16.0f}, {10.0f, 21.0f, 24.0f},
        600.0f, 15.0f, 35.0f, {100.0f, 300.0f, 300.0f}, 0.4f, {}};
    t = base;
    // Distances scale while pitches shift. For type 10, with 1.3 and 6, distanceMin[0] goes from
    // 1200 to 1560 and pitchMin[0] from 6 to 12 degrees.
    for (int32_t i = 0; i < 3; ++i) {
        t.distanceMin[i] *= distanceScale;
        t.distanceMax[i] *= distanceScale;
        t.pitchMin[i] += pitchAdd;
        t.pitchMax[i] += pitchAdd;
    }
    // closePitch is not shifted with the other pitches and stays at 15 in every record built here.
    t.closeDistance *= distanceScale;
    t.focal = focal;
    return t;
}

// The rows are packed, so the index is not the type: GameplayTuning_Get maps 3, 10, 13 and 14 to 0
// to 3. The two displays differ only in focal.
GAMEPLAY_ROW1_TUNING g_row1[4][2] = {
    {Row1(1.0f, 0.0f, 35.0f), Row1(1.0f, 0.0f, 38.0f)},    // type 3
    {Row1(1.3f, 6.0f, 35.0f), Row1(1.3f, 6.0f, 38.0f)},    // type 10: higher and farther
    {Row1(0.8f, -2.0f, 30.0f), Row1(0.8f, -2.0f, 33.0f)},  // type 13: low and close
    {Row1(1.6f, 12.0f, 40.0f), Row1(1.6f, 12.0f, 44.0f)},  // type 14: high above the play
};

// ---- Row 0: court-mapped cameras ----

GAMEPLAY_ROW0_TUNING Row0(const float eyeX[3], float heightLow, float heightHigh, const float eyeZ[3], float fovLow,
                          float fovHigh, float eyeSpring)
{
    // The record is a flat array addressed by position. Words 0 to 32 and 60 to 63 are filled
    // below, and 33 to 59 stay 0.
    GAMEPLAY_ROW0_TUNING t{};
    float* w = t.words;
    const float head[8] = {-600.0f, 400.0f, 200.0f, 600.0f, -1200.0f, 1200.0f, -800.0f, 800.0f};
    std::memcpy(w, head, sizeof head);
    const float lookX[3] = {-600.0f, -100.0f, 400.0f}, lookY[3] = {100.0f, 120.0f, 150.0f}, lookZ[3] = {-1200.0f, 0.0f, 1200.0f};
    std::memcpy(w + 8, lookX, sizeof lookX);
    std::memcpy(w + 11, lookY, sizeof lookY);
    std::memcpy(w + 14, lookZ, sizeof lookZ);
    // eyeX and eyeZ are pointers here despite the array syntax, so sizeof would give the pointer's
    // size; the byte count has to be spelled out.
    std::memcpy(w + 17, eyeX, 3 * sizeof(float));
    for (int32_t i = 0; i < 3; ++i) {
        // The same height goes into all three slots, so unlike eyeX and eyeZ it cannot vary
        // between them.
        w[20 + i] = heightLow;
        w[23 + i] = heightHigh;
    }
    std::memcpy(w + 26, eyeZ, 3 * sizeof(float));
    w[29] = fovLow;
    w[30] = fovHigh;
    // The next pair repeats this one with 5 added: type 6 passes 25 and 35, and words 31 and 32
    // become 30 and 40.
    w[31] = fovLow + 5.0f;
    w[32] = fovHigh + 5.0f;
    w[60] = eyeSpring;
    w[61] = eyeSpring;
    w[62] = 36.0f;
    w[63] = 12.0f;
    return t;
}

const float kEye6X[3] = {-400.0f, -400.0f, -400.0f}, kEye6Z[3] = {-1800.0f, -1800.0f, -1800.0f};
// kEye7Z also serves types 8 and 12, so changing it moves three cameras.
const float kEye7X[3] = {-2000.0f, -2000.0f, -2000.0f}, kEye7Z[3] = {-100.0f, 0.0f, 100.0f};
const float kEye8X[3] = {-3000.0f, -3000.0f, -3000.0f};
const float kEye9X[3] = {-1300.0f, -1000.0f, -700.0f}, kEye9Z[3] = {-1300.0f, 0.0f, 1300.0f};
const float kEye11X[3] = {-1600.0f, -1500.0f, -1400.0f}, kEye11Z[3] = {-600.0f, 0.0f, 600.0f};
const float kEye12X[3] = {-2400.0f, -2400.0f, -2400.0f};
const float kEye15X[3] = {-900.0f, -800.0f, -700.0f}, kEye15Z[3] = {-2000.0f, -1900.0f, -1800.0f};

// Packed in the order of types 6, 7, 8, 9, 11, 12 and 15; a new entry also needs its case in
// GameplayTuning_Get. Type 6 uses the same numbers for both displays.
GAMEPLAY_ROW0_TUNING g_row0[7][2] = {
    {Row0(kEye6X, 250.0f, 400.0f, kEye6Z, 25.0f, 35.0f, 4.0f), Row0(kEye6X, 250.0f, 400.0f, kEye6Z, 25.0f, 35.0f, 4.0f)},
    {Row0(kEye7X, 800.0f, 1200.0f, kEye7Z, 45.0f, 60.0f, 4.0f), Row0(kEye7X, 850.0f, 1250.0f, kEye7Z, 48.0f, 63.0f, 4.0f)},
    {Row0(kEye8X, 1400.0f, 1600.0f, kEye7Z, 60.0f, 70.0f, 4.0f), Row0(kEye8X, 1450.0f, 1650.0f, kEye7Z, 63.0f, 73.0f, 4.0f)},
    {Row0(kEye9X, 600.0f, 900.0f, kEye9Z, 30.0f, 35.0f, 16.0f), Row0(kEye9X, 650.0f, 950.0f, kEye9Z, 32.0f, 37.0f, 16.0f)},
    {Row0(kEye11X, 500.0f, 800.0f, kEye11Z, 35.0f, 45.0f, 8.0f), Row0(kEye11X, 550.0f, 850.0f, kEye11Z, 37.0f, 47.0f, 8.0f)},
    {Row0(kEye12X, 1000.0f, 1300.0f, kEye7Z, 50.0f, 65.0f, 4.0f), Row0(kEye12X, 1050.0f, 1350.0f, kEye7Z, 53.0f, 68.0f, 4.0f)},
    {Row0(kEye15X, 350.0f, 500.0f, kEye15Z, 30.0f, 40.0f, 8.0f), Row0(kEye15X, 380.0f, 530.0f, kEye15Z, 32.0f, 42.0f, 8.0f)},
};

// ---- Row 2: the chase camera (type 4) ----

GAMEPLAY_ROW2_TUNING Row2()
{
    GAMEPLAY_ROW2_TUNING t{};
    const float head[26] = {-800.0f, 800.0f, 150.0f, 300.0f, -1500.0f, 1500.0f, 500.0f, 600.0f, 500.0f,
                            800.0f,  900.0f, 800.0f, 200.0f, 220.0f,  240.0f,  12.0f,  13.0f,  18.0f,
                            17.0f,   18.0f,  23.0f,  350.0f, 600.0f,  12.0f,   17.0f,  35.0f};
    // Fills the first 26 of the 62 words; the rest stay 0.
    std::memcpy(t.words, head, sizeof head);
    return t;
}

// Both displays start from equal values but hold separate records, so a change to one does not
// reach the other.
GAMEPLAY_ROW2_TUNING g_row2[2] = {Row2(), Row2()};

// ---- Row 4: the player-lock camera (type 5) ----

GAMEPLAY_ROW4_TUNING Row4(float focal)
{
    GAMEPLAY_ROW4_TUNING t{};
    //                                    focus dist max/min height min/max
    const int32_t situations[9][9] = {{1, 4, 250, 550, 120, 150, 250, 30, 0}, {1, 0, 500, 800, 150, 300, 400, 30, 0},
                                      {1, 4, 400, 500, 130, 130, 200, 40, 50}, {1, 0, 400, 700, 150, 150, 250, 30, 0},
                                      {1, 3, 400, 700, 130, 200, 300, 30, 0}, {1, 6, 200, 300, 180, 200, 300, 25, 0},
                                      {1, 0, 450, 750, 150, 150, 250, 30, 0}, {1, 0, 450, 750, 150, 150, 250, 30, 0},
                                      {1, 4, 300, 600, 220, 120, 220, 30, 0}};
    // The local table must keep the size and element type of the field, since the copy takes its
    // length from the local one.
    std::memcpy(t.situations, situations, sizeof situations);
    // The entries come in pairs that mirror the sign of the range and share their values, which
    // keeps the two sides and the two ends of the court symmetrical. All eight slots are used.
    const CAMERA_MODIFIER m[8] = {
        {1, 5, 2, -700.0f, -1200.0f, 0, 0.0f, 0.0f, 3, {0.0f, 250.0f, 400.0f}},
        {1, 5, 2, 700.0f, 1200.0f, 0, 0.0f, 0.0f, 3, {0.0f, 250.0f, 400.0f}},
        {1, 5, 4, -1450.0f, -1800.0f, 0, 0.0f, 0.0f, 3, {0.0f, 250.0f, 400.0f}},
        {1, 5, 4, 1450.0f, 1800.0f, 0, 0.0f, 0.0f, 3, {0.0f, 250.0f, 400.0f}},
        {1, 3, 2, -500.0f, -1000.0f, 0, 0.0f, 0.0f, 1, {1.0f, 0.7f, 0.3f}},
        {1, 3, 2, 500.0f, 1000.0f, 0, 0.0f, 0.0f, 1, {1.0f, 0.7f, 0.3f}},
        {1, 3, 4, -1450.0f, -1800.0f, 0, 0.0f, 0.0f, 1, {1.0f, 0.8f, 0.5f}},
        {1, 3, 4, 1450.0f, 1800.0f, 0, 0.0f, 0.0f, 1, {1.0f, 0.8f, 0.5f}},
    };
    std::memcpy(t.modifiers, m, sizeof m);
    t.focal = focal;
    // With scale 1 and no added pitch this has the same values as the type 3 record for the same
    // display, but as a copy of its own.
    t.orbit = Row1(1.0f, 0.0f, focal);
    return t;
}

GAMEPLAY_ROW4_TUNING g_row4[2] = {Row4(35.0f), Row4(38.0f)};

// ---- Rows 5, 6 and 7 ----

GAMEPLAY_ROW5_TUNING g_row5[2] = {{45.0f, 50.0f, {100.0f, 28.0f}, 0.08f, {0.0f, 900.0f, 2100.0f}},
                                  {48.0f, 50.0f, {100.0f, 28.0f}, 0.08f, {0.0f, 950.0f, 2100.0f}}};

// The last two numbers are the target spring, again critically damped: 2 * sqrt(36) = 12. Only the
// focal length differs between the displays.
GAMEPLAY_ROW6_TUNING g_row6[2] = {{{40.0f, 36.0f, 12.0f}}, {{44.0f, 36.0f, 12.0f}}};

GAMEPLAY_ROW7_TUNING Row7(float eyeLift)
{
    // Positional like the row 1 base. eyeLift raises the three eye heights and nothing else, so a
    // lift of 50 gives 800, 1300 and 2000.
    return {{-600.0f, 400.0f}, {200.0f, 600.0f}, {-900.0f, 900.0f},
            {-400.0f, 100.0f, 200.0f}, {100.0f, 120.0f, 150.0f}, {150.0f, 0.0f, -200.0f}, {-1100.0f, 0.0f, 1100.0f},
            {200.0f, 2000.0f},
            {-2200.0f, -2000.0f, -1800.0f}, {750.0f + eyeLift, 1250.0f + eyeLift, 1950.0f + eyeLift}, {0.0f, 0.0f, 0.0f},
            {60.0f, 60.0f, 65.0f}, {65.0f, 60.0f, 65.0f}, {65.0f, 33.0f, 27.0f},
            {0.5f, 0.5f, 0.5f}, {0.5f, 0.46f, 0.44f},
            {-100.0f, 200.0f, 200.0f}, {200.0f, 50.0f, 0.0f},
            {64.0f, 16.0f}, 0.0f, {64.0f, 16.0f}, {64.0f, 16.0f}};
}

GAMEPLAY_ROW7_TUNING g_row7[2] = {Row7(0.0f), Row7(50.0f)};

}  // namespace

// Returns a pointer into the shared tables, not a copy, so what a caller writes stays for the next
// one. The caller must cast to the struct of the type's row, as void carries no check. An unknown
// type gives null.
void* GameplayTuning_Get(int32_t type, int32_t widescreen)
{
    // Any nonzero value counts as widescreen, which keeps the index within the two columns.
    const int32_t a = widescreen ? 1 : 0;
    switch (type) {
    case 0:
    case 1:
    // Only these three types can index their table directly; the other tables are packed and need
    // a case for each type.
    case 2: return &g_row3[type][a];
    case 3: return &g_row1[0][a];
    case 10: return &g_row1[1][a];
    case 13: return &g_row1[2][a];
    case 14: return &g_row1[3][a];
    case 4: return &g_row2[a];
    case 5: return &g_row4[a];
    case 6: return &g_row0[0][a];
    case 7: return &g_row0[1][a];
    case 8: return &g_row0[2][a];
    case 9: return &g_row0[3][a];
    case 11: return &g_row0[4][a];
    case 12: return &g_row0[5][a];
    case 15: return &g_row0[6][a];
    case 16: return &g_row5[a];
    case 17: return &g_row6[a];
    case 18: return &g_row7[a];
    default: return nullptr;
    }
}
