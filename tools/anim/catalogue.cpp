#include "tools/anim/catalogue.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include "core/hash.h"

namespace {

// Lines split into words, comments and blank lines dropped; each with its line number.
std::vector<std::pair<int, std::vector<std::string>>> Lines(const std::string& text)
{
    std::vector<std::pair<int, std::vector<std::string>>> out;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        std::istringstream words(raw.substr(0, raw.find('#')));
        std::vector<std::string> w;
        std::string s;
        while (words >> s)
            w.push_back(s);
        if (!w.empty())
            out.emplace_back(line, w);
    }
    return out;
}

bool RowNumber(const std::string& s, uint32_t expected)
{
    return s == std::to_string(expected);
}

std::string Where(int line) { return "line " + std::to_string(line) + ": "; }

}  // namespace

bool AnimCatalogue_ParseNames(const std::string& text, uint32_t rows, std::vector<ANIM_NAME_ROW>* out,
                              std::string* error)
{
    out->clear();
    for (const auto& [line, w] : Lines(text)) {
        if (w.size() != 2 || !RowNumber(w[0], static_cast<uint32_t>(out->size()))) {
            *error = Where(line) + "expected \"" + std::to_string(out->size()) + " NAME\"";
            return false;
        }
        if (out->size() == rows) {
            *error = Where(line) + "more than " + std::to_string(rows) + " rows";
            return false;
        }
        out->push_back({w[1], Hash_Narrow(w[1].c_str())});
    }
    if (out->size() != rows) {
        *error = "name table has " + std::to_string(out->size()) + " rows, not " + std::to_string(rows);
        return false;
    }
    return true;
}

bool AnimCatalogue_ParseCatalogue(const std::string& text, uint32_t rows, std::vector<ANIM_CATALOGUE_SOURCE_ROW>* out,
                                  std::string* error)
{
    out->clear();
    for (const auto& [line, w] : Lines(text)) {
        if (w.size() < 2 || !RowNumber(w[0], static_cast<uint32_t>(out->size())) || out->size() == rows) {
            *error = Where(line) + "expected row " + std::to_string(out->size()) + " of " + std::to_string(rows);
            return false;
        }
        if (w[1] == "none" && w.size() == 2) {
            out->push_back({std::string(), 0, false});
        } else if ((w[1] == "clip" || w[1] == "set") && w.size() == 3) {
            out->push_back({w[2], Hash_Narrow(w[2].c_str()), w[1] == "set"});
        } else {
            *error = Where(line) + "expected \"clip NAME\", \"set NAME\" or \"none\"";
            return false;
        }
    }
    if (out->size() != rows) {
        *error = "catalogue has " + std::to_string(out->size()) + " rows, not " + std::to_string(rows);
        return false;
    }
    return true;
}

bool AnimCatalogue_CheckNamesResolve(const std::vector<ANIM_NAME_ROW>& names, const SCRIPT_ASM_RESULT& bank,
                                     std::string* error)
{
    for (size_t row = 0; row < names.size(); ++row) {
        bool found = false;
        for (const SCRIPT_ASM_ENTRY& e : bank.entries)
            found = found || e.hash == names[row].hash;
        if (!found) {
            *error = "name row " + std::to_string(row) + " (" + names[row].name + ") has no script in the bank";
            return false;
        }
    }
    return true;
}

std::string AnimCatalogue_WriteSource(const SCRIPT_ASM_RESULT& bank, const std::vector<ANIM_NAME_ROW>& names,
                                      const std::vector<ANIM_CATALOGUE_SOURCE_ROW>& catalogue)
{
    std::string s;
    char buf[64];
    s += "// Written by the animation bank generator from tools/anim/bank; do not edit.\n";
    s += "#include \"basketball/code/ai/anmcatalogue_local.h\"\n\n";
    uint32_t words = static_cast<uint32_t>(bank.bank.size() / 4);
    s += "const uint32_t kAnmBankWordCount = " + std::to_string(words) + "u;\n";
    s += "const uint32_t kAnmBankWords[" + std::to_string(words) + "] = {\n";
    for (uint32_t i = 0; i < words; ++i) {
        uint32_t w;
        std::memcpy(&w, bank.bank.data() + 4 * i, 4);
        std::snprintf(buf, sizeof(buf), "0x%08Xu,%s", w, (i % 8 == 7) ? "\n" : " ");
        s += buf;
    }
    s += "};\n\n";
    s += "const ANIM_NAME_SOURCE kAnmNameRows[ANIM_NAME_ROWS] = {\n";
    for (const ANIM_NAME_ROW& n : names) {
        std::snprintf(buf, sizeof(buf), "0x%08Xu},\n", n.hash);
        s += "    {u\"" + n.name + "\", " + buf;
    }
    s += "};\n\n";
    s += "const ANIM_CATALOGUE_SOURCE kAnmCatalogueRows[ANIM_CATALOGUE_ROWS] = {\n";
    for (const ANIM_CATALOGUE_SOURCE_ROW& r : catalogue) {
        std::snprintf(buf, sizeof(buf), "    {0x%08Xu, %u},\n", r.hash, r.hasVariants ? 1u : 0u);
        s += buf;
    }
    s += "};\n";
    return s;
}
