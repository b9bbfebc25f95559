// Visitor portraits assembled from the portrait kit by their descriptions in
// content/art/portraits.txt (the comment at its top explains the format and names every part).
#pragma once

#include <QPainter>
#include <string>
#include <utility>
#include <vector>

namespace art {

// One portrait as its block in portraits.txt gives it: the file it is written to, and each
// "key: word word ..." line in the order written.
struct PortraitSpec {
  std::string file;
  int line = 0;  // the line of its [file] head, for messages
  std::vector<std::pair<std::string, std::vector<std::string>>> parts;
};

// Reads every portrait block of `path`; false with `error` naming the file and line on a fault.
bool ReadPortraits(const std::string& path, std::vector<PortraitSpec>& specs, std::string& error);

// Draws the 100 x 180 portrait; false with `error` set for an unknown part, colour or key.
bool DrawPortrait(QPainter& p, const PortraitSpec& spec, std::string& error);

}  // namespace art
