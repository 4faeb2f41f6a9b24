#pragma once

// What the card commands of velmora-tool share: reading their command lines, reporting bad
// usage (exit code 2, with the command's usage line), and opening a card from a file.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/CardDocument.h"
#include "files/AppPaths.h"
#include "files/CardFiles.h"
#include "imageio/PictureIO.h"

namespace velmora::tool {

inline constexpr int kExitBadUsage = 2;

// An option a command takes: its name ("--json", "-s"), another spelling or "" ("--size"), and
// whether a value follows it ("-s 256", "--size=256").
struct OptionSpec {
  std::string_view name;
  std::string_view alias;
  bool takes_value;
};

struct ParsedArguments {
  std::vector<std::pair<std::string_view, std::string>> options;  // (name, value) as given
  std::vector<std::string> operands;
  bool help = false;  // -h or --help was given
  std::string error;  // not empty when the words do not fit the options

  bool Has(std::string_view name) const;
  // The value of the last occurrence of the option.
  std::optional<std::string> Value(std::string_view name) const;
};

// Options may stand anywhere among the operands; "--" ends them.
ParsedArguments ParseArguments(std::span<const std::string> words,
                               std::span<const OptionSpec> options);

// The whole text as a decimal integer within [low, high].
std::optional<int> ParseInt(std::string_view text, int low, int high);

// Writes "velmora-tool: <message>" and the command's usage line to standard error; returns
// kExitBadUsage.
int BadUsage(std::string_view command, std::string_view message);
// BadUsage for an output file whose name tells no format a card can be saved in.
int UnknownOutputFormat(std::string_view command, const std::string& output);
// Writes the command's usage line, its summary and `details` to standard output; returns 0.
int CommandHelp(std::string_view command, std::string_view details);

// The file name's extension with its dot, in lower case ("" when there is none).
std::string LowerCaseExtensionOf(const std::string& path);
// True for a name that ends in ".vlm" in any letter case: the desktop's file type for projects
// matches any case, so the tool reads such a file as a project whatever its spelling.
bool IsProjectFileName(const std::string& path);

// Replaces the card by the file: a project with its layers, any other file as a picture.
// Throws Error.
void OpenCard(CardDocument& doc, const std::string& path);

// Writes the card as `kind` says: a project keeps its layers, a picture is the flattened card
// written as Save writes it (JPEG quality 100, GIF depth chosen from the colours). Throws Error.
void SaveCardAs(CardDocument& doc, const std::string& path, CardFileKind kind);
// The options SaveCardAs writes pictures with (the format goes by the card file's kind).
SaveOptions CardSaveOptions();

// A picture file (not a project) written as a card of `kind` through StreamPicture, `work` on
// each band of rows, without opening a card. False, with nothing written, for a pair of files
// that does not stream.
bool StreamPictureCard(const std::string& input, const std::string& output, CardFileKind kind,
                       SaveOptions options, const BandWork& work);
// The same for a resize alone (StreamResize).
bool StreamResizeCard(const std::string& input, const std::string& output, CardFileKind kind,
                      IntSize size, StretchFilter filter);

// The program's folders as the window finds them from its executable's folder: the data folders
// beside the tool in the build tree or an unpacked folder, else those of the installation.
AppPaths ToolPaths();

}  // namespace velmora::tool
