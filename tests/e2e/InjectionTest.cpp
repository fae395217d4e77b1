// Hostile display times and file names, through the real launcher and the
// project's own interpreter: nothing is created, truncated or run that the
// command line does not name.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/RunWithoutTerminal.h"
#include "tests/support/ScratchFolder.h"

namespace {

const std::string Kolmiras = KOLMIRAS_BINARY_DIR "/kolmiras";

// A viewer that writes each of its arguments on a line of its own.
const std::string RecordingViewer = "#!/bin/sh\n"
                                    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > args\n";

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
    ScratchFolder folder;
    folder.Write("VORKA.EXE", RecordingViewer, 0755);
    folder.Write("keep.pcx", "precious");
    const ProgramRun run =
        RunWithoutTerminal(Kolmiras, folder.Path(), c.Arguments, {{"PATH=/usr/bin:/bin"}});
    EXPECT_EQ(run.Status, 0) << run.Errors;

    std::set<std::string> expected{"VORKA.EXE", "keep.pcx"};
    if (c.ViewerArguments)
        expected.insert("args");
    EXPECT_EQ(folder.Entries(), expected);
    EXPECT_EQ(folder.Read("keep.pcx"), "precious");
    if (c.ViewerArguments) {
        EXPECT_EQ(folder.Read("args"), c.ViewerArguments);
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
    ScratchFolder folder;
    folder.Write("VORKA.EXE", RecordingViewer, 0755);
    // Ten words of 100 KB: the tenth keeps one character, the ninth is the file.
    std::vector<std::string> words;
    for (int i = 0; i < 10; ++i)
        words.push_back("/f:" + std::string(100 * 1024, static_cast<char>('a' + i)));
    const ProgramRun run =
        RunWithoutTerminal(Kolmiras, folder.Path(), words, {{"PATH=/usr/bin:/bin"}});
    EXPECT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(folder.Read("args"), "/w:500\n" + std::string(100 * 1024, 'I') + "\n");
    EXPECT_EQ(folder.Entries(), (std::set<std::string>{"VORKA.EXE", "args"}));
}

} // namespace
