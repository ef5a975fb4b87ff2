#include "encode/fewest_codewords.h"

#include "encode/byte_group.h"
#include "encode/numeric_group.h"
#include "encode/text_latches.h"
#include "encode/text_table.h"

#include <array>
#include <utility>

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

// Every latch from a text state to another sub-mode: the state it reaches
// and the codewords it starts.
struct LatchEdge {
    int from;
    int target;
    int cost;
};
constexpr int kLatchEdgeCount = kTextStates * (kSubModeCount - 1);
constexpr std::array<LatchEdge, kLatchEdgeCount> kLatchEdges = [] {
    std::array<LatchEdge, kLatchEdgeCount> edges{};
    int k = 0;
    for (int from = 0; from < kTextStates; ++from) {
        for (int to = 0; to < kSubModeCount; ++to) {
            const int length = LatchLength(kLatches[SubModeOf(from)][to]);
            if (length == 0) continue;
            const int odd = OddOf(from);
            edges[k++] = {from, TextState(to, (odd + length) & 1), StartedCodewords(odd, length)};
        }
    }
    return edges;
}();

// Six bytes take five codewords: the sixth byte of a group adds none. Byte
// states are named like numeric ones, by the phase class of their latch's
// position: at position i a state has (i + class) mod 6 bytes in its group.
constexpr int kBytePhases = kByteGroupBytes;
constexpr int ByteClassEnteredAt(int position) { return (kBytePhases - position % kBytePhases) % kBytePhases; }
constexpr int BytePhase(int position, int byteClass) { return (position + byteClass) % kBytePhases; }

// A group of n digits takes n / 3 + 1 codewords: its 1st, 3rd, 6th, ...,
// 42nd digit each add one. A numeric state is named by the phase class of
// the position of its latch 902: at position i it has (i + class) mod 44
// digits in its current group, so the class stays fixed as digits pass.
constexpr int kNumericPhases = kNumericGroupDigits;
constexpr int DigitCost(int digitsBefore) {
    const int inGroup = digitsBefore % kNumericPhases;
    return inGroup == 0 || (inGroup + 1) % 3 == 0 ? 1 : 0;
}
constexpr int NumericClassEnteredAt(int position) { return (kNumericPhases - position % kNumericPhases) % kNumericPhases; }
constexpr int NumericPhase(int position, int numericClass) { return (position + numericClass) % kNumericPhases; }

// kNumericLead[g][h]: the most that k more digits (any k) can cost from
// phase g beyond what they cost from phase h. A numeric state at phase h
// that costs at least this much more than one at phase g can never do
// better, whatever follows; it is dropped, which keeps only a few numeric
// states alive in a long digit run. The pattern repeats every 44 digits, so
// k < 44 covers every k.
using NumericLeadTable = std::array<std::array<std::int8_t, kNumericPhases>, kNumericPhases>;
constexpr NumericLeadTable kNumericLead = [] {
    NumericLeadTable lead{};
    for (int g = 0; g < kNumericPhases; ++g) {
        for (int h = 0; h < kNumericPhases; ++h) {
            int most = 0;
            int difference = 0;
            for (int k = 0; k < kNumericPhases; ++k) {
                difference += DigitCost(g + k) - DigitCost(h + k);
                most = difference > most ? difference : most;
            }
            lead[g][h] = static_cast<std::int8_t>(most);
        }
    }
    return lead;
}();

struct NumericState {
    int cost;
    int numericClass;
};

// The numeric states of the current digit run, none dominated by another.
struct NumericStates {
    NumericState states[kNumericPhases];
    int count = 0;

    // Adds the state of a latch 902 before the digit at `position`, unless a
    // live state is at least as good; returns whether it was added.
    bool Enter(int position, int cost) {
        const int numericClass = NumericClassEnteredAt(position);
        for (int k = 0; k < count; ++k) {
            const NumericState& live = states[k];
            if (live.cost + kNumericLead[NumericPhase(position, live.numericClass)][0] <= cost) return false;
        }
        int kept = 0;
        for (int k = 0; k < count; ++k) {
            const NumericState live = states[k];
            const bool dominated = live.cost >= cost + kNumericLead[0][NumericPhase(position, live.numericClass)];
            if (!dominated && live.numericClass != numericClass) states[kept++] = live;
        }
        states[kept++] = {cost, numericClass};
        count = kept;
        return true;
    }

    // The digit at `position` passes.
    void AddDigit(int position) {
        for (int k = 0; k < count; ++k) states[k].cost += DigitCost(NumericPhase(position, states[k].numericClass));
    }

    NumericState Best() const {
        NumericState best{kInfinity, 0};
        for (int k = 0; k < count; ++k) {
            if (states[k].cost < best.cost) best = states[k];
        }
        return best;
    }
};

// Trace entries. An entry names the state it came from: a text state, a
// numeric class or a byte class; kStayed when there was no mode change.
constexpr std::uint8_t kStayed = 0xFF;
constexpr std::uint8_t kFromNumeric = 16;  // + class
constexpr std::uint8_t kFromByte = 64;     // + class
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

// Keeps the lower cost and the trace entry of its way. Which way is cheaper
// depends on the data, so this avoids branches that would often mispredict.
inline void Relax(int& best, std::uint8_t& entry, int cost, int source) {
    const bool lower = cost < best;
    best = lower ? cost : best;
    entry = lower ? static_cast<std::uint8_t>(source) : entry;
}

// The text states' costs and the trace entries of their ways. The steps
// below are unrolled at compile time so that both stay in registers.
struct TextCosts {
    int cost[kTextStates];
    std::uint8_t entry[kTextStates];
};

template <std::size_t... E>
void RelaxLatches(const int (&text)[kTextStates], TextCosts& latched, std::index_sequence<E...>) {
    (Relax(latched.cost[kLatchEdges[E].target], latched.entry[kLatchEdges[E].target],
           text[kLatchEdges[E].from] + kLatchEdges[E].cost, kLatchEdges[E].from),
     ...);
}

// The ways to take one character from text state From; a way that cannot
// take it costs kInfinity more.
template <int From>
void RelaxCharacter(int cost, unsigned subModes, TextCosts& next) {
    constexpr int subMode = SubModeOf(From);
    constexpr int odd = OddOf(From);
    auto relax = [&](int target, int added, bool possible, How how) {
        Relax(next.cost[target], next.entry[target], cost + added + (possible ? 0 : kInfinity),
              From | how << kHowShift);
    };
    relax(TextState(subMode, 1 - odd), 1 - odd, (subModes >> subMode) & 1, kTextValue);
    if constexpr (subMode == kLowerIndex) relax(From, 1, subModes & kAlpha, kWithAlphaShift);
    if constexpr (subMode != kPunctuationIndex) relax(From, 1, subModes & kPunctuation, kWithPunctuationShift);
    // 913 needs a codeword boundary. The pad value 29 is a shift in Alpha,
    // Lower and Mixed, which the shifted byte takes up; in Punctuation it is
    // the latch to Alpha, where text then resumes.
    constexpr int resumed = odd && subMode == kPunctuationIndex ? kAlphaIndex : subMode;
    relax(TextState(resumed, 0), 2, true, kWithByteShift);
}

template <std::size_t... S>
void RelaxCharacters(const TextCosts& latched, unsigned subModes, TextCosts& next, std::index_sequence<S...>) {
    (RelaxCharacter<static_cast<int>(S)>(latched.cost[S], subModes, next), ...);
}

// One character in text compaction: the sub-mode latches before it, then
// the character itself. States out of reach cost kInfinity or a little more
// and are clamped back.
void StepText(int (&text)[kTextStates], unsigned subModes, Trace& here) {
    TextCosts latched;
    for (int state = 0; state < kTextStates; ++state) {
        latched.cost[state] = text[state];
        latched.entry[state] = static_cast<std::uint8_t>(state);
    }
    RelaxLatches(text, latched, std::make_index_sequence<kLatchEdgeCount>());
    TextCosts next;
    for (int state = 0; state < kTextStates; ++state) {
        next.cost[state] = kInfinity;
        next.entry[state] = 0;
    }
    RelaxCharacters(latched, subModes, next, std::make_index_sequence<kTextStates>());
    for (int state = 0; state < kTextStates; ++state) {
        text[state] = next.cost[state] < kInfinity ? next.cost[state] : kInfinity;
        here.latched[state] = latched.entry[state];
        here.consumed[state] = next.entry[state];
    }
}

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

TextCharacter Lookup(std::uint8_t c) { return c < kTextTable.size() ? kTextTable[c] : TextCharacter{}; }

// Fills the trace from the input's start to its end; returns where the
// cheapest encoding ends.
Source Search(std::span<const std::uint8_t> data, Trace* trace) {
    const int n = static_cast<int>(data.size());
    int text[kTextStates];
    int bytes[kBytePhases];
    NumericStates numeric;
    for (int& cost : text) cost = kInfinity;
    for (int& cost : bytes) cost = kInfinity;
    text[kAlphaEven] = 0;

    for (int i = 0;; ++i) {
        Trace& here = trace[i];
        here.textEntry = here.byteEntry = here.numericEntry = kStayed;
        const int bestTextState = ArgMin(text);
        const int bestText = text[bestTextState];
        const int bestByteClass = ArgMin(bytes);
        const int bestByte = bytes[bestByteClass];
        const NumericState bestNumericState = numeric.Best();
        const int bestNumeric = bestNumericState.cost;
        const int bestClass = bestNumericState.numericClass;
        if (i == n) {
            if (bestNumeric < bestText && bestNumeric < bestByte) return {Kind::kNumeric, bestClass};
            if (bestByte < bestText) return {Kind::kByte, bestByteClass};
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
            here.textEntry = static_cast<std::uint8_t>(kFromByte + bestByteClass);
        }
        const int enteredBytes = ByteClassEnteredAt(i);
        if (bestText + 1 < bytes[enteredBytes]) {
            bytes[enteredBytes] = bestText + 1;
            here.byteEntry = static_cast<std::uint8_t>(bestTextState);
        }
        if (bestNumeric + 1 < bytes[enteredBytes]) {
            bytes[enteredBytes] = bestNumeric + 1;
            here.byteEntry = static_cast<std::uint8_t>(kFromNumeric + bestClass);
        }
        const bool digit = IsDigit(c);
        if (digit) {
            const bool fromText = bestText <= bestByte;
            if (numeric.Enter(i, (fromText ? bestText : bestByte) + 1)) {
                here.numericEntry = static_cast<std::uint8_t>(fromText ? bestTextState : kFromByte + bestByteClass);
            }
        }

        StepText(text, Lookup(c).subModes, here);

        for (int& cost : bytes) cost += 1;
        bytes[ByteClassEnteredAt(i + 1)] -= 1;  // the sixth byte of its group

        if (digit) {
            numeric.AddDigit(i);
        } else {
            numeric.count = 0;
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
            } else if (state.kind == Kind::kByte && BytePhase(i, state.index) == 0) {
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
        const int produced = CompactNumericGroup(digits + i, n, group);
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
