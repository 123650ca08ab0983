#include "tools/menus/titlepicture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/text/fontwriter.h"

namespace {

struct RGB {
    float r, g, b;
};

RGB Mix(RGB a, RGB b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

RGB Hex(uint32_t c)
{
    return {static_cast<float>(c >> 16 & 0xFF), static_cast<float>(c >> 8 & 0xFF), static_cast<float>(c & 0xFF)};
}

// Coverage of a stroke of half width w at distance d, a texel wide edge.
float Stroke(float d, float w, float edge) { return std::clamp((w - std::fabs(d)) / edge + 0.5f, 0.0f, 1.0f); }

// One line of the wordmark: its glyphs placed in screen units, sampled from the rasterised page.
struct WORD_LINE {
    std::u16string text;
    float lineHeight = 0.0f;  // screen units
    float left = 0.0f, baseline = 0.0f;
    float tracking = 0.0f;  // extra space after each letter, in line heights
};

class GLYPH_PAGE {
public:
    bool Make(const std::u16string& characters)
    {
        face_.typeface = FontWriter_TypefacePath(true);
        face_.pageLinePixels = 160.0f;
        face_.levels = 1;
        std::vector<char16_t> list(characters.begin(), characters.end());
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        std::vector<uint8_t> main, graphics;
        std::string error;
        return FontWriter_Write(face_, list, &main, &graphics, &error, &info_);
    }
    const FONT_WRITER_GLYPH* Find(char16_t c) const
    {
        for (const FONT_WRITER_GLYPH& g : info_.glyphs)
            if (g.character == c) return &g;
        return nullptr;
    }
    float Width(const WORD_LINE& line) const
    {
        const float scale = line.lineHeight / face_.lineUnits;
        float w = 0.0f;
        for (char16_t c : line.text)
            if (const FONT_WRITER_GLYPH* g = Find(c)) w += g->advance * scale + line.tracking * line.lineHeight;
        return w - line.tracking * line.lineHeight;
    }
    // Coverage of the line at (x, y) (screen units, y up).
    float Coverage(const WORD_LINE& line, float x, float y) const
    {
        const float scale = line.lineHeight / face_.lineUnits;
        float pen = line.left, best = 0.0f;
        for (char16_t c : line.text) {
            const FONT_WRITER_GLYPH* g = Find(c);
            if (g == nullptr) continue;
            // The glyph's box is in font units, y down from the baseline.
            const float x0 = pen + g->box[0] * scale, x1 = pen + g->box[2] * scale;
            const float top = line.baseline - g->box[1] * scale, bottom = line.baseline - g->box[3] * scale;
            if (x >= x0 && x < x1 && y <= top && y > bottom && x1 > x0 && top > bottom) {
                const float u = g->uv[0] + (g->uv[2] - g->uv[0]) * (x - x0) / (x1 - x0);
                const float v = g->uv[1] + (g->uv[3] - g->uv[1]) * (top - y) / (top - bottom);
                best = std::max(best, Sample(u, v));
            }
            pen += g->advance * scale + line.tracking * line.lineHeight;
        }
        return best;
    }

private:
    float Alpha(int32_t x, int32_t y) const
    {
        const int32_t w = static_cast<int32_t>(info_.pageWidth), h = static_cast<int32_t>(info_.pageHeight);
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return info_.pagePixels[(static_cast<size_t>(y) * w + x) * 4 + 3] / 255.0f;
    }
    float Sample(float u, float v) const
    {
        const float x = u * info_.pageWidth - 0.5f, y = v * info_.pageHeight - 0.5f;
        const int32_t ix = static_cast<int32_t>(std::floor(x)), iy = static_cast<int32_t>(std::floor(y));
        const float fx = x - ix, fy = y - iy;
        return (Alpha(ix, iy) * (1 - fx) + Alpha(ix + 1, iy) * fx) * (1 - fy) +
               (Alpha(ix, iy + 1) * (1 - fx) + Alpha(ix + 1, iy + 1) * fx) * fy;
    }
    FONT_WRITER_FACE face_;
    FONT_WRITER_INFO info_;
};

// The ball: an orange disc lit from the upper left, its black seams and rim.
constexpr float kBallX = -238.0f, kBallY = 118.0f, kBallRadius = 88.0f;

// Colour of the ball at (x, y), with its coverage.
float Ball(float x, float y, float edge, RGB* out)
{
    const float dx = (x - kBallX) / kBallRadius, dy = (y - kBallY) / kBallRadius;
    const float d = std::sqrt(dx * dx + dy * dy);
    const float cover = std::clamp((1.0f - d) * kBallRadius / edge + 0.5f, 0.0f, 1.0f);
    if (cover <= 0.0f) return 0.0f;
    // Lit from the upper left: bright where the light falls, deep orange at the rim.
    const float lx = dx + 0.38f, ly = dy - 0.42f;
    const float light = std::clamp(1.0f - std::sqrt(lx * lx + ly * ly) / 1.5f, 0.0f, 1.0f);
    RGB c = Mix(Hex(0xA23E0Cu), Hex(0xF58A32u), light);
    c = Mix(c, Hex(0xFFC28Au), std::pow(std::clamp(1.0f - std::sqrt(lx * lx + ly * ly) / 0.45f, 0.0f, 1.0f), 2.0f) * 0.6f);
    // Seams: the two great circles seen edge on, and the two side curves.
    const float w = 0.028f, e = edge / kBallRadius;
    float seam = std::max(Stroke(dx, w, e), Stroke(dy, w, e));
    const float side = 1.45f, bend = 1.12f;
    for (float s : {-1.0f, 1.0f}) {
        const float cx = dx - s * side;
        seam = std::max(seam, Stroke(std::sqrt(cx * cx + dy * dy) - bend, w, e));
    }
    seam = std::max(seam, Stroke(d - (1.0f - w), w, e));  // the rim
    *out = Mix(c, Hex(0x140804u), seam * 0.95f);
    return cover;
}

RGB Backdrop(float x, float y, float edge)
{
    // Night blue, lit behind the wordmark, falling off to the top and fast to the bottom: nothing
    // below the wordmark is brighter than the prompt's red.
    const float t = (y + TITLE_PICTURE_HALF_HEIGHT) / (2.0f * TITLE_PICTURE_HALF_HEIGHT);
    RGB c = t > 0.75f ? Mix(Hex(0x183468u), Hex(0x0A1430u), (t - 0.75f) / 0.25f)
                      : Mix(Hex(0x040816u), Hex(0x183468u), std::pow(t / 0.75f, 3.0f));
    const float gx = x / 420.0f, gy = (y - 130.0f) / 150.0f;
    const float glow = std::clamp(1.0f - std::sqrt(gx * gx + gy * gy), 0.0f, 1.0f);
    c = Mix(c, Hex(0x3563A8u), glow * glow * 0.55f);
    // Court lines, faint: the half-court line and its centre circle under the wordmark, down to
    // the prompt's band.
    if (y < TITLE_PICTURE_BAND_TOP) return c;
    const float line = 1.6f;
    const float cy = -88.0f;
    float court = Stroke(y - cy, line, edge);
    court = std::max(court, Stroke(std::sqrt(x * x + (y - cy) * (y - cy)) - 96.0f, line, edge));
    court = std::max(court, Stroke(std::sqrt(x * x + (y - cy) * (y - cy)) - 30.0f, line, edge));
    c = Mix(c, Hex(0x30518Au), court * 0.28f);
    return c;
}

}  // namespace

std::vector<uint32_t> TitlePicture_Texels()
{
    GLYPH_PAGE page;
    WORD_LINE mark{u"HPL", 150.0f, 0.0f, 0.0f, 0.02f};
    WORD_LINE sub{u"BASKETBALL", 44.0f, 0.0f, 0.0f, 0.12f};
    if (!page.Make(mark.text + sub.text)) return {};
    // The wordmark to the right of the ball, the two lines centred on each other.
    const float markWidth = page.Width(mark), subWidth = page.Width(sub);
    const float centre = kBallX + kBallRadius + 36.0f + std::max(markWidth, subWidth) * 0.5f;
    mark.left = centre - markWidth * 0.5f;
    mark.baseline = 112.0f;
    sub.left = centre - subWidth * 0.5f;
    sub.baseline = 56.0f;
    const float ruleLeft = std::min(mark.left, sub.left), ruleRight = std::max(mark.left + markWidth, sub.left + subWidth);

    std::vector<uint32_t> texels(static_cast<size_t>(TITLE_PICTURE_WIDTH) * TITLE_PICTURE_HEIGHT);
    const float unitsX = 2.0f * TITLE_PICTURE_HALF_WIDTH / TITLE_PICTURE_WIDTH;
    const float unitsY = 2.0f * TITLE_PICTURE_HALF_HEIGHT / TITLE_PICTURE_HEIGHT;
    constexpr int32_t kSub = 3;  // samples a side within each texel
    for (uint32_t row = 0; row < TITLE_PICTURE_HEIGHT; ++row) {
        for (uint32_t col = 0; col < TITLE_PICTURE_WIDTH; ++col) {
            RGB sum{0, 0, 0};
            for (int32_t sy = 0; sy < kSub; ++sy) {
                for (int32_t sx = 0; sx < kSub; ++sx) {
                    const float x = -TITLE_PICTURE_HALF_WIDTH + (col + (sx + 0.5f) / kSub) * unitsX;
                    const float y = TITLE_PICTURE_HALF_HEIGHT - (row + (sy + 0.5f) / kSub) * unitsY;
                    RGB c = Backdrop(x, y, unitsX);
                    // The ball's shadow on the backdrop, then the ball.
                    const float shx = (x - kBallX - 10.0f) / kBallRadius, shy = (y - kBallY + 12.0f) / kBallRadius;
                    c = Mix(c, Hex(0x03060Fu), std::clamp(1.15f - std::sqrt(shx * shx + shy * shy), 0.0f, 0.2f) * 2.5f);
                    RGB ball;
                    if (const float cover = Ball(x, y, unitsX, &ball); cover > 0.0f) c = Mix(c, ball, cover);
                    // The wordmark: a white "HPL" with a dark drop shadow, an orange rule, the
                    // sport below in court orange.
                    const float shadow = page.Coverage(mark, x - 5.0f, y + 5.0f);
                    c = Mix(c, Hex(0x050A18u), shadow * 0.7f);
                    c = Mix(c, Hex(0xFFFFFFu), page.Coverage(mark, x, y));
                    if (x >= ruleLeft && x <= ruleRight) c = Mix(c, Hex(0xF07A22u), Stroke(y - 88.0f, 2.5f, unitsY));
                    c = Mix(c, Hex(0x050A18u), page.Coverage(sub, x - 2.0f, y + 2.0f) * 0.7f);
                    c = Mix(c, Hex(0xF58A32u), page.Coverage(sub, x, y));
                    // The prompt's band: near black, edged by dim orange rules, so the prompt's red
                    // letters stand on the darkest ground of the page.
                    if (y <= TITLE_PICTURE_BAND_TOP && y >= TITLE_PICTURE_BAND_BOTTOM) c = Hex(0x020308u);
                    const float rule = std::max(Stroke(y - TITLE_PICTURE_BAND_TOP - 1.5f, 1.0f, unitsY),
                                                Stroke(y - TITLE_PICTURE_BAND_BOTTOM + 1.5f, 1.0f, unitsY));
                    c = Mix(c, Hex(0x5A2A0Eu), rule);
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                }
            }
            const float n = static_cast<float>(kSub * kSub);
            const auto byte = [n](float v) { return static_cast<uint32_t>(std::clamp(v / n + 0.5f, 0.0f, 255.0f)); };
            texels[static_cast<size_t>(row) * TITLE_PICTURE_WIDTH + col] =
                0xFF000000u | byte(sum.r) << 16 | byte(sum.g) << 8 | byte(sum.b);
        }
    }
    return texels;
}
