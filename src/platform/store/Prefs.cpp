/*
 * Forwards each settings call to the store current at that moment, found through one atomic
 * pointer. A transaction instead keeps the store it began on, so its begin and commit reach the
 * same one even if another is installed meanwhile.
 */
#include "platform/store/Prefs.h"

#include <atomic>
#include <exception>

namespace plat {
namespace {

std::atomic<PreferenceStore*> installedStore{nullptr};

// Built on first use and kept until exit; install() only swaps the pointer, so values written here
// are not carried over.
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

Prefs::Transaction::Transaction() : store_(&store()), exceptions_(std::uncaught_exceptions()) { store_->begin(); }

Prefs::Transaction::~Transaction() {
    if (done_) return;
    // A count above the starting one means a new exception is unwinding this scope. Rollback ends
    // the outer transactions too.
    if (std::uncaught_exceptions() > exceptions_)
        store_->rollback();
    else
        store_->commit();
}

bool Prefs::Transaction::commit() {
    if (done_) return true;
    // Set first, so the destructor does not commit again when this returns false.
    done_ = true;
    return store_->commit();
}

}  // namespace plat
