#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# Reads a running program's accessibility tree over AT-SPI, as a screen
# reader does, and checks what a blind user would hear.
#
#   atspi_check.py antenna|j-pole
#
# The program must already run on the session's accessibility bus. Prints
# one line per check and exits 1 when any check failed.
import re
import sys
import time

import pyatspi

failures = []


def check(ok, what):
    print(("ok:     " if ok else "FAILED: ") + what)
    if not ok:
        failures.append(what)
    return ok


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def application(name, timeout=15.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.1)
    return None


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "Toggle", "toggle"):
            action.doAction(i)
            return
    action.doAction(0)


def wait_for(predicate, timeout=5.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    return predicate()


def by_name(nodes, name):
    return [n for n in nodes if n.name == name]


NUMBER = r"-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?"

ANTENNA_INPUTS = [
    ("Loop Circumference", "feet", "10"), ("Conductor Diameter", "inches", "0.875"),
    ("Operating Frequency", "MHz", "28"), ("Operating Power", "watts", "100"),
    ("Loop Circumference", "meters", "3"), ("Conductor Diameter", "mm", "22.225"),
]
ANTENNA_RESULTS = [
    ("Bandwidth", "kHz", "kHz"), ("Capacitor Value", "pF", "pF"),
    ("Capacitor Voltage", "kV", "kV"), ("Conductor Wavelength", "lambda", "lambda"),
    ("Efficiency", "%", "%"), ("Inductance", "\u00b5H", "\u00b5H"),
    ("Inductive Reactance", "ohms", "ohms"), ("Loop Area", "feet\u00b2", "meters\u00b2"),
    ("Loop Diameter", "feet", "meters"), ("Loop Q Value", "Qres", "Qres"),
    ("Radiation Resistance", "ohms", "ohms"), ("Resistance Loss", "ohms", "ohms"),
]
ANTENNA_RADIOS = [
    ("Units", "Standard"), ("Units", "Metric"), ("Shape", "Octagon"), ("Shape", "Circle"),
    ("Shape", "Square"), ("Material", "Copper"), ("Material", "Aluminum"),
]


def result_names(dialog, metric):
    """The announced name of each result row, or None where none matches."""
    labels = [n for n in walk(dialog) if n.getRoleName() == "label"]
    found = {}
    for caption, standard, metric_unit in ANTENNA_RESULTS:
        unit = metric_unit if metric else standard
        pattern = re.compile("^" + re.escape(caption + ", ") + NUMBER + re.escape(" " + unit) + "$")
        hits = [n.name for n in labels if pattern.match(n.name)]
        found[caption] = hits[0] if len(hits) == 1 else None
    return found


def check_antenna():
    app = application("antenna")
    if not check(app is not None, "antenna is on the accessibility bus"):
        return
    # The program's window is a frame: a screen reader names it by its title
    # and does not read its every label again after each box.
    dialogs = [n for n in walk(app) if n.getRoleName() in ("dialog", "frame")]
    main = next((d for d in dialogs if "Magnetic Loop Antenna Calculator" in d.name), None)
    if not check(main is not None, "main window announced by its title (%r)" % [d.name for d in dialogs]):
        return
    check(main.getRoleName() == "frame", "the main window is a frame (%s)" % main.getRoleName())
    check("Shift+F10" in main.description, "its description tells where the window menu is")
    nodes = list(walk(main))
    # A result's caption and unit are in its name; the labels beside it are
    # left out of a screen review, so each is read once.
    repeated = [n.name for n in nodes if n.getRoleName() == "label" and showing(n)
                and n.name in ("Bandwidth", "kHz", "Loop Q Value", "Qres", "Loop Area")]
    check(not repeated, "no result caption or unit read beside its result (%r)" % repeated)

    texts = [n for n in nodes if n.getRoleName() == "text"]
    for caption, unit, shown in ANTENNA_INPUTS:
        hits = by_name(texts, "%s, %s" % (caption, unit))
        check(len(hits) == 1 and text_of(hits[0]) == shown,
              "input box %r holds %r" % ("%s, %s" % (caption, unit), shown))

    for group, label in ANTENNA_RADIOS:
        hits = [n for n in nodes if label in n.name and n.getRoleName() != "label"]
        roles = [n.getRoleName() for n in hits]
        check(roles == ["radio button"], "%s is announced as a radio button (%s)" % (label, roles))
        check(len(hits) == 1 and group in (hits[0].name + " " + hits[0].description),
              "%s is announced with its group %s (%r)" % (label, group,
                                                           [(n.name, n.description) for n in hits]))
    checked = [n.name for n in nodes if n.getRoleName() == "radio button"
               and n.getState().contains(pyatspi.STATE_CHECKED)]
    check(len(checked) == 3, "three radio buttons read as checked (%s)" % checked)

    names = result_names(main, metric=False)
    for caption, name in names.items():
        check(name is not None, "result %s announced with its value and unit (%r)" % (caption, name))
    check(names.get("Bandwidth") == "Bandwidth, 151.2 kHz",
          "default bandwidth reads \"Bandwidth, 151.2 kHz\" (%r)" % names.get("Bandwidth"))

    # A unit switch, pressed through the accessibility interface: the
    # results are announced again with the values and units now shown.
    metric = [n for n in nodes if n.getRoleName() == "radio button" and "Metric" in n.name]
    if check(len(metric) == 1, "Metric radio button found"):
        press(metric[0])
        after = wait_for(lambda: all(result_names(main, metric=True).values()) and result_names(main, True))
        check(bool(after), "after Metric every result reads in metric units (%r)" % (after,))
        if after:
            check(after["Loop Area"] != names["Loop Area"],
                  "the new values, not the old ones (%s; was %s)" % (after["Loop Area"], names["Loop Area"]))

    def message_box():
        for n in walk(app):
            if n.getRoleName() in ("dialog", "alert") and n != main and showing(n):
                return n
        return None

    def read_and_close(box, what, words):
        heard = " ".join([box.name, box.description] +
                         [n.name or (text_of(n) or "") for n in walk(box) if n.getRoleName() == "label"])
        check(all(w in heard for w in words), "the %s is read with its text (%r)" % (what, heard))
        ok = [n for n in walk(box) if n.getRoleName() == "push button"]
        if ok:
            press(ok[0])
            wait_for(lambda: not showing(box))

    texts = [n for n in walk(main) if n.getRoleName() == "text"]
    calculate = by_name([n for n in walk(main) if n.getRoleName() == "push button"], "Calculate")

    # Types text into the named box, presses Calculate and reads the box that
    # opens; the box's old text is put back afterwards.
    def box_read_after(name, field, text, opens, kind, words, restore):
        boxes = by_name(texts, name)
        if check(len(boxes) == 1 and len(calculate) == 1, field + " box and Calculate found"):
            boxes[0].queryEditableText().setTextContents(text)
            press(calculate[0])
            box = wait_for(message_box)
            if check(box is not None, opens):
                read_and_close(box, kind, words)
            if restore is not None:
                boxes[0].queryEditableText().setTextContents(restore)

    # The warning for a loop too large for the frequency is read with its text.
    box_read_after("Loop Circumference, meters", "circumference", "30",
                   "a warning opens for a 30 m loop at 28 MHz", "warning",
                   ["too large", "Reduce the loop circumference"], "3")
    # A refusal box is read with its text.
    box_read_after("Operating Power, watts", "power", "abc", "a refusal box opens for \"abc\"",
                   "refusal", ["Operating Power", "not a number"], None)
    # The results that stay are marked as not current: a line says so, and
    # every result's description; the capacitor voltage's keeps its peak.
    marked = "Not calculated for the inputs shown: Operating Power (watts)"
    line = wait_for(lambda: [n for n in walk(main) if n.getRoleName() == "label"
                             and n.name == marked and showing(n)])
    check(bool(line), "after the refusal a label reads %r" % marked)
    results = [n for n in walk(main) if n.getRoleName() == "label"
               and any(n.name.startswith(r[0] + ", ") for r in ANTENNA_RESULTS)]
    described = [n.name for n in results
                 if n.description.startswith("Not calculated for the inputs shown: Operating Power")]
    check(len(results) == 12 and len(described) == 12,
          "every result's description says it is not current (%d of %d)" % (len(described), len(results)))
    voltage = [n for n in results if n.name.startswith("Capacitor Voltage, ")]
    check(len(voltage) == 1 and "the capacitor must stand" in voltage[0].description
          and "kV peak, twice this" in voltage[0].description,
          "the capacitor voltage's description gives the peak (%r)"
          % [n.description for n in voltage])
    check_bands(app, main)


BAND_NAMES = ["160 m", "80 m", "60 m", "40 m", "30 m", "20 m", "17 m", "15 m", "12 m", "10 m"]
CAPACITOR_BOXES = ["Your capacitor, minimum pF", "Your capacitor, maximum pF",
                   "Your capacitor, rating kV peak", "Fixed capacitor in parallel, pF"]


def check_bands(app, main):
    """The bands window, opened with Ctrl+B as a user does: it loads, is a
    window, and its boxes, table and chart read as a screen reader needs."""
    # A click on the dialog's own background gives it the keyboard, which
    # the message boxes before took (there is no window manager).
    x, y, _, _ = main.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(x + 8, y + 8, "b1c")
    time.sleep(0.3)
    control = 37  # Control_L and b in the X server's default keymap
    pyatspi.Registry.generateKeyboardEvent(control, None, pyatspi.KEY_PRESS)
    pyatspi.Registry.generateKeyboardEvent(56, None, pyatspi.KEY_PRESSRELEASE)
    pyatspi.Registry.generateKeyboardEvent(control, None, pyatspi.KEY_RELEASE)

    def bands():
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.name == "Across the Bands" and showing(w):
                return w
        return None

    window = wait_for(bands, timeout=10.0)
    if not check(window is not None, "Ctrl+B opens the bands window (its module loads)"):
        return
    check(window.getRoleName() == "frame", "the bands window is a window (%r)" % window.getRoleName())
    nodes = list(walk(window))
    texts = [n for n in nodes if n.getRoleName() == "text"]
    for name in CAPACITOR_BOXES:
        hits = by_name(texts, name)
        check(len(hits) == 1 and text_of(hits[0]) == "", "capacitor box %r there and empty" % name)
    tables = [n for n in nodes if n.getRoleName() == "table"]
    if check(len(tables) == 1, "one table"):
        table = tables[0].queryTable()
        heads = [table.getRowDescription(r) for r in range(table.nRows)]
        check(heads == BAND_NAMES, "its rows are headed by the band names (%r)" % heads)
        cell = table.getAccessibleAt(0, 2)
        check(cell is not None and re.match("^" + NUMBER + "$", cell.name) is not None,
              "a cell reads its value alone, not its row (%r)" % (cell.name if cell else None))
        check(table.getColumnDescription(2).replace("\n", " ").startswith("Capacitor at low pF"),
              "with its column's header (%r)" % table.getColumnDescription(2))
    labels = [n.name or text_of(n) or "" for n in nodes if n.getRoleName() == "label"]
    # The last pass was the 30 m loop of the warning above.
    check("30 m octagon, 22.225 mm copper, 100 W" in labels, "the design line is read (%r)" % labels)
    check(any("kV peak at 100 W" in t for t in labels), "the summary is read")
    charts = [n for n in nodes if n.name == "Chart of efficiency and tuning capacitor"]
    check(len(charts) == 1 and "passing 50 %" in charts[0].description,
          "the chart's text alternative says what it shows (%r)" %
          [c.description for c in charts])


def check_jpole():
    app = application("j-pole")
    if not check(app is not None, "j-pole is on the accessibility bus"):
        return
    windows = [app.getChildAtIndex(i) for i in range(app.childCount)]
    names = [w.name for w in windows if w is not None]
    designer = next((w for w in windows if w is not None and w.name == "J-pole designer"), None)
    if not check(designer is not None, "designer window announced as \"J-pole designer\" (%r)" % names):
        return
    check(designer.getRoleName() == "frame", "the designer is a window (%r)" % designer.getRoleName())
    nodes = list(walk(designer))
    texts = [n for n in nodes if n.getRoleName() == "text"]
    freq = by_name(texts, "Input frequency in megahertz")
    check(len(freq) == 1 and text_of(freq[0]) == "00.00", "frequency box named and holding \"00.00\"")
    rows = ["The radiator will be", "The driven stud is", "The Gap space is", "The Feedpoint is about"]
    before = ["inches long", "inches long", "inches", "Up"]
    after = ["INCHES long", "INCHES long", "INCHES", "INCHES up"]
    for row, unit in zip(rows, before):
        check(len(by_name(texts, "%s, %s" % (row, unit))) == 1, "result box named %r" % ("%s, %s" % (row, unit)))
    unnamed = [text_of(n) for n in texts if not n.name]
    check(not unnamed, "every box has a name (unnamed: %r)" % unnamed)
    # The captions, which Tab passes by, are named by their own text.
    for caption in dict.fromkeys(["INPUT FREQUENCY IN MEGAHERTZ", "See sample triband 2m, 220 and 440"] +
                                 rows + before):
        hits = [n for n in texts if text_of(n) == caption]
        check(bool(hits) and all(n.name == caption for n in hits),
              "caption %r named by its text (%r)" % (caption, [n.name for n in hits]))
    # Ready to type: the focus starts in the frequency box, not the title.
    focused = wait_for(lambda: [n for n in walk(designer) if n.getState().contains(pyatspi.STATE_FOCUSED)])
    check([n.name for n in focused or []] == ["Input frequency in megahertz"],
          "the start focus is the frequency box (%r)" % [(n.getRoleName(), n.name) for n in focused or []])
    results = [n for n in texts if n.name.startswith(tuple(r + ", " for r in rows))]
    check(len(results) == 4 and all(n.description == "Result: computed from the frequency by INCHES or CM"
                                    for n in results),
          "the result boxes say they hold a result (%r)" % [n.description for n in results])
    buttons = [n for n in nodes if n.getRoleName() == "push button"]
    check(sorted(b.name for b in buttons) == ["CM", "EXIT", "GO", "INCHES"],
          "buttons named by their captions (%r)" % [b.name for b in buttons])
    pictures = [n for n in nodes if n.getRoleName() in ("image", "picture", "graphic")]
    check(len(pictures) == 1 and "J-pole" in pictures[0].name,
          "the drawing is an image with a description (%r)" % [(p.getRoleName(), p.name) for p in pictures])

    if freq and buttons:
        freq[0].queryEditableText().setTextContents("146")
        press(by_name(buttons, "INCHES")[0])
        for row, unit in zip(rows, after):
            name = "%s, %s" % (row, unit)
            hit = wait_for(lambda: by_name([n for n in walk(designer) if n.getRoleName() == "text"], name))
            check(len(hit or []) == 1, "after INCHES the result box is named %r" % name)
        radiator = by_name([n for n in walk(designer) if n.getRoleName() == "text"],
                           "The radiator will be, INCHES long")
        check(bool(radiator) and text_of(radiator[0]) == "57.329",
              "and holds 57.329 (%r)" % (text_of(radiator[0]) if radiator else None))
        check(bool(radiator) and radiator[0].description == "Result for 146 MHz",
              "described as the result for 146 MHz (%r)" % (radiator[0].description if radiator else None))
        units = [n for n in walk(designer) if n.getRoleName() == "text" and text_of(n) in after]
        check(len(units) == 4 and all(n.name == text_of(n) for n in units),
              "the unit captions named by their new text (%r)" % [n.name for n in units])

        # The multiband sample says the unit its lengths are in.
        press(by_name(buttons, "GO")[0])

        def sample():
            for i in range(app.childCount):
                w = app.getChildAtIndex(i)
                if w is not None and w.name == "MULTIBAND":
                    hits = by_name([n for n in walk(w) if n.getRoleName() == "text"], "Sample lengths")
                    if hits:
                        return hits[0]
            return None

        box = wait_for(sample)
        check(box is not None and box.description.startswith("In inches:"),
              "the multiband sample is described with its unit (%r)" % (box.description if box else None))


def main():
    which = sys.argv[1] if len(sys.argv) > 1 else ""
    if which == "antenna":
        check_antenna()
    elif which == "j-pole":
        check_jpole()
    else:
        print("usage: atspi_check.py antenna|j-pole", file=sys.stderr)
        return 2
    print("%s: %d failed" % (which, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
