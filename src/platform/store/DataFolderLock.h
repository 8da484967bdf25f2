// Keeps a second copy of the game off a data folder that one copy is using: two copies writing
// the same preference store would each overwrite what the other saved.
//
//   plat::DataFolderLock lock(dataDir);
//   if (lock.state() == plat::DataFolderLock::State::InUse) {
//       std::cerr << lock.message() << '\n';      // names the folder and the other copy
//       return 3;
//   }
//   ... run the game; the lock is let go when `lock` goes away or the process ends ...
//
// The lock is an advisory lock (flock) on the file `spinner-arena.lock` in the folder, which
// also holds the process id of the copy that has it. The system lets go of it when that process
// ends in any way, so a crash never leaves the folder locked. When the lock file cannot be made
// at all (a folder that cannot be written), the game runs without it and says so in the log.
// Something that is not a regular file in the lock file's place is moved aside first. Copies
// starting together take turns, under a lock of the data folder itself, to look at the lock
// file's place, clear it, take the lock and write their process id, so no copy can move aside
// another's live lock, and a refused copy always finds the holder's process id.
#pragma once

#include <string>

namespace plat {

class DataFolderLock {
public:
    /// The name of the lock file inside the data folder.
    static constexpr const char* kFileName = "spinner-arena.lock";

    enum class State {
        Held,      // this process has the folder to itself
        InUse,     // another process holds the lock
        Unlocked,  // the lock file could not be used; the game runs without it
    };

    /// Takes the lock of `folder` without waiting.
    explicit DataFolderLock(const std::string& folder);
    /// Lets go of the lock.
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    /// A sentence for the player: who holds the folder, or why it could not be locked.
    const std::string& message() const { return message_; }
    /// What the log should say about the lock (it could not be taken, or something was moved
    /// out of its way); empty when there is nothing to say. Nothing is logged here, as the
    /// lock is taken before the log file may be opened.
    const std::string& note() const { return note_; }

private:
    bool tryLock(const std::string& path);

    int fd_ = -1;
    State state_ = State::Unlocked;
    std::string message_;
    std::string note_;
};

}  // namespace plat
