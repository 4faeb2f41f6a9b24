// "BDG": the caption editor's greetings, one plain UTF-8 text file a subject, written by the
// project in content/BDG/. Each is checked before it is copied: greetings of 2 to 6 lines with a
// blank line between them, no line longer than a caption can show without wrapping.

#include <QString>
#include <fstream>
#include <sstream>

#include "ContentSupport.h"
#include "graphics/Error.h"

namespace velmora::content {
namespace {

// The subjects' files, in the editor's order.
constexpr std::string_view kGreetingFiles[] = {"NewYear.txt",  "Birthday.txt", "Wedding.txt",
                                               "MotherFather.txt", "ThankYou.txt", "Love.txt",
                                               "Friend.txt"};
constexpr int kMaxLineLength = 40;  // characters
constexpr int kMinLines = 2, kMaxLines = 6;
constexpr int kMinGreetings = 12, kMaxGreetings = 15;

std::string Fail(const fs::path& file, int line, const std::string& what) {
  return file.string() + ":" + std::to_string(line) + ": " + what;
}

// The greetings of a file; throws Error naming the file and line of the first fault.
int CheckGreetings(const fs::path& file, const std::string& text) {
  const QString decoded = QString::fromUtf8(text.data(), int(text.size()));
  if (decoded.toUtf8() != QByteArray(text.data(), int(text.size()))) {
    throw Error(file.string() + ": not valid UTF-8");
  }
  if (text.find('\r') != std::string::npos) throw Error(file.string() + ": CR line breaks");
  std::istringstream in(text);
  std::string line;
  int number = 0, greetings = 0, lines_in_greeting = 0;
  const auto end_greeting = [&] {
    if (lines_in_greeting == 0) return;
    if (lines_in_greeting < kMinLines || lines_in_greeting > kMaxLines) {
      throw Error(Fail(file, number, "a greeting of " + std::to_string(lines_in_greeting) +
                                         " lines (2 to 6 are kept)"));
    }
    ++greetings;
    lines_in_greeting = 0;
  };
  while (std::getline(in, line)) {
    ++number;
    if (line.empty()) {
      end_greeting();
      continue;
    }
    if (QString::fromUtf8(line.data(), int(line.size())).size() > kMaxLineLength) {
      throw Error(Fail(file, number, "longer than " + std::to_string(kMaxLineLength) +
                                         " characters"));
    }
    ++lines_in_greeting;
  }
  end_greeting();
  if (greetings < kMinGreetings || greetings > kMaxGreetings) {
    throw Error(file.string() + ": " + std::to_string(greetings) + " greetings (12 to 15 kept)");
  }
  return greetings;
}

void MakeGreetings(const Context& context) {
  for (const std::string_view name : kGreetingFiles) {
    const fs::path source = context.sources / "BDG" / name;
    std::ifstream in(source, std::ios::binary);
    if (!in) throw Error(source.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    CheckGreetings(source, text.str());
    fs::copy_file(source, context.out / name);
  }
}

const FolderRegistration kRegistration("BDG", MakeGreetings);

}  // namespace
}  // namespace velmora::content
