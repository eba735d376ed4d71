/*
 * Checks how RecordCodec writes field values into record text and reads them back, and how
 * ParseReal and WellFormedNumber read numeric text. Layout places fields after a one-byte deletion
 * flag. PackOne and UnpackOne wrap a single field in such a record and run the codec's PackField
 * or UnpackField on it, while the last test packs and unpacks a whole record. Numbers must be
 * right-justified or stars, and malformed or overflowing text must read as zero. Short texts must
 * parse bit for bit like their blank-padded long forms, and logical, date, character and memo
 * fields must convert in both directions.
 */
#include "dbf/record_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace vrk1::dbf {
namespace {

// Fields laid out as a table would: offsets after the deletion flag.
std::vector<FieldDef> Layout(std::vector<FieldDef> fields) {
  // Offsets start at 1 because byte 0 of each record is the deletion flag; e.g. fields of length
  // 3, 6 and 1 get offsets 1, 4 and 10.
  int offset = 1;
  for (FieldDef& f : fields) {
    f.offset = offset;
    offset += f.length;
  }
  return fields;
}

std::string PackOne(const FieldDef& def, const FieldValue& value) {
  const std::vector<FieldDef> fields = Layout({def});
  // The buffer is filled with ? so that a byte the codec leaves unwritten shows in the result; the
  // flag byte is cut off.
  std::string record(1 + def.length, '?');
  RecordCodec(fields, {5, true}).PackField(value, 0, record.data());
  return record.substr(1);
}

FieldValue UnpackOne(const FieldDef& def, const std::string& text) {
  const std::vector<FieldDef> fields = Layout({def});
  // A blank deletion flag goes before the text so that the field sits at offset 1, where Layout
  // placed it.
  const std::string record = " " + text;
  FieldValue value;
  RecordCodec(fields, {5, true}).UnpackField(record.data(), 0, value);
  return value;
}

TEST(RecordCodec, NumbersAreRightJustifiedOrStars) {
  FieldValue v;
  v.real = 3.5;
  // 3.5 with 2 decimals is 3.50, four characters right-justified in eight.
  EXPECT_EQ(PackOne({"A", 'N', 8, 2}, v), "    3.50");
  v.real = 1234.5;
  // 1234.50 needs 7 characters, more than 5, so the whole field is filled with stars; 123456 below
  // likewise needs 6.
  EXPECT_EQ(PackOne({"A", 'N', 5, 2}, v), "*****");
  v.real = -0.125;
  EXPECT_EQ(PackOne({"A", 'F', 7, 3}, v), " -0.125");
  v.integer = -42;
  EXPECT_EQ(PackOne({"A", 'N', 5, 0}, v), "  -42");
  v.integer = 123456;
  EXPECT_EQ(PackOne({"A", 'N', 5, 0}, v), "*****");
}

TEST(RecordCodec, WideNumericFieldsSurviveARewrite) {
  const FieldDef wideInt{"A", 'N', 20, 0};
  // 19 digits fit a 64-bit integer but exceed the 53 bits a double holds exactly, so the value
  // must pass through the integer member to come back unchanged.
  const FieldValue big = UnpackOne(wideInt, " 1234567890123456789");
  EXPECT_EQ(big.integer, 1234567890123456789LL);
  EXPECT_EQ(PackOne(wideInt, big), " 1234567890123456789");
  const FieldDef wideReal{"B", 'N', 19, 4};
  // 123456789.1234 has 13 significant digits, within a double's precision, so the rewrite gives
  // the same text.
  const FieldValue real = UnpackOne(wideReal, "     123456789.1234");
  EXPECT_EQ(PackOne(wideReal, real), "     123456789.1234");
}

TEST(RecordCodec, BlankAndMalformedNumbersReadAsZero) {
  EXPECT_EQ(UnpackOne({"A", 'N', 6, 2}, "      ").real, 0.0);
  EXPECT_EQ(UnpackOne({"A", 'N', 6, 0}, "  abc ").integer, 0);
  // 1e999 overflows a double, and such a text reads as zero like a malformed one.
  EXPECT_EQ(UnpackOne({"A", 'N', 6, 2}, " 1e999").real, 0.0);
  EXPECT_DOUBLE_EQ(UnpackOne({"A", 'N', 8, 3}, "  -1.250").real, -1.25);
}

// A text that only begins like a number is no number: it read as its first digits
// ("12abc" as 12, "1,100" as 1, "1.5e3" in a whole-number field as 1).
TEST(RecordCodec, NumbersAreReadWholeNeverByPrefix) {
  const struct {
    const char* stored;
    int decimals;
    bool wellFormed;
    double value;
  } kCases[] = {
      {"     12abc", 0, false, 0},   {"     1,100", 0, false, 0},    {"     1.5e3", 0, false, 0},
      {"      12.5", 0, false, 0},   {"   0x10   ", 0, false, 0},    {"     - 12 ", 0, false, 0},
      {"     12abc", 2, false, 0},   {"     1,100", 2, false, 0},    {"       nan", 2, false, 0},
      {"       inf", 2, false, 0},   {" 1.5.1    ", 2, false, 0},    {"  12  3   ", 2, false, 0},
      {"     1.5e3", 2, true, 1500}, {"     -12.5", 2, true, -12.5}, {"        +7", 0, true, 7},
      {"       120", 0, true, 120},  {"          ", 0, true, 0},     {"          ", 2, true, 0},
  };
  // NUL bytes count as fill, as some programs write them into numeric fields.
  EXPECT_EQ(UnpackOne({"A", 'N', 6, 0}, std::string("  12\0\0", 6)).integer, 12);
  EXPECT_DOUBLE_EQ(UnpackOne({"A", 'N', 6, 2}, std::string("1.5\0\0\0", 6)).real, 1.5);
  // Six NULs alone count as an empty, well-formed whole number.
  EXPECT_TRUE(WellFormedNumber(std::string(6, '\0'), true));
  for (const auto& c : kCases) {
    // Each text is read in a 10-wide field; WellFormedNumber's second argument is true for
    // whole-number fields, which is why 1.5e3 and 12.5 are malformed with 0 decimals while 1.5e3
    // reads as 1500 with 2.
    const FieldValue value = UnpackOne({"A", 'N', 10, c.decimals}, c.stored);
    const double read = c.decimals > 0 ? value.real : static_cast<double>(value.integer);
    EXPECT_EQ(read, c.value) << '"' << c.stored << '"' << c.decimals;
    EXPECT_EQ(WellFormedNumber(c.stored, c.decimals == 0), c.wellFormed)
        << '"' << c.stored << '"' << c.decimals;
  }
}

// Short field texts take a quicker way than long ones; leading blanks make any text long
// without changing what it reads as, so every short text must read the same both ways.
TEST(RecordCodec, ShortNumberTextsReadAsTheirLongForm) {
  // Digits and their neighbours in the code table, blanks, signs, points, bytes with high bits.
  const std::string alphabet = std::string(" 0159/:.-+x\xF9\x10") + '\0';
  // memcmp compares the bit patterns, so -0.0 against 0.0 counts as a difference that == would
  // miss.
  const auto same = [](const std::string& text) {
    const double quick = ParseReal(text);
    // The long form pads the text with leading blanks to 16 characters.
    const double general = ParseReal(std::string(16 - text.size(), ' ') + text);
    return std::memcmp(&quick, &general, sizeof quick) == 0;
  };
  std::string text;
  for (size_t width = 1; width <= 5; ++width) {
    text.assign(width, ' ');
    size_t combinations = 1;
    // The alphabet has 14 characters, so width 5 gives 14^5 = 537824 texts.
    for (size_t i = 0; i < width; ++i) combinations *= alphabet.size();
    for (size_t n = 0; n < combinations; ++n) {
      // n is written in base 14 with each digit choosing one character, so every text of the width
      // comes up exactly once.
      for (size_t i = 0, rest = n; i < width; ++i, rest /= alphabet.size()) {
        text[i] = alphabet[rest % alphabet.size()];
      }
      ASSERT_TRUE(same(text)) << '"' << text << '"';
    }
  }
  std::mt19937 random(21);
  for (size_t width = 6; width <= 8; ++width) {
    text.assign(width, ' ');
    for (int n = 0; n < 200000; ++n) {
      // Mostly blanks and digits, so that many texts are numbers.
      for (char& c : text) {
        // Values 0 to 9 give a digit, 10 to 19 a blank, and 20 to 23 give alphabet[6..9], that is
        // ':', '.', '-' and '+'.
        const uint32_t pick = random() % 24;
        c = pick < 10   ? static_cast<char>('0' + pick)
            : pick < 20 ? ' '
                        : alphabet[pick % alphabet.size()];
      }
      ASSERT_TRUE(same(text)) << '"' << text << '"';
    }
  }
  EXPECT_EQ(ParseReal("   42"), 42.0);
  EXPECT_EQ(ParseReal("99999999"), 99999999.0);
  EXPECT_EQ(ParseReal("00000007"), 7.0);
}

TEST(RecordCodec, LogicalsAcceptTheTrueLetters) {
  const FieldDef l{"L", 'L', 1, 0};
  // Only T, Y, t and y read as true; any other letter or a blank reads as false, while packing
  // writes only T or F.
  for (const char* t : {"T", "Y", "t", "y"}) EXPECT_TRUE(UnpackOne(l, t).logical) << t;
  for (const char* f : {"F", "N", "?", " "}) EXPECT_FALSE(UnpackOne(l, f).logical) << f;
  FieldValue v;
  v.logical = true;
  EXPECT_EQ(PackOne(l, v), "T");
  v.logical = false;
  EXPECT_EQ(PackOne(l, v), "F");
}

TEST(RecordCodec, DatesConvertToTheEngineFormat) {
  const FieldDef d{"D", 'D', 8, 0};
  // Stored dates are YYYYMMDD; the engine's form is DD.MM.YYYY.
  EXPECT_EQ(UnpackOne(d, "20261224").text, "24.12.2026");
  const FieldValue empty = UnpackOne(d, "        ");
  // A blank date unpacks to the dotted blank form and packs back to eight blanks.
  EXPECT_EQ(empty.text, "  .  .    ");
  EXPECT_EQ(PackOne(d, empty), "        ");
  FieldValue v;
  v.text = "01.02.2027";
  EXPECT_EQ(PackOne(d, v), "20270201");
}

TEST(RecordCodec, TextsAreCutOrPaddedAndMemosBlankWhenEmpty) {
  FieldValue v;
  v.text = "abcdefgh";
  EXPECT_EQ(PackOne({"C", 'C', 5, 0}, v), "abcde");
  v.text = "ab";
  EXPECT_EQ(PackOne({"C", 'C', 5, 0}, v), "ab   ");
  // Unpacking keeps the trailing blanks of the stored field.
  EXPECT_EQ(UnpackOne({"C", 'C', 5, 0}, "ab   ").text, "ab   ");
  FieldValue memo;
  EXPECT_EQ(PackOne({"M", 'M', 10, 0}, memo), "          ");
  memo.integer = 17;
  // A memo block number is stored right-justified in the field's width.
  EXPECT_EQ(PackOne({"M", 'M', 10, 0}, memo), "        17");
  EXPECT_EQ(UnpackOne({"M", 'M', 10, 0}, "        17").integer, 17);
}

TEST(RecordCodec, RecordRoundTripKeepsTheDeletionFlag) {
  const std::vector<FieldDef> fields =
      Layout({{"A", 'C', 3, 0}, {"B", 'N', 6, 2}, {"C", 'L', 1, 0}});
  const RecordCodec codec(fields, {5, true});
  // Flag, 3 text bytes, 6 numeric bytes and the logical make 11 bytes, matching the offsets Layout
  // gives.
  const std::string record = "*abc  1.50T";
  RecordValues values;
  codec.Unpack(record.data(), values);
  EXPECT_TRUE(values.deleted);
  std::string again(record.size(), '?');
  codec.Pack(values, again.data());
  // Packing the unpacked values must give back every byte, the deletion flag included.
  EXPECT_EQ(again, record);
}

}  // namespace
}  // namespace vrk1::dbf
