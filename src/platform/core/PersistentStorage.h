// Keeping the data folder across runs where the system does not do it by itself. On the
// desktop every file written is on disk already and these calls do nothing. In the browser the
// data folder lives in memory and is copied to the browser's persistent storage (IndexedDB):
// mounted and read back before the game starts, and copied out after writes.
#pragma once

namespace plat {

/// How soon a write must reach persistent storage.
enum class WriteUrgency {
    Acknowledged,  // the game tells the player it is saved (the preference store's commits)
    Background,    // logs, analytics and other files the game may lose the last moment of
};

/// Tells the platform that a file in the data folder was written: in the browser an
/// acknowledged write starts a copy to persistent storage at the end of the current frame
/// (writes of one frame share one copy); a background one waits a couple of seconds.
void noteDataWritten(WriteUrgency urgency);

}  // namespace plat
