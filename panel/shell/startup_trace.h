#pragma once
// The moments of the panel's start, each as milliseconds since its process was created, for
// the inspection answer: what the start-up benchmark's time is made of.
#include <string>
#include <utility>
#include <vector>

class StartupTrace {
  public:
    void Mark(const wchar_t* step);
    // "startup name=ms ..." with a line feed; empty when nothing was marked.
    std::wstring Describe() const;

  private:
    std::vector<std::pair<const wchar_t*, double>> marks_;
};
