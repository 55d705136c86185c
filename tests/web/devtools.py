"""A small client of Chromium's DevTools protocol: starts a headless Chromium, opens a page in a
phone-sized touch viewport, collects its console, taps, drags and takes screenshots."""

import base64
import json
import os
import queue
import shutil
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket  # Debian's python3-websocket


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    return None


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Browser:
    """One headless Chromium with its own profile (so IndexedDB starts empty) and one tab."""

    def __init__(self, chromium, width=360, height=640, scale=1.5):
        """chromium: the browser's path, or a command list that ends with it (["taskset", "-c", "0,1", path])."""
        self.profile = tempfile.mkdtemp(prefix="gridblast-chromium-")
        port = free_port()
        command = [chromium] if isinstance(chromium, str) else list(chromium)
        self.process = subprocess.Popen(
            command + ["--headless=new", "--no-sandbox", "--use-angle=swiftshader",
             "--enable-unsafe-swiftshader", "--no-first-run", "--no-default-browser-check",
             "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
             "--autoplay-policy=user-gesture-required", f"--remote-debugging-port={port}",
             "--remote-allow-origins=*", f"--user-data-dir={self.profile}", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.console = []  # every console line of every page load, in order
        self._replies = {}
        self._next_id = 0
        self._lock = threading.Lock()
        self.ws = websocket.create_connection(self._page_socket(port), timeout=30)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Log.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale, mobile=True, screenOrientation={"type": "portraitPrimary", "angle": 0})
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.width, self.height = width, height

    def _page_socket(self, port):
        deadline = time.time() + 30
        while True:
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=2) as r:
                    for target in json.load(r):
                        if target.get("type") == "page":
                            return target["webSocketDebuggerUrl"]
            except OSError:
                pass
            if time.time() > deadline or self.process.poll() is not None:
                raise RuntimeError("Chromium did not open its DevTools port")
            time.sleep(0.2)

    def _read(self):
        while True:
            try:
                message = json.loads(self.ws.recv())
            except Exception:  # the socket closed: the browser is gone
                return
            if "id" in message:
                with self._lock:
                    slot = self._replies.get(message["id"])
                if slot:
                    slot.put(message)
            elif message.get("method") == "Runtime.consoleAPICalled":
                args = message["params"]["args"]
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in args)
                self.console.append(text)
            elif message.get("method") == "Log.entryAdded":
                entry = message["params"]["entry"]
                self.console.append(f"browser {entry.get('level')}: {entry.get('text')}")
            elif message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                self.console.append("exception: " + details.get("exception", {}).get("description", details.get("text", "")))

    def call(self, method, **params):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
            slot = self._replies[ident] = queue.Queue()
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        try:
            reply = slot.get(timeout=60)
        finally:
            with self._lock:
                del self._replies[ident]
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error']}")
        return reply.get("result", {})

    def open(self, url):
        self.call("Page.navigate", url=url)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, awaitPromise=await_promise,
                           returnByValue=True)
        return result.get("result", {}).get("value")

    def wait_for(self, predicate, timeout, what):
        """Waits until predicate() is true (polling); raises with `what` and the console's tail."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = predicate()
            if value:
                return value
            time.sleep(0.1)
        tail = "\n".join(self.console[-15:])
        raise AssertionError(f"timed out after {timeout} s waiting for {what}; console ends with:\n{tail}")

    def touch(self, kind, points):
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in points])

    def tap(self, x, y, finger=0):
        self.touch("touchStart", [(finger, (x, y))])
        time.sleep(0.08)
        self.touch("touchEnd", [])

    def drag(self, start, end, steps=8, hold=0.0):
        """A one-finger drag from start to end (CSS pixels), held at the end for `hold` seconds."""
        self.touch("touchStart", [(0, start)])
        for i in range(1, steps + 1):
            t = i / steps
            self.touch("touchMove", [(0, (start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t))])
            time.sleep(0.03)
        time.sleep(hold)
        self.touch("touchEnd", [])

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.ws.close()
        shutil.rmtree(self.profile, ignore_errors=True)
