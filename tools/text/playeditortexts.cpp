/*
 * Appends the texts of the play editor and of play practice, in English or German, to a row list
 * that the caller passes in. Tables pair ids with both wordings, and Add copies them over, with
 * English standing in where no German is given. The glyphs and hints carry no ids in their tables;
 * theirs are counted up from a base constant by position. Names of sets, plays and team lists are
 * taken from the lists that define them and stored under a hash of the name. The one public
 * function runs these steps in turn and keeps nothing between calls.
 */
#include "tools/text/playeditortexts.h"

#include "basketball/code/ai/defenceset.h"
#include "basketball/code/ai/playdata.h"
#include "basketball/code/ai/playedit/editormodes.h"
#include "basketball/code/ai/playedit/playeditor.h"
#include "basketball/code/ai/playsets.h"
#include "basketball/code/playeditorpanel.h"
#include "core/hash.h"
#include "tools/plays/playswriter.h"

namespace {

// One text in both languages, the row type of the five tables below. kEditor, kPanel and kPractice
// give real ids and go through Add; kGlyphs and kHints leave id at 0 because their loops work it
// out from the row's position.
struct ROW {
    // Add copies this as written, so a table that goes through it must list ids that are already
    // odd, either as they stand or with | 1u in the row. An even id would be stored even.
    uint32_t id;
    // Must not be null: it is the fallback when de is missing, and the glyph loop reads nothing
    // else.
    const char16_t* en;
    const char16_t* de;  // null: as in English
};

// Appends all n rows in table order, each with its German text if that is asked for and given.
// With german set, {0x5cec6d7f, "Pass", "Passen"} yields "Passen", while {0xe26acc9d, "PG", null}
// yields "PG". n has to be the element count, since the table carries no end mark. Ids already in
// rows are not looked for, so a repeated id gives a second row.
void Add(std::vector<TEXT_TABLE_ROW>* rows, const ROW* table, size_t n, bool german)
{
    for (size_t i = 0; i < n; ++i) rows->push_back({table[i].id, german && table[i].de != nullptr ? table[i].de : table[i].en});
}

// The editor's own menus, messages and labels (its ids are odd, as static text ids are).
const ROW kEditor[] = {
    // The walkthrough question and the exit menu.
    {PLAYEDITOR_WALKTHROUGH_YES_TEXT, u"Show me how it works", u"Zeig mir, wie es geht"},
    {PLAYEDITOR_WALKTHROUGH_NO_TEXT, u"No thanks, I know my way", u"Nein danke, ich kenne mich aus"},
    {PLAYEDITOR_EXIT_LEAVE_TEXT, u"Leave the play editor", u"Spieleditor verlassen"},
    {PLAYEDITOR_EXIT_CLEAR_TEXT, u"Clear the playbook", u"Spielbuch leeren"},
    {PLAYEDITOR_EXIT_SAVE_TEXT, u"Save the playbook", u"Spielbuch speichern"},
    {PLAYEDITOR_EXIT_CONFIRM_TEXT, u"Are you sure?", u"Bist du sicher?"},
    {PLAYEDITOR_TEAM_CHOICE_TITLE, u"Save into which team's playbook?", u"In welches Team-Spielbuch speichern?"},
    {PLAYEDITOR_TEAM_CHOICE_CANCEL_TEXT, u"Cancel", u"Abbrechen"},
    {PLAYEDITOR_NOTHING_TO_SAVE_TEXT, u"The playbook holds no plays of your own yet.",
     u"Das Spielbuch enth\u00e4lt noch keine eigenen Spielz\u00fcge."},
    {PLAYEDITOR_UNKNOWN_GLYPH_TEXT, u"?", nullptr},
    {PLAYEDITOR_MARKER_LABEL_TEXT, u"{0}", nullptr},
    // The set-up screen's rows, limits and actions.
    {PLAYEDITOR_NONE_SET_TEXT, u"<New Set>", u"<Neue Aufstellung>"},
    {PLAYEDITOR_NEW_PLAY_NAME_TEXT, u"<New Play>", u"<Neuer Spielzug>"},
    {PLAYEDITOR_SET_LIMIT_TEXT, u"You already have six sets of your own. Delete one to make a new one.",
     u"Du hast schon sechs eigene Aufstellungen. L\u00f6sche eine, um eine neue zu erstellen."},
    {PLAYEDITOR_PLAY_LIMIT_SET_TEXT, u"The playbook is full: a new set would have no room for a play.",
     u"Das Spielbuch ist voll: Eine neue Aufstellung h\u00e4tte keinen Platz f\u00fcr einen Spielzug."},
    {PLAYEDITOR_PLAY_LIMIT_TEXT, u"The playbook already holds 24 plays of your own.",
     u"Das Spielbuch enth\u00e4lt schon 24 eigene Spielz\u00fcge."},
    {PLAYEDITOR_PLAY_LIMIT_ENTER_TEXT, u"The playbook is full. Delete a play to make a new one.",
     u"Das Spielbuch ist voll. L\u00f6sche einen Spielzug, um einen neuen zu erstellen."},
    {PLAYEDITOR_DELETE_TEXT, u"Delete it for good?", u"Endg\u00fcltig l\u00f6schen?"},
    {0x84a53ddbu, u"Name your set", u"Name der Aufstellung"},
    {0x5743daa5u, u"Name your play", u"Name des Spielzugs"},
    {0x70f8ecafu, u"Rename", u"Umbenennen"},
    // Set and play editing.
    {PLAYEDITOR_LEAVE_SET_TEXT, u"Leave the set without saving?", u"Aufstellung verlassen, ohne zu speichern?"},
    {PLAYEDITOR_LEAVE_PLAY_TEXT, u"Leave the play without saving?", u"Spielzug verlassen, ohne zu speichern?"},
    {PLAYEDITOR_STEP_LIMIT_TEXT, u"A play holds at most {0} steps.", u"Ein Spielzug hat h\u00f6chstens {0} Schritte."},
    {PLAYEDITOR_STEP_MENU_TITLE, u"This step", u"Dieser Schritt"},
    {0x1bbbf6c3u, u"Add a step", u"Schritt hinzuf\u00fcgen"},
    {0x2970e5fdu, u"Change this step", u"Schritt \u00e4ndern"},
    {0xeaeae3a7u, u"Delete this step", u"Schritt l\u00f6schen"},
    {0x66996385u, u"Delete the rest of the play", u"Rest des Spielzugs l\u00f6schen"},
    {PLAYEDITOR_DELETE_BRANCH_TITLE, u"Delete the option with both of its branches?",
     u"Die Option mit beiden Zweigen l\u00f6schen?"},
    {PLAYEDITOR_ADD_MENU_TITLE, u"Add a step", u"Schritt hinzuf\u00fcgen"},
    {0x17477fb1u, u"Dribble to a spot", u"Zu einem Punkt dribbeln"},
    {0xa832498fu, u"Call a pick and roll", u"Pick and Roll ansagen"},
    {0x4d2ec34bu, u"Call a screen", u"Block ansagen"},
    {0x5cec6d7fu, u"Pass", u"Passen"},
    {0x5488b04bu, u"Run to a spot", u"Zu einem Punkt laufen"},
    {0xac0aa7d5u, u"Get a screen", u"Block bekommen"},
    // Running a play.
    {PLAYEDITOR_RUN_MENU_TITLE, u"Run the play", u"Spielzug laufen lassen"},
    {0x54e1f3bbu, u"Run it again", u"Noch einmal"},
    {0x481cb3efu, u"Choose the defence", u"Verteidigung w\u00e4hlen"},
    {0x345caebdu, u"Back to the editor", u"Zur\u00fcck zum Editor"},
    {PLAYEDITOR_DEFENCE_MENU_TITLE, u"Defence", u"Verteidigung"},
    {0x56bc29afu, u"Standard defence", u"Standardverteidigung"},
    {0x7188d653u, u"Man to man", u"Mann gegen Mann"},
    {0x3e04c689u, u"2-3 zone", u"2-3-Zone"},
    {0xb814637du, u"3-2 zone", u"3-2-Zone"},
    {0xe34cf391u, u"1-3-1 zone", u"1-3-1-Zone"},
    // The steps' menus.
    {EDITORSTEP_SEGMENT_MENU_TITLE, u"What next?", u"Wie weiter?"},
    {EDITORSTEP_FINISH_TEXT, u"Done", u"Fertig"},
    {EDITORSTEP_ANOTHER_SEGMENT_TEXT, u"Add another leg to the path", u"Weiteres Wegst\u00fcck anf\u00fcgen"},
    {EDITORSTEP_PASS_TITLE, u"Pass to", u"Passen zu"},
    {EDITORSTEP_OPTION_TWO_TITLE, u"First passing option", u"Erste Passoption"},
    {EDITORSTEP_OPTION_ONE_TITLE, u"Passing option", u"Passoption"},
    {EDITORSTEP_OPTION_SECOND_TITLE, u"Second passing option", u"Zweite Passoption"},
    {EDITORSTEP_MIRROR_TITLE, u"Mirror the set?", u"Aufstellung spiegeln?"},
    {EDITORSTEP_SCREENER_TITLE, u"Who sets the screen?", u"Wer stellt den Block?"},
    {EDITORSTEP_SCREEN_POINT_TEXT, u"Screen at a spot", u"Block an einem Punkt"},
    {EDITORSTEP_SCREEN_DEFENDER_TEXT, u"Screen the defender", u"Block am Verteidiger"},
    {EDITORSTEP_SECOND_SCREENER_TITLE, u"A second screener?", u"Ein zweiter Blocksteller?"},
    {EDITORSTEP_NONE_TEXT, u"None", u"Keiner"},
    // The position labels of slots 0 to 4.
    {0xe26acc9du, u"PG", nullptr},
    {0x3e61556fu, u"SG", nullptr},
    {0xc3c2434bu, u"SF", nullptr},
    {0x1fc9dab9u, u"PF", nullptr},
    {0xd07ce977u, u"C", nullptr},
    // The control legends' lines.
    {0x843c8437u, u"Run the play", u"Spielzug laufen lassen"},
    {0xc66c48e3u, u"", nullptr},
    {0x4c454701u, u"Select", u"Ausw\u00e4hlen"},
    {0x4c454703u, u"Back", u"Zur\u00fcck"},
    {0x4c454705u, u"Exit menu", u"Men\u00fc verlassen"},
    {0x4c454707u, u"Free camera", u"Freie Kamera"},
    {0x4c454709u, u"Pick a player", u"Spieler w\u00e4hlen"},
    {0x4c45470bu, u"Save", u"Speichern"},
    {0x4c45470du, u"Step forward", u"Schritt vor"},
    {0x4c45470fu, u"Step back", u"Schritt zur\u00fcck"},
};

// Button glyphs, in the order of the editor's glyph table: accept, back, run, save, the triggers,
// the shoulders, the four directions, the camera button.
const ROW kGlyphs[] = {
    {0, u"1", nullptr},  {0, u"2", nullptr},  {0, u"3", nullptr},  {0, u"4", nullptr},  {0, u"LT", nullptr},
    {0, u"RT", nullptr}, {0, u"L", nullptr},  {0, u"R", nullptr},  {0, u">", nullptr},  {0, u"<", nullptr},
    {0, u"v", nullptr},  {0, u"^", nullptr},  {0, u"Sel", nullptr},
};

// The walkthrough's hints by the index of their bit.
const ROW kHints[PLAYEDITORTEXTS_HINT_BITS] = {
    {0, u"Welcome to the play editor. Let's build a play together: start with a new set.",
     u"Willkommen im Spieleditor. Bauen wir gemeinsam einen Spielzug: Beginne mit einer neuen Aufstellung."},
    {0, u"This is your play. Press accept and give the ball handler a path to dribble.",
     u"Das ist dein Spielzug. Best\u00e4tige und gib dem Ballf\u00fchrer einen Weg zum Dribbeln."},
    {0, u"Well done: your play is saved.", u"Gut gemacht: Dein Spielzug ist gespeichert."},
    {0, u"The pass is in. Now step back to see the play as it stood before the pass.",
     u"Der Pass steht. Gehe jetzt einen Schritt zur\u00fcck, um den Spielzug vor dem Pass zu sehen."},
    {0, u"Now press the run button to see your play on the court.",
     u"Dr\u00fccke jetzt die Lauf-Taste, um deinen Spielzug auf dem Feld zu sehen."},
    {0, u"That is the whole walkthrough. Build as many sets and plays as you like.",
     u"Das war die ganze Einf\u00fchrung. Baue so viele Aufstellungen und Spielz\u00fcge, wie du magst."},
    {0, u"Watch your play run on the court.", u"Sieh deinem Spielzug auf dem Feld zu."},
    {0, u"Move the five spots of the set with the stick, then save it.",
     u"Verschiebe die f\u00fcnf Punkte der Aufstellung mit dem Stick und speichere sie."},
    {0, u"The path is finished. Step forward to go on from the end of it.",
     u"Der Weg ist fertig. Gehe einen Schritt vor, um an seinem Ende weiterzumachen."},
    {0, u"Steer the cursor to where the path ends and press accept.",
     u"Steuere den Cursor an das Ende des Weges und best\u00e4tige."},
    {0, u"Now bend the path: place its curve point and press accept.",
     u"Jetzt den Weg biegen: Setze seinen Kurvenpunkt und best\u00e4tige."},
    {0, u"You stepped forward. Press accept and add a pass from here.",
     u"Du bist einen Schritt vorgegangen. Best\u00e4tige und f\u00fcge hier einen Pass an."},
    {0, u"You stepped back. Press accept and add another move to draw a second path.",
     u"Du bist zur\u00fcckgegangen. Best\u00e4tige und f\u00fcge eine weitere Bewegung f\u00fcr einen zweiten Weg an."},
    {0, u"Each step waits its start time; the triggers change it.", u"Jeder Schritt wartet seine Startzeit ab; die Trigger \u00e4ndern sie."},
    {0, u"Accept on a step to change it, delete it or add another after it.",
     u"Best\u00e4tige auf einem Schritt, um ihn zu \u00e4ndern, zu l\u00f6schen oder einen weiteren anzuf\u00fcgen."},
    {0, u"Left and right choose whether the player walks, runs or sprints along the path.",
     u"Links und rechts w\u00e4hlen, ob der Spieler den Weg geht, l\u00e4uft oder sprintet."},
    {0, u"That is how it runs. Press back to return to the editor and save your play.",
     u"So l\u00e4uft es. Zur\u00fcck f\u00fchrt in den Editor, dort speicherst du den Spielzug."},
    {0, u"Finish the path here, or give it another leg.", u"Beende den Weg hier oder gib ihm ein weiteres St\u00fcck."},
    {0, u"A second leg starts where the first one ends.", u"Ein zweites St\u00fcck beginnt, wo das erste endet."},
};

// The information panel: the prompt of each of the editor's prompt numbers, the buttons' names
// and the panel's formats.
const ROW kPanel[] = {
    {0x221F3DF8u | 1u, u"", nullptr},
    {0x958363D7u | 1u, u"Make a new set of your own.", u"Erstelle eine eigene Aufstellung."},
    {0x910EFD2Bu | 1u, u"One of your sets: build plays on it, change it or rename it.",
     u"Eine deiner Aufstellungen: Baue Spielz\u00fcge darauf, \u00e4ndere oder benenne sie um."},
    {0x1BED53C5u | 1u, u"A built-in set: build plays on it.", u"Eine eingebaute Aufstellung: Baue Spielz\u00fcge darauf."},
    {0xF0452E0Du | 1u, u"What to do with the set.", u"Was mit der Aufstellung geschehen soll."},
    {0xBEBF1B7Au | 1u, u"A play: run it, or choose what to do with it.",
     u"Ein Spielzug: Lass ihn laufen oder w\u00e4hle, was damit geschehen soll."},
    {0xAFD4E8FFu | 1u, u"Draw up a new play on this set.", u"Zeichne einen neuen Spielzug auf diese Aufstellung."},
    {0x3A800A00u | 1u, u"What to do with the play.", u"Was mit dem Spielzug geschehen soll."},
    {0xFE642D64u | 1u, u"Add a new step after this one.", u"Einen neuen Schritt danach anf\u00fcgen."},
    {0xBC4D43CEu | 1u, u"Change this step.", u"Diesen Schritt \u00e4ndern."},
    {0xFE239DE1u | 1u, u"Take this step out of the play.", u"Diesen Schritt aus dem Spielzug nehmen."},
    {0xAC63FDD4u | 1u, u"Take out every step from here to the end.", u"Alle Schritte von hier bis zum Ende entfernen."},
    {0xA3B18D7Cu | 1u, u"The player moves along a path you draw.", u"Der Spieler bewegt sich auf einem Weg, den du zeichnest."},
    {0xB53BB062u | 1u, u"More ways to finish: shoot, isolate or post up.",
     u"Weitere Abschl\u00fcsse: werfen, isolieren oder in den Post gehen."},
    {0xE1F5902Bu | 1u, u"Start the play over from the set, mirrored if you like.",
     u"Den Spielzug aus der Aufstellung neu beginnen, auf Wunsch gespiegelt."},
    {0x78FCB166u | 1u, u"Steer to the end of the path and accept.", u"Zum Ende des Weges steuern und best\u00e4tigen."},
    {0x2E603EBEu | 1u, u"Steer to bend the path and accept.", u"Steuern, um den Weg zu biegen, und best\u00e4tigen."},
    {0x526A5CE2u | 1u, u"A teammate sets a screen for this player.", u"Ein Mitspieler stellt diesem Spieler einen Block."},
    {0x375C610Au | 1u, u"A teammate screens, then rolls to the basket.", u"Ein Mitspieler blockt und rollt zum Korb ab."},
    {0xC4F24C44u | 1u, u"The screener stands at a spot you choose.", u"Der Blocksteller steht an einem Punkt deiner Wahl."},
    {0xD7FEBAA2u | 1u, u"Steer to the spot of the screen and accept.", u"Zum Punkt des Blocks steuern und best\u00e4tigen."},
    {0x938E2838u | 1u, u"Turn the screen with the right stick and accept.", u"Den Block mit dem rechten Stick drehen und best\u00e4tigen."},
    {0xEA6C9187u | 1u, u"The screener goes to the defender of the player.", u"Der Blocksteller geht zum Verteidiger des Spielers."},
    {0x37495F10u | 1u, u"The ball goes to the teammate you choose.", u"Der Ball geht zum gew\u00e4hlten Mitspieler."},
    {0xD5B33630u | 1u, u"The ball handler reads two passing options.", u"Der Ballf\u00fchrer liest zwei Passoptionen."},
    {0x66D5BD55u | 1u, u"Step through the play and choose a player.", u"Durch den Spielzug gehen und einen Spieler w\u00e4hlen."},
    {0x5774CA77u | 1u, u"Choose who takes each spot when the play starts over.",
     u"W\u00e4hle, wer jeden Punkt einnimmt, wenn der Spielzug neu beginnt."},
    {0xE8032E87u | 1u, u"Keep the playbook in a team's record.", u"Das Spielbuch im Datensatz eines Teams behalten."},
    {0x99321267u | 1u, u"Go back to the menus.", u"Zur\u00fcck zu den Men\u00fcs."},
    {0xA234707Cu | 1u, u"Take every play of your own out of the playbook.", u"Alle eigenen Spielz\u00fcge aus dem Spielbuch entfernen."},
    {0x5F708815u | 1u, u"Move the five spots of the set.", u"Die f\u00fcnf Punkte der Aufstellung verschieben."},
    // The buttons' names, in the panel's search order.
    {0x3266912Cu | 1u, u"Accept", u"Best\u00e4tigen"},
    {0xA7F9CABFu | 1u, u"Back", u"Zur\u00fcck"},
    {0x3195F5DDu | 1u, u"Run", u"Laufen"},
    {0x037430D6u | 1u, u"Save", u"Speichern"},
    {0x89ADD226u | 1u, u"Left trigger", u"Linker Trigger"},
    {0x8B7CEFBAu | 1u, u"Right trigger", u"Rechter Trigger"},
    {0xC1814426u | 1u, u"Left shoulder", u"Linke Schultertaste"},
    {0xC35079BAu | 1u, u"Right shoulder", u"Rechte Schultertaste"},
    {0x3CFA9E7Fu | 1u, u"Right", u"Rechts"},
    {0xA135C832u | 1u, u"Left", u"Links"},
    {0x7A03353Au | 1u, u"Down", u"Runter"},
    {0x0E590F20u | 1u, u"Up", u"Hoch"},
    {0xF6802438u | 1u, u"Camera", u"Kamera"},
    // The formats.
    {PLAYEDITOR_TEXT_HELP | 1u, u"{0}: {1}", nullptr},
    {PLAYEDITOR_TEXT_STEP | 1u, u"{0}", nullptr},
    {0xA74DD337u | 1u, u"Type: {0}", u"Art: {0}"},
    {0xC0C799ECu | 1u, u"None", u"Keine"},
    {0xC8620F3Fu | 1u, u"{0}", nullptr},
    {0x61B09D6Cu | 1u, u"No play", u"Kein Spielzug"},
    {0x9AA550B3u | 1u, u"Start: {0:F2} s", u"Start: {0:F2} s"},
    {0x3E2716EBu | 1u, u"Back a step", u"Schritt zur\u00fcck"},
    {0x87A0482Eu | 1u, u"Next step", u"N\u00e4chster Schritt"},
};

// The practice menu over the court.
const ROW kPractice[] = {
    // Entries 0 (resume) to 4 (switch sides): their captions, then their details.
    {0x43867586u | 1u, u"Resume", u"Weiter"},
    {0xA0FD7ED7u | 1u, u"Play", u"Spielzug"},
    {0x82D3160Bu | 1u, u"Defence", u"Verteidigung"},
    {0x554A5B34u | 1u, u"Restart", u"Neustart"},
    {0x106C7158u | 1u, u"Switch sides", u"Seiten wechseln"},
    {0x693DD134u | 1u, u"Back to practice", u"Zur\u00fcck zum Training"},
    {0x3728BB21u | 1u, u"Choose the play to practise", u"Spielzug f\u00fcr das Training w\u00e4hlen"},
    {0x5917B597u | 1u, u"Choose the defence to face", u"Gegnerische Verteidigung w\u00e4hlen"},
    {0x6C5E4BF4u | 1u, u"Set the play up again", u"Spielzug neu aufstellen"},
    {0x56ECCF20u | 1u, u"The other team attacks", u"Das andere Team greift an"},
    {0x9B9C1022u | 1u, u"Go on practising with these choices.", u"Mit dieser Auswahl weiter trainieren."},
    {0x3D3D97A1u | 1u, u"Pick a play from the attacking team's playbook.",
     u"W\u00e4hle einen Spielzug aus dem Spielbuch des angreifenden Teams."},
    {0x3BBD475Cu | 1u, u"Pick the set the defenders stand in, or none.", u"W\u00e4hle die Aufstellung der Verteidiger oder keine."},
    {0x1455FC9Du | 1u, u"Line both teams up and start the play again.", u"Beide Teams aufstellen und den Spielzug neu starten."},
    {0x4044666Bu | 1u, u"Swap the attacking and the defending team.", u"Angreifendes und verteidigendes Team tauschen."},
    {0x608D2B9Eu | 1u, u"Play practice", u"Spielzugtraining"},
    {0x2F9142F1u | 1u, u"Hide the menu to watch the court.", u"Men\u00fc ausblenden, um das Feld zu sehen."},
    {0x07BCC6F4u | 1u, u"Show the menu again.", u"Men\u00fc wieder einblenden."},
    {0xCABB156Du | 1u, u"Playbook", u"Spielbuch"},
    {0xC86A28F1u | 1u, u"Play", u"Spielzug"},
    {0x21AF5C74u | 1u, u"Defence", u"Verteidigung"},
    {0x066E17D0u | 1u, u"", nullptr},
    {0xCB22C9ADu | 1u, u"None", u"Keine"},
    {0xCD233CFFu | 1u, u"", nullptr},
    {0xDFD0E427u | 1u, u"Standard defence", u"Standardverteidigung"},
};

// The defence sets' names in German, by set (the unused rows are "none").
const char16_t* const kDefenceSetsDe[DEFENSE_SET_COUNT] = {
    u"Keine", u"Mann gegen Mann", u"2-3-Zone", u"Keine", u"3-2-Zone", u"Keine", u"1-3-1-Zone", u"Keine",
    u"Box-and-1-Zone", u"Keine", u"Keine", u"Keine", u"Halbfeldpresse", u"Dreiviertelfeldpresse", u"Ganzfeldpresse",
    u"Halbfeldfalle", u"Dreiviertelfeldfalle", u"Ganzfeldfalle", u"Keine", u"Keine", u"Keine", u"Umschalten",
    u"Training", u"21",
};

// Makes the text id of a name that has no constant of its own: the hash of its characters with the
// lowest bit set, since static text ids are odd. A hash ending in hexadecimal 4 becomes an id
// ending in 5. The name alone decides the id, so changing a letter moves the text to another one,
// and a lookup by name has to hash the same spelling and set the same bit. Two names whose hashes
// differ in that bit alone would share an id.
uint32_t NameId(const std::u16string& name) { return Hash_Wide(name.c_str()) | 1u; }

}  // namespace

// What rows holds already stays, though the vector may move its storage, so pointers into it may
// not outlast the call. Only the wording depends on german: ids, their order and the number of
// rows match between the languages, because an id comes from a constant, a position or the
// untranslated name. Keep it so, as an id taken from a translated text could not be found by code
// that knows the English one.
void PlayEditorTexts_AddSample(std::vector<TEXT_TABLE_ROW>* rows, bool german)
{
    // The wording names two limits outright, six sets and 24 plays, while the step limit comes in
    // through {0}. If either of the first two changes, these texts have to change with it in both
    // languages. The sizeof quotient counts the rows at compile time, so an added row needs no
    // other edit; it works because kEditor is an array here and not a pointer.
    Add(rows, kEditor, sizeof kEditor / sizeof kEditor[0], german);
    // This table sets the low bit row by row: 0x221F3DF8 | 1u is stored as 0x221F3DF9, while
    // 0x958363D7 is odd already and stays as it is. A new row needs the same care, because Add
    // does not set the bit.
    Add(rows, kPanel, sizeof kPanel / sizeof kPanel[0], german);
    // The first fifteen rows are three runs of five, with one row per menu entry in each run.
    // Entry 3 has "Restart" in row 3, "Set the play up again" in row 8 and "Line both teams up and
    // start the play again." in row 13. That order only helps the reader; Add stores the id
    // written in each row, whatever its place.
    Add(rows, kPractice, sizeof kPractice / sizeof kPractice[0], german);
    constexpr size_t kGlyphCount = sizeof kGlyphs / sizeof kGlyphs[0];
    // The id comes from the position, in steps of two so that it keeps the parity of the base: the
    // run glyph at index 2 gets base + 4 and the camera button at index 12 gets base + 24. The
    // order of kGlyphs is therefore part of the data; a row put in the middle would shift the
    // glyphs after it onto their neighbours' ids. Only en is read, so both languages show the same
    // glyphs.
    for (uint32_t i = 0; i < kGlyphCount; ++i) rows->push_back({PLAYEDITOR_GLYPH_TEXT0 + 2u * i, kGlyphs[i].en});
    // Hint bit i maps to base + 2 * i: bit 4, the one about the run button, gets base + 8 and the
    // last, bit 18, gets base + 36. Unlike Add, this reads de without a fallback, so each hint
    // needs its German wording. kHints is declared with the same constant as the loop's bound: a
    // hint too many would not compile, but one too few would leave a row of null pointers for this
    // loop to read.
    for (uint32_t i = 0; i < PLAYEDITORTEXTS_HINT_BITS; ++i)
        rows->push_back({PLAYEDITOR_HINT_TEXT0 + 2u * i, german ? kHints[i].de : kHints[i].en});
    for (int32_t set = 0; set < DEFENSE_SET_COUNT; ++set) {
        // English comes from the defence module, so a name changed there follows here, but
        // kDefenceSetsDe has to be kept in step by hand. It is indexed by set number: set 4, for
        // one, is shown as "3-2-Zone".
        const char16_t* name = german ? kDefenceSetsDe[set] : DefenseSet_GetName(set);
        TEXT_HANDLE text;
        // The id is read through the returned pointer rather than from text, and is used as it
        // comes, with no | 1u. text must still be in scope when word is read, as the pointer may
        // lead to it.
        rows->push_back({DefenseSet_GetNameText(&text, set)->word, name});
        // Zero means that the set has no menu text, and so gets no second row. It has to be tested
        // before the low bit is set: 0 | 1u would be 1 and add a row under an id that belongs to
        // no set.
        if (DefenseSet_GetMenuTextId(set) != 0) rows->push_back({static_cast<uint32_t>(DefenseSet_GetMenuTextId(set)) | 1u, name});
    }
    // The built-in names are the play module's keys; sets and plays keep their names in German too.
    for (const PLAY_SET_ROW& s : PLAY_SET_ROWS) rows->push_back({NameId(s.name), s.name});
    // Id and wording come from the same string, so these rows cannot drift from the list they are
    // read from.
    for (const char16_t* name : PLAYS_SAMPLE_NAMES) rows->push_back({NameId(name), name});
    for (const PLAYS_LIST& l : Plays_SampleLists()) {
        // A copy, because the name itself is still needed unchanged for the id.
        std::u16string shown = l.name;
        // rfind with a start of 0 tries the first position alone, which makes it a test for a
        // prefix. "Playbook " with its space is nine characters, hence substr(9): "Playbook 3"
        // becomes "Spielbuch 3", and a list whose name starts otherwise keeps it in German. Past
        // the test the name has at least nine characters, so substr cannot throw.
        if (german && shown.rfind(u"Playbook ", 0) == 0) shown = u"Spielbuch " + shown.substr(9);
        // Hashed from l.name and not from shown, so that "Spielbuch 3" is stored under the id of
        // "Playbook 3" and the key is the same in either language.
        rows->push_back({NameId(l.name), shown});
    }
}
