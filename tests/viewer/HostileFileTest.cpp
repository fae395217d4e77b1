// Files that claim far more than they hold, and /o: stopped part way: memory
// follows the picture, never the claims, and nothing is left behind.
#include "tests/viewer/ViewerTestFiles.h"

#include <csignal>
#include <gtest/gtest.h>
#include <set>

namespace {

// Address space for a run: far below what any of the hostile claims would
// take if believed, well above what the viewer needs for a real picture.
const std::string MemoryLimit = "ulimit -v 262144; ";

ProgramRun RunShell(const ScratchFolder& folder, const std::string& script,
                    const std::vector<std::string>& arguments = {}) {
    std::vector<std::string> words{"-c", script, ViewerPath()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return RunWithoutTerminal("/bin/sh", folder.Path(), words);
}

TEST(HostileFiles, OutputStaysWithinAFewMegabytesWhateverTheHeaderClaims) {
    if (!AddressSpaceCanBeLimited)
        GTEST_SKIP() << "built with AddressSanitizer: no limit on memory can be set";
    ScratchFolder folder;
    for (const HostileFile& file : WriteHostileFiles(folder)) {
        const std::set<std::string> before = folder.Entries();
        // A huge picture is a huge PPM: it goes to /dev/null, written in place.
        const std::string output = file.Huge ? "/dev/null" : "out.ppm";
        const ProgramRun run =
            RunShell(folder, MemoryLimit + "exec \"$0\" \"$@\"", {"/o:" + output, file.Name});
        const bool written = file.Width > 0;
        EXPECT_EQ(run.Status, written ? 0 : 1) << file.Name << ": " << run.Errors;
        EXPECT_EQ(run.Errors,
                  file.Message + "\n" + (written ? "" : "No picture could be decoded\n"))
            << file.Name;
        std::set<std::string> expected = before;
        if (written && !file.Huge)
            expected.insert("out.ppm");
        EXPECT_EQ(folder.Entries(), expected) << file.Name;
        if (written && !file.Huge) {
            EXPECT_EQ(folder.Read("out.ppm"), std::string("P6\n1 1\n255\n") + std::string(3, '\0'));
        }
        unlink(folder.File("out.ppm").c_str());
    }
}

// Starts /o: of a 768 MB picture, waits until its output file is open, then
// sends the signal: the run's output is the viewer's exit status.
ProgramRun InterruptOutput(const ScratchFolder& folder, int signal) {
    const std::string script =
        "\"$0\" /o:out.ppm HUGE.PCX & viewer=$!\n"
        "for i in $(seq 1000); do\n"
        "  ls -l /proc/$viewer/fd 2>/dev/null | grep -q -e '(deleted)' -e 'out.ppm' && break\n"
        "  sleep 0.01\n"
        "done\n"
        "exec 2>/dev/null\n" // the shell's own word on how the job ended
        "kill -" +
        std::to_string(signal) + " $viewer; wait $viewer; echo $?";
    return RunShell(folder, script);
}

TEST(HostileFiles, OutputStoppedBySignalOrKilledLeavesNothingBehind) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        ScratchFolder folder;
        WriteHostileFiles(folder);
        const std::set<std::string> before = folder.Entries();
        const ProgramRun run = InterruptOutput(folder, signal);
        const std::string what = "signal " + std::to_string(signal);
        // The viewer dies of the signal, as the shell expects, and says nothing.
        EXPECT_EQ(run.Output, std::to_string(128 + signal) + "\n") << what;
        EXPECT_EQ(run.Errors, "") << what;
        EXPECT_EQ(folder.Entries(), before) << what;
    }
}

TEST(HostileFiles, AFailedOutputKeepsTheOldFile) {
    ScratchFolder folder;
    WriteHostileFiles(folder);
    folder.Write("out.ppm", std::string("old picture"));
    const std::set<std::string> before = folder.Entries();
    InterruptOutput(folder, SIGTERM);
    EXPECT_EQ(folder.Entries(), before);
    EXPECT_EQ(folder.Read("out.ppm"), "old picture");
}

} // namespace
