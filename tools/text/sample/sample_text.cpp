// Writes the sample game folder's text data into the folder given: loc.iff with its english and
// german members, fonts.iff with one font model for each font style's resource, and the
// franchise's keyed wordings.
#include <cstdio>
#include <string>

#include "tools/text/franchisetexts.h"
#include "tools/text/textwriter.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_text <game folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    if (!TextSample_WriteLoc(folder) || !TextSample_WriteFonts(folder) || !FranchiseTexts_WriteSample(folder)) {
        std::fprintf(stderr, "sample_text: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
