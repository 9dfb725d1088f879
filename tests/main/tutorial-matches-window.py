#!/usr/bin/env python3
"""Plays some of the guided tutorial's later matches as a person would, in the client's window
on a virtual display (xvfb-run), the mouse pressed with xdotool and the screen photographed with
import. The account starts at the tutorial's step before the first of them, brought there by the
server's own tutorial requests (tutorial_progress.py). From the lobby only where the hand's
fingertip points, and once no hand shows Home and PLAY; in each match each narrator's line
tapped away, where the hand points pressed (and where a press there changed nothing, the hero
under it, whose numbers it covers, flicked along the hand's way); then on each of the player's
turns every hero still drawn in its colours (a launched one turns grey) flicked once, at what a
hit harms now on the way to the enemy core (a tower, then the portal it shields, then the core),
the hero with the shortest straight way to it that no rock or other structure stands across
going first, and End turn once none is left (and once match 6's guide has led to the powers'
panel, in each of the computer's turns every power of the gold button's panel pressed), until
the end screen says VICTORY; its OK and Quit back to the lobby, where the server must keep
the next tutorial step (after a draw or a loss it must keep the match's own, and the match is
played once more, as a person would). Each picture stays in OUT_DIR
(tutorial-matches-window-FIRST-*.png) and is read for what it must show. Without xvfb-run,
xdotool or import the test is skipped (77).
Usage: tutorial-matches-window.py ARENA SERVER CONTENT DATA_DIR OUT_DIR FIRST LAST
(FIRST and LAST count the beginner tutorial's matches, 2 to 8)."""
import math
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import tutorial_progress  # noqa: E402
from window_display import clusters, sibling_script, spread_window  # noqa: E402


training = sibling_script("training_window", "training-window.py")
first = sibling_script("tutorial_window", "tutorial-window.py")
write_png = training.write_png

LOBBY_SECONDS = 240
MATCH_SECONDS = 1200
# Heroes seen moving for this long are taken as still (a bush's or a camp's animation under
# their numbers moves what is found of them).
REST_SECONDS = 6
# Heroes found where they were for this long are at rest.
STILL_SECONDS = 1.0
# A launched hero not greyed after this long goes again (its move took a camp, which gives it
# one more).
MOVE_SECONDS = 9
# A hero that a flick left where it was goes again after this pause.
UNMOVED_PAUSE = 1.5
# A match in which nothing a person can act on shows for this long is stuck.
IDLE_SECONDS = 150
# The powers' panel left open with no hand in it for this long is closed, as a person would.
PANEL_SECONDS = 4
# From the player's turn of this number on (of the 12 before the round limit), a match whose
# core is still shut is played for the towers, which the limit counts.
LATE_TURN = 7
# A person who draws or loses a tutorial match plays it again (its step stays); the scripted
# player, slower than a person on a loaded machine (where it lost match 3 twice running in one
# fresh-clone run in three), may need a second or a third go.
ATTEMPTS = 3


PLAYER_BAR = (90, 255, 255)      # the life bar over each of the player's heroes
ENEMY_BAR = (255, 38, 38)        # and over each of the computer's


def heroes_on_arena(screen):
    """The centres of the heroes on the arena, each found by its attack and life numbers under
    its face, as the first match's player finds them (tutorial-window.py's `player_heroes`),
    but by their numbers' own colours only and in patches of a digit's size: read as loosely
    as there, a structure's green life bar or a yellow ring beside the numbers drew their
    patch's middle away from the other number's, and in a crowd of heroes by the structures
    only one or two of the player's four were found, and flicked, a turn. Every point is read:
    on a grid of two a digit's thin strokes fell between its points (a "25" showed 4 of its
    33), and of match 4's late turns most were played with two heroes of four."""
    def clustered(colour):
        points = screen.near_points([colour], 24, (660, 60, 1260, 1075), 1)
        return [(x, y) for x, y, n in clusters(points, 16) if n >= 14]
    lives = clustered(first.LIFE)
    found = []
    for ax, ay in clustered(first.ATTACK):
        beside = [(lx, ly) for lx, ly in lives if 15 < lx - ax < 90 and abs(ly - ay) < 12]
        if beside:
            lx, _ = min(beside, key=lambda p: p[0] - ax)
            found.append(((ax + lx) // 2, ay - 42))
    return sorted(found)


def everyone(screen):
    """Every hero on the arena (both sides'), found once per photograph."""
    if not hasattr(screen, "heroes"):
        screen.heroes = heroes_on_arena(screen)
    return screen.heroes


# The HUD's top strip (the banner and the turn's clock bar, in the player's colour) ends here:
# a hero's bar is read below it only (the clock's bar above an enemy hero by the core once
# passed for its bar, and the enemy hero was flicked, turn after turn).
HUD_TOP = 90


def own_heroes(screen):
    """The player's heroes: those found by their numbers under whose face's bar is the
    player's colour, not the computer's (a hero whose bar stands behind the HUD's top strip
    cannot be told, and is left alone)."""
    def bar(x, y, colour):
        top = max(y - 80, HUD_TOP)
        if top >= y - 25:
            return 0
        return screen.count((x - 70, top, x + 70, y - 25),
                            lambda p: training.near(p, colour, 12), 2)
    return [(x, y) for x, y in everyone(screen)
            if bar(x, y, PLAYER_BAR) > 40 and bar(x, y, PLAYER_BAR) > bar(x, y, ENEMY_BAR)]


BAR_GREEN = first.LIFE           # a structure's life bar, in the green of a hero's life
BAR_EDGE = (29, 56, 29)          # the dark green edge of the bar's fill
BAR_ABOVE = (51, 49)             # the rows of the bar read, this far over the structure's middle
BAR_WHOLE = 76                   # the bar's green at whole life, in points


def bar_shown(screen, p):
    """The life bar over the tower or portal at `p`, told by its fill's dark green edge and
    then its green at the bar's right end (where the fill ends whatever the life left), or at
    its left end at whole life (a hero may stand over the other end; a hero's own bar has the
    same frame and empty part, in its side's colour). A fallen one has none; a hero over its
    place shows a face and numbers that pass for its picture and name."""
    x, y = p

    def end(row, steps, outer, inner):
        for dx in steps:
            pixel = screen.at(x + dx, row)
            if any(training.near(pixel, o, 6) for o in outer):
                step = 1 if steps[1] > steps[0] else -1
                return any(training.near(screen.at(x + dx + step * k, row), i, 12)
                           for k in range(1, 7) for i in inner)
            if any(training.near(pixel, i, 12) for i in inner):
                # The fill met before its edge: not a structure's bar.
                return False
            # Anything else beside the bar (the floor, a bush's leaves by the right tower, the
            # dark ring of a rock) is passed over: read as floor only, the damaged right tower
            # of match 5 beside its bush showed no bar, was taken for fallen, and the player's
            # heroes were sent at the portal it still shielded from its fourth turn on.
        return False

    return any(end(y - above, range(47, 33, -1), [BAR_EDGE], [BAR_GREEN]) or
               end(y - above, range(-48, -34), [BAR_EDGE], [BAR_GREEN])
               for above in BAR_ABOVE)


def standing(screen):
    """The enemy's structures on the way to its core that still stand: a tower's or a portal's
    life bar, the core's picture and its name under it (a booster or a camp's picture where a
    fallen one stood has no name; the core's bar stands under the HUD's top strip)."""
    return [(kind, p) for kind, p in first.TARGETS
            if (bar_shown(screen, p) if kind != "core" else
                training.structure_shown(screen, p) and training.named(screen, p, 90))]


# Which enemy tower shields which of its portals (a portal takes no harm while its tower
# stands), as the player sees them.
SHIELDED_BY = {(959, 316): (1131, 244), (836, 136): (787, 244)}


class Structures:
    """The enemy's structures as a person keeps them in mind: one stands until its place has
    shown neither its picture nor a hero that could hide it (heroes bunch on the one they
    strike) a few times over; the core until the match ends."""

    MISSES = 3
    # A structure taken for fallen that shows itself this many times running, with no hero
    # over its place, stands after all (something over its place, a panel or a bunch of heroes
    # and their numbers, hid it: the player then sent its heroes at the portal it still
    # shielded).
    SEEN_AGAIN = 2
    # A place that does not show its structure under a hero counts as this share of a miss:
    # heroes stand over a fallen tower's place turn after turn (match 5's player, holding its
    # fallen tower for standing while its heroes and the computer's stood there, sent its
    # heroes at the empty place from its seventh turn to the round limit).
    COVERED_MISS = 0.25

    def __init__(self):
        self.misses = {}
        self.seen = {}
        self.lives = {}          # each structure's life as its bar last showed it

    def life(self, p):
        """The life of the structure at `p` as its bar last showed it, or None."""
        return self.lives.get(p)

    def standing(self, screen):
        shown = {p for _, p in standing(screen)}
        for kind, p in first.TARGETS:
            if kind != "core" and p in shown:
                read = life_shown(screen, kind, p)
                if read is not None:
                    self.lives[p] = read
        for kind, p in first.TARGETS:
            covered = any(math.dist(p, h) < 90 for h in everyone(screen))
            hidden = p not in shown and not covered
            self.seen[p] = self.seen.get(p, 0) + 1 if p in shown and not covered else 0
            if self.misses.get(p, 0) < self.MISSES:
                missed = 1 if hidden else self.COVERED_MISS if p not in shown else 0
                self.misses[p] = self.misses.get(p, 0) + missed if missed and kind != "core" else 0
            elif self.seen[p] >= self.SEEN_AGAIN:
                # A fallen one stays fallen while only a hero stands over its place.
                self.misses[p] = 0
        up = [(k, p) for k, p in first.TARGETS if self.misses[p] < self.MISSES]
        # A portal takes no harm while its tower stands: one unseen then is hidden, not fallen
        # (taken for fallen, it opened the core to the player's heroes, which were sent at the
        # core's shield turn after turn).
        places = {p for _, p in up}
        return [(k, p) for k, p in first.TARGETS
                if (k, p) in up or (k == "portal" and SHIELDED_BY[p] in places)]


# A tower's and a portal's whole life, as their tooltips give it: a bar shows its life's share
# of these (a tutorial's tower set to 600 shows 60 %).
WHOLE_LIFE = {"tower": 1000, "portal": 500}
# The core behind an open portal, whose bar the HUD's top strip hides, counted at a portal's
# whole life (the tutorial's cores have 300 to 600).
CORE_BEHIND = 500


def life_shown(screen, kind, p):
    """The life of the tower or portal at `p` by its bar: the longest run of the bar's green in
    its rows (a hero's life number, in the same green, makes short runs only), or None when
    the bar cannot be told (a hero or a panel over it)."""
    x, y = p
    longest = 0
    for above in BAR_ABOVE:
        run = 0
        for bx in range(x - 45, x + 48):
            run = run + 1 if training.near(screen.at(bx, y - above), BAR_GREEN, 20) else 0
            longest = max(longest, run)
    if longest < 10:
        return None
    return WHOLE_LIFE[kind] * longest / BAR_WHOLE


def open_targets(up, late=False, life=lambda p: None):
    """What a hit harms now of the structures `up`, the nearest to the core first: the core once
    one of its portals has fallen, else a portal whose tower has fallen, else the tower before
    the middle portal (then the other). One goal at a time: damage spread over two ways opens
    neither. `late` in the match, with the core still shut, the towers first, one at a time: the
    round limit gives the match to the side with more towers standing; but not while a tower
    has as much life left (by `life`, what its bar last showed) as an open portal and the core
    behind it together, which win the match outright (match 5's tower of 1000 against its
    portal of 500 and its core of 600: sent from the open portal at the other tower in its
    seventh turn, the player took neither before the round limit)."""
    places = {p for _, p in up}
    portals = [(k, p) for k, p in up if k == "portal"]
    core = [(k, p) for k, p in up if k == "core"]
    if core and len(portals) < 2:
        return core
    towers = [(k, p) for k, p in up if k == "tower"]
    unshielded = [(k, p) for k, p in portals if SHIELDED_BY[p] not in places]
    if late and towers:
        tower, portal = life(towers[0][1]), unshielded and life(unshielded[0][1])
        if not (tower and portal and tower >= portal + CORE_BEHIND):
            return towers[:1]
    if unshielded:
        return unshielded
    return [(k, p) for k, p in up if k == "tower"][:1] or up


ROCK = (204, 196, 180)           # the arena's obstacles, light stone
ARENA = (666, 40, 1254, 1040)     # the arena's floor on the screen
HERO_REACH = 58                   # a hero's and a rock's radius together


def rocks(screen):
    """The centres of the arena's obstacles (their stone's colour, in patches of a rock's
    size)."""
    return [(x, y) for x, y, n in clusters(screen.near_points([ROCK], 10, ARENA, 4), 40)
            if n >= 15]


def off_the_way(point, start, end):
    """How far `point` lies from the straight way between `start` and `end`."""
    (px, py), (ax, ay), (bx, by) = point, start, end
    length = math.dist(start, end) ** 2 or 1
    t = max(0.0, min(1.0, ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / length))
    return math.dist(point, (ax + t * (bx - ax), ay + t * (by - ay)))


def ahead(point, start, end):
    """Whether `point` lies ahead of `start` on the way to `end` (a structure the hero stands
    against, behind it, is not in its way)."""
    return (point[0] - start[0]) * (end[0] - start[0]) + (point[1] - start[1]) * (
        end[1] - start[1]) > 0


# The arena's jungle camps, as the player sees them: a hero that runs through a standing one
# takes it and may move once more in that turn.
CAMPS = [(705, 302), (1215, 302), (705, 773), (1215, 773), (960, 460), (960, 620)]
CAMP_NAME_BELOW = 36
CAMP_REACH = 45                  # a hero's radius and a camp's together


def camps_standing(screen):
    """The camps that stand: a taken one leaves its place, and its name with it."""
    return [c for c in CAMPS if training.named(screen, c, CAMP_NAME_BELOW)]


# The player's own towers and portals, and its core, as the player sees them below: as solid
# as the enemy's to its own heroes (match 5's heroes, pushed back to their base, were flicked
# through their own portal at the enemy's tower).
OWN_STRUCTURES = [(787, 834), (1131, 834), (959, 759), (1082, 939)]
OWN_CORE = (959, 970)


def own_standing(screen):
    """The player's own structures that still stand (its core until the match ends)."""
    return [p for p in OWN_STRUCTURES if bar_shown(screen, p)] + [OWN_CORE]


def best_shot(free, targets, screen, up):
    """The hero and goal of the shot most likely to strike: a short straight way that no rock
    and no other structure stands across (a hero stopped by one, or by the shielded portal
    before its tower, harms nothing), the fewest heroes in it; of two such, the one through a
    standing camp, whose hero may go again."""
    stones = rocks(screen)
    others = [p for _, p in up] + own_standing(screen)
    heroes = everyone(screen)
    camps = camps_standing(screen)

    def cost(shot):
        _, target, hero = shot
        blocked = sum(1 for r in stones if off_the_way(r, hero, target) < HERO_REACH)
        blocked += sum(1 for p in others if p != target and ahead(p, hero, target) and
                       math.dist(p, hero) > 30 and off_the_way(p, hero, target) < HERO_REACH)
        crowd = sum(1 for h in heroes if math.dist(h, hero) > 30 and
                    math.dist(h, target) > 30 and off_the_way(h, hero, target) < HERO_REACH)
        taken = any(off_the_way(c, hero, target) < CAMP_REACH and
                    math.dist(hero, c) < math.dist(hero, target) for c in camps)
        return math.dist(hero, target) + 800 * blocked + 250 * crowd - 300 * taken

    return min(((k, t, h) for k, t in targets for h in free), key=cost)


def movable(screen, heroes):
    """The heroes that may still be launched this turn: a launched one (and every hero out of
    its side's turn) is drawn grey, a movable one in its colours."""
    def colourful(x, y):
        return screen.count((x - 20, y - 20, x + 20, y + 20),
                            lambda p: max(p) - min(p) > 60, 2)
    return [h for h in heroes if colourful(*h) > 60]


def in_match(screen):
    """A match's turn banner across the top (a match against the computer may load its scene
    without the client's loader, which would say so)."""
    return training.own_turn(screen) or training.opponent_turn(screen)


class Client(first.Client):
    def __init__(self, arena, url, data_dir, display):
        self.display = display
        self.lines = first.queue.Queue()
        self.log = []
        self.run = subprocess.Popen(
            [arena, "--server-url", url, "--data-dir", data_dir, "--seconds", "3000"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
            env=dict(os.environ, DISPLAY=display))
        first.threading.Thread(target=self._read, daemon=True).start()


def in_lobby(client, kept, fail, started, games):
    """From the lobby into the next match: where the hand's fingertip points, the chest's card
    tapped away, and with no hand for a while Home and PLAY; done when the match scene loads."""
    presses = 0
    idle = 0
    deadline = time.time() + LOBBY_SECONDS
    while time.time() < deadline:
        if client.saw("scene loaded: Game") > games:
            return
        screen = client.shot()
        if in_match(screen):
            return
        tip = first.hand_tip(screen)
        if tip is not None:
            idle = 0
            presses += 1
            if presses > 30:
                break
            first.press_tip(client, screen, kept(f"lobby-hand-{presses}"), tip, started)
            continue
        if first.card_won_shown(screen):
            client.click((960, 700), 1.5)
            continue
        idle += 1
        if idle % 10 == 0:
            write_png(kept(f"lobby-{idle // 10}"), screen.raw)
            print(f"{round(time.time() - started)} s: no hand; Home, then PLAY", flush=True)
            client.click(first.HOME_TAB, 1.5)
            client.click(training.PLAY_BUTTON, 1.5)
        time.sleep(0.3)
    client.shot(kept("no-match"))
    fail(f"the lobby led to no match ({presses} presses where the hand pointed)")


POWERS_STRIP = (600, 240, 1320, 500)   # the powers' panel's teal strip of cards
PANEL_TEAL = (46, 115, 120)


def powers_panel_open(screen):
    """The deck powers' panel over the arena: most of its strip of cards in its teal."""
    teal = screen.count(POWERS_STRIP, lambda p: max(abs(a - b) for a, b in zip(p, PANEL_TEAL)) < 24,
                        8)
    return teal > 1500


# The powers of the panel, left to right (their costs rise in that order), as the player sees
# them once the gold button has opened it.
POWERS = [(690, 342), (870, 342), (1050, 342), (1230, 342)]


GOLD = (90, 67, 18)               # the gold button's face


def gold_shown(screen):
    """The HUD's gold button, which opens the powers' panel (a match's set-up may hide it)."""
    x, y = training.GOLD_BUTTON
    return screen.count((x - 50, y - 50, x + 50, y + 50),
                        lambda p: training.near(p, GOLD, 12), 4) > 300


def spend_gold(client):
    """The gold button's panel opened, each of its powers pressed (one already bought, or
    beyond the gold, takes nothing), and the panel closed again."""
    client.click(training.GOLD_BUTTON, 1.5)
    if not powers_panel_open(client.shot()):
        return
    for power in POWERS:
        client.click(power, 0.8)
    client.click(training.PANEL_CLOSE, 1.0)


def at_rest(heroes, others):
    """Whether two findings of the heroes show them still: each hero found in both within a few
    points of where it was (a hero's numbers hidden for a moment, under another hero or the
    hand, drop it from one of them without its moving)."""
    pairs = [min(others, key=lambda o: math.dist(h, o)) for h in heroes] if others else []
    matched = [(h, o) for h, o in zip(heroes, pairs) if math.dist(h, o) < 60]
    return bool(matched) and len(matched) >= len(heroes) - 1 and all(
        math.dist(h, o) < 8 for h, o in matched)


# Where the end-turn hint stands: its right edge over End turn's, just over the button.
END_TURN_HINT = (1480, 600, 1910, 930)


def end_turn_hint(screen):
    """A narrator's panel over End turn (the story's lines stand over the arena's middle)."""
    return screen.count(END_TURN_HINT, lambda p: training.near(p, first.PANEL, 8), 8) > 1200


def play_match(client, kept, fail, started, number):
    """One match to its end screen: lines tapped, the hand's point pressed, heroes flicked at
    the way to the core, End turn when nothing moves. Returns what keeps the end screen from
    saying VICTORY, or None when it says so."""
    result = None
    lines = 0
    flicks = 0
    turns_ended = 0
    hand_presses = 0
    tapped = None                # the screen of the line tapped last, while it shows
    # Where the hand's fingertip was pressed, and where it was seen.
    pressed = []
    tips = []
    last = None
    waiting = None               # since when the heroes have been seen moving
    still_since = time.time()    # since when they have been found where `last` has them
    stuck = []
    unmoved = []                 # where flicks this turn left a hero where it was
    before = None
    structures = Structures()
    panel_since = None           # since when the powers' panel has shown with no hand in it
    panels_closed = 0
    spent = 0                    # the player's turn after which the gold was last spent
    own_turns = 0                # the player's turns begun so far, by their banner
    opponent_seen = True
    acted = time.time()
    deadline = time.time() + MATCH_SECONDS
    while time.time() < deadline:
        if time.time() - acted > IDLE_SECONDS:
            client.shot(kept("stuck"))
            fail(f"match {number}: nothing to act on for {IDLE_SECONDS} s ({lines} lines, "
                 f"{flicks} flicks, {turns_ended} turns ended)")
        screen = client.shot()
        # A turn of the player's begins where its banner shows after the opponent's (a
        # narrator's line over the banner in between is the same turn).
        if training.own_turn(screen) and opponent_seen:
            own_turns += 1
            opponent_seen = False
        opponent_seen = opponent_seen or training.opponent_turn(screen)
        if training.end_screen(screen):
            write_png(kept("end"), screen.raw)
            won, width = first.victory_said(screen)
            if not won:
                result = f"match {number}'s end screen does not say VICTORY ({width})"
            break
        if first.narrator_anywhere(screen):
            if (tapped is not None and training.own_turn(screen) and end_turn_hint(screen) and
                    screen.differs(tapped, (0, 120, 1920, 1000), 8) < 300):
                # A line over End turn that a tap does not take away: the end-turn hint, which
                # stays until the turn is ended ("Click this button to start the enemies'
                # turn"). Any other line a tap left is tapped again: a story line still there
                # after its first tap passed for the hint, and matches 4 and 5 lost their first
                # turn to an End turn pressed under their story.
                turns_ended += 1
                tapped = None
                client.click(training.END_TURN, 1.0)
                continue
            lines += 1
            acted = time.time()
            write_png(kept(f"line-{lines}"), screen.raw)
            client.click((960, 540), 0.8)
            tapped = screen
            continue
        tapped = None
        tip = first.hand_tip(screen)
        heroes = own_heroes(screen)
        if tip is not None and not any(math.dist(tip, h) < 60 for h in heroes):
            if any(math.dist(tip, p) < 24 for p in pressed):
                # A press there changed nothing: the hand drags what it stands on (a hero whose
                # numbers it covers) along its way.
                ends = [p for p in tips if math.dist(p, tip) > 120]
                towards = max(ends, key=lambda p: math.dist(p, tip)) if ends else (
                    standing(screen) or [("core", first.WAY_TO_THE_CORE[-1][1])])[0][1]
                write_png(kept(f"hand-drag-{len(pressed)}"), screen.raw)
                first.flick(client, tip, towards)
                flicks += 1
                pressed.clear()
                print(f"{round(time.time() - started)} s: match {number} flick {flicks} from the "
                      f"hand's {tip} towards {towards}", flush=True)
                acted = time.time()
                time.sleep(1.0)
                continue
            for _ in range(6):
                time.sleep(0.25)
                later = first.hand_tip(client.shot())
                if later is not None:
                    tips.append(later)
            tips.append(tip)
            pressed.append(tip)
            hand_presses += 1
            acted = time.time()
            first.press_tip(client, screen, kept(f"hand-{hand_presses}"), tip, started)
            continue
        if tip is None and powers_panel_open(screen):
            # Its power bought, the hand gone: a person closes the panel, which covers the
            # arena (the guide's next hand, if any, comes within a few seconds).
            panel_since = panel_since or time.time()
            if time.time() - panel_since > PANEL_SECONDS:
                panels_closed += 1
                write_png(kept(f"panel-{panels_closed}"), screen.raw)
                print(f"{round(time.time() - started)} s: match {number} closes the powers' "
                      f"panel", flush=True)
                client.click(training.PANEL_CLOSE, 1.0)
                acted = time.time()
                panel_since = None
            time.sleep(0.4)
            continue
        panel_since = None
        ready = movable(screen, heroes)
        if not training.own_turn(screen) and (training.opponent_turn(screen) or not ready):
            stuck = []
            unmoved = []
            before = None
            last = waiting = None
            if ((panels_closed or (gold_shown(screen) and not hand_presses)) and
                    spent < own_turns and training.opponent_turn(screen)):
                # The guide has led to the powers' panel once, or a match without guiding hands
                # shows the gold button (matches 4 and 5, from their first cheer on): from then
                # on, in each of the computer's turns, the gold goes on every power the panel
                # offers (before, match 6 was lost at its round limit with 451 gold unspent, and
                # match 5's towers fell with the rampart's gold in hand).
                spent = own_turns
                spend_gold(client)
                print(f"{round(time.time() - started)} s: match {number} spends its gold",
                      flush=True)
                acted = time.time()
                continue
            time.sleep(0.4)
            continue
        if last is None or not at_rest(heroes, last):
            # Each finding is held against the first one of a still spell, so that a hero
            # sliding slowly to its stop (a launched one keeps its colours until then) is not
            # taken for still and flicked where it no longer stands.
            last = heroes
            still_since = time.time()
            if waiting is None:
                waiting = time.time()
            if time.time() - waiting < REST_SECONDS:
                continue
            print(f"{round(time.time() - started)} s: match {number}: no rest seen in "
                  f"{REST_SECONDS} s ({len(heroes)} heroes found)", flush=True)
        elif time.time() - still_since < STILL_SECONDS:
            continue
        waiting = None
        # At rest on the player's turn: the heroes still in their colours may go.
        if before is not None:
            if any(math.dist(h, before) < 8 for h in ready):
                # Launched and still where it was, in its colours: the press missed it, or the
                # move before was not over (a tower's shots at its hero), which refuses a launch.
                # It goes again after a pause, and is left for the turn only when that too
                # changed nothing: left at once, match 4 lost two of its four heroes' first
                # flicks behind a move that lasted more than 6 s.
                unmoved.append(before)
                if sum(1 for u in unmoved if math.dist(u, before) < 8) >= 2:
                    stuck.append(before)
                else:
                    time.sleep(UNMOVED_PAUSE)
            elif len(ready) >= ready_before and time.time() - flicked_at < MOVE_SECONDS:
                # A launched hero keeps its colours until the whole move is over (its strikes,
                # the towers' shots at it), however still it lies: flicked again then, it did not
                # go, and in match 5 ten flicks a turn went on four heroes until the turn's
                # clock ran out with some of them left.
                time.sleep(0.3)
                continue
            before = None
        up = structures.standing(screen)
        targets = open_targets(up, own_turns >= LATE_TURN, structures.life)
        free = [h for h in ready if not any(math.dist(h, s) < 8 for s in stuck)]
        if not targets:
            time.sleep(0.4)
            last = None
            continue
        if not free:
            # Every hero launched (or none answers): the turn is over for the player.
            print(f"{round(time.time() - started)} s: match {number} End turn ({len(heroes)} "
                  f"heroes, {len(ready)} in their colours, {len(stuck)} not answering)",
                  flush=True)
            turns_ended += 1
            acted = time.time()
            client.click(training.END_TURN, 1.0)
            stuck = []
            unmoved = []
            last = None
            time.sleep(0.4)
            continue
        kind, target = targets[0]
        if tip is not None:
            hero = min(free, key=lambda h: math.dist(h, tip))
        else:
            kind, target, hero = best_shot(free, targets, screen, up)
        before = hero
        ready_before = len(ready)
        flicked_at = time.time()
        first.flick(client, hero, target)
        flicks += 1
        acted = time.time()
        print(f"{round(time.time() - started)} s: match {number} flick {flicks} of {hero} at the "
              f"{kind} {target} ({len(free)} to go, turn {own_turns})", flush=True)
        last = None
    else:
        client.shot(kept("no-end"))
        fail(f"match {number} did not end ({flicks} flicks)")
    print(f"match {number} over after {flicks} flicks, {lines} lines, {turns_ended} turns "
          f"ended, {round(time.time() - started)} s", flush=True)
    return result


def back_to_lobby(client, kept, fail, lobbies):
    """The end screen's OK, then Quit, until the lobby's scene loads again."""
    deadline = time.time() + LOBBY_SECONDS
    while time.time() < deadline:
        if client.saw("scene loaded: MainMenu") > lobbies:
            return
        screen = client.shot()
        if training.end_button(screen):
            client.click(training.END_BUTTON, 1.0)
        else:
            time.sleep(0.3)
    client.shot(kept("no-lobby"))
    fail("the end screen led back to no lobby")


def main():
    # The virtual display's run is given ARENA DATA_DIR OUT_DIR alone: the rest goes with it in
    # the environment.
    if "--inner" not in sys.argv:
        os.environ["TUTORIAL_MATCHES"] = "\n".join(sys.argv[2:3] + sys.argv[3:4] + sys.argv[6:8])
        sys.argv[2:8] = sys.argv[4:6]
    server, content, low, high = os.environ["TUTORIAL_MATCHES"].split("\n")
    low, high = int(low), int(high)
    prefix = f"tutorial-matches-window-{low}-"
    arena, data_dir, out_dir = first.on_virtual_display(__file__, 700 + 10 * low, prefix)
    display = os.environ["DISPLAY"]
    failures = []
    log = open(os.path.join(out_dir, f"{prefix}server.log"), "w")
    db = os.path.join(out_dir, f"{prefix}server.db")
    serving, url = tutorial_progress.start_server(server, content, db, log)
    client = None

    def fail(what):
        if client:
            client.stop()
        serving.terminate()
        tail = client.tail() if client else ""
        sys.exit(f"{what}\n{chr(10).join(failures)}\n--- the client's last lines:\n{tail}")

    started = time.time()
    try:
        # Matches 2 to 8 are the tutorial's steps 3 to 9.
        tutorial_progress.bring_to_step(arena, url, data_dir, low + 1)
        client = Client(arena, url, data_dir, display)
        if spread_window(display, client.run.pid, 120, said=client.saw) is None:
            fail("no window")
        for number in range(low, high + 1):
            for attempt in range(1, ATTEMPTS + 1):
                kept = lambda name, n=number, a=attempt: os.path.join(
                    out_dir, f"{prefix}{n}-{name}.png" if a == 1 else f"{prefix}{n}-{a}-{name}.png")
                in_lobby(client, kept, fail, started, client.saw("scene loaded: Game"))
                print(f"{round(time.time() - started)} s: match {number} loads", flush=True)
                lost = play_match(client, kept, fail, started, number)
                back_to_lobby(client, kept, fail, client.saw("scene loaded: MainMenu"))
                # The match's win is its tutorial step done: the server keeps the next one
                # (matches 2 to 8 are steps 3 to 9; after the last the number passes the
                # sequence's end); a draw or a loss keeps the match's own step, to play again.
                step = tutorial_progress.stored_step(db)
                kept_step = number + 1 if lost else number + 2
                if step != kept_step:
                    failures.append(f"after match {number} ({lost or 'won'}) the server keeps "
                                    f"tutorial step {step}, not {kept_step}")
                    break
                if not lost:
                    break
                print(f"{round(time.time() - started)} s: {lost}: played again", flush=True)
                if attempt == ATTEMPTS:
                    failures.append(f"{lost}, {ATTEMPTS} times")
    finally:
        if client:
            client.stop()
            # The client's whole log beside the pictures (what held a turn shows there).
            client.saw("")
            with open(os.path.join(out_dir, f"{prefix}client.log"), "w") as kept_log:
                kept_log.write("".join(client.log))
        serving.terminate()
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()
