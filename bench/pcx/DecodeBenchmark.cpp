// Decode throughput of the PCX decoder, in bytes of decoded RGB per second,
// next to memcpy of as many bytes: no decoder that writes its picture out once
// can beat that. Each PCX file named on the command line is one case; with
// none, a 4000x3000 24-bit picture made in memory is.
//   bench_pcx_decode [--benchmark_... flags] [FILE.PCX...]
//
// Cases for each picture:
//   decode/NAME        DecodePcx into a new picture, as the viewer does for each one;
//   memcpy/NAME        memcpy of the decoded size into a buffer already in memory;
//   memcpy_fresh/NAME  the same into newly allocated memory with the decoder's
//                      huge-page hint, so its page faults are counted as well.
#include "bench/pcx/SyntheticPcx.h"
#include "viewer/pcx/HugePages.h"
#include "viewer/pcx/PcxDecoder.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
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
        AdviseHugePages(target.get(), size);
        std::memcpy(target.get(), decodeCase->Rgb.data(), size);
        benchmark::DoNotOptimize(target.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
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
