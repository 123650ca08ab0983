/*
 * Checks how the director takes in a script, runs it and lets it go, and how it turns down a bad
 * one. Scripts are built by the script writer, registered through the base fixture and driven by
 * posting events and advancing the clock; running sequences and busy groups show what happened.
 * The refusal tests damage the written bytes at offsets taken from the writer's layout and expect
 * a particular reason each time. The handler tests send the same scripts through an archive and
 * the engine's resource system, where a refusal fails the whole context.
 */
#include "common/code/director/director.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "common/code/director/director_local.h"
#include "common/code/director/sequence.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "tests/common/director/director_fixture.h"
#include "tests/support/engine_resources.h"
#include "tests/support/temp_folder.h"
#include "tools/director/scriptwriter.h"
#include "zqresource/context.h"

namespace {

// A small script: one rule for event 10 in group 2 that waits a second, one for event 11.
DIRSCRIPT TwoRules()
{
    // Event 10's rule has no repeat control, while event 11's has -1 and so fires once until a
    // reset. No rule has a condition, so the script needs no expression stack.
    DIRSCRIPT s;
    s.id = 0x1234;
    DirScript_AddText(&s, u"note");
    DirScript_AddRule(&s, 10, DirectorTest::SimpleRule(5, 1u << 2, {DirScript_Note(0), DirScript_Wait(1.0f)}));
    DirScript_AddRule(&s, 11, DirectorTest::SimpleRule(5, 0, {DirScript_Wait(1.0f)}, 0, -1));
    return s;
}

// Writes in place with no bounds check, so the four bytes at the offset must lie inside the
// vector. Going through memcpy lets the offset be unaligned.
void SetWord(std::vector<uint8_t>* b, uint32_t at, uint32_t v) { std::memcpy(b->data() + at, &v, 4); }
void SetHalf(std::vector<uint8_t>* b, uint32_t at, uint16_t v) { std::memcpy(b->data() + at, &v, 2); }

class DirectorBundleTest : public DirectorTest {};

TEST_F(DirectorBundleTest, FixUpTurnsEveryOffsetIntoTheAddressItNamesAndLeavesZeroNull)
{
    // The writer fills the layout with byte offsets from the start of the block, so adding the
    // script's address gives the pointer each field must hold after the fix-up.
    DIRSCRIPT_LAYOUT layout;
    DIRECTOR_SCRIPT* script = Register(TwoRules(), &layout);
    ASSERT_NE(script, nullptr);
    const uint8_t* base = reinterpret_cast<const uint8_t*>(script);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(script->events), base + layout.eventTable);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(script->functions), base + layout.functionTable);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(script->texts), base + layout.textTable);
    EXPECT_EQ(std::u16string(script->texts[0]), u"note");
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(script->events[10]), base + layout.lists[10]);
    EXPECT_EQ(script->events[12], nullptr) << "an entry of 0 stays a null list";
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(DirectorList_Rules(script->events[10])[0]), base + layout.rules[10][0]);
    EXPECT_EQ(script->events[10]->extraSlots, nullptr) << "a list without extra slots keeps a null map";
    EXPECT_EQ(Director_GetEventList(script, 12), nullptr);
    EXPECT_EQ(Director_GetEventList(script, 238), nullptr) << "types of 238 or more select nothing";
    EXPECT_EQ(Director_GetEventList(script, 0xFFFFFFFFu), nullptr);
}

// A stored offset counts from its own field and is one too high, which keeps 0 free to mean null.
// The field at byte 28 holding 1 therefore resolves to 28 + 1 - 1 = 28.
TEST_F(DirectorBundleTest, AnOffsetOfOneNamesItsOwnField)
{
    // Rules without instructions: the table's entries are the header's bytes, no actions.
    DIRSCRIPT s;
    DirScript_AddRule(&s, 10, SimpleRule(5, 0, {}));
    std::vector<uint8_t> bytes = DirScript_Write(s);
    // The function table field names itself: the table then starts with that field's bytes.
    SetWord(&bytes, 28, 1);
    SCRIPT_BLOCK b(bytes);
    ASSERT_EQ(Director_FixUpScript(b.Script(), b.Size()), 1);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(b.Script()->functions), b.Bytes() + 28);
}

TEST_F(DirectorBundleTest, RegistrationFillsSlotsInOrderResetsLastFiredAndDropsAFourth)
{
    // All three scripts carry the id 0x1234, so slots are told apart by the script's address and
    // not by its id.
    DIRECTOR_SCRIPT* a = Register(TwoRules());
    DIRECTOR_SCRIPT* b = Register(TwoRules());
    DIRECTOR_SCRIPT* c = Register(TwoRules());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(Director_GetScriptSlot(0), a);
    EXPECT_EQ(Director_GetScriptSlot(1), b);
    EXPECT_EQ(Director_GetScriptSlot(2), c);
    EXPECT_EQ(Director_GetScriptSlot(3), nullptr);
    EXPECT_EQ(Rule(a, 10, 0)->lastFired, -1.0f);
    // The refused block still joins m_blocks, which is why back() names it in the next checks.
    // TearDown unregisters it too, so unregistering a script without a slot has to be harmless.
    EXPECT_EQ(Register(TwoRules()), nullptr) << "a fourth script finds no slot";
    EXPECT_EQ(Director_FindScriptSlot(m_blocks.back()->Script()), nullptr);

    Director_UnregisterScript(m_blocks.back()->Script());  // not registered: nothing changes
    EXPECT_EQ(Director_GetScriptSlot(2), c);
    Director_UnregisterScript(b);
    EXPECT_EQ(Director_GetScriptSlot(1), nullptr);
    DIRECTOR_SCRIPT* d = Register(TwoRules());
    EXPECT_EQ(Director_GetScriptSlot(1), d) << "the first free slot is taken again";
}

TEST_F(DirectorBundleTest, RegistrationTakesItsStackAndWorkAreaFromTheGameHeapAndUnregistrationGivesThemBack)
{
    const uint32_t before = Main_GetGameHeap()->GetAllocatedCount();
    DIRECTOR_SCRIPT* script = Register(TwoRules());
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(Main_GetGameHeap()->GetAllocatedCount(), before + 1) << "one work area; no stack without expressions";
    const DIRECTOR_SCRIPT_SLOT* slot = Director_FindScriptSlot(script);
    // Slot owners and live-node sets share one allocation: the owners take two bytes for each slot
    // and the live nodes begin right behind them. With a capacity of 2 they start 4 bytes in.
    EXPECT_EQ(slot->liveNodes, reinterpret_cast<uint8_t*>(slot->slotOwners) + 2 * script->slotCapacity);
    Director_UnregisterScript(script);
    EXPECT_EQ(Main_GetGameHeap()->GetAllocatedCount(), before);
}

TEST_F(DirectorBundleTest, ADisabledSlotFiresNothingButItsRunningSequencesFinishAndPostTheirCompletion)
{
    // The completion instruction names event 11, whose rule runs for a whole second. That rule is
    // still running after the 0.2 s steps below, so a count of 1 shows that the completion was
    // posted and found it.
    DIRSCRIPT s;
    DirScript_AddRule(&s, 10, SimpleRule(5, 0, {DirScript_OnComplete(11), DirScript_Wait(0.1f)}));
    DirScript_AddRule(&s, 11, SimpleRule(5, 1u << 5, {DirScript_Wait(1.0f)}));
    DIRECTOR_SCRIPT* script = Register(s);
    ASSERT_EQ(Post(10), 1);
    Director_DisableScriptSlot(0);
    EXPECT_EQ(Post(10), 0) << "the disabled slot's rules take no part";
    // Enabling and disabling again leaves the slot disabled before time moves, so the sequence
    // started by the first post has to finish under a disabled slot.
    Director_EnableScriptSlot(0);
    Director_DisableScriptSlot(0);
    Director_Advance(0.2f);
    EXPECT_EQ(CountRunning(Rule(script, 10, 0)), 0) << "the running sequence finished";
    EXPECT_EQ(CountRunning(Rule(script, 11, 0)), 0) << "its completion finds no rule of the disabled slot";
    Director_EnableScriptSlot(0);
    ASSERT_EQ(Post(10), 1);
    Director_Advance(0.2f);
    EXPECT_EQ(CountRunning(Rule(script, 11, 0)), 1) << "enabled again, the completion's rule starts";
}

TEST_F(DirectorBundleTest, ResetForGameEndsSequencesSilentlyZeroesTheClockAndLetsOnceOnlyRulesFireAgain)
{
    DIRSCRIPT s = TwoRules();
    DirScript_AddRule(&s, 12, SimpleRule(5, 0, {DirScript_Wait(1.0f)}, 0, -3));
    // The abort instruction goes in front of the wait. Behind it, the sequence would still be
    // waiting when the reset comes and would have no abort event to post, and the check for
    // silence would prove nothing.
    s.lists[10].rules[0].instructions.insert(s.lists[10].rules[0].instructions.begin(), DirScript_OnAbort(11));
    DIRECTOR_SCRIPT* script = Register(s);
    // Moves the clock off zero first, so that the reset has something to undo.
    Director_Advance(2.0f);
    EXPECT_EQ(Director_GetClock(), 2.0f);
    ASSERT_EQ(Post(11), 1);
    EXPECT_EQ(Post(11), 0) << "repeat control -1 fires once";
    ASSERT_EQ(Post(10), 1);
    EXPECT_EQ(Director_IsGroupBusy(2), 1);
    ASSERT_EQ(Post(12), 1);
    EXPECT_EQ(Post(12), 0) << "blocked by its cooldown of 3 minutes";

    Director_ResetForGame();
    EXPECT_EQ(Director_GetClock(), 0.0f);
    // This count comes before event 11 is posted again below; later, a sequence started by a stray
    // abort event could not be told from the one started on purpose.
    EXPECT_EQ(CountRunning(), 0);
    EXPECT_EQ(Director_IsGroupBusy(2), 0);
    EXPECT_EQ(Rule(script, 11, 0)->lastFired, -1.0f);
    // A cooldown lives in a table apart from the rule's lastFired, so clearing lastFired does not
    // lift it. This is the difference between repeat -1, which the reset undoes, and -3, which it
    // does not.
    EXPECT_EQ(Post(12), 0) << "the cooldown table is not touched: still blocked";
    EXPECT_EQ(Post(11), 1) << "the once-only rule fires again";
    EXPECT_EQ(CountRunning(Rule(script, 11, 0)), 1) << "no abort event re-started anything while clearing";
}

TEST_F(DirectorBundleTest, UnregisteringAScriptEndsItsRunningSequencesSilently)
{
    // The second script serves as a detector: its only rule listens for event 20 and holds group 7
    // for five seconds, so either an abort or a completion event from the first script would leave
    // group 7 busy.
    DIRSCRIPT other;
    DirScript_AddRule(&other, 20, SimpleRule(5, 1u << 7, {DirScript_Wait(5.0f)}));
    DIRSCRIPT s;
    DirScript_AddRule(&s, 10, SimpleRule(5, 1u << 6, {DirScript_OnAbort(20), DirScript_OnComplete(20), DirScript_Wait(5.0f)}));
    DIRECTOR_SCRIPT* script = Register(s);
    Register(other);
    ASSERT_EQ(Post(10), 1);
    EXPECT_EQ(Director_IsGroupBusy(6), 1);
    Director_UnregisterScript(script);
    EXPECT_EQ(CountRunning(), 0) << "nothing steps through a script that went away";
    EXPECT_EQ(Director_IsGroupBusy(6), 0) << "its groups were lowered";
    EXPECT_EQ(Director_IsGroupBusy(7), 0) << "no abort or completion event was posted";
    Director_Advance(1.0f);
    EXPECT_EQ(CountRunning(), 0);
}

TEST_F(DirectorBundleTest, TheDirectorIgnoresEventsWhileDisabledAndAdvancesItsClock)
{
    Register(TwoRules());
    Director_Disable();
    EXPECT_EQ(Post(10), 0);
    Director_SetEnabled(1);
    EXPECT_EQ(Post(10), 1);
    Director_Advance(0.25f);
    Director_Advance(0.5f);
    EXPECT_FLOAT_EQ(Director_GetClock(), 0.75f);
}

// ---- Stored scripts that must be refused ----

struct BAD_SCRIPT {
    const char* what;
    const char* reason;  // a part of the refusal's text
    // Edits the bytes of a good script and may also shorten them. The layout passed in has to
    // belong to the same script, since the two base scripts place their parts differently.
    std::function<void(std::vector<uint8_t>*, const DIRSCRIPT_LAYOUT&)> damage;
    bool plain = false;  // damage the script without expressions, whose last rule ends the block
};

DIRSCRIPT RichScript()
{
    // Gives the damage cases something of each kind to break: a text, an expression, a condition
    // and two rules in one event list.
    DIRSCRIPT s;
    s.id = 77;
    DirScript_AddText(&s, u"a");
    // Postfix for 3 + 4. It holds two values at once, so a header that declares a stack of 1 is
    // too small for it, which one of the cases relies on.
    const uint16_t e = DirScript_AddExpression(&s, "3 4 +");
    DirScript_AddRule(&s, 10, DirectorTest::SimpleRule(5, 0, {DirScript_Note(0), DirScript_Wait(1.0f)}),
                      {{e, DIRSCRIPT_GREATER, 1.0f}});
    DirScript_AddRule(&s, 10, DirectorTest::SimpleRule(4, 0, {DirScript_Wait(1.0f)}), {}, 100);
    return s;
}

uint32_t Target(const std::vector<uint8_t>& b, uint32_t field)
{
    // Resolves a stored offset to a position in the block: the field's own position plus the value
    // minus one. The value must not be 0, which means null. Unsigned wrap-around makes backward
    // offsets work: 0xFFFFFF00 in the field at 24 lands 233 bytes before the block.
    uint32_t v;
    std::memcpy(&v, b.data() + field, 4);
    return field + v - 1;
}

TEST_F(DirectorBundleTest, DamagedScriptsAreRefusedWithAReasonAndLeftAsTheyWere)
{
    using L = const DIRSCRIPT_LAYOUT&;
    using B = std::vector<uint8_t>*;
    // Each case breaks one thing and names the reason it must be refused for, so that a check
    // cannot hide behind another that happens to fire first. Event table entries are four bytes
    // each, so eventTable + 40 is the entry of event 10 and + 44 that of event 11.
    const BAD_SCRIPT cases[] = {
        {"a block shorter than its header", "shorter than its header", [](B b, L) { b->resize(20); }},
        {"an expression count past the block", "expression table", [](B b, L) { SetHalf(b, 6, 0xFFFF); }},
        {"an event table outside", "event table", [](B b, L) { SetWord(b, 24, 0x7FFFFFF0u); }},
        {"an event table reaching back before the block", "event table", [](B b, L) { SetWord(b, 24, 0xFFFFFF00u); }},
        {"an event list outside", "event list lies", [](B b, L l) { SetWord(b, l.eventTable + 40, 0x100000u); }},
        {"a misaligned event list", "event list lies", [](B b, L l) { SetWord(b, l.eventTable + 40, Target(*b, l.eventTable + 40) - (l.eventTable + 40) + 2); }},
        {"a rule count past the block", "rules run past", [](B b, L l) { SetWord(b, l.lists.at(10), 0x10000000u); }},
        {"nodes beyond the work area", "work area", [](B b, L) { SetHalf(b, 8, 1); }},
        {"slots beyond the work area", "work area", [](B b, L) { SetHalf(b, 10, 1); }},
        {"a rule outside", "a rule lies", [](B b, L l) { SetWord(b, l.lists.at(10) + 28, 0x00F00000u); }},
        {"a live-node set outside", "live-node set", [](B b, L l) { SetWord(b, l.lists.at(10) + 8, 0x00F00000u); }},
        {"a slot mapped to a missing rule", "missing rule", [](B b, L l) {
             // A third slot past the two rules, mapped to rule 5 through an extra map over the owners.
             SetHalf(b, l.lists.at(10) + 6, 3);
             // The header's slot count rises together with the list's; otherwise the script would
             // be refused for slots beyond the work area before its map is looked at.
             SetHalf(b, 10, 3);
             const uint32_t owners = Target(*b, l.lists.at(10) + 20);
             // Turns a position back into a stored offset, the reverse of Target: position minus
             // field plus one. The extra map then shares the owners' bytes, so the 5 written below
             // is what the third slot reads.
             SetWord(b, l.lists.at(10) + 24, owners - (l.lists.at(10) + 24) + 1);
             SetHalf(b, owners, 5);
         }},
        {"texts counted without a table", "no text table", [](B b, L) { SetWord(b, 20, 0); }},
        {"a text count past the block", "text count", [](B b, L) { SetWord(b, 12, 0x40000000u); }},
        {"a text without a terminator", "terminator", [](B b, L l) {
             // Text 0 is one UTF-16 unit and its terminator, four bytes in all. Putting an x over
             // the terminator and cutting the block right behind it leaves no later zero that
             // could end the text.
             const uint32_t at = Target(*b, l.textTable);
             (*b)[at + 2] = 'x';
             b->resize(at + 4);
         }},
        {"an expression without its end byte", "end byte", [](B b, L l) { b->resize(l.expressions[0] + 4); }},
        {"an expression under-flowing its stack", "under-flows", [](B b, L l) { (*b)[l.expressions[0]] = 5; }},
        {"an expression deeper than the stack", "more stack", [](B b, L) { (*b)[5] = 1; }},
        {"a node naming a missing expression", "missing expression", [](B b, L) { SetHalf(b, 6, 0); }},
        {"a stream without its end byte", "no end byte", [](B b, L l) { b->resize(l.rules.at(11)[0] + 12 + 5); }, true},
        {"a function index past the block", "function index", [](B b, L l) {
             SetWord(b, 16, 0xFF);  // every index byte takes a second byte: 0xF0 0x.. lies past the block
             (*b)[l.rules.at(10)[0] + 12] = 0xF0;
         }},
        {"a text index past the texts", "missing text", [](B b, L l) { (*b)[l.rules.at(10)[0] + 14] = 9; }},
        {"a program past the block", "program", [](B b, L l) { b->resize(l.programs.at(10) + 2); }, true},
        {"a jump out of the block", "jump", [](B b, L l) {
             // Node 1's comparison becomes not-equal with a jump offset far past the end.
             const uint32_t program = l.programs.at(10);
             // Steps over node 0's program to its 0xFF end byte; node 1 starts one byte further.
             // This holds as long as no operand in node 0 is itself 0xFF.
             uint32_t node1 = program;
             while ((*b)[node1] != 0xFF) ++node1;
             ++node1;
             (*b)[node1] = 0x25;
             (*b)[node1 + 2] = 0xFF;
             (*b)[node1 + 3] = 0xFF;
             (*b)[node1 + 4] = 0xFF;
             (*b)[node1 + 5] = 0x3F;
         }},
        {"a text table over the event table", "share their bytes", [](B b, L l) {
             // The field at 20 now resolves to 20 + (eventTable + 40 - 20 + 1) - 1 = eventTable +
             // 40, so the text table begins on the entry of event 10. Both tables lie inside the
             // block, and only the overlap is wrong.
             SetWord(b, 20, l.eventTable + 40 - 20 + 1);
         }},
        {"an event table over the text table", "share their bytes", [](B b, L l) {
             SetWord(b, 24, l.textTable - 24 + 1);
         }, true},
        {"two types sharing one list", "share one event list", [](B b, L l) {
             // Event 11 had no list in this script; its entry now leads to event 10's. The fix-up
             // rewrites offsets in place, so a list reached twice would have its offsets turned
             // into addresses twice.
             SetWord(b, l.eventTable + 44, l.lists.at(10) - (l.eventTable + 44) + 1);
         }},
    };
    DIRSCRIPT_LAYOUT richLayout, plainLayout;
    const std::vector<uint8_t> rich = DirScript_Write(RichScript(), &richLayout);
    const std::vector<uint8_t> plain = DirScript_Write(TwoRules(), &plainLayout);
    // Both base scripts must pass first, or the refusals below could come from something other
    // than the damage.
    for (const std::vector<uint8_t>* good : {&rich, &plain}) {
        SCRIPT_BLOCK b(*good);
        EXPECT_EQ(Director_CheckScript(b.Bytes(), b.Size()), nullptr) << "the undamaged script passes";
    }
    const uint32_t heapBefore = Main_GetGameHeap()->GetAllocatedCount();
    for (const BAD_SCRIPT& c : cases) {
        std::vector<uint8_t> bytes = c.plain ? plain : rich;
        c.damage(&bytes, c.plain ? plainLayout : richLayout);
        SCRIPT_BLOCK b(bytes);
        // A copy of the block from before the check. Since the fix-up writes addresses over
        // offsets, it has to finish checking before its first write for a refused script to come
        // out unchanged.
        std::vector<uint8_t> before(b.Bytes(), b.Bytes() + b.Size());
        const char* why = Director_CheckScript(b.Bytes(), b.Size());
        ASSERT_NE(why, nullptr) << c.what << " passed the check";
        EXPECT_NE(std::strstr(why, "director script refused"), nullptr) << c.what;
        EXPECT_NE(std::strstr(why, c.reason), nullptr) << c.what << " was refused for another reason: " << why;
        EXPECT_EQ(Director_FixUpScript(b.Script(), b.Size()), 0) << c.what;
        EXPECT_EQ(std::memcmp(before.data(), b.Bytes(), b.Size()), 0) << c.what << ": the refused script changed";
        EXPECT_EQ(Director_GetScriptSlot(0), nullptr) << c.what;
    }
    EXPECT_EQ(Main_GetGameHeap()->GetAllocatedCount(), heapBefore) << "the checks give back what they took";
}

// The handler over the engine's resource system: a loaded archive's script is registered, a bad
// one refused with its context, and the unload frees the slot.
class DirectorHandlerTest : public DirectorTest {
protected:
    void SetUp() override
    {
        // The resource system has to run before the handler can be added to it, and the director
        // is set up in between so that it is ready for the first script the handler passes on.
        TestSupport_StartEngineResources();
        DirectorTest::SetUp();
        Director_RegisterHandler();
    }
    void TearDown() override
    {
        // The handler goes first, so no script can arrive through it while the base fixture takes
        // the director down.
        Director_UnregisterHandler();
        DirectorTest::TearDown();
    }
    int32_t LoadArchive(ZQSTATICCONTEXT* context, const std::vector<uint8_t>& archive)
    {
        const std::string path = m_tmp / "director.iff";
        EXPECT_TRUE(Archive_SaveFile(path, archive));
        // Widens the path one byte at a time, which is right for plain ASCII paths.
        const std::u16string wide(path.begin(), path.end());
        // Returns 1 when the context loaded and 0 when the handler refused a script in it. The id
        // 0x5A5A0001 is what a test passes to unload the context again.
        return Resource_LoadContext(Resource_GetGlobal(), context, 0x5A5A0001u, wide.c_str(), 0, nullptr, nullptr,
                                    nullptr, 0, u"test", 1);
    }
    TEMP_FOLDER m_tmp;
};

TEST_F(DirectorHandlerTest, TheSampleArchiveRegistersItsScriptAndTheUnloadFreesTheSlot)
{
    EXPECT_NE(ResourceHandler_Find(&Resource_GetGlobal()->handlers, DIRECTOR_SCRIPT_RESOURCE_TYPE), nullptr);
    ZQSTATICCONTEXT context;
    ASSERT_EQ(LoadArchive(&context, DirScript_SampleArchive()), 1);
    DIRECTOR_SCRIPT* script = Director_GetScriptSlot(0);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->id, DIRSCRIPT_SAMPLE_ID);
    EXPECT_NE(Director_GetEventList(script, DIRSCRIPT_EVENT_TIPOFF), nullptr);
    // The unload is asked for by context id, and the slot must empty through the handler alone:
    // the test does not unregister the script itself.
    EXPECT_EQ(Resource_UnloadRootContext(Resource_GetGlobal(), 0x5A5A0001u), 1);
    EXPECT_EQ(Director_GetScriptSlot(0), nullptr);
}

TEST_F(DirectorHandlerTest, ABadScriptFailsItsContextAndRegistersNothing)
{
    std::vector<uint8_t> bytes = DirScript_Write(RichScript());
    SetWord(&bytes, 24, 0x7FFFFFF0u);
    ZQSTATICCONTEXT context;
    EXPECT_EQ(LoadArchive(&context, DirScript_WriteArchive({{0x99u, bytes}})), 0);
    EXPECT_EQ(Director_GetScriptSlot(0), nullptr);
}

// A rule that names what the director does not have is refused when it loads, before it could
// run: an action without a signature, a global past the global table, a column past the table of
// the kind its value has (whatever arithmetic or reads came before it). The sample broadcast
// script names only what exists.
TEST_F(DirectorHandlerTest, ARuleNamingAnUnknownActionGlobalOrColumnIsRefusedAtLoad)
{
    const struct {
        const char* what;
        const char* expression;        // the rule's condition, or null for none
        std::vector<uint16_t> stream;  // function ids the rule runs, none with arguments
        const char* reason;
    } cases[] = {
        {"id 0", nullptr, {0}, "unknown action"},
        {"an id past the director's functions", nullptr, {326, 600}, "unknown action"},
        {"global 44", "g44", {326}, "unknown global"},
        {"column 20 of the game-wide values (20 columns)", "g17 c20", {326}, "column its value's kind lacks"},
        {"a column of a number", "g17 c0 c0", {326}, "column its value's kind lacks"},
        {"a column of a sum", "g17 c0 1 + c0", {326}, "column its value's kind lacks"},
        {"the last of the home team's columns and one past them", "g0 c2 c19 g0 c2 c20 +", {326}, "column its value's kind lacks"},
    };
    for (const auto& c : cases) {
        DIRSCRIPT s;
        std::vector<DIRSCRIPT_INSTRUCTION> in;
        for (uint16_t id : c.stream) in.push_back(DIRSCRIPT_INSTRUCTION{id, {}});
        std::vector<DIRSCRIPT_CONDITION> when;
        // A case without an expression gets no condition, so its refusal can come only from the
        // actions in its stream.
        if (c.expression != nullptr) when.push_back({DirScript_AddExpression(&s, c.expression), DIRSCRIPT_GREATER, 0.0f});
        DirScript_AddRule(&s, 10, SimpleRule(5, 0, in), when);
        std::string error;
        const std::vector<uint8_t> bytes = DirScript_Write(s, nullptr, &error);
        // The writer accepts these scripts without complaint, so the refusal that follows is the
        // loader's own.
        ASSERT_FALSE(bytes.empty()) << c.what << ": " << error;
        SCRIPT_BLOCK b(bytes);
        const char* why = Director_CheckScript(b.Bytes(), b.Size());
        ASSERT_NE(why, nullptr) << c.what << " passed the check";
        EXPECT_NE(std::strstr(why, c.reason), nullptr) << c.what << " was refused for another reason: " << why;
        EXPECT_EQ(Director_FixUpScript(b.Script(), b.Size()), 0) << c.what;
    }
    DIRSCRIPT known;
    // The counterpart of the column cases: 19 is the last of 20 columns counted from 0, so reading
    // it must pass where column 20 is refused.
    DirScript_AddRule(&known, 10, SimpleRule(5, 0, {DIRSCRIPT_INSTRUCTION{326, {}}}),
                      {{DirScript_AddExpression(&known, "g0 c2 c19 g17 c19 +"), DIRSCRIPT_GREATER, 0.0f}});
    for (const std::vector<uint8_t>& good : {DirScript_Write(known), DirScript_Write(DirScript_SampleScript())}) {
        SCRIPT_BLOCK b(good);
        EXPECT_EQ(Director_CheckScript(b.Bytes(), b.Size()), nullptr) << "a script naming what exists passes";
    }
    // Loaded through its archive, such a script fails its context and takes no slot.
    DIRSCRIPT bad;
    DirScript_AddRule(&bad, 10, SimpleRule(5, 0, {DIRSCRIPT_INSTRUCTION{0, {}}}));
    ZQSTATICCONTEXT context;
    EXPECT_EQ(LoadArchive(&context, DirScript_WriteArchive({{0x99u, DirScript_Write(bad)}})), 0);
    EXPECT_EQ(Director_GetScriptSlot(0), nullptr);
}

}  // namespace
