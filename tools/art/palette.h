// The 256-colour palette of an 8-bit picture (content/art/pictures.txt gives each its depth).
#pragma once

#include <QImage>

namespace art {

// Reduces a true-colour picture to 256 colours of its own: a palette by median cut over its
// distinct colours, refined by a few rounds of k-means, and its pixels ordered-dithered onto it.
QImage ToIndexed8(const QImage& src);

}  // namespace art
