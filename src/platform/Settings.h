// Stored settings: the cached front the game reads and writes, the store interface behind it and its
// in-memory twin.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Log.h"

namespace gf {

/// One stored value: a 32-bit int or a 32-bit float. Each key holds exactly one type.
struct StoredValue {
    enum class Type : int { Int = 0, Float = 1 } type = Type::Int;
    std::int32_t i = 0;  ///< meaningful when type is Int
    float f = 0;         ///< meaningful when type is Float

    static StoredValue Int(std::int32_t v) { return {Type::Int, v, 0.0f}; }
    static StoredValue Float(float v) { return {Type::Float, 0, v}; }
};

/// Bitwise equality (a stored NaN equals itself), which is what "the store holds this value" means.
bool operator==(const StoredValue& a, const StoredValue& b);

using StoredMap = std::map<std::string, StoredValue, std::less<>>;

/// Backend of the stored settings: loads everything once, then commits batches of writes.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    /// Every stored key. Called once, when the front is built.
    virtual StoredMap LoadAll() = 0;
    /// Stores all writes in one transaction (all or none). False on failure; the store is unchanged then.
    virtual bool Commit(std::span<const std::pair<std::string, StoredValue>> writes) = 0;
    /// Deletes every key. False on failure.
    virtual bool Clear() = 0;
    /// Takes key out of the stored values but keeps its stored form where a person can find it (the store's
    /// aside list), with the reason. False on failure; the key is unchanged then.
    virtual bool SetAside(std::string_view key, std::string_view reason) = 0;
    /// Flushes and releases the backend (final checkpoint etc.). Later commits fail. Idempotent.
    virtual void Close() {}
    /// Why the last failed Commit, Clear or SetAside failed, in a few words ("database or disk is full").
    virtual std::string LastError() const { return {}; }
};

/// In-memory store for tests and headless runs without a data dir. Can start pre-filled and can be told to
/// fail.
class MemorySettingsStore final : public SettingsStore {
public:
    MemorySettingsStore() = default;
    explicit MemorySettingsStore(StoredMap initial) : data_(std::move(initial)) {}

    StoredMap LoadAll() override { return data_; }
    bool Commit(std::span<const std::pair<std::string, StoredValue>> writes) override;
    bool Clear() override;
    bool SetAside(std::string_view key, std::string_view reason) override;
    void Close() override { closed_ = true; }
    std::string LastError() const override { return failing_ ? "the store is failing (test)" : ""; }

    /// What has been committed so far.
    const StoredMap& Data() const { return data_; }
    /// What was set aside, with the reason, in order.
    const std::vector<std::pair<std::string, std::string>>& Aside() const { return aside_; }
    /// Number of successful commits (each is one frame's batch).
    int CommitCount() const { return commits_; }
    /// Writes in the last successful commit.
    std::size_t LastCommitSize() const { return lastCommitSize_; }
    /// While true, Commit and Clear fail and change nothing (a full disk, say).
    void SetFailing(bool failing) { failing_ = failing; }
    bool Closed() const { return closed_; }

private:
    StoredMap data_;
    std::vector<std::pair<std::string, std::string>> aside_;
    int commits_ = 0;
    std::size_t lastCommitSize_ = 0;
    bool failing_ = false;
    bool closed_ = false;
};

std::unique_ptr<SettingsStore> MakeMemorySettings();

/// The one type the game reads a key with, or nothing for a key it does not know. Given to the front so a
/// value stored with another type is converted or set aside instead of reading as absent.
using KeyTypeOf = std::function<std::optional<StoredValue::Type>(std::string_view key)>;

/// The stored settings as game code sees them. Reads and writes hit an in-memory cache; the writes of a frame
/// reach the store in one transaction at EndFrame, so a crash loses at most the frame in progress.
/// Single-threaded: call from the main thread only.
class Settings {
public:
    /// Loads every stored key at once. A null store becomes an in-memory one. log may be null (no warnings).
    /// With typeOf, a known key stored with another type is converted when that is exact (8.0 to 8; stored
    /// at the first EndFrame) and otherwise set aside in the store with a warning, so the game uses its
    /// default and the stored value is not overwritten.
    Settings(std::unique_ptr<SettingsStore> store, Log* log, KeyTypeOf typeOf = {});
    /// Commits what is pending and closes the store.
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    /// The int under key; def when absent or when the key holds a float.
    std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const;
    /// The float under key; def when absent or when the key holds an int.
    float GetFloat(std::string_view key, float def) const;
    /// Stores an int; the key holds an int from now on. Costs a hash lookup; reaches the store at EndFrame.
    void SetInt(std::string_view key, std::int32_t v);
    /// Stores a float; the key holds a float from now on.
    void SetFloat(std::string_view key, float v);

    std::optional<StoredValue> Find(std::string_view key) const;
    /// Takes key out of the stored values and keeps its stored form in the store's aside list, with the
    /// reason (see SettingsStore::SetAside). False, with nothing changed, when the key is absent, has a write
    /// waiting for EndFrame, or the store could not.
    bool SetAside(std::string_view key, std::string_view reason);
    /// Every key with its value, sorted by key.
    std::vector<std::pair<std::string, StoredValue>> All() const;

    /// Deletes every key, in memory and in the store, including writes not yet committed.
    void Reset();
    /// Commits this frame's writes in one transaction; nothing when there are none. The engine calls it at
    /// the end of every frame. On failure logs one warning and retries the same writes next frame.
    void EndFrame();
    /// EndFrame, then closes the store. False when some writes could not be stored (see UnsavedReport).
    /// Idempotent: later calls give the first one's answer.
    bool Close();
    /// True from a failed commit until one succeeds: the writes since wait in memory for the next frame.
    bool SavesFailing() const { return commitFailing_; }
    /// After a failed Close: one line naming the keys that were not stored and why.
    std::string UnsavedReport() const { return unsaved_; }

    /// Writes waiting for EndFrame (a key written twice in a frame counts once).
    std::size_t PendingCount() const { return pending_.size(); }
    SettingsStore& Store() { return *store_; }

private:
    struct Entry {
        StoredValue value;
        bool pending = false;  // already queued for this frame's commit
    };
    // Transparent hashing so string_view keys look up without building a std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Cache = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    void Write(std::string_view key, StoredValue v);
    void Warn(std::string_view text) const;
    void Load(const KeyTypeOf& typeOf);

    std::unique_ptr<SettingsStore> store_;
    Log* log_;
    Cache cache_;
    // Pointers into cache_ nodes; they stay valid across rehashing and are dropped before any erase.
    std::vector<Cache::value_type*> pending_;
    // Reused each frame so a steady commit does not allocate.
    std::vector<std::pair<std::string, StoredValue>> batch_;
    bool commitFailing_ = false;
    bool closed_ = false;
    bool closedClean_ = true;
    std::string unsaved_;
};

}  // namespace gf
