// Build step: assembles the script source, builds the name table and catalogue, and writes the
// C++ source the game links.
//   anim_bank_gen names.txt scripts.ans catalogue.txt out.cpp
#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/anim/catalogue.h"

namespace {

bool ReadText(const char* path, std::string* out)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    std::ostringstream s;
    s << f.rdbuf();
    *out = s.str();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: anim_bank_gen names.txt scripts.ans catalogue.txt out.cpp\n");
        return 2;
    }
    std::string names, scripts, catalogue, error;
    if (!ReadText(argv[1], &names) || !ReadText(argv[2], &scripts) || !ReadText(argv[3], &catalogue)) {
        std::fprintf(stderr, "anim_bank_gen: cannot read the sources\n");
        return 1;
    }
    SCRIPT_ASM_RESULT bank;
    if (!ScriptAsm_Assemble(scripts, &bank)) {
        std::fprintf(stderr, "%s: %s\n", argv[2], bank.error.c_str());
        return 1;
    }
    std::vector<ANIM_NAME_ROW> nameRows;
    std::vector<ANIM_CATALOGUE_SOURCE_ROW> rows;
    if (!AnimCatalogue_ParseNames(names, 809, &nameRows, &error) ||
        !AnimCatalogue_ParseCatalogue(catalogue, 1471, &rows, &error) ||
        !AnimCatalogue_CheckNamesResolve(nameRows, bank, &error)) {
        std::fprintf(stderr, "anim_bank_gen: %s\n", error.c_str());
        return 1;
    }
    std::string source = AnimCatalogue_WriteSource(bank, nameRows, rows);
    std::ofstream out(argv[4], std::ios::binary);
    out << source;
    return out ? 0 : 1;
}
