// Holds a cut of a screenshot (a grey PGM) against a string set by the sample fonts' typeface at
// the size it shows: the end-to-end checks' judge of legible text.
//
//   e2e_text_match CUT.pgm regular|bold LINE_PIXELS TEXT [find] [wide=K]
//
// Prints "correlation=C cells=LOW..HIGH" and exits 0 when the cut reads as the string (a
// thresholded normalised correlation of at least 0.9, the string's letters each covering 10 to
// 70 % of their cells), 1 when it does not, 2 on bad arguments. The cut holds the string alone;
// with "find" it may hold other ink too, and the string is looked for where its ink matches best.
// "wide=K" sets the string K times as wide as the typeface does, as a view with more pixels to a
// unit across than down draws it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <algorithm>
#include <cmath>
#include <vector>
#include <string>

#include "tests/support/text_reference.h"
#include "tools/text/fontwriter.h"

namespace {

bool ReadPgm(const char* path, TEXT_IMAGE* out)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int32_t w = 0, h = 0, maxValue = 0;
    in >> magic >> w >> h >> maxValue;
    if (!in || magic != "P5" || w <= 0 || h <= 0 || maxValue <= 0 || maxValue > 255) return false;
    in.get();
    *out = TEXT_IMAGE(w, h);
    for (float& p : out->ink) {
        const int c = in.get();
        if (c < 0) return false;
        p = static_cast<float>(c) / static_cast<float>(maxValue);
    }
    return true;
}

// Light text on a plain field: the field's level (the cut's median, as letters cover less than
// half of it) is taken as no ink, so a row under a highlight band reads as one on black.
void LiftBackground(TEXT_IMAGE* cut)
{
    std::vector<float> sorted(cut->ink);
    if (sorted.empty()) return;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const float field = sorted[sorted.size() / 2];
    if (field <= 0.0f || field >= 1.0f) return;
    for (float& p : cut->ink) p = p > field ? (p - field) / (1.0f - field) : 0.0f;
}

std::u16string FromUtf8(const std::string& s)
{
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        const uint8_t c = static_cast<uint8_t>(s[i]);
        uint32_t cp = c, extra = 0;
        if (c >= 0xF0) cp = c & 0x07, extra = 3;
        else if (c >= 0xE0) cp = c & 0x0F, extra = 2;
        else if (c >= 0xC0) cp = c & 0x1F, extra = 1;
        for (uint32_t k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<uint8_t>(s[i + k]) & 0x3F);
        i += 1 + extra;
        out.push_back(static_cast<char16_t>(cp));
    }
    return out;
}

// The part of the cut where the string's ink matches best, with a margin of 2 pixels: the
// string set once, its ink cut at half its peak, slid over the cut's ink cut the same way, each
// place scored by the normalised correlation of the two.
TEXT_IMAGE FindString(const TEXT_IMAGE& cut, const std::string& typeface, float em, float ascent, const std::u16string& text,
                      float wide)
{
    TEXT_REFERENCE probe;
    TextReference_Render(typeface, em, wide, text, 4.0f, 4.0f + ascent, static_cast<int32_t>(em * wide * text.size()) + 64,
                         static_cast<int32_t>(em * 2.0f) + 16, &probe);
    const TEXT_RECT probeAll{0, 0, probe.image.width - 1, probe.image.height - 1};
    const float probePeak = TextReference_Peak(probe.image, probeAll);
    const TEXT_RECT box = TextReference_InkBox(probe.image, probeAll, 0.5f * probePeak);
    const TEXT_RECT all{0, 0, cut.width - 1, cut.height - 1};
    const float cutPeak = TextReference_Peak(cut, all);
    if (box.Empty() || cutPeak <= 0.0f) return cut;
    const int32_t w = box.right - box.left + 1, h = box.bottom - box.top + 1;
    std::vector<uint8_t> ref(static_cast<size_t>(w) * h), ink(cut.ink.size());
    double refSum = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            ref[static_cast<size_t>(y) * w + x] = probe.image.At(box.left + x, box.top + y) >= 0.5f * probePeak;
            refSum += ref[static_cast<size_t>(y) * w + x];
        }
    for (size_t i = 0; i < ink.size(); ++i) ink[i] = cut.ink[i] >= 0.5f * cutPeak;
    const double n = static_cast<double>(w) * h, refMean = refSum / n, refVar = refSum - refSum * refMean;
    double best = -2.0;
    int32_t bestX = 0, bestY = 0;
    for (int32_t oy = -2; oy + h <= cut.height + 2; ++oy)
        for (int32_t ox = -2; ox + w <= cut.width + 2; ++ox) {
            double both = 0, sum = 0;
            for (int32_t y = 0; y < h; ++y) {
                const int32_t cy = oy + y;
                if (cy < 0 || cy >= cut.height) continue;
                const uint8_t* row = &ink[static_cast<size_t>(cy) * cut.width];
                const uint8_t* r = &ref[static_cast<size_t>(y) * w];
                for (int32_t x = 0; x < w; ++x) {
                    const int32_t cx = ox + x;
                    if (cx < 0 || cx >= cut.width || !row[cx]) continue;
                    sum += 1;
                    both += r[x];
                }
            }
            const double var = sum - sum * sum / n;
            if (var <= 0 || refVar <= 0) continue;
            const double c = (both - sum * refMean) / std::sqrt(var * refVar);
            if (c > best) best = c, bestX = ox, bestY = oy;
        }
    if (best <= -2.0) return cut;
    const int32_t left = std::max(0, bestX - 4), top = std::max(0, bestY - 4);
    const int32_t right = std::min(cut.width - 1, bestX + w + 3), bottom = std::min(cut.height - 1, bestY + h + 3);
    TEXT_IMAGE out(right - left + 1, bottom - top + 1);
    // Ink more than 2 pixels off the place is a neighbour's, not the string's.
    for (int32_t y = 0; y < out.height; ++y)
        for (int32_t x = 0; x < out.width; ++x) {
            const int32_t cx = left + x, cy = top + y;
            const bool near = cx >= bestX - 2 && cx <= bestX + w + 1 && cy >= bestY - 2 && cy <= bestY + h + 1;
            out.ink[static_cast<size_t>(y) * out.width + x] = near ? cut.At(cx, cy) : 0.0f;
        }
    return out;
}

// Holds the cut against the string set at its ink's place; 0 when it reads as the string.
int Judge(const TEXT_IMAGE& cut, const std::string& typeface, float line, float em, float ascent, const std::u16string& text,
          float wide)
{
    const TEXT_RECT all{0, 0, cut.width - 1, cut.height - 1};
    const TEXT_RECT drawnBox = TextReference_InkBox(cut, all, 0.5f * TextReference_Peak(cut, all));
    if (drawnBox.Empty()) {
        std::printf("correlation=0 cells=0..0 (no ink in the cut)\n");
        return 1;
    }
    // Set the string once to find its ink, then where the cut's ink begins.
    TEXT_REFERENCE probe;
    TextReference_Render(typeface, em, wide, text, 4.0f, 4.0f + ascent, cut.width + 64, cut.height + 64, &probe);
    const TEXT_RECT probeAll{0, 0, probe.image.width - 1, probe.image.height - 1};
    const TEXT_RECT probeBox = TextReference_InkBox(probe.image, probeAll, 0.5f * TextReference_Peak(probe.image, probeAll));
    const float x0 = 4.0f + static_cast<float>(drawnBox.left - probeBox.left);
    const float y0 = 4.0f + ascent + static_cast<float>(drawnBox.top - probeBox.top);
    const TEXT_RECT rect{std::max(0, drawnBox.left - 2), std::max(0, drawnBox.top - 2), std::min(cut.width - 1, drawnBox.right + 2),
                         std::min(cut.height - 1, drawnBox.bottom + 2)};
    float best = -1.0f, bestX = x0, bestY = y0;
    TEXT_REFERENCE reference;
    // Where the cut's ink begins is known to a pixel: the string is tried a quarter pixel apart
    // about it.
    for (float dy : {-0.5f, -0.25f, 0.0f, 0.25f, 0.5f})
        for (float dx : {-1.0f, -0.75f, -0.5f, -0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            TextReference_Render(typeface, em, wide, text, x0 + dx, y0 + dy, cut.width, cut.height, &reference);
            const float c = TextReference_BestCorrelation(cut, reference.image, rect, 0.5f);
            if (c > best) best = c, bestX = x0 + dx, bestY = y0 + dy;
        }
    TextReference_Render(typeface, em, wide, text, bestX, bestY, cut.width, cut.height, &reference);
    // Each letter's ink over its cell (its advance by the line), as a letter covers and a block does not.
    const float descent = line - ascent;
    float low = 1.0f, high = 0.0f;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i];
        if (!((ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || (ch >= u'0' && ch <= u'9'))) continue;
        const TEXT_RECT cell{static_cast<int32_t>(std::lround(bestX + reference.pens[i])), static_cast<int32_t>(std::lround(bestY - ascent)),
                             static_cast<int32_t>(std::lround(bestX + reference.pens[i + 1])) - 1,
                             static_cast<int32_t>(std::lround(bestY + descent)) - 1};
        const float coverage = TextReference_Coverage(cut, cell) / std::max(0.01f, TextReference_Peak(cut, rect));
        low = std::min(low, coverage);
        high = std::max(high, coverage);
    }
    const TEXT_RECT refBox = TextReference_InkBox(reference.image, all, 0.5f * TextReference_Peak(reference.image, all));
    std::printf("correlation=%.3f cells=%.2f..%.2f ink %d..%d x %d..%d, typeface's %d..%d x %d..%d\n", best, low, high,
                drawnBox.left, drawnBox.right, drawnBox.top, drawnBox.bottom, refBox.left, refBox.right, refBox.top,
                refBox.bottom);
    return best >= 0.9f && low >= 0.10f && high <= 0.70f ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    bool find = false;
    float wide = 1.0f;
    bool usage = argc < 5;
    for (int i = 5; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "find") find = true;
        else if (option.rfind("wide=", 0) == 0 && std::atof(option.c_str() + 5) > 0.0) wide = static_cast<float>(std::atof(option.c_str() + 5));
        else usage = true;
    }
    if (usage) {
        std::fprintf(stderr, "usage: e2e_text_match CUT.pgm regular|bold LINE_PIXELS TEXT [find] [wide=K]\n");
        return 2;
    }
    TEXT_IMAGE cut;
    if (!ReadPgm(argv[1], &cut)) {
        std::fprintf(stderr, "e2e_text_match: cannot read %s\n", argv[1]);
        return 2;
    }
    LiftBackground(&cut);
    const std::string typeface = FontWriter_TypefacePath(std::string(argv[2]) == "bold");
    const float line = static_cast<float>(std::atof(argv[3]));
    const std::u16string text = FromUtf8(argv[4]);
    // The em from the line (ascent and descent of the typeface), as the font writer sets it.
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, typeface.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "e2e_text_match: cannot read the typeface %s\n", typeface.c_str());
        return 2;
    }
    const float em = line * static_cast<float>(face->units_per_EM) / static_cast<float>(face->ascender - face->descender);
    const float ascent = line * static_cast<float>(face->ascender) / static_cast<float>(face->ascender - face->descender);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (find) cut = FindString(cut, typeface, em, ascent, text, wide);
    return Judge(cut, typeface, line, em, ascent, text, wide);
}
