// Online skins: a package from memory or a file, its table's entries made addresses, menu values
// by the selected notice's pending word, the "skin" text database replaced by the next skin's,
// bad tables refused; and the privacy text's own refusal of a text longer than its buffer.
#include "common/code/online/skindata.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/online/crypto.h"
#include "common/code/online/onlineprivacy.h"
#include "common/code/onlineclient/onlinenotices.h"
#include "common/code/txt/textregistry.h"
#include "tests/common/online/online_fixture.h"
#include "tools/frontend/frontendwriter.h"
#include "tools/online/onlinewriter.h"
#include "zqresource/context.h"

namespace {

// The skin device is mounted after the base fixture is ready and dismantled before the base tears
// down, so a test body always starts with the device mounted and no skin loaded.
class SkinTest : public OnlineResourceTest {
protected:
    void SetUp() override
    {
        OnlineResourceTest::SetUp();
        SkinData_MountDevice();
    }
    void TearDown() override
    {
        // Unmounting also unloads a skin that is still loaded, so tests need not unload their own.
        // The record is cleared by its own call, which keeps the name and digest one test stores
        // from reaching the next.
        SkinData_Unmount();
        SkinData_ClearRecord();
        OnlineResourceTest::TearDown();
    }
    static int32_t Load(const char16_t* name, const std::vector<uint8_t>& archive)
    {
        return SkinData_LoadFromMemory(name, archive.data(), static_cast<uint32_t>(archive.size()));
    }
    static int32_t SkinDatabases()
    {
        // The registry is a circular list whose head is a sentinel, so the walk ends on returning
        // to the head's address. A database may have a null label, and building a u16string from
        // null is undefined, hence the test before the comparison.
        int32_t n = 0;
        TEXT_REGISTRY* r = TextRegistry_Get();
        for (TEXT_DATABASE* d = r->head.next; d != &r->head; d = d->next)
            if (d->label != nullptr && std::u16string(d->label) == u"skin") ++n;
        return n;
    }
    // A controller whose top menu is the one named.
    static uint32_t MenuValue(const char16_t* menu)
    {
        // Only the bottom stack slot is filled in. The definition is a local, so the controller
        // may be used only inside this function, which is as long as the query needs it.
        MENU_DEFINITION definition{};
        definition.name = menu;
        auto controller = std::make_unique<MENU_CONTROLLER>();
        controller->stack[0].definition = &definition;
        return SkinData_GetMenuValue(controller.get());
    }
};

TEST_F(SkinTest, AMemorySkinLoadsItsTableWithEntriesAsAddresses)
{
    const std::vector<uint8_t> archive = OnlineWriter_SkinArchive(OnlineWriter_SampleSkin());
    ASSERT_EQ(Load(u"first", archive), 1);
    EXPECT_EQ(std::u16string(SkinData_GetPath()), u"skinmem:first");
    const SKIN_TABLE* table = SkinData_GetTable();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->count, 3u);
    EXPECT_EQ(table->entries[0].menu, Hash_Wide(u"OnlineMenu_Lobby"));
    // The assertion guards the two dereferences below. By this point the loader has turned the
    // word stored in the package into a usable address.
    ASSERT_NE(table->entries[0].entry, nullptr);
    EXPECT_EQ(table->entries[0].entry->resource, Hash_Narrow("skin_lobby_panel"));
    EXPECT_EQ(table->entries[0].entry->count, 2u);
    EXPECT_EQ(table->entries[2].entry, nullptr) << "a pointer word of 0 stays without an entry";
    EXPECT_EQ(SkinData_FindResource(u"OnlineMenu_Friends"), nullptr);
    EXPECT_EQ(SkinData_FindResource(u"OnlineMenu_Unknown"), nullptr);

    struct CASE {
        const char16_t* menu;
        uint32_t pending, value;
    };
    // The lobby entry holds two pairs, so pending words 3 and 4 give 11 and 12 while 5 matches
    // neither and gives 0. The main menu's word 0x30001 needs more than 16 bits, so a lookup that
    // cut it down to 1 would miss 21. A menu without a resource gives 0 for a word that the lobby
    // does match.
    const CASE cases[] = {
        {u"OnlineMenu_Lobby", 3, 11}, {u"OnlineMenu_Lobby", 4, 12},  {u"OnlineMenu_Lobby", 5, 0},
        {u"OnlineMenu_Main", 0x30001u, 21}, {u"OnlineMenu_Friends", 3, 0}, {u"OnlineMenu_Unknown", 3, 0},
    };
    for (const CASE& c : cases) {
        // The notice the menus select: notice 3 of the table, with an insert pending under that word.
        Notices_Reset();
        SERVICE_NOTICE notice = {};
        notice.id = 3;
        notice.pending = c.pending;
        notice.insertFlag = 1;
        Notices_OnReply(0, &notice);
        // The value depends on the selected notice as well as on the menu, so selection has to
        // succeed before the value means anything.
        ASSERT_EQ(Notices_SelectPendingInsert(), 1);
        // Sixteen characters stay within each array: "OnlineMenu_Main" has 15 and its terminator
        // makes 16, while "OnlineMenu_Friends" is merely cut short in the message.
        EXPECT_EQ(MenuValue(c.menu), c.value) << std::string(c.menu, c.menu + 16) << " " << c.pending;
    }
    EXPECT_EQ(SkinData_GetMenuValue(nullptr), 0u);
}

TEST_F(SkinTest, ASecondSkinRemovesTheFirstsTextDatabaseBeforeItsOwn)
{
    const std::vector<uint8_t> archive = OnlineWriter_SkinArchive(OnlineWriter_SampleSkin());
    // Counts are compared with this starting number, so the test does not depend on which
    // databases the registry already holds.
    const int32_t before = SkinDatabases();
    ASSERT_EQ(Load(u"first", archive), 1);
    EXPECT_EQ(SkinDatabases(), before + 1);
    SKIN_SPEC second = OnlineWriter_SampleSkin();
    // Cutting the menus to one makes the second table distinguishable from the first, which has
    // three entries.
    second.menus.resize(1);
    const std::vector<uint8_t> archive2 = OnlineWriter_SkinArchive(second);
    ASSERT_EQ(Load(u"second", archive2), 1);
    EXPECT_EQ(SkinDatabases(), before + 1) << "one skin text database at a time";
    EXPECT_EQ(SkinData_GetTable()->count, 1u);
    EXPECT_EQ(std::u16string(SkinData_GetPath()), u"skinmem:second");
    // An explicit unload must take away all that the load added: the text database, the table
    // pointer and the package's root context.
    SkinData_UnloadPackage();
    EXPECT_EQ(SkinDatabases(), before);
    EXPECT_EQ(SkinData_GetTable(), nullptr);
    EXPECT_EQ(Resource_FindRootContext(Resource_GetGlobal(), SKINDATA_PACKAGE), nullptr);
}

TEST_F(SkinTest, FilesMustExistAndNothingLoadsUnmounted)
{
    const std::vector<uint8_t> archive = OnlineWriter_SkinArchive(OnlineWriter_SampleSkin());
    Save("onlineskin.iff", archive);
    EXPECT_EQ(SkinData_Load(u"missing.iff", 1), 0);
    EXPECT_EQ(SkinData_Load(u"onlineskin.iff", 1), 1);
    EXPECT_EQ(std::u16string(SkinData_GetPath()), u"onlineskin.iff");
    EXPECT_NE(SkinData_GetTable(), nullptr);
    // TearDown unmounts again after this test, so a second unmount in a row has to be harmless.
    SkinData_Unmount();
    EXPECT_EQ(SkinData_GetTable(), nullptr) << "unmounting unloads the skin";
    // The same file loaded a moment ago, so the mount state alone accounts for this refusal. The
    // load from memory is refused in the same way.
    EXPECT_EQ(SkinData_Load(u"onlineskin.iff", 1), 0);
    EXPECT_EQ(Load(u"first", archive), 0);
    EXPECT_EQ(File_FindDevice(Hash_Wide(u"skinmem:")), nullptr);
}

TEST_F(SkinTest, InstallKeepsTheDigestAndLoadsUnderTheRecordsName)
{
    const std::vector<uint8_t> archive = OnlineWriter_SkinArchive(OnlineWriter_SampleSkin());
    // The record begins with the skin's name as UTF-16. The copy includes the terminator, 7 units
    // or 14 bytes, because the name is read back from here to form the path.
    std::memcpy(SkinData_GetRecord(), u"winter", sizeof(u"winter"));
    ASSERT_EQ(SkinData_Install(archive.data(), static_cast<uint32_t>(archive.size())), 1);
    uint8_t digest[CRYPTO_MD5_DIGEST_SIZE];
    // The expected digest covers the whole archive, exactly the bytes handed to the install.
    Crypto_Md5Digest(archive.data(), static_cast<uint32_t>(archive.size()), digest);
    EXPECT_EQ(std::memcmp(SkinData_GetRecord() + SKINDATA_RECORD_DIGEST, digest, sizeof digest), 0);
    EXPECT_EQ(std::u16string(SkinData_GetPath()), u"skinmem:winter");
}

TEST_F(SkinTest, TablesWithCountsOrEntriesOutsideThePackageAreRefused)
{
    const std::vector<uint8_t> good = OnlineWriter_SkinTableBlock(OnlineWriter_SampleSkin().menus);
    // Each case copies the good block and overwrites one 32-bit word at a byte offset, so a
    // refusal can only come from that word. The count is at 0, followed by rows of 8 bytes, a menu
    // hash and then an entry word, which puts the first row's entry word at 8.
    auto With = [&good](uint32_t at, uint32_t word) {
        std::vector<uint8_t> b = good;
        std::memcpy(b.data() + at, &word, 4);
        return b;
    };
    struct CASE {
        const char* what;
        std::vector<uint8_t> table;
    };
    // The huge count is chosen for overflow: 0x20000000 rows of 8 bytes are 2^32 bytes, which
    // wraps to 0 in 32 bits and would pass a careless size check. The pair count sits at 4 + 8 * 3
    // + 4 = 32, after the count, three rows and the first entry's resource hash. The last block
    // has two bytes, fewer than the count itself takes.
    const CASE cases[] = {
        {"a count past the block", With(0, 40)},
        {"a huge count", With(0, 0x20000000u)},
        {"an entry past the end", With(8, static_cast<uint32_t>(good.size()) * 2)},
        {"an entry before the table", With(8, static_cast<uint32_t>(-64))},
        {"an entry inside the table the fix-up rewrites", With(8, 5)},
        {"an entry whose pairs pass the end", With(4 + 8 * 3 + 4, 1000)},
        {"a block too short for its count", {0xFF, 0xFF}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Load(u"bad", OnlineWriter_SkinArchiveOf(c.table, {})), 0);
        // A refused load must also leave no table behind, since callers reach the table through
        // this getter and not through the load's result.
        EXPECT_EQ(SkinData_GetTable(), nullptr);
    }
}

// Privacy text reaches its buffer through the resource loader: a test registers the handler, loads
// a package holding the text, and reads the text back after that package is gone.
class PrivacyTest : public OnlineResourceTest {
protected:
    void TearDown() override
    {
        // The text outlives the package it came from, so unregistering alone would leave it for
        // the next test.
        OnlinePrivacy_Unregister();
        OnlinePrivacy_ClearText();
        OnlineResourceTest::TearDown();
    }
    void LoadText(const std::u16string& text)
    {
        ARCHIVE_WRITER w;
        FrontEndWriter_AddPrivacy(&w, w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16), text.c_str());
        Save("privacy.iff", w.WriteStatic());
        // One static context serves every call, so each load must be finished and unloaded before
        // the next call reuses it.
        static ZQSTATICCONTEXT context;
        Loading_LoadStaticContext(Loading_GetManager(), &context, 0x9A1C0001u, u"privacy.iff", nullptr, nullptr, nullptr,
                                  nullptr, nullptr, u"test", __LINE__);
        // The load has to complete before the unload below, or the text might not have been handed
        // over yet.
        Loading_WaitIdle(Loading_GetManager());
        Loading_UnloadByName(Loading_GetManager(), nullptr, 0x9A1C0001u, nullptr);
    }
};

TEST_F(PrivacyTest, ATextLongerThanTheBufferIsRefusedAndTheTextStays)
{
    OnlinePrivacy_Register();
    LoadText(u"Your data stays yours.");
    EXPECT_EQ(std::u16string(OnlinePrivacy_GetText()), u"Your data stays yours.");
    // The capacity counts the terminator, so this many characters are one too many. One fewer, as
    // in the last load, fills the buffer exactly.
    LoadText(std::u16string(ONLINEPRIVACY_TEXT_CAPACITY, u'x'));
    EXPECT_EQ(std::u16string(OnlinePrivacy_GetText()), u"Your data stays yours.") << "the longer text is refused whole";
    const std::u16string fits(ONLINEPRIVACY_TEXT_CAPACITY - 1, u'y');
    LoadText(fits);
    EXPECT_EQ(std::u16string(OnlinePrivacy_GetText()), fits) << "a text that fills the buffer is taken";
}

}  // namespace
