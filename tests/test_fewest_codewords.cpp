// Fewest-codeword compaction: no shorter encoding exists, never longer than
// the classic path, exact codewords on edge inputs, and symbols that an
// independent decoder reads back.
#include "encode/fewest_codewords.h"

#include "encode/fewest/emit.h"
#include "encode/fewest/search.h"
#include "encode/fewest/walk_back.h"

#include "encode/text_table.h"
#include "support/classic_count.h"
#include "support/symbol_from_codewords.h"
#include "support/zxing_decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace pdf417::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Codewords = std::vector<Codeword>;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// n digits between two texts.
std::string DigitsBetween(const char* before, int n, const char* after) {
    std::string text = before;
    for (int k = 0; k < n; ++k) text += static_cast<char>('0' + (k * 7 + 3) % 10);
    return text += after;
}

std::string HexOf(const Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) hex += {digits[c >> 4], digits[c & 15]};
    return hex;
}

// The whole encoding: the fewest codewords of n bytes are at most n + 1, as
// byte compaction alone takes no more.
Codewords Fewest(const Bytes& data, FewestWorkspace& work) {
    Codewords out(data.size() + 1);
    const int count = CompactFewest(data, work, out.data(), static_cast<int>(out.size()));
    EXPECT_LE(count, static_cast<int>(out.size()));
    out.resize(static_cast<std::size_t>(std::min(count, static_cast<int>(out.size()))));
    return out;
}

// The symbol of the fewest encoding, read back by zxing-cpp.
std::optional<Bytes> RoundTrip(const Codewords& codewords) {
    const auto record = SymbolFromCodewords(codewords);
    if (!record) return std::nullopt;
    const auto text = DecodeWithZxing(*record);
    if (!text) return std::nullopt;
    return BytesOf(*text);
}

// ---------------------------------------------------------------------------
// An independent enumerator: each character is encoded by one choice (a text
// sub-mode to latch to first, then the character as a value, after a shift,
// or by the byte shift; or as a byte or a digit of a byte or numeric run),
// the choices are applied by plain bookkeeping of the encoder's state, and a
// depth-first search tries every sequence of choices.

enum class Mode { kText, kByte, kNumeric, kNone };  // kNone: ended by an ECI designator
constexpr int kA = 0, kL = 1, kM = 2, kP = 3;

// Fewest latch values from one sub-mode to another, from the single-value
// latches: Alpha to Lower and to Mixed, Lower to Mixed, Mixed to Alpha, Lower
// and Punctuation, Punctuation to Alpha.
struct LatchDistances {
    int values[4][4];
    LatchDistances() {
        const int kUnreachable = 99;
        for (auto& row : values) std::fill(std::begin(row), std::end(row), kUnreachable);
        for (int s = 0; s < 4; ++s) values[s][s] = 0;
        const int single[][2] = {{kA, kL}, {kA, kM}, {kL, kM}, {kM, kA}, {kM, kL}, {kM, kP}, {kP, kA}};
        for (const auto& latch : single) values[latch[0]][latch[1]] = 1;
        for (int via = 0; via < 4; ++via)
            for (int from = 0; from < 4; ++from)
                for (int to = 0; to < 4; ++to)
                    values[from][to] = std::min(values[from][to], values[from][via] + values[via][to]);
    }
};
const LatchDistances kLatchDistances;

struct Walk {
    Mode mode = Mode::kText;
    int subMode = kA;
    int values = 0;     // text values since the last codeword boundary that a mode codeword forced
    int codewords = 0;  // codewords closed so far, mode codewords included
    int run = 0;        // bytes or digits of the open byte or numeric run
};

int RunCodewords(Mode mode, int run) {
    if (mode == Mode::kByte) return 5 * (run / 6) + run % 6;
    if (mode == Mode::kNumeric) return 15 * (run / 44) + (run % 44 == 0 ? 0 : run % 44 / 3 + 1);
    return 0;
}

// Every codeword the walk has started; it never falls as the walk goes on.
int Started(const Walk& walk) { return walk.codewords + (walk.values + 1) / 2 + RunCodewords(walk.mode, walk.run); }

// Ends the current text values on a codeword boundary (a pad value 29 if
// needed, which in Punctuation is the latch to Alpha) or closes the run.
void CloseCurrent(Walk& walk) {
    if (walk.mode == Mode::kText) {
        if (walk.values % 2 == 1 && walk.subMode == kP) walk.subMode = kA;
        walk.codewords += (walk.values + 1) / 2;
        walk.values = 0;
    } else {
        walk.codewords += RunCodewords(walk.mode, walk.run);
        walk.run = 0;
    }
}

void EnterRun(Walk& walk, Mode mode) {
    if (walk.mode == mode) return;
    CloseCurrent(walk);
    walk.codewords += 1;  // 901 or 924, or 902
    walk.mode = mode;
}

// An ECI designator of two codewords: text on a codeword boundary carries
// over it in its sub-mode, and a numeric run with its group ended; after a
// value waiting for its partner (padded) or a byte run a mode latch must
// follow.
Walk CrossDesignator(Walk walk) {
    const bool carries = (walk.mode == Mode::kText && walk.values % 2 == 0) || walk.mode == Mode::kNumeric;
    CloseCurrent(walk);
    walk.codewords += 2;
    if (!carries) walk.mode = Mode::kNone;
    return walk;
}

struct BruteForce {
    const Bytes& data;
    int best;
    std::vector<std::size_t> designators = {};  // where ECI designators stand, before those characters

    void Search(std::size_t i, const Walk& arriving) {
        const bool designator = std::find(designators.begin(), designators.end(), i) != designators.end();
        const Walk walk = designator ? CrossDesignator(arriving) : arriving;
        if (Started(walk) >= best) return;
        if (i == data.size()) {
            best = Started(walk);
            return;
        }
        const std::uint8_t c = data[i];
        const std::uint8_t subModes = c < 128 ? kTextTable[c].subModes : 0;

        Walk text = walk;
        if (text.mode != Mode::kText) {
            CloseCurrent(text);
            text.codewords += 1;  // 900
            text.mode = Mode::kText;
            text.subMode = kA;
        }
        for (int target = 0; target < 4; ++target) {
            Walk latched = text;
            latched.values += kLatchDistances.values[text.subMode][target];
            latched.subMode = target;
            auto tryValues = [&](bool allowed, int values) {
                if (!allowed) return;
                Walk next = latched;
                next.values += values;
                Search(i + 1, next);
            };
            tryValues((subModes >> target) & 1, 1);
            tryValues(target == kL && (subModes & kAlpha), 2);  // Alpha shift
            tryValues(target != kP && (subModes & kPunctuation), 2);  // Punctuation shift
            Walk shifted = latched;  // byte shift 913
            CloseCurrent(shifted);
            shifted.codewords += 2;
            Search(i + 1, shifted);
        }
        Walk byte = walk;
        EnterRun(byte, Mode::kByte);
        ++byte.run;
        Search(i + 1, byte);
        if (c >= '0' && c <= '9') {
            Walk digit = walk;
            EnterRun(digit, Mode::kNumeric);
            ++digit.run;
            Search(i + 1, digit);
        }
    }
};

// The fewest codewords of any encoding of `data`, searched up to `limit`
// codewords; `limit` when none has fewer.
int BruteForceFewest(const Bytes& data, int limit) {
    BruteForce search{data, limit};
    search.Search(0, Walk{});
    return search.best;
}

// Every character class: digits, Alpha, Lower, space (Alpha, Lower and
// Mixed), Mixed only, Punctuation only, Mixed and Punctuation, LF
// (Punctuation only), bytes of 128 and above, NUL.
const std::uint8_t kAlphabet[] = {'0', '7', 'A', 'Z', 'a', 'q', ' ', '#', '=', '!', '"', ',', '$', '\n', 0x80, 0xFF, 0x00};

void ExpectNoShorterEncoding(const Bytes& data, FewestWorkspace& work) {
    const int fewest = static_cast<int>(Fewest(data, work).size());
    // Searching up to one more than CompactFewest's count also proves the
    // enumerator reaches that count itself.
    EXPECT_EQ(BruteForceFewest(data, fewest + 1), fewest) << HexOf(data);
}

TEST(CompactFewest, NoShorterEncodingOfAnyShortInput) {
    FewestStorage work;
    const int n = static_cast<int>(std::size(kAlphabet));
    for (int length = 1; length <= 4; ++length) {
        int combinations = 1;
        for (int k = 0; k < length; ++k) combinations *= n;
        for (int index = 0; index < combinations; ++index) {
            Bytes data;
            for (int k = 0, rest = index; k < length; ++k, rest /= n) data.push_back(kAlphabet[rest % n]);
            ExpectNoShorterEncoding(data, *work);
        }
    }
}

// Two short segments with an ECI designator (927 n) between them: the
// search across it finds no more codewords than every way of encoding them.
TEST(CompactFewest, NoShorterEncodingOfTwoShortSegments) {
    FewestStorage work;
    std::mt19937 random(927);
    for (int i = 0; i < 3000; ++i) {
        Bytes data(2 + random() % 8);
        for (std::size_t k = 0; k < data.size(); ++k) {
            data[k] = k > 0 && random() % 3 == 0 ? data[k - 1] : kAlphabet[random() % std::size(kAlphabet)];
        }
        const int at = 1 + static_cast<int>(random() % (data.size() - 1));
        const fewest::Designator designator = {at, 2, {927, 26, 0}};
        Codewords out(data.size() + 4);
        const int fewest =
            CompactFewest(data, std::span(&designator, 1), *work, out.data(), static_cast<int>(out.size()));
        ASSERT_LE(fewest, static_cast<int>(out.size()));
        out.resize(static_cast<std::size_t>(fewest));
        EXPECT_EQ(std::count(out.begin(), out.end(), 927), 1) << HexOf(data) << " at " << at;
        BruteForce search{data, fewest + 1, {static_cast<std::size_t>(at)}};
        search.Search(0, Walk{});
        EXPECT_EQ(search.best, fewest) << HexOf(data) << " at " << at;
    }
}

TEST(CompactFewest, NoShorterEncodingOfRandomInputsUpToTenCharacters) {
    FewestStorage work;
    std::mt19937 random(12);
    for (int i = 0; i < 2000; ++i) {
        Bytes data(4 + random() % 7);
        // Runs of one character make shifts, latches and digit groups matter.
        for (std::size_t k = 0; k < data.size(); ++k) {
            data[k] = k > 0 && random() % 3 == 0 ? data[k - 1] : kAlphabet[random() % std::size(kAlphabet)];
        }
        ExpectNoShorterEncoding(data, *work);
    }
}

// Long digit runs between capital letters, past the enumerator's reach: the
// fewest codewords over every placement of one numeric run inside the digits
// (the other digits in Mixed), counted by hand.
int FewestWithOneNumericRun(int lettersBefore, int digits, int lettersAfter) {
    auto codewordsOf = [](int values) { return (values + 1) / 2; };
    auto numeric = [](int n) { return 15 * (n / 44) + (n % 44 == 0 ? 0 : n % 44 / 3 + 1); };
    const int closing = lettersAfter > 0 ? 1 : 0;  // the latch back to Alpha
    int best = codewordsOf(lettersBefore + 1 + digits + closing + lettersAfter);
    for (int start = 0; start < digits; ++start) {
        for (int end = start + 1; end <= digits; ++end) {
            int codewords = codewordsOf(lettersBefore + (start > 0 ? 1 + start : 0)) + 1 + numeric(end - start);
            const int textAfter = (end < digits ? 1 + (digits - end) + closing : 0) + lettersAfter;
            if (textAfter > 0) codewords += 1 + codewordsOf(textAfter);
            best = std::min(best, codewords);
        }
    }
    return best;
}

TEST(CompactFewest, LongDigitRunsBetweenLetters) {
    FewestStorage work;
    for (int before = 0; before <= 2; ++before) {
        for (int after = 0; after <= 3; ++after) {
            for (int digits = 1; digits <= 140; ++digits) {
                const std::string text = std::string(static_cast<std::size_t>(before), 'Q') +
                                         DigitsBetween("", digits, "") + std::string(static_cast<std::size_t>(after), 'R');
                EXPECT_EQ(static_cast<int>(Fewest(BytesOf(text), *work).size()),
                          FewestWithOneNumericRun(before, digits, after))
                    << text;
            }
        }
    }
}

// ---------------------------------------------------------------------------

// Texts, digits, bytes and mixes of them, of every length up to the maximum.
Bytes RandomInput(std::mt19937& random, int maxLength) {
    static const char kPunctuation[] = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~ \t\r\n";
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const int length = pick(maxLength + 1);
    Bytes data;
    const int style = pick(3);
    while (static_cast<int>(data.size()) < length) {
        if (style == 0) {  // any byte value
            data.push_back(static_cast<std::uint8_t>(pick(256)));
            continue;
        }
        // Runs of one class; style 2 leans to text with short interruptions.
        const int run = 1 + pick(style == 1 ? 20 : 6);
        const int kind = pick(style == 1 ? 6 : 10);
        for (int k = 0; k < run; ++k) {
            switch (kind) {
                case 0: data.push_back(static_cast<std::uint8_t>('0' + pick(10))); break;
                case 1: data.push_back(static_cast<std::uint8_t>(128 + pick(128))); break;
                case 2: data.push_back(static_cast<std::uint8_t>(kPunctuation[pick(sizeof kPunctuation - 1)])); break;
                case 3: data.push_back(static_cast<std::uint8_t>('A' + pick(26))); break;
                case 4: data.push_back(static_cast<std::uint8_t>(pick(32))); break;
                default: data.push_back(static_cast<std::uint8_t>(pick(4) == 0 ? ' ' : 'a' + pick(26))); break;
            }
        }
    }
    data.resize(static_cast<std::size_t>(length));
    return data;
}

TEST(CompactFewest, NeverMoreCodewordsThanTheClassicPath) {
    FewestStorage work;
    std::mt19937 random(417);
    for (int i = 0; i < 600; ++i) {
        const Bytes data = RandomInput(random, i % 10 == 0 ? kMaxFewestInput : 300);
        const int fewest = static_cast<int>(Fewest(data, *work).size());
        ASSERT_LE(fewest, ClassicDataCodewords(data)) << HexOf(data);
    }
}

TEST(CompactFewest, StoresOnlyUpToTheCapacityAndCountsTheRest) {
    FewestStorage work;
    const Bytes data = BytesOf("Hello, World! 1234567890123 \x80\x81 end");
    const Codewords all = Fewest(data, *work);
    Codewords out(all.size(), -1);
    const int capacity = static_cast<int>(all.size()) / 2;
    EXPECT_EQ(CompactFewest(data, *work, out.data(), capacity), static_cast<int>(all.size()));
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + capacity, all.begin()));
    EXPECT_TRUE(std::all_of(out.begin() + capacity, out.end(), [](Codeword c) { return c == -1; }));
}

TEST(CompactFewest, TheLongestInputFillsTheLargestSymbol) {
    FewestStorage work;
    // 925 data codewords, one length descriptor and two error correction.
    EXPECT_EQ(Fewest(Bytes(kMaxFewestInput, '7'), *work).size(), 925u);
    Codeword out[1];
    EXPECT_GT(CompactFewest(Bytes(kMaxFewestInput + 1, '7'), *work, out, 1), 925);
}

// The longest inputs of one character each, where the costs that the search
// keeps for every state (in 16 bits) are largest: exact counts; and a long
// input of shifts and latches reads back.
// Digits alone skip the search from four on: for every length up to the
// longest input (the search's costs are the same for every digit), as
// few codewords as the search finds, and the same as the search below that.
TEST(CompactFewest, DigitsAloneAsFewAsTheSearch) {
    FewestStorage work;
    Codewords fast(kMaxFewestInput + 1);
    Codewords searched(kMaxFewestInput + 1);
    for (int n = 1; n <= kMaxFewestInput; ++n) {
        Bytes digits(static_cast<std::size_t>(n));
        for (int k = 0; k < n; ++k) digits[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>('0' + (k * 7 + 3) % 10);
        const int capacity = static_cast<int>(fast.size());
        const int count = CompactFewest(digits, *work, fast.data(), capacity);
        const fewest::Source end = fewest::Search(digits, fewest::Designators({}), work->trace);
        fewest::WalkBack(end, digits, fewest::Designators({}), work->trace, work->plan);
        const int searchedCount = fewest::Emit(digits, fewest::Designators({}), work->plan, searched.data(), capacity);
        ASSERT_EQ(count, searchedCount) << n << " digits";
        if (n < 4) {
            EXPECT_TRUE(std::equal(fast.begin(), fast.begin() + count, searched.begin())) << n << " digits";
        }
    }
    // One numeric run reads back.
    const Bytes digits = BytesOf(DigitsBetween("", 1000, ""));
    EXPECT_EQ(RoundTrip(Fewest(digits, *work)), digits);
}

TEST(CompactFewest, LongestInputsOfOneCharacter) {
    static_assert(kMaxFewestInput == 451 * 6 + 4);
    const struct {
        const char* purpose;
        std::uint8_t character;
        int count;
    } cases[] = {
        {"bytes above 127: 901, 451 groups of six and 4 single bytes", 0x80, 1 + 451 * 5 + 4},
        {"NUL, which text cannot hold: as bytes", 0x00, 1 + 451 * 5 + 4},
        {"Alpha: a value each", 'A', (kMaxFewestInput + 1) / 2},
        {"Lower: the latch 27, then a value each", 'a', (1 + kMaxFewestInput + 1) / 2},
        {"Punctuation only: the latch 28 25, then a value each", '!', (2 + kMaxFewestInput + 1) / 2},
        {"line feed, Punctuation only", '\n', (2 + kMaxFewestInput + 1) / 2},
    };
    FewestStorage work;
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(Fewest(Bytes(kMaxFewestInput, c.character), *work).size()), c.count) << c.purpose;
    }
    // Shifts and latches all along a long input, walked back from large costs.
    Bytes shifts;
    while (shifts.size() < 900) shifts.insert(shifts.end(), {'a', 'B', '!', '7'});
    EXPECT_EQ(RoundTrip(Fewest(shifts, *work)), shifts);
}


// Exact counts (and, where short and the shortest encoding is unique, exact
// codewords) beside the classic path's count; each row also reads back.
TEST(CompactFewest, EdgeInputs) {
    const struct {
        const char* purpose;
        std::string text;
        int count;
        int classic;
        Codewords codewords;  // empty: not pinned
    } cases[] = {
        {"empty input: no data codewords", "", 0, 1, {}},
        {"one Alpha letter, padded with 29", "A", 1, 1, {29}},
        {"one Lower letter after the latch 27", "a", 1, 1, {810}},
        {"lone punctuation: shift 29, not a latch", "A!B", 2, 2, {29, 301}},
        {"two punctuation characters: two shifts beat a latch and back", "A!?B", 3, 4, {29, 329, 751}},
        {"three punctuation characters", "A!?!B", 4, 4, {}},
        {"four punctuation characters", "A!?!?B", 5, 5, {}},
        {"mixed case: Alpha shifts inside Lower", "aBc", 3, 3, {810, 811, 89}},
        {"mixed case word", "HeLLo", 4, 5, {}},
        {"text ending in Mixed with an odd value count", "ab#", 3, 3, {810, 58, 479}},
        {"text ending in Punctuation with an odd value count", "A!!", 3, 3, {}},
        {"8 digits inside text stay text", DigitsBetween("A", 8, "B"), 6, 7, {}},
        {"10 digits inside text stay text", DigitsBetween("A", 10, "B"), 7, 8, {}},
        {"12 digits inside text", DigitsBetween("AB", 12, "CD"), 9, 9, {}},
        {"13 digits inside text", DigitsBetween("AB", 13, "CD"), 9, 9, {}},
        {"14 digits inside text", DigitsBetween("AB", 14, "CD"), 9, 9, {}},
        {"15 digits alone: numeric", DigitsBetween("", 15, ""), 7, 7, {}},
        {"1 byte inside text: byte shift", "AB\x80" "CD", 4, 5, {}},
        {"2 bytes inside text", "AB\x80\x81" "CD", 6, 6, {}},
        {"3 bytes inside text", "AB\x80\x81\x82" "CD", 7, 7, {}},
        {"4 bytes inside text: with the two letters after them, six bytes for 924", "AB\x80\x81\x82\x83" "CD", 7, 8,
         {1, 924, 215, 318, 502, 174, 428}},
        {"5 bytes inside text: the letters after them join the byte run", "AB\x80\x81\x82\x83\x84" "CD", 8, 9, {}},
        {"6 bytes inside text: 924", "AB\x80\x81\x82\x83\x84\x85" "CD", 9, 9, {}},
        {"a single byte between Lower runs: text resumes in Lower", "abc\x80" "def", 6, 7,
         {810, 32, 913, 128, 94, 179}},
        {"byte shift after an odd value count: pad 29 (a shift) then 913", "ab\x80" "cd", 5, 7,
         {810, 59, 913, 128, 63}},
        {"byte shift from Punctuation with an odd value count: the pad latches to Alpha",
         "!!!!!\x80" "AB", 7, 8, {865, 310, 310, 329, 913, 128, 1}},
        {"a byte shift as the first codeword", "\x80" "A", 3, 3, {913, 128, 29}},
        {"six bytes alone: 924", "\x80\x81\x82\x83\x84\x85", 6, 6, {924, 215, 318, 502, 193, 33}},
        {"numeric latches straight to byte compaction", "12345678901234\x80\x81\x82\x83\x84\x85\x86", 13, 13,
         {902, 171, 209, 269, 12, 434, 901, 215, 318, 502, 193, 33, 134}},
        {"byte compaction latches straight to numeric", "\x80\x81\x82\x83\x84\x85\x86\x87" "12345678901234", 14, 14,
         {901, 215, 318, 502, 193, 33, 134, 135, 902, 171, 209, 269, 12, 434}},
        {"text after numeric resumes in Alpha by 900", "12345678901234abc", 9, 9,
         {902, 171, 209, 269, 12, 434, 900, 810, 32}},
        {"JSON record: punctuation pairs shifted, digits in Mixed", R"({"id":4711,"name":"Olga Novak",)"
         R"("email":"olga.novak@example.com","tags":["vip","eu"],"total":129.95,"paid":true})", 77, 82, {}},
        {"short JSON record", R"({"sku":"A-1029","qty":12,"price":9.99,"currency":"EUR"})", 39, 42, {}},
        {"URL with a query", "https://www.example.com/search?q=pdf417+barcode&page=2&lang=en-GB", 42, 43, {}},
        {"URL with a date", "http://example.org/a/b/c/index.html?id=20231215&ref=ABC-123", 37, 39, {}},
        {"shipping label", "SHIP TO: Olga Novak\n8282 Sunset Blvd, Apt 12B\nColumbus, OH 43215-9228\n", 44, 45, {}},
    };
    FewestStorage work;
    for (const auto& c : cases) {
        const Bytes data = BytesOf(c.text);
        const Codewords codewords = Fewest(data, *work);
        EXPECT_EQ(static_cast<int>(codewords.size()), c.count) << c.purpose;
        EXPECT_EQ(ClassicDataCodewords(data), c.classic) << c.purpose;
        if (!c.codewords.empty()) {
            EXPECT_EQ(codewords, c.codewords) << c.purpose;
        }
        if (!data.empty()) {
            EXPECT_EQ(RoundTrip(codewords), data) << c.purpose;
        }
    }
}
TEST(CompactFewest, RandomInputsReadBack) {
    FewestStorage work;
    std::mt19937 random(15438);
    for (int i = 0; i < 250; ++i) {
        Bytes data = RandomInput(random, 400);
        if (data.empty()) data.push_back('x');
        ASSERT_EQ(RoundTrip(Fewest(data, *work)), data) << "case " << i << ", input " << HexOf(data);
    }
}

// The codewords of 600 pseudo-random inputs of every mix (a fifth of them
// with designators between their characters), folded into one FNV-1a digest
// recorded from an earlier implementation of the search, walk back and
// emission. Any change to what the compaction writes, not only to how many
// codewords, shows here; the tests above tell whether a new result is still
// the fewest.
// Three designators at random places of an input of `size` characters, in
// rising order.
std::vector<fewest::Designator> RandomDesignators(std::mt19937& random, std::size_t size) {
    std::vector<fewest::Designator> designators;
    for (int k = 0; k < 3; ++k) {
        const int at = static_cast<int>(random() % (size + 1));
        designators.push_back({at, 2, {927, static_cast<Codeword>(random() % 900), 0}});
    }
    std::sort(designators.begin(), designators.end(),
              [](const auto& a, const auto& b) { return a.position < b.position; });
    return designators;
}

TEST(CompactFewest, WritesTheRecordedCodewords) {
    constexpr std::uint64_t kRecordedDigest = 0xccc58ee30c64d3f2u;
    FewestStorage work;
    std::mt19937 random(2718);
    std::uint64_t digest = 0xcbf29ce484222325u;
    const auto fold = [&digest](unsigned value) {
        digest = (digest ^ value) * 0x100000001b3u;
    };
    for (int i = 0; i < 600; ++i) {
        const Bytes data = RandomInput(random, i % 20 == 0 ? kMaxFewestInput : 1500);
        std::vector<fewest::Designator> designators;
        if (i % 5 == 0) designators = RandomDesignators(random, data.size());
        Codewords out(2 * data.size() + 16);
        const int count = CompactFewest(data, designators, *work, out.data(), static_cast<int>(out.size()));
        ASSERT_LE(count, static_cast<int>(out.size()));
        fold(static_cast<unsigned>(count));
        for (int k = 0; k < count; ++k) fold(out[static_cast<std::size_t>(k)]);
    }
    EXPECT_EQ(digest, kRecordedDigest) << std::hex << digest;
}

// Every search kernel the processor runs writes the portable one's trace,
// byte for byte (the fields a position leaves unwritten stay as they were),
// and ends in the same state.
TEST(FewestSearch, EveryKernelWritesThePortableTrace) {
    std::mt19937 random(4151);
    const auto search = [](const Bytes& data, const std::vector<fewest::Designator>& designators,
                           fewest::SearchKernel kernel) {
        std::vector<fewest::Trace> trace(data.size() + 1);
        std::memset(trace.data(), 0xA5, trace.size() * sizeof(fewest::Trace));
        const fewest::Source end = fewest::Search(data, fewest::Designators(designators), trace.data(), kernel);
        return std::make_pair(end, trace);
    };
    for (const fewest::SearchKernel kernel : {fewest::SearchKernel::kAvx2}) {
        if (!fewest::IsSearchKernelSupported(kernel)) continue;
        for (int i = 0; i < 300; ++i) {
            const Bytes data = RandomInput(random, i % 20 == 0 ? kMaxFewestInput : 1500);
            std::vector<fewest::Designator> designators;
            if (i % 5 == 0) designators = RandomDesignators(random, data.size());
            const auto [portableEnd, portableTrace] = search(data, designators, fewest::SearchKernel::kPortable);
            const auto [end, trace] = search(data, designators, kernel);
            ASSERT_EQ(end.kind, portableEnd.kind) << i;
            ASSERT_EQ(end.index, portableEnd.index) << i;
            ASSERT_EQ(std::memcmp(trace.data(), portableTrace.data(), trace.size() * sizeof(fewest::Trace)), 0) << i;
        }
    }
}

TEST(CompactFewest, TheLargestInputsReadBack) {
    FewestStorage work;
    std::mt19937 random(928);
    Bytes digits(kMaxFewestInput);
    for (auto& digit : digits) digit = static_cast<std::uint8_t>('0' + random() % 10);
    EXPECT_EQ(RoundTrip(Fewest(digits, *work)), digits);
    Bytes bytes(1000);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    EXPECT_EQ(RoundTrip(Fewest(bytes, *work)), bytes);
}

}  // namespace
}  // namespace pdf417::test
