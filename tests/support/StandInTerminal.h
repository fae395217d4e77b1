// A terminal played by the test: a program runs on a pseudo-terminal as its
// controlling terminal, and the test answers the questions it sends there as
// a given terminal would (or not at all), records all it writes with the time
// each piece came, and types keys.
#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

struct TerminalProfile {
    // Sent when the program asks each question; empty: that question is not answered.
    std::string KittyAnswer;      // to the kitty graphics query
    std::string VersionAnswer;    // to XTVERSION
    std::string CellSizeAnswer;   // to CSI 16 t
    std::string AttributesAnswer; // to the device attributes, CSI c
    int AnswerDelayMs = 0;        // how long the terminal takes to answer
    int PixelWidth = 0;           // the window size in pixels the pty reports
    int PixelHeight = 0;
};

class StandInTerminal {
  public:
    using Clock = std::chrono::steady_clock;

    StandInTerminal(const TerminalProfile& profile, int rows, int columns);
    ~StandInTerminal(); // kills what still runs
    StandInTerminal(const StandInTerminal&) = delete;
    StandInTerminal& operator=(const StandInTerminal&) = delete;

    // Starts program with arguments (after argv[0]) in folder with the
    // environment given, standard output to outputFile (/dev/null, as kolmiras
    // runs it, when empty).
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& folder, const std::vector<std::string>& environment,
               const std::string& outputFile = "");

    // Reads and answers for up to ms, or until text has been written (when not empty).
    bool RunUntil(const std::string& text, int ms);
    void Type(const std::string& keys);
    // Waits up to ms for the program to end; its exit status, -1 if it did not.
    int WaitForExit(int ms);
    bool Running();

    // Everything written so far, and the time from Start to the first byte of text.
    const std::string& Output() const { return Written; }
    double MillisecondsUntil(const std::string& text) const; // -1 when it never came
    // From Start to the last byte written so far (-1 when none), and to now.
    double MillisecondsToLastByte() const;
    double MillisecondsNow() const;
    // Bytes waiting in the terminal's input that nobody read: what a shell would get next.
    int UnreadInput() const;

  private:
    void Answer();
    void ReadFor(int ms);

    TerminalProfile Profile;
    int Master = -1;
    int Slave = -1;
    pid_t Child = -1;
    int Status = -1;
    Clock::time_point Started;
    std::string Written;
    std::vector<std::pair<size_t, Clock::time_point>> Arrivals; // output size after each read
    size_t QuestionsSeen = 0;     // how far the output has been looked through for questions
    std::vector<size_t> Answered; // where the questions answered were in the output
    std::vector<std::pair<Clock::time_point, std::string>> Due; // answers not yet sent
};
