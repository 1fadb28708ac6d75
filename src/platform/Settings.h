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
    /// Flushes and releases the backend (final checkpoint etc.). Later commits fail. Idempotent.
    virtual void Close() {}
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
    void Close() override { closed_ = true; }

    /// What has been committed so far.
    const StoredMap& Data() const { return data_; }
    /// Number of successful commits (each is one frame's batch).
    int CommitCount() const { return commits_; }
    /// Writes in the last successful commit.
    std::size_t LastCommitSize() const { return lastCommitSize_; }
    /// While true, Commit and Clear fail and change nothing (a full disk, say).
    void SetFailing(bool failing) { failing_ = failing; }
    bool Closed() const { return closed_; }

private:
    StoredMap data_;
    int commits_ = 0;
    std::size_t lastCommitSize_ = 0;
    bool failing_ = false;
    bool closed_ = false;
};

std::unique_ptr<SettingsStore> MakeMemorySettings();

/// The stored settings as game code sees them. Reads and writes hit an in-memory cache; the writes of a frame
/// reach the store in one transaction at EndFrame, so a crash loses at most the frame in progress.
/// Single-threaded: call from the main thread only.
class Settings {
public:
    /// Loads every stored key at once. A null store becomes an in-memory one. log may be null (no warnings).
    Settings(std::unique_ptr<SettingsStore> store, Log* log);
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
    /// Every key with its value, sorted by key.
    std::vector<std::pair<std::string, StoredValue>> All() const;

    /// Deletes every key, in memory and in the store, including writes not yet committed.
    void Reset();
    /// Commits this frame's writes in one transaction; nothing when there are none. The engine calls it at
    /// the end of every frame. On failure logs one warning and retries the same writes next frame.
    void EndFrame();
    /// EndFrame, then closes the store. Idempotent.
    void Close();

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

    std::unique_ptr<SettingsStore> store_;
    Log* log_;
    Cache cache_;
    // Pointers into cache_ nodes; they stay valid across rehashing and are dropped before any erase.
    std::vector<Cache::value_type*> pending_;
    // Reused each frame so a steady commit does not allocate.
    std::vector<std::pair<std::string, StoredValue>> batch_;
    bool commitFailing_ = false;
    bool closed_ = false;
};

}  // namespace gf
