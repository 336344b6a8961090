// The program's command line: usage errors end with status 2 and one line naming the program and
// what is wrong; --version answers and ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Outcome RunApp(std::vector<std::string> args) {
    testing_support::TempDir dir("addon-cli");
    const char* binary = std::getenv("ADDON_BINARY");
    args.insert(args.begin(), binary && *binary ? binary : ADDON_BINARY_FILE);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, (dir / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    Outcome run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = Read(dir / "out");
    run.err = Read(dir / "err");
    return run;
}

TEST(CommandLineE2e, UsageErrorsEndWithStatusTwoAndSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    for (const auto& c :
         {Case{{"--window", "540x960junk"}, "--window"}, Case{{"--window", "50x50"}, "--window"},
          Case{{"--headless", "--no-such-option"}, "no-such-option"},
          Case{{"--headless", "--frames", "many"}, "--frames"}, Case{{"--headless", "--device", "moon"}, "moon"},
          Case{{"--headless", "--scene", "moon"}, "moon"}, Case{{"--headless", "--show"}, "--show"},
          Case{{"--headless", "--frames", "-1"}, "--frames"}, Case{{"--headless", "--locale", "xx"}, "'xx'"},
          Case{{"--headless", "--assets", "/nonexistent"}, "/nonexistent"}}) {
        const Outcome run = RunApp(c.args);
        SCOPED_TRACE(c.args[1]);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_TRUE(run.err.starts_with("addon-catalog: ")) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << "one line: " << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST(CommandLineE2e, VersionAnswersAndEnds) {
    const Outcome run = RunApp({"--version"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("addon-catalog ")) << run.out;
}

// Analytics and the debug log file are conveniences: when they cannot be written the problem is
// told once and the run goes on without them.
TEST(CommandLineE2e, AnUnwritableAnalyticsOrLogFileIsReportedOnceAndTheRunGoesOn) {
    testing_support::TempDir dir("addon-cli-files");
    // A folder where each file should be: it cannot be opened for writing, even by root.
    std::filesystem::create_directories(dir / "data" / "analytics.jsonl");
    std::filesystem::create_directories(dir / "log.txt");
    const Outcome run = RunApp({"--headless", "--frames", "5", "--data-dir", (dir / "data").string(), "--config-dir",
                                (dir / "config").string(), "--log", (dir / "log.txt").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"frames\":5"), std::string::npos) << run.out;
    for (const std::string file : {"analytics.jsonl", "log.txt"}) {
        const auto first = run.err.find(file);
        EXPECT_NE(first, std::string::npos) << run.err;
        EXPECT_EQ(run.err.find(file, first + 1), std::string::npos) << "told once: " << run.err;
    }
}

// A failure that stops the start is in the --log file too, not only on stderr.
TEST(CommandLineE2e, AFatalStartErrorReachesTheLogFile) {
    testing_support::TempDir dir("addon-cli-fatal");
    const auto log = dir / "log.txt";
    // A folder, so the command line takes it, but one without the app's files.
    std::filesystem::create_directories(dir / "no-assets");
    const Outcome run =
        RunApp({"--headless", "--assets", (dir / "no-assets").string(), "--data-dir", (dir / "data").string(),
                "--config-dir", (dir / "config").string(), "--log", log.string()});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("no-assets"), std::string::npos) << run.err;
    EXPECT_NE(Read(log).find("no-assets"), std::string::npos) << Read(log);
}

}  // namespace
