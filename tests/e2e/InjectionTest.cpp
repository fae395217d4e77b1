// Hostile display times and file names, through the real launcher and the
// project's own interpreter: nothing is created, truncated or run that the
// command line does not name.
#include <gtest/gtest.h>

#include <dirent.h>
#include <set>

#include "tests/e2e/RunWithoutTerminal.h"
#include "tests/e2e/TmuxPane.h"

namespace {

const std::string Kolmiras = KOLMIRAS_BINARY_DIR "/kolmiras";

// A viewer that writes each of its arguments on a line of its own.
const std::string RecordingViewer = "#!/bin/sh\n"
                                    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > args\n";

std::set<std::string> Entries(const std::string& folder) {
    std::set<std::string> names;
    DIR* directory = opendir(folder.c_str());
    while (dirent* entry = directory ? readdir(directory) : nullptr)
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
            names.insert(entry->d_name);
    if (directory)
        closedir(directory);
    return names;
}

struct InjectionCase {
    const char* Name;
    std::vector<std::string> Arguments;
    const char* ViewerArguments; // what the viewer receives, or nullptr: nothing may run
};

void PrintTo(const InjectionCase& c, std::ostream* out) {
    *out << c.Name;
}

class Injection : public ::testing::TestWithParam<InjectionCase> {};

TEST_P(Injection, RunsOnlyTheViewerWithTheTextAsItStands) {
    const InjectionCase& c = GetParam();
    std::string folder = MakeTemporaryFolder();
    WriteFile(folder + "/VORKA.EXE", RecordingViewer, true);
    WriteFile(folder + "/keep.pcx", "precious");
    EXPECT_EQ(RunWithoutTerminal(Kolmiras, folder, c.Arguments, {"PATH=/usr/bin:/bin"}), 0);

    std::set<std::string> expected{"VORKA.EXE", "keep.pcx"};
    if (c.ViewerArguments)
        expected.insert("args");
    EXPECT_EQ(Entries(folder), expected);
    EXPECT_EQ(ReadFile(folder + "/keep.pcx"), "precious");
    if (c.ViewerArguments) {
        EXPECT_EQ(ReadFile(folder + "/args"), c.ViewerArguments);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Options, Injection,
    ::testing::Values(InjectionCase{"Semicolon", {"/f:a;touch", "pwned"}, "/w:500\nA;TOUCH\n"},
                      InjectionCase{"Ampersand", {"/f:a&touch&b"}, "/w:500\nA&TOUCH&B\n"},
                      InjectionCase{
                          "CommandSubstitution", {"/f:$(touch", "x)"}, "/w:500\n$(TOUCH\n"},
                      InjectionCase{"Backquotes", {"/t:`touch`"}, "/w:`TOUCH`00\n*.pcx\n"},
                      InjectionCase{"Quotes", {"/f:\"a'b\""}, "/w:500\n\"A'B\"\n"},
                      InjectionCase{"Variable", {"/f:%PATH%$HOME"}, "/w:500\n%PATH%$HOME\n"},
                      InjectionCase{"TruncateOutput", {"/f:x>keep.pcx"}, nullptr},
                      InjectionCase{"AppendOutput", {"/f:x>>keep.pcx"}, nullptr},
                      InjectionCase{"ReadInput", {"/t:1<keep.pcx"}, nullptr},
                      InjectionCase{"Pipe", {"/f:x|sh"}, nullptr},
                      InjectionCase{"EscapeSequence", {"/f:a\x1b]0;x\x07"}, nullptr},
                      InjectionCase{"Newline", {"/f:a\ntouch"}, nullptr}));

TEST(InjectionLongText, OneMegabyteOfTextReachesTheViewerWhole) {
    std::string folder = MakeTemporaryFolder();
    WriteFile(folder + "/VORKA.EXE", RecordingViewer, true);
    // Ten words of 100 KB: the tenth keeps one character, the ninth is the file.
    std::vector<std::string> words;
    for (int i = 0; i < 10; ++i)
        words.push_back("/f:" + std::string(100 * 1024, static_cast<char>('a' + i)));
    EXPECT_EQ(RunWithoutTerminal(Kolmiras, folder, words, {"PATH=/usr/bin:/bin"}), 0);
    EXPECT_EQ(ReadFile(folder + "/args"), "/w:500\n" + std::string(100 * 1024, 'I') + "\n");
    EXPECT_EQ(Entries(folder), (std::set<std::string>{"VORKA.EXE", "args"}));
}

} // namespace
