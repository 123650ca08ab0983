#include "tools/text/savetexts.h"

namespace {

// One row a save file kind: its name, then the default name a new file of it takes (the same ids
// the save code keeps by kind).
struct SAVE_KIND_TEXTS {
    uint32_t nameText;
    uint32_t defaultText;
    const char16_t* english;
    const char16_t* german;
};

constexpr SAVE_KIND_TEXTS kKinds[] = {
    {0x0E2FF16Fu, 0xD88CFC03u, u"Save", u"Spielstand"},
    {0xE93EABFBu, 0xCF1FBDA9u, u"Settings", u"Einstellungen"},
    {0x33BA41CBu, 0x061F4691u, u"Online Settings", u"Online-Einstellungen"},
    {0xBFE8F1EBu, 0x6AECABBFu, u"Profile", u"Profil"},
    {0x1154DC11u, 0x9D687109u, u"Replay", u"Wiederholung"},
    {0x7C723519u, 0x483EB8C3u, u"Roster", u"Kader"},
    {0x5BF70649u, 0x0490F929u, u"Playbook", u"Spielzugbuch"},
    {0x86810FE1u, 0x6AD14975u, u"Exhibition", u"Freundschaftsspiel"},
    {0x60A5C535u, 0x7BF7AD85u, u"Tournament", u"Turnier"},
    {0x739011E5u, 0x72702569u, u"Playoffs", u"Playoffs"},
    {0x434830B5u, 0xA05601C7u, u"Franchise", u"Franchise"},
    {0x5E807F7Du, 0x8057466Fu, u"Tournament Mode", u"Turniermodus"},
    {0x74669ABBu, 0x637F02BDu, u"Franchise Rookie", u"Franchise-Neuling"},
    {0x83100D07u, 0x4EEC04DBu, u"Highlight", u"Highlight"},
    {0xA40816BBu, 0x50129D11u, u"Snapshot", u"Schnappschuss"},
    {0x4EE11C43u, 0x68B81073u, u"Downloaded Highlight", u"Geladenes Highlight"},
    {0x87301D49u, 0xC46CDCBDu, u"Records", u"Rekorde"},
    {0x75828629u, 0x3E3D22EFu, u"Sliders", u"Regler"},
    {0x75A53F8Bu, 0xB4437E55u, u"Custom Playbook", u"Eigenes Spielzugbuch"},
    {0xBEB8CB93u, 0x0D249083u, u"Downloaded Content", u"Geladene Inhalte"},
    {0xFC767689u, 0xEB834E29u, u"Player Appearance", u"Spieleraussehen"},
    {0x50DA5F97u, 0xFEED8FCFu, u"Online Profile", u"Online-Profil"},
    {0x205C5595u, 0x259BF309u, u"Online Roster", u"Online-Kader"},
    {0x2948ADC9u, 0xA6A397D1u, u"Street Roster", u"Stra\u00dfenkader"},
    {0x8FC911E9u, 0x05212FFFu, u"Street Settings", u"Stra\u00dfeneinstellungen"},
    {0x3D00BC5Bu, 0xCEAE6B7Fu, u"Street Players", u"Stra\u00dfenspieler"},
    {0xD0F5F631u, 0x23B838DFu, u"Street Franchise", u"Stra\u00dfen-Franchise"},
    {0xB877D1EDu, 0x14B82EDDu, u"Street Season", u"Stra\u00dfensaison"},
    {0x5F95FF8Bu, 0x245EE6ADu, u"Tickets", u"Tickets"},
};

}  // namespace

void SaveTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    for (const SAVE_KIND_TEXTS& k : kKinds) {
        rows->push_back({k.nameText, german ? k.german : k.english});
        rows->push_back({k.defaultText, german ? k.german : k.english});
    }
    // The profile name entry: its title, the proposed name (with the profile's number) and the
    // answers to a blank or a taken name.
    rows->push_back({0x4070EBDFu, german ? u"Name des neuen Profils" : u"Name your new profile"});
    rows->push_back({0x6FB7EBB9u, german ? u"Spieler {0}" : u"Player {0}"});
    rows->push_back({0x7693E377u, german ? u"Ein Profil braucht einen Namen." : u"A profile needs a name."});
    rows->push_back({0x48E7B441u, german ? u"Diesen Namen tr\u00e4gt schon ein Profil." : u"Another profile has that name."});
    // The on-screen keyboard's answer to a key typed into a full text (its one argument the
    // longest length).
    rows->push_back({0x2236A4B1u, german ? u"H\u00f6chstens {0} Zeichen." : u"At most {0} characters fit here."});
    // The autosave's notice on the message bar, its one argument the kind of file being saved.
    rows->push_back({0x5A7E5A11u, german ? u"{0} wird gespeichert \u2026" : u"Saving {0}\u2026"});
    // The front end's default roster, signed in at the start.
    rows->push_back({0x3E1F6A2Du, german ? u"HPL-Kader" : u"HPL Roster"});
}
