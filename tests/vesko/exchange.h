#pragma once

// The boxes that the Linux and the Windows builds write and read for each other: "listed" (the
// objects of the VeskoList cases) and "exchange" (every tag case, then overwrites and
// deletions). Both builds must write them byte for byte alike and read each other's.

#include <string>
#include <vector>

namespace vesko::test {

void writeExchangeBoxes(const std::string& dir);

// Opens the boxes and describes every record as "<box>/<key>=<the value encoded again, in
// hex>". Throws std::runtime_error when a frame does not encode again to the very bytes that
// the file holds for it.
std::vector<std::string> readExchangeBoxes(const std::string& dir);

}  // namespace vesko::test
