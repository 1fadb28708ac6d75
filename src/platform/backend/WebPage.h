// The web page around the game (the browser build only; elsewhere these do nothing): its error line and
// notices, the run's report, the stored progress's syncing to IndexedDB, the canvas and its visibility.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace gf::web {

#if defined(__EMSCRIPTEN__)
/// One line on the page and in the console, for what stops the game (a bad address option).
void ShowError(const std::string& line);
/// A line shown over the game for a few seconds; the game goes on.
void ShowNotice(const std::string& text);
/// window.germfallReport and the console line "germfall-report <json>".
void PublishReport(const std::string& json);
/// window.germfallRecording (the text of a --record file made in the page) and a console line saying so.
void PublishRecording(const std::string& name, const std::string& text);
/// What went wrong reading the stored progress from IndexedDB, empty when nothing did.
std::string StoreProblem();
/// A commit reached the store's files: the page writes them to IndexedDB within a second.
void StoreChanged();
/// The loading screen gives way to the canvas.
void FirstFrameDrawn();
/// window.germfallTimes[phase] = the page's clock now, and a performance mark: where the start's time goes.
void MarkStart(const char* phase);
bool PageHidden();
/// The canvas's size in CSS pixels times the device pixel ratio, capped.
glm::vec2 CanvasCssPixels(float maxPixelRatio);
/// Sets the canvas's drawing buffer when it differs; returns it.
glm::ivec2 SetCanvasBuffer(glm::ivec2 size);
glm::ivec2 CanvasBuffer();
/// The notch and rounded-corner insets in CSS pixels: left, top, right, bottom.
glm::vec4 SafeAreaCss();
#else
inline void ShowError(const std::string&) {}
inline void ShowNotice(const std::string&) {}
inline void PublishReport(const std::string&) {}
inline void PublishRecording(const std::string&, const std::string&) {}
inline std::string StoreProblem() {
    return {};
}
inline void StoreChanged() {}
inline void FirstFrameDrawn() {}
inline void MarkStart(const char*) {}
#endif

}  // namespace gf::web
