/*
 * Writes a two-team roster, builds the game loader's item table and checks what the items answer
 * in different game modes: their archive names, their context keys and whether they are needed.
 * The items work from shared settings, so a test loads the roster first, then sets the game type,
 * and only then asks. File names, keys and IsNeeded are asked of an item directly, while the
 * active flags are read only between Loader_Evaluate and Loader_Unwind. Some tests go further and
 * run an item's Load and Unload, or check how the table fixes its teams and is rebuilt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/code/online/onlinegame.h"
#include "common/code/roster/rosterdata.h"
#include "common/code/menus/highlightcreate/highlightcreate.h"
#include "common/code/menus/highlightcreate/highlightcreatemenu.h"
#include "common/code/shell/loading.h"
#include "common/code/shell/vipavatar.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "hpl/code/loader/loader.h"
#include "hpl/code/loader/loader_items.h"
#include "tests/common/roster/roster_fixture.h"
#include "tools/roster/rosterwriter.h"
#include "tests/support/drill_probe.h"
#include "tests/support/playoff_stage.h"

namespace {

// Positions in loader->items, so the values must follow the order in which the table is built.
// Tests reach some neighbours by offset: ITEM_COACH_AWAY + 2 is 26 and ITEM_COACH_HOME + 2 is 27,
// the assistant coaches. The dunk contest test walks 56 to 60 and 61 to 65 as two runs of five.
enum : int32_t {
    ITEM_VIPAVATAR = 0,
    ITEM_GAMEDATASET = 3,
    ITEM_CLOTH_AWAY = 5,
    ITEM_CLOTH_HOME = 6,
    ITEM_AO_AWAY = 7,
    ITEM_AO_HOME = 8,
    ITEM_TEAM_AWAY = 10,
    ITEM_TEAM_HOME = 11,
    ITEM_CROWD = 12,
    ITEM_DRILL = 13,
    ITEM_SFX = 14,
    ITEM_CROWDAUDIO = 16,
    ITEM_STADIUM = 17,
    ITEM_ADBOARD = 18,
    ITEM_OVERLAYS = 19,
    ITEM_OVERLAYS_SET = 20,
    ITEM_GAMEDATAEXTRA = 22,
    ITEM_DUNKANIMATIONS = 23,
    ITEM_COACH_AWAY = 24,
    ITEM_COACH_HOME = 25,
    ITEM_BALL = 28,
    ITEM_RETROBALL = 29,
    ITEM_STREETCROWD = 30,
    ITEM_FIRST_PLAYER = 31,
    ITEM_PLAYERTEXTURES = 55,
    ITEM_FIRST_UNIFONT = 56,
    ITEM_FIRST_DUNKAO = 61,
};

// Two teams (numbers 100 and 200), each with a home and an away uniform and a head coach, and
// an arena with id 7.
std::vector<uint8_t> TwoTeams(const std::u16string& homeUniformName)
{
    ROSTER_WRITER w;
    w.SetCount(ROSTER_TABLE_TEAMS, 2);
    w.SetCount(ROSTER_TABLE_ARENAS, 1);
    w.As<ARENA_RECORD>(ROSTER_TABLE_ARENAS, 0)->arenaId = 7;
    w.SetCount(ROSTER_TABLE_UNIFORMS, 4);
    w.SetCount(ROSTER_TABLE_STAFF, 1);
    const std::u16string names[4] = {homeUniformName, u"homeaway", u"visitors", u"visitorsaway"};
    for (int32_t t = 0; t < 2; ++t) {
        TEAM_RECORD* team = w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t);
        team->teamNumber = static_cast<uint16_t>(100 * (t + 1));
        team->teamId = static_cast<uint16_t>(t + 1);
        // Uniform rows run 2 * t + u: rows 0 and 1 belong to team 100, rows 2 and 3 to team 200,
        // the odd ones being away uniforms. The same number is stored as the cut, so each uniform
        // has its own and a file name shows which row was picked.
        for (int32_t u = 0; u < 2; ++u) {
            UNIFORM_RECORD* uniform = w.As<UNIFORM_RECORD>(ROSTER_TABLE_UNIFORMS, 2 * t + u);
            uniform->teamNumber = static_cast<uint16_t>(100 * (t + 1));
            uniform->away = static_cast<uint8_t>(u);
            uniform->spare4[0] = static_cast<uint8_t>(2 * t + u);  // the cut
            w.RefString(ROSTER_TABLE_UNIFORMS, 2 * t + u, 8, w.AddString(names[2 * t + u]));
        }
    }
    // The single staff record is the head coach (role 0) of the first team. The second team is
    // left without one on purpose, which gives the coach tests both cases. The 42 comes back as
    // the number in coach042.iff.
    STAFF_RECORD* coach = w.As<STAFF_RECORD>(ROSTER_TABLE_STAFF, 0);
    coach->teamId = 1;
    coach->role = 0;
    coach->word8 = 42;
    w.RefRecord(ROSTER_TABLE_TEAMS, 0, 268, ROSTER_TABLE_STAFF, 0);
    return w.Write();
}

class LoaderItemsTest : public RosterTest {
protected:
    // The settings are blanked before the table is built, and the loader pointer is fetched after
    // it. No roster is loaded here: a test that needs teams or an arena calls Load itself.
    void SetUp() override
    {
        RosterTest::SetUp();
        GameSettingsTest_BlankGame();
        GameLoader_Build();
        loader = GameLoader_GetItemTable();
    }
    // Undoes SetUp in reverse: the items are released and the settings blanked while the roster is
    // still up, and the roster goes last.
    void TearDown() override
    {
        GameLoader_ReleaseItems();
        GameSettingsTest_BlankGame();
        RosterTest::TearDown();
    }
    // The snapshot has to be in place first, because the teams and the arena put into the settings
    // are records looked up in it. Team row 0 plays at home and row 1 away.
    void Load(const std::u16string& homeUniformName = u"home")
    {
        ASSERT_TRUE(LoadSnapshot(TwoTeams(homeUniformName)));
        GameSettings_SetHomeTeam(Roster_GetTeam(0));
        GameSettings_SetAwayTeam(Roster_GetTeam(1));
        GameSettings_GetRecord()->arena = Roster_GetRecord60(0);
    }
    // The pairs used below are 0, 0 for an exhibition, 7, 3 for the shootout, 7, 4 for the dunk
    // contest and 8, 0 for a street game.
    void SetGame(int32_t type, int32_t sub)
    {
        GameSettings_GetRecord()->gameType = type;
        GameSettings_GetRecord()->subType = sub;
    }
    LOADER::ITEM* Item(int32_t index) { return loader->items[index]; }
    std::u16string File(int32_t index) { return Item(index)->GetFileName(); }
    NAME_HASH Key(int32_t index)
    {
        // Starts at zero, so an item that supplies no hash reads as key 0, which is what the
        // avatar item is expected to give.
        NAME_HASH key = 0;
        Item(index)->GetContextHash(&key);
        return key;
    }
    GAME_LOADER* loader = nullptr;
};

TEST_F(LoaderItemsTest, TheListHoldsSixtySixItemsUnderTheirContextNames)
{
    ASSERT_EQ(loader->count, GAMELOADER_ITEM_COUNT);
    EXPECT_EQ(loader->storageSize, static_cast<int32_t>(GameLoaderItems_StorageSize()));
    for (int32_t i = 0; i < loader->count; ++i) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(Item(i)) % 4u, 0u) << i;
    }
    // These names are read with blank settings and no roster loaded. A name that depends on the
    // mode shows its ordinary form here: item 20 gives overlay_set.iff, but overlay_street_set.iff
    // in an offline street game.
    const struct {
        int32_t index;
        const char* word;
        const char16_t* file;
    } cases[] = {
        {1, "OVERLAYCACHE", u"overlaycache.iff"}, {2, "OVERLAYS_WIPES", u"overlay_wipes.iff"},
        {ITEM_GAMEDATASET, "GAMEDATASET", u"gamedataset.iff"}, {4, "ANIMAUDIO", u"animaudio.iff"},
        {9, "CLOTHSHORTS", u"cloth_shorts.iff"}, {ITEM_CROWD, "crowd", u"crowd.iff"},
        {ITEM_DRILL, "DRILLDATA", u"drilldata.iff"}, {15, "PAAUDIO", u"pa_audio_set.iff"},
        {ITEM_OVERLAYS_SET, "OVERLAYS_SET", u"overlay_set.iff"}, {21, "GAMEDATA", u"gamedata.iff"},
        {ITEM_DUNKANIMATIONS, "DUNKANIMATIONS", u"dunkanimations.iff"}, {ITEM_RETROBALL, "RETROBALL", u"retroball.iff"},
        {ITEM_STREETCROWD, "STREETCROWD", u"streetcrowd.iff"}, {65, "AO_WISHBONE", u"ao_wishbone.iff"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Key(c.index), Hash_Narrow(c.word)) << c.word;
        EXPECT_EQ(File(c.index), c.file) << c.word;
    }
    EXPECT_EQ(Key(ITEM_FIRST_DUNKAO), 0xDB006F50u);
    EXPECT_EQ(Key(ITEM_VIPAVATAR), 0u) << "the avatar module holds that context";
    EXPECT_EQ(File(ITEM_VIPAVATAR), u"vipavatars_ingame.iff");
    EXPECT_EQ(Key(ITEM_TEAM_HOME), Hash_Narrow("HOME"));
    EXPECT_EQ(Key(ITEM_TEAM_AWAY), Hash_Narrow("AWAY"));
    EXPECT_EQ(Key(ITEM_COACH_AWAY), Hash_Narrow("COACHAWAY"));
    EXPECT_EQ(Key(27), Hash_Narrow("ACOACHHOME"));
}

TEST_F(LoaderItemsTest, AnExhibitionGameNamesItsTeamsUniformsCoachesAndArena)
{
    Load();
    SetGame(0, 0);
    // The home side wears its home uniform, row 0, and the away side its away uniform, row 3, so
    // the names are "home" and "visitorsaway" with ".iff" added.
    EXPECT_EQ(File(ITEM_TEAM_HOME), u"home.iff");
    EXPECT_EQ(File(ITEM_TEAM_AWAY), u"visitorsaway.iff");
    EXPECT_EQ(File(ITEM_CLOTH_HOME), u"cloth_u.iff") << "cut 0";
    EXPECT_EQ(File(ITEM_AO_AWAY), u"ao_tri.iff") << "cut 3: the away team's away uniform";
    // Coach and arena numbers are padded to three digits: 42 becomes 042, and arena id 7 becomes
    // 007.
    EXPECT_EQ(File(ITEM_COACH_HOME), u"coach042.iff");
    EXPECT_EQ(File(ITEM_COACH_AWAY), u"+") << "the away team has no head coach";
    EXPECT_EQ(File(ITEM_STADIUM), u"s007.iff");
    EXPECT_EQ(File(ITEM_SFX), u"sfx_inside.iff");
    EXPECT_EQ(Key(ITEM_SFX), Hash_Narrow("sfx_inside"));
    EXPECT_EQ(File(ITEM_BALL), u"hplball.iff");
    EXPECT_EQ(File(ITEM_GAMEDATAEXTRA), u"gamedataextra.iff");
    EXPECT_EQ(File(ITEM_OVERLAYS), u"overlay_static.iff");
    Loader_Evaluate(loader);
    // Having a file name does not make an item needed: the ad board names an archive for this
    // arena, yet stays inactive because that archive does not exist here.
    const int32_t notNeeded[] = {ITEM_DRILL, ITEM_DUNKANIMATIONS, ITEM_RETROBALL, ITEM_STREETCROWD, ITEM_FIRST_UNIFONT,
                                 ITEM_FIRST_DUNKAO, ITEM_ADBOARD};
    for (int32_t i : notNeeded) EXPECT_EQ(Item(i)->active, 0) << i;
    for (int32_t i : {ITEM_AO_HOME, ITEM_TEAM_HOME, ITEM_COACH_HOME, ITEM_CROWDAUDIO, ITEM_SFX, ITEM_FIRST_PLAYER}) {
        EXPECT_EQ(Item(i)->active, 1) << i;
    }
    Loader_Unwind(loader);
}

// The sample league has no assistant coaches: their two items asked for the file "+", which the
// loading manager failed, and every game load reported two failed items. A coach item whose team
// has no coach of its role has nothing to load and is done at once; one whose team has the coach
// still asks for his file.
TEST_F(LoaderItemsTest, ACoachItemWhoseTeamHasNoSuchCoachLoadsNothingAndIsDoneAtOnce)
{
    Load();
    SetGame(0, 0);
    // The braces turn the first enumerator into an int32_t. The two sums are already plain
    // integers, and a braced list in a range-for must have one element type.
    for (const int32_t i : {int32_t{ITEM_COACH_AWAY}, ITEM_COACH_AWAY + 2, ITEM_COACH_HOME + 2}) {
        Item(i)->Load();
        EXPECT_EQ(Item(i)->GetLoadState(), LOADER_ITEM_LOADED) << "item " << i << ": no coach, no failure";
        Item(i)->Unload();
    }
    LOADER::ITEM* home = Item(ITEM_COACH_HOME);
    home->Load();
    // This item has a real file name, so its request goes to the loading manager and its state is
    // settled only once the manager is idle. The coachless items above are done as soon as Load
    // returns.
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_EQ(home->GetLoadState(), LOADER_ITEM_FAILED) << "the home head coach's coach042.iff is asked for (and missing here)";
}

TEST_F(LoaderItemsTest, AUniformNameTooLongForTheBufferIsRefused)
{
    Load(u"a_uniform_name_of_thirty_chars");  // 30 characters: 34 with ".iff"
    EXPECT_EQ(File(ITEM_TEAM_HOME), u"");
    // A refused name fails within Load itself, with no wait for the manager. That differs from a
    // missing coach, which counts as loaded.
    Item(ITEM_TEAM_HOME)->Load();
    EXPECT_EQ(Item(ITEM_TEAM_HOME)->GetLoadState(), LOADER_ITEM_FAILED) << "nothing cut short is asked for";
}

TEST_F(LoaderItemsTest, TheDunkContestLoadsItsOwnArchives)
{
    Load();
    SetGame(7, 4);
    Loader_Evaluate(loader);
    for (int32_t i : {ITEM_AO_AWAY, ITEM_AO_HOME, ITEM_TEAM_AWAY, ITEM_TEAM_HOME}) EXPECT_EQ(Item(i)->active, 0) << i;
    EXPECT_EQ(Item(ITEM_DUNKANIMATIONS)->active, 1);
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Item(ITEM_FIRST_DUNKAO + i)->active, 1) << i;
        EXPECT_EQ(Item(ITEM_FIRST_UNIFONT + i)->active, 1) << i;
    }
    EXPECT_EQ(File(ITEM_SFX), u"sfx_dunkcontest.iff");
    EXPECT_EQ(Key(ITEM_SFX), Hash_Narrow("sfx_dunkcontest"));
    EXPECT_EQ(File(ITEM_GAMEDATAEXTRA), u"dunk_contest.iff");
    Loader_Unwind(loader);
}

TEST_F(LoaderItemsTest, TheShootoutKeepsTheLeagueBall)
{
    Load();
    SetGame(7, 3);
    // The toggle stays on for both halves. The shootout ignores it, and the switch back to an
    // exhibition then gives the retro ball, which proves that the toggle was really in force.
    Cheats_SetToggle(1);
    EXPECT_EQ(File(ITEM_BALL), u"hplball.iff");
    EXPECT_EQ(File(ITEM_GAMEDATAEXTRA), u"three_pt_shootout.iff");
    SetGame(0, 0);
    EXPECT_EQ(File(ITEM_BALL), u"retroball.iff");
}

TEST_F(LoaderItemsTest, StreetGamesOfflineTakeTheVCutAndTheStreetItems)
{
    Load();
    SetGame(8, 0);
    // Street games ignore the roster's cuts: the home side's cut 0 and the away side's cut 3 both
    // give the "v" file.
    EXPECT_EQ(File(ITEM_CLOTH_HOME), u"cloth_v.iff");
    EXPECT_EQ(File(ITEM_AO_AWAY), u"ao_v.iff");
    EXPECT_EQ(File(ITEM_GAMEDATAEXTRA), u"streetgamedata.iff");
    EXPECT_EQ(File(ITEM_OVERLAYS), u"overlays_street.iff");
    EXPECT_EQ(File(ITEM_OVERLAYS_SET), u"overlay_street_set.iff");
    Loader_Evaluate(loader);
    EXPECT_EQ(Item(ITEM_COACH_HOME)->active, 0);
    EXPECT_EQ(Item(ITEM_RETROBALL)->active, 1);
    EXPECT_EQ(Item(ITEM_STREETCROWD)->active, 1);
    EXPECT_EQ(Item(ITEM_CROWDAUDIO)->active, 0) << "not in game type 8";
    Loader_Unwind(loader);
    // From here IsNeeded is asked directly, so each change of state shows at once without another
    // evaluation.
    DrillProbe_Set(1);
    EXPECT_EQ(Item(ITEM_STREETCROWD)->IsNeeded(), 0) << "no street crowd while a drill runs";
    EXPECT_EQ(Item(ITEM_DRILL)->IsNeeded(), 1);
    // The drill is still set when the online game begins, so this shows that being online
    // overrides it. The retro ball, active in the same street game offline, drops out as well.
    OnlineGame_Begin();
    EXPECT_EQ(Item(ITEM_DRILL)->IsNeeded(), 0) << "no drill data online";
    EXPECT_EQ(Item(ITEM_RETROBALL)->IsNeeded(), 0);
    EXPECT_EQ(File(ITEM_OVERLAYS_SET), u"overlay_set.iff");
    OnlineGame_Clear();
}

TEST_F(LoaderItemsTest, TheBoardsOfArenaSevenByPlayoffStage)
{
    Load();
    EXPECT_EQ(File(ITEM_ADBOARD), u"dadboard007.iff");
    PLAYOFF_STAGE stage;
    // Rounds 0 and 2 share one prefix and only round 3 changes it; the arena number stays 007
    // throughout.
    for (int32_t round : {0, 2}) {
        stage.Set(round);
        EXPECT_EQ(File(ITEM_ADBOARD), u"padboard007.iff") << "playoff round " << round;
    }
    stage.Set(3);
    EXPECT_EQ(File(ITEM_ADBOARD), u"fadboard007.iff");
    EXPECT_EQ(Item(ITEM_ADBOARD)->IsNeeded(), 0) << "no such board archive: not needed";
}

TEST_F(LoaderItemsTest, TheHighlightEditorNeedsNoSoundsOrOverlays)
{
    Load();
    HighlightCreate_Open(nullptr);  // open, waiting for its source
    for (int32_t i : {ITEM_SFX, ITEM_CROWDAUDIO, ITEM_OVERLAYS}) EXPECT_EQ(Item(i)->IsNeeded(), 0) << i;
    // The editor's open state lives outside the fixture and TearDown does not close it, so the
    // test does.
    HighlightCreate_Reset();
}

TEST_F(LoaderItemsTest, TeamsAreFixedByTheChoiceAndFreedByTheRestart)
{
    Load();
    GameLoader_ChooseTeamItems();
    EXPECT_EQ(loader->teamsFixed, 1);
    EXPECT_EQ(loader->state, LOADER_LOADING);
    // Changes the home team after the choice was made. Side 0 must go on giving team row 0 until
    // the restart, after which it follows the settings again and gives row 1.
    GameSettings_SetHomeTeam(Roster_GetTeam(1));
    EXPECT_EQ(GameLoader_GetTeam(loader, 0), Roster_GetTeam(0)) << "fixed while the game loads";
    GameLoader_Restart();
    EXPECT_EQ(loader->teamsFixed, 0);
    EXPECT_EQ(loader->state, LOADER_IDLE);
    EXPECT_EQ(GameLoader_GetTeam(loader, 0), Roster_GetTeam(1));
}

TEST_F(LoaderItemsTest, TheAvatarItemLoadsThroughTheLoadingManager)
{
    LOADER::ITEM* item = Item(ITEM_VIPAVATAR);
    EXPECT_EQ(File(ITEM_VIPAVATAR), u"vipavatars_ingame.iff");
    item->Load();
    // The module counts as loaded as soon as the request is made, before the manager has been
    // waited for.
    EXPECT_EQ(VipAvatar_IsLoaded(), 1);
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_EQ(item->GetLoadState(), 1) << "idle";
    item->Unload();
    EXPECT_EQ(VipAvatar_IsLoaded(), 0);
}

TEST_F(LoaderItemsTest, ASecondBuildReplacesTheFirst)
{
    ZQHEAP2_THREADSAFE* heap = Main_GetGameHeap();
    // Taken after SetUp's build, so the count already includes one full set of items. A second
    // build that kept the first set's blocks would raise it.
    const uint32_t blocks = heap->GetAllocatedCount();
    GameLoader_Build();
    EXPECT_EQ(heap->GetAllocatedCount(), blocks) << "the first build's blocks went back";
    // Read through the pointer fetched in SetUp, so the table must stay at the same address across
    // a rebuild.
    EXPECT_EQ(loader->count, GAMELOADER_ITEM_COUNT);
}

}  // namespace
