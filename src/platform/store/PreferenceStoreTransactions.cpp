// The preference store's transactions, and the merge of what the game changed before its file
// could be read into what the file holds (the rest of the store is in PreferenceStore.cpp).
#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/StoreSql.h"

namespace plat {

using storesql::clampToInt;

void PreferenceStore::begin() {
    std::lock_guard lock(mutex_);
    if (depth_++ > 0) return;
    batchGroup_ = nextGroup_++;
    rollbackValues_ = values_;
    rollbackUnsaved_ = unsaved_;
    rollbackClearAll_ = unsavedClearAll_;
}

bool PreferenceStore::commit() {
    std::lock_guard lock(mutex_);
    if (depth_ == 0 || --depth_ > 0) return true;
    rollbackValues_.clear();
    rollbackUnsaved_.clear();
    if (memoryOnly()) return true;
    const bool inGroup = std::any_of(unsaved_.begin(), unsaved_.end(),
                                     [&](const auto& entry) { return entry.second.group == batchGroup_; });
    if (!inGroup && !unsavedClearAll_) return true;  // the transaction changed nothing
    saveNow();
    return !unsavedClearAll_ && std::none_of(unsaved_.begin(), unsaved_.end(),
                                             [&](const auto& entry) { return entry.second.group == batchGroup_; });
}

void PreferenceStore::rollback() {
    std::lock_guard lock(mutex_);
    if (depth_ == 0) return;
    depth_ = 0;
    values_ = std::move(rollbackValues_);
    unsaved_ = std::move(rollbackUnsaved_);
    unsavedClearAll_ = rollbackClearAll_;
    rollbackValues_.clear();
    rollbackUnsaved_.clear();
}

void PreferenceStore::setLateMergeRule(LateMergeRule rule) {
    std::lock_guard lock(mutex_);
    lateMerge_ = std::move(rule);
}

void PreferenceStore::mergeLate(ValueMap& rows) {
    // What the game did before the file could be read is replayed on the file's values: the
    // changes stay pending, now with the merged values, and reach the file together.
    int merged = 0;
    for (auto& [key, pending] : unsaved_) {
        auto row = rows.find(key);
        if (!pending.value) {
            if (row != rows.end()) rows.erase(row);
            continue;
        }
        const LateMerge rule = lateMerge_ ? lateMerge_(key) : LateMerge{};
        const int* mine = std::get_if<int>(&*pending.value);
        const int* saved = row == rows.end() ? nullptr : std::get_if<int>(&row->second);
        if (mine != nullptr && saved != nullptr && rule.kind != LateMerge::Kind::SetAgain) {
            const long long value = rule.kind == LateMerge::Kind::Add
                                        ? static_cast<long long>(*saved) + *mine - rule.base
                                        : std::max<long long>(*saved, *mine);
            pending.value = clampToInt(value);
            ++merged;
        }
        rows[key] = *pending.value;
    }
    const std::uint64_t group = nextGroup_++;
    for (auto& [key, pending] : unsaved_) pending.group = group;
    log::warning(fmt::format("preference store {} could be read at last; {} values changed before that were merged "
                             "into the saved ones ({} counts added or compared)",
                             path_, unsaved_.size(), merged));
}

}  // namespace plat
