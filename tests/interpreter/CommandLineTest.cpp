/*
 * Feeds command lines to ParseCommandLine() and checks the parts it returns or the message it
 * refuses with. Two tables drive two test bodies: accepted lines are compared field by field,
 * refused ones by their exact message and by the command being left as it was. No program is
 * started and no file is opened here; the parser only works on the text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interpreter/CommandLine.h"

namespace {

struct AcceptedCase {
    const char* Text;
    std::string ProgramName;
    std::vector<std::string> Arguments;
    // Both file names are empty when the line has no such redirection.
    std::string InputFile;
    std::string OutputFile;
    // Set by >> and not by >, even when the output goes to the null device.
    bool AppendOutput;
};

// Prints the line quoted and with its tabs escaped, so blanks at either end can be seen in a
// failure message.
void PrintTo(const AcceptedCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.Text));
}

class AcceptedLines : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedLines, TakesTheLineApart) {
    const AcceptedCase& expected = GetParam();
    CommandLine command;
    std::string error;
    // Stops here on a refusal and shows the parser's message, since the fields would mean nothing
    // then.
    ASSERT_TRUE(ParseCommandLine(expected.Text, command, error)) << error;
    EXPECT_EQ(command.ProgramName, expected.ProgramName);
    EXPECT_EQ(command.Arguments, expected.Arguments);
    EXPECT_EQ(command.InputFile, expected.InputFile);
    EXPECT_EQ(command.OutputFile, expected.OutputFile);
    EXPECT_EQ(command.AppendOutput, expected.AppendOutput);
}

// In the first line the slash ends the name, the blank ends /w:300, > ends LOGO.PCX, and nul
// becomes /dev/null. The name has to be cut at the slash before backslashes are turned, or
// BIN\VORKA.EXE would end after BIN. A redirection may stand before, between or after the words
// and takes just one word as its file, so A in ">> log.txt A" is an argument again. The null
// device is matched in any case and with at most one colon; nul.txt and NUL:: are ordinary files.
INSTANTIATE_TEST_SUITE_P(
    Lines, AcceptedLines,
    ::testing::Values(
        // The line the launcher sends: the name stops at the switch.
        AcceptedCase{"VORKA.EXE/w:300 LOGO.PCX>nul",
                     "VORKA.EXE",
                     {"/w:300", "LOGO.PCX"},
                     "",
                     "/dev/null",
                     false},
        AcceptedCase{"   vorka", "vorka", {}, "", "", false},
        AcceptedCase{"\tVORKA.EXE\t/t:5 \t A.PCX\t", "VORKA.EXE", {"/t:5", "A.PCX"}, "", "", false},
        // Only blanks split arguments; a second switch stays in the word.
        AcceptedCase{"VORKA.EXE/w:300/h:200", "VORKA.EXE", {"/w:300/h:200"}, "", "", false},
        AcceptedCase{"VORKA.EXE > out.txt", "VORKA.EXE", {}, "", "out.txt", false},
        AcceptedCase{"VORKA.EXE>>log.txt", "VORKA.EXE", {}, "", "log.txt", true},
        AcceptedCase{"VORKA.EXE >> log.txt A", "VORKA.EXE", {"A"}, "", "log.txt", true},
        AcceptedCase{"<in.txt VORKA.EXE", "VORKA.EXE", {}, "in.txt", "", false},
        AcceptedCase{"VORKA.EXE<in.txt>out.txt A", "VORKA.EXE", {"A"}, "in.txt", "out.txt", false},
        AcceptedCase{">out.txt VORKA.EXE/t:5", "VORKA.EXE", {"/t:5"}, "", "out.txt", false},
        // A redirection inside a word splits it.
        AcceptedCase{"VORKA.EXE a>b c", "VORKA.EXE", {"a", "c"}, "", "b", false},
        AcceptedCase{"VORKA.EXE >NUL:", "VORKA.EXE", {}, "", "/dev/null", false},
        AcceptedCase{"VORKA.EXE >>Nul", "VORKA.EXE", {}, "", "/dev/null", true},
        AcceptedCase{"VORKA.EXE <nul:", "VORKA.EXE", {}, "/dev/null", "", false},
        AcceptedCase{"VORKA.EXE >nul.txt", "VORKA.EXE", {}, "", "nul.txt", false},
        AcceptedCase{"VORKA.EXE >NULL", "VORKA.EXE", {}, "", "NULL", false},
        AcceptedCase{"VORKA.EXE >NUL::", "VORKA.EXE", {}, "", "NUL::", false},
        // Backslashes become slashes in the program and file names, not in arguments.
        AcceptedCase{"BIN\\VORKA.EXE /f:PIC\\A.PCX >OUT\\LOG.TXT",
                     "BIN/VORKA.EXE",
                     {"/f:PIC\\A.PCX"},
                     "",
                     "OUT/LOG.TXT",
                     false},
        AcceptedCase{"VORKA.EXE >out/log.txt", "VORKA.EXE", {}, "", "out/log.txt", false},
        // No quoting, as in DOS: quotes are ordinary characters.
        AcceptedCase{"VORKA.EXE \"A B\"", "VORKA.EXE", {"\"A", "B\""}, "", "", false}));

struct RefusedCase {
    const char* Text;
    const char* Message;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.Text));
}

class RefusedLines : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedLines, GivesTheMessage) {
    CommandLine command;
    // A marker that shows whether a refused line wrote to the caller's command.
    command.ProgramName = "UNTOUCHED";
    std::string error;
    EXPECT_FALSE(ParseCommandLine(GetParam().Text, command, error));
    EXPECT_EQ(error, GetParam().Message);
    EXPECT_EQ(command.ProgramName, "UNTOUCHED");
}

// In >>>out.txt the first two signs are read as >>, and the third stands where the file name
// should be. > and >> count as the same kind of redirection, so one of each is already too many. A
// line that begins with a switch has an empty program name, which gives a different message from a
// line with no words at all.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedLines,
    ::testing::Values(RefusedCase{"", "No command given"}, RefusedCase{" \t ", "No command given"},
                      RefusedCase{">out.txt", "No command given"},
                      RefusedCase{"VORKA.EXE | MORE", "Pipes are not supported"},
                      RefusedCase{"VORKA.EXE>nul|", "Pipes are not supported"},
                      RefusedCase{"VORKA.EXE >", "Missing file name after >"},
                      RefusedCase{"VORKA.EXE >> \t", "Missing file name after >>"},
                      RefusedCase{"VORKA.EXE < >out.txt", "Missing file name after <"},
                      RefusedCase{"VORKA.EXE >>>out.txt", "Missing file name after >>"},
                      RefusedCase{">a VORKA.EXE >>b", "More than one output redirection"},
                      RefusedCase{"VORKA.EXE <a <b", "More than one input redirection"},
                      RefusedCase{"/w:300 LOGO.PCX", "Bad command or file name"}));

} // namespace
