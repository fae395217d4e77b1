// Where /o: writes, as Unix tools do: standard output, pipes and FIFOs in
// place, symlinks followed, an old file's mode and hard links kept, absolute
// paths taken as names, and a failed output reported by its own cause.
#include "tests/viewer/ViewerTestFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A binary PPM of two pixels, both 7, 8, 9, after the header for width 2, height 1 and maximum
// 255. None of its bytes is zero, since a zero would end the literal early when it is turned into
// a std::string.
const std::string Picture = "P6\n2 1\n255\n\x07\x08\x09\x07\x08\x09";

class OutputTarget : public ::testing::Test {
  protected:
    void SetUp() override { Folder.Write("A.PCX", MakeSolidPcx(2, 1, {7, 8, 9})); }

    // Runs the viewer in the scratch folder, so a relative target lands beside A.PCX, where Read,
    // Entries and lstat can look at it.
    ProgramRun Write(const std::string& target) {
        return RunViewer(Folder.Path(), {"/o:" + target, "A.PCX"});
    }

    ScratchFolder Folder;
};

TEST_F(OutputTarget, DashIsStandardOutput) {
    const ProgramRun run = Write("-");
    EXPECT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(run.Output, Picture);
    // No file named "-" was made.
    EXPECT_EQ(Folder.Entries(), std::set<std::string>{"A.PCX"});
}

TEST_F(OutputTarget, PipesAndFifosAreWrittenInPlace) {
    ASSERT_EQ(mkfifo(Folder.File("fifo.ppm").c_str(), 0644), 0);
    // As /dev/stdout is, but one that may be replaced should the test fail.
    ASSERT_EQ(symlink("/proc/self/fd/1", Folder.File("stdout").c_str()), 0);
    // The viewer's path is passed as $0 of the script. cat starts first and in the background,
    // because opening a FIFO for writing blocks until a reader has it open; wait then holds the
    // shell until cat has finished writing got.
    const ProgramRun run = RunWithoutTerminal(
        "/bin/sh", Folder.Path(),
        {"-c", "cat fifo.ppm > got & \"$0\" /o:fifo.ppm A.PCX && \"$0\" /o:stdout A.PCX; wait",
         ViewerPath()});
    EXPECT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(Folder.Read("got"), Picture);
    // Holds the second run's picture alone, as the first went through the FIFO into got.
    EXPECT_EQ(run.Output, Picture);
    struct stat fifo, link;
    // lstat looks at the name itself: had the output been renamed over the FIFO or the link, a
    // regular file would show here.
    ASSERT_EQ(lstat(Folder.File("fifo.ppm").c_str(), &fifo), 0);
    EXPECT_TRUE(S_ISFIFO(fifo.st_mode));
    ASSERT_EQ(lstat(Folder.File("stdout").c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
}

TEST_F(OutputTarget, ASymlinkIsFollowedAndStays) {
    Folder.Write("real.ppm", std::string("old"));
    ASSERT_EQ(symlink("real.ppm", Folder.File("link.ppm").c_str()), 0);
    // new.ppm does not exist yet, so writing through this link has to create it.
    ASSERT_EQ(symlink("new.ppm", Folder.File("dangling.ppm").c_str()), 0);
    for (const char* link : {"link.ppm", "dangling.ppm"}) {
        const ProgramRun run = Write(link);
        EXPECT_EQ(run.Status, 0) << link << ": " << run.Errors;
        struct stat info;
        ASSERT_EQ(lstat(Folder.File(link).c_str(), &info), 0);
        EXPECT_TRUE(S_ISLNK(info.st_mode)) << link;
    }
    EXPECT_EQ(Folder.Read("real.ppm"), Picture);
    EXPECT_EQ(Folder.Read("new.ppm"), Picture);
}

TEST_F(OutputTarget, AnOldFileKeepsItsModeAndHardLinks) {
    Folder.Write("private.ppm", std::string("old"), 0600);
    Folder.Write("linked.ppm", std::string("old"), 0640);
    // Gives the file a second name. Replacing linked.ppm by a new file would leave other.ppm with
    // the old inode and the text "old".
    ASSERT_EQ(link(Folder.File("linked.ppm").c_str(), Folder.File("other.ppm").c_str()), 0);
    for (const char* target : {"private.ppm", "linked.ppm"}) {
        const ProgramRun run = Write(target);
        EXPECT_EQ(run.Status, 0) << target << ": " << run.Errors;
    }
    struct stat priv, linked, other;
    ASSERT_EQ(stat(Folder.File("private.ppm").c_str(), &priv), 0);
    ASSERT_EQ(stat(Folder.File("linked.ppm").c_str(), &linked), 0);
    ASSERT_EQ(stat(Folder.File("other.ppm").c_str(), &other), 0);
    // The mask drops the file type bits and keeps the permissions with setuid, setgid and sticky.
    EXPECT_EQ(priv.st_mode & 07777, 0600u);
    EXPECT_EQ(linked.st_mode & 07777, 0640u);
    EXPECT_EQ(linked.st_ino, other.st_ino);
    EXPECT_EQ(Folder.Read("private.ppm"), Picture);
    EXPECT_EQ(Folder.Read("other.ppm"), Picture);
}

TEST_F(OutputTarget, AbsolutePathsAreNames) {
    // Both paths begin with the slash that also begins the /o: switch, and a.pcx must still find
    // A.PCX from another folder.
    const ProgramRun run =
        RunViewer("/", {"/o:" + Folder.File("out.ppm"), Folder.Path() + "/a.pcx"});
    EXPECT_EQ(run.Status, 0) << run.Errors;
    EXPECT_EQ(Folder.Read("out.ppm"), Picture);
}

TEST_F(OutputTarget, AFailedOutputIsReportedByItsOwnCause) {
    // The first target fails when it is opened, as /proc lets no file be created; the second opens
    // and fails when written to.
    const struct {
        std::string Target, Errors;
    } cases[] = {
        {"/proc/x.ppm", "/proc/x.ppm: No such file or directory\n"},
        {"/dev/full", "/dev/full: No space left on device\n"},
    };
    for (const auto& test : cases) {
        const ProgramRun run = Write(test.Target);
        EXPECT_EQ(run.Status, 1) << test.Target;
        EXPECT_EQ(run.Errors, test.Errors);
    }
    // A failed run leaves nothing half written in the folder.
    EXPECT_EQ(Folder.Entries(), std::set<std::string>{"A.PCX"});
}

} // namespace
