// Decode throughput of the PCX decoder, in bytes of decoded RGB per second,
// next to memcpy of as many bytes: no decoder that writes its picture out once
// can beat that. Each PCX file named on the command line is one case; with
// none, a 4000x3000 24-bit picture made in memory is.
//   bench_pcx_decode [--benchmark_... flags] [FILE.PCX...]
//
// Cases for each picture:
//   decode/NAME        DecodePcx into a new picture, as the show does for each one;
//   memcpy/NAME        memcpy of the decoded size into a buffer already in memory;
//   memcpy_fresh/NAME  the same into newly allocated memory, so its page
//                      faults are counted as well.
// The speed tricks beside their plain paths, each case the same work but
// for one trick:
//   ppm/NAME                 /o:'s work: rows through the row pipeline into a
//                            new file in the current folder;
//   ppm_one_thread/NAME      the same on one thread (RunRowsInOrder);
//   ppm_byte_scan/NAME       the same, scan lines read a byte at a time.
#include "bench/pcx/SyntheticPcx.h"
#include "viewer/RowPipeline.h"
#include "viewer/pcx/PcxDecoder.h"
#include "viewer/pcx/PcxRowDecoder.h"
#include "viewer/pcx/PpmWriter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr int SyntheticWidth = 4000;
constexpr int SyntheticHeight = 3000;
constexpr std::uint32_t SyntheticSeed = 42;

struct DecodeCase {
    std::string Name;
    std::vector<unsigned char> File;
    std::vector<unsigned char> Rgb; // decoded once beforehand: the memcpy source
};

bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Decodes the file once, so a broken file is reported before any timing.
bool PrepareCase(DecodeCase& decodeCase, std::string& error) {
    PcxPicture picture;
    if (!DecodePcx(decodeCase.File.data(), decodeCase.File.size(), picture, error))
        return false;
    if (!picture.Warning.empty()) {
        error = picture.Warning;
        return false;
    }
    decodeCase.Rgb = std::move(picture.Rgb);
    return true;
}

void BenchDecode(benchmark::State& state, const DecodeCase* decodeCase) {
    std::string error;
    for (auto _ : state) {
        PcxPicture picture;
        if (!DecodePcx(decodeCase->File.data(), decodeCase->File.size(), picture, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(picture.Rgb.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(decodeCase->Rgb.size()));
}

void BenchMemcpyWarm(benchmark::State& state, const DecodeCase* decodeCase) {
    const size_t size = decodeCase->Rgb.size();
    std::vector<unsigned char> target(size, 0);
    for (auto _ : state) {
        std::memcpy(target.data(), decodeCase->Rgb.data(), size);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void BenchMemcpyFresh(benchmark::State& state, const DecodeCase* decodeCase) {
    const size_t size = decodeCase->Rgb.size();
    for (auto _ : state) {
        std::unique_ptr<unsigned char[]> target(new unsigned char[size]);
        std::memcpy(target.get(), decodeCase->Rgb.data(), size);
        benchmark::DoNotOptimize(target.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

enum class PpmWay { AsViewer, OneThread, ByteScan };

// In the current folder, as /o:FILE writes it.
constexpr char PpmFileName[] = "bench_pcx_decode.ppm";

bool WriteAll(int fd, const unsigned char* bytes, size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

void BenchPpm(benchmark::State& state, const DecodeCase* decodeCase, PpmWay way) {
    std::string error;
    for (auto _ : state) {
        // A new file each time, as /o: makes: ext4 writes a truncated or
        // replaced file's data out at once, which would time the disk.
        unlink(PpmFileName);
        const int fd = open(PpmFileName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            state.SkipWithError("cannot make the PPM file");
            break;
        }
        PcxRowDecoder decoder;
        StartPcxRows(decodeCase->File.data(), decodeCase->File.size(), decoder, error);
        const PcxHeader& header = decoder.Header;
        const std::string ppmHeader = PpmHeader(header.Width, header.Height);
        WriteAll(fd, reinterpret_cast<const unsigned char*>(ppmHeader.data()), ppmHeader.size());
        const LineSource nextLine = [&](unsigned char* line) {
            if (way != PpmWay::ByteScan)
                return ReadNextPcxLine(decoder, line);
            if (decoder.RowsDone >= header.Height ||
                !ReadScanLineByteByByte(decoder.Reader, line, decoder.Line.size()))
                return false;
            ++decoder.RowsDone;
            return true;
        };
        const LineExpander expand = [&](const unsigned char* line, unsigned char* rgb) {
            ExpandScanLine(decoder.Expander, line, rgb);
        };
        const BatchSink sink = [&](const unsigned char* rgb, size_t bytes) {
            WriteAll(fd, rgb, bytes);
        };
        const size_t rowBytes = static_cast<size_t>(header.Width) * 3;
        if (way == PpmWay::OneThread)
            RunRowsInOrder(header.Height, decoder.Line.size(), rowBytes, nextLine, expand, sink);
        else
            RunRowPipeline(header.Height, decoder.Line.size(), rowBytes, nextLine, expand, sink);
        close(fd);
    }
    unlink(PpmFileName);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(decodeCase->Rgb.size()));
}

void RegisterCase(const DecodeCase* decodeCase) {
    benchmark::RegisterBenchmark(("decode/" + decodeCase->Name).c_str(), BenchDecode, decodeCase)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("memcpy/" + decodeCase->Name).c_str(), BenchMemcpyWarm,
                                 decodeCase)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("memcpy_fresh/" + decodeCase->Name).c_str(), BenchMemcpyFresh,
                                 decodeCase)
        ->UseRealTime();
    const std::pair<const char*, PpmWay> ways[] = {{"ppm/", PpmWay::AsViewer},
                                                   {"ppm_one_thread/", PpmWay::OneThread},
                                                   {"ppm_byte_scan/", PpmWay::ByteScan}};
    for (const auto& [prefix, way] : ways)
        benchmark::RegisterBenchmark((prefix + decodeCase->Name).c_str(), BenchPpm, decodeCase, way)
            ->UseRealTime();
}

} // namespace

int main(int argc, char** argv) {
    // Takes out the flags it knows; what is left names the pictures.
    benchmark::Initialize(&argc, argv);
    std::vector<DecodeCase> cases;
    for (int i = 1; i < argc; ++i) {
        DecodeCase decodeCase;
        decodeCase.Name = BaseName(argv[i]);
        if (!ReadFileBytes(argv[i], decodeCase.File)) {
            std::fprintf(stderr, "%s: cannot read the file\n", argv[i]);
            return 1;
        }
        cases.push_back(std::move(decodeCase));
    }
    if (cases.empty()) {
        DecodeCase synthetic;
        synthetic.Name = "synthetic-4000x3000-24bit";
        synthetic.File = MakeSyntheticPcx(SyntheticWidth, SyntheticHeight, SyntheticSeed);
        cases.push_back(std::move(synthetic));
    }
    for (DecodeCase& decodeCase : cases) {
        std::string error;
        if (!PrepareCase(decodeCase, error)) {
            std::fprintf(stderr, "%s: %s\n", decodeCase.Name.c_str(), error.c_str());
            return 1;
        }
    }
    // Registered only once the vector is complete: each case's address stays put.
    for (const DecodeCase& decodeCase : cases)
        RegisterCase(&decodeCase);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
