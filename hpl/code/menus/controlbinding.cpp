/*
 * Lets the user rebind the buttons, axes or keys of each connected device on a list screen.
 * Opening builds one record per device identifier, from the saved configuration or else from the
 * live port, and edits stay in these records until a yes on leaving stores them and applies them
 * to the pad ports. During a capture each frame is compared with a snapshot of the inputs, and the
 * first input of the device that came on is bound to the chosen row. Meanwhile the device's ports
 * carry an empty mapping, which must be given back before the current device changes or the
 * records are rebuilt. The functions share g_binding and the screen pointer g_menu.
 */
#include "hpl/code/menus/controlbinding.h"

#include <cmath>
#include <cstring>

#include "common/code/menus/menucontroller.h"
#include "common/code/menus/menudefinition.h"
#include "common/code/menus/menuinput.h"
#include "common/code/menus/menulist.h"
#include "common/code/menus/menupage.h"
#include "common/code/menus/popup.h"
#include "common/code/shell/userslot.h"
#include "host/os/os.h"
#include "hpl/code/menus/slideonnav.h"
#include "hpl/code/menus/slideonnavbars.h"
#include "platform/controller.h"
#include "platform/keyboard.h"

// The order matters: ControlBinding_KeyName uses the index to pick a layout's block of key texts.
// The first entry also serves every system layout that is not in the table.
const uint32_t CONTROL_BINDING_KEY_LAYOUT_IDS[BINDING_KEY_LAYOUTS] = {0x0409u, 0x0809u, 0x0407u};

namespace {

// Below count, records[i] and ports[i] belong together. Ports with the same identifier share one
// record, and ports[i] is then the lowest of them.
CONTROL_BINDING_STATE g_binding;

// The deflection must exceed this, in either direction, for an axis to count as on.
constexpr float kDeflected = 0.6f;
// Both ends are included. The snapshot arrays are indexed by code minus the first code.
constexpr int32_t kButtonSpan = PAD_INPUT_LAST - PAD_INPUT_FIRST + 1;
constexpr int32_t kAxisSpan = PAD_AXIS_LAST - PAD_AXIS_FIRST + 1;
// The prompt shows while the blink counter is below this and is blank from here to
// BINDING_BLINK_PERIOD.
constexpr int32_t kBlinkShown = 30;

bool ValidRow(int32_t row) { return row >= 0 && row < BINDING_ROWS; }

// ---- Devices on the ports ----

bool Present(int32_t port) { return Controller_IsConnected(port) != 0 && Controller_IsInputUnavailable(port) == 0; }

bool KeyboardPort(int32_t port) { return Controller_PortIsKeyboardMouse(port) != 0; }

// The keyboard-and-mouse port and a device that reports none share the all-zero identifier.
void ReadGuid(int32_t port, uint8_t guid[16])
{
    std::memset(guid, 0, 16);
    // A failed read clears the buffer again, so a partly written identifier is never compared.
    if (!KeyboardPort(port) && Controller_GetDeviceGuid(port, guid) == 0) std::memset(guid, 0, 16);
}

// The presence test comes first because an empty port would read as the all-zero identifier and
// match the keyboard port.
bool PortShows(int32_t port, const uint8_t* guid)
{
    if (!Present(port)) return false;
    uint8_t other[16];
    ReadGuid(port, other);
    return std::memcmp(other, guid, 16) == 0;
}

int32_t CountPresent()
{
    int32_t n = 0;
    for (int32_t p = 0; p < BINDING_PORTS; ++p) n += Present(p) ? 1 : 0;
    return n;
}

bool ButtonHeld(int32_t port, int32_t code) { return Controller_IsRawInputHeld(port, code) != 0; }
bool AxisDeflected(int32_t port, int32_t code) { return std::fabs(Controller_GetAnalog(port, code)) > kDeflected; }
// A missing keyboard state or a key out of range reads as not pressed.
bool KeyDown(int32_t key)
{
    const KEYBOARD_STATE* k = Keyboard_Get();
    return k != nullptr && key >= 0 && key < KEY_COUNT && k->keys[key] != 0;
}
bool KeyboardPresent() { return Keyboard_IsPresent() != 0; }

// Null when no device is present. The index needs no check here because BuildRecords, Rebuild and
// SelectDevice keep current below count.
DEVICE_BINDINGS* Current() { return g_binding.count > 0 ? &g_binding.records[g_binding.current] : nullptr; }
bool CurrentIsKeyboard() { return g_binding.count > 0 && KeyboardPort(g_binding.ports[g_binding.current]); }

// Covers all ports and keys, not just the current device, since the capture scans look at every
// port and tell the devices apart afterwards.
void TakeSnapshot()
{
    BINDING_SNAPSHOT& s = g_binding.snapshot;
    for (int32_t p = 0; p < BINDING_PORTS; ++p) {
        for (int32_t i = 0; i < kButtonSpan; ++i) s.buttons[p][i] = ButtonHeld(p, PAD_INPUT_FIRST + i) ? 1 : 0;
        for (int32_t i = 0; i < kAxisSpan; ++i) s.axes[p][i] = AxisDeflected(p, PAD_AXIS_FIRST + i) ? 1 : 0;
    }
    for (int32_t k = 0; k < KEY_COUNT; ++k) s.keys[k] = KeyDown(k) ? 1 : 0;
}

// Nothing of the device is held any more: no key on the keyboard port; no button and no deflected
// axis on a pad. An axis already deflected in the snapshot rests there (a slider or trigger reads
// full travel at rest) and does not count as held.
bool DeviceIdle(int32_t port)
{
    if (KeyboardPort(port)) {
        for (int32_t k = 0; k < KEY_COUNT; ++k)
            if (KeyDown(k)) return false;
        return true;
    }
    for (int32_t c = PAD_INPUT_FIRST; c <= PAD_INPUT_LAST; ++c)
        if (ButtonHeld(port, c)) return false;
    // Guards the index into the snapshot below; such a port has no resting axes to compare with.
    if (port < 0 || port >= BINDING_PORTS) return true;
    for (int32_t c = PAD_AXIS_FIRST; c <= PAD_AXIS_LAST; ++c)
        if (AxisDeflected(port, c) && g_binding.snapshot.axes[port][c - PAD_AXIS_FIRST] == 0) return false;
    return true;
}

// The list of the screen (its pages are the devices), when the screen is up.
MENU_CONTROLLER* g_menu = nullptr;
MENU_LIST* BindingList() { return g_menu != nullptr ? Menu_GetList(g_menu, 0) : nullptr; }
void RefreshList()
{
    if (MENU_LIST* l = BindingList()) MenuList_Refresh(l);
}
int32_t SelectedRow()
{
    MENU_LIST* l = BindingList();
    return l != nullptr ? MenuList_GetCursor(l) : 0;
}

// Releases the text that out held before it is overwritten, so out must already be a valid handle.
// Callers pass id 0 where there is nothing to show.
void Static(TEXT_HANDLE* out, uint32_t id)
{
    TextHandle_Release(out);
    *out = TEXT_HANDLE(id);
}

// ---- Capture ----

// The first key whose state left the snapshot, or -1; the snapshot follows the scan.
int32_t NewKey()
{
    // A key held from the start equals its snapshot and is skipped; its release is recorded as 0,
    // and only the next press is found. When two keys go down in one scan the lower code wins, and
    // the other is recorded too, so it does not turn up a frame later.
    int32_t found = -1;
    for (int32_t k = 0; k < KEY_COUNT; ++k) {
        const uint8_t down = KeyDown(k) ? 1 : 0;
        if (down == g_binding.snapshot.keys[k]) continue;
        g_binding.snapshot.keys[k] = down;
        if (down && found < 0) found = k;
    }
    return found;
}

// The first input of any port that came on since the snapshot (its port in *port), or -1; the
// snapshot follows the scan.
template <int32_t SPAN, typename ON>
int32_t NewInput(uint8_t (&snapshot)[BINDING_PORTS][SPAN], int32_t first, ON on, int32_t* port)
{
    // SPAN comes from the snapshot array itself, so the array must cover exactly the codes from
    // first on. The scan goes on after a find to bring the rest of the snapshot up to date.
    int32_t found = -1;
    for (int32_t p = 0; p < BINDING_PORTS; ++p) {
        for (int32_t i = 0; i < SPAN; ++i) {
            const uint8_t now = on(p, first + i) ? 1 : 0;
            if (now == snapshot[p][i]) continue;
            snapshot[p][i] = now;
            if (now && found < 0) {
                found = first + i;
                *port = p;
            }
        }
    }
    return found;
}

int32_t NewButton(int32_t* port) { return NewInput(g_binding.snapshot.buttons, PAD_INPUT_FIRST, ButtonHeld, port); }

int32_t NewAxis(int32_t* port, int32_t* positive)
{
    const int32_t found = NewInput(g_binding.snapshot.axes, PAD_AXIS_FIRST, AxisDeflected, port);
    // The half is read from the sign of the live value, as the snapshot only knows on or off. With
    // nothing found, *positive stays as it was.
    if (found >= 0) *positive = Controller_GetAnalog(*port, found) > 0.0f ? 1 : 0;
    return found;
}

// Two pads with the same identifier count as one device, so a press on either is taken for the
// shared record.
bool SameDevice(int32_t port)
{
    const DEVICE_BINDINGS* r = Current();
    return r != nullptr && PortShows(port, r->guid);
}

void Bound()
{
    // Has to fall before the refresh, because the row shows the blinking prompt instead of its
    // binding while it is captured.
    g_binding.capturing = 0;
    RefreshList();
    // Makes ControlBinding_OnBack ask whether to save.
    g_binding.changed = 1;
}

void CaptureKey()
{
    const int32_t key = NewKey();
    if (key < 0) return;
    // The cancel key can never be bound: it ends the capture, and the row keeps its binding.
    if (key != BINDING_KEY_CANCEL) {
        ControlBinding_SetKey(Current(), g_binding.captureRow, key);
        Bound();
        return;
    }
    g_binding.capturing = 0;
    RefreshList();
}

void CapturePad()
{
    int32_t port = -1;
    // Buttons are tried before axes, so a control that reports both in the same frame is bound as
    // a button. Input of another device is ignored, but the snapshot has already taken it in.
    const int32_t button = NewButton(&port);
    if (button >= 0 && SameDevice(port)) {
        ControlBinding_SetButton(Current(), g_binding.captureRow, button);
        Bound();
        return;
    }
    int32_t positive = 1;
    const int32_t axis = NewAxis(&port, &positive);
    if (axis >= 0 && SameDevice(port)) {
        ControlBinding_SetAxis(Current(), g_binding.captureRow, axis, positive);
        Bound();
    }
}

// The device set changed: the records are built again, the current device kept when it is still
// there.
void Rebuild()
{
    // Must run while the old records stand, since it finds the ports to restore through the
    // current one; the rebuild could also read the empty mapping as the device's bindings.
    ControlBinding_EndSuspension();
    uint8_t guid[16] = {};
    // Copied out because BuildRecords writes over the records in place. If the device has gone, no
    // record matches and the first one becomes current.
    if (const DEVICE_BINDINGS* r = Current()) std::memcpy(guid, r->guid, 16);
    g_binding.capturing = 0;
    ControlBinding_BuildRecords();
    g_binding.current = 0;
    for (int32_t i = 0; i < g_binding.count; ++i) {
        if (std::memcmp(g_binding.records[i].guid, guid, 16) == 0) {
            g_binding.current = i;
            break;
        }
    }
    ControlBinding_Suspend();
    if (MENU_LIST* l = BindingList()) {
        MenuList_Refresh(l);
        MenuList_SetPage(l, g_binding.current);
    }
}

}  // namespace

CONTROL_BINDING_STATE* ControlBinding_GetState() { return &g_binding; }

void ControlBinding_Reset()
{
    // Leaves count at 0, so Current is null and captures do nothing until records are built. A
    // mapping held by a running suspension is lost, so end the suspension first.
    std::memset(&g_binding, 0, sizeof(g_binding));
    g_menu = nullptr;
}

// Returns 0 for a null record or a row or code out of range, else 1; the none code is accepted and
// changes nothing. A button drives one row at a time: if row 2 has button 5 and row 7 is given it,
// row 2 ends up unbound.
int32_t ControlBinding_SetButton(DEVICE_BINDINGS* r, int32_t row, int32_t code)
{
    if (r == nullptr || !ValidRow(row) || code < PAD_INPUT_NONE || code > PAD_INPUT_LAST) return 0;
    if (code == PAD_INPUT_NONE) return 1;
    // Taking the button from its old row comes before the write, or the loop would clear the new
    // binding too.
    for (PAD_BINDING& b : r->rows)
        if (b.deviceInput == code) b.deviceInput = PAD_INPUT_NONE;
    PAD_BINDING& b = r->rows[row];
    // A row holds one kind of input at most, so the other two kinds are emptied.
    b.deviceAxis = PAD_AXIS_NONE;
    b.keySlot = PAD_KEY_NONE;
    b.deviceInput = code;
    return 1;
}

// Works as ControlBinding_SetButton does, but here the none code is the upper end of the range,
// not the lower.
int32_t ControlBinding_SetKey(DEVICE_BINDINGS* r, int32_t row, int32_t code)
{
    if (r == nullptr || !ValidRow(row) || code < 0 || code > PAD_KEY_NONE) return 0;
    if (code == PAD_KEY_NONE) return 1;
    for (PAD_BINDING& b : r->rows)
        if (b.keySlot == code) b.keySlot = PAD_KEY_NONE;
    PAD_BINDING& b = r->rows[row];
    b.deviceAxis = PAD_AXIS_NONE;
    b.deviceInput = PAD_INPUT_NONE;
    b.keySlot = code;
    return 1;
}

// The two halves of an axis are bound separately. With axis 1 positive on row 3, giving axis 1
// negative to row 4 keeps both, while giving axis 1 positive to row 4 unbinds row 3.
int32_t ControlBinding_SetAxis(DEVICE_BINDINGS* r, int32_t row, int32_t code, int32_t positive)
{
    if (r == nullptr || !ValidRow(row) || code < PAD_AXIS_NONE || code > PAD_AXIS_LAST) return 0;
    if (code == PAD_AXIS_NONE) return 1;
    // Brought to 0 or 1 because the loop compares it with the stored half.
    const int32_t direction = positive ? 1 : 0;
    for (PAD_BINDING& b : r->rows)
        if (b.deviceAxis == code && b.positiveHalf == direction) b.deviceAxis = PAD_AXIS_NONE;
    PAD_BINDING& b = r->rows[row];
    b.deviceInput = PAD_INPUT_NONE;
    b.keySlot = PAD_KEY_NONE;
    b.positiveHalf = direction;
    b.deviceAxis = code;
    return 1;
}

// Leaves the row's control field alone, so the row keeps its action name and only loses its input.
void ControlBinding_ClearRow(DEVICE_BINDINGS* r, int32_t row)
{
    if (r == nullptr || !ValidRow(row)) return;
    PAD_BINDING& b = r->rows[row];
    b.deviceInput = PAD_INPUT_NONE;
    b.deviceAxis = PAD_AXIS_NONE;
    b.positiveHalf = 1;
    b.keySlot = PAD_KEY_NONE;
}

// Walks the ports upwards and skips an identifier already recorded. It must not run during a
// suspension, when a port without a saved configuration would yield the empty mapping.
void ControlBinding_BuildRecords()
{
    g_binding.count = 0;
    for (int32_t port = 0; port < BINDING_PORTS; ++port) {
        if (!Present(port)) continue;
        uint8_t guid[16];
        ReadGuid(port, guid);
        bool known = false;
        for (int32_t i = 0; i < g_binding.count && !known; ++i) known = std::memcmp(g_binding.records[i].guid, guid, 16) == 0;
        if (known) continue;
        DEVICE_BINDINGS& r = g_binding.records[g_binding.count];
        if (const PAD_CONFIG_SAVED* stored = PadConfig_FindSaved(guid)) {
            // Record and saved configuration are copied as raw bytes, here and back again in
            // ControlBinding_StoreRecords, so their layouts must stay in step.
            std::memcpy(&r, stored, sizeof(r));
        } else {
            std::memcpy(r.guid, guid, 16);
            PadConfig_ReadBindings(port, r.rows);
        }
        // Set after the copy, which overwrites the whole record, so that the name comes from the
        // connected device.
        r.deviceName = Controller_GetDeviceName(port);
        g_binding.ports[g_binding.count] = port;
        ++g_binding.count;
    }
    // With no device left this gives 0, and Current is null because of the count.
    if (g_binding.current >= g_binding.count) g_binding.current = 0;
}

// Each record overwrites every saved configuration with its identifier, or is appended when there
// is none.
void ControlBinding_StoreRecords()
{
    for (int32_t i = 0; i < g_binding.count; ++i) {
        PAD_CONFIG_SAVED config;
        std::memcpy(&config, &g_binding.records[i], sizeof(config));
        config.port = 0;
        bool stored = false;
        for (int32_t s = 0; s < PadConfig_Count(); ++s) {
            if (std::memcmp(PadConfig_GetSaved(s)->guid, config.guid, 16) != 0) continue;
            PadConfig_StoreSaved(s, &config);
            stored = true;
        }
        if (stored) continue;
        if (PadConfig_Count() >= BINDING_STORE_CAPACITY) {
            // Room is made from the configurations of devices that are not here.
            for (int32_t s = 0; s < PadConfig_Count();) {
                bool present = false;
                for (int32_t j = 0; j < g_binding.count && !present; ++j)
                    present = std::memcmp(PadConfig_GetSaved(s)->guid, g_binding.records[j].guid, 16) == 0;
                if (present) {
                    ++s;
                } else {
                    PadConfig_RemoveSaved(s);
                }
            }
        }
        // With all four kept for present devices the record is not stored: the store never grows
        // past four.
        if (PadConfig_Count() < BINDING_STORE_CAPACITY) PadConfig_AppendSaved(&config);
    }
    // The pad ports take up the stored configurations at once; the keyboard port is left out.
    for (int32_t port = 0; port < BINDING_PORTS; ++port)
        if (!KeyboardPort(port)) PadConfig_ApplyToPort(port, 0);
}

// Keeps the mapping of the current device's port and empties every port that shows the same
// device. The one mapping kept goes back to all of them later.
void ControlBinding_Suspend()
{
    const DEVICE_BINDINGS* r = Current();
    // A second call must do nothing, or it would keep the empty mapping as the one to give back.
    // ControlBinding_StartCapture relies on this when the device is still suspended.
    if (r == nullptr || g_binding.suspended) return;
    Controller_GetPortConfig(g_binding.ports[g_binding.current], &g_binding.suspendedMapping);
    PORT_CONFIG unbound;
    PortConfig_Clear(&unbound);
    for (int32_t port = 0; port < BINDING_PORTS; ++port)
        if (PortShows(port, r->guid)) Controller_SetPortConfig(port, &unbound);
    g_binding.suspended = 1;
}

// Gives the kept mapping to the ports that show the current device now, so current must still be
// the device that was suspended. Without a device the flag just falls.
void ControlBinding_EndSuspension()
{
    const DEVICE_BINDINGS* r = Current();
    if (!g_binding.suspended) return;
    g_binding.suspended = 0;
    if (r == nullptr) return;
    for (int32_t port = 0; port < BINDING_PORTS; ++port)
        if (PortShows(port, r->guid)) Controller_SetPortConfig(port, &g_binding.suspendedMapping);
}

void ControlBinding_StartCapture(int32_t row)
{
    if (Current() == nullptr || !ValidRow(row)) return;
    // The press that started the capture is still down and goes into the snapshot, so it counts
    // only once it has been released and pressed again.
    TakeSnapshot();
    g_binding.captureRow = row;
    g_binding.capturing = 1;
    g_binding.blink = 0;
    g_binding.snapshotPending = 1;
    ControlBinding_Suspend();
    RefreshList();
}

void ControlBinding_SelectDevice(int32_t index)
{
    if (index < 0 || index >= g_binding.count) return;
    // Has to come before current changes, or the old device's mapping would be written to the new
    // device's ports.
    ControlBinding_EndSuspension();
    g_binding.capturing = 0;
    g_binding.current = index;
}

int32_t ControlBinding_KeyboardLayoutIndex(uint32_t systemLayoutId)
{
    for (int32_t i = 0; i < BINDING_KEY_LAYOUTS; ++i)
        if (CONTROL_BINDING_KEY_LAYOUT_IDS[i] == systemLayoutId) return i;
    return 0;
}

void ControlBinding_OnOpen(MENU_CONTROLLER* c)
{
    g_menu = c;
    g_binding.presentPorts = CountPresent();
    g_binding.current = 0;
    g_binding.capturing = 0;
    g_binding.suspended = 0;
    g_binding.saved = 0;
    g_binding.changed = 0;
    g_binding.page = 0;
    // Taken before the suspension so that axes deflected at rest are known when DeviceIdle looks
    // at them.
    TakeSnapshot();
    ControlBinding_BuildRecords();
    // Lasts until the device is idle, so that buttons still held from opening the screen do not
    // act on it.
    ControlBinding_Suspend();
}

void ControlBinding_OnFrame(MENU_CONTROLLER* c)
{
    g_menu = c;
    g_binding.keyboardLayout = ControlBinding_KeyboardLayoutIndex(Os_GetKeyboardLayoutId());
    Controller_RequestRescan();
    // Checked before anything else, as the steps below use the records and their ports. The frame
    // ends after a rebuild.
    if (CountPresent() != g_binding.presentPorts) {
        Rebuild();
        g_binding.presentPorts = CountPresent();
        return;
    }
    DEVICE_BINDINGS* r = Current();
    if (r == nullptr) return;
    if (!g_binding.capturing) {
        // Waits until the device is let go; given back earlier, the mapping would turn the press
        // just bound into a menu press.
        if (g_binding.suspended && DeviceIdle(g_binding.ports[g_binding.current])) ControlBinding_EndSuspension();
        // The clear keys work whichever device is shown. During a capture they are not read here,
        // so they can be bound like other keys.
        if (KeyboardPresent() && (KeyDown(BINDING_KEY_CLEAR_A) || KeyDown(BINDING_KEY_CLEAR_B))) {
            ControlBinding_ClearRow(r, SelectedRow());
            RefreshList();
        }
    } else if (g_binding.snapshotPending) {
        // The suspension's new mapping cleared what the ports reported: the inputs the capture
        // starts from are read again once they have been polled.
        TakeSnapshot();
        g_binding.snapshotPending = 0;
    } else if (CurrentIsKeyboard()) {
        CaptureKey();
    } else {
        CapturePad();
    }
    g_binding.snapshot.mouseX = c != nullptr ? c->pointerX : 0.0f;
    g_binding.snapshot.mouseY = c != nullptr ? c->pointerY : 0.0f;
}

// Returns 1 when the press only ended a capture and the screen must stay. It returns 0 when the
// screen may close, whatever the answer to the save question; after a no the edits are not stored.
int32_t ControlBinding_OnBack(MENU_CONTROLLER* c)
{
    if (g_binding.capturing) {
        g_binding.capturing = 0;
        RefreshList();
        Menu_MarkBackHandled(c);
        return 1;
    }
    if (g_binding.changed && Popup_AskYesNo(c, TEXT_HANDLE(CBTEXT_SAVE_QUESTION), Menu_GetPad(c))) {
        // Must come before the store: ended later, the suspension would put the old mapping over
        // the one just applied.
        ControlBinding_EndSuspension();
        ControlBinding_StoreRecords();
        g_binding.changed = 0;
        g_binding.saved = 1;
    }
    return 0;
}

// ---- Texts ----

void ControlBinding_ButtonName(TEXT_HANDLE* out, int32_t code)
{
    Static(out, code >= 0 && code < BINDING_BUTTON_NAMES ? ControlBindingText(CBTEXT_BUTTON_FIRST, code) : 0u);
}

void ControlBinding_KeyName(TEXT_HANDLE* out, int32_t code)
{
    const uint32_t layout = static_cast<uint32_t>(g_binding.keyboardLayout >= 0 && g_binding.keyboardLayout < BINDING_KEY_LAYOUTS ? g_binding.keyboardLayout : 0);
    // Each layout has a block of 0x100 texts, so key 0x1E in layout 2 is text 0x21E of the key
    // names. Codes without a name give a blank.
    Static(out, code >= 0 && code < BINDING_KEY_NAMES ? ControlBindingText(CBTEXT_KEY_FIRST, static_cast<int32_t>(layout) * 0x100 + code) : 0u);
}

void ControlBinding_AxisText(TEXT_HANDLE* out, int32_t code, int32_t positive)
{
    if (code < 0 || code >= BINDING_AXIS_NAMES) return Static(out, 0);
    const TEXT_HANDLE axis(ControlBindingText(CBTEXT_AXIS_FIRST, code));
    const TEXT_HANDLE direction(positive ? CBTEXT_DIRECTION_POSITIVE : CBTEXT_DIRECTION_NEGATIVE);
    const TEXT_HANDLE format(CBTEXT_AXIS_FORMAT);
    // The arguments hold the addresses of the local handles, so the text must be formatted before
    // these go out of scope.
    TEXT_ARGLIST<2> args = {{0, 2}, {TextArg(&axis), TextArg(&direction)}};
    TextHandle_AssignFormatted(out, &format, args);
}

void ControlBinding_BindingText(TEXT_HANDLE* out, int32_t row)
{
    const DEVICE_BINDINGS* r = Current();
    if (r == nullptr || !ValidRow(row)) return Static(out, 0);
    if (g_binding.capturing && g_binding.captureRow == row) {
        // The counter moves with each call for the captured row, so reading the text has a side
        // effect and the blink rate follows how often the list asks for it. Counts 0 to 29 show
        // the prompt.
        if (++g_binding.blink >= BINDING_BLINK_PERIOD) g_binding.blink = 0;
        if (g_binding.blink >= kBlinkShown) return Static(out, 0);
        return Static(out, CurrentIsKeyboard() ? CBTEXT_PROMPT_KEYBOARD : CBTEXT_PROMPT_PAD);
    }
    const PAD_BINDING& b = r->rows[row];
    if (b.keySlot != PAD_KEY_NONE) return ControlBinding_KeyName(out, b.keySlot);
    if (b.deviceInput != PAD_INPUT_NONE) return ControlBinding_ButtonName(out, b.deviceInput);
    if (b.deviceAxis != PAD_AXIS_NONE) return ControlBinding_AxisText(out, b.deviceAxis, b.positiveHalf);
    Static(out, 0);
}

void ControlBinding_DeviceName(TEXT_HANDLE* out, int32_t index)
{
    if (index < 0 || index >= g_binding.count) return Static(out, 0);
    const DEVICE_BINDINGS& r = g_binding.records[index];
    if (KeyboardPort(g_binding.ports[index])) return Static(out, CBTEXT_DEVICE_KEYBOARD);
    // A device without a name gets a fixed text chosen by its place in the records.
    if (r.deviceName == nullptr || r.deviceName[0] == 0) return Static(out, ControlBindingText(CBTEXT_DEVICE_FIXED_FIRST, index));
    TEXT_HANDLE name;
    TextHandle_MakeFromString(&name, r.deviceName, -1);
    const TEXT_HANDLE format(CBTEXT_DEVICE_FORMAT);
    TEXT_ARGLIST<1> args = {{0, 1}, {TextArg(&name)}};
    TextHandle_AssignFormatted(out, &format, args);
    // This handle was made from a string and is released here, unlike those made from a text id.
    TextHandle_Release(&name);
}

void ControlBinding_ActionName(TEXT_HANDLE* out, int32_t page, int32_t action)
{
    if (page < 0 || page >= BINDING_PAGES || action < 0 || action >= BINDING_ACTIONS_PER_PAGE) return Static(out, 0);
    // The names lie page after page, so action 3 of page 1 is BINDING_ACTIONS_PER_PAGE + 3 texts
    // after the first.
    Static(out, ControlBindingText(CBTEXT_ACTION_FIRST, page * BINDING_ACTIONS_PER_PAGE + action));
}

// ---------------------------------------------------------------------------------------------
// The screen

namespace {

// ---- The list: pages are the devices, rows the 22 bindings ----
uint32_t DeviceCount() { return static_cast<uint32_t>(g_binding.count); }
uint32_t RowCount() { return g_binding.count > 0 ? static_cast<uint32_t>(BINDING_ROWS) : 0u; }
// The id equals the row index, which lets the cell functions use it directly as an index into the
// record's rows.
uint32_t RowId(uint32_t row) { return row; }
TEXT_HANDLE DeviceTitle(uint32_t page)
{
    TEXT_HANDLE t;
    ControlBinding_DeviceName(&t, static_cast<int32_t>(page));
    return t;
}
TEXT_HANDLE ActionCell(uint32_t row)
{
    TEXT_HANDLE t;
    const DEVICE_BINDINGS* r = Current();
    // Here page is the page of action names, not the list's page, which is the device. The same
    // binding thus appears under another name on each page.
    if (r != nullptr && ValidRow(static_cast<int32_t>(row))) ControlBinding_ActionName(&t, g_binding.page, r->rows[row].control);
    return t;
}
TEXT_HANDLE BindingCell(uint32_t row)
{
    TEXT_HANDLE t;
    ControlBinding_BindingText(&t, static_cast<int32_t>(row));
    return t;
}
// Stepping the device list first gives the device it leaves its inputs back.
void DeviceStepped(uint32_t page)
{
    ControlBinding_SelectDevice(static_cast<int32_t>(page));
    // Text 11 of the page holds the device name and text 8 the title of the action page.
    if (g_menu != nullptr) Menu_SetPageText(g_menu, 11, DeviceTitle(page));
}

constexpr uint32_t kText = ListFormat(LIST_KIND_TEXT, 0, 0);
const LIST_BINDING kActionValue = {ListFn(&ActionCell), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_BINDING kBindingValue = {ListFn(&BindingCell), ListArgs(1, LIST_ARG_ROW_ID), {}};
const LIST_COLUMN kActionColumn = {kText, &kActionValue, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0.0f, nullptr, nullptr, nullptr};
const LIST_COLUMN kBindingColumn = {kText, &kBindingValue, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0.0f, nullptr, nullptr, nullptr};
const LIST_COLUMN* const kColumns[] = {&kActionColumn, &kBindingColumn, nullptr};
const LIST_BINDING kPages = {ListFn(&DeviceCount), ListArgs(0), {}};
const LIST_BINDING kTitle = {ListFn(&DeviceTitle), ListArgs(1, LIST_ARG_PAGE), {}};
const LIST_BINDING kCount = {ListFn(&RowCount), ListArgs(0), {}};
const LIST_BINDING kId = {ListFn(&RowId), ListArgs(1, LIST_ARG_ROW), {}};
const LIST_BINDING kStep = {ListFn(&DeviceStepped), ListArgs(1, LIST_ARG_PAGE), {}};
const LIST_COLUMN_SET kSet = {nullptr, nullptr, &kCount, &kId, 0, nullptr, nullptr, nullptr, nullptr, 0, kColumns};
const LIST_COLUMN_SET* const kSets[] = {&kSet, nullptr};
const LIST_DESCRIPTOR kList = {nullptr, &kTitle,  nullptr, nullptr, &kPages, &kStep,   &kStep,   LIST_DESC_ROW_CURSOR | LIST_DESC_VBAR,
                               0,       nullptr,  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kSets};
// The binding list must stay the first entry, as BindingList and Click address it as list 0.
const LIST_PLACEMENT kPlacement[] = {{&kList, 32.0f, 382.0f, 94.0f, 484.0f}, {nullptr, 0, 0, 0, 0}};

void ShowPageTitle(MENU_CONTROLLER* c) { Menu_SetPageText(c, 8, TEXT_HANDLE(ControlBindingText(CBTEXT_PAGE_TITLE_FIRST, g_binding.page))); }

void Open(MENU_CONTROLLER* c) { ControlBinding_OnOpen(c); }
void Exit(MENU_CONTROLLER*)
{
    // The device must not leave the screen with an empty mapping, even when the screen closes in
    // the middle of a capture.
    ControlBinding_EndSuspension();
    // Slot 0 is marked only when bindings were stored during this visit.
    if (g_binding.saved) {
        UserSlot_SetState(0, 1);
        g_binding.saved = 0;
    }
    g_binding.capturing = 0;
    // From here on the refresh and cursor helpers find no list and do nothing.
    g_menu = nullptr;
}
void Ready(MENU_CONTROLLER* c)
{
    Menu_MarkStandardNodes(c);
    ShowPageTitle(c);
    Menu_SetPageText(c, 11, DeviceTitle(static_cast<uint32_t>(g_binding.current)));
}
void Frame(MENU_CONTROLLER* c) { ControlBinding_OnFrame(c); }
void Back(MENU_CONTROLLER* c)
{
    if (ControlBinding_OnBack(c)) return;
    SlideOnNav_StandardBack(c);
}
void Bind(MENU_CONTROLLER*) { ControlBinding_StartCapture(SelectedRow()); }
void StepPage(MENU_CONTROLLER* c, bool next)
{
    // Wraps at both ends. Adding BINDING_PAGES - 1 avoids a negative remainder: with three pages,
    // page 0 steps back to (0 + 3 - 1) % 3 = 2.
    g_binding.page = next ? (g_binding.page + 1) % BINDING_PAGES : (g_binding.page + BINDING_PAGES - 1) % BINDING_PAGES;
    ShowPageTitle(c);
    RefreshList();
}
void NextPage(MENU_CONTROLLER* c) { StepPage(c, true); }
void PreviousPage(MENU_CONTROLLER* c) { StepPage(c, false); }
// While a row is captured the cursor stays on it: these run before the list moves the cursor and
// undo its step.
void HoldCursorOnUp(MENU_CONTROLLER*)
{
    MENU_LIST* l = BindingList();
    // On row 5 the cursor is put on 6, and the list's own step up brings it back to 5.
    if (g_binding.capturing && l != nullptr && MenuList_GetCursor(l) < BINDING_ROWS - 1) MenuList_SetCursor(l, MenuList_GetCursor(l) + 1);
}
void HoldCursorOnDown(MENU_CONTROLLER*)
{
    MENU_LIST* l = BindingList();
    // The mirror case: from row 5 to 4, then the list's step down returns to 5.
    if (g_binding.capturing && l != nullptr && MenuList_GetCursor(l) > 0) MenuList_SetCursor(l, MenuList_GetCursor(l) - 1);
}
void Click(MENU_CONTROLLER* c)
{
    const int32_t event = Menu_GetClickedArrowEvent(c);
    // A click on an arrow sends that arrow's event; any other click counts as confirm and starts a
    // capture of the selected row.
    Menu_SendEvent(c, 0, event != 0 ? event : MENU_EVENT_CONFIRM);
}

#define A(name, fn) const MENU_ACTION name[] = {MenuAction_Call(fn), MenuAction_End()}
A(kOpen, Open);
A(kExit, Exit);
A(kReady, Ready);
A(kFrame, Frame);
A(kBack, Back);
A(kBind, Bind);
A(kNextPage, NextPage);
A(kPreviousPage, PreviousPage);
A(kUp, HoldCursorOnUp);
A(kDown, HoldCursorOnDown);
A(kClick, Click);
#undef A

// Ready shows the name of a device from the records that Open builds, so the enter event has to
// come before it. The table ends at the pair without actions.
const MENU_EVENT_PAIR kEvents[] = {
    {MENU_EVENT_ENTER, kOpen},       {MENU_EVENT_EXIT, kExit},          {MENU_EVENT_READY, kReady},
    {MENU_EVENT_FRAME, kFrame},      {MENU_EVENT_BACK, kBack},          {MENU_EVENT_CONFIRM, kBind},
    {MENU_EVENT_PREVIOUS, kNextPage}, {MENU_EVENT_NEXT, kPreviousPage}, {MENU_EVENT_UP, kUp},
    {MENU_EVENT_DOWN, kDown},        {MENU_EVENT_POINTER_CLICK, kClick}, {0, nullptr},
};

// Back hands the press on to the screen's bar, as the other option screens do; with none the
// screen could not be left at all.
const MENU_NAVIGATION kNavigation = {SlideOnNav_NavButton, &SlideOnNav_MainMenu};

}  // namespace

const MENU_DEFINITION ControlBindingMenu = {nullptr, u"ControlBindingMenu", kEvents, Menu_ListMenuHandler, 0, nullptr, 1,
                                            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, kPlacement,
                                            u"controlbinding_menu", nullptr, &kNavigation, 0, 0, MENU_DEF_BACK, 0};
