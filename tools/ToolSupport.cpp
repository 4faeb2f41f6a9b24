/*
 * Shared plumbing for the card commands: each command's Run passes its words and option table to
 * ParseArguments, reads the result through Has and Value, and reports failures through BadUsage,
 * which looks the command up in Commands() for its usage line. Cards are opened and saved through
 * OpenCard and SaveCardAs, which pick a project or a picture by the file name alone. The Stream
 * functions offer a shortcut that a command tries first and that falls back to opening a card when
 * they return false.
 */
#include "ToolSupport.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "ToolCommand.h"
#include "files/CardFiles.h"
#include "files/ProjectFile.h"

namespace velmora::tool {
namespace {

// A linear search of Commands(); nullptr for a name no command has, which leaves PrintUsageLine
// with an empty usage.
const ToolCommand* FindCommand(std::string_view name) {
  for (const ToolCommand& c : Commands()) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

void PrintUsageLine(FILE* out, std::string_view command) {
  const ToolCommand* c = FindCommand(command);
  const std::string_view usage = c ? c->usage : std::string_view();
  std::fprintf(out, "Usage: velmora-tool %.*s %.*s\n", int(command.size()), command.data(),
               int(usage.size()), usage.data());
}

// An empty alias is skipped, so an option without another spelling matches only its name.
const OptionSpec* FindOption(std::span<const OptionSpec> options, std::string_view word) {
  for (const OptionSpec& o : options) {
    if (word == o.name || (!o.alias.empty() && word == o.alias)) return &o;
  }
  return nullptr;
}

}  // namespace

bool ParsedArguments::Has(std::string_view name) const {
  return std::any_of(options.begin(), options.end(),
                     [&](const auto& o) { return o.first == name; });
}

std::optional<std::string> ParsedArguments::Value(std::string_view name) const {
  // Searching from the back makes the last occurrence win: "-q 50 -q 80" gives "80".
  for (auto it = options.rbegin(); it != options.rend(); ++it) {
    if (it->first == name) return it->second;
  }
  return std::nullopt;
}

// Each option is stored under its spec's name whatever spelling was typed, so "-q 5" is read back
// as Value("--quality"). Parsing stops at the first error, and help does not stop it, so callers
// check error before help.
ParsedArguments ParseArguments(std::span<const std::string> words,
                               std::span<const OptionSpec> options) {
  ParsedArguments parsed;
  bool operands_only = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // A lone "-" is too short to be an option and is taken as an operand, as is every word after
    // "--".
    if (operands_only || word.size() < 2 || word[0] != '-') {
      parsed.operands.push_back(word);
      continue;
    }
    if (word == "--") {
      operands_only = true;
      continue;
    }
    if (word == "-h" || word == "--help") {
      parsed.help = true;
      continue;
    }
    // "--name=value" for options that take a value.
    const size_t equals = word.starts_with("--") ? word.find('=') : std::string::npos;
    const std::string_view spelled = std::string_view(word).substr(0, equals);
    const OptionSpec* spec = FindOption(options, spelled);
    if (!spec) {
      parsed.error = "unknown option '" + std::string(spelled) + "'";
      return parsed;
    }
    if (!spec->takes_value) {
      if (equals != std::string::npos) {
        parsed.error = "option '" + std::string(spelled) + "' takes no value";
        return parsed;
      }
      parsed.options.emplace_back(spec->name, "");
    } else if (equals != std::string::npos) {
      parsed.options.emplace_back(spec->name, word.substr(equals + 1));
    } else if (i + 1 < words.size()) {
      // The next word is taken as the value even when it starts with '-': "-q -h" gives the value
      // "-h".
      parsed.options.emplace_back(spec->name, words[++i]);
    } else {
      parsed.error = "option '" + std::string(spelled) + "' needs a value";
      return parsed;
    }
  }
  return parsed;
}

std::optional<int> ParseInt(std::string_view text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars rejects a leading '+' or space and reports out-of-range text as an error; a
  // trailing character leaves stop short of end: "1e2" fails, "100" within [1, 100] passes.
  if (text.empty() || error != std::errc() || stop != end || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

int BadUsage(std::string_view command, std::string_view message) {
  std::fprintf(stderr, "velmora-tool: %.*s\n", int(message.size()), message.data());
  PrintUsageLine(stderr, command);
  std::fprintf(stderr, "Try 'velmora-tool %.*s --help' for more information.\n",
               int(command.size()), command.data());
  return kExitBadUsage;
}

int CommandHelp(std::string_view command, std::string_view details) {
  PrintUsageLine(stdout, command);
  if (const ToolCommand* c = FindCommand(command)) {
    std::printf("%.*s\n", int(c->summary.size()), c->summary.data());
  }
  // The details are printed as given after a blank line, so they must end with their own newline.
  std::printf("\n%.*s", int(details.size()), details.data());
  return 0;
}

int UnknownOutputFormat(std::string_view command, const std::string& output) {
  return BadUsage(command, "cannot tell the format of '" + output +
                               "': use .vlm, .bmp, .jpg, .jpeg, .gif, .png, .tif or .tiff");
}

std::string LowerCaseExtensionOf(const std::string& path) {
  std::string extension = ExtensionOf(path);
  // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

bool IsProjectFileName(const std::string& path) { return LowerCaseExtensionOf(path) == ".vlm"; }

// The choice is made by the name alone, never by the file's contents.
void OpenCard(CardDocument& doc, const std::string& path) {
  if (IsProjectFileName(path)) {
    LoadProject(doc, path);
    return;
  }
  OpenCardFile(doc, path);
}

void SaveCardAs(CardDocument& doc, const std::string& path, CardFileKind kind) {
  if (kind == CardFileKind::kProject) {
    SaveProject(doc, path);
    return;
  }
  WriteCard(doc, path, kind, CardSaveOptions());
}

SaveOptions CardSaveOptions() {
  SaveOptions options;
  options.jpeg_quality = 100;  // what Save writes
  options.gif_depth = GifDepth::kAuto;
  return options;
}

namespace {

// Only JPEG streams, and a project is a card, not a picture.
bool MayStream(const std::string& input, CardFileKind kind) {
  // A project input must be opened as a card and so never streams, whatever the output.
  return !IsProjectFileName(input) && kind == CardFileKind::kJpeg;
}

}  // namespace

bool StreamPictureCard(const std::string& input, const std::string& output, CardFileKind kind,
                       SaveOptions options, const BandWork& work) {
  if (!MayStream(input, kind)) return false;
  // options is a copy, so setting the format here leaves the caller's options unchanged.
  options.format = PictureFormat::kJpeg;
  return StreamPicture(input, output, options, work);
}

bool StreamResizeCard(const std::string& input, const std::string& output, CardFileKind kind,
                      IntSize size, StretchFilter filter) {
  if (!MayStream(input, kind)) return false;
  // A streamed resize always writes at quality 100, as SaveCardAs would.
  SaveOptions options = CardSaveOptions();
  options.format = PictureFormat::kJpeg;
  return StreamResize(input, output, options, size, filter);
}

AppPaths ToolPaths() {
  std::error_code ec;
  // read_symlink reports failure through ec instead of throwing, which is what selects the
  // fallback below.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without /proc the working folder stands in for the executable's.
  const std::filesystem::path folder = ec ? std::filesystem::current_path() : exe.parent_path();
  return AppPaths::ForExecutable(folder.string());
}

}  // namespace velmora::tool
