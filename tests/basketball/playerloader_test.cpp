// Player loaders: what a bind asks for in each kind of game, the recording loader's table, the
// shoes that are not asked for twice, the parts' contexts, the jersey font and the release.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/code/roster/rosterdata.h"
#include "tests/support/game_settings.h"
#include "common/code/standins/standin.h"
#include "core/hash.h"
#include "core/lib.h"
#include "host/os/files.h"
#include "basketball/code/createqueue.h"
#include "basketball/code/gamedata.h"
#include "basketball/code/playerloader.h"
#include "basketball/code/playertextures.h"
#include "common/code/roster/shoecatalog.h"
#include "basketball/code/playermaterials.h"
#include "basketball/code/playerloader_loader.h"
#include "tests/common/shell/shell_fixture.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "tools/game/gamefolderwriter.h"
#include "tools/roster/rosterwriter.h"
#include "zqresource/resource.h"

namespace {

// Two teams (numbers 1 and 2), each with an unlocked home uniform "teamNN".
std::vector<uint8_t> RosterWithUniforms()
{
    ROSTER_WRITER w;
    w.SetCount(ROSTER_TABLE_PLAYERS, 2);
    w.SetCount(ROSTER_TABLE_TEAMS, 2);
    w.SetCount(ROSTER_TABLE_UNIFORMS, 2);
    for (int32_t t = 0; t < 2; ++t) {
        TEAM_RECORD* team = w.As<TEAM_RECORD>(ROSTER_TABLE_TEAMS, t);
        team->teamNumber = static_cast<uint16_t>(t + 1);
        team->teamId = static_cast<uint16_t>(t + 1);
        team->playerCount = 1;
        w.RefRecord(ROSTER_TABLE_TEAMS, t, 0, ROSTER_TABLE_PLAYERS, t);
        w.As<PLAYER_RECORD>(ROSTER_TABLE_PLAYERS, t)->playerId = static_cast<uint16_t>(t + 1);
        w.As<UNIFORM_RECORD>(ROSTER_TABLE_UNIFORMS, t)->teamNumber = static_cast<uint16_t>(t + 1);
        w.RefString(ROSTER_TABLE_UNIFORMS, t, 8, w.AddString(t == 0 ? u"team01" : u"team02"));
    }
    return RosterWriter_WriteSnapshot(w.Write());
}

class PlayerLoaderTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartModelModule();  // the marker archives are scenes
        Os_GetCurrentFolder(previousFolder, sizeof previousFolder);
        ASSERT_TRUE(Os_SetCurrentFolder(tmp.Path().c_str()));
        GameSettingsTest_BlankGame();
        Roster_Init();
        std::vector<uint8_t> block = RosterWithUniforms();
        ASSERT_TRUE(Roster_LoadSnapshot(block.data(), static_cast<uint32_t>(block.size()), 1));
        player = std::make_unique<GAME_PLAYER>();
        loader = std::make_unique<PLAYERLOADER_LOADER>();
        player->team = Roster_GetTeam(0);
        player->copy.headId = 7;
        player->loader = loader.get();
    }
    void TearDown() override
    {
        loader->Release();
        Loading_WaitIdle(Loading_GetManager());
        loader.reset();
        player.reset();
        Roster_Shutdown();
        GameSettingsTest_BlankGame();
        Os_SetCurrentFolder(previousFolder);
        ShellTest::TearDown();
    }
    void Write(const std::string& name) { ASSERT_TRUE(Archive_SaveFile(tmp / name, GameFolder_MarkerArchive(name))); }
    static void SetGame(int32_t type, int32_t sub)
    {
        GameSettings_GetRecord()->gameType = type;
        GameSettings_GetRecord()->subType = sub;
    }
    // The tag of each recorded load, in order: its slot's context name without the number.
    std::vector<std::u16string> Tags() const
    {
        std::vector<std::u16string> tags;
        for (int32_t i = 0; i < loader->count; ++i) {
            for (const PLAYERLOADER_LOAD_SLOT& slot : loader->slots) {
                if (loader->entries[i].context != &slot.context) continue;
                std::u16string name(slot.contextName);
                EXPECT_EQ(loader->entries[i].key, Hash_Wide(slot.contextName));
                tags.push_back(name.substr(0, name.find_first_of(u"0123456789ABCDEF")));
            }
        }
        return tags;
    }
    std::u16string FileOf(int32_t slot) const { return loader->slots[slot].fileName; }
    void IssueAll()
    {
        for (int32_t i = 0; i < PlayerLoaderLoader_GetCount(loader.get()); ++i) PlayerLoaderLoader_LoadEntry(loader.get(), i);
        Loading_WaitIdle(Loading_GetManager());
    }
    static int32_t IsLoaded(NAME_HASH key) { return Resource_FindRootContext(Resource_GetGlobal(), key) != nullptr ? 1 : 0; }
    NAME_HASH KeyOf(int32_t slot) const { return Hash_Wide(loader->slots[slot].contextName); }

    char previousFolder[1024] = {};
    TEMP_FOLDER tmp;
    std::unique_ptr<GAME_PLAYER> player;
    std::unique_ptr<PLAYERLOADER_LOADER> loader;
};

TEST_F(PlayerLoaderTest, TheBindAsksForTheUniformOnlyInTheDunkContestAndTheBodyOnlyForARosterPlayer)
{
    struct CASE {
        int32_t type, sub, created;
        std::vector<std::u16string> tags;
    };
    const CASE cases[] = {
        {7, 4, 0, {u"uni", u"cloth", u"plyr", u"shoe"}},
        {7, 4, 1, {u"uni", u"cloth", u"shoe"}},
        {0, 0, 0, {u"plyr", u"shoe"}},
        {0, 0, 1, {u"shoe"}},
        {7, 3, 0, {u"plyr", u"shoe"}},  // the shootout wears the side's uniform
    };
    for (const CASE& c : cases) {
        SetGame(c.type, c.sub);
        player->copy.word120 = c.created ? PLAYER_CREATED_EXTENSION : 0;
        loader->count = 3;  // a stale table from an earlier bind
        EXPECT_EQ(loader->Bind(player.get(), 0), 1);
        EXPECT_EQ(Tags(), c.tags) << c.type << "/" << c.sub << " created " << c.created;
        EXPECT_EQ(loader->bound, 1);
        loader->Release();
        EXPECT_EQ(loader->bound, 0);
    }
}

TEST_F(PlayerLoaderTest, TheRecordedFilesAndTheContextsThePartsAreFoundIn)
{
    SetGame(7, 4);
    player->uniformNumber = 3;          // the tri neck
    player->copy.word112 |= 2u << 5;    // a fat body
    loader->Bind(player.get(), 0);
    EXPECT_EQ(FileOf(PLAYERLOADER_SLOT_UNIFORM), u"ud001.iff") << "his team's number";
    EXPECT_EQ(FileOf(PLAYERLOADER_SLOT_CLOTH), u"cloth_tri_fat.iff");
    EXPECT_EQ(FileOf(PLAYERLOADER_SLOT_FONT), u"fud001.iff") << "named now, loaded by the lettering";
    EXPECT_EQ(FileOf(PLAYERLOADER_SLOT_BODY), u"png007.iff");
    EXPECT_EQ(FileOf(PLAYERLOADER_SLOT_SHOE), u"shoe_000_00.iff") << "no signature pair: the catalogue's white pair";
    EXPECT_EQ(std::u16string(loader->entries[2].fileName), u"png007.iff");
    ASSERT_EQ(loader->parts.count, PLAYERLOADER_PARTS);
    EXPECT_EQ(loader->parts.contexts[0], KeyOf(PLAYERLOADER_SLOT_UNIFORM)) << "his own uniform";
    EXPECT_EQ(loader->parts.contexts[2], KeyOf(PLAYERLOADER_SLOT_BODY));
    loader->Release();

    // An away player of an exhibition game wears the side's uniform and cloth; a created
    // player has no body archive of his own.
    SetGame(0, 0);
    player->copy.word32 = 1u << GAME_PLAYER_SIDE_SHIFT;
    player->copy.word120 = PLAYER_CREATED_EXTENSION;
    loader->Bind(player.get(), 0);
    EXPECT_EQ(loader->parts.contexts[0], Hash_Narrow("AWAY"));
    EXPECT_EQ(loader->parts.contexts[1], Hash_Narrow("CLOTHAWAY"));
    EXPECT_EQ(loader->parts.contexts[2], 0u);
    EXPECT_EQ(loader->parts.contexts[3], 0u) << "no pair on screen before his shoes load";
    loader->Release();
    EXPECT_EQ(loader->parts.count, 0);
}

TEST_F(PlayerLoaderTest, ShoesLoadingOrLoadedAreNotAskedForAgainAndTheReleaseUnloadsThem)
{
    Write("png007.iff");
    Write("pshoewhite007.iff");
    loader->Bind(player.get(), 0);
    ASSERT_EQ(Tags(), (std::vector<std::u16string>{u"plyr", u"shoe"}));
    // Nothing is loaded by recording; a bind before the loads go out asks for the same again.
    EXPECT_EQ(IsLoaded(KeyOf(PLAYERLOADER_SLOT_SHOE)), 0);
    loader->Bind(player.get(), 0);
    ASSERT_EQ(Tags(), (std::vector<std::u16string>{u"plyr", u"shoe"}));
    IssueAll();
    EXPECT_EQ(IsLoaded(KeyOf(PLAYERLOADER_SLOT_SHOE)), 1);
    EXPECT_EQ(loader->slotStates[PLAYERLOADER_SLOT_SHOE], PLAYERLOADER_SLOT_LOADED);
    EXPECT_EQ(loader->GetFailedFile(), nullptr);
    const NAME_HASH shoe = KeyOf(PLAYERLOADER_SLOT_SHOE);
    const NAME_HASH body = KeyOf(PLAYERLOADER_SLOT_BODY);
    // A rebind with the shoes there: only the body is recorded again.
    loader->Bind(player.get(), 0);
    EXPECT_EQ(Tags(), (std::vector<std::u16string>{u"plyr"}));
    EXPECT_EQ(loader->parts.contexts[3], shoe) << "the loaded shoes are still his";
    // The recording loader's own release of a load does nothing; the loader's release
    // unloads every context it filled.
    loader->ReleaseLoad(&loader->slots[PLAYERLOADER_SLOT_SHOE]);
    EXPECT_EQ(IsLoaded(shoe), 1);
    loader->Release();
    EXPECT_EQ(IsLoaded(shoe), 0);
    EXPECT_EQ(IsLoaded(body), 0);
}

TEST_F(PlayerLoaderTest, AMissingArchiveFailsItsSlotAndIsNamed)
{
    Write("pshoewhite007.iff");
    loader->Bind(player.get(), 0);
    IssueAll();
    EXPECT_EQ(loader->slotStates[PLAYERLOADER_SLOT_BODY], PLAYERLOADER_SLOT_FAILED);
    EXPECT_EQ(loader->slotStates[PLAYERLOADER_SLOT_SHOE], PLAYERLOADER_SLOT_LOADED);
    ASSERT_NE(loader->GetFailedFile(), nullptr);
    EXPECT_EQ(std::u16string(loader->GetFailedFile()), u"png007.iff");

    // A contestant's own uniform archive that is not there fails his uniform slot by its name.
    loader->Release();
    SetGame(7, 4);
    player->team = Roster_GetTeam(1);
    player->team->teamNumber = 9;
    loader->Bind(player.get(), 0);
    EXPECT_EQ(Tags(), (std::vector<std::u16string>{u"uni", u"cloth", u"plyr", u"shoe"}));
    IssueAll();
    EXPECT_EQ(loader->slotStates[PLAYERLOADER_SLOT_UNIFORM], PLAYERLOADER_SLOT_FAILED);
    EXPECT_EQ(std::u16string(loader->GetFailedFile()), u"ud009.iff");
}

TEST_F(PlayerLoaderTest, TheJerseyFontLoadsIntoItsOwnContextAndGoesAgain)
{
    SetGame(7, 4);
    Write("fud001.iff");
    loader->Bind(player.get(), 0);
    EXPECT_EQ(FileOf(PLAYERLOADER_SLOT_FONT), u"fud001.iff");
    PlayerLoader_LoadFont(loader.get());
    Loading_WaitIdle(Loading_GetManager());
    const NAME_HASH font = KeyOf(PLAYERLOADER_SLOT_FONT);
    EXPECT_EQ(std::u16string(loader->slots[PLAYERLOADER_SLOT_FONT].contextName).substr(0, 4), u"font");
    EXPECT_EQ(IsLoaded(font), 1);
    PlayerLoader_UnloadFont(loader.get());
    EXPECT_EQ(IsLoaded(font), 0);

    // Outside the dunk contest there is no jersey font to load.
    loader->Release();
    SetGame(0, 0);
    loader->Bind(player.get(), 0);
    PlayerLoader_LoadFont(loader.get());
    EXPECT_TRUE(Loading_IsIdle(Loading_GetManager()));
    EXPECT_EQ(loader->slotStates[PLAYERLOADER_SLOT_FONT], PLAYERLOADER_SLOT_FAILED);
}

TEST_F(PlayerLoaderTest, TheGamesOwnLoaderHandsItsLoadsToTheCreationQueue)
{
    PLAYERLOADER_GAME& own = player->embeddedLoader;
    player->loader = &own;
    Write("png007.iff");
    Write("pshoewhite007.iff");
    CreateQueue_Reset();
    EXPECT_EQ(own.Bind(player.get(), 0), 1);
    EXPECT_EQ(CreateQueue_GetCount(), 2);
    EXPECT_EQ(own.slotStates[PLAYERLOADER_SLOT_BODY], PLAYERLOADER_SLOT_ASKED);
    const NAME_HASH body = Hash_Wide(own.slots[PLAYERLOADER_SLOT_BODY].contextName);
    EXPECT_EQ(IsLoaded(body), 0) << "nothing loads before the flush";
    CreateQueue_Flush();
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_EQ(CreateQueue_GetCount(), 0);
    EXPECT_EQ(own.slotStates[PLAYERLOADER_SLOT_BODY], PLAYERLOADER_SLOT_LOADED);
    EXPECT_EQ(own.slotStates[PLAYERLOADER_SLOT_SHOE], PLAYERLOADER_SLOT_LOADED);
    EXPECT_EQ(IsLoaded(body), 1);
    own.Release();
    EXPECT_EQ(IsLoaded(body), 0);

    // A file that is not there is never queued: the slot fails at once instead of waiting.
    std::remove((tmp / "png007.iff").c_str());
    EXPECT_EQ(own.Bind(player.get(), 0), 1);
    EXPECT_EQ(CreateQueue_GetCount(), 1);
    EXPECT_EQ(own.slotStates[PLAYERLOADER_SLOT_BODY], PLAYERLOADER_SLOT_FAILED);
    CreateQueue_Reset();
    own.Release();
    EXPECT_EQ(own.slotStates[PLAYERLOADER_SLOT_BODY], PLAYERLOADER_SLOT_IDLE);
    // The plain loader has no font of its own.
    PLAYERLOADER_GAME* asGame = &own;
    asGame->PLAYERLOADER::LoadFont();
    EXPECT_TRUE(Loading_IsIdle(Loading_GetManager()));
}

TEST_F(PlayerLoaderTest, TheArtAndCatalogueShoeFileNames)
{
    char16_t name[PLAYERLOADER_NAME_LENGTH];
    PLAYER_RECORD p{};
    p.headId = 7;
    EXPECT_EQ(PlayerLoader_PlayerTextureFileName(&p, name, PLAYERLOADER_NAME_LENGTH), 1);
    EXPECT_EQ(std::u16string(name), u"png007.iff");
    p.headId = 1234;  // past three digits: the number whole, found or not
    PlayerLoader_PlayerTextureFileName(&p, name, PLAYERLOADER_NAME_LENGTH);
    EXPECT_EQ(std::u16string(name), u"png1234.iff");
    EXPECT_EQ(PlayerLoader_PlayerTextureFileName(&p, name, 8), 0) << "a name that does not fit is none";
    EXPECT_EQ(name[0], 0);

    struct CASE {
        int32_t shoeId, line, model, colourway;
        const char16_t* file;
    };
    // Every catalogue model past line 0 has nine colourways.
    const CASE cases[] = {
        {1, 0, 3, 0, u"shoe_003_01.iff"}, {0, 0, 0, 5, u"shoe_000_00.iff"}, {1, 2, 4, 1, u"shoe_304_10.iff"},
        {0, 3, 8, 2, u"shoe_508_02.iff"}, {1, 1, 0, 8, u"shoe_100_17.iff"}, {1, 6, 3, 0, u"shoe_003_01.iff"},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(PlayerLoader_CatalogueShoeFileName(c.shoeId, c.line, c.model, c.colourway, name, PLAYERLOADER_NAME_LENGTH), 1);
        EXPECT_EQ(std::u16string(name), c.file) << "line " << c.line << " model " << c.model;
    }
}

TEST_F(PlayerLoaderTest, PlayersOfNeitherSideNameTheNoneContexts)
{
    for (uint32_t bits : {2u, 3u}) {
        player->copy.word32 = bits << GAME_PLAYER_SIDE_SHIFT;
        loader->Bind(player.get(), 0);
        EXPECT_EQ(loader->parts.sideUniform, Hash_Narrow("NONE")) << bits;
        EXPECT_EQ(loader->parts.sideCloth, Hash_Narrow("CLOTHNONE")) << bits;
        loader->Release();
    }
}

TEST_F(PlayerLoaderTest, TheShoeFileOfAPlayerAndOfHisTeamsSide)
{
    PLAYER_RECORD p{};
    p.headId = 7;
    TEAM_RECORD* team = Roster_GetTeam(0);
    char16_t name[PLAYERLOADER_NAME_LENGTH];
    struct CASE {
        const char* signature;  // the signature pair written to the folder, or null
        int32_t changed;        // the record's shoes were picked from the catalogue
        uint32_t homeWord, awayWord;
        int32_t home;
        const char16_t* file;
    };
    const CASE cases[] = {
        {"pshoewhite007.iff", 0, 0, 1, 1, u"pshoewhite007.iff"},
        {"pshoeblack007.iff", 0, 0, 1, 0, u"pshoeblack007.iff"},
        {nullptr, 0, 0, 1, 0, u"shoe_100_10.iff"},  // no signature pair: the catalogue's black
        {"pshoewhite007.iff", 1, 0, 0, 1, u"shoe_100_01.iff"},  // picked from the catalogue
        {nullptr, 0, 7, 7, 1, u"shoe_100_01.iff"},  // a word other than 1 is white
    };
    ShoeCatalog_SetShoe(&p, 1, 0, 1);
    for (const CASE& c : cases) {
        for (const char* f : {"pshoewhite007.iff", "pshoeblack007.iff"}) std::remove((tmp / f).c_str());
        if (c.signature != nullptr) Write(c.signature);
        p.bytes152[2] = static_cast<uint8_t>(c.changed);
        team->words548[0] = c.homeWord;
        team->words548[1] = c.awayWord;
        EXPECT_EQ(PlayerLoader_ShoeFileNameForTeam(&p, team, c.home, name, PLAYERLOADER_NAME_LENGTH), 1);
        EXPECT_EQ(std::u16string(name), c.file) << (c.signature ? c.signature : "none") << " home " << c.home;
    }
    PlayerLoader_ShoeFileNameForTeam(&p, nullptr, 0, name, PLAYERLOADER_NAME_LENGTH);
    EXPECT_EQ(std::u16string(name), u"shoe_100_01.iff") << "no team: white";
    EXPECT_EQ(PlayerLoader_ShoeFileName(&p, name, 1, 8), 0) << "a name that does not fit is none";
    EXPECT_EQ(name[0], 0);
}

TEST_F(PlayerLoaderTest, EachScopeNamesTheContextItSearches)
{
    PLAYERLOADER_GAME& own = player->embeddedLoader;
    player->loader = &own;
    player->copy.word120 = PLAYER_CREATED_EXTENSION;
    CreateQueue_Reset();
    player->copy.word32 = 1u << GAME_PLAYER_SIDE_SHIFT;
    ASSERT_EQ(own.Bind(player.get(), 0), 1);
    auto Name = [&](int32_t scope) {
        const char16_t* n = PlayerLoader_GetScopeName(&own, scope);
        return n != nullptr ? std::u16string(n) : std::u16string(u"(none)");
    };
    EXPECT_EQ(Name(0), u"(none)");
    EXPECT_EQ(Name(1), u"GLOBAL");
    EXPECT_EQ(Name(2), u"AWAY");
    EXPECT_EQ(Name(5), u"AWAY") << "the side's uniform holds the fonts";
    EXPECT_EQ(Name(6), u"(none)");
    EXPECT_EQ(Name(-1), u"(none)");
    // A created player loads no art, but his scope is named after his loader's slot.
    EXPECT_EQ(Name(3).substr(0, 4), u"plyr");
    EXPECT_EQ(Name(3), std::u16string(own.slots[PLAYERLOADER_SLOT_BODY].contextName));
    EXPECT_EQ(PlayerLoader_FindResourceByHash(&own, PLAYER_SCOPE_PLAYER, COMPOSER_TEXTURE_TYPE, Hash_Narrow("face_color")),
              nullptr);
    // No pair is on screen before the first loads: the shoes' scope has no name yet.
    EXPECT_EQ(Name(4), u"(none)");
    // Two loaders never share a context name.
    PLAYERLOADER_GAME other;
    GAME_PLAYER second{};
    second.copy = player->copy;
    second.loader = &other;
    ASSERT_EQ(other.Bind(&second, 0), 1);
    EXPECT_NE(Name(3), std::u16string(PlayerLoader_GetScopeName(&other, 3)));
    other.Release();
    // Without a loader only the global archive has a name; an unloaded loader finds nothing.
    EXPECT_EQ(std::u16string(PlayerLoader_GetScopeName(nullptr, 1)), u"GLOBAL");
    EXPECT_EQ(PlayerLoader_GetScopeName(nullptr, 2), nullptr);
    own.Release();
    EXPECT_EQ(PlayerLoader_FindResource(&own, PLAYER_SCOPE_ANY, COMPOSER_TEXTURE_TYPE, "anything"), nullptr);
    CreateQueue_Reset();
}

TEST_F(PlayerLoaderTest, TheCreationQueueIsFlushedOnlyWhileLoadingIsEnabled)
{
    PLAYERLOADER_GAME& own = player->embeddedLoader;
    player->loader = &own;
    Write("png007.iff");
    CreateQueue_Reset();
    ASSERT_EQ(own.Bind(player.get(), 0), 1);
    ASSERT_EQ(CreateQueue_GetCount(), 1);
    PlayerLoader_FlushCreateQueue();
    EXPECT_EQ(CreateQueue_GetCount(), 1) << "loading is not enabled";
    PlayerLoader_EnableLoading();  // which starts the queue afresh
    EXPECT_EQ(CreateQueue_GetCount(), 0);
    own.Release();
    ASSERT_EQ(own.Bind(player.get(), 0), 1);
    PlayerLoader_FlushCreateQueue();
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_EQ(CreateQueue_GetCount(), 0);
    EXPECT_EQ(IsLoaded(Hash_Wide(own.slots[PLAYERLOADER_SLOT_BODY].contextName)), 1);
    own.Release();
    PlayerLoader_DisableLoading();
}

// The shoe double buffer on the game's own loader, which loads through the creation queue.
class PlayerShoesTest : public PlayerLoaderTest {
protected:
    void SetUp() override
    {
        PlayerLoaderTest::SetUp();
        player->loader = &player->embeddedLoader;
        ShoeCatalog_SetShoe(&player->copy, 1, 0, 1);  // the catalogue's line 1: nine colourways
        for (const char* f : {"png007.iff", "shoe_100_01.iff", "shoe_100_02.iff", "shoe_100_03.iff"}) Write(f);
        PlayerLoader_EnableLoading();
        ASSERT_EQ(own().Bind(player.get(), 0), 1);
    }
    void TearDown() override
    {
        own().Release();
        Loading_WaitIdle(Loading_GetManager());
        PlayerLoader_DisableLoading();
        PlayerLoaderTest::TearDown();
    }
    PLAYERLOADER_GAME& own() { return player->embeddedLoader; }
    void Flush()
    {
        PlayerLoader_FlushCreateQueue();
        Loading_WaitIdle(Loading_GetManager());
        Loading_WaitIdle(Loading_GetManager());  // a reload asked for by a completion
    }
    PLAYER_RECORD Look(int32_t colourway) const
    {
        PLAYER_RECORD look = player->copy;
        ShoeCatalog_SetShoe(&look, 1, 0, colourway);
        return look;
    }
    // The file whose marker the shoes' scope holds: which pair is on screen.
    std::string Shown()
    {
        const char16_t* scope = PlayerLoader_GetScopeName(&own(), PLAYER_SCOPE_SHOES);
        if (scope == nullptr) return "(none)";
        for (const char* f : {"shoe_100_01.iff", "shoe_100_02.iff", "shoe_100_03.iff"}) {
            ZQRESOURCECONTEXT* context = nullptr;
            if (Resource_Find(Resource_GetGlobal(), &context, Hash_Wide(scope), Hash_Narrow(f), RESOURCE_TYPE_SCNE) != nullptr)
                return f;
        }
        return "(nothing)";
    }
};

TEST_F(PlayerShoesTest, TheFirstPairShowsFromTheFirstSlot)
{
    EXPECT_EQ(own().shoeStates[0], PLAYERLOADER_SHOE_LOADING);
    EXPECT_EQ(Shown(), "(none)");
    Flush();
    EXPECT_EQ(own().shoeStates[0], PLAYERLOADER_SHOE_CURRENT);
    EXPECT_EQ(own().shoeStates[1], PLAYERLOADER_SHOE_EMPTY);
    EXPECT_EQ(Shown(), "shoe_100_01.iff");
    EXPECT_EQ(own().parts.contexts[3], Hash_Wide(own().GetShoeContextName()));
}

TEST_F(PlayerShoesTest, ALookWithTheSameShoesIsPlannedAtOnce)
{
    Flush();
    PLAYER_RECORD look = Look(1);
    look.word112 = (look.word112 & ~0x1Fu) | 5u;  // another hair style only
    const int32_t queued = TextureQueue_GetQueuedCount();
    own().ChangeAppearance(player.get(), &look);
    EXPECT_GT(TextureQueue_GetQueuedCount(), queued) << "the composer planned the look";
    EXPECT_EQ(own().pendingLook, nullptr);
    EXPECT_EQ(own().shoeStates[1], PLAYERLOADER_SHOE_EMPTY) << "no other pair is asked for";
    EXPECT_EQ(CreateQueue_GetCount(), 0);
}

TEST_F(PlayerShoesTest, ANewPairLoadsBehindTheShownOneAndTheLookWaitsForIt)
{
    Flush();
    PLAYER_RECORD look = Look(2);
    const int32_t queued = TextureQueue_GetQueuedCount();
    own().ChangeAppearance(player.get(), &look);
    EXPECT_EQ(own().pendingLook, &look);
    Loading_WaitIdle(Loading_GetManager());
    // The flush went out at once: the second slot holds the new pair, the first is kept until
    // the slot is used again, and the composer has the look.
    EXPECT_EQ(own().shoeStates[1], PLAYERLOADER_SHOE_CURRENT);
    EXPECT_EQ(own().shoeStates[0], PLAYERLOADER_SHOE_SUPERSEDED);
    EXPECT_EQ(Shown(), "shoe_100_02.iff");
    EXPECT_EQ(own().pendingLook, nullptr);
    EXPECT_GT(TextureQueue_GetQueuedCount(), queued);
    const NAME_HASH first = Hash_Wide(own().ShoeSlot(0)->contextName);
    EXPECT_EQ(IsLoaded(first), 1);
    // The next pair goes into the first slot, unloaded first.
    PLAYER_RECORD next = Look(3);
    own().ChangeAppearance(player.get(), &next);
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_EQ(own().shoeStates[0], PLAYERLOADER_SHOE_CURRENT);
    EXPECT_EQ(own().shoeStates[1], PLAYERLOADER_SHOE_SUPERSEDED);
    EXPECT_EQ(Shown(), "shoe_100_03.iff");
}

TEST_F(PlayerShoesTest, AColourwayChangedWhileTheFirstPairLoadsShowsOnlyTheNewPair)
{
    PLAYER_RECORD look = Look(2);
    own().ChangeAppearance(player.get(), &look);
    EXPECT_EQ(own().shoeStates[0], PLAYERLOADER_SHOE_LOADING) << "the loading slot is left alone";
    EXPECT_EQ(own().shoeStates[1], PLAYERLOADER_SHOE_EMPTY);
    Flush();
    EXPECT_EQ(own().shoeStates[0], PLAYERLOADER_SHOE_CURRENT);
    EXPECT_EQ(std::u16string(own().ShoeSlot(0)->fileName), u"shoe_100_02.iff") << "slot 0 loaded again";
    EXPECT_EQ(own().shoeStates[1], PLAYERLOADER_SHOE_EMPTY);
    EXPECT_EQ(Shown(), "shoe_100_02.iff");
    EXPECT_EQ(own().pendingLook, nullptr);
}

// A pair that cannot load would have kept the look waiting for good: it goes ahead without it.
TEST_F(PlayerShoesTest, AMissingPairLetsTheWaitingLookGoAhead)
{
    Flush();
    PLAYER_RECORD look = Look(4);  // "shoe_100_04.iff" is not in the folder
    const int32_t queued = TextureQueue_GetQueuedCount();
    own().ChangeAppearance(player.get(), &look);
    Loading_WaitIdle(Loading_GetManager());
    EXPECT_EQ(own().pendingLook, nullptr);
    EXPECT_GT(TextureQueue_GetQueuedCount(), queued);
    EXPECT_EQ(own().shoeStates[0], PLAYERLOADER_SHOE_CURRENT) << "the shown pair stays";
    EXPECT_EQ(own().shoeStates[1], PLAYERLOADER_SHOE_EMPTY);
    EXPECT_EQ(Shown(), "shoe_100_01.iff");
}

// The dunk contest's own uniforms: a player without a team wears "999" and the white pair; a cut
// or body type outside the cloth table reads as the v neck or the regular body.
TEST_F(PlayerLoaderTest, AContestantWithoutATeamWearsNumber999AndTheTableHoldsBadCuts)
{
    SetGame(7, 4);
    player->team = nullptr;
    struct CASE {
        int32_t cut;
        uint32_t bodyBits;
        const char16_t* cloth;
    };
    const CASE cases[] = {
        {0, 0, u"cloth_u_thin.iff"}, {4, 2, u"cloth_wishbone_fat.iff"}, {1, 1, u"cloth_v_reg.iff"},
        {7, 0, u"cloth_v_thin.iff"}, {2, 3, u"cloth_vtri_reg.iff"}, {-1, 2, u"cloth_v_fat.iff"},
    };
    for (const CASE& c : cases) {
        player->uniformNumber = c.cut;
        player->copy.word112 = c.bodyBits << 5;
        ASSERT_EQ(loader->Bind(player.get(), 0), 1);
        EXPECT_EQ(FileOf(PLAYERLOADER_SLOT_UNIFORM), u"ud999.iff");
        EXPECT_EQ(FileOf(PLAYERLOADER_SLOT_FONT), u"fud999.iff");
        EXPECT_EQ(FileOf(PLAYERLOADER_SLOT_CLOTH), c.cloth) << "cut " << c.cut << " body " << c.bodyBits;
        EXPECT_EQ(loader->shoeId, 0);
        loader->Release();
    }
}

}  // namespace
