/*
 * Drives DrawHpgl with small HP-GL snippets and compares the canvas calls it records, as strings,
 * against expected lists. Coordinates are in plotter units, 40 to a millimetre, so PU40,80 places
 * the pen at 1 2. Draw strips the pen colour every picture begins with, so each case lists only
 * what its data caused. DecodePeNumber is tested on its own, and Encode builds PE polylines from
 * plain values, so those cases read as numbers rather than bytes.
 */
#include "help/hpgl_interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/recording_canvas.h"
#include "util/code_pages.h"

namespace vrk1 {
namespace {

using Calls = std::vector<std::string>;

// The calls a picture makes after the first pen colour.
Calls Draw(std::string_view data) {
  testing::RecordingCanvas canvas;
  DrawHpgl(data, canvas);
  // An empty recording fails the case instead of reading front() of nothing.
  EXPECT_FALSE(canvas.calls.empty());
  if (!canvas.calls.empty()) {
    EXPECT_EQ(canvas.calls.front(), "COLOUR 12");  // pen 1 to begin with
    canvas.calls.erase(canvas.calls.begin());
  }
  return canvas.calls;
}

TEST(HpglInterpreterTest, CommandByCommand) {
  const struct {
    const char* name;
    std::string data;
    Calls calls;
  } kCases[] = {
      {"pen up moves, pen down draws; 40 units are 1 mm",
       "IN;PU40,80;PD80,80,80,120;PU;PA0,0;",
       {"LINE 1 2 2 2", "LINE 2 2 2 3"}},
      {"PA draws while the pen is down", "PD;PA40,0,40,40;", {"LINE 0 0 1 0", "LINE 1 0 1 1"}},
      {"blanks, line ends and lower case between tokens", " pd \r\n 40 , 0 ;\n", {"LINE 0 0 1 0"}},
      {"an empty parameter counts as 0", "PU40,40;PD,80;", {"LINE 1 1 0 2"}},
      {"P and A inside a number are passed over", "PD4P0A,0;", {"LINE 0 0 1 0"}},
      {"pen colours",
       "SP2;SP7;SP8;SP;SP0;",
       {"COLOUR 14", "COLOUR 15", "COLOUR 8", "COLOUR 12", "COLOUR 0"}},
      {"circle around the current point, pen up or down", "PU400,400;CI40;", {"CIRCLE 10 10 1"}},
      {"arc counter-clockwise; the current point moves to its end",
       "PU40,0;PD;AA0,0,90;PA0,80;",
       {"ARC 0 0 0 90 1", "LINE 0 1 0 2"}},
      {"arc clockwise", "PU0,40;PD;AA0,0,-90;", {"ARC 0 0 0 90 1"}},
      {"arc with the pen up only moves", "PU40,0;AA0,0,180;PD0,0;", {"LINE -1 0 0 0"}},
      {"label with its style; size in cm, direction by DI",
       "SI0.3,0.5;DI0,1;PU40,40;LB Text; mit Semikolon\x03PD80,40;",
       {"STYLE 90 5 3", "TEXT 1 1  Text; mit Semikolon", "LINE 1 1 2 1"}},
      {"label defaults", "LBx\x03", {"STYLE 0 2.7 1.9", "TEXT 0 0 x"}},
      {"character set 3 makes umlauts",
       "CS3;LBA}O}U}a}o}u}x}}\x03",
       {"STYLE 0 2.7 1.9", "TEXT 0 0 " + Oem("ÄÖÜäöü") + "x}}"}},
      {"other character sets keep the brace", "CS0;LBa}\x03", {"STYLE 0 2.7 1.9", "TEXT 0 0 a}"}},
      {"unknown commands are passed over up to the next ;",
       "RO90;IP0,0,100,100;SC0,1,0,1;LT2;VS10;DF;XX1,2,3;PD40,0;",
       {"LINE 0 0 1 0"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Draw(c.data), c.calls);
  }
}

// A 300-character label comes out as one TEXT call and is not shortened.
TEST(HpglInterpreterTest, LongLabelIsDrawnWhole) {
  const std::string text(300, 'x');
  EXPECT_EQ(Draw("LB" + text + "\x03"), (Calls{"STYLE 0 2.7 1.9", "TEXT 0 0 " + text}));
}

// A file cut off inside a command draws what came before and never reads past its end.
TEST(HpglInterpreterTest, CutOffFilesDrawWhatTheyRead) {
  const struct {
    std::string data;
    Calls calls;
  } kCases[] = {
      {"PD40,0,80", {"LINE 0 0 1 0"}},
      {"PD40,0,", {"LINE 0 0 1 0"}},
      {"PD40,0;AA0,0", {"LINE 0 0 1 0"}},
      {"LBabc", {"STYLE 0 2.7 1.9", "TEXT 0 0 abc"}},
      {"SI0.5", {}},
      {"PE<=", {}},
      {"P", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.data);
    // Copied into a buffer of its exact size, so that AddressSanitizer sees a read past it.
    const std::vector<char> exact(c.data.begin(), c.data.end());
    EXPECT_EQ(Draw(std::string_view(exact.data(), exact.size())), c.calls);
  }
}

// used is how far pos moves, including passed-over blanks; a terminating ";" is not consumed.
TEST(PeNumberTest, Decoding) {
  const struct {
    std::string text;
    bool base32;
    long long magnitude;
    bool negative;
    size_t used;
  } kCases[] = {
      {"?", false, 0, false, 1},            // a single 63 is +0
      {"\xC0", false, 0, true, 1},          // 192 ends a number of value 1: sign, 0
      {"\xC2", false, 1, true, 1},          // 194 ends with 3: sign and 1
      {"A\xC1", false, 65, false, 2},       // 2 + 2 * 64 = 130: +65
      {"\x7E\xFE", false, 2047, true, 2},   // 63 + 63 * 64 = 4095: -2047
      {"_", true, 0, false, 1},             // base 32: 95 ends with 0
      {"@`", true, 16, true, 2},            // 1 + 1 * 32 = 33: -16
      {"? \r\n\xC1", false, 64, false, 5},  // blanks between digits are passed over
      {"?;", false, 0, false, 1},           // ";" ends a number and stays
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    size_t pos = 0;
    const PeNumber n = DecodePeNumber(c.text, pos, c.base32);
    EXPECT_EQ(n.magnitude, c.magnitude);
    EXPECT_EQ(n.negative, c.negative);
    EXPECT_EQ(pos, c.used);
  }
}

// Encodes a value as the standard does, for the polyline cases below.
std::string Encode(long long value, bool base32 = false) {
  // The magnitude is shifted left one bit and the sign goes into the lowest bit, so -3 becomes 7.
  unsigned long long v =
      (static_cast<unsigned long long>(value < 0 ? -value : value) << 1) | (value < 0 ? 1 : 0);
  const int bits = base32 ? 5 : 6;
  const unsigned long long mask = (1ull << bits) - 1;
  std::string out;
  // Digits of 6 bits, or 5 in base 32, are written lowest first as 63 + digit. The last digit is
  // offset by 191, or 95 in base 32, which marks the end. Encode(40) gives v 80: 80 & 63 = 16
  // becomes '?' + 16, then v 1 becomes 192.
  while (v > mask) {
    out += char(63 + (v & mask));
    v >>= bits;
  }
  out += char((base32 ? 95 : 191) + v);
  return out;
}

// x is encoded first, then y.
std::string Pair(long long x, long long y, bool base32 = false) {
  return Encode(x, base32) + Encode(y, base32);
}

// "big numbers" checks signs on values far above one digit: -100000 / 40 = -2500 and 123456 / 40 =
// 3086.4.
TEST(HpglInterpreterTest, PolylineEncoded) {
  const struct {
    const char* name;
    std::string data;
    Calls calls;
  } kCases[] = {
      {"relative pairs with the pen down",
       "PU40,40;PE" + Pair(40, 0) + Pair(0, -80) + ";",
       {"LINE 1 1 2 1", "LINE 2 1 2 -1"}},
      {"= makes the next pair absolute, < lifts the pen for it",
       "PE<=" + Pair(400, 400) + Pair(40, 0) + "=" + Pair(0, 0) + ";",
       {"LINE 10 10 11 10", "LINE 11 10 0 0"}},
      {"base 32 after the flag 7",
       "PE7<=" + Pair(40, 40, true) + Pair(-40, 0, true) + ";",
       {"LINE 1 1 0 1"}},
      {": selects a pen from one character, sign bit removed, clamped to 1..15",
       std::string("PE:") + char(191 + 4) + Pair(40, 0) + ":" + char(191) + ":" + char(254) + ";",
       {"COLOUR 14", "LINE 0 0 1 0", "COLOUR 12", "COLOUR 15"}},
      {"> skips one character", "PE>x" + Pair(40, 0) + ";", {"LINE 0 0 1 0"}},
      {"the pen is down after PE", "PE<" + Pair(40, 0) + ";PA80,0;", {"LINE 1 0 2 0"}},
      {"big numbers keep their sign",
       "PE" + Pair(-100000, 123456) + ";",
       {"LINE 0 0 -2500 3086.4"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Draw(c.data), c.calls);
  }
}

}  // namespace
}  // namespace vrk1
