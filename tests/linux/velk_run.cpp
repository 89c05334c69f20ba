#include "velk_run.h"

namespace velk::linux_test {

std::vector<int> PhotographsShown(const Capture& capture, int left, int top) {
    std::vector<int> shown;
    for (int index = 1; index <= 9; ++index) {
        // Offsets: 50 to 400 pixels from the left, 50 to 300 from the top.
        if (capture.Find(Photograph(index), left + 50, top + 50, left + 400, top + 300)) {
            shown.push_back(index);
        }
    }
    return shown;
}

}  // namespace velk::linux_test
