// The overlay scenes on scenes the writers make: slot picking, the start states with the busy
// flag, the hold loop, fades and timed hides, the hide rules, the hold count; the panels' table
// layout, choice lists and their input; the director's requests with subjects, rows and names.
#include "common/code/overlay2/overlayscene.h"

#include <gtest/gtest.h>

#include "gfx/skeleton.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/menus/markscene.h"
#include "common/code/online/inputsync.h"
#include "common/code/overlay2/overlaypanel.h"
#include "common/code/overlay2/overlayrequest.h"
#include "common/code/roster/rosterrecords.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "tests/support/layout_fixture.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "tools/archive/archive.h"
#include "tools/menus/menuwriters.h"

namespace {

// Not exact in binary, so sums of steps drift a little; the timing checks therefore allow two
// steps either way instead of comparing exactly.
constexpr float kStep = 0.05f;
constexpr float U = OVERLAY_SCENE_UNLIMITED;

// Globals because the callbacks are plain function pointers with no place for data of their own.
// SetUp sets them back before each test.
int32_t g_textCalls;
int32_t g_tableAnswer = 1;
// Counts calls, entry 0 for HiddenFirst and entry 1 for HiddenSecond. The two serve both as
// on-hide callbacks and as the actions of choice rows.
int32_t g_hidden[4];
void HiddenFirst() { ++g_hidden[0]; }
void HiddenSecond() { ++g_hidden[1]; }

int32_t CountText(OVERLAY_SCENE*, uint32_t, TEXT_HANDLE*)
{
    ++g_textCalls;
    return 1;
}
// Stands for a table entry that may not be ready: while the answer is 0 the scene stays in its
// start states, and 1 lets it go on.
int32_t Answer(OVERLAY_SCENE*, uint32_t, void*) { return g_tableAnswer; }

// Both tables end with an entry of zeros, which has to stay last.
const OVERLAY_SCENE_TEXT_ENTRY kTexts[] = {{Hash_NarrowConst("field_a"), CountText, 0}, {0, nullptr, 0}};
const OVERLAY_SCENE_ELEMENT_ENTRY kWaiting[] = {{u"plate", Answer, 0}, {nullptr, nullptr, 0}};

// Fills the descriptor by position, so the order must follow OVERLAY_SCENE_DESC. The values 0,
// 0.5, 0.75 and 0.5 give a fade-in from 0 to 0.5 s, a hold looping between 0.5 and 0.75 s and a
// fade-out of 0.5 s. A fade of -1 and 0 is no fade.
#define DESC(scene, life, fis, fil, fos, fol, style, header) \
    {nullptr, scene, nullptr, nullptr, -1, style, header, 0, 0, 0, 0, 0, 6, nullptr, nullptr, kTexts, nullptr, life, 1, \
     fis, fil, fos, fol, nullptr, nullptr, nullptr, 0.0f, {0, 0, 0}, 0}

// The tests name descriptors by their index here, so new ones belong at the end. Entry 0 is left
// blank and is not requested by the tests.
const OVERLAY_SCENE_DESC kDescs[] = {
    {},
    DESC(u"scene_a", 3.0f, 0.0f, 0.5f, 0.75f, 0.5f, 0, 0),   // 1: fades and a hold loop
    DESC(u"scene_a", U, -1.0f, 0.0f, -1.0f, 0.0f, 0, 0),     // 2: no fades
    DESC(u"missing", U, 0.0f, 0.5f, 0.75f, 0.5f, 0, 0),      // 3: its scene is missing
    DESC(u"scene_a", U, 0.0f, 0.5f, 0.75f, 0.5f, 1, 1),      // 4: a table with a header
    DESC(u"scene_a", U, 0.0f, 0.5f, 0.75f, 0.5f, 1, 0),      // 5: a table without
    {nullptr, u"scene_a", nullptr, nullptr, -1, 0, 0, 0, 0, 0, 0, 0, 6, nullptr, kWaiting, nullptr, nullptr, U, 1,
     -1.0f, 0.0f, -1.0f, 0.0f, nullptr, nullptr, nullptr, 0.0f, {0, 0, 0}, 0},  // 6: a table that waits
    DESC(u"scene_a", U, 0.0f, 0.5f, 0.75f, 0.5f, 4, 1),      // 7: scene-styled tables with a header
    DESC(u"scene_a", U, 0.0f, 0.5f, 0.75f, 0.5f, 5, 1),      // 8
    DESC(u"scene_a", U, 0.0f, 0.5f, 0.75f, 0.5f, 6, 1),      // 9
};
constexpr int32_t kDescCount = sizeof kDescs / sizeof kDescs[0];

// No test registers the descriptors itself; they come in through the first hook, which is why
// SetUp sets the hooks before OverlayScene_InitAll.
void Register() { OverlayScene_RegisterDescs(kDescs, kDescCount); }
const OVERLAY_SCENE_HOOKS kHooks = {Register, nullptr, nullptr, nullptr, nullptr, nullptr};

// One scene of 2 s with a material called plate, the name the waiting descriptor's element table
// asks for. No scene called missing is written, so descriptor 3 can never find its resources.
std::vector<uint8_t> Scenes()
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    SCENE_DESC scene = MenuWriter_PlainScene(u"scene_a", 2.0f);
    SCENE_MATERIAL plate;
    plate.nameHash = Hash_Narrow("plate");
    plate.flags = 0;
    plate.layerMask = 0xFFFFFFFFu;
    scene.materials.push_back(plate);
    MenuWriter_AddScene(&w, dram, scene);
    return w.WriteStatic();
}

// The text pool and the hooks are ready before the scenes are initialised. TearDown stops the
// scenes first, because they may still hold texts from the pool and resources from the engine.
class OverlaySceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        InputSync_Init();
        engine = std::make_unique<LAYOUT_TEST_ENGINE>();
        ASSERT_TRUE(engine->Load(Scenes(), 0x51CE0000u)) << engine->lastError;
        TextPool_Init(4096, Main_GetGameHeap());
        OverlayScene_SetHooks(&kHooks);
        OverlayScene_InitAll();
        g_textCalls = 0;
        g_tableAnswer = 1;
        for (int32_t& h : g_hidden) h = 0;
    }
    void TearDown() override
    {
        OverlayScene_StopAll();
        OverlayScene_SetHooks(nullptr);
        OverlayScene_RegisterDescs(nullptr, 0);
        TextPool_Shutdown();
        engine.reset();
        InputSync_Shutdown();
        // Clears the controller sides that ChoiceListTest sets, so they don't reach the next test.
        GameSettingsTest_BlankGame();
        StandIn_Reset();
    }
    // A blank record with just the descriptor and the slot filled in. Slot -1 leaves the choice of
    // slot to the show. The caller has to release the record afterwards.
    static OVERLAY_SCENE Request(int32_t descriptor, int32_t slot = -1)
    {
        OVERLAY_SCENE r;
        OverlayScene_ResetRecord(&r);
        r.descriptor = descriptor;
        r.slot = slot;
        return r;
    }
    // Gives the slot taken, or -1 if nothing was shown. The record is a local that is released
    // here, so the scene in the slot must live on without it.
    static int32_t Show(int32_t descriptor, int32_t slot = -1)
    {
        OVERLAY_SCENE r = Request(descriptor, slot);
        const int32_t shown = OverlayScene_Show(&r);
        OverlayScene_ReleaseRecord(&r);
        return shown;
    }
    static void Update(int32_t frames = 1)
    {
        for (int32_t i = 0; i < frames; ++i) OverlayScene_UpdateAll(kStep);
    }
    std::unique_ptr<LAYOUT_TEST_ENGINE> engine;
};

TEST_F(OverlaySceneTest, AFourthRequestReplacesTheFirstQueuedSlotElseShowsNothing)
{
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Show(2), i) << "the first free slot";
    EXPECT_EQ(Show(2), -1) << "three active, none queued: nothing is shown";
    EXPECT_EQ(OverlayScene_CountActive(), 3);
    OverlayScene_HideNow(1);
    // Slot 1 is freed and then filled with a request that is queued but not active. Slots 0 and 2
    // are still active, so the next show can only go to slot 1, and it replaces what was queued
    // there.
    OVERLAY_SCENE queued = Request(2);
    OverlayScene_Queue(&queued, 1);
    OverlayScene_ReleaseRecord(&queued);
    ASSERT_NE(OverlayScene_GetSlot(1), nullptr);
    EXPECT_EQ(OverlayScene_GetSlot(1)->queued, 1);
    EXPECT_EQ(Show(1), 1) << "slot 1 is not active: taken first";
    EXPECT_EQ(OverlayScene_GetSlot(1)->active, 1);
    EXPECT_EQ(OverlayScene_GetSlot(1)->queued, 0);
}

TEST_F(OverlaySceneTest, AFadedSceneLoopsItsHoldUntilItsLifetimeEndsThenFadesOutAndFrees)
{
    ASSERT_EQ(Show(1, 1), 1);
    OVERLAY_SCENE* s = OverlayScene_GetSlot(1);
    ASSERT_NE(s, nullptr);
    Update();
    ASSERT_EQ(OverlayScene_IsRunning(s), 1) << "offline the barriers pass at once";
    EXPECT_FLOAT_EQ(OverlayScene_FadeAt(OverlayScene_DescOf(s), 0.25f), 0.5f) << "half way into the fade-in";
    float latest = 0.0f;
    // Starts at 1 to count the update already made above. The bound of 200 frames is 10 s, so a
    // scene that never ends fails the checks instead of hanging the test.
    int32_t frames = 1;
    for (; frames < 200 && !s->ending; ++frames) {
        Update();
        latest = std::max(latest, s->time);
        EXPECT_GE(s->time, 0.0f);
        EXPECT_LT(s->time, 0.75f + kStep) << "the hold loops between 0.5 and 0.75 s";
    }
    // The time has to come close to the end of the loop as well; a scene stuck at 0.5 s would
    // satisfy the range checks in the loop but not this one.
    EXPECT_GE(latest, 0.7f);
    EXPECT_NEAR(static_cast<float>(frames) * kStep, 3.0f, 2.0f * kStep) << "the lifetime of 3 s starts the fade-out";
    EXPECT_EQ(s->hideOnHideAll, 0);
    int32_t fading = 0;
    // The slot is asked for afresh each time, because it gives null once the scene is freed and
    // the pointer held above is then no longer to be used.
    while (OverlayScene_GetSlot(1) != nullptr && fading < 100) {
        Update();
        ++fading;
    }
    EXPECT_NEAR(static_cast<float>(fading) * kStep, 0.5f, 2.0f * kStep) << "a fade-out of 0.5 s, then the slot is free";
}

TEST_F(OverlaySceneTest, HidingRulesByFadeOutAndRunningState)
{
    struct CASE {
        const char* what;
        int32_t descriptor;
        int32_t hides;       // hides before the slot is free
        int32_t onHideCalls;
    };
    // The first hide of a scene with a fade-out only starts that fade, and a second one cuts it
    // short and frees the slot. Without a fade-out the first hide frees it. Either way on-hide
    // runs once, not once per hide.
    const CASE cases[] = {
        {"a running scene with a fade-out: the second hide frees it", 1, 2, 1},
        {"no fade-out: one hide frees it and calls on-hide", 2, 1, 1},
    };
    for (const CASE& c : cases) {
        g_hidden[0] = 0;
        ASSERT_EQ(Show(c.descriptor, 0), 0);
        OverlayScene_SetOnHide(OverlayScene_GetSlot(0), HiddenFirst);
        // The scene has to be running before it is hidden, as the cases describe hides of a
        // running scene.
        Update();
        ASSERT_EQ(OverlayScene_IsRunning(OverlayScene_GetSlot(0)), 1) << c.what;
        // No update comes between the hides, so the second meets the fade-out still under way
        // rather than a slot that has freed itself.
        for (int32_t i = 0; i < c.hides; ++i) {
            EXPECT_NE(OverlayScene_GetSlot(0), nullptr) << c.what << ", hide " << i;
            OverlayScene_Hide(0);
        }
        EXPECT_EQ(OverlayScene_GetSlot(0), nullptr) << c.what;
        EXPECT_EQ(g_hidden[0], c.onHideCalls) << c.what;
    }
    OverlayScene_Hide(-1);  // ignored
}

TEST_F(OverlaySceneTest, OneSlotAtATimeGoesThroughTheStartStatesAndMissingScenesHoldNothing)
{
    // A table entry that is not ready keeps its slot in state 3 with the busy flag.
    g_tableAnswer = 0;
    ASSERT_EQ(Show(6, 0), 0);
    ASSERT_EQ(Show(2, 1), 1);
    // Three updates show that the wait is stable: slot 0 stays in state 3 for as long as its table
    // answers 0, and slot 1 does not get past state 0 although it has nothing to wait for itself.
    Update(3);
    EXPECT_EQ(OverlayScene_GetSlot(0)->state, 3);
    EXPECT_EQ(OverlayScene_IsBusy(), 1);
    EXPECT_EQ(OverlayScene_GetSlot(1)->state, 0) << "the second waits for the busy flag";
    g_tableAnswer = 1;
    Update();
    EXPECT_EQ(OverlayScene_IsRunning(OverlayScene_GetSlot(0)), 1);
    EXPECT_EQ(OverlayScene_IsBusy(), 0);
    // One more update for slot 1, which can go through its start states only after slot 0 has
    // given up the busy flag.
    Update();
    EXPECT_EQ(OverlayScene_IsRunning(OverlayScene_GetSlot(1)), 1);
    // A scene whose resources are missing waits in state 0 without taking the flag.
    ASSERT_EQ(Show(3, 2), 2);
    // Slot 1 still has a running scene. A request that names its slot gets it anyway, unlike a
    // request with -1, which looks for a slot that is not active.
    ASSERT_EQ(Show(2, 1), 1);
    Update(2);
    EXPECT_EQ(OverlayScene_GetSlot(2)->state, 0);
    EXPECT_EQ(OverlayScene_IsRunning(OverlayScene_GetSlot(1)), 1) << "the missing scene blocks no other slot";
}

TEST_F(OverlaySceneTest, TheHoldStopsTheDrawButTheSlotsKeepUpdating)
{
    ASSERT_EQ(Show(1, 0), 0);
    Update();
    OverlayScene_PushHold();
    OverlayScene_PushHold();
    // Holds are counted, so after two pushes one pop still leaves the scenes held.
    OverlayScene_PopHold();
    EXPECT_EQ(OverlayScene_IsHeld(), 1);
    const float before = OverlayScene_GetSlot(0)->time;
    Update(2);
    EXPECT_GT(OverlayScene_GetSlot(0)->time, before);
    OverlayScene_PopHold();
    // One pop more than there were pushes. If the count went to -1, the next push would only bring
    // it back to 0 and hold nothing.
    OverlayScene_PopHold();  // never below 0
    EXPECT_EQ(OverlayScene_IsHeld(), 0);
}

// ---- Panels and requests ----

// Two teams of no colour; a subject's value of a row is "<subject><row>" (subjects 1 and 2, rows 1 to 3).
TEAM_RECORD g_teams[2];
const char16_t* const kValues[2][3] = {{u"11", u"12", u"13"}, {u"21", u"22", u"23"}};
// The subject's place in g_teams picks the row of kValues and the first argument, counted from 1,
// picks the column: the second team with argument 2 gives "22". The subject must point into
// g_teams, as the index comes from pointer subtraction.
void ValueText(TEXT_HANDLE* text, const OVERLAY_SUBJECT* subject, const uint32_t* arguments)
{
    const TEAM_RECORD* who = static_cast<const TEAM_RECORD*>(subject->value);
    TextHandle_MakeFromString(text, kValues[who - g_teams][arguments[0] - 1], -1);
}
// The last number is a flag word that ends up in the request's tag; only the third row has one, so
// the tag shows that this row was added.
const OVERLAY_STAT_ROW kRows[] = {
    {0x101u, ValueText, {1, 0, 0, 0, 0}, 0},
    {0x103u, ValueText, {2, 0, 0, 0, 0}, 0},
    {0x105u, ValueText, {3, 0, 0, 0, 0}, 1},
};
// The low six bits decide: 63 is the code that resolves to nothing, and otherwise the lowest bit
// picks the team, so 0x80 gives the first and 0x81 the second. One function serves all three
// resolvers of kGame, so the higher bits make no difference here.
void* Subject(uint32_t code) { return (code & 0x3Fu) == 63 ? nullptr : &g_teams[code & 1u]; }
const OVERLAY_REQUEST_GAME kGame = {Subject, Subject, Subject, kRows, 3};

// Takes the string by the buffer's length, so the result can be compared directly with a literal.
std::u16string Resolve(TEXT_HANDLE h)
{
    char16_t area[256];
    ZQSTRINGBUFFER sb(area, 256);
    TextHandle_Resolve(&h, &sb);
    return std::u16string(area, static_cast<size_t>(sb.length));
}

class OverlayRequestTest : public OverlaySceneTest {
protected:
    void SetUp() override
    {
        OverlaySceneTest::SetUp();
        OverlayRequest_SetGame(&kGame);
    }
    void TearDown() override
    {
        // The request is one shared record that outlives the test. It is started afresh and
        // released here, before the base TearDown shuts the text pool down.
        OverlayRequest_Begin();
        OverlayScene_ReleaseRecord(OverlayRequest_Get());
        OverlayRequest_SetGame(nullptr);
        OverlaySceneTest::TearDown();
    }
};

TEST_F(OverlayRequestTest, TwoSubjectsAndThreeRowsFillLabelThenSubjectsLineByLine)
{
    OverlayRequest_Begin();
    OverlayRequest_SetDesc(4);
    OverlayRequest_AddSubject(0x80);
    OverlayRequest_AddSubject(0x81);
    for (uint32_t stat : {0u, 1u, 2u}) OverlayRequest_AddStatRow(stat, OVERLAY_ALIGN_RIGHT);
    const OVERLAY_PANEL& p = OverlayRequest_Get()->panel;
    EXPECT_EQ(p.kind, OVERLAY_PANEL_TABLE);
    // A line is one label cell followed by one cell for each subject, so two subjects make three
    // cells and line n starts at cell 3n.
    EXPECT_EQ(p.lineLength, 3);
    EXPECT_EQ(p.lineCount, 3);
    EXPECT_EQ(OverlayRequest_Get()->tag, 1) << "the third row's flag word";
    for (int32_t line = 0; line < 3; ++line) {
        EXPECT_EQ(p.cells[line * 3].text.word, kRows[line].label | 1u) << "the label first";
        EXPECT_EQ(p.cells[line * 3].alignment, OVERLAY_ALIGN_RIGHT);
        // Subject codes 0x80 and 0x81 resolve to the two teams.
        EXPECT_EQ(Resolve(p.cells[line * 3 + 1].text), kValues[0][line]) << "subject 1";
        EXPECT_EQ(Resolve(p.cells[line * 3 + 2].text), kValues[1][line]) << "then subject 2";
    }
    // Shown with and without the header flag: three columns, three or two rows drawn.
    for (const auto& c : {std::pair<uint32_t, int32_t>{4, 3}, {5, 2}}) {
        // The same request is shown under both descriptors; changing the descriptor leaves its
        // cells as they are.
        OverlayRequest_SetDesc(c.first);
        OverlayRequest_SetSlot(0);
        OverlayRequest_Show();
        Update();
        OVERLAY_SCENE* s = OverlayScene_GetSlot(0);
        ASSERT_NE(s, nullptr);
        const OVERLAY_PANEL_SIZE size = OverlayPanel_GetSize(s);
        OverlayPanel_Draw(s, 0.0f, 0.0f, size.width, size.height, 1.0f);
        // On screen the table is turned round: each statistic is a column and each subject a row,
        // with the labels as the header row. Two subjects therefore draw 3 rows with the header
        // and 2 without it.
        EXPECT_EQ(OverlayPanel_LastDrawnRows(), c.second) << "descriptor " << c.first;
        EXPECT_EQ(OverlayPanel_LastDrawnColumns(), 3);
        OverlayScene_HideNow(0);
    }
}

TEST_F(OverlayRequestTest, SceneStyledTablesTakeTheirInsetsFromTheirStyleRows)
{
    OverlayRequest_Begin();
    OverlayRequest_AddSubject(0x80);
    OverlayRequest_AddSubject(0x81);
    for (uint32_t stat : {0u, 1u, 2u}) OverlayRequest_AddStatRow(stat, OVERLAY_ALIGN_LEFT);
    // Without the scene's text items every style measures with the table font: the heights differ
    // by the style rows alone (header w7 + w8 + w9, two body rows w10 to w13, w6 + w14).
    struct {
        uint32_t desc;
        // The part of the height that comes from the style alone: 27 for descriptor 7, 17 for 8
        // and 12 for 9.
        float extra;
    } cases[] = {{7, 8.0f + 2.0f * 12.0f - 5.0f}, {8, 0.0f + 2.0f * 8.0f + 1.0f}, {9, 4.0f + 2.0f * 4.0f + 0.0f}};
    // Negative means not measured yet. The first case sets it to its height less its own insets,
    // and the other two must arrive at the same remainder, so the test does not depend on the
    // font's actual height.
    float fontPart = -1.0f;
    for (const auto& c : cases) {
        OverlayRequest_SetDesc(c.desc);
        OverlayRequest_SetSlot(0);
        OverlayRequest_Show();
        Update();
        OVERLAY_SCENE* s = OverlayScene_GetSlot(0);
        ASSERT_NE(s, nullptr);
        const OVERLAY_PANEL_SIZE size = OverlayPanel_GetSize(s);
        EXPECT_EQ(size.width, 400.0f);
        if (fontPart < 0.0f) fontPart = size.height - c.extra;
        EXPECT_FLOAT_EQ(size.height - c.extra, fontPart) << "descriptor " << c.desc << ": three rows of the font besides";
        OverlayPanel_Draw(s, 0.0f, 0.0f, size.width, size.height, 1.0f);
        EXPECT_EQ(OverlayPanel_LastDrawnRows(), 3) << "the header and both subjects";
        EXPECT_EQ(OverlayPanel_LastDrawnColumns(), 3);
        OverlayScene_HideNow(0);
    }
}

TEST(OverlayFrame, TheFrameStretchesAroundThePanelFromItsAnchorGroup)
{
    BONE bones[6] = {};
    const char16_t* names[6] = {u"spreadsheet_upper_left",  u"spreadsheet_lower_right", u"spreadsheet_upper_left",
                                u"SpreadSheet_Upper_Right", u"spreadsheet_upper_left",  u"frame_plate"};
    // Nodes 2 and 4 carry the upper left name as well, but hang under nodes 1 and 3. Node 0 has no
    // parent and is the one the panel is anchored to.
    const int16_t parents[6] = {-1, -1, 1, -1, 3, -1};
    for (int32_t i = 0; i < 6; ++i) {
        bones[i].name = names[i];
        bones[i].parent = parents[i];
        bones[i].offset[0] = 5.0f;  // a stored offset the stretch replaces
    }
    bones[0].bindPosition = VECTOR4{-200.0f, 100.0f, 0.0f, 1.0f};
    SKELETON skeleton = {};
    skeleton.bones = bones;
    skeleton.boneCount = 6;
    float x = 0.0f, y = 0.0f;
    ASSERT_EQ(OverlayScene_StretchFrame(&skeleton, 400.0f, 60.0f, &x, &y), 1);
    EXPECT_EQ(x, -200.0f) << "the anchor's corner is its upper left";
    // The anchor sits at a height of 100 and the panel is 60 high, so the position given back is
    // its lower edge, 100 - 60 = 40. Heights grow upwards, which is why the lower right offset
    // below is -60.
    EXPECT_EQ(y, 40.0f);
    EXPECT_EQ(bones[1].offset[0], 400.0f) << "lower right from upper left: the whole panel";
    EXPECT_EQ(bones[1].offset[1], -60.0f);
    EXPECT_EQ(bones[3].offset[0], 400.0f) << "names compare without case";
    EXPECT_EQ(bones[3].offset[1], 0.0f);
    EXPECT_EQ(bones[0].offset[0], 5.0f) << "the anchor stays";
    EXPECT_EQ(bones[5].offset[0], 5.0f) << "other nodes stay";

    // Nodes 2 and 4 still have the upper left name, yet the stretch fails: being children of other
    // corners, they cannot take the anchor's place.
    bones[0].name = u"plate";
    EXPECT_EQ(OverlayScene_StretchFrame(&skeleton, 400.0f, 60.0f, &x, &y), 0) << "no anchor group";
}

TEST_F(OverlayRequestTest, AnUnresolvedSubjectKeepsTheRequestFromShowingAndBadRowsAreRefused)
{
    OverlayRequest_Begin();
    OverlayRequest_SetDesc(4);
    // Code 63 resolves to null, which takes the valid flag off the request; the show that follows
    // then does nothing.
    OverlayRequest_AddSubject(63);
    EXPECT_EQ(OverlayRequest_GetFlags() & OVERLAY_REQUEST_VALID, 0u);
    OverlayRequest_Show();
    EXPECT_EQ(OverlayScene_CountActive(), 0);
    // Subjects past six and rows past the 24 cells are refused, not written past the record.
    OverlayRequest_Begin();
    // Nine subjects are offered and six are kept. That also fixes the line length at seven cells,
    // so a fourth text row would need 28.
    for (int32_t i = 0; i < 9; ++i) OverlayRequest_AddSubject(0x80u + static_cast<uint32_t>(i));
    EXPECT_EQ(OverlayRequest_Get()->subjectCount, OVERLAY_SCENE_SUBJECTS);
    for (int32_t i = 0; i < 6; ++i) OverlayRequest_AddTextRow(u"x", 1);
    EXPECT_EQ(OverlayRequest_Get()->panel.lineCount, 3) << "three lines of seven cells fill 21 of 24";
    OverlayRequest_AddStatRow(999, 1);
    EXPECT_EQ(OverlayRequest_Get()->panel.lineCount, 3) << "a statistic past the table";
}

TEST_F(OverlayRequestTest, ANameMissingFromANameTableShowsLiterally)
{
    EXPECT_EQ(Resolve(OverlayRequest_NameText(OVERLAY_NAMES_TITLES, u"Nowhere Title")), u"Nowhere Title");
    // The lowest bit of a handle's word marks a static text, which tells a name found in the table
    // from one made out of the given string.
    EXPECT_EQ(OverlayRequest_NameText(OVERLAY_NAMES_ROW_LABELS, u"FG %").word & 1u, 1u) << "a listed name is a static text";
    OverlayRequest_Begin();
    OverlayRequest_SetTitleByName(u"Unlisted");
    EXPECT_EQ(Resolve(OverlayRequest_Get()->title), u"Unlisted");
}

// Choice lists: input from the pads of the list's side only, the confirm ignored for a second.
class ChoiceListTest : public OverlaySceneTest {
protected:
    void SetUp() override
    {
        OverlaySceneTest::SetUp();
        // Puts controller 3 on side 1. Side 2 is left without a pad, which the last test relies
        // on.
        GameSettings_SetControllerSide(3, 1);
    }
    // Uses descriptor 2, which has no fades, so a list that is answered frees its slot at once.
    // The default is row 1, the second choice, so a default taken shows up in g_hidden[1]. Both
    // labels have the low bit set and are thus static texts.
    static void ShowList(int32_t slot, void (*first)(), void (*second)(), int32_t side)
    {
        OVERLAY_SCENE r = Request(2, slot);
        OverlayPanel_ResetChoices(&r.panel);
        OverlayPanel_AddChoice(&r.panel, TEXT_HANDLE(0x21u), OVERLAY_ALIGN_LEFT, first);
        OverlayPanel_AddChoice(&r.panel, TEXT_HANDLE(0x23u), OVERLAY_ALIGN_LEFT, second);
        OverlayPanel_SetChoiceSide(&r.panel, side);
        OverlayPanel_SetDefaultChoice(&r.panel, 1);
        OverlayScene_Show(&r);
        OverlayScene_ReleaseRecord(&r);
    }
};

TEST_F(ChoiceListTest, ACancelRequestCancelsOnlyTheFirstListToUpdate)
{
    ShowList(0, HiddenFirst, HiddenSecond, 0);
    ShowList(1, HiddenFirst, HiddenSecond, 0);
    // Brings both lists to run before the cancel is asked for.
    Update();
    OverlayPanel_CancelChoices();
    Update();
    EXPECT_EQ(OverlayScene_GetSlot(0), nullptr) << "the first cancelled and freed at once";
    EXPECT_NE(OverlayScene_GetSlot(1), nullptr) << "the second runs on";
    // The cancel is a single pending request that the first list to update uses up. Had both lists
    // taken it, the count would be 2.
    EXPECT_EQ(g_hidden[1], 1) << "the default row's action";
    EXPECT_EQ(OverlayPanel_IsCancelPending(), 0);
}

TEST_F(ChoiceListTest, AListWhoseSideHasNoPadTakesItsDefaultRow)
{
    // Descriptor 2 has an unlimited lifetime, so a list that no pad can answer would otherwise
    // stay up for good; taking the default row is what lets it go.
    ShowList(0, HiddenFirst, HiddenSecond, 2);
    Update(2);
    EXPECT_EQ(OverlayScene_GetSlot(0), nullptr);
    EXPECT_EQ(g_hidden[1], 1);
    EXPECT_EQ(g_hidden[0], 0);
}

}  // namespace
