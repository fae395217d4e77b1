#include "viewer/PictureList.h"

#include "common/Text.h"

#include <cerrno>
#include <new>
#include <unistd.h>

bool NamedLikeDcx(const std::string& name) {
    return name.size() >= 4 && SameIgnoringCase(name.substr(name.size() - 4), ".DCX");
}

std::string FileTooLarge(size_t limit) {
    return "file is too large (more than " + std::to_string(limit >> 20) + " MiB)";
}

size_t ReadFileAt(int fd, unsigned char* into, size_t size, size_t offset, bool& failed) {
    size_t done = 0;
    while (done < size) {
        ssize_t got = pread(fd, into + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failed = true;
        if (got <= 0)
            break;
        done += static_cast<size_t>(got);
    }
    return done;
}

bool PictureSequence::StartNextImage(std::string& name, std::vector<std::string>& messages) {
    for (;;) {
        std::string error;
        if (Stream.MultiPage && NextPage < Stream.Pages.size()) {
            const std::pair<size_t, size_t> page = Stream.Pages[NextPage++];
            name = CurrentName + " page " + std::to_string(NextPage);
            if (StartStreamImage(Stream, page.first, page.second, error))
                return true;
            messages.push_back(VisibleText(name) + ": " + error);
            continue;
        }
        if (NextFile >= Files.size())
            return false;
        const MatchedFile& file = Files[NextFile++];
        CurrentName = name = file.ShownName;
        NextPage = 0;
        if (!OpenPictureStream(file, Stream, error)) {
            Stream.MultiPage = false;
            messages.push_back(VisibleText(name) + ": " + error);
            continue;
        }
        if (!Stream.MultiPage)
            return true;
    }
}

bool PictureSequence::Next(PcxPicture& picture, std::string& name,
                           std::vector<std::string>& messages) {
    for (;;) {
        try {
            if (!StartNextImage(name, messages))
                return false;
            DecodeStreamPicture(Stream, picture);
        } catch (const std::bad_alloc&) {
            picture = PcxPicture();
            messages.push_back("not enough memory for " + VisibleText(name));
            continue;
        }
        if (!picture.Warning.empty())
            messages.push_back(VisibleText(name) + ": " + picture.Warning);
        return true;
    }
}
