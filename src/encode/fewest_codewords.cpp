#include "encode/fewest_codewords.h"

#include "encode/byte_group.h"
#include "encode/numeric_group.h"
#include "encode/text_latches.h"
#include "encode/text_table.h"

#include <array>

namespace pdf417 {

namespace {

using fewest::Step;
using fewest::Trace;

// The search runs forward over input positions, keeping the fewest codewords
// that reach each state before the character at that position:
//  - text: a sub-mode and whether a value waits for its partner (the current
//    codeword is half full and counted already), 8 states;
//  - byte compaction: how many bytes of the current group of six are done;
//  - numeric compaction: how many digits of the current group of 44 are done.
// Every codeword is counted when its first value or byte starts it, so each
// state's cost is exact and a pad value at a mode change costs nothing.
constexpr int kInfinity = 1 << 28;

constexpr int kAlphaIndex = 0;
constexpr int kLowerIndex = 1;
constexpr int kPunctuationIndex = 3;
constexpr int kTextStates = 2 * kSubModeCount;
constexpr int kAlphaEven = 0;  // Alpha on a codeword boundary: where data begins and 900 leads

constexpr int TextState(int subMode, int odd) { return 2 * subMode + odd; }
constexpr int SubModeOf(int state) { return state >> 1; }
constexpr int OddOf(int state) { return state & 1; }

// Codewords that `values` more text values start when `odd` values wait.
constexpr int StartedCodewords(int odd, int values) { return (odd + values + 1) / 2 - odd; }

constexpr int LatchLength(const Latch& latch) { return latch.first < 0 ? 0 : latch.second < 0 ? 1 : 2; }

// Six bytes take five codewords: the sixth byte of a group adds none.
constexpr int kBytePhases = kByteGroupBytes;

// A group of n digits takes n / 3 + 1 codewords: its 1st, 3rd, 6th, ...,
// 42nd digit each add one. Numeric states are kept by the phase class of the
// position where their latch 902 was (a numeric state's digits in the current
// group are (position + class) mod 44), so a digit adds a fixed, shifted
// pattern to all classes and nothing has to rotate.
constexpr int kNumericPhases = kNumericGroupDigits;
constexpr std::array<int, 2 * kNumericPhases> kDigitCostByPhase = [] {
    std::array<int, 2 * kNumericPhases> costs{};
    for (int k = 0; k < 2 * kNumericPhases; ++k) {
        const int digitsBefore = k % kNumericPhases;
        costs[k] = digitsBefore == 0 || (digitsBefore + 1) % 3 == 0 ? 1 : 0;
    }
    return costs;
}();
constexpr int NumericClassEnteredAt(int position) { return (kNumericPhases - position % kNumericPhases) % kNumericPhases; }

// Trace entries. An entry names the state it came from: a text state, a
// numeric class or a byte phase; kStayed when there was no mode change.
constexpr std::uint8_t kStayed = 0xFF;
constexpr std::uint8_t kFromNumeric = 16;  // + class
constexpr std::uint8_t kFromByte = 64;     // + phase
constexpr int kHowShift = 3;               // consumed: source text state | how << 3

// Step values.
enum Entry : std::uint8_t { kNoEntry, kEnterText, kEnterByte, kEnterNumeric };
enum How : std::uint8_t { kTextValue, kWithAlphaShift, kWithPunctuationShift, kWithByteShift, kAsByte, kAsDigit };
constexpr std::uint8_t kNoLatch = 0xFF;

enum class Kind { kText, kByte, kNumeric };

struct Source {
    Kind kind;
    int index;
};

Source DecodeSource(std::uint8_t entry) {
    if (entry >= kFromByte) return {Kind::kByte, entry - kFromByte};
    if (entry >= kFromNumeric) return {Kind::kNumeric, entry - kFromNumeric};
    return {Kind::kText, entry};
}

template <int N>
int ArgMin(const int (&costs)[N]) {
    int best = 0;
    for (int k = 1; k < N; ++k) {
        if (costs[k] < costs[best]) best = k;
    }
    return best;
}

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

TextCharacter Lookup(std::uint8_t c) { return c < kTextTable.size() ? kTextTable[c] : TextCharacter{}; }

// Fills the trace from the input's start to its end; returns where the
// cheapest encoding ends.
Source Search(std::span<const std::uint8_t> data, Trace* trace) {
    const int n = static_cast<int>(data.size());
    int text[kTextStates];
    int bytes[kBytePhases];
    int numeric[kNumericPhases];
    for (int& cost : text) cost = kInfinity;
    for (int& cost : bytes) cost = kInfinity;
    text[kAlphaEven] = 0;
    bool numericActive = false;

    for (int i = 0;; ++i) {
        Trace& here = trace[i];
        here.textEntry = here.byteEntry = here.numericEntry = kStayed;
        const int bestTextState = ArgMin(text);
        const int bestText = text[bestTextState];
        const int bestPhase = ArgMin(bytes);
        const int bestByte = bytes[bestPhase];
        int bestClass = 0;
        int bestNumeric = kInfinity;
        if (numericActive) {
            bestClass = ArgMin(numeric);
            bestNumeric = numeric[bestClass];
        }
        if (i == n) {
            if (bestNumeric < bestText && bestNumeric < bestByte) return {Kind::kNumeric, bestClass};
            if (bestByte < bestText) return {Kind::kByte, bestPhase};
            return {Kind::kText, bestTextState};
        }
        const std::uint8_t c = data[i];

        // Mode latches. Text resumes in Alpha after 900; a latch out of text
        // pads a waiting value, which costs nothing as its codeword is counted.
        if (bestNumeric + 1 < text[kAlphaEven]) {
            text[kAlphaEven] = bestNumeric + 1;
            here.textEntry = static_cast<std::uint8_t>(kFromNumeric + bestClass);
        }
        if (bestByte + 1 < text[kAlphaEven]) {
            text[kAlphaEven] = bestByte + 1;
            here.textEntry = static_cast<std::uint8_t>(kFromByte + bestPhase);
        }
        if (bestText + 1 < bytes[0]) {
            bytes[0] = bestText + 1;
            here.byteEntry = static_cast<std::uint8_t>(bestTextState);
        }
        if (bestNumeric + 1 < bytes[0]) {
            bytes[0] = bestNumeric + 1;
            here.byteEntry = static_cast<std::uint8_t>(kFromNumeric + bestClass);
        }
        const bool digit = IsDigit(c);
        if (digit) {
            if (!numericActive) {
                for (int& cost : numeric) cost = kInfinity;
                numericActive = true;
            }
            const int entered = NumericClassEnteredAt(i);
            if (bestText + 1 < numeric[entered]) {
                numeric[entered] = bestText + 1;
                here.numericEntry = static_cast<std::uint8_t>(bestTextState);
            }
            if (bestByte + 1 < numeric[entered]) {
                numeric[entered] = bestByte + 1;
                here.numericEntry = static_cast<std::uint8_t>(kFromByte + bestPhase);
            }
        }

        // Sub-mode latches.
        int latched[kTextStates];
        for (int state = 0; state < kTextStates; ++state) {
            latched[state] = text[state];
            here.latched[state] = static_cast<std::uint8_t>(state);
        }
        for (int from = 0; from < kTextStates; ++from) {
            if (text[from] >= kInfinity) continue;
            for (int to = 0; to < kSubModeCount; ++to) {
                const int length = LatchLength(kLatches[SubModeOf(from)][to]);
                if (length == 0) continue;
                const int odd = OddOf(from);
                const int target = TextState(to, (odd + length) & 1);
                const int cost = text[from] + StartedCodewords(odd, length);
                if (cost < latched[target]) {
                    latched[target] = cost;
                    here.latched[target] = static_cast<std::uint8_t>(from);
                }
            }
        }

        // The character itself.
        const std::uint8_t subModes = Lookup(c).subModes;
        int next[kTextStates];
        for (int& cost : next) cost = kInfinity;
        auto relax = [&](int target, int cost, int from, How how) {
            if (cost < next[target]) {
                next[target] = cost;
                here.consumed[target] = static_cast<std::uint8_t>(from | how << kHowShift);
            }
        };
        for (int from = 0; from < kTextStates; ++from) {
            const int cost = latched[from];
            if (cost >= kInfinity) continue;
            const int subMode = SubModeOf(from);
            const int odd = OddOf(from);
            if (subModes & (1 << subMode)) relax(TextState(subMode, 1 - odd), cost + 1 - odd, from, kTextValue);
            if (subMode == kLowerIndex && (subModes & kAlpha)) relax(from, cost + 1, from, kWithAlphaShift);
            if (subMode != kPunctuationIndex && (subModes & kPunctuation)) {
                relax(from, cost + 1, from, kWithPunctuationShift);
            }
            // 913 needs a codeword boundary. The pad value 29 is a shift in
            // Alpha, Lower and Mixed, which the shifted byte takes up; in
            // Punctuation it is the latch to Alpha, where text then resumes.
            const int resumed = odd && subMode == kPunctuationIndex ? kAlphaIndex : subMode;
            relax(TextState(resumed, 0), cost + 2, from, kWithByteShift);
        }
        for (int state = 0; state < kTextStates; ++state) text[state] = next[state];

        const int lastByte = bytes[kBytePhases - 1];
        for (int phase = kBytePhases - 1; phase > 0; --phase) bytes[phase] = bytes[phase - 1] + 1;
        bytes[0] = lastByte;

        if (digit) {
            const int* costs = kDigitCostByPhase.data() + i % kNumericPhases;
            for (int k = 0; k < kNumericPhases; ++k) numeric[k] += costs[k];
        } else {
            numericActive = false;
        }
    }
}

// Walks the trace back from the end and writes each character's step.
void Plan(Source end, int n, const Trace* trace, Step* plan) {
    Source state = end;
    int i = n;
    // Before the mode latches at position i: no entry at i can lead here.
    bool beforeLatches = true;
    for (;;) {
        const Trace& here = trace[i];
        if (!beforeLatches) {
            std::uint8_t entry = kStayed;
            Entry entered = kNoEntry;
            if (state.kind == Kind::kText && state.index == kAlphaEven) {
                entry = here.textEntry;
                entered = kEnterText;
            } else if (state.kind == Kind::kByte && state.index == 0) {
                entry = here.byteEntry;
                entered = kEnterByte;
            } else if (state.kind == Kind::kNumeric && (i + state.index) % kNumericPhases == 0) {
                entry = here.numericEntry;
                entered = kEnterNumeric;
            }
            if (entry != kStayed) {
                plan[i].enter = entered;
                state = DecodeSource(entry);
                beforeLatches = true;
                continue;
            }
        }
        if (i == 0) return;
        --i;
        beforeLatches = false;
        Step& step = plan[i];
        step = {kNoEntry, kNoLatch, kNoLatch, kTextValue};
        if (state.kind == Kind::kText) {
            const std::uint8_t consumed = trace[i].consumed[state.index];
            const int latchedState = consumed & ((1 << kHowShift) - 1);
            step.how = static_cast<std::uint8_t>(consumed >> kHowShift);
            const int before = trace[i].latched[latchedState];
            if (before != latchedState) {
                step.latchFrom = static_cast<std::uint8_t>(SubModeOf(before));
                step.latchTo = static_cast<std::uint8_t>(SubModeOf(latchedState));
            }
            state.index = before;
        } else if (state.kind == Kind::kByte) {
            step.how = kAsByte;
            state.index = (state.index + kBytePhases - 1) % kBytePhases;
        } else {
            step.how = kAsDigit;
        }
    }
}

// Collects text values in pairs and stores codewords while there is room,
// counting every one.
struct Emitter {
    Codeword* out;
    int capacity;
    int count = 0;
    int pending = -1;

    void Put(Codeword codeword) {
        if (count < capacity) out[count] = codeword;
        ++count;
    }
    void Value(int value) {
        if (pending < 0) {
            pending = value;
        } else {
            Put(30 * pending + value);
            pending = -1;
        }
    }
    void Boundary() {
        if (pending >= 0) Value(kPadValue);
    }
};

// The length of the run of steps of kind `how` that starts at `start`.
int RunLength(const Step* plan, int start, int n, How how) {
    int end = start + 1;
    while (end < n && plan[end].enter == kNoEntry && plan[end].how == how) ++end;
    return end - start;
}

void EmitBytes(Emitter& emitter, const std::uint8_t* bytes, int length) {
    emitter.Put(length % kByteGroupBytes == 0 ? kLatchByteMultipleOf6 : kModeByte);
    int i = 0;
    for (; length - i >= kByteGroupBytes; i += kByteGroupBytes) {
        Codeword group[kByteGroupCodewords];
        CompactByteGroup(bytes + i, group);
        for (Codeword codeword : group) emitter.Put(codeword);
    }
    for (; i < length; ++i) emitter.Put(bytes[i]);
}

void EmitDigits(Emitter& emitter, const std::uint8_t* digits, int length) {
    emitter.Put(kModeNumeric);
    for (int i = 0; i < length; i += kNumericGroupDigits) {
        const int n = length - i < kNumericGroupDigits ? length - i : kNumericGroupDigits;
        Codeword group[kMaxNumericGroupCodewords];
        const int produced = CompactNumericGroup(reinterpret_cast<const char*>(digits + i), n, group);
        for (int k = 0; k < produced; ++k) emitter.Put(group[k]);
    }
}

int Emit(std::span<const std::uint8_t> data, const Step* plan, Codeword* out, int capacity) {
    const int n = static_cast<int>(data.size());
    Emitter emitter{out, capacity};
    for (int i = 0; i < n;) {
        const Step& step = plan[i];
        if (step.enter == kEnterByte || step.enter == kEnterNumeric) {
            emitter.Boundary();
            const bool bytes = step.enter == kEnterByte;
            const int length = RunLength(plan, i, n, bytes ? kAsByte : kAsDigit);
            if (bytes) {
                EmitBytes(emitter, data.data() + i, length);
            } else {
                EmitDigits(emitter, data.data() + i, length);
            }
            i += length;
            continue;
        }
        if (step.enter == kEnterText) emitter.Put(kModeText);
        if (step.latchFrom != kNoLatch) {
            const Latch latch = kLatches[step.latchFrom][step.latchTo];
            emitter.Value(latch.first);
            if (latch.second >= 0) emitter.Value(latch.second);
        }
        const std::uint8_t c = data[i];
        switch (step.how) {
            case kWithAlphaShift: emitter.Value(kAlphaShift); break;
            case kWithPunctuationShift: emitter.Value(kPunctuationShift); break;
            default: break;
        }
        if (step.how == kWithByteShift) {
            emitter.Boundary();
            emitter.Put(kShiftByte);
            emitter.Put(c);
        } else {
            emitter.Value(Lookup(c).value);
        }
        ++i;
    }
    emitter.Boundary();
    return emitter.count;
}

}  // namespace

int CompactFewest(std::span<const std::uint8_t> data, FewestWorkspace& work, Codeword* out, int capacity) {
    if (data.size() > static_cast<std::size_t>(kMaxFewestInput)) return kFewestInputTooLong;
    const Source end = Search(data, work.trace);
    Plan(end, static_cast<int>(data.size()), work.trace, work.plan);
    return Emit(data, work.plan, out, capacity);
}

}  // namespace pdf417
