// The player, team and staff cards: which text each card node shows for the slot's record and the
// modes, an empty slot leaving the node alone, and the rating bars' joint scales by rating and age.
#include "hpl/code/ratings/formulas.h"
#include "hpl/code/ratings/playerratings.h"
#include "hpl/code/menus/cardwidgets.h"

#include <gtest/gtest.h>

#include "common/code/gamemodes/gamesettings.h"
#include "common/code/gamemodes/leaguemode.h"
#include "common/code/menus/frontendslots.h"
#include "common/code/menus/menucallback.h"
#include "common/code/menus/scenelookup.h"
#include "common/code/roster/rosterrecords.h"
#include "common/code/standins/standin.h"
#include "common/code/txt/textfmt.h"
#include "core/numfmt.h"
#include "core/strbuf.h"
#include "gfx/model.h"
#include "gfx/scenenode.h"
#include "gfx/skeleton.h"
#include "tests/support/layout_fixture.h"
#include "tools/menus/menuwriters.h"

namespace {

class CardWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StandIn_Reset();
        ClearSlots();  // a screen checked before may have left its cards filled
        // Mode and phase are read before anything changes them. SetUp leaves the phase alone, but
        // the staff and team test sets it, so TearDown has to put both back.
        mode = GameMode_GetType();
        phase = GameMode_GetPhase();
        GameMode_SetType(0);
    }
    // Runs at both ends of a test: before, so that earlier screens cannot fill a card, and after,
    // so that no slot keeps a record that lived only inside the test.
    static void ClearSlots()
    {
        Portrait_ClearPlayers();
        PortraitPerson_ClearAll();
        for (int32_t s = 0; s < PORTRAIT_TEAM_SLOTS; ++s) Portrait_SetTeam(s, nullptr);
    }
    void TearDown() override
    {
        ClearSlots();
        GameMode_SetType(mode);
        GameMode_SetPhase(phase);
        StandIn_Reset();
    }
    // Runs a text callback by its registered name with user words: the node's text afterwards.
    static TEXT_HANDLE Run(const char16_t* name, uint32_t a, uint32_t b = 0, uint32_t c = 0)
    {
        // The lookup goes by the hash of the name, so a misspelt or unregistered name comes back
        // as null. That is recorded as a failure and the call below is skipped, which lets the
        // remaining checks run.
        MENU_CALLBACK f = MenuCallback_Find(Hash_Wide(name));
        EXPECT_NE(f, nullptr) << "registered by name";
        uint32_t words[3] = {a, b, c};
        // A recognisable word put in beforehand: if the callback writes nothing, the same word
        // comes back, and that is how a test sees that a node was left alone.
        TEXT_HANDLE node(0x0BADu | 1u);  // what the layout had
        LAYOUT_TEXT_CONTEXT call{};
        call.user.words = words;
        call.text = &node;
        if (f != nullptr) f(&call);
        return node;
    }
    int32_t mode = 0, phase = 0;
};

TEST_F(CardWidgetsTest, CardsOfEmptySlotsLeaveTheirNodesAlone)
{
    // Must come before the first Run, which finds callbacks only by their registered names.
    CardWidgets_Register();
    const uint32_t kept = 0x0BADu | 1u;
    EXPECT_EQ(Run(u"Callbacks_PlayerCardText", 0, 0).word, kept);
    EXPECT_EQ(Run(u"Callbacks_PersonCardStatic", 0, 0).word, kept) << "the role text of an empty person slot";
    EXPECT_EQ(Run(u"Callbacks_PersonCardText", 3, 1).word, kept);
    EXPECT_EQ(Run(u"Callbacks_TeamCardStatic", 1, 4).word, kept);
    EXPECT_EQ(Run(u"Callbacks_TeamCardValue", 2, 23).word, kept);
}

TEST_F(CardWidgetsTest, PlayerCardsChooseTheirTextByKindInjuryAndMode)
{
    // Both records start zeroed, so an injury type of 0 is what makes the first player healthy.
    PLAYER_RECORD healthy{}, hurt{};
    hurt.injuryType = 3;
    // The franchise field is a flag, not a mode number: the loop turns 1 into mode 2 and 0 into
    // mode 0.
    struct CASE {
        const PLAYER_RECORD* player;
        uint32_t kind, extra;
        int32_t franchise;
        int32_t shows;
        uint32_t id;
    };
    // Neighbouring rows differ in one input, so each shows what decides the text. Kind 6 turns on
    // the injury, kind 29 on the extra word (7 is still shown, 8 is not), and kinds 31 and 32 on
    // the mode. In franchise mode kind 31 falls back to the very id that kind 0 shows.
    const CASE cases[] = {
        {&healthy, 0, 0, 0, CARD_TEXT_RECORD, 0xFD58E532u},
        {&healthy, 6, 0, 0, CARD_TEXT_NONE, 0},  // a healthy player has no injury line
        {&hurt, 6, 0, 0, CARD_TEXT_RECORD, 0x7849DB94u},
        {&healthy, 23, 0, 0, CARD_TEXT_NONE, 0},
        {&healthy, 29, 7, 0, CARD_TEXT_RECORD, 0x1F54300Fu},
        {&healthy, 29, 8, 0, CARD_TEXT_NONE, 0},  // past the eight
        {&healthy, 31, 0, 0, CARD_TEXT_RECORD, 0xB2DC0A6Du},
        {&healthy, 31, 0, 1, CARD_TEXT_RECORD, 0xFD58E532u},  // franchise without a game
        {&healthy, 32, 0, 0, CARD_TEXT_RECORD, 0xF1962378u},
        {&healthy, 32, 0, 1, CARD_TEXT_RECORD, 0x5396202Au},
        {&healthy, 40, 0, 0, CARD_TEXT_NONE, 0},
        {nullptr, 0, 0, 0, CARD_TEXT_NONE, 0},
    };
    for (const CASE& c : cases) {
        // Set on each pass in both directions, or a franchise row would leave its mode to the row
        // after it.
        GameMode_SetType(c.franchise ? 2 : 0);
        const CARD_TEXT t = PlayerCard_Choose(c.player, c.kind, c.extra);
        EXPECT_EQ(t.kind, c.shows) << "kind " << c.kind;
        // Rows that show nothing carry 0 as a filler id, which is not compared.
        if (c.shows != CARD_TEXT_NONE) {
            EXPECT_EQ(t.id, c.id) << "kind " << c.kind;
        }
    }
}

TEST_F(CardWidgetsTest, TheCardOptionCountsOnlyForPlayersOfFlagFour)
{
    PLAYER_RECORD plain{}, flagged{};
    flagged.flags = 1u << 4;
    // The option word is global and TearDown does not restore it, so the test does. The checks in
    // between are EXPECTs, which do not return early, so the restore is reached even when one
    // fails.
    const int32_t saved = GameSettings_GetOptionWord(0x2A0u);
    GameSettings_SetOptionWord(0x2A0u, 1);
    // Option and flag are both needed: option 1 with bit 4 gives 1, option 1 without the bit gives
    // 0, and option 0 gives 0 even with the bit.
    EXPECT_EQ(PlayerCard_Condition(&flagged), 1);
    EXPECT_EQ(PlayerCard_Condition(&plain), 0);
    GameSettings_SetOptionWord(0x2A0u, 0);
    EXPECT_EQ(PlayerCard_Condition(&flagged), 0);
    GameSettings_SetOptionWord(0x2A0u, saved);

    // This player lacks bit 4 and so fails the condition even with the option at 1. The label
    // changes further down therefore come from the mode.
    Portrait_SetPlayer(0, &plain);
    EXPECT_EQ(PlayerCard_LabelId(26), 0x40AE393Eu) << "label 19 without the condition";
    EXPECT_EQ(PlayerCard_LabelId(27), 0x7AB7BA8Eu) << "label 15 outside franchise mode";
    GameMode_SetType(2);
    EXPECT_EQ(PlayerCard_LabelId(26), 0x51A2B20Fu);
    EXPECT_EQ(PlayerCard_LabelId(27), 0xC3C2EFD6u);
    EXPECT_EQ(PlayerCard_LabelId(22), 0u);
}

TEST_F(CardWidgetsTest, StaffAndTeamCardsFollowRoleIndexAndSeason)
{
    // The zeroed record has role 0, so each pair below compares role 0 with role 6 for the same
    // kind.
    STAFF_RECORD coach{}, six{};
    six.role = 6;
    EXPECT_EQ(PersonCard_StaticId(&coach, 0), 0xE77C5AD4u);
    EXPECT_EQ(PersonCard_StaticId(&six, 0), 0x1B06A28Au);
    EXPECT_EQ(PersonCard_StaticId(&six, 2), 0xB261DEFCu);
    EXPECT_EQ(PersonCard_StaticId(&coach, 2), 0xB19F22DDu);
    EXPECT_EQ(PersonCard_Choose(&six, 4).id, 0x09E0E3FDu);
    EXPECT_EQ(PersonCard_Choose(&coach, 4).id, 0xCDAFF82Bu);
    EXPECT_EQ(PersonCard_Choose(&coach, 6).kind, CARD_TEXT_NONE);

    EXPECT_EQ(TeamCard_StaticId(25), 0x42A30C1Au);
    EXPECT_EQ(TeamCard_StaticId(26), 0x6F05DE92u);
    TEAM_RECORD team{};
    // Phase 3 serves as a phase outside the regular season. Team and kind stay the same for the
    // next check, so the phase alone turns the fixed text into a rank.
    GameMode_SetPhase(3);
    const CARD_TEXT off = TeamCard_Choose(&team, 23);
    EXPECT_EQ(off.kind, CARD_TEXT_STATIC);
    EXPECT_EQ(off.id, 0xBFB46CA3u) << "outside the regular season";
    GameMode_SetPhase(LEAGUE_PHASE_REGULAR_SEASON);
    const CARD_TEXT rank = TeamCard_Choose(&team, 23);
    EXPECT_EQ(rank.kind, CARD_TEXT_RANK);
    EXPECT_EQ(rank.id, 0x46AC79AEu);
    EXPECT_EQ(TeamCard_Choose(&team, 0).kind, CARD_TEXT_MONEY);
    EXPECT_EQ(TeamCard_Choose(&team, 15).kind, CARD_TEXT_NONE);
    EXPECT_EQ(TeamCard_Choose(&team, 24).id, 0x5627E611u);
}

TEST_F(CardWidgetsTest, MoneyReadsInTheCurrencyFormWithoutDecimals)
{
    struct CASE {
        int32_t value;
        const char16_t* spec;
        const char16_t* text;
    };
    // A given spec replaces the currency form altogether: 1234 with D6 is padded to six digits as
    // 001234, with no dollar sign and no separators.
    const CASE cases[] = {{1500000, nullptr, u"$1,500,000"}, {0, u"", u"$0"}, {1234, u"D6", u"001234"}};
    for (const CASE& c : cases) {
        char16_t chars[64] = {};
        ZQSTRINGBUFFER out(chars, 64);
        Text_FormatMoney(&out, &c.value, c.spec);
        EXPECT_EQ(std::u16string(out.GetWide()), std::u16string(c.text)) << c.value;
    }
}

TEST_F(CardWidgetsTest, TheAgeBarIsGoneAtThirtyAndTheJointsScaleInTheirRanges)
{
    PLAYER_RECORD old{}, young{};
    // The birth year sits above the low five bits of the word: for the older player 2008 - 31 =
    // 1977, shifted left by 5. The expected ages hold only while the age is counted from 2008.
    old.word56 = static_cast<uint32_t>(2008 - 31) << 5;
    young.word56 = static_cast<uint32_t>(2008 - 24) << 5;
    // Both players get the same rating, so only the age can make bar d differ: 0 for the older
    // one, and 120 cut to 99 for the younger.
    old.ratings[468 - 436] = young.ratings[468 - 436] = 120;  // held to 99
    EXPECT_EQ(PlayerCard_Bars(&old).d, 0.0f) << "a 31-year-old's bar is empty";
    EXPECT_EQ(PlayerCard_Bars(&young).d, 99.0f);
    // Repeats the expected scaling: a rating is held to 0..1 and then multiplied by 100, so 1.2
    // would give 100. The ratings come from the same functions the card uses, so these checks
    // cover the scaling and not the rating formulas.
    const auto fraction = [](float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); };
    EXPECT_FLOAT_EQ(PlayerCard_Bars(&young).a, fraction(RosterPlayer_GetOffenseRating(&young)) * 100.0f) << "his offence";
    EXPECT_FLOAT_EQ(PlayerCard_Bars(&young).b, fraction(RosterPlayer_GetDefenseRating(&young)) * 100.0f) << "his defence";
    EXPECT_FLOAT_EQ(PlayerCard_Bars(&young).c, fraction(RosterPlayer_GetThirdRatingRaw(&young)) * 100.0f) << "his composite";
    EXPECT_GE(PlayerCard_Bars(&young).a, 0.0f);
    EXPECT_LE(PlayerCard_Bars(&young).a, 100.0f) << "a bar stays within its scale";
    EXPECT_EQ(PlayerCard_Bars(nullptr).a, 0.0f);

    LAYOUT_TEST_ENGINE engine;
    SCENE_DESC scene = MenuWriter_PlainScene(u"card_bars", 1.0f);
    SCENE_MESH mesh = Scene_ColourQuadMesh(u"bars", 0.0f, 0.0f, 1.0f, 1.0f, 0xFFFFFFFFu, 0);
    // The root is listed first, and joint_c1 is left out on purpose for the failing call at the
    // end.
    for (const char16_t* name : {u"root", u"joint_a1", u"joint_d1"}) {
        SCENE_BONE bone;
        bone.name = name;
        bone.bindPosition = VECTOR4{0, 0, 0, 1};
        bone.parent = 0;
        mesh.bones.push_back(bone);
    }
    scene.meshes.push_back(mesh);
    SCENE_NODE_DESC node;
    // The two names have to agree with the rest of the test: JointBar_Set looks for the node as
    // group2, and meshName must repeat the name of the mesh pushed above.
    node.name = u"group2";
    node.meshName = u"bars";
    scene.nodes.push_back(node);
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    MenuWriter_AddScene(&w, dram, scene);
    ASSERT_TRUE(engine.Load(w.WriteStatic(), 0x5151u)) << engine.lastError;
    MODEL_INSTANCE* model = LAYOUT_TEST_ENGINE::FindScene(u"card_bars");
    ASSERT_NE(model, nullptr);
    SCENE_NODE* group = Scene_FindTextByName(model, u"group2");
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group->boneMatrices, nullptr);
    const int32_t a = Skeleton_GetBoneIndex(group->mesh, Skeleton_FindBone(group->mesh, u"joint_a1"));
    // Rules out both a joint that was not found and the root, before the index is used to write
    // into the matrices.
    ASSERT_GT(a, 0);
    // Starting from the identity, the scales can be read straight off the diagonal, and an entry
    // the call does not touch stays 1.
    group->boneMatrices[a] = MATRIX4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    // The range is 40 to 99. The first value gives (69.5 - 40) / (99 - 40) = 29.5 / 59 = 0.5 on x;
    // the second, 120, is held to 99 and gives 1 on y.
    ASSERT_EQ(JointBar_Set(model, u"group2", u"joint_a1", 69.5f, 120.0f, 40.0f, 99.0f), 1);
    EXPECT_FLOAT_EQ(group->boneMatrices[a].m[0][0], 0.5f);
    EXPECT_FLOAT_EQ(group->boneMatrices[a].m[1][1], 1.0f) << "held to the maximum";
    EXPECT_FLOAT_EQ(group->boneMatrices[a].m[2][2], 1.0f);
    EXPECT_EQ(JointBar_Set(model, u"group2", u"joint_c1", 50.0f, 50.0f, 40.0f, 99.0f), 0) << "no such joint";
    EXPECT_EQ(JointBar_Set(model, u"group9", u"joint_a1", 50.0f, 50.0f, 40.0f, 99.0f), 0) << "no such field";
}

}  // namespace
