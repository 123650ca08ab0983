// A writer-made mesh font for the text object tests: a FONT2 scene whose one font record has the
// glyphs a-z, A-Z, digits, space, '.', '|' and the fallback glyph 0, advance 10 each (a space 5),
// one kerning pair (A then V: -2), metrics line 2 + |-0.5|, baseline 0.75. It has no glyph mesh
// or materials, so drawing lays out and moves the pen without recording draws.
#pragma once

#include <vector>

#include "common/code/txt/gametext.h"
#include "gfx/font2.h"
#include "gfx/model.h"
#include "tests/common/txt/text_fixture.h"
#include "tools/scene/scene.h"

inline SCENE_FONT TextTest_FontDesc()
{
    SCENE_FONT f;
    f.metrics[0] = 1.0f;
    f.metrics[1] = 1.0f;
    f.metrics[2] = 2.0f;
    f.metrics[3] = -0.5f;
    f.metrics[4] = 0.75f;
    auto add = [&](uint16_t c, float advance) {
        SCENE_FONT_GLYPH g;
        g.character = c;
        g.smallPart = c % 4;
        g.largePart = c % 4;
        g.advance = advance;
        if (c == u'A') g.kerning = {{u'V', -2.0f}, {u'W', -1.0f}};
        f.glyphs.push_back(g);
    };
    add(0, 7.0f);
    add(u' ', 5.0f);
    add(u'.', 10.0f);
    add(u'|', 10.0f);
    for (uint16_t c = u'0'; c <= u'9'; ++c) add(c, 10.0f);
    for (uint16_t c = u'A'; c <= u'Z'; ++c) add(c, 10.0f);
    for (uint16_t c = u'a'; c <= u'z'; ++c) add(c, 10.0f);
    return f;
}

inline std::vector<uint8_t> TextTest_FontArchive(NAME_HASH name, const SCENE_FONT& font)
{
    SCENE_DESC d;
    d.name = u"font";
    d.fonts.push_back(font);
    return Scene_WriteArchive(d, name, RESOURCE_TYPE_FONT2);
}

class FontTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        Model_RegisterHandlers(Resource_GetGlobal());
    }
    void TearDown() override
    {
        context.Unload();
        Model_UnregisterHandlers();
        TextTest::TearDown();
    }
    // Loads the font archive as fonts.iff would be; the font record of its one model, or null.
    FONT2* LoadFont(NAME_HASH name, const SCENE_FONT& desc = TextTest_FontDesc())
    {
        std::vector<uint8_t> bytes = TextTest_FontArchive(name, desc);
        EXPECT_TRUE(Archive_SaveFile(tmp / "fonts.iff", bytes));
        std::u16string path = TextTest_Widen(tmp / "fonts.iff");
        if (!Resource_LoadContext(Resource_GetGlobal(), &context, FONT_PACKAGE, path.c_str(), 0, nullptr, nullptr,
                                  nullptr, 0, u"t", 1)) {
            lastError = context.errorText;
            return nullptr;
        }
        void* model = Resource_Query(Resource_GetGlobal(), 0,
                                     RESOURCE_KEY{RESOURCE_CLASS_DRAM, FONT_PACKAGE, name, RESOURCE_TYPE_FONT2, nullptr, 0});
        return FontGlyph_Get(model, 0);
    }
    ZQSTATICCONTEXT context;
};
