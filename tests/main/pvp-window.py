#!/usr/bin/env python3
"""Plays two online matches between two clients through one arena-server as two people would,
each client in a window as large as a virtual display of its own (Xvfb), the mouse pressed with
xdotool and the screens photographed with import: from each lobby's PLAY, the team selection's
PLAY, then a match whose turns both players end at once until the round limit calls a draw, and
a match one player gives up from the MENU button, the other winning. Each client's end screen
and results panel are read for the result's word ("DRAW" on both after the draw, "VICTORY" and
"DEFEAT" after the surrender: the words are told apart by their length on the screen and by the
results panel's colour), the team selection for its heroes' names, the HUD for whose turn it
is, the round and the turn's clock, and the first player's match history (MORE MODES, "Match
history", "My games") for both matches' rows; then the surrender's replay is started from its
row and played to its end panel. Each picture stays in OUT_DIR
(pvp-window-*.png). Without Xvfb, xdotool or import the test is skipped (77).
Usage: pvp-window.py ARENA ARENA_SERVER CONTENT_DIR OUT_DIR"""
import os
import queue
import re
import shutil
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from window_display import sibling_script, spread_window  # noqa: E402


training = sibling_script("training_window", "training-window.py")
pvp = sibling_script("pvp_screenshots", "pvp-screenshots.py")
near, light, dark, write_png = training.near, training.light, training.dark, training.write_png

# How long a step may take to show: the match's frames take a fixed step of game time, so on a
# loaded machine (a few frames a second) a turn's switch lasts many times its game time. The
# deadlines only bound a run that went wrong.
SHOWN_SECONDS = 60
MATCH_SECONDS = 1200
# The server's own options for a short match: the versus screen and the swap short, and the
# surrender open from the first round.
SERVER_DEFINES = ["TUTORIAL_ENABLED=false", "LOADING_SCREEN_TIME=3", "GAME_SWAP_WAIT_TIME=1",
                  "SURREND_MINIMUM_ROUND=1"]

PLAY_BUTTON = training.PLAY_BUTTON          # the home screen's PLAY
SELECTION_PLAY = (1620, 790)                # the team selection's PLAY
END_TURN = training.END_TURN
MENU_BUTTON = (100, 100)                    # the match's MENU, top left
SURRENDER_TAB = (1210, 198)                 # the menu's Surrender tab
SURRENDER = training.SURRENDER              # its Surrender button
HEROES_ROW = (74, 144, 226)                 # a row of the menu's heroes' table (side 1's)
END_BUTTON = training.END_BUTTON            # the end screen's OK, then Quit
MODES_BUTTON = training.MODES_BUTTON        # MORE MODES
HISTORY_ENTRY = (960, 700)                  # the game-modes window's "Match history"
MY_GAMES_TAB = (1160, 164)                  # the matches' window's "My games"
REPLAY_BUTTON = (1660, 304)                 # its first row's Replay

# Between the widths of "YOUR TURN" and "OPPONENT'S TURN" on the banner.
TURN_WORD_SPLIT = 225
TEAM_CARDS = (80, 290, 500, 710)            # the team selection's four cards (left edges)
SELECTION_GREEN = (60, 140, 80)             # the team selection's PLAY face
RESULTS_LOSE = training.RESULTS_LOSE        # the results panel's red title (a defeat, a draw)
RESULTS_WIN = (255, 216, 74)                # its golden title (a victory)
TITLE_BOX = (560, 290, 1360, 390)           # the results panel's title
BANNER_BOX = (560, 60, 1360, 200)           # the end screen's result banner
RED_BANNER = (176, 40, 40)                  # side 1's banner (side 2's is training.END_BANNER)


class Client(training.Client):
    """One player's client in the window of a display of its own."""

    def __init__(self, arena, url, data_dir, display, name):
        self.display = display
        self.name = name
        self.lines = queue.Queue()
        self.log = []
        self.run = subprocess.Popen(
            [arena, "--server-url", url, "--data-dir", data_dir, "--seconds", "3000"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
            env=dict(os.environ, DISPLAY=display))
        threading.Thread(target=self._read, daemon=True).start()


def letters_extent(screen, box, test):
    """The width of the span that the points passing `test` cover in box (a word's length on
    the screen), and their number."""
    xs = [x for y in range(box[1], box[3], 2) for x in range(box[0], box[2], 2)
          if test(screen.at(x, y))]
    return (max(xs) - min(xs) if len(xs) > 30 else 0), len(xs)


# The words' lengths on the screen (points from the first letter's left to the last one's
# right): the end screen's banner and the results panel's title, each word within WORD_SLACK.
BANNER_WIDTHS = {"DRAW": 240, "DEFEAT": 304, "VICTORY": 348}
TITLE_WIDTHS = {"DRAW": 212, "DEFEAT": 272}
WORD_SLACK = 14


def word_of(width, widths):
    for word, wide in widths.items():
        if abs(width - wide) <= WORD_SLACK:
            return word
    return f"a word {width} points long"


def banner_word(screen):
    return word_of(letters_extent(screen, BANNER_BOX, light)[0], BANNER_WIDTHS)


def title_word(screen):
    """The results panel's title: a victory in gold, a defeat or a draw in red (told apart by
    length)."""
    if letters_extent(screen, TITLE_BOX, lambda p: near(p, RESULTS_WIN, 40))[1] > 300:
        return "VICTORY"
    width, count = letters_extent(screen, TITLE_BOX, lambda p: near(p, RESULTS_LOSE, 40))
    return word_of(width, TITLE_WIDTHS) if count > 300 else "no title"


# The match history's rows (their middles, from the top) and where each side's result stands;
# the result words' lengths (a win in green, a loss in red, a draw in amber: a draw written in a
# loss's red reads as that red's width, not as "Draw").
HISTORY_ROWS = (304, 424)
HISTORY_RESULTS = (660, 1100)
HISTORY_LOSE = 62
HISTORY_DRAW = 70
HISTORY_WIN = 50


def history_row(screen, row):
    """The two results a row of the match history reads, the local player's first."""
    y = HISTORY_ROWS[row]
    said = []
    for x in HISTORY_RESULTS:
        box = (x, y - 16, x + 180, y + 16)
        red = letters_extent(screen, box, lambda p: p[0] > 180 and p[1] < 80 and p[2] < 80)
        green = letters_extent(screen, box, lambda p: p[1] > 160 and p[0] < 100 and p[2] < 100)
        amber = letters_extent(screen, box,
                               lambda p: p[0] > 180 and 150 < p[1] < 230 and p[2] < 120)
        if green[1] > 30:
            said.append("Win" if abs(green[0] - HISTORY_WIN) <= 3 else f"green {green[0]}")
        elif amber[1] > 30:
            said.append("Draw" if abs(amber[0] - HISTORY_DRAW) <= 3 else f"amber {amber[0]}")
        elif red[1] > 30:
            said.append("Lose" if abs(red[0] - HISTORY_LOSE) <= 3 else f"red {red[0]}")
        else:
            said.append("nothing")
    return tuple(said)


def replay_hud(screen):
    """The replay's own HUD: the speed buttons' labels at the bottom left and the views' buttons
    (both sides, side 1, side 2, the fog) at the right."""
    return (screen.count((0, 990, 400, 1070), light) > 40 and
            screen.count((1780, 80, 1920, 320), light) > 100)


def replay_end(screen):
    """The replay's end panel: "End of the replay" over the result, the local player's loss in
    red on the left and the winner's win in green on the right."""
    return (screen.count((600, 250, 1320, 400), light) > 500 and
            screen.count((560, 440, 960, 560), lambda p: p[0] > 180 and p[1] < 80 and p[2] < 80)
            > 40 and
            screen.count((960, 440, 1360, 560), lambda p: p[1] > 160 and p[0] < 100 and p[2] < 100)
            > 40)


def banner_shown(screen):
    """The end screen's result banner in either side's colour, its light letters on it."""
    box = BANNER_BOX
    face = screen.count(box, lambda p: near(p, training.END_BANNER, 20) or near(p, RED_BANNER, 20), 4)
    return face > 2500 and screen.count(box, light, 2) > 300


def end_shown(screen):
    return banner_shown(screen) and training.end_button(screen)


def selection_shown(screen):
    return screen.count((1460, 740, 1780, 840), lambda p: near(p, SELECTION_GREEN, 40)) > 3000


TURN_BOX = (700, 4, 1400, 48)               # the turn's banner across the top
TURN_FACES = ((90, 255, 255), (255, 38, 38))  # side 2's and side 1's banner
CLOCK_FACES = ((44, 230, 240), (228, 82, 63))  # their clock's bar under it


def turn_word(screen):
    """Whose turn the banner across the top says: "own" ("YOUR TURN"), "other" ("OPPONENT'S
    TURN"), or None without a banner. The banner takes the colour of the side on turn, so its
    dark letters tell the two apart: "OPPONENT'S TURN" is half as long again as "YOUR TURN"."""
    face = lambda p: any(near(p, f, 40) for f in TURN_FACES)
    xs = [x for x in range(TURN_BOX[0], TURN_BOX[2], 2) if face(screen.at(x, 20))]
    if len(xs) < 100:
        return None
    ys = [y for y in range(TURN_BOX[1], TURN_BOX[3]) if face(screen.at(xs[0] + 2, y))]
    width, count = letters_extent(screen, (xs[0] + 4, ys[0] + 2, xs[-1] - 4, ys[-1] - 2), dark)
    if count < 40:
        return None
    return "own" if width < TURN_WORD_SPLIT else "other"


def hud_shown(screen):
    return turn_word(screen) is not None


def main():
    arena, server, content, out_dir = sys.argv[1:5]
    if any(shutil.which(tool) is None for tool in ("Xvfb", "xdotool", "import")):
        print("no Xvfb, xdotool or import: skipped")
        sys.exit(77)
    os.makedirs(out_dir, exist_ok=True)
    for old in os.listdir(out_dir):
        if old.startswith("pvp-window-") and old.endswith(".png"):
            os.remove(os.path.join(out_dir, old))
    kept = lambda name: os.path.join(out_dir, f"pvp-window-{name}.png")
    failures = []
    started = time.time()

    def expect(ok, what):
        if not ok:
            failures.append(what)
        return ok

    log = open(os.path.join(out_dir, "pvp-window-server.log"), "w")
    db = os.path.join(out_dir, "pvp-window.db")
    if os.path.exists(db):
        os.remove(db)
    defines = [a for d in SERVER_DEFINES for a in ("--define", d)]
    serving = subprocess.Popen([server, "--port", "0", "--content", content, "--db", db, *defines],
                               stdout=subprocess.PIPE, stderr=log, text=True)
    displays, clients = [], []

    def fail(what):
        tails = "".join(f"\n--- {c.name}'s last lines:\n{c.tail()}" for c in clients)
        sys.exit(f"{what}\n{chr(10).join(failures)}{tails}")

    try:
        url = None
        deadline = time.time() + 30
        while url is None and time.time() < deadline:
            found = re.search(r"serving (http://\S+/)", serving.stdout.readline() or "")
            url = found.group(1) if found else None
        if url is None:
            sys.exit("the server did not start")
        for name in ("a", "b"):
            displays.append(pvp.display_of_its_own())
            data = os.path.join(out_dir, f"data-{name}")
            shutil.rmtree(data, ignore_errors=True)
            clients.append(Client(arena, url, data, displays[-1][1], name))
        for c in clients:
            if not c.wait_for("lobby ready", 300):
                fail(f"{c.name}: the lobby did not get ready")
            if spread_window(c.display, c.run.pid, 120) is None:
                fail(f"{c.name}: no window")
            if c.until(SHOWN_SECONDS * 2, training.lobby_shown) is None:
                fail(f"{c.name}: no lobby with its PLAY button")

        def start_match(tag):
            for c in clients:
                c.click(PLAY_BUTTON)
            for c in clients:
                if c.until(SHOWN_SECONDS * 2, selection_shown) is None:
                    c.shot(kept(f"{tag}-{c.name}-no-selection"))
                    fail(f"{c.name}: no team selection after PLAY")

            def team_names(screen):
                return [screen.count((x, 355, x + 200, 385), light, 1) for x in TEAM_CARDS]

            for c in clients:
                # The team's four heroes, each its name under its picture, once the "Game found"
                # pop-up that opens the selection has gone from over them (on a loaded machine
                # it stands a while).
                shot = c.shown(lambda s: all(n > 60 for n in team_names(s)),
                               kept(f"{tag}-{c.name}-1-selection"), SHOWN_SECONDS)
                names = team_names(shot)
                expect(all(n > 60 for n in names),
                       f"{tag}: {c.name}'s team selection names not every hero ({names})")
                c.click(SELECTION_PLAY)
            for c in clients:
                if c.until(MATCH_SECONDS, hud_shown) is None:
                    fail(f"{c.name}: the match's HUD did not come")

        def end_screens(tag, on_turn):
            """Each turn handed to `on_turn(client, screen)` until both clients show the end
            screen; their photographs then."""
            ends = {}
            deadline = time.time() + MATCH_SECONDS
            while len(ends) < 2 and time.time() < deadline:
                for c in clients:
                    if c.name in ends:
                        continue
                    screen = c.shot()
                    if end_shown(screen):
                        ends[c.name] = screen
                        write_png(kept(f"{tag}-{c.name}-3-end"), screen.raw)
                    elif turn_word(screen) == "own":
                        on_turn(c, screen)
                time.sleep(0.2)
            if len(ends) < 2:
                for c in clients:
                    c.shot(kept(f"{tag}-{c.name}-no-end"))
                fail(f"{tag}: the match did not end on both clients")
            return ends

        def results_and_lobby(tag, ends, words):
            """Each end screen's banner says its client's word; OK shows the results, whose
            title says it again; Quit leads back to the lobby."""
            for c in clients:
                said = banner_word(ends[c.name])
                expect(said == words[c.name],
                       f"{tag}: {c.name}'s end screen says {said}, not {words[c.name]}")
                c.click(END_BUTTON, 0)
            for c in clients:
                results = c.shown(
                    lambda s: not banner_shown(s) and training.end_button(s) and
                    title_word(s) != "no title", kept(f"{tag}-{c.name}-4-results"))
                said = title_word(results)
                expect(said == words[c.name],
                       f"{tag}: {c.name}'s results panel says {said}, not {words[c.name]}")
            for c in clients:
                c.click(END_BUTTON, 0)
                if c.until(SHOWN_SECONDS * 2, training.lobby_shown) is None:
                    fail(f"{tag}: {c.name}'s Quit did not lead back to the lobby")

        # The draw: both players end each turn at once; the round limit ends the match.
        start_match("draw")
        turns = {}

        def end_turn(c, screen):
            if c.name not in turns:
                write_png(kept(f"draw-{c.name}-2-own-turn"), screen.raw)
                # The round at the top bar's right end, and the turn's clock under the banner.
                expect(screen.count((1740, 10, 1900, 74), light) > 40,
                       f"draw: {c.name}'s HUD shows no round")
                clock = screen.count((660, 66, 1380, 84),
                                     lambda p: any(near(p, f, 30) for f in CLOCK_FACES), 2)
                expect(clock > 300, f"draw: {c.name}'s HUD shows no turn clock ({clock})")
            turns[c.name] = turns.get(c.name, 0) + 1
            c.click(END_TURN, 0.3)
        ends = end_screens("draw", end_turn)
        print("draw:", turns, round(time.time() - started), "s", flush=True)
        expect(turns.get("a", 0) > 5 and turns.get("b", 0) > 5,
               f"draw: the turns were not each player's in turn ({turns})")
        results_and_lobby("draw", ends, {"a": "DRAW", "b": "DRAW"})
        print("lobby again", round(time.time() - started), "s", flush=True)

        # The win: a gives up at its first own turn from the MENU button; b wins.
        start_match("win")
        given_up = []

        def give_up(c, screen):
            if c.name != "a" or given_up:
                return
            c.click(MENU_BUTTON, 1.0)
            c.shot(kept("win-a-2-menu"))
            # The menu opens on its heroes' table; the Surrender tab (pressed again while a
            # loaded machine has not taken the press) brings its page with the button.
            page = None
            tries = time.time() + SHOWN_SECONDS
            while page is None and time.time() < tries:
                c.click(SURRENDER_TAB, 0)
                page = c.until(5, lambda s: s.count((720, 310, 1340, 560),
                                                    lambda p: near(p, HEROES_ROW, 30), 4) < 500)
            c.click(SURRENDER, 1.0)
            given_up.append(c.shot(kept("win-a-2-surrendered")))
        wins = end_screens("win", give_up)
        expect(bool(given_up), "win: a never had its turn to give up in")
        results_and_lobby("win", wins, {"a": "DEFEAT", "b": "VICTORY"})

        # The match history of a: MORE MODES, then "Match history".
        a = clients[0]
        a.click(MODES_BUTTON, 1.5)
        a.shot(kept("history-1-modes"))
        a.click(HISTORY_ENTRY, 3.0)
        a.shot(kept("history-2-list"))
        a.click(MY_GAMES_TAB, 0)
        mine = a.shown(lambda s: history_row(s, 1) != ("nothing", "nothing"),
                       kept("history-3-mine"))
        # The newest first: a lost the surrender to b, then the draw, a draw for both.
        for row, words in ((0, ("Lose", "Win")), (1, ("Draw", "Draw"))):
            said = history_row(mine, row)
            expect(said == words, f"history: row {row + 1} reads {said}, not {words}")

        # The surrender's replay from its row, played to its end panel.
        a.click(REPLAY_BUTTON, 0)
        hud = a.until(MATCH_SECONDS, replay_hud)
        if hud is None:
            a.shot(kept("replay-no-hud"))
            fail("the replay did not start from the history's row")
        write_png(kept("replay-1-hud"), hud.raw)
        end = a.until(MATCH_SECONDS, replay_end)
        if end is None:
            a.shot(kept("replay-no-end"))
            fail("the replay did not come to its end panel")
        write_png(kept("replay-2-end"), end.raw)
    finally:
        for c in clients:
            c.stop()
        for display_server, _ in displays:
            display_server.terminate()
            display_server.wait(timeout=10)
        serving.terminate()
        serving.wait(timeout=10)
    if failures:
        sys.exit("\n".join(failures))
    print(f"two matches between two windows, {round(time.time() - started)} s:", out_dir)


if __name__ == "__main__":
    main()
