// The cost of a preference-store write on the game's thread, as a match makes them: a coin
// taken is one write of the balance, and a purchase one transaction of three keys. Measured on
// a store in a folder on the real disk (the build's own), every write timed on its own.
#pragma once

#include <string>

namespace bench {

struct StoreWriteTiming {
    bool ok = false;
    std::string error;
    int writes = 0;
    double p50Microseconds = 0, p99Microseconds = 0, maxMicroseconds = 0;
};

/// Makes `writes` acknowledged writes to a fresh store in `folder` and times each.
StoreWriteTiming measureStoreWrites(const std::string& folder, int writes);

}  // namespace bench
