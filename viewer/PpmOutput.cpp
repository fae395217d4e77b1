#include "viewer/PpmOutput.h"

#include "common/Text.h"
#include "platform/posix/Terminal.h"
#include "viewer/OutputFile.h"
#include "viewer/PictureStream.h"
#include "viewer/RowPipeline.h"
#include "viewer/pcx/PpmWriter.h"

#include <new>

namespace {

// The PPM header, then the rows as their scan lines are decoded; rows the
// data never reaches go out black. Reading stops once the output has failed.
bool WritePpm(const std::string& path, PictureStream& stream, std::string& error) {
    OutputFile file;
    if (!CreateOutputFile(path, file, error))
        return false;
    PcxRowDecoder& decoder = stream.Decoder;
    const PcxHeader& picture = decoder.Header;
    const std::string header = PpmHeader(picture.Width, picture.Height);
    AppendToOutputFile(file, header.data(), header.size());
    RunRowPipeline(
        picture.Height, decoder.Line.size(), static_cast<size_t>(picture.Width) * 3,
        [&](unsigned char* line) {
            return !OutputFileFailed(file) && NextStreamLine(stream, line);
        },
        [&](const unsigned char* line, unsigned char* rgb) {
            ExpandScanLine(decoder.Expander, line, rgb);
        },
        [&](const unsigned char* rgb, size_t bytes) { AppendToOutputFile(file, rgb, bytes); });
    return FinishOutputFile(file, error);
}

// Writes the image made ready in stream; status is the exit status. A
// warning about the picture's data is given only for a picture written out:
// a failed output stops the reading, not the data.
int WriteImage(const std::string& path, PictureStream& stream, const std::string& name,
               std::vector<std::string>& messages) {
    std::string error;
    bool written = false;
    try {
        written = WritePpm(path, stream, error);
    } catch (const std::bad_alloc&) {
        messages.push_back("not enough memory for " + VisibleText(name));
        return 1;
    }
    if (!written) {
        if (!error.empty())
            messages.push_back(error);
        return 1;
    }
    const std::string warning = PictureStreamWarning(stream);
    if (!warning.empty())
        messages.push_back(VisibleText(name) + ": " + warning);
    return 0;
}

} // namespace

int WriteFirstPicture(const std::vector<MatchedFile>& files, const std::string& path,
                      std::vector<std::string>& messages) {
    TerminalInstallSignalHandlers();
    PictureStream stream;
    for (const MatchedFile& file : files) {
        std::string error;
        if (!OpenPictureStream(file, stream, error)) {
            messages.push_back(VisibleText(file.ShownName) + ": " + error);
            continue;
        }
        if (!stream.MultiPage)
            return WriteImage(path, stream, file.ShownName, messages);
        for (size_t page = 0; page < stream.Pages.size(); ++page) {
            const std::string name = file.ShownName + " page " + std::to_string(page + 1);
            if (StartStreamImage(stream, stream.Pages[page].first, stream.Pages[page].second,
                                 error))
                return WriteImage(path, stream, name, messages);
            messages.push_back(VisibleText(name) + ": " + error);
        }
    }
    messages.push_back("No picture could be decoded");
    return 1;
}
