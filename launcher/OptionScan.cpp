/*
 * Turns the split words into the viewer's command. The functions share WaitText and FileText, so
 * the order matters: scan, fill in defaults, check, then build.
 */
#include "launcher/OptionScan.h"

#include "launcher/ProgramState.h"

namespace {

// The rest of word after the first occurrence of option, or false when absent.
bool OptionValue(const Text& word, const Text& option, Text& value) {
    int position = Instr(word, option);
    if (position == 0)
        return false;
    // Instr counts from 1, with 0 for absent: in "T:5" position 1 plus length 2 gives 3, where "5"
    // starts.
    value = Mid(word, position + static_cast<int>(option.size()));
    return true;
}

bool IsSafeText(const Text& text) {
    for (char c : text) {
        // Where char is signed, bytes from 80h up would be negative and refused as control bytes.
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || c == '<' || c == '>' || c == '|')
            return false;
    }
    return true;
}

} // namespace

bool ScanOptions() {
    const Integer count = WordCount;
    for (Integer i = 1; i <= count; ++i) {
        const Text& word = Words[static_cast<size_t>(i - 1)];
        if (Instr(word, "?") != 0) {
            ViewerFound = True;
            return false;
        }
        Text value;
        // T:5 becomes "500"; a bare T: becomes "00", which is not empty and so keeps the default
        // out.
        if (OptionValue(word, "T:", value))
            WaitText = value + "00";
        if (OptionValue(word, "F:", value))
            FileText = value;
    }
    return true;
}

void ApplyDefaults() {
    if (WaitText.empty())
        WaitText = DefaultWaitText;
    if (FileText.empty())
        FileText = DefaultFileText;
}

bool OptionsAreSafe() {
    return IsSafeText(WaitText) && IsSafeText(FileText);
}

Text ViewerCommand() {
    return ViewerName + "/w:" + WaitText + " " + FileText + ">nul";
}
