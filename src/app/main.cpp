// germfall: the game, its headless twin with the pilot, and the settings tool.
#include <cstdio>
#include <iostream>

#include "app/FrameTimes.h"
#include "app/Options.h"
#include "app/Run.h"
#include "platform/backend/WebPage.h"

int main(int argc, char** argv) {
    gf::FrameTimes::ProcessStart();  // start_ms counts from here
    gf::Options options;
    const gf::ParseOutcome parsed = gf::ParseCommandLine(argc, argv, options);
    if (!parsed.run) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << '\n';
        if (parsed.exitCode != 0) gf::web::ShowError(parsed.message);
        return parsed.exitCode;
    }
    if (options.command != gf::Command::Play) return gf::RunSettings(options);
    return gf::RunGame(options);
}
