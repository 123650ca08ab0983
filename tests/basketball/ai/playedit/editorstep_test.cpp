// Editor steps: the step tree against a play's words (the branch chain after the next chain, its
// start in the option word), the header a custom play derives from its steps, and the steps'
// pad-driven making (paths, repeats, passes) through the editor's real popups.
#include "basketball/code/ai/playedit/editorstep.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/code/txt/gametext.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "tests/support/menu_fixture.h"
#include "tests/support/popup_script.h"

namespace {

using PlayEditor::EditorStep;

// Builtin play 0 is the set that hand-filled play records name and that the pad tests' run state
// is applied from. The step tree and its run state are global, so tests here reach them through
// StepTree calls, and both fixtures clear the tree when a test ends.
constexpr PLAY_REF kSet = PlayRef_Make(PLAY_SOURCE_BUILTIN, 0);

// Builds a one-segment run for a slot. The caller gets a bare pointer: it either goes into the
// tree, which StepTree_Clear empties, or must be deleted by the test. Written out, such a step
// takes 4 words: opcode, segment count and two points.
EditorStep* Move(int32_t slot, float x, float z)
{
    // The downcast holds because EditorStep_Make picks the class from the opcode; another opcode
    // here would make the writes below undefined.
    auto* m = static_cast<PlayEditor::MoveStep*>(EditorStep_Make(PLAY_MOVE));
    m->move.slot = slot;
    m->move.path.count = 1;
    m->move.path.end[0] = VECTOR4{x, 0.0f, z, 1.0f};
    m->move.path.control[0] = VECTOR4{x, 0.0f, z, 1.0f};
    m->move.path.speed[0] = PLAY_SPEED_RUN;
    return m;
}

// Sets the passer and the first receiver only, which makes the one-receiver form whose branch the
// editor follows by default.
EditorStep* Option(int32_t passer, int32_t receiver)
{
    auto* o = static_cast<PlayEditor::PassOptionStep*>(EditorStep_Make(PLAY_PASS_OPTION));
    o->option.passer = passer;
    o->option.first = receiver;
    return o;
}

// For steps that need nothing but a slot. Begin is called through the base class, so the concrete
// class need not be known here.
EditorStep* Value(int32_t opcode, int32_t slot)
{
    EditorStep* s = EditorStep_Make(opcode);
    s->Begin(slot);
    return s;
}

// Lists the opcode at the start of each step. It advances by step length, so a path's count and
// point words are never mistaken for opcodes.
std::vector<int32_t> Opcodes(const PLAY_DATA& play)
{
    std::vector<int32_t> out;
    for (int32_t at = 0; at < play.wordCount;) {
        out.push_back(PlayInstr_GetOpcode(play.words[at]));
        const int32_t n = Play_GetStepLength(play.words, play.wordCount, at);
        // A length of zero or less would keep the loop at the same word for ever, so the walk ends
        // there, with that word's opcode already in the list.
        if (n <= 0) break;
        at += n;
    }
    return out;
}

// The tree outlives a single test, so it is cleared on both sides: before, against steps left by
// other tests, and after, to drop the steps this one inserted.
class StepTreeTest : public ::testing::Test {
protected:
    void SetUp() override { StepTree_Clear(); }
    void TearDown() override { StepTree_Clear(); }
    PLAY_DATA play_{};
};

// head -> move 0 -> option (0 to 1) -> shoot 0 -> END, and on its branch: move 1 -> END.
void BuildOptionTree()
{
    EditorStep* head = StepTree_GetHead();
    EditorStep* move = Move(0, 100.0f, 600.0f);
    StepTree_Insert(head, move);
    EditorStep* option = Option(0, 1);
    // A one-receiver option is made with followBranch 1. Setting 0 here lets the rebuild test show
    // that this choice is not kept in the words.
    option->followBranch = 0;
    StepTree_Insert(move, option);
    EditorStep* shoot = Value(PLAY_SHOOT, 0);
    StepTree_Insert(option, shoot);
    StepTree_Insert(shoot, EditorStep_Make(PLAY_END));
    // InsertBranch puts a step at the front of the branch chain, so END goes in first and the move
    // after it; the other order would leave END ahead of the move.
    StepTree_InsertBranch(option, EditorStep_Make(PLAY_END));
    StepTree_InsertBranch(option, Move(1, -300.0f, 900.0f));
}

TEST_F(StepTreeTest, WritingAnOptionPutsTheBranchChainAfterTheNextChainAndItsStartInTheOptionWord)
{
    BuildOptionTree();
    ASSERT_EQ(StepTree_Write(&play_), 1);
    EXPECT_EQ(Opcodes(play_), (std::vector<int32_t>{PLAY_MOVE, PLAY_PASS_OPTION, PLAY_SHOOT, PLAY_END, PLAY_MOVE, PLAY_END}));
    // The move is the first step, so its length is also the option's index: 4. Shoot is then at 5,
    // the next chain's END at 6 and the branch at 7, in 12 words altogether.
    const int32_t optionAt = Play_GetStepLength(play_.words, play_.wordCount, 0);
    const int32_t branchAt = PlayInstr_GetArgument(play_.words[optionAt]);
    EXPECT_EQ(branchAt, optionAt + 3) << "option, shoot and END come before the branch";
    EXPECT_EQ(PlayInstr_GetOpcode(play_.words[branchAt]), PLAY_MOVE);
    EXPECT_EQ(PlayInstr_GetSlot1(play_.words[branchAt]), 1);
    EXPECT_EQ(Play_CheckWords(&play_), 1);
}

TEST_F(StepTreeTest, ATreeBuiltFromWordsWritesTheSameWordsAndFollowsTheChainsItWasGiven)
{
    BuildOptionTree();
    ASSERT_EQ(StepTree_Write(&play_), 1);
    // The copy is what the tree is rebuilt from and later compared with, since clearing the tree
    // drops the steps it came from.
    const PLAY_DATA first = play_;
    StepTree_Clear();
    StepTree_Build(&first, 0, 0);
    PLAY_DATA again{};
    ASSERT_EQ(StepTree_Write(&again), 1);
    ASSERT_EQ(again.wordCount, first.wordCount);
    for (int32_t i = 0; i < first.wordCount; ++i) EXPECT_EQ(again.words[i], first.words[i]) << "word " << i;
    // A one-receiver option is followed into its branch; flipped, the editor follows its next chain.
    EditorStep* option = StepTree_AfterCursor(StepTree_AfterCursor(StepTree_GetHead()));
    ASSERT_TRUE(option->HasBranch());
    // The first tree had 0 here and still wrote the same words, so the followed chain is editor
    // state only, and a rebuilt option starts again from its default.
    EXPECT_EQ(option->followBranch, 1);
    EditorStep* branchMove = StepTree_AfterCursor(option);
    ASSERT_EQ(branchMove->opcode, PLAY_MOVE);
    // The followed walk is move 1, option 2, branch move 3, counted from the head.
    EXPECT_EQ(StepTree_CursorIndex(branchMove), 3);
    option->followBranch = 0;
    EXPECT_EQ(StepTree_AfterCursor(option)->opcode, PLAY_SHOOT);
    EXPECT_EQ(StepTree_CursorIndex(branchMove), -1) << "off the followed walk";
    // Move, option and shoot are counted; the END that closes the chain and the steps on the
    // unfollowed branch are not.
    EXPECT_EQ(StepTree_CountSteps(), 3);
}

TEST_F(StepTreeTest, WordsWhoseBranchPointsBackBuildAnEndBranchRatherThanALoop)
{
    // The words are written by hand because the tree itself never produces a branch that points
    // backward.
    play_.set = kSet;
    play_.words[0] = PlayInstr_Pack(PLAY_PASS_OPTION, 0.0f, 0, 1, PLAY_NULL_PLAYER, 0);  // branch at itself
    play_.words[1] = PlayInstr_Pack(PLAY_END, 0.0f, 0, 0, 0, 0);
    play_.wordCount = 2;
    StepTree_Build(&play_, 0, 0);
    EditorStep* option = StepTree_GetHead()->next;
    ASSERT_NE(option, nullptr);
    ASSERT_NE(option->branch, nullptr);
    EXPECT_EQ(option->branch->opcode, PLAY_END);
    PLAY_DATA written{};
    written.set = kSet;
    ASSERT_EQ(StepTree_Write(&written), 1);
    // Option at 0, the next chain's END at 1 and the branch's own END at 2, one word more than was
    // read. The option's argument therefore changes from 0 to 2.
    EXPECT_EQ(written.wordCount, 3);
    EXPECT_EQ(PlayInstr_GetArgument(written.words[0]), 2) << "the branch END follows the next chain";
    EXPECT_EQ(Play_CheckWords(&written), 1);
}

TEST_F(StepTreeTest, RemovingAStepWithABranchDeletesBothItsChainsPartAndRelinksItsNext)
{
    BuildOptionTree();
    // RemoveAfter takes the step before the one to remove, since it has to relink that step's
    // next. Here that is the move, the first step after the head.
    EditorStep* move = StepTree_AfterCursor(StepTree_GetHead());
    StepTree_RemoveAfter(move);  // the option, with its branch chain
    ASSERT_EQ(StepTree_Write(&play_), 1);
    EXPECT_EQ(Opcodes(play_), (std::vector<int32_t>{PLAY_MOVE, PLAY_SHOOT, PLAY_END}));
    // Only the move and shoot remain, as END is not counted. The move of slot 1 went with the
    // option's branch, which nothing else could reach.
    EXPECT_EQ(StepTree_CountSteps(), 2);
}

TEST_F(StepTreeTest, CopyingStepDataCarriesEveryField)
{
    EditorStep* from = Move(3, -250.0f, 700.0f);
    // The time is set through the base class's step pointer and read back below as move.time, so
    // the copy has to carry the shared part as well as the path.
    from->step->time = 1.5f;
    EditorStep* to = EditorStep_Make(PLAY_MOVE);
    StepTree_CopyStepData(to, from);
    const auto* m = static_cast<PlayEditor::MoveStep*>(to);
    EXPECT_EQ(m->move.slot, 3);
    EXPECT_FLOAT_EQ(m->move.time, 1.5f);
    ASSERT_EQ(m->move.path.count, 1);
    EXPECT_NEAR(m->move.path.end[0].x, -250.0f, 1.0f);
    // Neither step was put in the tree, so the clear in TearDown would not free them.
    delete from;
    delete to;
}

TEST_F(StepTreeTest, AStepTreeTooLongForThePlayRecordIsRefusedAndThePlayKept)
{
    EditorStep* at = StepTree_GetHead();
    // A move of two segments is 6 words: 90 of them need 540.
    for (int32_t i = 0; i < 90; ++i) {
        // The modulo keeps the slot within the players while the loop makes many more moves than
        // there are slots.
        EditorStep* m = Move(i % PLAY_PLAYERS, 0.0f, 500.0f);
        // Only the count matters here: each segment adds two point words to the opcode and count
        // words, so two segments give 2 + 2 * 2 = 6.
        static_cast<PlayEditor::MoveStep*>(m)->move.path.count = 2;
        StepTree_Insert(at, m);
        at = m;
    }
    StepTree_Insert(at, EditorStep_Make(PLAY_END));
    EXPECT_GT(StepTree_CountWords(), PLAY_MAX_WORDS);
    // A marker value: a refused write must leave the record as it was, so the 3 has to be there
    // afterwards.
    play_.wordCount = 3;
    EXPECT_EQ(StepTree_Write(&play_), 0);
    EXPECT_EQ(play_.wordCount, 3);
}

TEST(EditorStepMake, EachOpcodeMakesItsClass)
{
    // The follow column tells the two options apart: one receiver starts on its branch, two
    // receivers on the next chain. The last row shows that a bare opcode number also makes a step,
    // without a branch, that keeps its number.
    const struct {
        int32_t opcode, kind;
        bool branch;
        int32_t follow;
    } cases[] = {{PLAY_END, PLAY_END, false, 0},       {PLAY_MOVE, PLAY_MOVE, false, 0},
                 {PLAY_PASS_OPTION, PLAY_PASS_OPTION, true, 1}, {EDITORSTEP_TWO_RECEIVER_OPTION, EDITORSTEP_TWO_RECEIVER_OPTION, true, 0},
                 {PLAY_PICK_AND_ROLL, PLAY_PICK_AND_ROLL, false, 0}, {42, 42, false, 0}};
    for (const auto& c : cases) {
        EditorStep* s = EditorStep_Make(c.opcode);
        EXPECT_EQ(s->opcode, c.kind) << c.opcode;
        EXPECT_EQ(s->HasBranch(), c.branch) << c.opcode;
        EXPECT_EQ(s->followBranch, c.follow) << c.opcode;
        // The delete goes through the base pointer, which needs EditorStep to have a virtual
        // destructor.
        delete s;
    }
    // Both opcodes share ScreenStep and differ in how many screeners they allow, so the opcode
    // check above could not tell a wrong limit.
    auto* pickAndRoll = static_cast<PlayEditor::ScreenStep*>(EditorStep_Make(PLAY_PICK_AND_ROLL));
    auto* screen = static_cast<PlayEditor::ScreenStep*>(EditorStep_Make(PLAY_SCREEN));
    EXPECT_EQ(pickAndRoll->maxScreeners, 1);
    EXPECT_EQ(screen->maxScreeners, 2);
    delete pickAndRoll;
    delete screen;
}

TEST(EditorStepChoices, PositionRowsSkipTheExcludedAndMayStartWithNone)
{
    // Room for the five positions, the row for no choice and the row that ends the list.
    POPUP_OPTION rows[PLAY_PLAYERS + 2];
    const int32_t excluded[] = {1, 3};
    // The count includes the row for no choice but not the end row: none, 0, 2 and 4 make 4.
    ASSERT_EQ(EditorStep_PositionChoices(excluded, 2, 1, rows), 4);
    EXPECT_EQ(rows[0].value, EDITORSTEP_NO_CHOICE);
    EXPECT_EQ(rows[0].text.word, TEXT_HANDLE(EDITORSTEP_NONE_TEXT).word);
    EXPECT_EQ(rows[1].value, 0);
    EXPECT_EQ(rows[2].value, 2);
    EXPECT_EQ(rows[3].value, 4);
    EXPECT_EQ(rows[3].text.word, PlayEditor_PositionLabel(4).word);
    // The popup code finds the length by itself, so the list must be properly ended after the last
    // row.
    EXPECT_EQ(Popup_CountOptions(rows), 4);
}

// ---- The header ----

uint32_t Word(int32_t opcode, int32_t a, int32_t b = PLAY_NULL_PLAYER, int32_t c = PLAY_NULL_PLAYER, int32_t arg = 0)
{
    return PlayInstr_Pack(opcode, 0.0f, a, b, c, arg);
}

// One play in words and the header it should give. A 7 in a slot column is what the header holds
// when no step names a player.
struct HEADER_CASE {
    const char* name;
    std::vector<uint32_t> words;
    int32_t slotA, slotB, type;
};

// A one-segment move of a slot to (x, z).
std::vector<uint32_t> MoveTo(int32_t slot, int32_t x, int32_t z)
{
    // Four words: the opcode with its slot, a segment count of 1, then two packed points, of which
    // the first carries the speed.
    return {Word(PLAY_MOVE, slot), 1u, PlayPoint_Pack(x, z, PLAY_SPEED_RUN), PlayPoint_Pack(x, z, 0)};
}

std::vector<uint32_t> Join(std::initializer_list<std::vector<uint32_t>> parts)
{
    std::vector<uint32_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<uint32_t> PickAndRoll(int32_t screened, int32_t screener, int32_t after)
{
    // The third word's last field says what the screener does afterwards, and that alone separates
    // a pick and roll from a pick and pop in the table below.
    return {Word(PLAY_PICK_AND_ROLL, screened, screener, PLAY_NULL_PLAYER, 1), 0u, PlayScreen_Pack(PLAY_SCREEN_AT_POINT, 0, after), 0u};
}

TEST(PlayHeader, TheFirstDecidingStepGivesTheSlotsAndType)
{
    const uint32_t end = Word(PLAY_END, 0, 0, 0);
    // Shoot and post-up words hold no position, so the type depends on where earlier moves left
    // that slot: a shot after moving to z 500 is a three, after z 1100 a plain shot. For the
    // screen plays slotA is the screener and slotB the player screened.
    const HEADER_CASE cases[] = {
        {"moves only", Join({MoveTo(0, 0, 600), MoveTo(1, 200, 800), {end}}), 7, 7, PLAY_TYPE_MOTION},
        {"a pass, then a shot from deep", Join({{Word(PLAY_PASS, 0, 2)}, MoveTo(2, 0, 500), {Word(PLAY_SHOOT, 2), end}}), 2, 7, PLAY_TYPE_THREE},
        {"a shot inside the arc", Join({MoveTo(3, 0, 1100), {Word(PLAY_SHOOT, 3), end}}), 3, 7, PLAY_TYPE_SHOT},
        {"isolation", {Word(PLAY_ISOLATE, 4), end}, 4, 7, PLAY_TYPE_ISOLATION},
        {"post-up near the basket", Join({MoveTo(1, 150, 1150), {Word(PLAY_POST_UP, 1), end}}), 1, 7, PLAY_TYPE_LOW_POST},
        {"post-up far out", Join({MoveTo(1, 0, 800), {Word(PLAY_POST_UP, 1), end}}), 1, 7, PLAY_TYPE_HIGH_POST},
        {"pick and roll", Join({PickAndRoll(0, 4, PLAY_AFTER_ROLL), {end}}), 4, 0, PLAY_TYPE_PICK_AND_ROLL},
        {"pick and pop", Join({PickAndRoll(0, 4, PLAY_AFTER_FADE), {end}}), 4, 0, PLAY_TYPE_PICK_AND_POP},
        {"END before the shot", {end, Word(PLAY_SHOOT, 2)}, 7, 7, PLAY_TYPE_MOTION},
        {"a repeat stops the search", {Word(PLAY_REPEAT, 1, 2, 3, 4), Word(PLAY_ISOLATE, 4), end}, 7, 7, PLAY_TYPE_MOTION},
    };
    for (const HEADER_CASE& c : cases) {
        PLAY_DATA play{};
        play.set = kSet;
        // No row expects slotB 2 or the quick-hit type, so a field that Play_DeriveHeader leaves
        // unwritten fails the comparison.
        play.slotA = play.slotB = 2;
        play.type = PLAY_TYPE_QUICK_HIT;
        play.wordCount = static_cast<int32_t>(c.words.size());
        for (size_t i = 0; i < c.words.size(); ++i) play.words[i] = c.words[i];
        Play_DeriveHeader(&play);
        EXPECT_EQ(play.slotA, c.slotA) << c.name;
        EXPECT_EQ(play.slotB, c.slotB) << c.name;
        EXPECT_EQ(play.type, c.type) << c.name;
    }
}

// ---- Making steps with the pad ----

class EditorStepMaking : public MenuFixture {
protected:
    // The base fixture comes first because the text pool takes its nodes from the game heap. The
    // run state is applied last, from the head of an empty tree, so each test starts from the
    // set's own positions.
    void SetUp() override
    {
        MenuFixture::SetUp();
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        // Static, so the address given to Start stays valid after SetUp returns.
        static const MENU_DEFINITION root = Definition(u"Editor steps");
        Start(&root);
        PlayEditor_SetHintWord(PLAYEDITOR_HINT_DONE);
        StepTree_Apply(kSet, StepTree_GetHead());
    }
    // Undone in about the reverse order: popups and steps go before the text pool, and the pool
    // before the base fixture.
    void TearDown() override
    {
        PopupScript_Stop();
        MenuPopups_Init();
        PlayEditor_SetHintWord(0);
        StepTree_Clear();
        TextPool_Shutdown();
        MenuFixture::TearDown();
    }
};

TEST_F(EditorStepMaking, APathOfTwoSegmentsIsDoneAtTheSecondControlPointWithoutAsking)
{
    // Each popup that opens takes the next scripted value, so the list must match the order in
    // which the step asks.
    PopupScript_Start({1});  // after the first segment: another one
    PlayEditor::MoveStep move;
    move.Begin(0);
    const uint32_t accept = PLAYEDITOR_INPUT_ACCEPT;
    EXPECT_EQ(move.Update(accept, 0.0f), EDITORSTEP_GOING_ON);  // end point
    EXPECT_EQ(move.Update(accept, 0.0f), EDITORSTEP_GOING_ON);  // control point, then the menu
    EXPECT_EQ(PopupScript().messages.size(), 1u);
    EXPECT_EQ(move.Update(accept, 0.0f), EDITORSTEP_GOING_ON);  // second end point
    EXPECT_EQ(move.Update(accept, 0.0f), EDITORSTEP_DONE);
    EXPECT_EQ(PopupScript().messages.size(), 1u) << "no menu after the second segment";
    EXPECT_EQ(move.move.path.count, 2);
    EXPECT_EQ(move.move.path.speed[1], PLAY_SPEED_RUN) << "the next segment keeps the speed";
}

TEST_F(EditorStepMaking, BackingOutOfTheFirstEndPointCancelsTheStepAndTheSpeedStaysInItsRange)
{
    PlayEditor::MoveStep move;
    move.Begin(2);
    // Four raises are more than the range holds, so this ends at sprint only if the speed stops at
    // the limit; wrapping round would show. The four lowers test the other end.
    for (int32_t i = 0; i < 4; ++i) move.Update(PLAYEDITOR_INPUT_RAISE, 0.0f);
    EXPECT_EQ(move.move.path.speed[0], PLAY_SPEED_SPRINT);
    for (int32_t i = 0; i < 4; ++i) move.Update(PLAYEDITOR_INPUT_LOWER, 0.0f);
    EXPECT_EQ(move.move.path.speed[0], PLAY_SPEED_WALK);
    EXPECT_EQ(move.Update(PLAYEDITOR_INPUT_ACCEPT, 0.0f), EDITORSTEP_GOING_ON);
    EXPECT_EQ(move.Update(PLAYEDITOR_INPUT_BACK, 0.0f), EDITORSTEP_GOING_ON) << "back to the end point";
    EXPECT_EQ(move.Update(PLAYEDITOR_INPUT_BACK, 0.0f), EDITORSTEP_CANCELLED);
}

TEST_F(EditorStepMaking, ARepeatWithFourSlotsChosenGivesTheFifthPlaceToTheRemainingSlot)
{
    PopupScript_Start({2});  // mirror the set
    // Must be set before Begin: the ball's slot already counts as taken, so choosing starts at the
    // second place.
    StepTree_GetRunState()->ballSlot = 1;
    PlayEditor::RepeatStep repeat;
    repeat.Begin(0);
    EXPECT_EQ(repeat.Update(0, 0.0f), EDITORSTEP_GOING_ON);
    EXPECT_EQ(repeat.repeat.mirrored, 1);
    EXPECT_EQ(repeat.repeat.slots[1], 0) << "the lowest free slot is proposed";
    repeat.Update(PLAYEDITOR_INPUT_RAISE, 0.0f);  // 0 -> 2 (1 is taken)
    EXPECT_EQ(repeat.repeat.slots[1], 2);
    repeat.Update(PLAYEDITOR_INPUT_ACCEPT, 0.0f);
    EXPECT_EQ(repeat.repeat.slots[2], 0);
    repeat.Update(PLAYEDITOR_INPUT_LOWER, 0.0f);  // 0 -> 4, wrapping
    EXPECT_EQ(repeat.repeat.slots[2], 4);
    repeat.Update(PLAYEDITOR_INPUT_ACCEPT, 0.0f);
    // With 1, 2 and 4 taken, 0 is proposed as the lowest free slot. Accepting it leaves only 3,
    // which goes to fifth without a further question.
    EXPECT_EQ(repeat.Update(PLAYEDITOR_INPUT_ACCEPT, 0.0f), EDITORSTEP_DONE);
    EXPECT_EQ(repeat.repeat.slots[3], 0);
    EXPECT_EQ(repeat.repeat.fifth, 3);
}

TEST_F(EditorStepMaking, APassTakesItsReceiverFromTheMenuAndNoChoiceCancels)
{
    // The second answer, 0, is the passer's own slot. It is not among the rows, so the popup ends
    // without a choice.
    PopupScript_Start({3, 0});
    PlayEditor::PassStep pass;
    pass.Begin(0);
    EXPECT_EQ(pass.Update(0, 0.0f), EDITORSTEP_DONE);
    EXPECT_EQ(pass.pass.receiver, 3);
    // The same object is used again, so the receiver 3 from the first round must not survive the
    // cancelled one.
    pass.Begin(0);
    EXPECT_EQ(pass.Update(0, 0.0f), EDITORSTEP_CANCELLED) << "the passer is not offered";
    EXPECT_EQ(pass.pass.receiver, PLAY_NULL_PLAYER);
}

TEST_F(EditorStepMaking, AnOptionMovesTheBallAlongTheChainTheEditorFollows)
{
    PopupScript_Start({2, 4});
    // The constructor's 1 makes the two-receiver form, which opens two menus: 2 becomes the first
    // receiver and 4 the second.
    PlayEditor::PassOptionStep option(1);
    option.Begin(0);
    EXPECT_EQ(option.Update(0, 0.0f), EDITORSTEP_DONE);
    EXPECT_EQ(option.option.first, 2);
    EXPECT_EQ(option.option.second, 4);
    const struct {
        int32_t follow, ball;
    } cases[] = {{0, 2}, {1, 4}};
    for (const auto& c : cases) {
        option.followBranch = c.follow;
        // Applying the set again puts the run state back before each Mark, so the ball from the
        // first row cannot carry over into the second. The option is not in the tree, so Mark is
        // called directly.
        StepTree_Apply(kSet, StepTree_GetHead());
        option.Mark(StepTree_GetRunState());
        EXPECT_EQ(StepTree_GetRunState()->ballSlot, c.ball) << c.follow;
    }
}

}  // namespace
