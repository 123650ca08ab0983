"""The end-to-end harness: the built program run as a player runs it.

A check is a file tests/e2e/test_NAME.py that CTest runs as e2e_NAME (tests/CMakeLists.txt finds
every such file). It defines `check(session)` and ends with `hoop_e2e.main(check)`:

    import hoop_e2e

    def check(s):
        d = s.display()                      # an Xvfb of its own, on a free display
        game = s.start(d)                    # the program, with a fresh home and runtime folder
        game.wait_status(5, screen="Bootup_Menu")
        d.key("Return")                      # a real key event: down, a short hold, up
        game.wait_status(5, screen="TitlePage_Menu")
        hoop_e2e.expect(hoop_e2e.spread(d.screenshot("title")) > 0.02, "the title page is drawn")

    hoop_e2e.main(check)

Without a display the same walk is a script of key events at frame numbers, played with a fixed
1/60 s step as fast as frames are drawn:

    walk = s.write("walk.txt", "60 Return down\n64 Return up\n300 quit\n")
    game = s.start(None, args=["-script", walk])
    hoop_e2e.expect(game.wait_exit(60) == 0, "the script's quit ends the run with code 0")
    hoop_e2e.expect(game.status()["screen"] == "TitlePage_Menu", "the walk reached the title")

Waits under load: give what a check does not measure generous time (CTest runs the whole suite
side by side), and keep the tight limit for what it measures.

A check written before the behaviour it checks works carries a line "# e2e-disabled: why" at the
top: CTest lists it as disabled and runs it once the line is gone (run it by hand with
`python3 tests/e2e/test_NAME.py --program build/hoopgame --work /tmp/NAME`). A check that times the
program carries "# e2e-serial: why": CTest runs it alone, once the others are done.

Every check has its own display, folders and processes, so checks run side by side under
`ctest -j`. The program writes its status line ("-status FILE") once a second; `wait_status`
polls it. A scripted run also keeps a log of status lines ("-statuslog FILE", one each
"-statusevery N" input steps, a second of game time by default): `Program.log()` reads it, and
`Drive` answers it, key by key, as a player at the pad would. Pictures and the program's output stay in the check's work folder (build/e2e/NAME).
A check is skipped (exit code 77) only when Xvfb is not installed; any other missing tool fails.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import time
import traceback

SKIP_CODE = 77
SCREEN = "1280x720x24"


class Failure(Exception):
    pass


class Skip(Exception):
    pass


def expect(condition, rule):
    """Fails the check with the rule that broke."""
    if not condition:
        raise Failure(rule)


def log(text):
    print("[%7.2f] %s" % (time.monotonic() - _START, text), flush=True)


_START = time.monotonic()


def _tool(name):
    path = shutil.which(name)
    if path is None:
        raise Failure("the tool %s is missing (tools/setup/install-deps.sh installs it)" % name)
    return path


def parse_status(line):
    """The status line's fields as a dict of texts."""
    fields = {}
    for word in line.split():
        key, sep, value = word.partition("=")
        if sep:
            fields[key] = value
    return fields


# ---------------------------------------------------------------------------------------------
# Pictures (ImageMagick)

def spread(path):
    """The grey level's standard deviation over the picture, 0 (uniform) to about 0.5."""
    out = subprocess.run([_tool("identify"), "-format", "%[fx:standard_deviation]", path],
                         capture_output=True, text=True, check=True).stdout
    return float(out.strip())


def mean(path):
    out = subprocess.run([_tool("identify"), "-format", "%[fx:mean]", path],
                         capture_output=True, text=True, check=True).stdout
    return float(out.strip())


def crop(picture, out, box):
    """The cut `box` (x, y, width, height) of the picture, as a picture of its own."""
    x, y, w, h = box
    subprocess.run([_tool("convert"), picture, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", out], check=True)
    return out


def reads(session, picture, name, box, text, face="regular", line=20.0, where="find", options=()):
    """Whether the cut `box` (x, y, width, height) of the picture reads as `text`, set in the sample
    fonts' typeface `face` in lines of `line` pixels ("find": anywhere in the cut; `options` such as
    "wide=K" go to the judge as they stand); returns (verdict, the judge's words)."""
    cut = session.path(name + ".pgm")
    x, y, w, h = box
    subprocess.run([_tool("convert"), picture, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage", "-colorspace", "Gray",
                    "-depth", "8", cut], check=True)
    tool = os.path.join(os.path.dirname(session.program), "tests", "e2e_text_match")
    result = subprocess.run([tool, cut, face, "%.3f" % line, text] + ([where] if where else []) + list(options),
                            capture_output=True, text=True)
    log("%s: %s%s" % (name, result.stdout.strip(), result.stderr.strip()))
    return result.returncode == 0, result.stdout.strip()


def colour_at(picture, x, y, size=6):
    """The mean colour of the square of `size` pixels about (x, y), as 0-255 values."""
    out = subprocess.run([_tool("convert"), picture, "-crop", "%dx%d+%d+%d" % (size, size, x - size // 2, y - size // 2),
                          "+repage", "-resize", "1x1!", "-depth", "8", "txt:-"], capture_output=True, text=True,
                         check=True).stdout
    values = out.strip().splitlines()[-1].split("(")[1].split(")")[0].split(",")
    return tuple(int(float(v)) for v in values[:3])


def black_pixels(picture, level="2%"):
    """Pixels whose every channel is below `level`: the bare clear colour, which no lit model,
    floor or panel of the scene draws."""
    out = subprocess.run([_tool("convert"), picture, "-separate", "-evaluate-sequence", "max", "-threshold", level,
                          "-negate", "-format", "%[fx:mean*w*h]", "info:"], capture_output=True, text=True,
                         check=True).stdout
    return int(round(float(out.strip())))


def on_mark(picture, x, y):
    """Whether the point is on a marked row's band (the bars' blue)."""
    r, g, b = colour_at(picture, x, y)
    return b > 110 and b > r + 40


def difference(a, b, fuzz="2%"):
    """Pixels that differ between two pictures of one size (beyond the fuzz)."""
    run = subprocess.run([_tool("compare"), "-metric", "AE", "-fuzz", fuzz, a, b, "null:"],
                         capture_output=True, text=True)
    match = re.match(r"\s*([0-9.e+]+)", run.stderr)
    if match is None:
        raise Failure("compare gave no pixel count: %s" % run.stderr.strip())
    return int(float(match.group(1)))


# ---------------------------------------------------------------------------------------------
# Displays

class Display:
    """An Xvfb of the check's own, and what a player does at its keyboard and sees on it."""

    def __init__(self, session, name):
        self.session = session
        self.name = name
        xvfb = shutil.which("Xvfb")
        if xvfb is None:
            raise Skip("Xvfb is not installed")
        read, write = os.pipe()
        self.process = subprocess.Popen(
            [xvfb, "-displayfd", str(write), "-screen", "0", SCREEN, "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=open(session.path(name + "-xvfb.txt"), "w"))
        os.close(write)
        session.processes.append(self.process)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        expect(number.strip().isdigit(), "Xvfb started and named its display")
        self.display = ":" + number.strip().decode()
        log("display %s is up" % self.display)

    def env(self):
        return {"DISPLAY": self.display}

    def _run(self, *args, check=True):
        return subprocess.run(list(args), env=dict(os.environ, DISPLAY=self.display),
                              capture_output=True, text=True, check=check, timeout=30)

    def keydown(self, key):
        self._run(_tool("xdotool"), "keydown", key)

    def keyup(self, key):
        self._run(_tool("xdotool"), "keyup", key)

    def key(self, key, hold=0.15):
        """A press as a player makes it: down, held a moment, up."""
        log("key %s" % key)
        self.keydown(key)
        time.sleep(hold)
        self.keyup(key)

    def hold(self, key, seconds):
        log("hold %s for %.1f s" % (key, seconds))
        self.keydown(key)
        time.sleep(seconds)
        self.keyup(key)

    def screenshot(self, name):
        """The whole screen as the check's picture NAME.png; returns its path."""
        path = self.session.path(name + ".png")
        self._run(_tool("import"), "-window", "root", path)
        log("picture %s" % path)
        return path

    def windows(self):
        """The named top-level windows, topmost first: (id, name) pairs."""
        out = self._run(_tool("xwininfo"), "-root", "-children").stdout
        found = []
        for line in out.splitlines():
            match = re.match(r'\s*(0x[0-9a-f]+) "(.*)":', line)
            if match:
                found.append((match.group(1), match.group(2)))
        return found

    def cover(self, colour="magenta"):
        """Opens a picture viewer's window of one colour over the whole screen, as another
        program in front of the game; returns its process."""
        width, height = SCREEN.split("x")[:2]
        viewer = subprocess.Popen([_tool("display"), "-size", "%sx%s" % (width, height), "-geometry", "+0+0",
                                   "xc:" + colour],
                                  env=dict(os.environ, DISPLAY=self.display),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.session.processes.append(viewer)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if any(name.startswith("ImageMagick") for _, name in self.windows()):
                time.sleep(0.5)
                return viewer
            time.sleep(0.2)
        raise Failure("the covering window opened")


# ---------------------------------------------------------------------------------------------
# The program

class Program:
    """One running copy of the program."""

    def __init__(self, session, name, process, status_path, output_path, log_path):
        self.session = session
        self.name = name
        self.process = process
        self.status_path = status_path
        self.output_path = output_path
        self.log_path = log_path

    def status(self):
        """The last status line's fields, or None before the first."""
        try:
            with open(self.status_path) as f:
                line = f.readline()
        except FileNotFoundError:
            return None
        return parse_status(line) if line else None

    def log(self):
        """The status log of a scripted run ("-statuslog"): every whole line's fields, in order."""
        try:
            with open(self.log_path) as f:
                text = f.read()
        except FileNotFoundError:
            return []
        return [parse_status(line) for line in text.split("\n")[:-1]]

    def running(self):
        return self.process.poll() is None

    def output(self):
        """What the program wrote to stdout and stderr so far."""
        with open(self.output_path, errors="replace") as f:
            return f.read()

    def wait_for(self, timeout, test, what):
        """Waits until test(status) holds; returns the status. Fails after `timeout` seconds or
        when the program ends first."""
        deadline = time.monotonic() + timeout
        last = None
        while True:
            last = self.status()
            if last is not None and test(last):
                log("%s: %s" % (self.name, what))
                return last
            if not self.running():
                raise Failure("%s: %s, but the program ended (code %s); last status %s"
                              % (self.name, what, self.process.returncode, last))
            if time.monotonic() > deadline:
                raise Failure("%s: %s within %.0f s; last status %s" % (self.name, what, timeout, last))
            time.sleep(0.1)

    def wait_status(self, timeout, **fields):
        """Waits until every named field has its value, e.g. wait_status(5, screen="TitlePage_Menu")."""
        what = " ".join("%s=%s" % kv for kv in fields.items())
        return self.wait_for(timeout, lambda st: all(st.get(k) == str(v) for k, v in fields.items()), what)

    def wait_frames(self, timeout, frames):
        """Waits until the program has drawn `frames` more frames than now."""
        start = int((self.status() or {}).get("frame", 0))
        return self.wait_for(timeout, lambda st: int(st.get("frame", 0)) >= start + frames,
                             "%d more frames drawn" % frames)

    def wait_exit(self, timeout):
        try:
            code = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("%s: ended within %.0f s" % (self.name, timeout))
        log("%s: ended with code %d" % (self.name, code))
        return code

    def stop(self):
        if self.running():
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Session:
    """A check's work folder, displays and processes; everything it started ends with it."""

    def __init__(self, program, work):
        self.program = os.path.abspath(program)
        self.work = os.path.abspath(work)
        shutil.rmtree(self.work, ignore_errors=True)
        os.makedirs(self.work)
        self.processes = []
        self._displays = 0

    def path(self, name):
        return os.path.join(self.work, name)

    def write(self, name, text):
        """A file NAME in the work folder (a script for "-script"); returns its path."""
        with open(self.path(name), "w") as f:
            f.write(text)
        return self.path(name)

    def display(self):
        self._displays += 1
        return Display(self, "display%d" % self._displays)

    def user(self, name):
        """A fresh home and runtime folder for a user NAME (the runtime folder private, as the
        system makes it); returns the environment that names them."""
        home = self.path(name + "/home")
        run = self.path(name + "/run")
        os.makedirs(home, exist_ok=True)
        os.makedirs(run, exist_ok=True)
        os.chmod(run, 0o700)
        return {"HOME": home, "XDG_RUNTIME_DIR": run}

    def start(self, display=None, user="player", args=(), name=None, env=None):
        """Starts the program as `user` (a name given to `user()`, made when new) on `display`
        (None: no display, the headless window) with "-status"; returns the Program."""
        name = name or user
        environment = {k: v for k, v in os.environ.items()
                       if k not in ("DISPLAY", "WAYLAND_DISPLAY", "HOOP_WINDOW", "XDG_RUNTIME_DIR", "XDG_DATA_HOME")}
        environment.update(self.user(user))
        if display is not None:
            environment.update(display.env())
        # The rasterizer shares the machine with other checks.
        environment.setdefault("HOOP_RASTER_THREADS", "2")
        environment.update(env or {})
        status = self.path(name + "-status.txt")
        output = self.path(name + "-output.txt")
        status_log = self.path(name + "-statuslog.txt")
        for old in (status, status_log):
            if os.path.exists(old):
                os.remove(old)
        # The log is kept by scripted runs only.
        command = [self.program, "-status", status, "-statuslog", status_log] + list(args)
        log("start %s: %s" % (name, " ".join(command[1:])))
        process = subprocess.Popen(command, cwd=self.work, env=environment, stdin=subprocess.DEVNULL,
                                   stdout=open(output, "w"), stderr=subprocess.STDOUT)
        self.processes.append(process)
        return Program(self, name, process, status, output, status_log)

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
        for process in reversed(self.processes):
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


# ---------------------------------------------------------------------------------------------
# Scripts for the headless window: key events at the program's input steps (a fixed 1/60 s each),
# with waits that hold the script until a screen is open, so a walk does not depend on how long
# the machine takes to load.

class Script:
    """Builds a "-script" text: presses, holds, idle frames, waits for screens and the quit."""

    def __init__(self, start=60, gap=30):
        self.frame = start
        self.gap = gap
        self.lines = []

    def press(self, key, gap=None):
        """A press of four frames, then `gap` frames (the script's gap by default)."""
        self.lines.append("%d %s down" % (self.frame, key))
        self.lines.append("%d %s up" % (self.frame + 4, key))
        self.frame += self.gap if gap is None else gap
        return self

    def hold(self, key, frames):
        self.lines.append("%d %s down" % (self.frame, key))
        self.lines.append("%d %s up" % (self.frame + frames, key))
        self.frame += frames + 1
        return self

    def idle(self, frames):
        self.frame += frames
        return self

    def wait(self, screen, settle=20):
        """Holds the script until `screen` is the open screen; `settle` frames follow."""
        self.lines.append("%d wait %s" % (self.frame, screen))
        self.frame += settle
        return self

    def quit(self):
        self.lines.append("%d quit" % self.frame)
        return self

    def text(self):
        return "\n".join(self.lines) + "\n"


class Drive:
    """A headless run driven as a player at the pad drives it: the script is followed as it grows
    ("-scriptfollow"), and at each of its "status" lines the program waits until the driver, having
    read that status from the log, has written what comes next. So the keys can answer what the
    game shows (a screen that opened, where the user's player stands) and the run still plays the
    same from the same seed. Frames are the script's frames, a fixed 1/60 s each."""

    def __init__(self, session, user="player", args=(), timeout=600):
        self.path = session.write(user + "-drive.txt", "1 status\n")
        self.game = session.start(None, user=user, args=["-scriptfollow", "-script", self.path] + list(args))
        self.frame = 1
        self.held = set()
        self.deadline = time.monotonic() + timeout
        self.statuses = []  # every status the driver read, in order
        self._log = None
        self._rest = ""
        self.status = self._read(1)

    def _read(self, frame):
        """Reads the log until its line for the script's `frame`; returns its fields."""
        while True:
            if self._log is None and os.path.exists(self.game.log_path):
                self._log = open(self.game.log_path)
            chunk = self._log.read() if self._log is not None else ""
            if chunk:
                lines = (self._rest + chunk).split("\n")
                self._rest = lines.pop()
                for line in lines:
                    fields = parse_status(line)
                    self.statuses.append(fields)
                    if int(fields.get("script", -1)) >= frame:
                        return fields
                continue
            if not self.game.running():
                raise Failure("%s: the driven run ended (code %s) before frame %d; last status %s"
                              % (self.game.name, self.game.process.returncode, frame, self.statuses[-1:] or None))
            if time.monotonic() > self.deadline:
                raise Failure("%s: the driven run reached frame %d in time" % (self.game.name, frame))
            time.sleep(0.001)

    def _write(self, lines):
        with open(self.path, "a") as f:
            f.write("".join(line + "\n" for line in lines))

    def step(self, frames=1, down=(), up=()):
        """Keys go down and up at the next frame, then `frames` frames pass; returns the status."""
        lines = ["%d %s up" % (self.frame + 1, key) for key in up if key in self.held]
        lines += ["%d %s down" % (self.frame + 1, key) for key in down if key not in self.held]
        self.held.difference_update(up)
        self.held.update(down)
        self.frame += max(1, frames)
        self._write(lines + ["%d status" % self.frame])
        self.status = self._read(self.frame)
        return self.status

    def keys(self, held, frames):
        """Exactly the keys in `held` are down for the next `frames` frames."""
        return self.step(frames, down=[k for k in held if k not in self.held], up=[k for k in self.held if k not in held])

    def press(self, key, gap=30):
        """A press of four frames, then `gap` frames in all."""
        self.step(4, down=[key])
        return self.step(max(1, gap - 4), up=[key])

    def wait(self, screens, settle=20, frames=60 * 60 * 5):
        """Lets frames pass until one of the screens is open, then `settle` frames more."""
        screens = (screens,) if isinstance(screens, str) else tuple(screens)
        start = self.frame
        while self.status.get("screen") not in screens:
            if self.frame - start > frames:
                raise Failure("%s: one of %s opened within %d frames; status %s" % (self.game.name, screens, frames, self.status))
            self.step(10)
        return self.step(settle) if settle else self.status

    def press_until(self, key, screens, tries=5, frames=90, settle=20):
        """Presses `key` until one of the screens opens (a screen may take keys only once its
        pictures are in), giving each press `frames` frames; then `settle` frames more."""
        screens = (screens,) if isinstance(screens, str) else tuple(screens)
        for _ in range(tries):
            self.press(key)
            start = self.frame
            while self.status.get("screen") not in screens and self.frame - start < frames:
                self.step(10)
            if self.status.get("screen") in screens:
                return self.step(settle) if settle else self.status
        raise Failure("%s: %s opened one of %s within %d presses; status %s" % (self.game.name, key, screens, tries, self.status))

    def out_of_replay(self, frames=60 * 60):
        """With every key up, lets a showing replay play out (the director replays a highlight over
        the live game, which waits under it); returns the status after it."""
        start = self.frame
        while in_replay(self.status):
            if self.frame - start > frames:
                raise Failure("%s: a replay ended within %d frames; status %s" % (self.game.name, frames, self.status))
            self.keys([], 10)
        return self.status

    def quit(self):
        self._write(["%d quit" % (self.frame + 1)])
        return self.game.wait_exit(60)


def drive_to_team_select(drive):
    """The legal screens (cut by Return, unless they ended while the game loaded), the title, the
    proposed profile name: the quick-start team selection."""
    if drive.wait(("Bootup_Menu", "TitlePage_Menu"), settle=10).get("screen") == "Bootup_Menu":
        drive.press("Return")
    drive.wait("TitlePage_Menu")
    drive.press("Return")
    # The name entry takes keys once its keyboard is up.
    drive.wait("StartupMenu", settle=240)
    drive.press("Return")
    return drive.wait("TeamSelectMenu_QuickStartMenu")


def drive_quarter_length(drive, minutes):
    """As script_set_quarter_length, driven."""
    drive.press("Escape")
    drive.wait("SlideOnNav_MainMenu")
    drive.press("Down")
    drive.press("Down")
    drive.press("Return")
    drive.wait("SlideOnNav_OptionsMenu")
    drive.press("Down")
    drive.press("Return")
    drive.wait("OptionsMenu_GamePlay")
    drive.press("Down", gap=45)
    for _ in range(abs(5 - minutes)):
        drive.press("Left" if minutes < 5 else "Right", gap=45)
    drive.press("Escape")
    drive.wait("SlideOnNav_OptionsMenu")
    drive.press("Escape")
    drive.wait("SlideOnNav_MainMenu")
    for key in ("Up", "Up", "Up", "Return"):
        drive.press(key)
    return drive.wait("TeamSelectMenu_QuickStartMenu")


def script_to_team_select(script):
    """The legal screens, the title, the proposed profile name: the quick-start team selection."""
    script.press("Return").wait("TitlePage_Menu")
    # The name entry takes keys once its keyboard is up.
    script.press("Return").wait("StartupMenu", settle=240)
    return script.press("Return").wait("TeamSelectMenu_QuickStartMenu")


def script_set_quarter_length(script, minutes):
    """From the quick-start team selection through the main bar's options to the game-play
    options, where the quarter length (second row, 5 minutes at first) is set, and back by the
    bars to the team selection."""
    script.press("Escape").wait("SlideOnNav_MainMenu")
    script.press("Down").press("Down").press("Return").wait("SlideOnNav_OptionsMenu")
    script.press("Down").press("Return").wait("OptionsMenu_GamePlay")
    script.press("Down")
    for _ in range(abs(5 - minutes)):
        script.press("Left" if minutes < 5 else "Right")
    script.press("Escape").wait("SlideOnNav_OptionsMenu")
    script.press("Escape").wait("SlideOnNav_MainMenu")
    return script.press("Up").press("Up").press("Up").press("Return").wait("TeamSelectMenu_QuickStartMenu")


def to_free_practice(game, d):
    """From boot through the main bar's game modes and practice to a free practice with the
    quick-start teams: its first lesson comes up once the practice game loads."""
    to_main_bar(game, d)
    press(game, d, "Down")
    d.key("Return")
    game.wait_status(10, screen="SlideOnNav_GameModeMenu")
    game.wait_frames(10, 10)
    for _ in range(4):
        press(game, d, "Down")
    d.key("Return")
    game.wait_status(10, screen="SlideOnNav_PracticeMenu")
    game.wait_frames(10, 10)
    d.key("Return")  # free practice
    game.wait_status(10, screen="TeamSelectMenu_PracticeMenu")
    game.wait_frames(10, 20)
    d.key("Return")


def online_match_script(quarter, steer=False):
    """An online match's walk: to the quick-start team selection (the host with quarters of
    `quarter` minutes), then, once "-onlinematch" has made the match, the game screen (where with
    `steer` the stick moves the user's player a while in live play) and the team selection
    again, and quit."""
    s = Script()
    script_to_team_select(s)
    if quarter:
        script_set_quarter_length(s, quarter)
    # From here the match flows take over: the game screen, then the team selection again.
    s.wait("Game_Menu", settle=60)
    if steer:
        s.idle(8000).hold("w", 600).hold("a", 600).hold("s", 600)
    return s.wait("TeamSelectMenu_QuickStartMenu", settle=60).quit()


def start_online_match(session, port, host_display=None, steer=False):
    """The host (quarters of one minute) and the joiner of an online match on the loopback service
    at `port`, each walked by its script as "console1" and "console2", seeded alike; the host on
    `host_display` (None: headless), the joiner headless; with `steer` the host's pad steers its
    player a while. Each writes its game's result to "consoleN.result". Returns (host, joiner)."""
    programs = []
    for n, (role, quarter) in enumerate((("host", 1), ("join", 0))):
        user = "console%d" % (n + 1)
        online_settings(session, user, ["ONLINE_SERVICE_ADDRESS = 127.0.0.1", "ONLINE_SERVICE_PORT = %d" % port,
                                        "ONLINE_PASS_PHRASE = " + ONLINE_PHRASE])
        text = online_match_script(quarter, steer and role == "host").text()
        programs.append(session.start(host_display if role == "host" else None, user=user,
                                      args=["-seed", "7", "-onlinematch", role, "-onlineresult", session.path(user + ".result"),
                                            "-script", session.write(user + ".txt", text)]))
    return programs[0], programs[1]


def follow(game, timeout, until, every=0.2):
    """Reads the status line until until(status) holds or the program ends; returns every status
    read, in order."""
    seen = []
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        st = game.status()
        if st is not None and (not seen or st != seen[-1]):
            seen.append(st)
            if until(st):
                return seen
        if not game.running():
            st = game.status()
            if st is not None and (not seen or st != seen[-1]):
                seen.append(st)
            return seen
        time.sleep(every)
    raise Failure("%s: what was waited for within %.0f s; last status %s" % (game.name, timeout, seen[-1] if seen else None))


def in_replay(status):
    """A replay shows (the status names its kind): the live game waits under it, and keys go to
    the replay (a press skips it), not to the players."""
    return status.get("replay") not in (None, "-", "0")


def scores(status):
    """(home, away) of a status line, or None."""
    home, _, away = status.get("score", "-").partition("-")
    return (int(home), int(away)) if home.isdigit() and away.isdigit() else None


# ---------------------------------------------------------------------------------------------
# Walks: the roads a player takes through the first screens, shared by the checks

def press(game, d, key):
    """A key, then a few frames, so that the next press of the same key is a press of its own."""
    d.key(key)
    game.wait_frames(10, 3)


def press_until(game, d, key, timeout, screens):
    """Presses `key` until the status shows one of the screens (the title page may still be
    loading its picture); returns the status."""
    def there(st):
        return st.get("screen") in screens
    for _ in range(int(timeout / 2)):
        d.key(key)
        try:
            return game.wait_for(2, there, "screen in %s" % (screens,))
        except Failure:
            if not game.running():
                raise
    return game.wait_for(2, there, "screen in %s" % (screens,))


ONLINE_PHRASE = "e2e loopback pass phrase 0123456"
SAVES_FOLDER = ".local/share/Hoopworks/HoopGame/Saves"


def start_online_service(session):
    """The loopback online service built beside the program, on a free port, logging to a file
    of the check's; returns (port, log path)."""
    service = os.path.join(os.path.dirname(session.program), "tools", "onlineservice", "onlineservice")
    expect(os.path.exists(service), "the loopback service is built beside the program (%s)" % service)
    phrase = session.write("phrase.txt", ONLINE_PHRASE + "\n")
    log_path = session.path("service-log.txt")
    process = subprocess.Popen([service, "--pass-phrase-file", phrase, "--port", "0", "--log", log_path],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    session.processes.append(process)
    ready = process.stdout.readline()
    found = re.match(r"onlineservice: ready on 127\.0\.0\.1:(\d+)", ready)
    expect(found is not None, "the service prints its ready line (%r)" % ready)
    return int(found.group(1)), log_path


def service_log(log_path):
    """What the loopback service logged so far."""
    try:
        with open(log_path) as f:
            return f.read()
    except FileNotFoundError:
        return ""


# The ports a program's online sessions bind lie from its console port base less 50 to the base
# plus 124 (the lobby, the parties, the game sessions and their channels). Each program of every
# check gets a block of its own, held by a lock on a file that the system lets go when the check
# ends however it ends, so checks beside each other never bind each other's ports.
_PORT_BLOCKS = [20100 + 300 * k for k in range(41)]
_PORT_SPAN = (-50, 175)


def _ports_free(base):
    import socket
    for port in range(base + _PORT_SPAN[0], base + _PORT_SPAN[1], 25):
        for kind in (socket.SOCK_STREAM, socket.SOCK_DGRAM):
            with socket.socket(socket.AF_INET, kind) as probe:
                try:
                    probe.bind(("127.0.0.1", port))
                except OSError:
                    return False
    return True


def console_port_base(session):
    """A console port base no other running check holds; held until this check ends."""
    import fcntl
    import tempfile
    folder = os.path.join(tempfile.gettempdir(), "hoop-e2e-ports")
    os.makedirs(folder, exist_ok=True)
    held = getattr(session, "_port_locks", [])
    session._port_locks = held
    for base in _PORT_BLOCKS:
        f = open(os.path.join(folder, "%d.lock" % base), "w")
        try:
            fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except OSError:
            f.close()
            continue
        if _ports_free(base):
            held.append(f)
            return base
        f.close()
    expect(False, "a free block of console ports for the program")


def online_settings(session, user, lines):
    """Writes "Online.cfg" into the user's save folder; a console port base of the program's
    own is added unless the lines name one."""
    lines = list(lines)
    if not any(line.startswith("ONLINE_CONSOLE_PORT_BASE") for line in lines):
        lines.append("ONLINE_CONSOLE_PORT_BASE = %d" % console_port_base(session))
    saves = os.path.join(session.user(user)["HOME"], SAVES_FOLDER)
    os.makedirs(saves, exist_ok=True)
    with open(os.path.join(saves, "Online.cfg"), "w") as f:
        f.write("\n".join(lines) + "\n")


def saved_files(session, name, program="player"):
    """The files of the user's save folder once `name` is among them (or 20 s have passed), after
    the write that made it has had time to end."""
    saves = session.path(program + "/home/.local/share/Hoopworks/HoopGame/Saves")
    deadline = time.monotonic() + 20
    while not os.path.exists(os.path.join(saves, name)) and time.monotonic() < deadline:
        time.sleep(0.5)
    time.sleep(3)  # the write that made the file runs to its end
    files = sorted(os.listdir(saves)) if os.path.isdir(saves) else []
    log("saves: %s" % files)
    return files


def fresh_picture(game, d, name):
    """A picture taken as soon as the program has written a new status line, with that line."""
    last = game.status() or {}
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        st = game.status()
        if st is not None and st.get("frame") != last.get("frame"):
            return st, d.screenshot(name)
        time.sleep(0.02)
    raise Failure("the status line is rewritten every second (%s)" % last)


def to_title(game, d):
    """Return past the legal screens to the title page, drawn."""
    game.wait_status(30, screen="Bootup_Menu")
    d.key("Return")
    game.wait_status(30, screen="TitlePage_Menu")
    game.wait_frames(15, 10)


def leave_title(game, d, screens=("StartupMenu",)):
    """The title page, then Return until one of the screens (the name entry by default)."""
    to_title(game, d)
    return press_until(game, d, "Return", 20, screens)


def to_team_select(game, d):
    """The name entry takes its proposed name, and the quick-start team selection opens."""
    leave_title(game, d)
    game.wait_frames(15, 10)
    d.key("Return")  # the proposed name
    game.wait_status(20, screen="TeamSelectMenu_QuickStartMenu")
    game.wait_frames(10, 5)


def to_loading_screen(s):
    """A fresh program on a display of its own, through the team selection's start to the quick
    game's loading screen; returns the display and the game."""
    d = s.display()
    game = s.start(d)
    to_team_select(game, d)
    d.key("Return")
    game.wait_status(30, screen="LoadingAnimationMenu_QuickGame")
    return d, game


def to_live_play(game, d, load=120, tip_off=300):
    """The team selection's start: the quick game loads and its live play begins."""
    to_team_select(game, d)
    d.key("Return")
    game.wait_status(load, game=1)
    game.wait_status(tip_off, live=1)


PAUSE_BAR = "SlideOnNav_PauseMenu_Main"


def pause_game(game, d, tries=3):
    """Escape in a game opens the pause bar; returns the status. An instant replay that starts as
    the key goes down takes it as its skip (a person sees the replay end and presses again), so
    the key is pressed again while the game screen stays on top; each press gets time enough for
    the status line (written once a second) to show the bar before the next one."""
    for _ in range(tries):
        d.key("Escape")
        try:
            return game.wait_for(10, lambda st: st.get("screen") == PAUSE_BAR, "the pause bar opens")
        except Failure:
            st = game.status() or {}
            if st.get("screen") == PAUSE_BAR:
                return st
            if not game.running() or st.get("screen") not in ("Game_Menu", "InstantReplay_Menu"):
                raise
    return game.wait_status(10, screen=PAUSE_BAR)


def to_pause_bar(game, d):
    """The team selection's start into the quick game, then Escape in it opens the pause bar."""
    to_team_select(game, d)
    d.key("Return")
    game.wait_status(180, game=1, screen="Game_Menu")
    game.wait_frames(60, 60)
    pause_game(game, d)
    game.wait_frames(15, 30)


GAME_STATS_BAR = "SlideOnNav_PauseMenu_GameStats"


def to_game_stats(game, d):
    """In live play Escape opens the pause bar, and its fourth row the game statistics' bar."""
    press_until(game, d, "Escape", 20, (PAUSE_BAR,))
    game.wait_frames(10, 10)
    for _ in range(3):
        press(game, d, "Down")
    press_until(game, d, "Return", 10, (GAME_STATS_BAR,))
    game.wait_frames(10, 10)


def expect_dark_panel(session, picture, patches, what):
    """Each patch (x, y, width, height) of the picture is the dark, plain panel behind `what`."""
    for i, box in enumerate(patches):
        patch = crop(picture, session.path("panel-%d.png" % i), box)
        level, brightness = spread(patch), mean(patch)
        log("panel patch %s: spread %.3f, mean %.3f" % (box, level, brightness))
        expect(level < 0.03 and brightness < 0.15, "the panel behind %s is dark and plain at %s" % (what, box))


def to_main_bar(game, d):
    """From the team selection Escape opens the main bar."""
    to_team_select(game, d)
    d.key("Escape")
    game.wait_status(5, screen="SlideOnNav_MainMenu")
    game.wait_frames(10, 5)


def to_mode_start(game, d, row, setup):
    """From the team selection's main bar through the game modes bar's entry `row` (0 franchise,
    1 season, 2 playoffs) to its set-up screen `setup`, whose start question is answered Yes
    (it opens on No)."""
    press(game, d, "Down")
    d.key("Return")
    game.wait_status(10, screen="SlideOnNav_GameModeMenu")
    game.wait_frames(10, 10)
    for _ in range(row):
        press(game, d, "Down")
    d.key("Return")
    game.wait_status(10, screen=setup)
    game.wait_frames(10, 40)
    d.key("Return")
    game.wait_frames(10, 40)
    press(game, d, "Down")
    d.key("Return")


def to_draft_class_edit(game, d):
    """From the team selection's main bar through a new franchise's start screens (job offers,
    duties, roles answered Yes) to the edit screen of its new draft class."""
    to_main_bar(game, d)
    to_mode_start(game, d, 0, "GameModeMenu_FranchiseMenu")
    game.wait_status(30, screen="JobOffersMenu")
    game.wait_frames(30, 60)
    d.key("Return")
    game.wait_status(30, screen="FranchiseMenu_Automation_ModeStart")
    game.wait_frames(30, 60)
    d.key("Return")
    game.wait_status(30, screen="FranchiseMenu_InitialAssignRoles")
    game.wait_frames(30, 60)
    for _ in range(2):
        d.key("Return")  # the first visit's hint, then done: the question opens on No
        game.wait_frames(30, 40)
    press(game, d, "Down")
    d.key("Return")
    game.wait_status(30, screen="FranchiseMenu_Scout_InitialEditMenu")
    game.wait_frames(30, 60)



def to_player_development(game, d):
    """From boot through a new franchise's draft class edit (kept as it came, not saved) to the
    franchise bar, whose coaching bar opens player development."""
    to_draft_class_edit(game, d)
    d.key("Return")  # the new draft class stands as it came
    game.wait_status(30, screen="MemoryCardMenu_SaveGameData_PopWhenDone")
    game.wait_frames(30, 60)
    d.key("Escape")  # not saved now
    game.wait_status(30, screen="FranchiseMenu_HPLdotcom")
    game.wait_frames(30, 60)
    d.key("Escape")
    game.wait_status(15, screen="FranchiseMenu_SlideOnNav")
    game.wait_frames(10, 10)
    for _ in range(3):
        press(game, d, "Down")
    d.key("Return")
    game.wait_status(10, screen="FranchiseMenu_SlideOn_Coaching")
    game.wait_frames(10, 10)
    for _ in range(3):
        press(game, d, "Down")
    d.key("Return")
    game.wait_status(15, screen="FranchiseMenu_Development_New")
    game.wait_frames(30, 60)


def to_options_bar(game, d):
    """From the main bar (on its first entry, as the team selection leaves it) to the options bar."""
    for _ in range(2):
        press(game, d, "Down")
    d.key("Return")
    game.wait_status(5, screen="SlideOnNav_OptionsMenu")
    game.wait_frames(10, 5)


def to_gameplay_options(game, d):
    """From the options bar on its first entry (the rosters bar) to the gameplay options under it."""
    press(game, d, "Down")
    d.key("Return")
    game.wait_status(5, screen="OptionsMenu_GamePlay")
    game.wait_frames(30, 10)


def to_team_rosters(game, d):
    """From the options bar on its first entry through the rosters bar to the team rosters; the
    first visit pops up the rosters hint over them."""
    d.key("Return")
    game.wait_status(5, screen="SlideOnNav_RosterMenu")
    game.wait_frames(10, 5)
    d.key("Return")
    game.wait_status(10, screen="RosterMenu_TeamRostersMenu")
    game.wait_frames(30, 20)


def main(check):
    """Runs `check(session)` with the program and work folder from the command line; exits 0
    when it passes, 77 when skipped, 1 when it fails."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    session = Session(args.program, args.work)
    code = 0
    try:
        check(session)
        log("passed")
    except Skip as skip:
        log("skipped: %s" % skip)
        code = SKIP_CODE
    except Failure as failure:
        log("FAILED: %s" % failure)
        code = 1
    except Exception:
        traceback.print_exc()
        code = 1
    finally:
        session.close()
    if code == 1:
        for name in sorted(os.listdir(session.work)):
            if name.endswith("-output.txt"):
                with open(session.path(name), errors="replace") as f:
                    tail = f.read()[-3000:]
                print("---- %s (end) ----\n%s" % (name, tail))
        print("pictures and output: %s" % session.work)
    sys.exit(code)
