#include "viewer/PictureSequence.h"

#include "viewer/PictureList.h"

bool PictureSequence::OpenNextFile(std::vector<std::string>& messages) {
    while (NextFile < Files.size()) {
        const MatchedFile& file = Files[NextFile++];
        CurrentName = file.ShownName;
        Pages.clear();
        NextPage = 0;
        std::string error;
        if (!ReadWholeFile(file.Path, MaxPictureFileBytes, Bytes, error)) {
            messages.push_back(CurrentName + ": " + error);
            continue;
        }
        MultiPage = NamedLikeDcx(file.ShownName) || IsDcx(Bytes.data(), Bytes.size());
        if (!MultiPage) {
            Pages.emplace_back(0, Bytes.size());
            return true;
        }
        if (!ListDcxPages(Bytes.data(), Bytes.size(), Pages, error)) {
            messages.push_back(CurrentName + ": " + error);
            continue;
        }
        if (Pages.empty()) {
            messages.push_back(CurrentName + ": no pages");
            continue;
        }
        return true;
    }
    return false;
}

bool PictureSequence::NextPictureBytes(const unsigned char*& data, size_t& size, std::string& name,
                                       std::vector<std::string>& messages) {
    for (;;) {
        if (NextPage >= Pages.size() && !OpenNextFile(messages)) {
            Bytes.clear();
            return false;
        }
        const size_t pageNumber = NextPage + 1;
        const std::pair<size_t, size_t> page = Pages[NextPage++];
        name = MultiPage ? CurrentName + " page " + std::to_string(pageNumber) : CurrentName;
        // The page table came from the file: check it against the bytes held.
        if (page.first > Bytes.size() || page.second > Bytes.size() - page.first) {
            messages.push_back(name + ": page lies outside the file");
            continue;
        }
        data = Bytes.data() + page.first;
        size = page.second;
        return true;
    }
}

bool PictureSequence::Next(PcxPicture& picture, std::string& name,
                           std::vector<std::string>& messages) {
    const unsigned char* data = nullptr;
    size_t size = 0;
    while (NextPictureBytes(data, size, name, messages)) {
        picture = PcxPicture();
        std::string error;
        if (!DecodePcx(data, size, picture, error)) {
            messages.push_back(name + ": " + error);
            continue;
        }
        if (!picture.Warning.empty())
            messages.push_back(name + ": " + picture.Warning);
        return true;
    }
    return false;
}
