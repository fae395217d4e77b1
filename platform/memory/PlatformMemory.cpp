/*
 * Serves keyboard, display and DOS calls from one global state that a test fills beforehand and
 * inspects afterwards. Presenting draws nothing: it only moves pending bells into the running
 * total.
 */
#include "platform/Dos.h"
#include "platform/Keyboard.h"
#include "platform/Platform.h"
#include "platform/memory/MemoryPlatform.h"

MemoryPlatformState Memory;

namespace {

// A test whose program waits for more keys than were scripted ends instead of
// hanging: after this many empty looks the keyboard counts as closed.
constexpr int EmptyPollsBeforeClosed = 1000;

} // namespace

void MemoryPlatformReset() {
    Memory = MemoryPlatformState();
    ResetScreenModel();
}

// Code 0 with scan 72 queues the two bytes 0 and 72; for any other code the scan is ignored.
void TypeKey(std::deque<int>& keys, int code, int scan) {
    keys.push_back(code);
    if (code == 0)
        keys.push_back(scan);
}

bool PlatformStart(int, char**) {
    return true;
}

void PlatformEnd() {
    DisplayPresent();
}

bool DisplayPresent() {
    Memory.BellsRung += Screen.PendingBells;
    Screen.PendingBells = 0;
    return true;
}

int KeyboardDirectInput() {
    if (!Memory.TypedAhead.empty()) {
        int byte = Memory.TypedAhead.front();
        Memory.TypedAhead.pop_front();
        return byte;
    }
    // Presenting first lets the count below include bells rung before this look.
    DisplayPresent();
    if (Memory.BellsRungBeforeFirstEmptyPoll < 0)
        Memory.BellsRungBeforeFirstEmptyPoll = Memory.BellsRung;
    ++Memory.EmptyPolls;
    // Keys typed later arrive after this look found nothing.
    Memory.TypedAhead.swap(Memory.TypedLater);
    Memory.TypedLater.clear();
    // Even if later keys have just been moved in, this look reports none; the next one returns
    // them.
    return -1;
}

// Waiting keys keep the keyboard open, even with NoKeyboard set.
bool KeyboardClosed() {
    return Memory.TypedAhead.empty() &&
           (Memory.NoKeyboard || Memory.EmptyPolls >= EmptyPollsBeforeClosed);
}

Text DosCommandTail() {
    return Memory.CommandTail;
}

std::vector<Text> DosEnvironment() {
    return Memory.Environment;
}

Text DosDefaultInterpreter() {
    return Memory.DefaultInterpreter;
}

bool DosFindFirst(const Text& name) {
    for (const Text& file : Memory.Files)
        if (SameIgnoringCase(file, name))
            return true;
    return false;
}

void DosExec(const Text& program, const std::vector<Text>& arguments) {
    // Pending bells are counted before the screen is copied, so the record holds none.
    DisplayPresent();
    Memory.Execs.push_back(ExecRecord{program, arguments, Screen});
}
