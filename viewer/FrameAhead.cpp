/*
 * Makes one frame ahead of need on a worker thread. Prepare puts a request in the single slot and
 * raises AskedNumber, Work has PrepareFrame turn it into bytes and then sets FinishedNumber, and
 * Take waits until the two numbers agree. Mutex guards the slot and the numbers but is released
 * while a picture is made; the atomic Cancel is what reaches into that work.
 */
#include "viewer/FrameAhead.h"

#include "viewer/PictureStream.h"
#include "viewer/ShowFrame.h"

#include <new>
#include <utility>

// After false, made may be partly filled and must not be used.
bool PrepareFrame(const ChafaRenderer& renderer, const AheadRequest& request, AheadFrame& made,
                  const std::atomic<bool>* cancel) {
    PictureStream stream;
    std::string error;
    if (!OpenPictureStream(request.File, stream, error))
        return false;
    made.PageCount = stream.MultiPage ? stream.Pages.size() : 0;
    if (stream.MultiPage) {
        if (stream.Pages.empty())
            return false;
        // LastPage can be resolved only now that the pages are known. made.Page holds the real
        // number, which Take compares with the page it wants.
        made.Page = request.Page == AheadRequest::LastPage ? stream.Pages.size() - 1 : request.Page;
        if (made.Page >= stream.Pages.size())
            return false;
        const std::pair<size_t, size_t> page = stream.Pages[made.Page];
        if (!StartStreamImage(stream, page.first, page.second, error))
            return false;
    } else {
        made.Page = 0;
        if (request.Page != 0 && request.Page != AheadRequest::LastPage)
            return false;
        if (!StartStreamImage(stream, 0, stream.FileSize, error))
            return false;
    }
    made.Header = stream.Decoder.Header;
    const CellArea area = ShowArea(renderer, made.Header.Width, made.Header.Height, request.Window,
                                   request.InformationLine);
    if (!ReadForArea(renderer, stream, area, request.Window, made.Shrunk, error, cancel))
        return false;
    // Drawing takes no cancel flag, so this is the last chance to give up before it.
    if (cancel && cancel->load())
        return false;
    made.Frame = renderer.Frame(made.Shrunk, area, request.Window);
    return true;
}

// Worker is the last member declared, so the mutex, conditions and flags exist before the thread
// uses them. The renderer is kept by reference and must outlive this object.
FrameAhead::FrameAhead(const ChafaRenderer& renderer)
    : Renderer(renderer), Worker([this] { Work(); }) {}

FrameAhead::~FrameAhead() {
    {
        std::lock_guard<std::mutex> lock(Mutex);
        Stopping = true;
        Cancel = true;
    }
    Wake.notify_one();
    Worker.join();
}

void FrameAhead::Work() {
    std::unique_lock<std::mutex> lock(Mutex);
    for (;;) {
        Wake.wait(lock, [this] { return Stopping || (Wanted && StartedNumber != AskedNumber); });
        if (Stopping)
            return;
        // Cancel is cleared under the same lock that takes the request. Cleared after the unlock,
        // it could wipe out the signal of a Prepare or Drop that came in between.
        const unsigned number = StartedNumber = AskedNumber;
        const AheadRequest request = Asked;
        Cancel = false;
        lock.unlock();

        AheadFrame made;
        bool ok = false;
        try {
            ok = PrepareFrame(Renderer, request, made, &Cancel);
        } catch (const std::bad_alloc&) {
            // The show reads it again the normal way, and says so there.
        }

        lock.lock();
        // A newer Prepare has raised AskedNumber, or a Drop has cleared Wanted: either way this
        // frame is stale and is thrown away. FinishedNumber is set even after a failure, or Take
        // would wait forever.
        if (number == AskedNumber && Wanted && ok) {
            Result = std::move(made);
            Made = true;
        }
        FinishedNumber = number;
        Done.notify_all();
    }
}

void FrameAhead::DropLocked() {
    Wanted = false;
    Made = false;
    Result = AheadFrame();
    Cancel = true;
}

void FrameAhead::Prepare(const AheadRequest& request) {
    {
        std::lock_guard<std::mutex> lock(Mutex);
        DropLocked();
        Asked = request;
        Wanted = true;
        ++AskedNumber;
    }
    Wake.notify_one();
}

void FrameAhead::Drop() {
    std::lock_guard<std::mutex> lock(Mutex);
    DropLocked();
}

bool FrameAhead::Take(size_t file, size_t page, size_t pageCount, const WindowGeometry& window,
                      bool informationLine, AheadFrame& frame) {
    std::unique_lock<std::mutex> lock(Mutex);
    const bool asked = Wanted && Asked.FileIndex == file &&
                       (Asked.Page == page || Asked.Page == AheadRequest::LastPage) &&
                       SameWindow(Asked.Window, window) && Asked.InformationLine == informationLine;
    if (!asked) {
        DropLocked();
        return false;
    }
    // The wait releases Mutex, so the worker can store its result. A request for LastPage of a
    // 12-page file comes back as page 11, so the real page and count are compared before the frame
    // is handed over.
    Done.wait(lock, [this] { return FinishedNumber == AskedNumber; });
    const bool same = Made && Result.Page == page && Result.PageCount == pageCount;
    if (same)
        frame = std::move(Result);
    DropLocked();
    return same;
}
