#include "services/ClipSupply.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <system_error>

namespace gf {

struct ClipSupply::State {
    std::mutex mutex;
    std::vector<ClipMaker> makers;
    std::vector<bool> taken;         // made or being made
    std::deque<std::size_t> wanted;  // asked-for slots, most recent first
    std::size_t nextInOrder = 0;
    std::vector<std::pair<std::size_t, std::shared_ptr<const AudioClip>>> finished;
    bool stop = false;
    // Without a worker: the clip part made, and its slot.
    ClipJob current;
    std::size_t currentSlot = 0;

    // The next slot to make, marked taken; false when there is none left. Call with the mutex held.
    bool Take(std::size_t& slot) {
        while (!wanted.empty()) {
            const std::size_t w = wanted.front();
            wanted.pop_front();
            if (!taken[w]) {
                taken[w] = true;
                slot = w;
                return true;
            }
        }
        for (; nextInOrder < makers.size(); ++nextInOrder) {
            if (taken[nextInOrder]) continue;
            taken[nextInOrder] = true;
            slot = nextInOrder++;
            return true;
        }
        return false;
    }

    // The next clip's job, or none when nothing is left to make.
    ClipJob Next(std::size_t& slot) {
        ClipMaker make;
        {
            const std::lock_guard lock(mutex);
            if (stop || !Take(slot)) return {};
            make = makers[slot];
        }
        return make();
    }

    void Finish(std::size_t slot, std::shared_ptr<const AudioClip> clip) {
        const std::lock_guard lock(mutex);
        finished.emplace_back(slot, std::move(clip));
    }

    // The worker's part: one whole clip outside the lock; false when nothing was left to make.
    bool MakeOne() {
        std::size_t slot = 0;
        ClipJob job = Next(slot);
        if (!job.valid()) return false;
        Finish(slot, job.Whole());
        return true;
    }

    // Without a worker: pieces until the budget is spent, at least one.
    void MakeFor(std::chrono::microseconds budget) {
        const auto until = std::chrono::steady_clock::now() + budget;
        do {
            if (!current.valid()) {
                current = Next(currentSlot);
                if (!current.valid()) return;
            }
            if (current.Step()) {
                Finish(currentSlot, current.Take());
                current = {};
            }
        } while (std::chrono::steady_clock::now() < until);
    }
};

ClipSupply::ClipSupply(std::vector<ClipMaker> makers) : state_(std::make_shared<State>()) {
    state_->taken.assign(makers.size(), false);
    for (std::size_t i = 0; i < makers.size(); ++i) {
        if (makers[i])
            ++toMake_;
        else
            state_->taken[i] = true;
    }
    state_->makers = std::move(makers);
}

ClipSupply::~ClipSupply() {
    if (!worker_.joinable()) return;
    {
        const std::lock_guard lock(state_->mutex);
        state_->stop = true;
    }
    worker_.join();
}

void ClipSupply::Begin(bool onWorker, std::chrono::microseconds budget) {
    if (begun_) return;
    begun_ = true;
    budget_ = budget;
    if (!onWorker || toMake_ == 0) return;
    try {
        worker_ = std::thread([state = state_] {
            while (state->MakeOne()) {
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: Collect makes them a piece at a time.
    }
}

void ClipSupply::Want(std::size_t slot) {
    const std::lock_guard lock(state_->mutex);
    if (slot >= state_->taken.size() || state_->taken[slot]) return;
    std::erase(state_->wanted, slot);
    state_->wanted.push_front(slot);
}

std::vector<std::pair<std::size_t, std::shared_ptr<const AudioClip>>> ClipSupply::Collect() {
    if (begun_ && !worker_.joinable()) state_->MakeFor(budget_);
    std::vector<std::pair<std::size_t, std::shared_ptr<const AudioClip>>> out;
    {
        const std::lock_guard lock(state_->mutex);
        out.swap(state_->finished);
    }
    handedOut_ += out.size();
    return out;
}

}  // namespace gf
