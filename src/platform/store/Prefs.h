// The game's one front door to its saved settings. The engine opens a PreferenceStore in the
// data folder and installs it; game code anywhere then reads and writes through these calls:
//
//   plat::Prefs::setInt("PlayerLevel", plat::Prefs::getInt("PlayerLevel", 1) + 1);
//   if (!plat::Prefs::hasKey("HelpFirstTime")) { ... }
//
// One player action that writes several keys opens a transaction around them, so the file
// holds all of them or none, whatever happens in between:
//
//   void buy() {
//       plat::Prefs::Transaction purchase;   // written together when it goes out of scope
//       plat::Prefs::setInt("STORECOINS", coins - price);
//       plat::Prefs::setString("s4", "true");
//   }
//
// With no store installed (tests, tools, early start-up) an internal in-memory store answers,
// so no call ever fails or crashes. A write the disk refuses is kept and retried by the store;
// the game reads on as if it had been saved, and the player is told (see PreferenceStore). The installed store is not owned here: the engine keeps it
// alive and calls install(nullptr) before destroying it.
#pragma once

#include <string>
#include <string_view>

#include "platform/store/PreferenceStore.h"

namespace plat {

class Prefs {
public:
    /// The stored whole number, or `defaultValue` when absent or of another type.
    static int getInt(std::string_view key, int defaultValue = 0);
    /// Stores a whole number under `key`, at once; true when it is on disk (see PreferenceStore).
    static bool setInt(std::string_view key, int value);
    /// The stored float, or `defaultValue` when absent or of another type.
    static float getFloat(std::string_view key, float defaultValue = 0.0f);
    /// Stores a float under `key`, at once; true when it is on disk.
    static bool setFloat(std::string_view key, float value);
    /// The stored string, or `defaultValue` when absent or of another type.
    static std::string getString(std::string_view key, std::string_view defaultValue = {});
    /// Stores a string under `key`, at once; true when it is on disk.
    static bool setString(std::string_view key, std::string_view value);
    /// True when `key` holds a value of any type.
    static bool hasKey(std::string_view key);
    /// Removes `key`; true when the removal is on disk.
    static bool deleteKey(std::string_view key);
    /// Removes every key; true when the removal is on disk.
    static bool deleteAll();

    /// Makes `store` the one every call uses; nullptr goes back to the internal in-memory store.
    static void install(PreferenceStore* store);
    /// The store calls go to: the installed one, else the internal in-memory one.
    static PreferenceStore& store();

    /// A transaction for the life of the object: the writes made meanwhile reach the file
    /// together or not at all. One opened inside another joins it. Leaving the scope commits;
    /// leaving it by an exception undoes the changes instead.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        /// Commits now; true when the changes are on disk. The destructor then does nothing.
        bool commit();

    private:
        PreferenceStore* store_;
        int exceptions_;
        bool done_ = false;
    };
};

}  // namespace plat
