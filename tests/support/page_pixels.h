#pragma once
// What a printed page shows, measured on poppler's rendering of it (pdftoppm): the
// coloured pixels of a colour page and the box around the dark pixels of a grey one.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace vrk1::testing {

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

// A binary PPM (P6) or PGM (P5) file as pdftoppm writes it.
struct Picture {
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  std::string pixels;
};
inline Picture ReadPicture(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  Picture p;
  in >> p.magic >> p.width >> p.height >> p.maxValue;
  in.get();
  p.pixels.assign(std::istreambuf_iterator<char>(in), {});
  return p;
}

// Pixels of a binary colour PPM (P6) file whose channels differ: coloured, not grey.
inline int ColouredPixels(const std::string& ppmFile) {
  const Picture picture = ReadPicture(ppmFile);
  const std::string& pixels = picture.pixels;
  if (picture.magic != "P6") return -1;
  int coloured = 0;
  for (size_t i = 0; i + 2 < pixels.size(); i += 3) {
    const int r = static_cast<unsigned char>(pixels[i]);
    const int g = static_cast<unsigned char>(pixels[i + 1]);
    const int b = static_cast<unsigned char>(pixels[i + 2]);
    if (std::max({r, g, b}) - std::min({r, g, b}) > 16) ++coloured;
  }
  return coloured;
}

// Bounding box of the dark pixels of a binary greyscale PGM (P5) file.
inline Box DarkPixels(const std::string& pgmFile) {
  const Picture picture = ReadPicture(pgmFile);
  const std::string& pixels = picture.pixels;
  const int width = picture.width, height = picture.height, maxValue = picture.maxValue;
  Box box;
  if (picture.magic != "P5" || pixels.size() < static_cast<size_t>(width) * height) return box;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (static_cast<unsigned char>(pixels[y * width + x]) >= maxValue / 2) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

}  // namespace vrk1::testing
