// InputSession: loading and checking a recording, starting one, and the engine hook for each.
#include "app/InputSession.h"

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/RenderBackend.h"

namespace gf {

namespace {

// Equal values, a NaN equal to any NaN: a NaN's payload does not survive the recording's text.
bool SameValue(const StoredValue& a, const StoredValue& b) {
    if (a.type != b.type) return false;
    if (a.type == StoredValue::Type::Int) return a.i == b.i;
    return a == b || (std::isnan(a.f) && std::isnan(b.f));
}

bool SameStored(const StoredMap& recorded, const std::vector<std::pair<std::string, StoredValue>>& now) {
    // The loop looks up only the present keys, so without this test a key found only in the
    // recording would go unnoticed.
    if (recorded.size() != now.size()) return false;
    for (const auto& [key, value] : now) {
        const auto it = recorded.find(key);
        if (it == recorded.end() || !SameValue(it->second, value)) return false;
    }
    return true;
}

}  // namespace

bool InputSession::LoadReplay(const Options& o, std::string* error) {
    // Without a replay, replayer_ stays null, and the other methods take that to mean a normal
    // run.
    if (o.replay.empty()) return true;
    ParsedInputLog parsed = LoadInputLog(o.replay);
    if (!parsed.log) {
        *error = parsed.error;
        return false;
    }
    const InputLogHeader& h = parsed.log->header;
    // The seed is optional, so an explicit --seed 0 is compared too, while a seed not given is
    // taken from the recording.
    if (o.seed && *o.seed != h.seed) {
        *error = "--seed " + std::to_string(*o.seed) + " contradicts the recording's seed " +
                 std::to_string(h.seed);
        return false;
    }
    if (!o.scene.empty() && o.scene != h.scene) {
        *error = "--scene " + o.scene + " contradicts the recording's first scene '" + h.scene + "'";
        return false;
    }
    // The texts are compared as written, so the same settings in another order count as a
    // contradiction.
    if (!o.ads.empty() && o.ads != h.ads) {
        *error = "--ads " + o.ads + " contradicts the recording's '" + h.ads + "'";
        return false;
    }
    // The log is moved from here, so h must not be read after this line.
    replayer_ = std::make_unique<InputReplayer>(std::move(*parsed.log));
    return true;
}

std::uint64_t InputSession::Seed(const Options& o, std::uint64_t randomSeed) const {
    // The recording's seed comes first, then --seed, and the random one only when neither exists.
    return replayer_ ? replayer_->header().seed : o.seed.value_or(randomSeed);
}

const std::string& InputSession::Scene(const Options& o) const {
    return replayer_ ? replayer_->header().scene : o.scene;
}

const std::string& InputSession::Ads(const Options& o) const {
    return replayer_ ? replayer_->header().ads : o.ads;
}

bool InputSession::Attach(const Options& o, Engine& engine, std::uint64_t seed, std::string* error) {
    if (!o.record.empty()) {
        InputLogHeader header;
        header.seed = seed;
        header.scene = o.scene;
        header.autoplay = o.autoplay;
        header.ads = o.ads;
        // This is the stored progress at the start of the run, which a later replay compares with
        // its own; it has to be taken before play changes any value.
        for (auto& [key, value] : engine.settings().All()) header.stored.insert_or_assign(key, value);
        recorder_ = InputRecorder::Create(o.record, header, error);
        if (!recorder_) return false;
        // The hook holds a bare pointer to the recorder, which this session owns, hence Finish
        // removes the hook.
        engine.inputHook = [r = recorder_.get()](InputFrame& frame, double& real) { r->Add(frame, real); };
    }
    if (replayer_) {
        // A difference only warns: the replay still runs, though the game may take another course
        // from the same input.
        if (!SameStored(replayer_->header().stored, engine.settings().All()))
            engine.log().Warning(
                "replay: the stored progress differs from the recording's start; it may play out "
                "differently");
        const auto& frames = replayer_->frames();
        // A recording without frames has no first screen size to compare.
        if (!frames.empty() && frames.front().input.screenSize != engine.renderer().ScreenSize())
            engine.log().Warning("replay: recorded on a screen of another size; it may play out differently");
        engine.inputHook = [r = replayer_.get()](InputFrame& frame, double& real) { r->Next(frame, real); };
    }
    return true;
}

bool InputSession::Finish(Engine& engine, std::string* error) {
    // Unhooked first, so that the engine no longer holds a pointer into this session when the
    // session is destroyed.
    engine.inputHook = nullptr;
    // Stopping early is reported but does not make Finish fail; only the recorder's result can.
    if (replayer_ && !replayer_->done())
        engine.log().Warning("replay: the game ended after " + std::to_string(replayer_->framesPlayed()) +
                             " of " + std::to_string(replayer_->frameCount()) + " recorded frames");
    if (recorder_) return recorder_->Finish(error);
    return true;
}

}  // namespace gf
