// Writes the sample game folder's global.iff, the archive of resources every screen shares (the
// front end's game sounds, the menus' sound cues with their macro bank, and the announcer's speech
// indexes, stream banks and cache, the drill descriptions' keyed table, the replay camera presets, whose lines.bin and speechcache.bin go beside it, the arena's
// and the menus' music banks over arenamusic.bin beside it, the list widget's scenes, the shared button icons), and
// beside it the boot-up's bootup.iff with its language members and bootup_dummy.iff, and the
// title page's titlepage.iff. global.iff also carries the roster's "playerbio" table.
#include <cstdio>

#include <string>

#include "common/code/replay/replaycampresets.h"
#include "tools/archive/archive.h"
#include "tools/camera/replaycamwriter.h"
#include "tools/menus/commonscreenwriter.h"
#include "tools/menus/menuwriters.h"
#include "tools/roster/rosterwriter.h"
#include "tools/shell/bootupwriter.h"
#include "tools/sound/gameaudiowriter.h"
#include "tools/sound/musicwriter.h"
#include "tools/sound/speechwriter.h"
#include "tools/text/commonscreentexts.h"
#include "tools/text/drilltexts.h"
#include "tools/text/playerbiotexts.h"
#include "zqresource/resource.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_shell <output file>\n");
        return 2;
    }
    ARCHIVE_WRITER w;
    const uint32_t dram = w.AddBlock(RESOURCE_CLASS_DRAM, RESOURCE_CLASS_DRAM);
    const uint32_t sram = w.AddBlock(RESOURCE_CLASS_SRAM, RESOURCE_CLASS_SRAM);
    const uint32_t vram = w.AddBlock(RESOURCE_CLASS_VRAM, RESOURCE_CLASS_VRAM, 16);
    GameAudioWriter_FrontEnd(&w, dram, sram);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> speech;
    // The announcers speak the sample league's names (all of them plain letters).
    SPEECHWRITER_TEXTS texts;
    const auto narrow = [](const std::u16string& s) { return std::string(s.begin(), s.end()); };
    for (const auto& [id, name] : RosterWriter_SampleNameSpeechTexts()) texts.names[id] = narrow(name);
    for (const auto& [id, name] : RosterWriter_SampleTeamSpeechTexts()) texts.teams[id] = "the " + narrow(name);
    SpeechWriter_AddAnnouncer(&w, dram, RosterWriter_SampleNameSpeechIds(), &speech, &texts);
    MusicWriter_AddAll(&w, dram, &speech);
    MenuSample_AddListScenes(&w, dram);
    MenuSample_AddButtonIcons(&w, dram, vram);
    DrillTexts_AddDescriptions(&w, dram);
    Archive_AddRawData(&w, dram, Hash_Narrow(REPLAY_CAM_PRESETS_NAME), ReplayCamWriter_Sample());
    const KEYED_STRING_TABLE bios = PlayerBioTexts_SampleTable();
    w.SetData(w.AddResource(bios.name, KEYED_STRING_TYPE), dram, KeyedStrings_WriteBlock(bios.rows));
    if (!Archive_SaveFile(argv[1], w.WriteStatic())) {
        std::fprintf(stderr, "sample_shell: cannot write %s\n", argv[1]);
        return 1;
    }
    std::string folder = argv[1];
    const size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? "." : folder.substr(0, slash);
    for (const auto& f : speech) {
        if (!Archive_SaveFile(folder + "/" + f.first, f.second)) {
            std::fprintf(stderr, "sample_shell: cannot write %s\n", f.first.c_str());
            return 1;
        }
    }
    for (const BOOTUP_FILE& f : BootupWriter_LayoutArchives()) {
        if (!Archive_SaveFile(folder + "/" + f.name, f.bytes)) {
            std::fprintf(stderr, "sample_shell: cannot write %s\n", f.name.c_str());
            return 1;
        }
    }
    if (!Archive_SaveFile(folder + "/bootup_dummy.iff", BootupWriter_DummyArchive())) {
        std::fprintf(stderr, "sample_shell: cannot write bootup_dummy.iff\n");
        return 1;
    }
    if (!Archive_SaveFile(folder + "/jukebox.iff", CommonScreenTexts_JukeboxArchive())) {
        std::fprintf(stderr, "sample_shell: cannot write jukebox.iff\n");
        return 1;
    }
    if (!Archive_SaveFile(folder + "/trophyroom.iff", CommonScreenWriter_TrophyRoomArchive())) {
        std::fprintf(stderr, "sample_shell: cannot write trophyroom.iff\n");
        return 1;
    }
    if (!MenuSample_SaveAll(folder)) {
        std::fprintf(stderr, "sample_shell: cannot write titlepage.iff\n");
        return 1;
    }
    return 0;
}
