// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The antenna-tools developers
// How the programs put a file on disk: the one save policy, free of any
// window toolkit.
//
// A complete, synced temporary file is renamed over the target whenever
// that keeps what the target is. The target is written in place instead
// when a rename would lose something or is impossible: the target has more
// than one hard link, it carries extended attributes the policy cannot copy,
// its folder is not writable, the temporary file cannot be made there, or
// its owner, group, mode, ACL or user attributes cannot be carried over to
// the temporary file. A symlink is followed to the file it ends at; devices,
// pipes and other special files are refused.
#pragma once

#include <string>
#include <string_view>

namespace filesave {

enum class Route {
    Refused,  // nothing was written: the target was not usable
    Renamed,  // a new file was renamed over the target
    Created,  // a new file was made under the target's name directly
    InPlace,  // the existing file was overwritten
};

struct Result {
    bool ok = false;
    Route route = Route::Refused;
    // errno of the failure; 0 when the target was refused for what it is
    // (a device, a planted link, a kernel file system), the errno of the
    // mark or the lock (EPERM, EWOULDBLOCK) when refused for those.
    int error = 0;
    // One line for the user: the system's reason, and whether the file may
    // now be incomplete. Empty on success.
    std::string reason;
    // Set when an in-place write failed after it had changed the file.
    bool mayBeIncomplete = false;
    // The file written or meant: the end of a symlink chain.
    std::string target;
};

// Writes all of bytes to the file path names, under the policy above.
Result SaveBytes(const std::string& path, std::string_view bytes);

}  // namespace filesave
