// Stored settings front, and the in-memory store.
#include "platform/Settings.h"

#include <algorithm>

#include "platform/BitCast.h"
#include "platform/Format.h"

namespace gf {

// Settings serves reads from a cache that Load fills once, and each write marks its cache node and
// queues a pointer to it. EndFrame copies the queued nodes into one batch for the store. Flag and
// queue entry belong together: Write sets both, a successful commit clears both, and a failed one
// leaves both for the next try. Values stored under the wrong type pass through Converted while
// loading, or are set aside. MemorySettingsStore is the map-backed store, which also stands in
// when no store is given.
bool operator==(const StoredValue& a, const StoredValue& b) {
    if (a.type != b.type) return false;
    if (a.type == StoredValue::Type::Int) return a.i == b.i;
    // Comparing bits also keeps 0.0f and -0.0f apart, which a plain float comparison would call
    // equal.
    return BitCast<std::uint32_t>(a.f) == BitCast<std::uint32_t>(b.f);
}

bool MemorySettingsStore::Commit(std::span<const std::pair<std::string, StoredValue>> writes) {
    // Tested before the first insert, so a refused batch leaves data_ untouched. If a key came
    // twice in one batch, the later value would win.
    if (failing_ || closed_) return false;
    for (const auto& [key, value] : writes) data_.insert_or_assign(key, value);
    ++commits_;
    lastCommitSize_ = writes.size();
    return true;
}

bool MemorySettingsStore::Clear() {
    if (failing_ || closed_) return false;
    data_.clear();
    return true;
}

bool MemorySettingsStore::SetAside(std::string_view key, std::string_view reason) {
    if (failing_ || closed_) return false;
    const auto it = data_.find(key);
    // An absent key counts as a failure, and nothing is added to aside_.
    if (it == data_.end()) return false;
    aside_.emplace_back(std::string(key), std::string(reason));
    data_.erase(it);
    return true;
}

std::unique_ptr<SettingsStore> MakeMemorySettings() {
    return std::make_unique<MemorySettingsStore>();
}

namespace {

const char* TypeName(StoredValue::Type t) {
    return t == StoredValue::Type::Int ? "int" : "float";
}

const char* AType(StoredValue::Type t) {
    return t == StoredValue::Type::Int ? "an int" : "a float";
}

std::string Shown(const StoredValue& v) {
    return v.type == StoredValue::Type::Int ? FormatInt(v.i) : FormatGeneral(v.f);
}

// The same number in the other type, when it is exactly that number there.
std::optional<StoredValue> Converted(const StoredValue& v, StoredValue::Type to) {
    if (to == StoredValue::Type::Int) {
        const double d = v.f;  // NaN fails every comparison below
        // The range test comes before the cast because converting an out-of-range float to an int
        // is undefined. Written as a negated "inside" test, it also turns NaN away.
        if (!(d >= -2147483648.0 && d <= 2147483647.0)) return std::nullopt;
        const auto i = static_cast<std::int32_t>(d);
        // The cast drops the fraction, so 8.0 gives 8 and passes, while 8.5 gives 8, differs from
        // 8.5 and is refused.
        if (static_cast<double>(i) != d) return std::nullopt;
        return StoredValue::Int(i);
    }
    const auto f = static_cast<float>(v.i);
    // A float has 24 significant bits, so 16777217 becomes 16777216 and is refused. Both sides are
    // compared as doubles, which hold every 32-bit int exactly; comparing as floats would hide the
    // rounding.
    if (static_cast<double>(f) != static_cast<double>(v.i)) return std::nullopt;
    return StoredValue::Float(f);
}

}  // namespace

Settings::Settings(std::unique_ptr<SettingsStore> store, Log* log, KeyTypeOf typeOf)
    : store_(std::move(store)), log_(log) {
    if (!store_) {
        Warn("no settings store given; settings are kept in memory only");
        store_ = MakeMemorySettings();
    }
    pending_.reserve(64);
    Load(typeOf);
}

void Settings::Load(const KeyTypeOf& typeOf) {
    for (auto& [key, value] : store_->LoadAll()) {
        const std::optional<StoredValue::Type> known = typeOf ? typeOf(key) : std::nullopt;
        // A key the game does not know is kept in its stored type, so Find and All still report
        // it.
        if (!known || *known == value.type) {
            cache_.emplace(key, Entry{value, false});
            continue;
        }
        const std::string what = "stored " + key + " holds the " + TypeName(value.type) + " " + Shown(value) +
                                 ", but the game reads it as " + AType(*known);
        if (const auto exact = Converted(value, *known)) {
            // Stored back in its own type with the first commit, so the store agrees from then on.
            if (log_) log_->Info(what + "; read as " + Shown(*exact));
            Write(key, *exact);
            continue;
        }
        // After a successful move the key is left out of the cache, and that absence is what makes
        // the getters return their default.
        if (store_->SetAside(key, what)) {
            Warn(what + ", which cannot hold it exactly; kept aside, the default is used");
        } else {
            // Still the stored value, so nothing overwrites it unseen; the game reads its default meanwhile.
            Warn(what + "; it could not be kept aside, so it stays as it is and the default is used");
            cache_.emplace(key, Entry{value, false});
        }
    }
}

Settings::~Settings() {
    Close();
}

std::int32_t Settings::GetInt(std::string_view key, std::int32_t def) const {
    const auto it = cache_.find(key);
    // The type test also covers a value that Load had to leave in its stored type: it is in the
    // cache, yet reads as the default.
    if (it == cache_.end() || it->second.value.type != StoredValue::Type::Int) return def;
    return it->second.value.i;
}

float Settings::GetFloat(std::string_view key, float def) const {
    const auto it = cache_.find(key);
    if (it == cache_.end() || it->second.value.type != StoredValue::Type::Float) return def;
    return it->second.value.f;
}

void Settings::SetInt(std::string_view key, std::int32_t v) {
    Write(key, StoredValue::Int(v));
}

void Settings::SetFloat(std::string_view key, float v) {
    Write(key, StoredValue::Float(v));
}

void Settings::Write(std::string_view key, StoredValue v) {
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(std::string(key), Entry{}).first;
    // The queue holds the node and not a copy of the value, so setting 1 and then 2 in one frame
    // queues once and commits 2.
    it->second.value = v;
    if (!it->second.pending) {
        it->second.pending = true;
        pending_.push_back(&*it);
    }
}

std::optional<StoredValue> Settings::Find(std::string_view key) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return it->second.value;
}

bool Settings::SetAside(std::string_view key, std::string_view reason) {
    const auto it = cache_.find(key);
    // A waiting write would reach the store after its row went aside, so such a key stays.
    if (it == cache_.end() || it->second.pending) return false;
    // The store goes first: if it refuses, the cache still holds the key and both sides agree.
    if (!store_->SetAside(key, reason)) return false;
    cache_.erase(it);  // not pending, so pending_ holds no pointer to it
    return true;
}

std::vector<std::pair<std::string, StoredValue>> Settings::All() const {
    std::vector<std::pair<std::string, StoredValue>> all;
    all.reserve(cache_.size());
    for (const auto& [key, entry] : cache_) all.emplace_back(key, entry.value);
    // The hash map has no useful order, so sorting makes the result repeatable.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

void Settings::Reset() {
    // pending_ points into cache_, so it goes first.
    pending_.clear();
    cache_.clear();
    if (!store_->Clear()) Warn("could not clear the settings store; old values may return at the next start");
}

void Settings::EndFrame() {
    if (pending_.empty()) return;
    const std::size_t n = pending_.size();
    // The batch only grows, so its strings keep their capacity. After a frame with 5 writes, one
    // with 2 fills the first two slots and leaves three old ones behind, which is why the span
    // passed to Commit stops at n.
    if (batch_.size() < n) batch_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        batch_[k].first.assign(pending_[k]->first);
        batch_[k].second = pending_[k]->second.value;
    }
    if (!store_->Commit(std::span(batch_.data(), n))) {
        // Keep the writes queued: a transient failure (a busy lock, a full disk freed later) then loses
        // nothing. One warning per run of failures, not one per frame.
        if (!commitFailing_) Warn("could not store the settings; will retry every frame");
        commitFailing_ = true;
        return;
    }
    if (commitFailing_) {
        if (log_) log_->Info("settings stored again");
        commitFailing_ = false;
    }
    // The flags must be cleared along with the queue. A node left marked as pending would never be
    // queued again, and its later writes would not reach the store.
    for (auto* node : pending_) node->second.pending = false;
    pending_.clear();
}

bool Settings::Close() {
    if (closed_) return closedClean_;
    EndFrame();
    // EndFrame empties the queue on success, so anything left here is exactly what the store
    // refused.
    if (!pending_.empty()) {
        std::vector<std::string> keys;
        for (const auto* node : pending_) keys.push_back(node->first);
        std::sort(keys.begin(), keys.end());
        std::string list;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            // Three keys join as "a, b and c": the second gets a comma, and the last, where k + 1
            // equals the size, gets "and".
            if (k > 0) list += k + 1 == keys.size() ? " and " : ", ";
            list += keys[k];
        }
        // Read before the store is closed, while the failed commit is still the latest thing it
        // reports on.
        const std::string why = store_->LastError();
        unsaved_ = "the last progress could not be saved: " + list + (keys.size() == 1 ? " was" : " were") +
                   " not stored" + (why.empty() ? "" : " (" + why + ")") + "; what was saved before is kept";
        closedClean_ = false;
    }
    store_->Close();
    closed_ = true;
    return closedClean_;
}

void Settings::Warn(std::string_view text) const {
    if (log_) log_->Warning(text);
}

}  // namespace gf
