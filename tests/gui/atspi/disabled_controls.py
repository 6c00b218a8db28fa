#!/usr/bin/python3
"""Reads the window through the accessibility interface (AT-SPI), as a
screen reader does, while a 27C080 is programmed: every control that starts
or changes something must read as not enabled, except Stop, and read as
enabled again once the programming is done.

Run by run_disabled_controls.sh inside its own X server and D-Bus session.
"""
import subprocess
import sys
import time

import pyatspi

ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU,
    pyatspi.ROLE_SLIDER, pyatspi.ROLE_SCROLL_BAR, pyatspi.ROLE_TEXT,
}


def wait_for(what, find, seconds=180):
    """Asks again until find answers; each question is a round trip to the
    window, which answers between its repaints, so this waits on the
    window rather than on a clock."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            found = find()
        except Exception:
            found = None
        if found is not None:
            return found
    sys.exit("gave up waiting for " + what)


def app_named(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


def walk(node, out, depth=0):
    if node is None or depth > 30:
        return
    try:
        role = node.getRole()
        count = node.childCount
    except Exception:
        return
    if role in ROLES:
        out.append(node)
    for i in range(count):
        try:
            walk(node.getChildAtIndex(i), out, depth + 1)
        except Exception:
            pass


def label(node):
    try:
        return "%s %r" % (node.getRoleName(), node.name)
    except Exception:
        return "?"


def only_shows(node):
    """A text view's own scroll bars and the toolbar's overflow button move
    or unfold what is shown; they start and change nothing."""
    parent = node.parent
    if node.getRole() == pyatspi.ROLE_SCROLL_BAR and parent is not None and \
            parent.parent is not None and parent.parent.getRole() == pyatspi.ROLE_TEXT:
        return True
    return parent is not None and parent.getRole() == pyatspi.ROLE_TOOL_BAR and \
        node.getRole() == pyatspi.ROLE_CHECK_BOX


def enabled(node):
    states = node.getState()
    return states.contains(pyatspi.STATE_ENABLED) or states.contains(pyatspi.STATE_SENSITIVE)


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "Toggle", "toggle"):
            action.doAction(i)
            return
    action.doAction(0)


def find_one(nodes, role, name):
    for n in nodes:
        try:
            if n.getRole() == role and n.name.strip() == name:
                return n
        except Exception:
            pass
    return None


def main():
    program, image, fault = sys.argv[1], sys.argv[2], sys.argv[3]
    command = [program, "--board", "virtual", "--chip", "27C080", image]
    if fault != "none":
        command[1:1] = ["--fault", fault]
    app_process = subprocess.Popen(command)
    try:
        app = wait_for("the window on the accessibility bus", lambda: app_named("voltrix"))
        window = wait_for("the main window", lambda: app.getChildAtIndex(0) if app.childCount else None)
        # The Setup menu's opening enables its entries, as the program's own
        # click does; Load Setup #1 picks the 27C080 and the image.
        nodes = []
        walk(window, nodes)
        press(find_one(nodes, pyatspi.ROLE_MENU_ITEM, "Setup"))
        def load_setup_1():
            found = []
            for i in range(app.childCount):
                walk(app.getChildAtIndex(i), found)
            # The entry takes the setup's name once the menu has read it.
            item = find_one(found, pyatspi.ROLE_MENU_ITEM, "atspi")
            return item if item is not None and enabled(item) else None
        press(wait_for("the setup's entry", load_setup_1))

        def program_enabled():
            found = []
            walk(window, found)
            button = find_one(found, pyatspi.ROLE_PUSH_BUTTON, "Program")
            return found if button is not None and enabled(button) else None
        controls = wait_for("the Program button after the setup load", program_enabled)
        program_button = find_one(controls, pyatspi.ROLE_PUSH_BUTTON, "Program")
        # Text boxes count when the operator can type into them (the port
        # field, go-to, find); the log and the hex page only show.
        controls = [n for n in controls if n.getRole() != pyatspi.ROLE_TEXT or
                    n.getState().contains(pyatspi.STATE_EDITABLE)]
        before = {id(n): enabled(n) for n in controls}
        press(program_button)
        # The safety question: OK.
        def ok_button():
            for i in range(app.childCount):
                top = app.getChildAtIndex(i)
                found = []
                walk(top, found)
                ok = find_one(found, pyatspi.ROLE_PUSH_BUTTON, "OK")
                if ok is not None:
                    return ok
            return None
        press(wait_for("the safety question", ok_button))
        # The Stop button is in the tree, hidden, before the programming.
        stop_button = find_one(controls, pyatspi.ROLE_PUSH_BUTTON, "Stop")
        if stop_button is None:
            sys.exit("no Stop button in the window")

        def stop_shown():
            return stop_button if stop_button.getState().contains(pyatspi.STATE_SHOWING) else None
        stop = wait_for("the Stop button", stop_shown)
        live = []
        for node in controls:
            if node.name.strip() == "Stop" or not before[id(node)]:
                continue
            if enabled(node) and not only_shows(node):
                live.append(label(node))
        still_running = stop.getState().contains(pyatspi.STATE_SHOWING)
        if not still_running:
            sys.exit("the programming ended before every control was read")
        if not enabled(stop):
            sys.exit("Stop reads as disabled while the programming runs")
        greyed = sum(1 for n in controls if before[id(n)] and n.name.strip() != "Stop" and
                     not only_shows(n)) - len(live)
        print("read as disabled during programming: %d controls" % greyed)
        if live:
            sys.exit("still enabled while programming: " + ", ".join(live))
        # The buttons, the menu entries, the device list and the voltage,
        # lane and port choices alone are 39.
        if greyed < 39:
            sys.exit("only %d controls were read at all" % greyed)
        # Afterwards each control reads as it did before.
        wait_for("the end of the programming",
                 lambda: True if not stop.getState().contains(pyatspi.STATE_SHOWING) else None,
                 600)
        wait_for("the window after the programming",
                 lambda: True if enabled(program_button) else None)
        changed = [label(n) for n in controls
                   if enabled(n) != before[id(n)] and n.name.strip() != "Stop"]
        if changed:
            sys.exit("not back to their state after programming: " + ", ".join(changed))
        print("all controls back to their states after programming")
    finally:
        app_process.terminate()
        app_process.wait(10)


if __name__ == "__main__":
    main()
