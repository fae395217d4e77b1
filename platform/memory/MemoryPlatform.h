// The platform in memory, for tests: a scripted keyboard, a listed current
// directory and environment, and a record of every program run.
#pragma once

#include <deque>
#include <vector>

#include "common/Text.h"
#include "platform/ScreenModel.h"

struct ExecRecord {
    Text Program;
    std::vector<Text> Arguments;
    ScreenModel ScreenAtLaunch;
};

struct MemoryPlatformState {
    Text CommandTail;
    std::vector<Text> Environment;
    Text DefaultInterpreter = "/usr/libexec/kolmiras/kolmiras-command";
    std::vector<Text> Files;       // entries of the current directory that are files
    std::vector<Text> Directories; // and those that are directories

    // Bytes as direct console input hands them out (an extended key is 00h, scan).
    std::deque<int> TypedAhead; // waiting before the program looks
    std::deque<int> TypedLater; // arrive once the program has found the buffer empty
    bool NoKeyboard = false;

    std::vector<ExecRecord> Execs;
    int BellsRung = 0;
    int BellsRungBeforeFirstEmptyPoll = -1; // -1 until the program first finds no key
    int EmptyPolls = 0;
};

extern MemoryPlatformState Memory;

// A fresh platform: empty directory, no keys, a blank screen model.
void MemoryPlatformReset();

// Queues an extended key (00h, scan code) or a plain key as bytes.
void TypeKey(std::deque<int>& keys, int code, int scan = 0);
