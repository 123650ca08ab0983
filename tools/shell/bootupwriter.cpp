/*
 * Builds the boot-up archives in memory and saves them under a folder. The layout step fills one
 * archive writer per language, then measures those same writers together to get the regions and
 * arena size of the context set that names them. Saving stops at the first file that fails, and
 * files already written stay.
 */
#include "tools/shell/bootupwriter.h"

#include <cstdio>

#include "core/hash.h"
#include "tools/archive/archive.h"
#include "tools/menus/menuwriters.h"
#include "tools/sound/soundwriter.h"
#include "zqresource/resource.h"

namespace {

constexpr uint32_t kLayoutName = 0x3951AF6Bu;
constexpr uint32_t kMusicName = 0xDA6CAF57u;
// The language hashes of the eight languages the game speaks.
constexpr uint32_t kLanguages[] = {0x2C830200u, 0xA77782DFu, 0xAF75CE5Eu, 0xA23440A1u,
                                   0x57B969CFu, 0x707AD165u, 0x3418F534u, 0xB3208328u};
static_assert(sizeof(kLanguages) / sizeof(kLanguages[0]) == 8);

// Eight digits with leading zeros, so 0x2C83 gives "00002c83"; the ninth char holds the
// terminator.
std::string Hex(uint32_t v) {
    char text[9];
    std::snprintf(text, sizeof(text), "%08x", v);
    return text;
}

}  // namespace

uint32_t BootupWriter_MemberHash(uint32_t languageHash) { return Hash_WideAppend(languageHash, u"bootup"); }

std::vector<BOOTUP_FILE> BootupWriter_LayoutArchives(const std::vector<uint32_t>& languages, bool withLayout) {
    std::vector<uint32_t> chosen = languages;
    if (chosen.empty()) chosen.assign(std::begin(kLanguages), std::end(kLanguages));
    std::vector<BOOTUP_FILE> files;
    // Sized once and kept to the end, because the fitting step below takes pointers to these
    // elements.
    std::vector<ARCHIVE_WRITER> writers(chosen.size());
    std::vector<CONTEXTSET_MEMBER> members;
    for (size_t i = 0; i < chosen.size(); ++i) {
        ARCHIVE_WRITER& w = writers[i];
        const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM, 16);
        if (withLayout) MenuSample_AddBootup(&w, dram, kLayoutName);
        const uint32_t member = BootupWriter_MemberHash(chosen[i]);
        const std::string name = "bootup_" + Hex(member) + ".iff";
        // The set's member name and the file name come from the same string and must stay equal.
        // It is plain ASCII, so widening it char by char changes nothing.
        members.push_back({member, std::u16string(name.begin(), name.end())});
        files.push_back({name, w.WriteStatic()});
    }
    std::vector<const ARCHIVE_WRITER*> all;
    for (const ARCHIVE_WRITER& w : writers) all.push_back(&w);
    std::vector<CONTEXTSET_REGION> regions;
    uint32_t arena = 0;
    Archive_FitContextSet(all, &regions, &arena);
    // Built last, since the regions and arena size depend on all the members, yet placed first in
    // the list.
    files.insert(files.begin(), BOOTUP_FILE{"bootup.iff", Archive_WriteContextSet(regions, members, arena, 16)});
    return files;
}

std::vector<uint8_t> BootupWriter_AudioArchive(const std::vector<int16_t>& samples) {
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    const uint32_t sram = w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM);
    SoundWriter_AddResource(&w, dram, sram, kMusicName, {{1, 22050, SoundWriter_Pcm16(samples)}});
    return w.WriteStatic();
}

// Adds a DRAM block but puts no resource in it.
std::vector<uint8_t> BootupWriter_DummyArchive() {
    ARCHIVE_WRITER w;
    w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    return w.WriteStatic();
}

bool BootupWriter_SaveAll(const std::string& folder, const std::vector<int16_t>& samples) {
    for (const BOOTUP_FILE& f : BootupWriter_LayoutArchives()) {
        if (!Archive_SaveFile(folder + "/" + f.name, f.bytes)) return false;
    }
    // The dummy archive is built and saved only once the audio archive has been saved.
    return Archive_SaveFile(folder + "/bootup_audio.iff", BootupWriter_AudioArchive(samples)) &&
           Archive_SaveFile(folder + "/bootup_dummy.iff", BootupWriter_DummyArchive());
}
