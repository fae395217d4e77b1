// libFuzzer target: any command tail, through the whole launcher on the
// in-memory platform, against a reference built from the rules below written
// out as tables: the interpreter must be given exactly the command the rules
// make of the tail, or nothing when they ask for help.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "launcher/ProgramFlow.h"
#include "launcher/ProgramState.h"
#include "platform/memory/MemoryPlatform.h"

namespace {

// Reading the tail: these blanks before the first word are skipped, and only
// the letters a to z are made capitals.
const std::string LeadingBlanks = " \t";

// Splitting it into words: exactly these bytes end a word; a tab does not.
const std::string Separators = " /-";
// The words kept; scanning stops once the last of them has its first byte.
constexpr size_t WordCapacity = 10;

// Scanning each word, the rules tried in this order; a later word overrides.
enum class Effect { AsksForHelp, SetsWait, SetsFile };
struct OptionRule {
    const char* Marker; // found anywhere in the word, first occurrence
    Effect Does;        // what the rest of the word after the marker becomes
};
const OptionRule OptionRules[] = {
    {"?", Effect::AsksForHelp},
    {"T:", Effect::SetsWait},
    {"F:", Effect::SetsFile},
};
const std::string WaitSuffix = "00";
const std::string DefaultWait = "500";
const std::string DefaultFile = "*.pcx";

// Bytes refused in an option, as they would redirect, pipe or end the command.
bool RefusedByte(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || byte == '<' || byte == '>' || byte == '|';
}

struct Expected {
    bool Help = false;
    std::string Command;
};

std::string UpperCasedTail(const std::string& raw) {
    std::string tail = raw.substr(std::min(raw.size(), raw.find_first_not_of(LeadingBlanks)));
    for (char& c : tail)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return tail;
}

std::vector<std::string> WordsOf(const std::string& tail) {
    std::vector<std::string> words;
    bool inWord = false;
    for (char c : tail) {
        const bool separator = Separators.find(c) != std::string::npos;
        if (!separator && !inWord)
            words.emplace_back();
        if (!separator)
            words.back() += c;
        inWord = !separator;
        if (words.size() == WordCapacity)
            break;
    }
    return words;
}

bool HoldsRefusedByte(const std::string& text) {
    for (char c : text)
        if (RefusedByte(static_cast<unsigned char>(c)))
            return true;
    return false;
}

Expected ExpectedFor(const std::string& rawTail) {
    std::string wait;
    std::string file;
    for (const std::string& word : WordsOf(UpperCasedTail(rawTail))) {
        for (const OptionRule& rule : OptionRules) {
            const size_t at = word.find(rule.Marker);
            if (at == std::string::npos)
                continue;
            const std::string rest = word.substr(at + std::string(rule.Marker).size());
            if (rule.Does == Effect::AsksForHelp)
                return {true, ""};
            if (rule.Does == Effect::SetsWait)
                wait = rest + WaitSuffix;
            else
                file = rest;
        }
    }
    if (wait.empty())
        wait = DefaultWait;
    if (file.empty())
        file = DefaultFile;
    if (HoldsRefusedByte(wait) || HoldsRefusedByte(file))
        return {true, ""};
    return {false, "VORKA.EXE/w:" + wait + " " + file + ">nul"};
}

void Check(const Expected& expected) {
    if (expected.Help) {
        if (!Memory.Execs.empty())
            std::abort();
        return;
    }
    if (Memory.Execs.size() != 1)
        std::abort();
    const ExecRecord& launch = Memory.Execs.front();
    if (launch.Program != "/bin/command" ||
        launch.Arguments != std::vector<Text>{"/C", expected.Command})
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryPlatformReset();
    ResetProgramState();
    const std::string tail(reinterpret_cast<const char*>(data), size);
    Memory.CommandTail = tail;
    Memory.Files = {"VORKA.EXE"};
    Memory.Environment = {"COMSPEC=/bin/command"};
    TypeKey(Memory.TypedLater, '\r');
    KolmirasMain();
    Check(ExpectedFor(tail));
    return 0;
}
