#pragma once

// Project files (".vlm"): every bitmap layer and the base image as 32-bit BMP streams, then one
// 108-byte record per layer, the list of the parts' byte sizes as text, and a 4-byte trailer
// giving the list's length. The reader finds everything from the end of the file backwards.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/CardDocument.h"
#include "graphics/Bitmap32.h"

namespace velmora {

inline constexpr size_t kLayerRecordSize = 108;

// One stored layer as a project file holds it. Frame layers are stored as zero records and come
// back as nothing.
struct StoredLayer {
  Bitmap32 pixels;  // per-pixel alpha as stored
  Location location;
  uint8_t opacity = 255;
  bool scaled = true;
  bool cropped = false;
  bool interpolate = true;
};

struct ProjectContents {
  Bitmap32 base;
  std::vector<StoredLayer> layers;  // bottom first
};

// Writes the card (its base image and every layer of the list, bottom first) to `path` through
// a temporary file, so a failure leaves an existing file as it was. Throws Error.
void SaveProject(const CardDocument& doc, const std::string& path);
// The bytes SaveProject writes.
std::vector<uint8_t> EncodeProject(const CardDocument& doc);

// Reads and checks a whole project without touching any card. Every size, count and picture is
// checked against the file; a damaged file throws Error("<path>: damaged project file: ...").
// Before the first picture is allocated, what all of them take decoded is checked against half
// the memory the process may use (the machine's, or a lower resource or control-group limit);
// a project above it throws Error naming both figures.
ProjectContents ReadProject(const std::string& path);
ProjectContents DecodeProject(std::span<const uint8_t> bytes, const std::string& name);

// A project opened to be flattened a band of rows at a time (the thumbnailer): opening reads
// and checks everything ReadProject does and reads the layers, but leaves the base image's
// pixels in the file, to be read as they are asked for. Errors are ReadProject's.
class ProjectRows {
 public:
  explicit ProjectRows(const std::string& path);
  ~ProjectRows();
  ProjectRows(const ProjectRows&) = delete;
  ProjectRows& operator=(const ProjectRows&) = delete;

  // The layers; the base image is empty.
  ProjectContents& contents() noexcept;
  IntSize base_size() const noexcept;
  // False when the base image is stored compressed (RLE): its rows are then read all at once.
  bool rows_apart() const noexcept;
  // Rows first..last-1 of the base image, the pixels ReadProject gives them, into the same rows
  // of `into` (at least the base image's width, and `last` rows; all of them for RLE).
  void ReadBaseRows(int first, int last, Bitmap32& into);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

// Replaces the card by the project: the document is reset, the base image and the layers are put
// in, and the top layer is selected. Reads and checks everything first, so a damaged file leaves
// the card as it was.
void LoadProject(CardDocument& doc, const std::string& path);

// Replaces the decoded-size budget (bytes) for tests; nullopt puts back the machine's.
void SetDecodedBytesBudgetForTesting(std::optional<uint64_t> bytes);
void ApplyProject(CardDocument& doc, ProjectContents contents);

}  // namespace velmora
