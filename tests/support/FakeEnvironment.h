// An environment as environ holds it (NAME=value entries, null at the end),
// made from a list, for code that reads the terminal's settings from one.
#pragma once

#include <string>
#include <utility>
#include <vector>

class FakeEnvironment {
  public:
    explicit FakeEnvironment(std::vector<std::string> entries) : Entries(std::move(entries)) {
        for (std::string& entry : Entries)
            Pointers.push_back(&entry[0]);
        Pointers.push_back(nullptr);
    }
    FakeEnvironment(const FakeEnvironment&) = delete;
    FakeEnvironment& operator=(const FakeEnvironment&) = delete;

    char** Get() { return Pointers.data(); }

  private:
    std::vector<std::string> Entries;
    std::vector<char*> Pointers;
};
