// Overlays by name: the widescreen variant on a 16:9 display, the lifetimes and flags the show
// takes, the director's text table and key tables, the director's function ids, and the four
// named callbacks that fill texts from an overlay's parameters or switch a material off.
#include "common/code/overlay2/overlaybyname.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/code/director/functions.h"
#include "common/code/display/display.h"
#include "common/code/menus/layout.h"
#include "common/code/menus/menucallback.h"
#include "common/code/overlay2/overlaymanager.h"
#include "common/code/overlay2/overlaytext.h"
#include "common/code/standins/standin.h"
#include "common/code/txt/gametext.h"
#include "gfx/material.h"
#include "tests/support/layout_fixture.h"

namespace {

constexpr NAME_HASH kPackage = 0x0B7A0000u;

// One request to show a text. The pointer is kept so that a test can tell that a callback passed
// on its own draw record.
struct SHOWN_TEXT {
    const ZQTEXT2* text;
    uint32_t id;
};
std::vector<SHOWN_TEXT> g_shown;

// Stands in for the text sink during a test. It leaves the text object alone, so an empty
// `g_shown` means that nothing was asked for.
int32_t RecordText(ZQTEXT2* text, FORMAT_ARGS*, uint32_t id)
{
    g_shown.push_back({text, id});
    return 0;
}

// Builds an archive in memory with the layout "caption" and, if asked, "caption_wide". Both hold
// the same scene element and differ only in their key, so the id of a started overlay tells which
// one was picked.
std::vector<uint8_t> Layouts(bool wide)
{
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    MenuWriter_AddScene(&w, dram, MenuWriter_PlainScene(u"caption_scene", 10.0f));
    LAYOUT_WRITER_LAYOUT l;
    l.elements.push_back(LayoutWriter_SceneElement(u"main", u"caption_scene"));
    LayoutWriter_AddToArchive(&w, dram, Hash_Wide(u"caption"), l);
    if (wide) LayoutWriter_AddToArchive(&w, dram, Hash_Wide(u"caption_wide"), l);
    return w.WriteStatic();
}

class OverlayByNameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        g_shown.clear();
        // The sink is global: the one in place is kept here and put back in the tear-down.
        previousSink = OverlayText_SetSink(RecordText);
        engine = std::make_unique<LAYOUT_TEST_ENGINE>();
        Overlay_Init(nullptr);
    }
    void TearDown() override
    {
        // Overlays go before the engine whose layouts they run on, the reverse of the set-up.
        Overlay_Reset();
        Display_GetAspect()->widescreen = 0;
        engine.reset();
        OverlayText_SetSink(previousSink);
        StandIn_Reset();
    }
    void Load(bool wide) { ASSERT_TRUE(engine->Load(Layouts(wide), kPackage)) << engine->lastError; }

    OVERLAY_TEXT_SINK previousSink = nullptr;
    std::unique_ptr<LAYOUT_TEST_ENGINE> engine;
};

TEST_F(OverlayByNameTest, OnAWideDisplayTheWideVariantStartsWhenItExistsAndTheStopEndsBoth)
{
    const NAME_HASH plain = Hash_Wide(u"caption"), wide = Hash_Wide(u"caption_wide");
    EXPECT_EQ(Overlay_WideId(u"caption"), wide);
    const struct {
        bool wideDisplay, wideLayout;
        // The wide variant needs both a wide display and a wide layout in the archive; if either
        // is missing, the plain one starts.
        NAME_HASH started;
    } cases[] = {{true, false, plain}, {true, true, wide}, {false, true, plain}};
    for (const auto& c : cases) {
        // Destroyed first on purpose: assigning the new engine directly would construct it while
        // the old one still exists.
        engine.reset();
        engine = std::make_unique<LAYOUT_TEST_ENGINE>();
        Load(c.wideLayout);
        Overlay_Init(nullptr);
        Display_GetAspect()->widescreen = c.wideDisplay ? 1 : 0;
        Overlay_ShowByName(u"caption", 1, -1.0f);
        OVERLAY_ELEMENT* e = Overlay_FirstInList(1);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(OverlayElem_GetId(e), c.started) << "wide display " << c.wideDisplay << ", wide layout " << c.wideLayout;
        EXPECT_EQ(e->lifetime, OVERLAY_UNLIMITED) << "negative seconds: unlimited";
        // Asked by the plain name, the answer covers whichever variant was started.
        EXPECT_EQ(Overlay_IsShowingByName(u"caption"), 1);
    }
    // Both running on a wide display: one stop ends both.
    Overlay_Init(nullptr);
    Display_GetAspect()->widescreen = 1;
    // Added by id, because a show by name starts just one variant. The last case's engine still
    // holds both layouts.
    OVERLAY_ELEMENT* w = Overlay_Add(1, wide);
    OVERLAY_ELEMENT* p = Overlay_Add(1, plain);
    Overlay_StopByName(u"caption");
    EXPECT_EQ(OverlayElem_IsEnding(w), 1);
    EXPECT_EQ(OverlayElem_IsEnding(p), 1);
    // A stopped overlay no longer counts as showing by name, even though it stays active until an
    // update finishes it.
    EXPECT_EQ(Overlay_IsShowingByName(u"caption"), 0);
    EXPECT_EQ(Overlay_IsAnyShowing(), 1) << "still active while their out parts play";
    Overlay_UpdateAll(nullptr, 0.0f);
    EXPECT_EQ(Overlay_IsAnyShowing(), 0);
}

TEST_F(OverlayByNameTest, TheShowSetsTheLifetimeAndTheLowByteOfTheFlag)
{
    Load(false);
    const struct {
        uint32_t flag;
        float seconds;
        int32_t freed;
        // Only the low byte of the flag counts: 0x100 is not zero as a whole but its low byte is,
        // so the element is not freed when finished, while 0x101 acts like 1. Zero seconds is a
        // real lifetime of 0, whereas a negative number means unlimited.
        float lifetime;
    } cases[] = {{1, 2.5f, 1, 2.5f}, {0x100, 0.0f, 0, 0.0f}, {0x101, -3.0f, 1, OVERLAY_UNLIMITED}};
    for (const auto& c : cases) {
        // Starts each case with no overlays, so the first in the list is the one just shown.
        Overlay_Init(nullptr);
        Overlay_ShowByName(u"caption", c.flag, c.seconds);
        OVERLAY_ELEMENT* e = Overlay_FirstInList(1);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ((e->flags & OVERLAY_FLAG_FREE_WHEN_FINISHED) != 0, c.freed != 0) << "flag " << c.flag;
        EXPECT_EQ(e->lifetime, c.lifetime);
    }
    Overlay_Init(nullptr);
    Overlay_ShowByName(u"caption", 1, 0.0f);
    Overlay_UpdateAll(nullptr, 0.1f);
    EXPECT_EQ(OverlayElem_IsEnding(Overlay_FirstInList(1)), 1) << "seconds 0: stopped on its first update";
    // A null name is accepted by the show, the query and the stop. For the stop there is nothing
    // to check except that it returns.
    Overlay_ShowByName(nullptr, 1, 1.0f);
    EXPECT_EQ(Overlay_IsShowingByName(nullptr), 0);
    Overlay_StopByName(nullptr);
}

TEST_F(OverlayByNameTest, TextsGoOnlyToRunningOverlaysAndOnlyFromTheDirectorsTable)
{
    Load(false);
    Overlay_SetTextParamByName(u"caption", 0, 3);
    EXPECT_EQ(Overlay_AnyElements(), 0) << "a text never starts an overlay";
    OVERLAY_ELEMENT* e = Overlay_Add(1, Hash_Wide(u"caption"));
    OVERLAY_PARAMS* p = OverlayElem_GetParams(e);
    const struct {
        uint32_t slot, number;
        NAME_HASH key;
        // The first two rows take the lowest and highest slot and text number that are stored.
        // Number 22 and slot 6 are each one too far, and slot 6 has no key to look under. In the
        // last row only the low 16 bits count: 0x10001 and 0x10002 become slot 1 and number 2.
        uint32_t text;
    } cases[] = {{0, 0, Overlay_TextKey(0), 0xC1CA5BFCu},
                 {5, 21, Overlay_TextKey(5), 0xF91DD015u},
                 {3, 22, Overlay_TextKey(3), 0u},
                 {6, 1, 0, 0u},
                 {0x10001u, 0x10002u, Overlay_TextKey(1), 0x13539744u}};
    for (const auto& c : cases) {
        Overlay_SetTextParamByName(u"caption", c.slot, c.number);
        if (c.key != 0) {
            EXPECT_EQ(OverlayParams_GetText(p, c.key), c.text) << "slot " << c.slot << " number " << c.number;
        }
    }
    // Slots 0, 5 and 1, one entry each.
    EXPECT_EQ(p->count, 3) << "number 22 and slot 6 stored nothing";
    // Index 2 is past the two team keys, yet it answers with the first text key and not 0. Index
    // 12 for a player and a negative team index do give 0.
    EXPECT_EQ(Overlay_TextKey(0), Overlay_TeamKey(2)) << "the text slots follow the two team keys";
    EXPECT_EQ(Overlay_PlayerKey(12), 0u);
    EXPECT_EQ(Overlay_TeamKey(-1), 0u);
}

TEST_F(OverlayByNameTest, ThePlayerAndTeamParametersStartTheOverlayButStoreOnlyWhatTheDirectorNames)
{
    Load(false);
    // Unlike the text call, this one starts the overlay even when there is nothing to store, so an
    // unknown team leaves a running overlay without parameters.
    Overlay_SetTeamParamByName(u"caption", 0, 0xFFFFu);
    OVERLAY_ELEMENT* e = Overlay_Find(0, Hash_Wide(u"caption"));
    ASSERT_NE(e, nullptr) << "the overlay is started for its parameters";
    EXPECT_EQ(OverlayElem_GetParams(e)->count, 0) << "no team under that id";
    Overlay_SetPlayerParamByName(u"caption", 40, 1);
    EXPECT_EQ(OverlayElem_GetParams(e)->count, 0) << "a key index past the table";
    EXPECT_EQ(Overlay_Find(0, Hash_Wide(u"caption")), e) << "the running one is reused";
}

TEST_F(OverlayByNameTest, TheDirectorsFunctionsReachTheOperationsByName)
{
    Load(false);
    using SHOW = void (*)(DIRECTOR_TEXT, DIRECTOR_REAL, DIRECTOR_BYTE);
    using TEXT = void (*)(DIRECTOR_TEXT, DIRECTOR_WORD, DIRECTOR_WORD);
    using QUERY = int32_t (*)(DIRECTOR_TEXT);
    // The director hands out its functions by number under a general pointer type. The cast must
    // match the real signature, or the call is undefined. Here 205 shows, 208 sets a text, 211
    // asks and 213 stops.
    reinterpret_cast<SHOW>(Director_GetFunction(205)->first)(u"caption", 4.0f, 0);
    OVERLAY_ELEMENT* e = Overlay_FirstInList(1);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->lifetime, 4.0f);
    EXPECT_EQ(e->flags & OVERLAY_FLAG_FREE_WHEN_FINISHED, 0u);
    reinterpret_cast<TEXT>(Director_GetFunction(208)->first)(u"caption", 1, 2);
    // Slot 1 and number 2 give the same text as the direct call in the test above.
    EXPECT_EQ(OverlayParams_GetText(OverlayElem_GetParams(e), Overlay_TextKey(1)), 0x13539744u);
    EXPECT_EQ(reinterpret_cast<QUERY>(Director_GetFunction(211)->first)(u"caption"), 1);
    reinterpret_cast<void (*)(DIRECTOR_TEXT)>(Director_GetFunction(213)->first)(u"caption");
    // Asked through the entry's second pointer this time, which must reach the same query as the
    // first.
    EXPECT_EQ(reinterpret_cast<QUERY>(Director_GetFunction(211)->next)(u"caption"), 0);
    EXPECT_EQ(Overlay_IsLoading(), 0) << "no set: nothing loads";
}

TEST_F(OverlayByNameTest, TheTextCallbacksShowTheOverlaysTextUnderTheirKey)
{
    const NAME_HASH id = 0x0CA9u;
    // No layout is loaded for this id; the callbacks only need a running overlay to take
    // parameters from.
    OVERLAY_ELEMENT* e = Overlay_Add(1, id);
    OVERLAY_PARAMS* p = OverlayElem_GetParams(e);
    // Slot n holds text 0x100 + n, so the id that reaches the sink names the slot it came from:
    // 0x103 is slot 3.
    for (int32_t slot = 0; slot < OVERLAY_TEXT_SLOT_COUNT; ++slot) OverlayParams_SetText(p, 0x100u + slot, Overlay_TextKey(slot));
    GAMETEXT text;
    uint32_t args[3] = {0, 0, 0};
    LAYOUT_TEXT_CONTEXT call{};
    call.layout = id;
    call.user.words = args;
    call.drawRecord = &text;
    const struct {
        const char16_t* callback;
        uint32_t argument;
        // The title reads slot 0 and the subtitle slot 1, while the attribute callback takes its
        // slot from the argument. Six is one past the last slot, and 0xFFFFFFFF would be -1 if
        // read as signed; neither may show a text.
        uint32_t shown;  // 0: nothing
    } cases[] = {{u"Callbacks_Title", 0, 0x100u},         {u"Callbacks_Subtitle", 0, 0x101u},
                 {u"Callbacks_TextAttribute", 3, 0x103u}, {u"Callbacks_TextAttribute", 5, 0x105u},
                 {u"Callbacks_TextAttribute", 6, 0u},     {u"Callbacks_TextAttribute", 0xFFFFFFFFu, 0u}};
    for (const auto& c : cases) {
        g_shown.clear();
        // `call.user.words` points at this array, so the next call sees the new argument.
        args[0] = c.argument;
        MENU_CALLBACK fn = MenuCallback_Find(Hash_Wide(c.callback));
        ASSERT_NE(fn, nullptr) << "registered by name";
        fn(&call);
        if (c.shown == 0) {
            EXPECT_TRUE(g_shown.empty()) << "argument " << c.argument;
        } else {
            ASSERT_EQ(g_shown.size(), 1u);
            EXPECT_EQ(g_shown[0].id, c.shown);
            EXPECT_EQ(g_shown[0].text, &text);
        }
    }
    g_shown.clear();
    // Three calls that must each show nothing: a layout id without an overlay, an overlay whose
    // parameters were cleared, and a call without arguments. The list is checked once, after all
    // of them.
    call.layout = 0x5555u;  // a layout that is not an overlay
    Callbacks_Title(&call);
    OverlayParams_Clear(p);
    call.layout = id;
    Callbacks_Title(&call);
    call.user.words = nullptr;
    Callbacks_TextAttribute(&call);
    EXPECT_TRUE(g_shown.empty()) << "no overlay, no text, no arguments: the text stays as it was";

    MATERIAL m{};
    // Starts with every layer on, so the 0 below can only come from the callback.
    m.layerMask = 0xFFFFFFFFu;
    LAYOUT_NODE_CONTEXT object{id, {0}, nullptr, &m};
    MenuCallback_Find(Hash_Wide(u"Callbacks_DisableMaterial"))(&object);
    EXPECT_EQ(m.layerMask, 0u) << "switched off";
    // Without an object there is nothing to switch off, and the callback just has to return.
    object.object = nullptr;
    Callbacks_DisableMaterial(&object);
}

}  // namespace
