// The pictures of a show and where it stands among them: each matched file,
// and each page of a DCX file, in order. Only the file of the picture reached
// is held open, and it is read in pieces as its picture is decoded, so the
// show holds the pictures it decodes, not their files; going back opens a
// file again rather than keeping every picture seen. Pictures that cannot be
// shown are remembered and passed over in both directions.
#pragma once

#include "viewer/PatternMatch.h"
#include "viewer/PictureStream.h"
#include "viewer/pcx/PcxDecoder.h"
#include "viewer/pcx/PcxHeader.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

enum class PictureMove { Next, Previous, First, Last };

class PictureSequence {
  public:
    struct PicturePlace {
        size_t File = 0;
        size_t Page = 0;
        size_t PageCount = 0; // 0: not a multi-page file
    };

    explicit PictureSequence(std::vector<MatchedFile> files);

    // Moves to the nearest picture that way that is not set aside, reading its
    // file when another one is held. A file that cannot be read, or whose
    // page table is broken, adds a line to messages (once) and is passed over.
    // False when there is no such picture; the place is then kept. Next
    // before any move is First.
    bool Move(PictureMove move, std::vector<std::string>& messages);
    bool Next(std::vector<std::string>& messages) { return Move(PictureMove::Next, messages); }

    // The header of the picture last decoded.
    const PcxHeader& Header() const { return DecodedHeader; }
    // Makes the picture reached by the last move that found one ready to be
    // read a row at a time from Rows(), opening its file again when another
    // is held; false with a short lower-case reason when it cannot be.
    bool StartRows(std::string& error);
    PictureStream& Rows() { return Stream; }
    // The place reached, and a way back to it: a move that passes over
    // pictures set aside and then finds none leaves the show where it stood.
    PicturePlace Where() const { return Place; }
    void Return(const PicturePlace& place) { Place = place; }
    // The place one step forward or back (Next or Previous) would reach were
    // every picture on the way shown, for making it ready ahead: the page
    // back from a file's first page is LastPage of the file before,
    // whose pages may not be known yet. False at either end.
    static constexpr size_t LastPage = static_cast<size_t>(-1);
    bool PlaceAhead(bool back, size_t& file, size_t& page) const;
    const MatchedFile& File(size_t file) const { return Files[file]; }
    const std::string& FileName() const { return Files[Place.File].ShownName; }
    size_t FileNumber() const { return Place.File + 1; }
    size_t FileCount() const { return Files.size(); }
    // Counted from 1 within a DCX file; 0 for a single picture.
    size_t PageNumber() const { return Place.PageCount > 0 ? Place.Page + 1 : 0; }
    size_t PageCount() const { return Place.PageCount; }
    // For messages: "A.PCX", "B.DCX page 2".
    std::string Name() const;

    // The picture reached gives message (its warning, say) the first time only.
    void Report(const std::string& message, std::vector<std::string>& messages);
    // The picture reached cannot be shown: reason goes to messages with its
    // name, and every later move passes it over.
    void SetAside(const std::string& reason, std::vector<std::string>& messages);
    // The same for a picture that does not fit in memory: "not enough memory
    // for NAME".
    void SetAsideForMemory(std::vector<std::string>& messages);

  private:
    // What is known of a file once it has been read.
    struct FileState {
        bool Unreadable = false;
        std::vector<bool> PageSetAside; // empty until the file is read
        std::vector<bool> PageReported;
    };

    void ReportLine(const std::string& line, std::vector<std::string>& messages);
    bool Hold(size_t file, std::vector<std::string>& messages);
    bool Open(size_t file, std::string& error);
    bool MayHold(size_t file) const;
    bool FindForward(size_t file, size_t page, std::vector<std::string>& messages);
    bool FindBackward(size_t file, size_t pagesBefore, std::vector<std::string>& messages);

    std::vector<MatchedFile> Files;
    std::vector<FileState> States;
    bool Placed = false;
    PicturePlace Place;
    static constexpr size_t NoFile = static_cast<size_t>(-1);
    size_t HeldFile = NoFile;
    PictureStream Stream;                         // the file held
    std::vector<std::pair<size_t, size_t>> Pages; // offset and size of each picture in it
    bool MultiPage = false;
    PcxHeader DecodedHeader;
};

// Makes the picture reached ready to show, with a warning to give the first
// time it is shown or "". False with a short reason when it cannot be shown;
// may throw std::bad_alloc when its picture does not fit in memory.
using PictureLoader =
    std::function<bool(PictureSequence& pictures, std::string& warning, std::string& error)>;

// Moves as asked to the nearest picture that load makes ready; pictures it
// refuses, or that do not fit in memory, are set aside with their reason on
// the way, and a picture's warning is reported. A jump to the first or last
// picture that lands on one that is refused goes on inward. False when no
// picture that loads lies that way.
bool MoveToShowable(PictureSequence& pictures, PictureMove move, const PictureLoader& load,
                    std::vector<std::string>& messages);
