#include "tests/viewer/ViewerTestFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <ftw.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
    return remove(path);
}

void PutU16(Bytes& bytes, size_t at, int value) {
    bytes[at] = static_cast<unsigned char>(value & 0xFF);
    bytes[at + 1] = static_cast<unsigned char>((value >> 8) & 0xFF);
}

void PutU32(Bytes& bytes, size_t at, size_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<unsigned char>((value >> (8 * i)) & 0xFF);
}

// Run-length encoding as PCX has it: runs of up to 63, and single bytes of
// C0h and above written as a run of one.
void EncodeRow(Bytes& out, const unsigned char* row, int length) {
    int x = 0;
    while (x < length) {
        int run = 1;
        while (x + run < length && run < 63 && row[x + run] == row[x])
            ++run;
        if (run > 1 || row[x] >= 0xC0)
            out.push_back(static_cast<unsigned char>(0xC0 | run));
        out.push_back(row[x]);
        x += run;
    }
}

} // namespace

ScratchFolder::ScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kolmiras-viewer-XXXXXX";
    if (!mkdtemp(&pattern[0]))
        throw std::runtime_error("cannot make a scratch folder");
    Root = pattern;
}

ScratchFolder::~ScratchFolder() {
    nftw(Root.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void ScratchFolder::Write(const std::string& name, const Bytes& bytes) const {
    std::ofstream file(File(name), std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

void ScratchFolder::Write(const std::string& name, const std::string& text) const {
    Write(name, Bytes(text.begin(), text.end()));
}

std::string ScratchFolder::Read(const std::string& name) const {
    std::ifstream file(File(name), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool ScratchFolder::Exists(const std::string& name) const {
    struct stat info;
    return stat(File(name).c_str(), &info) == 0;
}

void ScratchFolder::MakeFolder(const std::string& name) const {
    mkdir(File(name).c_str(), 0755);
}

Bytes MakePcx8(int width, int height, const std::vector<unsigned char>& pixels,
               const std::vector<Rgb>& palette) {
    Bytes bytes(128, 0);
    bytes[0] = 10; // manufacturer
    bytes[1] = 5;  // version 3.0 and later
    bytes[2] = 1;  // run-length encoded
    bytes[3] = 8;  // bits per pixel
    PutU16(bytes, 8, width - 1);
    PutU16(bytes, 10, height - 1);
    PutU16(bytes, 12, 72);
    PutU16(bytes, 14, 72);
    bytes[65] = 1; // planes
    const int bytesPerLine = width + (width & 1);
    PutU16(bytes, 66, bytesPerLine);
    PutU16(bytes, 68, 1);
    std::vector<unsigned char> row(static_cast<size_t>(bytesPerLine), 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            row[static_cast<size_t>(x)] = pixels[static_cast<size_t>(y * width + x)];
        EncodeRow(bytes, row.data(), bytesPerLine);
    }
    bytes.push_back(12);
    for (size_t i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            bytes.push_back(i < palette.size() ? palette[i][static_cast<size_t>(c)] : 0);
    return bytes;
}

Bytes MakeSolidPcx(int width, int height, Rgb colour) {
    return MakePcx8(width, height,
                    std::vector<unsigned char>(static_cast<size_t>(width * height), 1),
                    {{0, 0, 0}, colour});
}

Bytes MakeDcx(const std::vector<Bytes>& pages) {
    const size_t tableEnd = 4 + 1024 * 4;
    Bytes bytes(tableEnd, 0);
    PutU32(bytes, 0, 0x3ADE68B1);
    for (size_t i = 0; i < pages.size(); ++i) {
        PutU32(bytes, 4 + 4 * i, bytes.size());
        bytes.insert(bytes.end(), pages[i].begin(), pages[i].end());
    }
    return bytes;
}

std::string ViewerPath() {
    return std::string(KOLMIRAS_BINARY_DIR) + "/VORKA.EXE";
}

ViewerRun RunViewer(const std::string& folder, const std::vector<std::string>& arguments) {
    ScratchFolder capture;
    const std::string outputPath = capture.File("stdout"), errorPath = capture.File("stderr");
    const std::string program = ViewerPath();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    ViewerRun run;
    pid_t child = fork();
    if (child < 0)
        return run;
    if (child == 0) {
        setsid();
        int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int in = open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || in < 0 || chdir(folder.c_str()) != 0)
            _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.Output = capture.Read("stdout");
    run.Errors = capture.Read("stderr");
    return run;
}
