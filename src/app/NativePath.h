#pragma once

// File names between Qt and the file system. Qt holds names as text, and a name whose bytes are
// not valid UTF-8 comes out of a file dialog or the command line with those bytes replaced, so
// encoding it again names no file. The program keeps names as the system's bytes everywhere
// below the window.

#include <QString>
#include <string>

namespace velmora {

// The bytes of the file `path` names. Each component that does not exist as encoded is matched
// against the entries of its folder that show as the same text; when exactly one does, its bytes
// are used. Otherwise (a new file, or no single match) the encoded text is the name.
std::string NativePath(const QString& path);

}  // namespace velmora
