#pragma once

// How visible a tile's seam is: the mean difference between the two columns (or rows) that
// meet when the tile is repeated, next to the differences between neighbouring columns (rows)
// inside it.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "graphics/Bitmap32.h"

namespace velmora {

// Mean absolute difference of the colour channels between column a and column b (or rows).
inline double LineDifference(const Bitmap32& p, int a, int b, bool columns) {
  const int n = columns ? p.height() : p.width();
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    const Color32 u = columns ? p.Pixel(a, i) : p.Pixel(i, a);
    const Color32 v = columns ? p.Pixel(b, i) : p.Pixel(i, b);
    sum += std::abs(int(RedOf(u)) - int(RedOf(v))) + std::abs(int(GreenOf(u)) - int(GreenOf(v))) +
           std::abs(int(BlueOf(u)) - int(BlueOf(v)));
  }
  return sum / (3.0 * n);
}

struct Seam {
  double across;    // between the last and the first column (row)
  double inside95;  // the 95th percentile of the differences between neighbours inside
};

// The seam of the tile made of the first `length` columns (rows) of p.
inline Seam SeamOf(const Bitmap32& p, int length, bool columns) {
  std::vector<double> inside;
  for (int i = 0; i + 1 < length; ++i) inside.push_back(LineDifference(p, i, i + 1, columns));
  std::sort(inside.begin(), inside.end());
  return {LineDifference(p, length - 1, 0, columns), inside[inside.size() * 95 / 100]};
}

}  // namespace velmora
