#!/usr/bin/python3
"""The web version in headless Chromium, on a phone-sized touch screen: a person's touches play it
(PLAY, a drag walks, a tap plants a bomb that goes off), and its saves outlive the page.

Usage: web_play_test.py WEB_DIR   (WEB_DIR holds index.html and gridblast.js: scripts/web-build)
Exit code 77 (skipped) when Chromium, python3-websocket or the web build is missing."""

import json
import os
import subprocess
import sys
import time

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))

# A 360 x 640 phone at 1.5 device pixels per CSS pixel: the canvas is 540 x 960 pixels.
PHONE = {"width": 360, "height": 640, "scale": 1.5}
# Where the shop's PLAY button sits on that screen (CSS pixels), and a free cell on each side of
# the player's start in Level1 (a box stands in front of it).
PLAY_BUTTON = (180, 519)
DRAG_FROM, DRAG_TO = (180, 450), (260, 450)  # to the right
BOMB_TAP = (180, 300)


def skip(why):
    print(f"SKIPPED: {why}")
    sys.exit(SKIP)


def trace_frames(browser):
    """The trace lines (--trace /dev/stdout) the page has printed so far."""
    frames = []
    for line in list(browser.console):
        if line.startswith('{"frame"'):
            try:
                frames.append(json.loads(line))
            except ValueError:
                pass  # a line cut by the console
    return frames


def player(frame):
    return next(o for o in frame["objects"] if o["name"] == "Player")


def report_after_exit(browser, since):
    """The --report - summary the game printed at exit, from the console lines after index `since`."""
    browser.wait_for(lambda: any(l.startswith("gridblast: exit") for l in browser.console[since:]), 120,
                     "the game to finish")
    lines = browser.console[since:]
    start = lines.index("{")
    end = lines.index("}", start)
    return json.loads("\n".join(lines[start:end + 1]))


def persist(browser):
    ok = browser.evaluate("new Promise(done => Module.persistSaves(done))", await_promise=True)
    assert ok, "the saves could not be written to IndexedDB"


def play_by_touch(browser, url):
    """Plays Level1 with a person's touches; checks the player walks and a bomb goes off."""
    browser.open(url + "?level=Level1&seed=3&trace=/dev/stdout&trace-objects=Player")
    browser.wait_for(lambda: len(trace_frames(browser)) > 10, 90, "the first frames of Level1")
    browser.tap(*PLAY_BUTTON)
    time.sleep(1.0)
    before = player(trace_frames(browser)[-1])["position"]
    browser.drag(DRAG_FROM, DRAG_TO, hold=1.0)
    time.sleep(0.3)
    after = player(trace_frames(browser)[-1])["position"]
    assert after[0] - before[0] > 0.5, f"a drag to the right should walk the player right: {before} -> {after}"
    planted = len(trace_frames(browser))
    browser.tap(*BOMB_TAP)
    exploded = browser.wait_for(
        lambda: [l for f in trace_frames(browser)[planted:] for l in f["log"] if l.startswith("bomb exploded")],
        30, "the planted bomb to go off")
    print(f"walked {before} -> {after}; {exploded[0]}")


def win_and_reload(browser, url):
    """The bot wins Level1 (which saves coins and progress); a second load of the page reads them."""
    # A browser's frames take real time, so a round is not exactly reproducible: the bot gets a few tries.
    for _ in range(3):
        since = len(browser.console)
        browser.open(url + "?level=Level1&seed=3&autoplay&until-round-end&report=-")
        won = report_after_exit(browser, since)
        if won["result"] == "Win":
            break
    assert won["result"] == "Win", f"the bot should win Level1 in three tries: {won['result']}"
    assert won["coins"] > 0 and won["lastLevel"] == 1, won
    persist(browser)
    since = len(browser.console)
    browser.open(url + "?frames=3&report=-")
    again = report_after_exit(browser, since)
    assert (again["coins"], again["lastLevel"]) == (won["coins"], won["lastLevel"]), \
        f"the second load should find the save: coins {won['coins']}, last level 1; found {again}"
    print(f"saved and found again: {again['coins']} coins, last level {again['lastLevel']}")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    web = os.path.abspath(sys.argv[1])
    try:
        import websocket  # noqa: F401
    except ImportError:
        skip("python3-websocket is not installed (scripts/setup --web installs it)")
    sys.path.insert(0, HERE)
    import devtools
    chromium = devtools.find_chromium()
    if not chromium:
        skip("Chromium is not installed (scripts/setup --web installs it)")
    if not os.path.exists(os.path.join(web, "gridblast.js")):
        skip(f"no web build in {web} (scripts/web-build makes it)")

    port = devtools.free_port()
    server = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1", "--directory", web,
                               str(port)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    browser = None
    try:
        url = f"http://127.0.0.1:{port}/index.html"
        browser = devtools.Browser(chromium, **PHONE)
        play_by_touch(browser, url)
        canvas = browser.evaluate("[Module.canvas.width, Module.canvas.height]")
        assert canvas == [540, 960], f"the canvas should fill the phone at its pixel ratio: {canvas}"
        win_and_reload(browser, url)
    except (AssertionError, RuntimeError) as failure:
        print(f"FAILED: {failure}")
        if browser:
            print("console:\n  " + "\n  ".join(browser.console[-30:]))
        return 1
    finally:
        if browser:
            browser.close()
        server.terminate()
        server.wait()
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
