#include "viewer/RowPipeline.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Batches of about this many bytes of RGB (or of scan lines, when those are
// longer) stay in the processor's cache between being made and being
// written, and need few writes.
constexpr size_t BatchBytes = size_t(1) << 18;
// Batches in flight between the threads: enough that neither waits for the
// other's uneven moments.
constexpr size_t SlotCount = 4;
// A second thread is worth starting for this many batches or more.
constexpr size_t PipelinedBatches = 4;
// The second thread writes this many batches at a time: Linux takes a file's
// data into its page cache in large pieces when the writes are large, and a
// mebibyte at a time writes a file in two thirds of the time a quarter does.
constexpr size_t BatchesPerWrite = 4;

struct Shape {
    int Height;
    size_t LineBytes, RowBytes, RowsPerBatch;
};

// Scan lines handed from one thread to the other.
struct Slot {
    std::vector<unsigned char> Lines;
    size_t Count = 0;  // lines in it
    bool Last = false; // no lines after these
};

// Slots are filled and emptied in turn; each side waits for the other only
// when all slots are full or all are empty.
struct Handoff {
    std::mutex Lock;
    std::condition_variable Changed;
    size_t Filled = 0, Emptied = 0; // slots handed over and given back, in all
};

// Fills slot with the next batch of lines and counts them off rowsLeft; true
// when there will be no more: the lines have ended or every row is done.
bool FillSlot(Slot& slot, const Shape& shape, size_t& rowsLeft, const LineSource& nextLine) {
    const size_t rows = std::min(shape.RowsPerBatch, rowsLeft);
    slot.Count = 0;
    while (slot.Count < rows && nextLine(slot.Lines.data() + slot.Count * shape.LineBytes))
        ++slot.Count;
    rowsLeft -= slot.Count;
    return slot.Count < rows || rowsLeft == 0;
}

void ExpandSlot(const Slot& slot, const Shape& shape, const LineExpander& expand,
                unsigned char* rgb) {
    for (size_t line = 0; line < slot.Count; ++line)
        expand(slot.Lines.data() + line * shape.LineBytes, rgb + line * shape.RowBytes);
}

// As many rows at a time as rgb holds.
void WriteBlackRows(size_t rows, const Shape& shape, std::vector<unsigned char>& rgb,
                    const BatchSink& write) {
    std::fill(rgb.begin(), rgb.end(), 0);
    const size_t most = rgb.size() / shape.RowBytes;
    while (rows > 0) {
        const size_t batch = std::min(rows, most);
        write(rgb.data(), batch * shape.RowBytes);
        rows -= batch;
    }
}

void RunInOrder(const Shape& shape, const LineSource& nextLine, const LineExpander& expand,
                const BatchSink& write) {
    Slot slot;
    slot.Lines.resize(shape.RowsPerBatch * shape.LineBytes);
    std::vector<unsigned char> rgb(shape.RowsPerBatch * shape.RowBytes);
    size_t rowsLeft = static_cast<size_t>(shape.Height);
    bool ended = rowsLeft == 0;
    while (!ended) {
        ended = FillSlot(slot, shape, rowsLeft, nextLine);
        ExpandSlot(slot, shape, expand, rgb.data());
        write(rgb.data(), slot.Count * shape.RowBytes);
    }
    WriteBlackRows(rowsLeft, shape, rgb, write);
}

// The second thread: empties the slots in turn until the last one, and
// writes their rows BatchesPerWrite slots at a time from rgb, which holds
// that many. It allocates nothing, so it cannot run out of memory.
void ExpandAndWrite(const Shape& shape, std::array<Slot, SlotCount>& slots, Handoff& handoff,
                    const LineExpander& expand, const BatchSink& write,
                    std::vector<unsigned char>& rgb) {
    size_t rowsLeft = static_cast<size_t>(shape.Height);
    size_t gathered = 0; // rows in rgb not written yet
    for (size_t taken = 0;; ++taken) {
        {
            std::unique_lock<std::mutex> lock(handoff.Lock);
            handoff.Changed.wait(lock, [&] { return handoff.Filled > taken; });
        }
        const Slot& slot = slots[taken % SlotCount];
        ExpandSlot(slot, shape, expand, rgb.data() + gathered * shape.RowBytes);
        gathered += slot.Count;
        rowsLeft -= slot.Count;
        const bool last = slot.Last;
        {
            std::lock_guard<std::mutex> lock(handoff.Lock);
            handoff.Emptied = taken + 1;
        }
        handoff.Changed.notify_all();
        if (last || (taken + 1) % BatchesPerWrite == 0) {
            write(rgb.data(), gathered * shape.RowBytes);
            gathered = 0;
        }
        if (last)
            break;
    }
    WriteBlackRows(rowsLeft, shape, rgb, write);
}

// This thread: fills the slots in turn until the lines end.
void DecodeLines(const Shape& shape, std::array<Slot, SlotCount>& slots, Handoff& handoff,
                 const LineSource& nextLine) {
    size_t rowsLeft = static_cast<size_t>(shape.Height);
    bool ended = false;
    for (size_t given = 0; !ended; ++given) {
        {
            std::unique_lock<std::mutex> lock(handoff.Lock);
            handoff.Changed.wait(lock, [&] { return given - handoff.Emptied < SlotCount; });
        }
        Slot& slot = slots[given % SlotCount];
        ended = FillSlot(slot, shape, rowsLeft, nextLine);
        slot.Last = ended;
        {
            std::lock_guard<std::mutex> lock(handoff.Lock);
            handoff.Filled = given + 1;
        }
        handoff.Changed.notify_all();
    }
}

// Rows per batch: bounded by the longer of a row and a scan line, so that a
// header claiming long lines for a narrow picture gets few rows to a batch,
// and by the picture's height.
Shape ShapeOf(int height, size_t lineBytes, size_t rowBytes) {
    const size_t rows = static_cast<size_t>(std::max(height, 0));
    const size_t widest = std::max({lineBytes, rowBytes, size_t(1)});
    const size_t perBatch = std::clamp<size_t>(BatchBytes / widest, 1, std::max<size_t>(rows, 1));
    return Shape{static_cast<int>(rows), lineBytes, rowBytes, perBatch};
}

} // namespace

void RunRowsInOrder(int height, size_t lineBytes, size_t rowBytes, const LineSource& nextLine,
                    const LineExpander& expand, const BatchSink& write) {
    RunInOrder(ShapeOf(height, lineBytes, rowBytes), nextLine, expand, write);
}

void RunRowPipeline(int height, size_t lineBytes, size_t rowBytes, const LineSource& nextLine,
                    const LineExpander& expand, const BatchSink& write) {
    const Shape shape = ShapeOf(height, lineBytes, rowBytes);
    const size_t batches =
        (static_cast<size_t>(shape.Height) + shape.RowsPerBatch - 1) / shape.RowsPerBatch;
    if (batches < PipelinedBatches)
        return RunInOrder(shape, nextLine, expand, write);
    std::array<Slot, SlotCount> slots;
    for (Slot& slot : slots)
        slot.Lines.resize(shape.RowsPerBatch * shape.LineBytes);
    std::vector<unsigned char> rgb(BatchesPerWrite * shape.RowsPerBatch * shape.RowBytes);
    Handoff handoff;
    std::thread writer;
    try {
        writer = std::thread(ExpandAndWrite, std::cref(shape), std::ref(slots), std::ref(handoff),
                             std::cref(expand), std::cref(write), std::ref(rgb));
    } catch (const std::system_error&) {
        return RunInOrder(shape, nextLine, expand, write); // no thread to be had
    }
    DecodeLines(shape, slots, handoff, nextLine);
    writer.join();
}
