#pragma once

#include <string>
#include <vector>

namespace velmora {

// A library the picture readers and writers use, as the about box names it.
struct LibraryInfo {
  std::string name;
  std::string version;  // of the library loaded at run time where it tells, else built against
  std::string licence;
};

std::vector<LibraryInfo> CodecLibraries();

}  // namespace velmora
