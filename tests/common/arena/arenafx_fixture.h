// What the arena-effect tests share: a 640 x 448 perspective view made current (whatever the
// display), and the effects' stand-alone textures written by their writer into an archive of
// their own, loaded under a package of the test's and unloaded with it. Header only.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "gfx/texture.h"
#include "gfx/view.h"
#include "tests/support/temp_folder.h"
#include "tools/archive/archive.h"
#include "zqresource/context.h"
#include "zqresource/resource.h"

inline void ArenaFxTest_MakeView(CAMERA_VIEW* view, const VECTOR4& eye, const VECTOR4& target)
{
    View_InitPerspective(view, nullptr);
    const float viewport[8] = {0.0f, 0.0f, 0.0f, 0.0f, 640.0f, 448.0f, 1.0f, 0.0f};
    View_SetViewport(view, viewport);
    const float volume[8] = {-320.0f, 224.0f, -32.0f, 0.0f, 320.0f, -224.0f, -100000.0f, 0.0f};
    View_SetVolume(view, volume);
    View_LookAt(view, &eye, &target);
    View_Apply(view);
}

class ARENAFX_TEXTURES {
public:
    explicit ARENAFX_TEXTURES(NAME_HASH package) : m_package(package) {}
    ~ARENAFX_TEXTURES() { Unload(); }
    // Before the texture handler goes, so that each texture is let go through it.
    void Unload()
    {
        if (m_loaded) Resource_UnloadRootContext(Resource_GetGlobal(), m_package);
        m_loaded = 0;
    }
    ARENAFX_TEXTURES(const ARENAFX_TEXTURES&) = delete;
    ARENAFX_TEXTURES& operator=(const ARENAFX_TEXTURES&) = delete;

    // The writers' textures (blocks 0 DRAM, 1 VRAM) loaded; fails the test when they are not.
    template <typename... ADD> void Load(ADD... add)
    {
        ARCHIVE_WRITER w;
        w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
        (add(&w), ...);
        ASSERT_TRUE(Archive_SaveFile(m_tmp / "textures.iff", w.WriteStatic()));
        const std::string path = m_tmp / "textures.iff";
        const std::u16string wide(path.begin(), path.end());
        m_loaded = Resource_LoadContext(Resource_GetGlobal(), &m_context, m_package, wide.c_str(), 0, nullptr, nullptr,
                                        nullptr, 0, u"t", 1);
        ASSERT_EQ(m_loaded, 1);
    }

private:
    NAME_HASH m_package;
    TEMP_FOLDER m_tmp;
    ZQSTATICCONTEXT m_context;
    int32_t m_loaded = 0;
};
