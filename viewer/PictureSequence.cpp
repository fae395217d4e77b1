/*
 * Walks through the pictures of a list of files, keeping one file open at a time and remembering
 * by file and page what failed or was set aside. Move searches from Place and changes it only when
 * a picture is found. A search can leave another file open, so StartRows opens the file of Place
 * again if needed before its rows are read. MoveToShowable repeats the move until the loader
 * accepts a picture, setting aside those refused with a reason. Reports and set-aside marks go to
 * Place, so a move must have found a picture first.
 */
#include "viewer/PictureSequence.h"

#include "common/Text.h"

#include <algorithm>
#include <new>

namespace {

constexpr size_t AllPages = static_cast<size_t>(-1);

} // namespace

// States is sized from Files, which is declared first and so already filled; the parameter has
// been moved from by then.
PictureSequence::PictureSequence(std::vector<MatchedFile> files)
    : Files(std::move(files)), States(Files.size()) {}

std::string PictureSequence::Name() const {
    const std::string& file = FileName();
    return Place.PageCount > 0 ? file + " page " + std::to_string(Place.Page + 1) : file;
}

bool PictureSequence::MayHold(size_t file) const {
    const FileState& state = States[file];
    if (state.Unreadable)
        return false;
    // A file read before whose every page is set aside need not be read again.
    const std::vector<bool>& aside = state.PageSetAside;
    // Empty flags mean no pages are known yet, so the file still has to be tried.
    return aside.empty() || std::find(aside.begin(), aside.end(), false) != aside.end();
}

bool PictureSequence::Hold(size_t file, std::vector<std::string>& messages) {
    std::string error;
    if (Open(file, error))
        return true;
    messages.push_back(VisibleText(Files[file].ShownName) + ": " + error);
    return false;
}

bool PictureSequence::Open(size_t file, std::string& error) {
    if (file == HeldFile)
        return true;
    // The file held before goes first: one file open at a time.
    HeldFile = NoFile;
    Pages.clear();

    FileState& state = States[file];
    if (!OpenPictureStream(Files[file], Stream, error)) {
        // HeldFile stays NoFile here, so a file that failed is not taken for the held one; MayHold
        // then keeps later moves from trying it and repeating the message.
        state.Unreadable = true;
        return false;
    }
    MultiPage = Stream.MultiPage;
    // A single picture becomes one page at offset 0 spanning the file, so the searches and
    // StartRows treat both kinds alike.
    Pages = MultiPage ? Stream.Pages : std::vector<std::pair<size_t, size_t>>{{0, Stream.FileSize}};
    // A file read again keeps what was learnt of its pages, whatever it holds now.
    if (state.PageSetAside.size() < Pages.size()) {
        // The flags only grow, so they may outnumber Pages but never fall short of it, and an
        // index below Pages.size() is in range.
        state.PageSetAside.resize(Pages.size(), false);
        state.PageReported.resize(Pages.size(), false);
    }
    HeldFile = file;
    return true;
}

bool PictureSequence::FindForward(size_t file, size_t page, std::vector<std::string>& messages) {
    for (; file < Files.size(); ++file, page = 0) {
        if (!MayHold(file) || !Hold(file, messages))
            continue;
        const std::vector<bool>& aside = States[file].PageSetAside;
        // page may already equal Pages.size(): Next from page index 2 of 3 asks for 3, finds
        // nothing here and goes on to page 0 of the following file.
        for (; page < Pages.size(); ++page) {
            if (aside[page])
                continue;
            Place = {file, page, MultiPage ? Pages.size() : 0};
            Placed = true;
            return true;
        }
    }
    return false;
}

// Looks at the pages before pagesBefore of file, last first, then at the
// files before it from their last page.
bool PictureSequence::FindBackward(size_t file, size_t pagesBefore,
                                   std::vector<std::string>& messages) {
    // after is one more than the file's index, so the unsigned count can end at 0 once file 0 has
    // been searched.
    for (size_t after = file + 1; after > 0; --after, pagesBefore = AllPages) {
        const size_t at = after - 1;
        if (!MayHold(at) || !Hold(at, messages))
            continue;
        const std::vector<bool>& aside = States[at].PageSetAside;
        // min turns AllPages into the real page count. Going back from a first page gives
        // pagesBefore 0, so this loop is skipped and the file before is searched.
        for (size_t page = std::min(pagesBefore, Pages.size()); page > 0; --page) {
            if (aside[page - 1])
                continue;
            Place = {at, page - 1, MultiPage ? Pages.size() : 0};
            Placed = true;
            return true;
        }
    }
    return false;
}

bool PictureSequence::Move(PictureMove move, std::vector<std::string>& messages) {
    if (Files.empty())
        return false;
    if (!Placed && move == PictureMove::Next)
        move = PictureMove::First;
    switch (move) {
    case PictureMove::First:
        return FindForward(0, 0, messages);
    case PictureMove::Last:
        return FindBackward(Files.size() - 1, AllPages, messages);
    case PictureMove::Next:
        return FindForward(Place.File, Place.Page + 1, messages);
    case PictureMove::Previous:
        return Placed && FindBackward(Place.File, Place.Page, messages);
    }
    return false;
}

// Works from Place alone, without opening a file or looking at set-aside marks, so a later move
// may land elsewhere.
bool PictureSequence::PlaceAhead(bool back, size_t& file, size_t& page) const {
    if (!Placed)
        return false;
    if (back) {
        if (Place.PageCount > 0 && Place.Page > 0) {
            file = Place.File;
            page = Place.Page - 1;
            return true;
        }
        if (Place.File == 0)
            return false;
        file = Place.File - 1;
        page = LastPage;
        return true;
    }
    if (Place.PageCount > 0 && Place.Page + 1 < Place.PageCount) {
        file = Place.File;
        page = Place.Page + 1;
        return true;
    }
    if (Place.File + 1 >= Files.size())
        return false;
    file = Place.File + 1;
    page = 0;
    return true;
}

bool PictureSequence::StartRows(std::string& error) {
    if (!Open(Place.File, error))
        return false;
    // The file opened again may hold fewer pages now.
    if (Place.Page >= Pages.size()) {
        error = "page lies outside the file";
        return false;
    }
    const std::pair<size_t, size_t> page = Pages[Place.Page];
    if (!StartStreamImage(Stream, page.first, page.second, error))
        return false;
    DecodedHeader = Stream.Decoder.Header;
    return true;
}

void PictureSequence::ReportLine(const std::string& line, std::vector<std::string>& messages) {
    // One flag covers warnings and refusals alike: a picture whose warning was given is later set
    // aside without a second line.
    std::vector<bool>& reported = States[Place.File].PageReported;
    if (reported[Place.Page])
        return;
    reported[Place.Page] = true;
    messages.push_back(line);
}

void PictureSequence::Report(const std::string& message, std::vector<std::string>& messages) {
    ReportLine(VisibleText(Name()) + ": " + message, messages);
}

void PictureSequence::SetAsideForMemory(std::vector<std::string>& messages) {
    States[Place.File].PageSetAside[Place.Page] = true;
    ReportLine("not enough memory for " + VisibleText(Name()), messages);
}

void PictureSequence::SetAside(const std::string& reason, std::vector<std::string>& messages) {
    States[Place.File].PageSetAside[Place.Page] = true;
    Report(reason, messages);
}

bool MoveToShowable(PictureSequence& pictures, PictureMove move, const PictureLoader& load,
                    std::vector<std::string>& messages) {
    // Move changes Place for each picture it finds, refused ones included, so the starting place
    // is kept for Return.
    const PictureSequence::PicturePlace shown = pictures.Where();
    for (;;) {
        if (!pictures.Move(move, messages)) {
            pictures.Return(shown);
            return false;
        }
        std::string warning, error;
        bool loaded = false;
        try {
            loaded = load(pictures, warning, error);
        } catch (const std::bad_alloc&) {
            pictures.SetAsideForMemory(messages);
        }
        if (loaded) {
            if (!warning.empty())
                pictures.Report(warning, messages);
            return true;
        }
        if (!error.empty())
            pictures.SetAside(error, messages);
        // A jump that landed on a picture that does not decode goes on inward.
        if (move == PictureMove::First)
            move = PictureMove::Next;
        if (move == PictureMove::Last)
            move = PictureMove::Previous;
    }
}
