// The show's next picture made ready on a second thread while the one shown
// waits: read, shrunk and drawn into its bytes for the window as it is, so
// that a key or the timer shows it in about the time of the write. One
// picture ahead, in one slot: a frame asked for another picture, window or
// information line is dropped, and the show then draws the normal way.
#pragma once

#include "viewer/ChafaRender.h"
#include "viewer/Fit.h"
#include "viewer/PatternMatch.h"
#include "viewer/PictureSequence.h"
#include "viewer/pcx/PcxDecoder.h"
#include "viewer/pcx/PcxHeader.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

// Which picture to make ready, and for what.
struct AheadRequest {
    static constexpr size_t LastPage = PictureSequence::LastPage;

    size_t FileIndex = 0; // its place among the show's files
    MatchedFile File;
    size_t Page = 0; // within a DCX file, or LastPage; 0 for a single picture
    WindowGeometry Window;
    bool InformationLine = false;
};

// A picture made ready: where it lies, its header, the picture shrunk for
// its cells (its Warning to be given when it is shown) and its frame.
struct AheadFrame {
    size_t Page = 0;
    size_t PageCount = 0; // 0: not a multi-page file
    PcxHeader Header;
    PcxPicture Shrunk;
    std::string Frame;
};

// Makes the picture of request ready, as the show draws it; false when it
// cannot be read, or when cancel is set while it is. May throw
// std::bad_alloc.
bool PrepareFrame(const ChafaRenderer& renderer, const AheadRequest& request, AheadFrame& made,
                  const std::atomic<bool>* cancel = nullptr);

class FrameAhead {
  public:
    explicit FrameAhead(const ChafaRenderer& renderer);
    // Stops the work under way at its next scan line and waits for it.
    ~FrameAhead();
    FrameAhead(const FrameAhead&) = delete;
    FrameAhead& operator=(const FrameAhead&) = delete;

    // Starts on request, dropping what was made or asked before.
    void Prepare(const AheadRequest& request);
    // Drops what was made or asked.
    void Drop();
    // The frame for the picture at file and page (of pageCount) in window
    // with the line shown or not, waiting for it when it is under way; false,
    // and everything dropped, when what was asked is another or could not be
    // made.
    bool Take(size_t file, size_t page, size_t pageCount, const WindowGeometry& window,
              bool informationLine, AheadFrame& frame);

  private:
    void Work();
    void DropLocked();

    const ChafaRenderer& Renderer;
    std::mutex Mutex;
    std::condition_variable Wake; // a request or the end for the worker
    std::condition_variable Done; // a request finished, for Take
    AheadRequest Asked;
    bool Wanted = false;        // Asked is still wanted
    unsigned AskedNumber = 0;   // counts requests
    unsigned StartedNumber = 0; // the request the worker took last
    unsigned FinishedNumber = 0;
    bool Made = false; // Result holds the frame of the request last asked
    AheadFrame Result;
    bool Stopping = false;
    std::atomic<bool> Cancel{false};
    std::thread Worker;
};
