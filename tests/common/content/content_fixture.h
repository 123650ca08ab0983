// Loads writer-made archives of content resources through one handler into a registry of the
// test's own, and reaches the loaded data, its record and its directory.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/resource_fixture.h"
#include "zqresource/context.h"

constexpr NAME_HASH CONTENT_TEST_PACKAGE = 0xC0C0u;

class CONTENT_ARCHIVE {
public:
    CONTENT_ARCHIVE(RESOURCE_TEST_ENV* env, ZQRESOURCEHANDLER* handler) : m_env(env)
    {
        Resource_RegisterHandler(&env->global, handler);
    }
    ~CONTENT_ARCHIVE() { Unload(); }

    // 1 when the archive loaded (every handler took its record).
    int32_t Load(const std::vector<uint8_t>& bytes)
    {
        Unload();
        const std::u16string path = m_env->Save("content.iff", bytes);
        m_loaded = Resource_LoadContext(&m_env->global, &m_context, CONTENT_TEST_PACKAGE, path.c_str(), 0, nullptr,
                                        nullptr, nullptr, 0, u"t", 1);
        return m_loaded;
    }
    void Unload()
    {
        if (m_loaded) Resource_UnloadRootContext(&m_env->global, CONTENT_TEST_PACKAGE);
        m_loaded = 0;
    }
    void* Data(NAME_HASH name, NAME_HASH type)
    {
        return Resource_Query(&m_env->global, 0, RESOURCE_KEY{RESOURCE_CLASS_DRAM, CONTENT_TEST_PACKAGE, name, type, nullptr, 0});
    }
    RESOURCE_RECORD* Record(NAME_HASH name, NAME_HASH type)
    {
        return Resource_Find(&m_env->global, nullptr, CONTENT_TEST_PACKAGE, name, type);
    }
    RESOURCE_DIRECTORY* Directory() { return m_context.directory; }

private:
    RESOURCE_TEST_ENV* m_env;
    ZQSTATICCONTEXT m_context;
    int32_t m_loaded = 0;
};

// A writer whose block 0 is the main-memory block the content handlers read.
inline ARCHIVE_WRITER Content_MainBlockWriter()
{
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
    return w;
}
