// A picture's rows made from its scan lines and passed on in batches, for
// writing a picture out without holding it whole. Large pictures are split
// over two threads: this one decodes the scan lines, a second one turns them
// into RGB and passes them on, as the two halves take about as long as each
// other; /o: of a large 256-colour picture takes two thirds of the time it
// takes on one thread. A batch holds at most a quarter of a megabyte of scan
// lines or of rows, and never more rows than the picture has.
#pragma once

#include <cstddef>
#include <functional>

// The next scan line into line; false when there are no more.
using LineSource = std::function<bool(unsigned char* line)>;
// One scan line into one row of RGB.
using LineExpander = std::function<void(const unsigned char* line, unsigned char* rgb)>;
// Rows of RGB, whole ones, top to bottom.
using BatchSink = std::function<void(const unsigned char* rgb, size_t bytes)>;

// height rows of rowBytes from scan lines of lineBytes; once the lines end,
// the rest of the rows are black. nextLine runs on the calling thread; expand
// and write may run on another, never at the same time as each other. None
// of them may throw; std::bad_alloc may come from the calling thread before
// any row is made.
void RunRowPipeline(int height, size_t lineBytes, size_t rowBytes, const LineSource& nextLine,
                    const LineExpander& expand, const BatchSink& write);

// The same rows on the calling thread alone: the plain path RunRowPipeline
// must match.
void RunRowsInOrder(int height, size_t lineBytes, size_t rowBytes, const LineSource& nextLine,
                    const LineExpander& expand, const BatchSink& write);
