#!/usr/bin/python3
"""The shipped program as a user meets it.

Starts build/zephlon with a fresh home on a virtual X server, drives Spider,
Submit and Rank from outside the process through the accessibility interface
(as a screen reader would: find a control by its role and name, press it), and
then checks what the loopback peer received and what the tables on disk hold.
Run under `xvfb-run -a dbus-run-session --`; usage: smoke_binary.py BUILD_DIR.
"""

import http.server
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

import pyatspi

BUILD = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
PROGRAM = os.path.join(BUILD, "zephlon")
CLI = os.path.join(BUILD, "zephlon-cli")
PDBTOOL = os.path.join(BUILD, "tools", "pdbtool", "pdbtool")

RESULTS = ('<html><body><ol id="results">'
           '<li class="r"><a href="https://a.example/">A</a></li>'
           '<li class="r"><a href="https://shop.example/boots.html">Shop</a></li>'
           '</ol></body></html>')


class Peer(http.server.BaseHTTPRequestHandler):
    """The site to crawl, one submission engine and one search engine."""
    submitted = []
    searched = []
    site = ""

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        pages = {"/": '<a href="a.html">a</a> <a href="b.html">b</a>',
                 "/a.html": '<a href="c.html">c</a>', "/b.html": "b", "/c.html": "c"}
        if url.path == "/add":
            Peer.submitted.append(query.get("u", [""])[0])
            body = "Thanks for adding your site"
        elif url.path == "/search":
            Peer.searched.append(query.get("q", [""])[0])
            body = RESULTS
        elif url.path in pages:
            body = "<html><head><title>t</title></head><body>%s</body></html>" % pages[url.path]
        else:
            self.send_error(404)
            return
        data = body.encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):
        pass


APP = None


def on_screen():
    """The program's windows and their texts, to say where a flow stopped."""
    lines = []
    try:
        for window in APP or []:
            if window is None:
                continue
            texts = [n.name for n in pyatspi.findAllDescendants(
                window, lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name)]
            buttons = [n.name for n in pyatspi.findAllDescendants(
                window, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                and n.getState().contains(pyatspi.STATE_SHOWING))]
            lines.append("  %s \"%s\"%s: %s [buttons: %s]" % (
                window.getRoleName(), window.name,
                "" if window.getState().contains(pyatspi.STATE_SHOWING) else " (hidden)",
                " / ".join(texts)[:300], ", ".join(buttons)))
    except Exception as e:
        lines.append("  (windows unreadable: %s)" % e)
    return "\n".join(lines)


def fail(message):
    print("FAIL: " + message, flush=True)
    if APP is not None:
        print("on screen:\n" + on_screen(), flush=True)
    sys.exit(1)


def run(args, **kw):
    done = subprocess.run(args, capture_output=True, text=True, **kw)
    if done.returncode != 0:
        fail("%s: exit %d\n%s%s" % (" ".join(args), done.returncode, done.stdout, done.stderr))
    return done.stdout


def replace_rows(table, header, rows):
    """Rewrites a table of the home with these rows only (TSV through pdbtool)."""
    tsv = table + ".tsv"
    dump = run([PDBTOOL, "dump", table]).splitlines()
    # The dump's first two lines are the schema and the counter.
    with open(tsv, "w") as f:
        f.write(dump[0] + "\n" + dump[1] + "\n")
        for row in rows:
            f.write("\t".join(row.get(name.split(":")[0], "") for name in dump[0].split("\t")) + "\n")
    run([PDBTOOL, "load", table, tsv])
    os.remove(tsv)


def table_rows(table):
    lines = run([PDBTOOL, "dump", table]).splitlines()
    names = [n.split(":")[0] for n in lines[0].split("\t")]
    return [dict(zip(names, line.split("\t"))) for line in lines[2:] if line]


# ---- the accessibility side -------------------------------------------------

def wait_for_display(timeout=20):
    """Until the virtual X server takes connections on its local socket: the
    program is only started on a display that answers."""
    display = os.environ.get("DISPLAY", "")
    number = display.lstrip(":").split(".")[0]
    path = "/tmp/.X11-unix/X" + number
    deadline = time.time() + timeout
    while time.time() < deadline:
        for address in ("\0" + path, path):
            probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            try:
                probe.connect(address)
                return
            except OSError:
                pass
            finally:
                probe.close()
        time.sleep(0.1)
    fail("the virtual display %s never took a connection" % display)


def application(process, timeout=60):
    end = time.time() + timeout
    while time.time() < end:
        if process.poll() is not None:
            fail("the program ended (exit %d) before its window showed" % process.returncode)
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == process.pid:
                return app
        time.sleep(0.5)
    fail("the program's window never appeared on the accessibility bus")


def find(root, role, name, showing=True):
    """The first control below root with this role and name (ampersands aside)."""
    def match(node):
        try:
            if node.getRole() != role or node.name.replace("&", "") != name:
                return False
            return not showing or node.getState().contains(pyatspi.STATE_SHOWING)
        except Exception:
            return False
    return pyatspi.findDescendant(root, match, True)


def wait_for(what, probe, process, timeout=60):
    end = time.time() + timeout
    while time.time() < end:
        if process.poll() is not None:
            fail("the program ended (exit %d) while waiting for %s" % (process.returncode, what))
        found = probe()
        if found:
            return found
        time.sleep(0.3)
    fail("timed out waiting for " + what)


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "Toggle", "toggle", "SetFocus"):
            action.doAction(i)
            return
    action.doAction(0)


def press_button(app, process, name, window=None):
    """Presses the showing button of this name; of several, the lowest one on the
    screen (a page's own button, below the tool column and header)."""
    def probe():
        found = pyatspi.findAllDescendants(window or app, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                           and n.name.replace("&", "") == name
                                           and n.getState().contains(pyatspi.STATE_SHOWING))
        return found or None
    buttons = wait_for("button " + name, probe, process)
    press(max(buttons, key=lambda b: b.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y))


def answer_box(app, process, text, button):
    """Waits for a message box whose text contains `text` and presses `button`."""
    def probe():
        for window in app:
            try:
                if window.getRole() not in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT, pyatspi.ROLE_FRAME):
                    continue
                label = pyatspi.findDescendant(window, lambda n: n.getRole() == pyatspi.ROLE_LABEL and text in n.name)
                if label is not None:
                    return window
            except Exception:
                continue
        return None
    window = wait_for('box "%s"' % text, probe, process)
    press_button(app, process, button, window)


def check_all_buttons(app, process, count):
    """The showing "Check All" buttons of the current page, left to right."""
    def probe():
        found = pyatspi.findAllDescendants(app, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                           and n.name.replace("&", "") == "Check All"
                                           and n.getState().contains(pyatspi.STATE_SHOWING))
        return found if len(found) == count else None
    buttons = wait_for("%d Check All buttons" % count, probe, process)
    return sorted(buttons, key=lambda b: b.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x)


def menu(app, process, menu_name, item):
    """Triggers an item of a menu of the main window's menu bar."""
    def probe():
        bar = pyatspi.findDescendant(app, lambda n: n.getRole() == pyatspi.ROLE_MENU_BAR)
        top = bar and find(bar, pyatspi.ROLE_MENU_ITEM, menu_name)
        return top and find(top, pyatspi.ROLE_MENU_ITEM, item, showing=False)
    press(wait_for("menu item %s > %s" % (menu_name, item), probe, process))


# ---- the flow -----------------------------------------------------------------

def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Peer)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    site = "http://127.0.0.1:%d/" % server.server_address[1]
    Peer.site = site

    root = tempfile.mkdtemp(prefix="zephlon-smoke-")
    home = os.path.join(root, "home")
    env = dict(os.environ)
    env.update({"HOME": root, "XDG_CONFIG_HOME": os.path.join(root, ".config"),
                "QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                "QTWEBENGINE_DISABLE_SANDBOX": "1"})
    env.pop("ZEPHLON_HOME", None)
    os.makedirs(os.path.join(root, ".config", "Velk"))
    with open(os.path.join(root, ".config", "Velk", "Zephlon.conf"), "w") as f:
        f.write("[General]\nRunDialer=0\nRunTips=0\nRunNews=0\nShowStartUpWizardAgain=0\n")

    run([CLI, "--home", home, "project", "new", "Shop", "--url", site, "--keywords", "boots"], env=env)
    run([CLI, "--home", home, "project", "set", "Shop", "DEF_CAT_ID=101"], env=env)
    db = os.path.join(home, "db")
    replace_rows(os.path.join(db, "engine.pdb"), None,
                 [{"ENGINE_ID": "smoke1", "DESC": "Loopback engine", "SUBMITURL": site + "add", "PARAMS": "u=$url",
                   "METHOD": "GET", "SUCCESS": "Thanks", "CLASS_ID": "USA", "REALCOUNT": "1"}])
    replace_rows(os.path.join(db, "popul.pdb"), None,
                 [{"POP_ID": "1", "Step": "10", "Name": "Loop", "URL": site,
                   "SEARCHURL": site + "search?q=[search for this]&s=0", "NEXTPARAM": "&s=", "INITIALVAL": "0",
                   "SEPARATOR": '<li class="r">', "BEFORELINK": "href%3D%22", "AFTERLINK": "%22%3E",
                   "HEAD": '<ol id="results">', "TAIL": "</ol>"}])
    project_id = [r for r in table_rows(os.path.join(db, "project.pdb")) if r["Name"] == "Shop"][0]["PROJ_ID"]
    system = table_rows(os.path.join(db, "system.pdb"))
    system[0]["LPROJ_ID"] = project_id
    replace_rows(os.path.join(db, "system.pdb"), None, system)

    wait_for_display()
    process = subprocess.Popen([PROGRAM, "--home", home], env=env)
    try:
        global APP
        app = APP = application(process)
        wait_for("main window", lambda: pyatspi.findDescendant(
            app, lambda n: n.getRole() == pyatspi.ROLE_FRAME and "Shop" in n.name), process)

        # Spider: the project's start address, crawled into its URL list.
        menu(app, process, "Tools", "Spider")
        press_button(app, process, "Add and Spider URL")
        answer_box(app, process, "Spidering complete.", "OK")

        # Submit every URL to the engine; the run window and the statistics follow.
        menu(app, process, "Tools", "Submit")
        # The page's three "Check All" buttons, left to right: URLs, classes, engines.
        urls, classes, engines = check_all_buttons(app, process, 3)
        press(classes)
        press(urls)
        press(engines)
        press_button(app, process, "Submit")
        press_button(app, process, "Submit As Is")  # no junk e-mail address in this project
        answer_box(app, process, "Submission Complete!", "No")
        press_button(app, process, "Done")
        press_button(app, process, "Close")

        # Rank: the project's keyword on the loopback search engine.
        menu(app, process, "Tools", "Ranking")
        site_field = wait_for("the site field", lambda: pyatspi.findDescendant(
            app, lambda n: n.getRole() == pyatspi.ROLE_TEXT and "Site URL" in n.name
            and n.getState().contains(pyatspi.STATE_SHOWING)), process)
        site_field.queryEditableText().setTextContents("shop.example")
        engines, keywords = check_all_buttons(app, process, 2)
        press(engines)
        press_button(app, process, "Add Keywords from project settings")
        press(keywords)
        press_button(app, process, "Check my Ranking")
        answer_box(app, process, "Ranking complete", "OK")
        press_button(app, process, "Done")
        press_button(app, process, "Close")

        # The program's own Exit saves the project.
        menu(app, process, "Projects", "Exit")
        code = process.wait(timeout=60)
        if code != 0:
            fail("the program ended with exit code %d" % code)
    finally:
        if process.poll() is None:
            process.kill()
        server.shutdown()

    expected = {site, site + "a.html", site + "b.html", site + "c.html"}
    shop = os.path.join(db, "projects", "proj_shop")
    urls = {r["Url"] for r in table_rows(os.path.join(shop, "links.pdb"))}
    if urls != expected:
        fail("the project's URLs after the crawl: %s" % sorted(urls))
    if set(Peer.submitted) != expected:
        fail("the engine received: %s" % sorted(Peer.submitted))
    stats = {(r["LinkUrl"], r["Status"]) for r in table_rows(os.path.join(shop, "lnk_stat.pdb"))}
    if stats != {(u, "Registered") for u in expected}:
        fail("lnk_stat holds: %s" % sorted(stats))
    ranks = [(r["KeywordName"], r["RANK"]) for r in table_rows(os.path.join(shop, "rankstat.pdb"))]
    if ranks != [("boots", "2")]:
        fail("rankstat holds: %s (searched %s)" % (ranks, Peer.searched))
    shutil.rmtree(root, ignore_errors=True)
    print("smoke test passed: spider, submit and rank from the shipped program")


if __name__ == "__main__":
    main()
