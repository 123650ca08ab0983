// Text databases over archives of text tables, as the game's text databases load them: the
// text registry's resource handler checks and fixes up each main table, the database finds the
// table named by the registry's key, and every lookup through the registry answers with text
// inside the table (or none). The archive's unload gives every table back as stored.
#include <cstring>

#include "common/code/txt/textregistry.h"
#include "tools/fuzz/fuzz_resource.h"
#include "tools/text/textwriter.h"

namespace {

constexpr NAME_HASH kPackage = 0x7E470000u;

std::vector<uint8_t> Tables(const std::vector<std::pair<NAME_HASH, std::vector<TEXT_TABLE_ROW>>>& tables)
{
    ARCHIVE_WRITER w;
    const uint32_t block = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    for (const auto& t : tables) w.SetData(w.AddResource(t.first, TEXT_TABLE_TYPE_MAIN), block, TextTable_WriteBlock(t.second));
    return w.WriteStatic();
}

void Seeds(std::vector<FUZZ_INPUT>* out)
{
    out->push_back(Tables({{TEXT_KEY_TEXT, {{0x101, u"Hello"}, {0x201, u"{0} and {1}"}, {0x80000001, u"high"}}}}));
    out->push_back(Tables({{TEXT_KEY_TEXT, {{0x101, u"text"}, {0x103, u"", false}}},
                           {TEXT_KEY_ENGLISH, {{0x101, u"english"}, {0x301, u"only here"}}}}));
    out->push_back(Tables({{TEXT_KEY_ENGLISH, {}}, {0x1234u, {{0x501, u"other"}}}}));
}

// Every id a lookup may hit: those of the tables the archive holds, and a few others.
void LookUpAll(const std::vector<uint32_t>& ids)
{
    for (uint32_t id : ids) {
        TEXT_LOOKUP l;
        TextRegistry_LookupLocked(TextRegistry_Get(), &l, id);
        if (l.text != nullptr) {
            size_t n = 0;
            while (l.text[n] != 0 && n < 0x10000) ++n;  // reads up to the terminator: inside the block
        }
        TextLookup_Release(&l);
        TextRegistry_Lookup(TextRegistry_Get(), &l, id);
    }
}

void Run(const uint8_t* data, uint32_t size)
{
    static FUZZ_RESOURCE_ENV env;
    static const bool started = [] {
        Resource_RegisterHandler(&env.global, TextRegistry_GetHandler());
        return true;
    }();
    (void)started;
    FUZZ_CHECK(Fuzz_WriteFile(Fuzz_ScratchPath("text.iff"), data, size), "scratch file not written");
    const std::u16string path = FUZZ_RESOURCE_ENV::Path("text.iff");
    const uint32_t before = env.heap.GetAllocatedCount();
    std::vector<uint8_t> stored;
    {
        ZQSTATICCONTEXT context;
        if (Resource_LoadContext(&env.global, &context, kPackage, path.c_str(), 0, nullptr, nullptr, env.work.get(),
                                 RESOURCE_WORK_BUFFER_MIN, u"fuzz", 1)) {
            std::vector<uint32_t> ids = {0, 1, 0x101, 0xFFFFFFFFu};
            RESOURCE_DIRECTORY* dir = context.directory;
            for (uint32_t i = 0; i < dir->resourceCount && i < 64; ++i) {
                TEXT_TABLE* t = static_cast<TEXT_TABLE*>(Resource_FindBlock(dir, dir->resources[i], RESOURCE_CLASS_DRAM));
                if (t == nullptr || dir->resources[i]->type != TEXT_TABLE_TYPE_MAIN) continue;
                for (int32_t k = 0; t->entries != nullptr && k < t->count && k < 64; ++k) ids.push_back(t->entries[k].id);
            }
            TEXT_DATABASE d;
            TextDatabase_Construct(&d);
            TextDatabase_InitFromContext(&d, &context, kPackage, u"fuzz", 1000);
            TextRegistry_AddDatabase(TextRegistry_Get(), &d);
            for (NAME_HASH key : {TEXT_KEY_TEXT, TEXT_KEY_ENGLISH, 0x1234u}) {
                TextRegistry_SetKey(TextRegistry_Get(), key);
                LookUpAll(ids);
            }
            TextRegistry_RemoveDatabase(TextRegistry_Get(), &d);
            TextDatabase_Destroy(&d);
            FUZZ_CHECK(Resource_UnloadRootContext(&env.global, kPackage) == 1, "the loaded context is not a root");
        }
    }
    TextRegistry_Reset();
    env.CheckClean(before, "a text database archive");
}

const FUZZ_TARGET kTarget = {"textdatabase", Seeds, Run, 1u << 15};

}  // namespace

FUZZ_REGISTER(kTarget)
