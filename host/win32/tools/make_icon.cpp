// Draws the program's 48 x 48 icon (a white "K" on a teal disc) and writes it
// as a 32-bit .ico file to the path given as the only argument.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSize = 48;

void Put16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(value & 0xff);
  out.push_back(value >> 8);
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    out.push_back((value >> shift) & 0xff);
  }
}

// Distance from (x, y) to the segment (ax, ay)-(bx, by).
double SegmentDistance(double x, double y, double ax, double ay, double bx, double by) {
  double dx = bx - ax, dy = by - ay;
  double t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// Premultiplication is not used by .ico files: colour and alpha stay apart.
uint32_t PixelAt(int x, int y) {
  double cx = x + 0.5, cy = y + 0.5;
  if (std::hypot(cx - 24, cy - 24) > 22.5) {
    return 0;  // transparent
  }
  bool stem = cx >= 15 && cx <= 20 && cy >= 12 && cy <= 36;
  bool arms = SegmentDistance(cx, cy, 19, 25, 33, 12) <= 2.6 ||
              SegmentDistance(cx, cy, 22, 22, 34, 36) <= 2.6;
  if (stem || arms) {
    return 0xffffffff;
  }
  return 0xff1e6f8c;  // ARGB teal
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon OUTPUT.ico\n");
    return 2;
  }
  const uint32_t pixel_bytes = kSize * kSize * 4;
  const uint32_t mask_bytes = kSize * ((kSize / 8 + 3) / 4 * 4);
  const uint32_t image_bytes = 40 + pixel_bytes + mask_bytes;

  std::vector<uint8_t> out;
  Put16(out, 0);  // reserved
  Put16(out, 1);  // icon
  Put16(out, 1);  // one image
  out.push_back(kSize);
  out.push_back(kSize);
  out.push_back(0);  // no palette
  out.push_back(0);
  Put16(out, 1);   // planes
  Put16(out, 32);  // bits per pixel
  Put32(out, image_bytes);
  Put32(out, 6 + 16);  // offset of the image

  Put32(out, 40);
  Put32(out, kSize);
  Put32(out, kSize * 2);  // colour rows and mask rows
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 0);  // uncompressed
  Put32(out, pixel_bytes + mask_bytes);
  for (int i = 0; i < 4; i++) {
    Put32(out, 0);
  }
  for (int y = kSize - 1; y >= 0; y--) {  // bottom-up
    for (int x = 0; x < kSize; x++) {
      Put32(out, PixelAt(x, y));
    }
  }
  out.insert(out.end(), mask_bytes, 0);  // alpha decides; the mask shows all

  FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr || std::fwrite(out.data(), 1, out.size(), file) != out.size() ||
      std::fclose(file) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
