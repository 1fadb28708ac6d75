// Runs the germfall binary in a fresh temp data dir and collects its exit code, output and report.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/MiniJson.h"

namespace gf::test {

struct BinaryRun {
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

inline std::string BinaryPath() {
    const char* p = std::getenv("GF_BINARY");
    return p ? p : "germfall";
}

inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

/// Runs a shell command with stderr folded into the output.
inline BinaryRun RunCommand(const std::string& command) {
    BinaryRun r;
    const std::string cmd = command + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
    const int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

/// Runs `germfall args...` with stderr folded into the output.
inline BinaryRun RunGermfall(const std::string& args) {
    return RunCommand(Quote(BinaryPath()) + " " + args);
}

class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "germfall-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/// The whole file, or "" when it cannot be read.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline std::optional<Json> ReadJsonFile(const std::string& path) {
    const std::string text = ReadFile(path);
    return JsonParser(text).Parse();
}

}  // namespace gf::test
