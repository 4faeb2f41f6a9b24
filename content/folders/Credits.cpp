// "Credits": Credits.txt, where the material's sources are named (the about box shows it): every
// drawing of the open clip art lists (title and creator from its SVG metadata, and its
// public-domain dedication), the fonts with their Debian packages and licences, and the licence
// texts. The lists are credited whole, whatever a folder uses of them.

#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ContentSupport.h"
#include "graphics/Error.h"

namespace velmora::content {
namespace {

struct FontCredit {
  const char* name;
  const char* package;
  const char* licence;
  const char* use;
};

constexpr FontCredit kFonts[] = {
    {"Dancing Script", "fonts-dancingscript", "SIL Open Font License 1.1", "script lettering"},
    {"Lobster Two", "fonts-lobstertwo", "SIL Open Font License 1.1", "display lettering"},
    {"EB Garamond", "fonts-ebgaramond", "SIL Open Font License 1.1", "book lettering and fleurons"},
    {"Noto Color Emoji", "fonts-noto-color-emoji",
     "Apache License 2.0 (the emoji artwork; the font file: SIL Open Font License 1.1)",
     "a few motifs the clip art lacks"},
};

const fs::path kDebianDocs = "/usr/share/doc";
const fs::path kApacheLicence = "/usr/share/common-licenses/Apache-2.0";
// The OFL text is taken from this package's copyright file; the others hold the same text.
constexpr const char* kOflPackage = "fonts-dancingscript";

// Opens the file in binary mode, so bytes pass through unchanged, and copies the whole stream at
// once. It throws an Error naming the path when the file cannot be opened.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Error(path.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Splits on '\n' only, so a '\r' stays at the end of its line. A final line without a newline is
// still kept, and empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Strips spaces and tabs from the front, and spaces, tabs and '\r' from the end. For example, "
// MIT\r" becomes "MIT", and an all-blank string becomes empty.
std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t"), last = s.find_last_not_of(" \t\r");
  return first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
}

// A field's lines of a Debian copyright file, with its continuation lines, from its stanza for
// "Files: *"; " ." continuation lines become blank lines.
std::vector<std::string> CopyrightField(const fs::path& file, const std::string& field) {
  const std::vector<std::string> lines = Lines(ReadText(file));
  bool in_main_stanza = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    // A blank line ends any stanza, so the flag only covers lines up to the next blank one.
    if (lines[i].empty()) in_main_stanza = false;
    // "Files:" is 6 characters long, and the trimmed rest must be exactly "*". A line like "Files:
    // *.ttf" therefore does not start the main stanza.
    if (lines[i].rfind("Files:", 0) == 0 && Trimmed(lines[i].substr(6)) == "*") {
      in_main_stanza = true;
    }
    // The line must begin with the field name and a colon. The first match inside the main stanza
    // is the one returned.
    if (!in_main_stanza || lines[i].rfind(field + ":", 0) != 0) continue;
    std::vector<std::string> value{Trimmed(lines[i].substr(field.size() + 1))};
    // Continuation lines start with a space or tab. The loop stops at a blank or unindented line.
    for (++i; i < lines.size() && !lines[i].empty() && (lines[i][0] == ' ' || lines[i][0] == '\t');
         ++i) {
      const std::string line = Trimmed(lines[i]);
      value.push_back(line == "." ? std::string() : line);
    }
    return value;
  }
  throw Error(file.string() + ": no " + field + " field for 'Files: *'");
}

// The SIL Open Font License's text as a font package's copyright file holds it.
std::string OflText(const fs::path& file) {
  const std::vector<std::string> licence = CopyrightField(file, "License");
  const auto title = std::find_if(licence.begin(), licence.end(), [](const std::string& line) {
    return line.find("SIL OPEN FONT LICENSE Version 1.1") != std::string::npos;
  });
  if (title == licence.end()) throw Error(file.string() + ": no SIL Open Font License text");
  std::string text;
  // Subtracting the bool moves the start back one line when the line above the title begins with
  // "---", so that rule line is kept. Everything earlier in the field is dropped.
  for (auto line = title - (title != licence.begin() && title[-1].rfind("---", 0) == 0);
       line != licence.end(); ++line) {
    text += *line + "\n";
  }
  return text;
}

struct ClipArtCredit {
  std::string title, creator;
};

// The title and creator of an SVG's metadata (dc:title of the work, dc:title of its creator's
// agent), empty where it has none.
ClipArtCredit CreditOf(const fs::path& svg) {
  QFile file(QString::fromStdString(svg.string()));
  if (!file.open(QIODevice::ReadOnly)) throw Error(svg.string() + ": cannot be read");
  QXmlStreamReader xml(&file);
  ClipArtCredit credit;
  QStringList path;
  // The path list mirrors the currently open elements by qualified name. Only titles whose parent,
  // and grandparent for creators, match are taken.
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::EndElement) {
      // Reading stops at the end of the metadata element. The isEmpty test keeps removeLast from
      // running on an empty list.
      if (xml.name() == QLatin1String("metadata") || path.isEmpty()) break;
      path.removeLast();
      continue;
    }
    if (token != QXmlStreamReader::StartElement) continue;
    path.append(xml.qualifiedName().toString());
    if (path.last() != "dc:title" || path.size() < 2) continue;
    const QString parent = path[path.size() - 2];
    const bool creator =
        parent == "cc:Agent" && path.size() >= 3 && path[path.size() - 3] == "dc:creator";
    if (parent != "cc:Work" && !creator) continue;
    // readElementText consumes the element's end tag, so the loop never sees that EndElement and
    // the title is popped by hand. A later match overwrites an earlier one.
    const std::string text = xml.readElementText().simplified().toStdString();
    path.removeLast();
    (creator ? credit.creator : credit.title) = text;
  }
  return credit;
}

// Searches the whole file text for that substring. Any file without it gets the general wording.
std::string DedicationOf(const fs::path& svg) {
  const std::string text = ReadText(svg);
  return text.find("publicdomain/zero/1.0") != std::string::npos
             ? "CC0 1.0 Universal public-domain dedication"
             : "Creative Commons public-domain dedication";
}

// Only .txt entries are used, and sorting makes the order independent of directory iteration. A
// missing title falls back to the file stem and a missing creator to "an unnamed creator". Paths
// are shown relative to the clip-art root.
void WriteClipArt(std::ostream& out, const Context& context) {
  std::vector<fs::path> lists;
  for (const auto& entry : fs::directory_iterator(context.sources / "lists")) {
    if (entry.path().extension() == ".txt") lists.push_back(entry.path());
  }
  std::sort(lists.begin(), lists.end());
  out << "OPEN CLIP ART\n\n"
         "Drawings from the Open Clip Art Library (openclipart.org), as Debian's package\n"
         "openclipart-svg holds them. Their creators dedicated them to the public domain; the\n"
         "metadata of every file below carries that dedication. They are rendered, cut out and\n"
         "keyed, or made into masks, by the Velmora project.\n";
  for (const fs::path& list : lists) {
    out << "\n" << list.filename().string() << ":\n";
    for (const fs::path& svg : ClipArtList(context, list.filename().string())) {
      const ClipArtCredit credit = CreditOf(svg);
      out << "- " << (credit.title.empty() ? svg.stem().string() : credit.title) << ", by "
          << (credit.creator.empty() ? "an unnamed creator" : credit.creator) << " ("
          << svg.lexically_relative(context.clip_art).generic_string() << "; " << DedicationOf(svg)
          << ")\n";
    }
  }
}

void WriteFonts(std::ostream& out) {
  out << "\nFONTS\n\n"
         "The lettering and a few motifs are drawn with these open fonts, loaded from their\n"
         "Debian packages at build time. Only the rendered pictures are part of Velmora; the\n"
         "font files are not shipped.\n";
  for (const FontCredit& font : kFonts) {
    out << "\n"
        << font.name << " (" << font.use << ")\n"
        << "  Debian package: " << font.package << "\n"
        << "  Licence: " << font.licence << "\n";
    const std::vector<std::string> copyright =
        CopyrightField(kDebianDocs / font.package / "copyright", "Copyright");
    for (size_t i = 0; i < copyright.size(); ++i) {
      out << (i == 0 ? "  Copyright: " : "             ") << copyright[i] << "\n";
    }
  }
}

void MakeCredits(const Context& context) {
  std::ostringstream out;
  out << "Velmora: credits for the decorative material\n"
         "============================================\n\n"
         "Everything in the data folders (Textures, Masks, SFrames, Patterns, Decor, Captions,\n"
         "BDG, AC, Cards) that is not named below is drawn or written by the Velmora project.\n\n";
  WriteClipArt(out, context);
  WriteFonts(out);
  out << "\nSIL OPEN FONT LICENSE 1.1 (Dancing Script, Lobster Two, EB Garamond, the Noto Color\n"
         "Emoji font file)\n\n"
      << OflText(kDebianDocs / kOflPackage / "copyright")
      << "\nAPACHE LICENSE 2.0 (the Noto Color Emoji artwork, Copyright 2013-2017 Google Inc.)\n\n"
      << ReadText(kApacheLicence);
  std::ofstream file(context.out / "Credits.txt", std::ios::binary);
  file << out.str();
  // The flush result is checked, so an open or write failure surfaces as an Error naming the file.
  if (!file.flush()) throw Error((context.out / "Credits.txt").string() + ": cannot be written");
}

// Ties the folder name "Credits" to MakeCredits during static initialization.
const FolderRegistration kRegistration("Credits", MakeCredits);

}  // namespace
}  // namespace velmora::content
