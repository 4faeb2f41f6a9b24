// The credits name every source of the material: each drawing of the open clip art lists
// (whatever a folder uses of them), each font and the licences' texts.

#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace velmora {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class CreditsTest : public ::testing::Test {
 protected:
  const std::string credits_ = ReadText(fs::path(VELMORA_DATA_DIR) / "Credits" / "Credits.txt");
};

TEST_F(CreditsTest, NameEveryListedDrawing) {
  ASSERT_FALSE(credits_.empty());
  int drawings = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(VELMORA_CONTENT_SOURCES) / "lists")) {
    std::istringstream list(ReadText(entry.path()));
    for (std::string line; std::getline(list, line);) {
      if (line.empty() || line[0] == '#') continue;
      ++drawings;
      EXPECT_NE(credits_.find("(" + line + ";"), std::string::npos) << line;
    }
  }
  EXPECT_GT(drawings, 0);
  // Every drawing's metadata gave its creator.
  EXPECT_EQ(credits_.find("an unnamed creator"), std::string::npos);
}

TEST_F(CreditsTest, NameEveryFontWithItsPackageAndCarryTheLicenceTexts) {
  for (const char* name : {"Dancing Script", "Lobster Two", "EB Garamond", "Noto Color Emoji",
                           "fonts-dancingscript", "fonts-lobstertwo", "fonts-ebgaramond",
                           "fonts-noto-color-emoji", "SIL OPEN FONT LICENSE Version 1.1",
                           "TERMS AND CONDITIONS FOR USE, REPRODUCTION, AND DISTRIBUTION"}) {
    EXPECT_NE(credits_.find(name), std::string::npos) << name;
  }
  EXPECT_EQ(QString::fromUtf8(credits_.data(), int(credits_.size())).toUtf8().toStdString(),
            credits_)
      << "not valid UTF-8";
}

}  // namespace
}  // namespace velmora
