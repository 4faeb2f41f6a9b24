/*
 * Checks picture sizes, stores a bitmap's pixels as one unpadded array, and copies or moves them
 * together with the drawing settings; it also holds the rect-rounding, fitting and
 * pixel-comparison helpers. The buffer is reallocated only when the pixel count changes or none
 * exists, so SetSizeForOverwrite and CopyPixelsFrom reuse it for any size of the same count.
 * SetSize is SetSizeForOverwrite followed by Clear(0), and empty bitmaps hold a null buffer.
 */
#include "graphics/Bitmap32.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "graphics/Error.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace velmora {
namespace {

// A large picture's buffer asks for transparent huge pages: a new 100 MB picture otherwise takes
// some 25000 page faults on its first write, which cost more than writing its pixels.
std::unique_ptr<Color32[]> AllocatePixels(size_t count) {
  // A zero count gives a null buffer, which is how empty bitmaps are stored.
  if (count == 0) return nullptr;
  auto pixels = std::make_unique_for_overwrite<Color32[]>(count);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Only whole 2 MiB pages inside the buffer are advised: begin is rounded up and the end rounded
  // down, so a 5 MiB buffer at 0x200100 advises 0x400000..0x600000.
  constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
  const uintptr_t begin = reinterpret_cast<uintptr_t>(pixels.get());
  const uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t last = (begin + count * sizeof(Color32)) & ~(kHugePage - 1);
  // Advice only: where the kernel has no huge pages it keeps the ordinary ones.
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
  return pixels;
}

}  // namespace

void CheckPictureSize(int64_t width, int64_t height, const std::string& what) {
  // An empty label gives a message without the "<what>: " prefix.
  const std::string prefix = what.empty() ? std::string() : what + ": ";
  if (width < 0 || height < 0) {
    throw Error(prefix + "invalid picture size: " + std::to_string(width) + " x " +
                std::to_string(height));
  }
  // The area cap bites before the side cap for large, near-square pictures: 20000 x 20000 is 4e8
  // pixels, over the 2^28 limit.
  if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels) {
    throw Error(prefix + "picture too large: " + std::to_string(width) + " x " +
                std::to_string(height));
  }
}

IntRect RoundRect(const FloatRect& r) noexcept {
  return {RoundHalfEvenInt(r.left), RoundHalfEvenInt(r.top), RoundHalfEvenInt(r.right),
          RoundHalfEvenInt(r.bottom)};
}

IntSize FittedSize(int width, int height, int box_width, int box_height) noexcept {
  // The scale is capped at 1, so a picture is never enlarged; for 1000 x 500 in a 256 x 256 box,
  // the scale is min(1, 0.256, 0.512) = 0.256, giving 256 x 128.
  const double scale = std::min({1.0, double(box_width) / width, double(box_height) / height});
  if (scale == 1.0) return {width, height};
  // Keeps thin pictures visible: 10000 x 3 fitted to 100 x 100 has a height of 0.03, which rounds
  // to 0 and becomes 1.
  auto side = [scale](int n) { return std::max(1, RoundHalfEvenInt(n * scale)); };
  return {side(width), side(height)};
}

Bitmap32::Bitmap32(int width, int height, Color32 fill) {
  SetSize(width, height);
  // SetSize has already cleared to 0, so only a nonzero fill needs a second pass.
  if (fill != 0) Clear(fill);
}

Bitmap32::Bitmap32(const Bitmap32& other)
    : draw_mode_(other.draw_mode_),
      master_alpha_(other.master_alpha_),
      stretch_filter_(other.stretch_filter_),
      outer_color_(other.outer_color_) {
  // The new object starts at 0 x 0 with no buffer, so this allocates a buffer of other's count.
  CopyPixelsFrom(other);
}

Bitmap32& Bitmap32::operator=(const Bitmap32& other) {
  if (this != &other) {
    // Pixels are copied first; if allocation throws, the old buffer and size stay, because pixels_
    // is only replaced after the allocation succeeds.
    CopyPixelsFrom(other);
    draw_mode_ = other.draw_mode_;
    master_alpha_ = other.master_alpha_;
    stretch_filter_ = other.stretch_filter_;
    outer_color_ = other.outer_color_;
  }
  return *this;
}

Bitmap32::Bitmap32(Bitmap32&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      pixels_(std::move(other.pixels_)),
      draw_mode_(other.draw_mode_),
      master_alpha_(other.master_alpha_),
      stretch_filter_(other.stretch_filter_),
      outer_color_(other.outer_color_) {}

Bitmap32& Bitmap32::operator=(Bitmap32&& other) noexcept {
  if (this != &other) {
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::move(other.pixels_);
    draw_mode_ = other.draw_mode_;
    master_alpha_ = other.master_alpha_;
    stretch_filter_ = other.stretch_filter_;
    outer_color_ = other.outer_color_;
  }
  return *this;
}

void Bitmap32::SetSize(int width, int height) {
  SetSizeForOverwrite(width, height);
  Clear(0);
}

void Bitmap32::SetSizeForOverwrite(int width, int height) {
  CheckPictureSize(width, height);
  if (width == 0 || height == 0) {
    // A zero side empties both, so 5 x 0 becomes 0 x 0 and empty() agrees with PixelCount().
    width = height = 0;
  }
  const size_t count = size_t(width) * size_t(height);
  // A same-count size keeps the old buffer: 100 x 50 resized to 50 x 100 reuses it, with its
  // contents left as they were.
  if (count != PixelCount() || !pixels_) {
    pixels_ = AllocatePixels(count);
  }
  width_ = width;
  height_ = height;
}

void Bitmap32::Clear(Color32 c) noexcept {
  if (empty()) return;
  std::fill_n(pixels_.get(), PixelCount(), c);
}

void Bitmap32::FillRect(const IntRect& r, Color32 c) noexcept {
  const IntRect clip = Intersect(r, BoundsRect());
  if (clip.empty()) return;
  for (int y = clip.top; y < clip.bottom; ++y) {
    std::fill_n(Row(y) + clip.left, clip.width(), c);
  }
}

void Bitmap32::CopyPixelsFrom(const Bitmap32& other) {
  if (this == &other) return;
  const size_t count = other.PixelCount();
  if (count != PixelCount() || !pixels_) {
    pixels_ = AllocatePixels(count);
  }
  width_ = other.width_;
  height_ = other.height_;
  // A zero count skips memcpy, since both buffers are null.
  if (count) std::memcpy(pixels_.get(), other.pixels_.get(), count * sizeof(Color32));
}

void Bitmap32::MovePixelsFrom(Bitmap32&& other) noexcept {
  if (this == &other) return;
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  pixels_ = std::move(other.pixels_);
}

bool SamePixels(const Bitmap32& a, const Bitmap32& b) noexcept {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  // Two empty bitmaps are equal without calling memcmp on their null buffers.
  if (a.empty()) return true;
  return std::memcmp(a.Bits(), b.Bits(), a.PixelCount() * sizeof(Color32)) == 0;
}

}  // namespace velmora
