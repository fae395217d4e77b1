// Runs the built kolmiras-command in a scratch folder against a recording
// script, so arguments, redirections and the exec itself are seen from outside.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/interpreter/InterpreterTestFiles.h"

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

struct Outcome {
    int Status = -1; // exit status, or -1 when it did not exit normally
    pid_t Pid = 0;
    std::string Out;
    std::string Err;
};

class InterpreterRun : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(Work.Path.empty());
        ASSERT_FALSE(Records.Path.empty());
        WriteFile(Work / "vorka.exe", RecordingScript(), 0755);
    }

    // The recording script, run from Records whatever folder it is started in.
    std::string RecordingScript() const {
        return "#!/bin/sh\ncd '" + Records.Path + "' || exit 99\n" + RecordingBody;
    }

    // arguments follow argv[0]; the child starts in Work with input from /dev/null.
    Outcome Start(const std::vector<std::string>& arguments,
                  const std::string& path = "/usr/bin:/bin") {
        std::vector<char*> argv{const_cast<char*>(Interpreter.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::string pathEntry = "PATH=" + path;
        char* environment[] = {&pathEntry[0], nullptr};
        std::string outPath = Records / "stdout.txt";
        std::string errPath = Records / "stderr.txt";

        Outcome run;
        run.Pid = fork();
        if (run.Pid == 0) {
            int in = open("/dev/null", O_RDONLY);
            int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (chdir(Work.Path.c_str()) != 0 || in < 0 || out < 0 || err < 0)
                _exit(120);
            dup2(in, 0);
            dup2(out, 1);
            dup2(err, 2);
            execve(argv[0], argv.data(), environment);
            _exit(121);
        }
        int status = 0;
        waitpid(run.Pid, &status, 0);
        run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.Out = ReadFile(outPath);
        run.Err = ReadFile(errPath);
        return run;
    }

    Outcome StartCommand(const std::string& command) { return Start({"/C", command}); }

    bool ScriptRan() const { return FileExists(Records / "pid"); }

    TempFolder Work;
    TempFolder Records;
};

TEST_F(InterpreterRun, BecomesTheProgramWithDosArguments) {
    Outcome run = StartCommand("VORKA.EXE/w:300 LOGO.PCX>nul");
    EXPECT_EQ(run.Status, 3) << run.Err;
    EXPECT_EQ(ReadFile(Records / "args"), "/w:300\nLOGO.PCX\n");
    // The script's shell has the pid of the process we started: no interpreter in between.
    EXPECT_EQ(ReadFile(Records / "pid"), std::to_string(run.Pid) + "\n");
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(FolderEntries(Work.Path), std::set<std::string>{"vorka.exe"});
}

TEST_F(InterpreterRun, JoinsSeparateWordsAfterTheSwitch) {
    Outcome run = Start({"/c", "vorka", "/t:5", "A.PCX"});
    EXPECT_EQ(run.Status, 3) << run.Err;
    EXPECT_EQ(ReadFile(Records / "args"), "/t:5\nA.PCX\n");
    EXPECT_EQ(run.Out, "picture shown\n");
}

TEST_F(InterpreterRun, OutputFilesAreCreatedAppendedAndTruncated) {
    EXPECT_EQ(StartCommand("vorka >out.txt").Status, 3);
    EXPECT_EQ(ReadFile(Work / "out.txt"), "picture shown\n");
    EXPECT_EQ(StartCommand("vorka >> out.txt").Status, 3);
    EXPECT_EQ(ReadFile(Work / "out.txt"), "picture shown\npicture shown\n");
    EXPECT_EQ(StartCommand("vorka>OUT.TXT").Status, 3);
    EXPECT_EQ(ReadFile(Work / "OUT.TXT"), "picture shown\n");
    EXPECT_EQ(FolderEntries(Work.Path), (std::set<std::string>{"vorka.exe", "out.txt", "OUT.TXT"}));
}

TEST_F(InterpreterRun, InputComesFromTheNamedFile) {
    WriteFile(Work / "in.txt", "typed ahead\n");
    Outcome run = StartCommand("<in.txt VORKA");
    EXPECT_EQ(run.Status, 3) << run.Err;
    EXPECT_EQ(ReadFile(Records / "stdin"), "typed ahead\n");
}

TEST_F(InterpreterRun, FindsProgramsAlongPath) {
    TempFolder tools;
    WriteFile(tools / "Viewer.Exe", RecordingScript(), 0755);
    Outcome run = Start({"/C", "VIEWER x"}, "/nonexistent:" + tools.Path);
    EXPECT_EQ(run.Status, 3) << run.Err;
    EXPECT_EQ(ReadFile(Records / "args"), "x\n");
}

TEST_F(InterpreterRun, MissingProgramIsABadCommand) {
    Outcome run = StartCommand("NOPE.EXE >out.txt");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "Bad command or file name\n");
    EXPECT_EQ(FolderEntries(Work.Path), std::set<std::string>{"vorka.exe"});
}

TEST_F(InterpreterRun, AFileThatCannotBeExecutedIsReported) {
    WriteFile(Work / "broken.exe", "neither a script nor a program\n", 0755);
    Outcome run = StartCommand("BROKEN");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err.rfind("Cannot run ./broken.exe: ", 0), 0u) << run.Err;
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
             Case{{"/C", "  >out.txt"}, "No command given"},
             Case{{"/C"}, "No command given"},
             Case{{"/K", "VORKA.EXE >out.txt"}, "Invalid switch - /K"},
             Case{{}, "Missing /C switch"},
         }) {
        SCOPED_TRACE(c.Message);
        Outcome run = Start(c.Arguments);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err.rfind(c.Message, 0), 0u) << run.Err;
        EXPECT_FALSE(ScriptRan());
        EXPECT_EQ(FolderEntries(Work.Path), std::set<std::string>{"vorka.exe"});
    }
}

} // namespace
