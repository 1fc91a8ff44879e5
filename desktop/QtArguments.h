// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace q8 {

// The command line QApplication starts with: the program's own, and on an 8-bit
// X screen Qt's "-visual" option naming a gray-scale visual of it. Qt paints
// widgets on such a screen only into a gray-scale visual; on the screen's
// colour-mapped default one every paint crashes. A platform or visual the user
// chose is left alone.
class QtArguments {
  public:
    QtArguments(int argc, char* argv[]);
    QtArguments(const QtArguments&) = delete;
    QtArguments& operator=(const QtArguments&) = delete;

    // For QApplication, which keeps both and takes out the options it used.
    int& Count() { return count_; }
    char** Values() { return values_.data(); }

  private:
    std::string visual_;
    char visualOption_[8] = "-visual";
    std::vector<char*> values_;
    int count_ = 0;
};

}  // namespace q8
