/*
 * Bridges C++ to the page's JavaScript: each public function converts its arguments and calls one
 * small script function, which hands over to a hook on Module or a field on window. Hooks are
 * looked up at call time and may be absent; the call then falls back to the console, returns a
 * default or does nothing. The canvas functions mostly use Emscripten's HTML5 calls on the element
 * "#canvas" instead.
 */
#include "platform/backend/WebPage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>

namespace gf::web {
namespace {

// clang-format off
// The page's console writer keeps the order of every line and writes them outside the frame.
EM_JS(void, JsShowError, (const char* line), {
  const text = UTF8ToString(line);
  if (Module.germfallConsole) Module.germfallConsole("error", text); else console.error(text);
  if (Module.germfallFail) Module.germfallFail(text);
});
EM_JS(void, JsShowNotice, (const char* text), {
  if (Module.germfallNotice) Module.germfallNotice(UTF8ToString(text));
});
// Parsing and writing the JSON again puts it on a single console line however it was laid out.
// JSON.parse throws on malformed text, so the caller must pass valid JSON.
EM_JS(void, JsPublishReport, (const char* json), {
  const report = JSON.parse(UTF8ToString(json));
  const line = JSON.stringify(report);
  if (typeof window !== "undefined") {
    if (window.germfallTimes) window.germfallTimes.report = performance.now();
    window.germfallReport = report;
  }
  if (Module.germfallConsole) Module.germfallConsole("log", "germfall-report " + line);
  else console.log("germfall-report " + line);
});
// bytes is passed in because the length of a JavaScript string counts UTF-16 units, not the UTF-8
// bytes of the text.
EM_JS(void, JsPublishRecording, (const char* name, const char* text, int bytes), {
  if (typeof window !== "undefined") window.germfallRecording = UTF8ToString(text);
  const line = "germfall-recording " + UTF8ToString(name) + " " + bytes +
               " bytes in window.germfallRecording (germfallSaveRecording() downloads it)";
  if (Module.germfallConsole) Module.germfallConsole("log", line); else console.log(line);
});
// Returns memory from _malloc that the caller must free. The extra byte holds the terminating NUL,
// so even an empty text yields a valid C string.
EM_JS(char*, JsStoreProblem, (), {
  const text = Module.germfallStoreProblem || "";
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_JS(void, JsStoreChanged, (), {
  if (Module.germfallStoreChanged) Module.germfallStoreChanged();
});
EM_JS(void, JsFirstFrame, (), {
  if (Module.germfallFirstFrame) Module.germfallFirstFrame();
});
// Records nothing unless the page has set up window.germfallTimes beforehand.
EM_JS(void, JsMarkStart, (const char* phase), {
  if (typeof window === "undefined" || !window.germfallTimes) return;
  const name = UTF8ToString(phase);
  window.germfallTimes[name] = performance.now();
  if (performance.mark) performance.mark("germfall-" + name);
});
EM_JS(int, JsPageHidden, (), {
  return typeof document !== "undefined" && document.hidden ? 1 : 0;
});
EM_JS(double, JsPixelRatio, (), {
  return typeof window !== "undefined" ? (window.devicePixelRatio || 1) : 1;
});
EM_JS(double, JsSafeArea, (int side), {
  return Module.germfallSafeArea ? Module.germfallSafeArea(side) : 0;
});
// clang-format on

}  // namespace

void ShowError(const std::string& line) {
    JsShowError(line.c_str());
}

void ShowNotice(const std::string& text) {
    JsShowNotice(text.c_str());
}

void PublishReport(const std::string& json) {
    JsPublishReport(json.c_str());
}

void PublishRecording(const std::string& name, const std::string& text) {
    JsPublishRecording(name.c_str(), text.c_str(), static_cast<int>(text.size()));
}

std::string StoreProblem() {
    char* text = JsStoreProblem();
    std::string out(text);
    // The text was allocated on the script side and is released here, after it has been copied
    // into out.
    std::free(text);
    return out;
}

void StoreChanged() {
    JsStoreChanged();
}

void FirstFrameDrawn() {
    JsFirstFrame();
}

void MarkStart(const char* phase) {
    JsMarkStart(phase);
}

bool PageHidden() {
    return JsPageHidden() != 0;
}

glm::vec2 CanvasCssPixels(float maxPixelRatio) {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    // The cap limits the ratio, not the size: a canvas 800 CSS pixels wide at ratio 3 with a cap
    // of 2 gives 1600.
    const double ratio = std::min(JsPixelRatio(), static_cast<double>(maxPixelRatio));
    return {static_cast<float>(w * ratio), static_cast<float>(h * ratio)};
}

glm::ivec2 CanvasBuffer() {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size("#canvas", &w, &h);
    return {w, h};
}

glm::ivec2 SetCanvasBuffer(glm::ivec2 size) {
    // Setting a canvas's size clears its contents even when the size is unchanged, hence the
    // comparison first. The size is then read back, so the caller gets what the canvas really has.
    if (CanvasBuffer() != size) emscripten_set_canvas_element_size("#canvas", size.x, size.y);
    return CanvasBuffer();
}

glm::vec4 SafeAreaCss() {
    return {static_cast<float>(JsSafeArea(0)), static_cast<float>(JsSafeArea(1)),
            static_cast<float>(JsSafeArea(2)), static_cast<float>(JsSafeArea(3))};
}

}  // namespace gf::web
#endif
