#pragma once
// The command queue of the free rewards page. The video bridge appends "updateCoins" and
// "updateDiamonds" after a paid video; the page takes one word per frame while it is open.
#include <string>
#include <vector>

namespace screens {

struct BillingQueue {
    static inline std::vector<std::string> bpCommand;
};

} // namespace screens
