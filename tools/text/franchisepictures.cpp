#include "tools/text/franchisepictures.h"

#include <string>

#include "hpl/code/menus/developmentscreens.h"
#include "hpl/code/menus/offseasontasks.h"
#include "hpl/code/menus/rewardcamps.h"
#include "tools/archive/archive.h"
#include "tools/menus/menuwriters.h"

namespace {

struct FAMILY {
    const char16_t* stem;
    int32_t count;
    uint32_t ground;  // the picture's background
    uint32_t mark;    // the shape that tells one picture of the family from another
};

// Drills on a wooden floor with a ball, camps on a court blue with a cone, tasks on a desk grey
// with a page.
constexpr FAMILY kFamilies[] = {
    {u"drillpic", DEVELOPMENT_CHALLENGES, 0xFFC08A4Cu, 0xFFE0601Cu},
    {u"camppic", REWARD_CAMPS, 0xFF28508Cu, 0xFFF0C030u},
    {u"taskpic", OFFSEASON_TASKS, 0xFF505860u, 0xFFF0F0E8u},
};

NAME_HASH Name(const char16_t* stem, int32_t n)
{
    std::u16string s(stem);
    s += u'_';
    s += static_cast<char16_t>(u'0' + n / 10);
    s += static_cast<char16_t>(u'0' + n % 10);
    return Hash_Wide(s.c_str());
}

// A picture: its family's ground with a border line, the mark placed along a diagonal by the
// number, and n + 1 ticks along the bottom so neighbours differ at a glance.
std::vector<uint32_t> Paint(const FAMILY& f, int32_t n)
{
    constexpr int32_t S = FRANCHISE_PICTURE_SIZE;
    std::vector<uint32_t> t(static_cast<size_t>(S) * S, f.ground);
    const int32_t cx = 6 + (n * 5) % (S - 12), cy = 6 + (n * 3) % (S - 16), r = 5;
    for (int32_t y = 0; y < S; ++y)
        for (int32_t x = 0; x < S; ++x) {
            uint32_t& px = t[static_cast<size_t>(y) * S + x];
            if (x == 0 || y == 0 || x == S - 1 || y == S - 1) px = 0xFF202020u;
            const int32_t dx = x - cx, dy = y - cy;
            if (dx * dx + dy * dy <= r * r) px = f.mark;
            if (y >= S - 5 && y < S - 2 && x >= 2 && x % 3 == 2 && (x - 2) / 3 <= n) px = 0xFFFFFFFFu;
        }
    return t;
}

}  // namespace

std::vector<FRANCHISE_PICTURE> FranchisePictures_Sample()
{
    std::vector<FRANCHISE_PICTURE> out;
    for (const FAMILY& f : kFamilies)
        for (int32_t n = 0; n < f.count; ++n) out.push_back({Name(f.stem, n), Paint(f, n)});
    return out;
}

void FranchisePictures_Add(ARCHIVE_WRITER* writer, uint32_t mainBlock, uint32_t graphicsBlock)
{
    for (const FRANCHISE_PICTURE& p : FranchisePictures_Sample())
        MenuWriter_AddTextureTexelsIn(writer, mainBlock, graphicsBlock, p.name, FRANCHISE_PICTURE_SIZE, FRANCHISE_PICTURE_SIZE,
                                      p.texels);
}
