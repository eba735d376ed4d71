// dBASE expressions over the fields of a table: names and keywords, types, operators,
// functions, and the error texts of the compiler and the evaluator.
#include "dbf/expression.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "dbf/expr_program.h"
#include "dbf/table_field_source.h"
#include "dbf/test_support.h"
#include "util/code_pages.h"

namespace vrk1::dbf {
namespace {

class ExpressionTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(TableFile::Create(engine_, File("people.dbf"),
                                  {{"NAME", 'C', 20, 0},
                                   {"FIRSTNAME", 'C', 15, 0},
                                   {"QTY", 'N', 6, 0},
                                   {"PRICE", 'N', 8, 2},
                                   {"OK", 'L', 1, 0},
                                   {"BORN", 'D', 8, 0}}));
    table_.emplace(OpenTable("people.dbf", {true}));
    Append("Müller", "Hans", 7, 12.5, true, "29.02.2024");
    Append("Zoë", "Ann", -3, 0.25, false, "  .  .    ");
    ASSERT_TRUE(table_->ReadRecord(1));
    source_.emplace(*table_, "PEOPLE");
  }

  void Append(const std::string& name, const std::string& first, int64_t qty, double price, bool ok,
              const std::string& born) {
    RecordValues values;
    values.fields.resize(6);
    values.fields[0].text = Utf8ToCp1252(name);
    values.fields[1].text = first;
    values.fields[2].integer = qty;
    values.fields[3].real = price;
    values.fields[4].logical = ok;
    values.fields[5].text = born;
    table_->Pack(values);
    ASSERT_TRUE(table_->AppendRecord());
  }

  std::optional<Expression> Compile(const std::string& text) {
    return AssignExpr(engine_, *source_, Utf8ToCp1252(text));
  }

  ExprValue Eval(const std::string& text) {
    std::optional<Expression> program = Compile(text);
    EXPECT_TRUE(program) << text;
    ExprValue value;
    if (program) {
      Evaluator evaluator(engine_);
      EXPECT_TRUE(evaluator.Evaluate(*program, *source_, value)) << text;
    }
    return value;
  }

  std::optional<TableFile> table_;
  std::optional<TableFieldSource> source_;
};

TEST_F(ExpressionTest, ConcatenationOfFieldsHasTheSumOfTheirLengths) {
  std::optional<Expression> program = Compile("NAME+FIRSTNAME");
  ASSERT_TRUE(program);
  EXPECT_EQ(program->Type(), 'C');
  EXPECT_EQ(program->Length(), 35);
  const ExprValue value = Eval("name+firstname");
  EXPECT_EQ(Cp1252ToUtf8(value.text), "Müller              Hans           ");
}

TEST_F(ExpressionTest, KeywordsAcceptExactlyTheListedAbbreviations) {
  const struct {
    const char* text;
    bool accepted;
  } kCases[] = {
      {"SUBS(NAME,1,3)", true}, {"SUBST(NAME,1,3)", true},  {"SUB(NAME,1,3)", false},
      {"CMON(BORN)", true},     {"CMONT(BORN)", true},      {"CMO(BORN)", false},
      {"DELE()", true},         {"DELET()", true},          {"DEL()", false},
      {"REPL(NAME,2)", true},   {"REPLICAT(NAME,2)", true}, {"REPLICATES(NAME,2)", false},
      {"SOUN(NAME)", true},     {"SOUNDE(NAME)", true},     {"LOWE(NAME)", true},
      {"LTRI(NAME)", true},     {"RTRI(NAME)", true},       {"RIGH(NAME,2)", true},
      {"ROUN(PRICE,1)", true},  {"SPAC(2)", true},          {"STUF(NAME,1,1,NAME)", true},
      {"UPPE(NAME)", true},     {"MONT(BORN)", true},       {"RECN()", true},
      {"LEF(NAME,2)", false},   {"TRI(NAME)", false},       {"YEA(BORN)", false},
      {"DAT()", false},         {"CDO(BORN)", false},       {"DTO(BORN)", false},
      {"AB(QTY)", false},       {"VA(NAME)", false},        {"INT(PRICE)", true},
      {".T. .AND. .f.", true},  {"ok .or. .NOT. OK", true}, {"people->NAME", true},
      {"OTHER->NAME", false},   {"NOSUCHFIELD", false},
  };
  for (const auto& c : kCases) {
    if (c.accepted) {
      EXPECT_TRUE(Compile(c.text)) << c.text;
    } else {
      const std::string message = ExpectError(220, [&] { (void)Compile(c.text); });
      EXPECT_NE(message.find("Fehler in dBASE-Ausdruck : " + std::string(c.text) + " [AssignExpr]"),
                std::string::npos)
          << message;
    }
  }
}

TEST_F(ExpressionTest, TextResults) {
  const struct {
    const char* text;
    const char* expected;  // UTF-8
  } kCases[] = {
      {"STR(3.14159)", "         3"},
      {"STR(123456,3)", "***"},
      {"STR(-2.5,6,2)", " -2.50"},
      {"\"abc   \"-\"def\"", "abcdef   "},
      {"LEFT(\"abc\",5)", "abc"},
      {"RIGHT(\"abc\",2)", "bc"},
      {"SUBSTR(\"abcdef\",2,3)", "bcd"},
      {"SUBSTR(\"abcdef\",3)", "cdef"},
      {"STUFF(\"abcdef\",2,3,\"XY\")", "aXYef"},
      {"UPPER(\"straße äöü\")", "STRAßE ÄÖÜ"},
      {"LOWER(NAME)", "müller              "},
      {"TRIM(NAME)+\"|\"", "Müller|"},
      {"LTRIM(\"  x \")", "x "},
      {"CHR(65)+SPACE(2)+REPLICATE(\"ab\",3)", "A  ababab"},
      {"CHR(321)+CHR(-191)+CHR(65.9)", "AAA"},  // the low byte of the whole number
      {"SOUNDEX(\"Robert\")+SOUNDEX(\"Ashcraft\")+SOUNDEX(\"Tymczak\")", "R163A261T522"},
      {"IIF(QTY>5,\"big\",\"small\")", "big"},
      {"DTOS(BORN)+DTOS(BORN+1)", "2024022920240301"},
      {"DTOC(CTOD(\"01.03.2024\"))", "01.03.2024"},
      {"CDOW(CTOD(\"01.01.2000\"))", "Samstag   "},
      {"CMONTH(BORN+1)", "März     "},
      {"STR(PRICE*2,8,2)", "   25.00"},
  };
  for (const auto& c : kCases) {
    const ExprValue value = Eval(c.text);
    EXPECT_EQ(value.type, 'C') << c.text;
    EXPECT_EQ(Cp1252ToUtf8(value.text), c.expected) << c.text;
  }
}

TEST_F(ExpressionTest, NumberAndLogicalResults) {
  const struct {
    const char* text;
    double expected;  // logicals: 1 or 0
  } kCases[] = {
      {"ROUND(-2.678, 1)", -2.6},
      {"ROUND(2.678,2)", 2.67},
      {"MOD(7,3)", 1},
      {"MOD(-7.9,3)", -1},
      {"2**3 + 2^2", 12},
      {"-2**2", 4},
      {"2+3*4", 14},
      {"(2+3)*4", 20},
      {"2**3**2", 512},
      {"10/4", 2.5},
      {"INT(-2.7)+ABS(-1)", -1},
      {"MAX(3,QTY)+MIN(3,QTY)", 10},
      {"AT(\"b\",\"abc\")", 2},
      {"AT(\"x\",\"abc\")", 0},
      {"LEN(NAME)", 20},
      {"VAL(\"  12.5x\")", 12.5},
      {"ASC(\"A\")", 65},
      {"QTY*2+PRICE", 26.5},
      {"DAY(BORN)*10000+MONTH(BORN)*100+YEAR(BORN)-2024", 290200},
      {"DOW(CTOD(\"01.01.2000\"))", 7},
      {"CTOD(\"01.03.2024\")-CTOD(\"28.02.2024\")", 2},
      {"RECNO()", 1},
      {"1.5E2", 150},
      {"\"ab\" $ \"xabc\"", 1},
      {"\"abc\"=\"ab\"", 1},
      {"\"abc\"==\"ab\"", 0},
      {"\"ab\"=\"abc\"", 0},
      {"\"abc\"<>\"ab\"", 0},
      {"\"abc\"#\"x\"", 1},
      {"\"a\"<\"b\" .AND. 2>=2", 1},
      {".NOT. .T. .OR. .T.", 1},
      {".NOT. (.T. .OR. .T.)", 0},
      {"OK = .T.", 1},
      {"DELETED()", 0},
      {"QTY>5.AND.OK", 1},
      {"ASC(CHR(2.2E23))+LEN(CHR(-1E300))", 1},  // codes beyond any integer type
  };
  for (const auto& c : kCases) {
    const ExprValue value = Eval(c.text);
    if (value.type == 'L') {
      EXPECT_EQ(value.logical, c.expected != 0) << c.text;
    } else {
      EXPECT_NEAR(value.number, c.expected, 1e-9) << c.text;
    }
  }
}

// Powers of ten beyond a double's range and texts that only name non-numbers gave NaN,
// which a caller printed as "nan" without an error.
TEST_F(ExpressionTest, RoundAndValStayFiniteAtTheEdges) {
  const struct {
    const char* text;
    double expected;
  } kCases[] = {
      {"ROUND(2.678, 309)", 2.678}, {"ROUND(-2.678, 400)", -2.678},
      {"ROUND(2.678, -400)", 2},    {"ROUND(1E300, 20)", 1e300},
      {"VAL(\"nan\")", 0},          {"VAL(\"  inf\")", 0},
      {"VAL(\"-infinity\")", 0},    {"VAL(\"1e999\")", 0},
      {"VAL(\"12abc\")", 12},
  };
  for (const auto& c : kCases) {
    const ExprValue value = Eval(c.text);
    EXPECT_TRUE(std::isfinite(value.number)) << c.text;
    EXPECT_DOUBLE_EQ(value.number, c.expected) << c.text;
  }
}

TEST_F(ExpressionTest, DatesAreDayNumbersAndEmptyDatesZero) {
  const ExprValue born = Eval("BORN");
  EXPECT_EQ(born.type, 'D');
  EXPECT_EQ(born.number, 2460370);  // 29 February 2024
  EXPECT_EQ(Eval("CTOD(\"01.01.2000\")").number, 2451545);
  EXPECT_EQ(Eval("CTOD(\"01.01.0001\")").number, 1721426);
  EXPECT_EQ(Eval("CTOD(\"1088888888888888888\")").number, 0);  // longer than any date
  EXPECT_EQ(Eval("CTOD(\"31.02.2024\")").number, 0);
  ASSERT_TRUE(table_->ReadRecord(2));
  EXPECT_EQ(Eval("BORN").number, 0);
  EXPECT_EQ(Eval("DTOS(BORN)").text, "        ");
  EXPECT_EQ(Eval("CDOW(BORN)").text, std::string(10, ' '));
}

// A numeric field compared with a number is decided on a shorter path in filters; it
// must agree with the full evaluation for every comparison, on both records.
TEST_F(ExpressionTest, FilterComparisonsOfAFieldAgreeWithTheirValue) {
  Evaluator evaluator(engine_);
  for (const char* text :
       {"QTY > 6", "QTY >= 7", "QTY < 7", "QTY <= -3", "QTY = 7", "QTY == -3", "QTY <> 7",
        "QTY # 7", "PRICE > 12.49", "PRICE < 0.25", "PRICE = 0.25", "7 < QTY", "QTY + 0 > 6"}) {
    std::optional<Expression> program = Compile(text);
    ASSERT_TRUE(program) << text;
    for (uint32_t record : {1u, 2u}) {
      ASSERT_TRUE(table_->ReadRecord(record));
      bool passed = false;
      ASSERT_TRUE(evaluator.Test(*program, *source_, &passed)) << text;
      ExprValue value;
      ASSERT_TRUE(evaluator.Evaluate(*program, *source_, value)) << text;
      EXPECT_EQ(passed, value.logical) << text << " record " << record;
    }
  }
  ASSERT_TRUE(table_->ReadRecord(1));
  bool passed = false;
  ASSERT_TRUE(evaluator.Test(*Compile("QTY >= 7"), *source_, &passed));
  EXPECT_TRUE(passed);
  ASSERT_TRUE(evaluator.Test(*Compile("QTY < 7"), *source_, &passed));
  EXPECT_FALSE(passed);
}

TEST_F(ExpressionTest, CompileErrorsNameTheirCause) {
  const struct {
    const char* text;
    int code;
    const char* cause;
  } kCases[] = {
      {"(NAME", 220, "Syntax error"},
      {"NAME+", 220, "Syntax error"},
      {"\"open", 220, "Syntax error"},
      {"NAME+1", 220, "PARSER:Unvereinbare Typen in Ausdruck \"+"},
      {"QTY ** NAME", 220, "PARSER:Unvereinbare Typen in Ausdruck \"** or ^"},
      {"-NAME", 220, "PARSER:Unvereinbare Typen in Ausdruck \"Unary -"},
      {".NOT. QTY", 220, "PARSER:Unvereinbare Typen in Ausdruck \".NOT."},
      {"QTY # NAME", 220, "PARSER:Unvereinbare Typen in Ausdruck \"<>"},
      {"LEFT(1,2)", 220, "PARSER:Unvereinbare Typen in Funktion \"LEFT"},
      {"IIF(OK,1,\"a\")", 220, "PARSER:Unvereinbare Typen in Funktion \"IIF"},
      {"LEFT(NAME)", 220, "Syntax error"},
  };
  for (const auto& c : kCases) {
    const std::string message = ExpectError(c.code, [&] { (void)Compile(c.text); });
    EXPECT_NE(message.find(std::string(c.cause) + "\r\nFehler in dBASE-Ausdruck : " + c.text +
                           " [AssignExpr]"),
              std::string::npos)
        << message;
  }
  const std::string deep = std::string(200, '(') + "1" + std::string(200, ')');
  EXPECT_NE(ExpectError(220, [&] { (void)Compile(deep); }).find("Parser_stack_overflow"),
            std::string::npos);
  std::string longSum = "1";
  for (int i = 0; i < 2000; ++i) longSum += "+1";
  EXPECT_NE(ExpectError(217, [&] { (void)Compile(longSum); })
                .find(Oem("Arbeitspool übergelaufen [PARSER/Allocate]")),
            std::string::npos);
  std::string wide = "\"a\"";
  for (int i = 0; i < 40; ++i) wide = "\"a\"+(" + wide + ")";
  EXPECT_NE(ExpectError(220, [&] { (void)Compile(wide); }).find("[PARSER/SStackCheck]"),
            std::string::npos);
}

TEST_F(ExpressionTest, DivisionAndModByZeroReport358) {
  for (const char* text : {"QTY/0", "MOD(QTY,0)", "MOD(5,0.5)"}) {
    std::optional<Expression> program = Compile(text);
    ASSERT_TRUE(program);
    Evaluator evaluator(engine_);
    ExprValue value;
    const std::string message = ExpectError(
        code::kDivisionByZero, [&] { (void)evaluator.Evaluate(*program, *source_, value); });
    EXPECT_NE(message.find("Auswertungsfehler: Division durch 0 [Evaluate/Engine]"),
              std::string::npos);
  }
}

TEST_F(ExpressionTest, GeneratedTextsAreBounded) {
  EXPECT_EQ(Eval("REPLICATE(\"ab\",1E12)").text.size(), kMaxExprText);
  EXPECT_EQ(Eval("SPACE(1E15)").text.size(), kMaxExprText);
  EXPECT_EQ(Eval("STR(1,1E9)").text.size(), kMaxExprText);
  EXPECT_EQ(Eval("REPLICATE(REPLICATE(\"x\",60000),60000)").text.size(), kMaxExprText);
  EXPECT_EQ(Eval("SPACE(-5)+REPLICATE(\"x\",-1)").text, "");
  // Joined texts too, in both kinds of joining.
  std::string joined = "SPACE(65535)";
  for (int i = 0; i < 70; ++i) joined += i % 2 ? "+SPACE(65535)" : "-\"x \"";
  EXPECT_EQ(Eval(joined).text.size(), kMaxExprText);
  EXPECT_EQ(Eval("\"ab\"+SPACE(65535)").text.substr(0, 3), "ab ");
}

// Restores the process locale on every way out of a test that changes it.
class ScopedLocale {
 public:
  ScopedLocale() : previous_(std::setlocale(LC_ALL, nullptr)) {}
  ~ScopedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  std::string previous_;
};

// Qt sets the C locale from the environment, so the window runs under a UTF-8 locale
// while batch runs and tests run under "C": names must read the same under both.
TEST_F(ExpressionTest, NamesWithUmlautsReadTheSameUnderAnyLocale) {
  ASSERT_TRUE(TableFile::Create(engine_, File("umlaut.dbf"),
                                {{Oem("ÄNDERUNG"), 'N', 4, 0}, {Oem("GRÖßE"), 'C', 5, 0}}));
  TableFile table = OpenTable("umlaut.dbf", {true});
  RecordValues values;
  values.fields.resize(2);
  values.fields[0].integer = 12;
  values.fields[1].text = "abc";
  table.Pack(values);
  ASSERT_TRUE(table.AppendRecord());
  ASSERT_TRUE(table.ReadRecord(1));
  const TableFieldSource source(table, Oem("MAßE"));
  const struct {
    const char* text;
    double number;
  } kCases[] = {
      {"ÄNDERUNG + 1", 13},
      {"änderung + 1", 13},  // OEM 'ä' 0x84 is the lower case of 'Ä' 0x8E
      {"maße->Änderung * 2", 24},
      {"LEN(größe) + änderung", 17},
      {"IIF(änderung > 10 .and. .t., 1, 0)", 1},
  };
  ScopedLocale restore;
  for (const char* locale : {"C.UTF-8", "C"}) {
    ASSERT_NE(std::setlocale(LC_ALL, locale), nullptr) << locale;
    for (const auto& c : kCases) {
      std::optional<Expression> program = AssignExpr(engine_, source, Oem(c.text));
      ASSERT_TRUE(program) << c.text << " under " << locale;
      ExprValue value;
      Evaluator evaluator(engine_);
      ASSERT_TRUE(evaluator.Evaluate(*program, source, value));
      EXPECT_EQ(value.number, c.number) << c.text << " under " << locale;
    }
    // Other bytes >= 0x80 stay operators the compiler refuses, under every locale.
    ExpectError(220, [&] { (void)AssignExpr(engine_, source, Oem("änderung ± 1")); });
  }
}

}  // namespace
}  // namespace vrk1::dbf
