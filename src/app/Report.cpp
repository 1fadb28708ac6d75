/*
 * Gathers the engine's present state into one JSON object and can write it to a file. MakeReport
 * visits the engine's parts in a fixed order and feeds a single JsonWriter, which WriteTexts also
 * fills for the scene's strings. WriteReport puts that text in a file, while callers that need the
 * string itself, such as the browser hooks, call MakeReport directly.
 */
#include "app/Report.h"

#include <fstream>
#include <map>

#include "app/FrameTimes.h"
#include "app/Json.h"
#include "platform/Engine.h"
#include "platform/RenderBackend.h"
#include "platform/Settings.h"
#include "platform/Ui.h"
#include "platform/WorldText.h"

namespace gf {

namespace {

// Emits a complete array, so the caller must have written the key it belongs to first.
void WriteTexts(JsonWriter& w, Scene& scene) {
    w.BeginArray();
    for (const auto& o : scene.objects()) {
        if (!o->activeInHierarchy() || o->removing()) continue;
        for (const auto& c : o->components()) {
            // Borrowed from the component, and null when it is none of the three text types. An
            // object with two text components gives two entries under the same name.
            const std::string* text = nullptr;
            if (const auto* l = dynamic_cast<const Label*>(c.get()))
                text = &l->text;
            else if (const auto* t = dynamic_cast<const WorldText*>(c.get()))
                text = &t->text;
            else if (const auto* m = dynamic_cast<const TextMesh*>(c.get()))
                text = &m->text;
            if (!text) continue;
            w.BeginObject().Key("name").String(o->name).Key("text").String(*text).EndObject();
        }
    }
    w.EndArray();
}

}  // namespace

std::string MakeReport(Engine& engine, const FrameTimes* times) {
    JsonWriter w;
    w.BeginObject();
    w.Key("scene").String(engine.scenes().activeName());
    w.Key("frames").Int(engine.time().frameCount);
    w.Key("game_time").Number(engine.time().clock);
    const glm::vec2 screen = engine.renderer().ScreenSize();
    w.Key("screen").BeginObject();
    // The casts drop any fraction, so a width of 1279.5 is reported as 1279.
    w.Key("width").Int(static_cast<long long>(screen.x)).Key("height").Int(static_cast<long long>(screen.y));
    w.EndObject();
    // Without times both keys are absent rather than zero, so a reader can tell "not measured"
    // from "took no time".
    if (times) {
        w.Key("start_ms").Number(times->StartMs());
        const FrameTimeSummary f = times->Summary();
        w.Key("frame_ms")
            .BeginObject()
            .Key("median")
            .Number(f.medianMs)
            .Key("p95")
            .Number(f.p95Ms)
            .Key("max")
            .Number(f.maxMs)
            .Key("frames")
            .Int(static_cast<long long>(f.frames))
            .EndObject();
    }

    w.Key("settings").BeginObject();
    for (const auto& [key, value] : engine.settings().All()) {
        w.Key(key);
        if (value.type == StoredValue::Type::Int)
            w.Int(value.i);
        else
            w.Number(value.f);
    }
    w.EndObject();

    w.Key("log").BeginArray();
    // Any level other than Info comes out as "warning".
    for (const auto& line : engine.log().Lines())
        w.BeginObject()
            .Key("level")
            .String(line.level == LogLevel::Info ? "info" : "warning")
            .Key("text")
            .String(line.text)
            .EndObject();
    w.EndArray();

    w.Key("texts");
    WriteTexts(w, engine.scene());

    // Objects may share a name, so they are counted first and each name becomes one key: three
    // active objects called "rock" give "rock": 3. The map also sorts the names, which keeps the
    // output independent of scene order.
    std::map<std::string, int> objects;
    for (const auto& o : engine.scene().objects())
        if (o->activeInHierarchy() && !o->removing()) ++objects[o->name];
    w.Key("objects").BeginObject();
    for (const auto& [name, n] : objects) w.Key(name).Int(n);
    w.EndObject();

    const Telemetry& t = engine.telemetry();
    w.Key("sounds").BeginObject();
    for (const auto& [name, n] : t.soundsStarted) w.Key(name).Int(n);
    w.EndObject();

    w.Key("levels").BeginArray();
    for (const auto& l : t.levels)
        w.BeginObject()
            .Key("level").Int(l.level)
            .Key("result").String(l.result)
            .Key("score").Int(l.score)
            .Key("coins").Int(l.coins)
            .Key("shots").Int(l.shots)
            .Key("hits").Int(l.hits)
            .Key("game_time").Number(l.gameTime)
            .EndObject();
    w.EndArray();

    w.Key("ads").BeginArray();
    for (const auto& a : t.ads)
        w.BeginObject().Key("kind").String(a.kind).Key("placement").String(a.placement).Key("result").String(a.result).EndObject();
    w.EndArray();
    w.EndObject();
    return w.str();
}

// An existing file is emptied on opening. If opening fails the report is not built, and the second
// test catches that case as well as an error while writing. The warning is logged after the report
// was built, so that report does not contain it.
bool WriteReport(Engine& engine, const std::string& path, const FrameTimes* times) {
    std::ofstream out(path, std::ios::trunc);
    if (out) out << MakeReport(engine, times) << '\n';
    if (!out) {
        engine.log().Warning("Could not write the report to " + path);
        return false;
    }
    return true;
}

}  // namespace gf
