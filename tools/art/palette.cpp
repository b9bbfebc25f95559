// The colour reduction of the 8-bit pictures: a palette of 256 made for each picture, and its
// pixels mapped onto it with an ordered dither.
#include "art/palette.h"

#include <QList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace art {
namespace {

struct ColourCount {
  int c[3];
  double n;
};

// Picks up to `maxColours` colours for an image by median cut over its distinct colours, then
// moves each towards the mean of the colours it stands for (a few rounds of k-means).
std::vector<QRgb> MakePalette(std::vector<ColourCount>& colours, std::vector<int>& assignment,
                              size_t maxColours) {
  struct Box {
    size_t begin, end;
  };
  std::vector<Box> boxes{{0, colours.size()}};
  auto widest = [&](const Box& b, int& channel) {
    int best = -1;
    for (int ch = 0; ch < 3; ++ch) {
      int lo = 255, hi = 0;
      for (size_t i = b.begin; i < b.end; ++i) {
        lo = std::min(lo, colours[i].c[ch]);
        hi = std::max(hi, colours[i].c[ch]);
      }
      if (hi - lo > best) {
        best = hi - lo;
        channel = ch;
      }
    }
    return best;
  };
  while (boxes.size() < maxColours) {
    // Split the box whose spread, weighted by how many pixels it holds, is largest.
    double bestScore = 0;
    size_t bestBox = boxes.size();
    int bestChannel = 0;
    for (size_t k = 0; k < boxes.size(); ++k) {
      if (boxes[k].end - boxes[k].begin < 2) continue;
      int channel = 0;
      const int spread = widest(boxes[k], channel);
      double pixels = 0;
      for (size_t i = boxes[k].begin; i < boxes[k].end; ++i) pixels += colours[i].n;
      const double score = spread * std::sqrt(pixels);
      if (spread > 0 && score > bestScore) {
        bestScore = score;
        bestBox = k;
        bestChannel = channel;
      }
    }
    if (bestBox == boxes.size()) break;
    Box b = boxes[bestBox];
    const auto first = colours.begin() + static_cast<std::ptrdiff_t>(b.begin);
    const auto last = colours.begin() + static_cast<std::ptrdiff_t>(b.end);
    std::sort(first, last, [bestChannel](const ColourCount& x, const ColourCount& y) {
      return x.c[bestChannel] < y.c[bestChannel];
    });
    double total = 0;
    for (size_t i = b.begin; i < b.end; ++i) total += colours[i].n;
    double run = 0;
    size_t split = b.begin + 1;
    for (size_t i = b.begin; i < b.end - 1; ++i) {
      run += colours[i].n;
      split = i + 1;
      if (run >= total / 2) break;
    }
    boxes[bestBox] = {b.begin, split};
    boxes.push_back({split, b.end});
  }
  std::vector<std::array<double, 3>> centres;
  for (const Box& b : boxes) {
    double sum[3] = {0, 0, 0}, n = 0;
    for (size_t i = b.begin; i < b.end; ++i) {
      for (int ch = 0; ch < 3; ++ch) sum[ch] += colours[i].c[ch] * colours[i].n;
      n += colours[i].n;
    }
    centres.push_back({sum[0] / n, sum[1] / n, sum[2] / n});
  }
  assignment.assign(colours.size(), 0);
  for (int round = 0; round < 6; ++round) {
    std::vector<std::array<double, 4>> sums(centres.size(), {0, 0, 0, 0});
    for (size_t i = 0; i < colours.size(); ++i) {
      double best = 1e18;
      int bestK = 0;
      for (size_t k = 0; k < centres.size(); ++k) {
        double d = 0;
        for (int ch = 0; ch < 3; ++ch) {
          const double diff = colours[i].c[ch] - centres[k][static_cast<size_t>(ch)];
          d += diff * diff;
        }
        if (d < best) {
          best = d;
          bestK = static_cast<int>(k);
        }
      }
      assignment[i] = bestK;
      auto& s = sums[static_cast<size_t>(bestK)];
      for (int ch = 0; ch < 3; ++ch) s[static_cast<size_t>(ch)] += colours[i].c[ch] * colours[i].n;
      s[3] += colours[i].n;
    }
    if (round == 5) break;
    for (size_t k = 0; k < centres.size(); ++k) {
      if (sums[k][3] > 0)
        for (size_t ch = 0; ch < 3; ++ch) centres[k][ch] = sums[k][ch] / sums[k][3];
    }
  }
  std::vector<QRgb> palette;
  for (const auto& c : centres)
    palette.push_back(qRgb(static_cast<int>(std::lround(c[0])), static_cast<int>(std::lround(c[1])),
                           static_cast<int>(std::lround(c[2]))));
  return palette;
}

}  // namespace

// Reduces a true-colour picture to 256 colours of its own.
QImage ToIndexed8(const QImage& src) {
  const QImage rgb = src.convertToFormat(QImage::Format_RGB32);
  std::unordered_map<QRgb, size_t> index;
  std::vector<ColourCount> colours;
  for (int y = 0; y < rgb.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      const QRgb v = line[x] | 0xff000000u;
      auto [it, added] = index.try_emplace(v, colours.size());
      if (added) colours.push_back({{qRed(v), qGreen(v), qBlue(v)}, 0});
      colours[it->second].n += 1;
    }
  }
  std::vector<int> assignment;
  std::vector<ColourCount> sorted = colours;
  const std::vector<QRgb> palette = MakePalette(sorted, assignment, 256);
  std::unordered_map<QRgb, int> paletteIndex;
  for (size_t i = 0; i < sorted.size(); ++i)
    paletteIndex[qRgb(sorted[i].c[0], sorted[i].c[1], sorted[i].c[2])] = assignment[i];
  auto nearest = [&palette](QRgb v) {
    int best = 0, bestD = 1 << 30;
    for (size_t k = 0; k < palette.size(); ++k) {
      const int dr = qRed(v) - qRed(palette[k]), dg = qGreen(v) - qGreen(palette[k]),
                db = qBlue(v) - qBlue(palette[k]);
      const int d = dr * dr + dg * dg + db * db;
      if (d < bestD) {
        bestD = d;
        best = static_cast<int>(k);
      }
    }
    return best;
  };
  QImage out(rgb.size(), QImage::Format_Indexed8);
  QList<QRgb> table(palette.begin(), palette.end());
  while (table.size() < 256) table.push_back(qRgb(0, 0, 0));
  out.setColorTable(table);
  // Ordered dithering over a 4 x 4 Bayer matrix keeps smooth skies smooth, and unlike error
  // diffusion it gives the same pixels wherever two cells of a sheet show the same thing (every
  // cell size is a multiple of 4), so an animation alternating them does not shimmer.
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  constexpr double kSpread = 5.0;  // in colour levels
  for (int y = 0; y < rgb.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    uchar* outLine = out.scanLine(y);
    for (int x = 0; x < rgb.width(); ++x) {
      const double offset = (kBayer[y % 4][x % 4] + 0.5) / 16.0 - 0.5;
      const int shift = static_cast<int>(std::lround(offset * kSpread));
      auto level = [shift](int v) { return std::clamp(v + shift, 0, 255); };
      const QRgb here = line[x];
      const QRgb v = qRgb(level(qRed(here)), level(qGreen(here)), level(qBlue(here)));
      auto cached = paletteIndex.find(v);
      const int k = cached != paletteIndex.end() ? cached->second : (paletteIndex[v] = nearest(v));
      outLine[x] = static_cast<uchar>(k);
    }
  }
  return out;
}

}  // namespace art
