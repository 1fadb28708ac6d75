/*
 * Keeps one list of fingers whose phases are rewritten by BeginFrame and then by the events of
 * that frame, so BeginFrame has to run before the frame's events are fed in. A lift that arrives
 * while a finger is still Began is put in endNextFrame_ instead of being applied, and the next
 * BeginFrame turns it into Ended.
 */
#include "platform/backend/TouchTracker.h"

#include <algorithm>

namespace gf {

using Phase = TouchPoint::Phase;

TouchPoint* TouchTracker::Find(std::int64_t id) {
    auto it =
        std::find_if(touches_.begin(), touches_.end(), [id](const TouchPoint& t) { return t.id == id; });
    return it == touches_.end() ? nullptr : &*it;
}

void TouchTracker::BeginFrame() {
    // Erasing comes before the deferred ends are applied, so a quick tap is seen as Began, then
    // Ended, and is dropped one frame later.
    std::erase_if(touches_, [](const TouchPoint& t) { return t.phase == Phase::Ended; });
    for (TouchPoint& t : touches_) {
        const bool deferred =
            std::find(endNextFrame_.begin(), endNextFrame_.end(), t.id) != endNextFrame_.end();
        t.phase = deferred ? Phase::Ended : Phase::Stationary;
    }
    endNextFrame_.clear();
}

void TouchTracker::Down(std::int64_t id, glm::vec2 position) {
    if (TouchPoint* t = Find(id)) {
        // The same id again before we saw it lift: treat it as a fresh press.
        std::erase(endNextFrame_, id);
        t->position = position;
        t->phase = Phase::Began;
        return;
    }
    touches_.push_back({id, position, Phase::Began});
}

void TouchTracker::Move(std::int64_t id, glm::vec2 position) {
    TouchPoint* t = Find(id);
    if (!t) {
        // A finger already down when we started listening.
        touches_.push_back({id, position, Phase::Began});
        return;
    }
    if (t->phase == Phase::Ended) return;
    // A deferred finger has already lifted; its position stays where Up left it.
    if (std::find(endNextFrame_.begin(), endNextFrame_.end(), id) != endNextFrame_.end()) return;
    t->position = position;
    // Began outlasts moves in the same frame, so the press is still reported.
    if (t->phase != Phase::Began) t->phase = Phase::Moved;
}

void TouchTracker::Up(std::int64_t id, glm::vec2 position) {
    TouchPoint* t = Find(id);
    if (!t || t->phase == Phase::Ended) return;
    t->position = position;
    if (t->phase == Phase::Began) {
        // Keeps an id from being queued twice, for example by Up followed by EndAll.
        if (std::find(endNextFrame_.begin(), endNextFrame_.end(), id) == endNextFrame_.end()) {
            endNextFrame_.push_back(id);
        }
        return;
    }
    t->phase = Phase::Ended;
}

void TouchTracker::EndAll() {
    for (TouchPoint& t : touches_) {
        if (t.phase == Phase::Began) {
            if (std::find(endNextFrame_.begin(), endNextFrame_.end(), t.id) == endNextFrame_.end()) {
                endNextFrame_.push_back(t.id);
            }
        } else {
            t.phase = Phase::Ended;
        }
    }
}

}  // namespace gf
