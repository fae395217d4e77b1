// Runs the built kolmiras-command in a scratch folder against a recording
// script, so arguments, redirections and the exec itself are seen from outside.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tests/support/RunWithoutTerminal.h"
#include "tests/support/ScratchFolder.h"

namespace {

const std::string Interpreter = KOLMIRAS_BINARY_DIR "/kolmiras-command";

// Writes its pid, its arguments one a line and its input into the current
// folder; prints a line and exits with status 3.
const char RecordingBody[] = R"(echo $$ > pid
: > args
for a in "$@"; do printf '%s\n' "$a" >> args; done
cat > stdin
echo picture shown
exit 3
)";

class InterpreterRun : public ::testing::Test {
  protected:
    void SetUp() override { Work.Write("vorka.exe", RecordingScript(), 0755); }

    // The recording script, run from Records whatever folder it is started in.
    std::string RecordingScript() const {
        return "#!/bin/sh\ncd '" + Records.Path() + "' || exit 99\n" + RecordingBody;
    }

    // arguments follow argv[0]; the child starts in Work with input from /dev/null.
    ProgramRun Start(const std::vector<std::string>& arguments,
                     const std::string& path = "/usr/bin:/bin") {
        return RunWithoutTerminal(Interpreter, Work.Path(), arguments, {{"PATH=" + path}});
    }

    ProgramRun StartCommand(const std::string& command) { return Start({"/C", command}); }

    bool ScriptRan() const { return Records.Exists("pid"); }

    ScratchFolder Work;
    ScratchFolder Records;
};

TEST_F(InterpreterRun, BecomesTheProgramWithDosArguments) {
    ProgramRun run = StartCommand("VORKA.EXE/w:300 LOGO.PCX>nul");
    EXPECT_EQ(run.Status, 3) << run.Errors;
    EXPECT_EQ(Records.Read("args"), "/w:300\nLOGO.PCX\n");
    // The script's shell has the pid of the process we started: no interpreter in between.
    EXPECT_EQ(Records.Read("pid"), std::to_string(run.Pid) + "\n");
    EXPECT_EQ(run.Output, "");
    EXPECT_EQ(run.Errors, "");
    EXPECT_EQ(Work.Entries(), std::set<std::string>{"vorka.exe"});
}

TEST_F(InterpreterRun, JoinsSeparateWordsAfterTheSwitch) {
    ProgramRun run = Start({"/c", "vorka", "/t:5", "A.PCX"});
    EXPECT_EQ(run.Status, 3) << run.Errors;
    EXPECT_EQ(Records.Read("args"), "/t:5\nA.PCX\n");
    EXPECT_EQ(run.Output, "picture shown\n");
}

// As DOS compared names: a file that exists is found whatever the case it is
// named in; a new one is created as written.
TEST_F(InterpreterRun, RedirectionNamesMatchFilesWithoutRegardToCase) {
    EXPECT_EQ(StartCommand("vorka >out.txt").Status, 3);
    EXPECT_EQ(Work.Read("out.txt"), "picture shown\n");
    EXPECT_EQ(StartCommand("vorka >> OUT.TXT").Status, 3);
    EXPECT_EQ(Work.Read("out.txt"), "picture shown\npicture shown\n");
    EXPECT_EQ(StartCommand("vorka>Out.Txt").Status, 3);
    EXPECT_EQ(Work.Read("out.txt"), "picture shown\n");
    EXPECT_EQ(StartCommand("vorka >New.Txt").Status, 3);
    EXPECT_EQ(Work.Entries(), (std::set<std::string>{"vorka.exe", "out.txt", "New.Txt"}));

    Work.Write("in.txt", "typed ahead\n");
    ProgramRun run = StartCommand("<IN.TXT VORKA");
    EXPECT_EQ(run.Status, 3) << run.Errors;
    EXPECT_EQ(Records.Read("stdin"), "typed ahead\n");
}

// Started by a shell that closed some of its standard streams, the interpreter
// still puts the named files on 0 and 1, and its own messages never land in them.
TEST_F(InterpreterRun, RedirectsWhicheverStandardStreamsItWasStartedWithout) {
    Work.Write("in.txt", "typed ahead\n");
    Work.Write("broken.exe", "neither a script nor a program\n", 0755);
    struct Case {
        std::string Closing;
        std::string Command;
        std::string Input;  // what the program read
        std::string Output; // what OUT.TXT holds afterwards
    };
    for (const Case& c : {
             Case{">&-", "vorka >OUT.TXT", "", "picture shown\n"},
             Case{"<&-", "<IN.TXT vorka", "typed ahead\n", ""},
             Case{"<&- >&- 2>&-", "<IN.TXT vorka >OUT.TXT", "typed ahead\n", "picture shown\n"},
             Case{"2>&-", "BROKEN >OUT.TXT", "", ""},
         }) {
        SCOPED_TRACE(c.Closing + " " + c.Command);
        std::remove(Work.File("OUT.TXT").c_str());
        std::remove(Records.File("stdin").c_str());
        RunWithoutTerminal("/bin/sh", Work.Path(),
                           {"-c", "exec \"$0\" /C \"$1\" " + c.Closing, Interpreter, c.Command},
                           {{"PATH=/usr/bin:/bin"}});
        EXPECT_EQ(Records.Read("stdin"), c.Input);
        EXPECT_EQ(Work.Read("OUT.TXT"), c.Output);
    }
}

TEST_F(InterpreterRun, FindsProgramsAlongPath) {
    ScratchFolder tools;
    tools.Write("Viewer.Exe", RecordingScript(), 0755);
    ProgramRun run = Start({"/C", "VIEWER x"}, "/nonexistent:" + tools.Path());
    EXPECT_EQ(run.Status, 3) << run.Errors;
    EXPECT_EQ(Records.Read("args"), "x\n");
}

TEST_F(InterpreterRun, MissingProgramIsABadCommand) {
    ProgramRun run = StartCommand("NOPE.EXE >out.txt");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Errors, "Bad command or file name\n");
    EXPECT_EQ(Work.Entries(), std::set<std::string>{"vorka.exe"});
}

TEST_F(InterpreterRun, AFileThatCannotBeExecutedIsReported) {
    Work.Write("broken.exe", "neither a script nor a program\n", 0755);
    ProgramRun run = StartCommand("BROKEN");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Errors.rfind("Cannot run ./broken.exe: ", 0), 0u) << run.Errors;
}

TEST_F(InterpreterRun, RefusedLinesRunNothingAndCreateNothing) {
    struct Case {
        std::vector<std::string> Arguments;
        std::string Message;
    };
    for (const Case& c : {
             Case{{"/C", "VORKA.EXE >out.txt | MORE"}, "Pipes are not supported"},
             Case{{"/C", "VORKA.EXE >out.txt <"}, "Missing file name after <"},
             Case{{"/C", "<missing.txt VORKA.EXE >out.txt"}, "File not found: missing.txt"},
             Case{{"/C", "VORKA.EXE <missing.txt >out.txt"}, "File not found: missing.txt"},
             Case{{"/C", "<\033]2;T\a VORKA.EXE"}, "File not found: \\033]2;T\\007\n"},
             Case{{"/C", "  >out.txt"}, "No command given"},
             Case{{"/C"}, "No command given"},
             Case{{"/K", "VORKA.EXE >out.txt"}, "Invalid switch - /K"},
             Case{{}, "Missing /C switch"},
         }) {
        SCOPED_TRACE(c.Message);
        ProgramRun run = Start(c.Arguments);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Errors.rfind(c.Message, 0), 0u) << run.Errors;
        EXPECT_FALSE(ScriptRan());
        EXPECT_EQ(Work.Entries(), std::set<std::string>{"vorka.exe"});
    }
}

} // namespace
