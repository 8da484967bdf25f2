#include "platform/store/Prefs.h"

#include <atomic>

namespace plat {
namespace {

std::atomic<PreferenceStore*> installedStore{nullptr};

PreferenceStore& fallbackStore() {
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

void Prefs::setInt(std::string_view key, int value) { store().setInt(key, value); }

float Prefs::getFloat(std::string_view key, float defaultValue) { return store().getFloat(key, defaultValue); }

void Prefs::setFloat(std::string_view key, float value) { store().setFloat(key, value); }

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) {
    return store().getString(key, defaultValue);
}

void Prefs::setString(std::string_view key, std::string_view value) { store().setString(key, value); }

bool Prefs::hasKey(std::string_view key) { return store().hasKey(key); }

void Prefs::deleteKey(std::string_view key) { store().deleteKey(key); }

void Prefs::deleteAll() { store().deleteAll(); }

}  // namespace plat
