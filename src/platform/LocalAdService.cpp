// LocalAdService: placement slots that fill on a timer, one ad on screen at a time, notices queued and
// delivered from the pump.
#include "platform/LocalAdService.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Format.h"

namespace gf {

namespace {

constexpr std::string_view kRewardedPrefix = "rewarded";
constexpr const char* kDefaultPlacement = "video";

// substr stops at the end of a short name, so "video" simply compares unequal. The match is
// case-sensitive: "rewardedVideo" counts, "Rewarded" does not.
bool IsRewardedPlacement(std::string_view placement) {
    return placement.substr(0, kRewardedPrefix.size()) == kRewardedPrefix;
}

}  // namespace

void AdServicePump::OnLateFrame() {
    if (service) service->Poll();
}

// A caller's handle for one interstitial. It keeps its own load state and compares the clock when
// asked, so loading needs no pump. Each call reaches the service through Service() and does
// nothing once that gives null.
class LocalAdService::Interstitial final : public InterstitialAd {
public:
    Interstitial(std::weak_ptr<LocalAdService*> service, std::string adUnitId)
        : service_(std::move(service)), adUnitId_(std::move(adUnitId)) {}

    void LoadAd(const AdRequest&) override {
        LocalAdService* s = Service();
        if (!s) return;
        // Loading again restarts the delay, even when an ad was already there, and makes a shown
        // handle usable once more.
        loading_ = true;
        shown_ = false;
        readyAt_ = s->FillTime();
    }
    bool IsLoaded() const override {
        const LocalAdService* s = Service();
        // The readyAt_ >= 0.0 test is needed because a load that never fills stores -1.0, which
        // the clock comparison alone would take as long due.
        return s && loading_ && !shown_ && readyAt_ >= 0.0 && s->Now() >= readyAt_;
    }
    void Show() override {
        LocalAdService* s = Service();
        if (!s || !IsLoaded()) return;
        // Set before the service answers, so the handle needs a new LoadAd even when the service
        // refuses because another ad is showing.
        shown_ = true;
        s->ShowInterstitial(adUnitId_, onClosed);
    }

private:
    // Null in two cases: the shared pointer is freed, or the service's destructor has already
    // cleared what it points to. The lock keeps only that pointer alive, not the service.
    LocalAdService* Service() const {
        const std::shared_ptr<LocalAdService*> p = service_.lock();
        return p ? *p : nullptr;
    }

    std::weak_ptr<LocalAdService*> service_;
    std::string adUnitId_;
    bool loading_ = false;
    bool shown_ = false;
    double readyAt_ = -1.0;
};

// Delegates with default options first, so engine_ is set before its log is used for the warnings.
LocalAdService::LocalAdService(Engine& engine, const std::string& optionsText)
    : LocalAdService(engine, LocalAdOptions{}) {
    std::vector<std::string> errors;
    options_ = ParseLocalAdOptions(optionsText, &errors);
    for (const std::string& e : errors) engine_.log().Warning("Ad service: ignoring " + e);
}

LocalAdService::LocalAdService(Engine& engine, LocalAdOptions options)
    : engine_(engine), options_(std::move(options)), self_(std::make_shared<LocalAdService*>(this)) {}

// The shared pointer is cleared first, so handles and the card's button find no service. The pump
// is detached as well, which makes any later OnLateFrame do nothing.
LocalAdService::~LocalAdService() {
    *self_ = nullptr;
    if (AdServicePump* pump = pump_.get()) {
        pump->service = nullptr;
        engine_.scene().Remove(pump->gameObject());
    }
    if (current_)
        if (GameObject* card = current_->card.root.get()) engine_.scene().Remove(*card);
}

double LocalAdService::Now() const {
    return engine_.time().realClock;
}

// With the clock at 10.0 and a 0.5 second delay this gives 10.5.
double LocalAdService::FillTime() const {
    return options_.loadSeconds < 0.0 ? -1.0 : Now() + options_.loadSeconds;
}

void LocalAdService::Initialize(const std::string& gameId, bool testMode) {
    initialized_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
}

// Adding a listener twice still gives it each notice once. Only the address is kept, so a listener
// must be removed before it is destroyed.
void LocalAdService::AddListener(AdListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void LocalAdService::RemoveListener(AdListener& listener) {
    std::erase(listeners_, &listener);
}

// Returns a copy and adds nothing to slots_. The starting readiness from the options counts only
// until Refill stores a slot for the placement; from then on the stored state decides.
LocalAdService::Slot LocalAdService::SlotOf(std::string_view placement) const {
    if (const auto it = slots_.find(placement); it != slots_.end()) return it->second;
    Slot s;
    if (options_.ReadyAtStart(placement)) s.state = Slot::State::Ready;
    return s;
}

bool LocalAdService::IsReady(std::string_view placement) const {
    const Slot s = SlotOf(placement);
    // A load whose time has come counts as ready before Poll marks it, so this can be true before
    // listeners hear of it.
    return s.state == Slot::State::Ready || (s.state == Slot::State::Loading && s.readyAt <= Now());
}

bool LocalAdService::IsReady() const {
    return IsReady(kDefaultPlacement);
}

// A load that never fills goes back to Idle, so Load can try again after the options change.
// Otherwise the pump is needed, because Poll turns Loading into Ready and raises the notice.
void LocalAdService::Refill(const std::string& placement) {
    Slot& s = slots_[placement];
    const double at = FillTime();
    s.state = at < 0.0 ? Slot::State::Idle : Slot::State::Loading;
    s.readyAt = at;
    if (s.state == Slot::State::Loading) EnsurePump();
}

void LocalAdService::Load(const std::string& placement) {
    // A running load keeps its timer and a ready ad is not thrown away; neither case raises a new
    // notice.
    if (SlotOf(placement).state != Slot::State::Idle) return;
    Refill(placement);
}

void LocalAdService::Show(const std::string& placement) {
    // A refusal is an Error followed by a failed Finish. Both are queued, so listeners hear them
    // from Poll and not from inside Show.
    const auto fail = [&](const std::string& why) {
        Queue({Notice::Type::Error, why});
        Queue({Notice::Type::Finish, placement, AdResult::Failed});
    };
    if (current_) {
        fail("An ad is already showing");
        return;
    }
    if (!IsReady(placement)) {
        fail("Placement " + placement + " is not ready");
        return;
    }
    // The shown ad is used up; the service fetches the next one for the placement by itself.
    Refill(placement);
    // Checked after the refill, so an ad that fails to play still uses up the placement.
    if (options_.result == AdResult::Failed) {
        fail("Test ad for " + placement + " failed to play");
        return;
    }
    // Only marks the ad as pending: the next Poll builds the card, starts the timers and raises
    // the Start notice.
    current_ = std::make_unique<Session>();
    current_->kind = IsRewardedPlacement(placement) ? Session::Kind::Rewarded : Session::Kind::Video;
    current_->placement = placement;
    EnsurePump();
}

void LocalAdService::Initialize(std::function<void()> onComplete) {
    Notice n{Notice::Type::Initialized};
    n.initialized = std::move(onComplete);
    Queue(std::move(n));
}

std::unique_ptr<InterstitialAd> LocalAdService::CreateInterstitial(const std::string& adUnitId) {
    return std::make_unique<Interstitial>(self_, adUnitId);
}

void LocalAdService::ShowInterstitial(const std::string& adUnitId, std::function<void(AdResult)> onClosed) {
    // Refusals go to the caller's own callback as Failed, through the queue, and not to the
    // listeners.
    if (current_ || options_.result == AdResult::Failed) {
        Notice n{Notice::Type::Closed, adUnitId, AdResult::Failed};
        n.closed = std::move(onClosed);
        Queue(std::move(n));
        return;
    }
    current_ = std::make_unique<Session>();
    current_->kind = Session::Kind::Interstitial;
    current_->placement = adUnitId;
    current_->onClosed = std::move(onClosed);
    EnsurePump();
}

void LocalAdService::PressSkip() {
    // skipAt is still 0.0 before StartSession, so without the started test the time check below
    // would not hold back an early press.
    if (!current_ || !current_->started || !current_->card.skip) return;
    if (Now() < current_->skipAt) return;
    // Only a flag is set. The next Poll ends the session, so the card is not removed from within
    // its own button's callback.
    current_->skipPressed = true;
}

void LocalAdService::Queue(Notice notice) {
    queue_.push_back(std::move(notice));
    EnsurePump();
}

void LocalAdService::EnsurePump() {
    if (pump_) return;
    GameObject& o = engine_.scene().CreateObject("adService");
    // Notices and the running ad advance through this pump, so its object has to survive a scene
    // load.
    o.keepAcrossLoads = true;
    pump_ = o.AddComponent<AdServicePump>(this).Self<AdServicePump>();
}

void LocalAdService::StartSession(Session& s) {
    s.started = true;
    const double now = Now();
    // Times count from this poll, not from Show: at clock 20.0 with the default 3.0 seconds,
    // skipping opens at 21.0 and the ad ends at 23.0.
    s.endAt = now + options_.showSeconds;
    s.skipAt = now + kSkipAfter;
    std::string subtitle;
    std::string skip;
    switch (s.kind) {
        case Session::Kind::Video:
            subtitle = "Video";
            skip = "Skip";
            break;
        case Session::Kind::Rewarded:
            subtitle = "Rewarded video";
            break;
        case Session::Kind::Interstitial:
            subtitle = "Interstitial";
            skip = "Close";
            break;
    }
    // The button holds the service weakly, so a press after the service is gone does nothing.
    const std::weak_ptr<LocalAdService*> weak = self_;
    s.card = BuildTestAdCard(engine_.scene(), subtitle, skip, [weak] {
        if (const auto p = weak.lock(); p && *p) (*p)->PressSkip();
    });
    if (s.kind != Session::Kind::Interstitial) Queue({Notice::Type::Start, s.placement});
}

void LocalAdService::EndSession(AdResult result) {
    // Emptying current_ first means showing() is already false when the closing notice is
    // delivered, so a listener can show another ad from there.
    const std::unique_ptr<Session> s = std::move(current_);
    if (GameObject* card = s->card.root.get()) engine_.scene().Remove(*card);
    if (s->kind == Session::Kind::Interstitial) {
        Notice n{Notice::Type::Closed, s->placement, result};
        n.closed = s->onClosed;
        Queue(std::move(n));
    } else {
        Queue({Notice::Type::Finish, s->placement, result});
    }
}

// Slots and the session advance before delivery, so notices raised by those steps go out in this
// same poll.
void LocalAdService::Poll() {
    const double now = Now();
    for (auto& [name, slot] : slots_) {
        if (slot.state != Slot::State::Loading || slot.readyAt > now) continue;
        slot.state = Slot::State::Ready;
        Queue({Notice::Type::Ready, name});
    }

    if (current_) {
        Session& s = *current_;
        if (!s.started) {
            StartSession(s);
        } else if (s.skipPressed) {
            // A pressed skip wins over the normal end, even when the ad's time has also run out.
            EndSession(AdResult::Skipped);
        } else if (now >= s.endAt) {
            EndSession(options_.result);
        }
    }
    // Tested again because EndSession above may have emptied it. An ad started in this poll gets
    // its first countdown text here.
    if (current_) {
        Session& s = *current_;
        // Rounds up, so 2.2 seconds left reads 3, and never shows less than 1, even with a display
        // time of zero.
        const double left = std::max(1.0, std::ceil(s.endAt - now));
        const std::string count = FormatInt(static_cast<std::int64_t>(left));
        if (Label* label = s.card.countdown.get())
            label->text = (s.kind == Session::Kind::Rewarded ? "Reward in " : "Ad ends in ") + count;
        if (Button* skip = s.card.skip.get(); skip && now >= s.skipAt) skip->gameObject().SetActive(true);
    }

    // Notices raised while delivering (a listener showing the next ad) wait for the next poll.
    if (queue_.empty()) return;  // an empty deque still allocates: this runs every frame
    // Delivering from a separate deque also keeps the loop valid when a callback queues more.
    std::deque<Notice> due;
    due.swap(queue_);
    for (const Notice& n : due) Deliver(n);
}

void LocalAdService::Deliver(const Notice& n) {
    switch (n.type) {
        case Notice::Type::Closed:
            if (n.closed) n.closed(n.result);
            return;
        case Notice::Type::Initialized:
            if (n.initialized) n.initialized();
            return;
        default:
            break;
    }
    // The loop runs over a copy because callbacks may add or remove listeners. One added during
    // delivery does not get this notice.
    const std::vector<AdListener*> listeners = listeners_;
    for (AdListener* l : listeners) {
        // A listener may have gone during an earlier call of this delivery.
        if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) continue;
        switch (n.type) {
            case Notice::Type::Ready:
                l->OnAdReady(n.text);
                break;
            case Notice::Type::Error:
                l->OnAdError(n.text);
                break;
            case Notice::Type::Start:
                l->OnAdStart(n.text);
                break;
            case Notice::Type::Finish:
                l->OnAdFinish(n.text, n.result);
                break;
            default:
                break;
        }
    }
}

}  // namespace gf
