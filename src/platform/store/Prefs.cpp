/*
 * Forwards each static call to whichever store is current, looked up afresh through store(), so a
 * call made after install() reaches the new store. The atomic covers the pointer alone: the store
 * behind it must outlive calls already under way.
 */
#include "platform/store/Prefs.h"

#include <atomic>

namespace plat {
namespace {

std::atomic<PreferenceStore*> installedStore{nullptr};

PreferenceStore& fallbackStore() {
    // Built on the first call that finds nothing installed and kept until exit, so its values are
    // there again after install(nullptr); they are not copied into an installed store.
    static PreferenceStore memory;
    return memory;
}

}  // namespace

void Prefs::install(PreferenceStore* store) { installedStore.store(store); }

PreferenceStore& Prefs::store() {
    PreferenceStore* installed = installedStore.load();
    return installed != nullptr ? *installed : fallbackStore();
}

int Prefs::getInt(std::string_view key, int defaultValue) { return store().getInt(key, defaultValue); }

bool Prefs::setInt(std::string_view key, int value) { return store().setInt(key, value); }

float Prefs::getFloat(std::string_view key, float defaultValue) { return store().getFloat(key, defaultValue); }

bool Prefs::setFloat(std::string_view key, float value) { return store().setFloat(key, value); }

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) {
    return store().getString(key, defaultValue);
}

bool Prefs::setString(std::string_view key, std::string_view value) { return store().setString(key, value); }

bool Prefs::hasKey(std::string_view key) { return store().hasKey(key); }

bool Prefs::deleteKey(std::string_view key) { return store().deleteKey(key); }

bool Prefs::deleteAll() { return store().deleteAll(); }

}  // namespace plat
