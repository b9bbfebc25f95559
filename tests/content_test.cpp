// The game's own content as the build puts it in the program folder. Pictures: each is there
// under its exact name, with the size the screens copy it by; the sprite sheets are 256-colour
// palette bitmaps whose cells each show a frame of their own. Sound cues: short 16-bit mono PCM
// waves without clicks, equally loud, with nothing folded back from above the Nyquist frequency,
// heard on small speakers; the refusal soft to the ear, the item cue neutral and unlike the gift's.
// Data: every picture a row names exists, every gift is an item, gifts reach every item kind,
// every description tells what its item does, only test lines ask for a shot, every level offers
// a way out of cowardice, visitors have portraits of their own, and every text fits its label in
// the game's font.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../tools/cuescore.h"
#include "game/cues.h"
#include "game/datafiles.h"
#include "game/itemkinds.h"
#include "game/rules/missiletest_rules.h"
#include "game/state.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/internal/catalog.h"
#include "platform/language.h"
#include "platform/sjis.h"
#include "support/fixtures.h"

namespace {

std::string ProgramFile(const std::string& name) { return std::string(RAKO_PROGRAM_DIR) + "/" + name; }

std::uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                            << 8);
}

// ---------------------------------------------------------------------------------------------
// Pictures
// ---------------------------------------------------------------------------------------------

struct PictureCase {
  const char* file;
  int width;
  int height;
  bool palette;  // must be 8 bits per pixel with a colour table
};

const PictureCase kPictures[] = {
    {"sheet_scene.bmp", 600, 180, true},   {"sheet_missile.bmp", 256, 896, true},
    {"sheet_test.bmp", 1280, 128, true},   {"papa.BMP", 100, 180, false},
    {"iede.BMP", 128, 128, false},         {"feel_crazy.bmp", 256, 256, false},
    {"feel_justice.bmp", 256, 256, false}, {"feel_star.bmp", 256, 256, false},
    {"feel_cool.bmp", 256, 256, false},    {"feel_heart.bmp", 256, 256, false},
    {"feel_ikuji.bmp", 256, 256, false},
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.file; }

class PictureFile : public testing::TestWithParam<PictureCase> {};

// The header as written on disk: the game's sheets must be palette bitmaps, and the name must
// match in upper and lower case, since the program folder's file system tells them apart.
void ExpectBitmap(const PictureCase& c) {
  SCOPED_TRACE(c.file);
  const std::string bytes = ReadFile(ProgramFile(c.file));
  ASSERT_GE(bytes.size(), 54u) << c.file << " is missing or too short";
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(Le32(bytes, 2), bytes.size()) << "file size in the header";
  EXPECT_EQ(static_cast<int>(Le32(bytes, 18)), c.width);
  EXPECT_EQ(std::abs(static_cast<std::int32_t>(Le32(bytes, 22))), c.height);
  const int bits = Le16(bytes, 28);
  EXPECT_EQ(Le32(bytes, 30), 0u) << "uncompressed";
  if (c.palette) {
    EXPECT_EQ(bits, 8);
    const std::uint32_t used = Le32(bytes, 46);
    EXPECT_LE(used, 256u);
  } else {
    EXPECT_TRUE(bits == 8 || bits == 24) << bits << " bits per pixel";
  }
  QImage image;
  ASSERT_TRUE(image.load(QString::fromStdString(ProgramFile(c.file)), "BMP"));
  EXPECT_EQ(image.width(), c.width);
  EXPECT_EQ(image.height(), c.height);
  // A picture, not a filled rectangle: a drawing that failed leaves one flat colour.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  std::set<QRgb> colours;
  for (int y = 0; y < rgb.height(); y += 2)
    for (int x = 0; x < rgb.width(); x += 2) colours.insert(rgb.pixel(x, y));
  EXPECT_GT(colours.size(), 40u);
}

TEST_P(PictureFile, IsAPictureOfItsSizeUnderItsExactName) { ExpectBitmap(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Content, PictureFile, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<PictureCase>& test) {
                           std::string name = test.param.file;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// ---------------------------------------------------------------------------------------------
// Sprite sheet cells
// ---------------------------------------------------------------------------------------------

struct SheetCase {
  const char* file;
  int cellWidth;
  int cellHeight;
  int columns;
  int rows;
};

const SheetCase kSheets[] = {
    {"sheet_scene.bmp", 100, 180, 6, 1},
    {"sheet_missile.bmp", 128, 128, 2, 7},
    {"sheet_test.bmp", 128, 128, 10, 1},
};

void PrintTo(const SheetCase& s, std::ostream* os) { *os << s.file; }

// Share of the pixels of two equal rectangles that differ.
double Differing(const QImage& image, const QRect& a, const QRect& b) {
  int differ = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (image.pixel(a.x() + x, a.y() + y) != image.pixel(b.x() + x, b.y() + y)) ++differ;
  return static_cast<double>(differ) / (a.width() * a.height());
}

class SheetCells : public testing::TestWithParam<SheetCase> {
 protected:
  void SetUp() override {
    QImage loaded;
    ASSERT_TRUE(loaded.load(QString::fromStdString(ProgramFile(GetParam().file)), "BMP"));
    image = loaded.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.width(), GetParam().cellWidth * GetParam().columns);
    ASSERT_EQ(image.height(), GetParam().cellHeight * GetParam().rows);
  }
  QRect Cell(int column, int row) const {
    return QRect(column * GetParam().cellWidth, row * GetParam().cellHeight, GetParam().cellWidth,
                 GetParam().cellHeight);
  }
  QImage image;
};

// Every cell shows a frame of its own, so a cell copied from the wrong place shows on screen.
TEST_P(SheetCells, EachCellDiffersFromTheCellsBesideAndBelowIt) {
  const SheetCase& s = GetParam();
  for (int row = 0; row < s.rows; ++row) {
    for (int col = 0; col < s.columns; ++col) {
      if (col + 1 < s.columns) {
        EXPECT_GT(Differing(image, Cell(col, row), Cell(col + 1, row)), 0.005)
            << "cells (" << col << ", " << row << ") and (" << col + 1 << ", " << row << ")";
      }
      if (row + 1 < s.rows) {
        EXPECT_GT(Differing(image, Cell(col, row), Cell(col, row + 1)), 0.005)
            << "cells (" << col << ", " << row << ") and (" << col << ", " << row + 1 << ")";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Content, SheetCells, testing::ValuesIn(kSheets),
                         [](const testing::TestParamInfo<SheetCase>& test) {
                           std::string name = test.param.file;
                           return name.substr(0, name.find('.'));
                         });

// The condition display alternates the two frames of rows 0, 2, 3, 4 and 6 of the missile sheet:
// they are one picture that moves a little, not two different pictures, while a row's frames
// look unlike the frames of any other row.
TEST(MissileSheet, TwoFrameRowsMoveSlightlyAndRowsDiffer) {
  QImage loaded;
  ASSERT_TRUE(loaded.load(QString::fromStdString(ProgramFile("sheet_missile.bmp")), "BMP"));
  const QImage image = loaded.convertToFormat(QImage::Format_RGB32);
  auto cell = [](int column, int row) { return QRect(128 * column, 128 * row, 128, 128); };
  for (int row : {0, 2, 3, 4, 6}) {
    const double frames = Differing(image, cell(0, row), cell(1, row));
    EXPECT_GT(frames, 0.01) << "row " << row << " frames look the same";
    EXPECT_LT(frames, 0.7) << "row " << row << " frames are different pictures";
    for (int other : {0, 2, 3, 4, 6}) {
      if (other == row) continue;
      EXPECT_GT(Differing(image, cell(0, row), cell(0, other)), frames)
          << "row " << row << " is closer to row " << other << " than to its own second frame";
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Sound cues
// ---------------------------------------------------------------------------------------------

// The cues' files, in the order of the game's table of cues.
const std::array<const char*, kCues.size()> kCueFiles = [] {
  std::array<const char*, kCues.size()> files{};
  for (std::size_t i = 0; i < kCues.size(); ++i) files[i] = CueFileName(kCues[i]);
  return files;
}();

// Each event plays the file of its own in the program folder, as the game has always named them.
TEST(CueFiles, EachEventHasItsFile) {
  const std::pair<Cue, const char*> files[] = {{Cue::Gift, "wav0.wav"},     {Cue::NuclearWork, "wav1.wav"},
                                               {Cue::Research, "wav2.wav"}, {Cue::Repair, "wav3.wav"},
                                               {Cue::Refusal, "wav4.wav"},  {Cue::ItemUse, "wav5.wav"}};
  for (const auto& [cue, file] : files) EXPECT_STREQ(CueFileName(cue), file);
}
constexpr int kRate = 22050;

// The samples of a cue, after checking that it is a 16-bit mono PCM wave at 22050 Hz whose every
// chunk fits in the file.
std::vector<double> CueSamples(const std::string& file) {
  const std::string bytes = ReadFile(ProgramFile(file));
  std::vector<double> samples;
  EXPECT_GE(bytes.size(), 44u) << file << " is missing or too short";
  if (bytes.size() < 44) return samples;
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(bytes.substr(8, 4), "WAVE");
  EXPECT_EQ(Le32(bytes, 4), bytes.size() - 8);
  size_t at = 12;
  bool haveFormat = false;
  std::string data;
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    const std::uint32_t size = Le32(bytes, at + 4);
    EXPECT_LE(at + 8 + size, bytes.size()) << "chunk " << id << " runs past the end";
    if (at + 8 + size > bytes.size()) return samples;
    if (id == "fmt ") {
      EXPECT_GE(size, 16u);
      EXPECT_EQ(Le16(bytes, at + 8), 1) << "PCM";
      EXPECT_EQ(Le16(bytes, at + 10), 1) << "mono";
      EXPECT_EQ(Le32(bytes, at + 12), static_cast<std::uint32_t>(kRate)) << "sample rate";
      EXPECT_EQ(Le32(bytes, at + 16), 2u * kRate) << "bytes per second";
      EXPECT_EQ(Le16(bytes, at + 20), 2) << "block size";
      EXPECT_EQ(Le16(bytes, at + 22), 16) << "bits per sample";
      haveFormat = true;
    } else if (id == "data") {
      data = bytes.substr(at + 8, size);
    }
    at += 8 + size + (size % 2);
  }
  EXPECT_TRUE(haveFormat);
  EXPECT_EQ(data.size() % 2, 0u);
  for (size_t i = 0; i + 1 < data.size(); i += 2)
    samples.push_back(static_cast<std::int16_t>(Le16(data, i)) / 32768.0);
  return samples;
}

// The sounding part of a cue: the starts of the 10 ms blocks whose own RMS is within 20 dB of the
// loudest block.
std::vector<size_t> SoundingBlocks(const std::vector<double>& s) {
  constexpr size_t kBlock = kRate / 100;
  std::vector<std::pair<size_t, double>> blocks;
  for (size_t at = 0; at + kBlock <= s.size(); at += kBlock) {
    double energy = 0;
    for (size_t i = at; i < at + kBlock; ++i) energy += s[i] * s[i];
    blocks.emplace_back(at, energy / kBlock);
  }
  double loudest = 0;
  for (const auto& b : blocks) loudest = std::max(loudest, b.second);
  std::vector<size_t> sounding;
  for (const auto& [at, energy] : blocks)
    if (energy >= loudest / 100 && energy > 0) sounding.push_back(at);
  return sounding;
}

// Loudness of the sounding part, in dB against full scale.
double SoundingLoudnessDb(const std::vector<double>& s) {
  constexpr size_t kBlock = kRate / 100;
  const std::vector<size_t> blocks = SoundingBlocks(s);
  if (blocks.empty()) return -200;
  double energy = 0;
  for (size_t at : blocks)
    for (size_t i = at; i < at + kBlock; ++i) energy += s[i] * s[i];
  return 10 * std::log10(energy / static_cast<double>(blocks.size() * kBlock));
}

class CueFile : public testing::TestWithParam<const char*> {};

TEST_P(CueFile, IsAShortAudibleMonoPcmWaveWithoutClicksOrClipping) {
  const std::vector<double> s = CueSamples(GetParam());
  ASSERT_GT(s.size(), 4u);
  const double seconds = static_cast<double>(s.size()) / kRate;
  EXPECT_GE(seconds, 0.25);
  EXPECT_LE(seconds, 1.0);
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  EXPECT_LT(20 * std::log10(peak), -0.9) << "no sample at full scale";
  EXPECT_GT(SoundingLoudnessDb(s), -24.0) << "too quiet to hear";
  // Faded in and out: the first and last samples are near silence.
  for (size_t i : {size_t{0}, size_t{1}, s.size() - 2, s.size() - 1})
    EXPECT_LT(std::abs(s[i]), 0.02) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(Content, CueFile, testing::ValuesIn(kCueFiles),
                         [](const testing::TestParamInfo<const char*>& test) {
                           return std::string(test.param).substr(0, 4);
                         });

// Each event has a sound of its own, and none stands out louder or softer than the others.
TEST(CueFiles, AreAllDifferentAndEquallyLoud) {
  std::set<std::string> seen;
  double loudest = -200, softest = 0;
  for (const char* cue : kCueFiles) {
    const std::string bytes = ReadFile(ProgramFile(cue));
    ASSERT_FALSE(bytes.empty()) << cue;
    EXPECT_TRUE(seen.insert(bytes).second) << cue << " repeats an earlier cue";
    const double db = SoundingLoudnessDb(CueSamples(cue));
    std::printf("%s: sounding part at %.2f dBFS RMS\n", cue, db);
    loudest = std::max(loudest, db);
    softest = std::min(softest, db);
  }
  EXPECT_LE(loudest - softest, 3.0) << "loudest " << loudest << " dB, softest " << softest << " dB";
}

// In-place radix-2 FFT of a power-of-two length.
void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> step = std::polar(1.0, -2 * M_PI / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w = 1;
      for (size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

// The spectrum of a whole cue, zero-padded to a power of two, with the width of one bin in Hz.
std::vector<std::complex<double>> Spectrum(const std::vector<double>& s, double& binHz) {
  size_t n = 1;
  while (n < s.size()) n <<= 1;
  std::vector<std::complex<double>> a(n);
  for (size_t i = 0; i < s.size(); ++i) a[i] = s[i];
  Fft(a);
  binHz = static_cast<double>(kRate) / static_cast<double>(n);
  return a;
}

// The cue as heard through a filter that weighs each frequency by `gain` (a zero-phase filter,
// applied to the spectrum and brought back to the samples), in dB against full scale, over the
// 10 ms blocks where the unfiltered cue sounds.
double FilteredLoudnessDb(const std::vector<double>& s, const std::function<double(double)>& gain) {
  double binHz = 0;
  std::vector<std::complex<double>> a = Spectrum(s, binHz);
  const size_t n = a.size();
  for (size_t b = 0; b < n; ++b) {
    const double hz = static_cast<double>(std::min(b, n - b)) * binHz;
    a[b] = std::conj(a[b] * gain(hz));  // conjugated: the forward transform then inverts it
  }
  Fft(a);
  std::vector<double> filtered(s.size());
  for (size_t i = 0; i < s.size(); ++i) filtered[i] = a[i].real() / static_cast<double>(n);
  constexpr size_t kBlock = kRate / 100;
  const std::vector<size_t> blocks = SoundingBlocks(s);
  double energy = 0;
  for (size_t at : blocks)
    for (size_t i = at; i < at + kBlock; ++i) energy += filtered[i] * filtered[i];
  return 10 * std::log10(std::max(energy / static_cast<double>(blocks.size() * kBlock), 1e-20));
}

// The A-weighting of a sound level meter: how loud the ear finds each frequency, 0 dB at 1 kHz.
double AWeight(double hz) {
  const double f2 = hz * hz;
  const double ra = 12194.0 * 12194.0 * f2 * f2 /
                    ((f2 + 20.6 * 20.6) * std::sqrt((f2 + 107.7 * 107.7) * (f2 + 737.9 * 737.9)) *
                     (f2 + 12194.0 * 12194.0));
  return ra * std::pow(10.0, 2.0 / 20);
}

// The pitch that leads each stretch of a cue: the strongest frequency of each 93 ms frame (hop
// 23 ms) whose energy is within 20 dB of the loudest frame's, in semitones above A4.
std::vector<double> LeadingPitches(const std::vector<double>& s) {
  constexpr size_t kFrame = 2048, kHop = 512;
  std::vector<double> window(kFrame);
  for (size_t i = 0; i < kFrame; ++i)
    window[i] = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / (kFrame - 1));
  std::vector<std::pair<double, double>> frames;  // energy, pitch
  double loudest = 0;
  for (size_t at = 0; at + kFrame <= s.size() + kFrame / 2; at += kHop) {
    std::vector<std::complex<double>> a(kFrame);
    for (size_t i = 0; i < kFrame && at + i < s.size(); ++i) a[i] = s[at + i] * window[i];
    Fft(a);
    double energy = 0, strongest = 0;
    size_t peak = 0;
    for (size_t bin = 2; bin < kFrame / 2; ++bin) {
      energy += std::norm(a[bin]);
      if (std::norm(a[bin]) > strongest) {
        strongest = std::norm(a[bin]);
        peak = bin;
      }
    }
    const double hz = static_cast<double>(peak) * kRate / kFrame;
    frames.emplace_back(energy, 12 * std::log2(hz / 440));
    loudest = std::max(loudest, energy);
  }
  std::vector<double> pitches;
  for (const auto& [energy, pitch] : frames)
    if (energy >= loudest / 100) pitches.push_back(pitch);
  return pitches;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

constexpr const char* kGiftCue = CueFileName(Cue::Gift);
constexpr const char* kRefusalCue = CueFileName(Cue::Refusal);
constexpr const char* kItemCue = CueFileName(Cue::ItemUse);

// Laptop and phone speakers give almost nothing below 250 Hz: every cue but the muffled refusal
// keeps as much of itself above 250 Hz as the others, within 4 dB of their median. The nuclear
// work, the button pressed most, was once a thump that lay 28 dB below the rest up there.
TEST(CueFiles, CarryOnSmallSpeakers) {
  std::vector<std::pair<std::string, double>> levels;
  for (const char* cue : kCueFiles) {
    if (std::string(cue) == kRefusalCue) continue;
    const double above = FilteredLoudnessDb(CueSamples(cue), [](double hz) { return hz >= 250 ? 1.0 : 0.0; });
    std::printf("%s: %.1f dBFS RMS above 250 Hz\n", cue, above);
    levels.emplace_back(cue, above);
  }
  std::vector<double> values;
  for (const auto& l : levels) values.push_back(l.second);
  const double median = Median(values);
  for (const auto& [cue, level] : levels)
    EXPECT_GE(level, median - 4.0) << cue << " above 250 Hz, against a median of " << median;
}

// A laptop's speaker passes roughly 400 to 6,000 Hz: heard through that band, every cue lies within
// 6 dB of every other. The refusal, the only answer a training that does nothing gets, once lay
// 16 dB below the rest there (most of its power under 150 Hz), and the nuclear work 8 dB.
TEST(CueFiles, AreEquallyLoudThroughALaptopSpeaker) {
  double loudest = -200, softest = 0;
  std::string loudestCue, softestCue;
  for (const char* cue : kCueFiles) {
    const double band =
        FilteredLoudnessDb(CueSamples(cue), [](double hz) { return hz >= 400 && hz <= 6000 ? 1.0 : 0.0; });
    std::printf("%s: %.1f dBFS RMS within 400-6000 Hz\n", cue, band);
    if (band > loudest) {
      loudest = band;
      loudestCue = cue;
    }
    if (band < softest) {
      softest = band;
      softestCue = cue;
    }
  }
  EXPECT_LE(loudest - softest, 6.0) << loudestCue << " at " << loudest << " dB, " << softestCue << " at "
                                    << softest << " dB";
}

// The refusal says no softly: a low buzzer, muffled, with nothing above 1 kHz within 25 dB of its
// loudness, and the softest cue of all to the ear (A-weighted), although no softer on the meter.
TEST(CueFiles, TheRefusalIsSoftToTheEar) {
  const std::vector<double> refusal = CueSamples(kRefusalCue);
  const double whole = SoundingLoudnessDb(refusal);
  const double bright = FilteredLoudnessDb(refusal, [](double hz) { return hz >= 1000 ? 1.0 : 0.0; });
  EXPECT_LT(bright, whole - 25) << "above 1 kHz";
  const double weighted = FilteredLoudnessDb(refusal, AWeight);
  for (const char* cue : kCueFiles) {
    const double other = FilteredLoudnessDb(CueSamples(cue), AWeight);
    std::printf("%s: %.1f dB A-weighted\n", cue, other);
    if (std::string(cue) != kRefusalCue) {
      EXPECT_LT(weighted, other - 3) << "against " << cue;
    }
  }
}

// Receiving a gift cheers: its chime climbs. Using an item does not, for a harmful item sounds it
// as well: its leading pitch neither climbs nor falls by more than a semitone, and it lies at
// least a fifth away from the gift's, so the two are told apart at once.
TEST(CueFiles, TheItemCueIsNeutralAndUnlikeTheGiftCue) {
  const std::vector<double> gift = LeadingPitches(CueSamples(kGiftCue));
  const std::vector<double> item = LeadingPitches(CueSamples(kItemCue));
  ASSERT_GE(gift.size(), 3u);
  ASSERT_GE(item.size(), 3u);
  EXPECT_GE(gift.back() - gift.front(), 5) << "the gift cue should climb";
  const auto [low, high] = std::minmax_element(item.begin(), item.end());
  EXPECT_LE(*high - *low, 1.0) << "the item cue moves over " << *high - *low << " semitones";
  EXPECT_GE(std::abs(Median(gift) - Median(item)), 7)
      << "gift " << Median(gift) << ", item " << Median(item) << " semitones above A4";
}

// A file of the source tree (named by the build: a package build maps __FILE__ to a relative name).
std::string SourceFile(const std::string& relative) { return std::string(RAKO_SOURCE_DIR) + "/" + relative; }

// A stretch of a cue that the score keeps steady: no noise, and every tone that sounds in it
// sounds all through it, past its fade-in and before its fade-out. Its spectrum then holds only
// the partials of those tones and, had the synthesis aliased, their images folded back from above
// the Nyquist frequency, which fall between the partials.
bool SteadyStretch(const cuescore::Cue& cue, double t0, double t1) {
  for (const cuescore::Tone& tone : cue.tones) {
    if (tone.at >= t1 || tone.End() <= t0) continue;
    if (tone.wave == cuescore::Wave::Noise) return false;
    if (tone.at + tone.attackMs / 1000 > t0 || tone.End() - tone.releaseMs / 1000 < t1) return false;
  }
  return true;
}

// Nothing folds back from above the Nyquist frequency: in every steady stretch of every cue, the
// spectrum away from the partials the score asks for stays 60 dB below its strongest partial.
TEST(CueFiles, HoldNoAliasing) {
  std::vector<cuescore::Cue> cues;
  std::string error;
  ASSERT_TRUE(cuescore::ReadScore(SourceFile("content/sound/cues.txt"), cues, error)) << error;
  ASSERT_EQ(cues.size(), kCueFiles.size());
  constexpr size_t kN = 2048;
  constexpr double kBin = static_cast<double>(kRate) / kN;
  constexpr double kLobeHz = 60;  // the window's main lobe (4 bins) and a decay's spread
  std::vector<double> window(kN);
  for (size_t i = 0; i < kN; ++i) {
    const double x = 2 * M_PI * static_cast<double>(i) / (kN - 1);
    window[i] = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
  }
  for (const cuescore::Cue& cue : cues) {
    SCOPED_TRACE(cue.file);
    const std::vector<double> s = CueSamples(cue.file);
    ASSERT_GT(s.size(), kN);
    double loudestBlock = 0;
    for (size_t at = 0; at + 220 <= s.size(); at += 220) {
      double e = 0;
      for (size_t i = at; i < at + 220; ++i) e += s[i] * s[i];
      loudestBlock = std::max(loudestBlock, e / 220);
    }
    int stretches = 0;
    double worst = -200;
    for (size_t start = 128; start + kN + 128 <= s.size(); start += 128) {
      const double t0 = static_cast<double>(start) / kRate, t1 = static_cast<double>(start + kN) / kRate;
      if (!SteadyStretch(cue, t0, t1)) continue;
      double energy = 0;
      for (size_t i = start; i < start + kN; ++i) energy += s[i] * s[i];
      if (energy / kN < loudestBlock / 100) continue;  // past the sounding part
      // Where the partials of the tones sounding here lie, glides and vibrato included.
      std::vector<bool> expected(kN / 2, false);
      for (const cuescore::Tone& tone : cue.tones) {
        if (tone.at >= t1 || tone.End() <= t0) continue;
        double low = 1e9, high = 0;
        for (int step = 0; step <= 64; ++step) {
          const double t = std::clamp(t0 + (t1 - t0) * step / 64 - tone.at, 0.0, tone.len);
          for (double dt = -0.005; dt <= 0.005; dt += 0.001) {
            const double hz = tone.PitchAt(std::clamp(t + dt, 0.0, tone.len));
            low = std::min(low, hz);
            high = std::max(high, hz);
          }
        }
        const double spread = kLobeHz + 3 * tone.rate;
        // Harmonics 70 dB below the tone's first need not be there (a triangle's fall as 1/k^2).
        const int audible = tone.wave == cuescore::Wave::Triangle ? 56 : 1 << 20;
        for (int k = 1; k * low < kRate / 2.0 && k <= audible; ++k) {
          if (!tone.HasHarmonic(k)) continue;
          const auto from = static_cast<size_t>(std::max(0.0, (k * low - spread) / kBin));
          const auto to = std::min(kN / 2 - 1, static_cast<size_t>((k * high + spread) / kBin) + 1);
          for (size_t b = from; b <= to; ++b) expected[b] = true;
        }
      }
      std::vector<std::complex<double>> a(kN);
      for (size_t i = 0; i < kN; ++i) a[i] = s[start + i] * window[i];
      Fft(a);
      double strongest = 0, stray = 0, strayHz = 0;
      size_t checked = 0;
      for (size_t b = 3; b < kN / 2; ++b) {
        const double m = std::abs(a[b]);
        strongest = std::max(strongest, m);
        if (!expected[b]) {
          if (m > stray) {
            stray = m;
            strayHz = static_cast<double>(b) * kBin;
          }
          ++checked;
        }
      }
      ++stretches;
      const double db = 20 * std::log10(std::max(stray, 1e-12) / strongest);
      worst = std::max(worst, db);
      EXPECT_LT(db, -60.0) << "stretch at " << t0 << " s: a stray component at " << db << " dB, " << strayHz
                           << " Hz";
      EXPECT_GT(checked, kN / 8) << "stretch at " << t0
                                 << " s: too little of the spectrum lies between the partials";
    }
    EXPECT_GT(stretches, 0) << "the score keeps no steady stretch of " << kN << " samples";
    std::printf("%s: %d steady stretches, strongest stray component %.1f dB below the strongest partial\n",
                cue.file.c_str(), stretches, -worst);
  }
}

// ---------------------------------------------------------------------------------------------
// What an item's description tells of its effect
// ---------------------------------------------------------------------------------------------

// The stats an item moves, and the values the game's result lines name for a group of them
// ("強さがみなぎる", "精密性が増した", "健康を害した", "神秘的な力が宿った"). The first thirteen
// are in the order of the single-stat kinds 0 to 12.
enum Stat {
  kHp,
  kUran,
  kCrazy,
  kNakayosi,
  kStar,
  kPicsy,
  kFriend,
  kJustice,
  kCool,
  kHeart,
  kIkuji,
  kAku,
  kZasetu,
  kExp,
  kStrength,
  kPrecision,
  kHealth,
  kMystic,
  kStats
};

struct StatWords {
  const char* shown;               // how a message names it
  std::vector<std::string> words;  // how a description names it
};

// How the descriptions of one language name the stats and say which way they go.
struct Vocabulary {
  StatWords stats[kStats];
  // The words of raising and of lowering. A stat named in a sentence goes the way of the first of
  // these words that follows it there: "放射能が抜けて、体が健康になる" lowers the one and raises
  // the other; "悪い心も挫折も、きれいに洗い流して" lowers both.
  std::vector<std::string> raising;
  std::vector<std::string> lowering;
  std::vector<std::string> sentenceEnds;
  // What the description of a kind that moves no stat by an amount says instead (any one of the
  // phrases), by its family, and what warns of the items that change the course of the game.
  std::vector<std::pair<ItemFamily, std::vector<std::string>>> kindPhrases;
  const char* endsTheRaising;
  const char* runsAway;
  const char* losesExperience;
};

const Vocabulary kJapanese = {
    {
        {"生命力", {"生命力"}},
        {"放射能率", {"放射能"}},
        {"凶暴性", {"凶暴", "気が荒"}},
        {"なかよし回路", {"なかよし"}},
        {"占星学", {"占星学"}},
        {"妖精力", {"妖精力", "妖精の力"}},
        {"友情", {"友情"}},
        {"正義", {"正義"}},
        {"哀しみ", {"哀し", "さびし"}},
        {"優しさ", {"優し"}},
        {"いくじなし率", {"いくじなし", "こわがり", "こわいもの"}},
        {"悪", {"悪い心", "悪い考え", "意地悪", "黒い気持ち"}},
        {"挫折", {"挫折", "くじけ"}},
        {"経験値", {"経験"}},
        {"強さ", {"強さ", "破壊力"}},
        {"精密性", {"精密性"}},
        {"健康", {"健康"}},
        {"不思議な力", {"不思議な力", "あらゆる力", "体も心も"}},
    },
    {"上が", "増",     "育", "ふくら", "強く", "わく",   "わい",   "わき",   "高ま",   "燃え上が", "芽生え",
     "宿",   "みなぎ", "咲", "積",     "深ま", "くなる", "くなっ", "くなり", "になる", "になっ",   "になり"},
    {"減", "下が", "消え", "抜", "薄れ", "弱", "鎮", "静ま", "おさま", "洗い流", "軽く", "失", "忘れ", "害",
     "狂", "ずれ", "冷め", "隠れ", "奪"},
    {"。"},
    {{ItemFamily::runaway, {"暴走"}},
     {ItemFamily::human, {"人間に"}},
     {ItemFamily::end, {"育成が終わる"}},
     {ItemFamily::picture, {"見られる", "見返せる", "ながめられる"}},
     {ItemFamily::unusable, {"使い道がない", "使えない"}},
     {ItemFamily::feelings, {"気持ち"}}},
    "育成が終わる",
    "暴走",
    "経験も消え",
};

// The English descriptions name each stat by its one word, the word of its label (the table of
// the English vocabulary below), before the words that say which way it goes ("her Uranium goes
// down and her Health goes up").
const Vocabulary kEnglish = {
    {
        {"Life", {"Life"}},
        {"Uranium", {"Uranium"}},
        {"Fury", {"Fury"}},
        {"Pal circuit", {"Pal circuit"}},
        {"Astrology", {"Astrology"}},
        {"Fairy power", {"Fairy power"}},
        {"Friendship", {"Friendship"}},
        {"Justice", {"Justice"}},
        {"Sorrow", {"Sorrow"}},
        {"Kindness", {"Kindness"}},
        {"Cowardice", {"Cowardice"}},
        {"Evil", {"Evil"}},
        {"Frustration", {"Frustration"}},
        {"Experience", {"Experience"}},
        {"Might", {"Might"}},
        {"Aim", {"Aim"}},
        {"Health", {"Health"}},
        {"a strange power", {"strange power", "every power", "body and mind"}},
    },
    {"goes up", "go up", "grow", "swell", "stronger", "surges", "wells up", "deepens", "flares up",
     "shoots up", "shoot up", "bloom", "builds up", "rise"},
    {"goes down", "go down", "fade", "drain", "calms down", "cools", "lightens", "wash", "vanishes",
     "suffers", "shrink"},
    {". ", "! ", "? "},
    {{ItemFamily::runaway, {"run away"}},
     {ItemFamily::human, {"human"}},
     {ItemFamily::end, {"ends her raising"}},
     {ItemFamily::picture, {"again and again", "any time"}},
     {ItemFamily::unusable, {"no use"}},
     {ItemFamily::feelings, {"how she feels"}}},
    "ends her raising",
    "run away",
    "Experience vanishes",
};

// The French descriptions name the stats as the gauges do, each before the verb that says which
// way it goes ("son Uranium baisse, et sa Féerie et sa Santé montent").
const Vocabulary kFrench = {
    {
        {"Vie", {"Vie"}},
        {"Uranium", {"Uranium", "radioactivité"}},
        {"Fureur", {"Fureur"}},
        {"Circuit ami", {"Circuit ami"}},
        {"Astres", {"Astres"}},
        {"Féerie", {"Féerie"}},
        {"Amitié", {"Amitié"}},
        {"Justice", {"Justice"}},
        {"Chagrin", {"Chagrin", "triste"}},
        {"Bonté", {"Bonté"}},
        {"Lâcheté", {"Lâcheté", "peurs"}},
        {"Mal", {"Mal "}},
        {"Frustration", {"Frustration"}},
        {"Expérience", {"Expérience"}},
        {"Force", {"Force"}},
        {"Visée", {"Visée"}},
        {"Santé", {"Santé"}},
        {"une force étrange", {"force étrange", "toutes ses forces", "le corps et l’esprit"}},
    },
    {"monte", "grandi", "grandit", "se renforce", "renforce", "enfle", "jaillit", "s’approfondit",
     "s’embrase", "grimpe", "fleurissent", "s’accumule", "déborde", "augmente", "s’améliore", "forts",
     "rend un peu triste"},
    {"baisse", "s’estompe", "s’épuise", "s’apaise", "se refroidit", "s’allège", "s’en vont", "disparaît",
     "souffre", "reculent"},
    {". ", "! ", "? "},
    {{ItemFamily::runaway, {"s’emballe"}},
     {ItemFamily::human, {"humaine"}},
     {ItemFamily::end, {"met fin à son éducation"}},
     {ItemFamily::picture, {"encore et encore", "quand elle veut"}},
     {ItemFamily::unusable, {"ne sert à rien"}},
     {ItemFamily::feelings, {"ce qu’elle ressent"}}},
    "met fin à son éducation",
    "s’emballe",
    "Expérience disparaît",
};

// The vocabulary of each language whose descriptions the rule reads (a language without one is
// held to every other check).
const Vocabulary* VocabularyOf(ui::Language language) {
  if (language.isJapanese()) return &kJapanese;
  const std::string code = language.code();
  if (code == "en") return &kEnglish;
  if (code == "fr") return &kFrench;
  return nullptr;
}

struct Mention {
  Stat stat;
  int direction;  // +1 raised, -1 lowered
};

// Where `words` first occur in `text` at `from` or later, and which of them: the earliest, and
// of those the longest.
std::pair<size_t, size_t> FirstOf(const std::string& text, const std::vector<std::string>& words,
                                  size_t from) {
  size_t at = std::string::npos, length = 0;
  for (const std::string& w : words) {
    const size_t found = text.find(w, from);
    if (found < at || (found == at && found != std::string::npos && w.size() > length)) {
      at = found;
      length = w.size();
    }
  }
  return {at, length};
}

// Every stat a description says goes up or down, sentence by sentence.
std::vector<Mention> Mentions(const std::string& about, const Vocabulary& v) {
  std::vector<Mention> mentions;
  for (size_t start = 0; start < about.size();) {
    auto [end, stop] = FirstOf(about, v.sentenceEnds, start);
    if (end == std::string::npos) end = about.size();
    const std::string sentence = about.substr(start, end - start);
    for (int c = 0; c < kStats; ++c) {
      for (const std::string& word : v.stats[c].words) {
        for (size_t at = sentence.find(word); at != std::string::npos; at = sentence.find(word, at + 1)) {
          const size_t after = at + word.size();
          const size_t up = FirstOf(sentence, v.raising, after).first;
          const size_t down = FirstOf(sentence, v.lowering, after).first;
          if (up == std::string::npos && down == std::string::npos) continue;
          mentions.push_back({static_cast<Stat>(c), up < down ? +1 : -1});
        }
      }
    }
    start = end + stop;
  }
  return mentions;
}

// What an item kind does to one stat: the way it moves it for a positive amount, whether the
// amount's sign turns that round (not for the fixed 1 that most シシ-power kinds take from evil),
// and whether a description must say so: every stat the kind changes, and the derived value a
// group of stats stands for, but not the strange power that moves the six together, which is no
// stat of hers.
struct KindEffect {
  Stat stat;
  int direction;
  bool told = true;
  bool byAmount = true;
};

std::vector<KindEffect> EffectsOfKind(int kind) {
  auto group = [](Stat value, int way, std::initializer_list<std::pair<Stat, int>> stats) {
    std::vector<KindEffect> effects{{value, way}};
    for (const auto& [c, w] : stats) effects.push_back({c, w * way});
    return effects;
  };
  // The one-stat, red-power and シシ-power kinds name the stats in the same order, as do the
  // three experience kinds their companions (none, evil, frustration).
  const int offset = kind - RangeOf(FamilyOf(kind)).first;
  const Stat named = static_cast<Stat>(offset);
  switch (FamilyOf(kind)) {
    case ItemFamily::oneStat: return {{named, +1}};
    case ItemFamily::redPower: return {{named, +1}, {kAku, +1}};
    case ItemFamily::shishiPower: {
      std::vector<KindEffect> effects{{named, +1}, {kZasetu, +1}};
      if (named != kNakayosi && named != kAku) effects.push_back({kAku, -1, true, false});
      return effects;
    }
    case ItemFamily::mystery:
      return kind == kMysteryUpKind ? std::vector<KindEffect>{{kAku, +1}, {kZasetu, +1}}
                                    : std::vector<KindEffect>{{kAku, -1}, {kZasetu, -1}};
    case ItemFamily::experience:
      if (offset == 0) return {{kExp, +1}};
      return {{kExp, +1}, {offset == 1 ? kAku : kZasetu, +1}};
    case ItemFamily::group: break;
    default: return {};
  }
  switch (offset) {
    case 0: return group(kStrength, +1, {{kStar, +1}, {kCrazy, +1}});
    case 4: return group(kStrength, -1, {{kStar, +1}, {kCrazy, +1}});
    case 1: return group(kPrecision, +1, {{kNakayosi, +1}, {kCrazy, -1}});
    case 5: return group(kPrecision, -1, {{kNakayosi, +1}, {kCrazy, -1}});
    case 2: return group(kHealth, +1, {{kPicsy, +1}, {kUran, -1}});
    case 6: return group(kHealth, -1, {{kPicsy, +1}, {kUran, -1}});
    case 3: return {{kHeart, +1}, {kCool, -1}};
    case 7: return {{kCool, +1}, {kHeart, -1}};
    default: {
      std::vector<KindEffect> effects =
          group(kMystic, offset == 8 ? +1 : -1,
                {{kNakayosi, +1}, {kPicsy, +1}, {kStar, +1}, {kCrazy, +1}, {kHeart, +1}, {kCool, +1}});
      effects.front().told = false;
      return effects;
    }
  }
}

// What a description gets wrong about its kind and amount: an effect it leaves out, or one it
// claims that the item does not have or that goes the other way.
std::vector<std::string> DescriptionFaults(int kind, std::int32_t amount, const std::string& about,
                                           const Vocabulary& v) {
  std::vector<std::string> faults;
  const std::vector<Mention> mentions = Mentions(about, v);
  std::vector<std::string> phrases;
  for (const auto& [family, said] : v.kindPhrases)
    if (family == FamilyOf(kind)) phrases = said;
  if (!phrases.empty()) {
    bool said = false;
    for (const std::string& p : phrases) said = said || about.find(p) != std::string::npos;
    if (!said) faults.push_back("does not say \"" + phrases.front() + "\"");
  }
  const int sign = amount > 0 ? 1 : amount < 0 ? -1 : 0;
  std::vector<KindEffect> effects;
  for (KindEffect e : EffectsOfKind(kind)) {
    e.direction *= e.byAmount ? sign : 1;
    if (e.direction != 0) effects.push_back(e);
  }
  auto way = [](int direction) { return std::string(direction > 0 ? "rises" : "falls"); };
  for (const KindEffect& e : effects) {
    if (!e.told) continue;
    bool said = false;
    for (const Mention& m : mentions) said = said || (m.stat == e.stat && m.direction == e.direction);
    if (!said)
      faults.push_back(std::string("does not say that ") + v.stats[e.stat].shown + " " + way(e.direction));
  }
  for (const Mention& m : mentions) {
    bool does = false;
    for (const KindEffect& e : effects) does = does || (m.stat == e.stat && m.direction == e.direction);
    if (!does)
      faults.push_back(std::string("says that ") + v.stats[m.stat].shown + " " + way(m.direction) +
                       ", which it does not");
  }
  return faults;
}

struct DescriptionCase {
  const char* name;
  int kind;
  std::int32_t amount;
  const char* about;
  bool sound;  // true when the description tells the kind's effect as it is
  const Vocabulary* words = &kJapanese;
};

void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }

const DescriptionCase kDescriptionCases[] = {
    {"HoodThatHidesTheEvilItRaises", 34, 3, "かぶると隠れていたくなる頭巾。悪い考えもいっしょに隠れる。",
     false},
    {"HoodTold", 34, 3, "かぶると隠れていたくなる頭巾。こわがりになって、悪い考えがふくらむ。", true},
    {"RedCandySilentOnEvil", 24, 5, "見知らぬ人がくれた真っ赤なキャンディ。なめると体じゅうが熱い。", false},
    {"RedCandyTold", 24, 5, "なめると生命力がわくが、悪い心も育つ。", true},
    {"StarSandSilentOnFrustration", 39, 3, "ひとつぶずつに星が映っている。占星学にくわしくなる。", false},
    {"BadgeTheWrongWay", 10, -3, "付けると、こわがりになる。", false},
    {"BadgeTold", 10, -3, "胸に付けると勇気がわいて、いくじなし率が下がる。", true},
    {"LetterOfTwoStats", 20, 3, "読むと優しさが冷めて、哀しみが増す。", true},
    {"GroupValueSilentOnAStat", 15, 3, "食べると放射能が抜けて、体が健康になる。", false},
    {"GroupValueForItsStats", 15, 3, "食べると放射能が抜けて妖精力が増し、体が健康になる。", true},
    {"ShishiPowerSilentOnEvil", 39, 3, "占星学にくわしくなるが、くじけた気持ちもふくらむ。", false},
    {"ShishiPowerTold", 39, 3, "占星学にくわしくなるが、くじけた気持ちもふくらむ。悪い心は少し消える。",
     true},
    {"GroupValueTheWrongWay", 19, 3, "燃料にはなるが、放射能が上がって体が健康になる。", false},
    {"TwoStatsOneWord", kMysteryDownKind, 6, "悪い心も挫折も、きれいに洗い流してくれる。", true},
    {"ForgettingTold", 50, -60, "飲むと覚えたことを忘れ、経験も消えてしまう。", true},
    {"PictureThatClaimsAnEffect", kPictureKind, 0, "見ると生命力が上がる。何度でも見られる。", false},
    {"PictureTold", kPictureKind, 0, "町の写真屋が撮ってくれた写真。何度でも見られる。", true},
    {"EnglishHoodSilentOnEvil", 34, 3, "A hood that makes her want to hide. Cowardice grows.", false,
     &kEnglish},
    {"EnglishHoodTold", 34, 3,
     "A hood that makes her want to hide. Cowardice grows, and Evil thoughts swell.", true, &kEnglish},
    {"EnglishBadgeTheWrongWay", 10, -3, "Pinned to her chest, her Cowardice goes up.", false, &kEnglish},
    {"EnglishBadgeTold", 10, -3, "Pinned to her chest, it fills her with courage: Cowardice goes down.", true,
     &kEnglish},
    {"EnglishGroupValueSilentOnAStat", 15, 3, "Her Uranium goes down and her Health goes up.", false,
     &kEnglish},
    {"EnglishGroupValueForItsStats", 15, 3, "Her Uranium goes down, and her Fairy power and Health go up.",
     true, &kEnglish},
    {"EnglishGroupValueTheWrongWay", 19, 3,
     "It burns as fuel, but her Uranium goes up, her Fairy power goes down and her Health goes up.", false,
     &kEnglish},
    {"EnglishStatByAnotherName", 15, 3, "The radiation drains out of her: her Fairy power and health go up.",
     false, &kEnglish},
    {"EnglishTwoStatsOneWord", kMysteryDownKind, 6, "Evil and Frustration wash clean away.", true, &kEnglish},
    {"EnglishForgettingTold", 50, -60, "She forgets what she has learned, and her Experience vanishes too.",
     true, &kEnglish},
    {"EnglishPictureThatClaimsAnEffect", kPictureKind, 0,
     "Looking at it, Life goes up. She can look at it any time.", false, &kEnglish},
    {"FrenchBadgeTheWrongWay", 10, -3, "Épinglé sur sa poitrine, sa Lâcheté monte.", false, &kFrench},
    {"FrenchBadgeTold", 10, -3, "Épinglé sur sa poitrine, il lui donne du courage\u00a0: sa Lâcheté baisse.",
     true, &kFrench},
    {"FrenchHoodSilentOnEvil", 34, 3, "Une capuche qui lui donne envie de se cacher. Sa Lâcheté grandit.",
     false, &kFrench},
    {"FrenchGroupValueSilentOnAStat", 15, 3, "Son Uranium baisse et sa Santé s’améliore.", false, &kFrench},
    {"FrenchGroupValueForItsStats", 15, 3, "Son Uranium baisse, et sa Féerie et sa Santé montent.", true,
     &kFrench},
    {"FrenchGroupValueTheWrongWay", 19, 3,
     "Ça brûle comme carburant, mais son Uranium monte, sa Féerie baisse et sa Santé monte.", false,
     &kFrench},
    {"FrenchTwoStatsOneWord", kMysteryDownKind, 6, "Le Mal et la Frustration s’en vont, lavés.", true,
     &kFrench},
    {"FrenchPictureThatClaimsAnEffect", kPictureKind, 0,
     "En la regardant, sa Vie monte. Elle peut la regarder quand elle veut.", false, &kFrench},
};

class DescriptionWords : public testing::TestWithParam<DescriptionCase> {};

// The rule finds what the shipped items once got wrong, and lets a sound description pass.
TEST_P(DescriptionWords, TellASoundDescriptionFromAFaultyOne) {
  const DescriptionCase& c = GetParam();
  const std::vector<std::string> faults = DescriptionFaults(c.kind, c.amount, c.about, *c.words);
  if (c.sound) {
    EXPECT_TRUE(faults.empty()) << faults.front();
  } else {
    EXPECT_FALSE(faults.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Content, DescriptionWords, testing::ValuesIn(kDescriptionCases),
                         [](const testing::TestParamInfo<DescriptionCase>& test) { return test.param.name; });

// ---------------------------------------------------------------------------------------------
// The data files: references, item kinds, gifts, portraits and texts
// ---------------------------------------------------------------------------------------------

constexpr int kVisitorRows = 52;  // rows 0 to 51 serve every level from 1 up
constexpr int kLevelZeroFirst = 247;

std::string U(const std::string& sjis) { return ui::Utf8FromGame(sjis); }

class ShippedData : public testing::Test {
 protected:
  void SetUp() override {
    ResetProgramState();
    ui::SetProgramDir(RAKO_PROGRAM_DIR);
    ASSERT_NO_THROW(LoadData(false));
  }
  void TearDown() override {
    ui::SetLanguage(ui::Language::Japanese());
    ResetProgramState();
  }

  // The tables as the game in that language loads them, and the words its descriptions use (none
  // for a language the rule has no words for).
  static const Vocabulary* UseLanguage(ui::Language language) {
    ui::SetLanguage(language);
    LoadData(false);
    return VocabularyOf(language);
  }
  // Every language of the table.
  static std::vector<ui::Language> Languages() {
    std::vector<ui::Language> all;
    for (const ui::LanguageRow& row : ui::Language::Table()) all.push_back(ui::Language::Named(row.code));
    return all;
  }

  // The rows a visitor can come from: 0 to 51 at levels 1 and up, 247 to 255 at level 0.
  static std::vector<int> VisitorRows() {
    std::vector<int> rows;
    for (int r = 0; r < kVisitorRows; ++r) rows.push_back(r);
    for (int r = kLevelZeroFirst; r < kTableRows; ++r) rows.push_back(r);
    return rows;
  }
  static const tchar& Visitor(int row) { return charTable[static_cast<std::size_t>(row)]; }
  // Calls `take(row, k, line)` once for each line k of a visitor that holds one of `words`.
  template <std::size_t N>
  static void ForEachLineHolding(const char* const (&words)[N],
                                 const std::function<void(int, int, const std::string&)>& take) {
    for (int r : VisitorRows())
      for (int k = 1; k <= 5; ++k) {
        const std::string line = U(Visitor(r).lines[static_cast<std::size_t>(k)]);
        for (const char* word : words)
          if (line.find(word) != std::string::npos) {
            take(r, k, line);
            break;
          }
      }
  }
};

TEST_F(ShippedData, EveryVisitorSpeaksAndGivesItemsThatExist) {
  for (int r : VisitorRows()) {
    const tchar& v = Visitor(r);
    SCOPED_TRACE("visitor row " + std::to_string(r) + " " + U(v.name));
    EXPECT_FALSE(v.name.empty());
    EXPECT_FALSE(v.about.empty());
    ExpectBitmap({v.cg.c_str(), 100, 180, false});
    for (int k = 1; k <= 5; ++k) {
      EXPECT_FALSE(v.lines[static_cast<std::size_t>(k)].empty()) << "line " << k;
      const std::uint8_t gift = v.gifts[static_cast<std::size_t>(k)];
      if (gift == kNoGift) continue;
      EXPECT_FALSE(itemTable[gift].name.empty())
          << "gift " << k << " is item " << int{gift} << ", which has no name";
      // Only the last visitor's test gift ends the raising: the end item comes to a missile that
      // has passed every level, and to no one by chance.
      if (itemTable[gift].kind == kEndKind) {
        EXPECT_TRUE(r == kVisitorRows - 1 && k == 5) << "gift " << k;
      }
    }
  }
  EXPECT_TRUE(charTable[kVisitorRows].name.empty()) << "rows 52 to 246 never come";
}

// A line that offers something hands it over: "これ、あげる" with no item would be a broken promise.
TEST_F(ShippedData, EveryLineThatOffersSomethingGivesIt) {
  static const char* const kOffers[] = {"あげ",     "やるよ", "持っていけ", "持っていき", "受け取",
                                        "贈り物",   "渡す",   "お巻き",     "持ってきた", "どうぞ",
                                        "これ、",   "これは", "、いるかい", "余ってた",   "使えないけど",
                                        "いいもの", "お届け", "あなたに。", "支給品",     "拾い物"};
  int offers = 0;
  ForEachLineHolding(kOffers, [&](int r, int k, const std::string& line) {
    ++offers;
    EXPECT_NE(Visitor(r).gifts[static_cast<std::size_t>(k)], kNoGift)
        << "row " << r << " line " << k << " 「" << line << "」 gives nothing";
  });
  EXPECT_GT(offers, 30);
}

TEST_F(ShippedData, ItemsHaveUniqueNamesKnownKindsAndPicturesThatExist) {
  std::set<std::string> names;
  int items = 0, pictureItems = 0;
  std::set<int> pictureRows;
  for (const titem& item : itemTable) {
    if (item.name.empty()) continue;
    ++items;
    SCOPED_TRACE(U(item.name));
    EXPECT_TRUE(names.insert(item.name).second) << "two items of this name";
    EXPECT_FALSE(item.about.empty());
    EXPECT_NE(FamilyOf(item.kind), ItemFamily::inert) << "kind " << item.kind;
    if (item.kind != kPictureKind) continue;
    ++pictureItems;
    ASSERT_GE(item.value, 0);
    ASSERT_LT(item.value, kTableRows);
    const tpic& pic = picTable[static_cast<std::size_t>(item.value)];
    EXPECT_FALSE(pic.name.empty());
    EXPECT_FALSE(pic.about.empty());
    ExpectBitmap({pic.file.c_str(), 256, 256, false});
    EXPECT_TRUE(pictureRows.insert(item.value).second) << "two picture items show picture row " << item.value;
  }
  EXPECT_GE(items, 60);
  EXPECT_GE(pictureItems, 8);
  // Every picture has a picture of its own.
  std::set<std::string> files;
  for (int row : pictureRows) EXPECT_TRUE(files.insert(picTable[static_cast<std::size_t>(row)].file).second);
}

// Visitors' gifts reach every item kind, so a player meets each effect in play: the visitors of
// the levels a game passes through (1 to 6), not those of level 0, whom only a missile whose
// experience went below -100 meets. Frustration's own kind was once given at level 0 alone.
TEST_F(ShippedData, GiftsReachEveryItemKindInNormalPlay) {
  std::set<int> reached;
  for (int r = 0; r < kVisitorRows; ++r)
    for (int k = 1; k <= 5; ++k) {
      const std::uint8_t gift = Visitor(r).gifts[static_cast<std::size_t>(k)];
      if (gift != kNoGift) reached.insert(itemTable[gift].kind);
    }
  for (const ItemKindRange& range : kItemKinds)
    for (int kind = range.first; kind <= range.last; ++kind)
      EXPECT_EQ(reached.count(kind), 1u) << "no visitor of levels 1 to 6 gives an item of kind " << kind;
}

// The items that change the course of the game say so before they are used.
TEST_F(ShippedData, ItemsThatChangeTheCourseOfTheGameSaySo) {
  for (const ui::Language language : Languages()) {
    const Vocabulary* words = UseLanguage(language);
    if (!words) continue;
    const Vocabulary& v = *words;
    for (const titem& item : itemTable) {
      if (item.name.empty()) continue;
      const std::string about = U(item.about);
      const bool losesExperience = FamilyOf(item.kind) == ItemFamily::experience && item.value < 0;
      const char* const warning = item.kind == kEndKind       ? v.endsTheRaising
                                  : item.kind == kRunawayKind ? v.runsAway
                                  : losesExperience           ? v.losesExperience
                                                              : nullptr;
      if (warning) {
        EXPECT_NE(about.find(warning), std::string::npos) << U(item.name) << ": " << about;
      }
    }
  }
}

// Every item's description tells what using it does, side effects included, as the rule above
// reads it, in every language it has the words of.
TEST_F(ShippedData, EveryItemSaysWhatItsKindDoes) {
  for (const ui::Language language : Languages()) {
    const Vocabulary* words = UseLanguage(language);
    if (!words) {
      std::printf("no words to read the descriptions in %s with\n", language.code());
      continue;
    }
    const Vocabulary& v = *words;
    int checked = 0;
    for (const titem& item : itemTable) {
      if (item.name.empty()) continue;
      ++checked;
      for (const std::string& fault : DescriptionFaults(item.kind, item.value, U(item.about), v))
        ADD_FAILURE() << U(item.name) << " (kind " << item.kind << ", amount " << item.value << ") 「"
                      << U(item.about) << "」 " << fault;
    }
    EXPECT_GE(checked, 60);
  }
}

// A line that asks for a shot is a fifth line with a gift, the only kind that opens the test
// window: "最終試験、がんばって！" with no gift would promise a test that never comes.
TEST_F(ShippedData, OnlyTheTestLineAsksForAShot) {
  static const char* const kAsks[] = {"試験", "の的", "的を", "的に", "撃って", "ねらって"};
  ForEachLineHolding(kAsks, [](int r, int k, const std::string& line) {
    EXPECT_TRUE(k == 5 && Visitor(r).gifts[5] != kNoGift)
        << "row " << r << " " << U(Visitor(r).name) << " line " << k << " 「" << line << "」 asks for a shot";
  });
}

// Every failed test makes her more cowardly, and only items bring いくじなし率 down again, so at
// every level some visitor hands over an item that lowers it: a weak or cowardly missile is never
// left without a way back to a test she can pass.
TEST_F(ShippedData, EveryLevelOffersAWayOutOfCowardice) {
  struct Level {
    const char* name;
    std::vector<int> rows;
  };
  auto range = [](int from, int to) {
    std::vector<int> rows;
    for (int r = from; r <= to; ++r) rows.push_back(r);
    return rows;
  };
  std::vector<int> levelZero = range(kLevelZeroFirst, kTableRows - 1);
  levelZero.push_back(0);
  const Level levels[] = {{"1", range(0, 10)},  {"2", range(11, 20)}, {"3", range(21, 30)},
                          {"4", range(31, 40)}, {"5", range(41, 50)}, {"6 and up", {kVisitorRows - 1}},
                          {"0", levelZero}};
  for (const Level& level : levels) {
    bool wayOut = false;
    for (int r : level.rows)
      for (int k = 1; k <= 5; ++k) {
        const std::uint8_t gift = Visitor(r).gifts[static_cast<std::size_t>(k)];
        if (gift == kNoGift) continue;
        const titem& item = itemTable[gift];
        for (const KindEffect& e : EffectsOfKind(item.kind))
          if (e.stat == kIkuji && e.direction * item.value < 0) wayOut = true;
      }
    EXPECT_TRUE(wayOut) << "no visitor of level " << level.name << " gives an item that lowers いくじなし率";
  }
}

// No gift takes her experience below -199, where the level byte wraps round to 255 and only the
// last visitor, whose test cannot then be passed, comes. A row's visitors come at one level, so
// the experience a gift is used at is at least the lowest of that level.
TEST_F(ShippedData, NoGiftTakesHerExperienceToTheLevelThatWraps) {
  auto lowestExperience = [](int row) {
    if (row >= kLevelZeroFirst || row == 0) return -199;  // row 0 comes at level 0 as well
    const int level = row == kVisitorRows - 1 ? 6 : (row - 1) / 10 + 1;
    return level == 1 ? -99 : (level - 1) * 100;
  };
  for (int r : VisitorRows())
    for (int k = 1; k <= 5; ++k) {
      const std::uint8_t gift = Visitor(r).gifts[static_cast<std::size_t>(k)];
      if (gift == kNoGift) continue;
      const titem& item = itemTable[gift];
      if (FamilyOf(item.kind) != ItemFamily::experience || item.value >= 0) continue;
      EXPECT_GE(lowestExperience(r) + item.value, -199) << U(item.name) << " from row " << r;
    }
}

// Share of the pixels of two portraits that differ by more than a little.
double PortraitDifference(const QImage& a, const QImage& b) {
  int differ = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 24)
        ++differ;
    }
  return static_cast<double>(differ) / (a.width() * a.height());
}

// Visitors look like themselves: at least 40 different portraits among the rows of levels 1 and
// up, and the level-0 visitors each a portrait of their own. Two portraits that differ in less
// than a tenth of their pixels count as one.
TEST_F(ShippedData, VisitorsHavePortraitsOfTheirOwn) {
  std::vector<std::pair<int, QImage>> portraits;
  for (int r : VisitorRows()) {
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(ProgramFile(Visitor(r).cg)), "BMP")) << Visitor(r).cg;
    portraits.emplace_back(r, image.convertToFormat(QImage::Format_RGB32));
  }
  std::vector<const QImage*> kinds;  // one of each different portrait of rows 0 to 51
  for (const auto& [row, image] : portraits) {
    bool seen = false;
    for (const auto& [other, otherImage] : portraits) {
      if (other == row) break;
      if (PortraitDifference(image, otherImage) < 0.1) {
        seen = true;
        EXPECT_LT(row, kLevelZeroFirst) << "level-0 row " << row << " looks like row " << other;
        break;
      }
    }
    if (!seen && row < kVisitorRows) kinds.push_back(&image);
  }
  EXPECT_GE(kinds.size(), 40u);
}

// Share of the backdrop's pixels (the top 40 rows, and the 14 columns at each side below them)
// that differ by more than a little between two portraits.
double BackdropDifference(const QImage& a, const QImage& b) {
  int differ = 0, counted = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (y >= 40 && x >= 14 && x < a.width() - 14) continue;
      ++counted;
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) > 24)
        ++differ;
    }
  return static_cast<double>(differ) / counted;
}

// Visitors who come at the same level stand before scenery of their own: the backdrop above and
// beside the figure differs in at least a quarter of its pixels between any two of them, as the
// bakery differs from the church.
TEST_F(ShippedData, VisitorsOfALevelHaveBackdropsOfTheirOwn) {
  struct Level {
    const char* name;
    int from, to;
  };
  const Level levels[] = {{"1", 0, 10},  {"2", 11, 20}, {"3", 21, 30},
                          {"4", 31, 40}, {"5", 41, 50}, {"0", kLevelZeroFirst, kTableRows - 1}};
  for (const Level& level : levels) {
    std::vector<std::pair<int, QImage>> backdrops;
    for (int r = level.from; r <= level.to; ++r) {
      QImage image;
      ASSERT_TRUE(image.load(QString::fromStdString(ProgramFile(Visitor(r).cg)), "BMP")) << Visitor(r).cg;
      backdrops.emplace_back(r, image.convertToFormat(QImage::Format_RGB32));
    }
    double closest = 1;
    for (size_t i = 0; i < backdrops.size(); ++i)
      for (size_t j = i + 1; j < backdrops.size(); ++j) {
        const double d = BackdropDifference(backdrops[i].second, backdrops[j].second);
        closest = std::min(closest, d);
        EXPECT_GE(d, 0.5) << "level " << level.name << ": " << Visitor(backdrops[i].first).cg << " and "
                          << Visitor(backdrops[j].first).cg << " stand before the same backdrop";
      }
    std::printf("level %s: the closest two backdrops differ in %.0f%% of their pixels\n", level.name,
                100 * closest);
  }
}

// The fonts of the layout as the game shows them in its language: "ＭＳ ゴシック" stands for
// IPAGothic, with the Latin face before it in English.
QFont GameFont(int pixels, bool bold) {
  QFont f;
  QStringList families;
  for (const std::string& family : ui::ShownFamilies(ui::GothicFont(pixels, bold)))
    families << QString::fromStdString(family);
  f.setFamilies(families);
  f.setPixelSize(pixels);
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferMatch);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

// Lines a text takes in a word-wrapped label of `width` pixels, laid out as the game's labels do.
int WrappedLines(const std::string& utf8, const QFont& font, int width) {
  QTextLayout layout(QString::fromStdString(utf8), font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  int lines = 0;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    ++lines;
  }
  layout.endLayout();
  return lines;
}

struct LabelBox {
  const char* name;
  int width, height, pixels;
  // Whole lines that show: a label gives each line one character height.
  int Lines() const { return height / pixels; }
};

// Every text fits the label the game shows it in, measured with the fonts each language shows,
// the lines that carry a name as the game writes them.
TEST_F(ShippedData, TextsFitTheirLabels) {
  ASSERT_EQ(QFontInfo(GameFont(12, true)).family(), QStringLiteral("IPAGothic"))
      << "the game's font is not installed";
  // The item list: 137 pixels less its 2-pixel frame on each side, the 14-pixel scroll bar it
  // grows past 25 entries, and the 3-pixel text margin on each side of an entry.
  constexpr int kItemNameWidth = 137 - 4 - 14 - 6;
  const LabelBox itemabout{"itemabout", 313, 49, 15}, picName{"pic_name_l", 197, 41, 19},
      picAbout{"pic_about_l", 197, 209, 15}, charName{"char_name", 125, 37, 16},
      charAbout{"char_about", 121, 129, 13}, kaiwa{"kaiwa", 365, 65, 17},
      testKaiwa{"the test's kaiwa", 253, 101, 17};
  auto fits = [](const LabelBox& box, const std::string& sjis) {
    const std::string text = U(sjis);
    const int lines = WrappedLines(text, GameFont(box.pixels, true), box.width);
    EXPECT_LE(lines, box.Lines()) << box.name << ": 「" << text << "」 takes " << lines << " lines";
    // A label's first line has room above its baseline for a full-width character: in a language
    // in letters, an accent on a capital that rises higher ("É") is cut off at the label's top edge.
    if (text.empty() || ui::CurrentLanguage().isJapanese()) return;
    const QFontMetrics m(GameFont(box.pixels, true));
    const int ink = -m.tightBoundingRect(QString::fromStdString(text).left(1)).top();
    EXPECT_LE(ink, -m.tightBoundingRect(QStringLiteral("国")).top())
        << box.name << ": 「" << text << "」 starts above the label";
  };
  for (const ui::Language language : Languages()) {
    UseLanguage(language);
    SCOPED_TRACE(language.code());
    ASSERT_EQ(QFontInfo(GameFont(12, true)).family().toStdString(),
              ui::ShownFamilies(ui::GothicFont(12, true))[0])
        << "the game's font in this language is not installed";
    const QFontMetrics itemFont(GameFont(12, true));
    for (const titem& item : itemTable) {
      if (item.name.empty()) continue;
      EXPECT_LE(itemFont.horizontalAdvance(QString::fromStdString(U(item.name))), kItemNameWidth)
          << "item_l: " << U(item.name);
      fits(itemabout, item.about);
      // The longer of the two lines a gift is handed over with.
      fits(kaiwa, ui::Fill(TX("%1は既に持っているので入手しなかった"), {item.name}));
    }
    for (const tpic& pic : picTable) {
      if (pic.name.empty()) continue;
      fits(picName, pic.name);
      fits(picAbout, pic.about);
    }
    const trako missile{};
    for (int r : VisitorRows()) {
      const tchar& v = Visitor(r);
      fits(charName, v.name);
      fits(charAbout, v.about);
      for (int k = 1; k <= 5; ++k) fits(kaiwa, ui::Spoken(v.name, v.lines[static_cast<std::size_t>(k)]));
      // The lines of the test window that carry the visitor's name: the hit, with the most damage
      // the layout has room for, and every verdict.
      fits(testKaiwa, rules::Fire(missile, v, 100, 9990).said);
      std::uint8_t passed = 0;
      for (int draw = 0; draw < 48; ++draw) {
        trako judged = missile;
        fits(testKaiwa, rules::AfterTheShot(rules::stepMissed, judged, passed, v)->said);
      }
    }
  }
}

// Each language's set is the Japanese one in other words: the same rows, kinds, amounts,
// pictures, gifts and portraits, a text wherever the Japanese has one and none where it has none,
// and items of the same name only where the Japanese names them alike (the item list finds an
// item by its name), so a save and a recording mean the same game in every language.
TEST_F(ShippedData, EachLanguagesSetDiffersFromTheJapaneseInItsTextsOnly) {
  const auto items = itemTable;
  const auto pictures = picTable;
  const auto visitors = charTable;
  for (const ui::Language language : Languages()) {
    if (language.isJapanese()) continue;
    SCOPED_TRACE(language.code());
    UseLanguage(language);
    auto sameShape = [](const std::string& japanese, const std::string& english, const std::string& what) {
      EXPECT_EQ(japanese.empty(), english.empty())
          << what << ": 「" << U(japanese) << "」 / \"" << U(english) << "\"";
    };
    for (std::size_t r = 0; r < kTableRows; ++r) {
      const std::string row = " of row " + std::to_string(r);
      const titem &ja = items[r], &en = itemTable[r];
      sameShape(ja.name, en.name, "item name" + row);
      sameShape(ja.about, en.about, "item about" + row);
      EXPECT_EQ(ja.kind, en.kind) << "item kind" << row;
      EXPECT_EQ(ja.value, en.value) << "item value" << row;
      for (std::size_t other = 0; other < r; ++other)
        EXPECT_EQ(ja.name == items[other].name, en.name == itemTable[other].name)
            << "items " << other << " and " << r << " are named alike in one language only: \"" << U(en.name)
            << "\"";

      sameShape(pictures[r].name, picTable[r].name, "picture name" + row);
      sameShape(pictures[r].about, picTable[r].about, "picture about" + row);
      EXPECT_EQ(pictures[r].file, picTable[r].file) << "picture file" << row;

      const tchar &jv = visitors[r], &ev = charTable[r];
      sameShape(jv.name, ev.name, "visitor name" + row);
      sameShape(jv.about, ev.about, "visitor about" + row);
      EXPECT_EQ(jv.cg, ev.cg) << "visitor portrait" << row;
      for (std::size_t k = 1; k <= 5; ++k) {
        sameShape(jv.lines[k], ev.lines[k], "visitor line " + std::to_string(k) + row);
        EXPECT_EQ(jv.gifts[k], ev.gifts[k]) << "visitor gift " << k << row;
      }
    }
  }
}

// Nothing of another language's set is left in Japanese.
TEST_F(ShippedData, NoOtherSetHoldsJapanese) {
  for (const ui::Language language : Languages()) {
    if (language.isJapanese()) continue;
    SCOPED_TRACE(language.code());
    UseLanguage(language);
    auto english = [](const std::string& text, const std::string& what) {
      EXPECT_FALSE(HoldsJapanese(text)) << what << ": " << U(text);
    };
    for (std::size_t r = 0; r < kTableRows; ++r) {
      const std::string row = " of row " + std::to_string(r);
      english(itemTable[r].name, "item name" + row);
      english(itemTable[r].about, "item about" + row);
      english(picTable[r].name, "picture name" + row);
      english(picTable[r].about, "picture about" + row);
      english(charTable[r].name, "visitor name" + row);
      english(charTable[r].about, "visitor about" + row);
      for (std::size_t k = 1; k <= 5; ++k)
        english(charTable[r].lines[k], "visitor line " + std::to_string(k) + row);
    }
  }
}

// A language with a fallback has translated every text of the content: none of its texts is its
// fallback's (which mkdat takes for a missing line), but for the visitors' names, which keep their
// English, and a text with no letter in it ("......").
TEST_F(ShippedData, EachSetWithAFallbackIsTranslatedWhole) {
  const auto hasLetter = [](const std::string& utf8) {
    return std::any_of(utf8.begin(), utf8.end(),
                       [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
  };
  for (const ui::Language language : Languages()) {
    const char* fallback = language.row().fallback;
    if (!fallback) continue;
    SCOPED_TRACE(language.code());
    UseLanguage(ui::Language::Named(fallback));
    const auto items = itemTable;
    const auto pictures = picTable;
    const auto visitors = charTable;
    UseLanguage(language);
    const auto translated = [&](const std::string& own, const std::string& theirs, const std::string& what) {
      if (!own.empty() && hasLetter(own)) {
        EXPECT_NE(own, theirs) << what << " is left as in " << fallback;
      }
    };
    for (std::size_t r = 0; r < kTableRows; ++r) {
      const std::string row =
          " of row " + std::to_string(r) + ": " + U(itemTable[r].name) + U(charTable[r].name);
      translated(itemTable[r].name, items[r].name, "item name" + row);
      translated(itemTable[r].about, items[r].about, "item about" + row);
      translated(picTable[r].name, pictures[r].name, "picture name" + row);
      translated(picTable[r].about, pictures[r].about, "picture about" + row);
      translated(charTable[r].about, visitors[r].about, "visitor about" + row);
      for (std::size_t k = 1; k <= 5; ++k)
        translated(charTable[r].lines[k], visitors[r].lines[k], "visitor line " + std::to_string(k) + row);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The English vocabulary
// ---------------------------------------------------------------------------------------------

// Each stat and each control has one English word, chosen to fit its label or button, and every
// English text calls it by that word: the labels and buttons, the effect lines, the item
// descriptions, the missile test, the help, the manual page and README. No text gives it another
// name, the names it once had among them ("Aim" on the label and "precision" everywhere else).
struct EnglishWord {
  const char* japanese;  // its label or caption in the Japanese game
  const char* english;
  std::vector<std::string> otherNames;
  bool labelled = true;  // false for experience, whose label "exp." is the same in both
};

const EnglishWord kEnglishVocabulary[] = {
    {"生命力", "Life", {"life force", "Life force", "HP"}},
    {"放射能率", "Uranium", {"radiation", "Radiation", "radioactivity"}},
    {"凶暴性", "Fury", {"ferocity", "Ferocity"}},
    {"なかよし回路", "Pal circuit", {"pal circuit", "friendship circuit"}},
    {"占星学", "Astrology", {"her Stars", "Stars go", "Stars changed", "astrology"}},
    {"妖精力", "Fairy power", {"fairy power"}},
    {"友情", "Friendship", {}},
    {"正義", "Justice", {}},
    {"哀しみ", "Sorrow", {"sadness", "Sadness"}},
    {"優しさ", "Kindness", {"gentleness", "Gentleness"}},
    {"いくじなし率", "Cowardice", {"cowardliness", "timidity"}},
    {"悪", "Evil", {}},
    {"ざせつ", "Frustration", {"Frus.", "frustration"}},
    {"経験値", "Experience", {"experience points", "XP"}, false},
    {"強さ", "Might", {"Str", "strength", "Strength", "destructive power"}},
    {"精密性", "Aim", {"precision", "Precision", "accuracy", "Accuracy"}},
    {"健康", "Health", {"health", "completeness"}},
    {"心", "Mind", {}},
    {"核", "Nuclear", {"nuclear work", "\"Fuel\""}},
    {"研究", "Research", {"\"Lab\""}},
    {"修理", "Repair", {"\"Fix\""}},
    {"停止", "Stop", {}},
    {"使う", "Use", {}},
    {"終了", "Exit", {}},
    {"発射ボタン", "Fire!", {"FIRE"}},
    {"アドレナリン", "Pulse", {"PULSE"}},
    {"同情心", "Pity", {"AWW"}},
    {"続き（ｐｏｒｏｍｉ）", "Continue (poromi)", {}},
    {"初期化＆スタート（タキオン）", "Reset & Start (tachyon)", {}},
    {"宇宙の果てへ（ｑｕｉｔ）", "To the edge of space (quit)", {}},
};

// The one spelling of the English texts is American ("color", "Mom", "anymore"): the British
// forms of the words they use.
const char* const kBritishSpellings[] = {
    "colour",    "colours",   "defence",   "cosy",       "neutralise", "neutraliser", "favour",
    "honour",    "centre",    "metre",     "licence",    "minimise",   "minimised",   "recognise",
    "organise",  "realise",   "travelled", "travelling", "signaller",  "behaviour",   "analyse",
    "catalogue", "programme", "grey",      "any more",   "mum"};

bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Where `word` stands in `text` as a word of its own (not inside a longer one), case as given.
std::vector<size_t> WordAt(const std::string& text, const std::string& word) {
  std::vector<size_t> at;
  for (size_t i = text.find(word); i != std::string::npos; i = text.find(word, i + 1)) {
    const bool starts = i == 0 || !IsWordCharacter(text[i - 1]) || !IsWordCharacter(word.front());
    const size_t end = i + word.size();
    const bool ends = end >= text.size() || !IsWordCharacter(text[end]) || !IsWordCharacter(word.back());
    if (starts && ends) at.push_back(i);
  }
  return at;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool HoldsNonAscii(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// A string literal of a C++ source, and whether it stands right after the one before it, with
// only a comma between them: the second of a pair such as TX("強さ") or {"悪", "Evil"}.
struct Literal {
  std::string text;
  bool pairedWithPrevious;
};

// The string literals of a C++ source, in order, comments left out: a quoted name in a comment is
// no text of the program's.
std::vector<Literal> StringLiterals(const std::string& code) {
  std::vector<Literal> literals;
  size_t previousEnd = std::string::npos;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code.compare(i, 2, "//") == 0) {
      i = code.find('\n', i);
      if (i == std::string::npos) break;
    } else if (code.compare(i, 2, "/*") == 0) {
      i = code.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
    } else if (code[i] == '\'') {
      for (++i; i < code.size() && code[i] != '\''; ++i)
        if (code[i] == '\\') ++i;
    } else if (code[i] == '"') {
      bool paired = false;
      if (previousEnd != std::string::npos) {
        const std::string gap = code.substr(previousEnd, i - previousEnd);
        paired = std::count(gap.begin(), gap.end(), ',') == 1 &&
                 std::all_of(gap.begin(), gap.end(),
                             [](char c) { return c == ',' || std::isspace(static_cast<unsigned char>(c)); });
      }
      std::string text;
      for (++i; i < code.size() && code[i] != '"'; ++i) {
        if (code[i] == '\\' && i + 1 < code.size()) {
          ++i;
          text += code[i] == 'n' ? ' ' : code[i];
        } else {
          text += code[i];
        }
      }
      literals.push_back({text, paired});
      previousEnd = i + 1;
    }
  }
  return literals;
}

// The program's texts: each text of the English catalog after its Japanese, then the string
// literals of every source of the game (the texts the same in every language among them).
std::vector<Literal> ProgramTexts() {
  std::vector<Literal> texts;
  for (const ui::Catalog& c : ui::Catalogs()) {
    if (std::string_view(c.code) != "en") continue;
    for (std::size_t i = 0; i < c.size; ++i) {
      std::string english = c.entries[i].text;
      std::replace(english.begin(), english.end(), '\n', ' ');
      texts.push_back({c.entries[i].japanese, false});
      texts.push_back({english, true});
    }
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceFile("src"))) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    for (Literal& literal : StringLiterals(ReadFile(entry.path().string())))
      texts.push_back(std::move(literal));
  }
  return texts;
}

// A section of README, from its heading to the next heading of its level.
std::string ReadmeSection(const std::string& readme, const std::string& heading) {
  const size_t from = readme.find("\n" + heading + "\n");
  if (from == std::string::npos) return {};
  const size_t to = readme.find("\n## ", from + heading.size() + 2);
  return readme.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// Every English text the player meets: the English data set's texts, the program's English texts
// (the help and the manual page among them) and README.
std::vector<std::pair<std::string, std::string>> EnglishTexts() {
  std::vector<std::pair<std::string, std::string>> texts;
  for (std::size_t r = 0; r < kTableRows; ++r) {
    const std::string row = " of row " + std::to_string(r);
    for (const auto& [text, what] : {std::pair{&itemTable[r].name, "item name"},
                                     {&itemTable[r].about, "item about"},
                                     {&picTable[r].name, "picture name"},
                                     {&picTable[r].about, "picture about"},
                                     {&charTable[r].name, "visitor name"},
                                     {&charTable[r].about, "visitor about"}})
      if (!text->empty()) texts.emplace_back(what + row, U(*text));
    for (std::size_t k = 1; k <= 5; ++k)
      if (!charTable[r].lines[k].empty())
        texts.emplace_back("visitor line " + std::to_string(k) + row, U(charTable[r].lines[k]));
  }
  for (const Literal& literal : ProgramTexts())
    if (!literal.text.empty() && !HoldsNonAscii(literal.text))
      texts.emplace_back("program text", literal.text);
  // README's prose, without its `names` of files, tests and commands, which are no English words,
  // and without its blocks of commands and output (the help among them is a program text).
  std::string readme = ReadFile(SourceFile("README.md"));
  for (size_t open = readme.find("```"); open != std::string::npos; open = readme.find("```", open)) {
    const size_t close = readme.find("```", open + 3);
    if (close == std::string::npos) break;
    readme.erase(open, close - open + 3);
  }
  for (size_t open = readme.find('`'); open != std::string::npos; open = readme.find('`', open)) {
    const size_t close = readme.find('`', open + 1);
    if (close == std::string::npos) break;
    readme.erase(open, close - open + 1);
  }
  texts.emplace_back("README.md", readme);
  return texts;
}

class EnglishVocabulary : public ShippedData {
 protected:
  void SetUp() override {
    ShippedData::SetUp();
    UseLanguage(ui::Language::Named("en"));
  }
};

// The rule finds another name where it stands as a word, and not inside a longer word.
TEST(EnglishWords, AreFoundAsWordsOnly) {
  const struct {
    const char* text;
    const char* word;
    size_t found;
  } cases[] = {{"Str 60", "Str", 1},
               {"Strength", "Str", 0},
               {"her Stars go up", "her Stars", 1},
               {"Stars over the hill", "her Stars", 0},
               {"in \"Fuel\" mode", "\"Fuel\"", 1},
               {"Fuel that glows", "\"Fuel\"", 0},
               {"the radiation", "radiation", 1},
               {"irradiation", "radiation", 0}};
  for (const auto& c : cases) EXPECT_EQ(WordAt(c.text, c.word).size(), c.found) << c.text << " / " << c.word;
}

// Every label, caption and word table names a stat or control by its one word in English.
TEST_F(EnglishVocabulary, EachLabelAndCaptionHasItsOneWord) {
  const std::vector<Literal> literals = ProgramTexts();
  for (const EnglishWord& w : kEnglishVocabulary) {
    int pairs = 0;
    for (size_t i = 0; i + 1 < literals.size(); ++i) {
      if (literals[i].text != w.japanese || !literals[i + 1].pairedWithPrevious) continue;
      ++pairs;
      EXPECT_EQ(literals[i + 1].text, w.english)
          << "「" << w.japanese << "」 is called \"" << literals[i + 1].text << "\"";
    }
    if (w.labelled) {
      EXPECT_GT(pairs, 0) << "no label or caption 「" << w.japanese << "」 in the program";
    }
  }
}

// No English text calls a stat or control by another name, none speaks British English, and
// README's English how-to-play names the captions the English game shows, not the Japanese ones.
TEST_F(EnglishVocabulary, NoEnglishTextUsesAnotherNameOrSpelling) {
  std::vector<std::pair<std::string, std::string>> texts = EnglishTexts();
  ASSERT_GT(texts.size(), 400u);
  for (const auto& [what, text] : texts) {
    for (const EnglishWord& w : kEnglishVocabulary)
      for (const std::string& other : w.otherNames)
        EXPECT_TRUE(WordAt(text, other).empty())
            << what << " calls " << w.english << " \"" << other << "\": " << text.substr(0, 200);
    const std::string lower = Lower(text);
    for (const char* british : kBritishSpellings)
      EXPECT_TRUE(WordAt(lower, british).empty()) << what << " spells \"" << british << "\"";
  }
  const std::string howToPlay = ReadmeSection(ReadFile(SourceFile("README.md")), "## How to play");
  ASSERT_FALSE(howToPlay.empty()) << "README has no section \"## How to play\"";
  for (const EnglishWord& w : kEnglishVocabulary) {
    EXPECT_EQ(howToPlay.find(w.japanese), std::string::npos)
        << "README's English how-to-play names 「" << w.japanese << "」 instead of \"" << w.english << "\"";
  }
  for (const char* control : {"Nuclear", "Research", "Repair", "Stop", "Use", "Exit", "Continue (poromi)",
                              "Reset & Start (tachyon)", "To the edge of space (quit)", "Fire!"})
    EXPECT_NE(howToPlay.find(std::string("\"") + control + "\""), std::string::npos)
        << "README's English how-to-play does not name \"" << control << "\"";
}

}  // namespace
