// Application services: open a web address, quit. Recorded (not performed) when headless.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace gf {

class Application {
public:
    /// Opens the address in the system browser (windowed) or only records it (headless).
    void OpenUrl(const std::string& url) {
        openedUrls.push_back(url);
        if (urlOpener) urlOpener(url);
    }
    /// Asks the main loop to end after this frame.
    void Quit() { quitRequested = true; }

    bool quitRequested = false;
    std::vector<std::string> openedUrls;
    std::function<void(const std::string&)> urlOpener;
};

}  // namespace gf
