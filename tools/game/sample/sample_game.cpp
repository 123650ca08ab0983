// Writes the sample game folder's game archives: the context sets, the stadium of arena 0 (and its
// copies for every arena of the sample roster) with its score cube and fly-through models, and the
// plain archives of an exhibition game and a dunk contest, the playbook, the players' art and shoe
// archives, the news photos and the play editor's models.
#include <cstdio>

#include <string>
#include <vector>

#include "tools/archive/archive.h"
#include "tools/game/createpartswriter.h"
#include "tools/game/gamefolderwriter.h"
#include "tools/game/playerwriter.h"
#include "tools/game/playeditorwriter.h"
#include "tools/game/snapshotwriter.h"
#include "tools/roster/rosterwriter.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_game <game folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const GAMEFOLDER_FILE& f : GameFolder_GameArchives(0)) {
        if (!Archive_SaveFile(folder + "/" + f.name, f.bytes)) {
            std::fprintf(stderr, "sample_game: cannot write %s\n", f.name.c_str());
            return 1;
        }
    }
    // A stadium for every arena the sample roster names (the league's, the created-team identities'
    // and the practice gym): the same court as arena 0's, written once and copied.
    ROSTER_WRITER roster;
    RosterWriter_BuildSampleFolder(&roster);
    const std::vector<uint8_t> court = GameFolder_StadiumArchive();
    for (const uint16_t arenaId : RosterWriter_ArenaIds(&roster)) {
        if (arenaId == 0) continue;  // written with the game archives above
        char stadium[16];
        std::snprintf(stadium, sizeof stadium, "/s%03d.iff", static_cast<int32_t>(arenaId));
        if (!Archive_SaveFile(folder + stadium, court)) {
            std::fprintf(stderr, "sample_game: cannot write %s\n", stadium + 1);
            return 1;
        }
    }
    // The players' art archives (their heads) and shoes, which the game's player loader asks for by
    // name; the dunk contest's own uniforms and fonts of the sample league's teams; the created
    // players' texture parts and the targets they are composed into; the news photos' snapshots.
    for (const auto& files : {PlayerWriter_HeadArchives(), PlayerWriter_ShoeArchives(),
                              PlayerWriter_OwnUniformArchives(PlayerWriter_SampleUniformNumbers()),
                              CreatePartsWriter_Archives(), SnapshotWriter_SampleFiles()}) {
        for (const auto& [name, bytes] : files) {
            if (!Archive_SaveFile(folder + "/" + name, bytes)) {
                std::fprintf(stderr, "sample_game: cannot write %s\n", name.c_str());
                return 1;
            }
        }
    }
    // The play editor's marker and ring models.
    if (!Archive_SaveFile(folder + "/playeditor.iff", PlayEditorWriter_Archive())) {
        std::fprintf(stderr, "sample_game: cannot write playeditor.iff\n");
        return 1;
    }
    return 0;
}
