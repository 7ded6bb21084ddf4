#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The antenna-tools developers
# Runs the installed Orca screen reader with its debug log on, writing what
# it would speak (its "SPEECH OUTPUT:" lines) to a file, and sends nothing
# to a speech synthesiser.
#
#   orca_log.py PREFS_DIR LOG_FILE
#
# Orca's own launcher would end every other Orca of the same user (and be
# ended by theirs): this one starts Orca's main loop directly, under its own
# process name, so that it lives beside a user's screen reader.
import sys

sys.path.insert(1, "/usr/lib/python3/dist-packages")

from orca import debug  # noqa: E402

prefs, log = sys.argv[1], sys.argv[2]
debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(log, "w", buffering=1)

from orca import orca, speech  # noqa: E402

# The spoken lines are logged before they would reach a synthesiser; with
# no speech server there is nothing to start and nothing to hear.
speech.init = lambda: debug.println(debug.LEVEL_INFO, "SPEECH: log only", True)

manager = orca.getSettingsManager()
if not manager:
    sys.exit("Orca's settings manager did not start")
manager.activate(prefs, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
