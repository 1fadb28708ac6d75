// Quit: the back key (Escape) closes the application; other keys do not.
#include <deque>

#include "frontend/Quit.h"
#include "platform/NullRenderBackend.h"
#include "platform/Window.h"
#include "support/EngineFixture.h"

namespace gf::test {
namespace {

/// A window whose input is queued by the test, one frame at a time.
class ScriptedWindow : public Window {
public:
    explicit ScriptedWindow(std::deque<InputFrame>* frames) : frames_(frames) {}
    InputFrame Poll() override {
        if (frames_->empty()) return {};
        InputFrame f = frames_->front();
        frames_->pop_front();
        return f;
    }
    RenderBackend& Renderer() override { return renderer_; }
    void SetTitle(std::string_view) override {}
    void SetCursorVisible(bool) override {}
    void SetFullscreen(bool) override {}
    bool Fullscreen() const override { return false; }
    bool OpenUrl(const std::string&) override { return true; }

private:
    std::deque<InputFrame>* frames_;
    NullRenderBackend renderer_;
};

EngineBackends WithWindow(std::deque<InputFrame>* frames) {
    EngineBackends b;
    b.window = std::make_unique<ScriptedWindow>(frames);
    return b;
}

class QuitTest : public EngineTest {
protected:
    // Only the queue's address is taken before it is built; the window reads it from the first frame on.
    QuitTest() : EngineTest(WithWindow(&frames)) { scene().CreateObject("quit").AddComponent<Quit>(); }
    void Press(Key key) {
        InputFrame f;
        f.keysPressed.push_back(key);
        f.keysHeld.push_back(key);
        frames.push_back(f);
        Frames(1);
    }
    std::deque<InputFrame> frames;
};

TEST_F(QuitTest, EscapeGoingDownClosesTheGame) {
    Frames(1);
    Press(Key::Enter);
    Press(Key::Space);
    EXPECT_FALSE(engine->app().quitRequested);
    Press(Key::Escape);
    EXPECT_TRUE(engine->app().quitRequested);
}

}  // namespace
}  // namespace gf::test
