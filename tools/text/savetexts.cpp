/*
 * Appends the save data's wordings to a text table the caller is building, one id and one string a
 * row, in the language the german flag picks. Two constant tables hold both languages side by
 * side: the first gives one wording under two ids, the second one wording an id.
 * SaveTexts_AddSample walks the first, adds some rows written in place, walks the second and ends
 * with the roster's name. Nothing is kept between calls, so two languages take two calls, with a
 * separate vector for each, or the ids would repeat.
 */
#include "tools/text/savetexts.h"

namespace {

// One row a save file kind: its name, then the default name a new file of it takes (the same ids
// the save code keeps by kind).
struct SAVE_KIND_TEXTS {
    // Id the kind's name is stored under. It has to differ from the other ids added here, since
    // rows are appended with no check for an id already present.
    uint32_t nameText;
    // Id of the proposed file name. It gets the same string as nameText but stays an id of its
    // own, so the name and the proposal can be worded apart without renumbering either.
    uint32_t defaultText;
    // Serves both ids of the row: Roster is pushed under 0x7C723519 and again under 0x483EB8C3.
    const char16_t* english;
    const char16_t* german;
};

// The 29 rows here become 58 table rows. The loop goes by the ids alone, so a row's place has no
// meaning and a new kind can go anywhere. A new row needs both ids and both wordings: a field left
// out still compiles and becomes zero or a null pointer.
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

// The save and load screens' messages. Their arguments, in order: the save device's name, the
// file's name, its kind (or a custom text where noted).
struct SAVE_MESSAGE_TEXT {
    // Key the message is stored under. The ids are bare numbers, so rewording a message must leave
    // its id alone, and a changed id leaves whoever asks for the old one without a row.
    uint32_t id;
    // A number in braces picks an argument by position, so a sentence can leave arguments out or
    // use them in another order. With the device Card, the file Alpha and the kind Roster, "{1}
    // ({2}) was saved to {0}." reads "Alpha (Roster) was saved to Card."
    const char16_t* english;
    // Must give the argument numbers the same meaning as the English text, though the sentence may
    // place them elsewhere: "Replace {1} on {0}?" becomes "{1} in {0} ersetzen?", with the file
    // now in front.
    const char16_t* german;
};

// Some messages leave the usual argument order. "Loading {0} from {1}" and "Loaded {0} from {1}."
// take the thing loaded first and the device second. "{0} is not {1}." takes the file, then a
// wording from the last group. Those English wordings therefore bring their own article where one
// is needed, as in "Alpha is not a roster.", while the German sentence quotes a bare noun after
// "vom Typ". A new wording in that group has to fit the sentence of its language.
constexpr SAVE_MESSAGE_TEXT kMessages[] = {
    // The device, the prompts' answers and the list's own words.
    {0x73C97173u, u"Saved Games", u"Gespeicherte Spiele"},
    {0x2A9B5E3Fu, u"OK", u"OK"},
    {0x8F3C2F5Bu, u"Yes", u"Ja"},
    {0x4B1E9C07u, u"No", u"Nein"},
    {0x06FEC967u, u"Keep", u"Behalten"},
    {0x6F970A39u, u"Delete", u"L\u00f6schen"},
    {0x0B63EEAFu, u"Damaged", u"Besch\u00e4digt"},
    {0x6A9CD1B1u, u"Damaged file", u"Besch\u00e4digte Datei"},
    {0xAB993471u, u"None", u"Keine"},
    {0x87AE2329u, u"(empty)", u"(leer)"},
    {0x660B4D8Du, u"Choose a file", u"Datei w\u00e4hlen"},
    {0xD9242741u, u"Checking saved games", u"Gespeicherte Spiele werden gepr\u00fcft"},
    {0xDAD0B879u, u"Saving", u"Speichern"},
    // The dots a progress window's text grows by, one more every half second.
    {0x24B4DA27u, u".", u"."},
    {0xF48C242Du, u"..", u".."},
    {0x5466C385u, u"...", u"..."},
    // Saving.
    {0x0049EFFBu, u"Name the file", u"Dateiname"},
    {0x1D5D81BBu, u"A file needs a name.", u"Eine Datei braucht einen Namen."},
    {0x165469DDu, u"There is no profile to save yet.", u"Es gibt noch kein Profil zum Speichern."},
    {0xE94892B1u, u"A team needs at least 12 players to be saved.",
     u"Ein Team braucht mindestens 12 Spieler, um gespeichert zu werden."},
    {0x395FEC0Bu, u"{1} on {0} is another kind of file. Choose another name for the {2}.",
     u"{1} in {0} ist eine andere Art Datei. W\u00e4hle einen anderen Namen f\u00fcr {2}."},
    {0x904AF907u, u"{1} on {0} is another kind of file and cannot be replaced by {2}.",
     u"{1} in {0} ist eine andere Art Datei und kann nicht durch {2} ersetzt werden."},
    {0x7EB47135u, u"Replace {1} on {0}?", u"{1} in {0} ersetzen?"},
    {0x52518863u, u"{0} ({1})", u"{0} ({1})"},  // a record described: its base name and its kind
    {0xD34598CFu, u"Saving {1} ({2}) to {0}", u"{1} ({2}) wird in {0} gespeichert"},
    {0x58F66663u, u"{1} ({2}) was saved to {0}.", u"{1} ({2}) wurde in {0} gespeichert."},
    {0x6AA3B4FBu, u"Two files waiting to be saved share one name; nothing was saved.",
     u"Zwei zu speichernde Dateien tragen denselben Namen; nichts wurde gespeichert."},
    {0xA8255BFBu, u"A file named {1} is already on {0}.", u"Eine Datei namens {1} gibt es in {0} schon."},
    {0x878F8B9Fu, u"The file could not be written to {0}.", u"Die Datei konnte nicht in {0} geschrieben werden."},
    {0x86E79F27u, u"{0} could not be written to. Check that there is enough free space.",
     u"In {0} konnte nicht geschrieben werden. Ist genug Platz frei?"},
    // Loading and deleting.
    {0x3319A6E3u, u"{1} on {0} could not be read.", u"{1} in {0} konnte nicht gelesen werden."},
    {0x8E43966Bu, u"{0}", u"{0}"},
    {0xFCF60437u, u"Loading {1} ({2}) from {0}", u"{1} ({2}) wird aus {0} geladen"},
    {0x5F66E40Fu, u"Loading {0} from {1}", u"{0} wird aus {1} geladen"},
    {0xEB0E8CF1u, u"the highlight reel", u"die Highlight-Rolle"},
    {0x74558DCBu, u"{1} ({2}) was loaded from {0}.", u"{1} ({2}) wurde aus {0} geladen."},
    {0x36B7993Bu, u"Loaded {0} from {1}.", u"{0} wurde aus {1} geladen."},
    {0xB675CC8Fu, u"{0} is not {1}.", u"{0} ist nicht vom Typ \u201e{1}\u201c."},
    {0x65339EFDu, u"{0} is damaged. Keep it or delete it?", u"{0} ist besch\u00e4digt. Behalten oder l\u00f6schen?"},
    {0x93862421u, u"Delete {1} from {0}?", u"{1} aus {0} l\u00f6schen?"},
    {0xBA2CCEC1u, u"Deleting {1} ({2}) from {0}", u"{1} ({2}) wird aus {0} gel\u00f6scht"},
    {0x93A4EA81u, u"{1} was deleted from {0}.", u"{1} wurde aus {0} gel\u00f6scht."},
    {0x4B2B6F9Bu, u"{1} could not be deleted from {0}.", u"{1} konnte nicht aus {0} gel\u00f6scht werden."},
    {0x5BB35CB5u, u"Profiles are loaded on the profile screen.", u"Profile werden im Profilbildschirm geladen."},
    {0xA52D2B5Bu, u"Online rosters come with signing in online.", u"Online-Kader kommen mit der Online-Anmeldung."},
    {0x345B560Bu, u"{0} is downloaded content: open it from the downloads screen.",
     u"{0} ist ein geladener Inhalt: \u00f6ffne ihn im Download-Bildschirm."},
    {0x5B08D4E3u, u"{0} is downloaded content and cannot be loaded here.",
     u"{0} ist ein geladener Inhalt und kann hier nicht geladen werden."},
    {0x9F69828Du, u"{0} is not downloaded content this game can use.",
     u"{0} ist kein geladener Inhalt, den dieses Spiel nutzen kann."},
    {0xE9AADA61u, u"That file is not a highlight reel.", u"Diese Datei ist keine Highlight-Rolle."},
    {0x32132B29u, u"Replace the profile {0}?", u"Das Profil {0} ersetzen?"},
    {0xB10C79D9u, u"Choose a profile to replace", u"W\u00e4hle das zu ersetzende Profil"},
    {0xEC9E750Fu, u"Your team is not in this roster, so the file cannot be loaded.",
     u"Dein Team ist nicht in diesem Kader; die Datei kann nicht geladen werden."},
    {0x5933E2E5u, u"This franchise team does not fit the roster.", u"Dieses Franchise-Team passt nicht zum Kader."},
    {0xB7AEA8EFu, u"The franchise's team is not in the roster; nothing was loaded.",
     u"Das Team des Franchise ist nicht im Kader; nichts wurde geladen."},
    {0x02033F05u, u"The franchise team could not be loaded.", u"Das Franchise-Team konnte nicht geladen werden."},
    // What a file must be where one kind is asked for ("{0} is not {1}.").
    {0x1012F533u, u"a saved game", u"Spielstand"},
    {0xCB5228F7u, u"a settings file", u"Einstellungen"},
    {0x8CAB5EB9u, u"an online settings file", u"Online-Einstellungen"},
    {0xEFE40C8Du, u"a profile", u"Profil"},
    {0x2F29450Fu, u"a replay", u"Wiederholung"},
    {0xBDED9EC3u, u"a roster", u"Kader"},
    {0xDF3242B1u, u"a playbook", u"Spielzugbuch"},
    {0xDEC38B29u, u"an exhibition game", u"Freundschaftsspiel"},
    {0x52237E85u, u"a tournament", u"Turnier"},
    {0x92C0BAF5u, u"a playoffs file", u"Playoffs"},
    {0x0B7008CBu, u"a franchise", u"Franchise"},
    {0x729C64DBu, u"a tournament mode file", u"Turniermodus"},
    {0x18732797u, u"a highlight reel", u"Highlight"},
    {0xA2DC2E8Fu, u"a snapshot", u"Schnappschuss"},
    {0x46117631u, u"a downloaded highlight", u"Geladenes Highlight"},
    {0x0976D8A9u, u"a records file", u"Rekorde"},
    {0x4B10562Bu, u"a sliders file", u"Regler"},
    {0x150DEFA3u, u"a custom playbook", u"Eigenes Spielzugbuch"},
    {0x72351DEDu, u"downloaded content", u"Geladene Inhalte"},
    {0x4489B6A5u, u"a player appearance", u"Spieleraussehen"},
    {0xB80A871Fu, u"an online profile", u"Online-Profil"},
    {0x786E70F1u, u"an online roster", u"Online-Kader"},
    {0x1337B9D7u, u"a street roster", u"Stra\u00dfenkader"},
    {0xADCDCCD1u, u"a street settings file", u"Stra\u00dfeneinstellungen"},
    {0x54968E55u, u"a street players file", u"Stra\u00dfenspieler"},
    {0xAC9C8A67u, u"a street franchise", u"Stra\u00dfen-Franchise"},
    {0x3AB9CC25u, u"a street season", u"Stra\u00dfensaison"},
    {0x903051A1u, u"a tickets file", u"Tickets"},
};

}  // namespace

// Appends to the vector and leaves the rows already in it in front, so functions of this shape can
// fill one table in turn. rows is used without a null check and must point to a vector. Growing
// the vector can move its elements, so references into it taken before the call must not be used
// afterwards.
void SaveTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    // The strings are literals, which last as long as the program, so a pushed text stays valid
    // whether the row keeps the pointer or copies the characters.
    for (const SAVE_KIND_TEXTS& k : kKinds) {
        // The braces build a TEXT_TABLE_ROW from the id and then the text, so their order has to
        // follow that type. With german set, the first kind yields 0x0E2FF16F with Spielstand.
        rows->push_back({k.nameText, german ? k.german : k.english});
        // Without this second row a search for the default name's id would find nothing, even
        // though the string is the same as the one just added.
        rows->push_back({k.defaultText, german ? k.german : k.english});
    }
    // The profile name entry: its title, the proposed name (with the profile's number) and the
    // answers to a blank or a taken name.
    rows->push_back({0x4070EBDFu, german ? u"Name des neuen Profils" : u"Name your new profile"});
    // The number is left to whoever formats the text: with 2 the proposals are Player 2 and
    // Spieler 2.
    rows->push_back({0x6FB7EBB9u, german ? u"Spieler {0}" : u"Player {0}"});
    // Has its own id beside the similar "A file needs a name." in kMessages, so rewording one
    // leaves the other as it was.
    rows->push_back({0x7693E377u, german ? u"Ein Profil braucht einen Namen." : u"A profile needs a name."});
    rows->push_back({0x48E7B441u, german ? u"Diesen Namen tr\u00e4gt schon ein Profil." : u"Another profile has that name."});
    // The on-screen keyboard's answer to a key typed into a full text (its one argument the
    // longest length).
    rows->push_back({0x2236A4B1u, german ? u"H\u00f6chstens {0} Zeichen." : u"At most {0} characters fit here."});
    // The autosave's notice on the message bar, its one argument the kind of file being saved.
    rows->push_back({0x5A7E5A11u, german ? u"{0} wird gespeichert \u2026" : u"Saving {0}\u2026"});
    // Both languages come from the same entry, so the English and the German table get the same
    // ids in the same order and a message cannot be added to one language under an id the other
    // lacks.
    for (const SAVE_MESSAGE_TEXT& m : kMessages) rows->push_back({m.id, german ? m.german : m.english});
    // The front end's default roster, signed in at the start.
    rows->push_back({0x3E1F6A2Du, german ? u"HPL-Kader" : u"HPL Roster"});
}
