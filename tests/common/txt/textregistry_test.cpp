/*
 * Checks how a text id is turned into characters. The registry holds a key and a list of databases
 * ordered by priority; each database takes the table stored under that key, and a lookup walks the
 * list until one has a text for the id. Tables are stored with offsets, verified by
 * TextTable_Check, turned into usable pointers in place by TextTable_FixUp and put back by
 * TextTable_Restore. Many tests therefore set the key, add databases and look up ids, while the
 * later ones damage stored tables and expect a refusal.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/code/txt/textregistry.h"
#include "tests/common/txt/text_fixture.h"

namespace {

using TextRegistryTest = TextTest;

// Ids asked for and not found are noted once each while a table is listed, so a screen's missing
// words can be named; with no table at all nothing is noted.
TEST_F(TextRegistryTest, MissingIdsAreNotedOnceEachWhileATableIsListed)
{
    TEXT_REGISTRY* r = TextRegistry_Get();
    EXPECT_EQ(Lookup(0x301), u"TEXT NOT FOUND");
    EXPECT_EQ(TextRegistry_MissingCount(r), 0) << "no table: nothing to note";
    TextRegistry_SetKey(r, TEXT_KEY_TEXT);
    AddDatabase({{0x101, u"here"}}, 1000);
    // 0x101 is found and 0x301 is asked for twice, so the list ends up with 0x301 and 0x501, in
    // the order of the first miss.
    for (uint32_t id : {0x301u, 0x101u, 0x501u, 0x301u}) Lookup(id);
    ASSERT_EQ(TextRegistry_MissingCount(r), 2);
    EXPECT_EQ(TextRegistry_GetMissing(r, 0), 0x301u);
    EXPECT_EQ(TextRegistry_GetMissing(r, 1), 0x501u);
    EXPECT_EQ(TextRegistry_GetMissing(r, 2), 0u) << "past the list";
    TextRegistry_ClearMissing(r);
    EXPECT_EQ(TextRegistry_MissingCount(r), 0);
    // Asks for twice as many ids as the list holds. The step of 2 keeps them odd, so that no two
    // become the same id once the low bit is set.
    for (uint32_t id = 0; id < 2u * TEXT_MISSING_LIMIT; ++id) Lookup(0x1001u + 2u * id);
    EXPECT_EQ(TextRegistry_MissingCount(r), TEXT_MISSING_LIMIT) << "the first ones are kept";
    EXPECT_EQ(TextRegistry_GetMissing(r, TEXT_MISSING_LIMIT - 1), 0x1001u + 2u * (TEXT_MISSING_LIMIT - 1));
    TextRegistry_Reset();
    EXPECT_EQ(TextRegistry_MissingCount(r), 0) << "a reset forgets them";
}

TEST_F(TextRegistryTest, EmptyRegistryFindsNothing)
{
    EXPECT_EQ(Lookup(0x101), u"TEXT NOT FOUND");
    EXPECT_EQ(Lookup(0xFFFFFFFF), u"TEXT NOT FOUND");
}

TEST_F(TextRegistryTest, LowerPriorityValueIsSearchedFirst)
{
    TextRegistry_SetKey(TextRegistry_Get(), TEXT_KEY_TEXT);
    AddDatabase({{0x101, u"language"}, {0x201, u"only language"}}, 1000, "lang");
    // This database has no 0x201, so the search goes on to the language one for that id; a hit in
    // a database of lower value hides only the ids it really has.
    AddDatabase({{0x101, u"skin"}}, 900, "skin");
    EXPECT_EQ(Lookup(0x101), u"skin") << "the skin database (900) is searched before the language one (1000)";
    EXPECT_EQ(Lookup(0x201), u"only language");
    EXPECT_EQ(Lookup(0x301), u"TEXT NOT FOUND");
}

TEST_F(TextRegistryTest, EqualPriorityGoesBeforeOthers)
{
    TextRegistry_SetKey(TextRegistry_Get(), TEXT_KEY_TEXT);
    AddDatabase({{0x101, u"first"}}, 1000, "a");
    // With equal values the database added later is searched first, so it can replace texts of an
    // earlier one.
    AddDatabase({{0x101, u"second"}}, 1000, "b");
    EXPECT_EQ(Lookup(0x101), u"second");
}

TEST_F(TextRegistryTest, IdsAboveTheSignBitAreFound)
{
    TextRegistry_SetKey(TextRegistry_Get(), TEXT_KEY_TEXT);
    // Ids must be ordered and compared as unsigned. As signed numbers, 0x80000001 and 0xFFFFFFFF
    // would be negative and sort before 0x11, and a search over sorted entries could miss them.
    AddDatabase({{0x00000011, u"low"}, {0x80000001, u"high"}, {0xFFFFFFFF, u"top"}, {0x7FFFFFFF, u"mid"}}, 1000);
    EXPECT_EQ(Lookup(0x80000001), u"high");
    EXPECT_EQ(Lookup(0xFFFFFFFF), u"top");
    EXPECT_EQ(Lookup(0x7FFFFFFF), u"mid");
    EXPECT_EQ(Lookup(0x00000011), u"low");
}

TEST_F(TextRegistryTest, EmptyTablesFindNothing)
{
    TextRegistry_SetKey(TextRegistry_Get(), TEXT_KEY_TEXT);
    AddDatabase({}, 1000);
    EXPECT_EQ(Lookup(0x101), u"TEXT NOT FOUND");
    // Builds a table that claims one entry but has 0 as its entries offset. The check accepts this
    // as a table without entries, so the fix-up, the search and the restore must all cope with it
    // despite the count.
    std::vector<uint8_t> block = TextTable_WriteBlock({{0x101, u"x"}});
    uint32_t zero = 0;
    std::memcpy(&block[8], &zero, 4);  // entries offset 0, count 1
    ASSERT_TRUE(TextTable_Check(block.data(), static_cast<uint32_t>(block.size()), nullptr));
    TEXT_TABLE* t = reinterpret_cast<TEXT_TABLE*>(block.data());
    TextTable_FixUp(t);
    EXPECT_EQ(TextTable_Find(t, 0x101), nullptr);
    TextTable_Restore(t);
}

TEST_F(TextRegistryTest, EntryWithoutTextDoesNotHideAnotherDatabase)
{
    TextRegistry_SetKey(TextRegistry_Get(), TEXT_KEY_TEXT);
    AddDatabase({{0x101, u"language"}}, 1000, "lang");
    // The false marks an entry that has an id but no text. The skin database is searched first and
    // does contain 0x101, yet the search must move on to the language one.
    TEXT_TABLE_ROW hollow{0x101, u"", false};
    AddDatabase({hollow, {0x301, u"x"}, TEXT_TABLE_ROW{0x401, u"", false}}, 900, "skin");
    EXPECT_EQ(Lookup(0x101), u"language");
    EXPECT_EQ(Lookup(0x401), u"TEXT NOT FOUND") << "never a null text";
}

TEST_F(TextRegistryTest, SettingTheKeyReReadsEveryDatabase)
{
    // One archive with tables under two keys; a second instance of the handler takes the patch type.
    TEXT_DATABASE_RESOURCE_HANDLER patchHandler;
    patchHandler.type = TEXT_TABLE_TYPE_PATCH;
    ResourceHandler_Link(&handlers, &patchHandler);
    ARCHIVE_WRITER w;
    uint32_t block = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    w.SetData(w.AddResource(TEXT_KEY_TEXT, TEXT_TABLE_TYPE_MAIN), block, TextTable_WriteBlock({{0x101, u"text"}}));
    w.SetData(w.AddResource(0x1234, TEXT_TABLE_TYPE_PATCH), block, TextTable_WriteBlock({{0x101, u"other"}}));
    ZQSTATICCONTEXT* c = LoadTables("two.iff", w.WriteStatic(), 0x77);
    ASSERT_NE(c, nullptr) << lastError;
    // The database lives in the fixture's container because the registry keeps a pointer to it and
    // changes its table when the key changes.
    TEXT_DATABASE& d = databases.emplace_back();
    TextDatabase_Construct(&d);
    TextDatabase_InitFromContext(&d, c, 0x77, nullptr, 1000);
    TEXT_REGISTRY* r = TextRegistry_Get();
    // Added while the wanted key is not set yet, so it is the SetKey below that makes the database
    // read its table.
    TextRegistry_AddDatabase(r, &d);
    EXPECT_EQ(TextRegistry_SetKey(r, TEXT_KEY_TEXT), 1);
    EXPECT_EQ(Lookup(0x101), u"text");
    TEXT_TABLE* before = d.table;
    EXPECT_EQ(TextRegistry_SetKey(r, TEXT_KEY_TEXT), 1);
    EXPECT_EQ(d.table, before) << "the same key changes nothing";
    EXPECT_EQ(TextRegistry_SetKey(r, 0x1234), 1);
    EXPECT_EQ(Lookup(0x101), u"other") << "a patch-type table serves when there is no main one";
    // The call still returns 1 although no table has this key; the database just ends up with
    // nothing to search.
    EXPECT_EQ(TextRegistry_SetKey(r, 0x9999), 1);
    EXPECT_EQ(Lookup(0x101), u"TEXT NOT FOUND") << "a key the context lacks leaves no stale table";
}

TEST_F(TextRegistryTest, RemovedDatabaseIsNoLongerSearched)
{
    TextRegistry_SetKey(TextRegistry_Get(), TEXT_KEY_TEXT);
    TEXT_DATABASE* d = AddDatabase({{0x101, u"here"}}, 1000);
    EXPECT_EQ(Lookup(0x101), u"here");
    // Removal only takes the database off the search list. Its table remains loaded and still
    // belongs to the database.
    TextRegistry_RemoveDatabase(TextRegistry_Get(), d);
    EXPECT_EQ(Lookup(0x101), u"TEXT NOT FOUND");
    EXPECT_NE(d->table, nullptr) << "its table stays as it was";
}

TEST_F(TextRegistryTest, LockedLookupHandsBackTheLock)
{
    TextRegistry_SetKey(TextRegistry_Get(), TEXT_KEY_TEXT);
    AddDatabase({{0x101, u"here"}}, 1000);
    TEXT_LOOKUP l;
    // The lookup returns with the registry's lock handed over in l, so the text is read before
    // TextLookup_Release, which clears both the text and the lock.
    TextRegistry_LookupLocked(TextRegistry_Get(), &l, 0x101);
    EXPECT_EQ(std::u16string(l.text), u"here");
    EXPECT_EQ(l.lock, &TextRegistry_Get()->lock);
    TextLookup_Release(&l);
    EXPECT_EQ(l.text, nullptr);
    EXPECT_EQ(l.lock, nullptr);
}

// Stored tables that lie about their layout are refused before anything is changed.
TEST_F(TextRegistryTest, DamagedTablesAreRefusedAndLeftAsStored)
{
    const std::vector<uint8_t> good = TextTable_WriteBlock({{0x101, u"ab"}, {0x201, u"cd"}});
    ASSERT_TRUE(TextTable_Check(good.data(), static_cast<uint32_t>(good.size()), nullptr));
    // Each row overwrites one 32-bit word of a valid table. The count is at byte 4, the offset of
    // the entries at 8, and the first entry at 48, with its id followed by its text offset.
    // Raising the first id to 0x301 puts it after the second, 0x201.
    struct CASE {
        const char* what;
        uint32_t at;
        uint32_t value;
        const char* error;
    } cases[] = {
        {"negative count", 4, 0xFFFFFFFFu, "text table: negative entry count"},
        {"count past the block", 4, 1000, "text table: the entry array runs past the block"},
        {"entries outside", 8, 0x10000, "text table: the entry array lies outside the block"},
        {"text outside", 48 + 4, 0x10000, "text table: a text offset lies outside the block"},
        {"text odd", 48 + 4, 16 + 2, "text table: a text is not aligned to its characters"},
        {"unsorted", 48, 0x301, "text table: entries are not sorted by id"},
        {"entries under the lock", 8, 5, "text table: the entry array overlaps the table header"},
        {"text over the entries", 48 + 4, 0xFFFFFFFDu, "text table: a text overlaps the table header or the entries"},
    };
    for (const CASE& k : cases) {
        std::vector<uint8_t> bad = good;
        std::memcpy(&bad[k.at], &k.value, 4);
        const std::vector<uint8_t> before = bad;
        const char* error = nullptr;
        EXPECT_FALSE(TextTable_Check(bad.data(), static_cast<uint32_t>(bad.size()), &error)) << k.what;
        EXPECT_STREQ(error, k.error) << k.what;
        // The check must not write to the block, even when it finds the damage late.
        EXPECT_EQ(bad, before) << k.what;
    }
    // A text whose terminator lies past the end of the block.
    std::vector<uint8_t> cut = good;
    // The last text is stored at the end, so four bytes less take away its terminator while the
    // header and entries stay valid.
    cut.resize(cut.size() - 4);
    const char* error = nullptr;
    EXPECT_FALSE(TextTable_Check(cut.data(), static_cast<uint32_t>(cut.size()), &error));
    EXPECT_STREQ(error, "text table: a text is not terminated inside the block");
    // Through an archive load: the load fails and nothing of it stays.
    std::vector<uint8_t> unsorted = TextTable_WriteBlock({{0x201, u"b"}, {0x101, u"a"}}, false);
    ARCHIVE_WRITER w;
    uint32_t block = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    w.SetData(w.AddResource(TEXT_KEY_TEXT, TEXT_TABLE_TYPE_MAIN), block, unsorted);
    EXPECT_EQ(LoadTables("bad.iff", w.WriteStatic(), 0x55), nullptr);
}

// The fix-up writes the header and the entries in place, so the table's own address must be
// aligned, whatever offset the archive gave the resource.
TEST_F(TextRegistryTest, TableAtAnOddAddressIsRefused)
{
    const std::vector<uint8_t> table = TextTable_WriteBlock({{0x101, u"ab"}});
    // The vector's words are aligned, so one byte past its start is certain to be misaligned. The
    // two spare words leave room for the shift and for a size that is not a multiple of 4.
    std::vector<uint32_t> words(table.size() / 4 + 2, 0);
    uint8_t* odd = reinterpret_cast<uint8_t*>(words.data()) + 1;
    std::memcpy(odd, table.data(), table.size());
    const char* error = nullptr;
    EXPECT_FALSE(TextTable_Check(odd, static_cast<uint32_t>(table.size()), &error));
    EXPECT_STREQ(error, "text table: the table is not aligned to its words");

    // Through an archive whose record places the table one byte into its block.
    std::vector<uint8_t> padded(table.size() + 1, 0);
    std::memcpy(padded.data() + 1, table.data(), table.size());
    ARCHIVE_WRITER w;
    uint32_t block = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    w.SetData(w.AddResource(TEXT_KEY_TEXT, TEXT_TABLE_TYPE_MAIN), block, padded);
    ARCHIVE_LAYOUT layout;
    std::vector<uint8_t> bytes = w.WriteStatic(&layout);
    // The word after the first record holds the offset of the resource's data. It is copied out
    // and back because a byte vector promises no alignment at that position, and adding 1 skips
    // the padding byte in front of the table.
    uint32_t offset;
    std::memcpy(&offset, &bytes[layout.records[0] + sizeof(RESOURCE_RECORD)], 4);
    ++offset;
    std::memcpy(&bytes[layout.records[0] + sizeof(RESOURCE_RECORD)], &offset, 4);
    EXPECT_EQ(LoadTables("odd.iff", bytes, 0x55), nullptr);
}

TEST_F(TextRegistryTest, FixUpAndRestoreRoundTrip)
{
    const std::vector<uint8_t> stored = TextTable_WriteBlock({{0x101, u"ab"}, {0x201, u"cd"}, {0x301, u"", false}});
    // The fix-up overwrites the offsets, so it works on a copy and stored remains for the
    // comparison at the end.
    std::vector<uint8_t> block = stored;
    TEXT_TABLE* t = reinterpret_cast<TEXT_TABLE*>(block.data());
    TextTable_FixUp(t);
    ASSERT_NE(TextTable_Find(t, 0x201), nullptr);
    EXPECT_EQ(std::u16string(TextTable_Find(t, 0x201)->text), u"cd");
    // FindLocked returns the entry itself, so an id without a text gives an entry whose text is
    // null, whereas an id that is not in the table gives no entry at all.
    EXPECT_EQ(TextTable_FindLocked(t, 0x301)->text, nullptr);
    EXPECT_EQ(TextTable_Find(t, 0x401), nullptr);
    TextTable_Restore(t);
    // Restoring has to bring back every byte, including the empty offset of the entry without a
    // text.
    EXPECT_EQ(block, stored);
}

}  // namespace

namespace {

// A database that loads its own file takes the member named by the registry's key, or the one
// named English when there is none.
TEST_F(TextRegistryTest, OwnFileDatabaseFallsBackToEnglish)
{
    ARCHIVE_WRITER english;
    uint32_t block = english.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    english.SetData(english.AddResource(TEXT_KEY_ENGLISH, TEXT_TABLE_TYPE_MAIN), block,
                    TextTable_WriteBlock({{0x101, u"from English"}}));
    ASSERT_TRUE(Archive_SaveFile(tmp / "own_english.iff", english.WriteStatic()));
    std::vector<CONTEXTSET_REGION> regions;
    uint32_t arena = 0;
    // Works out the memory regions and arena size that the context set needs to hold its one
    // member.
    Archive_FitContextSet({&english}, &regions, &arena);
    std::u16string member = TextTest_Widen(tmp / "own_english.iff");
    ASSERT_TRUE(Archive_SaveFile(tmp / "own.iff",
                                 Archive_WriteContextSet(regions, {{TEXT_KEY_ENGLISH, member}}, arena, 16)));
    // A database that loads its own file goes through the global resource context, so the handler
    // for text tables has to be linked there for this test.
    ResourceHandler_Link(&Resource_GetGlobal()->handlers, TextRegistry_GetHandler());
    TEXT_DATABASE& d = databases.emplace_back();
    TextDatabase_Construct(&d);
    std::u16string path = TextTest_Widen(tmp / "own.iff");
    TextDatabase_InitFromFile(&d, path.c_str(), 0x0A11, u"own", 1000);
    // The file was opened before any key was set, so the member is chosen now. The set has only
    // the English one, which is taken in place of the missing key.
    TextRegistry_SetKey(TextRegistry_Get(), TEXT_KEY_TEXT);
    TextRegistry_AddDatabase(TextRegistry_Get(), &d);
    EXPECT_EQ(d.ownsFile, 1);
    EXPECT_EQ(Lookup(0x101), u"from English") << "no member named TEXT: the English one";
    // The database leaves the registry before it is unloaded, so that no lookup can reach it once
    // its table is gone.
    TextRegistry_RemoveDatabase(TextRegistry_Get(), &d);
    TextDatabase_Unload(&d);
    EXPECT_EQ(d.table, nullptr);
    // Puts the handler back on the fixture's own list, where the other tests expect it.
    ResourceHandler_Unlink(TextRegistry_GetHandler());
    ResourceHandler_Link(&handlers, TextRegistry_GetHandler());
}

}  // namespace
