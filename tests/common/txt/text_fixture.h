// Shared set-up of the text tests: the engine's resource registry started once over the game heap,
// the node pool made fresh for each test, the text registry emptied, and archives written by
// tools/text loaded into the registry's root.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "common/code/txt/texthandle.h"
#include "common/code/txt/textregistry.h"
#include "core/gameheap.h"
#include "core/heapmutex.h"
#include "file/file.h"
#include "tests/support/engine_resources.h"
#include "tests/support/temp_folder.h"
#include "tools/text/textwriter.h"
#include "zqresource/context.h"

inline void TextTest_StartResources() { TestSupport_StartEngineResources(96u << 20); }

inline std::u16string TextTest_Widen(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TextTest_StartResources();
        TextPool_Init(TEXT_POOL_NODES, Main_GetGameHeap());
        poolFull = TextPool_FreeCount();
        TextRegistry_Reset();
        ResourceHandler_Link(&handlers, TextRegistry_GetHandler());
    }
    void TearDown() override
    {
        for (TEXT_DATABASE& d : databases) TextDatabase_Destroy(&d);
        for (ZQSTATICCONTEXT* c : contexts) {
            c->Unload();
            delete c;
        }
        contexts.clear();
        TextRegistry_Reset();
        ResourceHandler_Unlink(TextRegistry_GetHandler());
        TextPool_Shutdown();
    }

    // Loads an archive of text tables under the root; null when the load is refused.
    ZQSTATICCONTEXT* LoadTables(const std::string& name, const std::vector<uint8_t>& bytes, NAME_HASH package)
    {
        std::string path = tmp / name;
        EXPECT_TRUE(Archive_SaveFile(path, bytes));
        ZQSTATICCONTEXT* c = new ZQSTATICCONTEXT();
        std::u16string wide = TextTest_Widen(path);
        if (!Resource_LoadContext(Resource_GetGlobal(), c, package, wide.c_str(), 0, &handlers, nullptr, nullptr, 0,
                                  u"test", 1)) {
            lastError = c->errorText;
            delete c;
            return nullptr;
        }
        contexts.push_back(c);
        return c;
    }

    // A database over a loaded archive holding the table named TEXT.
    TEXT_DATABASE* AddDatabase(const std::vector<TEXT_TABLE_ROW>& rows, int32_t priority, const char* name = "db")
    {
        ZQSTATICCONTEXT* c = LoadTables(std::string(name) + ".iff", TextTable_WriteArchive(rows, TEXT_KEY_TEXT, TEXT_TABLE_TYPE_MAIN),
                                        Hash_Narrow(name));
        EXPECT_NE(c, nullptr);
        databases.emplace_back();
        TEXT_DATABASE* d = &databases.back();
        TextDatabase_Construct(d);
        TextDatabase_InitFromContext(d, c, Hash_Narrow(name), nullptr, priority);
        TextRegistry_AddDatabase(TextRegistry_Get(), d);
        return d;
    }

    static std::u16string Resolve(const TEXT_HANDLE& h)
    {
        char16_t chars[2048];
        ZQSTRINGBUFFER sb(chars, 2048);
        TextHandle_Resolve(&h, &sb);
        StringBuffer_Terminate(&sb);
        return std::u16string(chars, static_cast<size_t>(sb.length));
    }

    static std::u16string Lookup(uint32_t id)
    {
        TEXT_LOOKUP l;
        return TextRegistry_Lookup(TextRegistry_Get(), &l, id)->text;
    }

    TEMP_FOLDER tmp;
    ZQRESOURCEHANDLER_SENTINEL handlers;
    std::vector<ZQSTATICCONTEXT*> contexts;
    std::deque<TEXT_DATABASE> databases;
    uint32_t poolFull = 0;
    const char* lastError = nullptr;
};
