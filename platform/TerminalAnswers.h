// Reading a terminal's answers to the questions of what it can draw (the
// kitty graphics query, XTVERSION, the cell size, the device attributes) out
// of what it sends, where key presses may come between them. Fed bytes, so it
// can be driven without a terminal.
#pragma once

#include <cstddef>
#include <string>

struct TerminalAnswers {
    bool Asked = false; // there was a terminal to ask
    // The device attributes came: the terminal speaks VT and has answered all it will.
    bool Answered = false;
    bool Sixel = false;         // the device attributes include 4
    bool KittyGraphics = false; // the graphics query came back OK
    std::string Version;        // XTVERSION's text, such as "XTerm(379)"; empty when not given
    int CellWidth = 0;          // pixels of one character cell; 0 when not given
    int CellHeight = 0;
};

// Answers are taken out of the bytes and noted; every other byte is a key
// press and comes out of TakeKeys as it went in, in order. Answers are looked
// for from Listen() until the device attributes, which are asked last, come;
// before and after that every byte is a key.
class TerminalAnswerParser {
  public:
    void Listen();
    void Feed(const char* bytes, size_t count);
    // A pause passed with nothing more: what is held as the start of an
    // answer was typed after all.
    void PauseElapsed();
    std::string TakeKeys();

    bool Listening() const { return Expecting; }
    // True while bytes are held that may still become an answer.
    bool Holding() const { return !Pending.empty(); }
    const TerminalAnswers& Answers() const { return Heard; }

  private:
    void Parse();
    // Each returns false while what is held is too short to tell.
    bool ParseEscape();
    bool ParseControlString();
    bool ParseCsi();
    void PassOn(size_t count);
    void Take(size_t count);

    bool Expecting = false;
    std::string Pending;
    std::string Keys;
    TerminalAnswers Heard;
};
